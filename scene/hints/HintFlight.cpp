/*
 * Holds the course and timing of one hint trail: the constructor fixes the first target and the
 * flight time, and AdvanceToSecondObject later swaps the target at the turn.
 */
#include "scene/hints/HintFlight.h"

#include "game/StartupData.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/TransfertZone.h"

namespace Ember {

HintFlight::HintFlight(const HintTarget& target, float startX, float startY, int index)
    : index(index), base(startX, startY), drawn(startX, startY), previous(startX, startY), hint(target) {
    this->target = ResolveTarget();
    turn = this->target;
    speed = gGameSettings.fly_hint_speed;
    // Pixels per second: the speed is per update, a hundred updates a second.
    const float perSecond = speed * 100.0f;
    // The duration then stays 0, which ends the flight on its first update.
    if (perSecond <= 0) return;
    if (hint.HasSecondLeg()) {
        // At speed 5, or 500 pixels a second, legs of 300 and 200 pixels take 0.6 + 0.4 = 1
        // second.
        duration = (turn - base).GetLength() / perSecond + (SecondLegEnd() - turn).GetLength() / perSecond;
    } else {
        duration = (this->target - base).GetLength() / perSecond;
    }
}

CVector2 HintFlight::ResolveTarget() const {
    if (hint.firstObject != nullptr) return hint.firstObject->GetPosition();
    if (hint.zone != nullptr) return hint.zone->GetHelpPoint();
    return CVector2(hint.pointX, hint.pointY);
}

bool HintFlight::AdvanceToSecondObject() {
    if (!hint.HasSecondLeg()) return false;
    if (!(base == turn) || !(target == turn)) return false;
    const CVector2 end = SecondLegEnd();
    // A point where the object stands is no second leg.
    if (hint.secondObject == nullptr && end == turn) return false;
    // Read at the turn, so a second object that has moved since the start is still met, though the
    // duration is not recomputed.
    target = end;
    return true;
}

CVector2 HintFlight::SecondLegEnd() const {
    if (hint.secondObject != nullptr) return hint.secondObject->GetPosition();
    return CVector2(hint.pointX, hint.pointY);
}

} // namespace Ember
