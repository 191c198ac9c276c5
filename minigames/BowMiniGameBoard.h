#pragma once
// The archery of episode 7 on the coast: holding the mouse button draws the bow while a sight
// wobbles over the scene and the scene zooms in slowly; the release shoots the arrow, which
// shrinks on its way to the sight; three arrows in the beehive bring it down. The bow and the
// arrow stand outside the scene's zoom, and a looped tension sound swells while the bow is fully
// drawn.
#include "minigames/BowAim.h"
#include "minigames/MinigameBoard.h"

#include <string>

namespace Ember {

class CDrawableObject;

class CBowMiniGameBoard : public CMinigameBoard {
public:
    static constexpr int kBoardType = 27;
    static constexpr int kHiddenCursor = 2;
    static constexpr float kArrowSpeed = 30.5f;
    static constexpr float kArrowFadeInStep = 3.5f;

    explicit CBowMiniGameBoard(const std::string& levelPath);
    ~CBowMiniGameBoard() override;

    void Update() override;
    // The scene, the skip bar, and over them the sight while the mouse is in the aim area.
    void Draw(Graphics& g) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y) override;

    const BowAim& GetAim() const { return mAim; }
    // The channel of the looped tension sound; −1 when it does not play.
    int GetTensionChannel() const { return mTensionChannel; }

private:
    void ReadLevel();
    // Keeps the object where it is put, whatever the scene's camera does.
    static void PinToScreen(CDrawableObject& object);
    void UpdateFlight();
    void ArrowLanded();

    BowAim mAim;
    EmberImage* mSightImage = nullptr;
    CDrawableObject* mBowAndHand = nullptr;
    CDrawableObject* mArrow = nullptr;
    CDrawableObject* mBeehive = nullptr;
    CVector2 mBowRest;
    CVector2 mArrowRest;
    int mTensionChannel = -1;
};

} // namespace Ember
