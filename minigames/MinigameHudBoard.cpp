/*
 * Passes a minigame board's events on to its hint HUD. Each override runs the base board's version
 * first and then the HUD's, so the HUD works on a board that is already set up.
 */
#include "minigames/MinigameHudBoard.h"

namespace Ember {

CMinigameHudBoard::CMinigameHudBoard(const std::string& levelPath, const MinigameKind& kind,
                                     const HintHudOptions& options)
    : CMinigameBoard(levelPath, kind), mHintHud(*this, options) {}

void CMinigameHudBoard::AddedToManager(WidgetManager* manager) {
    CMinigameBoard::AddedToManager(manager);
    mHintHud.AddedToManager(manager, this);
}

void CMinigameHudBoard::RemovedFromManager(WidgetManager* manager) {
    CMinigameBoard::RemovedFromManager(manager);
    mHintHud.RemovedFromManager(manager);
}

void CMinigameHudBoard::ButtonDepress(int id) {
    CMinigameBoard::ButtonDepress(id);
    // The lambda puts off ChooseHintTarget until the HUD has seen that the hint button was
    // pressed.
    mHintHud.ButtonDepress(id, [this] { return ChooseHintTarget(); });
}

void CMinigameHudBoard::DrawOverlayEnd(Graphics& g) {
    // Names CBaseBoard directly, so an overlay override of a class in between is not run.
    CBaseBoard::DrawOverlay(g);
    if (IsDialogOpen(kCloseUpDialog)) return;
    DrawDimmer(g);
    DrawTaskList(g);
}

void CMinigameHudBoard::ForgetEmitters() {
    CMinigameBoard::ForgetEmitters();
    mHintHud.ForgetTrails();
}

} // namespace Ember
