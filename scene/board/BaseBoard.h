#pragma once
// The base of every screen that shows a level: walking, hidden-object and cut scenes, minigames,
// the main menu, the splash and load screens. It owns and runs what they share: the scene
// objects drawn in render layers from -255 to 254 and the hovered one among them, the zones, the
// waypoint walkers, the board's particle emitters, the level sounds and music, the three HUD
// buttons and the toolbar view, the help line, dialogs, dimmers and wrong-click penalty,
// level-change requests, the camera animation and the input block. It runs the story's per-frame
// events once per update. Scene kinds derive from it and fill in its virtual hooks; the game
// shell creates one per level, sizes it to the screen and adds it to the widget manager.
#include "framework/ButtonListener.h"
#include "framework/Widget.h"
#include "game/Vector2.h"
#include "game/WorldBoard.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class MP_Emitter;

namespace Ember {

class CDrawableObject;
class CLevelSound;
class CXmlNode;
class CMeshAnimation;
class CMyButton;
class CTransfertZone;
class CWaypointWalker;
class Dialog;
class Font;
class EmberImage;
class Graphics;
class ItemFlight;

// One of the 25 places of the inventory toolbar.
struct ToolbarSlot {
    float x = 0.0f;
    float y = 0.0f;
    int captionBackWidth = 0;
};

// An image flying across the screen, drawn by the board.
struct ImageFlight {
    EmberImage* image = nullptr; // not owned
    float x = 0.0f;
    float y = 0.0f;
    float targetX = 0.0f;
    float targetY = 0.0f;
    float speed = 0.0f; // pixels per second
};

// An emitter the board started; it goes back to the shell's pool when released.
struct BoardParticle {
    MP_Emitter* emitter = nullptr;
    float checkTimer = 0.0f;
    bool drawnByOwner = false;
};

struct DelayedHelpText {
    std::u16string text;
    float delay = 0.0f;
};

struct DelayedHelpDialog {
    int textId = 0;
    bool big = false;
    float xShift = 0.0f;
    float yShift = 0.0f;
    float delay = 0.0f;
};

struct DelayedSound {
    std::string path;
    float delay = 0.0f;
    // It becomes an extra looped level sound; otherwise it plays once.
    bool levelSound = false;
};

// The strip that slides down from the top of the screen with a hint or a remark.
struct HelpLine {
    std::u16string text;
    // Seconds the text has been shown.
    float shownTime = 0.0f;
    // Seconds before the shown time starts to count.
    float delay = 0.0f;
    // How far the strip has slid down; 0 is above the screen.
    float slide = 0.0f;
    // The strip's height, 0 until it is first drawn.
    int slideTarget = 0;
    // The text it replaced, fading out.
    std::u16string previousText;
    float previousAlpha = 0.0f;
    bool big = false;
    bool superBig = false;
    // The texts' heights have been measured since the last change.
    bool measured = false;
};

// A toolbar item whose icon an animation moves and scales in its slot (the walking scene's
// level-pass effect).
struct AnimatedToolbarItem {
    std::string itemName;
    const CMeshAnimation* animation = nullptr; // not owned
};

class CBaseBoard : public Widget, public ButtonListener, public WorldBoard {
public:
    // HUD button ids.
    static constexpr int kMenuButtonId = 0;
    static constexpr int kRightArrowId = 100;
    static constexpr int kLeftArrowId = 101;
    // Dialog ids of the widget manager's registry that the board looks at.
    static constexpr int kFoundItemDialog = 0;
    static constexpr int kHelpDialog = 1;
    static constexpr int kCloseUpDialog = 2;
    static constexpr int kRoundTableDialog = 6;
    static constexpr int kChestDialog = 7;
    static constexpr int kOptionsDialog = 8;
    // Render layers, drawn from the lowest up; an object in the lowest is never picked.
    static constexpr int kLowestLayer = -255;
    static constexpr int kHighestLayer = 254;
    static constexpr int kToolbarSlotCount = 25;
    // The visible window of the toolbar shows six places.
    static constexpr int kVisibleToolbarSlots = 6;

    explicit CBaseBoard(const std::string& levelPath);
    ~CBaseBoard() override;

