#pragma once
// The light a hint lays on what it points at: a zone's highlight object, faded in by the zone while
// the hint shows it and while the zone is hovered, so it must light the thing, never hide it. The
// thing keeps its own shading under a strong tint (warm where it is dark, violet where it is
// bright, so it changes plainly on pale sand as in a dark cave), ringed by a white-hot edge and a
// dark rim. A zone laid as a box over the picture lights what is drawn there in its own shape,
// with a glow round it inside the box; only a box with next to nothing drawn in it (a stretch of
// sky, a bare wall) gets a veil of the light over its whole area.
#include "tools/content/Canvas.h"

#include <optional>

namespace contentgen {

// The margin the light's edge and rim take around the thing, on every side.
inline constexpr int kHintLightMargin = 7;

// The thing's picture lit: as large as the picture plus the margin on every side; solid where the
// thing is solid.
Canvas HintLitThing(const Canvas& thing);

// An area lit over what the picture shows there (`under`, the area's size), plus the margin on
// every side.
Canvas HintLitArea(const Canvas& under);

// What is drawn in a box of the picture lit where it stands. `scene` is what the level shows over
// the box plus the margin on every side, `drawn` the same place with only what stands on the
// ground (clear where the ground shows); `bare`, when given, the same place with nothing on the
// ground, which the light must show over as well. Nothing when too little of the box is drawn on.
std::optional<Canvas> HintLitPlace(const Canvas& scene, const Canvas& drawn, const Canvas* bare = nullptr);

} // namespace contentgen
