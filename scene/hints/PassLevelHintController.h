#pragma once
// One press of the walking board's hint button: chooses the next pass-level hint, turns it into
// a target on screen (the board, the close-up open over it, or, when the target is elsewhere, a
// walk hint toward it), lays the path of points that the hint trail follows from the hint button
// to the target and at the end highlights the target. The walking board creates one per trail,
// moves its guide point along the path each update and deletes it when the trail has arrived.
#include <deque>

#include "game/PassLevelMoveHint.h"
#include "game/PassLevelTakeHint.h"
#include "game/PassLevelUseHint.h"
#include "game/Vector2.h"

namespace Ember {

class CPassLevelHintController {
public:
    // The path starts at (x, y).
    CPassLevelHintController(float x, float y);
    ~CPassLevelHintController();
    CPassLevelHintController(const CPassLevelHintController&) = delete;
    CPassLevelHintController& operator=(const CPassLevelHintController&) = delete;

    // Chooses the next hint and lays its path; true when the target was elsewhere and a walk hint
    // was made, false otherwise (also without a hint, which leaves the current hint null).
    bool PrepareHint();
    // The move slot becomes the current hint, named "generated_walk_hint", on the current level's
    // zone toward the target level when the routes know one.
    void MakeWalkHint(const std::string& targetLevel);
    // In the episode-6 distillery, points at the barrel while it still blocks the way.
    void AdjustDistilleryHint();
    // Appends the path points of the current hint and aims the first segment.
    void BuildPath();
    // Highlights the current hint's target; nothing when it cannot be found.
    void ShowTarget();
    // The take hint's game text shown instead of a trail; -1 when the current hint is not the
    // take slot. Needs a current hint.
    int GetTakeHintText() const;

    CPassLevelBaseHint* GetCurrentHint() const { return currentHint; }

    // The trail's state, which the walking board reads and moves each update.
    CVector2 guidePoint;
    CVector2 trailPoint;
    CVector2 previousTrailPoint;
    // The unit vector of the current segment.
    CVector2 direction{1.0f, 0.0f};
    // +1 or -1: the side the trail bends to on the current segment.
    int side = 1;
    // Pixels per update step.
    float step;
    float segmentTime = 0.0f;
    // The segment's length divided by (step × 100).
    float segmentDuration = 1.0f;
    // Still to reach, in order.
    std::deque<CVector2> pathPoints;

    // The chosen hint is copied into the slot of its kind, so erasing or reloading the hint lists
    // does not touch a trail under way.
    CPassLevelUseHint useSlot;
    CPassLevelMoveHint moveSlot;
    CPassLevelTakeHint takeSlot;

private:
    // One of the three slots, or null.
    CPassLevelBaseHint* currentHint = nullptr;
};

} // namespace Ember
