#pragma once
// Process-wide values of the scene layer: the board camera that scene objects and mesh animations
// apply when drawn, and the debug counters of the board's statistics overlay.
#include "game/Vector2.h"

namespace Ember {

// Pixels added to the positions of camera-affected objects.
extern CVector2 gCameraOffset;
// Zoom factors and the screen point that stays fixed under the zoom.
extern CVector2 gCameraScale;
extern CVector2 gCameraScaleCentre;

// Cleared by every board draw: particles rendered, and pixels drawn by scene objects.
extern int gParticlesDrawnCount;
extern int gDrawnArea;

} // namespace Ember
