/*
 * Shows a found item in a dialog that fades in, waits for OK and fades out again. Update advances
 * one timer for both directions, and mClosing tells Draw which way to read it. ButtonDepress
 * restarts the timer for the fade-out and may launch the icon's flight; when the timer runs out
 * again, Update has the manager kill the dialog.
 */
#include "game/FoundItemDialog.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/DialogFade.h"
#include "game/MyButton.h"
#include "game/TextLayout.h"
#include "game/WorldBoard.h"
#include "game/WorldHost.h"
#include "media/EmberImage.h"

namespace Ember {

CFoundItemDialog::CFoundItemDialog(EmberImage* frame, const std::string& itemName, int textId,
                                   bool flyToToolbar)
    : Dialog(frame, nullptr, kDialogId, true, u"", u"", u"", -1), mItemName(itemName),
      mIcon(GetWorldHost().GetImage("images/interface/items_icons/" + itemName, true, true)),
      mFlyToToolbar(flyToToolbar) {
    mOkButton = MakeDialogButton(kOkButtonId, 34, this);
    // Without a text mText stays empty, and DrawText returns at once.
    if (textId != -1) mText = GetWorldHost().GetText(textId);
}

CFoundItemDialog::~CFoundItemDialog() = default;

void CFoundItemDialog::AddedToManager(WidgetManager* manager) {
    Dialog::AddedToManager(manager);
    AddWidgets(manager, {mOkButton.get()});
}

void CFoundItemDialog::RemovedFromManager(WidgetManager* manager) {
    Dialog::RemovedFromManager(manager);
    RemoveWidgets(manager, {mOkButton.get()});
}

void CFoundItemDialog::Resize(int x, int y, int width, int height) {
    Dialog::Resize(x, y, width, height);
    // The button's top edge sits 38 pixels above the dialog's bottom: with y 200 and height 300 it
    // is at 462.
    CentreButton(mOkButton.get(), x, width, y + height - 38);
}

void CFoundItemDialog::Update() {
    Dialog::Update();
    MarkDirty();
    // The fade stands still while the application has no focus, so the dialog neither opens nor
    // closes unseen.
    if (gEmberAppBase == nullptr || !gEmberAppBase->HasFocus()) return;
    if (mFadeTime < gDialogFadeTime) {
        mFadeTime += gFrameTime;
        if (mClosing && mFadeTime >= gDialogFadeTime) {
            // This stays the last step, as nothing here may touch the dialog once it has been
            // killed.
            if (WidgetManager* manager = GetManager()) manager->KillDialogWidget(this);
        }
    }
}

void CFoundItemDialog::DrawText(Graphics& g) {
    if (mText.empty()) return;
    DrawTextWrapped(GetBoardShell().GetFont("fonts/foundItemsFont.txt"), g, Rect{180, 50, 325, 768}, mText,
                    24, JUSTIFY_CENTRE);
}

void CFoundItemDialog::Draw(Graphics& g) {
    g.SetImageFiltering(false);
    if (mFadeTime < gDialogFadeTime) {
        g.SetColorizeImages(true);
        // At 0.1 of 0.4 seconds shown is 63, so the alpha is 63 while opening and 192 while
        // closing.
        const int shown = static_cast<int>(mFadeTime * 255.0f / gDialogFadeTime);
        const int alpha = mClosing ? 255 - shown : shown;
        g.SetColor(Color(255, 255, 255, alpha));
        if (mComponentImage != nullptr) g.DrawImage(mComponentImage, 0, 0);
        if (mIcon != nullptr) g.DrawImage(mIcon, 54, 37);
        DrawText(g);
        g.SetColorizeImages(false);
        mOkButton->alphaMultiplier = static_cast<float>(alpha) / 255.0f;
        // The button takes no mouse during a fade, so OK cannot be clicked before the dialog is
        // fully shown.
        mOkButton->SetMouseVisible(false);
        return;
    }
    mOkButton->alphaMultiplier = 1.0f;
    mOkButton->SetMouseVisible(true);
    if (mComponentImage != nullptr) g.DrawImage(mComponentImage, 0, 0);
    if (mIcon != nullptr) g.DrawImage(mIcon, 54, 37);
    g.SetColor(Color(255, 255, 255));
    DrawText(g);
}

void CFoundItemDialog::MouseDownWithButton(int x, int y, int button, int clickCount) {
    // A press during either fade is ignored; otherwise it takes the same path as the button, sound
    // included.
    if (!mClosing && mFadeTime > gDialogFadeTime) ButtonDepress(kOkButtonId);
}

void CFoundItemDialog::ButtonDepress(int id) {
    PlayButtonClickSound();
    if (id != kOkButtonId) return;
    // OK stays clickable for the update in which the fade-out starts; one flight is enough.
    if (mClosing) return;
    // The timer starts again from zero, which also puts Update and Draw back into their fade
    // branches.
    mFadeTime = 0.0f;
    mClosing = true;
    if (!mFlyToToolbar || mIcon == nullptr) return;
    if (WorldBoard* board = GetWorldHost().GetCurrentBoard())
        board->FlyImageToToolbar(mIcon, static_cast<float>(mX) + 54.0f + mIcon->GetWidth() * 0.5f, 384.0f,
                                 0.0f, true, true);
}

void CFoundItemDialog::ButtonMouseEnter(int id) {
    PlayButtonEnterSound();
}

} // namespace Ember
