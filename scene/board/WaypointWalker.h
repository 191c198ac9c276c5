#pragma once
// Moves one scene object of a board around a loop of waypoints read from a file: it walks to a
// random point near each waypoint, stays there a random time, and walks on. A cursor within 50
// pixels speeds it up to five times and sends a walking walker to the second waypoint. The board
// owns its walkers (not the walked object, which stays the board's), updates them every step and
// draws their debug overlay above the screen fader.
#include <string>
#include <vector>

namespace Ember {

class CDrawableObject;
class Graphics;

// One waypoint: its area and the target, speed and stay last drawn from it.
struct Waypoint {
    float targetX = 0.0f;
    float targetY = 0.0f;
    float baseX = 0.0f;
    float baseY = 0.0f;
    // Targets lie between base and base + delta.
    float deltaX = 0.0f;
    float deltaY = 0.0f;
    // Pixels per second.
    float speed = 10.0f;
    float speedMax = 15.0f;
    float speedMin = 5.0f;
    // Seconds.
    float stayTime = 5.0f;
    float stayTimeMax = 10.0f;
    float stayTimeMin = 5.0f;
    bool staying = false;
};

class CWaypointWalker {
public:
    // Reads the waypoint file and places the object between the first two waypoints. `object`
    // may be null: the walker then stays idle.
    CWaypointWalker(CDrawableObject* object, const std::string& waypointPath);
    virtual ~CWaypointWalker();
    CWaypointWalker(const CWaypointWalker&) = delete;
    CWaypointWalker& operator=(const CWaypointWalker&) = delete;

    virtual void Update();
    // The waypoint areas and the path between them, while the cheat mode is on and F4 is held.
    virtual void Draw(Graphics& g);

    // An unreadable file gives no waypoints.
    void LoadWaypoints();
    // Draws a new target, speed and stay time for the waypoint; the walker walks to it again.
    void RandomizeWaypoint(size_t index);

    // The board is about to delete the object: the walker stays idle from now on.
    void ForgetObject(CDrawableObject* object);

    CDrawableObject* GetObject() const { return mObject; }
    const std::string& GetWaypointPath() const { return mWaypointPath; }
    const std::vector<Waypoint>& GetWaypoints() const { return mWaypoints; }
    int GetCurrentWaypoint() const { return mCurrentWaypoint; }
    float GetSpeedFactor() const { return mSpeedFactor; }

protected:
    CDrawableObject* mObject;
    std::vector<Waypoint> mWaypoints;
    int mCurrentWaypoint = 0;
    std::string mWaypointPath;
    float mSpeedFactor = 1.0f;
    // 1 to 5 for the crabs "crab_1" to "crab_5", which rest with their stay picture; else 0.
    int mCrabNumber = 0;
};

} // namespace Ember
