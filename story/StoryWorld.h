#pragma once
// Everything the story's rows read and change: the current player's profile, the application's
// sounds and close-ups, and the boards on screen. The rule engine acts only through it, so that
// one place maps the story's words to the game's operations. Board steps name the board they
// act on; a null board means there is none to act on.
#include <string>

namespace Ember {

class WorldBoard;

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

    // Changes of the player's world, shown at once where the level is on screen.
    virtual void DisableObject(const std::string& level, const std::string& name, bool fade, float delay,
                               bool applyOnScreen) = 0;
    virtual void EnableObject(const std::string& level, const std::string& name, bool fade, float delay) = 0;
    virtual void AddObject(const std::string& level, const std::string& image, float x, float y,
                           int renderQueue) = 0;
    virtual void MoveObject(const std::string& level, const std::string& name, float x, float y, bool animate,
                            float speed, float delay) = 0;
    virtual void EnableZone(const std::string& level, const std::string& zone) = 0;
    virtual void DisableZone(const std::string& level, const std::string& zone) = 0;
    virtual void AddOnGroundItem(const std::string& level, const std::string& item) = 0;
    // Takes the item with no board; the story's item reaction runs for it before this returns.
    virtual void TakeItem(const std::string& item) = 0;
    virtual void RemoveItem(const std::string& item) = 0;
    virtual void SetFlag(const std::string& name, const std::string& value) = 0;
    virtual void IncrementFlag(const std::string& name) = 0;
    virtual void AddTask(int task, int before) = 0;
    virtual void CompleteTask(int task) = 0;
    virtual void EraseHint(const std::string& hint) = 0;

    // The application.
    virtual void CloseCloseUps(float delay) = 0;
    virtual void PlaySound(const std::string& path) = 0;

    // A board.
    virtual void GoToNextLevel(WorldBoard* board) = 0;
    virtual void ChangeLevel(WorldBoard* board, const std::string& level, float delay) = 0;
    virtual void ShowHelpTextById(WorldBoard* board, int textId) = 0;
    virtual void ShowFoundItemDialog(WorldBoard* board, const std::string& item, int textId) = 0;
    virtual void PlaySoundDelayed(WorldBoard* board, const std::string& path, float delay) = 0;
    virtual void BlockInput(WorldBoard* board, float seconds) = 0;
    virtual void ObjectFound(WorldBoard* board, const std::string& object) = 0;
    // Shows the object at full alpha; the profile is left alone.
    virtual void RevealObject(WorldBoard* board, const std::string& object) = 0;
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
};

} // namespace Ember
