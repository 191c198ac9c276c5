#include "scene/board/BaseBoard.h"

#include "framework/Dialog.h"
#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/PathUtil.h"
#include "framework/StrFormat.h"
#include "framework/StringUtil.h"
#include "framework/Transform.h"
#include "framework/TwisterRandom.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/DataPath.h"
#include "game/FontDrawing.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/HudBars.h"
#include "game/LevelTypes.h"
#include "game/MyButton.h"
#include "game/StartupData.h"
#include "game/TextLayout.h"
#include "game/UserProfile.h"
#include "game/WorldCloseUp.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "kit/KInputEvent.h"
#include "media/EmberImage.h"
#include "scene/board/BoardStory.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ItemFlight.h"
#include "scene/board/LevelSound.h"
#include "scene/particles/MP_Device_WRAP.h"
#include "scene/particles/MP_Emitter.h"
#include "scene/particles/MP_Manager.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/ObjectList.h"
#include "scene/board/ObjectZone.h"
#include "scene/board/SceneDialogs.h"
#include "scene/board/SceneGlobals.h"
#include "scene/board/TransfertZone.h"
#include "scene/board/WaypointWalker.h"

#include <algorithm>

namespace Ember {

namespace {

constexpr float kRepickInterval = 0.5f;
constexpr int kCursorPointer = 0;
constexpr int kCursorPointerDisabled = 1;
constexpr int kMenuLabelTextId = 30;
const char* const kHudFont = "fonts/simplefont.txt";

} // namespace

EmberImage* CBaseBoard::HudImage(const std::string& path) {
    return GetWorldHost().GetImage(path, true, false);
}

std::unique_ptr<CMyButton> CBaseBoard::MakeHudButton(int id, ButtonListener* listener,
                                                     const std::string& image, const std::string& over,
                                                     const std::string& down, int x, int y) {
    auto button = std::make_unique<CMyButton>(id, listener);
    button->mButtonImage = HudImage(image);
    button->mOverImage = HudImage(over);
    button->mDownImage = HudImage(down);
    const int width = button->mButtonImage != nullptr ? button->mButtonImage->GetWidth() : 0;
    const int height = button->mButtonImage != nullptr ? button->mButtonImage->GetHeight() : 0;
    button->Resize(x, y, width, height);
    return button;
}

namespace {

// A sound or music path that the game's data names, or empty when it would leave the data
// (the resolver logs the refusal).
std::string DataSoundPath(const std::string& path) {
    return ResolveDataPath(path).empty() ? std::string() : path;
}

// Takes a HUD button out of the manager's tree, when it is there.
void RemoveFromManager(WidgetManager* manager, CMyButton* button) {
    if (manager != nullptr && button != nullptr && manager->HasWidget(button)) manager->RemoveWidget(button);
}

// The object that `hit` accepts in the highest render layer, the later one in the list within a
// layer; never one in the lowest layer.
template <class Hit>
CDrawableObject* TopmostHit(const std::vector<std::unique_ptr<CDrawableObject>>& objects, Hit hit) {
    CDrawableObject* found = nullptr;
    int bestLayer = CBaseBoard::kLowestLayer;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        CDrawableObject* object = it->get();
        if (object->GetRenderQueue() > bestLayer && hit(*object)) {
            found = object;
            bestLayer = object->GetRenderQueue();
        }
    }
    return found;
}

} // namespace

CBaseBoard::CBaseBoard(const std::string& levelPath) : mLevelPath(levelPath), mToolbarScroll(gToolbarScroll) {
    BoardShell& shell = GetBoardShell();
    LogLine("Start level start ( CBaseBoard constructor )" + mLevelPath);
    shell.FadeInScreen();
    gCameraOffset = CVector2(0.0f, 0.0f);
    gCameraScale = CVector2(1.0f, 1.0f);
    gCameraScaleCentre = CVector2(512.0f, 384.0f);
    mToolbarPanelImage = HudImage("images/interface/hud/hud_back_walk_board_items_panel");
    mSlotBackImage = HudImage("images/interface/hud/item_back");
    gFadeSpeedMultiplier = 1.0f;

    // The feather stays fixed on the screen whatever the camera does.
    mFeather = std::make_unique<CDrawableObject>("images/interface/hud/feater");
    mFeather->SetPosition(75.0f, 690.0f);
    mFeather->cameraZoomApplies = false;
    mFeather->cameraOffsetApplies = false;

    if (std::unique_ptr<CXmlNode> level = LoadLevelFile(mLevelPath)) {
        if (const CXmlAttribute* sounds = level->FindAttribute("sounds")) LoadSounds(sounds->value);
        if (const CXmlAttribute* music = level->FindAttribute("music"))
            if (const std::string track = DataSoundPath(music->value); !track.empty())
                shell.PlayMusic(track, true);
        if (const CXmlAttribute* speed = level->FindAttribute("fade_speed_mult"))
            gFadeSpeedMultiplier = static_cast<float>(TextToDouble(speed->value));
    }

    mUnlockedImage = HudImage("images/interface/hud/unlocked");
    mLockedImage = HudImage("images/interface/hud/locked");
    mToolbarSlots.resize(kToolbarSlotCount);
    mPenaltyCursor = std::make_unique<CDrawableObject>("images/interface/cursors/pointer");
    if (CUserProfile* profile = shell.GetCurrentUser()) mAdvanced = profile->GetDifficulty() != "casual";
    LogLine("CBaseBoard constructor end");
}

CBaseBoard::~CBaseBoard() {
    // Items still in the air are the player's: a level change never loses them.
    while (!mItemFlights.empty())
        CompleteFlight(0);
    mLevelSounds.clear();
    mHoveredObject = nullptr;
    mHoveredZone = nullptr;
    mBusyObjects.clear();
    mObjects.clear();
    mZones.clear();
    mWalkers.clear();
    BoardShell& shell = GetBoardShell();
    for (const BoardParticle& particle : mBoardParticles)
        shell.ReleaseEmitter(particle.emitter);
    mBoardParticles.clear();
    mMenuButton.reset();
    mHelpLine.reset();
    mFeather.reset();
    mCameraAnimation.reset();
    mRightArrowButton.reset();
    mLeftArrowButton.reset();
    mDelayedHelpDialog.reset();
    mPenaltyCursor.reset();
    gCameraOffset = CVector2(0.0f, 0.0f);
    gCameraScale = CVector2(1.0f, 1.0f);
    const int seconds = static_cast<int>(mPlayTime);
    LogLine("End level " + mLevelPath + StrFormat(" play time - %i:%.2i", seconds / 60, seconds % 60));
}

void CBaseBoard::AddedToManager(WidgetManager* manager) {
    Widget::AddedToManager(manager);
    mMenuButton = MakeHudButton(kMenuButtonId, this, "images/interface/hud/button_to_menu",
                                "images/interface/hud/button_to_menu_over",
                                "images/interface/hud/button_to_menu_clicked", 0, 595);
    mMenuButton->mLabel = GetWorldHost().GetText(kMenuLabelTextId);
    mMenuButton->SetFont(GetBoardShell().GetFont(kHudFont));
    mMenuButton->SetColor(ButtonWidget::kColorLabel, Color::FromRGB(255, 255, 255));
    mMenuButton->SetColor(ButtonWidget::kColorLabelOver, Color::FromRGB(255, 255, 255));
    mMenuButton->SetInsets(40, 15, 0, 0);
    mMenuButton->labelOffsetY = 10;
    manager->AddWidget(mMenuButton.get());

    // The arrows wait off screen, out of the mouse's reach, until a scene shows the toolbar; the
    // toolbar draws them.
    mRightArrowButton = MakeHudButton(kRightArrowId, this, "images/interface/hud/button_right",
                                      "images/interface/hud/button_right_over",
                                      "images/interface/hud/button_right_down", 1024, 768);
    mLeftArrowButton = MakeHudButton(kLeftArrowId, this, "images/interface/hud/button_left",
                                     "images/interface/hud/button_left_over",
                                     "images/interface/hud/button_left_down", 1024, 768);
    for (CMyButton* arrow : {mRightArrowButton.get(), mLeftArrowButton.get()}) {
        arrow->SetMouseVisible(false);
        arrow->ownerDrawn = true;
        manager->AddWidget(arrow);
    }
}

void CBaseBoard::RemovedFromManager(WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    RemoveFromManager(manager, mMenuButton.get());
    RemoveFromManager(manager, mRightArrowButton.get());
    RemoveFromManager(manager, mLeftArrowButton.get());
}

bool CBaseBoard::IsDialogOpen(int id) const {
    return mManager != nullptr && mManager->GetDialog(id) != nullptr;
}

