#pragma once
// The torn roll of the first episode: the frame around a FragmentPuzzle built from the level's
// puzzles file. The board hands the mouse to the puzzle, draws the loose pieces over the scene with
// the turning arrows of the hovered one, and says a last word (help text 500) before it leaves.
// The skip button and the cheat key put every piece in its place.
#include "minigames/FragmentPuzzle.h"
#include "minigames/MinigameBoard.h"

#include <memory>
#include <string>

namespace Ember {

class CPuzzleBoard : public CMinigameBoard {
public:
    static constexpr int kBoardType = 6;
    static constexpr int kFarewellText = 500;
    static constexpr const char* kStoryFlag = "tools_was_enabled";

    explicit CPuzzleBoard(const std::string& levelPath);
    ~CPuzzleBoard() override;

    void Update() override;
    void MouseMove(int x, int y) override;
    void MouseDrag(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y) override;

    // The object of the topmost loose piece under the last mouse position, or null.
    CDrawableObject* GetHoveredFragment() const;
    // Null when the level names no puzzles file.
    FragmentPuzzle* GetPuzzle() const { return mPuzzle.get(); }
    bool IsPuzzleSolved() const { return !mPuzzle || mPuzzle->IsSolved(); }

protected:
    void DrawPuzzle(Graphics& g) override;
    void SkipPuzzle() override;
    void SolvePuzzle() override;

private:
    void LoadLevel();
    void ApplyStoryState();

    std::unique_ptr<FragmentPuzzle> mPuzzle;
};

} // namespace Ember
