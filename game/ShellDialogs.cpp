#include "game/ShellDialogs.h"

#include "game/HookSlot.h"

namespace Ember {

namespace {
HookSlot<ShellDialogs> gSlot;
} // namespace

ShellDialogs& GetShellDialogs() {
    return gSlot.Get();
}

ShellDialogs* SetShellDialogs(ShellDialogs* dialogs) {
    return gSlot.Set(dialogs);
}

} // namespace Ember
