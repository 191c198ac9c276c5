#pragma once
// The rules of the fishing: after a random wait of 3 to 8 s a fish bites and the float sinks; a
// press while it sinks hooks the fish. The player then reels it in by holding the left button,
// which bends the rod, strains the line and draws the float towards the bank, and lets go in time
// for the strain to ease, when the float drifts back. The line breaks at full strain, after 30 s
// of reeling or at the 20th press of one reeling; each break, and each catch, ends in a second of
// black before the next bite. The catch count comes from the player's profile and the third fish
// solves the board. The board moves rod, float and line and plays the sounds; this class draws
// nothing.
#include "game/Vector2.h"

namespace Ember {

class FishingLine {
public:
    enum Phase { kWaiting = 0, kBite = 1, kReeling = 2, kBroken = 3, kCaught = 4 };

    // What the float's cells do, as the board reads them.
    struct FloatCells {
        // 1 while the float sinks, -1 while it rises.
        int direction = 1;
        bool finished = false;
    };

    // What the board is to do after a step of the phase.
    struct Events {
        // The float's cells run forward: it sinks.
        bool biteBegins = false;
        // The float's cells turn back: it rises.
        bool floatRises = false;
        // The float stands still on its first cell, running forward again.
        bool biteEnds = false;
        // The break sound, the rod's break animation and the float fading out.
        bool lineBreaks = false;
        // A fish is caught: the board counts it and shows it.
        bool caught = false;
        // The help text to open (1211, 1212 or 1213), or 0.
        int helpText = 0;
        // The rod casts again and the float stands on its first cell.
        bool reset = false;
    };

    static constexpr float kFrameStep = 0.01f;
    static constexpr float kTensionMin = -15.0f;
    static constexpr float kTensionMax = 15.0f;
    static constexpr float kStruggleLimit = 30.0f;
    static constexpr int kPressLimit = 20;
    static constexpr float kBiteTime = 2.0f;
    static constexpr int kStrainHelp = 1211;
    static constexpr int kTimeHelp = 1212;
    static constexpr int kPressHelp = 1213;
    static constexpr int kFishToCatch = 3;
    static constexpr float kPivotX = 536.0f;
    static constexpr float kPivotY = 701.0f;

    // `fishCaught`: the count the profile holds.
    explicit FishingLine(int fishCaught);

    // A new wait of 3 to 8 s before the next bite.
    void NewBiteDelay();

    // The steps of an update, in the order the board runs them.
    void StepWater();
    // The reel's volume, 1 to 100: it rises while the line is strained in the reeling.
    int StepReelVolume();
    // The rod shows the catch animation (the line fades in) or another (the line is hidden).
    void StepLineAlpha(bool rodOnCatchAnimation);
    // The line's end follows the float's cell as it sinks.
    void StepBob(int floatCell);
    void StepFades();
    Events StepPhase(bool leftButtonDown, const FloatCells& floatCells, bool flightRunning);
    void StepWaves(bool leftButtonDown);
    void ClampTension();

    // A press of any button; true when it hooked the fish.
    bool Press(const FloatCells& floatCells);
    // The count after a catch, as the profile now holds it.
    void SetFishCaught(int count) { mFishCaught = count; }

    // The rod's catch animation frame for the bend, of `frameCount` frames.
    float RodFrame(int frameCount) const;
    // Where the float is drawn, with the drift of its animation (in pixels) and the waves.
    CVector2 FloatPosition(const CVector2& drift) const;

    int GetPhase() const { return mPhase; }
    float GetBiteTimer() const { return mBiteTimer; }
    // The rod's bend, -15 to 15 degrees.
    float GetTension() const { return mTension; }
    // Where a landed fish is drawn from.
    const CVector2& GetCatchPoint() const { return mCatchPoint; }
    // 0 to 1; the line breaks at 1.
    float GetStrain() const { return mStrain; }
    float GetLineAlpha() const { return mLineAlpha; }
    // The black over the screen after a break and after a catch, 0 to 1.
    float GetBreakFade() const { return mBreakFade; }
    float GetCatchFade() const { return mCatchFade; }
    // How far the line's end has gone down with the sinking float.
    float GetBobOffset() const { return mBobOffset; }
    int GetFishCaught() const { return mFishCaught; }
    int GetPressCount() const { return mPressCount; }
    bool IsSolved() const { return mSolved; }

protected:
    // Open to a derived class, so that the rules' tests can start from any phase.
    int mPhase = kWaiting;
    float mBiteDelay = 0.0f;
    float mBiteTimer = 0.0f;
    float mTension = kTensionMin;
    CVector2 mRestPoint{830.0f, 290.0f};
    CVector2 mCatchPoint{750.0f, 455.0f};
    CVector2 mFloatPoint{830.0f, 290.0f};
    float mStrain = 0.0f;
    float mLineAlpha = 1.0f;
    float mBreakFade = 0.0f;
    float mCatchFade = 0.0f;
    float mBobOffset = 0.0f;
    int mFishCaught = 0;
    bool mStrainHelpShown = false;
    bool mFailHelpShown = false;
    int mPressCount = 0;
    float mStruggleTime = 0.0f;
    float mReelVolume = 1.0f;
    float mWavePhase = 0.0f;
    float mWaveAmplitude = 0.0f;
    bool mSolved = false;

private:
    void StepReeling(bool leftButtonDown, Events& events);
    void StepBroken(Events& events);
    void StepCaught(bool flightRunning, Events& events);
    void ResetForNextBite(Events& events);
};

} // namespace Ember
