#pragma once
// The rules of the distillery's pipe laying, without drawing: sixteen by seven cells of 64 pixels
// over the machine, the machine's solid cells and its eight fixed pipe ends, the pieces with their
// solid cells and pipe ends, and the test whether the piece in hand may stay where it is dropped
// (inside the grid, no solid cell on a solid cell, one of its ends meeting an opposite end already
// on the grid, and never covering the two places the machine keeps free). Solved when every piece
// stands on its own target cell.
#include "minigames/CellGrid.h"

#include <optional>
#include <string>
#include <vector>

namespace Ember {

struct PipeCell {
    // The side a pipe end opens on: "up", "down", "left", "right", or empty.
    std::string exit;
    bool solid = false;
};

struct PipePiece {
    std::string name;
    int size_x = 0;
    int size_y = 0;
    // size_x × size_y cells, row by row; none when the level's collisions do not match the size.
    std::vector<PipeCell> cells;
    // The grid cell of the top-left cell; −1, −1 while off the grid.
    int column = -1;
    int row = -1;
    bool OnGrid() const { return column >= 0 && row >= 0; }
};

struct CellPoint {
    int column;
    int row;
};

class PipeGrid {
public:
    static constexpr int kColumns = 16;
    static constexpr int kRows = 7;
    static constexpr int kCellSize = 64;

    // A piece as the level describes it: its footprint and its "collisions" words ("1" solid).
    // Sizes beyond the grid, or words that do not match the footprint, give it no cells; its pipe
    // ends come from its name.
    static PipePiece MakePiece(const std::string& name, int sizeX, int sizeY, const std::string& collisions);
    // The target cell of a named piece; none for a name the machine has no place for.
    static std::optional<CellPoint> TargetOf(const std::string& name);
    // The grid cell of a picture's top-left pixel: each coordinate over 64, rounded up from .5.
    static CellPoint CellOf(float left, float top);

    void AddPiece(PipePiece piece) { mPieces.push_back(std::move(piece)); }
    const std::vector<PipePiece>& Pieces() const { return mPieces; }

    // The grid of the machine with every piece on it except the one in hand.
    void Rebuild(int heldPiece = -1);
    const CellGrid<PipeCell>& Grid() const { return mGrid; }

    // Whether the piece may stay with its top-left cell at (column, row).
    bool Fits(int piece, int column, int row);
    // The piece goes to that cell, or off the grid with (−1, −1).
    void SetCell(int piece, int column, int row);
    // Every piece of the machine on its target cell; pieces the level lacks count as in place.
    bool IsSolved() const;
    // Every piece with a target goes there.
    void LayOutSolution();

private:
    CellGrid<PipeCell> mGrid{kColumns, kRows};
    std::vector<PipePiece> mPieces;
};

} // namespace Ember
