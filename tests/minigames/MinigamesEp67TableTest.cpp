// What the boards of episodes 6 and 7 share with every minigame, board by board: the skip button
// finishes the puzzle with its solved picture, F1 finishes it only in the cheat mode, a level file
// that is missing or cut short opens empty and is logged once, and one whose pictures are missing
// opens with the rest.
#include "minigames/BowMiniGameBoard.h"
#include "minigames/DistilleryBoard.h"
#include "minigames/KeysBoard.h"
#include "minigames/TrianglesMinigameBoard.h"

#include "game/GameGlobals.h"
#include "kit/KInputEvent.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ObjectList.h"
#include "tests/minigames/MinigameTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace minigames_ep67_table_test {

using minigametest::CountLines;
const char kNext[] = "data/levels/ep_3/next/next.xml";

std::string Object(const std::string& image, int x, int y) {
    return R"(<Object image=")" + image + R"(.png" pos=")" + std::to_string(x) + " " + std::to_string(y) +
           R"("/>)";
}

struct BoardCase {
    const char* name;
    int type;
    const char* level;
    // The level file's root attributes and children, beside "background" and "next_level".
    std::string extra;
    std::string children;
    // The object list the level names.
    std::function<std::string()> objects;
    // The board shows its solved picture.
    std::function<void(Ember::CMinigameBoard&)> expectSkipPicture;
};

std::vector<BoardCase> Boards() {
    return {
        {"Distillery", 22, "data/levels/ep_6/distillery_mini_game/distillery_mini_game.xml", "",
         R"(<details><d name="tube_3" size_x="3" size_y="1" collisions="1 1 1"/>)"
         R"(<d name="tube_11" size_x="2" size_y="2" collisions="1 1 0 1"/></details>)",
         [] { return Object("images/t/tube_3", 20, 470) + Object("images/t/tube_11", 300, 470); },
         [](Ember::CMinigameBoard& board) {
             auto& d = dynamic_cast<Ember::CDistilleryBoard&>(board);
             EXPECT_FLOAT_EQ(d.GetPieceObject(0)->GetTopLeft().x, 3 * 64.0f);
             EXPECT_FLOAT_EQ(d.GetPieceObject(0)->GetTopLeft().y, 0.0f);
             EXPECT_FLOAT_EQ(d.GetPieceObject(1)->GetTopLeft().x, 12 * 64.0f);
             EXPECT_FLOAT_EQ(d.GetPieceObject(1)->GetTopLeft().y, 64.0f);
         }},
        {"Triangles", 23, "data/levels/ep_6/trianglesMinigame/triangles_minigame.xml", "", "",
         [] {
             std::string list;
             for (int n = 1; n <= 10; ++n)
                 list += Object("images/t/circle_" + std::to_string(n), 60 * n, 100);
             for (int n = 1; n <= 9; ++n)
                 list += Object("images/t/triangle_" + std::to_string(n), 60 * n, 300);
             return list;
         },
         [](Ember::CMinigameBoard& board) {
             auto& t = dynamic_cast<Ember::CTrianglesMinigameBoard&>(board);
             // Circle 3 stands on place 2, circle 2 on place 4, circle 8 on place 6.
             for (auto [circle, place] : {std::pair{3, 2}, {6, 3}, {2, 4}, {8, 6}, {4, 8}, {9, 9}, {1, 1}}) {
                 EXPECT_FLOAT_EQ(t.GetCircle(circle)->GetPosition().x, t.GetPlaceCentre(place).x) << circle;
                 EXPECT_EQ(t.GetRules().GetPlace(place).circle, circle);
             }
         }},
        {"Keys", 25, Ember::CKeysBoard::kChestLevel,
         R"(right_key_name="key_2" keyhole_rect="490 215 534 290")", "",
         [] { return Object("images/t/key_2", 200, 500) + Object("images/t/key_on_keyhole", 480, 115); },
         [](Ember::CMinigameBoard& board) {
             // Skipping fits no key: the lock stays empty.
             EXPECT_FALSE(board.FindObject("key_on_keyhole")->IsVisible());
             EXPECT_TRUE(board.FindObject("key_2")->IsVisible());
         }},
        {"Bow", 27, "data/levels/ep_7/bow_minigame/bow_minigame.xml", "", "",
         [] {
             return Object("images/t/beehive", 362, 127) + Object("images/t/bow_and_hand", 700, 450) +
                    Object("images/t/arrow", 720, 500);
         },
         [](Ember::CMinigameBoard& board) {
             // Skipping shoots no arrow: the hive hangs as it was.
             EXPECT_NE(board.FindObject("beehive"), nullptr);
             EXPECT_EQ(dynamic_cast<Ember::CBowMiniGameBoard&>(board).GetAim().GetHits(), 0);
         }},
    };
}

