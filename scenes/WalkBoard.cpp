/*
 * Plays a walking level: the board loads its scene, lays the profile's saved changes over it and
 * then runs the toolbar, held item, hints, tutorial and casual-mode help frame by frame. Update
 * moves the timers, fades and hover state that Draw and DrawOverlay turn into a picture, and it
 * stops early for open dialogs or a pending level change. The hand is kept as two values, the
 * item's name and its icon, and the icon outlives the name while it fades. Opened objects and the
 * hint recharge go back to the profile when the board is destroyed, for the next board to read.
 */
#include "scenes/WalkBoard.h"

#include "framework/Dialog.h"
#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/Transform.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/DataPath.h"
#include "game/DataValues.h"
#include "game/FontDrawing.h"
#include "game/GameApp.h"
#include "game/GameGlobals.h"
#include "game/GameImageCache.h"
#include "game/GameUtil.h"
#include "game/LevelTypes.h"
#include "game/MyButton.h"
#include "game/StartupData.h"
#include "game/TextLayout.h"
#include "game/UserProfile.h"
#include "game/WorldCloseUp.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "media/EmberImage.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/BoardStory.h"
#include "scene/board/CloseUpWindow.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ItemFlight.h"
#include "scene/board/TransfertZone.h"
#include "scene/hints/HintHud.h"
#include "scene/hints/PassLevelHintController.h"
#include "scene/particles/MP_Emitter.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Ember {

namespace {

constexpr float kHudSlideSpeed = 200.0f;
constexpr float kHudSlideSpeedFlights = 240.0f;
constexpr float kHudSlideSpeedHint = 400.0f;
constexpr float kHudIdleBeforeHide = 1.5f;
constexpr float kRepickInterval = 0.3f;
// The message needs more than this many wrong clicks, so the seventh one brings it.
constexpr int kWrongClicksBeforeMessage = 6;
constexpr int kWrongClickTextId = 3700;
const char* const kTutorialFlag = "tutorial_was_shown";
const char* const kItemIconFolder = "images/interface/items_icons/";

EmberImage* Image(const std::string& path) {
    return GetWorldHost().GetImage(path, false, false);
}

// The tutorial's texts and the boxes they are wrapped into.
struct TutorialText {
    int textId;
    Rect box;
};
// The tutorial picture is drawn at 0, 0, so these boxes are in screen coordinates and have to
// follow any change to that picture.
const TutorialText kTutorialTexts[] = {
    {4500, {495, 245, 130, 130}}, {4501, {525, 395, 130, 130}}, {4502, {730, 430, 120, 130}},
    {4503, {625, 138, 130, 130}}, {4504, {775, 180, 230, 100}}, {4505, {48, 267, 285, 130}},
    {4506, {730, 555, 270, 130}}, {4507, {320, 580, 320, 130}}, {4508, {67, 595, 170, 130}},
};

} // namespace

// The names are compared exactly. An item not named here goes to the toolbar even when the
// close-up asks to put it into the hand.
bool IsItemTakenIntoHand(const std::string& itemName) {
    return itemName == "kitchen_key_ep7" || itemName == "jug_wine_ep4" || itemName == "glass_wine_ep4";
}

