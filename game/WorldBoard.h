#pragma once
// What the player's world state needs of the board on screen, so that a change the story makes
// shows at once without the level being rebuilt. Every board implements it; a board applies a
// change only when the change's level is its own, unless the caller has checked that already.
#include <string>
#include <vector>

#include "game/WorldRecords.h"

namespace Ember {

class WorldBoard {
public:
    virtual ~WorldBoard() = default;

    virtual std::string GetLevelPath() const = 0;
    // 0 is the hidden-object scene, during which profiles.xml is written only at a level change.
    virtual int GetBoardType() const = 0;

    // Every scene object of that name is shown, no longer drawn by its owner, and faded in from
    // alpha 0 by `fadeStep` per frame after `delay` (a step of 10000 shows it at once).
    virtual void ShowObjectsByName(const std::string& name, float fadeStep, float delay) {}
    // The first scene object of that name fades out by `step` per frame.
    virtual void SetObjectFadeOutStep(const std::string& name, float step) {}
    virtual void HideObjectsOfRecord(const DisabledObject& record, bool fade, float time) {}
    virtual void AddObjectFromRecord(const AddedObject& record, bool fade, float time) {}
    // The zone is enabled and stays unusable for `delaySeconds` when they are above 0.
    virtual void EnableZoneInLevel(const ObjectRef& zone, float delaySeconds) {}
    virtual void DisableZoneInLevel(const ObjectRef& zone) {}
    virtual void PlaceObjectInLevel(const std::string& level, const std::string& name, float x, float y,
                                    bool animate, float speed, float delay) {}
    virtual void AddOnGroundItem(const ObjectRef& item) {}
    // Drops the item from the hand and from the hover when it names it.
    virtual void ForgetItem(const std::string& name) {}

    // The level is being left: every level sound of the board stops. The looped sound paths of
    // the level being entered come along (they do not change which sounds stop).
    virtual void StopLevelSounds(const std::vector<std::string>& nextLoopedSounds) {}
    // The level is left and the pool has taken back every emitter: nothing of the board may
    // touch one again, since the next board may hold it now.
    virtual void ForgetEmitters() {}
    // The episode load screen's level to go on to once it has preloaded the episode.
    virtual void SetTargetLevel(const std::string& path) {}
    // Flies an item's picture from (x, y) into the inventory toolbar after `delay` seconds; on
    // arrival the item is taken and the object of its name disabled in the level when asked.
    virtual void FlyImageToToolbar(EmberImage* image, float x, float y, float delay, bool disableObject,
                                   bool takeItem) {}
    // Asks the board to leave for the level of that file after `seconds` (0: now).
    virtual void ChangeLevel(const std::string& path, float seconds) {}
};

} // namespace Ember
