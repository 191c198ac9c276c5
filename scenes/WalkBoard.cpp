#include "scenes/WalkBoard.h"

#include "framework/Dialog.h"
#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/Transform.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/DataPath.h"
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
#include "scene/board/BoardHelpers.h"
#include "scene/board/BoardStory.h"
#include "scene/board/CloseUpWindow.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ItemFlight.h"
#include "scene/particles/MP_Emitter.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/hints/HintHud.h"
#include "scene/hints/PassLevelHintController.h"
#include "scene/board/TransfertZone.h"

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
constexpr int kWrongClicksBeforeMessage = 6;
constexpr int kWrongClickTextId = 3700;
const char* const kTutorialFlag = "tutorial_was_shown";
const char* const kItemIconFolder = "images/interface/items_icons/";
const char* const kLevelPassItemAnimation = "data/animations/level_pass_item.anm";
// A close-up of another level than the hint's closes this long after the press.
constexpr float kHintCloseUpCloseDelay = 0.3f;
// The toolbar slots glide this fast while a use hint's trail heads for one of them.
constexpr float kHintSlotMoveSpeed = 6.0f;

EmberImage* Image(const std::string& path) {
    return GetWorldHost().GetImage(path, false, false);
}

// The tutorial's texts and the boxes they are wrapped into.
struct TutorialText {
    int textId;
    Rect box;
};
const TutorialText kTutorialTexts[] = {
    {4500, {495, 245, 130, 130}}, {4501, {525, 395, 130, 130}}, {4502, {730, 430, 120, 130}},
    {4503, {625, 138, 130, 130}}, {4504, {775, 180, 230, 100}}, {4505, {48, 267, 285, 130}},
    {4506, {730, 555, 270, 130}}, {4507, {320, 580, 320, 130}}, {4508, {67, 595, 170, 130}},
};

} // namespace

bool IsItemTakenIntoHand(const std::string& itemName) {
    return itemName == "kitchen_key_ep7" || itemName == "jug_wine_ep4" || itemName == "glass_wine_ep4";
}

CWalkBoard::CWalkBoard(const std::string& levelPath) : CBaseBoard(levelPath) {
    BoardShell& shell = GetBoardShell();
    CUserProfile* profile = shell.GetCurrentUser();
    mCasualHelperTimer = gGameSettings.time_from_active_zones_blink;
    mTaskChangeDisplayOn = true;

    mHudBack = std::make_unique<CDrawableObject>("images/interface/hud/hud_back");
    mHudBack->cameraZoomApplies = false;
    mHudBack->cameraOffsetApplies = false;
    const float hudWidth = static_cast<float>(mHudBack->GetCellWidth());
    const float hudHeight = static_cast<float>(mHudBack->GetCellHeight());
    mHudBack->SetPosition(hudWidth / 2.0f, 768.0f - hudHeight + 1.0f + hudHeight / 2.0f);
    mHelmetImage = Image("images/interface/hud/helmet");
    mTutorialImage = Image("images/ep_1/troy_day/tutorial");
    HintHudOptions hud;
    hud.stopTrailsWhenTaken = true;
    mHud = std::make_unique<HintHud>(*this, hud);
    if (profile != nullptr) mHud->SetRechargeTime(profile->GetHintRechargeTime());

    ReadLevelRoot();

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
            mProfile->SetFlag(kTutorialFlag, "yes");
            mTutorialShowing = true;
        }
        if (mProfile->IsToolbarLocked()) mHudOffset = 0.0f;
    }
    gWrongClickCount = 0;
}

