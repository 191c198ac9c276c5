#pragma once
// The keys of episode 7: a bunch of keys lies before a lock; a click takes one, its picture follows
// the mouse, and a click on the keyhole tries it. The right key fits and shows in the lock; a
// wrong one stays in hand; a click elsewhere or a right click sends it back to its place. Two levels
// use the board, the chest in Penelope's room and the gates on the coast; entering each records
// its part of the story at once.
#include "minigames/KeyLock.h"
#include "minigames/MinigameBoard.h"

#include <string>

namespace Ember {

class CDrawableObject;
class CUserProfile;

class CKeysBoard : public CMinigameBoard {
public:
    static constexpr int kBoardType = 25;
    static constexpr float kFlyBackSpeed = 12.0f;
    static constexpr const char* kChestLevel =
        "data/levels/ep_7/penelopes_room_keys_minigame/keys_minigame.xml";
    static constexpr const char* kGatesLevel = "data/levels/ep_7/gates_keys_minigame/keys_minigame.xml";

    explicit CKeysBoard(const std::string& levelPath);

    // What entering the level tells the story: the chest or the gates opened, and once both levels
    // have been entered the bunch of keys leaves the inventory.
    static void RecordEntry(CUserProfile& profile, const std::string& levelPath);

    void MouseDown(int x, int y, int clickCount) override;

    const KeyLock& GetLock() const { return mLock; }
    CDrawableObject* GetHeldKey() const { return mHeldKey; }

protected:
    void DrawPuzzle(Graphics& g) override;

private:
    void ReadLevel();
    void DropKey();

    KeyLock mLock;
    EmberImage* mHeldKeyImage = nullptr;
    CDrawableObject* mHeldKey = nullptr;
};

} // namespace Ember
