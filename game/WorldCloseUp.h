#pragma once
// What the player's world state needs of an open close-up dialog (the close-up view or the
// chest), so that a change shows in it at once. A close-up applies a change only when the
// change's level is its own, unless the caller has checked that already.
#include <string>

#include "game/Vector2.h"
#include "game/WorldRecords.h"

namespace Ember {

class WorldCloseUp {
public:
    virtual ~WorldCloseUp() = default;

    virtual std::string GetLevelXml() const = 0;
    // While the close-up view fades out after it was asked to close.
    virtual bool IsClosing() const { return false; }
    // Starts closing after `delaySeconds` (0: now).
    virtual void Close(float delaySeconds) {}

    // As WorldBoard::ShowObjectsByName, for the close-up's own scene objects.
    virtual void ShowObjectsByName(const std::string& name, float fadeStep, float delay) {}
    virtual void DisableObject(const ObjectRef& object, bool fade, float time) {}
    virtual void EnableZone(const ObjectRef& zone, float delaySeconds) {}
    virtual void DisableZone(const ObjectRef& zone) {}
    virtual void AddOnGroundItem(const ObjectRef& item) {}
    virtual void MoveObject(const std::string& level, const std::string& name, float x, float y, bool animate,
                            float speed, float delay) {}

    // As WorldBoard::ForgetEmitters, for a close-up that goes with the level it was opened in.
    virtual void ForgetEmitters() {}

    // The opening fade has ended; a board closes the view on a click outside it only then.
    virtual bool IsFullyOpen() const { return true; }
    // The walking board's casual helper points into the open close-up instead of the board.
    virtual void ShowCasualHelper() {}
    // Screen point of the first visible item lying in the close-up, for the hidden-object hint:
    // (0, 0) when no item lies in it, the close-up's own corner when none of them is visible.
    virtual CVector2 GetOnGroundItemPosition() const { return {}; }
    // That item plays the hint animation; nothing when none is visible.
    virtual void PlayOnGroundItemHint() {}
};

} // namespace Ember
