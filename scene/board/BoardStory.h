#pragma once
// The story's reactions that boards, scenes and minigames start, together with those that the
// game layer starts (StoryEvents), as one interface. The story installs its implementation with
// SetBoardStory, which also installs it as the game layer's StoryEvents; until then nothing
// reacts.
#include "game/StoryEvents.h"

#include <string>

namespace Ember {

class CBaseBoard;
class CTransfertZone;

class BoardStory : public StoryEvents {
public:
    // The level's per-frame events, once per update of the current board.
    virtual void QuestUpdateLevel(CBaseBoard& board) {}
    // The held item was used on a zone that accepts it.
    virtual void QuestUseItemOnZone(CTransfertZone& zone, std::string itemName) {}
    // A click on a zone with no held item, or one the zone does not accept (`itemName` empty when
    // none is held).
    virtual void QuestClickZone(CTransfertZone& zone, std::string& itemName) {}
    // An object was put on a container zone of a hidden-object scene.
    virtual void QuestCombineInScene(const std::string& zoneName, CBaseBoard& board) {}
    // A puzzle of that level path was solved.
    virtual void QuestMinigameSolved(const std::string& levelPath) {}
    // Erases a pass-level hint; with `persist` the player's profile remembers it for good; by
    // default the game layer's erasure.
    virtual void EraseHint(const std::string& hintName, bool persist);
    // The story's set-up of a cut scene, once per construction of its board, after the profile's
    // changes have been applied and before it shows.
    virtual void SetUpCutScene(CBaseBoard& board) {}
};

BoardStory& GetBoardStory();
// Installs the story (null for none) here and as the game layer's StoryEvents; returns the one
// it replaces.
BoardStory* SetBoardStory(BoardStory* story);

} // namespace Ember
