/*
 * Runs one playable board: loads its level, owns its objects, zones, walkers, sounds and particle
 * emitters, steps them in Update and paints them in Draw and DrawOverlay. Hovering is shared
 * state: mouse moves, a timer and changes to the object list pick the object under the mouse
 * again, while dialogs, busy animations and an input block suppress it. Leaving a level takes
 * stages: ChangeLevel checks and stores the request and starts the fade, then Update keeps trying
 * until the fader is idle and the shell can switch. Story changes kept in the user's profile are
 * replayed by the Restore methods, which need the level's objects and zones loaded first. Camera,
 * fade speed and toolbar scroll are globals that outlive the board, so it sets them on entry.
 */
#include "scene/BaseBoard.h"

#include "framework/Dialog.h"
#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/StrFormat.h"
#include "framework/StringUtil.h"
#include "framework/TwisterRandom.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/DataPath.h"
#include "game/FontDrawing.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/MyButton.h"
#include "game/UserProfile.h"
#include "game/WorldCloseUp.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "kit/KFile.h"
#include "kit/KInputEvent.h"
#include "media/EmberImage.h"
#include "scene/BoardStory.h"
#include "scene/DrawableObject.h"
#include "scene/LevelSound.h"
#include "scene/MP_Emitter.h"
#include "scene/MeshAnimation.h"
#include "scene/ObjectList.h"
#include "scene/ObjectZone.h"
#include "scene/SceneDialogs.h"
#include "scene/SceneGlobals.h"
#include "scene/TransfertZone.h"
#include "scene/WaypointWalker.h"

#include <algorithm>

