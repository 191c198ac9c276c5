#pragma once
// The altar of episode 5: numbered stone signs on a ring. The player drags a sign towards a free
// neighbouring place and it travels there along the ring, or slides out to a place beside the
// ring and back; with the signs 2 to 12 in order clockwise the bottom place stays free and sign 1
// appears on it. The skip button lays the signs out so.
#include "minigames/AltarRing.h"
#include "minigames/MinigameBoard.h"

#include <array>

namespace Ember {

class CDrawableObject;

class CAidsAltarBoard : public CMinigameBoard {
public:
    static constexpr int kBoardType = 13;

    explicit CAidsAltarBoard(const std::string& levelPath);

    void Update() override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y) override;
    void MouseDrag(int x, int y) override;

    const AltarRing& GetRing() const { return mRing; }
    // The object of sign 1 to 12.
    CDrawableObject* GetSignObject(int sign) const;
    // The place whose sign is being dragged, or -1.
    int GetDragPlace() const { return mDragPlace; }

protected:
    void SkipPuzzle() override;
    // Every sign a step on its way to its place, or there at once.
    void UpdateSigns(bool animate);
    void ShowSignOne();

    AltarRing mRing;
    std::array<CDrawableObject*, 13> mSigns{};
    int mDragPlace = -1;
    float mDragStartX = 0.0f;
    float mDragStartY = 0.0f;
};

} // namespace Ember
