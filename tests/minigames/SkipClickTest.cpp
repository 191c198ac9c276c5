// The skip button takes the player's first click, however the hand makes it: a pointer resting on
// the bar as the button shows, a pointer that arrives with the press, a press without any move,
// a press and release in one frame, a click on the picture's corners, a double click. A press made
// before the button shows (on the full-looking bar, or held down while it shows) does not skip,
// and leaves the button ready for the next click. First on the widget manager, frame by frame;
// then in the whole game, with SDL's events and the help dialog fading out over the board.
#include "tests/minigames/MinigameTestSupport.h"

#include "framework/WidgetManager.h"
#include "game/HelpDialog.h"
#include "kit/KWindow.h"
#include "tests/kit/SdlEvents.h"
#include "tests/minigames/MinigameScript.h"
#include "tests/minigames/ProbeLevelRun.h"

namespace skip_click_test {

using minigametest::MinigameBoardTest;
using minigametest::ProbeBoard;

// One thing the hand or the game does; points are relative to the skip button's top-left corner.
struct Act {
    enum Kind { kMove, kDown, kDoubleDown, kUp, kFrames, kUntilShown } kind;
    int x = 0, y = 0;
};

Act Move(int x, int y) {
    return {Act::kMove, x, y};
}
Act Down(int x, int y) {
    return {Act::kDown, x, y};
}
// The second press of a double click: the kit hands it on after the plain press.
Act DoubleDown(int x, int y) {
    return {Act::kDoubleDown, x, y};
}
Act Up(int x, int y) {
    return {Act::kUp, x, y};
}
Act Frames(int n) {
    return {Act::kFrames, n, 0};
}
// Frames until the frame in which the skip button shows.
Act UntilShown() {
    return {Act::kUntilShown};
}

struct SequenceCase {
    const char* name;
    std::vector<Act> acts;
    // Whether the sequence skips the puzzle; when it does not, a plain click after it must.
    bool skips;
};

class SkipClickSequence : public MinigameBoardTest, public ::testing::WithParamInterface<SequenceCase> {
protected:
    void Run(ProbeBoard& board, const std::vector<Act>& acts) {
        const int x0 = board.GetSkipButton()->X(), y0 = board.GetSkipButton()->Y();
        for (const Act& act : acts) {
            switch (act.kind) {
            case Act::kMove:
                manager.HandleMouseMotion(x0 + act.x, y0 + act.y);
                break;
            case Act::kDown:
                manager.OnMouseDown(x0 + act.x, y0 + act.y, 1);
                break;
            case Act::kDoubleDown:
                manager.OnMouseDown(x0 + act.x, y0 + act.y, 2);
                break;
            case Act::kUp:
                manager.OnMouseUp(x0 + act.x, y0 + act.y, 1);
                break;
            case Act::kFrames:
                for (int i = 0; i < act.x; ++i)
                    manager.UpdateFrame();
                break;
            case Act::kUntilShown:
                for (int i = 0; i < 100 && !board.GetSkipButton()->IsVisible(); ++i)
                    manager.UpdateFrame();
                ASSERT_TRUE(board.GetSkipButton()->IsVisible());
                break;
            }
        }
    }
};

TEST_P(SkipClickSequence, TheFirstClickOnTheShownButtonSkips) {
    // No help opens by itself; the countdown is out in 20 frames.
    profile.SetFlag("mirrors_help_was_shown_ep3", "yes");
    Ember::gCurrentSkipTime = 0.2f;
    WriteLevel();
    auto board = Enter();
    Run(*board, GetParam().acts);
    EXPECT_EQ(board->GetFrame().mSolved, GetParam().skips);
    if (GetParam().skips) return;
    ASSERT_TRUE(board->GetSkipButton()->IsVisible());
    Run(*board, {Frames(1), Down(65, 22), Up(65, 22)});
    EXPECT_TRUE(board->GetFrame().mSolved) << "the click after the sequence";
}

const int kW = 130, kH = 40; // the fixture's skip button picture

INSTANTIATE_TEST_SUITE_P(
    , SkipClickSequence,
    ::testing::Values(
        SequenceCase{"PointerRestsOnTheBarAsTheButtonShows",
                     {Move(65, 22), UntilShown(), Frames(5), Down(65, 22), Up(65, 22)},
                     true},
        SequenceCase{
            "PointerArrivesWithThePress", {UntilShown(), Move(65, 22), Down(65, 22), Up(65, 22)}, true},
        SequenceCase{"PressWithoutAnyMove", {UntilShown(), Down(65, 22), Up(65, 22)}, true},
        SequenceCase{"PressAndReleaseAFrameApart", {UntilShown(), Down(65, 22), Frames(1), Up(65, 22)}, true},
        SequenceCase{"TopLeftCorner", {UntilShown(), Down(0, 0), Up(0, 0)}, true},
        SequenceCase{"BottomRightCorner", {UntilShown(), Down(kW - 1, kH - 1), Up(kW - 1, kH - 1)}, true},
        SequenceCase{"DoubleClick",
                     {UntilShown(), Down(65, 22), Up(65, 22), Down(66, 22), DoubleDown(66, 22), Up(66, 22)},
                     true},
        SequenceCase{"MovedWithinTheButtonWhileDown",
                     {UntilShown(), Down(65, 22), Move(70, 25), Move(100, 30), Up(100, 30)},
                     true},
        // Too early: the bar is still filling.
        SequenceCase{"ClickOnTheBarBeforeTheButtonShows",
                     {Move(65, 22), Frames(15), Down(65, 22), Up(65, 22), UntilShown()},
                     false},
        SequenceCase{"PressedBeforeTheButtonShowsReleasedAfter",
                     {Move(65, 22), Frames(15), Down(65, 22), UntilShown(), Frames(2), Up(65, 22)},
                     false},
        // A press taken back by leaving the button before the release.
        SequenceCase{
            "DraggedOffBeforeTheRelease", {UntilShown(), Down(65, 22), Move(65, -30), Up(65, -30)}, false}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

} // namespace skip_click_test

namespace skip_click_run {

using Game = scenetest::ScriptedGame;
using minigametest::kProbeLevel;
using scenetest::Script;
using testsupport::ButtonEvent;

void Push(SDL_Event event) {
    SDL_PushEvent(&event);
}

// A probe board on a level of its own, a skip countdown of two seconds and no splash screens.
class SkipClickRun : public minigametest::ProbeLevelRun {
protected:
    SkipClickRun() : ProbeLevelRun("kaldoran-skip-click") {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProbeLevelRun::SetUp());
        Settings({{"show_splashes", "0"},
                  {"scip_mini_game_time_casual", "2.0"},
                  {"scip_mini_game_time_advanced", "2.0"}});
    }
    static bool SkipShown(Game& g) {
        return Probe(g) != nullptr && Probe(g)->GetSkipButton()->IsVisible() && g.NoDialog();
    }

    // The minigame entered and its first help closed; then `steps`; then the puzzle is to be
    // skipped within a second, and the game is closed.
    void Play(std::vector<scenetest::Step> steps) {
        Script script;
        script.steps = {
            minigametest::NewPlayerStep("Tess"),
            {"menu", [](Game& g) { return g.OnMenu(); }, {}, [](Game& g) { g.ResumeAt(kProbeLevel); }},
            {"help",
             [](Game& g) { return Probe(g) != nullptr && minigametest::HelpShown(g); },
             {},
             minigametest::CloseHelp},
        };
        script.steps.insert(script.steps.end(), steps.begin(), steps.end());
        script.steps.push_back({"skipped",
                                [](Game& g) { return Probe(g) != nullptr && Probe(g)->GetFrame().mSolved; },
                                {},
                                [](Game&) { KWindow::postQuitRequest(); },
                                100});
        ScriptedGameTest::Play(script);
    }

    static constexpr int kX = 447 + 65, kY = 700 + 22;
};

// The pointer rests on the bar while it fills; once the button shows in its place, a press and a
// release come without a move between, in one frame, as the system sends a still hand's click.
TEST_F(SkipClickRun, AStillHandsClickOnTheButtonThatShowedUnderThePointer) {
    Play({{"rest",
           [](Game& g) { return Probe(g) != nullptr && g.NoDialog(); },
           {},
           [](Game& g) { g.MoveTo(kX, kY); }},
          {"skip-shown", SkipShown, {}, [](Game&) {
               Push(ButtonEvent(true, SDL_BUTTON_LEFT, kX, kY));
               Push(ButtonEvent(false, SDL_BUTTON_LEFT, kX, kY));
           }}});
}

// The help dialog is modal until it has faded out: a click on the skip button while it shrinks
// does not reach the button, and the click after it is gone skips.
TEST_F(SkipClickRun, AClickWhileTheHelpFadesOutIsTakenByItAndTheNextOneSkips) {
    Play({{"skip-shown", SkipShown, {}, [](Game& g) { g.ClickWidget(Probe(g)->GetHowToPlayButton()); }},
          {"help-again",
           minigametest::HelpShown,
           {},
           [](Game& g) {
               minigametest::CloseHelp(g);
               g.Hold(5);
               g.PressAndRelease(kX, kY);
           }},
          {"help-gone",
           [](Game& g) { return Probe(g) != nullptr && g.NoDialog(); },
           {},
           [](Game& g) {
               EXPECT_FALSE(Probe(g)->GetFrame().mSolved) << "the click under the fading help";
               g.PressAndRelease(kX, kY);
           }}});
}

} // namespace skip_click_run