CWalkBoard::CWalkBoard(const std::string& levelPath) : CBaseBoard(levelPath) {
    BoardShell& shell = GetBoardShell();
    CUserProfile* profile = shell.GetCurrentUser();
    mCasualHelperTimer = gGameSettings.time_from_active_zones_blink;
    mTaskChangeDisplayOn = true;

    mHudBack = std::make_unique<CDrawableObject>("images/interface/hud/hud_back");
    // The toolbar's back belongs to the screen, not the scene, so the camera must not zoom or
    // shift it.
    mHudBack->cameraZoomApplies = false;
    mHudBack->cameraOffsetApplies = false;
    const float hudWidth = static_cast<float>(mHudBack->GetCellWidth());
    const float hudHeight = static_cast<float>(mHudBack->GetCellHeight());
    // The position is the picture's centre. With a back 100 high, the top lies at 768 - 100 + 1 =
    // 669 and the centre at 719, one pixel lower than flush with the screen's bottom.
    mHudBack->SetPosition(hudWidth / 2.0f, 768.0f - hudHeight + 1.0f + hudHeight / 2.0f);
    mHelmetImage = Image("images/interface/hud/helmet");
    mTutorialImage = Image("images/ep_1/troy_day/tutorial");
    HintHudOptions hud;
    hud.stopTrailsWhenTaken = true;
    mHud = std::make_unique<HintHud>(*this, hud);
    // The recharge carries on from the previous board, which stored it in the profile; otherwise
    // changing rooms would restart the wait.
    if (profile != nullptr) mHud->SetRechargeTime(profile->GetHintRechargeTime());

    ReadLevelRoot();

    // The saved changes follow ReadLevelRoot because they act on the objects and zones it loads,
    // and so they win over the level file's own defaults. Enabled zones come after disabled ones
    // for the same reason: the later call decides.
    RestoreDisabledObjects();
    RestoreDisabledZones();
    RestoreEnabledZones();
    RestoreAddedObjects();
    RestoreGroundItems();
    RestoreMovedObjects();
    RestoreOpenedObjects();

    if (gGameApp != nullptr) gGameApp->PrepareHintReloadFrames();

    mProfile = profile;
    if (mProfile != nullptr) {
        mProfile->SetActiveLevel(levelPath);
        mCasualMode = mProfile->GetDifficulty() == "casual";
        if (mProfile->GetFlag(kTutorialFlag) != "yes") {
            // The flag is set when the tutorial starts, not when it ends, so leaving the board in
            // the middle does not bring it back.
            mProfile->SetFlag(kTutorialFlag, "yes");
            mTutorialShowing = true;
        }
        // Offset 0 is the toolbar fully in view; a locked toolbar starts there instead of sliding
        // in.
        if (mProfile->IsToolbarLocked()) mHudOffset = 0.0f;
    }
    gWrongClickCount = 0;
}

CWalkBoard::~CWalkBoard() {
    // The pointers are compared before mProfile is used: after a change of player the old profile
    // may be gone, and this board's state must not end up in another one. The recharge time has to
    // be read before mHud is reset below.
    if (mProfile != nullptr && GetBoardShell().GetCurrentUser() == mProfile) {
        StoreOpenedObjects();
        mProfile->SetHintRechargeTime(mHud->GetRechargeTime());
    }
    mHintController1.reset();
    mHintController2.reset();
    mLevelPassEffect.reset();
    mHud.reset();
    mHudBack.reset();
}

void CWalkBoard::ForgetEmitters() {
    CBaseBoard::ForgetEmitters();
    if (mHud) mHud->ForgetTrails();
}

void CWalkBoard::ReadLevelRoot() {
    std::unique_ptr<CXmlNode> level = LoadLevelFile(mLevelPath);
    // An unreadable level file leaves the board without a scene, and the constructor still goes
    // on. Apart from the background, the attributes are optional and are skipped quietly when
    // absent.
    if (!level) return;
    if (const CXmlAttribute* background = RequireDataAttribute(*level, "background"))
        LoadBackground(background->value);
    if (const CXmlAttribute* zones = level->FindAttribute("transfert_zones")) LoadZones(zones->value);
    if (const CXmlAttribute* items = level->FindAttribute("on_ground_items")) {
        if (std::unique_ptr<CXmlNode> list = LoadLevelFile(items->value)) {
            for (unsigned i = 0; i < list->GetChildCount(); ++i)
                if (const CXmlAttribute* name =
                        RequireDataAttribute(*list->ChildAt(static_cast<int>(i)), "name"))
                    mOnGroundItems.insert(name->value);
        }
    }
    // The attribute is looked for first, because reading a missing number would fall back to 0 and
    // show that text as the level's name.
    if (level->FindAttribute("level_draw_name") != nullptr)
        mLevelDisplayName = GetWorldHost().GetText(ReadDataInt(*level, "level_draw_name").value_or(0));
    if (const CXmlNode* music = level->FindChild("RandomMusic")) LoadRandomMusic(*music);
    // Hiding applies to every object that bears the name, while the jump to the end of an
    // animation below applies to the one object FindObject returns. Both need the scene's objects
    // to be loaded already.
    if (const CXmlAttribute* hidden = level->FindAttribute("objects_to_disable")) {
        std::istringstream names(hidden->value);
        for (std::string name; names >> name;)
            for (CDrawableObject* object : FindObjectsByName(name))
                object->Hide(0.0f);
    }
    if (const CXmlAttribute* ended = level->FindAttribute("objects_to_set_anim_to_end")) {
        std::istringstream names(ended->value);
        for (std::string name; names >> name;)
            if (CDrawableObject* object = FindObject(name))
                if (CMeshAnimation* animation = object->GetAnimation()) animation->JumpToEnd();
    }
}

