#pragma once
// The rules of mending the fountain, without drawing: pieces, each with the place it belongs, lie
// shuffled and turned; two discs are only turned. A click selects a piece, a click on another
// piece swaps the two (they glide), and a piece or disc let go upright (within 5 degrees) clicks
// into place; a piece only on its own place. A piece home and upright is finished: it no longer
// turns, swaps or gets selected. Mended when every piece is home and upright and the discs are
// upright. Parts are known by the index AddDisc and AddPiece gave them.
#include "game/Vector2.h"

#include <cstddef>
#include <vector>

namespace Ember {

class FountainPieces {
public:
    static constexpr float kRotateTolerance = 5.0f;
    static constexpr float kSelectedScale = 1.04f;
    static constexpr float kGlideStep = 5.5f;

    struct Part {
        bool disc = false;
        // Pieces: the place where the piece belongs.
        CVector2 home;
        // Where it is, and where it glides to; at rest when they are equal.
        CVector2 point;
        CVector2 target;
        float angle = 0.0f;
        // Shown in the colour of what is done (never taken back).
        bool grey = false;
    };

    int AddDisc(const CVector2& at, float angle);
    int AddPiece(const CVector2& home, float angle);

    // Each piece in turn trades places with another piece, at once. With fewer than two pieces
    // there is no other piece to trade with, and nothing moves.
    void ShufflePieces();
    void SwapPiecePositions(int a, int b, bool animated);

    bool IsPiece(int part) const;
    bool IsDisc(int part) const;
    // Exactly on its own place.
    bool IsPieceHome(int part) const;
    bool IsMoving(int part) const;
    // A piece home and upright turns grey and drops the selection; true when it is finished.
    bool LockPieceIfDone(int part);
    // An upright disc turns grey; true when it is upright.
    bool LockCircleIfDone(int part);
    bool CheckSolved();

    struct PressResult {
        // The pressed part is now turned by the drag: its direction starts at the pointer.
        bool aim = false;
        bool click = false;
        bool swapped = false;
    };
    // The pointer pressed on a part, or on another thing of the scene (−1).
    PressResult Press(int part);
    // The part being turned stands at the angle now.
    void Turn(float angle);
    struct ReleaseResult {
        // A part clicked upright into place.
        bool clicked = false;
        bool solved = false;
    };
    ReleaseResult Release();
    // One update step of gliding: every moving piece up to 5.5 pixels towards its target.
    void Glide();
    // Every piece home and upright and every disc upright, all grey.
    void FinishAll();
    void DropSelection() { mSelected = -1; }

    int GetSelected() const { return mSelected; }
    int GetRotating() const { return mRotating; }
    const Part& Get(int part) const { return mParts[static_cast<size_t>(part)]; }
    int Count() const { return static_cast<int>(mParts.size()); }
    const std::vector<int>& GetPieces() const { return mPieces; }

private:
    bool Valid(int part) const { return part >= 0 && part < Count(); }

    std::vector<Part> mParts;
    // The pieces' parts, in the order they were added.
    std::vector<int> mPieces;
    std::vector<int> mDiscs;
    int mSelected = -1;
    int mRotating = -1;
};

// The two cues over the selected piece: the turn cue while the pointer is on it, the swap cue
// while it is elsewhere; each fades in or out by 5 alpha units an update.
struct FountainCues {
    float rotateAlpha = 0.0f;
    float moveAlpha = 0.0f;
    void Step(bool selected, bool pointerOnSelected);
};

} // namespace Ember
