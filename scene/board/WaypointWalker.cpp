/*
 * Walks one board object around its waypoints as a two-state cycle, walking or staying, held in
 * the current waypoint's staying flag. The constructor loads the list, draws values for the first
 * two waypoints and puts the object between them. Each Update then sets the speed factor from the
 * cursor's distance and either counts down a stay or takes one step towards the target. Every
 * change of waypoint goes through RandomizeWaypoint, because the flag and the used-up stay time of
 * the last visit are still there and would end the walk at once.
 */
#include "scene/board/WaypointWalker.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/TwisterRandom.h"
#include "game/DataValues.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/LevelTypes.h"
#include "game/TextLines.h"
#include "game/XmlNode.h"
#include "kit/KInputEvent.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ObjectList.h"

#include <cmath>
#include <memory>

namespace Ember {

namespace {

constexpr float kNearCursor = 50.0f;
constexpr float kFastFactor = 5.0f;

// Two numbers; any other number of words leaves the pair alone.
void ReadPair(const CXmlNode& element, const char* name, float* x, float* y) {
    ReadDataPair(element, name, *x, *y);
}

// A value missing from the file keeps what the caller passed in, so the defaults of Waypoint
// stand.
void ReadFloat(const CXmlNode& element, const char* name, float* value) {
    *value = ReadDataFloat(element, name).value_or(*value);
}

// The crabs of the palm beach show a resting picture while they stay; N is 1 to 5, 0 for any
// other object.
int CrabNumber(const std::string& objectName) {
    // The length is tested first, so that character 5 exists when it is read: "crab_3" gives 3,
    // while "crab_12" and "crab_6" give 0.
    if (objectName.size() == 6 && objectName.compare(0, 5, "crab_") == 0 && objectName[5] >= '1' &&
        objectName[5] <= '5')
        return objectName[5] - '0';
    return 0;
}

} // namespace

CWaypointWalker::CWaypointWalker(CDrawableObject* object, const std::string& waypointPath)
    : mObject(object), mWaypointPath(waypointPath) {
    LoadWaypoints();
    // Does nothing on an empty list. A lone waypoint gets its first target here, since the block
    // below needs two.
    RandomizeWaypoint(0);
    if (mWaypoints.size() >= 2 && mObject != nullptr) {
        RandomizeWaypoint(0);
        RandomizeWaypoint(1);
        // Start somewhere on the way between the first two waypoints, heading for either.
        const bool fromFirst = RandomFloat(1.0f) > 0.5f;
        mCurrentWaypoint = fromFirst ? 0 : 1;
        const Waypoint& from = mWaypoints[fromFirst ? 0 : 1];
        const Waypoint& to = mWaypoints[fromFirst ? 1 : 0];
        const CVector2 direction(to.baseX - from.baseX, to.baseY - from.baseY);
        const CVector2 along = direction.GetNormalized();
        const float distance = RandomFloat(direction.GetLength());
        mObject->SetPosition(from.baseX + along.x * distance, from.baseY + along.y * distance);
    }
    if (mObject != nullptr) {
        mObject->boundsHitTest = true;
        // Taken now: the stay picture renames an object whose name comes from its picture.
        mCrabNumber = CrabNumber(mObject->GetName());
    }
}

void CWaypointWalker::ForgetObject(CDrawableObject* object) {
    // Any object may be passed in; only the walked one makes the walker idle.
    if (object != nullptr && object == mObject) mObject = nullptr;
}

CWaypointWalker::~CWaypointWalker() = default;

void CWaypointWalker::LoadWaypoints() {
    mWaypoints.clear();
    const std::unique_ptr<CXmlNode> root = LoadLevelFile(mWaypointPath);
    if (!root) return;
    for (unsigned i = 0; i < root->GetChildCount(); ++i) {
        const CXmlNode& element = *root->ChildAt(static_cast<int>(i));
        Waypoint waypoint;
        ReadPair(element, "pos", &waypoint.baseX, &waypoint.baseY);
        ReadPair(element, "delta_pos", &waypoint.deltaX, &waypoint.deltaY);
        ReadFloat(element, "move_speed_max", &waypoint.speedMax);
        ReadFloat(element, "move_speed_min", &waypoint.speedMin);
        ReadFloat(element, "stay_time_max", &waypoint.stayTimeMax);
        ReadFloat(element, "stay_time_min", &waypoint.stayTimeMin);
        // The target is still 0, 0 here, so RandomizeWaypoint has to run before the walker heads
        // for this waypoint.
        mWaypoints.push_back(waypoint);
    }
}

void CWaypointWalker::RandomizeWaypoint(size_t index) {
    if (index >= mWaypoints.size()) return;
    Waypoint& w = mWaypoints[index];
    w.targetX = w.baseX + RandomFloat(w.deltaX);
    w.targetY = w.baseY + RandomFloat(w.deltaY);
    // A random part of the span on top of the minimum: with the default limits 5 and 15 this is
    // RandomFloat(10) + 5, a speed from 5 to 15.
    w.speed = RandomFloat(w.speedMax - w.speedMin) + w.speedMin;
    w.stayTime = RandomFloat(w.stayTimeMax - w.stayTimeMin) + w.stayTimeMin;
    w.staying = false;
}

void CWaypointWalker::Update() {
    if (mWaypoints.empty() || mObject == nullptr) return;
    // LoadWaypoints is public and can leave a shorter list than the index was made for. The walk
    // then restarts at the first waypoint, and this update takes no step.
    if (mCurrentWaypoint < 0 || static_cast<size_t>(mCurrentWaypoint) >= mWaypoints.size()) {
        mCurrentWaypoint = 0;
        RandomizeWaypoint(0);
        return;
    }
    CVector2 position = mObject->GetPosition();
    const CVector2 toCursor =
        CVector2(static_cast<float>(gLastMouseX), static_cast<float>(gLastMouseY)) - position;
    if (toCursor.GetLength() < kNearCursor) {
        // The factor climbs by 3 a second and falls by 4, so going from 1 to 5 takes about 1.3
        // seconds and coming back takes 1.
        MoveTowards(&mSpeedFactor, kFastFactor, 3.0f * gFrameTime);
        // A walker that sees the cursor runs for the second waypoint. One with a single waypoint
        // has nowhere else to run: it only speeds up, rather than drawing a new target every step.
        const int flee = mWaypoints.size() > 1 ? 1 : 0;
        // A staying walker is not sent away; its stay only runs out sooner.
        if (!mWaypoints[mCurrentWaypoint].staying && mCurrentWaypoint != flee) {
            mCurrentWaypoint = flee;
            RandomizeWaypoint(mCurrentWaypoint);
        }
    } else {
        MoveTowards(&mSpeedFactor, 1.0f, 4.0f * gFrameTime);
    }
    mObject->SetAnimationSpeed(mSpeedFactor);

    const int crab = mCrabNumber;
    // Taken after the choice above, which may have changed mCurrentWaypoint; taken earlier, it
    // would refer to the waypoint just given up.
    Waypoint& waypoint = mWaypoints[mCurrentWaypoint];
    if (waypoint.staying) {
        // The speed factor shortens stays too: at factor 5 a stay of 5 seconds is over in 1.
        waypoint.stayTime -= mSpeedFactor * gFrameTime;
        if (waypoint.stayTime <= 0.0f) {
            // Wraps from the last waypoint to the first. With a single waypoint the index stays 0,
            // and the walker gets a new target in the same area.
            mCurrentWaypoint = (mCurrentWaypoint + 1) % static_cast<int>(mWaypoints.size());
            RandomizeWaypoint(mCurrentWaypoint);
            if (crab != 0) mObject->ChangeImage("crab_" + std::to_string(crab), 0.0f, false);
        }
        return;
    }
    // At speed 10, factor 5 and a frame of 0.01 seconds the step is 0.5 pixels.
    if (MovePointTowards(&position, waypoint.targetX, waypoint.targetY,
                         waypoint.speed * gFrameTime * mSpeedFactor)) {
        waypoint.staying = true;
        if (crab != 0) mObject->ChangeImage("crab_stay_" + std::to_string(crab), 0.0f, false);
    }
    mObject->SetPosition(position.x, position.y);
}

void CWaypointWalker::Draw(Graphics& g) {
    if (!gCheatMode || !kit::IsKeyHeld(K_VK_F1 + 3)) return;
    g.SetColor(Color{125, 0, 0, 125});
    for (const Waypoint& w : mWaypoints)
        g.FillRect(TruncateToPixel(w.baseX - w.deltaX), TruncateToPixel(w.baseY - w.deltaY),
                   TruncateToPixel(2.0f * w.deltaX), TruncateToPixel(2.0f * w.deltaY));
    g.SetColor(Color{255, 0, 0, 255});
    // Starting at 1 draws nothing for fewer than two waypoints. The way back from the last to the
    // first gets no line.
    for (size_t i = 1; i < mWaypoints.size(); ++i)
        g.DrawLine(TruncateToPixel(mWaypoints[i - 1].baseX), TruncateToPixel(mWaypoints[i - 1].baseY),
                   TruncateToPixel(mWaypoints[i].baseX), TruncateToPixel(mWaypoints[i].baseY));
}

} // namespace Ember
