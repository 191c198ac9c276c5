/*
 * Connects a board to the shared hint HUD and draws the pictures around it. A press of the hint
 * button asks the board for a target and starts the particle flights; Update then moves the
 * recharge and both trails, and the arrival of trail 1 sets off the effect at the target. Drawing
 * comes in layers that the board calls in turn: what lies under the HUD, the HUD's back, then the
 * overlay. The pictures may be null, and each is checked before it is drawn.
 */
#include "minigames/MinigameHintHud.h"

#include "framework/Graphics.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/GameApp.h"
#include "game/GameGlobals.h"
#include "game/MyButton.h"
#include "game/StartupData.h"
#include "game/WorldHost.h"
#include "media/EmberImage.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/BoardHelpers.h"

namespace Ember {

namespace {

constexpr float kGlowStep = 0.02f;

EmberImage* Picture(const char* name) {
    return GetWorldHost().GetImage(std::string("images/interface/hud/") + name, true, false);
}

// Gives 0 for a missing picture, so positions can be worked out without a null check at each use.
int Width(const EmberImage* image) {
    return image != nullptr ? image->GetWidth() : 0;
}

int Height(const EmberImage* image) {
    return image != nullptr ? image->GetHeight() : 0;
}

} // namespace

MinigameHintHud::MinigameHintHud(CBaseBoard& board, const HintHudOptions& options)
    : mBoard(board), mHud(board, options) {
    // Setting the time to the full gCurrentHintTime is what makes the hint ready on entry.
    mHud.SetRechargeTime(gCurrentHintTime);
    mHudBack = Picture("hud_back");
    mHudPanel = Picture("hud_back_hiddenobjscenes_panel");
    mHelmet = Picture("helmet");
    mScrollImage = Picture("scroll");
    if (gGameApp != nullptr) gGameApp->PrepareHintReloadFrames();
}

// Defined here because the header only forward-declares CMyButton, and the unique_ptr members need
// the full type to delete the buttons.
MinigameHintHud::~MinigameHintHud() = default;

void MinigameHintHud::AddedToManager(WidgetManager* manager, ButtonListener* listener) {
    mHud.MoveMenuButtonToHud();
    mHud.AddButtons(manager, listener, kHintButtonId, kScrollButtonId, mHintButton, mScrollButton);
}

void MinigameHintHud::RemovedFromManager(WidgetManager* manager) {
    mHud.RemoveButtons(manager);
}

void MinigameHintHud::ButtonDepress(int id, const std::function<HintTarget()>& chooseTarget) {
    if (id == kHintButtonId && mHintButton) {
        if (mHud.GetOptions().clickOnHint) PlayOnce("sounds/game_sounds/button_click");
        // The target is chosen only here, so presses of other buttons never run the board's
        // choice.
        UseHint(chooseTarget());
    } else if (id == kScrollButtonId && mScrollButton && mHud.CanOpenTaskList()) {
        mHud.OpenTaskList();
    }
}

void MinigameHintHud::UseHint(const HintTarget& target) {
    // With this option the recharge restarts before the target is checked, so a press that finds
    // nothing still costs the hint.
    if (mHud.GetOptions().spendWithoutTarget) mHud.SetRechargeTime(0.0f);
    if (target.firstObject == nullptr) return;
    mHud.StartFlights(target);
}

bool MinigameHintHud::CloseTaskListOnMouseDown() {
    if (!mHud.IsTaskListOpen()) return false;
    mHud.CloseTaskList();
    return true;
}

void MinigameHintHud::Update() {
    UpdateHintRecharge();
    UpdateHintFlight(1);
    UpdateHintFlight(2);
    if (mHud.GetOptions().showTaskChanges) mBoard.ShowTaskChange();
}

void MinigameHintHud::UpdateHintRecharge() {
    mHud.UpdateRecharge(gCurrentHintTime, kGlowStep);
}

void MinigameHintHud::UpdateHintFlight(int trail) {
    HintTarget arrived;
    // UpdateFlight stands first in the condition so that trail 2 is moved on too; only the arrival
    // of trail 1 goes on to the effect, which keeps it from playing twice.
    if (!mHud.UpdateFlight(trail, arrived) || trail != 1) return;
    if (mHud.GetOptions().secondLegToPoint)
        mBoard.StartParticles(arrived.pointX, arrived.pointY, "help_particles_ring", false);
    else
        HintHud::PlayHintAnimation(arrived.firstObject);
}

void MinigameHintHud::DrawUnderHud(Graphics& g) {
    // The dimmer takes the place of the state reset below; a board with this option leaves here.
    if (mHud.GetOptions().dimUnderHud) {
        GetBoardShell().DrawScreenFaderWithAlpha(g, mHud.GetCloseUpDimmerLevel());
        return;
    }
    g.SetColorizeImages(false);
    g.SetImageFiltering(false);
    g.SetDrawMode(DRAWMODE_NORMAL);
}

void MinigameHintHud::DrawHudBack(Graphics& g) {
    const int boardHeight = mBoard.Height();
    // The panel comes first, so the back covers it where they overlap. The + 1 moves both down a
    // pixel: on a board 768 high, a picture 100 high starts at 669 instead of 668.
    for (EmberImage* image : {mHudPanel, mHudBack})
        if (image != nullptr)
            g.DrawImageStretched(image, 0, boardHeight - Height(image) + 1, Width(image), Height(image));
    if (mScrollImage != nullptr) g.DrawImage(mScrollImage, 0, 768 - Height(mScrollImage));
}

void MinigameHintHud::DrawOverlayHud(Graphics& g) {
    // Undoes the translation in force, since the HUD is placed in screen coordinates and must not
    // move with the board.
    g.Translate(-g.GetTranslateX(), -g.GetTranslateY());
    g.SetDrawMode(DRAWMODE_NORMAL);
    g.SetImageFiltering(false);
    g.SetColorizeImages(false);
    mHud.DrawIndicator(g, gCurrentHintTime, mHud.GetPlayTime());
    // The option only decides which of feather and helmet is drawn last and so lies on top; the
    // feather is drawn once either way.
    const bool featherFirst = mHud.GetOptions().featherUnderHelmet;
    if (featherFirst) mHud.DrawTaskFeather(g);
    g.SetColorizeImages(false);
    g.SetImageFiltering(false);
    if (mHelmet != nullptr) g.DrawImage(mHelmet, 1024 - Width(mHelmet), 768 - Height(mHelmet));
    if (!featherFirst) mHud.DrawTaskFeather(g);
}

void MinigameHintHud::DrawHelpParticles(Graphics& g) {
    mHud.RenderTrails(g);
}

} // namespace Ember