    // Widget operations.
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics& g) override;
    void DrawOverlay(Graphics& g) override;
    void MouseMove(int x, int y) override;
    void MouseDrag(int x, int y) override;

    // The HUD buttons' events.
    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;
    void ButtonMouseEnter(int id) override;
    void ButtonMouseLeave(int id) override;

    // The board's own hooks.
    virtual void DrawZoneTexts(Graphics& g);
    virtual void DrawLayerHook(Graphics& g, int layer);
    virtual void DrawDimmer(Graphics& g);
    virtual void DrawHeldItem(Graphics& g);
    virtual void DrawHintPath(Graphics& g);
    virtual const std::string& GetHeldItemName();
    virtual const std::string& GetHoveredToolbarItemName();
    virtual void DrawHintFlights(Graphics& g);
    // Runs after an object whose draw hook is set has drawn.
    virtual void DrawObjectOverlay(Graphics& g, CDrawableObject* object);
    virtual void ObjectOpened(const std::string& objectName);
    virtual void ObjectClosed(const std::string& objectName);
    // Leads to the next level path.
    virtual void GoToNextLevel();
    // Runs just before the shell switches level.
    virtual void LeavingLevel();
    virtual CDrawableObject* GetHoveredObject();
    virtual void TakeItemInHand(const std::string& itemName);
    virtual void ObjectFound(CDrawableObject* object);
    virtual void DropHeldItem(bool returnToToolbar);
    virtual void PutItemInHand(const std::string& itemName);
    // Asks for a level change, after `seconds` when they are above 0.
    void ChangeLevel(const std::string& path, float seconds) override;
    // The level type number of the board's class (0 to 28).
    int GetBoardType() const override = 0;
    virtual int CountFlyingItems();
    virtual void ShowTaskChange();
    // Seconds before a newly added task's text shows on the help line.
    virtual float GetNewTaskTextDelay() const;

    // Lookups and accessors.
    std::string GetLevelPath() const override { return mLevelPath; }
    // The first object or zone of exactly that name, or null.
    CDrawableObject* FindObject(const std::string& name) const;
    CTransfertZone* FindZone(const std::string& name) const;
    // Every object and zone, in list order.
    const std::vector<std::unique_ptr<CDrawableObject>>& GetObjects() const { return mObjects; }
    const std::vector<std::unique_ptr<CTransfertZone>>& GetZones() const { return mZones; }
    // Every object of exactly that name, in list order.
    std::vector<CDrawableObject*> FindObjectsByName(const std::string& name) const;
    // Shows the first object of that name; once: it plays its animation or cells once and hides
    // again; fullAlpha: at alpha 255.
    void ShowObject(const std::string& name, bool once, bool fullAlpha);
    // Every object of that name fades out (5 alpha per update after `seconds`) or hides after
    // `seconds`; the hovered object is picked again.
    void HideObjects(const std::string& name, bool fade, float seconds);
    // The topmost object hit at the point: the highest render layer wins, and within a layer the
    // object later in the list.
    CDrawableObject* ObjectAt(int x, int y, bool includeDrawnByOwner) const;
    // As ObjectAt, by the objects' bounding rectangles.
    CDrawableObject* ObjectAtByBounds(int x, int y) const;
    bool IsInputBlocked() const { return mInputBlock > 0; }
    // Whether a level change was asked for and has not happened yet.
    bool IsLevelChangePending() const { return !mPendingLevelPath.empty() || !mDelayedLevelPath.empty(); }
    // Hover and clicks are ignored for that long; replaces an earlier block.
    void BlockInput(float seconds) { mInputBlock = seconds; }
    // The time before the next task-change animation may start.
    void SetFeatherDelay(float seconds) { mFeatherDelay = seconds; }
    // Builds the level's scene objects from an object list file, read once per run and cached.
    void LoadBackground(const std::string& path);
    // Builds the scene of the "background" object list that the board's own level file names.
    void LoadLevelBackground();
    // Appends the zones of a zone file in file order: "rect_zone" and "object_zone" elements,
    // owned by this board. A file that does not load adds none.
    void LoadZones(const std::string& path);
    // The board owns the object from now on; it draws after the older objects of its layer and
    // wins picking ties against them. The hovered object is picked again.
    void AddObject(CDrawableObject* object);
    // Removes the first occurrence and deletes the object; one not on the board is left alone.
    void RemoveObject(CDrawableObject* object);
    // Replaces a running camera animation with the animation of the path, played once.
    void StartCameraAnimation(const std::string& path);
    void UpdateWalkers();
    // The statistics overlay's counters, while the shell shows that overlay.
    void DrawDebugCounters(Graphics& g);
    void DrawZoneHighlights(Graphics& g);

