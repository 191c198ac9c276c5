#pragma once
// The text form of the mesh animations the tree holds (no mesh: the whole picture moves): the
// last keyframe's index, keyframes per second, then one keyframe a line. Shared by the demo's
// animations and the episodes' motions.
#include <string>
#include <vector>

namespace contentgen {

// One keyframe: offset in screen fractions, angle in degrees, scales, alpha.
struct AnimationKey {
    double x, y, angle, scaleX, scaleY, alpha;
};

std::string AnimationText(double fps, const std::vector<AnimationKey>& keys);

// A keyframe in place at a scale and alpha.
AnimationKey StillKey(double scale = 1, double alpha = 1);

// A swing of the angle between -a and a, `steps` keyframes a half swing, ending where it began.
std::vector<AnimationKey> SwingKeys(double a, int steps);

} // namespace contentgen
