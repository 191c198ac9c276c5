// The distillery board on a small level written by the test: what entering writes to the story,
// picking a pipe up, carrying it and laying it on the grid or sending it home, the win, and the
// skip button laying every pipe on its place.
#include "minigames/DistilleryBoard.h"

#include "game/GameGlobals.h"
#include "scene/board/DrawableObject.h"
#include "tests/minigames/MinigameTestSupport.h"

#include <gmock/gmock.h>

namespace distillery_board_test {

const char kInside[] = "data/levels/ep_6/distillery_inside/distillery_inside.xml";

class DistilleryBoardTest : public minigametest::MinigameBoardTest {
protected:
    DistilleryBoardTest() {
        hudHost.images["images/ep_6/d/tube_3"] = scenetest::SolidImage(192, 64);
        hudHost.images["images/ep_6/d/tube_2"] = scenetest::SolidImage(128, 128);
        WriteData("data/levels/ep_6/d/background.xml",
                  R"(<objects><Object image="images/ep_6/d/tube_3.png" pos="20 470" render_queue="2"/>)"
                  R"(<Object image="images/ep_6/d/tube_2.png" pos="390 470" render_queue="2"/></objects>)");
        WriteData(kLevel,
                  R"(<level level_type="distillery_mini_game" background="data/levels/ep_6/d/background.xml")"
                  R"( next_level="data/levels/ep_3/next/next.xml"><details>)"
                  R"(<d name="tube_3" size_x="3" size_y="1" collisions="1 1 1"/>)"
                  R"(<d name="tube_404" size_x="1" size_y="1" collisions="1"/>)"
                  R"(<d name="tube_2" size_x="2" size_y="2" collisions="1 0 1 1"/>)"
                  R"(</details></level>)");
    }
    std::unique_ptr<Ember::CDistilleryBoard> EnterDistillery() {
        auto board = std::make_unique<Ember::CDistilleryBoard>(kLevel);
        board->Resize(0, 0, 1024, 768);
        manager.AddWidget(board.get());
        hudHost.board = board.get();
        // The test's pictures have no hit masks.
        for (int i = 0; i < static_cast<int>(board->GetPipes().Pieces().size()); ++i)
            board->GetPieceObject(i)->boundsHitTest = true;
        return board;
    }
    // Picks the piece up at its middle and carries it so that its top-left corner is at (x, y).
    void Carry(Ember::CDistilleryBoard& board, int piece, float x, float y) {
        Ember::CDrawableObject* object = board.GetPieceObject(piece);
        const Ember::Rect bounds = object->GetBounds();
        const int grabX = bounds.x + 10, grabY = bounds.y + 10;
        board.MouseDown(grabX, grabY, 1);
        ASSERT_EQ(board.GetHeldPiece(), piece);
        manager.OnMouseMove(static_cast<int>(x) + 10, static_cast<int>(y) + 10);
        Update(board, 1);
    }
};

TEST_F(DistilleryBoardTest, EnteringFitsThePipesInTheStoryOnce) {
    profile.DisableObject(kInside, "pipes", false, false, 0.0f, false, 0.0f);
    auto board = EnterDistillery();
    EXPECT_EQ(profile.GetFlag("pipes_ep6_on_right_place"), "yes");
    EXPECT_TRUE(profile.GetDisabledObjects().empty());
    EXPECT_EQ(profile.GetFlag("distellery_help_was_shown_ep6"), "yes");
    EXPECT_EQ(profile.GetActiveLevel(), kLevel);
    EXPECT_EQ(board->GetBoardType(), 22);
    // A detail that names no object is left out.
    ASSERT_EQ(board->GetPipes().Pieces().size(), 2u);
    // Disabled again by hand, a second visit leaves it so.
    profile.DisableObject(kInside, "pipes", false, false, 0.0f, false, 0.0f);
    auto again = EnterDistillery();
    EXPECT_EQ(profile.GetDisabledObjects().size(), 1u);
}

TEST_F(DistilleryBoardTest, APipeFollowsTheMouseAndStaysWhereItMeetsAnEnd) {
    auto board = EnterDistillery();
    Carry(*board, 0, 3 * 64 + 20.0f, 31.0f);
    EXPECT_TRUE(Logged("sound sounds/ep_6/distillery_mini_game/take_pipe once 100"));
    EXPECT_TRUE(board->GetPieceObject(0)->IsDrawnByOwner());
    EXPECT_FLOAT_EQ(board->GetPieceObject(0)->GetTopLeft().x, 3 * 64 + 20.0f);
    // Any button lays it; the corner rounds to the cell (3, 0).
    board->MouseDown(500, 500, -1);
    EXPECT_EQ(board->GetHeldPiece(), -1);
    EXPECT_FALSE(board->GetPieceObject(0)->IsDrawnByOwner());
    EXPECT_FLOAT_EQ(board->GetPieceObject(0)->GetTopLeft().x, 192.0f);
    EXPECT_FLOAT_EQ(board->GetPieceObject(0)->GetTopLeft().y, 0.0f);
    EXPECT_EQ(board->GetPipes().Pieces()[0].column, 3);
    EXPECT_EQ(Count("sound sounds/ep_6/distillery_mini_game/place_pipe_"), 1);
    EXPECT_FALSE(board->GetFrame().mSolved);

    // Where no end meets, the second pipe goes back to where it lay.
    Carry(*board, 1, 640.0f, 128.0f);
    board->MouseDown(0, 0, 1);
    EXPECT_FLOAT_EQ(board->GetPieceObject(1)->GetTopLeft().x, 390.0f);
    EXPECT_FLOAT_EQ(board->GetPieceObject(1)->GetTopLeft().y, 470.0f);
    EXPECT_EQ(board->GetPipes().Pieces()[1].column, -1);

    // Under the first one's end it stays, and both pipes the level has are on their places.
    Carry(*board, 1, 3 * 64.0f, 64.0f);
    board->MouseDown(0, 0, 1);
    EXPECT_EQ(board->GetPipes().Pieces()[1].column, 3);
    EXPECT_TRUE(board->GetFrame().mSolved);
    // Solved: clicks do nothing.
    board->MouseDown(200, 20, 1);
    EXPECT_EQ(board->GetHeldPiece(), -1);
}

TEST_F(DistilleryBoardTest, APipeTakenFromTheGridThatNoLongerFitsGoesHome) {
    auto board = EnterDistillery();
    Carry(*board, 0, 192.0f, 0.0f);
    board->MouseDown(0, 0, 1);
    ASSERT_EQ(board->GetPipes().Pieces()[0].column, 3);
    Carry(*board, 0, 0.0f, 0.0f);
    EXPECT_EQ(board->GetPipes().Pieces()[0].column, 3);
    board->MouseDown(0, 0, 1);
    EXPECT_EQ(board->GetPipes().Pieces()[0].column, -1);
    EXPECT_FLOAT_EQ(board->GetPieceObject(0)->GetTopLeft().x, 20.0f);
}

TEST_F(DistilleryBoardTest, SkipLetsGoAndLaysEveryPipeOnItsPlace) {
    auto board = EnterDistillery();
    Carry(*board, 1, 700.0f, 20.0f);
    board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    EXPECT_TRUE(board->GetFrame().mSolved);
    EXPECT_EQ(board->GetHeldPiece(), -1);
    EXPECT_FALSE(board->GetPieceObject(1)->IsDrawnByOwner());
    EXPECT_FLOAT_EQ(board->GetPieceObject(0)->GetTopLeft().x, 192.0f);
    EXPECT_FLOAT_EQ(board->GetPieceObject(1)->GetTopLeft().x, 192.0f);
    EXPECT_FLOAT_EQ(board->GetPieceObject(1)->GetTopLeft().y, 64.0f);
}

} // namespace distillery_board_test
