/*
 * Advances a minigame board's shared timers by gFrameTime and answers each step with a value the
 * board acts on. The skip and help timers run from the start, while the completion timer moves
 * only after Solve(). Completion answers Done once and Leave in a later step at the earliest.
 */
#include "minigames/MinigameFrame.h"

#include "framework/EmberAppBase.h"
#include "game/GameUtil.h"
#include "kit/KInputEvent.h"

namespace Ember {

MinigameFrame::MinigameFrame(float skipTime, float waitAfterSolving, SkipRule rule)
    : mSkipTime(skipTime), mWaitAfterSolving(waitAfterSolving), mRule(rule), mSkipCountdown(skipTime) {}

bool MinigameFrame::StepSkipCountdown() {
    if (mSkipCountdown > 0) {
        mSkipCountdown = Max(mSkipCountdown - gFrameTime, 0.0f);
        // Max clamps to exactly 0, so the comparison is true in the one step that uses up the
        // countdown: 0.01 left and a frame of 0.02 give 0.
        return mSkipCountdown == 0.0f;
    }
    return mRule == SkipRule::CountdownAndAfter;
}

bool MinigameFrame::StepHelp() {
    mHelpTimer += gFrameTime;
    if (mHelpTimer > kHelpDelay && mShowHelp) {
        mShowHelp = false;
        return true;
    }
    return false;
}

MinigameFrame::Completion MinigameFrame::StepCompletion(bool levelSwitchPending) {
    if (!mSolved) return Completion::Waiting;
    mSolvedTimer += gFrameTime;
    if (mSolvedTimer <= mWaitAfterSolving) return Completion::Waiting;
    if (!mDone) {
        mDone = true;
        return Completion::Done;
    }
    // Without a usable next level no switch ever becomes pending; the story must not run again.
    if (levelSwitchPending || mLeft) return Completion::Waiting;
    mLeft = true;
    return Completion::Leave;
}

bool MinigameFrame::IsCheatKey(int keyCode, bool cheatMode) {
    return cheatMode && keyCode == K_VK_F1;
}

float MinigameFrame::SkipBarWidth() const {
    if (mSkipTime <= 0) return kSkipBarWidth;
    // With a skip time of 10 and 4 left the bar is (1 - 0.4) * 115 = 69 wide.
    return (1.0f - mSkipCountdown / mSkipTime) * kSkipBarWidth;
}

} // namespace Ember