void CWalkBoard::RestoreGroundItems() {
    // The shell is asked for the profile because the constructor calls this before it assigns
    // mProfile.
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser())
        for (const ObjectRef& item : profile->GetOnGroundItems())
            AddOnGroundItem(item);
}

void CWalkBoard::RestoreOpenedObjects() {
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    if (profile == nullptr) return;
    for (const ObjectRef& opened : profile->GetOpenedObjects()) {
        if (!PathsEqual(opened.level, mLevelPath)) continue;
        // This flips the state instead of setting it, so the restore may run only once, on freshly
        // loaded objects; a second pass would close them again.
        if (CDrawableObject* object = FindObject(opened.name)) object->ToggleOpenedInstantly();
    }
}

void CWalkBoard::StoreOpenedObjects() {
    // The level's old records go first, so an object closed since then is not opened on the next
    // visit. The caller makes sure that mProfile is not null.
    mProfile->ClearOpenedObjects(mLevelPath);
    for (const auto& object : mObjects) {
        const bool opened = object->IsOpenedByAnimation() || (object->HasOpenedImage() && object->IsOpened());
        if (opened) mProfile->AddOpenedObject(mLevelPath, object->GetName());
    }
}

// ---- Widget manager and buttons

void CWalkBoard::AddedToManager(WidgetManager* manager) {
    CBaseBoard::AddedToManager(manager);
    mHud->AddButtons(manager, this, kHintButtonId, kTaskListButtonId, mHintButton, mTaskListButton);
    if (mMenuButton) {
        mMenuButton->Resize(10, 635, mMenuButton->Width(), mMenuButton->Height());
        mMenuButton->mLabel.clear();
    }
    for (CMyButton* arrow : {mLeftArrowButton.get(), mRightArrowButton.get()})
        if (arrow != nullptr) arrow->SetMouseVisible(true);
}

void CWalkBoard::RemovedFromManager(WidgetManager* manager) {
    CBaseBoard::RemovedFromManager(manager);
    mHud->RemoveButtons(manager);
}

void CWalkBoard::ButtonPress(int id) {
    CBaseBoard::ButtonPress(id);
}

void CWalkBoard::ButtonDepress(int id) {
    // A click on a button ends the tutorial but does nothing more while the tutorial is still
    // visible or fading, so the button has to be clicked again afterwards.
    mTutorialShowing = false;
    if (mTutorialAlpha > 0) return;
    CBaseBoard::ButtonDepress(id);
    // The base class handles the click first and may block input in doing so, so the state is
    // checked after it and not before.
    if (IsInputBlocked() || !mBusyObjects.empty()) return;
    if (id == kHintButtonId) {
        PlayOnce("sounds/game_sounds/button_click");
        UseHint();
    } else if (id == kTaskListButtonId) {
        mHud->OpenTaskList();
    }
}

void CWalkBoard::ButtonMouseMove(int id, int x, int y) {
    // A button covers the scene, so nothing beneath it may stay hovered. The toolbar is still
    // asked, as its items can lie under the same cursor.
    mHoveredObject = nullptr;
    mHoveredZone = nullptr;
    mHoveredToolbarItem = GetToolbarItemUnderCursor();
}

// ---- Update

