// The triangles board on a small level written by the test: the skip button pressed while the
// circles of a turn still glide lays them out where the solution puts them, and with a circle
// missing, where the turn was sending them.
#include "minigames/TrianglesMinigameBoard.h"

#include "game/UserProfile.h"
#include "scene/board/DrawableObject.h"
#include "tests/minigames/Ep34TestSupport.h"

#include <gtest/gtest.h>

namespace triangles_minigame_board_test {

using Ember::CTrianglesMinigameBoard;

const char kPictures[] = "images/ep_6/triangles_test/";

class TrianglesBoardTest : public ep34test::Ep34BoardTest {
protected:
    // No help in the way of the updates.
    TrianglesBoardTest() { profile.SetFlag("triangles_help_was_shown_ep6", "yes"); }
    // Circle N with its top left corner at (60 N, 100) and triangle N at (60 N, 300), less the
    // circle left out.
    void WriteTriangles(int leaveOut = 0) {
        std::string objects;
        auto object = [&](const std::string& name, int x, int y, int size) {
            Picture(kPictures + name, size, size);
            objects += Obj(kPictures + name, x, y);
        };
        for (int n = 1; n <= 10; ++n)
            if (n != leaveOut) object("circle_" + std::to_string(n), 60 * n, 100, 40);
        for (int n = 1; n <= 9; ++n)
            object("triangle_" + std::to_string(n), 60 * n, 300, 30);
        WriteBoardLevel("triangles_mini_game", objects);
    }
    // Triangle 3 turned (the circle of place 2 goes to place 3, of 3 to 5, of 5 to 2), then the
    // skip button pressed 0.2 s later, while the longest glide, 180 pixels, is still on its way.
    std::unique_ptr<ep34test::Open<CTrianglesMinigameBoard>> SkipDuringATurn() {
        auto board = EnterBoard<CTrianglesMinigameBoard>();
        board->MouseDown(195, 315, 1);
        EXPECT_TRUE(board->AnyCircleMoving());
        Update(*board, 20);
        EXPECT_TRUE(board->AnyCircleMoving());
        board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
        EXPECT_TRUE(board->GetFrame().mSolved);
        return board;
    }
    // Every circle stands still on the centre of the place the rules give it.
    static void ExpectEveryCircleRestsOnItsPlace(const CTrianglesMinigameBoard& board) {
        EXPECT_FALSE(board.AnyCircleMoving());
        for (int place = 1; place <= 10; ++place) {
            const int circle = board.GetRules().GetPlace(place).circle;
            if (circle == 0) continue;
            EXPECT_EQ(board.GetCircle(circle)->GetPosition(), board.GetPlaceCentre(place))
                << "circle " << circle << " on place " << place;
        }
    }
};

TEST_F(TrianglesBoardTest, SkippingDuringAGlideLaysTheCirclesOutWhereTheSolutionPutsThem) {
    WriteTriangles();
    auto board = SkipDuringATurn();
    EXPECT_EQ(board->GetRules().GetPlace(2).circle, 3);
    EXPECT_EQ(board->GetRules().GetPlace(5).circle, 5);
    ExpectEveryCircleRestsOnItsPlace(*board);
    Update(*board, 100);
    ExpectEveryCircleRestsOnItsPlace(*board);
}

TEST_F(TrianglesBoardTest, SkippingDuringAGlideWithACircleMissingEndsTheGlidesWhereTheTurnSentThem) {
    WriteTriangles(10);
    auto board = SkipDuringATurn();
    EXPECT_EQ(board->GetRules().GetPlace(2).circle, 5);
    ExpectEveryCircleRestsOnItsPlace(*board);
    Update(*board, 100);
    ExpectEveryCircleRestsOnItsPlace(*board);
}

} // namespace triangles_minigame_board_test
