#pragma once
// The rules of the mirrors, without drawing: eight mirrors on a fixed graph, each facing left or
// right and sending the beam on to one of two others. The beam starts at mirror 1 and runs until
// it reaches a mirror it has lit already; the puzzle is solved when every mirror faces left, which
// lights all eight and the star. Mirror 8 never turns.
#include <array>
#include <string>
#include <vector>

namespace Ember {

class MirrorBeam {
public:
    static constexpr int kMirrorCount = 8;
    // The mirror that cannot be turned.
    static constexpr int kFixedMirror = 8;

    enum class Facing { Left, Right };

    // Mirrors 1 to 7 facing right, mirror 8 left, and the beam traced.
    MirrorBeam();

    // Turns mirror 1..7 to the facing and traces again; false (nothing changed) for mirror 8 or a
    // number outside 1..8.
    bool SetFacing(int number, Facing facing);
    Facing GetFacing(int number) const;
    bool IsLit(int number) const;
    // The lit mirrors in the order the beam reaches them.
    const std::vector<int>& GetPath() const { return mPath; }
    // Every mirror faces left: the beam passes all and the star shines.
    bool IsSolved() const;

    // "left" or "right", as the pictures' names end.
    static const char* FacingWord(Facing facing);

private:
    void Trace();

    std::array<Facing, kMirrorCount> mFacing;
    std::array<bool, kMirrorCount> mLit{};
    std::vector<int> mPath;
};

} // namespace Ember
