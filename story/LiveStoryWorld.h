/*
 * Carries StoryEngine's conditions and steps over to the running game, as an implementation of the
 * StoryWorld interface. Calls that name a level work by its path, calls that take a WorldBoard
 * work on the board they are handed, and the CloseUp calls take no board because they concern the
 * one open view. The object keeps no story state of its own: its two members are the draw
 * functions, to be set before a draw is asked for. RunRoutine, which the engine calls for its
 * routine steps, is not overridden here, so the base class's handling stands.
 */
#pragma once
// The story's world in the running game: the current player's profile as the board shell gives
// it (fetched afresh for every step), the world host's sounds and close-ups, and the boards as
// the scene layer's boards, the close-up view open as dialog 2. Steps on a board that is not a
// scene board, on a close-up that is not open, and on objects that are not there, are skipped.
#include <functional>

#include "story/StoryWorld.h"

namespace Ember {

// Declared by name alone, which is enough for the pointers that the private helpers return; code
// that uses their members must include the full definitions.
class CDrawableObject;
class CIncreaseDialog;
class CUserProfile;

class LiveStoryWorld : public StoryWorld {
public:
    // The draws of the reappearance intervals: `random(x)` gives a number from 0 to x. The
    // game's is the process-wide RandomFloat.
    void SetRandom(std::function<float(float)> random) { mRandom = std::move(random); }
    // The story's integer draws: `random(n)` gives 0 to n - 1. The game's is the process-wide
    // RandomInt.
    void SetRandomInt(std::function<int(int)> random) { mRandomInt = std::move(random); }

    // StoryEngine asks this for each name in a condition and stops at the first false, so one
    // unfound item fails the condition.
    bool WasItemFound(const std::string& name) override;
    bool HasItem(const std::string& name) override;
    bool IsItemComplete(const std::string& name) override;
    std::string GetFlag(const std::string& name) override;
    bool IsTaskActive(int task) override;
    // Kept apart from IsTaskActive because the engine has separate conditions for the two: "never
    // added" is this answer negated, not the task being inactive.
    bool WasTaskAdded(int task) override;
    bool IsObjectDisabled(const std::string& level, const std::string& name) override;
    bool WasZoneEnabled(const std::string& level, const std::string& zone) override;
    bool WasZoneDisabled(const std::string& level, const std::string& zone) override;
    bool HasErasedHint(const std::string& hint) override;
    // False alone does not tell a hidden object from a missing one; the engine asks HasObject
    // first when it needs an object that exists but is hidden.
    bool IsObjectVisible(WorldBoard* board, const std::string& object) override;

    // When a step names no level, the engine passes the path of the board whose row runs, or an
    // empty string if there is no such board.
    void EnableObject(const std::string& level, const std::string& name, bool fade, bool now, float delay,
                      float fadeStep) override;
    // The order of now and delay is the reverse of EnableObject's. Bool and float convert to each
    // other silently, so swapped arguments would still compile.
    void DisableObject(const std::string& level, const std::string& name, bool fade, bool shadow, float delay,
                       bool now, float fadeOutStep) override;
    void AddObject(const std::string& level, const std::string& image, float x, float y,
                   int renderQueue) override;
    void MoveObject(const std::string& level, const std::string& name, float x, float y, bool now, bool animate,
                    float speed, float delay) override;
    void EnableZone(const std::string& level, const std::string& zone, float seconds) override;
    void DisableZone(const std::string& level, const std::string& zone) override;
    void AddOnGroundItem(const std::string& level, const std::string& item) override;
    // The board may be null: the engine passes null for its Give step and the current board for
    // its TakeItem step.
    void TakeItem(const std::string& item, WorldBoard* board) override;
    void RemoveItem(const std::string& item) override;
    void SetFlag(const std::string& name, const std::string& value) override;
    void IncrementFlag(const std::string& name) override;
    void AddTask(int task, int before) override;
    void CompleteTask(int task) override;
    void EraseHint(const std::string& hint, bool persist) override;

    // Called whether or not a close-up is open, unlike CloseUpClose, which the engine reaches
    // after IsCloseUpOpen has returned true.
    void CloseCloseUps(float delay) override;
    void PlaySound(const std::string& path, bool looped, int volume, bool secondCopy) override;

