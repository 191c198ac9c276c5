// The untangling: the crossing test, the stage descriptions, the fade and the glow alone; and the
// board on a scene of knots and a stone: the stages read from the level, a drag that follows the
// mouse, a release that clears or keeps the stage, the fade to the next stage from the scene's
// places, and the skip and the cheat key.
#include "minigames/UntangleBoard.h"

#include "game/GameGlobals.h"
#include "kit/KInputEvent.h"
#include "scene/board/DrawableObject.h"
#include "tests/minigames/Ep34TestSupport.h"

#include <gmock/gmock.h>

namespace untangle_board_test {

using Ember::CVector2;
using Ember::UntangleStages;
using testing::ElementsAre;
using testing::Pair;

// Two segments, p1 to p2 and q1 to q2, and whether they cross. The name becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct CrossCase {
    const char* name;
    CVector2 p1, p2, q1, q2;
    bool cross;
};

class Crossing : public ::testing::TestWithParam<CrossCase> {};

TEST_P(Crossing, OnlyStrictlyInsideBoth) {
    const CrossCase& c = GetParam();
    // Crossing means meeting strictly inside both segments. In ApartOnTheirLines the lines meet at
    // (5, 5), but the segments end at (4, 4) and (6, 4), so the answer is false. The order of the
    // segments must not matter.
    EXPECT_EQ(UntangleStages::Cross(c.p1, c.p2, c.q1, c.q2), c.cross);
    EXPECT_EQ(UntangleStages::Cross(c.q1, c.q2, c.p1, c.p2), c.cross) << "either order";
}

INSTANTIATE_TEST_SUITE_P(
    , Crossing,
    ::testing::Values(CrossCase{"Proper", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true},
                      CrossCase{"SharedEndPoint", {0, 0}, {10, 10}, {10, 10}, {20, 0}, false},
                      CrossCase{"Parallel", {0, 0}, {10, 0}, {0, 5}, {10, 5}, false},
                      CrossCase{"CollinearOverlap", {0, 0}, {10, 0}, {5, 0}, {15, 0}, false},
                      CrossCase{"TouchAtTheStartOfOne", {5, 0}, {5, 10}, {0, 0}, {10, 0}, false},
                      CrossCase{"TouchInsideTheOtherAtItsEnd", {0, 5}, {5, 5}, {5, 0}, {5, 10}, false},
                      CrossCase{"ApartOnTheirLines", {0, 0}, {4, 4}, {10, 0}, {6, 4}, false},
                      CrossCase{"Steep", {100, 100}, {101, 500}, {0, 300}, {300, 301}, true}),
    [](const auto& info) { return info.param.name; });

TEST(UntangleStages, PairsAreTakenTwoByTwo) {
    // Any run of spaces separates the words, and the 5 without a partner is dropped. Names stay
    // text, since knots are found by name.
    EXPECT_THAT(UntangleStages::ReadPairs("1 2  3 4 5"), ElementsAre(Pair("1", "2"), Pair("3", "4")));
    EXPECT_TRUE(UntangleStages::ReadPairs("").empty());
    EXPECT_TRUE(UntangleStages::ReadPairs("7").empty());
}

// Points 0 to 3 on the corners of a square; lines 0-2 and 1-3 cross.
struct Square {
    std::vector<CVector2> at = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The returned function holds a pointer to this square and reads the corner when called. The
    // square must therefore outlive it, and a corner moved in between is seen at its new place.
    UntangleStages::PositionOf positionOf() {
        return [this](int point) { return at[static_cast<size_t>(point)]; };
    }
};

