#pragma once
// Runs a reaction table for one event. Episode blocks are tested in order, each against the
// current episode: a block without an episode runs only outside the episodes, and a block of
// kEveryEpisode whatever the episode. Inside a block the independent rows
// run first, then the chain: the first row with a matching trigger ends the block, whether or not
// its conditions hold. A row's conditions are tested in order; when all hold its actions run in
// order, and a guarded step runs its own steps only when its guard holds. A step on the open
// close-up view, when none is open, ends the list it stands in (the lists around it go on).
#include <functional>
#include <map>
#include <string>

#include "story/StoryRules.h"

namespace Ember {

class CTransfertZone;
class StoryWorld;
class WorldBoard;

// How a table's triggers are compared with the event's name.
enum class StoryMatch {
    Item, // the name lower-cased, then exactly
    Zone, // exactly
    Path, // as level paths: without case, either slash
};

// The event a table runs for and the boards its steps act on.
struct StoryEvent {
    // The name as the event passed it (item, zone or level path).
    std::string subject;
    StoryMatch match = StoryMatch::Item;
    // The board of the row: its level stands where a step names none, and its objects are the
    // objects of the object steps.
    WorldBoard* rowBoard = nullptr;
    // The board that "next level" acts on.
    WorldBoard* nextLevelBoard = nullptr;
    // The board on screen, for help texts, level changes, sounds and input blocks.
    WorldBoard* currentBoard = nullptr;
    // The item held when a zone was used or clicked; empty when none.
    std::string heldItem;
    // The zone used or clicked, when the event has one.
    CTransfertZone* zone = nullptr;
};

class StoryEngine {
public:
    explicit StoryEngine(StoryWorld& world) : mWorld(world) {}

    using Routine = std::function<void(const StoryAction& call, const StoryEvent& event)>;

    void Run(const StoryTable& table, const StoryEvent& event);

    bool Matches(const std::string& trigger, const StoryEvent& event) const;
    bool Holds(const StoryCondition& condition, const StoryEvent& event);
    // False when the step needed the open close-up view and there is none.
    bool Perform(const StoryAction& action, const StoryEvent& event);
    // Runs the steps in order until one needs a close-up that is not open.
    void RunSteps(const std::vector<StoryAction>& steps, const StoryEvent& event);

    // A routine that Call steps name; a name no routine has calls nothing.
    void AddRoutine(const std::string& name, Routine routine);
    bool HasRoutine(const std::string& name) const { return mRoutines.count(name) != 0; }

private:
    bool MatchesAny(const std::vector<std::string>& triggers, const StoryEvent& event) const;
    bool AllHold(const std::vector<StoryCondition>& conditions, const StoryEvent& event);
    void RunRow(const StoryRow& row, const StoryEvent& event);
    std::string LevelOf(const StoryAction& action, const StoryEvent& event) const;

    bool PerformOnWorld(const StoryAction& action, const StoryEvent& event);
    bool PerformOnBoard(const StoryAction& action, WorldBoard* board);
    bool PerformOnRowBoard(const StoryAction& action, WorldBoard* rowBoard);
    bool PerformOnCloseUp(const StoryAction& action, WorldBoard* board);

    StoryWorld& mWorld;
    std::map<std::string, Routine> mRoutines;
};

} // namespace Ember
