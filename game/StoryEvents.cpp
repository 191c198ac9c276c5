#include "game/StoryEvents.h"

namespace Ember {

namespace {
StoryEvents gNoStory;
StoryEvents* gStory = nullptr;
} // namespace

StoryEvents& GetStoryEvents() {
    return gStory ? *gStory : gNoStory;
}

StoryEvents* SetStoryEvents(StoryEvents* events) {
    StoryEvents* old = gStory;
    gStory = events;
    return old;
}

} // namespace Ember
