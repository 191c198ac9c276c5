/*
 * Paints a button's box for its current state and then its label on top, falling back to
 * ButtonWidget's look when there is no image. A positive mNormalRect width selects drawing by
 * state rectangles; otherwise the whole image serves for each state.
 */
#include "framework/DialogButton.h"

#include "framework/Graphics.h"

namespace Ember {

namespace {
const int kDialogButtonColors[6][3] = {{255, 255, 255}, {255, 255, 255}, {0, 0, 0},
                                       {255, 255, 255}, {132, 132, 132}, {212, 212, 212}};
} // namespace

DialogButton::DialogButton(GraphicsImage* componentImage, int id, ButtonListener* listener)
    : ButtonWidget(id, listener), mComponentImage(componentImage) {
    mShowsHandCursor = true;
    SetColorsRGB(kDialogButtonColors, 6);
}

void DialogButton::Draw(Graphics& g) {
    if (mNoDraw) return;
    if (mComponentImage == nullptr) {
        ButtonWidget::Draw(g);
        return;
    }
    GraphicsFont* font = mFont.Get();
    // Without a font a labelled button draws nothing at all, not even its box.
    if (font == nullptr && !mLabel.empty()) return;

    const bool pressed = IsButtonDown();
    const Rect whole{0, 0, mWidth, mHeight};
    if (mNormalRect.width > 0) {
        // A disabled button without a usable disabled rectangle falls through to the other states.
        if (mDisabled && mDisabledRect.width > 0 && mDisabledRect.height > 0) {
            g.DrawImageBoxPart(mDisabledRect, whole, mComponentImage);
        } else if (pressed) {
            g.DrawImageBoxPart(mDownRect, whole, mComponentImage);
        } else if (mOverAlpha > 0) {
            // While fading, the normal look lies beneath and the over look is blended on it; 0.4
            // gives an alpha of 102.
            if (mOverAlpha < 1) g.DrawImageBoxPart(mNormalRect, whole, mComponentImage);
            g.SetColorizeImages(true);
            g.SetColor(Color{255, 255, 255, static_cast<int>(mOverAlpha * 255)});
            g.DrawImageBoxPart(mOverRect, whole, mComponentImage);
            g.SetColorizeImages(false);
        } else {
            g.DrawImageBoxPart(mIsOver ? mOverRect : mNormalRect, whole, mComponentImage);
        }
        // The pressed box has its own picture here, so only the label shifts. In the whole-image
        // look the box shifts too.
        if (pressed) g.Translate(mTranslateX, mTranslateY);
    } else {
        if (pressed) g.Translate(mTranslateX, mTranslateY);
        g.DrawImageBox(whole, mComponentImage);
    }
    if (font != nullptr) {
        g.SetFont(font);
        g.SetColor(GetColor(mIsOver ? kColorLabelOver : kColorLabel));
        g.DrawString(mLabel, (mWidth - font->StringWidth(mLabel)) / 2 + mTextOffsetX,
                     mHeight / 2 + mTextOffsetY - font->GetHeight() / 2);
    }
    // Undoes the shift, so that later drawing with this Graphics is not displaced.
    if (pressed) g.Translate(-mTranslateX, -mTranslateY);
}

} // namespace Ember
