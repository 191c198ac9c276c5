#pragma once
// One melody of the flute: its notes by colour ("blue", "red", "yellow", "green"), the speed of
// the shown notes' animation and the time between two shown notes.
#include <string>
#include <vector>

namespace Ember {

struct FluteMelody {
    std::vector<std::string> mNotes;
    float mAnimSpeed = 1.0f;
    float mTimeBetweenNotes = 1.0f;
    float mNoteTimer = 0.0f;
};

} // namespace Ember
