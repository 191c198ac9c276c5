#pragma once
// The rules of the sliding door pieces, without drawing: pieces in cells of rows and columns, each
// with a home cell and a home point. A held piece swaps with a neighbour it is moved over, is
// pushed on one cell at a time towards a piece further along its row or column, and is let go
// when moved over a piece off its lines. Pieces glide to their targets; the puzzle is solved when
// every piece rests in its home cell.
#include "game/Vector2.h"

#include <vector>

namespace Ember {

class DoorPieces {
public:
    struct Piece {
        int homeRow = 0;
        int homeColumn = 0;
        CVector2 homePoint;
        // Where the piece is now and where it glides to; at rest when they are equal.
        CVector2 point;
        CVector2 target;
        int row = 0;
        int column = 0;
    };

    enum class Hover {
        // Nothing changed (pieces still gliding, or no piece to swap with).
        Nothing,
        Swapped,
        // The piece moved over is off the held piece's lines: the held piece is to be let go.
        LetGo,
    };

    // A piece in its home cell at its home point.
    void Add(int row, int column, const CVector2& point);
    // 25 random swaps, at once and silent. Fewer than two pieces are left as they are.
    void Shuffle();
    struct HoverResult {
        Hover what = Hover::Nothing;
        bool soundDue = false;
    };
    // The held piece (index) is over another piece (index). Swaps only while every piece rests.
    HoverResult HoverOver(int held, int hovered);
    // Exchanges the cells of the two pieces and sends each gliding to the other's point; true
    // when a swap sound is due (none for 0.3 s after the last).
    bool Swap(int a, int b);
    // One update step of the time since the last swap sound.
    void Tick();
    // One update step of gliding: every moving piece up to 5 pixels towards its target.
    void Glide();
    // Every piece home at once.
    void SendHome();

    // The piece in the cell, or -1.
    int FindAt(int row, int column) const;
    bool IsMoving(int index) const;
    bool AllAtRest() const;
    bool AllHome() const;
    bool IsSolved() const { return AllAtRest() && AllHome(); }
    static bool AreNeighbours(const Piece& a, const Piece& b);
    static bool InLine(const Piece& a, const Piece& b);

    const std::vector<Piece>& GetPieces() const { return mPieces; }
    float GetSwapSoundTimer() const { return mSwapSoundTimer; }

    static constexpr int kShuffleSwaps = 25;
    static constexpr float kGlideStep = 5.0f;
    static constexpr float kSoundPause = 0.3f;

private:
    std::vector<Piece> mPieces;
    float mSwapSoundTimer = 0.0f;
};

} // namespace Ember
