/*
 * Reports the player as active on every board except the main menu, which is asked for its own
 * idle state.
 */
#include "scenes/shell/BoardCursorShell.h"

#include "game/WorldHost.h"
#include "scenes/shell/MainMenu.h"

namespace Ember {

bool BoardCursorShell::IsMainMenuUserActive() {
    auto* menu = dynamic_cast<CMainMenu*>(GetWorldHost().GetCurrentBoard());
    return menu == nullptr || menu->IsUserActive();
}

void InstallBoardCursorShell() {
    static BoardCursorShell shell;
    SetCursorShell(&shell);
}

} // namespace Ember
