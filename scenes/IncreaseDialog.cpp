#include "scenes/IncreaseDialog.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/TwisterRandom.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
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
#include "scene/BaseBoard.h"
#include "scene/BoardStory.h"
#include "scene/DrawableObject.h"
#include "scene/MP_Device_WRAP.h"
#include "scene/MP_Emitter.h"
#include "scene/ObjectZone.h"
#include "scene/TransfertZone.h"
#include "scenes/HOBoard.h"
#include "scenes/WalkBoard.h"

#include <cmath>

namespace Ember {

namespace {

constexpr int kCursorPointerDisabled = 1;
constexpr int kOptionsDialog = 8;
constexpr int kHiddenObjectBoard = 0;
constexpr int kWalkingBoard = 1;
constexpr int kCoveredTextId = 2510;
// The top-right corner of the close-up, where the close button sits, has no zones.
constexpr int kCornerLeft = 460;
constexpr int kCornerBottom = 40;
constexpr float kRepickInterval = 0.5f;
constexpr float kHelperLifetime = 1.0f;
constexpr const char* kHintAnimation = "data/animations/hint.anm";
constexpr const char* kHelperEmitter = "casual_mode_helper";

void PlayOnce(const std::string& path) {
    GetWorldHost().PlaySound(path, false, 100, false);
}

CUserProfile* Profile() {
    return GetBoardShell().GetCurrentUser();
}

void SetCursor(int kind) {
    GetBoardShell().SetCursorKind(kind);
}

// Four whole numbers "x y x2 y2", each read from its leading digits.
bool ReadMoveRect(const std::string& text, MoveRect& rect) {
    std::vector<std::string> parts;
    SplitBySpaces(text, parts);
    if (parts.size() != 4) return false;
    int v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = TextToInt(parts[i]);
    // Corners given the wrong way round would leave a negative size for the random draw.
    rect.x = std::min(v[0], v[2]);
    rect.y = std::min(v[1], v[3]);
    rect.width = std::abs(v[2] - v[0]);
    rect.height = std::abs(v[3] - v[1]);
    return true;
}

} // namespace

CIncreaseDialog::CIncreaseDialog(const std::string& levelXml, bool noObjectCursor)
    : CCloseUpDialog(kDialogId, levelXml), mNoObjectCursor(noObjectCursor) {
    MakeButtons();
    LoadScene();
    RestoreFromProfile();
    GiveObjectZonesTheirObjects();
    RunLevelSetUp();
}

CIncreaseDialog::~CIncreaseDialog() {
    if (CUserProfile* profile = Profile()) {
        profile->ClearOpenedObjects(mLevelXml);
        if (mPuzzleActive)
            profile->SetFlag("time_to_skip_ship_chest_ep1", std::to_string(static_cast<int>(mSkipCountdown)));
        for (const auto& object : mObjects)
            if (object->IsOpenedByAnimation() || (object->HasOpenedImage() && object->IsOpened()))
                profile->AddOpenedObject(mLevelXml, object->GetName());
    }
    mHoveredObject = nullptr;
    mHoveredZone = nullptr;
    mBusyObject = nullptr;
    mZones.clear();
    mObjects.clear();
    for (const CloseUpHelper& helper : mHelpers)
        GetBoardShell().ReleaseEmitter(helper.emitter);
}

// ---- The scene file

void CIncreaseDialog::LoadScene() {
    const std::unique_ptr<CXmlNode> root = LoadLevelFile(mLevelXml);
    if (!root) return;
    if (const CXmlAttribute* background = root->FindAttribute("background"))
        LoadObjects(background->value, true);
    if (const CXmlAttribute* items = root->FindAttribute("on_ground_items")) LoadOnGroundItems(items->value);
    if (const CXmlAttribute* covers = root->FindAttribute("over_ground_items"))
        LoadOverGroundItems(covers->value);
    if (const CXmlAttribute* zones = root->FindAttribute("transfert_zones"))
        ReadZoneFile(zones->value, nullptr, mZones);
    if (const CXmlNode* toDisable = root->FindChild("zones_to_disable")) {
        for (unsigned i = 0; i < toDisable->GetChildCount(); ++i) {
            const CXmlNode& entry = *toDisable->ChildAt(static_cast<int>(i));
            mZonesToDisable.push_back({entry.GetAttribute("level_xml"), entry.GetAttribute("name")});
        }
    }
    if (const CXmlAttribute* hidden = root->FindAttribute("objects_to_disable")) {
        std::vector<std::string> names;
        SplitBySpaces(hidden->value, names);
        for (const std::string& name : names)
            if (CDrawableObject* object = FindObject(name)) object->Hide(0.0f);
    }
    if (const CXmlAttribute* rect = root->FindAttribute("move_in_rect")) ReadMoveRect(rect->value, mMoveRect);
}

void CIncreaseDialog::LoadOnGroundItems(const std::string& path) {
    const std::unique_ptr<CXmlNode> root = LoadLevelFile(path);
    if (!root) return;
    for (unsigned i = 0; i < root->GetChildCount(); ++i)
        if (const CXmlAttribute* name = root->ChildAt(static_cast<int>(i))->FindAttribute("name"))
            mOnGroundItems.insert(name->value);
}

void CIncreaseDialog::LoadOverGroundItems(const std::string& path) {
    const std::unique_ptr<CXmlNode> root = LoadLevelFile(path);
    if (!root) return;
    for (unsigned i = 0; i < root->GetChildCount(); ++i) {
        const CXmlNode& element = *root->ChildAt(static_cast<int>(i));
        if (mCoveringObjects.count(element.GetName()) != 0) continue;
        std::set<std::string>& covers = mCoveringObjects[element.GetName()];
        for (unsigned a = 0; a < element.GetAttributeCount(); ++a)
            covers.insert(element.AttributeAt(a)->value);
    }
}

void CIncreaseDialog::RestoreFromProfile() {
    CUserProfile* profile = Profile();
    if (profile == nullptr) return;
    for (const ObjectRef& zone : profile->GetDisabledZones())
        DisableZone(zone);
    for (const ObjectRef& zone : profile->GetEnabledZones())
        EnableZone(zone, 0.0f);
    for (const DisabledObject& object : profile->GetDisabledObjects())
        DisableObject({object.level, object.image}, false, 0.0f);
    for (const ObjectRef& item : profile->GetOnGroundItems())
        AddOnGroundItem(item);
    for (const MovedObject& moved : profile->GetMovedObjects())
        MoveObject(moved.level, moved.name, moved.x, moved.y, false, 1.0f, 0.0f);
    for (const ObjectRef& opened : profile->GetOpenedObjects())
        if (PathsEqual(opened.level, mLevelXml))
            if (CDrawableObject* object = FindObject(opened.name)) object->ToggleOpenedInstantly();
}

void CIncreaseDialog::GiveObjectZonesTheirObjects() {
    for (const auto& zone : mZones) {
        auto* objectZone = dynamic_cast<CObjectZone*>(zone.get());
        if (objectZone == nullptr) continue;
        std::vector<std::string> names;
        SplitBySpaces(objectZone->GetObjectNames(), names);
        std::set<CDrawableObject*> objects;
        for (const std::string& name : names)
            for (CDrawableObject* object : FindObjectsByName(name))
                objects.insert(object);
        objectZone->SetObjects(objects);
    }
}

void CIncreaseDialog::RunLevelSetUp() {
    CUserProfile* profile = Profile();
    if (PathsEqual(mLevelXml,
                   "data/levels/ep_1/greeks_camp/near_tent_increase_dialog/near_tent_increase_dialog.xml")) {
        if (profile != nullptr && profile->GetFlag("not_move_objects_near_tent_inc_ep1") == "yes")
            ClearMoveRect();
    } else if (PathsEqual(mLevelXml,
                          "data/levels/ep_5/aids_temple/himera_increase_dialog/himera_increase_dialog.xml")) {
        if (profile == nullptr) return;
        profile->SetFlag("himera_was_shown_ep5", "yes");
        for (int task : {3751, 3752})
            if (!profile->WasTaskAdded(task)) profile->AddTask(task);
    } else if (PathsEqual(mLevelXml, "data/levels/ep_2/riverside/increase_dialog/increase_dialog.xml")) {
        for (const char* name : {"pepper_icon", "garlic_icon", "salt_icon", "basil_icon"})
            if (CDrawableObject* object = FindObject(name)) object->Blink(nullptr, 3);
    }
}

// ---- Widget operations

void CIncreaseDialog::AddedToManager(WidgetManager* manager) {
    CCloseUpDialog::AddedToManager(manager);
    manager->AddWidget(mSkipButton.get());
    manager->AddWidget(mCloseButton.get());
}

void CIncreaseDialog::RemovedFromManager(WidgetManager* manager) {
    CCloseUpDialog::RemovedFromManager(manager);
    manager->RemoveWidget(mSkipButton.get());
    manager->RemoveWidget(mCloseButton.get());
}

void CIncreaseDialog::Resize(int x, int y, int width, int height) {
    CCloseUpDialog::Resize(x, y, width, height);
    PlaceButtons();
    TakeSnapshot();
}

bool CIncreaseDialog::IsInputBlockedByBoard() const {
    CBaseBoard* board = CurrentBoard();
    return board != nullptr && board->IsInputBlocked();
}

void CIncreaseDialog::Update() {
    CCloseUpDialog::Update();
    MarkDirty();
    if (!GetBoardShell().HasFocus()) return;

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
        if (!mNoObjectCursor) ApplyObjectCursor();
        if (CTransfertZone* zone = ZoneAtMouse()) SetCursor(zone->GetCursorKind());
    }

