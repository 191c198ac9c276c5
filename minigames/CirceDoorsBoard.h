#pragma once
// Circe's doors in episode 4: the door picture cut into up to forty pieces, shuffled; a piece held
// by the pointer swaps with the piece it is moved onto and is pushed on along its row or column.
// A frame marks the piece held last. The help opens only from its button.
#include "minigames/DoorPieces.h"
#include "minigames/MinigameBoard.h"

#include <vector>

namespace Ember {

class CDrawableObject;

class CCirceDoorsBoard : public CMinigameBoard {
public:
    static constexpr int kBoardType = 16;
    static constexpr int kRows = 5;
    static constexpr int kColumns = 8;

    explicit CCirceDoorsBoard(const std::string& levelPath);

    void Update() override;
    void Draw(Graphics& g) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y) override;

    const DoorPieces& GetPieces() const { return mPieces; }
    CDrawableObject* GetPieceObject(int index) const { return mObjectsOfPieces[index]; }
    int GetHeld() const { return mHeld; }
    const CVector2& GetSelectionPoint() const { return mSelectionPoint; }

protected:
    void SkipPuzzle() override;
    void LetGo();
    // The piece whose object is under the point, or -1.
    int PieceAt(int x, int y) const;
    // The objects stand where the rules put the pieces.
    void PlacePieces();

    DoorPieces mPieces;
    // The scene object of each piece, in the rules' order.
    std::vector<CDrawableObject*> mObjectsOfPieces;
    int mHeld = -1;
    int mLastHeld = -1;
    EmberImage* mSelectionImage = nullptr;
    CVector2 mSelectionPoint;
};

} // namespace Ember
