#pragma once
// The hint part of a scene's HUD, one for the walking board, the hidden-object board and the
// hidden-object minigames: the hint button in the bottom right corner with its recharge picture
// and the gorgon's eyes that glow (and pulse under the pointer) while a hint is ready, the
// task-list scroll in the bottom left corner, the two particle trails a hint sends out with their
// swing and wobble, and the casual helper's walk over what to point at next. The board owns the
// buttons; the HUD makes, places and drives them.
#include "game/Vector2.h"
#include "scene/hints/HintFlight.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class MP_Emitter;

namespace Ember {

class ButtonListener;
class CBaseBoard;
class CDrawableObject;
class CMyButton;
class CTransfertZone;
class Graphics;
class EmberImage;
class WidgetManager;

// What differs between the boards that carry the HUD.
struct HintHudOptions {
    // The walking board stops its trail emitters when it takes them and when it gives them back.
    bool stopTrailsWhenTaken = false;

    // Where the two hidden-object minigames differ.
    // The hint button clicks before the hint is chosen.
    bool clickOnHint = false;
    // A hint without a target still spends the charge.
    bool spendWithoutTarget = false;
    // The trails go on from the hinted object to a point, and the first arrives there with a ring
    // of light; otherwise they end at the object, which plays the hint animation.
    bool secondLegToPoint = false;
    // The board under the HUD is dimmed as under an open close-up; otherwise the drawing state is
    // only reset.
    bool dimUnderHud = false;
    // The task feather is drawn under the helmet; otherwise over it.
    bool featherUnderHelmet = false;
    // The update plays the board's task-change animations.
    bool showTaskChanges = false;
};

class HintHud {
public:
    // Where the two trails start, under the eyes.
    static const CVector2 kTrailStarts[2];

    HintHud(CBaseBoard& board, const HintHudOptions& options);
    // Gives the trail emitters back to the pool.
    ~HintHud();
    HintHud(const HintHud&) = delete;
    HintHud& operator=(const HintHud&) = delete;

    // Makes the hint button (bottom right) and the task-list scroll (bottom left, its decorated
    // top and right edges taking no clicks), and adds both to the manager.
    void AddButtons(WidgetManager* manager, ButtonListener* listener, int hintId, int taskId,
                    std::unique_ptr<CMyButton>& hint, std::unique_ptr<CMyButton>& task);
    // The board's menu button moves to the bottom left, over the scroll, without its label.
    void MoveMenuButtonToHud();
    // Takes both buttons out of the manager, when they are there.
    void RemoveButtons(WidgetManager* manager);

    // The task list opens over the scene: an open close-up or chest closes, and the HUD buttons
    // stop taking the mouse until it closes.
    void OpenTaskList();
    void CloseTaskList();
    bool IsTaskListOpen() const;
    // The task list opens only while input runs free and nothing on the board is busy.
    bool CanOpenTaskList() const;
    // The board's task feather, while it plays a task animation.
    void DrawTaskFeather(Graphics& g) const;
    // The board's dimming level under an open close-up, and its running time in seconds.
    float GetCloseUpDimmerLevel() const;
    float GetPlayTime() const;

    // One update of the recharge towards `hintTime` seconds: a full charge enables the hint
    // button and lights the eyes by `glowStep` (pulsing while the pointer is over the button);
    // otherwise the button is disabled and the eyes dim.
    void UpdateRecharge(float hintTime, float glowStep);
    // A hint was given: the button waits for the next full charge.
    void StartRecharge();
    float GetRechargeTime() const { return mRechargeTime; }
    void SetRechargeTime(float seconds) { mRechargeTime = seconds; }
    float GetGlow() const { return mGlow; }
    float GetPulse() const { return mPulse; }

    // The recharge picture of this much of `hintTime` while the button is disabled, the ready
    // picture once enabled; then the glowing eyes, pulsing with the board's play time.
    void DrawIndicator(Graphics& g, float hintTime, float playTime) const;

    // Trail 1 or 2's emitter; null when the pool had none (or after ForgetTrails).
    MP_Emitter* GetTrailEmitter(int trail) const { return mTrails[trail == 1 ? 0 : 1]; }
    // Both emitters wait off screen.
    void ParkTrails();
    // The particle library was restarted: the emitters are gone.
    void ForgetTrails();
    // Both trails, into `g`.
    void RenderTrails(Graphics& g);
    // Particles laid along every pixel from `from` to `to` keep a fast trail whole.
    void LayTrail(int trail, const CVector2& from, const CVector2& to);
    // Both trails set out from their starts towards the target; the button recharges anew.
    void StartFlights(const HintTarget& target);
    // One update of trail 1 or 2: its point moves on (turning to the second object at the first,
    // where trail 1 plays the hint animation), its trail point swings out to its own side and
    // wobbles, and its particles are laid. True once its time is up: the flight ends and
    // `arrived` is what it pointed at. Without a flight, a stopping trail's last particles fade.
    bool UpdateFlight(int trail, HintTarget& arrived);
    const std::vector<HintFlight>& GetFlights() const { return mFlights; }

    // The hint animation, played once by what a hint points at.
    static void PlayHintAnimation(CDrawableObject* object);
    // The point `distance` to the side of a path heading along the unit `direction`.
    static CVector2 Across(const CVector2& direction, float distance);
    // The quick wobble across the path of trail 1 or 2 after `elapsed` seconds.
    static float Wobble(float elapsed, int trail);

    const HintHudOptions& GetOptions() const { return mOptions; }
    CMyButton* GetHintButton() const { return mHintButton; }
    CMyButton* GetTaskButton() const { return mTaskButton; }

private:
    void SwingFlight(HintFlight& flight);

    CBaseBoard& mBoard;
    HintHudOptions mOptions;
    CMyButton* mHintButton = nullptr;
    CMyButton* mTaskButton = nullptr;
    EmberImage* mReadyImage = nullptr;
    EmberImage* mEyesImage = nullptr;
    std::vector<HintFlight> mFlights;
    MP_Emitter* mTrails[2] = {nullptr, nullptr};
    float mRechargeTime = 0.0f;
    float mGlow = 0.0f;
    float mPulse = 0.0f;
};

// The place of the casual helper's candidate of that number (from 0): the enabled zones that do
// not skip the helper, the last one first, then the visible objects of the names in their order.
// An object that `find` does not know takes a turn when `missingTakesTurn` (showing nothing), or
// none. `name`, when given, receives the candidate object's name (empty for a zone).
bool FindCasualHelperPoint(const std::vector<std::unique_ptr<CTransfertZone>>& zones,
                           const std::set<std::string>& names,
                           const std::function<const CDrawableObject*(const std::string&)>& find,
                           int index, bool missingTakesTurn, CVector2& point, std::string* name = nullptr);

} // namespace Ember
