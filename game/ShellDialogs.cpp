/*
 * Keeps the one process-wide slot that the getter reads and the setter swaps for another opener.
 */
#include "game/ShellDialogs.h"

#include "game/HookSlot.h"

namespace Ember {

namespace {
HookSlot<ShellDialogs> gShellDialogsSlot;
} // namespace

ShellDialogs& GetShellDialogs() {
    return gShellDialogsSlot.Get();
}

ShellDialogs* SetShellDialogs(ShellDialogs* dialogs) {
    return gShellDialogsSlot.Set(dialogs);
}

} // namespace Ember
