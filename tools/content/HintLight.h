#pragma once
// The light a hint lays on what it points at: a zone's highlight object, faded in by the zone while
// the hint shows it and while the zone is hovered, so it must light the thing, never hide it. The
// thing keeps its own shading under a see-through tint of one colour, ringed by a solid edge along
// its outline and a glow that hugs it, both pale over dark ground and dark over bright ground, so
// they are seen from the first moments of the fade-in. The light follows the thing wherever it is
// drawn, past the zone's box too; only a box with next to nothing drawn in it (a stretch of sky, a
// bare wall) gets a veil of the light over its whole area.
#include "tools/content/Canvas.h"

#include <optional>

namespace contentgen {

// The room the light takes round what it lights, on every side of its picture: enough for the
// edge and the widest glow with its fading tail.
inline constexpr int kHintLightMargin = 56;

// A box inside a light's picture.
struct LitBox {
    int x = 0, y = 0, w = 0, h = 0;
};

// What is drawn lit where it stands. `scene` is what the level shows over the light's place (the
// things lit and the margin round them), `drawn` the same place with only the things lit (clear
// elsewhere), `box` the zone's box in it, which the light must change plainly; `bare`, when
// given, the same place with nothing on the ground, which the light must show over as well.
Canvas HintLitShape(const Canvas& scene, const Canvas& drawn, const LitBox& box,
                    const Canvas* bare = nullptr);

// The same, but nothing when too little of the box is drawn on: the box is then lit as an area.
std::optional<Canvas> HintLitPlace(const Canvas& scene, const Canvas& drawn, const LitBox& box,
                                   const Canvas* bare = nullptr);

// An area lit over what the picture shows there (`under`, the area's size), plus the margin on
// every side. `things`, when given (the area's size too), is what little is drawn there, which
// keeps its own shading under the light.
Canvas HintLitArea(const Canvas& under, const Canvas* things = nullptr);

} // namespace contentgen
