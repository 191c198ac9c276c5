#pragma once
// Everything the story's rows read and change: the current player's profile, the application's
// sounds and close-ups, and the boards on screen. The rule engine acts only through it, so that
// one place maps the story's words to the game's operations. Board steps name the board they
// act on; a null board means there is none to act on.
#include <functional>
#include <string>

namespace Ember {

class WorldBoard;
struct ObjectStep;

class StoryWorld {
public:
    virtual ~StoryWorld() = default;

    // The player's world; with no player everything reads as unset.
    virtual bool WasItemFound(const std::string& name) = 0;
    virtual bool HasItem(const std::string& name) = 0;
    virtual bool IsItemComplete(const std::string& name) = 0;
    virtual std::string GetFlag(const std::string& name) = 0;
    virtual bool IsTaskActive(int task) = 0;
    virtual bool WasTaskAdded(int task) = 0;
    virtual bool IsObjectDisabled(const std::string& level, const std::string& name) = 0;
    virtual bool WasZoneEnabled(const std::string& level, const std::string& zone) = 0;
    virtual bool WasZoneDisabled(const std::string& level, const std::string& zone) = 0;
    virtual bool HasErasedHint(const std::string& hint) = 0;
    // Whether the board has an object of that name and the first of them is visible.
    virtual bool IsObjectVisible(WorldBoard* board, const std::string& object) = 0;

    // Changes of the player's world, shown at once where the level is on screen (`now`). Each
    // asks for the profile's deferred save; none saves.
    virtual void EnableObject(const std::string& level, const std::string& name, bool fade, bool now, float delay,
                              float fadeStep) = 0;
    // `shadow` also disables the object's "_shadow"; without `now` the screen is left alone.
    virtual void DisableObject(const std::string& level, const std::string& name, bool fade, bool shadow,
                               float delay, bool now, float fadeOutStep) = 0;
    virtual void AddObject(const std::string& level, const std::string& image, float x, float y,
                           int renderQueue) = 0;
    virtual void MoveObject(const std::string& level, const std::string& name, float x, float y, bool now,
                            bool animate, float speed, float delay) = 0;
    // The zone stays unusable for `seconds` when they are above 0.
    virtual void EnableZone(const std::string& level, const std::string& zone, float seconds) = 0;
    virtual void DisableZone(const std::string& level, const std::string& zone) = 0;
    virtual void AddOnGroundItem(const std::string& level, const std::string& item) = 0;
    // Takes the item on that board (null: with no board); the story's item reaction runs for it
    // before this returns.
    virtual void TakeItem(const std::string& item, WorldBoard* board) = 0;
    virtual void RemoveItem(const std::string& item) = 0;
    virtual void SetFlag(const std::string& name, const std::string& value) = 0;
    virtual void IncrementFlag(const std::string& name) = 0;
    virtual void AddTask(int task, int before) = 0;
    virtual void CompleteTask(int task) = 0;
    // With `persist` the profile remembers the hint as erased.
    virtual void EraseHint(const std::string& hint, bool persist) = 0;

    // The application.
    virtual void CloseCloseUps(float delay) = 0;
    virtual void PlaySound(const std::string& path, bool looped, int volume, bool secondCopy) = 0;

