// The minigames of episode 5 played by hand through the whole game on the demo content, each
// entered as a saved game resumes there: the help of the first visit is closed, the puzzle is
// played to its end with the mouse, the story hears of the solve once, the board asks for its
// next level and the game goes on from there back to the main menu. Screenshots of the start, the
// play and the solve go to the temporary folder "kaldoran-minigames-ep5-<run mark>".
#include "tests/minigames/MinigameScript.h"

#include "minigames/AidsAltarBoard.h"
#include "minigames/AidsTempleDoorsBoard.h"
#include "minigames/UntangleBoard.h"
#include "tools/content/MinigamesEp5.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <map>

namespace minigames_ep5_scripted_test {

using scenetest::Script;
using scenetest::Step;
using Game = scenetest::ScriptedGame;

class MinigamesEp5Run : public scenetest::ScriptedGameTest {
protected:
    MinigamesEp5Run() : ScriptedGameTest("kaldoran-minigames-ep5") {}

    // The steps of a visit: entered with its help closed, the puzzle's own steps, the board's
    // request for its next level, recorded, and the way out to the menu.
    template <class Board>
    std::vector<Step> Visit(const char* player, const char* level, const std::vector<Step>& puzzle) {
        std::vector<Step> steps = minigametest::EnterSteps<Board>(player, level);
        steps.insert(steps.end(), puzzle.begin(), puzzle.end());
        steps.push_back({"leaving",
                         [](Game& g) {
                             auto* board = g.Board<Board>();
                             return board != nullptr && board->IsLevelChangePending();
                         },
                         {},
                         [this](Game& g) { leftFor.push_back(g.Board<Board>()->GetNextLevelPath()); }});
        for (Step& step : minigametest::LeaveSteps(level))
            steps.push_back(step);
        for (Step& step : steps)
            step.timeoutFrames = 6000;
        return steps;
    }

    std::vector<std::string> leftFor;
};

// ---- The temple doors ---------------------------------------------------------------------

Ember::CAidsTempleDoorsBoard* Doors(Game& g) {
    return g.Board<Ember::CAidsTempleDoorsBoard>();
}

// Clicks on the doors up to `count` of the symbols the row still asks for.
void FindSymbols(Game& g, size_t count) {
    const std::vector<std::string> wanted = Doors(g)->GetStages().GetWanted();
    for (size_t i = 0; i < wanted.size() && i < count; ++i) {
        const contentgen::DoorSpot at = contentgen::TempleDoorSymbolCentre(std::stoi(wanted[i].substr(11)));
        g.Click(at.x, at.y);
    }
}

// The row of the stage has faded in and nothing is over the board.
auto RowShown(int stage) {
    return [stage](Game& g) {
        return Doors(g) != nullptr && g.NoDialog() && Doors(g)->GetStages().GetStage() == stage &&
               !Doors(g)->GetWantedRow().empty() && Doors(g)->GetWantedRow().back()->GetAlpha() >= 255.0f &&
               g.FramesInStep() >= 10;
    };
}

TEST_F(MinigamesEp5Run, TheTempleDoorsOpenAfterFourRowsOfSymbols) {
    const char* level = contentgen::kAidsTempleDoorsLevel;
    std::vector<Step> puzzle = {
        {"doors-start", RowShown(1), {}, [](Game& g) { FindSymbols(g, 5); }},
        {"doors-second-row", RowShown(2), {}, [](Game& g) { FindSymbols(g, 3); }},
        {"doors-middle",
         [](Game& g) { return Doors(g)->GetLitRow().size() == 3 && g.FramesInStep() >= 30; },
         {},
         [](Game& g) { FindSymbols(g, 7); }},
        {"doors-third-row", RowShown(3), {}, [](Game& g) { FindSymbols(g, 7); }},
        {"doors-fourth-row", RowShown(4), {}, [](Game& g) { FindSymbols(g, 8); }},
        {"doors-all-lit",
         [](Game& g) {
             return Doors(g) != nullptr && Doors(g)->GetFrame().mSolved && g.FramesInStep() >= 60;
         },
         {},
         {}},
        {"doors-solved",
         [](Game& g) { return Doors(g) != nullptr && minigametest::HelpShown(g); },
         {},
         minigametest::CloseHelp},
    };
    Script script;
    script.steps = Visit<Ember::CAidsTempleDoorsBoard>("Hekate", level, puzzle);
    Play(script, "doors-");
    EXPECT_THAT(solvedPuzzles.solved, testing::ElementsAre(level));
    EXPECT_THAT(leftFor, testing::ElementsAre("data/levels/ep_5/aids_temple_doors/aids_temple_doors.xml"));
}

// ---- The altar ----------------------------------------------------------------------------

using Ember::AltarRing;
using Move = std::pair<int, int>;

// The moves that bring the ring from its layout to the win, each to a free neighbour: a sign is
// set behind the one before it by waiting in a niche while the ring turns under it (2 is the
// anchor, then 3 to 12), and at last the free place is walked to the bottom.
class AltarPlanner {
public:
    explicit AltarPlanner(AltarRing ring) : mRing(ring) {}

