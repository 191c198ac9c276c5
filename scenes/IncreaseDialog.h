#pragma once
// The close-up view: a small scene of one spot (a basket, a place by a tent, a boat) opened in a
// frame over the board when the player clicks a zone that leads to it. Inside it the player digs
// away what covers an item, takes the items lying there to the toolbar or to the hidden-object
// list, pushes loose objects aside, opens lids and uses the held item on the close-up's own zones.
// It keeps its own scene objects and zones, reads the player's lasting changes from the profile
// when it opens, shows the profile's and the story's changes at once while it is open, and
// records the objects left opened when it is deleted.
#include "game/Vector2.h"
#include "game/WorldRecords.h"
#include "scenes/CloseUpDialog.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class MP_Emitter;

namespace Ember {

class CTransfertZone;

// A casual-mode helper marker running in the close-up.
struct CloseUpHelper {
    MP_Emitter* emitter = nullptr; // from the application's pool
    float age = 0.0f;
};

// The rectangle that pushed objects are moved into.
struct MoveRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class CIncreaseDialog : public CCloseUpDialog {
public:
    static constexpr int kDialogId = 2;
    // A push moves an object this far at most.
    static constexpr float kMaxPushDistance = 60.0f;
    // Seconds before a close-up over a hidden-object scene closes once its last item is taken.
    static constexpr float kCloseAfterLastItem = 2.2f;

    // `noObjectCursor`: hovering objects never shows the hand (opened over a hidden-object scene).
    CIncreaseDialog(const std::string& levelXml, bool noObjectCursor);
    ~CIncreaseDialog() override;

    // Widget operations.
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics& g) override;
    void Resize(int x, int y, int width, int height) override;
    void DrawOverlay(Graphics& g) override;
    void KeyDown(int keyCode) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void ButtonDepress(int id) override;

    // Queries.
    CTransfertZone* FindZone(const std::string& name) const override;
    CVector2 GetOnGroundItemPosition() const override;
    void PlayOnGroundItemHint() override;
    // The topmost object hit at the dialog point: the highest layer wins, in a tie the later
    // object; an object in the lowest layer is never picked. Null outside the dialog, while the
    // board blocks input, while the options are open or while a tool-use animation runs.
    CDrawableObject* ObjectAt(int x, int y) const;
    // The first zone under the mouse, never in the top-right corner where the close button sits.
    CTransfertZone* ZoneAtMouse() const;
    bool IsOnGroundItem(const CDrawableObject* object) const;
    bool IsCoveringObject(const CDrawableObject* object) const;
    // True when a visible object that is not fading out still covers the item; the help line
    // then says so.
    bool IsItemCovered(const CDrawableObject* object) const;

    // What the profile shows in the open close-up of its level.
    void DisableObject(const ObjectRef& object, bool fade, float delay) override;
    void MoveObject(const std::string& level, const std::string& name, float x, float y, bool animate,
                    float speed, float delay) override;
    void EnableZone(const ObjectRef& zone, float delay) override;
    void DisableZone(const ObjectRef& zone) override;
    void AddOnGroundItem(const ObjectRef& item) override;
    void ShowObjectsByName(const std::string& name, float fadeStep, float delay) override;

    // What the story asks of the open close-up.
    void ShowObject(const std::string& name, bool fade);
    void SetObjectAnimation(const std::string& name, const std::string& animationPath, bool looped,
                            bool hideWhenDone);
    // The object plays its cells once; input waits until they have run.
    void PlayUseObject(const std::string& name);
    // Starts closing after `delaySeconds` (0: now, or once a tool-use animation has ended).
    void Close(float delaySeconds) override;
    // Pushing objects stops.
    void ClearMoveRect() { mMoveRect = MoveRect(); }

    // The click on a zone of the close-up, with the held item or without.
    void UseItemOnZone(CTransfertZone* zone);
    // The item leaves the set of items lying here, for good.
    void RemoveOnGroundItem(CDrawableObject* object);
    // Points at the next active zone or visible item lying here, in turn.
    void ShowCasualHelper() override;
    // The dialog point of the helper's candidate of that number (from 0): the enabled zones it
    // does not skip, from the last to the first, then the visible items lying here by name. An
    // item whose object is missing counts without a point. False when there are fewer.
    bool GetCasualHelperPoint(int index, CVector2& point) const;
    // Starts one helper effect at the dialog point; nothing when the pool has no emitter.
    void AddHelper(float x, float y);

    // State, for the boards and the tests.
    bool IsPuzzleActive() const { return mPuzzleActive; }
    const std::set<std::string>& GetOnGroundItems() const { return mOnGroundItems; }
    const std::map<std::string, std::set<std::string>>& GetCoveringObjects() const {
        return mCoveringObjects;
    }
    const std::vector<std::unique_ptr<CTransfertZone>>& GetZones() const { return mZones; }
    const std::vector<ObjectRef>& GetZonesToDisable() const { return mZonesToDisable; }
    const MoveRect& GetMoveRect() const { return mMoveRect; }
    const std::vector<CloseUpHelper>& GetHelpers() const { return mHelpers; }
    CDrawableObject* GetHoveredObject() const { return mHoveredObject; }
    CTransfertZone* GetHoveredZone() const { return mHoveredZone; }
    CDrawableObject* GetBusyObject() const { return mBusyObject; }
    float GetCloseDelay() const { return mCloseDelay; }
    int GetHelperTurn() const { return mHelperTurn; }

protected:
    void RenderSnapshot(Graphics& g) override;

private:
    void LoadScene();
    void LoadOnGroundItems(const std::string& path);
    void LoadOverGroundItems(const std::string& path);
    void RestoreFromProfile();
    void GiveObjectZonesTheirObjects();
    void RunLevelSetUp();
    void UpdateHelpers();
    void UpdateZoneHover();
    void ApplyObjectCursor();
    // The object and the zone under the last mouse position.
    void Repick();
    void DrawHelpers();
    void TakeItem(CDrawableObject* object);
    void PushObject(CDrawableObject* object);
    void DigObject(CDrawableObject* object);
    // The first visible item lying here, in name order; null when none.
    CDrawableObject* FirstVisibleOnGroundItem() const;
    bool IsInputBlockedByBoard() const;

    bool mNoObjectCursor;
    std::vector<CloseUpHelper> mHelpers;
    std::set<std::string> mOnGroundItems;
    std::map<std::string, std::set<std::string>> mCoveringObjects;
    CDrawableObject* mHoveredObject = nullptr;
    CTransfertZone* mHoveredZone = nullptr;
    std::vector<ObjectRef> mZonesToDisable;
    std::vector<std::unique_ptr<CTransfertZone>> mZones;
    CDrawableObject* mBusyObject = nullptr;
    bool mCloseAfterBusy = false;
    float mCloseDelay = 0.0f;
    MoveRect mMoveRect;
    float mRepickTime = 0.0f;
    bool mPuzzleActive = false;
    int mHelperTurn = 0;
};

} // namespace Ember