void CWalkBoard::Update() {
    CBaseBoard::Update();
    MarkDirty();
    BoardShell& shell = GetBoardShell();
    if (!shell.HasFocus()) return;

    if (mTutorialShowing) {
        // The tutorial stays at full strength until dismissed, then fades within one second. The
        // fade ends at exactly 0, which the equality tests in Update and DrawTutorial rely on.
        mTutorialAlpha = 1.0f;
        mTutorialTime += gFrameTime;
    } else {
        mTutorialAlpha = std::max(0.0f, mTutorialAlpha - gFrameTime);
    }

    // The step is per frame, not per second: a full fade takes 26 frames. When the hand empties,
    // the icon is kept until it has faded out, so an icon without a held item is a normal state.
    if (!mHeldItem.empty()) {
        mHeldIconAlpha = std::min(255.0f, mHeldIconAlpha + 10.0f);
    } else {
        mHeldIconAlpha -= 10.0f;
        if (mHeldIconAlpha <= 0) {
            mHeldIconAlpha = 0.0f;
            mHeldIcon = nullptr;
        }
    }

    // Zones can change under a resting mouse, so the pick is repeated without waiting for a move.
    mWalkRepickTimer += gFrameTime;
    if (mWalkRepickTimer > kRepickInterval) {
        mWalkRepickTimer = 0.0f;
        mHoveredZone = PickZone();
        mHoveredToolbarItem = GetToolbarItemUnderCursor();
    }

    // Fades and hover above go on behind these dialogs, while hints, zones, the toolbar slide and
    // the casual helper stand still until they close.
    if (IsDialogOpen(kFoundItemDialog) || IsDialogOpen(kOptionsDialog) || IsDialogOpen(kHelpDialog)) return;

    UpdateHintPath(1);
    UpdateHintPath(2);
    UpdateTaskButtonFlash();
    ShowCutSceneSummary();

    // The hand shows for what can be taken or opened. UpdateZones runs later, so a hovered zone's
    // own cursor replaces this one.
    CDrawableObject* hovered = mHoveredObject;
    if ((hovered != nullptr &&
         (IsOnGroundItem(hovered) || hovered->HasOpenedAnimation() || hovered->HasOpenedImage())) ||
        IsCursorOverLockButton())
        shell.SetCursorKind(CTransfertZone::kCursorHand);

    // Once a level change is pending, nothing below may start new hints, texts or helpers on the
    // board about to go.
    if (!mPendingLevelPath.empty()) return;

    UpdateHintRecharge();
    UpdateZones();
    UpdateToolbarItemFades();
    UpdateHudSlide();
    ShowTaskChange();

    if (mCasualMode) {
        // The countdown waits for the tutorial to fade, so no marker appears on top of it. The
        // timer is refilled before the helper shows, which keeps the interval steady whether or
        // not a marker could be placed.
        if (mTutorialAlpha == 0) mCasualHelperTimer -= gFrameTime;
        if (mCasualHelperTimer <= 0) {
            mCasualHelperTimer = gGameSettings.time_from_active_zones_blink;
            ShowCasualHelper();
        }
    }
    UpdateWrongClickMessage();
}

void CWalkBoard::UpdateWrongClickMessage() {
    if (gWrongClickCount <= kWrongClicksBeforeMessage || mProfile == nullptr) return;
    if (mProfile->GetDifficulty() != "casual") return;
    // A text already on the help line is not cut off. The click count is kept, so the message
    // comes once the line is free.
    if (mHelpLine && !mHelpLine->text.empty()) return;
    // The count starts over even when no task is found, so the lookup is not repeated every frame.
    gWrongClickCount = 0;
    const int task = mProfile->GetRandomTask();
    if (task == -1) return;
    WorldHost& host = GetWorldHost();
    // The remark and the task are two sentences: a blank between them.
    std::u16string remark = host.GetText(kWrongClickTextId);
    if (!remark.empty() && remark.back() != u' ') remark += u' ';
    ShowHelpText(remark + host.GetText(task), 0.0f);
}

