#pragma once
// The rules of the bow, without drawing: holding the button in the aim area draws the bow while the
// bow, its arrow and the sight wobble and the scene zooms in; a release shoots the arrow at the
// sight, 75 pixels low unless the bow was fully drawn; an arrow whose target lies in the hive area
// hits, and the third hit solves the puzzle. The board feeds it the mouse once per update and turns
// its state into the objects' places, the zoom and the sounds.
#include "framework/Rect.h"
#include "game/Vector2.h"

namespace Ember {

class BowAim {
public:
    // Its width reaches far past the screen's right edge: on screen it is everything right of
    // x = 200 and above y = 420.
    static constexpr Rect kAimArea{200, 0, 6050, 420};
    static constexpr Rect kHiveArea{375, 145, 35, 45};
    static constexpr float kRestWobble = 10.0f;
    static constexpr float kDrawnWobble = 40.0f;
    static constexpr float kSightWobble = 40.0f;
    static constexpr float kMaxOffset = 30.0f;
    static constexpr float kFullDraw = 100.0f;
    // How far a shot from a bow not fully drawn falls below the sight.
    static constexpr float kDrop = 75.0f;
    static constexpr int kHitsToWin = 3;
    static constexpr float kZoomIn = 1.3f;
    static constexpr float kZoomInStep = 0.01f;
    static constexpr float kZoomOutStep = 0.02f;
    static constexpr float kZoomCentreX = 400.0f;
    static constexpr float kZoomCentreY = 161.0f;
    // The tension sound's volume grows and falls by this much per update, within 1 to 100.
    static constexpr float kVolumeStep = 2.5f;
    static constexpr float kMinVolume = 1.0f;
    static constexpr float kMaxVolume = 100.0f;
    // A flying arrow shrinks to this scale at its target.
    static constexpr float kFarScale = 0.1f;

    // What a release did.
    struct Shot {
        bool leaves = false;
        CVector2 target;
        // The target lies in the hive area.
        bool hit = false;
    };

    // The aim starts where the mouse is when the board is built.
    explicit BowAim(CVector2 mouseAtStart);

    static bool InAimArea(int x, int y) { return kAimArea.Contains(x, y); }
    // Whether the hive area holds the point, each coordinate truncated.
    static bool InHiveArea(CVector2 point);
    // The part of the bow's offset that follows the aim, before the wobble.
    static CVector2 AimOffset(CVector2 aim);
    // The flying arrow's scale: 1 at the start of the shot, 0.1 at its target. A shot shorter than
    // a pixel is at its target already.
    static float FlightScale(CVector2 position, CVector2 target, CVector2 shotStart);
    static bool IsShotTooShort(CVector2 target, CVector2 shotStart);

    // One update with the mouse there and the sight picture's size; true when the draw starts from
    // a slack bow, so that its sound plays.
    bool Update(int mouseX, int mouseY, int sightWidth, int sightHeight);
    void Press();
    // The button comes up with the mouse there; `arrowReady` when the arrow rests fully faded in
    // on the bow, which stands at `arrowPosition`.
    Shot Release(int mouseX, int mouseY, bool arrowReady, CVector2 arrowPosition);
    // The button counts as up without a shot: a puzzle solved under a held button no longer draws
    // the bow, whose release it will not hear.
    void Lift() { mPressed = false; }
    // The flying arrow has reached its target; true when it hit the hive.
    bool Land();

    bool IsSolved() const { return mHits >= kHitsToWin; }
    int GetHits() const { return mHits; }
    bool IsPressed() const { return mPressed; }
    bool IsFullTension() const { return mFullTension; }
    bool IsArrowFlying() const { return mArrowFlying; }
    CVector2 GetTension() const { return mTension; }
    CVector2 GetAim() const { return mAim; }
    CVector2 GetSight() const { return mSight; }
    CVector2 GetTarget() const { return mTarget; }
    CVector2 GetShotStart() const { return mShotStart; }
    CVector2 GetZoom() const { return mZoom; }
    // Where the bow and the resting arrow stand, from their places at rest.
    CVector2 GetOffset() const { return mOffset; }
    float GetWobble() const { return mWobble; }
    float GetPhaseX() const { return mPhaseX; }
    float GetPhaseY() const { return mPhaseY; }
    float GetTensionVolume() const { return mTensionVolume; }

private:
    float mPhaseX = 0.0f;
    float mPhaseY = 0.0f;
    CVector2 mAim;
    float mWobble = kRestWobble;
    CVector2 mZoom{1.0f, 1.0f};
    bool mPressed = false;
    bool mFullTension = false;
    CVector2 mTension;
    bool mArrowFlying = false;
    CVector2 mTarget;
    CVector2 mSight;
    int mHits = 0;
    CVector2 mShotStart;
    float mTensionVolume = 1.0f;
    CVector2 mOffset;
};

} // namespace Ember
