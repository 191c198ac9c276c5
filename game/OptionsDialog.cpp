/*
 * Shows the options window and applies its settings as soon as a control changes. The constructor
 * loads the controls from the application's current state; the slider and checkbox callbacks write
 * changes straight back to it. Update drives one timer, mFadeTime, for fading in and out, and Draw
 * turns it into the alpha shared by the frame, labels and controls. StartClosing restarts that
 * timer, and Update removes the dialog once it has run out.
 */
#include "game/OptionsDialog.h"

#include "framework/Checkbox.h"
#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Slider.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/DialogFade.h"
#include "game/FontDrawing.h"
#include "game/GameApp.h"
#include "game/GameUtil.h"
#include "game/MyButton.h"
#include "game/ProfileManager.h"
#include "game/StartupData.h"
#include "game/WorldBoard.h"
#include "game/WorldHost.h"
#include "kit/KInputEvent.h"
#include "media/EmberImage.h"

using namespace Ember;

namespace {

const char* const kOptionsFolder = "images/interface/options_dialog/";

EmberImage* OptionsImage(const char* name) {
    return GetWorldHost().GetImage(std::string(kOptionsFolder) + name, true, true);
}

int ImageWidth(GraphicsImage* image) {
    return image != nullptr ? image->GetWidth() : 0;
}

int ImageHeight(GraphicsImage* image) {
    return image != nullptr ? image->GetHeight() : 0;
}

std::unique_ptr<Slider> MakeSlider(int id, const char* thumb, SliderListener* listener) {
    auto slider = std::make_unique<Slider>(OptionsImage("slider"), OptionsImage(thumb), id, listener);
    slider->ShowHandCursor(false);
    return slider;
}

std::unique_ptr<Checkbox> MakeBox(int id, CheckboxListener* listener) {
    auto box =
        std::make_unique<Checkbox>(OptionsImage("checkbox_off"), OptionsImage("checkbox_on"), id, listener);
    box->ShowHandCursor(false);
    return box;
}

} // namespace

COptionsDialog::COptionsDialog(EmberImage* frame, bool overBoard)
    : Dialog(frame, nullptr, kDialogId, true, u"", u"", u"", -1), mOverBoard(overBoard) {
    ShowHandCursor(false);
    mOkButton = MakeDialogButton(kOkButtonId, 18, this);
    mSoundSlider = MakeSlider(kSoundSliderId, "sound_tick", this);
    mMusicSlider = MakeSlider(kMusicSliderId, "music_tick", this);
    mFullScreenBox = MakeBox(kFullScreenBoxId, this);
    mImageCursorBox = MakeBox(kImageCursorBoxId, this);
    // Exists only over a board and stays null otherwise, so code that uses it must check first.
    if (overBoard) mToMenuButton = MakeDialogButton(kToMenuButtonId, 19, this);

    if (EmberAppBase* app = gEmberAppBase) {
        // The application counts volume in hundredths of the slider's scale: 85 becomes 0.85, and
        // SliderValueChanged multiplies it back.
        mSoundSlider->SetValue(app->GetSfxVolume() / 100.0);
        mMusicSlider->SetValue(app->GetMusicVolume() / 100.0);
        mFullScreenBox->SetChecked(!app->IsWindowed(), false);
        mImageCursorBox->SetChecked(app->IsCustomCursorOn(), false);
    }
}

COptionsDialog::~COptionsDialog() {
    // However the dialog goes (OK, F1 or a level change), what it changed is kept.
    if (gEmberAppBase != nullptr) gEmberAppBase->WriteSettings();
}

// The controls are handed to the manager itself, not placed inside the dialog. That is why Resize
// adds the dialog's x and y to their positions, and why RemovedFromManager has to take them out
// again.
void COptionsDialog::AddedToManager(WidgetManager* manager) {
    Dialog::AddedToManager(manager);
    AddWidgets(manager, {mOkButton.get(), mSoundSlider.get(), mMusicSlider.get(), mFullScreenBox.get(),
                         mImageCursorBox.get(), mToMenuButton.get()});
}

void COptionsDialog::RemovedFromManager(WidgetManager* manager) {
    Dialog::RemovedFromManager(manager);
    RemoveWidgets(manager, {mOkButton.get(), mSoundSlider.get(), mMusicSlider.get(), mFullScreenBox.get(),
                            mImageCursorBox.get(), mToMenuButton.get()});
}

void COptionsDialog::Resize(int x, int y, int width, int height) {
    Dialog::Resize(x, y, width, height);
    CentreButton(mOkButton.get(), x, width, y + (mOverBoard ? 228 : 230));
    const int sliderWidth = ImageWidth(mSoundSlider->mTrackImage);
    mSoundSlider->Resize(x + 117, y + 117, sliderWidth, ImageHeight(mSoundSlider->mThumbImage));
    mMusicSlider->Resize(x + 117, y + 77, sliderWidth, ImageHeight(mMusicSlider->mThumbImage));
    // Measured from the right edge: x 200, width 400 and a shift of 0 give 523.
    const int boxX = x + gGameSettings.options_checker_x_shift + width - 77;
    const int boxWidth = ImageWidth(mFullScreenBox->mUncheckedImage);
    const int boxHeight = ImageHeight(mFullScreenBox->mUncheckedImage);
    mFullScreenBox->Resize(boxX, y + 154, boxWidth, boxHeight);
    mImageCursorBox->Resize(boxX, y + (mOverBoard ? 188 : 184), boxWidth, boxHeight);
    if (mToMenuButton) CentreButton(mToMenuButton.get(), x, width, y + 258);
}

