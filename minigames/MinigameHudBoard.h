#pragma once
// A minigame board that carries the hidden-object HUD instead of the frame's skip and how-to-play
// buttons: the HUD's buttons join the board's, its trail emitters follow the particle library,
// and the hint button asks the board what to point at.
#include "minigames/MinigameBoard.h"
#include "minigames/MinigameHintHud.h"

namespace Ember {

class CMinigameHudBoard : public CMinigameBoard {
public:
    CMinigameHudBoard(const std::string& levelPath, const MinigameKind& kind, const HintHudOptions& options);

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void ButtonDepress(int id) override;
    void ForgetEmitters() override;

    const MinigameHintHud& GetHintHud() const { return mHintHud; }

protected:
    // What the hint points at now; empty for nothing.
    virtual HintTarget ChooseHintTarget() = 0;
    // The end of the board's overlay, over what the board drew on the HUD: the base overlay, then
    // unless a close-up is open the dimmer and the task list.
    void DrawOverlayEnd(Graphics& g);

    MinigameHintHud mHintHud;
};

} // namespace Ember
