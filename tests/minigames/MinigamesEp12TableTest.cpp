// What the six boards of episodes 1 and 2 share with every minigame, board by board: the skip
// button finishes the puzzle with its skipped picture (every roll piece and every horse part in
// its place, the cards faded away, the bridge, the flute and the fishing left as they stood), and
// F1 finishes it only in the cheat mode.
#include "minigames/BuildHorseBoard.h"
#include "minigames/CardsBoard.h"
#include "minigames/FishingBoard.h"
#include "minigames/FluteMiniGameBoard.h"
#include "minigames/PuzzleBoard.h"
#include "minigames/RepairBridgeBoard.h"

#include "scene/board/DrawableObject.h"
#include "scene/board/ObjectList.h"
#include "tests/minigames/MinigameTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace minigames_ep12_table_test {

const char kNext[] = "data/levels/ep_3/next/next.xml";
const char kPuzzles[] = "data/levels/fixture/puzzles.xml";

std::string Object(const std::string& image, int x, int y, int layer = 1) {
    return R"(<Object image=")" + image + R"(.png" pos=")" + std::to_string(x) + " " + std::to_string(y) +
           R"(" render_queue=")" + std::to_string(layer) + R"("/>)";
}

struct BoardCase {
    const char* name;
    int type;
    const char* level;
    // The level file's root attributes and children, beside "background" and "next_level".
    std::string extra;
    std::string children;
    // The object list the level names, and the further files its board reads.
    std::string objects;
    std::vector<std::pair<std::string, std::string>> files;
    // The board shows what its skip button leaves.
    std::function<void(Ember::CMinigameBoard&)> expectSkipPicture;
    // Whether the puzzle is solved, for the board whose puzzle alone knows; else the frame's flag.
    std::function<bool(Ember::CMinigameBoard&)> solved = {};
};

std::vector<BoardCase> Boards() {
    return {
        {"Roll",
         6,
         "data/levels/ep_1/athena_roll_puzzle/athena_roll_puzzle.xml",
         std::string("puzzles=\"") + kPuzzles + "\"",
         "",
         Object("images/t/fragment_01", 10, 10) + Object("images/t/fragment_02", 100, 10),
         {{kPuzzles, R"(<puzzles><p image="images/t/fragment_01.png" pos="300 200"/>)"
                     R"(<p image="images/t/fragment_02.png" pos="360 200"/></puzzles>)"}},
         [](Ember::CMinigameBoard& board) {
             for (const auto& f : dynamic_cast<Ember::CPuzzleBoard&>(board).GetPuzzle()->GetFragments()) {
                 EXPECT_TRUE(f->mPlaced);
                 EXPECT_EQ(f->mObject->GetTopLeft().x, f->mTargetX);
                 EXPECT_EQ(f->mObject->GetTopLeft().y, f->mTargetY);
             }
         },
         [](Ember::CMinigameBoard& board) {
             return dynamic_cast<Ember::CPuzzleBoard&>(board).IsPuzzleSolved();
         }},
        {"Horse",
         7,
         "data/levels/ep_1/build_horse/build_horse.xml",
         "",
         R"(<contours><a x="part_11_contour 4"/><b y="part_13_contour"/></contours>)",
         Object("images/t/part_11_contour", 100, 100) + Object("images/t/part_13_contour", 200, 100) +
             Object("images/t/part_11_to_take", 100, 500, 10) +
             Object("images/t/part_13_to_take", 200, 500, 10),
         {},
         [](Ember::CMinigameBoard& board) {
             for (const char* part : {"part_11", "part_13"}) {
                 EXPECT_NE(board.FindObject(std::string(part) + "_on_right_place"), nullptr) << part;
                 EXPECT_TRUE(board.FindObject(std::string(part) + "_to_take")->fadingOut) << part;
             }
         }},
        {"Cards",
         24,
         "data/levels/ep_1/cards_minigame/cards_minigame.xml",
         "",
         "",
         Object("images/t/card_owl", 92, 48) + Object("images/t/card_owl", 422, 58),
         {},
         [](Ember::CMinigameBoard& board) {
             for (const auto& pile : dynamic_cast<Ember::CCardsBoard&>(board).GetPiles().GetPiles())
                 for (const Ember::CDrawableObject* card : pile)
                     EXPECT_TRUE(card->fadingOut);
         }},
        {"Bridge",
         8,
         "data/levels/ep_2/repair_bridge/repair_bridge.xml",
         "",
         R"(<details_group_1><d name="plank_a" collisions="1 1"/></details_group_1>)",
         Object("images/t/plank_a", 100, 500),
         {},
         [](Ember::CMinigameBoard& board) {
             // The first section stays shown while the board completes.
             EXPECT_EQ(dynamic_cast<Ember::CRepairBridgeBoard&>(board).GetSections().GetGroupIndex(), 0);
             EXPECT_EQ(board.FindObject("plank_a")->GetTopLeft().y, 500.0f);
         }},
        {"Flute",
         9,
         "data/levels/ep_2/flute_mini_game/flute_mini_game.xml",
         "",
         R"(<notes><melody><note name="blue"/><note name="red"/></melody></notes>)",
         "",
         {},
         [](Ember::CMinigameBoard& board) {
             EXPECT_EQ(dynamic_cast<Ember::CFluteMiniGameBoard&>(board).GetSequencer().GetPhase(), 0);
         }},
        {"Fishing",
         21,
         "data/levels/ep_2/fishing_mini_game/fishing_mini_game.xml",
         "",
         "",
         Object("images/t/fishing_rod", 516, 250) + Object("images/t/float", 810, 258),
         {},
         [](Ember::CMinigameBoard& board) {
             EXPECT_EQ(dynamic_cast<Ember::CFishingBoard&>(board).GetLine().GetPhase(),
                       Ember::FishingLine::kWaiting);
         }},
    };
}

