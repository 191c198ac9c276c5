#pragma once
// The rows in which the story's reactions are written: a row names its triggers, the conditions
// that must hold, and the actions that then run in order. Rows are grouped in episode blocks; a
// table is the blocks in the order they are tested. The builders below give each row the words
// of the story's vocabulary, so that a table reads as the list of reactions it is.
#include <string>
#include <vector>

namespace Ember {

// A condition on the player's world.
struct StoryCondition {
    enum class Kind {
        Found,           // every name was ever taken, tested in order
        Holds,           // the inventory holds `names[0]`
        NotHolds,        // the inventory does not hold `names[0]`
        Complete,        // the inventory item `names[0]` has all its parts
        FlagIs,          // the flag `names[0]` equals `value` exactly
        FlagIsNot,       // the flag `names[0]` has any other value, or is unset
        TaskActive,      // task `number` is active
        TaskNotActive,   // task `number` is not active
        TaskAdded,       // task `number` was ever added
        TaskNeverAdded,  // task `number` was never added
        ObjectDisabled,  // the object `names[0]` is disabled in `level`
        ZoneWasEnabled,  // the zone `names[0]` was ever enabled in `level`
        ZoneWasDisabled, // the zone `names[0]` was ever disabled in `level`
        HintErased,      // the hint `names[0]` is erased
        SubjectIs,       // the reaction runs for one of `names` (compared as the table's triggers)
        ObjectVisible,   // the row's board has an object `names[0]` and it is visible
    };
    Kind kind;
    std::vector<std::string> names;
    std::string level;
    std::string value;
    int number = 0;
};

// One step of a reaction. Where a level is empty, the step acts on the level of the row's board.
struct StoryAction {
    enum class Kind {
        Hide,            // the object `name` is disabled and hidden after `delay` (faded with `fade`)
        Forget,          // the object `name` is recorded as disabled; the screen is left alone
        Show,            // the object `name` is enabled, faded in after `delay` with `fade`
        AddImage,        // the image `path` is added at (x, y) in render queue `number`
        Move,            // the object `name` moves to (x, y) at `speed` after `delay`
        ZoneOn,          // the zone `name` is enabled
        ZoneOff,         // the zone `name` is disabled
        OnGround,        // the item `name` lies on the ground
        Give,            // the item `name` is taken, with no board
        Remove,          // the item `name` leaves the inventory
        SetFlag,         // the flag `name` becomes `value`
        Count,           // the counter flag `name` goes up by one
        AddTask,         // task `number` is added, before task `before` (-1: at the end)
        CompleteTask,    // task `number` is completed
        EraseHint,       // the hint `name` is erased for good
        CloseCloseUps,   // the open close-ups close after `delay`
        NextLevel,       // the acting board goes on to its next level
        GoTo,            // the current board changes to the level `name` after `delay`
        HelpText,        // the current board shows text `number` on its help line
        FoundItemDialog, // the current board shows the found-item dialog of `name` with text `number`
        Sound,           // the sound `name` plays once, at full volume
        SoundAfter,      // the current board plays the sound `name` after `delay`
        BlockInput,      // the current board ignores input for `delay`
        CountAsFound,    // the row's board counts its object `name` as found
        Reveal,          // the row's board shows its object `name` at full alpha
        PlaceResult,     // the row's board shows its object `name` where its object `replaced` is, and
                         // counts it as found
        ObjectAnimation, // the row's board's object `name` gets the animation `path`
        ObjectCellsOnce, // the row's board's object `name` shows and plays its cells once
        ObjectFadeIn,    // the row's board's first object `name` fades in by `speed` after `delay`
        StandingPose,    // the row's board's object `name` goes on with the looped animation `path`
                         // when its current one ends
        When,            // the steps `then` run when every condition of `guard` holds
    };
    Kind kind = Kind::Hide;
    std::string name;
    std::string level;
    // A flag's new value (empty erases the flag).
    std::string value;
    // An image or animation file.
    std::string path;
    // The object whose place another takes.
    std::string replaced;
    float x = 0.0f;
    float y = 0.0f;
    float delay = 0.0f;
    float speed = 0.0f;
    int number = 0;
    int before = -1;
    bool fade = false;
    bool animate = false;
    bool loop = false;
    // Hide and Forget: the object named like the reaction's subject, as it was passed.
    bool nameIsSubject = false;
    std::vector<StoryCondition> guard;
    std::vector<StoryAction> then;
};

struct StoryRow {
    // The names that select the row; any one of them.
    std::vector<std::string> triggers;
    std::vector<StoryCondition> conditions;
    std::vector<StoryAction> actions;
    // Tested before the block's chain, and does not end it.
    bool independent = false;
};

struct StoryBlock {
    // The episode whose block this is; empty for a block tested in every episode.
    std::string episode;
    std::vector<StoryRow> rows;
};

using StoryTable = std::vector<StoryBlock>;

// The path of the level file of folder F in an episode: "data/levels/<episode>/F/F.xml".
std::string EpisodeLevel(const std::string& episode, const std::string& folder);

namespace story {

// Rows.
StoryRow Row(std::vector<std::string> triggers, std::vector<StoryCondition> conditions,
             std::vector<StoryAction> actions);
StoryRow Row(std::vector<std::string> triggers, std::vector<StoryAction> actions);
StoryRow IndependentRow(std::vector<std::string> triggers, std::vector<StoryCondition> conditions,
                        std::vector<StoryAction> actions);

// Conditions.
StoryCondition Found(std::vector<std::string> names);
StoryCondition Holds(const std::string& item);
StoryCondition NotHolds(const std::string& item);
StoryCondition Complete(const std::string& item);
StoryCondition FlagIs(const std::string& flag, const std::string& value);
StoryCondition FlagIsNot(const std::string& flag, const std::string& value);
StoryCondition TaskActive(int task);
StoryCondition TaskNotActive(int task);
StoryCondition TaskAdded(int task);
StoryCondition TaskNeverAdded(int task);
StoryCondition ObjectDisabled(const std::string& object, const std::string& level);
StoryCondition ZoneWasEnabled(const std::string& zone, const std::string& level);
StoryCondition ZoneWasDisabled(const std::string& zone, const std::string& level);
StoryCondition HintErased(const std::string& hint);
StoryCondition SubjectIs(std::vector<std::string> names);
StoryCondition ObjectVisible(const std::string& object);

// Actions; `level` empty means the row's board's level.
StoryAction Hide(const std::string& object, const std::string& level = {}, float after = 0.0f);
StoryAction HideSubject(const std::string& level);
StoryAction FadeOut(const std::string& object, const std::string& level = {}, float after = 0.0f);
StoryAction Forget(const std::string& object, const std::string& level = {});
StoryAction Show(const std::string& object, const std::string& level = {});
StoryAction FadeIn(const std::string& object, const std::string& level = {}, float after = 0.0f);
StoryAction AddImage(const std::string& image, float x, float y, int renderQueue,
                     const std::string& level = {});
StoryAction Move(const std::string& object, float x, float y, bool animate, float speed, float after,
                 const std::string& level = {});
StoryAction ZoneOn(const std::string& zone, const std::string& level = {});
StoryAction ZoneOff(const std::string& zone, const std::string& level = {});
StoryAction OnGround(const std::string& item, const std::string& level = {});
StoryAction Give(const std::string& item);
StoryAction Remove(const std::string& item);
StoryAction SetFlag(const std::string& flag, const std::string& value);
StoryAction Count(const std::string& flag);
StoryAction AddTask(int task, int before = -1);
StoryAction CompleteTask(int task);
StoryAction EraseHint(const std::string& hint);
StoryAction CloseCloseUps();
StoryAction NextLevel();
StoryAction GoTo(const std::string& level, float after);
StoryAction HelpText(int textId);
StoryAction FoundItemDialog(const std::string& item, int textId);
StoryAction Sound(const std::string& sound);
StoryAction SoundAfter(const std::string& sound, float after);
StoryAction BlockInput(float seconds);
StoryAction CountAsFound(const std::string& object);
StoryAction Reveal(const std::string& object);
StoryAction PlaceResult(const std::string& object, const std::string& replaced);
StoryAction ObjectAnimation(const std::string& object, const std::string& path, bool loop);
StoryAction ObjectCellsOnce(const std::string& object);
StoryAction ObjectFadeIn(const std::string& object, float step, float after);
StoryAction StandingPose(const std::string& object, const std::string& path);
StoryAction When(std::vector<StoryCondition> guard, std::vector<StoryAction> then);

} // namespace story

} // namespace Ember
