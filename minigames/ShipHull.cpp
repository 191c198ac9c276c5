/*
 * Turns dropped corners into grid cells and decides whether a part's mask fits among the taken
 * ones. The grid is scratch data, rebuilt from the fixed cells and the placed parts for each test
 * that gets that far, so the cells stored in the parts are the lasting state. TakeDetail has to
 * come before PutDown: it removes the part from the next rebuild and saves the cell to return to.
 */
#include "minigames/ShipHull.h"

#include "game/GameUtil.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Ember {

namespace {

const ShipHull::Cell kFixedCells[] = {{0, 1}, {1, 1}, {2, 1}, {12, 0}, {13, 0},
                                      {0, 2}, {13, 2}, {0, 4}, {1, 4}, {13, 4}};

// The first of `count` cells whose corner lies within the snap distance of the coordinate.
int NearestCorner(float coordinate, float first, int count) {
    // Corners are 64 apart and the distance must be under 32, so at most one matches. Exactly
    // halfway none does: x = 98 is 32 from both 66 and 130.
    for (int i = 0; i < count; ++i)
        if (std::fabs(first + static_cast<float>(ShipHull::kCellSize * i) - coordinate) < ShipHull::kSnap) return i;
    return -1;
}

} // namespace

ShipDetail ShipHull::MakeDetail(const CVector2& home, int sizeX, int sizeY, const std::string& collide) {
    ShipDetail detail;
    detail.mHome = home;
    detail.mSizeX = std::clamp(sizeX, 0, kColumns);
    detail.mSizeY = std::clamp(sizeY, 0, kRows);
    std::istringstream words(collide);
    for (std::string word; words >> word;)
        detail.mMask.push_back(TextToInt(word));
    return detail;
}

CVector2 ShipHull::CellToPosition(int column, int row) {
    return CVector2(kLeft + static_cast<float>(kCellSize * column), kTop + static_cast<float>(kCellSize * row));
}

ShipHull::Cell ShipHull::PositionToCell(const CVector2& topLeft) {
    return {NearestCorner(topLeft.x, kLeft, kColumns), NearestCorner(topLeft.y, kTop, kRows)};
}

void ShipHull::BuildGrid() {
    // Frees the cells of parts that have been taken since the last build.
    mGrid.Clear();
    for (const Cell& fixed : kFixedCells)
        *mGrid.At(fixed.column, fixed.row) = 1;
    for (const ShipDetail& detail : mDetails) {
        if (!detail.Placed()) continue;
        // Only a filled cell of the mask takes a cell; a free one never frees what another took.
        mGrid.StampMask(detail.mCellX, detail.mCellY, detail.mSizeX, detail.mSizeY, detail.mMask,
                        [](int& cell, int filled) {
                            if (filled == 1) cell = 1;
                        });
    }
}

bool ShipHull::CanPlaceDetail(int index, const CVector2& topLeft, Cell& cell) {
    // Set before the checks that can refuse, because PutDown reads the row even after a refusal.
    cell = PositionToCell(topLeft);
    if (index < 0 || index >= static_cast<int>(mDetails.size())) return false;
    if (cell.column == -1 || cell.row == -1) return false;
    const ShipDetail& detail = mDetails[static_cast<size_t>(index)];
    // The snap test looks at the corner alone: a part 3 wide at column 12 would reach 15 of 14
    // columns and is refused.
    if (cell.column + detail.mSizeX > kColumns || cell.row + detail.mSizeY > kRows) return false;
    BuildGrid();
    bool free = true;
    mGrid.ReadMask(cell.column, cell.row, detail.mSizeX, detail.mSizeY, detail.mMask, [&](int taken, int filled) {
        // Only filled on taken collides, so parts may interlock through the free cells of their
        // masks.
        if (taken == 1 && filled == 1) free = false;
    });
    return free;
}

void ShipHull::TakeDetail(int index) {
    if (index < 0 || index >= static_cast<int>(mDetails.size())) return;
    ShipDetail& detail = mDetails[static_cast<size_t>(index)];
    // A part lifted from home saves −1 here, which later rules out a return to a cell.
    detail.mPrevCellX = detail.mCellX;
    detail.mPrevCellY = detail.mCellY;
    detail.mCellX = detail.mCellY = -1;
}

ShipHull::Drop ShipHull::PutDown(int index, const CVector2& topLeft, Cell& cell) {
    if (index < 0 || index >= static_cast<int>(mDetails.size())) {
        cell = {};
        return Drop::Home;
    }
    Cell found;
    const bool fits = CanPlaceDetail(index, topLeft, found);
    ShipDetail& detail = mDetails[static_cast<size_t>(index)];
    if (fits) {
        detail.mCellX = found.column;
        detail.mCellY = found.row;
        cell = found;
        return Drop::Placed;
    }
    // Above or below the grid the part goes home even when it came from a cell.
    if (found.row != -1 && detail.mPrevCellX != -1 && detail.mPrevCellY != -1) {
        // A missed column with a found row also ends here: a corner at (1100, 70) finds row 0 but
        // no column, and the part returns to its old cell.
        detail.mCellX = detail.mPrevCellX;
        detail.mCellY = detail.mPrevCellY;
        cell = {detail.mCellX, detail.mCellY};
        return Drop::BackToCell;
    }
    detail.mCellX = detail.mCellY = detail.mPrevCellX = detail.mPrevCellY = -1;
    cell = {};
    return Drop::Home;
}

bool ShipHull::AllDetailsPlaced() const {
    return std::all_of(mDetails.begin(), mDetails.end(), [](const ShipDetail& d) { return d.Placed(); });
}

} // namespace Ember
