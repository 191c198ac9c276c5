/*
 * Defines the board camera at no shift and no zoom, counters zero.
 */
#include "scene/board/SceneGlobals.h"

namespace Ember {

CVector2 gCameraOffset{0.0f, 0.0f};
CVector2 gCameraScale{1.0f, 1.0f};
CVector2 gCameraScaleCentre{512.0f, 384.0f};
int gParticlesDrawnCount = 0;
int gDrawnArea = 0;

} // namespace Ember
