#pragma once
// One torn piece of the roll: its scene object, where its top-left corner belongs, and whether it
// has snapped there. A piece snaps only upright and strictly closer to its place than its
// tolerance; once placed it stays placed.
namespace Ember {

class CDrawableObject;
class EmberImage;

struct PuzzleFragment {
    static constexpr float kUprightTolerance = 1.0f;
    // The turning arrows fade in or out over a third of a second.
    static constexpr float kHighlightRate = 3.0f;

    // True when the piece is now placed.
    bool TrySnap();
    // Into its place for good: white, exactly at its target, drawn without the transform.
    void Place();
    void Offset(float dx, float dy);
    void MoveToTarget();
    void UpdateHighlight(bool on);

    float mTargetX = 0.0f;
    float mTargetY = 0.0f;
    CDrawableObject* mObject = nullptr;
    bool mPlaced = false;
    int mDeviation = 6;
    float mHighlight = 0.0f;
    EmberImage* mArrowsImage = nullptr;
};

} // namespace Ember
