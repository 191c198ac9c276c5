// The whole game played the way a person plays it: the real program loop on the demo content,
// headless, driven by scripted mouse and key events and an injected clock. Each step waits for
// its screen, saves a screenshot into the tour's output folder, checks a few known pixels and
// then acts. The tour also watches the pictures, sounds and music the game asks for and its log,
// and fails on any file that is missing. It plays a copy of the content where new game opens the
// demo and whose settings offer the more-games screen, which the shipped settings leave off.
#include "framework/Slider.h"
#include "game/CreateUserDialog.h"
#include "game/OptionsDialog.h"
#include "game/SelectDifficultyDialog.h"
#include "game/UserProfile.h"
#include "scenes/shell/MainMenu.h"
#include "scenes/shell/MoreGamesDialog.h"
#include "tests/scenes/ScriptedGame.h"

namespace tour_test {

constexpr int kSplashType = 28;
const char* const kCourtyard = "data/levels/demo/courtyard/courtyard.xml";
const char* const kGatehouse = "data/levels/demo/gatehouse/gatehouse.xml";

using scenetest::Rgb;
using scenetest::Script;
using scenetest::Step;
using Game = scenetest::ScriptedGame;

// The tour plays a copy of the content where new game opens the demo and whose settings offer the
// more-games screen, which the shipped settings leave off.
class Tour : public scenetest::ScriptedGameTest {
protected:
    Tour() : ScriptedGameTest("kaldoran-tour") {}
    void SetUp() override {
        ScriptedGameTest::SetUp();
        OpenTheDemoOnNewGame();
        demoContent->Write("data/game_settings.xml", contentgen::GameSettingsXml(true));
    }
};

// Pictures that several screens show: the panel behind the menu's buttons, a menu button's face,
// the shell dialogs' navy ground and the HUD's menu tab.
constexpr Rgb kMenuPanel{27, 25, 46};
constexpr Rgb kMenuButton{55, 38, 24};
constexpr Rgb kDialogNavy{16, 25, 46};
constexpr Rgb kMenuTab{97, 60, 24};
constexpr int kOptions = COptionsDialog::kDialogId;

TEST_F(Tour, FromTheSplashScreensThroughTheMenusIntoTheDemoLevelsAndBackThenARestart) {
    double musicSet = -1.0;
    Script first;
    first.steps = {
        {"splash",
         [](Game& g) { return g.BoardType() == kSplashType && g.FramesInStep() >= 90; },
         {{{270, 375}, {50, 46, 31}}, {{100, 100}, {0, 0, 0}}},
         {}},
        // No player yet: the menu asks for one at once.
        {"new-player",
         [](Game& g) {
             return g.IsScreenFaderIdle() &&
                    g.Shown<Ember::CCreateUserDialog>(Ember::CCreateUserDialog::kDialogId);
         },
         {{{512, 440}, {30, 45, 75}}, {{100, 100}, {11, 13, 25}}},
         [](Game& g) {
             g.Type("Tess");
             g.PressReturn();
         }},
        {"menu",
         [](Game& g) { return g.OnMenu(); },
         {{{150, 300}, kMenuPanel}, {{680, 150}, {248, 224, 156}}, {{60, 560}, kMenuButton}},
         [](Game& g) { g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kOptionsButtonId)); }},
        {"options",
         [](Game& g) { return g.Shown<COptionsDialog>(kOptions); },
         {{{400, 500}, kDialogNavy}, {{511, 482}, {101, 61, 25}}},
         [&](Game& g) {
             // A click a third of the way along the music slider.
             auto* options = g.Open<COptionsDialog>(kOptions);
             Ember::Slider* music = options->GetMusicSlider();
             g.Click(music->X() + music->Width() / 3, music->Y() + music->Height() / 2);
             g.ClickWidget(options->GetOkButton());
         }},
        {"menu-after-options",
         [](Game& g) { return g.OnMenu(); },
         {{{400, 500}, {69, 59, 94}}, {{150, 300}, kMenuPanel}},
         [&](Game& g) {
             musicSet = g.GetMusicVolume();
             g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kMoreGamesButtonId));
         }},
        {"more-games",
         [](Game& g) { return g.Shown<Ember::CMoreGamesDialog>(Ember::CMoreGamesDialog::kDialogId); },
         {{{350, 410}, {12, 24, 42}},
          {{672, 260}, {142, 94, 47}},
          {{512, 470}, {11, 17, 33}},
          {{540, 582}, {115, 72, 31}}},
         [](Game& g) {
             g.ClickWidget(
                 g.Open<Ember::CMoreGamesDialog>(Ember::CMoreGamesDialog::kDialogId)->GetBackButton());
         }},
        {"menu-after-more-games",
         [](Game& g) { return g.OnMenu(); },
         {{{350, 410}, {78, 72, 100}}, {{950, 700}, {13, 11, 22}}},
         [](Game& g) { g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kPlayButtonId)); }},
        {"difficulty",
         [](Game& g) {
             return g.Shown<Ember::CSelectDifficultyDialog>(Ember::CSelectDifficultyDialog::kDialogId);
         },
         {{{400, 370}, {23, 65, 62}}, {{400, 550}, {77, 20, 22}}, {{512, 415}, {23, 34, 59}}},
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
         {{{190, 340}, {65, 59, 53}}, {{700, 110}, {77, 100, 126}}},
         [](Game& g) { g.Click(900, 40); }},
        {"courtyard",
         [](Game& g) { return g.OnLevel(kCourtyard) && g.FramesInStep() >= 240; },
         {{{700, 110}, {144, 182, 221}}, {{40, 600}, {198, 157, 93}}, {{150, 672}, kMenuTab}},
         [](Game& g) { g.Click(520, 400); }},
        // The walking scene ignores keys: Escape leaves the player where they are.
        {"gatehouse",
         [](Game& g) { return g.OnLevel(kGatehouse) && g.FramesInStep() >= 240; },
         {{{190, 200}, {180, 210, 236}}, {{100, 560}, {100, 66, 39}}, {{150, 672}, kMenuTab}},
         [](Game& g) { g.PressEscape(); }},
        // The way back to the menu is the menu tab at the HUD's left end, clicked where it is painted.
        {"gatehouse-after-escape",
         [](Game& g) { return g.FramesInStep() >= 120; },
         {{{190, 200}, {180, 210, 236}}, {{150, 672}, kMenuTab}},
         [](Game& g) {
             if (g.OnLevel(kGatehouse) && g.NoDialog()) g.Click(105, 672);
         }},
        {"options-over-board",
         [](Game& g) { return g.Shown<COptionsDialog>(kOptions); },
         {{{400, 520}, kDialogNavy}, {{190, 200}, {111, 130, 146}}, {{420, 307}, {29, 43, 71}}},
         [](Game& g) { g.ClickWidget(g.Open<COptionsDialog>(kOptions)->GetToMenuButton()); }},
        {"menu-again",
         [](Game& g) { return g.OnMenu(); },
         {{{150, 300}, kMenuPanel}, {{60, 560}, kMenuButton}},
         [](Game& g) { g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kQuitButtonId)); }},
    };
    Play(first);
    ASSERT_GT(musicSet, -1.0);

    // The game again in the same home: the player is there, and so is the music volume.
    double musicFound = -1.0;
    std::u16string playerFound;
    Script second;
    second.firstNumber = first.steps.size() + 1;
    second.steps = {
        {"restart-menu",
         [](Game& g) { return g.OnMenu(); },
         {{{150, 300}, kMenuPanel}, {{60, 560}, kMenuButton}},
         [](Game& g) { g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kOptionsButtonId)); }},
        {"restart-options",
         [](Game& g) { return g.Shown<COptionsDialog>(kOptions); },
         {{{400, 500}, kDialogNavy}},
         [&](Game& g) {
             musicFound = g.Open<COptionsDialog>(kOptions)->GetMusicSlider()->GetValue() * 100.0;
             if (Ember::CUserProfile* player = g.GetCurrentUser()) playerFound = player->GetName();
             KWindow::postQuitRequest();
         }},
    };
    log.clear();
    Play(second);
    EXPECT_NEAR(musicFound, musicSet, 1.0);
    EXPECT_EQ(playerFound, u"Tess") << "the player typed in";
    EXPECT_LT(musicSet, 90.0) << "the slider moved";
}

} // namespace tour_test
