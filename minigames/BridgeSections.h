#pragma once
// The rules of the bridge repair: the bridge has three sections, each a row of plank places 70
// pixels wide along the top of the screen, some of them broken. Each section has its group of
// pieces; a piece covers the places its collision pattern marks (1 takes the place, 0 only needs it
// to exist). A press picks a piece of the current group up, it follows the mouse, and the next
// press puts it down: dropped on the bridge band where its pattern finds free places it snaps
// there, else it goes back (to where it was picked up when on the bridge, home when not). Once
// every piece of the group lies on the bridge the next group comes; after the third the bridge is
// whole. The board pans the scene and draws; this class draws nothing.
#include "game/Vector2.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ember {

class CDrawableObject;
class CXmlNode;

struct BridgePiece {
    std::string mName;
    CDrawableObject* mObject = nullptr;
    // Where the object was when last picked up, and when the level was loaded.
    float mPickUpX = 0.0f;
    float mPickUpY = 0.0f;
    float mHomeX = 0.0f;
    float mHomeY = 0.0f;
    // The mouse at the last pick-up or move.
    float mLastX = 0.0f;
    float mLastY = 0.0f;
    std::vector<int> mPattern;
};

class BridgeSections {
public:
    using ObjectFinder = std::function<CDrawableObject*(const std::string&)>;
    using Group = std::vector<std::unique_ptr<BridgePiece>>;

    struct Section {
        int origin;
        int places;
        std::vector<int> broken;
    };
    struct Snap {
        int index;
        CVector2 topLeft;
    };
    enum class Press { Nothing, PickedUp, Placed, Returned };

    static constexpr int kPlaceWidth = 70;
    static constexpr float kBridgeTop = 47.0f;
    // In the first section the places from the ninth on lie this far left of the grid.
    static constexpr int kFirstSectionShift = 24;
    static constexpr int kFirstShiftedPlace = 8;
    static constexpr float kBandTop = 75.0f;
    static constexpr float kBandBottom = 315.0f;
    static constexpr float kFadeIn = 3.0f;
    static constexpr const char* kClickSound = "sounds/game_sounds/game_click";
    static const std::vector<Section>& Sections();

    explicit BridgeSections(ObjectFinder findObject);

    // The pieces of "details_group_1" to "details_group_3"; a piece whose object the scene lacks is
    // left out, and its object hidden until its group comes.
    void ReadGroups(const CXmlNode& root);
    // The next group's pieces fade in; after the last group the bridge is whole.
    void NextGroup();
    // The section's origin and place count follow the current group.
    void UpdateSection();

    Press MouseDown(CDrawableObject* under, int x, int y);
    void MouseMoved(int x, int y);

    // The place a piece's top-left corner falls on, and where it snaps to; `widen` takes a first
    // section piece right of the broken places back onto the grid.
    Snap SnapPosition(const BridgePiece& piece, bool widen) const;
    void RebuildOccupancy();
    bool CanPlace(const BridgePiece& piece, int index);
    static bool OnBridge(const BridgePiece& piece);

    bool IsSolved() const { return mSolved; }
    int GetGroupIndex() const { return mGroupIndex; }
    int GetOrigin() const { return mOrigin; }
    int GetPlaceCount() const { return mPlaceCount; }
    const std::vector<int>& GetOccupancy() const { return mOccupancy; }
    const std::vector<Group>& GetGroups() const { return mGroups; }
    const Group* GetCurrentGroup() const { return mCurrentGroup; }
    BridgePiece* GetHeld() const { return mHeld; }

private:
    ObjectFinder mFind;
    std::vector<Group> mGroups;
    Group* mCurrentGroup = nullptr;
    BridgePiece* mHeld = nullptr;
    int mGroupIndex = -1;
    int mOrigin = 130;
    int mPlaceCount = 10;
    std::vector<int> mOccupancy;
    bool mSolved = false;
};

} // namespace Ember
