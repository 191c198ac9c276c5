/*
 * Draws a push button and its bitmap-font label in either a bevelled look or an image look. Draw
 * picks the look, paints the body and leaves the label to DrawLabelInLook, which sets colour and
 * shift for DrawLabelText. DrawLabel and DrawAtOwnPosition let a caller draw the button outside
 * the widget tree; both move the translation to the button's place under a guard. Update lowers
 * the alpha multiplier while a fade-out runs.
 */
#include "game/MyButton.h"

#include "framework/EmberAppBase.h"
#include "framework/GraphicsStateGuard.h"
#include "game/FontDrawing.h"
#include "media/Font.h"

#include <algorithm>

namespace Ember {

CMyButton::CMyButton(int id, ButtonListener* listener) : ButtonWidget(id, listener) {
    SetColor(kColorLabel, Color::FromRGB(255, 255, 255));
    SetColor(kColorLabelOver, Color::FromRGB(255, 255, 255));
}

CMyButton::~CMyButton() = default;

bool CMyButton::ShowsPressedLook() {
    // The two flags are compared, so an inverted button looks pressed while up and raised while
    // down.
    return IsButtonDown() != mInverted;
}

void CMyButton::Update() {
    ButtonWidget::Update();
    if (!fadingOut) return;
    // The floor of exactly 0 is what makes the equality test below reliable.
    alphaMultiplier = std::max(alphaMultiplier - gFrameTime, 0.0f);
    if (alphaMultiplier == 0) fadingOut = false;
}

void CMyButton::DrawLabelText(Graphics& g, int shift) {
    if (labelFont == nullptr) return;
    const int x = LabelX(labelFont->StringWidth(mLabel));
    const int ascent = labelFont->GetAscent();
    // This is the baseline: ascent 18 in a button 40 high gives (18 + 40 - 3 - 1) / 2 = 27.
    const int y = (ascent + mHeight - ascent / 6 - 1) / 2;
    DrawFontString(g, labelFont, x + static_cast<int>(labelOffsetX) + shift,
                   y + static_cast<int>(labelOffsetY) + shift, mLabel);
}

void CMyButton::DrawLabelInLook(Graphics& g) {
    const bool pressed = ShowsPressedLook();
    if (!HasImages()) {
        g.SetColor(GetColor(mIsOver ? kColorLabelOver : kColorLabel));
        DrawLabelText(g, pressed ? 1 : 0);
        return;
    }
    if (pressed) {
        g.SetColor(GetColor(kColorLabelOver));
        DrawLabelText(g, 1);
        return;
    }
    Color color = GetColor(mIsOver ? kColorLabelOver : kColorLabel);
    color.alpha = static_cast<int>(color.alpha * alphaMultiplier);
    g.SetColor(color);
    DrawLabelText(g, 0);
    if (additiveLabel && (mIsOver || mIsDown)) {
        g.SetDrawMode(DRAWMODE_ADDITIVE);
        DrawLabelText(g, 0);
        g.SetDrawMode(DRAWMODE_NORMAL);
    }
}

void CMyButton::Draw(Graphics& g) {
    if (mNoDraw || ownerDrawn) return;
    g.SetImageFiltering(false);
    if (!HasImages()) {
        DrawBevel(g, ShowsPressedLook());
        DrawLabelInLook(g);
        return;
    }
    if (ShowsPressedLook())
        DrawPressedImages(g);
    else
        DrawRaisedImages(g, alphaMultiplier, true);
    DrawLabelInLook(g);
}

void CMyButton::PlaceAtOwnPosition(Graphics& g) {
    // Moves by the difference, so the result does not depend on the current translation: with mX
    // 100 and a translation of 30 it adds 70.
    g.TranslateF(static_cast<float>(mX) - g.GetTranslateX(), static_cast<float>(mY) - g.GetTranslateY());
}

void CMyButton::DrawLabel(Graphics& g) {
    GraphicsStateGuard guard(g);
    PlaceAtOwnPosition(g);
    g.SetImageFiltering(false);
    DrawLabelInLook(g);
}

void CMyButton::DrawAtOwnPosition(Graphics& g) {
    const bool wasOwnerDrawn = ownerDrawn;
    // Draw returns at once for an owner-drawn button, so the flag is lifted for this call and put
    // back afterwards.
    ownerDrawn = false;
    {
        GraphicsStateGuard guard(g);
        PlaceAtOwnPosition(g);
        Draw(g);
    }
    ownerDrawn = wasOwnerDrawn;
}

} // namespace Ember
