/*
 * Tests whether a dropped piece is close enough to its target, fixes it there, and fades its
 * arrows.
 */
#include "minigames/PuzzleFragment.h"

#include "framework/Color.h"
#include "framework/EmberAppBase.h"
#include "game/GameUtil.h"
#include "scene/board/DrawableObject.h"

#include <cmath>

namespace Ember {

bool PuzzleFragment::TrySnap() {
    // Normalised first, so that full turns do not spoil the upright test.
    mObject->NormalizeAngle();
    if (std::fabs(mObject->GetAngle()) > kUprightTolerance) return false;
    const CVector2 at = mObject->GetTopLeft();
    const float distance = std::hypot(at.x - mTargetX, at.y - mTargetY);
    // With a tolerance of 6, a piece 3 across and 4 down from its target is 5 away and snaps; at
    // exactly 6 it does not.
    if (!(static_cast<float>(mDeviation) > distance)) return false;
    Place();
    return true;
}

void PuzzleFragment::Place() {
    mPlaced = true;
    mObject->SetColor(Color(255, 255, 255, 255));
    mObject->SetTopLeft(mTargetX, mTargetY);
    mObject->SetTransformedDraw(false);
}

void PuzzleFragment::Offset(float dx, float dy) {
    mObject->Offset(dx, dy);
}

void PuzzleFragment::MoveToTarget() {
    mObject->SetTopLeft(mTargetX, mTargetY);
}

void PuzzleFragment::UpdateHighlight(bool on) {
    mHighlight = Clamp(mHighlight + (on ? kHighlightRate : -kHighlightRate) * gFrameTime, 0.0f, 1.0f);
}

} // namespace Ember