void CBaseBoard::Update() {
    BoardShell& shell = GetBoardShell();
    Widget::Update();
    MarkDirty();
    shell.SetCursorKind(kCursorPointer);
    if (!shell.HasFocus()) return;

    gToolbarScroll = mToolbarScroll;
    UpdateRandomMusic();
    UpdateDelayedSounds();
    shell.UpdateScreenFader();
    mPlayTime += gFrameTime;

    if (!mDelayedLevelPath.empty() && !IsDialogOpen(kFoundItemDialog) && !IsDialogOpen(kHelpDialog)) {
        mDelayedLevelTime -= gFrameTime;
        if (mDelayedLevelTime <= 0) {
            const std::string path = std::move(mDelayedLevelPath);
            mDelayedLevelPath.clear();
            ChangeLevel(path, 0.0f);
        }
    }

    if (mInputBlock > 0) {
        mHoveredObject = nullptr;
        mHoveredZone = nullptr;
        shell.SetCursorKind(kCursorPointerDisabled);
        mInputBlock -= gFrameTime;
    }

    GetBoardStory().QuestUpdateLevel(*this);

    UpdateDimmer();
    UpdateWalkers();
    UpdateTaskListFade();
    UpdateWrongClicks();
    UpdateBoardParticles();
    UpdateParticles();
    UpdateDelayedHelpTexts();
    UpdateToolbarSlots();

    if (mManager != nullptr) {
        gLastMouseX = mManager->GetLastMouseX();
        gLastMouseY = mManager->GetLastMouseY();
    }

    if (!mBusyObjects.empty()) {
        shell.SetCursorKind(kCursorPointerDisabled);
        for (auto it = mBusyObjects.begin(); it != mBusyObjects.end();) {
            if ((*it)->IsAnimationFinished()) {
                (*it)->Hide(0.0f);
                it = mBusyObjects.erase(it);
            } else {
                ++it;
            }
        }
    }

    UpdateHelpLine();
    for (const auto& sound : mLevelSounds)
        sound->Update();

    const bool modal =
        IsDialogOpen(kFoundItemDialog) || IsDialogOpen(kOptionsDialog) || IsDialogOpen(kHelpDialog);
    if (modal) {
        mHoveredObject = nullptr;
        mHoveredZone = nullptr;
    }

    // Objects that an update adds wait for the next step.
    const size_t count = mObjects.size();
    for (size_t i = 0; i < count && i < mObjects.size(); ++i) {
        CDrawableObject* object = mObjects[i].get();
        const bool highlighted =
            (mHoveredZone != nullptr && mHoveredZone->GetOverObjects().count(object) != 0) ||
            object == mHoveredObject;
        object->Update(highlighted);
    }
    if (modal) return;

    UpdateItemFlights();
    UpdateImageFlights();

    if (mDelayedHelpDialog) {
        mDelayedHelpDialog->delay -= gFrameTime;
        if (mDelayedHelpDialog->delay <= 0) {
            const std::unique_ptr<DelayedHelpDialog> request = std::move(mDelayedHelpDialog);
            ShowHelpDialog(request->textId, request->delay, request->xShift, request->yShift, request->big);
        }
    }

    if (IsDialogOpen(kCloseUpDialog) || IsDialogOpen(kChestDialog)) {
        mHoveredObject = nullptr;
        return;
    }

    mRepickTimer -= gFrameTime;
    if (mRepickTimer <= 0) {
        mHoveredObject = ObjectAt(gLastMouseX, gLastMouseY, false);
        mRepickTimer = kRepickInterval;
    }

    if (!mPendingLevelPath.empty()) PerformPendingLevelChange();
    if (mTaskListOpen) mHoveredObject = nullptr;
    UpdateCamera();
}

void CBaseBoard::UpdateCamera() {
    if (!mCameraAnimation) return;
    mCameraAnimation->Advance();
    if (mCameraAnimation->IsFinished() && mRemoveCameraWhenDone) {
        mCameraAnimation.reset();
        gCameraScale = CVector2(1.0f, 1.0f);
        gCameraOffset = CVector2(0.0f, 0.0f);
        return;
    }
    const auto [scaleX, scaleY] = mCameraAnimation->GetScale();
    const auto [x, y] = mCameraAnimation->GetPosition();
    gCameraScale = CVector2(scaleX, scaleY);
    gCameraOffset = CVector2(-x * 1024.0f, -y * 768.0f);
}

void CBaseBoard::StartCameraAnimation(const std::string& path) {
    mCameraAnimation.reset();
    mCameraAnimation = std::make_unique<CMeshAnimation>(path);
    mCameraAnimation->SetLooped(false);
}

void CBaseBoard::Draw(Graphics& g) {
    // Objects and zones draw their emitters in their layers.
    MP_Device_WRAP::GraphicsScope particleGraphics(g);
    gParticlesDrawnCount = 0;
    gDrawnArea = 0;
    // Counted once: what is added while drawing waits for the next frame.
    const size_t objectCount = mObjects.size();
    const size_t zoneCount = mZones.size();
    for (int layer = kLowestLayer; layer <= kHighestLayer; ++layer) {
        DrawLayerHook(g, layer);
        for (size_t i = 0; i < objectCount && i < mObjects.size(); ++i)
            mObjects[i]->Draw(g, layer, 1.0f);
        for (size_t i = 0; i < zoneCount && i < mZones.size(); ++i)
            mZones[i]->Draw(g, layer, 1.0f, false);
    }
    if (!IsDialogOpen(kCloseUpDialog) && !IsDialogOpen(kChestDialog)) DrawZoneHighlights(g);
    DeferOverlay(0);
}

void CBaseBoard::DrawOverlay(Graphics& g) {
    {
        MP_Device_WRAP::GraphicsScope particleGraphics(g);
        DrawParticles(g);
    }
    if (!IsDialogOpen(kCloseUpDialog) && !IsDialogOpen(kChestDialog)) {
        DrawItemFlights(g);
        DrawImageFlights(g);
    }
    GetBoardShell().DrawScreenFader(g);
    // Asked of the system, not of the widget manager: the key counts while held whichever widget
    // has the keyboard.
    if (gCheatMode && kit::IsKeyHeld(K_VK_F1 + 1)) {
        for (const auto& zone : mZones)
            zone->DrawDebugRect(g);
    }
    // Walkers show above the fader.
    for (const auto& walker : mWalkers)
        walker->Draw(g);
}

void CBaseBoard::DrawZoneHighlights(Graphics& g) {
    for (const auto& zone : mZones)
        zone->DrawBlinkHighlight(g, 1.0f);
}

void CBaseBoard::MouseMove(int x, int y) {
    const bool canHover = !IsDialogOpen(kCloseUpDialog) && !IsDialogOpen(kChestDialog) &&
                          mBusyObjects.empty() && mInputBlock <= 0;
    mHoveredObject = canHover ? ObjectAt(x, y, false) : nullptr;
}

void CBaseBoard::MouseDrag(int x, int y) {
    CBaseBoard::MouseMove(x, y);
}

CDrawableObject* CBaseBoard::ObjectAt(int x, int y, bool includeDrawnByOwner) const {
    return TopmostHit(mObjects,
                      [&](const CDrawableObject& o) { return o.HitTest(x, y, includeDrawnByOwner); });
}

CDrawableObject* CBaseBoard::ObjectAtByBounds(int x, int y) const {
    return TopmostHit(mObjects, [&](const CDrawableObject& o) {
        return o.IsVisible() && o.IsHitTestable() && o.GetBounds().Contains(x, y);
    });
}

CDrawableObject* CBaseBoard::FindObject(const std::string& name) const {
    for (const auto& object : mObjects)
        if (object->GetName() == name) return object.get();
    return nullptr;
}

CTransfertZone* CBaseBoard::FindZone(const std::string& name) const {
    for (const auto& zone : mZones)
        if (zone->GetName() == name) return zone.get();
    return nullptr;
}

void CBaseBoard::ShowObject(const std::string& name, bool once, bool fullAlpha) {
    CDrawableObject* object = FindObject(name);
    if (object == nullptr) return;
    object->Show();
    if (once) {
        object->SetLooped(false);
        object->HideWhenAnimationEnds();
    }
    if (fullAlpha) object->SetAlpha(255.0f);
}

void CBaseBoard::LoadLevelBackground() {
    if (std::unique_ptr<CXmlNode> level = LoadLevelFile(mLevelPath)) {
        if (const CXmlAttribute* background = level->FindAttribute("background"))
            LoadBackground(background->value);
    }
}