namespace Ember {

namespace {

// Seconds between the hover picks that Update makes by itself. Objects can appear, move or vanish
// under a mouse that stands still, and MouseMove alone would not notice.
constexpr float kRepickInterval = 0.5f;
constexpr int kCursorPointer = 0;
constexpr int kCursorPointerDisabled = 1;
constexpr int kMenuLabelTextId = 30;
const char* const kHudFont = "fonts/simplefont.txt";

EmberImage* HudImage(const std::string& path) {
    return GetWorldHost().GetImage(path, true, false);
}

// A HUD button with its normal, over and pressed images, sized to the normal image at (x, y).
std::unique_ptr<CMyButton> MakeHudButton(int id, ButtonListener* listener, const std::string& image,
                                         const std::string& over, const std::string& down, int x, int y) {
    auto button = std::make_unique<CMyButton>(id, listener);
    button->mButtonImage = HudImage(image);
    button->mOverImage = HudImage(over);
    button->mDownImage = HudImage(down);
    // A normal image that did not load gives a button of 0 by 0 instead of a null dereference.
    const int width = button->mButtonImage != nullptr ? button->mButtonImage->GetWidth() : 0;
    const int height = button->mButtonImage != nullptr ? button->mButtonImage->GetHeight() : 0;
    button->Resize(x, y, width, height);
    return button;
}

// An XML file that the game's data names; null when it is refused, missing or unreadable.
std::unique_ptr<CXmlNode> LoadDataXml(const std::string& path) {
    const std::string disk = ResolveDataPath(path);
    return disk.empty() ? nullptr : CXmlNode::Load(disk);
}

// A sound or music path that the game's data names, or empty when it would leave the data
// (the resolver logs the refusal).
std::string DataSoundPath(const std::string& path) {
    // The resolved path serves only as the test; the caller gets the path as the data wrote it.
    return ResolveDataPath(path).empty() ? std::string() : path;
}

// Takes a HUD button out of the manager's tree, when it is there.
void RemoveFromManager(WidgetManager* manager, CMyButton* button) {
    // The manager is given plain pointers while the board owns the buttons, so they have to leave
    // the tree before the board frees them.
    if (manager != nullptr && button != nullptr && manager->HasWidget(button)) manager->RemoveWidget(button);
}

// The object that `hit` accepts in the highest render layer, the later one in the list within a
// layer; never one in the lowest layer.
template <class Hit>
CDrawableObject* TopmostHit(const std::vector<std::unique_ptr<CDrawableObject>>& objects, Hit hit) {
    CDrawableObject* found = nullptr;
    int bestLayer = CBaseBoard::kLowestLayer;
    // Walking backwards with a strict comparison lets the last object of a layer win. With objects
    // A and B both in layer 5 and B later in the list, B is met first and A then fails 5 > 5. The
    // layer is compared before the hit test, so objects that could not win are not tested.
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

// The scroll position is taken from the global and Update writes it back each step, which carries
// it from one board to the next.
CBaseBoard::CBaseBoard(const std::string& levelPath) : mLevelPath(levelPath), mToolbarScroll(gToolbarScroll) {
    BoardShell& shell = GetBoardShell();
    LogLine("Start level start ( CBaseBoard constructor )" + mLevelPath);
    shell.FadeInScreen();
    gCameraOffset = CVector2(0.0f, 0.0f);
    gCameraScale = CVector2(1.0f, 1.0f);
    // The middle of the 1024 by 768 screen.
    gCameraScaleCentre = CVector2(512.0f, 384.0f);
    mToolbarPanelImage = HudImage("images/interface/hud/hud_back_walk_board_items_panel");
    mSlotBackImage = HudImage("images/interface/hud/item_back");
    // Reset before the level file is read: a level without fade_speed_mult would otherwise keep
    // the previous board's speed.
    gFadeSpeedMultiplier = 1.0f;

    // The feather stays fixed on the screen whatever the camera does.
    mFeather = std::make_unique<CDrawableObject>("images/interface/hud/feater");
    mFeather->SetPosition(75.0f, 690.0f);
    mFeather->cameraZoomApplies = false;
    mFeather->cameraOffsetApplies = false;

    if (std::unique_ptr<CXmlNode> level = LoadDataXml(mLevelPath)) {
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
    // Every difficulty other than "casual" counts as advanced. Without a current user the flag is
    // left as it was initialised.
    if (CUserProfile* profile = shell.GetCurrentUser()) mAdvanced = profile->GetDifficulty() != "casual";
    LogLine("CBaseBoard constructor end");
}

CBaseBoard::~CBaseBoard() {
    mLevelSounds.clear();
    // The hover pointers and the busy set only borrow from mObjects and mZones, so they are
    // emptied before those lists free what they point at.
    mHoveredObject = nullptr;
    mHoveredZone = nullptr;
    mBusyObjects.clear();
    mObjects.clear();
    mZones.clear();
    mWalkers.clear();
    BoardShell& shell = GetBoardShell();
    // Emitters are on loan from the shell's pool and are handed back, not deleted.
    for (const BoardParticle& particle : mBoardParticles)
        shell.ReleaseEmitter(particle.emitter);
    mBoardParticles.clear();
    mMenuButton.reset();
    mFeather.reset();
    mCameraAnimation.reset();
    mRightArrowButton.reset();
    mLeftArrowButton.reset();
    mDelayedHelpDialog.reset();
    mPenaltyCursor.reset();
    // The camera globals outlive this board, so a zoom or shift still in effect must not reach
    // whatever is shown next.
    gCameraOffset = CVector2(0.0f, 0.0f);
    gCameraScale = CVector2(1.0f, 1.0f);
    // Fractions of a second are cut off and the seconds padded to two digits: 125.7 is logged as
    // 2:05.
    const int seconds = static_cast<int>(mPlayTime);
    LogLine("End level " + mLevelPath + StrFormat(" play time - %i:%.2i", seconds / 60, seconds % 60));
}

// Builds the buttons here because they need a manager to be added to. The board is their listener,
// and the ids passed in tell its button handlers which one was used.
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

// Only takes the buttons out of the tree. They stay allocated until the destructor runs or another
// AddedToManager replaces them.
void CBaseBoard::RemovedFromManager(WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    RemoveFromManager(manager, mMenuButton.get());
    RemoveFromManager(manager, mRightArrowButton.get());
    RemoveFromManager(manager, mLeftArrowButton.get());
}

// Answers false while the board has no manager, so callers need no check of their own.
bool CBaseBoard::IsDialogOpen(int id) const {
    return mManager != nullptr && mManager->GetDialog(id) != nullptr;
}

// Advances the board by one frame, with several early exits. Without focus nothing after the focus
// check runs, so timers, play time and animation all stand still. A found-item, options or help
// dialog lets objects animate but ends the step before flights, camera and level change. A
// close-up or chest dialog ends it slightly later, before the hover pick, the level change and the
// camera. Where a new step is placed therefore decides which dialogs pause it.
void CBaseBoard::Update() {
    BoardShell& shell = GetBoardShell();
    Widget::Update();
    MarkDirty();
    // Set afresh each step; later stages overwrite it with the disabled cursor, so that state
    // never needs clearing.
    shell.SetCursorKind(kCursorPointer);
    if (!shell.HasFocus()) return;

    gToolbarScroll = mToolbarScroll;
    UpdateRandomMusic();
    UpdateDelayedSounds();
    shell.UpdateScreenFader();
    mPlayTime += gFrameTime;

    // The countdown stands still while a found-item or help dialog is open, so the level does not
    // change while the player is reading it.
    if (!mDelayedLevelPath.empty() && !IsDialogOpen(kFoundItemDialog) && !IsDialogOpen(kHelpDialog)) {
        mDelayedLevelTime -= gFrameTime;
        if (mDelayedLevelTime <= 0) {
            // The stored request must be emptied before the call, because ChangeLevel turns down
            // any request while one is still waiting. A moved-from string has no guaranteed
            // content, hence the explicit clear.
            const std::string path = std::move(mDelayedLevelPath);
            mDelayedLevelPath.clear();
            ChangeLevel(path, 0.0f);
        }
    }

    // The block is a time in seconds that runs down here; MouseMove reads it too and picks nothing
    // while it is above zero.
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
        // Kept for the picks made without a mouse event, such as those in AddObject, HideObjects
        // and the timed one below.
        gLastMouseX = mManager->GetLastMouseX();
        gLastMouseY = mManager->GetLastMouseY();
    }

    // These are the objects started by PlayObjectCellsOnce. Each is hidden and leaves the set once
    // its animation ends, and until the set is empty MouseMove allows no hovering.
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
    // Updates may add or remove objects. An index survives a reallocation of the vector where an
    // iterator would not, and the second bound covers a list that has become shorter than the
    // stored count.
    for (size_t i = 0; i < count && i < mObjects.size(); ++i) {
        CDrawableObject* object = mObjects[i].get();
        // An object lights up when it is hovered itself or when it belongs to the hovered zone's
        // set of over-objects.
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
            // The request is moved out of the member first, so a new delayed request made during
            // the call is not destroyed with the old one. The delay passed on has already run down
            // to zero or below.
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
    // Stands after the timed pick so that an open task list overrides its result.
    if (mTaskListOpen) mHoveredObject = nullptr;
    UpdateCamera();
}

// A finished animation is dropped, and the view put back to normal, only when
// mRemoveCameraWhenDone is set. Otherwise it stays and its scale and position go on being applied
// every step.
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
    // The animation's position is a fraction of the screen, and the scene shifts against the
    // camera: a position of (0.25, 0.5) gives an offset of (-256, -384).
    gCameraOffset = CVector2(-x * 1024.0f, -y * 768.0f);
}

void CBaseBoard::StartCameraAnimation(const std::string& path) {
    mCameraAnimation.reset();
    mCameraAnimation = std::make_unique<CMeshAnimation>(path);
    mCameraAnimation->SetLooped(false);
}

void CBaseBoard::Draw(Graphics& g) {
    // Both totals are per frame. DrawDebugCounters prints them, so without the reset they would
    // grow for as long as the game runs.
    gParticlesDrawnCount = 0;
    gDrawnArea = 0;
    // Counted once: what is added while drawing waits for the next frame.
    const size_t objectCount = mObjects.size();
    const size_t zoneCount = mZones.size();
    // Every object and zone is offered each layer from lowest to highest. Within a layer the
    // objects go first, in list order, and the zones after them. TopmostHit relies on the same
    // order when it prefers higher layers and later objects.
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
    // Particles and flights come before the fader, so a fade covers them together with the scene.
    DrawParticles(g);
    if (!IsDialogOpen(kCloseUpDialog) && !IsDialogOpen(kChestDialog)) {
        DrawItemFlights(g);
        DrawImageFlights(g);
    }
    GetBoardShell().DrawScreenFader(g);
    // Zone rectangles appear only in cheat mode, and only while the key whose code follows F1 is
    // held down.
    if (gCheatMode && mManager != nullptr && mManager->IsKeyDown(K_VK_F1 + 1)) {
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
    // When hovering is not allowed the old hover is cleared, not kept, so no object stays
    // highlighted behind a close-up.
    mHoveredObject = canHover ? ObjectAt(x, y, false) : nullptr;
}

void CBaseBoard::MouseDrag(int x, int y) {
    // The qualified call runs this class's MouseMove even where a derived class overrides it, so
    // dragging changes nothing but the hovered object.
    CBaseBoard::MouseMove(x, y);
}

CDrawableObject* CBaseBoard::ObjectAt(int x, int y, bool includeDrawnByOwner) const {
    return TopmostHit(mObjects,
                      [&](const CDrawableObject& o) { return o.HitTest(x, y, includeDrawnByOwner); });
}

// Accepts any point inside the bounding rectangle. The rectangle says nothing about visibility or
// hit-testing, so both are asked for separately.
CDrawableObject* CBaseBoard::ObjectAtByBounds(int x, int y) const {
    return TopmostHit(mObjects, [&](const CDrawableObject& o) {
        return o.IsVisible() && o.IsHitTestable() && o.GetBounds().Contains(x, y);
    });
}

// Names need not be unique. This returns the first match in list order, or null; FindObjectsByName
// returns them all.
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

// Affects only the first object of that name, while ShowObjects treats every one. With once set,
// the animation runs a single time and the object hides at its end.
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

void CBaseBoard::LoadBackground(const std::string& path) {
    for (const BackgroundObjectRecord& record : GetObjectList(path)) {
        auto object = std::make_unique<CDrawableObject>("");
        object->LoadFromRecord(record);
        // Ownership passes to AddObject, which puts the raw pointer straight into mObjects.
        AddObject(object.release());
    }
    // The crabs of this one beach walk their own paths.
    if (PathsEqual(mLevelPath, "data/levels/ep_4/palm_glove/palm_glove.xml")) {
        // Each walker looks its object up by name, so this has to follow the loading above. For i
        // = 3 it pairs the object crab_3 with the path file crab_3.xml.
        for (int i = 1; i <= 5; ++i) {
            const std::string crab = "crab_" + std::to_string(i);
            mWalkers.push_back(std::make_unique<CWaypointWalker>(
                FindObject(crab), "data/levels/ep_4/palm_glove/" + crab + ".xml"));
        }
    }
}

// Children with any other element name are skipped. A file that cannot be loaded leaves the board
// without the zones it lists.
void CBaseBoard::LoadZones(const std::string& path) {
    std::unique_ptr<CXmlNode> file = LoadDataXml(path);
    if (!file) return;
    for (unsigned i = 0; i < file->GetChildCount(); ++i) {
        const CXmlNode& element = *file->ChildAt(static_cast<int>(i));
        if (element.GetName() == "rect_zone")
            mZones.push_back(std::make_unique<CTransfertZone>(element, this));
        else if (element.GetName() == "object_zone")
            mZones.push_back(std::make_unique<CObjectZone>(element, this));
    }
}

// Takes ownership of the object. The hover is picked again at once because the newcomer may cover
// what was under the mouse.
void CBaseBoard::AddObject(CDrawableObject* object) {
    mObjects.emplace_back(object);
    mHoveredObject = ObjectAt(gLastMouseX, gLastMouseY, false);
}

void CBaseBoard::RemoveObject(CDrawableObject* object) {
    auto it = std::find_if(mObjects.begin(), mObjects.end(),
                           [object](const std::unique_ptr<CDrawableObject>& o) { return o.get() == object; });
    // An object this board does not own is ignored and is not deleted.
    if (it == mObjects.end()) return;
    // Nothing may keep pointing at the deleted object.
    if (mHoveredObject == object) mHoveredObject = nullptr;
    mBusyObjects.erase(object);
    for (const auto& zone : mZones)
        zone->ForgetObject(object);
    // This frees the object, so it comes last, after the hover, the busy set and the zones have
    // let go of it.
    mObjects.erase(it);
}

// Works on every object of that name. The final pick is needed because one of them may have been
// the hovered object.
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
    std::unique_ptr<CXmlNode> file = LoadDataXml(soundsPath);
    if (!file) return;
    float fileVolume = 1.0f;
    // The file gives a percentage: 80 becomes 0.8, and 150 is held at 1.0. Without the attribute
    // the volume stays full.
    if (const CXmlAttribute* volume = file->FindAttribute("volume"))
        fileVolume = Clamp(static_cast<float>(TextToDouble(volume->value)) / 100.0f, 0.0f, 1.0f);
    for (unsigned i = 0; i < file->GetChildCount(); ++i) {
        auto sound = std::make_unique<CLevelSound>();
        // Set before the element is loaded, so that anything LoadFromXml stores in the sound takes
        // precedence over the file-wide value.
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
    // 786432 is 1024 times 768, so the figure counts full screens painted in a frame: 1572864
    // drawn pixels show as 2.0.
    DrawFontString(g, font, 10, 35,
                   NarrowToWide(StrFormat("draw area = 1024 * 768 * %f", gDrawnArea / 786432.0)));
}

void CBaseBoard::DrawZoneTexts(Graphics& g) {
    for (const auto& zone : mZones)
        zone->DrawMouseText(g, 1.0f);
}

const std::string& CBaseBoard::GetHeldItemName() {
    // Static because the caller receives a reference, which must stay valid after the call.
    static const std::string none;
    return none;
}

const std::string& CBaseBoard::GetHoveredToolbarItemName() {
    // The qualified call gives the plain board's answer even where GetHeldItemName is overridden.
    return CBaseBoard::GetHeldItemName();
}

// Needs no check here: ChangeLevel logs and ignores an empty path.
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

// The board's topics: level sounds and music, scene operations, level-change requests, the
// toolbar, the help line, dialogs, dimmers, penalty and flights. Each keeps its place in the
// update and drawing order above.
void CBaseBoard::ButtonPress(int id) {}
void CBaseBoard::ButtonDepress(int id) {}
void CBaseBoard::ButtonMouseEnter(int id) {}
void CBaseBoard::ButtonMouseLeave(int id) {}
void CBaseBoard::DrawDimmer(Graphics& g) {}
void CBaseBoard::ShowTaskChange() {}
void CBaseBoard::UpdateDimmer() {}
void CBaseBoard::UpdateTaskListFade() {}
void CBaseBoard::UpdateWrongClicks() {}
void CBaseBoard::UpdateParticles() {}
void CBaseBoard::UpdateDelayedHelpTexts() {}
void CBaseBoard::UpdateToolbarSlots() {}
void CBaseBoard::UpdateHelpLine() {}
void CBaseBoard::UpdateItemFlights() {}
void CBaseBoard::UpdateImageFlights() {}
Dialog* CBaseBoard::ShowHelpDialog(int textId, float delay, float xShift, float yShift, bool big) {
    return nullptr;
}
void CBaseBoard::DrawItemFlights(Graphics& g) {}
void CBaseBoard::DrawImageFlights(Graphics& g) {}

// ---- Level sounds and music

namespace {

// Sounds that the board plays by itself, outside the level's sounds file, play at full volume.
constexpr int kFullVolume = 100;

// Shifts a random share of the span up to the minimum: for 10 and 30 it asks for a number up to 20
// and adds 10.
float DrawWait(float minimum, float maximum) {
    return RandomFloat(maximum - minimum) + minimum;
}

} // namespace

// A positive delay only queues the request; UpdateDelayedSounds calls back with zero when it is
// due. The sound loops and joins mLevelSounds, where Update steps it and StopLevelSound can find
// it by path.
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

// The sound plays once through the host and does not enter mLevelSounds, so StopLevelSound does
// not find it.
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
        // With a delay of 0.05 and frames of 0.02 the rest goes 0.03, 0.01, -0.01, so the sound
        // starts in the third step.
        entry.delay -= gFrameTime;
        if (entry.delay > 0) {
            ++i;
            continue;
        }
        // The entry is taken out before it is played, since erasing invalidates the reference. The
        // index is not advanced, because the next entry has moved into this place.
        const DelayedSound due = std::move(entry);
        mDelayedSounds.erase(mDelayedSounds.begin() + static_cast<std::ptrdiff_t>(i));
        if (due.levelSound)
            StartLevelSound(due.path, 0.0f);
        else
            GetWorldHost().PlaySound(due.path, false, kFullVolume, false);
    }
}

// Stops only the first sound with that path and leaves it in the list. A sound still waiting in
// mDelayedSounds is not affected.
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
        // Any attribute whose name contains "track" adds one, so a level can list as many as it
        // likes under names such as track1 and track2. Refused paths are left out.
        if (attribute->name.find("track") != std::string::npos) {
            const std::string track = DataSoundPath(attribute->value);
            if (!track.empty()) mMusicTracks.push_back(track);
        } else if (attribute->name == "min_wait_time") {
            mMusicMinimumWait = static_cast<float>(TextToDouble(attribute->value));
        } else if (attribute->name == "max_wait_time") {
            mMusicMaximumWait = static_cast<float>(TextToDouble(attribute->value));
        }
    }
    // Drawn after the loop because the two limits may stand anywhere among the attributes.
    mMusicNextWait = DrawWait(mMusicMinimumWait, mMusicMaximumWait);
}