void COptionsDialog::Update() {
    Dialog::Update();
    MarkDirty();
    // Without focus the timers stand still, so a fade pauses and goes on when the focus returns.
    if (gEmberAppBase == nullptr || !gEmberAppBase->HasFocus()) return;
    // The test includes equality so that the timer ends strictly above the fade time, which is
    // what the closing check here and KeyDown wait for.
    if (mFadeTime <= gDialogFadeTime) {
        mFadeTime += gFrameTime;
        if (mFadeTime > gDialogFadeTime && mClosing) {
            // The manager may dispose of the dialog here, so no member is touched between this
            // call and the return.
            if (WidgetManager* manager = GetManager()) manager->KillDialogWidget(this);
        }
        return;
    }
    mClickTimer += gFrameTime;
    // Dragging the slider reports many values; the timer spaces the sample clicks more than 1.0
    // apart, and the last change still gets its click.
    if (mSoundChanged && mClickTimer > 1.0f) {
        mSoundChanged = false;
        mClickTimer = 0.0f;
        PlayButtonClickSound();
    }
    // Alt+Enter changes the window mode behind the dialog's back.
    const bool windowed = gEmberAppBase->IsWindowed();
    // The box stands for full screen, so equal values mean that the two disagree: checked while
    // windowed is corrected to unchecked.
    if (mFullScreenBox->IsChecked() == windowed) mFullScreenBox->SetChecked(!windowed, false);
}

void COptionsDialog::Draw(Graphics& g) {
    float alpha = 1.0f;
    const bool fading = mFadeTime < gDialogFadeTime;
    if (fading) {
        alpha = mFadeTime / gDialogFadeTime;
        // A quarter of the way through, opening gives 0.25 and closing 0.75.
        if (mClosing) alpha = 1.0f - alpha;
    }
    alpha = Clamp(alpha, 0.0f, 1.0f);
    // The mouse passes through the controls while the dialog fades, so a half-visible one cannot
    // be clicked.
    for (Widget* child :
         {static_cast<Widget*>(mOkButton.get()), static_cast<Widget*>(mSoundSlider.get()),
          static_cast<Widget*>(mMusicSlider.get()), static_cast<Widget*>(mFullScreenBox.get()),
          static_cast<Widget*>(mImageCursorBox.get()), static_cast<Widget*>(mToMenuButton.get())})
        if (child != nullptr) child->SetMouseVisible(!fading);
    mOkButton->alphaMultiplier = alpha;
    if (mToMenuButton) mToMenuButton->alphaMultiplier = alpha;
    mFullScreenBox->mAlpha = alpha;
    mImageCursorBox->mAlpha = alpha;
    mSoundSlider->mAlpha = alpha;
    mMusicSlider->mAlpha = alpha;

    const Color white(255, 255, 255, static_cast<int>(alpha * 255.0f));
    g.SetColorizeImages(true);
    g.SetColor(white);
    if (mComponentImage != nullptr) g.DrawImage(mComponentImage, 0, 0);
    g.SetColorizeImages(false);
    g.SetColor(white);

    Font* font = GetBoardShell().GetFont("fonts/simplefont.txt");
    WorldHost& host = GetWorldHost();
    // Label positions are relative to the dialog, unlike those of the controls in Resize, so
    // moving a row means changing both places.
    DrawFontString(g, font, 27, 99, host.GetText(15));
    DrawFontString(g, font, 27, 139, host.GetText(16));
    DrawFontString(g, font, 27, 178, host.GetText(17));
    DrawFontString(g, font, 27, mOverBoard ? 212 : 208, host.GetText(14));
}

void COptionsDialog::SliderValueChanged(int id, double value) {
    if (gEmberAppBase == nullptr) return;
    // The fraction is cut, not rounded: 0.459 sets volume 45.
    const int volume = static_cast<int>(value * 100.0);
    if (id == kMusicSliderId) {
        gEmberAppBase->SetMusicVolume(volume);
    } else if (id == kSoundSliderId) {
        // Only noted here; Update plays the click later, at the volume set below.
        mSoundChanged = true;
        gEmberAppBase->SetSfxVolume(volume);
    }
}

void COptionsDialog::CheckboxChecked(int id, bool checked) {
    if (gEmberAppBase == nullptr) return;
    if (id == kFullScreenBoxId) {
        // Reversed because the box means full screen, in line with the constructor and Update.
        gEmberAppBase->SetScreenMode(!checked);
    } else if (id == kImageCursorBoxId) {
        gEmberAppBase->EnableCustomCursors(checked);
        // The choice goes to the profile manager too, besides the running application.
        if (gGameApp != nullptr) gGameApp->GetProfileManager()->SetCustomCursorEnabled(checked);
    }
}

void COptionsDialog::StartClosing() {
    mClosing = true;
    mFadeTime = 0.0f;
}

void COptionsDialog::ButtonDepress(int id) {
    // A second press during the fade-out would restart the timer and bring the dialog back to full
    // opacity.
    if (mClosing) return;
    PlayButtonClickSound();
    if (id == kOkButtonId) {
        StartClosing();
    } else if (id == kToMenuButtonId) {
        if (gGameApp != nullptr) {
            // With no current board there is no level change, but the dialog still closes.
            if (WorldBoard* board = gGameApp->GetCurrentBoard())
                board->ChangeLevel(CGameApp::kMainMenuLevel, 0.0f);
        }
        StartClosing();
    }
}

void COptionsDialog::ButtonMouseEnter(int id) {
    PlayButtonEnterSound();
}

void COptionsDialog::KeyDown(int keyCode) {
    // F1 has to wait until the fade-in is over: closing starts at full opacity, so an earlier
    // start would make a half-faded dialog jump to solid.
    if (keyCode == K_VK_F1 && !mClosing && mFadeTime > gDialogFadeTime) StartClosing();
}
