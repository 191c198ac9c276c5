/*
 * Plays a queue of logo images under a black cover whose opacity drives the whole sequence. Update
 * lowers mCover to 0, counts the hold, raises it to 1 and then calls NextLogo, which takes the
 * front of the queue or changes the level once it is empty. Time passes only while the screen
 * fader is idle and the shell has focus.
 */
#include "scenes/shell/SplashSceensBoard.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/StrFormat.h"
#include "game/BoardShell.h"
#include "game/GameApp.h"
#include "game/GameUtil.h"
#include "game/WorldHost.h"
#include "media/EmberImage.h"

namespace Ember {

namespace {
constexpr int kMaxLogos = 100;
} // namespace

CSplashSceensBoard::CSplashSceensBoard(const std::string& levelPath) : CBaseBoard(levelPath) {
    for (int i = 1; i <= kMaxLogos; ++i) {
        EmberImage* logo = GetWorldHost().GetImage(StrFormat("logos/logo_%i", i), false, false);
        if (logo == nullptr) break;
        mLogos.push_back(logo);
    }
    if (mLogos.empty())
        mMainMenuDue = true;
    else
        NextLogo();
}

void CSplashSceensBoard::AddedToManager(WidgetManager* manager) {
    // Calls Widget directly, going past the base board's own version.
    Widget::AddedToManager(manager);
}

void CSplashSceensBoard::NextLogo() {
    if (mLogos.empty()) {
        GetBoardShell().ChangeLevel(CGameApp::kMainMenuLevel);
        return;
    }
    mCurrentLogo = mLogos.front();
    mLogos.erase(mLogos.begin());
    mHoldTime = 0.0f;
    mDirection = -1;
}

void CSplashSceensBoard::Update() {
    CBaseBoard::Update();
    MarkDirty();
    BoardShell& shell = GetBoardShell();
    if (mMainMenuDue) {
        mMainMenuDue = false;
        shell.ChangeLevel(CGameApp::kMainMenuLevel);
        return;
    }
    if (!shell.IsScreenFaderIdle() || !shell.HasFocus()) return;

    // The cover moves by 1 a second, so a logo without a click takes about 1 + 2.5 + 1 = 4.5
    // seconds. The clamp yields exactly 0 or 1, which the equality tests below rely on.
    mCover = Clamp(mCover + static_cast<float>(mDirection) * gFrameTime, 0.0f, 1.0f);
    if (mCover == 1.0f && mDirection == 1) {
        NextLogo();
        return;
    }
    if (mCover == 0.0f && mDirection == -1) {
        mHoldTime += gFrameTime;
        // A click made during a fade stays set until here and ends the hold at its first update.
        if (mHoldTime > kHoldSeconds || mClicked) {
            mDirection = 1;
            mClicked = false;
        }
    }
}

void CSplashSceensBoard::Draw(Graphics& g) {
    CBaseBoard::Draw(g);
    g.SetDrawMode(0);
    g.SetColorizeImages(false);
    g.SetImageFiltering(false);
    if (mCurrentLogo != nullptr) g.DrawImage(mCurrentLogo, 0, 0);
    GetBoardShell().DrawScreenFaderWithAlpha(g, mCover * 255.0f);
}

void CSplashSceensBoard::MouseDown(int x, int y, int clickCount) {
    mClicked = true;
}

} // namespace Ember