CWalkBoard::~CWalkBoard() {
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
    if (!level) return;
    if (const CXmlAttribute* background = level->FindAttribute("background"))
        LoadBackground(background->value);
    if (const CXmlAttribute* zones = level->FindAttribute("transfert_zones")) LoadZones(zones->value);
    if (const CXmlAttribute* items = level->FindAttribute("on_ground_items")) {
        if (std::unique_ptr<CXmlNode> list = LoadLevelFile(items->value)) {
            for (unsigned i = 0; i < list->GetChildCount(); ++i)
                if (const CXmlAttribute* name = list->ChildAt(static_cast<int>(i))->FindAttribute("name"))
                    mOnGroundItems.insert(name->value);
        }
    }
    if (const CXmlAttribute* drawName = level->FindAttribute("level_draw_name"))
        mLevelDisplayName = GetWorldHost().GetText(TextToInt(drawName->value));
    if (const CXmlNode* music = level->FindChild("RandomMusic")) LoadRandomMusic(*music);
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
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser())
        for (const ObjectRef& item : profile->GetOnGroundItems())
            AddOnGroundItem(item);
}

void CWalkBoard::RestoreOpenedObjects() {
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    if (profile == nullptr) return;
    for (const ObjectRef& opened : profile->GetOpenedObjects()) {
        if (!PathsEqual(opened.level, mLevelPath)) continue;
        if (CDrawableObject* object = FindObject(opened.name)) object->ToggleOpenedInstantly();
    }
}

void CWalkBoard::StoreOpenedObjects() {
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
    mTutorialShowing = false;
    if (mTutorialAlpha > 0) return;
    CBaseBoard::ButtonDepress(id);
    if (IsInputBlocked() || !mBusyObjects.empty()) return;
    if (id == kHintButtonId) {
        PlayOnce("sounds/game_sounds/button_click");
        UseHint();
    } else if (id == kTaskListButtonId) {
        mHud->OpenTaskList();
    }
}

void CWalkBoard::ButtonMouseMove(int id, int x, int y) {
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
        mTutorialAlpha = 1.0f;
        mTutorialTime += gFrameTime;
    } else {
        mTutorialAlpha = std::max(0.0f, mTutorialAlpha - gFrameTime);
    }

    if (!mHeldItem.empty()) {
        mHeldIconAlpha = std::min(255.0f, mHeldIconAlpha + 10.0f);
    } else {
        mHeldIconAlpha -= 10.0f;
        if (mHeldIconAlpha <= 0) {
            mHeldIconAlpha = 0.0f;
            mHeldIcon = nullptr;
        }
    }

    mWalkRepickTimer += gFrameTime;
    if (mWalkRepickTimer > kRepickInterval) {
        mWalkRepickTimer = 0.0f;
        mHoveredZone = PickZone();
        mHoveredToolbarItem = GetToolbarItemUnderCursor();
    }

    if (IsDialogOpen(kFoundItemDialog) || IsDialogOpen(kOptionsDialog) || IsDialogOpen(kHelpDialog)) return;

    UpdateHintPath(1);
    UpdateHintPath(2);
    UpdateTaskButtonFlash();
    ShowCutSceneSummary();

    CDrawableObject* hovered = mHoveredObject;
    if ((hovered != nullptr &&
         (IsOnGroundItem(hovered) || hovered->HasOpenedAnimation() || hovered->HasOpenedImage())) ||
        IsCursorOverLockButton())
        shell.SetCursorKind(CTransfertZone::kCursorHand);

    if (!mPendingLevelPath.empty()) return;

    UpdateHintRecharge();
    UpdateZones();
    UpdateToolbarItemFades();
    UpdateHudSlide();
    ShowTaskChange();

    if (mCasualMode) {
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
    if (mHelpLine && !mHelpLine->text.empty()) return;
    gWrongClickCount = 0;
    const int task = mProfile->GetRandomTask();
    if (task == -1) return;
    WorldHost& host = GetWorldHost();
    ShowHelpText(host.GetText(kWrongClickTextId) + host.GetText(task), 0.0f);
}

void CWalkBoard::UpdateTaskButtonFlash() {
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
    mTaskButtonHighlight = std::clamp(mTaskButtonHighlight, 0.0f, 1.0f);
}

void CWalkBoard::ShowCutSceneSummary() {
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
        mHoveredObject = ObjectAt(gLastMouseX, gLastMouseY, false);
        mHoveredZone = PickZone();
    }
}