void CWalkBoard::UpdateTaskButtonFlash() {
    // One blink rises by 0.03 a frame, holds for 0.15 seconds, falls at the same rate and pauses
    // for 0.25 seconds. At most one of the two flags is set; both are clear when no blinks remain,
    // and this method then does nothing until a new flash is started.
    if (!mTaskButtonRising && !mTaskButtonFalling) return;
    if (mTaskButtonRising) {
        mTaskButtonHighlight += 0.03f;
        if (mTaskButtonHighlight >= 1.0f) {
            mTaskButtonHoldTime += gFrameTime;
            if (mTaskButtonHoldTime > 0.15f) {
                mTaskButtonRising = false;
                mTaskButtonFalling = true;
            }
        }
    } else {
        mTaskButtonHighlight -= 0.03f;
        if (mTaskButtonHighlight <= 0.0f) {
            mTaskButtonPauseTime += gFrameTime;
            if (mTaskButtonPauseTime >= 0.25f) {
                --mTaskButtonBlinksLeft;
                mTaskButtonFalling = false;
                if (mTaskButtonBlinksLeft > 0) {
                    mTaskButtonPauseTime = 0.0f;
                    mTaskButtonHoldTime = 0.0f;
                    mTaskButtonRising = true;
                }
            }
        }
    }
    // The clamp keeps the highlight at its limit during the hold and the pause. The next step
    // crosses the limit again, 1.0 to 1.03, so the timer goes on counting.
    mTaskButtonHighlight = std::clamp(mTaskButtonHighlight, 0.0f, 1.0f);
}

void CWalkBoard::ShowCutSceneSummary() {
    // The summary stays in the profile until the screen is free: no level change coming, no dialog
    // open and no tutorial. It is cleared once shown, so it appears a single time.
    if (mProfile == nullptr || !mPendingLevelPath.empty() || !mDelayedLevelPath.empty()) return;
    if (mManager != nullptr && mManager->GetDialogCount() > 0) return;
    if (mTutorialShowing || mTutorialAlpha > 0) return;
    const int summary = mProfile->GetCutSceneSummary();
    if (summary == -1) return;
    ShowHelpDialog(summary, 0.0f, 0.0f, 0.0f, true);
    mProfile->SetCutSceneSummary(-1);
}

void CWalkBoard::UpdateZones() {
    for (const auto& zone : mZones)
        zone->Update(zone.get() == mHoveredZone);
    if (mHoveredZone == nullptr) return;
    GetBoardShell().SetCursorKind(mHoveredZone->GetCursorKind());
    if (!mHoveredZone->IsEnabled()) {
        // The hovered zone was disabled meanwhile; both hover values are picked anew so that they
        // describe the same moment.
        mHoveredObject = ObjectAt(gLastMouseX, gLastMouseY, false);
        mHoveredZone = PickZone();
    }
}

void CWalkBoard::UpdateToolbarItemFades() {
    if (mProfile == nullptr) return;
    for (InventoryItem& item : mProfile->GetItems()) {
        // The held item's icon dims to 100 in its toolbar place, and the others return to 255. At
        // 255 a second, dimming from full takes about 0.6 seconds; the caption under the mouse
        // needs about 0.4 seconds for its whole range.
        if (item.name == mHeldItem)
            item.iconAlpha = std::max(100.0f, item.iconAlpha - 255.0f * gFrameTime);
        else
            item.iconAlpha = std::min(255.0f, item.iconAlpha + 255.0f * gFrameTime);
        const float step = (item.name == mHoveredToolbarItem ? 655.0f : -655.0f) * gFrameTime;
        item.captionFade = std::clamp(item.captionFade + step, 0.0f, 255.0f);
    }
}

void CWalkBoard::UpdateHudSlide() {
    // The offset is 0 with the toolbar in view and gToolbarHideOffset with it hidden. Flying items
    // and hint effects force it into view at their own speed, and they renew the request each
    // frame for as long as they last.
    float speed = kHudSlideSpeed;
    if (!mItemFlights.empty()) {
        speed = kHudSlideSpeedFlights;
        mHudForcedShow = true;
    } else if (mLevelPassEffect ||
               (mHintController1 && mHintController1->GetCurrentHint() == &mHintController1->useSlot)) {
        speed = kHudSlideSpeedHint;
        mHudForcedShow = true;
    }
    if (mHudForcedShow) {
        mHudIdleTime = 0.0f;
        mHudOffset -= speed * gFrameTime;
        if (mHudOffset <= 0) mHudForcedShow = false;
    } else if (IsCursorInHudStrip() || IsCursorOverLockButton() ||
               (mProfile != nullptr && mProfile->IsToolbarLocked())) {
        // Setting the flag makes the next frame take the branch above, which clears the idle time.
        // A toolbar touched once therefore slides fully into view even if the cursor leaves, and
        // waits 1.5 seconds before hiding.
        mHudForcedShow = true;
        mHudOffset -= speed * gFrameTime;
    } else {
        mHudIdleTime += gFrameTime;
        if (mHudIdleTime > kHudIdleBeforeHide) mHudOffset += speed * gFrameTime;
    }
    mHudOffset = std::clamp(mHudOffset, 0.0f, gToolbarHideOffset);
    // The arrow buttons are widgets of their own, so they are moved along with the toolbar: y is
    // 690 in full view and grows with the offset.
    const int y = 690 + static_cast<int>(mHudOffset);
    if (mLeftArrowButton)
        mLeftArrowButton->Resize(181, y, mLeftArrowButton->Width(), mLeftArrowButton->Height());
    if (mRightArrowButton)
        mRightArrowButton->Resize(816, y, mRightArrowButton->Width(), mRightArrowButton->Height());
}

