#pragma once
// The door of episode 3 that opens when its rings are turned upright: each ring turns about its
// centre under the dragged pointer and clicks upright when let go close enough; a light follows
// the first ring, and once every ring is upright the opened door shows and the rings sink in.
#include "minigames/AngleDrag.h"
#include "minigames/MinigameBoard.h"

#include <vector>

namespace Ember {

class CDrawableObject;

class COpenDoorsBoard : public CMinigameBoard {
public:
    static constexpr int kBoardType = 10;

    explicit COpenDoorsBoard(const std::string& levelPath);

    void Update() override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y) override;
    void MouseDrag(int x, int y) override;
    void ButtonDepress(int id) override;

protected:
    void SkipPuzzle() override;
    // The cheat leaves the door closed and silent.
    void SolvePuzzle() override;
    // Every other ring's lock shows as the first ring's lamp does.
    void DrawPuzzle(Graphics& g) override;
    void SetRingsUpright();
    void ShowOpenedDoor();

    std::vector<CDrawableObject*> mRings;
    float mDeviation;
    CDrawableObject* mDraggedRing = nullptr;
    AngleDrag mDrag;
    float mLightAlpha = 0.0f;
    float mPressScale = 1.0f;
};

} // namespace Ember
