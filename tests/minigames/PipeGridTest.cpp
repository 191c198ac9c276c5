// The distillery's pipe rules alone: where a piece may stay, the cell a picture rounds to, the win
// by target cells, pieces whose level data does not make sense, and the demo level's pieces laid in
// their order.
#include "minigames/PipeGrid.h"

#include "tools/content/MinigamesEp67.h"

#include <gtest/gtest.h>

#include <climits>

namespace pipe_grid_test {

using Ember::PipeGrid;
using Ember::PipePiece;

// A piece as the level gives it, with the cell its top left corner takes. The collisions run row
// by row: "1 0 1 1" at 2 by 2 is solid everywhere but the top right.
struct Laid {
    const char* name;
    int sizeX, sizeY;
    const char* collisions;
    int column, row;
};

// One question to Fits. The text is printed on failure, as the test names carry only an index.
struct FitCase {
    const char* what;
    // Already on the grid, in this order.
    std::vector<Laid> before;
    Laid piece;
    bool fits;
};

class PipeGridFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(PipeGridFit, WhereThePieceMayStay) {
    const FitCase& c = GetParam();
    PipeGrid grid;
    for (const Laid& laid : c.before) {
        grid.AddPiece(PipeGrid::MakePiece(laid.name, laid.sizeX, laid.sizeY, laid.collisions));
        // AddPiece appends, so the newest piece has the last index. SetCell is used without asking
        // Fits, so a case must list places that make sense.
        grid.SetCell(static_cast<int>(grid.Pieces().size()) - 1, laid.column, laid.row);
    }
    grid.AddPiece(PipeGrid::MakePiece(c.piece.name, c.piece.sizeX, c.piece.sizeY, c.piece.collisions));
    // The piece in question is added but never set on a cell; Fits answers for a place it does not
    // hold yet.
    EXPECT_EQ(grid.Fits(static_cast<int>(grid.Pieces().size()) - 1, c.piece.column, c.piece.row), c.fits)
        << c.what;
}

// A piece fits when it stays inside the grid, no solid cell of it covers the machine or another
// piece, and at least one of its ends meets a matching one. Most refusals have a near twin that is
// accepted, so a single cause decides: at (5, 0) "1 1 1" is refused and "1 0 0" accepted, as only
// solid cells block. A 3 wide piece at column 14 would need column 16, and a 3 high one at row 5
// would need row 7; both lie outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, PipeGridFit,
    ::testing::Values(
        FitCase{"its down end meets the machine's up end", {}, {"tube_3", 3, 1, "1 1 1", 3, 0}, true},
        FitCase{"past the right edge", {}, {"tube_3", 3, 1, "1 1 1", 14, 0}, false},
        FitCase{"left of the grid", {}, {"tube_3", 3, 1, "1 1 1", -1, 0}, false},
        FitCase{"below the grid", {}, {"tube_1", 1, 3, "1 1 1", 5, 5}, false},
        FitCase{
            "a solid cell on the machine, though an end meets", {}, {"tube_3", 3, 1, "1 1 1", 5, 0}, false},
        FitCase{"empty cells over the machine", {}, {"tube_3", 3, 1, "1 0 0", 5, 0}, true},
        FitCase{"no end meets anything", {}, {"tube_3", 3, 1, "1 1 1", 0, 0}, false},
        FitCase{"an up end at the top edge meets nothing", {}, {"tube_2", 2, 2, "1 0 1 1", 0, 0}, false},
        FitCase{"meets another piece's end",
                {{"tube_3", 3, 1, "1 1 1", 3, 0}},
                {"tube_2", 2, 2, "1 0 1 1", 3, 1},
                true},
        FitCase{"the same place without that piece", {}, {"tube_2", 2, 2, "1 0 1 1", 3, 1}, false},
        FitCase{"a solid cell on another piece",
                {{"tube_3", 3, 1, "1 1 1", 3, 0}},
                {"tube_10", 1, 2, "1 1", 4, 0},
                false},
        FitCase{"solid on (6, 4) and (6, 5), though it meets the machine",
                {},
                {"tube_5", 1, 3, "1 1 1", 6, 3},
                false},
        FitCase{"the same piece leaving (6, 5) empty", {}, {"tube_5", 1, 3, "1 1 0", 6, 3}, true},
        FitCase{"solid on (5, 3) and (6, 3), though it meets the machine",
                {},
                {"tube_1", 2, 2, "1 1 1 1", 5, 3},
                false},
        FitCase{"the same piece in column 5 only", {}, {"tube_1", 2, 2, "1 0 1 0", 5, 3}, true},
        FitCase{"an end of the wrong side beside a machine end", {}, {"tube_9", 2, 1, "1 1", 11, 2}, false},
        FitCase{"a piece without cells", {}, {"tube_3", 3, 1, "1 1", 3, 0}, false}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return "Case" + std::to_string(info.index); });

// Fits has to leave the asking piece out of both checks, the overlap and the meeting of ends.
// Otherwise a piece put back where it came from would be refused by its own cells.
TEST(PipeGridTest, APieceInHandDoesNotBlockItself) {
    PipeGrid grid;
    grid.AddPiece(PipeGrid::MakePiece("tube_3", 3, 1, "1 1 1"));
    ASSERT_TRUE(grid.Fits(0, 3, 0));
    grid.SetCell(0, 3, 0);
    // Picked up again and dropped on the same cell.
    EXPECT_TRUE(grid.Fits(0, 3, 0));
    // Its own end is no end to meet once it is in hand: one cell to the left its far end meets nothing.
    EXPECT_FALSE(grid.Fits(0, 2, 0));
}

