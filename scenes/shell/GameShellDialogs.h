#pragma once
// Opens the game shell's dialogs for the boards: the player manager, the new-player and
// difficulty dialogs and the more-games screen by their ids for the main menu, and the help and
// found-item dialogs that a board shows over itself. A maker of close-up dialogs in a higher
// layer derives from it so that a board keeps all of them.
#include "game/ShellDialogs.h"
#include "scene/board/SceneDialogs.h"

namespace Ember {

class GameShellDialogs : public ShellDialogs, public SceneDialogs {
public:
    void OpenDialog(int dialogId) override;
    void CloseDialogNow(int dialogId) override;
    Dialog* MakeHelpDialog(int textId, float delay, EmberImage* frame, bool big) override;
    Dialog* MakeFoundItemDialog(EmberImage* frame, const std::string& itemName, int textId,
                                bool flyToToolbar) override;
};

// Opens the more-games screen over the main menu.
void ShowMoreGamesDialog();
// Installs the process's opener for both hooks.
void InstallGameShellDialogs();

} // namespace Ember
