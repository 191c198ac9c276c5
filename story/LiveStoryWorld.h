#pragma once
// The story's world in the running game: the current player's profile as the board shell gives
// it (fetched afresh for every step), the world host's sounds and close-ups, and the boards as
// the scene layer's boards. Steps on a board that is not a scene board, and on objects the board
// does not have, are skipped.
#include "story/StoryWorld.h"

namespace Ember {

class CUserProfile;

class LiveStoryWorld : public StoryWorld {
public:
    bool WasItemFound(const std::string& name) override;
    bool HasItem(const std::string& name) override;
    bool IsItemComplete(const std::string& name) override;
    std::string GetFlag(const std::string& name) override;
    bool IsTaskActive(int task) override;
    bool WasTaskAdded(int task) override;
    bool IsObjectDisabled(const std::string& level, const std::string& name) override;
    bool WasZoneEnabled(const std::string& level, const std::string& zone) override;
    bool WasZoneDisabled(const std::string& level, const std::string& zone) override;
    bool HasErasedHint(const std::string& hint) override;
    bool IsObjectVisible(WorldBoard* board, const std::string& object) override;

    void DisableObject(const std::string& level, const std::string& name, bool fade, float delay,
                       bool applyOnScreen) override;
    void EnableObject(const std::string& level, const std::string& name, bool fade, float delay) override;
    void AddObject(const std::string& level, const std::string& image, float x, float y,
                   int renderQueue) override;
    void MoveObject(const std::string& level, const std::string& name, float x, float y, bool animate,
                    float speed, float delay) override;
    void EnableZone(const std::string& level, const std::string& zone) override;
    void DisableZone(const std::string& level, const std::string& zone) override;
    void AddOnGroundItem(const std::string& level, const std::string& item) override;
    void TakeItem(const std::string& item) override;
    void RemoveItem(const std::string& item) override;
    void SetFlag(const std::string& name, const std::string& value) override;
    void IncrementFlag(const std::string& name) override;
    void AddTask(int task, int before) override;
    void CompleteTask(int task) override;
    void EraseHint(const std::string& hint) override;

    void CloseCloseUps(float delay) override;
    void PlaySound(const std::string& path) override;

    void GoToNextLevel(WorldBoard* board) override;
    void ChangeLevel(WorldBoard* board, const std::string& level, float delay) override;
    void ShowHelpTextById(WorldBoard* board, int textId) override;
    void ShowFoundItemDialog(WorldBoard* board, const std::string& item, int textId) override;
    void PlaySoundDelayed(WorldBoard* board, const std::string& path, float delay) override;
    void BlockInput(WorldBoard* board, float seconds) override;
    void ObjectFound(WorldBoard* board, const std::string& object) override;
    void RevealObject(WorldBoard* board, const std::string& object) override;
    void PlaceResult(WorldBoard* board, const std::string& object, const std::string& replaced) override;
    void SetObjectAnimation(WorldBoard* board, const std::string& object, const std::string& path,
                            bool loop) override;
    void ShowObjectCellsOnce(WorldBoard* board, const std::string& object) override;
    void FadeInObject(WorldBoard* board, const std::string& object, float step, float delay) override;
    void SetStandingPose(WorldBoard* board, const std::string& object, const std::string& path) override;

private:
    static CUserProfile* Profile();
};

} // namespace Ember
