#include "scene/board/BoardStory.h"

#include "game/HintErasure.h"
#include "game/HookSlot.h"

namespace Ember {

namespace {
HookSlot<BoardStory> gSlot;
} // namespace

void BoardStory::EraseHint(const std::string& hintName, bool persist) {
    Ember::EraseHint(hintName, persist);
}

BoardStory& GetBoardStory() {
    return gSlot.Get();
}

BoardStory* SetBoardStory(BoardStory* story) {
    SetStoryEvents(story);
    return gSlot.Set(story);
}

} // namespace Ember
