/*
 * Keeps which sign stands on which place, tells where a drag may take a sign, and computes the
 * frames of its travel. Places count clockwise from the top, 0 to 11 on the ring and 12 to 15
 * outside it; the neighbour table and the solved layout rest on this numbering. Move trusts its
 * arguments, so a caller first gets the place from DragTarget and drops a -1. Signs change places
 * at once there, while StepSign only works out a pose.
 */
#include "minigames/AltarRing.h"

#include "game/GameUtil.h"

#include <algorithm>
#include <cmath>

namespace Ember {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// The angle has to match the ring place it joins (120 is place 4, 300 is place 10), so that
// StepSign slides a sign between the two without turning it.
struct OuterPlace {
    float x, y, angle;
};
const OuterPlace kOuter[4] = {{519.0f, 57.0f, 0.0f}, {798.0f, 565.0f, 120.0f}, {219.0f, 554.0f, 240.0f},
                              {220.0f, 230.0f, 300.0f}};

} // namespace

AltarRing::AltarRing() {
    for (int i = 0; i < kRingPlaces; ++i) {
        const float angle = 30.0f * static_cast<float>(i);
        // Object angles run against place angles, hence the minus: place 3 at 90 degrees gives x =
        // 512 + 245 = 757, y = 392.
        const CVector2 centre = RingPoint(-angle);
        mPlaces[static_cast<size_t>(i)] = {centre.x, centre.y, angle, i == 0 ? 0 : i + 1};
    }
    for (int i = 0; i < 4; ++i)
        mPlaces[static_cast<size_t>(kRingPlaces + i)] = {kOuter[i].x, kOuter[i].y, kOuter[i].angle, 0};
}

const std::vector<int>& AltarRing::Neighbours(int place) {
    static const std::vector<std::vector<int>> table = {
        {11, 1, 12}, {2, 0}, {3, 1}, {4, 2}, {5, 3, 13}, {6, 4}, {7, 5}, {8, 6},
        {9, 7, 14},  {10, 8}, {11, 9, 15}, {0, 10}, {0}, {4}, {8}, {10}};
    static const std::vector<int> none;
    return place >= 0 && place < kPlaceCount ? table[static_cast<size_t>(place)] : none;
}

CVector2 AltarRing::RingPoint(float objectAngle) {
    const float a = objectAngle * kDegrees;
    return {kCentreX - kRadius * std::sin(a), kCentreY - kRadius * std::cos(a)};
}

void AltarRing::Shuffle(const Random& random) {
    for (int i = 0; i < kShuffleSwaps; ++i) {
        const int a = random(kRingPlaces), b = random(kRingPlaces);
        // Swapping keeps every sign on exactly one place, which IsWon relies on.
        std::swap(mPlaces[static_cast<size_t>(a)].sign, mPlaces[static_cast<size_t>(b)].sign);
    }
}

int AltarRing::DragTarget(int place, float dx, float dy) const {
    const float length = std::hypot(dx, dy);
    // Written as a negation so that a NaN length is refused too; past it the divisions by length
    // cannot meet zero.
    if (place < 0 || place >= kPlaceCount || !(length > kDragStart)) return -1;
    const float ux = dx / length, uy = dy / length;
    const Place& from = GetPlace(place);
    for (int neighbour : Neighbours(place)) {
        const Place& to = GetPlace(neighbour);
        if (to.sign != 0) continue;
        const float vx = to.x - from.x, vy = to.y - from.y;
        const float v = std::hypot(vx, vy);
        // Rounding may carry the product of two unit vectors just past 1.
        const float dot = std::clamp((vx * ux + vy * uy) / v, -1.0f, 1.0f);
        // Dragging 20 pixels straight up from place 0 makes about 0.08 radians with the way to
        // place 12, so 12 is returned when free.
        if (std::acos(dot) < kDragAngle) return neighbour;
    }
    return -1;
}

void AltarRing::Move(int from, int to) {
    std::swap(mPlaces[static_cast<size_t>(from)].sign, mPlaces[static_cast<size_t>(to)].sign);
}

int AltarRing::SolvedSign(int place) {
    if (place >= 0 && place < kFreePlace) return place + 7;
    if (place > kFreePlace && place < kRingPlaces) return place - 5;
    return 0;
}

// The free place needs no test: once the eleven signs stand on their own places, none is left for
// it.
bool AltarRing::IsWon() const {
    for (int place = 0; place < kRingPlaces; ++place)
        if (place != kFreePlace && GetPlace(place).sign != SolvedSign(place)) return false;
    return true;
}

void AltarRing::LayOutSolved() {
    for (int place = 0; place < kPlaceCount; ++place)
        mPlaces[static_cast<size_t>(place)].sign = SolvedSign(place);
}

// Several places may hold 0, so asking for it gives -1.
int AltarRing::FindSign(int sign) const {
    for (int place = 0; place < kPlaceCount; ++place)
        if (sign != 0 && GetPlace(place).sign == sign) return place;
    return -1;
}

AltarRing::Pose AltarRing::StepSign(Pose pose, const Place& place, bool animate) {
    const float target = -place.angle;
    if (NormalizeAngle(pose.angle) == NormalizeAngle(target)) {
        if (pose.position.x != place.x || pose.position.y != place.y)
            MovePointTowards(&pose.position, place.x, place.y, kSlideStep);
        return pose;
    }
    float working = NormalizeAngle(target);
    if (animate) {
        working = pose.angle;
        RotateTowards(&working, target, kTurnStep);
    }
    pose.angle = working;
    // Taking the position from the angle keeps a turning sign on the circle; the slide to an outer
    // place waits until the angles agree.
    pose.position = RingPoint(working);
    return pose;
}

} // namespace Ember
