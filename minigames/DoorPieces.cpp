/*
 * Keeps for each piece a cell, which changes at once in a swap, and a point, which follows over
 * later Glide steps. HoverOver picks the partner, Swap exchanges the cells and sets the targets,
 * and no further hover swap starts until the pieces have arrived. The caller therefore has to run
 * Glide at every update, or the first swap would block the next. The order of the list does not
 * change in a swap, so an index goes on naming the same piece.
 */
#include "minigames/DoorPieces.h"

#include "framework/EmberAppBase.h"
#include "framework/TwisterRandom.h"
#include "game/GameUtil.h"

#include <cstdlib>
#include <utility>

namespace Ember {

void DoorPieces::Add(int row, int column, const CVector2& point) {
    Piece piece;
    piece.homeRow = piece.row = row;
    piece.homeColumn = piece.column = column;
    piece.homePoint = piece.point = piece.target = point;
    mPieces.push_back(piece);
}

void DoorPieces::Shuffle() {
    // Two draws from an empty list would have nothing to take; one piece has nothing to swap with.
    const int count = static_cast<int>(mPieces.size());
    if (count < 2) return;
    for (int i = 0; i < kShuffleSwaps; ++i) {
        Piece& a = mPieces[RandomInt(count)];
        Piece& b = mPieces[RandomInt(count)];
        // Both draws may give the same piece, which leaves it unchanged. The targets follow the
        // points so that shuffled pieces are at rest.
        std::swap(a.point, b.point);
        a.target = a.point;
        b.target = b.point;
        std::swap(a.row, b.row);
        std::swap(a.column, b.column);
    }
}

DoorPieces::HoverResult DoorPieces::HoverOver(int held, int hovered) {
    HoverResult result;
    const int count = static_cast<int>(mPieces.size());
    if (held < 0 || held >= count || hovered < 0 || hovered >= count || held == hovered || !AllAtRest())
        return result;
    const Piece& h = mPieces[held];
    const Piece& over = mPieces[hovered];
    int other = hovered;
    // With the held piece at row 2, column 3 and the pointer over column 6 of that row, the first
    // swap is with column 4. Later calls, each after the glide, go on with 5 and 6. A hovered
    // piece at row 4, column 5 gives LetGo.
    if (!AreNeighbours(over, h)) {
        if (!InLine(over, h)) {
            result.what = Hover::LetGo;
            return result;
        }
        // One cell from the held piece towards the one it is over.
        int row = h.row, column = h.column;
        if (over.row == h.row)
            column += over.column < h.column ? -1 : 1;
        else
            row += over.row < h.row ? -1 : 1;
        other = FindAt(row, column);
        if (other < 0) return result;
    }
    result.what = Hover::Swapped;
    result.soundDue = Swap(other, held);
    return result;
}

bool DoorPieces::Swap(int a, int b) {
    Piece& first = mPieces[a];
    Piece& second = mPieces[b];
    // Points can serve as targets because HoverOver calls this only when the pieces rest; in
    // mid-glide a point is not a cell's place.
    first.target = second.point;
    second.target = first.point;
    std::swap(first.row, second.row);
    std::swap(first.column, second.column);
    // A silent swap leaves the timer running, so swaps in quick succession do not keep putting the
    // sound off.
    if (mSwapSoundTimer <= kSoundPause) return false;
    mSwapSoundTimer = 0.0f;
    return true;
}

void DoorPieces::Tick() {
    mSwapSoundTimer += gFrameTime;
}

void DoorPieces::Glide() {
    for (Piece& piece : mPieces)
        if (piece.point != piece.target) MovePointTowards(&piece.point, piece.target.x, piece.target.y, kGlideStep);
}

void DoorPieces::SendHome() {
    for (Piece& piece : mPieces) {
        piece.point = piece.target = piece.homePoint;
        piece.row = piece.homeRow;
        piece.column = piece.homeColumn;
    }
}

int DoorPieces::FindAt(int row, int column) const {
    for (size_t i = 0; i < mPieces.size(); ++i)
        if (mPieces[i].row == row && mPieces[i].column == column) return static_cast<int>(i);
    return -1;
}

bool DoorPieces::IsMoving(int index) const {
    return mPieces[index].point != mPieces[index].target;
}

bool DoorPieces::AllAtRest() const {
    for (const Piece& piece : mPieces)
        if (piece.point != piece.target) return false;
    return true;
}

// Looks at cells alone, so it is already true while the last pieces glide in; IsSolved asks for
// rest as well.
bool DoorPieces::AllHome() const {
    for (const Piece& piece : mPieces)
        if (piece.row != piece.homeRow || piece.column != piece.homeColumn) return false;
    return true;
}

bool DoorPieces::AreNeighbours(const Piece& a, const Piece& b) {
    return (a.row == b.row && std::abs(a.column - b.column) == 1) ||
           (a.column == b.column && std::abs(a.row - b.row) == 1);
}

bool DoorPieces::InLine(const Piece& a, const Piece& b) {
    return a.row == b.row || a.column == b.column;
}

} // namespace Ember
