/*
 * Keeps the walked object, which may be null, and the waypoint path; destroying the walker leaves
 * the object alone.
 */
#include "scene/WaypointWalker.h"

namespace Ember {

CWaypointWalker::CWaypointWalker(CDrawableObject* object, const std::string& waypointPath)
    : mObject(object), mWaypointPath(waypointPath) {}

CWaypointWalker::~CWaypointWalker() = default;

void CWaypointWalker::Update() {}

void CWaypointWalker::Draw(Graphics& g) {}

} // namespace Ember