    std::vector<Move> Plan() {
        for (int sign = 3; sign <= 12; ++sign)
            if (NextClockwise(sign - 1) != sign) SetBehind(sign, sign - 1);
        // The free place between 12 and 2, then turned to the bottom.
        while (mRing.GetPlace((Gap() + 1) % 12).sign != 2)
            Do((Gap() + 11) % 12, Gap());
        while (Gap() != AltarRing::kFreePlace)
            Turn();
        return mMoves;
    }

private:
    int Sign(int cell) const { return mRing.GetPlace((cell % 12 + 12) % 12).sign; }
    void Do(int from, int to) {
        EXPECT_GE(mRing.DragTarget(from, mRing.GetPlace(to).x - mRing.GetPlace(from).x,
                                   mRing.GetPlace(to).y - mRing.GetPlace(from).y),
                  0);
        mRing.Move(from, to);
        mMoves.push_back({from, to});
    }
    // The first free ring place.
    int Gap() const {
        for (int cell = 0; cell < 12; ++cell)
            if (Sign(cell) == 0) return cell;
        return -1;
    }
    int NextClockwise(int sign) const {
        const int at = mRing.FindSign(sign);
        for (int step = 1; step < 12; ++step)
            if (Sign(at + step) != 0) return Sign(at + step);
        return 0;
    }
    // Every sign of the ring one place clockwise, each into the free place before it.
    void Turn() {
        std::array<bool, 13> moved{};
        bool any = true;
        while (any) {
            any = false;
            for (int cell = 0; cell < 12; ++cell) {
                const int from = (cell + 11) % 12;
                if (Sign(cell) == 0 && Sign(from) != 0 && !moved[static_cast<size_t>(Sign(from))]) {
                    moved[static_cast<size_t>(Sign(from))] = true;
                    Do(from, cell);
                    any = true;
                }
            }
        }
    }
    // The sign waits in a niche while the ring turns until `before` stands just before the niche's
    // place, which is then freed for it.
    void SetBehind(int sign, int before) {
        static const int niches[4][2] = {{0, 12}, {4, 13}, {8, 14}, {10, 15}};
        int cell = -1, niche = -1;
        while (niche < 0) {
            for (const auto& pair : niches)
                if (mRing.FindSign(sign) == pair[0]) cell = pair[0], niche = pair[1];
            if (niche < 0) Turn();
        }
        Do(cell, niche);
        while (mRing.FindSign(before) != (cell + 11) % 12)
            Turn();
        if (Sign(cell) != 0) {
            int gap = cell;
            while (Sign(gap) != 0)
                ++gap;
            for (int from = gap - 1; from >= cell; --from)
                Do(from % 12, (from + 1) % 12);
        }
        Do(niche, cell);
    }

