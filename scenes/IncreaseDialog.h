#pragma once
// The close-up view: a small scene of one spot (a basket, a place by a tent, a boat) opened in a
// frame over the board when the player clicks a zone that leads to it. Inside it the player digs
// away what covers an item, takes the items lying there to the toolbar or to the hidden-object
// list, pushes loose objects aside, opens lids and uses the held item on the close-up's own zones.
// It keeps its own scene objects and zones, reads the player's lasting changes from the profile
// when it opens, shows the profile's and the story's changes at once while it is open, and
// records the objects left opened when it is deleted.
#include "game/WorldHost.h"
#include "scenes/SceneCloseUp.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Ember {

class CTransfertZone;

// The rectangle that pushed objects are moved into.
struct MoveRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A cell of the ship chest's sliding puzzle: its column and row; (-1, -1) for none.
struct ChipCell {
    int column = -1;
    int row = -1;
};

class CIncreaseDialog : public CSceneCloseUp {
public:
    static constexpr int kDialogId = kCloseUpDialogId;
    // A push moves an object this far at most.
    static constexpr float kMaxPushDistance = 60.0f;
    // Seconds before a close-up over a hidden-object scene closes once its last item is taken.
    static constexpr float kCloseAfterLastItem = 2.2f;

    // `noObjectCursor`: hovering objects never shows the hand (opened over a hidden-object scene).
    CIncreaseDialog(const std::string& levelXml, bool noObjectCursor);
    ~CIncreaseDialog() override;

    // The ship chest's sliding puzzle: 4 columns by 3 rows of chips with one free cell.
    static constexpr int kChipColumns = 4;
    static constexpr int kChipRows = 3;
    static constexpr const char* kShipChestLevel =
        "data/levels/ep_1/ship/chest_increase_dialog/chest_increase_dialog.xml";

    // Widget operations.
    void Update() override;
    void Draw(Graphics& g) override;
    void KeyDown(int keyCode) override;
    void MouseDown(int x, int y, int clickCount) override;
    void ButtonDepress(int id) override;

    // Queries.
    CVector2 GetOnGroundItemPosition() const override;
    void PlayOnGroundItemHint() override;
    // The topmost object hit at the dialog point: the highest layer wins, in a tie the later
    // object; an object in the lowest layer is never picked. Null outside the dialog, while the
    // board blocks input, while the options are open or while a tool-use animation runs.
    CDrawableObject* ObjectAt(int x, int y) const override;
    // The first zone under the mouse, never in the top-right corner where the close button sits.
    CTransfertZone* ZoneAtMouse() const override;
    bool IsCoveringObject(const CDrawableObject* object) const;
    // True when a visible object that is not fading out still covers the item; the help line
    // then says so.
    bool IsItemCovered(const CDrawableObject* object) const;

    // What the profile shows in the open close-up of its level.
    void DisableObject(const ObjectRef& object, bool fade, float delay) override;
    void MoveObject(const std::string& level, const std::string& name, float x, float y, bool animate,
                    float speed, float delay) override;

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

    // The sliding puzzle becomes playable while the close-up is open; the skip countdown goes on
    // from where it stands.
    void StartSkipCountdown();
    // The puzzle is solved: the chips snap into place, the story's changes follow.
    void UpdateShipChestPuzzle();
    // The centre of a cell of the puzzle, in dialog coordinates.
    static CVector2 GetCellPosition(int column, int row);
    // The cell holding the object, searched column by column; (-1, -1) when none does.
    ChipCell FindChipCell(const CDrawableObject* object) const;
    // Whether the chip has a free neighbour (left, right, up, down, the first one free), and which.
    bool CanSlideChip(const CDrawableObject* object, ChipCell* target) const;
    // Every chip lies in the cell of its own number; free cells are not looked at.
    bool IsPuzzleSolved() const;
    // Every chip there is, put at once on the centre of the cell of its number.
    void PlaceChipsSolved();
    // The object nearest to the point, strictly closer than `maxDistance`; the earlier on a tie.
    CDrawableObject* FindObjectNear(float x, float y, float maxDistance) const;
    // The grid of the puzzle, null outside the ship chest.
    const std::array<CDrawableObject*, 12>* GetChipGrid() const { return mChipGrid.get(); }

    // State, for the boards and the tests.
    const std::map<std::string, std::set<std::string>>& GetCoveringObjects() const {
        return mCoveringObjects;
    }
    const std::vector<ObjectRef>& GetZonesToDisable() const { return mZonesToDisable; }
    const MoveRect& GetMoveRect() const { return mMoveRect; }
    CDrawableObject* GetBusyObject() const { return mBusyObject; }
    float GetCloseDelay() const { return mCloseDelay; }

protected:
    void RenderSnapshot(Graphics& g) override;

private:
    void LoadScene();
    void LoadOverGroundItems(const std::string& path);
    void RestoreFromProfile();
    void RunLevelSetUp();
    void SetUpShipChestPuzzle();
    // Before the chips can slide: the help line says what the frame waits for.
    void TellWhatTheChipsWait();
    // A click on a chip slides it to its free neighbour.
    void ClickChip(CDrawableObject* object);
    void ApplyObjectCursor();
    void TakeItem(CDrawableObject* object);
    void PushObject(CDrawableObject* object);
    void DigObject(CDrawableObject* object);
    // The first visible item lying here, in name order; null when none.
    CDrawableObject* FirstVisibleOnGroundItem() const;

    bool mNoObjectCursor;
    std::map<std::string, std::set<std::string>> mCoveringObjects;
    std::vector<ObjectRef> mZonesToDisable;
    CDrawableObject* mBusyObject = nullptr;
    bool mCloseAfterBusy = false;
    float mCloseDelay = 0.0f;
    MoveRect mMoveRect;
    std::unique_ptr<std::array<CDrawableObject*, 12>> mChipGrid;
};

} // namespace Ember
