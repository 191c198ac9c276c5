/*
 * Holds the process-wide board shell in one slot that is read and swapped here, and answers the
 * default focus question from the application object.
 */
#include "game/BoardShell.h"

#include "framework/EmberAppBase.h"
#include "game/HookSlot.h"

namespace Ember {

namespace {
HookSlot<BoardShell> gBoardShellSlot;
} // namespace

bool BoardShell::HasFocus() {
    return gEmberAppBase == nullptr || gEmberAppBase->HasFocus();
}

BoardShell& GetBoardShell() {
    return gBoardShellSlot.Get();
}

BoardShell* SetBoardShell(BoardShell* shell) {
    return gBoardShellSlot.Set(shell);
}

} // namespace Ember