class Ep67Boards : public minigametest::MinigameBoardTest, public ::testing::WithParamInterface<BoardCase> {
protected:
    // One object list per board: lists and the complaints about missing ones are kept per path.
    std::string Objects() const { return std::string("data/levels/fixture/") + GetParam().name + ".xml"; }
    // The cache of lists outlives the test: a list a test left out would stay empty for the next.
    ~Ep67Boards() override { Ember::ObjectListCache().erase(Objects()); }
    void WriteLevel(bool withObjects = true) {
        const BoardCase& c = GetParam();
        WriteData(c.level, "<level background=\"" + Objects() + "\" next_level=\"" + kNext + "\" " + c.extra +
                               ">" + c.children + "</level>");
        if (withObjects) WriteData(Objects(), "<objects>" + c.objects() + "</objects>");
    }
    std::unique_ptr<Ember::CMinigameBoard> Enter() { return EnterKind(GetParam().type, GetParam().level); }
};

TEST_P(Ep67Boards, TheSkipButtonFinishesWithTheSolvedPicture) {
    WriteLevel();
    auto board = Enter();
    EXPECT_EQ(board->GetBoardType(), GetParam().type);
    EXPECT_FALSE(board->GetFrame().mSolved);
    board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    EXPECT_TRUE(board->GetFrame().mSolved);
    GetParam().expectSkipPicture(*board);
}

TEST_P(Ep67Boards, F1FinishesOnlyInTheCheatMode) {
    WriteLevel();
    auto board = Enter();
    minigametest::ExpectF1FinishesOnlyInTheCheatMode(*board);
}

TEST_P(Ep67Boards, AMissingOrCutShortLevelOpensEmptyAndIsLoggedOnce) {
    for (const char* bytes : {static_cast<const char*>(nullptr), "<level background=\"data/lev"}) {
        testsupport::LogCapture captured;
        if (bytes != nullptr) WriteData(GetParam().level, bytes);
        auto board = Enter();
        Update(*board, 10);
        board->MouseDown(300, 300, 1);
        board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
        EXPECT_TRUE(board->GetNextLevelPath().empty());
        EXPECT_EQ(CountLines(captured,
                             std::string("Minigame level file missing or unreadable: ") + GetParam().level),
                  1)
            << (bytes != nullptr ? "cut short" : "missing");
        EXPECT_EQ(profile.GetActiveLevel(), GetParam().level);
    }
}

TEST_P(Ep67Boards, ALevelWithoutItsPicturesOpensWithTheRest) {
    testsupport::LogCapture captured;
    WriteLevel(false);
    auto board = Enter();
    Update(*board, 10);
    board->MouseDown(300, 300, 1);
    EXPECT_EQ(board->GetNextLevelPath(), kNext);
    // The base board decides whether a missing list is worth a line; never one per frame.
    EXPECT_LE(CountLines(captured, Objects()), 1);
    board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    EXPECT_TRUE(board->GetFrame().mSolved);
}

INSTANTIATE_TEST_SUITE_P(, Ep67Boards, ::testing::ValuesIn(Boards()),
                         [](const ::testing::TestParamInfo<BoardCase>& info) { return info.param.name; });

} // namespace minigames_ep67_table_test
