/*
 * Runs a close-up dialog over the current board: it loads a scene, applies what the profile
 * remembers, and turns clicks into digging, taking, pushing, opening or sliding chips. MouseDown
 * picks one reaction by a fixed priority, and digging and pushing are handed to the profile as
 * changes to the level. Update drives fades, cursors and the delayed close. mBusyObject is shared
 * by all of these: while it is set, input is ignored and closing waits. On one level the chips
 * also form a sliding puzzle, whose state is mChipGrid and mPuzzleActive.
 */
#include "scenes/IncreaseDialog.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/TwisterRandom.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/DataValues.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/LevelTypes.h"
#include "game/MyButton.h"
#include "game/TextLines.h"
#include "game/UserProfile.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "kit/KInputEvent.h"
#include "media/EmberImage.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/BoardStory.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ObjectZone.h"
#include "scene/board/TransfertZone.h"
#include "scene/particles/MP_Device_WRAP.h"
#include "scene/particles/MP_Emitter.h"
#include "scenes/HOBoard.h"
#include "scenes/WalkBoard.h"

#include <cmath>

namespace Ember {

namespace {

constexpr int kCoveredTextId = 2510;
// The top-right corner of the close-up, where the close button sits, has no zones.
constexpr int kCornerLeft = 460;
constexpr int kCornerBottom = 40;
constexpr const char* kHintAnimation = "data/animations/hint.anm";

void SetCursor(int kind) {
    GetBoardShell().SetCursorKind(kind);
}

// Four whole numbers "x y x2 y2", each read from its leading digits and held within the screen's
// reach, so that the sizes stay within int; one that is no finite number reads as 0.
bool ReadMoveRect(const CXmlNode& element, MoveRect& rect) {
    std::vector<std::string> parts;
    SplitBySpaces(element.GetAttribute("move_in_rect"), parts);
    // With any other count of numbers the rectangle is left as it was.
    if (parts.size() != 4) return false;
    int v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = ReadDataIntWord(element, "move_in_rect", parts[i], kDataPixelRange).value_or(0);
    // Corners given the wrong way round would leave a negative size for the random draw.
    rect.x = std::min(v[0], v[2]);
    rect.y = std::min(v[1], v[3]);
    // For "300 50 100 200" the result is x 100, y 50, width 200 and height 150.
    rect.width = std::abs(v[2] - v[0]);
    rect.height = std::abs(v[3] - v[1]);
    return true;
}

// The text may stand anywhere in the name, not only at its start; null is no chip.
bool IsChip(const CDrawableObject* object) {
    return object != nullptr && object->GetName().find("chip_") != std::string::npos;
}

} // namespace

// The order matters. The buttons must exist before the puzzle set-up disables one, the objects
// must be loaded before the profile can move or open them, and the puzzle reads the chips' cells
// from their positions, so it comes after the moves are restored.
CIncreaseDialog::CIncreaseDialog(const std::string& levelXml, bool noObjectCursor)
    : CSceneCloseUp(kDialogId, levelXml), mNoObjectCursor(noObjectCursor) {
    MakeButtons();
    LoadScene();
    RestoreFromProfile();
    GiveObjectZonesTheirObjects();
    SetUpShipChestPuzzle();
    RunLevelSetUp();
}

// The list of opened objects is cleared and written anew for this level, so things closed again
// during the visit drop out. RestoreFromProfile reads it back when the dialog is next built.
CIncreaseDialog::~CIncreaseDialog() {
    if (CUserProfile* profile = Profile()) {
        profile->ClearOpenedObjects(mLevelXml);
        // Only an unfinished puzzle saves its countdown. The fraction is cut off, so 41.8 is
        // stored as "41".
        if (mPuzzleActive)
            profile->SetFlag("time_to_skip_ship_chest_ep1", std::to_string(static_cast<int>(mSkipCountdown)));
        for (const auto& object : mObjects)
            if (object->IsOpenedByAnimation() || (object->HasOpenedImage() && object->IsOpened()))
                profile->AddOpenedObject(mLevelXml, object->GetName());
    }
    mBusyObject = nullptr;
}

// ---- The scene file

void CIncreaseDialog::LoadScene() {
    const std::unique_ptr<CXmlNode> root = LoadLevelFile(mLevelXml);
    // Without a scene file the dialog stays empty, but the rest of the constructor still runs.
    if (!root) return;
    if (const CXmlAttribute* background = root->FindAttribute("background"))
        LoadObjects(background->value, true);
    if (const CXmlAttribute* items = root->FindAttribute("on_ground_items")) LoadOnGroundItems(items->value);
    if (const CXmlAttribute* covers = root->FindAttribute("over_ground_items"))
        LoadOverGroundItems(covers->value);
    if (const CXmlAttribute* zones = root->FindAttribute("transfert_zones")) LoadZones(zones->value);
    // These zones are only noted here. TakeItem disables them once no item is left on the ground.
    if (const CXmlNode* toDisable = root->FindChild("zones_to_disable")) {
        for (unsigned i = 0; i < toDisable->GetChildCount(); ++i) {
            const CXmlNode& entry = *toDisable->ChildAt(static_cast<int>(i));
            mZonesToDisable.push_back({entry.GetAttribute("level_xml"), entry.GetAttribute("name")});
        }
    }
    // Must follow the background, which brings in the objects that are looked up by name here.
    // Unknown names are passed over.
    if (const CXmlAttribute* hidden = root->FindAttribute("objects_to_disable")) {
        std::vector<std::string> names;
        SplitBySpaces(hidden->value, names);
        for (const std::string& name : names)
            if (CDrawableObject* object = FindObject(name)) object->Hide(0.0f);
    }
    if (root->FindAttribute("move_in_rect") != nullptr) ReadMoveRect(*root, mMoveRect);
}

// Each child element is named after an item, and the values of its attributes name the objects
// lying over it; the attribute names do not matter. An element coin with a="leaf" and b="sand"
// means that both leaf and sand cover coin.
void CIncreaseDialog::LoadOverGroundItems(const std::string& path) {
    const std::unique_ptr<CXmlNode> root = LoadLevelFile(path);
    if (!root) return;
    for (unsigned i = 0; i < root->GetChildCount(); ++i) {
        const CXmlNode& element = *root->ChildAt(static_cast<int>(i));
        // When an item is listed twice, the first element counts and later ones are ignored.
        if (mCoveringObjects.count(element.GetName()) != 0) continue;
        std::set<std::string>& covers = mCoveringObjects[element.GetName()];
        for (unsigned a = 0; a < element.GetAttributeCount(); ++a)
            covers.insert(element.AttributeAt(a)->value);
    }
}

void CIncreaseDialog::RestoreFromProfile() {
    RestoreZonesObjectsAndItems();
    CUserProfile* profile = Profile();
    if (profile == nullptr) return;
    // Moves for other levels are in this list too; MoveObject drops them by comparing paths. They
    // are placed without animation, so the scene opens with everything already in its place.
    for (const MovedObject& moved : profile->GetMovedObjects())
        MoveObject(moved.level, moved.name, moved.x, moved.y, false, 1.0f, 0.0f);
    for (const ObjectRef& opened : profile->GetOpenedObjects())
        if (PathsEqual(opened.level, mLevelXml))
            if (CDrawableObject* object = FindObject(opened.name)) object->ToggleOpenedInstantly();
}

// Special cases tied to single levels by path; for any other level nothing happens. It runs last,
// when objects and profile state are in place.
void CIncreaseDialog::RunLevelSetUp() {
    CUserProfile* profile = Profile();
    if (PathsEqual(mLevelXml,
                   "data/levels/ep_1/greeks_camp/near_tent_increase_dialog/near_tent_increase_dialog.xml")) {
        // An empty rectangle turns pushing off, since MouseDown and ApplyObjectCursor both ask for
        // a width and height other than 0.
        if (profile != nullptr && profile->GetFlag("not_move_objects_near_tent_inc_ep1") == "yes")
            ClearMoveRect();
    } else if (PathsEqual(mLevelXml,
                          "data/levels/ep_5/aids_temple/himera_increase_dialog/himera_increase_dialog.xml")) {
        if (profile == nullptr) return;
        profile->SetFlag("himera_was_shown_ep5", "yes");
        // Asked first because the dialog can be opened again, and each task should be added once.
        for (int task : {3751, 3752})
            if (!profile->WasTaskAdded(task)) profile->AddTask(task);
    } else if (PathsEqual(mLevelXml, "data/levels/ep_2/riverside/increase_dialog/increase_dialog.xml")) {
        for (const char* name : {"pepper_icon", "garlic_icon", "salt_icon", "basil_icon"})
            if (CDrawableObject* object = FindObject(name)) object->Blink(nullptr, 3);
    }
}

// ---- Widget operations

void CIncreaseDialog::Update() {
    if (!UpdateWidgetAndHasFocus()) return;

    // Counts down a delayed Close. The second call passes 0, so it goes past the delay branch and
    // either starts the fade or waits for the busy object.
    if (mCloseDelay > 0.0f) {
        mCloseDelay -= gFrameTime;
        if (mCloseDelay <= 0.0f) {
            mCloseDelay = 0.0f;
            Close(0.0f);
            return;
        }
    }
    UpdateHelpers();

    if (mBusyObject != nullptr) {
        SetCursor(kCursorPointerDisabled);
        // The pointer is cleared before Close is called, because Close with a busy object would
        // only set mCloseAfterBusy again and the dialog would stay open.
        if (mBusyObject->IsAnimationFinished()) {
            mBusyObject->Hide(0.0f);
            mBusyObject = nullptr;
            if (mCloseAfterBusy) Close(0.0f);
        }
    } else if (mFadeTime < kFadeTime) {
        mSkipButton->SetVisible(false);
        StepFade();
    } else {
        if (mPuzzleActive) {
            mSkipButton->SetVisible(true);
            StepSkipCountdown();
        }
        // The cursor is set in stages and the last call wins: first the object's, then the zone's,
        // then the hand for things that open, and finally the disabled pointer when input is
        // blocked.
        if (!mNoObjectCursor) ApplyObjectCursor();
        if (CTransfertZone* zone = ZoneAtMouse()) SetCursor(zone->GetCursorKind());
    }

    UpdateZoneHover();
    for (const auto& object : mObjects)
        object->Update(object.get() == mHoveredObject);
    // Repick runs at intervals rather than on each frame, so mHoveredObject may lag a little
    // behind objects that move under a still mouse.
    mRepickTime += gFrameTime;
    if (mRepickTime > kRepickInterval) {
        mRepickTime = 0.0f;
        Repick();
    }
    if (mHoveredObject != nullptr &&
        (mHoveredObject->HasOpenedImage() || mHoveredObject->HasOpenedAnimation()))
        SetCursor(CTransfertZone::kCursorHand);
    // Comes after Repick, which could otherwise leave a hovered object set while input is blocked.
    if (IsInputBlockedByBoard() || mBusyObject != nullptr) {
        mHoveredObject = nullptr;
        mHoveredZone = nullptr;
        SetCursor(kCursorPointerDisabled);
    }
}

// Shows the hand for the things MouseDown reacts to. Covered items get it as well: IsItemCovered
// is not asked here, because it puts up help text whenever it finds a cover.
void CIncreaseDialog::ApplyObjectCursor() {
    CDrawableObject* object = mHoveredObject;
    if (object == nullptr) return;
    const bool pushable =
        mMoveRect.width != 0 && mMoveRect.height != 0 && object->GetName().find("_move") != std::string::npos;
    if (IsOnGroundItem(object) || pushable || object->HasOpenedAnimation() || IsCoveringObject(object))
        SetCursor(CTransfertZone::kCursorHand);
    if (mPuzzleActive && CanSlideChip(object, nullptr)) SetCursor(CTransfertZone::kCursorHand);
}

void CIncreaseDialog::Draw(Graphics& g) {
    MP_Device_WRAP::GraphicsScope particles(g);
    // Until the fade is over, the snapshot stands in for the live scene, and the close button
    // stays hidden so that it does not show on top of it.
    if (mFadeTime < kFadeTime) {
        DrawSnapshotFade(g);
        DrawBoardBelow(g);
        mCloseButton->SetVisible(false);
        return;
    }
    if (mPuzzleActive) mSkipButton->SetVisible(true);
    mCloseButton->SetVisible(true);
    DeferOverlay(0);
    DrawOpenScene(g);
    if (gCheatMode && kit::IsKeyHeld(K_VK_F1 + 1))
        for (const auto& zone : mZones)
            zone->DrawDebugRect(g);
}

// Draws the picture used for the fade. The buttons are drawn into it by hand after the frame
// image, so they lie above the frame.
void CIncreaseDialog::RenderSnapshot(Graphics& g) {
    DrawObjectLayers(g);
    DrawHelpers();
    g.SetDrawMode(DRAWMODE_NORMAL);
    if (mFrameImage != nullptr) g.DrawImage(mFrameImage, 0, 0);
    if (mPuzzleActive) {
        mSkipButton->SetVisible(false);
        DrawButtonInto(g, *mSkipButton);
    }
    DrawButtonInto(g, *mCloseButton);
}

// ---- Keys and buttons

void CIncreaseDialog::KeyDown(int keyCode) {
    // Goes through ButtonDepress like a real press, so it still does nothing to the puzzle unless
    // mPuzzleActive is set.
    if (gCheatMode && mSkipButton && keyCode == K_VK_F1) ButtonDepress(kSkipButtonId);
}

void CIncreaseDialog::ButtonDepress(int id) {
    PlayOnce("sounds/game_sounds/button_click");
    // Skipping runs the same finishing steps as solving, so the profile and the story end up in
    // the same state either way.
    if (id == kSkipButtonId && mPuzzleActive)
        UpdateShipChestPuzzle();
    else if (id == kCloseButtonId)
        Close(0.0f);
}

// ---- Queries

CDrawableObject* CIncreaseDialog::FirstVisibleOnGroundItem() const {
    for (const std::string& name : mOnGroundItems) {
        CDrawableObject* object = FindObject(name);
        if (object != nullptr && object->IsVisible()) return object;
    }
    return nullptr;
}

// Object positions are relative to the dialog, so its corner is added: a dialog at 200, 100 with
// an item at 50, 60 gives 250, 160. With items listed but none visible, the result is the corner
// itself; with no items, an empty vector.
CVector2 CIncreaseDialog::GetOnGroundItemPosition() const {
    if (mOnGroundItems.empty()) return {};
    CVector2 point(static_cast<float>(mX), static_cast<float>(mY));
    if (const CDrawableObject* object = FirstVisibleOnGroundItem()) {
        const CVector2 position = object->GetPosition();
        point.x += position.x;
        point.y += position.y;
    }
    return point;
}

void CIncreaseDialog::PlayOnGroundItemHint() {
    if (CDrawableObject* object = FirstVisibleOnGroundItem())
        object->PlayAnimation(kHintAnimation, false, false, false);
}

// Takes coordinates relative to the dialog, and its edges count as inside. Null also means that
// input is blocked, so callers need no test of their own for that.
CDrawableObject* CIncreaseDialog::ObjectAt(int x, int y) const {
    if (x < 0 || x > mWidth || y < 0 || y > mHeight) return nullptr;
    if (IsInputBlockedByBoard() || mBusyObject != nullptr || IsOptionsOpen()) return nullptr;
    return TopmostObjectAt(x, y, false);
}

CTransfertZone* CIncreaseDialog::ZoneAtMouse() const {
    // An item under the mouse hides the zones, so that it can be taken even where a zone overlaps
    // it.
    if (IsInputBlockedByBoard() || mBusyObject != nullptr || IsOnGroundItem(mHoveredObject) ||
        IsOptionsOpen())
        return nullptr;
    // Zones are laid out relative to the dialog. With the dialog at 100, 50 and the mouse at 570,
    // 80 the point is 470, 30, which lies in the close button's corner and finds no zone.
    const int mx = gLastMouseX - mX;
    const int my = gLastMouseY - mY;
    if (mx > kCornerLeft && my < kCornerBottom) return nullptr;
    for (const auto& zone : mZones)
        if (zone->HitTest(mx, my, mHoveredObject)) return zone.get();
    return nullptr;
}

// Looks through the covers of all items, so it tells that an object covers something but not what.
bool CIncreaseDialog::IsCoveringObject(const CDrawableObject* object) const {
    if (object == nullptr) return false;
    for (const auto& [item, covers] : mCoveringObjects)
        if (covers.count(object->GetName()) != 0) return true;
    return false;
}

// More than a query: when a cover is found, the board also shows the help text. Call it only in
// answer to a click.
bool CIncreaseDialog::IsItemCovered(const CDrawableObject* object) const {
    if (object == nullptr) return false;
    auto covers = mCoveringObjects.find(object->GetName());
    if (covers == mCoveringObjects.end()) return false;
    for (const std::string& name : covers->second) {
        const CDrawableObject* cover = FindObject(name);
        // A cover already fading out no longer counts, so the item can be taken before the fade
        // has ended.
        if (cover == nullptr || !cover->IsVisible() || cover->fadingOut) continue;
        if (CBaseBoard* board = CurrentBoard())
            board->ShowHelpText(GetWorldHost().GetText(kCoveredTextId), 0.0f);
        return true;
    }
    return false;
}

// ---- What the profile shows

void CIncreaseDialog::DisableObject(const ObjectRef& ref, bool fade, float delay) {
    DisableOwnObject(ref, fade, delay);
}

// Requests for other levels are ignored, so it can be given moves of any level.
void CIncreaseDialog::MoveObject(const std::string& level, const std::string& name, float x, float y,
                                 bool animate, float speed, float delay) {
    if (!PathsEqual(level, mLevelXml)) return;
    if (CDrawableObject* object = FindObject(name)) object->Place(x, y, animate, speed, delay);
}

// ---- What the story asks

void CIncreaseDialog::ShowObject(const std::string& name, bool fade) {
    CDrawableObject* object = FindObject(name);
    if (object == nullptr) return;
    object->Show();
    if (fade) {
        // Starts from nothing, so the fade runs its full length whatever alpha the object had
        // before.
        object->SetAlpha(0.0f);
        object->FadeIn(4.0f, 0.0f, true);
    } else {
        object->SetAlpha(255.0f);
    }
}

void CIncreaseDialog::SetObjectAnimation(const std::string& name, const std::string& animationPath,
                                         bool looped, bool hideWhenDone) {
    CDrawableObject* object = FindObject(name);
    if (object == nullptr) return;
    object->SetAnimation(animationPath, looped, true);
    if (hideWhenDone) object->HideWhenAnimationEnds();
}

// Makes the object busy: until its animation ends, clicks and hovering are off and Close waits.
// Update then hides it. An unknown name leaves no busy object, so nothing is blocked.
void CIncreaseDialog::PlayUseObject(const std::string& name) {
    mBusyObject = FindObject(name);
    if (mBusyObject == nullptr) return;
    mBusyObject->Show();
    mBusyObject->SetLooped(false);
    mBusyObject->SetCellLoop(true);
}

// A request goes through up to three steps: a delay is counted down by Update, a busy object is
// waited for, and only then does the fade start. Once closing, further calls do nothing; a new
// delay replaces one still running.
void CIncreaseDialog::Close(float delaySeconds) {
    if (mClosing) return;
    if (delaySeconds != 0.0f) {
        mCloseDelay = delaySeconds;
        return;
    }
    if (mBusyObject != nullptr) {
        mCloseAfterBusy = true;
        return;
    }
    StartClosingFade();
}

// ---- Clicks

void CIncreaseDialog::MouseDown(int x, int y, int clickCount) {
    if (mBusyObject != nullptr || IsInputBlockedByBoard() || IsOptionsOpen()) return;
    if (clickCount != 1 && clickCount != 2) return;
    if (ClickOutsideOrOnZone(x, y)) return;
    CBaseBoard* board = CurrentBoard();
    // Read before DropHeldItem empties the hand; the last branch below needs to know whether an
    // item was used. It can be true only when there is a board, so that branch uses board without
    // testing it.
    const bool held = board != nullptr && !board->GetHeldItemName().empty();
    if (board != nullptr) board->DropHeldItem(true);
    CDrawableObject* object = ObjectAt(x, y);
    // Plays in addition to the reaction chosen below, not instead of it.
    if (object != nullptr && object->HasClickAnimation()) object->PlayClickAnimation();

    // The order of the branches is the priority. Covers come first so that they are dug away
    // before anything else is tried, and a covered item is not taken but falls through to the
    // branches below.
    if (IsCoveringObject(object)) {
        DigObject(object);
    } else if (IsOnGroundItem(object) && !IsItemCovered(object)) {
        TakeItem(object);
    } else if (object != nullptr && mMoveRect.width != 0 && mMoveRect.height != 0 &&
               object->GetName().find("_move") != std::string::npos) {
        PushObject(object);
    } else if (object != nullptr && object->HasOpenedAnimation()) {
        object->ToggleOpenAnimation(true);
    } else if (object != nullptr && object->HasOpenedImage()) {
        object->ToggleOpened();
    } else if (mPuzzleActive) {
        // The sliding puzzle takes the click; a chip that cannot move is no wrong click.
        if (object != nullptr) ClickChip(object);
    } else if (mChipGrid && IsChip(object) && !IsPuzzleSolved()) {
        // Before the chips can slide, a chip clicked says what the frame waits for.
        TellWhatTheChipsWait();
    } else {
        // An item used on a thing whose zone has not woken yet (or that has none) goes back with
        // a word; on an empty spot it only goes back.
        if (held && object != nullptr) board->ShowRandomRemark();
        // Reached only when no branch above took the click; empty spots count too.
        ++gWrongClickCount;
    }
}

// The words of the zone that takes the missing chip (its general help text) on the help line.
void CIncreaseDialog::TellWhatTheChipsWait() {
    CBaseBoard* board = CurrentBoard();
    if (board == nullptr) return;
    for (const auto& zone : mZones) {
        // Only an enabled zone that still takes an item can be the one waited for. The first with
        // any text is used; if there is none, nothing is said.
        if (!zone->IsEnabled() || !zone->HasUsableItems()) continue;
        const std::u16string text = zone->GetHelpTextForItem("", nullptr, nullptr);
        if (text.empty()) continue;
        board->ShowHelpText(text, 0.0f);
        return;
    }
}

// The object is disabled through the profile, so the change belongs to the level and not just to
// this visit.
void CIncreaseDialog::DigObject(CDrawableObject* object) {
    if (CUserProfile* profile = Profile()) {
        profile->DisableObject(mLevelXml, object->GetName(), true, false, 0.0f, true, 0.0f);
        PlayOnce(RandomInt(100) <= 50 ? "sounds/ep_4/coast/digg_sand_1" : "sounds/ep_4/coast/digg_sand");
    }
    // Turned off here directly, with or without a profile, so that the same object is not dug
    // twice.
    object->SetHitTestable(false);
}

// TakeOnGroundItem can shorten mOnGroundItems, so the list is tested after the call. Taking the
// last item over a hidden-object board closes the dialog after a short delay.
void CIncreaseDialog::TakeItem(CDrawableObject* object) {
    if (TakeOnGroundItem(object, true) == kBoardTypeHiddenObject && mOnGroundItems.empty())
        Close(kCloseAfterLastItem);
    if (!mOnGroundItems.empty()) return;
    if (CUserProfile* profile = Profile())
        for (const ObjectRef& zone : mZonesToDisable)
            profile->DisableZoneRef(zone);
}

// Picks a random point in mMoveRect and goes towards it, but no further than kMaxPushDistance. The
// caller has made sure that neither size is 0 before they are given to RandomInt.
void CIncreaseDialog::PushObject(CDrawableObject* object) {
    CVector2 target(static_cast<float>(mMoveRect.x + RandomInt(mMoveRect.width)),
                    static_cast<float>(mMoveRect.y + RandomInt(mMoveRect.height)));
    const CVector2 position = object->GetPosition();
    const float dx = target.x - position.x;
    const float dy = target.y - position.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Shortens the step and keeps its direction: for dx 30 and dy 40 the length is 50, and a limit
    // of 25 would leave 15 and 20. Dividing happens only for a length above the limit, so a target
    // on the object itself causes no division by zero.
    if (length > kMaxPushDistance) {
        target.x = position.x + dx / length * kMaxPushDistance;
        target.y = position.y + dy / length * kMaxPushDistance;
    }
    if (CUserProfile* profile = Profile())
        profile->MoveObject(mLevelXml, object->GetName(), target.x, target.y, true, true, 2.5f, 0.0f);
    PlayOnce(RandomInt(100) < 50 ? "sounds/ep_1/greeks_camp/move_objects_1"
                                 : "sounds/ep_1/greeks_camp/move_objects_2");
}

// ---- The casual-mode helper

// ---- The ship chest's sliding puzzle

namespace {

// Numbers run along the rows and start at 1: column 0 of row 0 is chip_1, column 1 is chip_2, and
// row 1 begins with kChipColumns + 1. Both the solved layout and the test for it rest on this.
std::string ChipName(int column, int row) {
    return "chip_" + std::to_string(row * CIncreaseDialog::kChipColumns + column + 1);
}

} // namespace

// Cells are 93 pixels apart in both directions. Column 2, row 1 gives 186 + 110.5 = 296.5 and 93 +
// 90.5 = 183.5.
CVector2 CIncreaseDialog::GetCellPosition(int column, int row) {
    return {static_cast<float>(column) * 93.0f + 110.5f, static_cast<float>(row) * 93.0f + 90.5f};
}

void CIncreaseDialog::SetUpShipChestPuzzle() {
    // On other levels mChipGrid stays null, and the chip methods read that as having no puzzle.
    if (!PathsEqual(mLevelXml, kShipChestLevel)) return;
    mChipGrid = std::make_unique<std::array<CDrawableObject*, 12>>();
    mChipGrid->fill(nullptr);
    CUserProfile* profile = Profile();
    const bool complete = profile != nullptr && profile->GetFlag("ship_chest_ep_1_complete") == "yes";
    // Must come before the scan below, which reads the cells from where the chips lie.
    if (complete) PlaceChipsSolved();
    if (profile != nullptr && profile->GetFlag("ship_chest_minigame_enabled") == "yes" && !complete) {
        mPuzzleActive = true;
        mSkipButton->SetDisabled(true);
        // A dialog closed in mid-puzzle has left its countdown here; without one the member's own
        // starting value is kept.
        const std::string left = profile->GetFlag("time_to_skip_ship_chest_ep1");
        if (!left.empty()) mSkipCountdown = static_cast<float>(TextToInt(left));
    }
    for (int row = 0; row < kChipRows; ++row) {
        for (int column = 0; column < kChipColumns; ++column) {
            const CVector2 centre = GetCellPosition(column, row);
            // Only the nearest object within 15 pixels of the centre is looked at. A chip is set
            // exactly on the centre and entered in the grid; if it is something else or nothing,
            // the cell stays null, which means free.
            CDrawableObject* object = FindObjectNear(centre.x, centre.y, 15.0f);
            if (!IsChip(object)) continue;
            object->SetPosition(centre.x, centre.y);
            // The bottom-right cell always starts free, whatever lies there.
            if (column != kChipColumns - 1 || row != kChipRows - 1)
                (*mChipGrid)[static_cast<size_t>(column + row * kChipColumns)] = object;
        }
    }
}

// Also lets the chips slide, since MouseDown passes clicks to ClickChip only while mPuzzleActive
// is set. The countdown's value is left alone.
void CIncreaseDialog::StartSkipCountdown() {
    mPuzzleActive = true;
    mSkipButton->SetDisabled(true);
}

// Returns the closest object strictly within maxDistance, the earlier one in mObjects when two are
// equally close, and null when there is none. Hidden objects are not left out.
CDrawableObject* CIncreaseDialog::FindObjectNear(float x, float y, float maxDistance) const {
    CDrawableObject* best = nullptr;
    float bestDistance = 10000.0f;
    for (const auto& object : mObjects) {
        const CVector2 position = object->GetPosition();
        const float distance = std::hypot(position.x - x, position.y - y);
        if (distance < bestDistance && distance < maxDistance) {
            best = object.get();
            bestDistance = distance;
        }
    }
    return best;
}

ChipCell CIncreaseDialog::FindChipCell(const CDrawableObject* object) const {
    // Null is turned away first, because free cells hold null and the search would return one of
    // them. The default ChipCell means not found, which CanSlideChip recognises by its negative
    // column.
    if (!mChipGrid || object == nullptr) return {};
    for (int column = 0; column < kChipColumns; ++column)
        for (int row = 0; row < kChipRows; ++row)
            if ((*mChipGrid)[static_cast<size_t>(column + row * kChipColumns)] == object)
                return {column, row};
    return {};
}

// A chip can slide when a cell left, right, above or below it is free; the first free one in that
// order is written to target. On failure target is untouched, and it may be null when only the
// answer matters.
bool CIncreaseDialog::CanSlideChip(const CDrawableObject* object, ChipCell* target) const {
    if (!IsChip(object)) return false;
    const ChipCell cell = FindChipCell(object);
    if (cell.column < 0) return false;
    const ChipCell neighbours[] = {{cell.column - 1, cell.row},
                                   {cell.column + 1, cell.row},
                                   {cell.column, cell.row - 1},
                                   {cell.column, cell.row + 1}};
    for (const ChipCell& next : neighbours) {
        // Needed before the index is built: column -1 of row 1 would give kChipColumns - 1, which
        // is the last cell of row 0.
        if (next.column < 0 || next.column >= kChipColumns || next.row < 0 || next.row >= kChipRows) continue;
        if ((*mChipGrid)[static_cast<size_t>(next.column + next.row * kChipColumns)] != nullptr) continue;
        if (target != nullptr) *target = next;
        return true;
    }
    return false;
}

// Free cells are skipped, so what counts is that each chip in the grid lies in the cell its name
// stands for.
bool CIncreaseDialog::IsPuzzleSolved() const {
    if (!mChipGrid) return false;
    for (int row = 0; row < kChipRows; ++row)
        for (int column = 0; column < kChipColumns; ++column) {
            const CDrawableObject* chip = (*mChipGrid)[static_cast<size_t>(column + row * kChipColumns)];
            if (chip != nullptr && chip->GetName() != ChipName(column, row)) return false;
        }
    return true;
}

void CIncreaseDialog::PlaceChipsSolved() {
    for (int row = 0; row < kChipRows; ++row)
        for (int column = 0; column < kChipColumns; ++column)
            if (CDrawableObject* chip = FindObject(ChipName(column, row))) {
                const CVector2 centre = GetCellPosition(column, row);
                chip->SetPosition(centre.x, centre.y);
            }
}

void CIncreaseDialog::ClickChip(CDrawableObject* object) {
    ChipCell target;
    if (!CanSlideChip(object, &target)) return;
    // Read before the grid changes; the old cell is emptied and the new one filled together, so
    // the chip is entered only once.
    const ChipCell from = FindChipCell(object);
    (*mChipGrid)[static_cast<size_t>(from.column + from.row * kChipColumns)] = nullptr;
    (*mChipGrid)[static_cast<size_t>(target.column + target.row * kChipColumns)] = object;
    // A chip at column 1, row 0 with column 2 free glides to 296.5, 90.5. The grid is already up
    // to date while the picture still moves, so the test for the solution need not wait for it.
    const CVector2 centre = GetCellPosition(target.column, target.row);
    object->MoveTo(centre.x, centre.y, 5.0f, 0.0f);
    PlayOnce(RandomInt(100) < 50 ? "sounds/ep_1/greeks_camp/move_objects_1"
                                 : "sounds/ep_1/greeks_camp/move_objects_2");
    if (IsPuzzleSolved()) UpdateShipChestPuzzle();
}

// Ends the puzzle, whether by the last slide or by the skip button. It writes the result to the
// profile and then tells the story.
void CIncreaseDialog::UpdateShipChestPuzzle() {
    // After a skip this brings the chips home; after the last slide it sets the moving chip in
    // place at once.
    PlaceChipsSolved();
    mPuzzleActive = false;
    CUserProfile* profile = Profile();
    if (profile != nullptr) {
        // This flag makes later visits place the chips solved and keeps the puzzle from starting
        // again.
        profile->SetFlag("ship_chest_ep_1_complete", "yes");
        profile->MoveObject(mLevelXml, "middle", 259.0f, 340.0f, true, true, 1.0f, 0.0f);
        profile->MoveObject(mLevelXml, "herbs", 315.0f, 440.0f, true, true, 1.0f, 0.0f);
        // From now on the herbs can be taken like any item on the ground.
        profile->AddOnGroundItem(mLevelXml, "herbs");
    }
    mSkipButton->fadingOut = true;
    mSkipButton->SetMouseVisible(false);
    if (profile != nullptr) {
        const char* ship = "data/levels/ep_1/ship/ship.xml";
        // The box is changed on the ship's own level too: the closed one goes and the open one
        // appears, so the board matches when the player is back there.
        profile->DisableObject(ship, "kaldora_box", true, false, 0.0f, true, 0.0f);
        profile->EnableObject(ship, "kaldora_box_open", true, true, 0.0f, 3.0f);
        profile->EnableObject(mLevelXml, "chip_12", true, true, 0.0f, 3.0f);
    }
    for (const char* name : {"middle", "herbs"})
        if (CDrawableObject* object = FindObject(name)) object->SetUpdateDelay(1.0f);
    // Comes last, so the story finds the profile already showing the solved puzzle. It is told
    // even when there is no profile.
    GetBoardStory().QuestMinigameSolved(mLevelXml);
}

} // namespace Ember