    // The steps of the update and the overlay that belong to the board's topics.
    void UpdateRandomMusic();
    void UpdateDelayedSounds();
    void UpdateDimmer();
    void UpdateTaskListFade();
    void UpdateWrongClicks();
    void UpdateBoardParticles();
    void UpdateParticles();
    void UpdateDelayedHelpTexts();
    void UpdateToolbarSlots();
    void UpdateHelpLine();
    void UpdateItemFlights();
    void UpdateImageFlights();
    void UpdateDelayedLevelChange();
    void UpdateDelayedHelpDialog();
    void UpdateInputBlock();
    void UpdateBusyObjects();
    void UpdateObjects();
    void RepickHoveredObject();
    void ClearHover();
    void PerformPendingLevelChange();
    // Opens the help dialog now, or after `delay` seconds; null while it waits.
    Dialog* ShowHelpDialog(int textId, float delay, float xShift, float yShift, bool big);
    void DrawParticles(Graphics& g);
    void DrawItemFlights(Graphics& g);
    void DrawImageFlights(Graphics& g);
    void LoadSounds(const std::string& soundsPath);

    // The inventory toolbar. Slot k shows inventory item k at its own, gliding place.
    // The whole toolbar at the y offset; `animated` moves its item's icon, `extra` draws over the
    // slot backs and under the icons.
    void DrawToolbar(Graphics& g, float yOffset, const AnimatedToolbarItem* animated, CDrawableObject* extra,
                     float alpha);
    // The captions of the items whose caption alpha is above 0.
    void DrawToolbarCaptions(Graphics& g, float yOffset);
    // Where a caption over a toolbar slot at `x` is centred so that its back, whose top is `top`,
    // leaves the lock button uncovered.
    float CaptionCentreClearOfLock(Graphics& g, Font* font, const std::u16string& caption, float x, float top,
                                   float yOffset) const;
    // The current place of slot k; (0, 0) for an index outside the slots.
    CVector2 GetToolbarSlotPosition(int index) const;
    // The arrow that moves the toolbar's window toward its later places (right) or earlier ones.
    CMyButton* GetToolbarArrow(bool right) const {
        return right ? mRightArrowButton.get() : mLeftArrowButton.get();
    }
    // One place toward the later items, and toward the earlier ones.
    void ScrollToolbarRight();
    void ScrollToolbarLeft();

    // The help line, queued texts and dialogs.
    // Shows the text on the help line, after `delay` seconds when above 0.
    void ShowHelpText(const std::u16string& text, float delay);
    void ShowHelpTextById(int textId, float delay);
    // One of the four remarks for a click that does nothing.
    void ShowRandomRemark();
    // How many texts and help dialogs the board has been asked to show: a caller compares two
    // counts to tell whether a reaction said anything.
    int CountWordsGiven() const { return mWordsGiven; }
    // The words the help line shows now; empty while it shows none.
    std::u16string GetHelpLineText() const { return mHelpLine ? mHelpLine->text : std::u16string(); }
    void DrawHelpLine(Graphics& g);
    Dialog* ShowFoundItemDialog(const std::string& itemName, int textId, bool flyToToolbar);

    // The task list over the darkened screen and the task button's blink.
    void DrawTaskList(Graphics& g);
    void BlinkTaskButton();

    // The wrong-click penalty of the advanced difficulty.
    void WrongClickPenalty();
    // The penalty animation at the mouse, while it runs and no found-item, help, close-up or
    // options dialog is over the board.
    void DrawPenaltyCursor(Graphics& g);

