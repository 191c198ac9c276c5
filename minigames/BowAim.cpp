/*
 * Turns the mouse and button into the state of the bow, the sight and the shot. Update runs the
 * continuous part: it moves the aim after the mouse, then derives the bow's offset and the sight
 * from that aim and two shared wobble phases. Release freezes the sight as the target, and Land
 * later judges that same target and counts the hit. Between the two, mArrowFlying blocks a second
 * shot.
 */
#include "minigames/BowAim.h"

#include "framework/EmberAppBase.h"
#include "game/GameUtil.h"

#include <cmath>

namespace Ember {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kAimLeft = static_cast<float>(BowAim::kAimArea.x);
constexpr float kAimRight = static_cast<float>(BowAim::kAimArea.x + BowAim::kAimArea.width);
constexpr float kAimTop = static_cast<float>(BowAim::kAimArea.y);
constexpr float kAimBottom = static_cast<float>(BowAim::kAimArea.y + BowAim::kAimArea.height);

// Restarts at 0 after a full turn, where the sine is near 0 as well, so the wobble shows no
// visible jump.
float AdvancePhase(float phase, float step) {
    return phase > kTwoPi ? 0.0f : phase + step;
}

} // namespace

BowAim::BowAim(CVector2 mouseAtStart) : mAim(mouseAtStart) {}

bool BowAim::InHiveArea(CVector2 point) {
    return kHiveArea.Contains(TruncateToPixel(point.x), TruncateToPixel(point.y));
}

// A fifth of the distance from the area's centre, held within 30 either way: an aim at y = 310
// lies 100 below the centre 210 and gives 20.
CVector2 BowAim::AimOffset(CVector2 aim) {
    const float centreX = (kAimLeft + kAimRight) / 2, centreY = (kAimTop + kAimBottom) / 2;
    return {Clamp((aim.x - centreX) / 5, -kMaxOffset, kMaxOffset),
            Clamp((aim.y - centreY) / 5, -kMaxOffset, kMaxOffset)};
}

bool BowAim::IsShotTooShort(CVector2 target, CVector2 shotStart) {
    return (target - shotStart).GetLength() < 1.0f;
}

float BowAim::FlightScale(CVector2 position, CVector2 target, CVector2 shotStart) {
    // Keeps the division below away from a length of zero. Otherwise, halfway along the shot the
    // scale is 0.1 + 0.9 * 0.5 = 0.55.
    if (IsShotTooShort(target, shotStart)) return kFarScale;
    return kFarScale +
           (1.0f - kFarScale) * (target - position).GetLength() / (target - shotStart).GetLength();
}

bool BowAim::Update(int mouseX, int mouseY, int sightWidth, int sightHeight) {
    const bool drawing = mPressed && InAimArea(mouseX, mouseY);
    if (mArrowFlying || drawing)
        MovePointTowards(&mZoom, kZoomIn, kZoomIn, kZoomInStep);
    else
        MovePointTowards(&mZoom, 1.0f, 1.0f, kZoomOutStep);

    // The x phase runs twice as fast as the y phase, so the wobble swings sideways twice for each
    // swing up and down.
    mPhaseX = AdvancePhase(mPhaseX, 2 * gFrameTime);
    mPhaseY = AdvancePhase(mPhaseY, gFrameTime);

    MoveTowards(&mWobble, drawing ? kDrawnWobble : kRestWobble, 1.0f);
    MoveTowards(&mAim.x, static_cast<float>(mouseX), 1.0f);
    mAim.x = Clamp(mAim.x, kAimLeft, kAimRight);
    MoveTowards(&mAim.y, static_cast<float>(mouseY), 1.0f);
    mAim.y = Clamp(mAim.y, kAimTop, kAimBottom);
    const CVector2 aimOffset = AimOffset(mAim);
    mOffset = {aimOffset.x + mWobble * std::sin(mPhaseX), aimOffset.y + mWobble * std::sin(mPhaseY)};

    bool startSound = false;
    if (drawing) {
        // Has to be read before the tension grows below, or a slack bow would never be seen.
        startSound = mTension.x == 0.0f && mTension.y == 0.0f;
        // One unit per update, so a slack bow needs 100 updates to be fully drawn.
        mTension = {Clamp(mTension.x + 1, 0.0f, kFullDraw), Clamp(mTension.y + 1, 0.0f, kFullDraw)};
    } else {
        mTension = {Clamp(mTension.x - 1, 0.0f, kFullDraw), Clamp(mTension.y - 1, 0.0f, kFullDraw)};
    }
    mFullTension = mTension.x >= kFullDraw && mTension.y >= kFullDraw;

    mSight = {Clamp(kSightWobble * std::sin(mPhaseX) + mAim.x - static_cast<float>(sightWidth / 2), kAimLeft,
                    kAimRight),
              Clamp(kSightWobble * std::sin(mPhaseY) + mAim.y - static_cast<float>(sightHeight / 2), kAimTop,
                    kAimBottom)};

    mTensionVolume =
        Clamp(mTensionVolume + (mFullTension ? kVolumeStep : -kVolumeStep), kMinVolume, kMaxVolume);
    return startSound;
}

void BowAim::Press() {
    mPressed = true;
    mFullTension = false;
}

BowAim::Shot BowAim::Release(int mouseX, int mouseY, bool arrowReady, CVector2 arrowPosition) {
    mPressed = false;
    Shot shot;
    if (!mArrowFlying && InAimArea(mouseX, mouseY) && arrowReady) {
        mTension = {};
        mTarget = mSight;
        mArrowFlying = true;
        mShotStart = arrowPosition;
        // Full tension must be read before it is cleared below. A sight at y = 90 on a half-drawn
        // bow sends the arrow to 165, within the hive's height.
        if (!mFullTension) mTarget.y += kDrop;
        shot = {true, mTarget, InHiveArea(mTarget)};
    }
    mFullTension = false;
    return shot;
}

bool BowAim::Land() {
    const bool hit = InHiveArea(mTarget);
    if (hit) ++mHits;
    mArrowFlying = false;
    // The button may have been held during the flight and built up tension again; the next draw
    // starts slack.
    mTension = {};
    return hit;
}

} // namespace Ember
