#pragma once
// The text form of a mesh animation (".anm"), one value group a line: the index of the last
// keyframe (after an optional leading "b", the mark of files another build flagged as compiled),
// keyframes per second, one line per keyframe (x y angle scaleX scaleY alpha, later words
// optional), then optionally the triangle count, three texture-coordinate lines per triangle, and
// for each keyframe three corner lines per triangle. Missing lines leave their values at the
// defaults; numbers are read in the C locale.
#include "scene/animation/AnimationData.h"

#include <string>
#include <string_view>

namespace Ember {

// Fills everything but the path. A count past the limits, or announcing more lines than the
// bytes left could hold, refuses the whole text: the entry is then empty (no keyframes, no
// mesh), the answer false and `error` says why.
bool ParseAnimationText(std::string_view text, AnimationCacheEntry& out, std::string& error);

} // namespace Ember
