#pragma once
// The story as the boards and the game layer call it: each entry runs its prologue, then its
// reaction table for the current episode, acting through a story world (the running game's
// unless a test gives another). InstallStory makes one instance the game's story.
#include <string>

#include "scene/board/BoardStory.h"
#include "story/EpisodeScripts.h"
#include "story/LevelEvents.h"
#include "story/StoryEngine.h"

namespace Ember {

class StoryWorld;

class StoryReactions : public BoardStory {
public:
    // Null: the running game's world.
    explicit StoryReactions(StoryWorld* world = nullptr);
    ~StoryReactions() override;

    void QuestUpdateLevel(CBaseBoard& board) override;
    void QuestItemTaken(const std::string& name, WorldBoard* board) override;
    void QuestEnterLevel(WorldBoard* board) override;
    void QuestUseItemOnZone(CTransfertZone& zone, std::string itemName) override;
    void QuestClickZone(CTransfertZone& zone, std::string& itemName) override;
    void QuestCombineInScene(const std::string& zoneName, CBaseBoard& board) override;
    void QuestMinigameSolved(const std::string& levelPath) override;
    void SetUpCutScene(CBaseBoard& board) override;
    void EraseHint(const std::string& hintName, bool persist) override;

    // The longer moments the reaction tables call by name.
    EpisodeScripts& Scripts() { return mScripts; }

protected:
    // The automatic erasures of the entries' prologues: the hint of a taken item, of a used item,
    // of a clicked zone, by the game layer's erasure rules.
    virtual void EraseTakeHint(const std::string& itemName);
    virtual void EraseUseHint(const std::string& itemName);
    virtual void EraseClickHint(const std::string& zoneName);

private:
    StoryWorld& mWorld;
    StoryEngine mEngine;
    EpisodeScripts mScripts;
    LevelEvents mLevelEvents;
};

// The events of the zone tables (the board shown acts, the held item goes along) and of the
// level-entry table (the board entered acts).
StoryEvent ZoneStoryEvent(const std::string& zone, const std::string& heldItem,
                          CTransfertZone* used = nullptr);
StoryEvent EnterLevelStoryEvent(WorldBoard& board);

// Makes a process-wide instance the game's story (the boards' and the game layer's).
void InstallStory();

} // namespace Ember
