#pragma once
// The triangles of episode 6: ten circles stand in a triangle of four rows with nine small
// triangles between them. A click on a triangle glides its three circles one place around it; the
// triangle under the mouse shows its turning arrow, and a place glows while it holds a circle it
// accepts. Solved when the six counting places glow together.
#include "minigames/MinigameBoard.h"
#include "minigames/TriangleRotation.h"

#include <array>
#include <string>

namespace Ember {

class CDrawableObject;

class CTrianglesMinigameBoard : public CMinigameBoard {
public:
    static constexpr int kBoardType = 23;
    static constexpr float kGlideSpeed = 7.5f;
    static constexpr int kTriangleCursor = 9;

    explicit CTrianglesMinigameBoard(const std::string& levelPath);

    void MouseMove(int x, int y) override { CBaseBoard::MouseMove(x, y); }
    void MouseDrag(int x, int y) override { CBaseBoard::MouseMove(x, y); }
    void MouseDown(int x, int y, int clickCount) override;

    const TriangleRotation& GetRules() const { return mRules; }
    // The object of circle 1 to 10, or null when the level lacks it.
    CDrawableObject* GetCircle(int circle) const { return mCircles[static_cast<size_t>(circle - 1)]; }
    CDrawableObject* GetTriangle(int triangle) const {
        return mTriangleObjects[static_cast<size_t>(triangle - 1)];
    }
    // The centre of place 1 to 10.
    CVector2 GetPlaceCentre(int place) const { return mCentres[static_cast<size_t>(place - 1)]; }
    bool AnyCircleMoving() const;

protected:
    void UpdatePuzzle() override;
    void DrawPuzzle(Graphics& g) override;
    void SkipPuzzle() override;

private:
    static TriangleRotation MakeRules(CTrianglesMinigameBoard& board);
    // Every gliding circle stands at once where its glide was taking it.
    void EndGlides();

    std::array<CDrawableObject*, TriangleRotation::kPlaces> mCircles{};
    std::array<EmberImage*, TriangleRotation::kPlaces> mGlowImages{};
    std::array<CVector2, TriangleRotation::kPlaces> mCentres{};
    std::array<CDrawableObject*, TriangleRotation::kTriangles> mTriangleObjects{};
    EmberImage* mArrows[2] = {};
    TriangleRotation mRules;
};

} // namespace Ember