    // Item and image flights.
    void FlyObjectToToolbar(CDrawableObject* object, float delay, bool disableObject, bool takeItem);
    void FlyImageToToolbar(EmberImage* image, float x, float y, float delay, bool disableObject,
                           bool takeItem) override;
    // Finishes the first flight of that name at once.
    void CompleteItemFlight(const std::string& name);
    // Distinct items whose flights open a new toolbar place.
    int CountNewItemsInFlight() const;
    // Flies the object's current picture to the point in `seconds`; the object stays as it is.
    void FlyObjectImage(CDrawableObject* object, float targetX, float targetY, float seconds,
                        float startX = -1.0f, float startY = -1.0f);
    // Level sounds and music.
    // Starts an extra looped level sound now, or after `delay` seconds; it stops with the others.
    void StartLevelSound(const std::string& path, float delay);
    // Plays a one-shot sound at volume 100 now, or after `delay` seconds.
    void PlaySoundDelayed(const std::string& path, float delay);
    // Stops the first level sound of that path.
    void StopLevelSound(const std::string& path);
    // Whether a level sound of that path, the level's own or an extra one, plays or waits for
    // its delay.
    bool HasLevelSound(const std::string& path) const;
    // Stops every level sound as the level is left. The shell names the loops of the level it
    // enters; they stop too, and that level's own entries start them again.
    void StopLevelSounds(const std::vector<std::string>& nextLevelLoops) override;
    // Every object, zone and particle effect of the board lets go of its emitter; scenes that
    // hold more add theirs.
    void ForgetEmitters() override;
    // Reads a "RandomMusic" element: its tracks and the bounds of the pause between them.
    void LoadRandomMusic(const CXmlNode& element);
    // Starts a track of the random music, played once.
    void PlayNextRandomTrack();

    // Operations on objects and zones by name, for the scenes, the story and the profile.
    // For each object in list order, the object once for every entry that names it.
    std::vector<CDrawableObject*> FindObjectsByNames(const std::vector<std::string>& names) const;
    // As ShowObject for every object of that name, each appearing after `appearDelay` seconds.
    void ShowObjects(const std::string& name, bool once, bool fullAlpha, float appearDelay);
    // The first object of that name plays its image cells once and then hides; input waits
    // until it has finished.
    void PlayObjectCellsOnce(const std::string& name, bool cellLoop);
    // An emitter of that name from the shell's pool, started once at the point; null when the
    // pool has none. The board hands it back about a second after it has stopped.
    MP_Emitter* StartParticles(float x, float y, const std::string& emitterName, bool drawnByOwner);
    void SetParticlesDrawnByOwner(MP_Emitter* emitter, bool drawnByOwner);
    // Open a close-up view over the board, centred on the close-up frame's size.
    void OpenCloseUpDialog(const std::string& levelPath, bool flag);
    void OpenChestDialog(const std::string& levelPath);
    void OpenCircTableDialog(const std::string& levelPath);
    // Apply the profile's lasting changes to the level being built; entries of other levels are
    // passed over.
    void RestoreAddedObjects();
    void RestoreDisabledObjects();
    void RestoreMovedObjects();
    void RestoreDisabledZones();
    void RestoreEnabledZones();
    void ShowObjectsByName(const std::string& name, float fadeStep, float delay) override;
    void SetObjectFadeOutStep(const std::string& name, float step) override;
    void HideObjectsOfRecord(const DisabledObject& record, bool fade, float time) override;
    void AddObjectFromRecord(const AddedObject& record, bool fade, float time) override;
    void EnableZoneInLevel(const ObjectRef& zone, float delaySeconds) override;
    void DisableZoneInLevel(const ObjectRef& zone) override;
    void PlaceObjectInLevel(const std::string& level, const std::string& name, float x, float y, bool animate,
                            float speed, float delay) override;

protected:
    // Whether a dialog of that id is registered with the board's widget manager.
    bool IsDialogOpen(int id) const;
    // The task button's blink: its picture added over itself at the blink's strength (0..1).
    void DrawTaskButtonHighlight(Graphics& g, CMyButton* button) const;
    // The hint button is usable again; when it was not, the recharged effect and sound announce it.
    void EnableHintButton(CMyButton* button);
    // One step of the camera animation moves the process-wide camera.
    void UpdateCamera();
    // A HUD picture of the game's image cache; the fallback picture when it cannot be loaded.
    static EmberImage* HudImage(const std::string& path);
    // A HUD button with its normal, over and pressed images, sized to the normal image at (x, y).
    static std::unique_ptr<CMyButton> MakeHudButton(int id, ButtonListener* listener,
                                                    const std::string& image, const std::string& over,
                                                    const std::string& down, int x, int y);

