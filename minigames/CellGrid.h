#pragma once
// A rectangle of cells of one kind that puzzles lay pieces on: every cell starts empty, the
// puzzle's fixed cells are set once per rebuild, and a piece's mask of cells is stamped at a
// column and row (the part of the mask outside the grid is left out). A cell outside the grid
// reads as an empty cell, so neighbour tests at the border need no checks of their own.
#include <cstddef>
#include <vector>

namespace Ember {

template <class Cell> class CellGrid {
public:
    CellGrid(int columns, int rows)
        : mColumns(columns > 0 ? columns : 0), mRows(rows > 0 ? rows : 0),
          mCells(static_cast<size_t>(mColumns) * static_cast<size_t>(mRows)) {}

    int Columns() const { return mColumns; }
    int Rows() const { return mRows; }
    bool Contains(int column, int row) const {
        return column >= 0 && row >= 0 && column < mColumns && row < mRows;
    }

    // Every cell empty again.
    void Clear() { mCells.assign(mCells.size(), Cell{}); }

    // The cell, or an empty one outside the grid.
    const Cell& Get(int column, int row) const {
        static const Cell empty{};
        return Contains(column, row) ? mCells[Index(column, row)] : empty;
    }
    // The cell to change; null outside the grid.
    Cell* At(int column, int row) { return Contains(column, row) ? &mCells[Index(column, row)] : nullptr; }

    // Lays a mask of `width` × `height` cells (row by row) with its first cell at (column, row):
    // `stamp`(grid cell, mask cell) runs for every mask cell that lands inside the grid. A mask
    // shorter than the footprint leaves the cells it lacks alone; entries beyond it are not read.
    template <class MaskCell, class Stamp>
    void StampMask(int column, int row, int width, int height, const std::vector<MaskCell>& mask,
                   Stamp stamp) {
        ForEachMaskCell(column, row, width, height, mask,
                        [&](int x, int y, const MaskCell& m) { stamp(*At(x, y), m); });
    }
    // As StampMask, reading: `visit`(grid cell, mask cell) for every mask cell inside the grid.
    template <class MaskCell, class Visit>
    void ReadMask(int column, int row, int width, int height, const std::vector<MaskCell>& mask,
                  Visit visit) const {
        ForEachMaskCell(column, row, width, height, mask,
                        [&](int x, int y, const MaskCell& m) { visit(Get(x, y), m); });
    }

private:
    template <class MaskCell, class Visit>
    void ForEachMaskCell(int column, int row, int width, int height, const std::vector<MaskCell>& mask,
                         Visit visit) const {
        if (width <= 0 || height <= 0) return;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t entry = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
                if (entry < mask.size() && Contains(column + x, row + y)) visit(column + x, row + y, mask[entry]);
            }
    }

    size_t Index(int column, int row) const { return static_cast<size_t>(row) * mColumns + column; }

    int mColumns;
    int mRows;
    std::vector<Cell> mCells;
};

} // namespace Ember