TEST(UntangleStages, AReleaseClearsOnlyWithoutCrossingAndTheNextStageFollowsTheFade) {
    Square square;
    UntangleStages stages({"a b", "c d"});
    // A stage has to be taken before its lines are added, because the lines are gone again after
    // the next NextStage.
    ASSERT_TRUE(stages.NextStage().has_value());
    stages.AddLine(0, 2);
    stages.AddLine(1, 3);
    stages.AddLine(0, 1);
    stages.Release(square.positionOf());
    EXPECT_THAT(std::vector<bool>({stages.GetLines()[0].crossing, stages.GetLines()[1].crossing,
                                   stages.GetLines()[2].crossing}),
                ElementsAre(true, true, false));
    EXPECT_FALSE(stages.IsCleared());
    square.at[2] = {20, -5};
    stages.Release(square.positionOf());
    EXPECT_TRUE(stages.IsCleared());
    int frames = 0;
    // StepFade returns true in the step that ends the fade, so the loop counts the steps before
    // it: about 99 of 0.01 s, a fade of one second. The limit of 200 keeps a fade that does not
    // end from hanging the test.
    while (!stages.StepFade(0.01f) && frames < 200) {
        stages.LimitFade();
        ++frames;
    }
    EXPECT_NEAR(frames, 99, 1);
    // The end of the fade takes back the cleared state but does not fetch the next stage; that is
    // left to the caller through NextStage, which returns no value once the stages are used up.
    EXPECT_FALSE(stages.IsCleared());
    EXPECT_EQ(stages.StagesLeft(), 1u);
    ASSERT_TRUE(stages.NextStage().has_value());
    EXPECT_TRUE(stages.GetLines().empty());
    EXPECT_FALSE(stages.NextStage().has_value());
}

TEST(UntangleStages, TheGlowTurnsInAThirdOfASecond) {
    Square square;
    UntangleStages stages({"x"});
    stages.NextStage();
    stages.AddLine(0, 2);
    stages.AddLine(1, 3);
    stages.AddLine(0, 1);
    // Sets the crossing marks without a release, as the glow needs them to know which way to turn:
    // crossing lines towards red, free ones towards green.
    stages.ComputeCrossings(square.positionOf());
    for (int i = 0; i < 34; ++i)
        stages.StepGlow(0.01f);
    // 34 steps make 0.34 s, just over a third of a second. The exact comparison holds because the
    // colours stop at 0 and 1 instead of running past them.
    EXPECT_EQ(stages.GetLines()[0].red, 1.0f);
    EXPECT_EQ(stages.GetLines()[0].green, 0.0f);
    EXPECT_EQ(stages.GetLines()[2].red, 0.0f);
    EXPECT_EQ(stages.GetLines()[2].green, 1.0f);
}

// ---- The board --------------------------------------------------------------------------

const std::string kImages = "images/ep_5/untangle_minigame/";

using Board = ep34test::Open<Ember::CUntangleBoard>;

// Puts knots, a stone and the stage pairs into a small level and opens the board on it. The tests
// then drive it with mouse calls and updates, one update counting as 0.01 s of the fade.
class UntangleBoardTest : public ep34test::Ep34BoardTest {
protected:
    UntangleBoardTest() {
        // Pictures are 40 pixels square and the scene gives top left corners, while GetPosition
        // gives the centre: a knot written at 100 is found at 120.
        for (const char* name : {"point_a", "point_b", "point_c", "point_d", "point_e", "stone"})
            Picture(kImages + name, 40, 40);
        for (const char* name : {"line_black", "line_red", "line_green"})
            Picture(kImages + name, 64, 12);
    }
    // Knots a to d on the corners of a square (centres (120, 120), (320, 120), (320, 320),
    // (120, 320)), e aside, and a stone.
    void WriteScene(const std::string& pairs) {
        WriteBoardLevel("untangle_minigame",
                        Obj(kImages + "point_a", 100, 100, 3) + Obj(kImages + "point_b", 300, 100, 3) +
                            Obj(kImages + "point_c", 300, 300, 3) + Obj(kImages + "point_d", 100, 300, 3) +
                            Obj(kImages + "point_e", 600, 500, 3) + Obj(kImages + "stone", 700, 100, 1),
                        {}, pairs);
    }
    std::unique_ptr<Board> Enter() {
        auto board = EnterBoard<Ember::CUntangleBoard>();
        // The help is put away so that it does not stand in the way of the updates that follow.
        board->mFrame.mShowHelp = false;
        // The knots' own fade-in ends.
        Update(*board, 3);
        return board;
    }
    // A press on the knot, the mouse moved to the point, and the release there.
    void DragKnot(Board& board, const char* name, int x, int y) {
        const CVector2 at = board.FindObject(name)->GetPosition();
        board.MouseDown(static_cast<int>(at.x), static_cast<int>(at.y), 1);
        // The manager must know the mouse position too, because the board reads it from there
        // during an update.
        manager.OnMouseMove(x, y);
        board.MouseDrag(x, y);
        // The knot moves in the update, not in the mouse call. Without it the release would test
        // the crossings with the knot still at its old place.
        Update(board);
        board.MouseUp(x, y);
    }
    static bool Shown(Board& board, const char* name) { return board.FindObject(name)->IsVisible(); }
    static const char* const kTangled;
};

