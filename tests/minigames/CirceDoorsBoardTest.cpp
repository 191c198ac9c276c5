// Circe's sliding doors: the pieces' rules (swap, push along a line, let go off the lines, the
// sound pause, the glide, the solve at rest, the shuffle), and the board on a small door of
// pieces: entering, holding, the frame on the last held piece, the solve by play, skip and cheat.
#include "minigames/CirceDoorsBoard.h"

#include "framework/TwisterRandom.h"
#include "game/GameGlobals.h"
#include "kit/KInputEvent.h"
#include "scene/board/DrawableObject.h"
#include "tests/minigames/Ep34TestSupport.h"

#include <gmock/gmock.h>

namespace circe_doors_board_test {

using Ember::CVector2;
using Ember::DoorPieces;
using Hover = Ember::DoorPieces::Hover;
class Board : public ep34test::Open<Ember::CCirceDoorsBoard> {
public:
    using CCirceDoorsBoard::mPieces;
    using CCirceDoorsBoard::PlacePieces;
    using Open::Open;
};
using testing::ElementsAre;

// A row of pieces 100 pixels apart: (1, 1) at x 100, (1, 2) at x 200, and so on; a second row
// under it when `rows` is 2.
DoorPieces Row(int columns, int rows = 1) {
    DoorPieces pieces;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            pieces.Add(r, c, CVector2(100.0f * c, 100.0f * r));
    return pieces;
}

void GlideToRest(DoorPieces& pieces) {
    for (int i = 0; i < 1000 && !pieces.AllAtRest(); ++i)
        pieces.Glide();
}

TEST(DoorPieces, ANeighbourSwapsAndGlides) {
    DoorPieces pieces = Row(3, 2);
    const DoorPieces::HoverResult result = pieces.HoverOver(0, 1);
    EXPECT_EQ(result.what, Hover::Swapped);
    const auto& p = pieces.GetPieces();
    EXPECT_EQ(p[0].column, 2);
    EXPECT_EQ(p[1].column, 1);
    EXPECT_EQ(p[0].target, CVector2(200, 100));
    EXPECT_TRUE(pieces.IsMoving(0));
    // While they glide, nothing more swaps.
    EXPECT_EQ(pieces.HoverOver(0, 2).what, Hover::Nothing);
    pieces.Glide();
    EXPECT_EQ(p[0].point, CVector2(105, 100));
    GlideToRest(pieces);
    EXPECT_EQ(p[0].point, CVector2(200, 100));
    // Below is a neighbour too.
    EXPECT_EQ(pieces.HoverOver(0, pieces.FindAt(2, 2)).what, Hover::Swapped);
    EXPECT_EQ(p[0].row, 2);
}

TEST(DoorPieces, APieceFurtherAlongTheLinePushesTheHeldOneACell) {
    DoorPieces pieces = Row(4);
    EXPECT_EQ(pieces.HoverOver(0, 3).what, Hover::Swapped);
    const auto& p = pieces.GetPieces();
    EXPECT_EQ(p[0].column, 2);
    EXPECT_EQ(p[1].column, 1);
    // The piece pointed at stays.
    EXPECT_EQ(p[3].column, 4);
    GlideToRest(pieces);
    EXPECT_EQ(pieces.HoverOver(0, 3).what, Hover::Swapped);
    EXPECT_EQ(p[0].column, 3);
}

TEST(DoorPieces, OffTheLinesLetsGoAndAnEmptyCellOnTheWayDoesNothing) {
    DoorPieces off = Row(2, 2);
    EXPECT_EQ(off.HoverOver(0, off.FindAt(2, 2)).what, Hover::LetGo);
    // Row 1 holds columns 1 and 3 only: towards column 3 the next cell is empty.
    DoorPieces gap;
    gap.Add(1, 1, {100, 100});
    gap.Add(1, 3, {300, 100});
    EXPECT_EQ(gap.HoverOver(0, 1).what, Hover::Nothing);
    EXPECT_EQ(gap.GetPieces()[0].column, 1);
}

TEST(DoorPieces, OneSwapSoundPerThreeTenthsOfASecond) {
    DoorPieces pieces = Row(2);
    std::vector<bool> sounds;
    for (int frame = 0; frame < 100; ++frame) {
        pieces.Tick();
        sounds.push_back(pieces.Swap(0, 1));
    }
    // Every frame swaps: due after 0.3 s have passed since the start, then every 31st frame.
    std::vector<int> due;
    for (int i = 0; i < 100; ++i)
        if (sounds[i]) due.push_back(i);
    ASSERT_EQ(due.size(), 3u);
    EXPECT_NEAR(due[1] - due[0], 31, 1);
    EXPECT_NEAR(due[2] - due[1], 31, 1);
}

TEST(DoorPieces, SolvedOnlyWhenEveryPieceRestsAtHome) {
    DoorPieces pieces = Row(2);
    EXPECT_TRUE(pieces.IsSolved());
    pieces.HoverOver(0, 1);
    GlideToRest(pieces);
    EXPECT_FALSE(pieces.AllHome());
    pieces.HoverOver(0, 1);
    EXPECT_TRUE(pieces.AllHome());
    EXPECT_FALSE(pieces.IsSolved());
    GlideToRest(pieces);
    EXPECT_TRUE(pieces.IsSolved());
    EXPECT_EQ(pieces.GetPieces()[0].point, CVector2(100, 100));
}

// The draws the shuffle takes from the process-wide generator.
int DrawsTaken(DoorPieces& pieces) {
    Ember::gRandom.Seed(99);
    pieces.Shuffle();
    const int32_t next = Ember::RandomInt(1 << 30);
    Ember::gRandom.Seed(99);
    for (int taken = 0; taken <= 100; ++taken) {
        if (Ember::RandomInt(1 << 30) == next) return taken;
    }
    return -1;
}

TEST(DoorPieces, ShuffleOfNoneOneAndTwoPieces) {
    DoorPieces none;
    EXPECT_EQ(DrawsTaken(none), 0);
    DoorPieces one = Row(1);
    EXPECT_EQ(DrawsTaken(one), 0);
    EXPECT_TRUE(one.IsSolved());
    DoorPieces two = Row(2);
    EXPECT_EQ(DrawsTaken(two), 2 * DoorPieces::kShuffleSwaps);
    // At once and at rest, each piece at the point of the cell it holds.
    EXPECT_TRUE(two.AllAtRest());
    for (const DoorPieces::Piece& p : two.GetPieces())
        EXPECT_EQ(p.point, CVector2(100.0f * p.column, 100.0f));
}

const std::string kImages = "images/ep_4/circe_doors_minigame/";

class CirceDoorsBoardTest : public ep34test::Ep34BoardTest {
protected:
    // A door of two rows of three 80-pixel pieces from (100, 100), without piece (2, 3).
    CirceDoorsBoardTest() {
        std::string objects;
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 3; ++c) {
                if (r == 2 && c == 3) continue;
                const std::string name =
                    kImages + "circe_puzzle_" + std::to_string(r) + "_" + std::to_string(c);
                Picture(name, 80, 80);
                objects += Obj(name, 20 + 80 * c, 20 + 80 * r);
            }
        Picture(kImages + "selection", 86, 86);
        WriteBoardLevel("circe_doors_minigame", objects);
    }
    std::unique_ptr<Board> Enter() {
        auto board = std::make_unique<Board>(kLevel);
        board->Resize(0, 0, 1024, 768);
        manager.AddWidget(board.get());
        host.board = board.get();
        return board;
    }
    // The centre of a cell.
    static std::pair<int, int> Cell(int r, int c) { return {60 + 80 * c, 60 + 80 * r}; }
    static CVector2 Home(int r, int c) { return CVector2(60.0f + 80 * c, 60.0f + 80 * r); }
    // Puts every piece home but the two of the second row, which trade places, so the test knows
    // where each lies and the door is not whole yet.
    static void Unshuffle(Board& board) {
        board.mPieces.SendHome();
        board.mPieces.Swap(board.mPieces.FindAt(2, 1), board.mPieces.FindAt(2, 2));
        for (int i = 0; i < 100; ++i)
            board.mPieces.Glide();
        board.PlacePieces();
    }
    void PointerAt(Board& board, int r, int c, int frames = 1) {
        manager.OnMouseMove(Cell(r, c).first, Cell(r, c).second);
        Update(board, frames);
    }
};

