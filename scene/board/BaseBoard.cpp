/*
 * Runs a level screen through its whole life: builds it from level files, steps it each frame,
 * draws it layer by layer and decides which object lies under the mouse. From the level file the
 * constructor takes only sounds, music and fade speed; objects and zones arrive through separate
 * load calls, and the HUD buttons once the board joins a widget manager. Update advances the
 * shared state in a fixed order, and open dialogs cut it short at two points. The object and zone
 * lists own their contents, while hover pointers, the busy set, walkers and flights merely refer
 * to objects, so removal must clear those first.
 */
#include "scene/board/BaseBoard.h"

#include "framework/Dialog.h"
#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/StrFormat.h"
#include "framework/StringUtil.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/DataValues.h"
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
#include "scene/animation/MeshAnimation.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/BoardStory.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ItemFlight.h"
#include "scene/board/LevelSound.h"
#include "scene/board/ObjectList.h"
#include "scene/board/ObjectZone.h"
#include "scene/board/SceneDialogs.h"
#include "scene/board/SceneGlobals.h"
#include "scene/board/TransfertZone.h"
#include "scene/board/WaypointWalker.h"
#include "scene/particles/MP_Device_WRAP.h"
#include "scene/particles/MP_Emitter.h"
#include "scene/particles/MP_Manager.h"

#include <algorithm>