    UpdateZoneHover();
    for (const auto& object : mObjects)
        object->Update(object.get() == mHoveredObject);
    mRepickTime += gFrameTime;
    if (mRepickTime > kRepickInterval) {
        mRepickTime = 0.0f;
        Repick();
    }
    if (mHoveredObject != nullptr &&
        (mHoveredObject->HasOpenedImage() || mHoveredObject->HasOpenedAnimation()))
        SetCursor(CTransfertZone::kCursorHand);
    if (IsInputBlockedByBoard() || mBusyObject != nullptr) {
        mHoveredObject = nullptr;
        mHoveredZone = nullptr;
        SetCursor(kCursorPointerDisabled);
    }
}

void CIncreaseDialog::ApplyObjectCursor() {
    CDrawableObject* object = mHoveredObject;
    if (object == nullptr) return;
    const bool pushable =
        mMoveRect.width != 0 && mMoveRect.height != 0 && object->GetName().find("_move") != std::string::npos;
    if (IsOnGroundItem(object) || pushable || object->HasOpenedAnimation() || IsCoveringObject(object))
        SetCursor(CTransfertZone::kCursorHand);
}

void CIncreaseDialog::UpdateHelpers() {
    for (size_t i = 0; i < mHelpers.size();) {
        CloseUpHelper& helper = mHelpers[i];
        helper.age += gFrameTime;
        if (helper.age <= kHelperLifetime) {
            ++i;
            continue;
        }
        if (helper.emitter->GetState() == 0) {
            GetBoardShell().ReleaseEmitter(helper.emitter);
            mHelpers.erase(mHelpers.begin() + static_cast<long>(i));
            continue;
        }
        helper.age = 0.0f;
        ++i;
    }
}

