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
        HintNotErased,   // the hint `names[0]` is not erased
        SubjectIs,       // the reaction runs for one of `names` (compared as the table's triggers)
        ObjectVisible,   // the row's board has an object `names[0]` and it is visible
        ObjectExists,    // the row's board has an object `names[0]`
        HeldItemIs,      // the held item is one of `names`, compared exactly
        NoItemHeld,      // no item is held
        ObjectHidden,         // the row's board has an object `names[0]` and it is not visible
        ObjectAlphaIs,        // the row's board has an object `names[0]` of alpha exactly `number`
        ObjectHasAnimation,   // the row's board's object `names[0]` has a mesh animation
        ObjectAnimationIsNot, // the row's board's object `names[0]` does not play the animation file
                              // `value` (compared as level paths); one without an animation does not
        DrawAbove,            // a draw from 0 to `number` - 1 is above `limit`
        ObjectAnimationIs, // the row's board's object `names[0]` has a current animation named `value`
        ObjectShowing,     // the row's board's object `names[0]` is visible and its alpha is not 0
    };
    Kind kind;
    std::vector<std::string> names;
    std::string level;
    std::string value;
    int number = 0;
    int limit = 0;
};

// One operation on a scene object that an object step has looked up by name; "it" in the
// tables. An object of the open close-up flies from where it stands on the screen.
struct ObjectStep {
    enum class Kind {
        Show,                  // clears the hidden flag
        SetAlpha,              // `alpha`
        FadeIn,                // by `step` per frame after `delay`; `cancel` stops a fade-out
        FadeOut,               // by `step` per frame after `delay`, then hidden; `cancel` stops a fade-in
        SetFadeOutAfterFadeIn, // `on`: a fade-out starts `delay` after a fade-in completes
        SetLooped,             // `looped`
        SetCellLoop,           // `looped`: the image cells wrap
        SetAppearDelay,        // neither drawn nor updated for `delay`
        SetUpdateDelay,        // drawn, but not updated for `delay`
        HideWhenAnimationEnds, //
        PlayAnimation,         // `path`, `looped`, `transformed`, `resume` the current one afterwards
        SetAnimation,          // `path`, `looped`, `transformed`
        SetNextAnimation,      // `path`, `looped`
        SetFrame,              // `frame` (kLastFrame: the last of its mesh animation, skipped without
                               // one), `looped`
        RemoveAnimation,       //
        SetScale,              // `scale` on both axes
        Blink,                 // `count` times
        FlyToToolbar,          // to its item's toolbar slot after `delay`; `disableObject`, `takeItem`
        FlyImage,              // its picture flies to (toX, toY) in `delay` seconds from (fromX, fromY),
                               // from where it stands when that is (-1, -1)
        FlyImageToToolbar,     // its current picture flies from where it stands to the toolbar after
                               // `delay`; `disableObject`, `takeItem`
        AnimationFrame,        // its mesh animation, when it has one, goes to `frame` (kLastFrame: the last)
        ChangeImage,           // to the image `path` of its folder after `delay`; `on`: cross-faded
        QueueImageAfterCells,  // the image `path` follows when its cells have run
        SetRenderQueue,        // drawn in layer `count`
        Hide,                  // hidden after `delay`, at once when it is 0
        FreezeAnimationPose,   // its mesh animation goes and the pose it gave stays
        SetReappearInterval,   // hidden, it shows itself again after `delay` plus a draw of 0 to `spread`
        SetFadeInAfterFadeOut, // `on`: a fade-in starts `delay` after a fade-out completes
        ScaleTo,               // scales towards (toX, toY) by `step` per frame after `delay`
        SetCellStartDelay,     // its image cells wait `delay` on the first cell before each run
        JumpToEnd,             // its mesh animation, when it has one, jumps to its last frame
        HideOnCellsEnd,        // the board's objects `path` are hidden when its image cells have run
        StartParticles,        // the emitter `path` starts once where it stands; `on`: drawn by its owner
        BlockBoardInput,       // the board on screen ignores input for `delay`
    };
    static constexpr float kLastFrame = -1.0f;
    Kind kind = Kind::Show;
    std::string path;
    float alpha = 0.0f;
    float step = 0.0f;
    float delay = 0.0f;
    float frame = 0.0f;
    float scale = 1.0f;
    float toX = 0.0f;
    float toY = 0.0f;
    float fromX = -1.0f;
    float fromY = -1.0f;
    float spread = 0.0f;
    int count = 0;
    bool cancel = false;
    bool on = false;
    bool looped = false;
    bool transformed = false;
    bool resume = false;
    bool disableObject = false;
    bool takeItem = false;
};

