// The minigame frame in the whole game, played by a script on a copy of the demo content: a probe
// board stands for one kind on a level the content writer makes, entered as a saved game resumes.
// Its help opens on the first visit, its countdown bar fills, and the skip button (or F1 in the
// developer cheat mode) leads through the next level's stand-in back to the main menu, with one
// solved puzzle for the story. Screenshots go to the temporary folder "kaldoran-minigame-frame-<run mark>".
#include "tests/scenes/ScriptedGame.h"

#include "game/HelpDialog.h"
#include "kit/KFile.h"
#include "tests/minigames/MinigameScript.h"
#include "tests/minigames/MinigameTestSupport.h"
#include "tools/content/MinigameContent.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

namespace minigame_scripted_test {

namespace fs = std::filesystem;
using scenetest::Rgb;
using scenetest::Script;
using Game = scenetest::ScriptedGame;

constexpr int kProbeType = 11; // the mirrors board, which reads its level with the shared reader
const char* const kProbeLevel = "data/levels/demo/probe_minigame/probe_minigame.xml";
const char* const kNextLevel = "data/levels/demo/probe_minigame_next/probe_minigame_next.xml";

class MinigameFrameRun : public scenetest::ScriptedGameTest {
protected:
    MinigameFrameRun() : ScriptedGameTest("kaldoran-minigame-frame") {}
    void SetUp() override {
        ScriptedGameTest::SetUp();
        mProbe = Ember::SetMinigameFactory(kProbeType, [](const std::string& path) {
            auto* board = new minigametest::ProbeBoard(path, *Ember::FindMinigameKind(kProbeType));
            return Ember::MadeBoard{board, board};
        });
        Ember::RegisterMinigameBoards();
        fs::copy(kit::GetDataRoot(), content.path(), fs::copy_options::recursive);
        contentgen::ContentWriter out(content.path());
        contentgen::WriteMinigameLevel(out, {kProbeLevel,
                                             "mirrors_minigame",
                                             {{"images/demo/gatehouse/background.jpg", 0, 0, 0}},
                                             kNextLevel});
        ASSERT_TRUE(out.ok());
        kit::SetDataRoot(content.path());
        Ember::ResetFolderCachesForTesting();
    }
    void TearDown() override {
        Ember::SetMinigameFactory(kProbeType, std::move(mProbe));
        ScriptedGameTest::TearDown();
    }
    // The game settings of the copy with these attributes' values replaced.
    void Settings(std::initializer_list<std::pair<std::string, std::string>> values) {
        const std::string path = content.file("data/game_settings.xml");
        std::ifstream in(path, std::ios::binary);
        std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        for (const auto& [name, value] : values) {
            const size_t at = settings.find(name + "=\"");
            ASSERT_NE(at, std::string::npos) << name;
            const size_t start = at + name.size() + 2;
            settings.replace(start, settings.find('"', start) - start, value);
        }
        content.write("data/game_settings.xml", settings);
    }
    static minigametest::ProbeBoard* Probe(Game& g) { return g.Board<minigametest::ProbeBoard>(); }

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

    testsupport::TempDir content;
    Ember::BoardFactory mProbe;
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