void CIncreaseDialog::UpdateZoneHover() {
    for (const auto& zone : mZones)
        zone->Update(zone.get() == mHoveredZone);
    if (mHoveredZone == nullptr) return;
    SetCursor(mHoveredZone->GetCursorKind());
    if (!mHoveredZone->IsEnabled()) Repick();
}

void CIncreaseDialog::Repick() {
    mHoveredObject = ObjectAt(gLastMouseX - mX, gLastMouseY - mY);
    mHoveredZone = ZoneAtMouse();
}

void CIncreaseDialog::Draw(Graphics& g) {
    MP_Device_WRAP::GraphicsScope particles(g);
    if (mFadeTime < kFadeTime) {
        DrawSnapshotFade(g);
        DrawBoardBelow(g);
        mCloseButton->SetVisible(false);
        return;
    }
    if (mPuzzleActive) mSkipButton->SetVisible(true);
    mCloseButton->SetVisible(true);
    DeferOverlay(0);
    for (int layer = CBaseBoard::kLowestLayer; layer <= CBaseBoard::kHighestLayer; ++layer) {
        for (const auto& object : mObjects)
            object->Draw(g, layer, 1.0f);
        for (const auto& zone : mZones)
            zone->Draw(g, layer, 1.0f, true);
    }
    for (const auto& zone : mZones)
        zone->DrawBlinkHighlight(g, 1.0f);
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.SetColorizeImages(false);
    if (mFrameImage != nullptr) g.DrawImage(mFrameImage, 0, 0);
    if (mSkipButton->IsVisible()) {
        if (EmberImage* back =
                GetWorldHost().GetImage("images/interface/dialogs/increase/button_skip_back", false, false)) {
            const Rect clip = g.GetClipRect();
            g.SetClipRect(-mX, -mY, 1024, 768);
            g.SetColorizeImages(true);
            g.SetColor(Color{255, 255, 255, static_cast<int>(mSkipButton->alphaMultiplier * 255.0f)});
            g.DrawImage(back, LocalX(*mSkipButton) - (back->GetWidth() - mSkipButton->Width()) / 2,
                        LocalY(*mSkipButton) - (back->GetHeight() - mSkipButton->Height()) / 2);
            g.SetColorizeImages(false);
            g.clipRect = clip;
        }
    }
    DrawHelpers();
    if (gCheatMode && mManager != nullptr && mManager->IsKeyDown(K_VK_F1 + 1))
        for (const auto& zone : mZones)
            zone->DrawDebugRect(g);
}

