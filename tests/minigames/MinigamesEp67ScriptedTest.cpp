// The minigames of episodes 6 and 7 played through the whole game on a copy of the demo content:
// each level is entered as a saved game resumes there, the help that opens on the first visit is
// closed, the puzzle is solved by mouse input as a person would play it, the story hears of the
// solved puzzle once and the board leaves for its next level. Screenshots of the start, the
// middle and the solved screen go to the temporary folder "kaldoran-minigames-ep67-<run mark>".
#include "tests/scenes/ScriptedGame.h"

#include "game/HelpDialog.h"
#include "minigames/BowMiniGameBoard.h"
#include "minigames/DistilleryBoard.h"
#include "minigames/KeysBoard.h"
#include "minigames/TrianglesMinigameBoard.h"
#include "tests/minigames/MinigameScript.h"
#include "tests/scenes/SolidPoint.h"
#include "tools/content/BowMinigame.h"
#include "tools/content/MinigamesEp67.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <map>

namespace minigames_ep67_scripted_test {

namespace fs = std::filesystem;
using scenetest::Script;
using scenetest::Step;
using Game = scenetest::ScriptedGame;

class MinigamesEp67Run : public scenetest::ScriptedGameTest {
protected:
    MinigamesEp67Run() : ScriptedGameTest("kaldoran-minigames-ep67") {}
    void SetUp() override {
        ScriptedGameTest::SetUp();
        fs::copy(kit::GetDataRoot(), content.path(), fs::copy_options::recursive);
        const std::string path = content.file("data/game_settings.xml");
        std::ifstream in(path, std::ios::binary);
        std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const std::string splashes = "show_splashes=\"";
        const size_t at = settings.find(splashes);
        ASSERT_NE(at, std::string::npos);
        settings[at + splashes.size()] = '0';
        content.write("data/game_settings.xml", settings);
        kit::SetDataRoot(content.path());
        Ember::ResetFolderCachesForTesting();
    }

    // From the main menu: the level entered as a saved game resumes there, its help closed when it
    // opens by itself, the puzzle's own steps, and the way out through the next level.
    std::vector<Step> Visit(const std::string& level, const std::vector<Step>& puzzle, bool help = true,
                            const std::vector<Step>& arrival = {}) {
        std::vector<Step> steps = {
            {"menu", [](Game& g) { return g.OnMenu(); }, {}, [level](Game& g) { g.ResumeAt(level); }}};
        if (help)
            steps.push_back(
                {"help",
                 [level](Game& g) {
                     auto* dialog = g.Open<Ember::CHelpDialog>(Ember::CHelpDialog::kDialogId);
                     return g.OnLevel(level.c_str()) && dialog != nullptr &&
                            dialog->GetOkButton()->IsVisible() && g.FramesInStep() >= 10;
                 },
                 {},
                 [](Game& g) {
                     g.ClickWidget(g.Open<Ember::CHelpDialog>(Ember::CHelpDialog::kDialogId)->GetOkButton());
                 }});
        steps.insert(steps.end(), puzzle.begin(), puzzle.end());
        // The level switch asked for after the story call: the board's next level.
        steps.push_back({"leaving",
                         [](Game& g) {
                             auto* board = g.Board<Ember::CMinigameBoard>();
                             return board != nullptr && board->IsLevelChangePending();
                         },
                         {},
                         [this](Game& g) {
                             leftFor.push_back(g.Board<Ember::CMinigameBoard>()->GetNextLevelPath());
                             flagsWhenLeaving = g.GetCurrentUser()->GetFlags();
                         }});
        steps.push_back({"left", [level](Game& g) { return !g.OnLevel(level.c_str()); }, {}, {}});
        // What the next level shows on arrival, then back to the menu from it; the closing quit
        // comes once, after the last visit.
        steps.insert(steps.end(), arrival.begin(), arrival.end());
        const std::vector<Step> leave = minigametest::LeaveSteps(level);
        steps.insert(steps.end(), leave.begin(), leave.end() - 1);
        return steps;
    }
    // A new player, the visits, and the quit from the main menu.
    Script Around(const std::vector<std::vector<Step>>& visits) {
        Script script;
        script.steps = {minigametest::NewPlayerStep("Ithaca")};
        for (const std::vector<Step>& visit : visits)
            script.steps.insert(script.steps.end(), visit.begin(), visit.end());
        script.steps.push_back({"menu-after",
                                [](Game& g) { return g.OnMenu(); },
                                {},
                                [this](Game& g) {
                                    flagsAtEnd = g.GetCurrentUser()->GetFlags();
                                    g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kQuitButtonId));
                                }});
        return script;
    }

    testsupport::TempDir content;
    // Where each solved board asked to go.
    std::vector<std::string> leftFor;
    // The player's flags when the script ends, and right after the last story call of a solved board.
    std::map<std::string, std::string> flagsAtEnd;
    std::map<std::string, std::string> flagsWhenLeaving;
    // The close-ups the next levels opened by themselves.
    std::vector<std::string> openedOnArrival;
};

