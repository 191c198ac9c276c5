#pragma once
// One of the two particle trails of a hidden-object hint, flying in a weaving line from the hint
// button to what the hint points at: a wanted object, the cover that hides it, the objects to
// use (first one, then the other), a zone, or a point inside an open close-up.
#include "game/Vector2.h"

namespace Ember {

class CDrawableObject;
class CTransfertZone;

// What a hint points at.
struct HintTarget {
    CDrawableObject* firstObject = nullptr;
    CDrawableObject* secondObject = nullptr;
    CTransfertZone* zone = nullptr;
    // The first object is a cover to open: it blinks instead of playing the hint animation.
    bool blink = false;
    // A point inside an open close-up; with a first object and no second one, where the trail
    // goes on to after the first object.
    float pointX = 0.0f;
    float pointY = 0.0f;

    // The trail turns at the first object towards the second object or the point.
    bool HasSecondLeg() const {
        return firstObject != nullptr && (secondObject != nullptr || pointX != 0.0f || pointY != 0.0f);
    }

    bool IsEmpty() const {
        return firstObject == nullptr && secondObject == nullptr && zone == nullptr && pointX == 0.0f &&
               pointY == 0.0f;
    }
};

class HintFlight {
public:
    HintFlight(const HintTarget& target, float startX, float startY, int index);

    // Where the trail heads: the first object, else the zone's help point, else the point.
    CVector2 ResolveTarget() const;
    // With a second leg, once the trail is where the first object stood when it started, it heads
    // on to the second object or the point; true when that turn happens now.
    bool AdvanceToSecondObject();
    // The end of the second leg.
    CVector2 SecondLegEnd() const;

    int index;
    CVector2 base;
    CVector2 drawn;
    CVector2 previous;
    CVector2 target;
    // Where the first leg ends: the first object's place when the trail started, kept when the
    // object is carried away meanwhile.
    CVector2 turn;
    float elapsed = 0.0f;
    float duration = 0.0f;
    float speed = 0.0f;
    HintTarget hint;
};

} // namespace Ember