struct RoundCase {
    float left, top;
    int column, row;
};

// Cells are 64 pixels wide and high. From zero upwards the half rounds up: 31.9 gives 0, 32 gives
// 1 and 96 gives 2. Below zero the value is cut towards zero, so -63.9 still gives 0 and only -64
// gives -1. A huge value is held at 1000000, since converting a float beyond the range of int is
// undefined.
TEST(PipeGridTest, APictureRoundsToTheCellFromHalfUp) {
    for (const RoundCase& c :
         {RoundCase{0, 0, 0, 0}, RoundCase{31.9f, 95.9f, 0, 1}, RoundCase{32, 96, 1, 2},
          RoundCase{-31.9f, -32, 0, 0}, RoundCase{-63.9f, -64, 0, -1}, RoundCase{-96, 1e30f, -1, 1000000}}) {
        const Ember::CellPoint cell = PipeGrid::CellOf(c.left, c.top);
        EXPECT_EQ(cell.column, c.column) << c.left;
        EXPECT_EQ(cell.row, c.row) << c.top;
    }
}

TEST(PipeGridTest, SizesBeyondTheGridOrUnmatchedCollisionsGiveNoCells) {
    EXPECT_EQ(PipeGrid::MakePiece("tube_1", 1, 3, "1 1 1").cells.size(), 3u);
    // This kind has a left end in its first and third cells, which the shorter piece below relies
    // on.
    EXPECT_EQ(PipeGrid::MakePiece("tube_1", 1, 3, "1 1 1").cells[2].exit, "left");
    // The 1 by 8 piece has a matching count of collisions, so its height alone rules it out. With
    // INT_MAX on both sides width times height overflows, so the sizes must be checked before they
    // are multiplied. The last piece has a fair size but one collision too few.
    for (const PipePiece& piece :
         {PipeGrid::MakePiece("tube_1", 17, 1, "1"), PipeGrid::MakePiece("tube_1", 1, 8, "1 1 1 1 1 1 1 1"),
          PipeGrid::MakePiece("tube_1", INT_MAX, INT_MAX, "1"), PipeGrid::MakePiece("tube_1", 0, -3, ""),
          PipeGrid::MakePiece("tube_1", 1, 3, "1 1")}) {
        EXPECT_TRUE(piece.cells.empty());
        PipeGrid grid;
        grid.AddPiece(piece);
        EXPECT_FALSE(grid.Fits(0, 0, 0));
    }
    // An end whose cell the footprint lacks is left out.
    const PipePiece small = PipeGrid::MakePiece("tube_1", 1, 2, "1 1");
    EXPECT_EQ(small.cells[0].exit, "left");
    // An empty exit means the cell has no end.
    EXPECT_EQ(small.cells[1].exit, "");
}

TEST(PipeGridTest, SolvedByTargetCellsAloneAndMissingPiecesCountAsInPlace) {
    PipeGrid grid;
    // Neither joined nor even meeting: only the cells count.
    grid.AddPiece(PipeGrid::MakePiece("tube_1", 1, 1, "0"));
    // The third piece, tube_99, has no target, so it can neither hold up the win nor be moved by
    // the solution. The other kinds that do have targets are absent here and do not hold it up
    // either.
    grid.AddPiece(PipeGrid::MakePiece("tube_11", 1, 1, "0"));
    grid.AddPiece(PipeGrid::MakePiece("tube_99", 1, 1, "1"));
    EXPECT_FALSE(grid.IsSolved());
    grid.SetCell(0, 5, 2);
    EXPECT_FALSE(grid.IsSolved());
    grid.SetCell(1, 12, 1);
    EXPECT_TRUE(grid.IsSolved());
    // A cell of -1, -1 takes the piece off the grid again, so LayOutSolution has something to put
    // back.
    grid.SetCell(1, -1, -1);
    grid.LayOutSolution();
    EXPECT_TRUE(grid.IsSolved());
    // Without a target the piece stays off the grid even after the solution is laid.
    EXPECT_EQ(grid.Pieces()[2].column, -1);
}

TEST(PipeGridTest, TheDemoPiecesLaidInTheirOrderEachMeetAnEndAndSolve) {
    PipeGrid grid;
    for (const contentgen::DistilleryPiece& piece : contentgen::DistilleryPieces())
        grid.AddPiece(PipeGrid::MakePiece(piece.name, piece.sizeX, piece.sizeY, piece.collisions));
    // The loop below indexes eleven pieces, so a different count has to stop the test here.
    ASSERT_EQ(grid.Pieces().size(), 11u);
    for (int i = 0; i < 11; ++i) {
        const PipePiece& piece = grid.Pieces()[static_cast<size_t>(i)];
        const auto target = PipeGrid::TargetOf(piece.name);
        // Targets go by name and may be absent; stopping here keeps the lines below from reading
        // an empty result.
        ASSERT_TRUE(target) << piece.name;
        // Checked before each piece is laid, so even the last one missing keeps the grid unsolved.
        EXPECT_FALSE(grid.IsSolved());
        // Asked with only the earlier pieces down, so each must meet the machine or one of those.
        // Reordering the demo pieces can break this even though every target stays the same.
        EXPECT_TRUE(grid.Fits(i, target->column, target->row)) << piece.name;
        grid.SetCell(i, target->column, target->row);
    }
    EXPECT_TRUE(grid.IsSolved());
}

} // namespace pipe_grid_test
