/*
 * Runs the dialog in which a player is chosen, created or deleted. The constructor builds the
 * buttons, list and scrollbar, which the dialog owns; AddedToManager hands them to the widget
 * manager and fills the list from the profile manager. The list and the scrollbar report back here
 * through ListClicked and ScrollPositionChanged, and the buttons through ButtonDepress. Update
 * drives the shared fade, which also decides when the dialog goes away.
 */
#include "game/UserManagerDialog.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/GameApp.h"
#include "game/MyButton.h"
#include "game/MyListWidget.h"
#include "game/ProfileManager.h"
#include "game/ScrollbarWidget.h"
#include "game/UserProfile.h"
#include "game/WorldHost.h"
#include "media/EmberImage.h"

#include <algorithm>

namespace Ember {

CUserManagerDialog::CUserManagerDialog(EmberImage* frame)
    : Dialog(frame, nullptr, kDialogId, true, u"", u"", u"", -1) {
    mSelectButton = MakeDialogButton(kSelectButtonId, 27, this);
    mNewPlayerButton = MakeDialogButton(kNewPlayerButtonId, 20, this);
    mDeleteButton = MakeDialogButton(kDeleteButtonId, 21, this);
    mList = std::make_unique<CMyListWidget>(1, GetBoardShell().GetFont("fonts/userListFont.txt"), this);
    mScrollbar = std::make_unique<CScrollbarWidget>(
        1, this, GetWorldHost().GetImage("images/interface/user_manager/slider", true, true));
    mList->mDrawOutline = false;
    mList->SetColor(ListWidget::kColorText, Color(255, 255, 255));
    mList->mJustify = JUSTIFY_CENTRE;
    mList->selectionImage = GetWorldHost().GetImage("images/interface/user_manager/select_line", true, true);
    // A plain pointer: the dialog owns the scrollbar, so the list must not outlive it.
    mList->mScrollbar = mScrollbar.get();
}

CUserManagerDialog::~CUserManagerDialog() {
    // The list's own removal tells this dialog, which must still be whole then.
    mList.reset();
}

CMyButton* CUserManagerDialog::GetButton(int id) const {
    switch (id) {
    case kSelectButtonId:
        return mSelectButton.get();
    case kNewPlayerButtonId:
        return mNewPlayerButton.get();
    case kDeleteButtonId:
        return mDeleteButton.get();
    default:
        return nullptr;
    }
}

void CUserManagerDialog::AddedToManager(WidgetManager* manager) {
    Dialog::AddedToManager(manager);
    AddWidgets(manager, {mSelectButton.get(), mNewPlayerButton.get(), mDeleteButton.get(), mList.get(),
                         mScrollbar.get()});
    // The names are read when the dialog comes up, so players made since its construction are in
    // the list.
    FillList();
}

void CUserManagerDialog::RemovedFromManager(WidgetManager* manager) {
    Dialog::RemovedFromManager(manager);
    RemoveWidgets(manager, {mSelectButton.get(), mNewPlayerButton.get(), mDeleteButton.get(), mList.get(),
                            mScrollbar.get()});
}

void CUserManagerDialog::RefreshList() {
    // FillList appends, so the old rows have to go first.
    mList->RemoveAll();
    FillList();
}

void CUserManagerDialog::FillList() {
    if (gGameApp == nullptr) return;
    CProfileManager* profiles = gGameApp->GetProfileManager();
    for (int i = 0; i < profiles->GetUserCount(); ++i)
        if (CUserProfile* user = profiles->GetUserAt(i)) mList->AddLine(user->GetName(), true);
    // Looked up by name, because a row's place in the sorted list need not be the player's index
    // in the profile manager.
    const int line = mList->FindLine(profiles->GetCurrentUserName());
    mList->SetSelect(line);
    // Leaves up to four rows above the selected one: row 10 scrolls to 6, rows 0 to 4 to the top.
    // The lower bound also covers a result of -1.
    mScrollbar->SetValue(std::max(line - 4, 0));
}

void CUserManagerDialog::Resize(int x, int y, int width, int height) {
    Dialog::Resize(x, y, width, height);
    // The buttons hang from the bottom edge and the list from the top, so a different height
    // changes the gap between them.
    CentreButton(mSelectButton.get(), x, width, y + height - 94);
    CentreButton(mNewPlayerButton.get(), x, width, y + height - 66);
    CentreButton(mDeleteButton.get(), x, width, y + height - 37);
    mList->Resize(x + 26, y + 66, 206, 168);
    const int thumbWidth = mScrollbar->thumbImage != nullptr ? mScrollbar->thumbImage->GetWidth() : 0;
    // The qualified call runs Widget's own Resize and passes by any override in the scrollbar.
    mScrollbar->Widget::Resize(x + width - 42, y + 69, thumbWidth, 161);
}

void CUserManagerDialog::Update() {
    Dialog::Update();
    MarkDirty();
    // The fade stands still while the application has no focus, so a closing dialog waits for it
    // to return.
    if (gEmberAppBase == nullptr || !gEmberAppBase->HasFocus()) return;
    if (mFade.Step()) {
        if (WidgetManager* manager = GetManager()) manager->KillDialogWidget(this);
    }
    // One fade value goes to the buttons, the list and the scrollbar, so they appear and vanish
    // together, and the same state switches their mouse input.
    ApplyFadeToButtons(mFade, {mSelectButton.get(), mNewPlayerButton.get(), mDeleteButton.get()});
    mList->mAlphaMultiplier = mFade.alpha;
    mList->SetMouseVisible(mFade.childrenMouseVisible);
    mScrollbar->alpha = mFade.alpha;
    mScrollbar->SetMouseVisible(mFade.childrenMouseVisible);
}

void CUserManagerDialog::Draw(Graphics& g) {
    DrawPlayerDialogFrame(g, mComponentImage, mFade.alpha, false);
}

void CUserManagerDialog::ListClicked(int id, int line, int clickCount) {
    // Just a single click selects; a report with a higher click count leaves the selection as it
    // is.
    if (id == mList->GetId() && clickCount == 1) mList->SetSelect(line);
}

void CUserManagerDialog::ScrollPositionChanged(int id, double value) {
    // Passes the scrollbar's position on to the list, which does the scrolling.
    if (id == mScrollbar->GetId()) mList->ScrollPositionChanged(id, value);
}

void CUserManagerDialog::ButtonDepress(int id) {
    PlayButtonClickSound();
    const int selected = mList->GetSelected();
    switch (id) {
    case kSelectButtonId:
        // The row's text is the player's name and serves as the key for the profile manager; -1
        // means that no row is selected.
        if (selected != -1 && gGameApp != nullptr)
            gGameApp->GetProfileManager()->SelectUser(mList->GetLine(selected));
        // Closes even without a selection, and not at once: Update carries the fade on and takes
        // the dialog out of the manager. The other two buttons leave this dialog open.
        mFade.StartClosing();
        break;
    case kNewPlayerButtonId:
        if (gGameApp != nullptr) gGameApp->ShowCreateUserDialog();
        break;
    case kDeleteButtonId:
        if (selected != -1 && gGameApp != nullptr) gGameApp->ShowDeleteUserDialog(mList->GetLine(selected));
        break;
    default:
        break;
    }
}

void CUserManagerDialog::ButtonMouseEnter(int id) {
    PlayButtonEnterSound();
}

} // namespace Ember
