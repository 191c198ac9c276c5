#pragma once
// The game shell's dialogs that the main menu opens by their ids: the player manager, the new
// player, the difficulty choice and the more-games screen. The layer that builds those dialogs
// installs the opener with SetShellDialogs; until then nothing opens.
namespace Ember {

class ShellDialogs {
public:
    static constexpr int kUserManagerDialog = 3;
    static constexpr int kCreateUserDialog = 5;
    static constexpr int kSelectDifficultyDialog = 9;
    static constexpr int kMoreGamesDialog = 10;

    virtual ~ShellDialogs() = default;

    // Opens the dialog of that id over the screen.
    virtual void OpenDialog(int dialogId) {}
    // Closes the dialog of that id at once, when it is open and is the shell's dialog of that id.
    virtual void CloseDialogNow(int dialogId) {}
};

ShellDialogs& GetShellDialogs();
// Installs an opener (null for none); returns the one it replaces.
ShellDialogs* SetShellDialogs(ShellDialogs* dialogs);

} // namespace Ember
