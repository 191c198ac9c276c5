#pragma once
// The compiled form of a mesh animation that the per-user animation cache keeps, so that a text
// file is parsed once per installation rather than at every start. Little-endian:
//
//   "KANM", format version (uint32), source size (uint64), source modification time in
//   nanoseconds (int64), source path length (uint32) and bytes, fps (float32), triangle
//   count T (int32), keyframe count K (int32); K keyframes of x, y, scaleX, scaleY, angle, alpha
//   (float32 each) and a corner count (int32, always 3 × T) with that many x, y pairs; a
//   texture-coordinate count (int32, always 3 × T) with that many u, v pairs. Nothing follows.
//
// A compiled form is trusted only for the very source it was made from (same path, size and
// modification time); anything else about it that is not exactly as written means: parse the
// source again.
#include "scene/animation/AnimationData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ember {

// What identifies the source file a compiled form was made from.
struct CompiledAnimationSource {
    std::string path; // as it lies on disk
    uint64_t size = 0;
    int64_t modifiedNs = 0;
};

std::string EncodeCompiledAnimation(const CompiledAnimationSource& source, const AnimationCacheEntry& data);

// Fills everything of `out` but the path. False, with `out` left empty, unless the bytes are a
// whole, well-formed compiled form of exactly that source within the limits.
bool DecodeCompiledAnimation(std::string_view bytes, const CompiledAnimationSource& source,
                             AnimationCacheEntry& out);

} // namespace Ember