void CBaseBoard::LoadBackground(const std::string& path) {
    for (const BackgroundObjectRecord& record : GetObjectList(path)) {
        auto object = std::make_unique<CDrawableObject>("");
        object->LoadFromRecord(record);
        AddObject(object.release());
    }
    // The crabs of this one beach walk their own paths.
    if (PathsEqual(mLevelPath, "data/levels/ep_4/palm_glove/palm_glove.xml")) {
        for (int i = 1; i <= 5; ++i) {
            const std::string crab = "crab_" + std::to_string(i);
            mWalkers.push_back(std::make_unique<CWaypointWalker>(
                FindObject(crab), "data/levels/ep_4/palm_glove/" + crab + ".xml"));
        }
    }
}

void CBaseBoard::LoadZones(const std::string& path) {
    ReadZoneFile(path, this, mZones);
}

void CBaseBoard::AddObject(CDrawableObject* object) {
    mObjects.emplace_back(object);
    mHoveredObject = ObjectAt(gLastMouseX, gLastMouseY, false);
}

void CBaseBoard::ForgetEmitters() {
    for (const auto& object : mObjects)
        object->ForgetEmitter();
    for (const auto& zone : mZones)
        zone->ForgetEmitter();
    mBoardParticles.clear();
}

void CBaseBoard::RemoveObject(CDrawableObject* object) {
    auto it = std::find_if(mObjects.begin(), mObjects.end(),
                           [object](const std::unique_ptr<CDrawableObject>& o) { return o.get() == object; });
    if (it == mObjects.end()) return;
    // Nothing may keep pointing at the deleted object; an item flying as it is taken first.
    if (mHoveredObject == object) mHoveredObject = nullptr;
    mBusyObjects.erase(object);
    for (size_t i = 0; i < mItemFlights.size();) {
        if (mItemFlights[i]->object == object)
            CompleteFlight(i);
        else
            ++i;
    }
    for (const auto& zone : mZones)
        zone->ForgetObject(object);
    for (const auto& walker : mWalkers)
        walker->ForgetObject(object);
    it = std::find_if(mObjects.begin(), mObjects.end(),
                      [object](const std::unique_ptr<CDrawableObject>& o) { return o.get() == object; });
    if (it != mObjects.end()) mObjects.erase(it);
}

void CBaseBoard::HideObjects(const std::string& name, bool fade, float seconds) {
    for (CDrawableObject* object : FindObjectsByName(name)) {
        if (fade)
            object->FadeOut(5.0f, seconds, true);
        else
            object->Hide(seconds);
    }
    mHoveredObject = ObjectAt(gLastMouseX, gLastMouseY, false);
}

std::vector<CDrawableObject*> CBaseBoard::FindObjectsByName(const std::string& name) const {
    std::vector<CDrawableObject*> found;
    for (const auto& object : mObjects)
        if (object->GetName() == name) found.push_back(object.get());
    return found;
}

void CBaseBoard::LoadSounds(const std::string& soundsPath) {
    std::unique_ptr<CXmlNode> file = LoadLevelFile(soundsPath);
    if (!file) return;
    float fileVolume = 1.0f;
    if (const CXmlAttribute* volume = file->FindAttribute("volume"))
        fileVolume = Clamp(static_cast<float>(TextToDouble(volume->value)) / 100.0f, 0.0f, 1.0f);
    for (unsigned i = 0; i < file->GetChildCount(); ++i) {
        auto sound = std::make_unique<CLevelSound>();
        sound->volume = fileVolume;
        sound->LoadFromXml(*file->ChildAt(static_cast<int>(i)));
        mLevelSounds.push_back(std::move(sound));
    }
}

void CBaseBoard::UpdateWalkers() {
    for (const auto& walker : mWalkers)
        walker->Update();
}

void CBaseBoard::DrawDebugCounters(Graphics& g) {
    BoardShell& shell = GetBoardShell();
    if (!shell.IsStatsOverlayShown()) return;
    Font* font = shell.GetFont(kHudFont);
    g.SetColor(Color::FromRGB(255, 255, 255));
    DrawFontString(g, font, 10, 15, NarrowToWide(StrFormat("particles count = %i", gParticlesDrawnCount)));
    DrawFontString(g, font, 10, 35,
                   NarrowToWide(StrFormat("draw area = 1024 * 768 * %f", gDrawnArea / 786432.0)));
}

void CBaseBoard::DrawZoneTexts(Graphics& g) {
    for (const auto& zone : mZones)
        zone->DrawMouseText(g, 1.0f);
}

const std::string& CBaseBoard::GetHeldItemName() {
    static const std::string none;
    return none;
}

const std::string& CBaseBoard::GetHoveredToolbarItemName() {
    return CBaseBoard::GetHeldItemName();
}

void CBaseBoard::GoToNextLevel() {
    ChangeLevel(mNextLevelPath, 0.0f);
}

CDrawableObject* CBaseBoard::GetHoveredObject() {
    return mHoveredObject;
}

int CBaseBoard::CountFlyingItems() {
    return 0;
}

// Hooks that do nothing on a plain board; the scene kinds give them their behaviour.
void CBaseBoard::DrawLayerHook(Graphics& g, int layer) {}
void CBaseBoard::DrawHeldItem(Graphics& g) {}
void CBaseBoard::DrawHintPath(Graphics& g) {}
void CBaseBoard::DrawHintFlights(Graphics& g) {}
void CBaseBoard::DrawObjectOverlay(Graphics& g, CDrawableObject* object) {}
void CBaseBoard::ObjectOpened(const std::string& objectName) {}
void CBaseBoard::ObjectClosed(const std::string& objectName) {}
void CBaseBoard::LeavingLevel() {}
void CBaseBoard::TakeItemInHand(const std::string& itemName) {}
void CBaseBoard::ObjectFound(CDrawableObject* object) {}
void CBaseBoard::DropHeldItem(bool returnToToolbar) {}
void CBaseBoard::PutItemInHand(const std::string& itemName) {}

void CBaseBoard::DrawTaskButtonHighlight(Graphics& g, CMyButton* button) const {
    if (mTaskButtonHighlight <= 0 || button == nullptr || button->mButtonImage == nullptr) return;
    g.SetDrawMode(DRAWMODE_ADDITIVE);
    g.SetColorizeImages(true);
    g.SetColor(Color{255, 255, 255, static_cast<int>(mTaskButtonHighlight * 255.0f)});
    g.DrawImage(button->mButtonImage, button->X(), button->Y());
    g.SetColorizeImages(false);
    g.SetDrawMode(DRAWMODE_NORMAL);
}

void CBaseBoard::EnableHintButton(CMyButton* button) {
    if (button == nullptr) return;
    if (button->IsDisabled()) {
        if (StartParticles(935.0f, 695.0f, "hint_recharged", false) == nullptr)
            LogLine("ERROR : no emitter \"hint_recharged\" for the recharged hint");
        GetWorldHost().PlaySound("sounds/game_sounds/hint_recharged", false, 100, false);
    }
    button->SetDisabled(false);
}

void CBaseBoard::UpdateParticles() {
    if (MP_Manager* manager = MP_Manager::Current()) manager->UpdateByClock();
}

// ---- The inventory toolbar

namespace {

const char* const kClickSound = "sounds/game_sounds/button_click";
const char* const kCounterFont = "fonts/foundItemsFont.txt";
const char* const kCaptionFont = "fonts/itemsTextFont.txt";
// The visible window of the toolbar shows six places.
constexpr int kVisiblePlaces = 6;
constexpr float kSlotMoveSpeed = 3.0f;

void PlayOnce(const char* sound) {
    GetWorldHost().PlaySound(sound, false, 100, false);
}

// The scroll that shows the last of `count` places at the window's right end.
int LowestScroll(int count) {
    return count > kVisiblePlaces ? kVisiblePlaces - count : 0;
}

Color White(int alpha) {
    return Color{255, 255, 255, alpha};
}

} // namespace

int CBaseBoard::CountToolbarItems() const {
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    return profile != nullptr ? static_cast<int>(profile->GetItems().size()) : 0;
}

void CBaseBoard::UpdateToolbarSlots() {
    if (GetBoardShell().GetCurrentUser() == nullptr) return;
    const int items = CountToolbarItems();
    if (mItemFlights.empty()) {
        // Items may have left the inventory.
        mToolbarScroll = std::max(mToolbarScroll, LowestScroll(items));
    } else if (const int newItems = CountNewItemsInFlight(); newItems > 0) {
        // One place per update toward the end, until the last new place is in the window.
        --mToolbarScroll;
        mToolbarScroll = std::max(mToolbarScroll, LowestScroll(items + newItems));
    }

    mSlotsSettled = true;
    for (int k = 0; k < kToolbarSlotCount; ++k) {
        ToolbarSlot& slot = mToolbarSlots[static_cast<size_t>(k)];
        const CVector2 target = Ember::GetToolbarSlotPosition(mToolbarScroll + k, 0.0f);
        // A slot never placed jumps to its place; the others glide there together.
        if (slot.x == 0.0f && slot.y == 0.0f) {
            slot.x = target.x;
            slot.y = target.y;
            continue;
        }
        CVector2 place(slot.x, slot.y);
        if (!MovePointTowards(&place, target.x, target.y, mSlotMoveSpeed)) mSlotsSettled = false;
        slot.x = place.x;
        slot.y = place.y;
    }
    mSlotMoveSpeed = kSlotMoveSpeed;

    // A held arrow scrolls one place each time the slots come to rest.
    if (mSlotsSettled) {
        if (mRightArrowHeld)
            ScrollToolbarRight();
        else if (mLeftArrowHeld)
            ScrollToolbarLeft();
    }
}

