/*
 * Keeps the lock as three pointers to scene objects, whose current image names are compared with
 * the three names of the code and are also what is saved between visits. Construction loads the
 * scene, restores the wheels from the player's flags and checks the code. A click on a wheel goes
 * from MouseDown through ClickSign to CheckCode and, once solved, OpenChest; a click on the
 * half-closed lid reaches OpenLid. The skip button runs OpenChest before CheckCode, because the
 * check needs the wheels already turned. The lid changes through the profile's records, not by
 * touching the objects here.
 */
#include "scenes/ChestMinigame.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/StringUtil.h"
#include "game/BoardShell.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/HintErasure.h"
#include "game/LevelTypes.h"
#include "game/MyButton.h"
#include "game/TextLines.h"
#include "game/UserProfile.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "kit/KTextEncoding.h"
#include "media/EmberImage.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/BoardStory.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/TransfertZone.h"
#include "scene/particles/MP_Device_WRAP.h"

namespace Ember {

namespace {

// While this task is active the "code" object may show; OpenChest completes the task.
constexpr int kCodeTask = 3705;
constexpr int kLockedLidText = 373;
constexpr int kPlayableLidText = 378;
// A turning wheel cross-fades three times faster than an object's usual change.
constexpr float kSignCrossFadeStep = 18.0f;

// Each flag holds a whole image name, such as "sign_2_3". The order matches mSigns and mCode,
// which share one index.
const char* const kSignFlags[3] = {"chest_sign_1_image", "chest_sign_2_image", "chest_sign_3_image"};

// Only the exact value "yes" counts, and without a current user every flag reads as not set.
bool HasFlag(const char* name) {
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    return profile != nullptr && profile->GetFlag(name) == "yes";
}

} // namespace

CChestMinigame::CChestMinigame(const std::string& levelXml) : CSceneCloseUp(kDialogId, levelXml) {
    mPlainItemUse = true;
    // The default goes in before the scene is loaded, so it stays in force when the file names no
    // code or a malformed one.
    ReadCode(kDefaultCode);
    MakeButtons();
    LoadScene();
    RestoreZonesObjectsAndItems();
    // The wheels are looked up among the loaded objects, so this must follow LoadScene, and
    // CheckCode below must follow this.
    SetUpSigns();
    if (HasFlag("chest_ep_1_can_be_opened")) {
        mPuzzleActive = true;
        mSkipButton->SetDisabled(true);
        const std::string left = Profile()->GetFlag("time_to_skip_chest_ep1");
        if (!left.empty()) mSkipCountdown = static_cast<float>(TextToInt(left));
    }
    if (HasFlag("chest_ep_1_was_opened")) mChestOpened = true;
    GiveObjectZonesTheirObjects();
    CheckCode();
    CUserProfile* profile = Profile();
    // The code drawing needs both a playable lock and the active task; otherwise it is hidden at
    // once, with no fade.
    const bool showCode = mPuzzleActive && profile != nullptr && profile->IsTaskActive(kCodeTask);
    if (CDrawableObject* code = FindObject("code"); code != nullptr && !showCode) code->Hide(0.0f);
}

CChestMinigame::~CChestMinigame() {
    if (CUserProfile* profile = Profile()) {
        for (size_t i = 0; i < mSigns.size(); ++i)
            if (mSigns[i] != nullptr) profile->SetFlag(kSignFlags[i], mSigns[i]->GetName());
        // The countdown is kept only while the lock is still to be solved. The cast drops the
        // fraction, so 12.9 is saved as "12".
        if (mPuzzleActive && !mChestOpened)
            profile->SetFlag("time_to_skip_chest_ep1", std::to_string(static_cast<int>(mSkipCountdown)));
    }
    // The wheels are borrowed from the scene's object list, so the pointers are dropped here and
    // nothing is deleted.
    mSigns.fill(nullptr);
}

// ---- The scene file

void CChestMinigame::LoadScene() {
    // If the file cannot be loaded there are no objects: the wheels stay null, the default code
    // stands and CheckCode can never succeed.
    const std::unique_ptr<CXmlNode> root = LoadLevelFile(mLevelXml);
    if (!root) return;
    if (const CXmlAttribute* background = root->FindAttribute("background"))
        LoadObjects(background->value, false);
    if (const CXmlAttribute* items = root->FindAttribute("on_ground_items")) LoadOnGroundItems(items->value);
    if (const CXmlAttribute* zones = root->FindAttribute("transfert_zones")) LoadZones(zones->value);
    if (const CXmlAttribute* code = root->FindAttribute("code")) ReadCode(code->value);
}

void CChestMinigame::ReadCode(const std::string& text) {
    std::vector<std::string> names;
    SplitBySpaces(text, names);
    // The code is replaced whole or not at all. With "sign_1_3 sign_2_1" only two names are found,
    // so the earlier code is kept.
    if (names.size() != mCode.size()) {
        LogLine("Chest: a code of three image names was expected, not \"" + kit::EscapeForLog(text) + "\"");
        return;
    }
    // Object names are kept lower-cased, so the code is too, whatever the scene file wrote.
    for (size_t i = 0; i < mCode.size(); ++i)
        mCode[i] = ToLowerNarrowCopy(names[i]);
}

// Each wheel is found by the name of its first image, and an object's name follows its image, so
// the lookup has to come before ChangeImage. The third wheel has no start image and stays on
// "sign_3_1". With the default code the fresh wheels show 2, 4 and 1 against 1, 2 and 3, so the
// lock starts unsolved.
void CChestMinigame::SetUpSigns() {
    static const char* const kFirstImages[3] = {"sign_1_1", "sign_2_1", "sign_3_1"};
    // Without a saved symbol the first two wheels start away from their first symbol.
    static const char* const kStartImages[3] = {"sign_1_2", "sign_2_4", nullptr};
    CUserProfile* profile = Profile();
    for (size_t i = 0; i < mSigns.size(); ++i) {
        CDrawableObject* sign = FindObject(kFirstImages[i]);
        mSigns[i] = sign;
        if (sign == nullptr) continue;
        const std::string saved = profile != nullptr ? profile->GetFlag(kSignFlags[i]) : std::string();
        if (!saved.empty())
            sign->ChangeImage(saved, 0.0f, false);
        else if (kStartImages[i] != nullptr)
            sign->ChangeImage(kStartImages[i], 0.0f, false);
        sign->boundsHitTest = true;
    }
}

// ---- The lock and the lid

bool CChestMinigame::IsSign(const CDrawableObject* object) const {
    // Wheels missing from the scene are null in mSigns, so without this test a null object would
    // pass for a wheel.
    if (object == nullptr) return false;
    for (const CDrawableObject* sign : mSigns)
        if (sign == object) return true;
    return false;
}

// A missing wheel counts as a mismatch. mChestOpened means that the lock is solved, while the lid
// may still be down.
void CChestMinigame::CheckCode() {
    for (size_t i = 0; i < mSigns.size(); ++i)
        if (mSigns[i] == nullptr || mSigns[i]->GetName() != mCode[i]) return;
    mChestOpened = true;
    mSkipButton->fadingOut = true;
    mSkipButton->SetMouseVisible(false);
    CUserProfile* profile = Profile();
    // The constructor, a wheel click and the skip button all come here, so the flag keeps the
    // profile from being changed again on later calls.
    if (profile == nullptr || profile->GetFlag("chest_ep_1_was_opened") == "yes") return;
    profile->DisableZone(kChestLevel, "to_chest");
    profile->SetFlag("chest_ep_1_was_opened", "yes");
}

// Despite its name this leaves the lid half closed; OpenLid lifts it. After a solving click the
// wheels already show the code, so the loop matters for the skip button, which can come with any
// symbols showing.
void CChestMinigame::OpenChest() {
    for (size_t i = 0; i < mSigns.size(); ++i)
        if (mSigns[i] != nullptr) mSigns[i]->ChangeImage(mCode[i], 0.0f, true);
    if (CUserProfile* profile = Profile()) {
        profile->DisableObject(kChestLevel, "chest_lid_closed", false, false, 0.0f, true, 0.0f);
        profile->EnableObject(kChestLevel, "chest_lid_half_closed", false, true, 0.0f, 3.0f);
        profile->DisableZone(
            "data/levels/ep_1/greeks_camp/near_tent_increase_dialog/near_tent_increase_dialog.xml",
            "to_code_helper");
        profile->SetFlag("chest_ep1_was_opened", "yes");
        if (profile->GetFlag("not_move_objects_near_tent_inc_ep1") != "yes")
            profile->SetFlag("not_move_objects_near_tent_inc_ep1", "yes");
        if (profile->IsTaskActive(kCodeTask)) profile->CompleteTask(kCodeTask);
    }
    BoardStory& story = GetBoardStory();
    story.EraseHint(kChestCodeHint, true);
    if (!IsHintErased(kCodeHelperHint)) story.EraseHint(kCodeHelperHint, true);
    PlayOnce("sounds/ep_1/troy_day/chest_lid_opened");
    if (CDrawableObject* code = FindObject("code")) code->FadeOut(1.0f, 0.0f, true);
}

bool CChestMinigame::ClickSign(int x, int y) {
    // Once the lock is solved no wheel turns, so OpenChest below runs at most once through clicks.
    if (mChestOpened || !mPuzzleActive) return false;
    CDrawableObject* sign = ObjectAtBounds(x, y);
    // A wheel still fading to its next symbol refuses the click, so each turn finishes before
    // another starts.
    if (sign == nullptr || sign->GetName().find("sign_") == std::string::npos || sign->IsCrossFading())
        return false;
    PlayOnce("sounds/ep_1/troy_day/chest_lid_change_symbol");
    const std::string name = sign->GetName();
    // The symbol number is the last character of the name, so it has to be a single digit.
    // "sign_2_3" becomes "sign_2_4", and from there 4 + 1 = 5 goes back to "sign_2_1".
    int next = TextToInt(name.substr(name.size() - 1)) + 1;
    if (next > 4) next = 1;
    sign->SetCrossFadeStep(kSignCrossFadeStep);
    sign->ChangeImage(name.substr(0, name.size() - 1) + std::to_string(next), 0.0f, true);
    CheckCode();
    if (mChestOpened) OpenChest();
    return true;
}

// Records are changed for two levels, the close-up and the road scene behind it, so that both show
// the same lid. Without a profile only the sound and the hint are dealt with.
void CChestMinigame::OpenLid() {
    if (CUserProfile* profile = Profile()) {
        profile->DisableObject(kChestLevel, "chest_lid_half_closed", true, false, 0.0f, true, 0.0f);
        profile->EnableObject(kChestLevel, "chest_lid_opened", true, true, 0.0f, 3.0f);
        profile->AddOnGroundItem(kChestLevel, "incense");
        // The scene behind shows the chest as the close-up does: open from the lid's lifting, not
        // from the lock's solving, which leaves the lid down, nor from a thing taken beside it.
        profile->DisableObject(kRoadLevel, "carpenters_chest", true, false, 0.0f, true, 0.0f);
        profile->EnableObject(kRoadLevel, "carpenters_chest_open", true, true, 0.0f, 3.0f);
    }
    PlayOnce("sounds/ep_1/kaldoras_tent/chest_lid_close");
    GetBoardStory().EraseHint(kChestLidHint, true);
}

// ---- Picking

CDrawableObject* CChestMinigame::ObjectAt(int x, int y) const {
    if (IsInputBlockedByBoard() || IsOptionsOpen()) return nullptr;
    // The button's rectangle is in window coordinates and the point in dialog ones, hence the
    // added origin: with the dialog at (100, 50), point (20, 30) is tested as (120, 80).
    if (mPuzzleActive && !mChestOpened && mSkipButton->GetRect().Contains(x + mX, y + mY)) return nullptr;
    return TopmostObjectAt(x, y, false);
}

CDrawableObject* CChestMinigame::ObjectAtBounds(int x, int y) const {
    return TopmostObjectAt(x, y, true);
}

CTransfertZone* CChestMinigame::ZoneAtMouse() const {
    if (IsInputBlockedByBoard() || IsOptionsOpen()) return nullptr;
    // The mouse globals are in window coordinates, so the dialog's origin is taken off. The first
    // zone in list order that accepts the point wins.
    for (const auto& zone : mZones)
        if (zone->HitTest(gLastMouseX - mX, gLastMouseY - mY, mHoveredObject)) return zone.get();
    return nullptr;
}

// ---- What the profile shows

void CChestMinigame::DisableObject(const ObjectRef& ref, bool fade, float delay) {
    // Requests for other levels are ignored. The name leaves the on-ground list at once, even when
    // the object itself is asked to fade or wait.
    if (!PathsEqual(ref.level, mLevelXml)) return;
    mOnGroundItems.erase(ref.name);
    DisableOwnObject(ref, fade, delay);
}

void CChestMinigame::Close(float) {
    // A second call during the closing fade must not start the fade again.
    if (!mClosing) StartClosingFade();
}

// ---- Update and drawing

void CChestMinigame::Update() {
    if (!UpdateWidgetAndHasFocus()) return;

    if (mFadeTime < kFadeTime)
        StepFade();
    else
        ApplyHoverCursor();
    // The flag is set even when the chest is already open, so the text has a single chance per
    // dialog, right after the opening fade.
    if (mFadeTime >= kFadeTime && !mToldWhatItWants) {
        mToldWhatItWants = true;
        if (!mChestOpened) ShowLidText();
    }
    UpdateHelpers();
    UpdateZoneHover();
    mRepickTime += gFrameTime;
    for (const auto& object : mObjects)
        object->Update(object.get() == mHoveredObject);
    // The hovered object is looked up again at intervals, so it can change while the mouse stays
    // still, as when a lid is swapped beneath it.
    if (mRepickTime >= kRepickInterval) {
        mRepickTime = 0.0f;
        Repick();
    }
    if (mPuzzleActive && !mChestOpened) {
        mSkipButton->SetVisible(true);
        StepSkipCountdown();
    }
}

void CChestMinigame::ApplyHoverCursor() {
    CDrawableObject* object = mHoveredObject;
    if (object == nullptr) return;
    const std::string& name = object->GetName();
    const bool sign = IsSign(object);
    const bool lid = name == "chest_lid_closed" || name == "chest_lid_half_closed";
    // The hand shows over items to take, over a lid that is not yet open, and over wheels only
    // while they can turn. A wheel of a solved lock is neither a lid nor playable, so it leaves
    // the cursor alone.
    if (IsOnGroundItem(object) || ((mChestOpened || !sign) && lid) ||
        (sign && !mChestOpened && mPuzzleActive))
        GetBoardShell().SetCursorKind(CTransfertZone::kCursorHand);
}

void CChestMinigame::Draw(Graphics& g) {
    // This has to be a named local: a temporary would end on this line instead of lasting through
    // the whole drawing.
    MP_Device_WRAP::GraphicsScope particles(g);
    if (mFadeTime < kFadeTime) {
        DrawSnapshotFade(g);
        DrawBoardBelow(g);
        // The snapshot already contains the buttons, so the live ones are hidden during the fade
        // to avoid drawing them twice.
        mCloseButton->SetVisible(false);
        mSkipButton->SetVisible(false);
        return;
    }
    if (mPuzzleActive && !mChestOpened) mSkipButton->SetVisible(true);
    mCloseButton->SetVisible(true);
    DeferOverlay(0);
    DrawOpenScene(g);
}

// The layers go from back to front: objects, helpers, frame, buttons. The skip button is included
// only if it is showing, the close button in every case.
void CChestMinigame::RenderSnapshot(Graphics& g) {
    DrawObjectLayers(g);
    DrawHelpers();
    g.SetDrawMode(DRAWMODE_NORMAL);
    if (mFrameImage != nullptr) g.DrawImage(mFrameImage, 0, 0);
    if (mSkipButton->IsVisible()) DrawButtonInto(g, *mSkipButton);
    DrawButtonInto(g, *mCloseButton);
}

// ---- Clicks and buttons

void CChestMinigame::MouseDown(int x, int y, int clickCount) {
    if (IsInputBlockedByBoard() || IsOptionsOpen() || clickCount != 1) return;
    if (ClickOutsideOrOnZone(x, y)) return;
    bool wrongClick = false;
    CBaseBoard* board = CurrentBoard();
    // This is read before DropHeldItem, which would otherwise lose the answer. It can be true only
    // with a board, so the remark below needs no null test.
    const bool held = board != nullptr && !board->GetHeldItemName().empty();
    if (board != nullptr) board->DropHeldItem(true);
    CDrawableObject* object = ObjectAt(x, y);
    // An item on the wheels or the lid is no hand: it goes back with a word, and nothing turns.
    if (held && !IsOnGroundItem(object)) {
        board->ShowRandomRemark();
        ++gWrongClickCount;
        return;
    }
    if (IsOnGroundItem(object))
        TakeItem(object);
    else if (!ClickSign(x, y))
        wrongClick = true;

    // The point is picked again because the click may have removed an item or turned a wheel. A
    // closed lid gives its text and still counts as a wrong click; a half-closed one opens and
    // returns before the count.
    CDrawableObject* now = ObjectAt(x, y);
    const std::string name = now != nullptr ? now->GetName() : std::string();
    if (name == "chest_lid_closed") {
        ShowLidText();
    } else if (name == "chest_lid_half_closed") {
        OpenLid();
        return;
    }
    if (wrongClick) ++gWrongClickCount;
}

void CChestMinigame::ShowLidText() {
    if (CBaseBoard* board = CurrentBoard())
        board->ShowHelpText(
            GetWorldHost().GetText(HasFlag("chest_ep_1_can_be_opened") ? kPlayableLidText : kLockedLidText),
            0.0f);
}

void CChestMinigame::TakeItem(CDrawableObject* object) {
    TakeOnGroundItem(object, false);
}

void CChestMinigame::ButtonDepress(int id) {
    PlayOnce("sounds/game_sounds/button_click");
    if (id == kSkipButtonId) {
        // The wheels must be on the code before CheckCode compares their names; only then is the
        // lock marked solved.
        OpenChest();
        CheckCode();
    } else if (id == kCloseButtonId) {
        Close(0.0f);
    }
}

} // namespace Ember
