// The whole game played the way a person plays it: the real program loop on the demo content,
// headless, driven by scripted mouse and key events and an injected clock. Each step waits for
// its screen, saves a screenshot into the tour's output folder, checks a few known pixels and
// then acts. The tour fails on any picture or sound the game asks for that is missing.
#include "framework/Slider.h"
#include "game/CreateUserDialog.h"
#include "game/OptionsDialog.h"
#include "game/SelectDifficultyDialog.h"
#include "scene/MainMenu.h"
#include "tests/scenes/ScriptedGame.h"

namespace {

constexpr int kSplashType = 28;
constexpr int kMenuType = 5;
constexpr int kWalkType = 1;
const char* const kCourtyard = "data/levels/demo/courtyard/courtyard.xml";
const char* const kGatehouse = "data/levels/demo/gatehouse/gatehouse.xml";

using scenetest::Script;
using scenetest::Step;
using Game = scenetest::ScriptedGame;

class Tour : public scenetest::ScriptedGameTest {
protected:
    Tour() : ScriptedGameTest("kaldoran-tour") {}
};

constexpr int kOptions = COptionsDialog::kDialogId;

TEST_F(Tour, FromTheSplashScreensThroughTheMenusIntoTheDemoLevelsAndBackThenARestart) {
    double musicSet = -1.0;
    Script first;
    first.steps = {
        {"splash", [](Game& g) { return g.BoardType() == kSplashType && g.FramesInStep() >= 90; }, {}, {}},
        // No player yet: the menu asks for one at once.
        {"new-player",
         [](Game& g) { return g.Shown<Ember::CCreateUserDialog>(Ember::CCreateUserDialog::kDialogId); },
         {},
         [](Game& g) {
             g.Type("Tess");
             g.PressReturn();
         }},
        {"menu",
         [](Game& g) { return g.BoardType() == kMenuType && g.NoDialog() && g.FramesInStep() >= 60; },
         {{{150, 400}, {27, 25, 46}}, {{680, 150}, {213, 193, 134}}},
         [](Game& g) { g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kOptionsButtonId)); }},
        {"options",
         [](Game& g) { return g.Shown<COptionsDialog>(kOptions); },
         {},
         [&](Game& g) {
             // A click a third of the way along the music slider.
             auto* options = g.Open<COptionsDialog>(kOptions);
             Ember::Slider* music = options->GetMusicSlider();
             g.Click(music->X() + music->Width() / 3, music->Y() + music->Height() / 2);
             g.ClickWidget(options->GetOkButton());
         }},
        {"menu-after-options",
         [](Game& g) { return g.BoardType() == kMenuType && g.NoDialog(); },
         {},
         [&](Game& g) {
             musicSet = g.GetMusicVolume();
             g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kPlayButtonId));
         }},
        {"difficulty",
         [](Game& g) {
             return g.Shown<Ember::CSelectDifficultyDialog>(Ember::CSelectDifficultyDialog::kDialogId);
         },
         {},
         [](Game& g) {
             g.ClickWidget(g.Open<Ember::CSelectDifficultyDialog>(Ember::CSelectDifficultyDialog::kDialogId)
                               ->GetCasualButton());
         }},
        {"cut-scene",
         [](Game& g) {
             return g.BoardType() == Ember::CCutSceneBoard::kBoardType && g.FramesInStep() >= 240;
         },
         {{{500, 50}, {0, 0, 0}}, {{500, 600}, {42, 77, 105}}, {{920, 540}, {222, 176, 140}}},
         [](Game& g) {
             if (auto* cut = dynamic_cast<Ember::CCutSceneBoard*>(g.GetCurrentBoardWidget()))
                 g.ClickWidget(cut->GetSkipButton());
         }},
        // The first walking scene explains itself once; a click anywhere puts the tutorial away.
        {"tutorial",
         [](Game& g) { return g.OnLevel(kCourtyard) && g.FramesInStep() >= 90; },
         {},
         [](Game& g) { g.Click(900, 40); }},
        {"courtyard",
         [](Game& g) { return g.OnLevel(kCourtyard) && g.FramesInStep() >= 240; },
         {{{700, 40}, {133, 171, 216}}, {{40, 600}, {198, 157, 93}}},
         [](Game& g) { g.Click(520, 400); }},
        {"gatehouse",
         [](Game& g) { return g.OnLevel(kGatehouse) && g.FramesInStep() >= 240; },
         {{{190, 200}, {180, 210, 236}}, {{100, 560}, {100, 66, 39}}},
         // What the board's menu button asks for: the options over the board.
         [](Game& g) { g.ShowOptionsDialog(true); }},
        {"options-over-board",
         [](Game& g) { return g.Shown<COptionsDialog>(kOptions); },
         {},
         [](Game& g) { g.ClickWidget(g.Open<COptionsDialog>(kOptions)->GetToMenuButton()); }},
        {"menu-again",
         [](Game& g) { return g.BoardType() == kMenuType && g.NoDialog() && g.FramesInStep() >= 60; },
         {},
         [](Game& g) { g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kQuitButtonId)); }},
    };
    Play(first);
    ASSERT_GT(musicSet, -1.0);

    // The game again in the same home: the player is there, and so is the music volume.
    double musicFound = -1.0;
    Script second;
    second.steps = {
        {"restart-menu",
         [](Game& g) { return g.BoardType() == kMenuType && g.NoDialog() && g.FramesInStep() >= 60; },
         {},
         [](Game& g) { g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kOptionsButtonId)); }},
        {"restart-options",
         [](Game& g) { return g.Shown<COptionsDialog>(kOptions); },
         {},
         [&](Game& g) {
             musicFound = g.Open<COptionsDialog>(kOptions)->GetMusicSlider()->GetValue() * 100.0;
             KWindow::postQuitRequest();
         }},
    };
    log.clear();
    Play(second);
    EXPECT_NEAR(musicFound, musicSet, 1.0);
    EXPECT_LT(musicSet, 90.0) << "the slider moved";
}

} // namespace
