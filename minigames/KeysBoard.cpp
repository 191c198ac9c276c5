/*
 * Lets the player carry a key's picture on the mouse to a lock and plays out the result. MouseDown
 * gathers what is held and what lies under the press, KeyLock::Press chooses the action, and the
 * switch carries it out with sounds, scene objects and the shared frame. The key in hand is the
 * pair mHeldKey and mHeldKeyImage, set and cleared together; DrawPuzzle paints the picture while
 * the scene object itself is left out of the layer pass. Entering the level also records story
 * progress in the user's profile, before any key is touched.
 */
#include "minigames/KeysBoard.h"

#include "framework/Graphics.h"
#include "framework/Transform.h"
#include "game/BoardShell.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/UserProfile.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "media/EmberImage.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"

namespace Ember {

namespace {

const char kKeysSounds[] = "sounds/ep_7/keys_minigame/";
const char kPenelopesRoom[] = "data/levels/ep_7/penelopes_room/penelopes_room.xml";
const char kGatesDialog[] = "data/levels/ep_7/itaka_coast/gates_increase_dialog/gates_increase_dialog.xml";

void PlayKeysSound(const char* name) {
    PlayOnce(std::string(kKeysSounds) + name);
}

} // namespace

CKeysBoard::CKeysBoard(const std::string& levelPath)
    : CMinigameBoard(levelPath, *FindMinigameKind(kBoardType)) {
    ReadLevel();
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser()) RecordEntry(*profile, levelPath);
    // A key is taken by its outline, not only by its solid pixels.
    for (const auto& object : mObjects)
        if (KeyLock::IsKey(object->GetName())) object->boundsHitTest = true;
    // The lock's picture of the fitted key stays hidden until the Fit action shows it.
    HideObjects("key_on_keyhole", false, 0.0f);
}

void CKeysBoard::ReadLevel() {
    std::unique_ptr<CXmlNode> level = LoadMinigameLevelTree();
    // Without a readable level file the default lock stays, with its empty keyhole.
    if (!level) return;
    mLock = KeyLock(level->GetAttribute("right_key_name"), KeyLock::ReadKeyholeRect(*level));
}

void CKeysBoard::RecordEntry(CUserProfile& profile, const std::string& levelPath) {
    // Each level's part is guarded by its own flag, so coming back while that flag is "yes" does
    // not repeat it.
    if (PathsEqual(levelPath, kChestLevel) && profile.GetFlag("penelope_keys_minigame_started") != "yes") {
        profile.EnableObject(kPenelopesRoom, "key", false, true, 0.0f, 3.0f);
        profile.EnableObject(kPenelopesRoom, "key_broken", false, true, 0.0f, 3.0f);
        profile.EnableZone(kPenelopesRoom, "to_click_on_key_ep7", 0.0f);
        profile.SetFlag("penelope_keys_minigame_started", "yes");
    } else if (PathsEqual(levelPath, kGatesLevel) &&
               profile.GetFlag("gates_keys_minigame_started") != "yes") {
        profile.EnableZone(kGatesDialog, "to_click_on_gates_key_ep7", 0.0f);
        profile.EnableObject(kGatesDialog, "house_lock_key", false, true, 0.0f, 3.0f);
        profile.DisableObject(kGatesDialog, "house_lock", false, false, 0.0f, true, 0.0f);
        // The coast reopens the gates' close-up on the way back.
        profile.SetFlag("need_open_gates_inc_dialog_ep7", "yes");
        profile.SetFlag("gates_keys_minigame_started", "yes");
    }
    // A separate test, not another branch, so the call that sets the second flag also gets here.
    // With the chest entered first, entering the gates sets their flag, then clears both and
    // removes the bunch of keys, in either order of visits.
    if (profile.GetFlag("gates_keys_minigame_started") == "yes" &&
        profile.GetFlag("penelope_keys_minigame_started") == "yes") {
        profile.SetFlag("gates_keys_minigame_started", "");
        profile.SetFlag("penelope_keys_minigame_started", "");
        profile.RemoveItem("bunch_of_keys_ep7");
    }
}

void CKeysBoard::MouseDown(int x, int y, int clickCount) {
    if (mFrame.mSolved) return;
    // A click count of -1 stands for the right button.
    const bool rightButton = clickCount == -1;
    const bool holding = mHeldKey != nullptr && mHeldKeyImage != nullptr;
    Rect held;
    // Measured at gLastMouseX and gLastMouseY, the same point DrawPuzzle draws at, so the test
    // against the keyhole follows the picture on screen.
    if (holding)
        held = KeyLock::HeldRect(mHeldKeyImage->GetWidth(), mHeldKeyImage->GetHeight(), gLastMouseX,
                                 gLastMouseY);
    // Nothing is picked while a key is in hand, so a click on another key cannot swap them; away
    // from the keyhole it drops the held one.
    CDrawableObject* clicked = holding || rightButton ? nullptr : ObjectAt(x, y, false);
    const std::string* heldName = holding ? &mHeldKey->GetName() : nullptr;
    switch (mLock.Press(rightButton, heldName, held, clicked != nullptr ? &clicked->GetName() : nullptr)) {
    case KeyLock::Action::Nothing:
        break;
    // Press answers Take just when it was given a clicked name, so clicked is not null here.
    case KeyLock::Action::Take:
        mHeldKeyImage =
            GetWorldHost().GetImage(clicked->GetImageFolder() + clicked->GetName() + "_taked", true, false);
        mHeldKey = clicked;
        PlayKeysSound("take_drop");
        // From here the layer pass skips the key, which would otherwise appear both in its place
        // and on the mouse.
        clicked->SetDrawnByOwner(true);
        break;
    case KeyLock::Action::Drop:
        // A right press with empty hands also comes here: the sound plays and DropKey returns at
        // once.
        PlayKeysSound("take_drop");
        DropKey();
        break;
    case KeyLock::Action::Fit:
        // The fitted key stays out of the layer pass; its picture in the lock takes its place.
        mHeldKey = nullptr;
        mHeldKeyImage = nullptr;
        mFrame.Solve();
        ShowObject("key_on_keyhole", false, true);
        PlayKeysSound("right_use");
        break;
    case KeyLock::Action::Wrong:
        PlayKeysSound("wrong_use");
        break;
    }
}

void CKeysBoard::DropKey() {
    if (mHeldKey == nullptr || mHeldKeyImage == nullptr) return;
    // The object kept its own position while its picture was carried, so this is where it lay. It
    // must be read before SetPosition below overwrites it with the mouse position, from which the
    // key then flies home.
    const CVector2 home = mHeldKey->GetPosition();
    mHeldKey->MoveTo(home.x, home.y, kFlyBackSpeed, 0.0f);
    mHeldKey->SetPosition(static_cast<float>(gLastMouseX), static_cast<float>(gLastMouseY));
    mHeldKey->SetDrawnByOwner(false);
    mHeldKey = nullptr;
    mHeldKeyImage = nullptr;
}

void CKeysBoard::DrawPuzzle(Graphics& g) {
    if (mHeldKey == nullptr || mHeldKeyImage == nullptr) return;
    Transform transform;
    g.DrawImageTransform(mHeldKeyImage, transform, static_cast<float>(gLastMouseX),
                         static_cast<float>(gLastMouseY));
}

} // namespace Ember
