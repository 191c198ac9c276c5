#pragma once
// The data of one mesh animation as its file gives it: keyframes of position offset, scale,
// angle and alpha, with optional mesh corners, and the texture coordinates that every keyframe's
// mesh shares. Positions and corners are fractions of the 1024 × 768 logical screen.
#include <string>
#include <vector>

namespace Ember {

struct AnimationPoint {
    float x = 0.0f;
    float y = 0.0f;
};

struct AnimationKeyframe {
    float x = 0.0f, y = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float angle = 0.0f; // degrees, 0..360, already turned the screen's way
    float alpha = 1.0f;
    // Three corners per triangle, relative to the anchor; every keyframe of a loaded animation
    // holds exactly three per triangle.
    std::vector<AnimationPoint> points;
};

// One loaded animation in the process-wide cache; `path` is the path exactly as it was asked for.
struct AnimationCacheEntry {
    std::string path;
    float fps = 15.0f;
    std::vector<AnimationKeyframe> keyframes;
    std::vector<AnimationPoint> uvs; // three per triangle
    int triangleCount = 0;
};

// Limits on what an animation file may announce; a file past them is refused.
constexpr int kMaxAnimationKeyframes = 10000;
// Mesh corners of one keyframe, and texture coordinates.
constexpr int kMaxAnimationPoints = 10000;

} // namespace Ember
