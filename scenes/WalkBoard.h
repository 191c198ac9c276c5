#pragma once
// The board of a walking level: one place of the world where the player walks through transfer
// zones to other places, opens close-ups, picks up items lying on the ground, takes an item from
// the toolbar into the hand and uses it on a zone. On top of the base board it keeps the held
// item drawn at the cursor, decides what a click means, slides the HUD panel with the toolbar in
// and out, runs the hint button with its recharge and the casual-mode helper, shows the task-list
// button, the first-time tutorial and the casual wrong-click message, and writes the opened
// objects and the hint recharge back to the player's profile when the level is left.
#include "game/LevelTypes.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/SceneGlobals.h"
#include "scene/hints/HintHud.h"

#include <memory>
#include <set>
#include <string>

namespace Ember {

class CMeshAnimation;
class CMyButton;
class CPassLevelHintController;
class CUserProfile;

// The toolbar item that plays the level-pass animation while a use hint points at it.
struct LevelPassEffect {
    std::string itemName;
    std::unique_ptr<CMeshAnimation> animation;
};

class CWalkBoard : public CBaseBoard {
public:
    static constexpr int kHintButtonId = 1;
    static constexpr int kTaskListButtonId = 2;
    static constexpr int kBoardType = kBoardTypeWalking;

    explicit CWalkBoard(const std::string& levelPath);
    ~CWalkBoard() override;
    void ForgetEmitters() override;

    // Widget and board operations.
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics& g) override;
    void DrawOverlay(Graphics& g) override;
    void KeyDown(int keyCode) override {}
    void MouseMove(int x, int y) override;
    void MouseDrag(int x, int y) override { MouseMove(x, y); }
    void MouseDown(int x, int y, int clickCount) override;
    void DrawHeldItem(Graphics& g) override;
    void DrawHintPath(Graphics& g) override;
    const std::string& GetHeldItemName() override { return mHeldItem; }
    const std::string& GetHoveredToolbarItemName() override { return mHoveredToolbarItem; }
    CDrawableObject* GetHoveredObject() override;
    void TakeItemInHand(const std::string& itemName) override;
    void ForgetItem(const std::string& itemName) override;
    void DropHeldItem(bool returnToToolbar) override;
    void PutItemInHand(const std::string& itemName) override;
    void AddOnGroundItem(const ObjectRef& item) override;
    int GetBoardType() const override { return kBoardType; }
    int CountFlyingItems() override;
    void ShowTaskChange() override;
    float GetNewTaskTextDelay() const override;
    // A level change that keeps the hint recharge for the next walking board.
    void ChangeLevelKeepHintTimer(const std::string& path);

    // The buttons' events.
    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;
    void ButtonMouseMove(int id, int x, int y) override;

    // The click logic.
    void ClickZone();
    // Flies the held icon back to the item's toolbar slot; nothing without a held icon.
    void ReturnHeldItem();
    // The zone under the mouse, or null while the board takes no hover.
    CTransfertZone* PickZone();
    // The inventory item whose visible toolbar slot is under the mouse; empty when none.
    std::string GetToolbarItemUnderCursor();
    bool IsOnGroundItem(const CDrawableObject* object) const;
    bool IsCursorOverLockButton() const;
    bool IsCursorInHudStrip() const;
    bool IsCursorOverHud() const;
    void OpenTaskList();
    void CloseTaskList();

    // The hint button, its recharge and the casual helper.
    void UseHint();
    void UpdateHintPath(int controller);
    void UpdateHintRecharge();
    void ShowCasualHelper();
    // The place of the casual helper's candidate of that number (from 0): the enabled zones that
    // the helper does not skip, from the last to the first, then the visible on-ground items by
    // name. False when there are fewer candidates. The helper's index grows before it looks, so
    // a new board starts at candidate 1, and the round after a pause at candidate 0.
    bool GetCasualHelperPoint(int index, CVector2& point) const;
    // The current difficulty's hint recharge time in seconds.
    float GetHintTime() const;