// ---- The distillery -----------------------------------------------------------------------

Ember::CDistilleryBoard* Distillery(Game& g) {
    return g.Board<Ember::CDistilleryBoard>();
}

// Picks the piece up on a solid pixel and carries it so that its corner lies just inside its
// target cell, then lays it there.
void LayPiece(Game& g, const std::string& name) {
    Ember::CDistilleryBoard* board = Distillery(g);
    const auto& pieces = board->GetPipes().Pieces();
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        if (pieces[static_cast<size_t>(i)].name != name) continue;
        const Ember::CDrawableObject* object = board->GetPieceObject(i);
        const auto [x, y] = scenetest::SolidPoint(*object);
        const Ember::CVector2 corner = object->GetTopLeft();
        const auto target = Ember::PipeGrid::TargetOf(name);
        g.Click(x, y);
        g.Click(target->column * 64 + 6 + x - static_cast<int>(corner.x),
                target->row * 64 + 6 + y - static_cast<int>(corner.y));
    }
}

void LayPieces(Game& g, size_t from, size_t to) {
    const auto& pieces = contentgen::DistilleryPieces();
    for (size_t i = from; i < to && i < pieces.size(); ++i)
        LayPiece(g, pieces[i].name);
}

TEST_F(MinigamesEp67Run, TheDistilleryIsSolvedByLayingEveryPipe) {
    const std::string level = contentgen::kDistilleryLevel;
    Script script = Around({Visit(
        level, {{"distillery-start",
                 [](Game& g) { return Distillery(g) != nullptr && g.NoDialog() && g.FramesInStep() >= 20; },
                 {},
                 [](Game& g) { LayPieces(g, 0, 5); }},
                {"distillery-middle",
                 [](Game& g) {
                     return Distillery(g) != nullptr && Distillery(g)->GetPipes().Pieces()[4].column >= 0;
                 },
                 {},
                 [](Game& g) { LayPieces(g, 5, 11); }},
                {"distillery-solved",
                 [](Game& g) { return Distillery(g) != nullptr && Distillery(g)->GetFrame().mSolved; },
                 {},
                 {}}})});
    Play(script, "distillery-");
    EXPECT_THAT(solvedPuzzles.solved, testing::ElementsAre(level));
    EXPECT_THAT(leftFor, testing::ElementsAre("data/levels/ep_6/distillery_inside/distillery_inside.xml"));
    EXPECT_EQ(flagsAtEnd["pipes_ep6_on_right_place"], "yes");
}

// ---- The triangles ------------------------------------------------------------------------

Ember::CTrianglesMinigameBoard* Triangles(Game& g) {
    return g.Board<Ember::CTrianglesMinigameBoard>();
}

// One click on the triangle once every circle rests.
Step Turn(const std::string& name, int triangle) {
    return {
        name,
        [](Game& g) { return Triangles(g) != nullptr && g.NoDialog() && !Triangles(g)->AnyCircleMoving(); },
        {},
        [triangle](Game& g) { g.ClickObject("triangle_" + std::to_string(triangle)); }};
}