    AltarRing mRing;
    std::vector<Move> mMoves;
};

Ember::CAidsAltarBoard* Altar(Game& g) {
    return g.Board<Ember::CAidsAltarBoard>();
}

// Flicks each sign towards its free neighbour, waiting first where the sign is still on its way
// from its last move.
void PlayMoves(Game& g, const std::vector<Move>& moves) {
    const AltarRing& ring = Altar(g)->GetRing();
    std::array<int, 13> movedAt{};
    movedAt.fill(-1000);
    int frame = 0;
    for (const auto& [from, to] : moves) {
        const int sign = ring.GetPlace(from).sign;
        const int wait = movedAt[static_cast<size_t>(sign)] + 50 - frame;
        if (wait > 0) {
            g.Hold(wait);
            frame += wait;
        }
        const AltarRing::Place& a = ring.GetPlace(from);
        const AltarRing::Place& b = ring.GetPlace(to);
        const float d = std::hypot(b.x - a.x, b.y - a.y);
        const int x = static_cast<int>(std::lround(a.x)), y = static_cast<int>(std::lround(a.y));
        g.Flick({{x, y},
                 {x + static_cast<int>(std::lround((b.x - a.x) / d * 30)),
                  y + static_cast<int>(std::lround((b.y - a.y) / d * 30))}});
        frame += 4;
        movedAt[static_cast<size_t>(sign)] = frame;
    }
}

// Every sign rests on its place.
bool SignsAtRest(Game& g) {
    Ember::CAidsAltarBoard* board = Altar(g);
    if (board == nullptr) return false;
    for (int index = 0; index < AltarRing::kPlaceCount; ++index) {
        const AltarRing::Place& place = board->GetRing().GetPlace(index);
        const Ember::CDrawableObject* sign = board->GetSignObject(place.sign);
        if (sign != nullptr && (sign->GetPosition().x != place.x || sign->GetPosition().y != place.y))
            return false;
    }
    return true;
}

TEST(AltarPlanner, WinsFromShuffledLayouts) {
    for (uint32_t seed : {1u, 2u, 3u, 4357u, 99u}) {
        auto random = std::make_shared<Ember::TwisterRandom>(seed);
        AltarRing ring;
        ring.Shuffle([&](int32_t n) { return random->NextInt(n); });
        const std::vector<Move> moves = AltarPlanner(ring).Plan();
        for (const auto& [from, to] : moves)
            ring.Move(from, to);
        EXPECT_TRUE(ring.IsWon()) << seed;
        std::printf("altar seed %u: %zu moves\n", seed, moves.size());
    }
}

TEST_F(MinigamesEp5Run, TheAltarStonesAreSetInOrderThroughTheNiches) {
    const char* level = contentgen::kAidsAltarLevel;
    // The shuffle, and so the plan, from a known start whatever ran before.
    Game::SeedRandom(4357);
    auto plan = std::make_shared<std::vector<Move>>();
    std::vector<Step> puzzle = {
        {"altar-start",
         [](Game& g) { return Altar(g) != nullptr && g.NoDialog() && g.FramesInStep() >= 20; },
         {},
         [plan](Game& g) {
             *plan = AltarPlanner(Altar(g)->GetRing()).Plan();
             PlayMoves(g,
                       std::vector<Move>(plan->begin(), plan->begin() + static_cast<long>(plan->size() / 2)));
         }},
        {"altar-middle",
         [](Game& g) { return SignsAtRest(g) && g.FramesInStep() >= 5; },
         {},
         [plan](Game& g) {
             PlayMoves(g,
                       std::vector<Move>(plan->begin() + static_cast<long>(plan->size() / 2), plan->end()));
         }},
        {"altar-solved",
         [](Game& g) {
             return Altar(g) != nullptr && Altar(g)->GetFrame().mSolved && SignsAtRest(g) &&
                    g.FramesInStep() >= 40;
         },
         {},
         {}},
    };
    Script script;
    script.steps = Visit<Ember::CAidsAltarBoard>("Orpheus", level, puzzle);
    Play(script, "altar-");
    EXPECT_THAT(solvedPuzzles.solved, testing::ElementsAre(level));
    EXPECT_THAT(leftFor, testing::ElementsAre(
                             "data/levels/ep_5/aids_altar_after_minigame/aids_altar_after_minigame.xml"));
}

// ---- The untangling -----------------------------------------------------------------------

Ember::CUntangleBoard* Untangle(Game& g) {
    return g.Board<Ember::CUntangleBoard>();
}

// The stage is shown in full and takes presses.
bool StageReady(Game& g) {
    Ember::CUntangleBoard* board = Untangle(g);
    if (board == nullptr || !g.NoDialog() || board->GetFrame().mSolved || board->GetStages().IsCleared() ||
        board->GetStages().GetFade() < 1.0f || g.FramesInStep() < 20)
        return false;
    for (size_t i = 0; i < board->GetStages().GetLines().size(); ++i) {
        const auto [a, b] = board->GetLinePoints(i);
        if (a->IsFadingIn() || b->IsFadingIn()) return false;
    }
    return true;
}

// Drags the knots of the stage one by one round the circle in their ring's order, and stops after
// the knot that leaves no line crossing: that release clears the stage.
void UntangleStage(Game& g) {
    Ember::CUntangleBoard* board = Untangle(g);
    const std::vector<contentgen::UntangleStage>& stages = contentgen::UntangleStages();
    const contentgen::UntangleStage& stage = stages[stages.size() - board->GetStages().StagesLeft() - 1];
    std::map<const Ember::CDrawableObject*, Ember::CVector2> at;
    for (size_t i = 0; i < board->GetStages().GetLines().size(); ++i)
        for (const Ember::CDrawableObject* point :
             {board->GetLinePoints(i).first, board->GetLinePoints(i).second})
            at[point] = point->GetPosition();
    auto anyCrossing = [&] {
        const size_t n = board->GetStages().GetLines().size();
        for (size_t j = 0; j < n; ++j)
            for (size_t k = 0; k < n; ++k) {
                const auto p = board->GetLinePoints(j), q = board->GetLinePoints(k);
                if (j != k &&
                    Ember::UntangleStages::Cross(at[p.first], at[p.second], at[q.first], at[q.second]))
                    return true;
            }
        return false;
    };
    for (int n : stage.cycle) {
        const Ember::CDrawableObject* point = board->FindObject("point_" + std::to_string(n));
        const Ember::CVector2 from = at[point];
        const contentgen::DoorSpot to = contentgen::UntangleTarget(stage, n);
        const int x = static_cast<int>(from.x), y = static_cast<int>(from.y);
        g.Flick({{x, y}, {(x + to.x) / 2, (y + to.y) / 2}, {to.x, to.y}, {to.x, to.y}});
        at[point] = Ember::CVector2(static_cast<float>(to.x), static_cast<float>(to.y));
        if (!anyCrossing()) return;
    }
}

TEST(UntangleContent, EveryStageStartsTangledAndItsCircleUntanglesIt) {
    for (const contentgen::UntangleStage& stage : contentgen::UntangleStages()) {
        auto crossings = [&](auto place) {
            int n = 0;
            const auto lines = contentgen::UntangleLines(stage);
            for (const auto& [a, b] : lines)
                for (const auto& [c, d] : lines) {
                    const contentgen::DoorSpot p1 = place(a), p2 = place(b), q1 = place(c), q2 = place(d);
                    n += Ember::UntangleStages::Cross({float(p1.x), float(p1.y)}, {float(p2.x), float(p2.y)},
                                                      {float(q1.x), float(q1.y)}, {float(q2.x), float(q2.y)});
                }
            return n;
        };
        EXPECT_GT(crossings(contentgen::UntanglePointStart), 0);
        EXPECT_EQ(crossings([&](int n) { return contentgen::UntangleTarget(stage, n); }), 0);
    }
}

TEST_F(MinigamesEp5Run, TheRopesAreUntangledStageByStage) {
    const char* level = contentgen::kUntangleLevel;
    std::vector<Step> puzzle = {
        {"untangle-start", StageReady, {}, UntangleStage},
        {"untangle-first-cleared",
         [](Game& g) {
             return Untangle(g)->GetStages().IsCleared() && Untangle(g)->GetStages().GetFade() < 0.9f;
         },
         {},
         {}},
        {"untangle-second", StageReady, {}, UntangleStage},
        {"untangle-third", StageReady, {}, UntangleStage},
        {"untangle-solved",
         [](Game& g) {
             return Untangle(g) != nullptr && Untangle(g)->GetFrame().mSolved && g.FramesInStep() >= 30;
         },
         {},
         {}},
    };
    Script script;
    script.steps = Visit<Ember::CUntangleBoard>("Ariadne", level, puzzle);
    Play(script, "untangle-");
    EXPECT_THAT(solvedPuzzles.solved, testing::ElementsAre(level));
    EXPECT_THAT(leftFor, testing::ElementsAre("data/levels/ep_5/path_to_altar/path_to_altar.xml"));
}

} // namespace minigames_ep5_scripted_test