TEST_F(CirceDoorsBoardTest, EnteringFindsThePiecesShufflesThemAndNeverOpensTheHelp) {
    profile.AddTask(3746);
    auto board = Enter();
    EXPECT_EQ(board->GetPieces().GetPieces().size(), 5u);
    EXPECT_FALSE(profile.IsTaskActive(3746));
    EXPECT_THAT(profile.GetTasksCompleted(), testing::Contains(3746));
    EXPECT_EQ(profile.GetFlag("circ_doors_help_was_shown_ep4"), "yes");
    const auto& pieces = board->GetPieces().GetPieces();
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(board->GetPieceObject(static_cast<int>(i))->GetPosition(), pieces[i].point);
        EXPECT_EQ(pieces[i].homePoint, Home(pieces[i].homeRow, pieces[i].homeColumn));
    }
    Update(*board, 100);
    EXPECT_EQ(Count("make help dialog"), 0);
    board->ButtonDepress(Ember::CMinigameBoard::kHowToPlayButtonId);
    EXPECT_EQ(Count("make help dialog 3000"), 1);
}

TEST_F(CirceDoorsBoardTest, HoldingAPieceOverItsNeighbourSwapsAndPushesOn) {
    auto board = Enter();
    Unshuffle(*board);
    // Pressed and let go in place: nothing swaps.
    board->MouseDown(Cell(1, 1).first, Cell(1, 1).second, 1);
    PointerAt(*board, 1, 1, 5);
    board->MouseUp(Cell(1, 1).first, Cell(1, 1).second);
    EXPECT_EQ(board->GetPieces().FindAt(1, 1), 0);

    // Held and kept over the far end of the row: pushed on cell by cell to the end.
    board->MouseDown(Cell(1, 1).first, Cell(1, 1).second, 1);
    PointerAt(*board, 1, 3, 100);
    const DoorPieces& pieces = board->GetPieces();
    EXPECT_EQ(pieces.FindAt(1, 3), 0);
    EXPECT_EQ(pieces.FindAt(1, 1), 1);
    EXPECT_EQ(pieces.FindAt(1, 2), 2);
    EXPECT_EQ(board->GetPieceObject(0)->GetPosition(), Home(1, 3));
    EXPECT_EQ(board->GetHeld(), 0);
    // The frame follows it.
    EXPECT_EQ(board->GetSelectionPoint(), Home(1, 3));
    EXPECT_FALSE(board->mFrame.mSolved);

    // Over the empty cell below nothing happens; over a piece off its lines it is let go.
    PointerAt(*board, 2, 3, 5);
    EXPECT_EQ(board->GetHeld(), 0);
    PointerAt(*board, 2, 2, 5);
    EXPECT_EQ(board->GetHeld(), -1);
    EXPECT_TRUE(board->GetPieceObject(0)->IsHitTestable());
    // The frame stays on the piece held last.
    EXPECT_EQ(board->GetSelectionPoint(), Home(1, 3));
}

