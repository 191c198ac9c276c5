#pragma once
// The distillery of episode 6: eleven pipe pieces lie beside the machine; a click picks one up, it
// follows the mouse drawn above everything, and the next click lays it on the machine's grid where
// the pipe rules let it stay, or sends it back to where it lay. Solved when every piece stands on
// its own place.
#include "minigames/MinigameBoard.h"
#include "minigames/PipeGrid.h"

#include <string>
#include <vector>

namespace Ember {

class CDrawableObject;

class CDistilleryBoard : public CMinigameBoard {
public:
    static constexpr int kBoardType = 22;

    explicit CDistilleryBoard(const std::string& levelPath);

    void MouseDown(int x, int y, int clickCount) override;

    const PipeGrid& GetPipes() const { return mPipes; }
    // The piece in hand, −1 when none.
    int GetHeldPiece() const { return mHeldPiece; }
    CDrawableObject* GetPieceObject(int piece) const;

protected:
    void UpdatePuzzle() override;
    void DrawPuzzle(Graphics& g) override;
    void SkipPuzzle() override;

private:
    struct PieceObject {
        CDrawableObject* object;
        float homeX;
        float homeY;
    };
    void ReadLevel();
    void LetGo();

    PipeGrid mPipes;
    // Beside mPipes' pieces, index for index.
    std::vector<PieceObject> mPieceObjects;
    int mHeldPiece = -1;
    float mGrabDX = 0.0f;
    float mGrabDY = 0.0f;
};

} // namespace Ember
