#pragma once
// The mirrors of episode 3: clicking a mirror turns it between its left and right picture with a
// cross-fade, and the lights of the beam's path fade over to the new path; when every mirror
// faces left the beam runs through all eight and the star shows.
#include "minigames/MinigameBoard.h"
#include "minigames/MirrorBeam.h"

#include <array>

namespace Ember {

class CDrawableObject;

class CMirrorsBoard : public CMinigameBoard {
public:
    static constexpr int kBoardType = 11;

    explicit CMirrorsBoard(const std::string& levelPath);

    void MouseDown(int x, int y, int clickCount) override;

    const MirrorBeam& GetBeam() const { return mBeam; }

protected:
    void SkipPuzzle() override;
    // The lights of the old path go (slowly, or at once), the beam is judged and its lights come.
    void ShowBeam(bool slow);
    // The mirror's object to the picture of the facing, cross-fading or at once.
    static void TurnPicture(CDrawableObject& mirror, const std::string& cutName, MirrorBeam::Facing facing,
                            bool crossFade);

    MirrorBeam mBeam;
    // The mirrors' objects, 1 to 8; null where the scene lacks one.
    std::array<CDrawableObject*, MirrorBeam::kMirrorCount> mMirrorObjects{};
};

} // namespace Ember