void CWalkBoard::UpdateToolbarItemFades() {
    if (mProfile == nullptr) return;
    for (InventoryItem& item : mProfile->GetItems()) {
        if (item.name == mHeldItem)
            item.iconAlpha = std::max(100.0f, item.iconAlpha - 255.0f * gFrameTime);
        else
            item.iconAlpha = std::min(255.0f, item.iconAlpha + 255.0f * gFrameTime);
        const float step = (item.name == mHoveredToolbarItem ? 655.0f : -655.0f) * gFrameTime;
        item.captionFade = std::clamp(item.captionFade + step, 0.0f, 255.0f);
    }
}

void CWalkBoard::UpdateHudSlide() {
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
        mHudForcedShow = true;
        mHudOffset -= speed * gFrameTime;
    } else {
        mHudIdleTime += gFrameTime;
        if (mHudIdleTime > kHudIdleBeforeHide) mHudOffset += speed * gFrameTime;
    }
    mHudOffset = std::clamp(mHudOffset, 0.0f, gToolbarHideOffset);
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

bool CWalkBoard::IsOnGroundItem(const CDrawableObject* object) const {
    return object != nullptr && mOnGroundItems.count(object->GetName()) != 0;
}

bool CWalkBoard::IsCursorOverLockButton() const {
    const float top = 653.0f + mHudOffset;
    const float bottom = 694.0f + mHudOffset;
    return gLastMouseX >= 493 && gLastMouseX <= 530 && gLastMouseY > top && gLastMouseY < bottom;
}

bool CWalkBoard::IsCursorInHudStrip() const {
    if (mTaskListOpen) return false;
    if (mHudBack && mHudBack->HitTest(gLastMouseX, gLastMouseY, true)) return false;
    return static_cast<float>(gLastMouseY) >= 665.0f + mHudOffset;
}

bool CWalkBoard::IsCursorOverHud() const {
    return IsCursorInHudStrip() || IsCursorOverLockButton() ||
           (mHudBack && mHudBack->HitTest(gLastMouseX, gLastMouseY, true));
}

CDrawableObject* CWalkBoard::GetHoveredObject() {
    if (IsCursorOverLockButton() || IsCursorInHudStrip()) return nullptr;
    return mHoveredObject;
}

CTransfertZone* CWalkBoard::PickZone() {
    if (IsCursorOverHud() || mTutorialAlpha > 0 || !mBusyObjects.empty() || IsInputBlocked() ||
        mTaskListOpen || IsOnGroundItem(mHoveredObject))
        return nullptr;
    for (int id : {kHelpDialog, kFoundItemDialog, kCloseUpDialog, kRoundTableDialog, kChestDialog})
        if (IsDialogOpen(id)) return nullptr;
    for (const auto& zone : mZones)
        if (zone->HitTest(gLastMouseX, gLastMouseY, mHoveredObject)) return zone.get();
    return nullptr;
}

std::string CWalkBoard::GetToolbarItemUnderCursor() {
    if (!IsCursorOverHud() || mTaskListOpen || mProfile == nullptr) return {};
    const std::vector<InventoryItem>& items = mProfile->GetItems();
    for (size_t i = 0; i < items.size(); ++i) {
        const CVector2 slot = GetToolbarSlotPosition(static_cast<int>(i));
        const int x = static_cast<int>(slot.x - 40.0f);
        const int y = static_cast<int>(mHudOffset + slot.y - 32.0f);
        if (x < 210 || x + 80 > 817) continue;
        if (gLastMouseX >= x && gLastMouseX < x + 80 && gLastMouseY >= y && gLastMouseY < y + 64)
            return items[i].name;
    }
    return {};
}

// ---- Mouse

void CWalkBoard::MouseMove(int x, int y) {
    CBaseBoard::MouseMove(x, y);
    mHoveredZone = PickZone();
    mHoveredToolbarItem = GetToolbarItemUnderCursor();
}

