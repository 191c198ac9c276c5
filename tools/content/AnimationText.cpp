/*
 * Builds keyframe lists for still and swinging pictures and turns such lists into animation text.
 */
#include "tools/content/AnimationText.h"

#include <cstdio>

namespace contentgen {

namespace {

// Four significant digits in the C locale's form, whatever the user's locale, so runs agree.
std::string Number(double v) {
    char text[32];
    // At most 11 characters, as in -1.235e-308, so the buffer can't cut a number short.
    std::snprintf(text, sizeof text, "%.4g", v);
    return text;
}

} // namespace

std::string AnimationText(double fps, const std::vector<AnimationKey>& keys) {
    // The cast comes before the subtraction, so an empty list gives -1 instead of wrapping round.
    std::string out = std::to_string(static_cast<int>(keys.size()) - 1) + "\n" + Number(fps) + "\n";
    for (const AnimationKey& k : keys)
        out += Number(k.x) + " " + Number(k.y) + " " + Number(k.angle) + " " + Number(k.scaleX) + " " +
               Number(k.scaleY) + " " + Number(k.alpha) + "\n";
    return out;
}

AnimationKey StillKey(double scale, double alpha) {
    return {0, 0, 0, scale, scale, alpha};
}

std::vector<AnimationKey> SwingKeys(double a, int steps) {
    std::vector<AnimationKey> keys;
    for (int i = 0; i <= 4 * steps; ++i) {
        double phase = static_cast<double>(i) / (4 * steps);
        // A triangle wave, 0 to 1 to -1 to 0: with steps 2, s runs 0, 0.5, 1, 0.5, 0, -0.5, -1,
        // -0.5, 0.
        double s = phase < 0.25 ? phase * 4 : phase < 0.75 ? 2 - phase * 4 : phase * 4 - 4;
        keys.push_back({0, 0, a * s, 1, 1, 1});
    }
    return keys;
}

} // namespace contentgen
