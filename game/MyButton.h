#pragma once
// The game's push button: a framework button whose label is drawn with a bitmap font, with an
// alpha multiplier that can fade the whole button out, an additive second pass of the label under
// the mouse, and an owner-drawn mode in which the widget tree skips it and its board draws it in
// its own layer order.
#include "framework/ButtonWidget.h"

namespace Ember {

class Font;

class CMyButton : public ButtonWidget {
public:
    CMyButton(int id, ButtonListener* listener);
    ~CMyButton() override;

    void Update() override;
    void Draw(Graphics& g) override;

    void SetFont(Font* font) { labelFont = font; }
    using ButtonWidget::SetFont;
    // Only the label, at the button's own place.
    void DrawLabel(Graphics& g);
    // The whole button at its own place, also while it is owner-drawn.
    void DrawAtOwnPosition(Graphics& g);

    float labelOffsetX = 0;
    float labelOffsetY = 0;
    float alphaMultiplier = 1.0f;
    bool ownerDrawn = false;
    bool fadingOut = false;
    bool additiveLabel = false;
    Font* labelFont = nullptr;

private:
    // Down with the mouse over it, or untouched when inverted.
    bool ShowsPressedLook();
    bool HasImages() const { return mButtonImage != nullptr || mDownImage != nullptr; }
    // The label in the colour rules of the look: the image look multiplies the alpha and may add an
    // additive pass; the pressed look moves it by one pixel.
    void DrawLabelInLook(Graphics& g);
    void DrawLabelText(Graphics& g, int shift);
    // Sets the translation to the button's own place for the guard's lifetime.
    void PlaceAtOwnPosition(Graphics& g);
};

} // namespace Ember