void CBaseBoard::UpdateRandomMusic() {
    if (mMusicTracks.empty()) return;
    // A stream of -1 means there is none to ask about. While a track is playing the wait is not
    // counted.
    if (mMusicStream != -1 && GetBoardShell().IsMusicStreamPlaying(mMusicStream)) return;
    // The count goes on across tracks: a pause is the new wait less the time counted before.
    mMusicWait += gFrameTime;
    // If the first wait is 10 seconds and the next draw gives 25, the second track follows after
    // 15 more seconds of silence. A draw no larger than the time already counted starts the next
    // track at the first step after the current one ends.
    if (mMusicNextWait <= mMusicWait) PlayNextRandomTrack();
}

void CBaseBoard::PlayNextRandomTrack() {
    if (mMusicTracks.empty()) return;
    std::string track = mMusicTracks.front();
    // A single track needs no random draw. With several, the one just played is not excluded and
    // may come up again.
    if (mMusicTracks.size() > 1)
        track = mMusicTracks[static_cast<size_t>(RandomInt(static_cast<int32_t>(mMusicTracks.size())))];
    mCurrentTrack = track;
    mMusicStream = GetBoardShell().PlayMusic(track, false);
    mMusicNextWait = DrawWait(mMusicMinimumWait, mMusicMaximumWait);
}

