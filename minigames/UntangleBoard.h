#pragma once
// The untangling puzzle of episode 5: points joined by lines, which the player drags until no two
// lines cross; each line glows red while it crosses another and green when free. A cleared stage
// fades out and the next one fades in from the points' places in the scene.
#include "minigames/MinigameBoard.h"
#include "minigames/UntangleStages.h"

#include <map>
#include <vector>

namespace Ember {

class CDrawableObject;
class EmberImage;

class CUntangleBoard : public CMinigameBoard {
public:
    static constexpr int kBoardType = 20;
    // The lines are drawn before the objects of this layer.
    static constexpr int kLineLayer = 2;

    explicit CUntangleBoard(const std::string& levelPath);

    void Update() override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y) override;
    void MouseDrag(int x, int y) override;
    void DrawLayerHook(Graphics& g, int layer) override;

    const UntangleStages& GetStages() const { return mStages; }
    // The two point objects of a line of the current stage.
    std::pair<CDrawableObject*, CDrawableObject*> GetLinePoints(size_t line) const;
    CDrawableObject* GetDragPoint() const { return mDragPoint; }

protected:
    void StartStage();
    CVector2 PositionOf(int point) const;
    void ComputeCrossings();
    void DrawLine(Graphics& g, const UntangleStages::Line& line);

    UntangleStages mStages;
    // The points the lines of the current stage join, numbered as the lines name them.
    std::vector<CDrawableObject*> mPoints;
    std::map<CDrawableObject*, CVector2> mStartPositions;
    CDrawableObject* mDragPoint = nullptr;
    float mGrabDX = 0.0f;
    float mGrabDY = 0.0f;
    EmberImage* mLineBlack = nullptr;
    EmberImage* mLineRed = nullptr;
    EmberImage* mLineGreen = nullptr;
};

} // namespace Ember