    // A board.
    virtual void GoToNextLevel(WorldBoard* board) = 0;
    virtual void ChangeLevel(WorldBoard* board, const std::string& level, float delay) = 0;
    virtual void ShowHelpTextById(WorldBoard* board, int textId, float delay) = 0;
    // The game text of that number, as a text of the help line.
    virtual void ShowHelpText(WorldBoard* board, int textId, float delay) = 0;
    virtual void ShowFoundItemDialog(WorldBoard* board, const std::string& item, int textId) = 0;
    virtual void PlaySoundDelayed(WorldBoard* board, const std::string& path, float delay) = 0;
    virtual void StartLevelSound(WorldBoard* board, const std::string& path, float delay) = 0;
    virtual void StopLevelSound(WorldBoard* board, const std::string& path) = 0;
    virtual void BlockInput(WorldBoard* board, float seconds) = 0;
    virtual void ObjectFound(WorldBoard* board, const std::string& object) = 0;
    // Shows the object at full alpha; the profile is left alone.
    virtual void RevealObject(WorldBoard* board, const std::string& object) = 0;
    virtual void ShowObject(WorldBoard* board, const std::string& object, bool once, bool fullAlpha) = 0;
    virtual void ShowObjects(WorldBoard* board, const std::string& object, bool once, bool fullAlpha,
                             float appearDelay) = 0;
    virtual void HideObjects(WorldBoard* board, const std::string& object, bool fade, float seconds) = 0;
    virtual void PlayObjectCellsOnce(WorldBoard* board, const std::string& object, bool loop) = 0;
    virtual void DropHeldItem(WorldBoard* board, bool backToToolbar) = 0;
    virtual void TakeItemInHand(WorldBoard* board, const std::string& item) = 0;
    virtual void FlyImageToToolbar(WorldBoard* board, const std::string& image, float x, float y, float seconds,
                                   bool disableObject, bool takeItem) = 0;
    virtual void StartCameraAnimation(WorldBoard* board, const std::string& path) = 0;
    virtual void StartParticles(WorldBoard* board, float x, float y, const std::string& emitter,
                                bool drawnByOwner) = 0;
    virtual void OpenCloseUpDialog(WorldBoard* board, const std::string& level, bool flag) = 0;
    // The board's notice of a new or completed task waits that long.
    virtual void SetTaskNoticeDelay(WorldBoard* board, float seconds) = 0;
    // The board's zone of that name, when it has one, stays unusable for that long.
    virtual void SetZoneEnableDelay(WorldBoard* board, const std::string& zone, float seconds) = 0;
    // The object shows at full alpha where `replaced` stands (where it is when there is no
    // `replaced`), and the board counts it as found.
    virtual void PlaceResult(WorldBoard* board, const std::string& object, const std::string& replaced) = 0;
    virtual void SetObjectAnimation(WorldBoard* board, const std::string& object, const std::string& path,
                                    bool loop) = 0;
    // Shows the object with its image cells played once instead of wrapping.
    virtual void ShowObjectCellsOnce(WorldBoard* board, const std::string& object) = 0;
    virtual void FadeInObject(WorldBoard* board, const std::string& object, float step, float delay) = 0;
    // The object's current animation goes when it ends, and the looped `path` follows it.
    virtual void SetStandingPose(WorldBoard* board, const std::string& object, const std::string& path) = 0;

    // A scene object by name: the board's, or with `inCloseUp` the open close-up view's.
    virtual bool HasObject(WorldBoard* board, bool inCloseUp, const std::string& object) = 0;
    // One operation on that object; its flights fly on the board.
    virtual void PerformObjectStep(WorldBoard* board, bool inCloseUp, const std::string& object,
                                   const ObjectStep& step) = 0;

    // The close-up view open as dialog 2, and what the story asks of it.
    virtual bool IsCloseUpOpen() = 0;
    virtual void CloseUpPlayUseObject(const std::string& object) = 0;
    virtual void CloseUpSetObjectAnimation(const std::string& object, const std::string& path, bool looped,
                                           bool hideWhenDone) = 0;
    virtual void CloseUpShowObject(const std::string& object, bool fade) = 0;
    virtual void CloseUpStartSkipCountdown() = 0;
    virtual void CloseUpClearMoveRect() = 0;
    virtual void CloseUpClose(float delay) = 0;

    // A routine that a row calls by name.
    virtual void RunRoutine(const std::string& name, const std::function<void()>& routine) { routine(); }

    // What the story reads of the board's first object of that name: its alpha (-1 without the
    // object) and the file of its mesh animation (empty without one).
    virtual float ObjectAlpha(WorldBoard* board, const std::string& object) = 0;
    virtual std::string ObjectAnimationPath(WorldBoard* board, const std::string& object) = 0;
    // The story's random draw from 0 to n - 1.
    virtual int RandomInt(int n) = 0;
    // The name of the current animation of the board's first object of that name; empty when
    // there is no such object or it has no animation.
    virtual std::string ObjectAnimationName(WorldBoard* board, const std::string& object) = 0;
    // Whether the board's first object of that name is visible at an alpha above 0.
    virtual bool IsObjectShowing(WorldBoard* board, const std::string& object) = 0;
};

} // namespace Ember