    // State the scene shows, for the story, the close-ups and the tests.
    float GetHudOffset() const { return mHudOffset; }
    float GetHintRechargeTime() const { return mHud->GetRechargeTime(); }
    float GetHintGlow() const { return mHud->GetGlow(); }
    float GetHintPulse() const { return mHud->GetPulse(); }
    int GetCasualHelperIndex() const { return mCasualHelperIndex; }
    bool IsTutorialShowing() const { return mTutorialShowing; }
    float GetTutorialAlpha() const { return mTutorialAlpha; }
    float GetTutorialTime() const { return mTutorialTime; }
    bool IsCasualMode() const { return mCasualMode; }
    bool IsTaskListOpen() const { return mTaskListOpen; }
    float GetHeldIconAlpha() const { return mHeldIconAlpha; }
    EmberImage* GetHeldIcon() const { return mHeldIcon; }
    const std::set<std::string>& GetOnGroundItems() const { return mOnGroundItems; }
    CMyButton* GetHintButton() const { return mHintButton.get(); }
    // Controller 1 or 2 of the last hint-button press while its trail runs; null otherwise.
    CPassLevelHintController* GetHintController(int controller) const {
        return (controller == 1 ? mHintController1 : mHintController2).get();
    }
    const LevelPassEffect* GetLevelPassEffect() const { return mLevelPassEffect.get(); }
    // The hint's HUD with its two trails, whose last particles play out after they have arrived.
    const HintHud& GetHintHud() const { return *mHud; }
    CMyButton* GetTaskListButton() const { return mTaskListButton.get(); }
    CTransfertZone* GetCurrentZone() const { return mHoveredZone; }

private:
    void ReadLevelRoot();
    void RestoreGroundItems();
    void RestoreOpenedObjects();
    void StoreOpenedObjects();
    void TakeGroundItem(CDrawableObject* object);
    // The zone that answers a click on `clicked` with `held` in hand (empty: an empty hand). A
    // person drawn with several zones answers a click anywhere on them alike: an empty hand talks
    // to them, through their enabled zone that takes no items; an item in hand is shown to them,
    // through their enabled zone that takes items. Any other click is the clicked zone's.
    CTransfertZone* ZoneAnswering(CTransfertZone& clicked, const std::string& held) const;
    // Takes the toolbar item into the hand when the player holds it whole; false otherwise.
    bool TakeToolbarItem(const std::string& itemName);
    // A click outside an open close-up, chest or round table: the toolbar item under the cursor
    // goes into the hand, or the view closes. False when the click was inside.
    bool ClickOutsideDialog(int id, int x, int y);
    void UpdateZones();
    void UpdateToolbarItemFades();
    void UpdateHudSlide();
    void UpdateTaskButtonFlash();
    void UpdateWrongClickMessage();
    void ShowCutSceneSummary();
    void DrawTutorial(Graphics& g);
    // One update of the trail's swing and wobble, and its particles laid along it.
    void SwingHintTrail(int controller, CPassLevelHintController& hint);
    // The trail heading for the use hint's item keeps its toolbar slot in view and follows it.
    void FollowHintSlot(CPassLevelHintController& hint);
    // The trail reached a waypoint: it sets out for the next one, or has arrived.
    void StartNextHintSegment(int controller, CPassLevelHintController& hint, bool useHint);

    CUserProfile* mProfile = nullptr;
    std::unique_ptr<CDrawableObject> mHudBack;
    std::set<std::string> mOnGroundItems;
    std::unique_ptr<HintHud> mHud;
    std::string mHoveredToolbarItem;
    std::string mHeldItem;
    EmberImage* mHeldIcon = nullptr;
    int mHeldIconX = 0;
    int mHeldIconY = 0;
    float mHeldIconAlpha = 0.0f;
    std::unique_ptr<CMyButton> mHintButton;
    std::unique_ptr<CMyButton> mTaskListButton;
    std::unique_ptr<CPassLevelHintController> mHintController1;
    std::unique_ptr<CPassLevelHintController> mHintController2;
    std::unique_ptr<LevelPassEffect> mLevelPassEffect;
    float mWalkRepickTimer = 0.0f;
    float mHudOffset = gToolbarHideOffset;
    float mHudIdleTime = 0.0f;
    bool mHudForcedShow = false;
    EmberImage* mHelmetImage = nullptr;
    float mCasualHelperTimer = 15.0f;
    bool mCasualMode = false;
    int mCasualHelperIndex = 0;
    bool mTutorialShowing = false;
    float mTutorialAlpha = 0.0f;
    float mTutorialTime = 0.0f;
    EmberImage* mTutorialImage = nullptr;
};

// Items that go straight into the hand when they are picked up from the ground.
bool IsItemTakenIntoHand(const std::string& itemName);

// Registers the walking board for "walking" levels in the level-type table.
void RegisterWalkBoard();

} // namespace Ember