bool CWalkBoard::ClickOutsideDialog(int id, int x, int y) {
    Dialog* dialog = mManager != nullptr ? mManager->GetDialog(id) : nullptr;
    if (dialog == nullptr) return false;
    const Rect r = dialog->GetRect();
    if (x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height) return false;
    const std::string item = GetToolbarItemUnderCursor();
    if (!item.empty()) {
        TakeToolbarItem(item);
        return true;
    }
    auto* view = dynamic_cast<CloseUpWindow*>(dialog);
    if (view != nullptr && !view->IsClosing() && view->IsFullyOpen()) view->Close(0.0f);
    return true;
}

bool CWalkBoard::TakeToolbarItem(const std::string& itemName) {
    if (mProfile == nullptr || !mProfile->IsItemComplete(itemName)) return false;
    PlayOnce("sounds/game_sounds/take_tool_from_toolbar");
    PutItemInHand(itemName);
    return true;
}

void CWalkBoard::MouseDown(int x, int y, int clickCount) {
    if (clickCount == -1) {
        if (!mTaskListOpen && !IsInputBlocked() && mPendingLevelPath.empty()) ReturnHeldItem();
        return;
    }
    if (clickCount != 1 && clickCount != 2) return;

    mTutorialShowing = false;
    if (mTutorialAlpha > 0) return;
    if (mTaskListOpen) {
        mHud->CloseTaskList();
        return;
    }
    if (!mPendingLevelPath.empty() || IsInputBlocked()) return;

    if (IsDialogOpen(kCloseUpDialog)) {
        Dialog* closeUp = mManager->GetDialog(kCloseUpDialog);
        const Rect r = closeUp->GetRect();
        if (x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height) return;
        ClickOutsideDialog(kCloseUpDialog, x, y);
        return;
    }
    ClickOutsideDialog(kRoundTableDialog, x, y);
    ClickOutsideDialog(kChestDialog, x, y);
    if (!mBusyObjects.empty()) return;

    CDrawableObject* clicked = ObjectAt(x, y, false);
    if (clicked != nullptr && clicked->HasClickAnimation()) clicked->PlayClickAnimation();

    if (clickCount == 1 && IsCursorOverLockButton()) {
        PlayOnce("sounds/game_sounds/game_click");
        if (mProfile != nullptr) mProfile->ToggleToolbarLock();
        return;
    }
    if (mHoveredZone != nullptr) {
        ClickZone();
        return;
    }
    mHoveredObject = clicked;
    if (clicked != nullptr) {
        if (IsOnGroundItem(clicked)) {
            TakeGroundItem(clicked);
            return;
        }
        if (clicked->HasOpenedAnimation()) {
            clicked->ToggleOpenAnimation(true);
            return;
        }
        if (clicked->HasOpenedImage()) {
            clicked->ToggleOpened();
            return;
        }
    }
    const std::string toolbarItem = GetToolbarItemUnderCursor();
    if (!toolbarItem.empty() && TakeToolbarItem(toolbarItem)) return;

    if (!mHeldItem.empty()) {
        ReturnHeldItem();
        PlayOnce("sounds/game_sounds/ho_click_wrong");
    }
    ++gWrongClickCount;
}

void CWalkBoard::TakeGroundItem(CDrawableObject* object) {
    const std::string name = object->GetName();
    if (FindObject(name + "_shadow") != nullptr && mProfile != nullptr)
        mProfile->DisableObject(mLevelPath, name + "_shadow", false, false, 0.0f, true, 0.0f);
    FlyObjectToToolbar(object, 0.0f, true, true);
    PlayOnce("sounds/game_sounds/ho_click_right");
    if (IsItemTakenIntoHand(name)) {
        CompleteItemFlight(name);
        PutItemInHand(name);
    }
}

