#pragma once
// The text form of a mesh animation (".anm"), one value group a line: the index of the last
// keyframe (after an optional leading "b", the mark of files another build flagged as compiled),
// keyframes per second, one line per keyframe (x y angle scaleX scaleY alpha, later words
// optional), then optionally the triangle count, three texture-coordinate lines per triangle, and
// for each keyframe three corner lines per triangle. Missing lines leave their values at the
// defaults; numbers are read in the C locale.
#include "scene/animation/AnimationData.h"

#include <optional>
#include <string>
#include <string_view>

namespace Ember {

// The first damaged place of a text that still reads: a number that is not finite (read as
// missing) or lies outside int's range (held at its end), a word with no number at its front
// (read as 0: bytes that are no animation read so, as one keyframe of zeros), a keyframe line
// without its two first values, or a text that ends inside the keyframes or the mesh (the rest
// read as missing).
struct AnimationTextFault {
    // Where: "frame line", "fps line", "keyframe 3", "triangle line", "texture corner 2",
    // "keyframe 1 corner 5".
    std::string element;
    // Which value there: "last keyframe", "fps", "x", "y", "angle", "scale x", "scale y", "alpha",
    // "triangle count", "u", "v".
    std::string attribute;
    // The word as written; empty when the value is missing.
    std::string value;
    bool cutShort = false;
    // The value holds no number: it read as 0.
    bool noNumber = false;
    // Where a value beyond int's range was held; none when it read as missing.
    std::optional<double> heldAt;
};

// Fills everything but the path. A count past the limits, or announcing more lines than the
// bytes left could hold, refuses the whole text: the entry is then empty (no keyframes, no
// mesh), the answer false and `error` says why. When `fault` is given, it receives the first
// damaged place of a text that reads (its element stays empty when there is none).
bool ParseAnimationText(std::string_view text, AnimationCacheEntry& out, std::string& error,
                        AnimationTextFault* fault = nullptr);

} // namespace Ember
