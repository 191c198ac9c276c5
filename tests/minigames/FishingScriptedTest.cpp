// The fishing played by hand through the whole game on the demo content, entered as a saved game
// resumes: the help of the first visit is closed, then at each bite a click hooks the fish and the
// button is held and let go in turns until the fish is landed, three times, and the riverside it
// leads to shows and its options lead back to the main menu. Screenshots go to the temporary folder
// "kaldoran-fishing-<run mark>".
#include "tests/minigames/MinigameScript.h"

#include "minigames/FishingBoard.h"

#include "kit/KPicture.h"

#include <gmock/gmock.h>

namespace fishing_scripted_test {

using Ember::FishingLine;
using minigametest::FishUntil;
using minigametest::HoldButton;
using scenetest::Script;
using Game = scenetest::ScriptedGame;

const char kFishing[] = "data/levels/ep_2/fishing_mini_game/fishing_mini_game.xml";

// How high the strain gauge on the left of the screen is filled, in pixels from its bottom.
int GaugeFill(Game& g) {
    KPicture frame;
    if (!g.GetWindow()->readBackBuffer(frame)) return -1;
    constexpr int kX = 62, kBottom = 545, kHeight = 296;
    int fill = 0;
    while (fill < kHeight &&
           ((frame.pixels[static_cast<size_t>(kBottom - fill) * frame.width + kX] >> 16) & 0xFF) > 60)
        ++fill;
    return fill;
}

class FishingRun : public scenetest::ScriptedGameTest {
protected:
    FishingRun() : ScriptedGameTest("kaldoran-fishing") {}
};

TEST_F(FishingRun, ThreeFishHookedAndReeledInSolveTheBoard) {
    Game::SeedRandom(21);
    Script script;
    script.steps = minigametest::EnterSteps<Ember::CFishingBoard>("Halieus", kFishing);
    script.steps.insert(
        script.steps.end(),
        {
            {"start",
             [](Game& g) {
                 return g.Board<Ember::CFishingBoard>() != nullptr && g.NoDialog() && g.FramesInStep() >= 150;
             },
             {},
             // No strain before a fish is hooked: the gauge stands empty.
             [](Game& g) { EXPECT_EQ(GaugeFill(g), 0); }},
            {"bite",
             [](Game& g) {
                 auto* board = g.Board<Ember::CFishingBoard>();
                 return board != nullptr && board->GetLine().GetPhase() == FishingLine::kBite &&
                        board->GetLine().GetBiteTimer() > 0.6f;
             },
             {},
             [](Game& g) {
                 g.PressAndRelease(500, 400);
                 HoldButton(g, 60);
             }},
            {"reeling",
             [](Game& g) { return true; },
             {},
             // The held reel has strained the line, and the gauge shows as much.
             [](Game& g) {
                 const float strain = g.Board<Ember::CFishingBoard>()->GetLine().GetStrain();
                 EXPECT_GT(strain, 0.1f);
                 EXPECT_NEAR(GaugeFill(g), strain * 296, 8);
                 g.Hold(40);
             }},
            {"first-fish",
             [](Game& g) {
                 auto* board = g.Board<Ember::CFishingBoard>();
                 FishUntil(g, 1);
                 return board != nullptr && board->GetLine().GetFishCaught() >= 1 &&
                        board->GetLine().GetPhase() == FishingLine::kCaught && g.FramesInStep() > 1;
             },
             {},
             [](Game& g) { g.Hold(120); }},
            {"first-fish-landed", [](Game& g) { return FishUntil(g, 1); }, {}, {}},
            {"three-fish",
             [](Game& g) {
                 return FishUntil(g, 3) && g.Board<Ember::CFishingBoard>()->GetFrame().mSolved &&
                        g.FramesInStep() >= 60;
             },
             {},
             {}},
        });
    for (scenetest::Step& step : minigametest::LeaveSteps(kFishing))
        script.steps.push_back(std::move(step));
    for (scenetest::Step& step : script.steps)
        step.timeoutFrames = 6000;
    Play(script);
    EXPECT_THAT(solvedPuzzles.solved, testing::ElementsAre(kFishing));
}

} // namespace fishing_scripted_test
