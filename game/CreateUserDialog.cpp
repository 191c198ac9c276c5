/*
 * Lets a player type a new name, then creates and selects that player on OK. AllowText checks the
 * box's text with the profile manager and sets the OK button and mNameTaken, from which Draw picks
 * its prompt. Return and the OK button both end in ButtonDepress, which starts the fade-out;
 * Update steps the fade and has the manager remove the dialog once it is over.
 */
#include "game/CreateUserDialog.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/GameApp.h"
#include "game/MyButton.h"
#include "game/MyEditWidget.h"
#include "game/ProfileManager.h"
#include "game/TextLayout.h"
#include "game/UserManagerDialog.h"
#include "game/WorldHost.h"
#include "kit/KInputEvent.h"
#include "media/EmberImage.h"
#include "media/Font.h"

namespace Ember {

std::u16string GetAllowedNameCharacters() {
    const std::u16string text = GetWorldHost().GetText(-2);
    // An empty text counts as missing, since an empty set would make AllowChar refuse every
    // character.
    if (!text.empty()) return text;
    LogWarning(
        "Game text -2 (the characters of a player name) is missing; letters, digits and blanks are allowed");
    std::u16string allowed(1, u' ');
    for (char16_t c = u'0'; c <= u'9'; ++c)
        allowed += c;
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        allowed += c;
    for (char16_t c = u'a'; c <= u'z'; ++c)
        allowed += c;
    return allowed;
}

CCreateUserDialog::CCreateUserDialog(EmberImage* frame)
    : Dialog(frame, nullptr, kDialogId, true, u"", u"", u"", -1) {
    mOkButton = MakeDialogButton(kOkButtonId, 25, this);
    mCancelButton = MakeDialogButton(kCancelButtonId, 26, this);
    // Nothing in this class enables the button again, so the choice made here holds while the
    // dialog is open.
    if (gGameApp == nullptr || gGameApp->GetProfileManager()->GetUserCount() == 0)
        mCancelButton->SetDisabled(true);
    mNameBox = std::make_unique<CMyEditWidget>(1, this);
    mNameBox->textFont = GetBoardShell().GetFont("fonts/userListFont.txt");
    mNameBox->mMaxChars = kMaxNameLength;
    mNameBox->SetColor(2, Color(255, 255, 255));
    mAllowedChars = GetAllowedNameCharacters();
    mNameBox->SetText(GetWorldHost().GetText(10));
    // The starting name is checked by hand, so that the OK button is right before the first key.
    // AllowText uses both the button and the box, so both must exist by now.
    AllowText(mNameBox->GetId(), mNameBox->GetText());
}

CCreateUserDialog::~CCreateUserDialog() = default;

void CCreateUserDialog::AddedToManager(WidgetManager* manager) {
    Dialog::AddedToManager(manager);
    AddWidgets(manager, {mOkButton.get(), mCancelButton.get(), mNameBox.get()});
    manager->SetFocus(mNameBox.get());
}

void CCreateUserDialog::RemovedFromManager(WidgetManager* manager) {
    Dialog::RemovedFromManager(manager);
    RemoveWidgets(manager, {mOkButton.get(), mCancelButton.get(), mNameBox.get()});
}

void CCreateUserDialog::PlaceNameBox() {
    const int textWidth = mNameBox->GetStringWidth(mNameBox->GetText());
    // Only the left edge follows the text; the size stays 220 by 25. With mX 100, mWidth 400 and a
    // text 60 wide, the box starts at 100 + 200 - 30 - 5 = 265.
    mNameBox->Resize(mX + mWidth / 2 - textWidth / 2 - 5, mY + 102, 220, 25);
}

void CCreateUserDialog::Resize(int x, int y, int width, int height) {
    // PlaceNameBox reads mX, mY and mWidth, not the arguments, so the base class must take the new
    // bounds first.
    Dialog::Resize(x, y, width, height);
    CentreButton(mOkButton.get(), x, width, y + 150);
    CentreButton(mCancelButton.get(), x, width, y + 180);
    PlaceNameBox();
}

void CCreateUserDialog::Update() {
    WidgetManager* manager = GetManager();
    if (manager != nullptr && manager->GetFocusWidget() != mNameBox.get()) manager->SetFocus(mNameBox.get());
    // Step stands first in the condition, so the fade moves on even without a manager.
    if (mFade.Step() && manager != nullptr) manager->KillDialogWidget(this);
    ApplyFadeToButtons(mFade, {mOkButton.get(), mCancelButton.get()});
    mNameBox->mAlphaMultiplier = mFade.alpha;
    mNameBox->SetMouseVisible(mFade.childrenMouseVisible);
}

void CCreateUserDialog::Draw(Graphics& g) {
    DrawPlayerDialogFrame(g, mComponentImage, mFade.alpha, false);
    g.SetColor(Color(255, 255, 255, static_cast<int>(mFade.alpha * 255.0f)));
    // After creation the new name is itself an existing one, so a later AllowText could set
    // mNameTaken; mCreated keeps the "taken" prompt from showing during the fade-out.
    const int prompt = mNameTaken && !mCreated ? 12 : 11;
    DrawTextWrapped(GetBoardShell().GetFont("fonts/upHelpFont.txt"), g, Rect{25, 51, mWidth - 50, 768},
                    GetWorldHost().GetText(prompt), 22, JUSTIFY_CENTRE);
}

bool CCreateUserDialog::AllowKey(int id, int keyCode) {
    PlaceNameBox();
    // ButtonDepress does not look at the disabled state, so without this test Return would create
    // a player with an empty or taken name.
    if (keyCode == K_VK_RETURN && !mOkButton->IsDisabled()) ButtonDepress(kOkButtonId);
    return true;
}

bool CCreateUserDialog::AllowChar(int id, char16_t ch) {
    return mAllowedChars.find(ch) != std::u16string::npos;
}

bool CCreateUserDialog::AllowText(int id, const std::u16string& text) {
    PlaceNameBox();
    const bool taken = gGameApp != nullptr && gGameApp->GetProfileManager()->UserExists(text);
    mOkButton->SetDisabled(text.empty() || taken);
    mNameTaken = !text.empty() && taken;
    // The text itself is never refused here; an unusable name only disables OK.
    return true;
}

void CCreateUserDialog::ButtonDepress(int id) {
    PlayButtonClickSound();
    if (id == kOkButtonId) {
        // A second Return during the fade-out would make the same player again.
        if (mCreated || gGameApp == nullptr) return;
        const std::u16string name = mNameBox->GetText();
        CProfileManager* profiles = gGameApp->GetProfileManager();
        profiles->CreateUser(name);
        profiles->SelectUser(name);
        mFade.StartClosing();
        mCreated = true;
        if (WidgetManager* manager = GetManager()) {
            // dynamic_cast turns null into null, so a player list that is not open is simply
            // skipped.
            if (auto* players =
                    dynamic_cast<CUserManagerDialog*>(manager->GetDialog(CUserManagerDialog::kDialogId)))
                players->RefreshList();
        }
    } else if (id == kCancelButtonId) {
        mFade.StartClosing();
    }
}

void CCreateUserDialog::ButtonMouseEnter(int id) {
    PlayButtonEnterSound();
}

} // namespace Ember