// The first stage: the square's diagonals and a side; the second: a to e, a pair naming no knot
// and a word left over.
const char* const UntangleBoardTest::kTangled = "<pairs first=\"a c b d a b\" second=\"a e c z e\"/>";

TEST_F(UntangleBoardTest, TheFirstStageShowsItsKnotsAndOnlyKnotsCanBePicked) {
    WriteScene(kTangled);
    auto board = Enter();
    // The first stage's pairs make the lines a-c, b-d and a-b, in this order: the two diagonals
    // cross, the side does not.
    EXPECT_EQ(board->GetStages().GetLines().size(), 3u);
    EXPECT_EQ(board->GetStages().StagesLeft(), 1u);
    EXPECT_TRUE(board->GetStages().GetLines()[0].crossing);
    EXPECT_FALSE(board->GetStages().GetLines()[2].crossing);
    for (const char* knot : {"point_a", "point_b", "point_c", "point_d"}) {
        EXPECT_TRUE(Shown(*board, knot)) << knot;
        // A knot can be picked anywhere in its rectangle, whatever its picture shows there.
        EXPECT_TRUE(board->FindObject(knot)->boundsHitTest);
    }
    // Knot e belongs to the next stage. It is hidden now but stays open to hits, while the stone,
    // which no stage can use, is closed to them.
    EXPECT_FALSE(Shown(*board, "point_e"));
    EXPECT_FALSE(board->FindObject("stone")->IsHitTestable());
    EXPECT_TRUE(board->FindObject("point_e")->IsHitTestable());
    board->MouseDown(720, 120, 1);
    EXPECT_EQ(board->GetDragPoint(), nullptr);
    EXPECT_FALSE(board->mFrame.mSolved);
}

TEST_F(UntangleBoardTest, ADraggedKnotFollowsTheMouseAndAReleaseWithCrossingsKeepsTheStage) {
    WriteScene(kTangled);
    auto board = Enter();
    // A press with -1 as its last argument picks up a knot just as one with 1 does.
    board->MouseDown(120, 120, -1);
    ASSERT_EQ(board->GetDragPoint(), board->FindObject("point_a"));
    EXPECT_EQ(Played("sounds/game_sounds/game_click"), 1);
    board->MouseUp(120, 120);
    // Grabbed 5 pixels right of its centre, it keeps that offset; off the screen too.
    board->MouseDown(125, 120, 1);
    // Just the manager is told of the move, so the update alone has to carry the knot along. The
    // offset of -5 from the grab takes the mouse's -40 to -45, and there is no clamp to the
    // screen.
    manager.OnMouseMove(-40, -30);
    Update(*board);
    EXPECT_EQ(board->FindObject("point_a")->GetPosition().x, -45.0f);
    EXPECT_EQ(board->FindObject("point_a")->GetPosition().y, -30.0f);
    board->MouseUp(-40, -30);
    // Even with knot a off the screen, its line to c still cuts b-d, so the stage stays.
    EXPECT_TRUE(board->GetStages().AnyCrossing());
    EXPECT_FALSE(board->GetStages().IsCleared());
    Update(*board);
    EXPECT_EQ(board->FindObject("point_a")->GetPosition().x, -45.0f) << "it stays where it was let go";
}

