#pragma once
// The HUD of the two minigames played like hidden-object scenes, in place of the frame's skip and
// how-to-play buttons: the shared hint HUD (recharging hint button, glowing eyes, two particle
// trails, task-list scroll) with the hidden-object panel, the helmet and the menu button in the
// bottom left. The board chooses what a hint points at; where the boards differ is in the HUD's
// options.
#include "scene/hints/HintHud.h"

#include <functional>
#include <memory>

namespace Ember {

class ButtonListener;
class CBaseBoard;
class CMyButton;
class EmberImage;
class Graphics;
class WidgetManager;

class MinigameHintHud {
public:
    static constexpr int kHintButtonId = 1;
    static constexpr int kScrollButtonId = 2;

    // The hint is ready on entry, and the recharge pictures are made once for the program.
    MinigameHintHud(CBaseBoard& board, const HintHudOptions& options);
    ~MinigameHintHud();
    MinigameHintHud(const MinigameHintHud&) = delete;
    MinigameHintHud& operator=(const MinigameHintHud&) = delete;

    // After the base board's: the menu button to the bottom left, the hint and scroll buttons.
    void AddedToManager(WidgetManager* manager, ButtonListener* listener);
    void RemovedFromManager(WidgetManager* manager);
    // The HUD's part of the board's button listener, after the base board's; `chooseTarget` is
    // the board's choice of what the hint points at (empty for nothing).
    void ButtonDepress(int id, const std::function<HintTarget()>& chooseTarget);
    // The hint button's action once the target is chosen.
    void UseHint(const HintTarget& target);

    // While the task list is open a mouse-down only closes it: true when it did.
    bool CloseTaskListOnMouseDown();

    // One active update: the recharge, trail 1, trail 2, and the task animations where the board
    // shows them.
    void Update();
    void UpdateHintRecharge();
    void UpdateHintFlight(int trail);

    // What the board draws between its scene and the HUD, then the HUD's back.
    void DrawUnderHud(Graphics& g);
    void DrawHudBack(Graphics& g);
    // The start of the board's overlay: the recharge indicator, the eyes, the task feather and
    // the helmet.
    void DrawOverlayHud(Graphics& g);
    void DrawHelpParticles(Graphics& g);

    // The particle library was restarted: the trail emitters are gone.
    void ForgetTrails() { mHud.ForgetTrails(); }

    HintHud& GetHud() { return mHud; }
    const HintHud& GetHud() const { return mHud; }
    CMyButton* GetHintButton() const { return mHintButton.get(); }
    CMyButton* GetScrollButton() const { return mScrollButton.get(); }

private:
    CBaseBoard& mBoard;
    HintHud mHud;
    std::unique_ptr<CMyButton> mHintButton;
    std::unique_ptr<CMyButton> mScrollButton;
    EmberImage* mHudBack = nullptr;
    EmberImage* mHudPanel = nullptr;
    EmberImage* mHelmet = nullptr;
    EmberImage* mScrollImage = nullptr;
};

} // namespace Ember
