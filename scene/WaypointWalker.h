#pragma once
// Moves one scene object of a board around a loop of waypoints read from a file. The board owns
// its walkers (not the walked object, which stays the board's), updates them every step and
// draws their debug overlay above the screen fader.
#include <string>

namespace Ember {

class CDrawableObject;
class Graphics;

class CWaypointWalker {
public:
    // `object` may be null.
    CWaypointWalker(CDrawableObject* object, const std::string& waypointPath);
    virtual ~CWaypointWalker();
    CWaypointWalker(const CWaypointWalker&) = delete;
    CWaypointWalker& operator=(const CWaypointWalker&) = delete;

    virtual void Update();
    virtual void Draw(Graphics& g);

    CDrawableObject* GetObject() const { return mObject; }
    const std::string& GetWaypointPath() const { return mWaypointPath; }

protected:
    CDrawableObject* mObject;
    int mCurrentWaypoint = 0;
    std::string mWaypointPath;
    float mSpeedFactor = 1.0f;
};

} // namespace Ember