class Ep12Boards : public minigametest::MinigameBoardTest, public ::testing::WithParamInterface<BoardCase> {
protected:
    // One object list per board; the cache of lists outlives the test.
    std::string Objects() const { return std::string("data/levels/fixture/") + GetParam().name + ".xml"; }
    ~Ep12Boards() override { Ember::ObjectListCache().erase(Objects()); }
    void WriteLevel() {
        const BoardCase& c = GetParam();
        WriteData(c.level, "<level background=\"" + Objects() + "\" next_level=\"" + kNext + "\" " + c.extra +
                               ">" + c.children + "</level>");
        WriteData(Objects(), "<objects>" + c.objects + "</objects>");
        for (const auto& [path, bytes] : c.files)
            WriteData(path, bytes);
    }
    bool Solved(Ember::CMinigameBoard& board) const {
        return GetParam().solved ? GetParam().solved(board) : board.GetFrame().mSolved;
    }
    std::unique_ptr<Ember::CMinigameBoard> Enter() { return EnterKind(GetParam().type, GetParam().level); }
};

TEST_P(Ep12Boards, TheSkipButtonFinishesWithTheSkippedPicture) {
    WriteLevel();
    auto board = Enter();
    EXPECT_EQ(board->GetBoardType(), GetParam().type);
    EXPECT_FALSE(Solved(*board));
    board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    EXPECT_TRUE(Solved(*board));
    GetParam().expectSkipPicture(*board);
}

TEST_P(Ep12Boards, F1FinishesOnlyInTheCheatMode) {
    WriteLevel();
    auto board = Enter();
    minigametest::ExpectF1FinishesOnlyInTheCheatMode(*board, [&] { return Solved(*board); });
}

INSTANTIATE_TEST_SUITE_P(, Ep12Boards, ::testing::ValuesIn(Boards()),
                         [](const ::testing::TestParamInfo<BoardCase>& info) { return info.param.name; });

} // namespace minigames_ep12_table_test
