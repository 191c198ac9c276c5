#pragma once
// The story's reactions that the game layer starts. The story installs its implementation with
// SetStoryEvents (the scene layer's board hooks extend it); until then nothing reacts.
#include <string>

namespace Ember {

class WorldBoard;

class StoryEvents {
public:
    virtual ~StoryEvents() = default;
    // An item or part entered the player's hands; `board` is the board it was taken on, or null.
    virtual void QuestItemTaken(const std::string& name, WorldBoard* board) {}
    // The set-up of a level just entered, run by the level change once the new board is attached.
    virtual void QuestEnterLevel(WorldBoard* board) {}
};

StoryEvents& GetStoryEvents();
StoryEvents* SetStoryEvents(StoryEvents* events);

} // namespace Ember
