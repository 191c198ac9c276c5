#pragma once
// The rules of the sun-and-moon keys, without drawing: the keys are to be pressed in one fixed
// order; a right press counts on, a wrong one starts again from the first. Each press answers
// with the sounds it plays, by the ends of their names.
#include <vector>

namespace Ember {

class KeySequence {
public:
    static constexpr int kKeyCount = 8;

    struct Press {
        bool right = false;
        // The puzzle is solved by this press.
        bool solved = false;
        // "_on", "_3", "_off" in the order they play.
        std::vector<const char*> sounds;
    };

    Press PressKey(int index);
    int GetStep() const { return mStep; }
    bool IsSolved() const { return mStep >= static_cast<int>(Order().size()); }
    // The key indices in the order they are to be pressed.
    static const std::vector<int>& Order();

private:
    int mStep = 0;
};

} // namespace Ember