// ---- Operations on objects and zones by name

std::vector<CDrawableObject*> CBaseBoard::FindObjectsByNames(const std::vector<std::string>& names) const {
    // Results follow the board's object order, not the order of the names, and a name listed twice
    // yields its objects twice.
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

// Joining the busy set is what holds the player back: Update shows the disabled cursor, then hides
// the object when its animation has finished. Only the first object of that name is played.
void CBaseBoard::PlayObjectCellsOnce(const std::string& name, bool cellLoop) {
    CDrawableObject* object = FindObject(name);
    if (object == nullptr) return;
    object->Show();
    object->SetLooped(false);
    object->SetCellLoop(cellLoop);
    mBusyObjects.insert(object);
}

// Requests for another level are dropped, since this board holds only its own objects. Speed and
// delay matter only when the move is animated; otherwise the object jumps to the place.
void CBaseBoard::PlaceObjectInLevel(const std::string& level, const std::string& name, float x, float y,
                                    bool animate, float speed, float delay) {
    if (!PathsEqual(level, mLevelPath)) return;
    CDrawableObject* object = FindObject(name);
    if (object == nullptr) return;
    if (!animate) {
        object->SetPosition(x, y);
        return;
    }
    object->MoveTo(x, y, speed, 0.0f);
    if (delay > 0) object->SetUpdateDelay(delay);
}

// The object enters the list directly, not through AddObject, so hovering notices it at the next
// mouse move or timed pick.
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
        // The record's image is matched against object names. A fade takes precedence over
        // skipFromDraw, which leaves the object shown but hands its drawing to an owner; failing
        // both, it is hidden.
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

// Undoes every outcome of HideObjectsOfRecord: besides showing the object, it takes the drawing
// back from the owner.
void CBaseBoard::ShowObjectsByName(const std::string& name, float fadeStep, float delay) {
    for (CDrawableObject* object : FindObjectsByName(name)) {
        object->Show();
        object->SetDrawnByOwner(false);
        object->FadeIn(fadeStep, delay, true);
    }
}

void CBaseBoard::SetObjectFadeOutStep(const std::string& name, float step) {
    if (CDrawableObject* object = FindObject(name)) object->SetFadeOutStep(step);
}

// Returns null when the shell supplies no emitter. The pointer is still on loan:
// UpdateBoardParticles gives the emitter back after it stops, so a caller must not count on it
// beyond that.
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
                // Copied out because the erase invalidates the reference. The index stays, as the
                // next emitter has moved into this place.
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

// Emitters marked as drawn by their owner are passed over here but are still updated and released
// with the rest.
void CBaseBoard::DrawParticles(Graphics& g) {
    for (const BoardParticle& particle : mBoardParticles)
        if (!particle.drawnByOwner) particle.emitter->Render(1.0f);
}

namespace {

// Sizes a close-up view to its frame image, centres it, registers it under its id and gives it
// the keyboard focus; the widget manager owns it from then on.
void ShowCloseUp(WidgetManager* manager, EmberImage* frame, Dialog* made, int id) {
    // Held by a unique_ptr so that the dialog is freed if there is no manager to take it.
    std::unique_ptr<Dialog> dialog(made);
    if (!dialog || manager == nullptr) return;
    const int width = frame != nullptr ? frame->GetWidth() : 0;
    const int height = frame != nullptr ? frame->GetHeight() : 0;
    // Centred across the 1024-pixel width, but vertically around 378, six pixels above the middle.
    // A frame of 800 by 600 lands at (112, 78).
    dialog->Resize(512 - width / 2, 378 - height / 2, width, height);
    Dialog* shown = dialog.release();
    manager->AddDialog(id, shown);
    manager->SetFocus(shown);
}

EmberImage* CloseUpFrame() {
    return GetWorldHost().GetImage("images/interface/dialogs/increase/over", true, false);
}

} // namespace

// Update, Draw and MouseMove all test for this dialog id. While it is registered the board has no
// hover or zone highlights, and both the camera and any pending level change wait.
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

// Zones of other levels are ignored, because only their own board has them loaded. Their state
// comes back from the profile through RestoreEnabledZones when that board runs it.
void CBaseBoard::EnableZoneInLevel(const ObjectRef& zone, float delaySeconds) {
    if (!PathsEqual(zone.level, mLevelPath)) return;
    CTransfertZone* found = FindZone(zone.name);
    if (found == nullptr) return;
    found->Enable();
    if (delaySeconds > 0) found->SetEnableDelay(delaySeconds);
}

void CBaseBoard::DisableZoneInLevel(const ObjectRef& zone) {
    if (!PathsEqual(zone.level, mLevelPath)) return;
    if (CTransfertZone* found = FindZone(zone.name)) found->Disable();
}

// The profile's list covers all levels; AddObjectFromRecord picks out this one's by comparing
// paths. No fade or delay is used, so the board shows its earlier state at once.
void CBaseBoard::RestoreAddedObjects() {
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser())
        for (const AddedObject& record : profile->GetAddedObjects())
            AddObjectFromRecord(record, false, 0.0f);
}