void CIncreaseDialog::DrawOverlay(Graphics& g) {
    DrawSkipButtonOverlay(g);
    DrawBoardBelow(g);
}

void CIncreaseDialog::RenderSnapshot(Graphics& g) {
    DrawObjectLayers(g);
    DrawHelpers();
    g.SetDrawMode(DRAWMODE_NORMAL);
    if (mFrameImage != nullptr) g.DrawImage(mFrameImage, 0, 0);
    auto drawButton = [&](CMyButton& button) {
        g.Translate(LocalX(button), LocalY(button));
        button.Draw(g);
        g.TranslateF(-g.GetTranslateX(), -g.GetTranslateY());
    };
    if (mPuzzleActive) {
        mSkipButton->SetVisible(false);
        drawButton(*mSkipButton);
    }
    drawButton(*mCloseButton);
}

void CIncreaseDialog::DrawHelpers() {
    for (const CloseUpHelper& helper : mHelpers)
        helper.emitter->Render(1.0f);
}

// ---- Keys and buttons

void CIncreaseDialog::KeyDown(int keyCode) {
    if (gCheatMode && mSkipButton && keyCode == K_VK_F1) ButtonDepress(kSkipButtonId);
}

void CIncreaseDialog::ButtonDepress(int id) {
    PlayOnce("sounds/game_sounds/button_click");
    if (id == kCloseButtonId) Close(0.0f);
}

// ---- Queries

CTransfertZone* CIncreaseDialog::FindZone(const std::string& name) const {
    for (const auto& zone : mZones)
        if (zone->GetName() == name) return zone.get();
    return nullptr;
}

CDrawableObject* CIncreaseDialog::FirstVisibleOnGroundItem() const {
    for (const std::string& name : mOnGroundItems) {
        CDrawableObject* object = FindObject(name);
        if (object != nullptr && object->IsVisible()) return object;
    }
    return nullptr;
}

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

