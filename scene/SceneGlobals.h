#pragma once
// Process-wide values of the board camera that boards keep and scene objects and animations
// read: the view's offset, its zoom and the point the zoom is centred on, in logical screen
// pixels. Every board resets them when it is built.
#include "game/Vector2.h"

namespace Ember {

extern CVector2 gCameraOffset;      // (0, 0)
extern CVector2 gCameraScale;       // (1, 1)
extern CVector2 gCameraScaleCentre; // (512, 384)

} // namespace Ember
