/*
 * Links eight key buttons with the key sequence and the plates above them. The constructor
 * collects the plates from left to right, and AddedToManager builds the buttons in the same order,
 * so one index serves key, plate and sequence. ButtonDepress passes that index to mSequence and
 * turns the answer into sounds, plate movement and locked or freed keys; a solved sequence ends
 * the game through mFrame.
 */
#include "minigames/HeliosKeysBoard.h"

#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/UserProfile.h"
#include "media/EmberImage.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/DrawableObject.h"

namespace Ember {

namespace {

const char kHeliosKeysSounds[] = "sounds/ep_3/helios_keys_minigame/helios_keys_minigame";
const char kButtonOff[] = "images/ep_3/helios_keys_minigame/button_off";
const char kButtonOn[] = "images/ep_3/helios_keys_minigame/button_on";
const char kPlate[] = "sun_moon";
constexpr int kKeyX[KeySequence::kKeyCount] = {112, 216, 321, 424, 532, 638, 746, 846};
constexpr int kKeyY = 551;
// The line the plates are looked for on, and how far a right key raises its plate.
constexpr int kPlateFirstX = 145, kPlateStepX = 105, kPlateEndX = 985, kPlateY = 560;
constexpr float kPlateRise = 68.0f;
constexpr float kPlateSpeed = 1.5f;

} // namespace

CHeliosKeysMinigames::CHeliosKeysMinigames(const std::string& levelPath)
    : CMinigameBoard(levelPath, *FindMinigameKind(kBoardType)) {
    // The key buttons are silent under the mouse; the frame's buttons sound on their own.
    mButtonHoverSound = false;
    // The story goes on as soon as the level is entered.
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser())
        profile->SetFlag("need_open_heliso_altar_doors", "yes");
    // Probes x = 145, 250 and so on up to 880, eight points in all, as 985 is excluded. The first
    // matching object at a point becomes the next plate, so plate and key indices agree only while
    // each probe finds its plate.
    for (int x = kPlateFirstX; x < kPlateEndX; x += kPlateStepX) {
        for (const std::unique_ptr<CDrawableObject>& object : mObjects) {
            if (object->GetName() != kPlate || !object->HitTest(x, kPlateY, false)) continue;
            mPlates.push_back(object.get());
            // One resting height serves all plates; the last plate found sets it.
            mPlateBaseY = object->GetPosition().y;
            break;
        }
    }
}

CHeliosKeysMinigames::~CHeliosKeysMinigames() = default;

CMyButton* CHeliosKeysMinigames::GetKeyButton(int index) const {
    return index >= 0 && index < static_cast<int>(mKeyButtons.size()) ? mKeyButtons[index].get() : nullptr;
}

// The manager gets plain pointers while mKeyButtons owns the buttons. Clearing the list destroys
// the buttons of an earlier add, so they must have left their manager by then.
void CHeliosKeysMinigames::AddedToManager(WidgetManager* manager) {
    CMinigameBoard::AddedToManager(manager);
    mKeyButtons.clear();
    for (int index = 0; index < KeySequence::kKeyCount; ++index) {
        std::unique_ptr<CMyButton> key =
            MakeHudButton(kFirstKeyId + index, this, kButtonOff, kButtonOff, kButtonOn, kKeyX[index], kKeyY);
        // A disabled key shows the same picture as a lit one, so a rightly pressed key stays lit
        // while it is locked.
        key->mDisabledImage = HudImage(kButtonOn);
        manager->AddWidget(key.get());
        mKeyButtons.push_back(std::move(key));
    }
}

// Only takes the buttons out of the manager; they live on in mKeyButtons until the next add or the
// end of the board.
void CHeliosKeysMinigames::RemovedFromManager(WidgetManager* manager) {
    CMinigameBoard::RemovedFromManager(manager);
    for (const std::unique_ptr<CMyButton>& key : mKeyButtons)
        if (manager != nullptr && manager->HasWidget(key.get())) manager->RemoveWidget(key.get());
}

void CHeliosKeysMinigames::RaisePlate(int index) {
    if (index < 0 || index >= static_cast<int>(mPlates.size())) return;
    CDrawableObject* plate = mPlates[index];
    // The target is counted from the resting height, not from where the plate is now, so a
    // repeated call cannot raise it further. Smaller y is higher on the screen.
    plate->MoveTo(plate->GetPosition().x, mPlateBaseY - kPlateRise, kPlateSpeed, 0.0f);
}

void CHeliosKeysMinigames::LowerPlates() {
    for (CDrawableObject* plate : mPlates)
        plate->MoveTo(plate->GetPosition().x, mPlateBaseY, kPlateSpeed, 0.0f);
}

void CHeliosKeysMinigames::ButtonDepress(int id) {
    CMinigameBoard::ButtonDepress(id);
    // Ids 5 to 12 give indices 0 to 7. The ids of other buttons fall outside that range,
    // GetKeyButton returns null, and the sequence never sees them.
    const int index = id - kFirstKeyId;
    CMyButton* key = GetKeyButton(index);
    if (key == nullptr) return;
    const KeySequence::Press press = mSequence.PressKey(index);
    // Each entry is the ending of a sound path and is added to the common beginning.
    for (const char* sound : press.sounds)
        PlayOnce(std::string(kHeliosKeysSounds) + sound);
    if (press.right) {
        RaisePlate(index);
        key->SetDisabled(true);
        if (press.solved) mFrame.Solve();
        return;
    }
    LowerPlates();
    for (const std::unique_ptr<CMyButton>& other : mKeyButtons)
        other->SetDisabled(false);
}

// Calls CBaseBoard directly, past CMinigameBoard, and then gives the sound to three frame buttons
// by their ids.
void CHeliosKeysMinigames::ButtonMouseEnter(int id) {
    CBaseBoard::ButtonMouseEnter(id);
    if (id == kMenuButtonId || id == kSkipButtonId || id == kHowToPlayButtonId)
        PlayOnce("sounds/game_sounds/button_enter");
}

} // namespace Ember
