// The minigames of episodes 3 and 4 in the whole game on the demo content, each entered as a saved
// game resumes there and solved by a script of presses and drags through the real program loop:
// the help opens on the first visit, the puzzle is played to its end, the story hears of the
// solve once, and the game goes on to the next level: a stand-in that leads back to the main menu,
// or an episode's own level, left for the menu. Screenshots of the start, the play and the solve go
// to the temporary folder "kaldoran-minigames-ep34-<run mark>".
#include "tests/scenes/ScriptedGame.h"

#include "game/HelpDialog.h"
#include "kit/KPicture.h"
#include "minigames/CirceDoorsBoard.h"
#include "minigames/HeliosKeysBoard.h"
#include "minigames/KeySequence.h"
#include "minigames/MirrorsBoard.h"
#include "minigames/OpenDoorsBoard.h"
#include "minigames/RepairFountainBoard.h"
#include "minigames/RepairShipBoard.h"
#include "tests/minigames/MinigameScript.h"
#include "tools/content/MinigamesEp34.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>

namespace ep34_scripted_test {

using scenetest::ScreenPoint;
using scenetest::Script;
using scenetest::Step;
using Game = scenetest::ScriptedGame;

class Ep34Run : public scenetest::ScriptedGameTest {
protected:
    Ep34Run() : ScriptedGameTest("kaldoran-minigames-ep34") {}

