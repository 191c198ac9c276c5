#pragma once
// The rules of the keys puzzle, without drawing: which key the lock takes, where its keyhole is,
// and what a press does with the key in hand: a right press drops it; a press with the key's
// picture over the keyhole fits the right key and refuses a wrong one; a press elsewhere drops it;
// with nothing in hand a press on a key takes it.
#include "framework/Rect.h"

#include <string>

namespace Ember {

class CXmlNode;

class KeyLock {
public:
    enum class Action {
        Nothing,
        Take,
        // The key in hand (if any) flies back to where it lay.
        Drop,
        Fit,
        Wrong,
    };

    KeyLock() = default;
    KeyLock(std::string rightKeyName, const Rect& keyhole)
        : mRightKeyName(std::move(rightKeyName)), mKeyhole(keyhole) {}

    // The level's "keyhole_rect", "left top right bottom"; without it, with any other number of
    // words or with a number that reads as missing, the empty rectangle at (0, 0). A damaged
    // number is named in the log; one beyond the screen's reach is held there.
    static Rect ReadKeyholeRect(const CXmlNode& level);
    // The held picture's rectangle centred on the mouse (integer halves).
    static Rect HeldRect(int width, int height, int mouseX, int mouseY);
    // Strict overlap; an empty keyhole at (0, 0) is met only by a rectangle around that point.
    static bool Overlaps(const Rect& keyhole, const Rect& held);
    // Scene objects whose names contain "key_" are keys.
    static bool IsKey(const std::string& name);

    // A press: `heldName` is the key in hand (null when none) and `held` its picture's rectangle;
    // `clickedName` the object under the press when nothing is held (null when none).
    Action Press(bool rightButton, const std::string* heldName, const Rect& held,
                 const std::string* clickedName) const;

    const std::string& GetRightKeyName() const { return mRightKeyName; }
    const Rect& GetKeyhole() const { return mKeyhole; }

private:
    std::string mRightKeyName;
    Rect mKeyhole;
};

} // namespace Ember