namespace Ember {

namespace {

// Seconds between timed picks. Mouse movement picks at once, so this bounds how long the hover can
// lag when an object moves under a resting mouse.
constexpr float kRepickInterval = 0.5f;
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
    // Without a normal image the button gets a size of 0 by 0 instead of dereferencing null.
    const int width = button->mButtonImage != nullptr ? button->mButtonImage->GetWidth() : 0;
    const int height = button->mButtonImage != nullptr ? button->mButtonImage->GetHeight() : 0;
    button->Resize(x, y, width, height);
    return button;
}

namespace {

// Takes a HUD button out of the manager's tree, when it is there.
void RemoveFromManager(WidgetManager* manager, CMyButton* button) {
    if (manager != nullptr && button != nullptr && manager->HasWidget(button)) manager->RemoveWidget(button);
}

// The object that `hit` accepts in the highest render layer, the later one in the list within a
// layer; never one in the lowest layer.
template <class Hit>
CDrawableObject* TopmostHit(const std::vector<std::unique_ptr<CDrawableObject>>& objects, Hit hit) {
    // Walking from the back with a strict comparison gives ties to the later object. With hits in
    // layers 5, 7, 7 the third is found first, the second fails 7 > 7 and the first fails 5 > 7.
    // The layer is compared before the hit test, so objects that cannot win are not tested.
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

// The toolbar scroll starts from the global that the previous board's Update kept current, so the
// player's position in the inventory carries over between levels.
CBaseBoard::CBaseBoard(const std::string& levelPath) : mLevelPath(levelPath), mToolbarScroll(gToolbarScroll) {
    BoardShell& shell = GetBoardShell();
    LogLine("Start level start ( CBaseBoard constructor )" + mLevelPath);
    shell.FadeInScreen();
    // The camera is process-wide, so it is put back to no offset and no zoom here; zooming is
    // centred on the middle of the 1024 by 768 screen.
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

    // A level file that does not load is tolerated: the board still comes up, with no level sounds
    // or music of its own and a fade multiplier of 1.
    if (std::unique_ptr<CXmlNode> level = LoadLevelFile(mLevelPath)) {
        if (const CXmlAttribute* sounds = level->FindAttribute("sounds")) LoadSounds(sounds->value);
        if (const CXmlAttribute* music = level->FindAttribute("music"))
            if (const std::string track = DataSoundPath(music->value); !track.empty())
                shell.PlayMusic(track, true);
        gFadeSpeedMultiplier = ReadDataFloat(*level, "fade_speed_mult").value_or(gFadeSpeedMultiplier);
    }

    mUnlockedImage = HudImage("images/interface/hud/unlocked");
    mLockedImage = HudImage("images/interface/hud/locked");
    mToolbarSlots.resize(kToolbarSlotCount);
    mPenaltyCursor = std::make_unique<CDrawableObject>("images/interface/cursors/pointer");
    // Any difficulty other than "casual" counts as advanced; with no current user the board stays
    // non-advanced.
    if (CUserProfile* profile = shell.GetCurrentUser()) mAdvanced = profile->GetDifficulty() != "casual";
    LogLine("CBaseBoard constructor end");
}

CBaseBoard::~CBaseBoard() {
    // Items still in the air are the player's: a level change never loses them.
    while (!mItemFlights.empty())
        CompleteFlight(0);
    // The flights had to finish before this point, while the objects they may refer to still
    // exist. The hover pointers and the busy set own nothing and are emptied before the lists that
    // delete their targets.
    mLevelSounds.clear();
    mHoveredObject = nullptr;
    mHoveredZone = nullptr;
    mBusyObjects.clear();
    mObjects.clear();
    mZones.clear();
    mWalkers.clear();
    BoardShell& shell = GetBoardShell();
    // Emitters are borrowed from the shell's pool and have to be handed back. After ForgetEmitters
    // the list is empty, so nothing is released here.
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
    // Fractions of a second are dropped: 125.7 becomes 125 and is logged as 2:05.
    const int seconds = static_cast<int>(mPlayTime);
    LogLine("End level " + mLevelPath + StrFormat(" play time - %i:%.2i", seconds / 60, seconds % 60));
}

// Creates the HUD buttons and registers them. The manager receives raw pointers while the board
// keeps ownership, so RemovedFromManager has to take them out before the board destroys them.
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

// Answers false while the board belongs to no manager, so callers need no null check of their own.
bool CBaseBoard::IsDialogOpen(int id) const {
    return mManager != nullptr && mManager->GetDialog(id) != nullptr;
}

void CBaseBoard::Update() {
    BoardShell& shell = GetBoardShell();
    Widget::Update();
    MarkDirty();
    // The cursor starts each update as the plain pointer; later steps such as the input block and
    // the busy objects override it. Setting it after them would undo their choice.
    shell.SetCursorKind(kCursorPointer);
    // Without focus the board's own clocks stand still: play time, delays and the input block do
    // not advance.
    if (!shell.HasFocus()) return;

    // Published every focused update so that the next board's constructor can pick it up.
    gToolbarScroll = mToolbarScroll;
    UpdateRandomMusic();
    UpdateDelayedSounds();
    shell.UpdateScreenFader();
    mPlayTime += gFrameTime;
    UpdateDelayedLevelChange();
    UpdateInputBlock();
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
        // Kept in globals so that picks made without a mouse event, as in AddObject, HideObjects
        // and the timed repick, know where the mouse is.
        gLastMouseX = mManager->GetLastMouseX();
        gLastMouseY = mManager->GetLastMouseY();
    }
    UpdateBusyObjects();
    UpdateHelpLine();
    for (const auto& sound : mLevelSounds)
        sound->Update();

    // Under a modal dialog the scene goes on moving but nothing is hovered or picked.
    const bool modal =
        IsDialogOpen(kFoundItemDialog) || IsDialogOpen(kOptionsDialog) || IsDialogOpen(kHelpDialog);
    // Has to come before UpdateObjects, which derives each object's highlight from the hover
    // pointers.
    if (modal) ClearHover();
    UpdateObjects();
    // Item and image flights, the delayed help dialog, the pending level change and the camera all
    // wait until the modal dialog closes.
    if (modal) return;

    UpdateItemFlights();
    UpdateImageFlights();
    UpdateDelayedHelpDialog();
    // A close-up or chest lets the flights above go on but holds back picking, the pending level
    // change and the camera.
    if (IsDialogOpen(kCloseUpDialog) || IsDialogOpen(kChestDialog)) {
        mHoveredObject = nullptr;
        return;
    }
    RepickHoveredObject();
    // The pending switch is carried out only here within the update, after the loops over sounds
    // and objects have ended.
    if (!mPendingLevelPath.empty()) PerformPendingLevelChange();
    if (mTaskListOpen) mHoveredObject = nullptr;
    UpdateCamera();
}

void CBaseBoard::ClearHover() {
    mHoveredObject = nullptr;
    mHoveredZone = nullptr;
}

void CBaseBoard::UpdateInputBlock() {
    if (mInputBlock <= 0) return;
    ClearHover();
    GetBoardShell().SetCursorKind(kCursorPointerDisabled);
    mInputBlock -= gFrameTime;
}

// An object that plays its cells once keeps the pointer disabled until it finishes, then hides.
void CBaseBoard::UpdateBusyObjects() {
    // While the set holds anything MouseMove refuses to hover, so an entry that never finishes
    // would keep the mouse from picking.
    if (mBusyObjects.empty()) return;
    GetBoardShell().SetCursorKind(kCursorPointerDisabled);
    for (auto it = mBusyObjects.begin(); it != mBusyObjects.end();) {
        if ((*it)->IsAnimationFinished()) {
            (*it)->Hide(0.0f);
            // Erasing invalidates the iterator, so the loop continues from the one erase returns.
            it = mBusyObjects.erase(it);
        } else {
            ++it;
        }
    }
}

void CBaseBoard::UpdateObjects() {
    // Objects that an update adds wait for the next step.
    const size_t count = mObjects.size();
    // The count is fixed in advance, but the size is checked again on each pass because an update
    // may also remove objects and leave the list shorter.
    for (size_t i = 0; i < count && i < mObjects.size(); ++i) {
        CDrawableObject* object = mObjects[i].get();
        // An object is highlighted when it is hovered itself or when the hovered zone lists it
        // among its over objects.
        const bool highlighted =
            (mHoveredZone != nullptr && mHoveredZone->GetOverObjects().count(object) != 0) ||
            object == mHoveredObject;
        object->Update(highlighted);
    }
}

void CBaseBoard::RepickHoveredObject() {
    // Catches objects that moved, appeared or vanished under a mouse that did not move. The timer
    // restarts only after a pick, so picks are at least kRepickInterval apart.
    mRepickTimer -= gFrameTime;
    if (mRepickTimer > 0) return;
    mHoveredObject = ObjectAt(gLastMouseX, gLastMouseY, false);
    mRepickTimer = kRepickInterval;
}

void CBaseBoard::UpdateCamera() {
    if (!mCameraAnimation) return;
    mCameraAnimation->Advance();
    // A finished animation is dropped and the camera returns to normal only when
    // mRemoveCameraWhenDone is set. Otherwise the animation stays and its final scale and position
    // keep being applied.
    if (mCameraAnimation->IsFinished() && mRemoveCameraWhenDone) {
        mCameraAnimation.reset();
        gCameraScale = CVector2(1.0f, 1.0f);
        gCameraOffset = CVector2(0.0f, 0.0f);
        return;
    }
    const auto [scaleX, scaleY] = mCameraAnimation->GetScale();
    const auto [x, y] = mCameraAnimation->GetPosition();
    gCameraScale = CVector2(scaleX, scaleY);
    // The animation gives positions as fractions of the screen, and the scene shifts the opposite
    // way: (0.25, 0.5) becomes an offset of (-256, -384) pixels.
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
    // Both counters start over with each frame; DrawDebugCounters shows what has gathered since.
    gParticlesDrawnCount = 0;
    gDrawnArea = 0;
    // Counted once: what is added while drawing waits for the next frame.
    const size_t objectCount = mObjects.size();
    const size_t zoneCount = mZones.size();
    // An object draws only in its render layer and a zone only in its emitter's, so each is met
    // once a frame, in its layer, rather than asked in each of the 510.
    mDrawOrder.clear();
    for (size_t i = 0; i < objectCount; ++i)
        mDrawOrder.push_back({mObjects[i]->GetRenderQueue(), false, i});
    for (size_t i = 0; i < zoneCount; ++i)
        mDrawOrder.push_back({mZones[i]->emitterLayer, true, i});
    // Within a layer: objects in list order, then zones in list order.
    std::stable_sort(mDrawOrder.begin(), mDrawOrder.end(), [](const LayerEntry& a, const LayerEntry& b) {
        // False sorts before true, which puts objects ahead of zones, and the stable sort keeps
        // insertion order for the rest. Objects A in layer 3, B in -1 and C in 3 with a zone Z in
        // 3 come out as B, A, C, Z.
        return a.layer != b.layer ? a.layer < b.layer : a.zone < b.zone;
    });
    auto next = mDrawOrder.cbegin();
    // Entries below the lowest layer have to be skipped first: the loop below advances only on an
    // exact layer match, so one of them at the front would keep everything after it from being
    // drawn. Entries above the highest layer are simply never reached.
    while (next != mDrawOrder.cend() && next->layer < kLowestLayer)
        ++next;
    for (int layer = kLowestLayer; layer <= kHighestLayer; ++layer) {
        // Runs for every layer, including empty ones, and before the layer's own objects and
        // zones, so what a scene draws here lies beneath them.
        DrawLayerHook(g, layer);
        for (; next != mDrawOrder.cend() && next->layer == layer; ++next) {
            // Entries hold indices, not pointers, and are checked against the current size because
            // drawing may change the lists.
            if (!next->zone && next->index < mObjects.size())
                mObjects[next->index]->Draw(g, layer, 1.0f);
            else if (next->zone && next->index < mZones.size())
                mZones[next->index]->Draw(g, layer, 1.0f, false);
        }
    }
    // Comes after all layers so that the blinking zones lie over the scene; a close-up or chest
    // view suppresses them.
    if (!IsDialogOpen(kCloseUpDialog) && !IsDialogOpen(kChestDialog)) DrawZoneHighlights(g);
    DeferOverlay(0);
}

void CBaseBoard::DrawOverlay(Graphics& g) {
    {
        // The inner block ends the particle scope before the flights and the fader draw.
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

// Picks immediately instead of waiting for the repick timer. Hover is refused under a close-up or
// chest, while a busy object plays and during an input block; the hovered zone is not touched
// here.
void CBaseBoard::MouseMove(int x, int y) {
    const bool canHover = !IsDialogOpen(kCloseUpDialog) && !IsDialogOpen(kChestDialog) &&
                          mBusyObjects.empty() && mInputBlock <= 0;
    mHoveredObject = canHover ? ObjectAt(x, y, false) : nullptr;
}

void CBaseBoard::MouseDrag(int x, int y) {
    // The qualified name bypasses virtual dispatch: a drag does the base hover pick even in a
    // scene that overrides MouseMove.
    CBaseBoard::MouseMove(x, y);
}

CDrawableObject* CBaseBoard::ObjectAt(int x, int y, bool includeDrawnByOwner) const {
    return TopmostHit(mObjects,
                      [&](const CDrawableObject& o) { return o.HitTest(x, y, includeDrawnByOwner); });
}

CDrawableObject* CBaseBoard::ObjectAtByBounds(int x, int y) const {
    return TopmostHit(mObjects, [&](const CDrawableObject& o) {
        // HitTest is not used here, so visibility and testability have to be checked explicitly.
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
        // Ownership passes to the board through the raw pointer. The record order becomes the list
        // order, which settles drawing and picking among objects of one layer.
        AddObject(object.release());
    }
    // The crabs of this one beach walk their own paths.
    if (PathsEqual(mLevelPath, "data/levels/ep_4/palm_glove/palm_glove.xml")) {
        // Has to follow the object loop, because the walkers look up crab_1 to crab_5 by name.
        // Crab 3, for example, takes its path from crab_3.xml in the level's folder.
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
    // The list deletes the object later, so it must be heap-allocated and not already on a board.
    mObjects.emplace_back(object);
    // The new object may cover the one hovered so far, so the pick is repeated at once.
    mHoveredObject = ObjectAt(gLastMouseX, gLastMouseY, false);
}

// Drops the references without handing anything back to the pool, unlike the destructor.
void CBaseBoard::ForgetEmitters() {
    for (const auto& object : mObjects)
        object->ForgetEmitter();
    for (const auto& zone : mZones)
        zone->ForgetEmitter();
    mBoardParticles.clear();
}

// Detaches an object from everything that refers to it and then deletes it. An object that is not
// on the board returns early, before any of that state is touched.
void CBaseBoard::RemoveObject(CDrawableObject* object) {
    auto it = std::find_if(mObjects.begin(), mObjects.end(),
                           [object](const std::unique_ptr<CDrawableObject>& o) { return o.get() == object; });
    if (it == mObjects.end()) return;
    // Nothing may keep pointing at the deleted object; an item flying as it is taken first.
    if (mHoveredObject == object) mHoveredObject = nullptr;
    mBusyObjects.erase(object);
    // Completing a flight takes it out of the list and moves the next one to index i, so i
    // advances only past flights of other objects.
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
    // Searched again because completing a flight can change the object list, even remove this very
    // object, and leave the earlier iterator invalid.
    it = std::find_if(mObjects.begin(), mObjects.end(),
                      [object](const std::unique_ptr<CDrawableObject>& o) { return o.get() == object; });
    if (it != mObjects.end()) mObjects.erase(it);
}

// Acts on every object that shares the name. A fade takes 5 alpha per update, so from 255 an
// object needs 51 updates to vanish once the delay is over.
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
    // The file gives a percentage: 80 becomes 0.8, 150 is clamped to 1, and a missing value leaves
    // full volume.
    if (const std::optional<float> volume = ReadDataFloat(*file, "volume"))
        fileVolume = Clamp(*volume / 100.0f, 0.0f, 1.0f);
    for (unsigned i = 0; i < file->GetChildCount(); ++i) {
        auto sound = std::make_unique<CLevelSound>();
        // Set before the entry is read, so the file's volume is already in place when LoadFromXml
        // runs.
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
    // 786432 is 1024 times 768, so the figure is in full screens: a drawn area of 1572864 prints
    // as 2.000000.
    DrawFontString(g, font, 10, 35,
                   NarrowToWide(StrFormat("draw area = 1024 * 768 * %f", gDrawnArea / 786432.0)));
}

void CBaseBoard::DrawZoneTexts(Graphics& g) {
    for (const auto& zone : mZones)
        zone->DrawMouseText(g, 1.0f);
}

const std::string& CBaseBoard::GetHeldItemName() {
    // The function returns a reference, so the string has to outlive the call; a local one would
    // leave callers with a dangling reference.
    static const std::string none;
    return none;
}

const std::string& CBaseBoard::GetHoveredToolbarItemName() {
    // Calls the base version by name, so a scene that overrides only GetHeldItemName does not
    // change this answer.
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
    // The blink strength becomes the alpha of an additive copy: 0.5 gives 127, and at 0 the
    // function has already returned.
    g.SetColor(Color{255, 255, 255, static_cast<int>(mTaskButtonHighlight * 255.0f)});
    g.DrawImage(button->mButtonImage, button->X(), button->Y());
    // Colouring and draw mode belong to the shared graphics object, so both are put back or later
    // drawing would inherit them.
    g.SetColorizeImages(false);
    g.SetDrawMode(DRAWMODE_NORMAL);
}

void CBaseBoard::EnableHintButton(CMyButton* button) {
    if (button == nullptr) return;
    // The effect and sound belong to the change from disabled to enabled, so calling this on a
    // usable button stays silent. A missing emitter is only logged; the sound still plays and the
    // button is still enabled.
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

} // namespace Ember