    float mFeatherDelay = 0.0f;
    std::string mLevelPath;
    std::unique_ptr<CMyButton> mRightArrowButton;
    std::unique_ptr<CMyButton> mLeftArrowButton;
    std::unique_ptr<CMyButton> mMenuButton;
    CTransfertZone* mHoveredZone = nullptr;
    std::vector<std::unique_ptr<CDrawableObject>> mObjects;
    std::vector<std::unique_ptr<CTransfertZone>> mZones;
    // Objects and zones by the layer they draw in, sorted afresh each frame; kept to reuse its memory.
    struct LayerEntry {
        int layer;
        bool zone;
        size_t index;
    };
    std::vector<LayerEntry> mDrawOrder;
    std::vector<std::unique_ptr<CLevelSound>> mLevelSounds;
    std::unique_ptr<CDrawableObject> mFeather;
    bool mTaskAddedPending = false;
    float mTaskButtonHighlight = 0.0f;
    bool mTaskButtonRising = false;
    bool mTaskButtonFalling = false;
    float mTaskButtonHoldTime = 0.0f;
    float mTaskButtonPauseTime = 0.0f;
    int mTaskButtonBlinksLeft = 0;
    float mTaskListAlpha = 0.0f;
    bool mTaskListOpen = false;
    bool mTaskChangeDisplayOn = false;
    std::vector<float> mWrongClickAges;
    bool mAdvanced = false;
    bool mPenaltyRunning = false;
    std::unique_ptr<CDrawableObject> mPenaltyCursor;
    std::string mNextLevelPath;
    std::string mPendingLevelPath;
    std::u16string mLevelDisplayName;
    std::vector<DelayedHelpText> mDelayedHelpTexts;
    int mWordsGiven = 0;
    CDrawableObject* mHoveredObject = nullptr;
    float mRepickTimer = 0.5f;
    float mDimmerLevel = 0.0f;
    float mCloseUpDimmerLevel = 0.0f;
    std::vector<ImageFlight> mImageFlights;
    std::set<CDrawableObject*> mBusyObjects;
    float mInputBlock = 0.0f;
    std::vector<std::unique_ptr<CWaypointWalker>> mWalkers;
    std::string mDelayedLevelPath;
    float mDelayedLevelTime = -1.0f;
    std::unique_ptr<CMeshAnimation> mCameraAnimation;
    bool mRemoveCameraWhenDone = true;
    std::vector<BoardParticle> mBoardParticles;
    float mPlayTime = 0.0f;
    EmberImage* mToolbarPanelImage = nullptr;
    EmberImage* mSlotBackImage = nullptr;
    EmberImage* mUnlockedImage = nullptr;
    EmberImage* mLockedImage = nullptr;
    std::vector<ToolbarSlot> mToolbarSlots;
    int mToolbarScroll;
    bool mRightArrowHeld = false;
    bool mLeftArrowHeld = false;
    bool mSlotsSettled = false;
    std::string mCurrentTrack;
    int mMusicStream = -1;
    float mMusicWait = 0.0f;
    std::vector<std::string> mMusicTracks;
    float mMusicMinimumWait = 1.0f;
    float mMusicMaximumWait = 5.0f;
    float mMusicNextWait = 0.0f;
    std::unique_ptr<DelayedHelpDialog> mDelayedHelpDialog;
    std::vector<DelayedSound> mDelayedSounds;
    float mSlotMoveSpeed = 0.0f;
    bool mButtonHoverSound = true;

    std::vector<std::unique_ptr<ItemFlight>> mItemFlights;
    std::unique_ptr<HelpLine> mHelpLine;

private:
    // The hint HUD that the scene kinds carry works the task list and the HUD buttons.
    friend class HintHud;

    // Puts the flight's item into the inventory and its object out of the level, as the flight
    // asked, and deletes it.
    void CompleteFlight(size_t index);
    int CountToolbarItems() const;
    // New places come after the inventory and the flights that bring an item.
    int CountFlightsTakingItems() const;
};

} // namespace Ember
