/*
 * Keeps a model grid of solid cells and pipe openings, and decides from it where a piece may lie.
 * Fixed tables hold the machine's own cells, and the openings and target of each known piece,
 * looked up by name. MakePiece joins a level's footprint with those openings. Fits rebuilds the
 * shared grid without the piece being tested before comparing cells. SetCell and LayOutSolution
 * change only the pieces' positions, so the grid shows a move only after the next Rebuild.
 */
#include "minigames/PipeGrid.h"

#include <cmath>
#include <sstream>

namespace Ember {

namespace {

struct PipeEnd {
    int cell;
    const char* side;
};

// The cell number in each end counts row by row through the piece's footprint, so which column and
// row it means depends on the width the level gives. With a width of 2, cell 3 is the right cell
// of the second row.
struct MachinePiece {
    const char* name;
    PipeEnd ends[2];
    CellPoint target;
};

// clang-format off
const MachinePiece kMachinePieces[] = {
    {"tube_1",  {{0, "left"},  {2, "left"}},  {5, 2}},
    {"tube_2",  {{0, "up"},    {3, "right"}}, {3, 1}},
    {"tube_3",  {{0, "down"},  {2, "down"}},  {3, 0}},
    {"tube_4",  {{0, "left"},  {3, "left"}},  {8, 0}},
    {"tube_5",  {{1, "right"}, {2, "down"}},  {7, 1}},
    {"tube_6",  {{1, "up"},    {2, "right"}}, {6, 3}},
    {"tube_7",  {{0, "down"},  {1, "right"}}, {8, 5}},
    {"tube_8",  {{1, "up"},    {2, "left"}},  {10, 4}},
    {"tube_9",  {{0, "left"},  {1, "down"}},  {10, 3}},
    {"tube_10", {{0, "right"}, {1, "right"}}, {9, 2}},
    {"tube_11", {{0, "left"},  {3, "down"}},  {12, 1}},
};

// Rebuild dereferences the cell pointer for every entry here and in kMachineEnds without a test,
// so each must stay within 16 columns and 7 rows.
const CellPoint kMachineSolid[] = {
    {5, 1}, {6, 1}, {6, 0}, {7, 0}, {7, 4}, {7, 5}, {7, 6}, {8, 6}, {4, 4}, {3, 3}, {10, 1}, {10, 2}, {11, 1},
    {13, 3}, {13, 4}, {13, 5}, {13, 6},
    {0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6},
};

const struct {
    CellPoint cell;
    const char* side;
} kMachineEnds[] = {
    {{5, 1}, "up"}, {{7, 0}, "right"}, {{7, 4}, "left"}, {{8, 6}, "up"},
    {{11, 1}, "right"}, {{10, 2}, "left"}, {{13, 3}, "up"}, {{4, 4}, "right"},
};
// clang-format on

const MachinePiece* FindMachinePiece(const std::string& name) {
    for (const MachinePiece& piece : kMachinePieces)
        if (name == piece.name) return &piece;
    return nullptr;
}

// The neighbour a pipe end opens toward, and the end it has to show to meet this one.
bool Meets(const CellGrid<PipeCell>& grid, int column, int row, const std::string& side) {
    // On the border this asks for a neighbour outside the grid, such as row −1, so it relies on
    // Get accepting such coordinates.
    if (side == "up") return grid.Get(column, row - 1).exit == "down";
    if (side == "down") return grid.Get(column, row + 1).exit == "up";
    if (side == "left") return grid.Get(column - 1, row).exit == "right";
    if (side == "right") return grid.Get(column + 1, row).exit == "left";
    return false;
}

// One coordinate of a top-left pixel in cells; far-off pictures stay far off without leaving int.
int CellCoordinate(float pixel) {
    double q = static_cast<double>(pixel) / PipeGrid::kCellSize;
    // Written as a negated comparison so that a NaN also ends up at the lower limit; the cast to
    // int below is then always in range.
    if (!(q > -1e6)) q = -1e6;
    if (q > 1e6) q = 1e6;
    const double whole = std::trunc(q);
    int cell = static_cast<int>(whole);
    // Truncation goes toward zero, so only positive values round up: 96 pixels is 1.5 and gives
    // cell 2, 95 gives cell 1. A negative value loses its fraction: −60 gives cell 0, and −64 is
    // the first to give −1.
    if (q - whole >= 0.5) ++cell;
    return cell;
}

} // namespace

PipePiece PipeGrid::MakePiece(const std::string& name, int sizeX, int sizeY, const std::string& collisions) {
    PipePiece piece;
    piece.name = name;
    // A footprint bigger than the grid could never lie on it.
    if (sizeX < 1 || sizeX > kColumns || sizeY < 1 || sizeY > kRows) return piece;
    piece.size_x = sizeX;
    piece.size_y = sizeY;
    std::vector<std::string> words;
    std::istringstream in(collisions);
    for (std::string word; in >> word;)
        words.push_back(word);
    // The piece keeps its size but has no cells. Fits then finds no end to connect and refuses it
    // everywhere.
    if (words.size() != static_cast<size_t>(sizeX * sizeY)) return piece;
    for (const std::string& word : words) {
        PipeCell cell;
        cell.solid = word == "1";
        piece.cells.push_back(cell);
    }
    // Ends are added only after the cells exist, and one whose number lies beyond the footprint is
    // dropped.
    if (const MachinePiece* machine = FindMachinePiece(name))
        for (const PipeEnd& end : machine->ends)
            if (end.cell < static_cast<int>(piece.cells.size()))
                piece.cells[static_cast<size_t>(end.cell)].exit = end.side;
    return piece;
}

std::optional<CellPoint> PipeGrid::TargetOf(const std::string& name) {
    if (const MachinePiece* machine = FindMachinePiece(name)) return machine->target;
    return std::nullopt;
}

CellPoint PipeGrid::CellOf(float left, float top) {
    return {CellCoordinate(left), CellCoordinate(top)};
}

void PipeGrid::Rebuild(int heldPiece) {
    mGrid.Clear();
    for (const CellPoint& solid : kMachineSolid)
        mGrid.At(solid.column, solid.row)->solid = true;
    for (const auto& end : kMachineEnds)
        mGrid.At(end.cell.column, end.cell.row)->exit = end.side;
    for (size_t i = 0; i < mPieces.size(); ++i) {
        const PipePiece& piece = mPieces[i];
        // The held piece is left out so that it neither collides with its old place nor connects
        // to its own ends. The default of −1 matches no index, so then every placed piece is
        // stamped.
        if (static_cast<int>(i) == heldPiece || !piece.OnGrid()) continue;
        mGrid.StampMask(piece.column, piece.row, piece.size_x, piece.size_y, piece.cells,
                        [](PipeCell& cell, const PipeCell& from) {
                            // Stamping only adds: an empty cell in a footprint must not wipe out a
                            // solid cell or an opening already there.
                            if (from.solid) cell.solid = true;
                            if (!from.exit.empty()) cell.exit = from.exit;
                        });
    }
}

bool PipeGrid::Fits(int index, int column, int row) {
    if (index < 0 || index >= static_cast<int>(mPieces.size())) return false;
    const PipePiece& piece = mPieces[static_cast<size_t>(index)];
    // Tests the last covered column and row: a piece 3 wide fits at column 13, ending on 15, but
    // not at 14.
    if (column < 0 || row < 0 || column + piece.size_x - 1 >= kColumns || row + piece.size_y - 1 >= kRows)
        return false;
    // This leaves the shared grid without the tested piece, even when the answer is true. Whoever
    // needs the full grid afterwards has to call Rebuild again.
    Rebuild(index);
    bool connected = false;
    bool solidAt[kColumns][kRows] = {};
    for (int y = 0; y < piece.size_y; ++y) {
        for (int x = 0; x < piece.size_x; ++x) {
            const size_t i = static_cast<size_t>(y * piece.size_x + x);
            if (i >= piece.cells.size()) continue;
            const PipeCell& cell = piece.cells[i];
            const int c = column + x, r = row + y;
            if (cell.solid && mGrid.Get(c, r).solid) return false;
            if (cell.solid) solidAt[c][r] = true;
            // One meeting end is enough, but the loop goes on because a later cell may still
            // collide.
            if (!connected && !cell.exit.empty()) connected = Meets(mGrid, c, r, cell.exit);
        }
    }
    // The machine keeps these places free for what stands beside it.
    if (solidAt[6][4] && solidAt[6][5]) return false;
    for (int i = 2; i <= 5; ++i)
        if (solidAt[5][i] && solidAt[6][i]) return false;
    return connected;
}

// Stores the position unchecked; call Fits first where the rules matter.
void PipeGrid::SetCell(int index, int column, int row) {
    if (index < 0 || index >= static_cast<int>(mPieces.size())) return;
    mPieces[static_cast<size_t>(index)].column = column;
    mPieces[static_cast<size_t>(index)].row = row;
}

bool PipeGrid::IsSolved() const {
    for (const PipePiece& piece : mPieces) {
        const std::optional<CellPoint> target = TargetOf(piece.name);
        // A name without a target never holds up the solution, and with no pieces at all the
        // answer is true.
        if (target && (piece.column != target->column || piece.row != target->row)) return false;
    }
    return true;
}

void PipeGrid::LayOutSolution() {
    for (PipePiece& piece : mPieces)
        if (const std::optional<CellPoint> target = TargetOf(piece.name)) {
            piece.column = target->column;
            piece.row = target->row;
        }
}

} // namespace Ember
