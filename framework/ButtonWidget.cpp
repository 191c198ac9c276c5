/*
 * Turns mouse events into listener calls and draws the button from its current state. The mouse
 * handlers report to the listener, which may be null, and mark the widget dirty when its look can
 * change. Update sends the held ticks and moves the hover alpha towards 0 or 1 by the fade speeds,
 * and Draw reads that alpha to blend the over image. Draw picks the image look or the bevel, and
 * places the label last so that it lies on top.
 */
#include "framework/ButtonWidget.h"

#include "framework/Graphics.h"
#include "framework/PathUtil.h"

#include <algorithm>

namespace Ember {

namespace {
// Rows follow the colour indices of the header: label, label over, dark, light, mid, background.
// Reordering one without the other mixes up the bevel.
const int kButtonColors[6][3] = {{0, 0, 0},       {0, 0, 0},       {0, 0, 0},
                                 {255, 255, 255}, {132, 132, 132}, {212, 212, 212}};
} // namespace

ButtonWidget::ButtonWidget(int id, ButtonListener* listener) : mId(id), mListener(listener) {
    mHasAlpha = true;
    SetColorsRGB(kButtonColors, 6);
    // Null selects the default font. In a constructor the virtual call reaches this class's own
    // SetFont, not an override in a derived class.
    SetFont(nullptr);
}

bool ButtonWidget::IsButtonDown() {
    return mIsDown && mIsOver && !mDisabled;
}

void ButtonWidget::SetFont(GraphicsFont* font) {
    if (font != nullptr)
        mFont.Hold(font);
    else
        mFont.Acquire(GetFontsFolder() + u"arial.ttf", u"12", 12);
}

void ButtonWidget::DrawButtonImage(Graphics& g, GraphicsImage* image, const Rect& rect, int x, int y) {
    // A rectangle takes priority over the image passed in and cuts from mButtonImage; if that is
    // null, nothing is drawn.
    if (rect.width != 0) {
        if (mButtonImage != nullptr) g.DrawImagePart(mButtonImage, x, y, rect);
    } else if (image != nullptr) {
        g.DrawImage(image, x, y);
    }
}

void ButtonWidget::MouseDownWithButton(int x, int y, int button, int clickCount) {
    if (mListener != nullptr) mListener->ButtonPressWithClicks(mId, clickCount);
    MarkDirty();
}

void ButtonWidget::MouseUpWithButton(int x, int y, int button, int clickCount) {
    // Releasing the mouse away from the button sends no click, which lets the user back out of a
    // press.
    if (mIsOver && mListener != nullptr) mListener->ButtonDepress(mId);
    MarkDirty();
}

void ButtonWidget::MouseMove(int x, int y) {
    if (mListener != nullptr) mListener->ButtonMouseMove(mId, x, y);
}

void ButtonWidget::MarkDirtyOnHoverChange() {
    // A held button counts too, because moving off it or back onto it switches between the raised
    // and pressed looks.
    if (mIsDown || HasOverState() || GetColor(kColorLabel) != GetColor(kColorLabelOver)) MarkDirty();
}

void ButtonWidget::MouseEnter() {
    // With no fade-in, the alpha stays 0 and DrawRaisedImages shows the over image at full
    // strength through its mIsOver branch.
    if (mOverAlphaFadeInSpeed == 0) mOverAlpha = 0;
    MarkDirtyOnHoverChange();
    if (mListener != nullptr) mListener->ButtonMouseEnter(mId);
}

void ButtonWidget::MouseLeave() {
    if (mOverAlphaFadeOutSpeed == 0)
        mOverAlpha = 0;
    else if (mOverAlpha == 0)
        mOverAlpha = 1;
    MarkDirtyOnHoverChange();
    if (mListener != nullptr) mListener->ButtonMouseLeave(mId);
}

void ButtonWidget::SetDisabled(bool disabled) {
    Widget::SetDisabled(disabled);
    if (HasDisabledState()) MarkDirty();
}

void ButtonWidget::Update() {
    Widget::Update();
    if (mIsDown && mIsOver && mListener != nullptr) mListener->ButtonDownTick(mId);
    // The fade-out waits until the button is neither held nor hovered. The limits in both branches
    // keep the alpha within 0 and 1.
    if (!mIsDown && !mIsOver && mOverAlpha > 0) {
        mOverAlpha = mOverAlphaFadeOutSpeed > 0 ? std::max(0.0, mOverAlpha - mOverAlphaFadeOutSpeed) : 0.0;
        MarkDirty();
    } else if (mIsOver && mOverAlphaFadeInSpeed > 0 && mOverAlpha < 1) {
        mOverAlpha = std::min(1.0, mOverAlpha + mOverAlphaFadeInSpeed);
        MarkDirty();
    }
}

int ButtonWidget::LabelX(int stringWidth) const {
    // For a width of 100 and a text of 40, centred gives 30, right-aligned 60 and left 0.
    if (mLabelJustify == 0) return (mWidth - stringWidth) / 2;
    if (mLabelJustify == 1) return mWidth - stringWidth;
    return 0;
}

void ButtonWidget::DrawPressedImages(Graphics& g) {
    if (HasDownState())
        DrawButtonImage(g, mDownImage, mDownRect, 0, 0);
    else if (HasOverState())
        DrawButtonImage(g, mOverImage, mOverRect, 1, 1);
    else
        DrawButtonImage(g, mButtonImage, mNormalRect, 1, 1);
}

void ButtonWidget::DrawRaisedImages(Graphics& g, float alphaMultiplier, bool tintAll) {
    if (tintAll) {
        g.SetColorizeImages(true);
        g.SetColor(Color{255, 255, 255, static_cast<int>(alphaMultiplier * 255)});
    }
    // The order sets the priority: a disabled image wins over hover, and a running fade wins over
    // the plain over image.
    if (mDisabled && HasDisabledState()) {
        DrawButtonImage(g, mDisabledImage, mDisabledRect, 0, 0);
    } else if (mOverAlpha > 0 && HasOverState()) {
        // The normal image is needed underneath only while the over image is partly transparent.
        // At alpha 0.5 and multiplier 1 the tint's alpha is 127.
        if (HasNormalState() && mOverAlpha < 1) DrawButtonImage(g, mButtonImage, mNormalRect, 0, 0);
        g.SetColorizeImages(true);
        g.SetColor(Color{255, 255, 255, static_cast<int>(alphaMultiplier * mOverAlpha * 255)});
        DrawButtonImage(g, mOverImage, mOverRect, 0, 0);
        // With tintAll the tint stays on and is switched off once at the end.
        if (!tintAll) g.SetColorizeImages(false);
    } else if ((mIsOver || mIsDown) && HasOverState()) {
        DrawButtonImage(g, mOverImage, mOverRect, 0, 0);
    } else if (HasNormalState()) {
        DrawButtonImage(g, mButtonImage, mNormalRect, 0, 0);
    }
    if (tintAll) g.SetColorizeImages(false);
}

// Light comes from the upper left, so a pressed button swaps the light and dark edges. The mid
// line lies one pixel inside, next to the dark edges in both cases.
void ButtonWidget::DrawBevel(Graphics& g, bool pressed) {
    if (mFrameNoDraw) return;
    const int w = mWidth;
    const int h = mHeight;
    g.SetColor(GetColor(kColorBackground));
    g.FillRect(0, 0, w, h);
    g.SetColor(GetColor(pressed ? kColorDark : kColorLight));
    g.FillRect(0, 0, w - 1, 1);
    g.FillRect(0, 0, 1, h - 1);
    g.SetColor(GetColor(pressed ? kColorLight : kColorDark));
    g.FillRect(0, h - 1, w, 1);
    g.FillRect(w - 1, 0, 1, h);
    g.SetColor(GetColor(kColorMid));
    if (pressed) {
        g.FillRect(1, 1, w - 3, 1);
        g.FillRect(1, 1, 1, h - 3);
    } else {
        g.FillRect(1, h - 2, w - 2, 1);
        g.FillRect(w - 2, 1, 1, h - 2);
    }
}

void ButtonWidget::Draw(Graphics& g) {
    if (mNoDraw) return;
    // The inequality works as an exclusive or: an inverted button looks pressed while it is up and
    // raised while it is held.
    const bool pressed = IsButtonDown() != mInverted;
    int labelX = 0;
    int labelY = 0;
    GraphicsFont* font = mFont.Get();
    if (font != nullptr) {
        labelX = LabelX(font->StringWidth(mLabel));
        // Both halves are integer divisions: height 30 and ascent 13 give 15 - 6 = 9.
        labelY = mHeight / 2 - font->GetAscent() / 2;
    }
    g.SetFont(font);
    g.SetImageFiltering(false);

    const Color& labelColor = GetColor(mIsOver ? kColorLabelOver : kColorLabel);
    // An over or disabled image alone does not select the image look; without a button or down
    // image the bevel is drawn.
    if (mButtonImage != nullptr || mDownImage != nullptr) {
        if (pressed) {
            DrawPressedImages(g);
            // The pressed image look uses the hover label colour even when the mouse is elsewhere,
            // as with an inverted button. The label moves one pixel to the lower right, which
            // suggests depth.
            g.SetColor(GetColor(kColorLabelOver));
            ++labelX;
            ++labelY;
        } else {
            DrawRaisedImages(g, 1.0f, false);
            g.SetColor(labelColor);
        }
    } else {
        DrawBevel(g, pressed);
        if (pressed) {
            ++labelX;
            ++labelY;
        }
        g.SetColor(labelColor);
    }
    g.DrawString(mLabel, labelX, labelY);
}

} // namespace Ember
