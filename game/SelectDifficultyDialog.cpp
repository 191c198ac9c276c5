/*
 * Offers two difficulty buttons and stores the choice in the current player's profile. A press
 * starts the closing fade; Update steps that fade and asks the manager to remove the dialog once
 * it has ended. Draw paints the frame and hands the fade to the buttons, while the texts wait for
 * DrawOverlay so that they land on top of the buttons. The label heights measured in one draw
 * place the labels in the next.
 */
#include "game/SelectDifficultyDialog.h"

#include "framework/Graphics.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/MyButton.h"
#include "game/TextLayout.h"
#include "game/UserProfile.h"
#include "game/WorldHost.h"
#include "media/EmberImage.h"

namespace Ember {

namespace {

const char* const kFolder = "images/interface/dialogs/select_difficulty/";
// These strings must live as long as the program, because Images hands out bare pointers into
// them.
const std::string kCasualImages[] = {std::string(kFolder) + "button_casual",
                                     std::string(kFolder) + "button_casual_over",
                                     std::string(kFolder) + "button_casual_clicked"};
const std::string kAdvancedImages[] = {std::string(kFolder) + "button_advanced",
                                       std::string(kFolder) + "button_advanced_over",
                                       std::string(kFolder) + "button_advanced_clicked"};

DialogButtonImages Images(const std::string (&paths)[3]) {
    return DialogButtonImages{paths[0].c_str(), paths[1].c_str(), paths[2].c_str()};
}

} // namespace

CSelectDifficultyDialog::CSelectDifficultyDialog(EmberImage* frame)
    : Dialog(frame, nullptr, kDialogId, true, u"", u"", u"", -1) {
    mCasualButton = MakeDialogButton(kCasualButtonId, -1, this, Images(kCasualImages));
    mAdvancedButton = MakeDialogButton(kAdvancedButtonId, -1, this, Images(kAdvancedImages));
}

CSelectDifficultyDialog::~CSelectDifficultyDialog() = default;

void CSelectDifficultyDialog::AddedToManager(WidgetManager* manager) {
    Dialog::AddedToManager(manager);
    AddWidgets(manager, {mCasualButton.get(), mAdvancedButton.get()});
}

void CSelectDifficultyDialog::RemovedFromManager(WidgetManager* manager) {
    Dialog::RemovedFromManager(manager);
    RemoveWidgets(manager, {mCasualButton.get(), mAdvancedButton.get()});
}

// The buttons get manager coordinates, not dialog ones: with the dialog at y = 50 they are placed
// from 150 and 330. DrawLabel subtracts the dialog's position again.
void CSelectDifficultyDialog::Resize(int x, int y, int width, int height) {
    Dialog::Resize(x, y, width, height);
    CentreButton(mCasualButton.get(), x, width, y + 100);
    CentreButton(mAdvancedButton.get(), x, width, y + 280);
}

// The fade is applied to the buttons even in the step that removes the dialog, so the dialog must
// outlive the KillDialogWidget call.
void CSelectDifficultyDialog::Update() {
    if (mFade.Step()) {
        if (WidgetManager* manager = GetManager()) manager->KillDialogWidget(this);
    }
    ApplyFadeToButtons(mFade, {mCasualButton.get(), mAdvancedButton.get()});
}

void CSelectDifficultyDialog::Draw(Graphics& g) {
    DeferOverlay(0);
    g.SetColor(Color(255, 255, 255, static_cast<int>(mFade.alpha * 255.0f)));
    g.SetColorizeImages(true);
    if (mComponentImage != nullptr) g.DrawImage(mComponentImage, 0, 0);
    g.SetColorizeImages(false);
    mCasualButton->alphaMultiplier = mFade.alpha;
    mAdvancedButton->alphaMultiplier = mFade.alpha;
}

// The box is relative to the dialog and 35 pixels narrower than the button on either side. For a
// button 80 high and a last height of 44 the text starts 40 - 22 = 18 below the button's top. At
// the first draw the last height is 0, so the text starts at the middle line and is centred from
// the second draw on. Hovering moves it one pixel left and up.
int CSelectDifficultyDialog::DrawLabel(Graphics& g, CMyButton* button, int textId, int lastHeight) {
    const int hover = button->IsOver() ? 1 : 0;
    const Rect box{button->X() - mX + 35 - hover,
                   button->Y() - mY + button->Height() / 2 - lastHeight / 2 - hover, button->Width() - 70,
                   768};
    return DrawTextWrapped(GetBoardShell().GetFont("fonts/selectdifficultyfont.txt"), g, box,
                           GetWorldHost().GetText(textId), 22, JUSTIFY_CENTRE);
}

void CSelectDifficultyDialog::DrawOverlay(Graphics& g) {
    g.SetColor(Color(255, 255, 255, static_cast<int>(mFade.alpha * 255.0f)));
    DrawTextWrapped(GetBoardShell().GetFont("fonts/upHelpFont.txt"), g, Rect{30, 50, mWidth - 60, 768},
                    GetWorldHost().GetText(38), 22, JUSTIFY_CENTRE);
    mCasualLabelHeight = DrawLabel(g, mCasualButton.get(), 36, mCasualLabelHeight);
    mAdvancedLabelHeight = DrawLabel(g, mAdvancedButton.get(), 37, mAdvancedLabelHeight);
}

void CSelectDifficultyDialog::ButtonDepress(int id) {
    PlayButtonClickSound();
    if (id != kCasualButtonId && id != kAdvancedButtonId) return;
    // Without a current player there is nobody to store the choice for.
    if (CUserProfile* user = GetBoardShell().GetCurrentUser())
        user->SetDifficulty(id == kAdvancedButtonId ? "advanced" : "casual");
    // Closing starts with or without a player, so the dialog cannot get stuck open.
    mFade.StartClosing();
}

void CSelectDifficultyDialog::ButtonMouseEnter(int id) {
    PlayButtonEnterSound();
}

} // namespace Ember
