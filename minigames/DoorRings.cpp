#include "minigames/DoorRings.h"

#include "framework/TwisterRandom.h"

#include <algorithm>

namespace Ember {

namespace DoorRings {

namespace {
// Per update step: the light's change and the rings' shrink.
constexpr float kLightStep = 3.0f;
constexpr float kPressStep = 0.0015f;
} // namespace

float StartAngle() {
    return RandomFloat(260.0f) + 50.0f;
}

bool Snaps(float angle, float deviation) {
    return angle > 360.0f - deviation || angle < deviation;
}

float StepLight(float alpha, bool upright, bool held) {
    alpha += upright && !held ? kLightStep : -kLightStep;
    return std::clamp(alpha, 0.0f, 1.0f);
}

float StepPress(float scale) {
    return std::max(scale - kPressStep, kPressedScale);
}

} // namespace DoorRings

} // namespace Ember