void CBaseBoard::ScrollToolbarRight() {
    --mToolbarScroll;
    const int lowest = LowestScroll(CountToolbarItems() + static_cast<int>(mItemFlights.size()));
    if (mToolbarScroll < lowest) {
        mToolbarScroll = lowest;
        mRightArrowHeld = mLeftArrowHeld = false;
    }
}

void CBaseBoard::ScrollToolbarLeft() {
    ++mToolbarScroll;
    if (mToolbarScroll > 0) {
        mToolbarScroll = 0;
        mRightArrowHeld = mLeftArrowHeld = false;
    }
}

CVector2 CBaseBoard::GetToolbarSlotPosition(int index) const {
    if (index < 0 || index >= kToolbarSlotCount) return CVector2(0.0f, 0.0f);
    const ToolbarSlot& slot = mToolbarSlots[static_cast<size_t>(index)];
    return CVector2(slot.x, slot.y);
}

void CBaseBoard::ButtonPress(int id) {
    if (id == kRightArrowId) {
        mRightArrowHeld = true;
        PlayOnce(kClickSound);
        ScrollToolbarRight();
    } else if (id == kLeftArrowId) {
        mLeftArrowHeld = true;
        PlayOnce(kClickSound);
        ScrollToolbarLeft();
    }
}

void CBaseBoard::ButtonDepress(int id) {
    mRightArrowHeld = mLeftArrowHeld = false;
    if (id == kMenuButtonId) {
        PlayOnce(kClickSound);
        GetBoardShell().ShowOptionsDialog(true);
    }
}

void CBaseBoard::ButtonMouseEnter(int id) {
    if (mButtonHoverSound) PlayOnce("sounds/game_sounds/button_enter");
    mHoveredObject = nullptr;
    mHoveredZone = nullptr;
}

void CBaseBoard::ButtonMouseLeave(int id) {
    mRightArrowHeld = mLeftArrowHeld = false;
}

void CBaseBoard::DrawToolbar(Graphics& g, float yOffset, const AnimatedToolbarItem* animated,
                             CDrawableObject* extra, float alpha) {
    if (alpha == 0.0f) return;
    BoardShell& shell = GetBoardShell();
    CUserProfile* profile = shell.GetCurrentUser();
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.SetColorizeImages(false);
    // Filtered only while it slides.
    g.SetImageFiltering(yOffset != 0.0f && yOffset != gToolbarHideOffset);
    const int boardAlpha = static_cast<int>(alpha * 255.0f);
    if (alpha != 1.0f) {
        g.SetColorizeImages(true);
        g.SetColor(White(boardAlpha));
    }
    g.DrawImageF(mToolbarPanelImage, 0.0f, 640.0f + yOffset);
    const bool locked = profile != nullptr && profile->IsToolbarLocked();
    g.DrawImageF(locked ? mLockedImage : mUnlockedImage, 492.0f, 640.0f + yOffset);
    if (mRightArrowButton) mRightArrowButton->DrawAtOwnPosition(g);
    if (mLeftArrowButton) mLeftArrowButton->DrawAtOwnPosition(g);

    const Rect savedClip = g.GetClipRect();
    g.SetClipRect(204, 0, 617, 768);
    for (const ToolbarSlot& slot : mToolbarSlots) {
        Transform transform;
        transform.Translate(slot.x, slot.y + yOffset);
        g.DrawImageTransform(mSlotBackImage, transform, 0.0f, 0.0f);
    }
    g.clipRect = savedClip;

    if (extra != nullptr) extra->DrawNow(g);

    g.SetClipRect(200, 0, 626, 768);
    if (profile != nullptr) {
        Font* counterFont = shell.GetFont(kCounterFont);
        const std::vector<InventoryItem>& items = profile->GetItems();
        // Items past the last slot have no place to show in.
        const size_t shown = std::min(items.size(), mToolbarSlots.size());
        for (size_t k = 0; k < shown; ++k) {
            const InventoryItem& item = items[k];
            const float x = mToolbarSlots[k].x;
            const float y = mToolbarSlots[k].y + yOffset;
            const bool opaqueIcon = item.iconAlpha == 255.0f;
            g.SetColorizeImages(!opaqueIcon);
            if (!opaqueIcon) g.SetColor(White(static_cast<int>(item.iconAlpha * alpha)));
            Transform transform;
            if (animated != nullptr && animated->animation != nullptr && animated->itemName == item.name) {
                g.SetImageFiltering(true);
                const auto [px, py] = animated->animation->GetPosition();
                const auto [sx, sy] = animated->animation->GetScale();
                transform.Scale(sx, sy);
                transform.Translate(x + px, y + py);
            } else {
                if (alpha != 1.0f) {
                    g.SetColorizeImages(true);
                    g.SetColor(White(boardAlpha));
                }
                transform.Translate(x, y);
            }
            g.DrawImageTransform(item.icon, transform, 0.0f, 0.0f);
            if (!opaqueIcon) g.SetColorizeImages(false);
            if (item.haveParts.size() != item.needParts.size()) {
                g.SetColor(White(boardAlpha));
                DrawFontString(g, counterFont, static_cast<int>(x - 35.0f), static_cast<int>(y + 25.0f),
                               NarrowToWide(StrFormat("%i/%i", static_cast<int>(item.haveParts.size()),
                                                      static_cast<int>(item.needParts.size()))));
            }
        }
    }
    g.clipRect = savedClip;
}

void CBaseBoard::DrawToolbarCaptions(Graphics& g, float yOffset) {
    BoardShell& shell = GetBoardShell();
    CUserProfile* profile = shell.GetCurrentUser();
    if (profile == nullptr) return;
    Font* font = shell.GetFont(kCaptionFont);
    const std::vector<InventoryItem>& items = profile->GetItems();
    const size_t shown = std::min(items.size(), mToolbarSlots.size());
    for (size_t k = 0; k < shown; ++k) {
        const InventoryItem& item = items[k];
        if (item.captionFade == 0.0f) continue;
        ToolbarSlot& slot = mToolbarSlots[k];
        const float x = slot.x;
        const float y = slot.y + yOffset - 25.0f;
        g.SetDrawMode(DRAWMODE_NORMAL);
        g.SetColorizeImages(true);
        g.SetColor(White(static_cast<int>(item.captionFade)));
        const int width = font != nullptr ? font->StringWidth(item.caption) : 0;
        // Centred by the width the back had on the previous frame.
        slot.captionBackWidth = DrawTextBack(
            g, static_cast<float>(static_cast<int>(x - static_cast<float>(slot.captionBackWidth / 2))),
            static_cast<float>(static_cast<int>(y - 48.0f)), static_cast<float>(width + 50), false);
        g.SetColorizeImages(false);
        g.SetColor(White(static_cast<int>(item.captionFade)));
        DrawFontString(g, font, static_cast<int>(x - static_cast<float>(width) * 0.5f),
                       static_cast<int>(y - 26.0f), item.caption);
    }
}

// ---- The help line, queued texts and dialogs

namespace {

const char* const kHelpLineFont = "fonts/upHelpFont.txt";
constexpr int kHelpLineSpacing = 28;
// Text heights above which the help line needs its taller backs.
constexpr int kBigTextHeight = 42;
constexpr int kSuperBigTextHeight = 56;
constexpr float kPreviousTextFadeRate = 4.0f;
constexpr int kFirstRemark = 4650;
constexpr int kRemarkCount = 4;

// Centres a dialog of the frame's size on (512, centreY) moved by the shifts, registers it under
// the id and gives it the focus.
Dialog* PlaceDialog(WidgetManager* manager, Dialog* dialog, int id, EmberImage* frame, int centreY,
                    float xShift, float yShift) {
    const int width = frame != nullptr ? frame->GetWidth() : 0;
    const int height = frame != nullptr ? frame->GetHeight() : 0;
    dialog->Resize(static_cast<int>(static_cast<float>(512 - width / 2) + xShift),
                   static_cast<int>(static_cast<float>(centreY - height / 2) + yShift), width, height);
    manager->AddDialog(id, dialog);
    manager->SetFocus(dialog);
    return dialog;
}

} // namespace

