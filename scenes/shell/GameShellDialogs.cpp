/*
 * Turns dialog ids into calls on the game application and builds the help and found-item dialogs
 * for the boards. One object serves both hooks, so the menu and the boards share the same opener.
 * Requests made before the application exists are ignored.
 */
#include "scenes/shell/GameShellDialogs.h"

#include "framework/WidgetManager.h"
#include "game/DialogFade.h"
#include "game/FoundItemDialog.h"
#include "game/GameApp.h"
#include "game/HelpDialog.h"
#include "media/EmberImage.h"
#include "scenes/shell/MoreGamesDialog.h"

namespace Ember {

// The dialog is centred on the point (512, 378): an 800 by 600 picture puts its corner at (112,
// 78). If the picture is missing the size counts as 0 and the corner falls on that point itself.
void ShowMoreGamesDialog() {
    WidgetManager* wm = gGameApp != nullptr ? gGameApp->GetWidgetManager() : nullptr;
    if (wm == nullptr) return;
    // The picture only gives the screen its size; the objects draw it.
    EmberImage* background = gGameApp->GetImage("images/interface/more_games/background", true, true);
    const int width = background != nullptr ? background->GetWidth() : 0;
    const int height = background != nullptr ? background->GetHeight() : 0;
    OpenGameDialog(wm, CMoreGamesDialog::kDialogId,
                   new CMoreGamesDialog(CMoreGamesDialog::kDescriptionPath, 0), background, 512 - width / 2,
                   378 - height / 2);
}

void GameShellDialogs::OpenDialog(int dialogId) {
    if (gGameApp == nullptr) return;
    switch (dialogId) {
    case kUserManagerDialog:
        gGameApp->ShowUserManagerDialog();
        break;
    case kCreateUserDialog:
        gGameApp->ShowCreateUserDialog();
        break;
    case kSelectDifficultyDialog:
        gGameApp->ShowSelectDifficultyDialog();
        break;
    case kMoreGamesDialog:
        ShowMoreGamesDialog();
        break;
    default:
        break;
    }
}

// Only the more-games screen can be closed this way; other ids are ignored. If it is not open the
// cast gives null and nothing happens.
void GameShellDialogs::CloseDialogNow(int dialogId) {
    WidgetManager* wm = gGameApp != nullptr ? gGameApp->GetWidgetManager() : nullptr;
    if (wm == nullptr || dialogId != kMoreGamesDialog) return;
    if (auto* moreGames = dynamic_cast<CMoreGamesDialog*>(wm->GetDialog(dialogId))) moreGames->Close(0.0f);
}

Dialog* GameShellDialogs::MakeHelpDialog(int textId, float delay, EmberImage* frame, bool big) {
    return new CHelpDialog(textId, delay, frame, big);
}

Dialog* GameShellDialogs::MakeFoundItemDialog(EmberImage* frame, const std::string& itemName, int textId,
                                              bool flyToToolbar) {
    return new CFoundItemDialog(frame, itemName, textId, flyToToolbar);
}

void InstallGameShellDialogs() {
    // Static because both hooks keep being used through this address after the function returns.
    static GameShellDialogs dialogs;
    SetShellDialogs(&dialogs);
    SetSceneDialogs(&dialogs);
}

} // namespace Ember