CDrawableObject* CIncreaseDialog::ObjectAt(int x, int y) const {
    if (x < 0 || x > mWidth || y < 0 || y > mHeight) return nullptr;
    if (IsInputBlockedByBoard() || mBusyObject != nullptr) return nullptr;
    if (mManager != nullptr && mManager->GetDialog(kOptionsDialog) != nullptr) return nullptr;
    CDrawableObject* found = nullptr;
    int bestLayer = CBaseBoard::kLowestLayer;
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it) {
        CDrawableObject* object = it->get();
        if (object->GetRenderQueue() > bestLayer && object->HitTest(x, y, false)) {
            found = object;
            bestLayer = object->GetRenderQueue();
        }
    }
    return found;
}

CTransfertZone* CIncreaseDialog::ZoneAtMouse() const {
    if (IsInputBlockedByBoard() || mBusyObject != nullptr || IsOnGroundItem(mHoveredObject)) return nullptr;
    if (mManager != nullptr && mManager->GetDialog(kOptionsDialog) != nullptr) return nullptr;
    const int mx = gLastMouseX - mX;
    const int my = gLastMouseY - mY;
    if (mx > kCornerLeft && my < kCornerBottom) return nullptr;
    for (const auto& zone : mZones)
        if (zone->HitTest(mx, my, mHoveredObject)) return zone.get();
    return nullptr;
}

bool CIncreaseDialog::IsOnGroundItem(const CDrawableObject* object) const {
    return object != nullptr && mOnGroundItems.count(object->GetName()) != 0;
}

bool CIncreaseDialog::IsCoveringObject(const CDrawableObject* object) const {
    if (object == nullptr) return false;
    for (const auto& [item, covers] : mCoveringObjects)
        if (covers.count(object->GetName()) != 0) return true;
    return false;
}

bool CIncreaseDialog::IsItemCovered(const CDrawableObject* object) const {
    if (object == nullptr) return false;
    auto covers = mCoveringObjects.find(object->GetName());
    if (covers == mCoveringObjects.end()) return false;
    for (const std::string& name : covers->second) {
        const CDrawableObject* cover = FindObject(name);
        if (cover == nullptr || !cover->IsVisible() || cover->fadingOut) continue;
        if (CBaseBoard* board = CurrentBoard())
            board->ShowHelpText(GetWorldHost().GetText(kCoveredTextId), 0.0f);
        return true;
    }
    return false;
}

// ---- What the profile shows

void CIncreaseDialog::DisableObject(const ObjectRef& ref, bool fade, float delay) {
    if (!PathsEqual(ref.level, mLevelXml)) return;
    CDrawableObject* object = FindObject(ref.name);
    if (object == nullptr) return;
    if (fade)
        object->FadeOut(5.0f, delay, true);
    else
        object->Hide(delay);
}

void CIncreaseDialog::MoveObject(const std::string& level, const std::string& name, float x, float y,
                                 bool animate, float speed, float delay) {
    if (!PathsEqual(level, mLevelXml)) return;
    if (CDrawableObject* object = FindObject(name)) object->Place(x, y, animate, speed, delay);
}

void CIncreaseDialog::EnableZone(const ObjectRef& ref, float delay) {
    if (!PathsEqual(ref.level, mLevelXml)) return;
    if (CTransfertZone* zone = FindZone(ref.name)) zone->EnableAfter(delay);
}

void CIncreaseDialog::DisableZone(const ObjectRef& ref) {
    if (!PathsEqual(ref.level, mLevelXml)) return;
    if (CTransfertZone* zone = FindZone(ref.name)) zone->Disable();
}

void CIncreaseDialog::AddOnGroundItem(const ObjectRef& item) {
    if (PathsEqual(item.level, mLevelXml)) mOnGroundItems.insert(item.name);
}

void CIncreaseDialog::ShowObjectsByName(const std::string& name, float fadeStep, float delay) {
    for (CDrawableObject* object : FindObjectsByName(name))
        object->ShowFadingIn(fadeStep, delay);
}

// ---- What the story asks

