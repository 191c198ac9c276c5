#include "game/StoryEvents.h"

#include "game/HookSlot.h"

namespace Ember {

namespace {
HookSlot<StoryEvents> gSlot;
} // namespace

StoryEvents& GetStoryEvents() {
    return gSlot.Get();
}

StoryEvents* SetStoryEvents(StoryEvents* hook) {
    return gSlot.Set(hook);
}

} // namespace Ember