// Objects are found by name, so the background and added objects must already be in mObjects or
// the records have no effect.
void CBaseBoard::RestoreDisabledObjects() {
    if (CUserProfile* profile = GetBoardShell().GetCurrentUser())
        for (const DisabledObject& record : profile->GetDisabledObjects())
            HideObjectsOfRecord(record, false, 0.0f);
}

// The objects must be loaded first here as well. They are placed without animation, so the speed
// passed has no effect.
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

// Needs LoadZones to have run, since a zone that FindZone does not know is silently left as it is.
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

bool LevelFileExists(const std::string& path) {
    const std::string file = ResolveDataPath(path);
    return !file.empty() && kit::FileExists(file) && !kit::IsDirectory(file);
}

} // namespace

// Accepts a request to leave the board. A positive delay only parks it; Update later calls again
// with zero, and the checks are repeated. An immediate request becomes the pending path and starts
// the fade, and PerformPendingLevelChange does the switch.
void CBaseBoard::ChangeLevel(const std::string& path, float seconds) {
    // The first accepted request wins until the board is replaced.
    if (!mPendingLevelPath.empty() || !mDelayedLevelPath.empty()) return;
    // Either would darken the screen for good, or open a board with nothing to do.
    if (path.empty()) {
        LogLine("ERROR : level change without a level path ignored (level " + mLevelPath + ")");
        return;
    }
    if (!LevelFileExists(path)) {
        LogLine("ERROR : level change refused, no level file: " + path);
        return;
    }

    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    // Stored before any delay has passed, so the profile already names the new level while the
    // player is still on this one.
    if (profile != nullptr && !IsShellScreen(path)) profile->SetActiveLevel(path);
    if (seconds > 0) {
        mDelayedLevelTime = seconds;
        mDelayedLevelPath = path;
        return;
    }

    WorldHost& host = GetWorldHost();
    // Update returns before the pending change while a close-up or chest dialog is open, so both
    // are closed here to let it through.
    if (WorldCloseUp* closeUp = host.GetCloseUp()) closeUp->Close(0.0f);
    if (WorldCloseUp* chest = host.GetChestCloseUp()) chest->Close(0.0f);
    mPendingLevelPath = path;
    GetBoardShell().FadeOutScreen(0.0f);

    // After the ship is repaired, the coast is left once through the talk about it, whatever the
    // player asked for; the active level stays the one asked for.
    static const char* const kCoast = "data/levels/ep_4/coast/coast.xml";
    static const char* const kPalmGlove = "data/levels/ep_4/palm_glove/palm_glove.xml";
    // If the player leaves the coast for palm_glove while the flag is "yes", the talk opens
    // instead, yet the profile keeps palm_glove as the active level. Setting the flag to "no"
    // makes this happen once. A delayed request returned earlier, so the detour is decided only
    // when the wait is over.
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

// Called each step while a request is pending. A busy fader simply means trying again at the next
// step, so the switch happens behind the finished fade.
void CBaseBoard::PerformPendingLevelChange() {
    BoardShell& shell = GetBoardShell();
    if (!shell.IsScreenFaderIdle()) return;
    // Runs before the shell is asked, while the objects and zones of this board still exist.
    LeavingLevel();
    // The shell replaces this board; the request stays until then.
    shell.ChangeLevel(mPendingLevelPath);
}

} // namespace Ember