TEST_F(MinigamesEp67Run, TheTrianglesAreSolvedBySixTurns) {
    const std::string level = "data/levels/ep_6/trianglesMinigame/triangles_minigame.xml";
    std::vector<Step> puzzle = {Turn("triangles-start", 3), Turn("turn-2", 3), Turn("turn-3", 6),
                                Turn("turn-4", 6), Turn("turn-5", 4)};
    // Mid-play: the last click lands while the cursor already lights that triangle's arrow.
    puzzle.push_back({"triangles-middle",
                      [](Game& g) {
                          return Triangles(g)->GetRules().GetTriangle(4).highlight >= 1.0f &&
                                 !Triangles(g)->AnyCircleMoving();
                      },
                      {},
                      [](Game& g) { g.ClickObject("triangle_4"); }});
    puzzle.push_back({"triangles-solved",
                      [](Game& g) {
                          return Triangles(g) != nullptr && Triangles(g)->GetFrame().mSolved &&
                                 !Triangles(g)->AnyCircleMoving() && g.FramesInStep() >= 40;
                      },
                      {},
                      {}});
    Script script = Around({Visit(level, puzzle)});
    Play(script, "triangles-");
    // The game takes level paths in any case.
    ASSERT_EQ(solvedPuzzles.solved.size(), 1u);
    EXPECT_TRUE(Ember::PathsEqual(solvedPuzzles.solved[0], level));
    EXPECT_THAT(leftFor, testing::ElementsAre("data/levels/ep_6/hidding_place/hidding_place.xml"));
    EXPECT_EQ(flagsWhenLeaving["need_open_hidden_doors_ep6"], "yes");
    // The hiding place, entered after the puzzle, opened its doors and took the flag.
    EXPECT_EQ(flagsAtEnd["need_open_doors_hidden_place_ep6"], "yes");
    EXPECT_EQ(flagsAtEnd["need_open_hidden_doors_ep6"], "");
}

// ---- The keys -----------------------------------------------------------------------------

Ember::CKeysBoard* Keys(Game& g) {
    return g.Board<Ember::CKeysBoard>();
}

// A wrong key tried and refused, dropped by a right click, then the right key fitted.
std::vector<Step> TryKeys(const std::string& prefix, const std::string& wrongKey,
                          const std::string& rightKey) {
    const int keyholeX = 512, keyholeY = 250;
    auto held = [](Game& g, const std::string& name) {
        return Keys(g) != nullptr && Keys(g)->GetHeldKey() != nullptr &&
               Keys(g)->GetHeldKey()->GetName() == name;
    };
    return {
        {prefix + "start",
         [](Game& g) { return Keys(g) != nullptr && g.NoDialog() && g.FramesInStep() >= 20; },
         {},
         [wrongKey](Game& g) { g.ClickObject(wrongKey); }},
        {prefix + "wrong-key-held",
         [=](Game& g) { return held(g, wrongKey) && g.FramesInStep() >= 5; },
         {},
         [=](Game& g) {
             g.MoveTo(keyholeX + 40, keyholeY + 10);
             g.Click(keyholeX, keyholeY);
         }},
        {prefix + "wrong-key-refused",
         [=](Game& g) { return held(g, wrongKey); },
         {},
         [](Game& g) { g.RightClick(700, 300); }},
        {prefix + "dropped",
         [](Game& g) {
             return Keys(g) != nullptr && Keys(g)->GetHeldKey() == nullptr && g.FramesInStep() >= 60;
         },
         {},
         [rightKey](Game& g) { g.ClickObject(rightKey); }},
        {prefix + "right-key-held",
         [=](Game& g) { return held(g, rightKey); },
         {},
         [=](Game& g) { g.Click(keyholeX, keyholeY); }},
        {prefix + "solved",
         [](Game& g) { return Keys(g) != nullptr && Keys(g)->GetFrame().mSolved && g.FramesInStep() >= 20; },
         {},
         {}},
    };
}

