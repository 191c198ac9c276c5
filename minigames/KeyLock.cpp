/*
 * Decides what a press in the keys puzzle means from names and rectangles alone, and changes
 * nothing itself. Press answers with an Action for the caller to carry out; for a held key it
 * tests the caller's rectangle, made by HeldRect, against the keyhole through Overlaps.
 */
#include "minigames/KeyLock.h"

#include "game/DataValues.h"
#include "game/XmlNode.h"

#include <optional>
#include <sstream>
#include <vector>

namespace Ember {

Rect KeyLock::ReadKeyholeRect(const CXmlNode& level) {
    const CXmlAttribute* attribute = level.FindAttribute("keyhole_rect");
    if (attribute == nullptr) return Rect();
    std::vector<std::string> words;
    std::istringstream in(attribute->value);
    for (std::string word; in >> word;)
        words.push_back(word);
    if (words.size() != 4) return Rect();
    // Held within the screen's reach, so the sizes stay within int.
    int v[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> corner =
            ReadDataIntWord(level, "keyhole_rect", words[static_cast<size_t>(i)], kDataPixelRange);
        // One corner lost would stretch the keyhole to the screen's corner.
        if (!corner) return Rect();
        v[i] = *corner;
    }
    // Corners become a position and a size: "100 200 160 250" gives x 100, y 200, width 60 and
    // height 50.
    return Rect(v[0], v[1], v[2] - v[0], v[3] - v[1]);
}

Rect KeyLock::HeldRect(int width, int height, int mouseX, int mouseY) {
    return Rect(mouseX - width / 2, mouseY - height / 2, width, height);
}

bool KeyLock::Overlaps(const Rect& keyhole, const Rect& held) {
    // Widened so that a position near the limit of int plus a size cannot overflow. Edges that
    // merely touch do not count: a picture at x 0 with width 10 misses a keyhole starting at x 10.
    const long long hx = held.x, hy = held.y, kx = keyhole.x, ky = keyhole.y;
    return hx + held.width > kx && hy + held.height > ky && hx < kx + keyhole.width &&
           hy < ky + keyhole.height;
}

bool KeyLock::IsKey(const std::string& name) {
    return name.find("key_") != std::string::npos;
}

KeyLock::Action KeyLock::Press(bool rightButton, const std::string* heldName, const Rect& held,
                               const std::string* clickedName) const {
    // Tested first, so a right press answers Drop even with nothing in hand.
    if (rightButton) return Action::Drop;
    if (heldName != nullptr) {
        if (!Overlaps(mKeyhole, held)) return Action::Drop;
        return *heldName == mRightKeyName ? Action::Fit : Action::Wrong;
    }
    return clickedName != nullptr && IsKey(*clickedName) ? Action::Take : Action::Nothing;
}

} // namespace Ember