TEST_F(CirceDoorsBoardTest, PuttingThePiecesBackSolvesAndTheStoryHearsOfIt) {
    auto board = Enter();
    Unshuffle(*board);
    Update(*board, 5);
    EXPECT_FALSE(board->mFrame.mSolved);
    board->MouseDown(Cell(2, 1).first, Cell(2, 1).second, 1);
    PointerAt(*board, 2, 2, 1);
    // Solved only once the two have glided to rest.
    EXPECT_TRUE(board->GetPieces().AllHome());
    EXPECT_FALSE(board->mFrame.mSolved);
    PointerAt(*board, 2, 2, 30);
    board->MouseUp(0, 0);
    EXPECT_TRUE(board->mFrame.mSolved);
    // Presses are ignored once solved.
    board->MouseDown(Cell(1, 1).first, Cell(1, 1).second, 1);
    EXPECT_EQ(board->GetHeld(), -1);
    Update(*board, 160);
    EXPECT_THAT(solvedStory.solved, ElementsAre(kLevel));
}

TEST_F(CirceDoorsBoardTest, SkipPutsEveryPieceHomeAndTheCheatKeyMovesNone) {
    auto skipped = Enter();
    skipped->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    EXPECT_TRUE(skipped->mFrame.mSolved);
    EXPECT_TRUE(skipped->GetPieces().IsSolved());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(skipped->GetPieceObject(i)->GetPosition(), skipped->GetPieces().GetPieces()[i].homePoint);

    Ember::gRandom.Seed(7);
    auto cheated = Enter();
    std::vector<CVector2> before;
    for (int i = 0; i < 5; ++i)
        before.push_back(cheated->GetPieceObject(i)->GetPosition());
    Ember::gCheatMode = true;
    cheated->KeyDown(K_VK_F1);
    Ember::gCheatMode = false;
    EXPECT_TRUE(cheated->mFrame.mSolved);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cheated->GetPieceObject(i)->GetPosition(), before[i]);
}

TEST_F(CirceDoorsBoardTest, AShuffleThatRestoresThePictureSolvesAtOnce) {
    // A seed whose shuffle of this door leaves every piece home.
    uint32_t seed = 0;
    for (uint32_t s = 1; s < 5000 && seed == 0; ++s) {
        DoorPieces trial;
        for (int i = 0; i < 5; ++i)
            trial.Add(1, i + 1, {});
        Ember::gRandom.Seed(s);
        trial.Shuffle();
        if (trial.AllHome()) seed = s;
    }
    ASSERT_NE(seed, 0u);
    Ember::gRandom.Seed(seed);
    auto board = Enter();
    EXPECT_FALSE(board->mFrame.mSolved);
    Update(*board, 1);
    EXPECT_TRUE(board->mFrame.mSolved);
}

} // namespace circe_doors_board_test