void CWalkBoard::ShowTaskChange() {
    // The tutorial has the screen to itself: task news waits until it has faded.
    if (mTutorialShowing || mTutorialAlpha > 0) {
        mFeather->Update(false);
        return;
    }
    CBaseBoard::ShowTaskChange();
}

float CWalkBoard::GetNewTaskTextDelay() const {
    // A message on the help line is left to finish first.
    if (mHelpLine && !mHelpLine->text.empty()) return gHelpLineShowTime - mHelpLine->shownTime + 1.0f;
    return 3.0f;
}

// ---- Cursor tests

// ---- Mouse

// ---- Held item

void CWalkBoard::ReturnHeldItem() {
    // The flight starts at the centre of the icon where DrawHeldItem last put it. Only the name is
    // cleared here; the icon itself fades out in Update.
    if (mHeldIcon == nullptr) return;
    const int x = mHeldIconX + mHeldIcon->GetWidth() / 2;
    const int y = mHeldIconY + mHeldIcon->GetHeight() / 2;
    FlyImageToToolbar(mHeldIcon, static_cast<float>(x), static_cast<float>(y), 0.0f, false, false);
    // The flight just added is the last in the list, so the speed applies to the returning item
    // and not to others in the air.
    if (!mItemFlights.empty()) mItemFlights.back()->speed = 20.0f;
    mHeldItem.clear();
}

void CWalkBoard::PutItemInHand(const std::string& itemName) {
    // Nothing is checked here, so callers must know that the item may be held. TakeItemInHand is
    // the entry that first asks the profile whether the item is complete.
    mHeldItem = itemName;
    mHeldIcon = Image(kItemIconFolder + itemName);
}

void CWalkBoard::TakeItemInHand(const std::string& itemName) {
    if (mProfile != nullptr && mProfile->IsItemComplete(itemName)) PutItemInHand(itemName);
}

void CWalkBoard::ForgetItem(const std::string& itemName) {
    // The item ceases to exist for the player, so it does not fly back to the toolbar. Clearing
    // the hover also stops its caption from being asked for.
    if (mHeldItem == itemName) mHeldItem.clear();
    if (mHoveredToolbarItem == itemName) mHoveredToolbarItem.clear();
}

void CWalkBoard::DropHeldItem(bool returnToToolbar) {
    if (returnToToolbar) ReturnHeldItem();
    // ReturnHeldItem leaves early when there is no icon, so the name is cleared here in either
    // case.
    mHeldItem.clear();
}

void CWalkBoard::AddOnGroundItem(const ObjectRef& item) {
    if (PathsEqual(item.level, mLevelPath)) mOnGroundItems.insert(item.name);
}

int CWalkBoard::CountFlyingItems() {
    return static_cast<int>(mItemFlights.size());
}

void CWalkBoard::ChangeLevelKeepHintTimer(const std::string& path) {
    ChangeLevel(path, 0.0f);
    // The next walking board reads the recharge in its constructor. Storing it right away means
    // that board does not depend on this one being destroyed first.
    if (mProfile != nullptr) mProfile->SetHintRechargeTime(mHud->GetRechargeTime());
}

// ---- Hints

// ---- Drawing

