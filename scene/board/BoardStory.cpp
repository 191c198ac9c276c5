/*
 * Holds the installed story in one slot and passes the default hint erasure to the free function,
 * qualified so that it does not call itself.
 */
#include "scene/board/BoardStory.h"

#include "game/HintErasure.h"
#include "game/HookSlot.h"

namespace Ember {

namespace {
HookSlot<BoardStory> gBoardStorySlot;
} // namespace

void BoardStory::EraseHint(const std::string& hintName, bool persist) {
    Ember::EraseHint(hintName, persist);
}

BoardStory& GetBoardStory() {
    return gBoardStorySlot.Get();
}

BoardStory* SetBoardStory(BoardStory* story) {
    SetStoryEvents(story);
    return gBoardStorySlot.Set(story);
}

} // namespace Ember
