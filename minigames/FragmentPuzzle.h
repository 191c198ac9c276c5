#pragma once
// The rules of the torn roll: the pieces named by a puzzles file lie loose, turned by a random
// quarter; a press near a piece's centre turns it a quarter clockwise, a press farther out picks it
// up, and it follows the mouse until a drag is released or the next press puts it down. A piece put
// down upright close enough to its place snaps there and stays. Pieces later in the list lie on
// top: they are drawn last and picked first, and a piece put down goes to the end. The board draws
// the loose pieces; this class draws nothing.
#include "minigames/PuzzleFragment.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ember {

class FragmentPuzzle {
public:
    // The scene object of a name, or null.
    using ObjectFinder = std::function<CDrawableObject*(const std::string&)>;

    static constexpr float kTurnRadius = 25.0f;
    static constexpr int kDefaultDeviation = 6;
    static constexpr const char* kArrowsImage = "images/ep_1/athena_roll_puzzle/arrows";
    static constexpr const char* kClickSound = "sounds/game_sounds/game_click";
    // The piece that lies in its place from the start.
    static constexpr const char* kFixedFragment = "fragment_05";

    // Reads the puzzles file; a file that cannot be read gives a puzzle without pieces.
    FragmentPuzzle(const std::string& puzzlesPath, int tolerance, const ObjectFinder& findObject);

    void MouseMoved(int x, int y, bool dragging);
    void MouseDown(int x, int y);
    void MouseUp();
    void PickUp(PuzzleFragment* fragment, int x, int y);
    void Drop();
    // Every piece upright in its place, whatever the tolerance, so the skip button and the cheat
    // key always finish the puzzle.
    void SolveAll();
    // Once per update: the arrows of the hovered piece fade in, the others' fade out; placed
    // pieces go back to their board's layer.
    void UpdateHover(const CDrawableObject* hovered);
    bool IsSolved() const;
    // The object of the topmost loose piece hit at the point, or null.
    CDrawableObject* GetHoveredFragment(int x, int y) const;

    const std::vector<std::unique_ptr<PuzzleFragment>>& GetFragments() const { return mFragments; }
    PuzzleFragment* GetHeld() const { return mHeld; }
    bool IsMoved() const { return mMoved; }
    const std::string& GetPuzzlesPath() const { return mPuzzlesPath; }

private:
    void Load(const ObjectFinder& findObject);
    PuzzleFragment* FragmentAt(int x, int y) const;

    std::vector<std::unique_ptr<PuzzleFragment>> mFragments;
    std::string mPuzzlesPath;
    PuzzleFragment* mHeld = nullptr;
    int mLastX = 0;
    int mLastY = 0;
    int mDeviation;
    bool mMoved = false;
};

} // namespace Ember
