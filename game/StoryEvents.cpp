/*
 * Holds the process-wide slot through which the game layer reaches the story's currently installed
 * reactions.
 */
#include "game/StoryEvents.h"

#include "game/HookSlot.h"

namespace Ember {

namespace {
HookSlot<StoryEvents> gStoryEventsSlot;
} // namespace

StoryEvents& GetStoryEvents() {
    return gStoryEventsSlot.Get();
}

StoryEvents* SetStoryEvents(StoryEvents* hook) {
    return gStoryEventsSlot.Set(hook);
}

} // namespace Ember
