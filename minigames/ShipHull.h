#pragma once
// The rules of mending the ship's hull, without drawing: fourteen by five cells of 64 pixels over
// the hull, ten of them always taken, and the broken parts that lie beside the ship, each with a
// size in cells and a mask of the cells it fills. A part is picked up, and put down where its
// top-left corner lies within half a cell of a cell's corner; it stays there when it fits inside
// the grid and none of the cells it fills is taken, else it goes back to the cell it came from or
// home. The hull is whole when every part is in the grid.
#include "game/Vector2.h"
#include "minigames/CellGrid.h"

#include <string>
#include <vector>

namespace Ember {

struct ShipDetail {
    // Where the part rests off the grid.
    CVector2 mHome;
    int mSizeX = 0;
    int mSizeY = 0;
    // The grid cell under the top-left corner; −1 while the part is off the grid.
    int mCellX = -1;
    int mCellY = -1;
    // The cell the part was taken from, kept while it is held.
    int mPrevCellX = -1;
    int mPrevCellY = -1;
    // Row by row; 1 fills a cell, anything else leaves it free.
    std::vector<int> mMask;
    bool Placed() const { return mCellX != -1 && mCellY != -1; }
};

class ShipHull {
public:
    static constexpr int kColumns = 14;
    static constexpr int kRows = 5;
    static constexpr int kCellSize = 64;
    static constexpr float kLeft = 66.0f;
    static constexpr float kTop = 65.0f;
    // A corner this close to a cell's corner, on each axis, lies on that cell.
    static constexpr float kSnap = 32.0f;

    struct Cell {
        int column = -1;
        int row = -1;
    };

    // A part as the level describes it. Sizes are held to the grid's (0 to 14 across, 0 to 5
    // down), so a size from bad data neither overflows nor runs a long loop.
    static ShipDetail MakeDetail(const CVector2& home, int sizeX, int sizeY, const std::string& collide);
    // The top-left corner of a cell.
    static CVector2 CellToPosition(int column, int row);
    // The cell under a top-left corner, −1 for a coordinate that matches no cell.
    static Cell PositionToCell(const CVector2& topLeft);

    void AddDetail(ShipDetail detail) { mDetails.push_back(std::move(detail)); }
    const std::vector<ShipDetail>& GetDetails() const { return mDetails; }

    // The taken cells: the fixed ones and those the placed parts fill.
    void BuildGrid();
    const CellGrid<int>& GetGrid() const { return mGrid; }
    // Whether the part may go down with its top-left corner at `topLeft`; `cell` is the cell found
    // there, set even when the answer is no.
    bool CanPlaceDetail(int detail, const CVector2& topLeft, Cell& cell);

    // The part leaves the grid into the hand, remembering its cell.
    void TakeDetail(int detail);
    enum class Drop {
        Placed,
        // Refused: back into the cell it was taken from.
        BackToCell,
        // Refused: home, off the grid.
        Home,
    };
    // The held part is put down with its top-left corner at `topLeft`; `cell` is where it now
    // lies (−1, −1 at home).
    Drop PutDown(int detail, const CVector2& topLeft, Cell& cell);
    // Every part in the grid (true without parts).
    bool AllDetailsPlaced() const;

private:
    std::vector<ShipDetail> mDetails;
    CellGrid<int> mGrid{kColumns, kRows};
};

} // namespace Ember
