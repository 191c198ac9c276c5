// The minigame frame in the whole game, played by a script on a copy of the demo content: a probe
// board stands for one kind on a level the content writer makes, entered as a saved game resumes.
// Its help opens on the first visit, its countdown bar fills, and the skip button (or F1 in the
// developer cheat mode) leads through the next level's stand-in back to the main menu, with one
// solved puzzle for the story. Screenshots go to the temporary folder "kaldoran-minigame-frame-<run mark>".
#include "tests/scenes/ScriptedGame.h"

#include "game/HelpDialog.h"
#include "tests/minigames/MinigameScript.h"
#include "tests/minigames/ProbeLevelRun.h"

#include <gmock/gmock.h>

namespace minigame_scripted_test {

using minigametest::kProbeLevel;
using scenetest::Rgb;
using scenetest::Script;
using Game = scenetest::ScriptedGame;

class MinigameFrameRun : public minigametest::ProbeLevelRun {
protected:
    MinigameFrameRun() : ProbeLevelRun("kaldoran-minigame-frame") {}

    // A new player of that name, then the minigame entered from the menu; `solve` acts once the
    // bar is half full.
    Script Run(const char* player, std::function<void(Game&)> solve) {
        Script script;
        script.steps = {
            minigametest::NewPlayerStep(player),
            {"menu", [](Game& g) { return g.OnMenu(); }, {}, [](Game& g) { g.ResumeAt(kProbeLevel); }},
            // The first visit opens the help by itself; its button shows once it has faded in.
            {"help",
             [](Game& g) {
                 auto* help = g.Open<Ember::CHelpDialog>(Ember::CHelpDialog::kDialogId);
                 return Probe(g) != nullptr && help != nullptr && help->GetOkButton()->IsVisible() &&
                        g.FramesInStep() >= 10;
             },
             {},
             [](Game& g) {
                 Ember::CMyButton* ok =
                     g.Open<Ember::CHelpDialog>(Ember::CHelpDialog::kDialogId)->GetOkButton();
                 const int x = ok->X() + ok->Width() / 2, y = ok->Y() + ok->Height() / 2;
                 g.MoveTo(x, y);
                 g.PressAndRelease(x, y);
             }},
            // A drag and a rest on the board do nothing to the frame.
            {"bar-filling",
             [](Game& g) { return Probe(g) != nullptr && g.NoDialog() && g.FramesInStep() >= 20; },
             {},
             [](Game& g) {
                 g.Drag({{300, 300}, {340, 320}, {380, 340}, {420, 360}});
                 g.Hold(10);
             }},
            {"bar-half",
             [](Game& g) {
                 auto* board = Probe(g);
                 return board != nullptr && board->mFrame.mSkipCountdown <= board->mFrame.mSkipTime / 2;
             },
             // The bar's upper gold rail from its left end on; the empty slot near the right end.
             {{{447 + 8 + 20, 700 + 8 + 3}, {233, 207, 141}}, {{447 + 8 + 110, 700 + 8 + 3}, {12, 13, 21}}},
             solve},
            {"menu-after",
             [](Game& g) { return g.OnMenu(); },
             {},
             [](Game& g) { g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kQuitButtonId)); }},
        };
        return script;
    }
};

TEST_F(MinigameFrameRun, TheBarFillsAndTheSkipButtonLeadsThroughTheStandInToTheMenu) {
    Settings({{"show_splashes", "0"},
              {"scip_mini_game_time_casual", "4.0"},
              {"scip_mini_game_time_advanced", "4.0"}});
    Script script = Run("Tess", [](Game& g) {});
    // Once the countdown is out the skip button shows; it is pressed right where it stands.
    script.steps.insert(script.steps.end() - 1,
                        {"skip-open",
                         [](Game& g) {
                             auto* board = Probe(g);
                             return board != nullptr && board->GetSkipButton()->IsVisible();
                         },
                         {},
                         [](Game& g) {
                             Ember::CMyButton* skip = Probe(g)->GetSkipButton();
                             g.MoveTo(skip->X() + skip->Width() / 2, skip->Y() + skip->Height() / 2);
                             g.PressAndRelease(skip->X() + skip->Width() / 2, skip->Y() + skip->Height() / 2);
                         }});
    Play(script);
    EXPECT_THAT(solvedPuzzles.solved, testing::ElementsAre(kProbeLevel));
}

TEST_F(MinigameFrameRun, F1InTheCheatModeSolvesTheSame) {
    Settings({{"show_splashes", "0"},
              {"cheats_can_be_enabled", "1"},
              {"scip_mini_game_time_casual", "4.0"},
              {"scip_mini_game_time_advanced", "4.0"}});
    Script script = Run("wizards", [](Game& g) { g.PressKey(SDLK_F1); });
    Play(script, "cheat-");
    EXPECT_THAT(solvedPuzzles.solved, testing::ElementsAre(kProbeLevel));
    EXPECT_TRUE(Ember::gCheatMode);
    Ember::gCheatMode = false;
}

} // namespace minigame_scripted_test
