/*
 * Holds what the game's dialogs share: the fade, their buttons, the frame drawing, the sounds and
 * the opening. A dialog calls DialogFade::Step once per update, then ApplyFadeToButtons to pass
 * the result to its buttons, and draws its frame with the same alpha. Step's true result tells the
 * dialog to have itself removed.
 */
#include "game/DialogFade.h"

#include "framework/Dialog.h"
#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/WidgetManager.h"
#include "game/BoardShell.h"
#include "game/GameUtil.h"
#include "game/MyButton.h"
#include "game/WorldHost.h"
#include "media/EmberImage.h"

namespace Ember {

const float gDialogFadeTime = 0.4f;

const DialogButtonImages kOkButtonImages = {"images/interface/dialogs/found_item/button_ok",
                                            "images/interface/dialogs/found_item/button_ok_over",
                                            "images/interface/dialogs/found_item/button_ok_over"};

bool DialogFade::Step() {
    if (fadeTime < gDialogFadeTime) {
        const float shown = fadeTime / gDialogFadeTime;
        // Alpha is taken before the time moves on. When closing from 0 with a frame time of 0.2,
        // the first step gives 1 and the second 0.5, and the second returns true as fadeTime
        // reaches 0.4.
        alpha = Clamp(closing ? 1.0f - shown : shown, 0.0f, 1.0f);
        fadeTime += gFrameTime;
        // The children take no mouse input while a fade runs in either direction.
        childrenMouseVisible = false;
        return closing && fadeTime >= gDialogFadeTime;
    }
    alpha = 1.0f;
    childrenMouseVisible = true;
    return false;
}

std::unique_ptr<CMyButton> MakeDialogButton(int id, int textId, ButtonListener* listener,
                                            const DialogButtonImages& images) {
    auto button = std::make_unique<CMyButton>(id, listener);
    WorldHost& host = GetWorldHost();
    EmberImage* normal = host.GetImage(images.normal, true, true);
    button->mButtonImage = normal;
    button->mOverImage = host.GetImage(images.over, true, true);
    button->mDownImage = host.GetImage(images.down, true, true);
    // A textId of -1 leaves the button without a label.
    if (textId != -1) button->mLabel = host.GetText(textId);
    button->SetFont(GetBoardShell().GetFont("fonts/dialogsButtonsFont.txt"));
    button->labelOffsetY = -3.0f;
    button->ShowHandCursor(false);
    // The size comes from the normal image, and CentreButton later relies on it.
    if (normal != nullptr) button->Resize(0, 0, normal->GetWidth(), normal->GetHeight());
    return button;
}

void ApplyFadeToButtons(const DialogFade& fade, std::initializer_list<CMyButton*> buttons) {
    for (CMyButton* button : buttons) {
        if (button == nullptr) continue;
        button->alphaMultiplier = fade.alpha;
        button->SetMouseVisible(fade.childrenMouseVisible);
    }
}

void CentreButton(CMyButton* button, int dialogX, int dialogWidth, int y) {
    // Halves are whole numbers: in a dialog at 100 and 400 wide, a button 121 wide starts at 100 +
    // 200 - 60 = 240.
    button->Resize(dialogX + dialogWidth / 2 - button->Width() / 2, y, button->Width(), button->Height());
}

void AddWidgets(WidgetManager* manager, std::initializer_list<Widget*> widgets) {
    for (Widget* widget : widgets)
        if (widget != nullptr) manager->AddWidget(widget);
}

void RemoveWidgets(WidgetManager* manager, std::initializer_list<Widget*> widgets) {
    for (Widget* widget : widgets)
        if (widget != nullptr && manager->HasWidget(widget)) manager->RemoveWidget(widget);
}

void DrawPlayerDialogFrame(Graphics& g, GraphicsImage* frame, float alpha, bool alwaysColorize) {
    // At full alpha the frame is drawn without colouring, unless the caller insists on it.
    if (alwaysColorize || alpha != 1.0f) {
        g.SetColorizeImages(true);
        g.SetColor(Color(255, 255, 255, static_cast<int>(alpha * 255.0f)));
    }
    // The filter setting is saved so that the change below lasts for this one image only.
    const bool filtered = g.GetImageFiltering();
    if (!alwaysColorize) g.SetImageFiltering(false);
    if (frame != nullptr) g.DrawImage(frame, 0, 0);
    g.SetImageFiltering(filtered);
    g.SetColorizeImages(false);
}

void PlayButtonClickSound() {
    GetWorldHost().PlaySound("sounds/game_sounds/button_click", false, 100, false);
}

void PlayButtonEnterSound() {
    GetWorldHost().PlaySound("sounds/game_sounds/button_enter", false, 100, false);
}

Dialog* OpenGameDialog(WidgetManager* manager, int id, Dialog* dialog, EmberImage* frame, int x, int y) {
    const int width = frame != nullptr ? frame->GetWidth() : 0;
    const int height = frame != nullptr ? frame->GetHeight() : 0;
    // The bounds are set before the manager gets the dialog, so its children are placed by then.
    // Without a frame the size is 0 by 0.
    dialog->Resize(x, y, width, height);
    manager->AddDialog(id, dialog);
    manager->SetFocus(dialog);
    return dialog;
}

} // namespace Ember
