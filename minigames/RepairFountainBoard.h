#pragma once
// The fountain of episode 4: its pieces lie shuffled among each other's places and turned, with two
// discs turned too. Clicking two pieces swaps them; dragging a piece or disc round its centre turns
// it, and let go upright it clicks into place and turns grey like the rest of the finished scene.
// When all is mended a last help text opens, and the board leaves once it is closed.
#include "minigames/AngleDrag.h"
#include "minigames/FountainPieces.h"
#include "minigames/MinigameBoard.h"

#include <vector>

namespace Ember {

class CDrawableObject;

class CRepairFountainBoard : public CMinigameBoard {
public:
    static constexpr int kBoardType = 18;
    static constexpr int kSolvedHelpText = 3251;

    explicit CRepairFountainBoard(const std::string& levelPath);

    void Update() override;
    void Draw(Graphics& g) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y) override;
    void MouseDrag(int x, int y) override;

    const FountainPieces& GetPieces() const { return mPieces; }
    CDrawableObject* GetPartObject(int part) const;
    // The part of the object, −1 when none.
    int FindPart(const CDrawableObject* object) const;
    const FountainCues& GetCues() const { return mCues; }

protected:
    void SkipPuzzle() override;
    // The objects show what the rules hold: places, turns, the grey of what is done and the
    // selected piece's size.
    void ShowPieces();

    FountainPieces mPieces;
    // Beside the rules' parts, index for index.
    std::vector<CDrawableObject*> mPartObjects;
    std::vector<bool> mShownGrey;
    int mShownSelected = -1;
    AngleDrag mDrag;
    FountainCues mCues;
    CVector2 mCuePosition;
    EmberImage* mRotateCue = nullptr;
    EmberImage* mMoveCue = nullptr;
};

} // namespace Ember