void CWalkBoard::ClickZone() {
    CTransfertZone* zone = mHoveredZone;
    if (zone == nullptr) return;
    std::string held = mHeldItem;
    float delay = 0.0f;
    bool itemSpecific = false;
    std::u16string text = zone->GetHelpTextForItem(held, &delay, &itemSpecific);
    BoardStory& story = GetBoardStory();
    // The story may change level, so the text goes to whichever board is on screen then.
    auto showText = [&]() {
        if (text.empty()) return;
        WorldBoard* current = GetWorldHost().GetCurrentBoard();
        auto* board = dynamic_cast<CBaseBoard*>(current != nullptr ? current : this);
        if (board != nullptr) board->ShowHelpText(text, delay);
    };

    if (!zone->HasUsableItems()) {
        story.QuestClickZone(*zone, held);
        zone->PlayUseSound(CTransfertZone::kAnyItem);
        zone->EnableLinkedZones();
        showText();
        const bool closeUpKind = zone->OpensCloseUp() || zone->OpensChest() || zone->OpensCircTable();
        const std::string target = zone->GetTargetLevel();
        if (!closeUpKind) {
            if (target.empty()) ReturnHeldItem();
            mHeldItem.clear();
        }
        if (target.empty()) return;
        if (!closeUpKind) {
            ChangeLevelKeepHintTimer(target);
            // The camera move shows before the fade the change began; a refused change began
            // none, and the screen stays lit.
            if (zone->PlayTransferAnimation()) GetBoardShell().DelayScreenFader(1.5f);
            return;
        }
        if (zone->OpensCloseUp())
            OpenCloseUpDialog(target, false);
        else if (zone->OpensCircTable())
            OpenCircTableDialog(target);
        else
            OpenChestDialog(target);
        mHoveredZone = nullptr;
        return;
    }
    if (zone->AcceptsItem(held)) {
        zone->EnableLinkedZones();
        zone->PlayUseSound(held);
        story.QuestUseItemOnZone(*zone, held);
        showText();
        return;
    }
    story.QuestClickZone(*zone, held);
    if (!held.empty() && !itemSpecific) {
        ShowRandomRemark();
        text.clear();
    }
    ReturnHeldItem();
    showText();
}

// ---- Held item

void CWalkBoard::ReturnHeldItem() {
    if (mHeldIcon == nullptr) return;
    const int x = mHeldIconX + mHeldIcon->GetWidth() / 2;
    const int y = mHeldIconY + mHeldIcon->GetHeight() / 2;
    FlyImageToToolbar(mHeldIcon, static_cast<float>(x), static_cast<float>(y), 0.0f, false, false);
    if (!mItemFlights.empty()) mItemFlights.back()->speed = 20.0f;
    mHeldItem.clear();
}

void CWalkBoard::PutItemInHand(const std::string& itemName) {
    mHeldItem = itemName;
    mHeldIcon = Image(kItemIconFolder + itemName);
}

void CWalkBoard::TakeItemInHand(const std::string& itemName) {
    if (mProfile != nullptr && mProfile->IsItemComplete(itemName)) PutItemInHand(itemName);
}

void CWalkBoard::ForgetItem(const std::string& itemName) {
    if (mHeldItem == itemName) mHeldItem.clear();
    if (mHoveredToolbarItem == itemName) mHoveredToolbarItem.clear();
}

void CWalkBoard::DropHeldItem(bool returnToToolbar) {
    if (returnToToolbar) ReturnHeldItem();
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
    if (mProfile != nullptr) mProfile->SetHintRechargeTime(mHud->GetRechargeTime());
}

// ---- Hints

float CWalkBoard::GetHintTime() const {
    const bool casual = mProfile == nullptr || mProfile->GetDifficulty() == "casual";
    return casual ? gGameSettings.hint_time_casual : gGameSettings.hint_time_advanced;
}

