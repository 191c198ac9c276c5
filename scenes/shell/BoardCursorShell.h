#pragma once
// The image cursor's questions that only the boards can answer: on the main menu the cursor fades
// out with the buttons once the player has left the mouse alone.
#include "game/CursorShell.h"

namespace Ember {

class BoardCursorShell : public CursorShell {
public:
    bool IsMainMenuUserActive() override;
};

// Installs the boards' cursor shell for the rest of the run.
void InstallBoardCursorShell();

} // namespace Ember
