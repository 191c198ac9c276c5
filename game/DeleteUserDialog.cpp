/*
 * Asks about one player and deletes that player on Yes. Both buttons end in ButtonDepress, which
 * starts the fade-out; Update steps it and has the manager remove the dialog when it is over. The
 * deletion happens at the press, not at the end of the fade.
 */
#include "game/DeleteUserDialog.h"

#include "framework/Graphics.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/GameApp.h"
#include "game/MyButton.h"
#include "game/ProfileManager.h"
#include "game/TextLayout.h"
#include "game/UserManagerDialog.h"
#include "game/WorldHost.h"
#include "media/EmberImage.h"

namespace Ember {

CDeleteUserDialog::CDeleteUserDialog(EmberImage* frame, const std::u16string& playerName)
    : Dialog(frame, nullptr, kDialogId, true, u"", u"", u"", -1), mPlayerName(playerName) {
    mYesButton = MakeDialogButton(kYesButtonId, 23, this);
    mNoButton = MakeDialogButton(kNoButtonId, 24, this);
}

// Defined here, where CMyButton is a complete type, because unique_ptr needs that to delete the
// buttons.
CDeleteUserDialog::~CDeleteUserDialog() = default;

void CDeleteUserDialog::AddedToManager(WidgetManager* manager) {
    Dialog::AddedToManager(manager);
    AddWidgets(manager, {mYesButton.get(), mNoButton.get()});
}

void CDeleteUserDialog::RemovedFromManager(WidgetManager* manager) {
    Dialog::RemovedFromManager(manager);
    // The manager is given plain pointers to buttons that this dialog owns, so they must leave it
    // before the dialog is destroyed.
    RemoveWidgets(manager, {mYesButton.get(), mNoButton.get()});
}

void CDeleteUserDialog::Resize(int x, int y, int width, int height) {
    Dialog::Resize(x, y, width, height);
    CentreButton(mYesButton.get(), x, width, y + 148);
    CentreButton(mNoButton.get(), x, width, y + 174);
}

void CDeleteUserDialog::Update() {
    if (mFade.Step()) {
        // Step gives true only on the step that ends a closing fade, so the removal must be asked
        // for on that very step.
        if (WidgetManager* manager = GetManager()) manager->KillDialogWidget(this);
    }
    // This follows Step, so that the buttons get the same alpha that Draw will use for the frame
    // and the question.
    ApplyFadeToButtons(mFade, {mYesButton.get(), mNoButton.get()});
}

void CDeleteUserDialog::Draw(Graphics& g) {
    DrawPlayerDialogFrame(g, mComponentImage, mFade.alpha, true);
    g.SetColor(Color(255, 255, 255, static_cast<int>(mFade.alpha * 255.0f)));
    const std::u16string question = GetWorldHost().GetText(13) + u"\"" + mPlayerName + u"\"?";
    DrawTextWrapped(GetBoardShell().GetFont("fonts/upHelpFont.txt"), g, Rect{20, 51, mWidth - 40, 768},
                    question, 22, JUSTIFY_CENTRE);
}

void CDeleteUserDialog::ButtonDepress(int id) {
    PlayButtonClickSound();
    if (id == kYesButtonId) {
        // A second press during the fade-out would find the name gone.
        if (mFade.closing) return;
        mFade.StartClosing();
        if (gGameApp != nullptr) gGameApp->GetProfileManager()->DeleteUser(mPlayerName);
        if (WidgetManager* manager = GetManager()) {
            if (auto* players =
                    dynamic_cast<CUserManagerDialog*>(manager->GetDialog(CUserManagerDialog::kDialogId)))
                players->RefreshList();
        }
    } else if (id == kNoButtonId) {
        mFade.StartClosing();
    }
}

void CDeleteUserDialog::ButtonMouseEnter(int id) {
    PlayButtonEnterSound();
}

} // namespace Ember
