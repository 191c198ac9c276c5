/*
 * Turns what the boards and the game report into StoryEvents and runs the fitting reaction tables
 * on them. Taking, using or clicking first erases the hint, then runs the main table, then a demo
 * table. The board pointers in an event decide where its steps act, and they are where the entries
 * differ most. Level updates go straight to mLevelEvents instead.
 */
#include "story/StoryReactions.h"

#include "game/GameGlobals.h"
#include "game/HintErasure.h"
#include "game/WorldHost.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/TransfertZone.h"
#include "story/LiveStoryWorld.h"
#include "story/StoryTables.h"

namespace Ember {

namespace {

// Built on the first call, so a StoryReactions given a world of its own does not create it;
// instances given null share it.
StoryWorld& LiveWorld() {
    static LiveStoryWorld world;
    return world;
}

} // namespace

// Each member is built from those before it, in the order the header declares them. Moving a field
// up there would use members not yet built.
StoryReactions::StoryReactions(StoryWorld* world)
    : mWorld(world ? *world : LiveWorld()), mEngine(mWorld), mScripts(mWorld, mEngine),
      mLevelEvents(mWorld, mEngine, mScripts) {}

StoryReactions::~StoryReactions() = default;

void StoryReactions::QuestUpdateLevel(CBaseBoard& board) {
    mLevelEvents.Update(board);
}

void StoryReactions::QuestItemTaken(const std::string& name, WorldBoard* board) {
    gWrongClickCount = 0;
    EraseTakeHint(name);
    WorldBoard* current = GetWorldHost().GetCurrentBoard();
    WorldBoard* itemBoard = board == current ? board : nullptr;
    // The last two episodes go on from whatever board is shown; the others only from the board
    // the item was taken on.
    const bool lateEpisode = gCurrentEpisode == "ep_6" || gCurrentEpisode == "ep_7";
    // When the item's board is not the one shown, ep_6 gives a null row board and the shown board
    // for the next level; an episode before the last two gives null for both.
    StoryEvent event{name, StoryMatch::Item, itemBoard, lateEpisode ? current : itemBoard, current, {}};
    mEngine.Run(ItemTakenTable(), event);
    mEngine.Run(DemoItemTakenTable(), event);
}

StoryEvent ZoneStoryEvent(const std::string& zone, const std::string& heldItem, CTransfertZone* used) {
    WorldBoard* current = GetWorldHost().GetCurrentBoard();
    return StoryEvent{zone, StoryMatch::Zone, current, current, current, heldItem, used};
}

StoryEvent EnterLevelStoryEvent(WorldBoard& board) {
    return StoryEvent{board.GetLevelPath(), StoryMatch::Path, &board, &board, &board, {}};
}

void StoryReactions::QuestEnterLevel(WorldBoard* board) {
    if (board) mEngine.Run(EnterLevelTable(), EnterLevelStoryEvent(*board));
}

void StoryReactions::QuestUseItemOnZone(CTransfertZone& zone, std::string itemName) {
    gWrongClickCount = 0;
    EraseUseHint(itemName);
    mEngine.Run(UseItemOnZoneTable(), ZoneStoryEvent(zone.GetName(), itemName, &zone));
    // Asked again, because a step of the first table may have changed the board shown.
    WorldBoard* current = GetWorldHost().GetCurrentBoard();
    mEngine.Run(DemoItemUsedTable(), StoryEvent{itemName, StoryMatch::Item, current, current, current, {}});
}

void StoryReactions::QuestClickZone(CTransfertZone& zone, std::string& itemName) {
    EraseClickHint(zone.GetName());
    // The event holds its own copy of the held item's name, so both tables test the same name even
    // if a step changes the caller's string.
    const StoryEvent event = ZoneStoryEvent(zone.GetName(), itemName, &zone);
    mEngine.Run(ClickZoneTable(), event);
    mEngine.Run(DemoZoneClickedTable(), event);
}

void StoryReactions::QuestCombineInScene(const std::string& zoneName, CBaseBoard& board) {
    WorldBoard* current = GetWorldHost().GetCurrentBoard();
    const StoryEvent event{zoneName, StoryMatch::Zone, &board, &board, current, {}};
    mEngine.Run(CombineInSceneTable(), event);
    mEngine.Run(DemoCombineInSceneTable(), event);
}

void StoryReactions::QuestMinigameSolved(const std::string& levelPath) {
    WorldBoard* current = GetWorldHost().GetCurrentBoard();
    mEngine.Run(MinigameSolvedTable(), StoryEvent{levelPath, StoryMatch::Path, nullptr, nullptr, current, {}});
}

void StoryReactions::SetUpCutScene(CBaseBoard& board) {
    mEngine.Run(CutSceneSetUpTable(),
                StoryEvent{board.GetLevelPath(), StoryMatch::Path, &board, &board, &board, {}});
}

// The Ember:: prefix is needed here and in the three erasers below: without it the member hides
// the free function and calls itself without end.
void StoryReactions::EraseHint(const std::string& hintName, bool persist) {
    Ember::EraseHint(hintName, persist);
}

void StoryReactions::EraseTakeHint(const std::string& itemName) {
    Ember::EraseTakeHint(itemName);
}

void StoryReactions::EraseUseHint(const std::string& itemName) {
    Ember::EraseUseHint(itemName);
}

void StoryReactions::EraseClickHint(const std::string& zoneName) {
    Ember::EraseClickHint(zoneName);
}

// The static instance lasts as long as the process, so the pointer handed over stays valid, and a
// second call installs the same object again.
void InstallStory() {
    static StoryReactions story;
    SetBoardStory(&story);
}

} // namespace Ember
