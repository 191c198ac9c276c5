#pragma once
// The light a hint lays on what it points at: a zone's highlight object, faded in by the zone while
// the hint shows it and while the zone is hovered, so it must light the thing, never hide it. The
// thing keeps its own shading under a strong tint (warm where it is dark, violet where it is
// bright, so it changes plainly on pale sand as in a dark cave), ringed by a white-hot edge and a
// dark rim. A zone that is a plain area of the picture (a way out) gets a veil of the light over
// its whole box.
#include "tools/content/Canvas.h"

namespace contentgen {

// The margin the light's edge and rim take around the thing, on every side.
inline constexpr int kHintLightMargin = 7;

// The thing's picture lit: as large as the picture plus the margin on every side; solid where the
// thing is solid.
Canvas HintLitThing(const Canvas& thing);

// An area lit over what the picture shows there (`under`, the area's size), plus the margin on
// every side.
Canvas HintLitArea(const Canvas& under);

} // namespace contentgen
