#pragma once
// A close-up with a small scene of its own to play in: its own zones, the items lying there to be
// taken, the object and zone under the mouse, and the casual-mode helper that points at them in
// turn. The close-up view and the chest build on it; each decides what a click does and which
// object or zone lies under the mouse.
#include "game/Vector2.h"
#include "game/WorldRecords.h"
#include "scenes/CloseUpDialog.h"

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

class CSceneCloseUp : public CCloseUpDialog {
public:
    // Seconds between two picks of what lies under a resting mouse.
    static constexpr float kRepickInterval = 0.5f;

    CSceneCloseUp(int dialogId, const std::string& levelXml);
    ~CSceneCloseUp() override;

    // Widget operations both close-ups share.
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Resize(int x, int y, int width, int height) override;
    void DrawOverlay(Graphics& g) override;
    void MouseMove(int x, int y) override;

    // The object and the zone under a dialog point, by the close-up's own rules.
    virtual CDrawableObject* ObjectAt(int x, int y) const = 0;
    virtual CTransfertZone* ZoneAtMouse() const = 0;

    CTransfertZone* FindZone(const std::string& name) const override;
    bool IsOnGroundItem(const CDrawableObject* object) const;
    // The item leaves the set of items lying here, for good.
    void RemoveOnGroundItem(CDrawableObject* object);

    // What the profile shows in the open close-up of its level.
    void EnableZone(const ObjectRef& zone, float delay) override;
    void DisableZone(const ObjectRef& zone) override;
    void AddOnGroundItem(const ObjectRef& item) override;
    void ShowObjectsByName(const std::string& name, float fadeStep, float delay) override;

    // The click on a zone of the close-up, with the held item or without.
    void UseItemOnZone(CTransfertZone* zone);
    // Points at the next active zone or visible item lying here, in turn.
    void ShowCasualHelper() override;
    // Its zones and helper effects let go of their emitters too.
    void ForgetEmitters() override;
    // The dialog point of the helper's candidate of that number (from 0): the enabled zones it
    // does not skip, from the last to the first, then the visible items lying here by name. An
    // item whose object is missing counts without a point. False when there are fewer.
    bool GetCasualHelperPoint(int index, CVector2& point) const;
    // Starts one helper effect at the dialog point; nothing when the pool has no emitter.
    void AddHelper(float x, float y);

    // State, for the boards and the tests.
    bool IsPuzzleActive() const { return mPuzzleActive; }
    const std::set<std::string>& GetOnGroundItems() const { return mOnGroundItems; }
    const std::vector<std::unique_ptr<CTransfertZone>>& GetZones() const { return mZones; }
    const std::vector<CloseUpHelper>& GetHelpers() const { return mHelpers; }
    CDrawableObject* GetHoveredObject() const { return mHoveredObject; }
    CTransfertZone* GetHoveredZone() const { return mHoveredZone; }
    int GetHelperTurn() const { return mHelperTurn; }

protected:
    // The first steps of a press: outside the dialog it closes, on a zone the zone takes the
    // click. True when the press was handled so.
    bool ClickOutsideOrOnZone(int x, int y);
    void LoadOnGroundItems(const std::string& path);
    void LoadZones(const std::string& path);
    // The saved zones, disabled objects and items lying here, in that order.
    void RestoreZonesObjectsAndItems();
    void GiveObjectZonesTheirObjects();
    void UpdateHelpers();
    void DrawHelpers();
    void UpdateZoneHover();
    // The object and the zone under the last mouse position.
    void Repick();
    // The open scene: objects and zones layer by layer, the zones' blink highlights, the frame,
    // the skip button's back while it shows, the helpers.
    void DrawOpenScene(Graphics& g);
    // The taken item flies to the toolbar over a walking board, into the hidden-object list over
    // a hidden-object board; with `intoHand`, an item that goes straight into the hand does so.
    // Returns the board's type, -1 without a board.
    int TakeOnGroundItem(CDrawableObject* object, bool intoHand);
    bool IsInputBlockedByBoard() const;
    bool IsOptionsOpen() const;

    std::vector<CloseUpHelper> mHelpers;
    std::set<std::string> mOnGroundItems;
    CDrawableObject* mHoveredObject = nullptr;
    CTransfertZone* mHoveredZone = nullptr;
    std::vector<std::unique_ptr<CTransfertZone>> mZones;
    float mRepickTime = 0.0f;
    bool mPuzzleActive = false;
    int mHelperTurn = 0;
    // The chest's item use: no use sound of the item and no random remark for a refused one.
    bool mPlainItemUse = false;
};

} // namespace Ember