TEST_F(UntangleBoardTest, UntangledTheStageFadesOutIgnoringClicksAndTheNextStartsFromTheScene) {
    WriteScene(kTangled);
    auto board = Enter();
    // c moved beside b: no line crosses any more.
    DragKnot(*board, "point_c", 420, 60);
    EXPECT_TRUE(board->GetStages().IsCleared());
    board->MouseDown(120, 120, 1);
    EXPECT_EQ(board->GetDragPoint(), nullptr) << "ignored while the stage fades out";
    // Half of the one-second fade, so the alpha is near half of 255; the tolerance leaves room for
    // a step or two.
    Update(*board, 50);
    EXPECT_NEAR(board->FindObject("point_a")->GetAlpha(), 127.0f, 4.0f);
    // Together with the 50 before, these updates pass the end of the fade, and the board loads the
    // second stage in the same run.
    Update(*board, 51);
    EXPECT_FALSE(board->GetStages().IsCleared());
    // The pairs are a-e and c-z, with the last e left over. No knot is called z, so a-e is the
    // single line, and c stays hidden because it has no line of its own.
    EXPECT_EQ(board->GetStages().GetLines().size(), 1u) << "a pair with a missing knot gives no line";
    EXPECT_EQ(board->FindObject("point_c")->GetPosition().x, 320.0f) << "back on its place";
    EXPECT_FALSE(Shown(*board, "point_c"));
    EXPECT_TRUE(Shown(*board, "point_e"));
    // This stage is untangled from the start: the first press and release clear it.
    Update(*board, 110);
    board->MouseDown(620, 520, 2);
    board->MouseUp(620, 520);
    EXPECT_TRUE(board->GetStages().IsCleared());
    // No stage is left after this fade, so its end solves the board and leaves no lines.
    Update(*board, 101);
    EXPECT_TRUE(board->mFrame.mSolved);
    EXPECT_TRUE(board->GetStages().GetLines().empty());
    // The story hears of the solved level after this further wait, and exactly once.
    Update(*board, 152);
    EXPECT_THAT(solvedStory.solved, ElementsAre(kLevel));
}

TEST_F(UntangleBoardTest, SkipAndCheatKeyLeaveTheStageOnScreen) {
    WriteScene(kTangled);
    for (bool skip : {true, false}) {
        auto board = Enter();
        // Both ways of ending the puzzle must behave alike: solved, no fade, the three lines still
        // drawn and the knots no longer to be picked up.
        minigametest::FinishBy(*board, skip);
        EXPECT_TRUE(board->mFrame.mSolved);
        Update(*board, 20);
        EXPECT_EQ(board->GetStages().GetLines().size(), 3u);
        EXPECT_TRUE(Shown(*board, "point_a"));
        board->MouseDown(120, 120, 1);
        EXPECT_EQ(board->GetDragPoint(), nullptr);
        // The board has to leave the manager before the unique_ptr destroys it at the end of the
        // round, or the manager would keep a pointer to a dead widget.
        manager.RemoveWidget(board.get());
    }
}

TEST_F(UntangleBoardTest, WithoutPairsTheBoardIsSolvedAtOnce) {
    // No stage description means nothing to untangle, so the board counts as solved on entry
    // instead of waiting for a release.
    WriteScene("");
    auto board = Enter();
    EXPECT_TRUE(board->mFrame.mSolved);
    EXPECT_TRUE(board->GetStages().GetLines().empty());
}

} // namespace untangle_board_test