void CBaseBoard::ShowHelpText(const std::u16string& text, float delay) {
    if (delay > 0) {
        mDelayedHelpTexts.push_back(DelayedHelpText{text, delay});
        return;
    }
    if (mHelpLine) {
        // The strip stays where it is and keeps its size; the old text fades out under the new.
        mHelpLine->previousAlpha = 1.0f;
        mHelpLine->previousText = mHelpLine->text;
        mHelpLine->shownTime = 0.0f;
        mHelpLine->measured = false;
        mHelpLine->text = text;
        mHelpLine->delay = 0.0f;
        return;
    }
    mHelpLine = std::make_unique<HelpLine>();
    mHelpLine->text = text;
    mHelpLine->delay = delay;
}

void CBaseBoard::ShowHelpTextById(int textId, float delay) {
    ShowHelpText(GetWorldHost().GetText(textId), delay);
}

void CBaseBoard::ShowRandomRemark() {
    ShowHelpTextById(kFirstRemark + RandomInt(kRemarkCount), 0.0f);
}

void CBaseBoard::UpdateDelayedHelpTexts() {
    for (size_t i = 0; i < mDelayedHelpTexts.size();) {
        DelayedHelpText& entry = mDelayedHelpTexts[i];
        entry.delay -= gFrameTime;
        if (entry.delay > 0) {
            ++i;
            continue;
        }
        const std::u16string text = std::move(entry.text);
        mDelayedHelpTexts.erase(mDelayedHelpTexts.begin() + static_cast<std::ptrdiff_t>(i));
        ShowHelpText(text, 0.0f);
    }
}

void CBaseBoard::UpdateHelpLine() {
    if (!mHelpLine) return;
    HelpLine& line = *mHelpLine;
    if (!line.previousText.empty())
        line.previousAlpha = Clamp(line.previousAlpha - kPreviousTextFadeRate * gFrameTime, 0.0f, 1.0f);
    if (line.delay > 0) {
        line.delay -= gFrameTime;
        return;
    }
    line.shownTime += gFrameTime;
    if (line.shownTime >= gHelpLineShowTime) {
        line.slide -= 1.0f;
        if (line.slide <= 0) mHelpLine.reset();
    } else if (line.slideTarget != 0) {
        MoveTowards(&line.slide, static_cast<float>(line.slideTarget), 1.0f);
    }
}

void CBaseBoard::DrawHelpLine(Graphics& g) {
    if (!mHelpLine) return;
    HelpLine& line = *mHelpLine;
    Font* font = GetBoardShell().GetFont(kHelpLineFont);
    g.SetDrawMode(DRAWMODE_NORMAL);
    if (!line.measured) {
        // Laid out above the screen, where nothing of it shows, only to learn the heights.
        const Rect measureBox{30, -300, 964, 768};
        const int height = DrawTextWrapped(font, g, measureBox, line.text, kHelpLineSpacing, JUSTIFY_CENTRE);
        const int previousHeight =
            line.previousText.empty()
                ? 0
                : DrawTextWrapped(font, g, measureBox, line.previousText, kHelpLineSpacing, JUSTIFY_CENTRE);
        // The strip only ever grows while it is shown.
        if (height > kSuperBigTextHeight || previousHeight > kSuperBigTextHeight)
            line.superBig = true;
        else if (height > kBigTextHeight || previousHeight > kBigTextHeight)
            line.big = true;
        line.measured = true;
    }
    const char* backPath = line.superBig ? "images/interface/hud/help_line_back_super_big"
                           : line.big    ? "images/interface/hud/help_line_back_big"
                                         : "images/interface/hud/help_line_back";
    EmberImage* back = GetWorldHost().GetImage(backPath, true, false);
    const int backHeight = back != nullptr ? back->GetHeight() : 0;
    line.slideTarget = backHeight;
    g.SetColorizeImages(false);
    const int backTop = static_cast<int>(line.slide - static_cast<float>(backHeight));
    if (back != nullptr) g.DrawImage(back, 0, backTop);
    g.SetColor(White(255));
    const Rect box{30, backTop + 11, 964, 768};
    DrawTextWrapped(font, g, box, line.text, kHelpLineSpacing, JUSTIFY_CENTRE);
    if (!line.previousText.empty()) {
        g.SetColor(White(static_cast<int>(line.previousAlpha * 255.0f)));
        DrawTextWrapped(font, g, box, line.previousText, kHelpLineSpacing, JUSTIFY_CENTRE);
    }
    g.SetColorizeImages(false);
}

Dialog* CBaseBoard::ShowHelpDialog(int textId, float delay, float xShift, float yShift, bool big) {
    if (delay > 0) {
        // One waiting dialog at most: the newest request wins.
        mDelayedHelpDialog =
            std::make_unique<DelayedHelpDialog>(DelayedHelpDialog{textId, big, xShift, yShift, delay});
        return nullptr;
    }
    if (mManager == nullptr) return nullptr;
    EmberImage* frame = GetWorldHost().GetImage(
        big ? "images/interface/dialogs/help/help_big" : "images/interface/dialogs/help/help", true, false);
    Dialog* dialog = GetSceneDialogs().MakeHelpDialog(textId, delay, frame, big);
    if (dialog == nullptr) return nullptr;
    // The help dialog is centred on the screen's middle, unlike the others.
    return PlaceDialog(mManager, dialog, kHelpDialog, frame, 384, xShift, yShift);
}

Dialog* CBaseBoard::ShowFoundItemDialog(const std::string& itemName, int textId, bool flyToToolbar) {
    if (mManager == nullptr) return nullptr;
    EmberImage* frame =
        GetWorldHost().GetImage("images/interface/dialogs/found_item/found_item", true, false);
    Dialog* dialog = GetSceneDialogs().MakeFoundItemDialog(frame, itemName, textId, flyToToolbar);
    if (dialog == nullptr) return nullptr;
    return PlaceDialog(mManager, dialog, kFoundItemDialog, frame, 378, 0.0f, 0.0f);
}

// ---- The task list, the feather and the dimmers

namespace {

const char* const kTaskHeaderFont = "fonts/cutScenesFont.txt";
const char* const kTaskStarFont = "fonts/foundItemsFont.txt";
const char* const kTaskPlainFont = "fonts/simplefont.txt";
constexpr int kTaskListHeader = 3699;
constexpr int kTaskWithCodePicture = 3705;
constexpr int kTaskLineSpacing = 28;
constexpr float kTaskListFadeRate = 2.5f;
constexpr float kTaskListMaxDarkness = 0.85f;
constexpr float kDimmerRise = 1.5f;
constexpr float kDimmerFall = 2.5f;
constexpr float kCloseUpDimmerClosingFall = 4.5f;
constexpr float kDimmerMax = 130.0f;
constexpr float kCloseUpDimmerMax = 160.0f;

} // namespace

void CBaseBoard::UpdateTaskListFade() {
    const float step = kTaskListFadeRate * gFrameTime;
    mTaskListAlpha = Clamp(mTaskListAlpha + (mTaskListOpen ? step : -step), 0.0f, 1.0f);
}

void CBaseBoard::DrawTaskList(Graphics& g) {
    if (mTaskListAlpha == 0.0f) return;
    BoardShell& shell = GetBoardShell();
    WorldHost& host = GetWorldHost();
    g.SetDrawMode(DRAWMODE_NORMAL);
    shell.DrawScreenFaderWithAlpha(g, Min(mTaskListAlpha, kTaskListMaxDarkness) * 255.0f);
    g.SetColor(White(static_cast<int>(mTaskListAlpha * 255.0f)));

    static const std::vector<int> noTasks;
    CUserProfile* profile = shell.GetCurrentUser();
    const std::vector<int>& tasks = profile != nullptr ? profile->GetTasks() : noTasks;
    int top = 384 - (static_cast<int>(tasks.size()) * 55) / 2;

    Font* headerFont = shell.GetFont(kTaskHeaderFont);
    const std::u16string header = host.GetText(kTaskListHeader);
    const int headerWidth = headerFont != nullptr ? headerFont->StringWidth(header) : 0;
    DrawFontString(g, headerFont, 512 - headerWidth / 2, top - 15, header);

    Font* starFont = shell.GetFont(kTaskStarFont);
    Font* plainFont = shell.GetFont(kTaskPlainFont);
    for (int task : tasks) {
        const std::u16string text = host.GetText(task);
        int widest = 0;
        int height = 0;
        if (!text.empty() && text[0] == u'*') {
            DrawTextWrapped(starFont, g, Rect{60, top, 904, 768}, u"*", kTaskLineSpacing, JUSTIFY_LEFT);
            height = DrawTextWrapped(starFont, g, Rect{70, top, 904, 768}, text.substr(1), kTaskLineSpacing,
                                     JUSTIFY_LEFT, &widest);
        } else {
            height = DrawTextWrapped(plainFont, g, Rect{110, top, 854, 768}, text, kTaskLineSpacing,
                                     JUSTIFY_LEFT, &widest);
        }
        if (task == kTaskWithCodePicture) {
            // The code the player must remember is shown beside its task, fading with the list.
            EmberImage* picture =
                host.GetImage("images/ep_1/greeks_camp/near_tent_increase_dialog/code_to_tasks", true, false);
            if (picture != nullptr) {
                const int fontHeight = plainFont != nullptr ? plainFont->GetHeight() : 0;
                g.SetColorizeImages(true);
                g.DrawImage(picture, widest + 72, top - (picture->GetHeight() - fontHeight) / 2);
                g.SetColorizeImages(false);
            }
        }
        top += height + 5;
    }
}

