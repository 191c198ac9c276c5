/*
 * Installs one story object both as the receiver of story events and as the current board story.
 */
#include "scene/BoardStory.h"

#include "game/HookSlot.h"

namespace Ember {

namespace {
HookSlot<BoardStory> gSlot;
} // namespace

BoardStory& GetBoardStory() {
    return gSlot.Get();
}

BoardStory* SetBoardStory(BoardStory* story) {
    SetStoryEvents(story);
    return gSlot.Set(story);
}

} // namespace Ember
