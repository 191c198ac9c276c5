#pragma once
// A plain loading screen: the scene of its level file and a progress bar that follows how many
// images and animations the caches hold. It never leaves by itself; the level that shows it
// decides when to go on.
#include "scene/board/BaseBoard.h"

namespace Ember {

class EmberImage;

// The load screens' progress bar pieces.
struct ProgressBarImages {
    EmberImage* left = nullptr;
    EmberImage* middle = nullptr;
    EmberImage* right = nullptr;

    static ProgressBarImages Load();
};

class CLoadScreen : public CBaseBoard {
public:
    static constexpr int kBoardType = 2;

    explicit CLoadScreen(const std::string& levelPath);

    void AddedToManager(WidgetManager* manager) override;
    void Update() override;
    void Draw(Graphics& g) override;
    int GetBoardType() const override { return kBoardType; }

    // The bar's fill, 0 to 1.
    static float Progress();

private:
    ProgressBarImages mBar;
};

} // namespace Ember