// One step of a reaction. Where a level is empty, the step acts on the level of the row's board.
struct StoryAction {
    enum class Kind {
        AddImage,        // the image `path` is added at (x, y) in render queue `number`
        Move,            // the object `name` moves to (x, y) at `speed` after `delay`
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
        FirstOf,         // the first step of `then` whose guard holds runs its steps; the rest do not
        Call,            // the routine `name` runs, given `number`

        // The player's world with every argument of the profile's operation.
        EnableObject,   // EnableObject(level, name, fade, now, delay, fadeStep)
        DisableObject,  // DisableObject(level, name, fade, shadow, delay, now, fadeStep); not `now`:
                        // recorded only, the screen is left alone
        EnableZone,     // the zone `name` is enabled and stays unusable for `seconds`
        RemoveHeldItem, // the held item leaves the inventory
        TakeItem,       // the item `name` is taken on the current board

        // The current board (for level entry, the board entered).
        HelpTextOfGame,    // the help line shows game text `number` after `delay`
        LevelSound,        // the looped level sound `path` starts after `delay`
        StopLevelSound,    // the level sound `path` stops
        ShowObject,        // ShowObject(name, once, fullAlpha)
        ShowObjects,       // ShowObjects(name, once, fullAlpha, delay)
        HideObjects,       // HideObjects(name, fade, delay)
        PlayCellsOnce,     // PlayObjectCellsOnce(name, loop)
        DropHeldItem,      // back to the toolbar with `toToolbar`
        TakeItemInHand,    // the item `name`
        FlyImageToToolbar, // the image `path` flies from (x, y) after `delay`; `disableObject`, `takeItem`
        CameraAnimation,   // the camera plays `path`
        Particles,         // the emitter `name` starts once at (x, y); `drawnByOwner`
        OpenCloseUp,       // the close-up of the level `name` opens; `flag` goes to the board unchanged
        TaskNoticeDelay,   // the board's task notice waits `delay`
        ZoneEnableDelay,   // the board's zone `name`, when it has one, stays unusable for `seconds`
        Object,            // the board's object `name`, when there is one, gets `objectSteps`

        // The open close-up view; without one, the step and the steps after it in its list are
        // skipped.
        CloseUpUseObject,     // its object `name` plays its cells once
        CloseUpAnimation,     // its object `name` gets the animation `path`, `loop`, hidden when done
                              // with `flag`
        CloseUpShowObject,    // its object `name` shows, faded in with `fade`
        CloseUpSkipCountdown, // its puzzle's skip countdown starts
        CloseUpClearMoveRect, // pushing objects there stops
        CloseUpClose,         // it closes after `delay`
        CloseUpObject,        // its object `name`, when there is one, gets `objectSteps`
    };
    Kind kind = Kind::DisableObject;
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
    // DisableObject: the object named like the reaction's subject, as it was passed.
    bool nameIsSubject = false;
    // The profile's object operations.
    bool now = true;
    bool shadow = false;
    float fadeStep = 3.0f;
    // How long a zone just enabled stays unusable.
    float seconds = 0.0f;
    // Sounds.
    int volume = 100;
    bool secondCopy = false;
    // Hints: recorded as erased for good.
    bool persist = true;
    // Objects shown: once hides them when their animation ends; at full alpha.
    bool once = false;
    bool fullAlpha = false;
    // Flights: the flown object is disabled, the item taken on arrival.
    bool disableObject = false;
    bool takeItem = false;
    bool toToolbar = false;
    bool drawnByOwner = false;
    bool flag = false;
    std::vector<ObjectStep> objectSteps;
    std::vector<StoryCondition> guard;
    std::vector<StoryAction> then;
    // FlyImageToToolbar: from the mouse position instead of (x, y).
    bool fromMouse = false;
};

