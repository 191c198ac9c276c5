// The board's dimmers under close-ups and dialogs, and the wrong-click penalty.
#include "scene/board/BaseBoard.h"

#include "framework/Dialog.h"
#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/StrFormat.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/HudBars.h"
#include "game/MyButton.h"
#include "game/StartupData.h"
#include "game/TextLayout.h"
#include "game/UserProfile.h"
#include "game/WorldCloseUp.h"
#include "game/WorldHost.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/BoardStory.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ItemFlight.h"
#include "scene/board/LevelSound.h"
#include "scene/particles/MP_Device_WRAP.h"
#include "scene/particles/MP_Emitter.h"
#include "scene/board/ObjectZone.h"
#include "scene/board/TransfertZone.h"
#include "scene/board/WaypointWalker.h"

namespace Ember {

namespace {

// Steps are applied once per update and are not scaled by frame time, so the speed of the dimming
// follows the update rate. The board's dimmer climbs from 0 to 130 in 87 updates at 1.5 each and
// falls back in 52 at 2.5.
constexpr float kDimmerRise = 1.5f;
constexpr float kDimmerFall = 2.5f;
constexpr float kCloseUpDimmerClosingFall = 4.5f;
constexpr float kDimmerMax = 130.0f;
constexpr float kCloseUpDimmerMax = 160.0f;

} // namespace

void CBaseBoard::UpdateDimmer() {
    static constexpr int kDialogsDimmingTheBoard[] = {1, 3, 5, 6, 8, 9, 10};
    bool dimming = false;
    for (int id : kDialogsDimmingTheBoard)
        dimming = dimming || IsDialogOpen(id);
    mDimmerLevel = Clamp(mDimmerLevel + (dimming ? kDimmerRise : -kDimmerFall), 0.0f, kDimmerMax);

    const bool closeUpOpen = IsDialogOpen(kCloseUpDialog);
    const WorldCloseUp* closeUp = GetWorldHost().GetCloseUp();
    const bool closeUpClosing = closeUpOpen && closeUp != nullptr && closeUp->IsClosing();
    float step = -kDimmerFall;
    // An open found-item or chest dialog wins even while a close-up is closing, so the darkness
    // keeps rising under it. A closing close-up alone takes the faster fall: from 160 to 0 in 36
    // updates, against 64 at the ordinary rate.
    if (IsDialogOpen(kFoundItemDialog) || IsDialogOpen(kChestDialog) || (closeUpOpen && !closeUpClosing))
        step = kDimmerRise;
    else if (closeUpClosing)
        step = -kCloseUpDimmerClosingFall;
    mCloseUpDimmerLevel = Clamp(mCloseUpDimmerLevel + step, 0.0f, kCloseUpDimmerMax);
}

void CBaseBoard::DrawDimmer(Graphics& g) {
    const float savedX = g.transX;
    const float savedY = g.transY;
    // The fader is drawn with the translation at zero so that a shifted board does not shift the
    // darkness with it; what is drawn next gets the old translation back.
    g.transX = 0.0f;
    g.transY = 0.0f;
    GetBoardShell().DrawScreenFaderWithAlpha(g, mDimmerLevel);
    g.transX = savedX;
    g.transY = savedY;
}

// ---- The wrong-click penalty

namespace {

constexpr int kCursorPenalty = 2;
constexpr float kWrongClickWindow = 1.0f;
constexpr size_t kWrongClicksForPenalty = 3;
constexpr int kPenaltyExplanationText = 640;

} // namespace

void CBaseBoard::UpdateWrongClicks() {
    if (!mAdvanced) mWrongClickAges.clear();
    // Any registered dialog halts both the penalty animation and the ageing of clicks; they resume
    // where they stopped once the last dialog is gone.
    if (mManager != nullptr && mManager->GetDialogCount() > 0) return;
    if (mPenaltyRunning) {
        mPenaltyCursor->Update(false);
        if (mPenaltyCursor->IsAnimationFinished()) {
            mPenaltyRunning = false;
            GetBoardShell().SetCursorKind(kCursorPointer);
        } else if (mManager != nullptr && mManager->IsMouseInWindow()) {
            // The animation follows the mouse and stands in for the system cursor.
            mPenaltyCursor->SetPosition(static_cast<float>(mManager->GetLastMouseX()),
                                        static_cast<float>(mManager->GetLastMouseY()));
            GetBoardShell().SetCursorKind(kCursorPenalty);
        }
        return;
    }
    for (float& age : mWrongClickAges)
        age += gFrameTime;
    // Ages are in the units of gFrameTime, and an age of exactly 1.0 still counts. Clicks aged
    // 0.9, 0.5 and 0.1 bring the penalty; had the oldest reached 1.1, it would be dropped here and
    // two would not be enough.
    std::erase_if(mWrongClickAges, [](float age) { return age > kWrongClickWindow; });
    if (mWrongClickAges.size() >= kWrongClicksForPenalty) WrongClickPenalty();
}

void CBaseBoard::WrongClickPenalty() {
    if (mPenaltyRunning) return;
    PlayOnce("sounds/game_sounds/penalty_click");
    // The clicks are used up by this penalty; left in the list, they could set off another as soon
    // as the animation ended.
    mWrongClickAges.clear();
    mPenaltyRunning = true;
    if (mManager != nullptr)
        mPenaltyCursor->SetPosition(static_cast<float>(mManager->GetLastMouseX()),
                                    static_cast<float>(mManager->GetLastMouseY()));
    mPenaltyCursor->SetAnimation("data/animations/bad_clicks.anm", false, true);
    // The penalty is explained once per player.
    CUserProfile* profile = GetBoardShell().GetCurrentUser();
    if (profile != nullptr && profile->GetFlag("was_wrong_click_dialog") != "yes") {
        profile->SetFlag("was_wrong_click_dialog", "yes");
        // With no delay the dialog opens at once, and UpdateWrongClicks then holds the animation
        // at its start until the player closes it.
        ShowHelpDialog(kPenaltyExplanationText, 0.0f, 0.0f, 0.0f, false);
    }
}

void CBaseBoard::DrawPenaltyCursor(Graphics& g) {
    const bool dialogOpen = IsDialogOpen(kFoundItemDialog) || IsDialogOpen(kOptionsDialog) ||
                            IsDialogOpen(kHelpDialog) || IsDialogOpen(kCloseUpDialog);
    // These dialogs hide the penalty cursor without ending the penalty: mPenaltyRunning stays set,
    // so it shows again after they close.
    if (dialogOpen || !mPenaltyRunning || !mPenaltyCursor) return;
    mPenaltyCursor->SetPosition(static_cast<float>(gLastMouseX), static_cast<float>(gLastMouseY));
    mPenaltyCursor->DrawNow(g);
}

} // namespace Ember
