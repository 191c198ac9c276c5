#pragma once
// The ship of episode 4: broken planks lie beside the hull; a click picks one up, it follows the
// pointer drawn above everything, and the next click puts it into the hull's grid where it fits,
// or sends it back. Once every part is in, a hammer mends the hull. Entering already puts the
// mended ship on the coast.
#include "minigames/MinigameBoard.h"
#include "minigames/ShipHull.h"

#include <vector>

namespace Ember {

class CDrawableObject;

class CRepairShipBoard : public CMinigameBoard {
public:
    static constexpr int kBoardType = 14;

    explicit CRepairShipBoard(const std::string& levelPath);

    void MouseDown(int x, int y, int clickCount) override;

    const ShipHull& GetHull() const { return mHull; }
    // The part's scene object; null for a part whose picture the scene lacks.
    CDrawableObject* GetDetailObject(int detail) const;
    // The part of the object, −1 when none.
    int FindDetail(const CDrawableObject* object) const;
    // The part in hand, −1 when none.
    int GetHeldDetail() const { return mHeldDetail; }

protected:
    void UpdatePuzzle() override;
    void DrawPuzzle(Graphics& g) override;
    void SkipPuzzle() override;
    void SolvePuzzle() override;

private:
    void LoadLevel();
    void ApplyStoryState();
    void ShowHammer();

    ShipHull mHull;
    // Beside the hull's parts, index for index.
    std::vector<CDrawableObject*> mDetailObjects;
    int mHeldDetail = -1;
    CVector2 mGrabOffset;
};

} // namespace Ember