    // A new player, the level resumed from the menu, its help closed; then the board's own steps,
    // and back on the menu once the next level's stand-in has led there, or, where an episode makes
    // the next level, from that level.
    static Script Around(const char* level, std::vector<Step> play) {
        Script script;
        script.steps = {
            minigametest::NewPlayerStep("Ida"),
            {"menu", [](Game& g) { return g.OnMenu(); }, {}, [level](Game& g) { g.ResumeAt(level); }},
            {"start-help",
             [level](Game& g) {
                 auto* help = g.Open<Ember::CHelpDialog>(Ember::CHelpDialog::kDialogId);
                 return g.OnLevel(level) && help != nullptr && help->GetOkButton()->IsVisible() &&
                        g.FramesInStep() >= 10;
             },
             {},
             [](Game& g) {
                 g.ClickWidget(g.Open<Ember::CHelpDialog>(Ember::CHelpDialog::kDialogId)->GetOkButton());
             }},
        };
        script.steps.insert(script.steps.end(), play.begin(), play.end());
        for (const Step& step : minigametest::LeaveSteps(level))
            script.steps.push_back(step);
        return script;
    }
    // The board is on screen with nothing over it and has rested a little.
    template <class Board> static bool Idle(Game& g, int frames = 5) {
        return g.Board<Board>() != nullptr && g.NoDialog() && g.FramesInStep() >= frames;
    }
    template <class Board> static bool Solved(Game& g) {
        auto* board = g.Board<Board>();
        return board != nullptr && board->GetFrame().mSolved && g.FramesInStep() >= 60;
    }
};

// Drags the pointer round the object's centre, `radius` pixels out, the shorter way to upright.
void TurnUpright(Game& g, const Ember::CDrawableObject* object, float radius = 60) {
    const Ember::CVector2 c = object->GetPosition();
    float turn = -object->GetAngle();
    if (turn < -180) turn += 360;
    std::vector<ScreenPoint> points;
    const float start = 30; // degrees, counter-clockwise from the right
    const int steps = static_cast<int>(std::ceil(std::fabs(turn) / 8)) + 1;
    for (int i = 0; i <= steps; ++i) {
        const float d = (start + turn * i / steps) * 3.14159265f / 180;
        points.push_back({static_cast<int>(std::lround(c.x + radius * std::cos(d))),
                          static_cast<int>(std::lround(c.y - radius * std::sin(d)))});
    }
    g.Drag(points);
}

// Whether the lamp over the door ring of that index shines in the frame on screen: a point of the
// lamp's bright middle, left of its word.
bool LampLit(Game& g, int index) {
    KPicture frame;
    if (!g.GetWindow()->readBackBuffer(frame)) return false;
    const contentgen::ScreenSpot& centre = contentgen::kDoorRingCentres[index];
    const uint32_t p = frame.pixels[static_cast<size_t>(213) * frame.width + (centre.x - 34)];
    return ((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) > 230;
}

TEST_F(Ep34Run, TheDoorRingsAreTurnedUprightAndTheDoorOpens) {
    const char* level = contentgen::kOpenDoorsLevel;
    std::vector<Step> play;
    // Before each turn, a lamp shines over every ring turned upright so far and over no other.
    const char* const rings[3] = {"circle_01", "circle_02", "circle_03"};
    for (int turned = 0; turned < 3; ++turned)
        play.push_back({std::string("turn-") + rings[turned],
                        [](Game& g) { return Idle<Ember::COpenDoorsBoard>(g, 20); },
                        {},
                        [ring = rings[turned], turned](Game& g) {
                            for (int i = 0; i < 3; ++i)
                                EXPECT_EQ(LampLit(g, i), i < turned)
                                    << "lamp " << i + 1 << " before " << ring;
                            TurnUpright(g, g.Board<Ember::COpenDoorsBoard>()->FindObject(ring));
                        }});
    play.push_back({"solved", [](Game& g) { return Solved<Ember::COpenDoorsBoard>(g); }, {}, {}});
    Script script = Around(level, play);
    Play(script, "doors-");
    EXPECT_THAT(solvedPuzzles.solved, testing::ElementsAre(level));
}

TEST_F(Ep34Run, TheMirrorsAreAllTurnedLeftAndTheStarShines) {
    const char* level = contentgen::kMirrorsLevel;
    std::vector<Step> play;
    for (int n = 1; n <= 7; ++n)
        play.push_back({"turn-mirror-" + std::to_string(n),
                        [](Game& g) { return Idle<Ember::CMirrorsBoard>(g, 30); },
                        {},
                        [n](Game& g) { g.ClickObject("mirror_" + std::to_string(n) + "_right"); }});
    play.push_back({"solved", [](Game& g) { return Solved<Ember::CMirrorsBoard>(g); }, {}, {}});
    Script script = Around(level, play);
    Play(script, "mirrors-");
    EXPECT_THAT(solvedPuzzles.solved, testing::ElementsAre(level));
}

TEST_F(Ep34Run, TheKeysOfHeliosArePressedInTheirOrder) {
    const char* level = contentgen::kHeliosKeysLevel;
    auto press = [](int index) {
        return
            [index](Game& g) { g.ClickWidget(g.Board<Ember::CHeliosKeysMinigames>()->GetKeyButton(index)); };
    };
    const auto idle = [](Game& g) { return Idle<Ember::CHeliosKeysMinigames>(g, 40); };
    std::vector<Step> play;
    // Two right keys, then a wrong one drops both plates again.
    play.push_back({"first-key", idle, {}, press(1)});
    play.push_back({"second-key", idle, {}, press(0)});
    play.push_back({"two-raised", idle, {}, press(6)});
    // Then the keys as the sky pieces under them run from the dawn on.
    for (int hour = 0; hour < Ember::KeySequence::kKeyCount; ++hour) {
        const int index = static_cast<int>(std::find(std::begin(contentgen::kHeliosHourUnderKey),
                                                     std::end(contentgen::kHeliosHourUnderKey), hour) -
                                           std::begin(contentgen::kHeliosHourUnderKey));
        play.push_back({"key-" + std::to_string(index + 1), idle, {}, press(index)});
    }
    play.push_back({"solved", [](Game& g) { return Solved<Ember::CHeliosKeysMinigames>(g); }, {}, {}});
    Script script = Around(level, play);
    Play(script, "helios-");
    EXPECT_THAT(solvedPuzzles.solved, testing::ElementsAre(level));
}

// The centre of a cell of Circe's door.
ScreenPoint CirceCell(int row, int column) {
    using namespace contentgen;
    return {kCirceLeft + kCircePiece / 2 + kCircePiece * (column - 1),
            kCirceTop + kCircePiece / 2 + kCircePiece * (row - 1)};
}

// Brings home the pieces of the cells from `first` to `last` (0 the top left, row by row): each
// piece is held and kept first over the cell of its home column in its row, then over its home,
// long enough to be pushed there cell by cell; the cells before it are home already and stay so.
void PlanCirceDoor(Game& g, int first, int last) {
    using contentgen::kCirceColumns;
    Ember::DoorPieces pieces = g.Board<Ember::CCirceDoorsBoard>()->GetPieces();
    auto glide = [&pieces] {
        for (int i = 0; i < 100; ++i)
            pieces.Glide();
    };
    // A piece is pushed one cell per glide of 16 frames.
    auto wait = [](int cells) { return cells * 20 + 10; };
    for (int cell = first; cell <= last; ++cell) {
        const int row = cell / kCirceColumns + 1, column = cell % kCirceColumns + 1;
        int held = -1;
        for (size_t i = 0; i < pieces.GetPieces().size(); ++i)
            if (pieces.GetPieces()[i].homeRow == row && pieces.GetPieces()[i].homeColumn == column)
                held = static_cast<int>(i);
        const Ember::DoorPieces::Piece& p = pieces.GetPieces()[held];
        if (p.row == row && p.column == column) continue;
        std::vector<ScreenPoint> points = {CirceCell(p.row, p.column)};
        points.insert(points.end(), wait(std::abs(p.column - column)), CirceCell(p.row, column));
        points.insert(points.end(), wait(std::abs(p.row - row)), CirceCell(row, column));
        g.Drag(points);
        while (pieces.GetPieces()[held].column != column) {
            const int step = pieces.GetPieces()[held].column < column ? 1 : -1;
            pieces.Swap(pieces.FindAt(pieces.GetPieces()[held].row, pieces.GetPieces()[held].column + step),
                        held);
            glide();
        }
        while (pieces.GetPieces()[held].row != row) {
            pieces.Swap(pieces.FindAt(pieces.GetPieces()[held].row - 1, column), held);
            glide();
        }
    }
}

TEST_F(Ep34Run, CircesDoorIsPutTogetherAndTheSailCanBeUsed) {
    const char* level = contentgen::kCirceDoorsLevel;
    const auto idle = [](Game& g) {
        auto* board = g.Board<Ember::CCirceDoorsBoard>();
        return Idle<Ember::CCirceDoorsBoard>(g, 10) && board->GetPieces().AllAtRest() && board->GetHeld() < 0;
    };
    std::vector<Step> play = {
        {"shuffled", idle, {}, [](Game& g) { PlanCirceDoor(g, 0, 15); }},
        {"two-rows-home", idle, {}, [](Game& g) { PlanCirceDoor(g, 16, 39); }},
        {"solved", [](Game& g) { return Solved<Ember::CCirceDoorsBoard>(g); }, {}, {}},
    };
    Script script = Around(level, play);
    // The help of this board opens only from its button.
    script.steps.erase(script.steps.begin() + 2);
    script.steps.insert(
        script.steps.begin() + 2,
        {"start",
         [level](Game& g) { return g.OnLevel(level) && g.FramesInStep() >= 60 && g.NoDialog(); },
         {},
         {}});
    bool sail = false;
    script.steps.back().act = [&sail](Game& g) {
        for (const Ember::ObjectRef& zone : g.GetCurrentUser()->GetEnabledZones())
            sail = sail || (zone.name == "to_use_sail_ep4" &&
                            Ember::PathsEqual(zone.level, "data/levels/ep_4/coast/coast.xml"));
        g.ClickWidget(g.Menu()->GetButton(Ember::CMainMenu::kQuitButtonId));
    };
    Play(script, "circe-");
    EXPECT_THAT(solvedPuzzles.solved, testing::ElementsAre(level));
    EXPECT_TRUE(sail);
}

// Where to click on a plank lying at home: the middle of its first filled cell; and where to click
// again so that its top-left corner comes onto its cell of the hull.
std::pair<ScreenPoint, ScreenPoint> PlankClicks(const contentgen::ShipPlank& plank) {
    std::istringstream words(plank.collide);
    int first = 0;
    for (int v; words >> v && v != 1;)
        ++first;
    const int dx = first % plank.sizeX * 64 + 32, dy = first / plank.sizeX * 64 + 32;
    const Ember::CVector2 corner = Ember::ShipHull::CellToPosition(plank.column, plank.row);
    return {{plank.homeX + dx, plank.homeY + dy},
            {static_cast<int>(corner.x) + dx + 7, static_cast<int>(corner.y) + dy - 9}};
}

TEST_F(Ep34Run, ThePlanksAreFittedIntoTheHullAndTheHammerMendsIt) {
    const char* level = contentgen::kRepairShipLevel;
    const auto idle = [](Game& g) {
        return Idle<Ember::CRepairShipBoard>(g, 20) &&
               g.Board<Ember::CRepairShipBoard>()->GetHeldDetail() < 0;
    };
    std::vector<Step> play;
    // The first plank is shown in the hand over the hull before it goes in.
    const auto first = PlankClicks(contentgen::kShipPlanks[0]);
    play.push_back({"take-first", idle, {}, [first](Game& g) {
                        g.Click(first.first.x, first.first.y);
                        g.MoveTo(first.second.x + 40, first.second.y + 30);
                    }});
    play.push_back({"carry-first",
                    [](Game& g) {
                        return Idle<Ember::CRepairShipBoard>(g, 20) &&
                               g.Board<Ember::CRepairShipBoard>()->GetHeldDetail() == 0;
                    },
                    {},
                    [first](Game& g) { g.Click(first.second.x, first.second.y); }});
    for (size_t n = 1; n < std::size(contentgen::kShipPlanks); ++n) {
        const auto clicks = PlankClicks(contentgen::kShipPlanks[n]);
        play.push_back({std::string("fit-") + contentgen::kShipPlanks[n].name, idle, {}, [clicks](Game& g) {
                            g.Click(clicks.first.x, clicks.first.y);
                            g.Click(clicks.second.x, clicks.second.y);
                        }});
    }
    // The flag that sends the player into the talk about the ship is read before the talk that
    // follows takes it down.
    std::string dialogFlag;
    play.push_back({"solved",
                    [](Game& g) { return Solved<Ember::CRepairShipBoard>(g); },
                    {},
                    [&dialogFlag](Game& g) {
                        dialogFlag = g.GetCurrentUser()->GetFlag("need_dialog_after_repair_ship");
                    }});
    Script script = Around(level, play);
    Play(script, "ship-");
    EXPECT_THAT(solvedPuzzles.solved, testing::ElementsAre(level));
    EXPECT_EQ(dialogFlag, "yes");
}

TEST_F(Ep34Run, TheFountainIsPutTogetherUprightAndTheLastHelpLeadsOn) {
    const char* level = contentgen::kRepairFountainLevel;
    const auto idle = [](Game& g) {
        auto* board = g.Board<Ember::CRepairFountainBoard>();
        if (!Idle<Ember::CRepairFountainBoard>(g, 20)) return false;
        for (int i = 0; i < board->GetPieces().Count(); ++i)
            if (board->GetPieces().IsMoving(i)) return false;
        return true;
    };
    auto centre = [](Game& g, int part) {
        const Ember::CVector2 c = g.Board<Ember::CRepairFountainBoard>()->GetPieces().Get(part).point;
        return ScreenPoint{static_cast<int>(c.x), static_cast<int>(c.y)};
    };
    std::vector<Step> play;
    for (int k = 0; k < 6; ++k) {
        // The piece is brought to its place by a swap with the one lying there, then turned upright.
        play.push_back({"swap-" + std::to_string(k + 1), idle, {}, [k, centre](Game& g) {
                            const Ember::FountainPieces& pieces =
                                g.Board<Ember::CRepairFountainBoard>()->GetPieces();
                            const int piece = pieces.GetPieces()[static_cast<size_t>(k)];
                            if (pieces.IsPieceHome(piece)) return;
                            int there = -1;
                            for (int other : pieces.GetPieces())
                                if (pieces.Get(other).point == pieces.Get(piece).home) there = other;
                            const ScreenPoint a = centre(g, piece), b = centre(g, there);
                            g.Click(a.x, a.y);
                            g.Click(b.x, b.y);
                        }});
        play.push_back({"turn-" + std::to_string(k + 1), idle, {}, [k](Game& g) {
                            auto* board = g.Board<Ember::CRepairFountainBoard>();
                            const int piece = board->GetPieces().GetPieces()[static_cast<size_t>(k)];
                            TurnUpright(g, board->GetPartObject(piece), 40);
                        }});
    }
    for (const char* disc : {"circle_1", "circle_2"})
        play.push_back({std::string("turn-") + disc, idle, {}, [disc](Game& g) {
                            TurnUpright(g, g.Board<Ember::CRepairFountainBoard>()->FindObject(disc));
                        }});
    play.push_back({"solved", [](Game& g) { return Solved<Ember::CRepairFountainBoard>(g); }, {}, {}});
    play.push_back({"last-help", minigametest::HelpShown, {}, minigametest::CloseHelp});
    Script script = Around(level, play);
    Play(script, "fountain-");
    EXPECT_THAT(solvedPuzzles.solved, testing::ElementsAre(level));
}

} // namespace ep34_scripted_test
