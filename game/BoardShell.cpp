#include "game/BoardShell.h"

#include "framework/EmberAppBase.h"
#include "game/HookSlot.h"

namespace Ember {

namespace {
HookSlot<BoardShell> gSlot;
} // namespace

bool BoardShell::HasFocus() {
    return gEmberAppBase == nullptr || gEmberAppBase->HasFocus();
}

BoardShell& GetBoardShell() {
    return gSlot.Get();
}

BoardShell* SetBoardShell(BoardShell* shell) {
    return gSlot.Set(shell);
}

} // namespace Ember
