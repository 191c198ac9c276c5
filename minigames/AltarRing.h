#pragma once
// The rules of the altar: eleven numbered stone signs (2 to 12) on a ring of twelve places and
// four places outside it. A sign is dragged towards a free neighbouring place and goes there; the
// puzzle is won when the signs stand 2 to 12 clockwise with the bottom place free. The signs
// travel along the ring by 0.7 degrees a frame and slide to an outer place by 3.5 pixels a frame.
#include "game/Vector2.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace Ember {

class AltarRing {
public:
    // n -> a number in [0, n).
    using Random = std::function<int32_t(int32_t)>;

    static constexpr int kPlaceCount = 16;
    static constexpr int kRingPlaces = 12;
    static constexpr int kShuffleSwaps = 100;
    // The place left free by the win, where sign 1 shows.
    static constexpr int kFreePlace = 6;
    static constexpr float kRadius = 245.0f;
    static constexpr float kCentreX = 512.0f;
    static constexpr float kCentreY = 392.0f;
    // A drag moves nothing until it is longer than this, and only towards a free neighbour
    // within this angle (radians) of its direction.
    static constexpr float kDragStart = 15.0f;
    static constexpr float kDragAngle = 0.45f;
    static constexpr float kTurnStep = 0.7f;
    static constexpr float kSlideStep = 3.5f;

    struct Place {
        float x, y;
        // Degrees on the ring; an outer place has its ring neighbour's.
        float angle;
        // The number of the sign on it, 0 when free.
        int sign;
    };

    // Signs 2 to 12 on the ring places 1 to 11, place 0 and the outer places free.
    AltarRing();

    // Swaps the signs of two ring places drawn at random (possibly the same, possibly free),
    // kShuffleSwaps times.
    void Shuffle(const Random& random);
    // The free neighbour a drag from the sign on `place` by (dx, dy) takes it to; -1 for none.
    int DragTarget(int place, float dx, float dy) const;
    // The sign moves to the other place (the two swap what they hold).
    void Move(int from, int to);
    // Signs 7 to 12 on places 0 to 5 and signs 2 to 6 on places 7 to 11.
    bool IsWon() const;
    // The won layout at once.
    void LayOutSolved();

    const Place& GetPlace(int index) const { return mPlaces[static_cast<size_t>(index)]; }
    // The place holding the sign, or -1.
    int FindSign(int sign) const;
    // The neighbours of a place, in the order a drag tries them.
    static const std::vector<int>& Neighbours(int place);
    // The sign the won layout puts on the place; 0 for a free one.
    static int SolvedSign(int place);
    // The point of the ring where a sign turned to the object angle stands.
    static CVector2 RingPoint(float objectAngle);

    // Where a sign stands and how it is turned.
    struct Pose {
        float angle;
        CVector2 position;
    };
    // One frame of the sign's way to the place: along the ring while its angle differs from the
    // place's, else straight to the place's centre. Without animation it is turned at once.
    static Pose StepSign(Pose pose, const Place& place, bool animate);

private:
    std::array<Place, kPlaceCount> mPlaces{};
};

} // namespace Ember