void CWalkBoard::UseHint() {
    if (FindFirstEnabledHint() == nullptr) return;
    mHud->ParkTrails();
    mHintController1.reset();
    mHintController2.reset();
    mHintController1 = std::make_unique<CPassLevelHintController>(916.0f, 680.0f);
    mHintController2 = std::make_unique<CPassLevelHintController>(936.0f, 684.0f);
    const bool walkHint = mHintController1->PrepareHint();
    mHintController2->PrepareHint();

    // A view of another level than the hint's gives way to the trail (a walk hint has no level).
    const CPassLevelBaseHint* hint = mHintController1->GetCurrentHint();
    const std::string hintLevel = hint != nullptr ? hint->level_xml : std::string();
    WorldHost& host = GetWorldHost();
    if (IsDialogOpen(kCloseUpDialog))
        if (WorldCloseUp* closeUp = host.GetCloseUp();
            closeUp && !PathsEqual(closeUp->GetLevelXml(), hintLevel))
            closeUp->Close(kHintCloseUpCloseDelay);
    if (IsDialogOpen(kChestDialog))
        if (WorldCloseUp* chest = host.GetChestCloseUp();
            chest && !PathsEqual(chest->GetLevelXml(), hintLevel))
            chest->Close(0.0f);

    if (!walkHint) {
        mHud->StartRecharge();
    }
    if (hint == nullptr) return;
    if (const int textId = mHintController1->GetTakeHintText(); textId != -1) {
        mHintController1.reset();
        mHintController2.reset();
        ShowHelpTextById(textId, 0.0f);
    }
}

void CWalkBoard::UpdateHintPath(int controller) {
    if (mLevelPassEffect) {
        mLevelPassEffect->animation->Advance();
        if (mLevelPassEffect->animation->IsFinished()) mLevelPassEffect.reset();
    }
    std::unique_ptr<CPassLevelHintController>& hint = controller == 1 ? mHintController1 : mHintController2;
    MP_Emitter* emitter = mHud->GetTrailEmitter(controller);
    if (!hint) return;
    hint->segmentTime += gFrameTime;
    if (hint->pathPoints.empty()) {
        if (emitter != nullptr) emitter->SetState(2);
        if (controller == 1) hint->ShowTarget();
        hint.reset();
        return;
    }
    if (emitter != nullptr && emitter->GetState() != 1) emitter->SetState(1);

    const bool useHint = hint->GetCurrentHint() == &hint->useSlot;
    if (useHint && hint->pathPoints.size() == 2) FollowHintSlot(*hint);
    const CVector2 target = hint->pathPoints.front();
    if (MovePointTowards(&hint->guidePoint, target.x, target.y, hint->step))
        StartNextHintSegment(controller, *hint, useHint);
    SwingHintTrail(controller, *hint);
}

void CWalkBoard::FollowHintSlot(CPassLevelHintController& hint) {
    // The trail still heads for the item's toolbar slot: the slot is scrolled into view and the
    // point follows it.
    mSlotMoveSpeed = kHintSlotMoveSpeed;
    const int index = mProfile != nullptr ? FindItemIndex(mProfile->GetItems(), hint.useSlot.chosenItem) : -1;
    if (index + mToolbarScroll >= kVisibleToolbarSlots) {
        mToolbarScroll = kVisibleToolbarSlots - 1 - index;
        for (CPassLevelHintController* each : {mHintController1.get(), mHintController2.get()})
            if (each != nullptr) each->step = gGameSettings.fly_hint_speed / 2.0f;
    } else if (index + mToolbarScroll < 0 && index >= 0) {
        // An item the player does not hold has no slot to bring into view; the scroll stays 0 or
        // below.
        mToolbarScroll = -index;
    }
    hint.pathPoints.front() = Ember::GetToolbarSlotPosition(index + mToolbarScroll, 0.0f);
}

