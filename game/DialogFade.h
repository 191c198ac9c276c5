#pragma once
// What the game's own dialogs share: the 0.4-second fade in and out that they run once per update,
// their buttons (the "OK" look with a bitmap-font label), the click and hover sounds, and their
// registration in the widget manager under an id with the keyboard focus.
#include "framework/Widget.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace Ember {

class ButtonListener;
class CMyButton;
class Dialog;
class EmberImage;
class Graphics;
class GraphicsImage;
class WidgetManager;

// How long a game dialog takes to fade in or out, in seconds.
extern const float gDialogFadeTime;

struct DialogFade {
    float fadeTime = 0.0f;
    float alpha = 0.0f;
    bool closing = false;
    // Children take the mouse only once the dialog is fully shown.
    bool childrenMouseVisible = false;

    // One update of the fade. True when the fade-out has just ended: the dialog must go.
    bool Step();
    void StartClosing() {
        fadeTime = 0.0f;
        closing = true;
    }
};

// The images of a dialog button: normal, over and down.
struct DialogButtonImages {
    const char* normal;
    const char* over;
    const char* down;
};
extern const DialogButtonImages kOkButtonImages;

// A dialog button sized to its normal image, labelled with the game text (none for -1) in the
// dialog-buttons font, its label 3 pixels up.
std::unique_ptr<CMyButton> MakeDialogButton(int id, int textId, ButtonListener* listener,
                                            const DialogButtonImages& images = kOkButtonImages);
// Copies the fade's alpha and mouse visibility into the buttons.
void ApplyFadeToButtons(const DialogFade& fade, std::initializer_list<CMyButton*> buttons);
// Places a button centred horizontally on the dialog at the y.
void CentreButton(CMyButton* button, int dialogX, int dialogWidth, int y);
void AddWidgets(WidgetManager* manager, std::initializer_list<Widget*> widgets);
void RemoveWidgets(WidgetManager* manager, std::initializer_list<Widget*> widgets);

// The frame image of a player dialog at (0, 0), faded with its alpha; unfiltered unless
// `alwaysColorize`, which colourises it even when fully shown.
void DrawPlayerDialogFrame(Graphics& g, GraphicsImage* frame, float alpha, bool alwaysColorize);

void PlayButtonClickSound();
void PlayButtonEnterSound();

// Sizes the dialog to the frame image at (x, y), registers it under the id and focuses it.
Dialog* OpenGameDialog(WidgetManager* manager, int id, Dialog* dialog, EmberImage* frame, int x, int y);

} // namespace Ember
