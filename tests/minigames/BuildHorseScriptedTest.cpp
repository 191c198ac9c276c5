// The wooden horse built by hand through the whole game on the generated content, entered as a saved
// game resumes: the help of the first visit is closed, then the part of each open outline is
// picked up, carried over its outline and put down, stage after stage, until the horse stands;
// the closing scene plays and the player goes on to the main menu. Screenshots go to the temporary
// folder "kaldoran-build-horse-<run mark>".
#include "tests/minigames/MinigameScript.h"

#include "minigames/BuildHorseBoard.h"
#include "tests/scenes/SolidPoint.h"

#include <gmock/gmock.h>

namespace build_horse_scripted_test {

using scenetest::Script;
using Game = scenetest::ScriptedGame;

const char kHorse[] = "data/levels/ep_1/build_horse/build_horse.xml";

int PlacedCount(const Ember::CBuildHorseBoard& board) {
    int placed = 0;
    for (const char* part : {"part_01", "part_02", "part_03", "part_04", "part_11", "part_13", "part_16"})
        placed += board.FindObject(std::string(part) + "_on_right_place") != nullptr;
    return placed;
}

// Where the part of the first open outline is picked up, and where the mouse lays it over that
// outline; false while there is none or its outline still fades in.
bool NextCarry(Game& g, scenetest::ScreenPoint& from, scenetest::ScreenPoint& to) {
    auto* board = g.Board<Ember::CBuildHorseBoard>();
    if (board == nullptr || !g.NoDialog() || board->GetStages().GetHeld() != nullptr ||
        board->GetStages().GetStage().empty())
        return false;
    const std::string outlineName = board->GetStages().GetStage().front();
    Ember::CDrawableObject* outline = board->FindObject(outlineName);
    Ember::CDrawableObject* part =
        board->FindObject(outlineName.substr(0, outlineName.find("_contour")) + "_to_take");
    if (outline == nullptr || part == nullptr || outline->IsFadingIn()) return false;
    const auto [x, y] = scenetest::SolidPoint(*part);
    const Ember::CVector2 shift = outline->GetPosition() - part->GetPosition();
    from = {x, y};
    to = {x + static_cast<int>(shift.x), y + static_cast<int>(shift.y)};
    return true;
}

// One part carried and put down once the last has played out; true once `placed` parts stand.
bool PlayUntil(Game& g, int placed) {
    auto* board = g.Board<Ember::CBuildHorseBoard>();
    if (board == nullptr) return false;
    if (PlacedCount(*board) >= placed) return true;
    scenetest::ScreenPoint from{}, to{};
    if (!NextCarry(g, from, to)) return false;
    g.Click(from.x, from.y);
    g.Click(to.x, to.y);
    return false;
}

class BuildHorseRun : public scenetest::ScriptedGameTest {
protected:
    BuildHorseRun() : ScriptedGameTest("kaldoran-build-horse") {}
};

TEST_F(BuildHorseRun, EveryPartCarriedOntoItsOutlineBuildsTheHorse) {
    Script script;
    scenetest::ScreenPoint drop{};
    script.steps = minigametest::EnterSteps<Ember::CBuildHorseBoard>("Epeius", kHorse);
    script.steps.insert(
        script.steps.end(),
        {
            {"start",
             [](Game& g) {
                 scenetest::ScreenPoint from{}, to{};
                 return g.FramesInStep() >= 30 && NextCarry(g, from, to);
             },
             {},
             // The first part held over its outline, to see the glow.
             [&drop](Game& g) {
                 scenetest::ScreenPoint from{};
                 NextCarry(g, from, drop);
                 g.Click(from.x, from.y);
                 // Off its place a little, so that the outline's glow shows round it.
                 g.MoveTo(drop.x + 30, drop.y - 30);
                 g.Hold(40);
             }},
            {"held-over-outline",
             [](Game& g) { return true; },
             {},
             [&drop](Game& g) { g.Click(drop.x, drop.y); }},
            {"half-built", [](Game& g) { return PlayUntil(g, 4); }, {}, [](Game& g) { g.Hold(60); }},
            {"half-built-settled", [](Game& g) { return true; }, {}, {}},
            {"built",
             [](Game& g) {
                 auto* board = g.Board<Ember::CBuildHorseBoard>();
                 return PlayUntil(g, 7) && board->GetFrame().mSolved && g.FramesInStep() >= 60;
             },
             {},
             {}},
        });
    for (scenetest::Step& step : minigametest::LeaveSteps(kHorse))
        script.steps.push_back(step);
    for (scenetest::Step& step : script.steps)
        step.timeoutFrames = 6000;
    Play(script);
    EXPECT_THAT(solvedPuzzles.solved, testing::ElementsAre(kHorse));
}

} // namespace build_horse_scripted_test
