#pragma once
// The rules of the frame that every minigame shares, without widgets or drawing: the skip
// countdown, the help that opens by itself once, the wait after the puzzle is solved and the one
// story call that leads out. A board feeds it what it sees once per update (focus, open dialogs,
// a pending level switch) and does what the frame answers: show the skip button, open the help,
// or call the story and leave. The steps are also open one by one, for boards that run their
// puzzle between them.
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

    // What the board sees in this update.
    struct Input {
        bool hasFocus = true;
        // The found-item, help or options dialog is open.
        bool modalDialogOpen = false;
        bool levelSwitchPending = false;
    };

    // What the board is to do after the update.
    struct Actions {
        bool active = false;
        bool showSkip = false;
        bool openHelp = false;
        bool callStoryAndLeave = false;
    };

    enum class Completion { Waiting, Done, Leave };

    // `skipTime`: seconds of the countdown; `waitAfterSolving`: seconds between the solve and the
    // done flag.
    MinigameFrame(float skipTime, float waitAfterSolving, SkipRule rule = SkipRule::CountdownAndAfter);

    // The whole frame of one update in the usual order.
    Actions Update(const Input& input);

    // The steps, for boards that order them their own way.
    // Whether the frame's timers run in this update.
    static bool IsActive(const Input& input) { return input.hasFocus && !input.modalDialogOpen; }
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