    // Receives the event's separate next-level board, which need not be the current board that the
    // other board steps get.
    void GoToNextLevel(WorldBoard* board) override;
    void ChangeLevel(WorldBoard* board, const std::string& level, float delay) override;
    void ShowHelpTextById(WorldBoard* board, int textId, float delay) override;
    void ShowHelpText(WorldBoard* board, int textId, float delay) override;
    void ShowFoundItemDialog(WorldBoard* board, const std::string& item, int textId) override;
    void PlaySoundDelayed(WorldBoard* board, const std::string& path, float delay) override;
    void StartLevelSound(WorldBoard* board, const std::string& path, float delay) override;
    void StopLevelSound(WorldBoard* board, const std::string& path) override;
    void BlockInput(WorldBoard* board, float seconds) override;
    void ObjectFound(WorldBoard* board, const std::string& object) override;
    void RevealObject(WorldBoard* board, const std::string& object) override;
    void ShowObject(WorldBoard* board, const std::string& object, bool once, bool fullAlpha) override;
    void ShowObjects(WorldBoard* board, const std::string& object, bool once, bool fullAlpha,
                     float appearDelay) override;
    void HideObjects(WorldBoard* board, const std::string& object, bool fade, float seconds) override;
    void PlayObjectCellsOnce(WorldBoard* board, const std::string& object, bool loop) override;
    void DropHeldItem(WorldBoard* board, bool backToToolbar) override;
    void TakeItemInHand(WorldBoard* board, const std::string& item) override;
    // The engine fills x and y from the step, or from the last mouse position when the step asks
    // for that.
    void FlyImageToToolbar(WorldBoard* board, const std::string& image, float x, float y, float seconds,
                           bool disableObject, bool takeItem) override;
    void StartCameraAnimation(WorldBoard* board, const std::string& path) override;
    void StartParticles(WorldBoard* board, float x, float y, const std::string& emitter,
                        bool drawnByOwner) override;
    void OpenCloseUpDialog(WorldBoard* board, const std::string& level, bool flag) override;
    void SetTaskNoticeDelay(WorldBoard* board, float seconds) override;
    void SetZoneEnableDelay(WorldBoard* board, const std::string& zone, float seconds) override;
    void PlaceResult(WorldBoard* board, const std::string& object, const std::string& replaced) override;
    void SetObjectAnimation(WorldBoard* board, const std::string& object, const std::string& path,
                            bool loop) override;
    void ShowObjectCellsOnce(WorldBoard* board, const std::string& object) override;
    // The engine passes the step's speed value as the fade step here, whereas EnableObject and
    // DisableObject get its separate fadeStep value.
    void FadeInObject(WorldBoard* board, const std::string& object, float step, float delay) override;
    void SetStandingPose(WorldBoard* board, const std::string& object, const std::string& path) override;

    // With inCloseUp true the object is looked for in the close-up. StoryEngine asks this once
    // before a group of object steps and skips the whole group on false.
    bool HasObject(WorldBoard* board, bool inCloseUp, const std::string& object) override;
    void PerformObjectStep(WorldBoard* board, bool inCloseUp, const std::string& object,
                           const ObjectStep& step) override;

    // A false answer does more than skip one step: StoryEngine then drops the rest of the step
    // list that the close-up step stands in.
    bool IsCloseUpOpen() override;
    void CloseUpPlayUseObject(const std::string& object) override;
    void CloseUpSetObjectAnimation(const std::string& object, const std::string& path, bool looped,
                                   bool hideWhenDone) override;
    void CloseUpShowObject(const std::string& object, bool fade) override;
    void CloseUpStartSkipCountdown() override;
    void CloseUpClearMoveRect() override;
    void CloseUpClose(float delay) override;

    // The engine compares the result with a whole number by exact equality, so rounding it or
    // returning a nearly finished fade changes which conditions hold.
    float ObjectAlpha(WorldBoard* board, const std::string& object) override;
    // An empty string is how the engine recognises an object without an animation.
    std::string ObjectAnimationPath(WorldBoard* board, const std::string& object) override;
    // For n = 4 the draws are 0 to 3. Conditions test draw > limit, so shifting the range to 1 to
    // 4 would change the odds of every such row.
    int RandomInt(int n) override;
    // Compared character for character with the name in the table, while ObjectAnimationPath goes
    // through a path comparison.
    std::string ObjectAnimationName(WorldBoard* board, const std::string& object) override;
    bool IsObjectShowing(WorldBoard* board, const std::string& object) override;

private:
    // Static, like the two lookups below, so it can use no member of this object; the profile may
    // change between steps, so don't hold on to the pointer.
    static CUserProfile* Profile();
    // Dialog 2 when it is a close-up view.
    static CIncreaseDialog* OpenCloseUpView();
    static CDrawableObject* FindObject(WorldBoard* board, bool inCloseUp, const std::string& object);

    // Empty until SetRandom is called, and calling an empty std::function throws
    // std::bad_function_call.
    std::function<float(float)> mRandom;
    // Empty until SetRandomInt is called, with the same result if it is called too early. It is
    // separate from mRandom because its upper bound is excluded, while mRandom's range includes x.
    std::function<int(int)> mRandomInt;
};

} // namespace Ember
