#include "minigames/DoorRings.h"

#include "minigames/AngleDrag.h"

#include <algorithm>

namespace Ember {

namespace DoorRings {

namespace {
// Per update step: the light's change and the rings' shrink.
constexpr float kLightStep = 3.0f;
constexpr float kPressStep = 0.0015f;
} // namespace

float StartAngle() {
    return AngleDrag::StartAngle();
}

bool Snaps(float angle, float deviation) {
    return AngleDrag::ClicksUpright(angle, deviation);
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