TEST_F(MinigamesEp67Run, BothKeysLevelsAreSolvedAndBothStoryFlagsGoOnTheSecond) {
    const std::string chest = Ember::CKeysBoard::kChestLevel, gates = Ember::CKeysBoard::kGatesLevel;
    // Back on the coast the gates' close-up opens by itself, and is closed to go on.
    const std::vector<Step> gatesCloseUp = {
        {"gates-close-up",
         [](Game& g) {
             auto* closeUp = g.Open<Ember::CCloseUpDialog>(Ember::CBaseBoard::kCloseUpDialog);
             return closeUp != nullptr && closeUp->IsFullyOpen() && g.FramesInStep() >= 20;
         },
         {},
         [this](Game& g) {
             auto* closeUp = g.Open<Ember::CCloseUpDialog>(Ember::CBaseBoard::kCloseUpDialog);
             openedOnArrival.push_back(closeUp->GetLevelXml());
             g.ClickWidget(closeUp->GetCloseButton());
         }}};
    Script script = Around({Visit(chest, TryKeys("chest-", "key_1", "key_3")),
                            // The help was shown on the first visit.
                            Visit(gates, TryKeys("gates-", "key_2", "key_5"), false, gatesCloseUp)});
    Play(script, "keys-");
    EXPECT_THAT(solvedPuzzles.solved, testing::ElementsAre(chest, gates));
    EXPECT_THAT(leftFor, testing::ElementsAre("data/levels/ep_7/penelopes_room/penelopes_room.xml",
                                              "data/levels/ep_7/itaka_coast/itaka_coast.xml"));
    EXPECT_EQ(flagsAtEnd.count("penelope_keys_minigame_started"), 0u);
    EXPECT_EQ(flagsAtEnd.count("gates_keys_minigame_started"), 0u);
    // The coast reads the flag on arrival and opens the gates' close-up.
    EXPECT_EQ(flagsWhenLeaving["need_open_gates_inc_dialog_ep7"], "yes");
    EXPECT_EQ(flagsAtEnd.count("need_open_gates_inc_dialog_ep7"), 0u);
    EXPECT_THAT(
        openedOnArrival,
        testing::ElementsAre("data/levels/ep_7/itaka_coast/gates_increase_dialog/gates_increase_dialog.xml"));
}

// ---- The bow ------------------------------------------------------------------------------

Ember::CBowMiniGameBoard* Bow(Game& g) {
    return g.Board<Ember::CBowMiniGameBoard>();
}

// With the sight's picture 64 pixels wide, aiming here keeps the sight's wobble about the hive.
constexpr int kOnHiveX = 424, kOnHiveY = 199;

// Fully drawn with the sight on the hive and a few pixels to spare, so that the sight is still
// there when the release reaches the game a frame later.
bool DrawnOntoTheHive(Game& g) {
    Ember::CBowMiniGameBoard* board = Bow(g);
    if (board == nullptr || !board->GetAim().IsPressed() || !board->GetAim().IsFullTension()) return false;
    const Ember::CVector2 s = board->GetAim().GetSight();
    return Ember::BowAim::InHiveArea({s.x - 3, s.y - 3}) && Ember::BowAim::InHiveArea({s.x + 3, s.y + 3});
}

// The button pressed once the arrow rests on the bow, held, and let go when the rules say the bow
// is fully drawn on the hive.
std::vector<Step> Shoot(int shot, const std::string& aimName, const std::string& drawnName) {
    return {{aimName,
             [shot](Game& g) {
                 Ember::CBowMiniGameBoard* board = Bow(g);
                 return board != nullptr && g.NoDialog() && board->GetAim().GetHits() == shot - 1 &&
                        !board->GetAim().IsArrowFlying() &&
                        board->FindObject("arrow")->GetAlpha() == 255.0f && g.FramesInStep() >= 20;
             },
             {},
             [](Game& g) {
                 g.MoveTo(kOnHiveX, kOnHiveY);
                 g.ButtonDown(kOnHiveX, kOnHiveY);
             }},
            {drawnName, DrawnOntoTheHive, {}, [](Game& g) { g.ButtonUp(kOnHiveX, kOnHiveY); }}};
}

TEST_F(MinigamesEp67Run, TheBowIsSolvedByThreeArrowsInTheHive) {
    const std::string level = contentgen::kBowLevel;
    std::vector<Step> puzzle = Shoot(1, "bow-start", "bow-drawn");
    for (int shot = 2; shot <= 3; ++shot) {
        const std::vector<Step> more =
            Shoot(shot, "aim-" + std::to_string(shot), "drawn-" + std::to_string(shot));
        puzzle.insert(puzzle.end(), more.begin(), more.end());
    }
    puzzle.push_back(
        {"bow-solved",
         [](Game& g) { return Bow(g) != nullptr && Bow(g)->GetFrame().mSolved && g.FramesInStep() >= 40; },
         {},
         {}});
    Script script = Around({Visit(level, puzzle)});
    Play(script, "bow-");
    EXPECT_THAT(solvedPuzzles.solved, testing::ElementsAre(level));
    EXPECT_THAT(leftFor, testing::ElementsAre("data/levels/ep_7/itaka_coast/itaka_coast.xml"));
    EXPECT_EQ(flagsWhenLeaving["need_drop_hive_ep7"], "yes");
    EXPECT_EQ(flagsWhenLeaving["need_bee_sound_coast_ep7"], "no");
}

} // namespace minigames_ep67_scripted_test
