/*
 * Checks each press against the one key due next and keeps just the count of right presses in a
 * row, which a wrong press sets back to 0.
 */
#include "minigames/KeySequence.h"

namespace Ember {

const std::vector<int>& KeySequence::Order() {
    static const std::vector<int> order = {1, 0, 7, 5, 2, 3, 4, 6};
    return order;
}

KeySequence::Press KeySequence::PressKey(int index) {
    Press press;
    const std::vector<int>& order = Order();
    // Past the last key every press is wrong.
    const bool expected = mStep >= 0 && mStep < static_cast<int>(order.size()) && order[mStep] == index;
    if (expected) {
        press.right = true;
        press.sounds = {"_on", "_3"};
        ++mStep;
        press.solved = IsSolved();
        return press;
    }
    if (mStep > 0) press.sounds.push_back("_3");
    press.sounds.push_back("_off");
    // The wrong key is not taken as a new start: after 1, 0, 1 the step is 0 and key 1 must be
    // pressed again.
    mStep = 0;
    return press;
}

} // namespace Ember
