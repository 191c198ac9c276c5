#pragma once
// The light a hint lays on what it points at: a zone's highlight object, faded in by the zone while
// the hint shows it (and while the zone is hovered). It covers the thing itself, tinted with the
// hint's light under a white-hot edge and a dark rim: where the picture is dark the light is a pale
// violet, where it is bright a deep one, so the place changes clearly from the first moments of the
// light's fade-in on pale sand as in a dark cave. A zone that is a plain area of the picture (a
// way out) is lit over its whole box.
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
