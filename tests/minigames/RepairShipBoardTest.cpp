// The ship's hull: the rules of the grid (the cell under a corner, fitting inside the grid and
// around taken cells, what a free cell of a mask may lie on, and where a refused part goes), and
// the board on a small scene of two planks and a hammer: entering mends the ship on the coast,
// carrying and placing, refusals, the hammer on the win, skip and cheat.
#include "minigames/RepairShipBoard.h"

#include "game/GameGlobals.h"
#include "kit/KInputEvent.h"
#include "scene/board/DrawableObject.h"
#include "tests/minigames/Ep34TestSupport.h"

#include <gmock/gmock.h>

namespace repair_ship_board_test {

using Ember::CVector2;
using Ember::ShipHull;
using Drop = Ember::ShipHull::Drop;
using testing::ElementsAre;

// The corner of a cell, moved by (dx, dy).
CVector2 Corner(int column, int row, float dx = 0, float dy = 0) {
    return ShipHull::CellToPosition(column, row) + CVector2(dx, dy);
}

TEST(ShipHull, TheCellUnderACorner) {
    struct Case {
        const char* name;
        CVector2 topLeft;
        int column, row;
    };
    const Case cases[] = {
        {"on the first corner", Corner(0, 0), 0, 0},
        {"31.9 right and down", Corner(3, 2, 31.9f, 31.9f), 3, 2},
        {"31.9 left and up", Corner(3, 2, -31.9f, -31.9f), 3, 2},
        {"32 right: between two cells", Corner(3, 2, 32, 0), -1, 2},
        {"32 down: between two rows", Corner(3, 2, 0, 32), 3, -1},
        {"left of the grid", Corner(0, 0, -32, 0), -1, 0},
        {"right of the last column", Corner(13, 0, 40, 0), -1, 0},
        {"below the last row", Corner(0, 4, 0, 40), 0, -1},
        {"far off", CVector2(-1e30f, 1e30f), -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShipHull::Cell cell = ShipHull::PositionToCell(c.topLeft);
        EXPECT_EQ(cell.column, c.column);
        EXPECT_EQ(cell.row, c.row);
    }
    EXPECT_EQ(ShipHull::CellToPosition(2, 3), CVector2(66 + 128, 65 + 192));
}

TEST(ShipHull, SizesAreHeldToTheGridAndTheMaskIsReadWordByWord) {
    const Ember::ShipDetail detail = ShipHull::MakeDetail(CVector2(5, 6), 99999999, -7, "1 0 x 2");
    EXPECT_EQ(detail.mSizeX, 14);
    EXPECT_EQ(detail.mSizeY, 0);
    EXPECT_THAT(detail.mMask, ElementsAre(1, 0, 0, 2));
    EXPECT_EQ(detail.mHome, CVector2(5, 6));
    EXPECT_EQ(detail.mCellX, -1);
    EXPECT_TRUE(ShipHull().AllDetailsPlaced());
}

struct PlaceCase {
    const char* name;
    // Parts already in the grid: size, mask and cell.
    struct Placed {
        int sizeX, sizeY;
        const char* mask;
        int column, row;
    };
    std::vector<Placed> placed;
    int sizeX, sizeY;
    const char* mask;
    CVector2 topLeft;
    bool fits;
};

TEST(ShipHull, WhereAPartFits) {
    const std::vector<PlaceCase> cases = {
        {"free cells", {}, 2, 1, "1 1", Corner(3, 3), true},
        {"31.9 off the corner", {}, 2, 1, "1 1", Corner(3, 3, 31.9f, -31.9f), true},
        {"32 off the corner", {}, 2, 1, "1 1", Corner(3, 3, 32, 0), false},
        {"past the last column", {}, 2, 1, "0 0", Corner(13, 3), false},
        {"past the last row", {}, 1, 2, "0 0", Corner(5, 4), false},
        {"filling a fixed cell", {}, 1, 1, "1", Corner(13, 2), false},
        {"a free entry over a fixed cell", {}, 2, 1, "0 1", Corner(2, 1), true},
        {"over another part", {{2, 1, "1 1", 5, 2}}, 1, 1, "1", Corner(6, 2), false},
        {"beside another part", {{2, 1, "1 1", 5, 2}}, 1, 1, "1", Corner(7, 2), true},
        // A later part's free entry over an earlier part's cell leaves that cell taken.
        {"a free entry over a part frees nothing",
         {{1, 1, "1", 5, 2}, {2, 1, "0 1", 4, 2}},
         1,
         1,
         "1",
         Corner(5, 2),
         false},
        {"a short mask tests only its entries", {}, 2, 2, "0 1", Corner(12, 0), false},
        {"a short mask leaves the rest free", {}, 2, 2, "1", Corner(11, 1), true},
        {"a part of no size fits anywhere on the grid", {}, 0, 0, "", Corner(0, 1), true},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShipHull hull;
        for (const PlaceCase::Placed& p : c.placed) {
            Ember::ShipDetail detail = ShipHull::MakeDetail({}, p.sizeX, p.sizeY, p.mask);
            detail.mCellX = p.column;
            detail.mCellY = p.row;
            hull.AddDetail(detail);
        }
        hull.AddDetail(ShipHull::MakeDetail({}, c.sizeX, c.sizeY, c.mask));
        ShipHull::Cell cell;
        EXPECT_EQ(hull.CanPlaceDetail(static_cast<int>(c.placed.size()), c.topLeft, cell), c.fits);
    }
}

TEST(ShipHull, ARefusedPartGoesBackToItsCellOrHome) {
    ShipHull hull;
    hull.AddDetail(ShipHull::MakeDetail(CVector2(700, 600), 1, 1, "1"));
    hull.AddDetail(ShipHull::MakeDetail(CVector2(800, 600), 1, 1, "1"));
    ShipHull::Cell cell;
    // From home onto a taken cell: home.
    hull.TakeDetail(0);
    EXPECT_EQ(hull.PutDown(0, Corner(0, 1), cell), Drop::Home);
    EXPECT_EQ(cell.column, -1);
    EXPECT_EQ(hull.PutDown(0, Corner(4, 2), cell), Drop::Placed);
    EXPECT_EQ(cell.column, 4);
    EXPECT_EQ(hull.PutDown(1, Corner(5, 2), cell), Drop::Placed);
    // Taken from its cell and put back there: it is not in the grid while held.
    hull.TakeDetail(0);
    EXPECT_EQ(hull.GetDetails()[0].mCellX, -1);
    EXPECT_EQ(hull.PutDown(0, Corner(4, 2), cell), Drop::Placed);
    // Onto the other part: back to its old cell.
    hull.TakeDetail(0);
    EXPECT_EQ(hull.PutDown(0, Corner(5, 2), cell), Drop::BackToCell);
    EXPECT_EQ(cell.column, 4);
    EXPECT_EQ(cell.row, 2);
    EXPECT_TRUE(hull.AllDetailsPlaced());
    // Off to the side of the grid, still on a row: back to its cell; above the grid: home.
    hull.TakeDetail(0);
    EXPECT_EQ(hull.PutDown(0, CVector2(-400, 65), cell), Drop::BackToCell);
    hull.TakeDetail(0);
    EXPECT_EQ(hull.PutDown(0, Corner(4, 0, 0, -40), cell), Drop::Home);
    EXPECT_EQ(hull.GetDetails()[0].mPrevCellX, -1);
    EXPECT_FALSE(hull.AllDetailsPlaced());
}

const std::string kImages = "images/ep_4/repair_ship_minigame/";
const std::string kSounds = "sounds/ep_4/repair_ship_minigame/";
const char kCoast[] = "data/levels/ep_4/coast/coast.xml";

using Board = ep34test::Open<Ember::CRepairShipBoard>;

class RepairShipBoardTest : public ep34test::Ep34BoardTest {
protected:
    // A plank of two cells at (600, 500), one of one cell at (800, 500), a hammer.
    RepairShipBoardTest() {
        Picture(kImages + "plank_a", 128, 64);
        Picture(kImages + "plank_b", 64, 64);
        Picture(kImages + "hammer", 100, 100);
    }
    void
    WriteShip(const std::string& details = R"(<plank image="plank_a" size_x="2" size_y="1" collide="1 1"/>)"
                                           R"(<plank image="plank_b" size_x="1" size_y="1" collide="1"/>)") {
        WriteBoardLevel("repair_ship_minigame",
                        Obj(kImages + "plank_a", 600, 500) + Obj(kImages + "plank_b", 800, 500) +
                            Obj(kImages + "hammer", 400, 600, 5),
                        "", "<details>" + details + "</details>");
    }
    std::unique_ptr<Board> Enter() {
        auto board = EnterBoard<Ember::CRepairShipBoard>();
        board->mFrame.mShowHelp = false;
        return board;
    }
    Ember::CDrawableObject* Part(Board& board, const char* name) { return board.FindObject(name); }
    // Moves the pointer so that the held part's top-left corner comes to `topLeft`, and clicks.
    void PutAt(Board& board, const CVector2& topLeft) {
        Ember::CDrawableObject* held = board.GetDetailObject(board.GetHeldDetail());
        const CVector2 pointer = CVector2(gPointerX, gPointerY) + topLeft - held->GetTopLeft();
        MoveTo(board, static_cast<int>(pointer.x), static_cast<int>(pointer.y));
        board.MouseDown(gPointerX, gPointerY, 1);
    }
    void MoveTo(Board& board, int x, int y) {
        gPointerX = x;
        gPointerY = y;
        manager.OnMouseMove(x, y);
        Update(board, 1);
    }
    void Take(Board& board, const char* name) {
        const CVector2 at = Part(board, name)->GetPosition();
        MoveTo(board, static_cast<int>(at.x), static_cast<int>(at.y));
        board.MouseDown(gPointerX, gPointerY, 1);
    }
    int gPointerX = 0, gPointerY = 0;
};

TEST_F(RepairShipBoardTest, EnteringMendsTheShipOnTheCoastOnceAndHidesTheHammer) {
    WriteShip();
    profile.AddTask(3741);
    auto board = Enter();
    EXPECT_EQ(profile.GetFlag("need_dialog_after_repair_ship"), "yes");
    EXPECT_EQ(profile.GetFlag("was_enabled_repaired_ship"), "yes");
    EXPECT_EQ(profile.GetFlag("repair_ship_help_was_shown_ep4"), "yes");
    for (const char* name :
         {"sail", "sail_cut", "ropes", "ship_foreground", "mast_foregrnd", "mast_backgrnd"})
        EXPECT_TRUE(profile.IsObjectDisabled(kCoast, name)) << name;
    EXPECT_FALSE(profile.IsTaskActive(3741));
    EXPECT_TRUE(profile.IsTaskActive(3742));
    EXPECT_FALSE(Part(*board, "hammer")->IsVisible());
    EXPECT_EQ(board->GetHull().GetDetails().size(), 2u);
    EXPECT_EQ(board->GetBoardType(), 14);

    // The next entry writes the dialog flag again, and leaves the coast as it then is.
    profile.SetFlag("need_dialog_after_repair_ship", "no");
    profile.EnableObject(kCoast, "sail", false, false, 0.0f, 3.0f);
    manager.RemoveWidget(board.get());
    auto again = Enter();
    EXPECT_EQ(profile.GetFlag("need_dialog_after_repair_ship"), "yes");
    EXPECT_FALSE(profile.IsObjectDisabled(kCoast, "sail"));
}

TEST_F(RepairShipBoardTest, CarriedPartsGoIntoTheHullAndTheLastOneBringsTheHammer) {
    WriteShip();
    auto board = Enter();
    Take(*board, "plank_a");
    EXPECT_EQ(board->GetHeldDetail(), 0);
    EXPECT_EQ(Played(kSounds + "take_part"), 1);
    // It follows the pointer, kept where it was grabbed.
    MoveTo(*board, gPointerX + 30, gPointerY - 200);
    EXPECT_EQ(Part(*board, "plank_a")->GetPosition(), CVector2(664 + 30, 532 - 200));
    PutAt(*board, Corner(3, 3, 20, -20));
    EXPECT_EQ(Played(kSounds + "place_part"), 1);
    EXPECT_EQ(board->GetHeldDetail(), -1);
    EXPECT_EQ(Part(*board, "plank_a")->GetTopLeft(), Corner(3, 3));
    EXPECT_EQ(board->GetHull().GetDetails()[0].mCellX, 3);
    EXPECT_FALSE(board->mFrame.mSolved);
    // The part stays put when the pointer moves on.
    MoveTo(*board, 10, 10);
    EXPECT_EQ(Part(*board, "plank_a")->GetTopLeft(), Corner(3, 3));

    Take(*board, "plank_b");
    PutAt(*board, Corner(5, 3));
    EXPECT_TRUE(board->mFrame.mSolved);
    EXPECT_TRUE(Part(*board, "hammer")->IsVisible());
    EXPECT_EQ(Played(kSounds + "hammering"), 1);
    // Once mended no part can be taken.
    Take(*board, "plank_a");
    EXPECT_EQ(board->GetHeldDetail(), -1);
    Update(*board, 460);
    EXPECT_THAT(solvedStory.solved, ElementsAre(kLevel));
}

TEST_F(RepairShipBoardTest, ARefusedPartClicksAndGoesBackToItsCellOrHome) {
    WriteShip();
    auto board = Enter();
    Take(*board, "plank_a");
    PutAt(*board, Corner(3, 3));
    // Onto the fixed cells: back into its cell.
    Take(*board, "plank_a");
    PutAt(*board, Corner(0, 1));
    EXPECT_EQ(Played("sounds/game_sounds/game_click"), 1);
    EXPECT_EQ(Part(*board, "plank_a")->GetTopLeft(), Corner(3, 3));
    EXPECT_EQ(board->GetHull().GetDetails()[0].mCellX, 3);
    // Below the grid: home.
    Take(*board, "plank_a");
    PutAt(*board, CVector2(300, 600));
    EXPECT_EQ(Part(*board, "plank_a")->GetTopLeft(), CVector2(600, 500));
    EXPECT_EQ(board->GetHull().GetDetails()[0].mCellX, -1);
    // From home onto a fixed cell: home; the win is not tested on a refusal.
    Take(*board, "plank_b");
    PutAt(*board, Corner(13, 4));
    EXPECT_EQ(Part(*board, "plank_b")->GetTopLeft(), CVector2(800, 500));
    EXPECT_EQ(Played("sounds/game_sounds/game_click"), 3);
    EXPECT_FALSE(board->mFrame.mSolved);
}

TEST_F(RepairShipBoardTest, SkippingWhileHoldingLeavesThePartOnThePointerAndEachCheatHammersAgain) {
    WriteShip();
    auto board = Enter();
    Take(*board, "plank_a");
    board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    EXPECT_TRUE(board->mFrame.mSolved);
    EXPECT_TRUE(Part(*board, "hammer")->IsVisible());
    EXPECT_EQ(Played(kSounds + "hammering"), 1);
    board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    EXPECT_EQ(Played(kSounds + "hammering"), 1);
    MoveTo(*board, 200, 300);
    EXPECT_EQ(Part(*board, "plank_a")->GetPosition(), CVector2(200, 300));
    board->MouseDown(200, 300, 1);
    EXPECT_EQ(board->GetHeldDetail(), 0);

    Ember::gCheatMode = true;
    board->KeyDown(K_VK_F1);
    board->KeyDown(K_VK_F1);
    Ember::gCheatMode = false;
    EXPECT_EQ(Played(kSounds + "hammering"), 3);
}

TEST_F(RepairShipBoardTest, APartWithoutAPictureKeepsTheHullFromBeingWhole) {
    WriteShip(R"(<plank image="plank_b" size_x="1" size_y="1" collide="1"/>)"
              R"(<plank image="lost_plank" size_x="1" size_y="1" collide="1"/>)");
    auto board = Enter();
    ASSERT_EQ(board->GetHull().GetDetails().size(), 2u);
    EXPECT_EQ(board->GetDetailObject(1), nullptr);
    Take(*board, "plank_b");
    PutAt(*board, Corner(6, 3));
    EXPECT_EQ(board->GetHull().GetDetails()[0].mCellX, 6);
    EXPECT_FALSE(board->mFrame.mSolved);
}

} // namespace repair_ship_board_test
