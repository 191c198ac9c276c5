#pragma once
// The rules of the frame that every minigame shares, without widgets or drawing: the skip
// countdown, the help that opens by itself once, the wait after the puzzle is solved and the one
// story call that leads out. A board runs the steps in every update in which the frame's timers
// run, with its puzzle between them where it needs, and does what each step answers: show the
// skip button, open the help, or call the story and leave.
namespace Ember {

class MinigameFrame {
public:
    // How the countdown treats a start at 0 or below.
    enum class SkipRule {
        // The button shows when the countdown runs out, and in every active frame once it is out.
        CountdownAndAfter,
        // Only when the countdown runs out: a countdown that starts at 0 never shows it.
        CountdownOnly,
    };

    enum class Completion { Waiting, Done, Leave };

    // `skipTime`: seconds of the countdown; `waitAfterSolving`: seconds between the solve and the
    // done flag.
    MinigameFrame(float skipTime, float waitAfterSolving, SkipRule rule = SkipRule::CountdownAndAfter);

    // One step of the countdown; true when the skip button is to be shown.
    bool StepSkipCountdown();
    // One step of the help timer; true when the help is to open now (once).
    bool StepHelp();
    // One step of the wait after solving. Done: the wait has just passed, the rest of the update is
    // to be skipped. Leave: call the story and ask for the next level now; it comes once per frame
    // object, whether or not the switch then happens.
    Completion StepCompletion(bool levelSwitchPending);

    // The puzzle is solved (by a win, the skip button or the cheat key).
    void Solve() { mSolved = true; }
    // The player asked for the help: it no longer opens by itself.
    void HelpAsked() { mShowHelp = false; }
    // The cheat key: true (and the puzzle is to be solved) only for F1 in cheat mode.
    static bool IsCheatKey(int keyCode, bool cheatMode);
    // The width of the countdown bar, 0 at the start to 115 when the countdown is out; full when
    // there is no countdown at all.
    float SkipBarWidth() const;

    float mSkipTime;
    float mWaitAfterSolving;
    SkipRule mRule;
    bool mDone = false;
    float mSkipCountdown;
    bool mShowHelp = true;
    float mHelpTimer = 0.0f;
    float mSolvedTimer = 0.0f;
    bool mSolved = false;
    // The story was called: it never runs twice for one board.
    bool mLeft = false;

    static constexpr float kHelpDelay = 0.5f;
    static constexpr float kSkipBarWidth = 115.0f;
};

} // namespace Ember