struct StoryRow {
    // The names that select the row; any one of them.
    std::vector<std::string> triggers;
    std::vector<StoryCondition> conditions;
    std::vector<StoryAction> actions;
    // Tested before the block's chain, and does not end it.
    bool independent = false;
};

// The episode of a block whose table is keyed by level paths alone.
inline constexpr const char* kEveryEpisode = "*";

struct StoryBlock {
    // The episode whose block this is ("ep_1" to "ep_7"); empty for the levels outside the
    // episodes; kEveryEpisode for a block tested whatever the episode.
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
StoryCondition HintNotErased(const std::string& hint);
StoryCondition SubjectIs(std::vector<std::string> names);
StoryCondition ObjectVisible(const std::string& object);
StoryCondition HeldItemIs(std::vector<std::string> items);
StoryCondition NoItemHeld();
StoryCondition ObjectExists(const std::string& object);
StoryCondition ObjectHidden(const std::string& object);
StoryCondition ObjectAlphaIs(const std::string& object, int alpha);
StoryCondition ObjectHasAnimation(const std::string& object);
StoryCondition ObjectAnimationIsNot(const std::string& object, const std::string& path);
// The story's random draw RandomInt(n) is above `limit`; each test draws once.
StoryCondition DrawAbove(int n, int limit);
StoryCondition ObjectAnimationIs(const std::string& object, const std::string& animationName);
StoryCondition ObjectShowing(const std::string& object);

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
// The alternatives are When steps; the first whose guard holds runs (an "else" has no guard).
StoryAction FirstOf(std::vector<StoryAction> alternatives);
StoryAction Otherwise(std::vector<StoryAction> then);
// Steps in a list of their own: a close-up that is not open ends only this list.
StoryAction Steps(std::vector<StoryAction> steps);
// A routine by name: an episode script, or a procedure of a later episode's table.
StoryAction Call(const std::string& routine, int argument = 0);

// The vocabulary of the zone and level-entry tables, named and ordered as the tables write them.
StoryAction EnableObject(const std::string& level, const std::string& object, bool fade, bool now, float delay,
                         float fadeStep);
StoryAction DisableObject(const std::string& level, const std::string& object, bool fade, bool shadow,
                          float delay, bool now, float fadeOutStep);
StoryAction EnableZone(const std::string& level, const std::string& zone, float seconds);
StoryAction DisableZone(const std::string& level, const std::string& zone);
StoryAction AddOnGroundItem(const std::string& level, const std::string& object);
StoryAction MoveObject(const std::string& level, const std::string& object, float x, float y, bool now,
                       bool animate, float speed, float delay);
StoryAction IncrementFlag(const std::string& flag);
StoryAction RemoveItem(const std::string& item);
StoryAction RemoveHeldItem();
StoryAction TakeItem(const std::string& item);
StoryAction EraseHint(const std::string& hint, bool persist);
StoryAction ShowHelpTextById(int textId, float delay);
StoryAction ShowHelpText(int textId, float delay);
StoryAction PlaySound(const std::string& path, bool looped, int volume, bool secondCopy);
StoryAction PlaySoundDelayed(const std::string& path, float delay);
StoryAction StartLevelSound(const std::string& path, float delay);
StoryAction StopLevelSound(const std::string& path);
StoryAction ShowObject(const std::string& object, bool once, bool fullAlpha);
StoryAction ShowObjects(const std::string& object, bool once, bool fullAlpha, float appearDelay);
StoryAction HideObjects(const std::string& object, bool fade, float seconds);
StoryAction PlayObjectCellsOnce(const std::string& object, bool loop);
StoryAction ChangeLevel(const std::string& level, float delay);
StoryAction DropHeldItem(bool backToToolbar);
StoryAction TakeItemInHand(const std::string& item);
StoryAction FlyObjectToToolbar(const std::string& object, float seconds, bool disableObject, bool takeItem);
StoryAction FlyImageToToolbar(const std::string& image, float x, float y, float seconds, bool disableObject,
                              bool takeItem);
StoryAction FlyObjectImage(const std::string& object, float toX, float toY, float seconds, float fromX = -1.0f,
                           float fromY = -1.0f);
StoryAction StartCameraAnimation(const std::string& path);
StoryAction StartParticles(float x, float y, const std::string& emitter, bool drawnByOwner);
StoryAction OpenCloseUpDialog(const std::string& level, bool flag);
StoryAction TaskNoticeDelay(float seconds);
// FindZone(zone) on the current board and, when found, SetEnableDelay(seconds).
StoryAction SetZoneEnableDelay(const std::string& zone, float seconds);
StoryAction CloseCloseUpDialogs(float delay);
// The board's object of that name, when it has one, gets the operations in order.
StoryAction Object(const std::string& object, std::vector<ObjectStep> steps);
// FlyImageToToolbar with the image from where the mouse is.
StoryAction FlyImageToToolbarFromMouse(const std::string& image, float seconds, bool disableObject, bool takeItem);

// The open close-up view's steps.
namespace closeup {
StoryAction PlayUseObject(const std::string& object);
StoryAction SetObjectAnimation(const std::string& object, const std::string& path, bool looped,
                               bool hideWhenDone);
StoryAction ShowObject(const std::string& object, bool fade);
StoryAction StartSkipCountdown();
StoryAction ClearMoveRect();
StoryAction Close(float delay);
StoryAction Object(const std::string& object, std::vector<ObjectStep> steps);
} // namespace closeup

// The operations of an object step.
namespace obj {
ObjectStep Show();
ObjectStep SetAlpha(float alpha);
ObjectStep FadeIn(float step, float delay, bool cancelFadeOut);
ObjectStep FadeOut(float step, float delay, bool cancelFadeIn);
ObjectStep SetFadeOutAfterFadeIn(bool on, float delay);
ObjectStep SetLooped(bool looped);
ObjectStep SetCellLoop(bool loop);
ObjectStep SetAppearDelay(float seconds);
ObjectStep SetUpdateDelay(float seconds);
ObjectStep HideWhenAnimationEnds();
ObjectStep PlayAnimation(const std::string& path, bool looped, bool transformed, bool resume);
ObjectStep SetAnimation(const std::string& path, bool looped, bool transformed);
ObjectStep SetNextAnimation(const std::string& path, bool looped);
ObjectStep SetFrame(float frame, bool looped);
ObjectStep RemoveAnimation();
ObjectStep SetScale(float scale);
ObjectStep Blink(int flag, int count);
ObjectStep FlyObjectToToolbar(float seconds, bool disableObject, bool takeItem);
ObjectStep FlyObjectImage(float toX, float toY, float seconds, float fromX = -1.0f, float fromY = -1.0f);
ObjectStep FlyImageToToolbar(float seconds, bool disableObject, bool takeItem);
ObjectStep AnimationFrame(float frame);
ObjectStep ChangeImage(const std::string& imageName, float delay, bool crossFade);
ObjectStep QueueImageAfterCells(const std::string& imageName);
ObjectStep SetRenderQueue(int layer);
ObjectStep Hide(float delay);
ObjectStep FreezeAnimationPose();
// The reappearance interval: `seconds` plus the story's random draw of 0 to `spread`.
ObjectStep SetReappearInterval(float seconds, float spread);
ObjectStep SetFadeInAfterFadeOut(bool on, float delay);
ObjectStep ScaleTo(float scaleX, float scaleY, float speed, float delay);
ObjectStep SetCellStartDelay(float seconds);
ObjectStep JumpToEnd();
// Appends to the names the object hides (or, for the press's lever and screw, stops the cell loop
// of) when its image cells have run.
ObjectStep HideOnCellsEnd(const std::string& object);
// At the object's position.
ObjectStep StartParticles(const std::string& emitter, bool drawnByOwner);
// Steps on a close-up's object: the board under it ignores input while the object plays.
ObjectStep BlockBoardInput(float seconds);
} // namespace obj

} // namespace story

} // namespace Ember
