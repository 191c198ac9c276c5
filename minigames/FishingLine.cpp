/*
 * Runs a fishing game as a state machine stepped in slices of 0.01: waiting, bite, reeling, then
 * broken or caught, and back to waiting. StepPhase moves between the phases, except that Press
 * takes a bite into reeling, and it reports what happened through an Events value built anew each
 * step. Strain, struggle time and press count decide whether reeling ends in a break. The volume,
 * fades and waves are stepped separately and only read the phase.
 */
#include "minigames/FishingLine.h"

#include "framework/TwisterRandom.h"
#include "game/GameUtil.h"

#include <cmath>

namespace Ember {

namespace {

constexpr float kTwoPi = 6.28318530718f;

float StepDown(float value) {
    return Max(value - FishingLine::kFrameStep, 0.0f);
}

float StepUp(float value) {
    return Min(value + FishingLine::kFrameStep, 1.0f);
}

} // namespace

FishingLine::FishingLine(int fishCaught) : mFishCaught(fishCaught) {
    NewBiteDelay();
}

void FishingLine::NewBiteDelay() {
    mBiteDelay = RandomFloat(5.0f) + 3.0f;
}

void FishingLine::StepWater() {
    mWavePhase += 3.0f * kFrameStep;
    // Taking off one whole turn instead of going back to zero keeps the sine in FloatPosition
    // continuous.
    if (mWavePhase > kTwoPi) mWavePhase -= kTwoPi;
}

int FishingLine::StepReelVolume() {
    mReelVolume += mPhase == kReeling && mStrain > 0.2f ? 1.0f : -1.0f;
    mReelVolume = Clamp(mReelVolume, 1.0f, 100.0f);
    return static_cast<int>(mReelVolume);
}

void FishingLine::StepLineAlpha(bool rodOnCatchAnimation) {
    if (rodOnCatchAnimation)
        mLineAlpha += kFrameStep;
    else
        mLineAlpha = 0.0f;
    mLineAlpha = Clamp(mLineAlpha, 0.0f, 1.0f);
}

void FishingLine::StepBob(int floatCell) {
    MoveTowards(&mBobOffset, static_cast<float>(floatCell * 3 - 15), 1.0f);
}

void FishingLine::StepFades() {
    // Each fade sinks only outside its own phase, or it would cancel the StepUp that StepBroken or
    // StepCaught makes there.
    if (mPhase != kBroken) mBreakFade = StepDown(mBreakFade);
    if (mPhase != kCaught) mCatchFade = StepDown(mCatchFade);
}

FishingLine::Events FishingLine::StepPhase(bool leftButtonDown, const FloatCells& floatCells, bool flightRunning) {
    Events events;
    switch (mPhase) {
    case kWaiting:
        mStruggleTime = 0.0f;
        mPressCount = 0;
        if (mBiteDelay > 0.0f) {
            mBiteDelay -= kFrameStep;
            if (mBiteDelay <= 0.0f) {
                events.biteBegins = true;
                mPhase = kBite;
            }
        } else {
            // A hooked fish leaves the delay used up and ResetForNextBite does not renew it, so
            // the first waiting step after a break or a catch draws a new one here.
            NewBiteDelay();
        }
        break;
    case kBite:
        mBiteTimer += kFrameStep;
        if (mBiteTimer > kBiteTime) {
            if (floatCells.direction != -1) {
                // Sent again on each step until the board reports direction -1; only then can a
                // finished animation end the bite.
                events.floatRises = true;
            } else if (floatCells.finished) {
                mPhase = kWaiting;
                NewBiteDelay();
                mBiteTimer = 0.0f;
                events.biteEnds = true;
            }
        }
        break;
    case kReeling:
        StepReeling(leftButtonDown, events);
        break;
    case kBroken:
        StepBroken(events);
        break;
    case kCaught:
        StepCaught(flightRunning, events);
        break;
    default:
        break;
    }
    return events;
}

void FishingLine::StepReeling(bool leftButtonDown, Events& events) {
    mStruggleTime += kFrameStep;
    if (leftButtonDown) {
        mTension += 0.3f;
        MovePointTowards(&mFloatPoint, mCatchPoint.x, mCatchPoint.y, 0.3f);
        // From 0, about 167 held steps reach full strain, while 50 released steps ease it all
        // away.
        mStrain += 0.006f;
    } else {
        mTension -= 0.45f;
        mStrain -= 0.02f;
        MovePointTowards(&mFloatPoint, mRestPoint.x, mRestPoint.y, 0.06f);
    }
    mStrain = Clamp(mStrain, 0.0f, 1.0f);
    ClampTension();
    // The catch is tested only while no limit is reached, so a step that meets both breaks the
    // line.
    if (mStrain < 1.0f && mStruggleTime < kStruggleLimit && mPressCount < kPressLimit) {
        const CVector2 d = mFloatPoint - mCatchPoint;
        if (std::sqrt(d.x * d.x + d.y * d.y) < 0.1f) {
            mPhase = kCaught;
            events.caught = true;
        }
        return;
    }
    mPhase = kBroken;
    events.lineBreaks = true;
}

void FishingLine::StepBroken(Events& events) {
    if (mStrain == 1.0f) mLineAlpha = StepDown(mLineAlpha);
    // After a break by time or presses this goes on at once; after one by strain alone it waits
    // until the line's alpha is 0. Time and press count must keep their values until the black is
    // full, as they are tested again on each step.
    if (mStruggleTime < kStruggleLimit && mPressCount < kPressLimit && mLineAlpha != 0.0f) return;
    if (!mStrainHelpShown && mStrain == 1.0f) {
        mStrainHelpShown = true;
        events.helpText = kStrainHelp;
    } else if (mStruggleTime >= kStruggleLimit && !mFailHelpShown) {
        mFailHelpShown = true;
        events.helpText = kTimeHelp;
    } else if (mPressCount >= kPressLimit && !mFailHelpShown) {
        mFailHelpShown = true;
        events.helpText = kPressHelp;
    }
    mBreakFade = StepUp(mBreakFade);
    if (mBreakFade < 1.0f) return;
    ResetForNextBite(events);
    mStruggleTime = 0.0f;
    mLineAlpha = 1.0f;
    mPressCount = 0;
}

void FishingLine::StepCaught(bool flightRunning, Events& events) {
    if (flightRunning) return;
    if (mFishCaught >= kFishToCatch) {
        mSolved = true;
        return;
    }
    mCatchFade = StepUp(mCatchFade);
    if (mCatchFade < 1.0f) return;
    ResetForNextBite(events);
    mLineAlpha = 0.0f;
}

void FishingLine::ResetForNextBite(Events& events) {
    events.reset = true;
    mStrain = 0.0f;
    mFloatPoint = mRestPoint;
    mPhase = kWaiting;
    mTension = kTensionMin;
    mFailHelpShown = false;
    mBiteTimer = 0.0f;
}

void FishingLine::StepWaves(bool leftButtonDown) {
    // Reeling with the button held matches neither branch and leaves the waves as they are.
    if (mPhase == kBite || (mPhase == kReeling && !leftButtonDown))
        mWaveAmplitude += 0.05f;
    else if (mPhase != kReeling)
        mWaveAmplitude -= 0.2f;
    mWaveAmplitude = Clamp(mWaveAmplitude, 0.0f, 15.0f);
}

void FishingLine::ClampTension() {
    mTension = Clamp(mTension, kTensionMin, kTensionMax);
}

bool FishingLine::Press(const FloatCells& floatCells) {
    if (mPhase == kBite && floatCells.direction == 1) {
        mPhase = kReeling;
        return true;
    }
    if (mPhase == kReeling) ++mPressCount;
    return false;
}

float FishingLine::RodFrame(int frameCount) const {
    // Tension 0 with 31 frames gives 15 / 30 * 30, frame 15; the two ends of the range give frames
    // 0 and 30.
    return (mTension - kTensionMin) / (kTensionMax - kTensionMin) * static_cast<float>(frameCount - 1);
}

CVector2 FishingLine::FloatPosition(const CVector2& drift) const {
    return {mFloatPoint.x + drift.x + std::sin(mWavePhase) * mWaveAmplitude, mFloatPoint.y + drift.y};
}

} // namespace Ember