void CWalkBoard::Draw(Graphics& g) {
    CBaseBoard::Draw(g);
    // The dimmer behind a close-up is drawn after the scene but before the help line and toolbar,
    // which therefore stay bright and readable.
    GetBoardShell().DrawScreenFaderWithAlpha(g, mCloseUpDimmerLevel);
    DrawHelpLine(g);
    AnimatedToolbarItem animated;
    // A null pointer tells DrawToolbar that no item is animated. The record lives on the stack and
    // is valid for this one call.
    const AnimatedToolbarItem* pass = nullptr;
    if (mLevelPassEffect) {
        animated.itemName = mLevelPassEffect->itemName;
        animated.animation = mLevelPassEffect->animation.get();
        pass = &animated;
    }
    DrawToolbar(g, mHudOffset, pass, mHudBack.get(), 1.0f);
}

void CWalkBoard::DrawOverlay(Graphics& g) {
    // While a close-up or chest is open, this board leaves out the hint path, the held item, the
    // dimmer and the task list.
    const bool viewOpen = IsDialogOpen(kCloseUpDialog) || IsDialogOpen(kChestDialog);
    mHud->DrawIndicator(g, GetHintTime(), mPlayTime);
    if (mHelmetImage != nullptr)
        g.DrawImage(mHelmetImage, 1024 - mHelmetImage->GetWidth(), 768 - mHelmetImage->GetHeight());
    if (mFeather->HasAnimation()) mFeather->Draw(g, mFeather->GetRenderQueue(), 1.0f);
    DrawTaskButtonHighlight(g, mTaskListButton.get());
    DrawToolbarCaptions(g, mHudOffset);
    DrawZoneTexts(g);
    if (!viewOpen) DrawHintPath(g);
    DrawTutorial(g);
    CBaseBoard::DrawOverlay(g);
    if (!viewOpen) {
        DrawHeldItem(g);
        DrawDimmer(g);
        DrawTaskList(g);
    }
    DrawDebugCounters(g);
}

void CWalkBoard::DrawHeldItem(Graphics& g) {
    if (mHeldIcon == nullptr) return;
    // The place is kept in members because ReturnHeldItem starts its flight from it. A mouse at x
    // 300 puts the icon's left edge at 250.
    mHeldIconX = gLastMouseX - 5 > 1024 ? 979 : gLastMouseX - 50;
    mHeldIconY = gLastMouseY - 5 > 768 ? 723 : gLastMouseY - 50;
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.SetColorizeImages(true);
    g.SetColor(Color{255, 255, 255, static_cast<int>(mHeldIconAlpha)});
    g.DrawImage(mHeldIcon, mHeldIconX, mHeldIconY);
    g.SetColorizeImages(false);
}

void CWalkBoard::DrawTutorial(Graphics& g) {
    if (mTutorialAlpha == 0) return;
    const int alpha = static_cast<int>(mTutorialAlpha * 255.0f);
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.SetColorizeImages(true);
    g.SetColor(Color{255, 255, 255, alpha});
    if (mTutorialImage != nullptr) g.DrawImage(mTutorialImage, 0, 0);
    WorldHost& host = GetWorldHost();
    BoardShell& shell = GetBoardShell();
    if (Font* font = shell.GetFont("fonts/tutorialFont.txt"))
        for (const TutorialText& text : kTutorialTexts)
            DrawTextWrapped(font, g, text.box, host.GetText(text.textId), -1, 0);
    if (Font* font = shell.GetFont("fonts/upHelpFont.txt")) {
        // The line pulses with the sine of the time, and its negative half is clamped to
        // invisible. At full strength, 0.5 seconds gives 255 * sin(1.5), an alpha of 254, while
        // 1.5 seconds gives 0. The time stands still during the fade-out, so the pulse stops
        // there.
        const float pulse = std::sin(3.0f * mTutorialTime);
        g.SetColor(Color{255, 255, 255, std::clamp(static_cast<int>(alpha * pulse), 0, 255)});
        const std::u16string text = host.GetText(4510);
        DrawFontString(g, font, 512 - font->StringWidth(text) / 2, 25, text);
    }
    g.SetColorizeImages(false);
}

void RegisterWalkBoard() {
    RegisterBoardKind(CWalkBoard::kBoardType, [](const std::string& levelPath) {
        auto* board = new CWalkBoard(levelPath);
        // Both members point to the same new board, so it is one object with one lifetime.
        return MadeBoard{board, board};
    });
}

} // namespace Ember