float CBaseBoard::GetNewTaskTextDelay() const {
    return 1.0f;
}

void CBaseBoard::BlinkTaskButton() {
    mTaskAddedPending = false;
    mTaskButtonRising = true;
    mTaskButtonBlinksLeft = 4;
}

void CBaseBoard::ShowTaskChange() {
    BoardShell& shell = GetBoardShell();
    CUserProfile* profile = shell.GetCurrentUser();
    if (profile == nullptr) return;
    mFeather->Update(false);
    if (!shell.IsScreenFaderIdle() || !mTaskChangeDisplayOn || mFeather->HasAnimation()) return;
    // The task button blinks once the feather has finished announcing the new task.
    if (mTaskAddedPending) BlinkTaskButton();
    if (mFeatherDelay > 0) {
        mFeatherDelay -= gFrameTime;
        return;
    }
    // One change per feather animation, a completion before an addition.
    if (profile->IsTaskCompletedPending()) {
        profile->SetTaskCompletedPending(false);
        mFeather->PlayAnimation("data/animations/task_complited.anm", false, true, false);
        PlayOnce("sounds/game_sounds/xo_end_fly");
    } else if (profile->IsTaskAddedPending()) {
        mTaskAddedPending = true;
        const int textId = profile->GetCasualFirstNewTask();
        if (textId != -1) ShowHelpTextById(textId, GetNewTaskTextDelay());
        profile->SetTaskAddedPending(false);
        profile->SetCasualFirstNewTask(-1);
        mFeather->PlayAnimation("data/animations/task_added.anm", false, true, false);
        PlayOnce("sounds/game_sounds/scroll");
    }
}

void CBaseBoard::UpdateDimmer() {
    static constexpr int kDialogsDimmingTheBoard[] = {1, 3, 5, 6, 8, 9, 10};
    bool dimming = false;
    for (int id : kDialogsDimmingTheBoard)
        dimming = dimming || IsDialogOpen(id);
    mDimmerLevel = Clamp(mDimmerLevel + (dimming ? kDimmerRise : -kDimmerFall), 0.0f, kDimmerMax);

    const bool closeUpOpen = IsDialogOpen(kCloseUpDialog);
    const WorldCloseUp* closeUp = GetWorldHost().GetCloseUp();
    const bool closeUpClosing = closeUpOpen && closeUp != nullptr && closeUp->IsClosing();
    float step = -kDimmerFall;
    if (IsDialogOpen(kFoundItemDialog) || IsDialogOpen(kChestDialog) || (closeUpOpen && !closeUpClosing))
        step = kDimmerRise;
    else if (closeUpClosing)
        step = -kCloseUpDimmerClosingFall;
    mCloseUpDimmerLevel = Clamp(mCloseUpDimmerLevel + step, 0.0f, kCloseUpDimmerMax);
}

void CBaseBoard::DrawDimmer(Graphics& g) {
    const float savedX = g.transX;
    const float savedY = g.transY;
    g.transX = 0.0f;
    g.transY = 0.0f;
    GetBoardShell().DrawScreenFaderWithAlpha(g, mDimmerLevel);
    g.transX = savedX;
    g.transY = savedY;
}

// ---- The wrong-click penalty

namespace {

constexpr int kCursorPenalty = 2;
constexpr float kWrongClickWindow = 1.0f;
constexpr size_t kWrongClicksForPenalty = 3;
constexpr int kPenaltyExplanationText = 640;

} // namespace

void CBaseBoard::UpdateWrongClicks() {
    if (!mAdvanced) mWrongClickAges.clear();
    if (mManager != nullptr && mManager->GetDialogCount() > 0) return;
    if (mPenaltyRunning) {
        mPenaltyCursor->Update(false);
        if (mPenaltyCursor->IsAnimationFinished()) {
            mPenaltyRunning = false;
            GetBoardShell().SetCursorKind(kCursorPointer);
        } else if (mManager != nullptr && mManager->IsMouseInWindow()) {
            // The animation follows the mouse and stands in for the system cursor.
            mPenaltyCursor->SetPosition(static_cast<float>(mManager->GetLastMouseX()),
                                        static_cast<float>(mManager->GetLastMouseY()));
            GetBoardShell().SetCursorKind(kCursorPenalty);
        }
        return;
    }
    for (float& age : mWrongClickAges)
        age += gFrameTime;
    std::erase_if(mWrongClickAges, [](float age) { return age > kWrongClickWindow; });
    if (mWrongClickAges.size() >= kWrongClicksForPenalty) WrongClickPenalty();
}

void CBaseBoard::WrongClickPenalty() {
    if (mPenaltyRunning) return;
    PlayOnce("sounds/game_sounds/penalty_click");
    mWrongClickAges.clear();
    mPenaltyRunning = true;
    if (mManager != nullptr)
        mPenaltyCursor->SetPosition(static_cast<float>(mManager->GetLastMouseX()),
                                    static_cast<float>(mManager->GetLastMouseY()));
    mPenaltyCursor->SetAnimation("data/animations/bad_clicks.anm", false, true);
    // The penalty is explained once per player.
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    if (profile != nullptr && profile->GetFlag("was_wrong_click_dialog") != "yes") {
        profile->SetFlag("was_wrong_click_dialog", "yes");
        ShowHelpDialog(kPenaltyExplanationText, 0.0f, 0.0f, 0.0f, false);
    }
}

// ---- Item and image flights

namespace {

bool NeedsPart(const InventoryItem& item, const std::string& part) {
    return std::find(item.needParts.begin(), item.needParts.end(), part) != item.needParts.end();
}

} // namespace

int CBaseBoard::CountFlightsTakingItems() const {
    return static_cast<int>(std::count_if(mItemFlights.begin(), mItemFlights.end(),
                                          [](const auto& flight) { return flight->takeItem; }));
}

void CBaseBoard::FlyObjectToToolbar(CDrawableObject* object, float delay, bool disableObject, bool takeItem) {
    if (object == nullptr) return;
    object->FreezeAnimationPose();
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    const std::string& name = object->GetName();
    int slot = -1;
    bool joins = false;
    if (profile != nullptr) {
        const std::vector<InventoryItem>& items = profile->GetItems();
        for (size_t i = 0; i < items.size(); ++i) {
            if (NeedsPart(items[i], name)) {
                slot = static_cast<int>(i);
                joins = true;
            }
        }
    }
    // A part of an item that is already on its way goes to that flight's place.
    const std::string itemName = FindItemNameByPart(name);
    for (const auto& flight : mItemFlights) {
        if (flight->itemName == itemName) {
            slot = flight->slotIndex;
            joins = true;
        }
    }
    if (slot == -1) slot = CountToolbarItems() + CountFlightsTakingItems();
    const CVector2 target = Ember::GetToolbarSlotPosition(std::clamp(slot, 0, kVisiblePlaces - 1), 0.0f);
    auto flight = std::make_unique<ItemFlight>(object, target.x, target.y, delay, disableObject, takeItem);
    flight->slotIndex = slot;
    flight->joinsSlot = joins;
    mItemFlights.push_back(std::move(flight));
}

void CBaseBoard::FlyImageToToolbar(EmberImage* image, float x, float y, float delay, bool disableObject,
                                   bool takeItem) {
    const std::string name =
        image != nullptr ? GetFileName(WideToNarrow(image->GetColorFileName()), true) : "";
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    int slot = -1;
    if (profile != nullptr) {
        const std::vector<InventoryItem>& items = profile->GetItems();
        for (size_t i = 0; i < items.size(); ++i) {
            if (NeedsPart(items[i], name) || items[i].name == name)
                slot = static_cast<int>(i) + mToolbarScroll;
        }
    }
    if (slot == -1) slot = std::min(CountToolbarItems() + CountFlightsTakingItems(), kVisiblePlaces - 1);
    // The target is a place of the window; it does not follow later scrolling.
    const CVector2 target = Ember::GetToolbarSlotPosition(slot, 0.0f);
    mItemFlights.push_back(
        std::make_unique<ItemFlight>(image, x, y, target.x, target.y, delay, disableObject, takeItem));
}

