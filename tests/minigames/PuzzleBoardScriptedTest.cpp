// The torn roll played by hand through the whole game on the generated content, entered as a saved
// game resumes: the help of the first visit is closed, every loose piece is turned upright by
// presses on its centre and dragged onto its place, the last word is closed and from the next level
// the player goes to the main menu. Screenshots go to the temporary folder
// "kaldoran-roll-puzzle-<run mark>".
#include "tests/minigames/MinigameScript.h"

#include "minigames/PuzzleBoard.h"

#include <gmock/gmock.h>

#include <cmath>

namespace puzzle_board_scripted_test {

using scenetest::Script;
using Game = scenetest::ScriptedGame;
using minigametest::CloseHelp;
using minigametest::HelpShown;

const char kRoll[] = "data/levels/ep_1/athena_roll_puzzle/athena_roll_puzzle.xml";

int PlacedCount(Ember::CPuzzleBoard& board) {
    int placed = 0;
    for (const auto& f : board.GetPuzzle()->GetFragments())
        placed += f->mPlaced;
    return placed;
}

// One move of the player once the last has played out: a press on the centre of a piece that is
// not upright, else a drag of the first loose piece from below its centre onto its place. True
// once `placed` pieces lie in their places.
bool PlayUntil(Game& g, int placed) {
    auto* board = g.Board<Ember::CPuzzleBoard>();
    if (board == nullptr || !g.NoDialog() || board->GetPuzzle() == nullptr) return false;
    if (PlacedCount(*board) >= placed) return true;
    const Ember::PuzzleFragment* loose = nullptr;
    for (const auto& f : board->GetPuzzle()->GetFragments()) {
        if (f->mPlaced) continue;
        Ember::CDrawableObject& object = *f->mObject;
        if (object.IsRotating()) return false;
        const Ember::CVector2 centre = object.GetPosition();
        if (std::fabs(Ember::NormalizeAngle(object.GetAngle())) > 1.0f) {
            g.Click(static_cast<int>(centre.x), static_cast<int>(centre.y));
            return false;
        }
        if (loose == nullptr) loose = f.get();
    }
    if (loose == nullptr) return false;
    const Ember::CVector2 centre = loose->mObject->GetPosition();
    const Ember::CVector2 from{centre.x, centre.y + 40};
    const Ember::CVector2 to{loose->mTargetX + centre.x - loose->mObject->GetTopLeft().x,
                             loose->mTargetY + centre.y - loose->mObject->GetTopLeft().y + 40};
    std::vector<scenetest::ScreenPoint> path;
    for (int i = 0; i <= 12; ++i)
        path.push_back({static_cast<int>(std::lround(from.x + (to.x - from.x) * i / 12)),
                        static_cast<int>(std::lround(from.y + (to.y - from.y) * i / 12))});
    g.Drag(path);
    return false;
}

class RollPuzzleRun : public scenetest::ScriptedGameTest {
protected:
    RollPuzzleRun() : ScriptedGameTest("kaldoran-roll-puzzle") {}
};

TEST_F(RollPuzzleRun, EveryPieceTurnedAndDraggedIntoPlaceSolvesTheRoll) {
    Game::SeedRandom(52);
    Script script;
    script.steps = minigametest::EnterSteps<Ember::CPuzzleBoard>("Rolla", kRoll);
    script.steps.insert(
        script.steps.end(),
        {
            {"start",
             [](Game& g) {
                 return g.Board<Ember::CPuzzleBoard>() != nullptr && g.NoDialog() && g.FramesInStep() >= 30;
             },
             {},
             {}},
            {"half-placed",
             [](Game& g) { return PlayUntil(g, 4); },
             {},
             [](Game& g) {
                 // Rest over a loose piece so that its turning arrows show.
                 for (const auto& f : g.Board<Ember::CPuzzleBoard>()->GetPuzzle()->GetFragments())
                     if (!f->mPlaced) {
                         const Ember::CVector2 c = f->mObject->GetPosition();
                         g.MoveTo(static_cast<int>(c.x), static_cast<int>(c.y));
                         g.Hold(30);
                         break;
                     }
             }},
            {"hover-arrows", [](Game& g) { return true; }, {}, {}},
            {"solved",
             [](Game& g) { return PlayUntil(g, 8) && g.Board<Ember::CPuzzleBoard>()->IsPuzzleSolved(); },
             {},
             {}},
            {"last-word",
             [](Game& g) { return g.Board<Ember::CPuzzleBoard>() != nullptr && HelpShown(g); },
             {},
             CloseHelp},
        });
    for (scenetest::Step& step : minigametest::LeaveSteps(kRoll))
        script.steps.push_back(step);
    for (scenetest::Step& step : script.steps)
        step.timeoutFrames = 6000;
    Play(script);
    EXPECT_THAT(solvedPuzzles.solved, testing::ElementsAre(kRoll));
}

} // namespace puzzle_board_scripted_test
