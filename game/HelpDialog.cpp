/*
 * Runs a help window through a delay, a fade in, a still phase and a fade out, steered by mDelay,
 * mFadeTime and mClosing. While mFadeTime is below gDialogFadeTime the window is drawn as one
 * picture from mSnapshot, so frame, text and button change together; afterwards the parts are
 * drawn live and the real button is visible. Closing restarts the same fade with mClosing set, and
 * Update removes the dialog at its end.
 */
#include "game/HelpDialog.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/DialogFade.h"
#include "game/MyButton.h"
#include "game/Typewriter.h"
#include "game/WorldHost.h"
#include "media/EmberImage.h"

namespace Ember {

CHelpDialog::CHelpDialog(int textId, float delay, EmberImage* frame, bool big)
    : Dialog(frame, nullptr, kDialogId, true, u"", u"", u"", -1), mDelay(delay), mBig(big),
      mText(GetWorldHost().GetText(textId)) {
    mOkButton = MakeDialogButton(kOkButtonId, 33, this);
    mOkButton->SetVisible(false);
}

CHelpDialog::~CHelpDialog() = default;

void CHelpDialog::AddedToManager(WidgetManager* manager) {
    Dialog::AddedToManager(manager);
    AddWidgets(manager, {mOkButton.get()});
}

void CHelpDialog::RemovedFromManager(WidgetManager* manager) {
    Dialog::RemovedFromManager(manager);
    RemoveWidgets(manager, {mOkButton.get()});
}

void CHelpDialog::Resize(int x, int y, int width, int height) {
    Dialog::Resize(x, y, width, height);
    CentreButton(mOkButton.get(), x, width, y + height - 38);
    mSnapshot.Remake(width, height);
    RenderSnapshot();
}

void CHelpDialog::DrawText(Graphics& g) {
    Font* font = GetBoardShell().GetFont("fonts/foundItemsFont.txt");
    if (mBig)
        DrawTypewriterText(&g, mText, 40.0f, 57.0f, 22.0f, static_cast<float>(mWidth - 80), font, 100.0f);
    else
        DrawTypewriterText(&g, mText, 45.0f, 53.0f, 22.0f, static_cast<float>(mWidth - 96), font, 100.0f);
}

void CHelpDialog::RenderSnapshot() {
    Graphics* g = mSnapshot.Begin();
    if (g == nullptr) return;
    if (mComponentImage != nullptr) g->DrawImage(mComponentImage, 0, 0);
    g->SetColor(Color(255, 255, 255));
    DrawText(*g);
    // The button is made visible just for this picture. Its position is in the same space as mX
    // and mY, while the snapshot starts at the dialog's corner, so the origin is moved by the
    // difference and then moved back.
    mOkButton->SetVisible(true);
    g->Translate(mOkButton->X() - mX, mOkButton->Y() - mY);
    mOkButton->Draw(*g);
    g->Translate(mX - mOkButton->X(), mY - mOkButton->Y());
    mOkButton->SetVisible(false);
    mSnapshot.End();
}

void CHelpDialog::Update() {
    Widget::Update();
    MarkDirty();
    // Both the delay and the fade stand still while the application lacks focus.
    if (gEmberAppBase == nullptr || !gEmberAppBase->HasFocus()) return;
    if (mDelay > 0) {
        mDelay -= gFrameTime;
        return;
    }
    if (mFadeTime < gDialogFadeTime) {
        mFadeTime += gFrameTime;
        // The limit is crossed once per fade, as the outer test then fails until ButtonDepress
        // resets mFadeTime.
        if (mFadeTime >= gDialogFadeTime) {
            if (mClosing) {
                if (WidgetManager* manager = GetManager()) manager->KillDialogWidget(this);
            } else {
                mOkButton->SetVisible(true);
            }
        }
    }
}

void CHelpDialog::Draw(Graphics& g) {
    if (mFadeTime < gDialogFadeTime) {
        RenderSnapshot();
        mSnapshot.DrawFading(g, mFadeTime, gDialogFadeTime, mClosing);
        return;
    }
    Dialog::Draw(g);
    g.SetColor(Color(255, 255, 255));
    DrawText(g);
}

void CHelpDialog::MouseDown(int x, int y, int clickCount) {
    // During the delay and either fade mFadeTime is not above the limit, so presses here are
    // ignored and a second one cannot restart the closing fade.
    if (mFadeTime > gDialogFadeTime) ButtonDepress(kOkButtonId);
}

void CHelpDialog::ButtonDepress(int id) {
    PlayButtonClickSound();
    if (id != kOkButtonId) return;
    mOkButton->SetVisible(false);
    mFadeTime = 0.0f;
    mClosing = true;
}

void CHelpDialog::ButtonMouseEnter(int id) {
    if (!mClosing && mFadeTime >= gDialogFadeTime) PlayButtonEnterSound();
}

} // namespace Ember