void CBaseBoard::CompleteFlight(size_t index) {
    // Out of the list first: the story's reaction to the taken item may start new flights.
    std::unique_ptr<ItemFlight> flight = std::move(mItemFlights[index]);
    mItemFlights.erase(mItemFlights.begin() + static_cast<std::ptrdiff_t>(index));
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    if (profile == nullptr) return;
    const std::string name = flight->GetName();
    if (flight->takeItem) profile->TakeItem(name, this);
    if (flight->disableObject) profile->DisableObject(mLevelPath, name, false, false, 0.0f, true, 0.0f);
}

void CBaseBoard::CompleteItemFlight(const std::string& name) {
    for (size_t i = 0; i < mItemFlights.size(); ++i) {
        if (mItemFlights[i]->GetName() == name) {
            CompleteFlight(i);
            return;
        }
    }
}

int CBaseBoard::CountNewItemsInFlight() const {
    std::set<std::string> names;
    for (const auto& flight : mItemFlights)
        if (!flight->joinsSlot && flight->takeItem) names.insert(flight->itemName);
    return static_cast<int>(names.size());
}

void CBaseBoard::UpdateItemFlights() {
    if (IsDialogOpen(kFoundItemDialog)) return;
    for (size_t i = 0; i < mItemFlights.size();) {
        if (mItemFlights[i]->Update())
            CompleteFlight(i);
        else
            ++i;
    }
}

void CBaseBoard::DrawItemFlights(Graphics& g) {
    for (const auto& flight : mItemFlights)
        flight->Draw(g);
}

void CBaseBoard::FlyObjectImage(CDrawableObject* object, float targetX, float targetY, float seconds,
                                float startX, float startY) {
    if (object == nullptr) return;
    ImageFlight flight;
    flight.image = object->GetCurrentImage();
    const CVector2 position = object->GetPosition();
    const bool givenStart = startX != -1.0f || startY != -1.0f;
    flight.x = givenStart ? startX : position.x;
    flight.y = givenStart ? startY : position.y;
    flight.targetX = targetX;
    flight.targetY = targetY;
    flight.speed = (CVector2(targetX, targetY) - CVector2(flight.x, flight.y)).GetLength() / seconds;
    mImageFlights.push_back(flight);
}

void CBaseBoard::UpdateImageFlights() {
    for (size_t i = 0; i < mImageFlights.size();) {
        ImageFlight& flight = mImageFlights[i];
        CVector2 position(flight.x, flight.y);
        const bool arrived =
            MovePointTowards(&position, flight.targetX, flight.targetY, flight.speed * gFrameTime);
        flight.x = position.x;
        flight.y = position.y;
        if (arrived)
            mImageFlights.erase(mImageFlights.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void CBaseBoard::DrawImageFlights(Graphics& g) {
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.SetColorizeImages(false);
    for (const ImageFlight& flight : mImageFlights) {
        Transform transform;
        transform.Translate(flight.x, flight.y);
        g.DrawImageTransform(flight.image, transform, 0.0f, 0.0f);
    }
}

// ---- Level sounds and music

namespace {

// Sounds that the board plays by itself, outside the level's sounds file, play at full volume.
constexpr int kFullVolume = 100;

float DrawWait(float minimum, float maximum) {
    return RandomFloat(maximum - minimum) + minimum;
}

} // namespace

void CBaseBoard::StartLevelSound(const std::string& path, float delay) {
    if (delay > 0) {
        mDelayedSounds.push_back(DelayedSound{path, delay, true});
        return;
    }
    auto sound = std::make_unique<CLevelSound>();
    sound->looped = true;
    sound->path = path;
    sound->Play();
    mLevelSounds.push_back(std::move(sound));
}

void CBaseBoard::PlaySoundDelayed(const std::string& path, float delay) {
    if (delay > 0) {
        mDelayedSounds.push_back(DelayedSound{path, delay, false});
        return;
    }
    GetWorldHost().PlaySound(path, false, kFullVolume, false);
}

void CBaseBoard::UpdateDelayedSounds() {
    for (size_t i = 0; i < mDelayedSounds.size();) {
        DelayedSound& entry = mDelayedSounds[i];
        entry.delay -= gFrameTime;
        if (entry.delay > 0) {
            ++i;
            continue;
        }
        const DelayedSound due = std::move(entry);
        mDelayedSounds.erase(mDelayedSounds.begin() + static_cast<std::ptrdiff_t>(i));
        if (due.levelSound)
            StartLevelSound(due.path, 0.0f);
        else
            GetWorldHost().PlaySound(due.path, false, kFullVolume, false);
    }
}

void CBaseBoard::StopLevelSound(const std::string& path) {
    for (const auto& sound : mLevelSounds) {
        if (PathsEqual(sound->path, path)) {
            sound->Stop();
            return;
        }
    }
}

void CBaseBoard::StopLevelSounds(const std::vector<std::string>& nextLevelLoops) {
    for (const auto& sound : mLevelSounds)
        sound->Stop();
}

void CBaseBoard::LoadRandomMusic(const CXmlNode& element) {
    for (unsigned i = 0; i < element.GetAttributeCount(); ++i) {
        const CXmlAttribute* attribute = element.AttributeAt(i);
        if (attribute->name.find("track") != std::string::npos) {
            const std::string track = DataSoundPath(attribute->value);
            if (!track.empty()) mMusicTracks.push_back(track);
        } else if (attribute->name == "min_wait_time") {
            mMusicMinimumWait = static_cast<float>(TextToDouble(attribute->value));
        } else if (attribute->name == "max_wait_time") {
            mMusicMaximumWait = static_cast<float>(TextToDouble(attribute->value));
        }
    }
    mMusicNextWait = DrawWait(mMusicMinimumWait, mMusicMaximumWait);
}

void CBaseBoard::UpdateRandomMusic() {
    if (mMusicTracks.empty()) return;
    if (mMusicStream != -1 && GetBoardShell().IsMusicStreamPlaying(mMusicStream)) return;
    // The count goes on across tracks: a pause is the new wait less the time counted before.
    mMusicWait += gFrameTime;
    if (mMusicNextWait <= mMusicWait) PlayNextRandomTrack();
}

void CBaseBoard::PlayNextRandomTrack() {
    if (mMusicTracks.empty()) return;
    std::string track = mMusicTracks.front();
    if (mMusicTracks.size() > 1)
        track = mMusicTracks[static_cast<size_t>(RandomInt(static_cast<int32_t>(mMusicTracks.size())))];
    mCurrentTrack = track;
    mMusicStream = GetBoardShell().PlayMusic(track, false);
    mMusicNextWait = DrawWait(mMusicMinimumWait, mMusicMaximumWait);
}

// ---- Operations on objects and zones by name

std::vector<CDrawableObject*> CBaseBoard::FindObjectsByNames(const std::vector<std::string>& names) const {
    std::vector<CDrawableObject*> found;
    for (const auto& object : mObjects) {
        for (const std::string& name : names)
            if (object->GetName() == name) found.push_back(object.get());
    }
    return found;
}

void CBaseBoard::ShowObjects(const std::string& name, bool once, bool fullAlpha, float appearDelay) {
    for (CDrawableObject* object : FindObjectsByName(name)) {
        object->Show();
        if (once) {
            object->SetLooped(false);
            object->HideWhenAnimationEnds();
        }
        if (fullAlpha) object->SetAlpha(255.0f);
        object->SetAppearDelay(appearDelay);
    }
}

void CBaseBoard::PlayObjectCellsOnce(const std::string& name, bool cellLoop) {
    CDrawableObject* object = FindObject(name);
    if (object == nullptr) return;
    object->Show();
    object->SetLooped(false);
    object->SetCellLoop(cellLoop);
    mBusyObjects.insert(object);
}

void CBaseBoard::PlaceObjectInLevel(const std::string& level, const std::string& name, float x, float y,
                                    bool animate, float speed, float delay) {
    if (!PathsEqual(level, mLevelPath)) return;
    if (CDrawableObject* object = FindObject(name)) object->Place(x, y, animate, speed, delay);
}

void CBaseBoard::AddObjectFromRecord(const AddedObject& record, bool fade, float time) {
    if (!PathsEqual(record.level, mLevelPath)) return;
    auto object = std::make_unique<CDrawableObject>(record.imageFile);
    object->SetTopLeftPoint(CVector2(record.x, record.y));
    object->SetRenderQueue(record.renderQueue);
    if (fade)
        object->FadeIn(5.0f, time, true);
    else
        object->SetAppearDelay(time);
    mObjects.push_back(std::move(object));
}

void CBaseBoard::HideObjectsOfRecord(const DisabledObject& record, bool fade, float time) {
    if (PathsEqual(record.level, mLevelPath)) {
        for (CDrawableObject* object : FindObjectsByName(record.image)) {
            if (fade)
                object->FadeOut(5.0f, time, true);
            else if (record.skipFromDraw)
                object->SetDrawnByOwner(true);
            else
                object->Hide(time);
        }
    }
    mHoveredObject = ObjectAt(gLastMouseX, gLastMouseY, false);
}

void CBaseBoard::ShowObjectsByName(const std::string& name, float fadeStep, float delay) {
    for (CDrawableObject* object : FindObjectsByName(name))
        object->ShowFadingIn(fadeStep, delay);
}

void CBaseBoard::SetObjectFadeOutStep(const std::string& name, float step) {
    if (CDrawableObject* object = FindObject(name)) object->SetFadeOutStep(step);
}

MP_Emitter* CBaseBoard::StartParticles(float x, float y, const std::string& emitterName, bool drawnByOwner) {
    MP_Emitter* emitter = GetBoardShell().AcquireEmitter(emitterName);
    if (emitter == nullptr) return nullptr;
    emitter->SetPosition(MP_POSITION{x, y, 0.0f});
    emitter->SetState(1);
    emitter->SetLoopMode(0);
    mBoardParticles.push_back(BoardParticle{emitter, 0.0f, drawnByOwner});
    return emitter;
}

void CBaseBoard::SetParticlesDrawnByOwner(MP_Emitter* emitter, bool drawnByOwner) {
    for (BoardParticle& particle : mBoardParticles) {
        if (particle.emitter == emitter) {
            particle.drawnByOwner = drawnByOwner;
            return;
        }
    }
}

void CBaseBoard::UpdateBoardParticles() {
    BoardShell& shell = GetBoardShell();
    // An emitter is looked at once a second; a stopped one goes back to the pool.
    for (size_t i = 0; i < mBoardParticles.size();) {
        BoardParticle& particle = mBoardParticles[i];
        particle.checkTimer += gFrameTime;
        if (particle.checkTimer > 1.0f) {
            if (particle.emitter->GetState() == 0) {
                MP_Emitter* emitter = particle.emitter;
                mBoardParticles.erase(mBoardParticles.begin() + static_cast<std::ptrdiff_t>(i));
                shell.ReleaseEmitter(emitter);
                continue;
            }
            particle.checkTimer = 0.0f;
        }
        ++i;
    }
}

void CBaseBoard::DrawParticles(Graphics& g) {
    for (const BoardParticle& particle : mBoardParticles)
        if (!particle.drawnByOwner) particle.emitter->Render(1.0f);
}

namespace {

// Sizes a close-up view to its frame image, centres it, registers it under its id and gives it
// the keyboard focus; the widget manager owns it from then on.
void ShowCloseUp(WidgetManager* manager, EmberImage* frame, Dialog* made, int id) {
    std::unique_ptr<Dialog> dialog(made);
    if (!dialog || manager == nullptr) return;
    const int width = frame != nullptr ? frame->GetWidth() : 0;
    const int height = frame != nullptr ? frame->GetHeight() : 0;
    dialog->Resize(512 - width / 2, 378 - height / 2, width, height);
    Dialog* shown = dialog.release();
    manager->AddDialog(id, shown);
    manager->SetFocus(shown);
}

EmberImage* CloseUpFrame() {
    return GetWorldHost().GetImage("images/interface/dialogs/increase/over", true, false);
}

} // namespace

void CBaseBoard::OpenCloseUpDialog(const std::string& levelPath, bool flag) {
    EmberImage* frame = CloseUpFrame();
    ShowCloseUp(mManager, frame, GetSceneDialogs().MakeCloseUpDialog(levelPath, flag), kCloseUpDialog);
}

void CBaseBoard::OpenChestDialog(const std::string& levelPath) {
    EmberImage* frame = CloseUpFrame();
    ShowCloseUp(mManager, frame, GetSceneDialogs().MakeChestDialog(levelPath), kChestDialog);
}

void CBaseBoard::OpenCircTableDialog(const std::string& levelPath) {
    EmberImage* frame = CloseUpFrame();
    ShowCloseUp(mManager, frame, GetSceneDialogs().MakeCircTableDialog(levelPath), kRoundTableDialog);
}

void CBaseBoard::EnableZoneInLevel(const ObjectRef& zone, float delaySeconds) {
    if (!PathsEqual(zone.level, mLevelPath)) return;
    if (CTransfertZone* found = FindZone(zone.name)) found->EnableAfter(delaySeconds);
}

void CBaseBoard::DisableZoneInLevel(const ObjectRef& zone) {
    if (!PathsEqual(zone.level, mLevelPath)) return;
    if (CTransfertZone* found = FindZone(zone.name)) found->Disable();
}

void CBaseBoard::RestoreAddedObjects() {
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser())
        for (const AddedObject& record : profile->GetAddedObjects())
            AddObjectFromRecord(record, false, 0.0f);
}

void CBaseBoard::RestoreDisabledObjects() {
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser())
        for (const DisabledObject& record : profile->GetDisabledObjects())
            HideObjectsOfRecord(record, false, 0.0f);
}

void CBaseBoard::RestoreMovedObjects() {
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser())
        for (const MovedObject& record : profile->GetMovedObjects())
            PlaceObjectInLevel(record.level, record.name, record.x, record.y, false, 1.0f, 0.0f);
}