void CIncreaseDialog::ShowObject(const std::string& name, bool fade) {
    CDrawableObject* object = FindObject(name);
    if (object == nullptr) return;
    object->Show();
    if (fade) {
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

void CIncreaseDialog::PlayUseObject(const std::string& name) {
    mBusyObject = FindObject(name);
    if (mBusyObject == nullptr) return;
    mBusyObject->Show();
    mBusyObject->SetLooped(false);
    mBusyObject->SetCellLoop(true);
}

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

void CIncreaseDialog::MouseMove(int x, int y) {
    mRepickTime = 0.0f;
    mHoveredObject = ObjectAt(x, y);
    mHoveredZone = ZoneAtMouse();
}

void CIncreaseDialog::MouseDown(int x, int y, int clickCount) {
    if (mBusyObject != nullptr || IsInputBlockedByBoard()) return;
    if (mManager != nullptr && mManager->GetDialog(kOptionsDialog) != nullptr) return;
    if (clickCount != 1 && clickCount != 2) return;
    if (x < 0 || y < 0 || x > mWidth || y > mHeight) {
        if (!mClosing) Close(0.0f);
        return;
    }
    if (CTransfertZone* zone = ZoneAtMouse()) {
        UseItemOnZone(zone);
        return;
    }
    CBaseBoard* board = CurrentBoard();
    if (board != nullptr) board->DropHeldItem(true);
    CDrawableObject* object = ObjectAt(x, y);
    if (object != nullptr && object->HasClickAnimation()) object->PlayClickAnimation();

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
        // The sliding puzzle's cells take the click; a miss is no wrong click.
    } else {
        ++gWrongClickCount;
    }
}

void CIncreaseDialog::DigObject(CDrawableObject* object) {
    if (CUserProfile* profile = Profile()) {
        profile->DisableObject(mLevelXml, object->GetName(), true, false, 0.0f, true, 0.0f);
        PlayOnce(RandomInt(100) <= 50 ? "sounds/ep_4/coast/digg_sand_1" : "sounds/ep_4/coast/digg_sand");
    }
    object->SetHitTestable(false);
}

void CIncreaseDialog::TakeItem(CDrawableObject* object) {
    RemoveOnGroundItem(object);
    object->SetDrawnByOwner(true);
    PlayOnce("sounds/game_sounds/ho_click_right");
    CBaseBoard* board = CurrentBoard();
    const int boardType = board != nullptr ? board->GetBoardType() : -1;
    if (boardType == kWalkingBoard) {
        const CVector2 position = object->GetPosition();
        const std::string name = object->GetName();
        board->FlyImageToToolbar(object->GetCurrentImage(), static_cast<float>(mX) + position.x,
                                 static_cast<float>(mY) + position.y, 0.0f, false, true);
        if (IsItemTakenIntoHand(name)) {
            board->CompleteItemFlight(name);
            board->PutItemInHand(name);
        }
    } else if (boardType == kHiddenObjectBoard) {
        if (auto* hoBoard = dynamic_cast<CHOBoard*>(board))
            hoBoard->FlyFoundObjectFromCloseUp(object, static_cast<float>(mX), static_cast<float>(mY));
        if (mOnGroundItems.empty()) Close(kCloseAfterLastItem);
    }
    if (!mOnGroundItems.empty()) return;
    if (CUserProfile* profile = Profile())
        for (const ObjectRef& zone : mZonesToDisable)
            profile->DisableZoneRef(zone);
}

void CIncreaseDialog::RemoveOnGroundItem(CDrawableObject* object) {
    mOnGroundItems.erase(object->GetName());
    if (CUserProfile* profile = Profile())
        profile->DisableObject(mLevelXml, object->GetName(), false, false, 0.0f, true, 0.0f);
}

void CIncreaseDialog::PushObject(CDrawableObject* object) {
    CVector2 target(static_cast<float>(mMoveRect.x + RandomInt(mMoveRect.width)),
                    static_cast<float>(mMoveRect.y + RandomInt(mMoveRect.height)));
    const CVector2 position = object->GetPosition();
    const float dx = target.x - position.x;
    const float dy = target.y - position.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > kMaxPushDistance) {
        target.x = position.x + dx / length * kMaxPushDistance;
        target.y = position.y + dy / length * kMaxPushDistance;
    }
    if (CUserProfile* profile = Profile())
        profile->MoveObject(mLevelXml, object->GetName(), target.x, target.y, true, true, 2.5f, 0.0f);
    PlayOnce(RandomInt(100) < 50 ? "sounds/ep_1/greeks_camp/move_objects_1"
                                 : "sounds/ep_1/greeks_camp/move_objects_2");
}

