/*
 * Shows a level's background with a bar whose fill is worked out afresh at each draw from the
 * sizes of the caches. The screen loads nothing but its own pictures, so the bar moves only as
 * other code fills the caches.
 */
#include "scenes/shell/LoadScreen.h"

#include "game/BoardShell.h"
#include "game/GameUtil.h"
#include "game/HudBars.h"
#include "game/MyButton.h"
#include "game/WorldHost.h"
#include "scene/animation/AnimationCache.h"

namespace Ember {

namespace {
// What the caches hold once the whole game is loaded, an animation weighing six images.
constexpr double kFullLoad = 10011.0;
constexpr int kAnimationWeight = 6;
} // namespace

ProgressBarImages ProgressBarImages::Load() {
    WorldHost& host = GetWorldHost();
    ProgressBarImages bar;
    bar.left = host.GetImage("images/interface/load_screen/progress_left", true, true);
    bar.right = host.GetImage("images/interface/load_screen/progress_right", true, true);
    bar.middle = host.GetImage("images/interface/load_screen/progress_center", true, true);
    return bar;
}

CLoadScreen::CLoadScreen(const std::string& levelPath)
    : CBaseBoard(levelPath), mBar(ProgressBarImages::Load()) {
    LoadLevelBackground();
}

void CLoadScreen::AddedToManager(WidgetManager* manager) {
    CBaseBoard::AddedToManager(manager);
    if (mMenuButton) mMenuButton->SetVisible(false);
}

void CLoadScreen::Update() {
    CBaseBoard::Update();
    MarkDirty();
}

// With 4000 cached images and 500 animations the sum is 4000 + 6 * 500 = 7000, and 7000 / 10011
// gives about 0.70, or some 267 of the bar's 382 pixels. The clamp holds the bar at full when the
// caches contain more than kFullLoad.
float CLoadScreen::Progress() {
    const int animations = CAnimationCache::Instance()->GetCount();
    const double loaded =
        GetBoardShell().CountCachedImages() + kAnimationWeight * static_cast<double>(animations);
    return Clamp(static_cast<float>(loaded / kFullLoad), 0.0f, 1.0f);
}

void CLoadScreen::Draw(Graphics& g) {
    CBaseBoard::Draw(g);
    DrawThreePartBar(g, 320.0f, 692.0f, Progress() * 382.0f, mBar.left, mBar.middle, mBar.right);
}

} // namespace Ember
