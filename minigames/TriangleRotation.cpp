/*
 * Keeps the puzzle as circle numbers standing on fixed places, so a turn moves only numbers. One
 * constant table gives the places and arrow of the triangles, the other the circles a place
 * accepts and its solution. The owner calls Turn on input and Step on updates; Step moves the
 * fades and returns the count to compare with kCorrectToWin. Numbers count from 1, array indices
 * from 0.
 */
#include "minigames/TriangleRotation.h"

#include <algorithm>

namespace Ember {

namespace {

// clang-format off
const TriangleRotation::Triangle kTriangleTable[TriangleRotation::kTriangles] = {
    {{1, 3, 2}, 1}, {{4, 2, 5}, 1}, {{2, 3, 5}, 2}, {{3, 6, 5}, 1}, {{4, 8, 7}, 1},
    {{4, 5, 8}, 2}, {{5, 9, 8}, 1}, {{5, 6, 9}, 2}, {{6, 10, 9}, 1},
};
// The two circles each place accepts (0: none), and the one the solution puts there.
const struct {
    // The solutions use each circle from 1 to 10 once and give all six accepting places a circle
    // they accept; a changed row must keep both true.
    int first, second, solution;
} kAccepted[TriangleRotation::kPlaces] = {
    {0, 0, 1}, {6, 3, 3}, {6, 8, 6}, {2, 3, 2}, {0, 0, 5}, {9, 8, 8}, {0, 0, 7}, {4, 2, 4}, {4, 9, 9}, {0, 0, 10},
};
// clang-format on

float Fade(float value, bool up, float amount) {
    return std::clamp(value + (up ? amount : -amount), 0.0f, 1.0f);
}

} // namespace

TriangleRotation::TriangleRotation(const std::array<bool, kPlaces>& present) {
    for (int i = 0; i < kPlaces; ++i)
        mPlaces[static_cast<size_t>(i)].circle = present[static_cast<size_t>(i)] ? i + 1 : 0;
    std::copy(std::begin(kTriangleTable), std::end(kTriangleTable), mTriangles.begin());
}

bool TriangleRotation::Turn(int triangle) {
    if (triangle < 1 || triangle > kTriangles) return false;
    const auto& p = mTriangles[static_cast<size_t>(triangle - 1)].places;
    Place& a = mPlaces[static_cast<size_t>(p[0] - 1)];
    Place& b = mPlaces[static_cast<size_t>(p[1] - 1)];
    Place& c = mPlaces[static_cast<size_t>(p[2] - 1)];
    if (a.circle == 0 || b.circle == 0 || c.circle == 0) return false;
    // The glows stay with the places.
    const int fromC = c.circle;
    // Written from the last place back, so no circle is lost. Triangle 1 has places 1, 3, 2: its
    // first turn sends circle 1 to place 3, circle 3 to place 2 and circle 2 to place 1.
    c.circle = b.circle;
    b.circle = a.circle;
    a.circle = fromC;
    return true;
}

bool TriangleRotation::Accepts(int place, int circle) {
    // Zero also means "none" in the table, so without this test an empty place 1 would count as
    // accepted.
    if (place < 1 || place > kPlaces || circle == 0) return false;
    const auto& accepted = kAccepted[place - 1];
    return circle == accepted.first || circle == accepted.second;
}

int TriangleRotation::Step(const std::array<bool, kPlaces>& moving, int hoveredTriangle, bool solved,
                           float seconds) {
    const float amount = kFadeRate * seconds;
    for (int t = 1; t <= kTriangles; ++t) {
        Triangle& triangle = mTriangles[static_cast<size_t>(t - 1)];
        triangle.highlight = Fade(triangle.highlight, t == hoveredTriangle && !solved, amount);
    }
    int correct = 0;
    for (int p = 1; p <= kPlaces; ++p) {
        Place& place = mPlaces[static_cast<size_t>(p - 1)];
        // For an accepted circle this cancels the rise below, so the glow holds until the glide
        // ends; for another it doubles the fall.
        if (moving[static_cast<size_t>(p - 1)]) place.glow -= amount;
        const bool accepted = Accepts(p, place.circle);
        correct += accepted ? 1 : 0;
        place.glow = Fade(place.glow, accepted, amount);
    }
    return correct;
}

bool TriangleRotation::LayOutSolution() {
    for (const Place& place : mPlaces)
        if (place.circle == 0) return false;
    for (int p = 0; p < kPlaces; ++p)
        mPlaces[static_cast<size_t>(p)].circle = kAccepted[p].solution;
    return true;
}

} // namespace Ember