void CBaseBoard::RestoreDisabledZones() {
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser())
        for (const ObjectRef& zone : profile->GetDisabledZones())
            DisableZoneInLevel(zone);
}

void CBaseBoard::RestoreEnabledZones() {
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser())
        for (const ObjectRef& zone : profile->GetEnabledZones())
            EnableZoneInLevel(zone, 0.0f);
}

// ---- Level-change requests

namespace {

// The shell's own screens: going there is no progress in the story.
bool IsShellScreen(const std::string& path) {
    return PathsEqual(path, "data/levels/main_menu/mainmenu.xml") ||
           PathsEqual(path, "data/levels/load_screen/loadScreen.xml") ||
           PathsEqual(path, "data/levels/episode_load_screen/episode_load_screen.xml");
}

} // namespace

void CBaseBoard::ChangeLevel(const std::string& path, float seconds) {
    // The first accepted request wins until the board is replaced.
    if (!mPendingLevelPath.empty() || !mDelayedLevelPath.empty()) return;
    // Either would darken the screen for good, or open a board with nothing to do.
    if (path.empty()) {
        LogLine("ERROR : level change without a level path ignored (level " + mLevelPath + ")");
        return;
    }
    if (!CanEnterLevel(path)) return;

    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    if (profile != nullptr && !IsShellScreen(path)) profile->SetActiveLevel(path);
    if (seconds > 0) {
        mDelayedLevelTime = seconds;
        mDelayedLevelPath = path;
        return;
    }

    WorldHost& host = GetWorldHost();
    if (WorldCloseUp* closeUp = host.GetCloseUp()) closeUp->Close(0.0f);
    if (WorldCloseUp* chest = host.GetChestCloseUp()) chest->Close(0.0f);
    mPendingLevelPath = path;
    GetBoardShell().FadeOutScreen(0.0f);

    // After the ship is repaired, the coast is left once through the talk about it, whatever the
    // player asked for; the active level stays the one asked for.
    static const char* const kCoast = "data/levels/ep_4/coast/coast.xml";
    static const char* const kPalmGlove = "data/levels/ep_4/palm_glove/palm_glove.xml";
    if (profile != nullptr && PathsEqual(mLevelPath, kCoast) &&
        profile->GetFlag("need_dialog_after_repair_ship") == "yes") {
        mPendingLevelPath = "data/levels/ep_4/dialog_after_repair_ship/dialog_after_repair_ship.xml";
        profile->SetFlag("need_dialog_after_repair_ship", "no");
        profile->DisableZone(kCoast, "to_repaired_ship");
        profile->EnableZone(kPalmGlove, "to_canyon", 0.0f);
        profile->DisableZone(kPalmGlove, "to_canyon_dummy");
        GetBoardStory().EraseHint("move_to_palm_glove_ep4", true);
    }
}

void CBaseBoard::PerformPendingLevelChange() {
    BoardShell& shell = GetBoardShell();
    if (!shell.IsScreenFaderIdle()) return;
    LeavingLevel();
    // The shell replaces this board; the request stays until then.
    shell.ChangeLevel(mPendingLevelPath);
}

} // namespace Ember
