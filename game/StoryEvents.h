#pragma once
// The story's reactions that the game data layer starts. The story installs its implementation
// with SetStoryEvents; until then nothing reacts.
#include <string>

namespace Ember {

class WorldBoard;

class StoryEvents {
public:
    virtual ~StoryEvents() = default;
    // An item or part entered the player's hands; `board` is the board it was taken on, or null.
    virtual void QuestItemTaken(const std::string& name, WorldBoard* board) {}
};

StoryEvents& GetStoryEvents();
StoryEvents* SetStoryEvents(StoryEvents* events);

} // namespace Ember