void CWalkBoard::StartNextHintSegment(int controller, CPassLevelHintController& hint, bool useHint) {
    hint.step = gGameSettings.fly_hint_speed;
    hint.pathPoints.pop_front();
    hint.segmentTime = 0.0f;
    if (hint.pathPoints.empty()) return;
    // Both trails time their segments by the first one's speed while it runs.
    const float speed = mHintController1 ? mHintController1->step : hint.step;
    const CVector2 toNext = hint.pathPoints.front() - hint.guidePoint;
    hint.segmentDuration = toNext.GetLength() / (speed * 100.0f);
    hint.direction = toNext.GetNormalized();
    hint.side = -hint.side;
    if (controller != 1 || !useHint) return;
    mLevelPassEffect = std::make_unique<LevelPassEffect>();
    mLevelPassEffect->itemName = hint.useSlot.chosenItem;
    mLevelPassEffect->animation = std::make_unique<CMeshAnimation>(kLevelPassItemAnimation);
    mLevelPassEffect->animation->SetLooped(false);
    if (StartParticles(hint.guidePoint.x, hint.guidePoint.y, "help_particles_ring", false) == nullptr)
        LogLine("Walking board: no emitter \"help_particles_ring\"");
}

void CWalkBoard::SwingHintTrail(int controller, CPassLevelHintController& hint) {
    // The trail bends to one side over the segment and trembles a little, each trail its own way.
    const float duration = hint.segmentDuration;
    // A segment of no length has no bend (and would divide by zero).
    const float bend =
        duration > 0.0f ? std::sin(hint.segmentTime * 3.14f / duration) * duration * 25.0f * hint.side : 0.0f;
    const CVector2 bendOffset = HintHud::Across(hint.direction, bend);
    const CVector2 trembleOffset = HintHud::Across(hint.direction, HintHud::Wobble(hint.segmentTime, controller));
    hint.trailPoint = controller == 1 ? hint.guidePoint - bendOffset + trembleOffset
                                      : hint.guidePoint + bendOffset - trembleOffset;
    mHud->LayTrail(controller, hint.previousTrailPoint, hint.trailPoint);
    hint.previousTrailPoint = hint.trailPoint;
}

void CWalkBoard::UpdateHintRecharge() {
    mHud->UpdateRecharge(GetHintTime(), 2.0f * gFrameTime);
}

void CWalkBoard::ShowCasualHelper() {
    WorldHost& host = GetWorldHost();
    if (IsDialogOpen(kCloseUpDialog) || IsDialogOpen(kChestDialog)) {
        WorldCloseUp* view = IsDialogOpen(kCloseUpDialog) ? host.GetCloseUp() : host.GetChestCloseUp();
        if (view != nullptr) view->ShowCasualHelper();
        return;
    }
    ++mCasualHelperIndex;
    CVector2 point;
    if (!GetCasualHelperPoint(mCasualHelperIndex, point)) {
        mCasualHelperIndex = -1;
        return;
    }
    if (StartParticles(point.x, point.y, "casual_mode_helper", false) == nullptr)
        LogLine("Walking board: no emitter \"casual_mode_helper\"");
}

bool CWalkBoard::GetCasualHelperPoint(int index, CVector2& point) const {
    return FindCasualHelperPoint(
        mZones, mOnGroundItems, [this](const std::string& name) { return FindObject(name); }, index, false,
        point);
}

// ---- Drawing

void CWalkBoard::Draw(Graphics& g) {
    CBaseBoard::Draw(g);
    GetBoardShell().DrawScreenFaderWithAlpha(g, mCloseUpDimmerLevel);
    DrawHelpLine(g);
    AnimatedToolbarItem animated;
    const AnimatedToolbarItem* pass = nullptr;
    if (mLevelPassEffect) {
        animated.itemName = mLevelPassEffect->itemName;
        animated.animation = mLevelPassEffect->animation.get();
        pass = &animated;
    }
    DrawToolbar(g, mHudOffset, pass, mHudBack.get(), 1.0f);
}

void CWalkBoard::DrawOverlay(Graphics& g) {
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

void CWalkBoard::DrawHintPath(Graphics& g) {
    mHud->RenderTrails();
}

void CWalkBoard::DrawHeldItem(Graphics& g) {
    if (mHeldIcon == nullptr) return;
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
        return MadeBoard{board, board};
    });
}

} // namespace Ember
