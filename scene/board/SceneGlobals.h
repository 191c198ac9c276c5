#pragma once
// Process-wide values of the scene layer: the board camera that scene objects and mesh animations
// apply when drawn, the help line's and the toolbar's constants, and the debug counters of the
// board's statistics overlay.
#include "game/Vector2.h"

namespace Ember {

// Pixels added to the positions of camera-affected objects.
extern CVector2 gCameraOffset;
// Zoom factors and the screen point that stays fixed under the zoom.
extern CVector2 gCameraScale;
extern CVector2 gCameraScaleCentre;

// Seconds a help-line text stays before the strip slides away.
constexpr float gHelpLineShowTime = 7.0f;
// The y offset at which the walking scene keeps the toolbar hidden below the screen.
constexpr float gToolbarHideOffset = 80.0f;

// Cleared by every board draw: particles rendered, and pixels drawn by scene objects.
extern int gParticlesDrawnCount;
extern int gDrawnArea;

} // namespace Ember
