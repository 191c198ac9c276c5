#include "minigames/AngleDrag.h"

#include "framework/TwisterRandom.h"

#include <algorithm>
#include <cmath>

namespace Ember {

namespace {

float Dot(const CVector2& a, const CVector2& b) {
    return a.x * b.x + a.y * b.y;
}

float AcosDegrees(float dot) {
    // Rounding can put the product of two unit vectors a hair outside the cosine's range.
    return std::acos(std::clamp(dot, -1.0f, 1.0f)) * 180.0f / 3.14159265358979f;
}

} // namespace

CVector2 AngleDrag::Direction(const CVector2& centre, const CVector2& point) {
    return (point - centre).GetNormalized();
}

float AngleDrag::Turn(const CVector2& from, const CVector2& to) {
    const float turn = AcosDegrees(Dot(from, to));
    // `to` turned a quarter clockwise on the screen (y grows downwards): when `from` lies on its far
    // side, the pointer went clockwise and the angle falls.
    const CVector2 side(-to.y, to.x);
    return AcosDegrees(Dot(from, side)) > 90.0f ? -turn : turn;
}

float AngleDrag::Wrap(float angle) {
    while (angle < 0.0f)
        angle += 360.0f;
    while (angle > 360.0f)
        angle -= 360.0f;
    return angle;
}

void AngleDrag::Begin(const CVector2& centre, const CVector2& pointer, float angle) {
    Aim(centre, pointer);
    mLastSoundAngle = angle;
}

void AngleDrag::Aim(const CVector2& centre, const CVector2& pointer) {
    mDirection = Direction(centre, pointer);
}

float AngleDrag::StartAngle() {
    return RandomFloat(260.0f) + 50.0f;
}

bool AngleDrag::ClicksUpright(float angle, float tolerance) {
    return angle > 360.0f - tolerance || angle < tolerance;
}

AngleDrag::Step AngleDrag::Move(const CVector2& centre, const CVector2& pointer, float angle) {
    Step step;
    step.angle = angle;
    const CVector2 now = Direction(centre, pointer);
    if ((now - mDirection).GetLength() < kLeastStep) return step;
    step.moved = true;
    step.angle = Wrap(angle + Turn(mDirection, now));
    mDirection = now;
    if (std::fabs(mLastSoundAngle - step.angle) > kSoundEvery) {
        mLastSoundAngle = step.angle;
        step.soundDue = true;
    }
    return step;
}

} // namespace Ember