void CIncreaseDialog::UseItemOnZone(CTransfertZone* zone) {
    if (zone == nullptr) return;
    CBaseBoard* board = CurrentBoard();
    std::string held = board != nullptr ? board->GetHeldItemName() : std::string();
    float delay = 0.0f;
    bool itemSpecific = false;
    std::u16string text = zone->GetHelpTextForItem(held, &delay, &itemSpecific);
    BoardStory& story = GetBoardStory();
    // The story may change level or close the close-up, so texts and the held item go to
    // whichever board is on screen by then.
    auto showText = [&]() {
        if (CBaseBoard* current = CurrentBoard(); current != nullptr && !text.empty())
            current->ShowHelpText(text, delay);
    };
    auto dropHeld = [&]() {
        if (CBaseBoard* current = CurrentBoard()) current->DropHeldItem(true);
    };

    if (!zone->HasUsableItems()) {
        zone->PlayUseSound(CTransfertZone::kAnyItem);
        story.QuestClickZone(*zone, held);
        zone->EnableLinkedZones();
        showText();
        dropHeld();
        const std::string target = zone->GetTargetLevel();
        if (!target.empty() && !zone->OpensCloseUp() && !zone->OpensChest() && !zone->OpensCircTable())
            if (CBaseBoard* current = CurrentBoard()) current->ChangeLevel(target, 0.0f);
        return;
    }
    if (zone->AcceptsItem(held)) {
        zone->EnableLinkedZones();
        zone->PlayUseSound(held);
        story.QuestUseItemOnZone(*zone, held);
    } else {
        if (!held.empty() && !itemSpecific) {
            if (CBaseBoard* current = CurrentBoard()) current->ShowRandomRemark();
            text.clear();
        }
        story.QuestClickZone(*zone, held);
        dropHeld();
    }
    showText();
}

// ---- The casual-mode helper

void CIncreaseDialog::ShowCasualHelper() {
    ++mHelperTurn;
    CVector2 point;
    if (!GetCasualHelperPoint(mHelperTurn, point)) {
        mHelperTurn = -1;
        return;
    }
    AddHelper(point.x, point.y);
}

bool CIncreaseDialog::GetCasualHelperPoint(int index, CVector2& point) const {
    int count = 0;
    for (auto it = mZones.rbegin(); it != mZones.rend(); ++it) {
        const CTransfertZone& zone = **it;
        if (zone.IsSkippedFromHelpBlink() || !zone.IsEnabled()) continue;
        if (count++ == index) {
            point = zone.GetHelpPoint();
            return true;
        }
    }
    for (const std::string& name : mOnGroundItems) {
        const CDrawableObject* object = FindObject(name);
        // An item whose object is missing still takes its turn, showing nothing.
        if (object == nullptr) {
            ++count;
            continue;
        }
        if (!object->IsVisible()) continue;
        if (count++ == index) {
            point = object->GetPosition();
            return true;
        }
    }
    return false;
}

void CIncreaseDialog::AddHelper(float x, float y) {
    MP_Emitter* emitter = GetBoardShell().AcquireEmitter(kHelperEmitter);
    if (emitter == nullptr) {
        LogLine("Close-up: no emitter \"casual_mode_helper\"");
        return;
    }
    emitter->SetPosition(MP_POSITION{x, y, 0.0f});
    emitter->SetState(1);
    emitter->SetLoopMode(0);
    mHelpers.push_back({emitter, 0.0f});
}

} // namespace Ember
