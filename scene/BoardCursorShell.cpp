/*
 * Tells the cursor code whether the main menu has an active user; with another board, or none, it
 * answers true.
 */
#include "scene/BoardCursorShell.h"

#include "game/WorldHost.h"
#include "scene/MainMenu.h"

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
