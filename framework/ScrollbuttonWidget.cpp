/*
 * Paints a small button with a raised edge, or a flat grey outline while it is held down, and then
 * an arrow made of four strips. Id and type together choose the direction, and a disabled button
 * gets a grey arrow.
 */
#include "framework/ScrollbuttonWidget.h"

#include "framework/Graphics.h"

namespace Ember {

ScrollbuttonWidget::ScrollbuttonWidget(int id, ButtonListener* listener, int type)
    : ButtonWidget(id, listener), mType(type) {}

void ScrollbuttonWidget::Draw(Graphics& g) {
    const int w = mWidth;
    const int h = mHeight;
    const bool pressed = IsButtonDown();
    const Color grey = Color::FromRGB(132, 132, 132);
    g.SetColor(Color::FromRGB(212, 212, 212));
    g.FillRect(0, 0, w, h);
    if (pressed) {
        g.SetColor(grey);
        g.DrawRect(0, 0, w - 1, h - 1);
    } else {
        g.SetColor(Color::FromRGB(255, 255, 255));
        g.FillRect(1, 1, w - 2, 1);
        g.FillRect(1, 1, 1, h - 2);
        g.SetColor(Color::FromRGB(0, 0, 0));
        g.FillRect(0, h - 1, w, 1);
        g.FillRect(w - 1, 0, 1, h);
        g.SetColor(grey);
        g.FillRect(1, h - 2, w - 2, 1);
        g.FillRect(w - 2, 1, 1, h - 2);
    }
    g.SetColor(mDisabled ? grey : Color::FromRGB(0, 0, 0));
    // Moves the arrow one pixel right and down while pressed.
    const int p = pressed ? 1 : 0;
    const bool horizontal = mHorizontal || mType == 3 || mType == 4;
    for (int b = 0; b < 4; ++b) {
        const int length = 2 * b + 1;
        if (horizontal) {
            // Id 0 points left, or up in the other branch, whatever the type.
            const bool left = mId == 0 || mType == 3;
            // Strips of 1, 3, 5 and 7 pixels form the arrow. At width 16 the left one runs from
            // its tip at x = 6 to x = 9, the right one from 9 back to 6.
            const int x = left ? (w - 4) / 2 + b + p : (w - 4) / 2 - b + p + 3;
            g.FillRect(x, h / 2 - b - 1 + p, 1, length);
        } else {
            const bool up = mId == 0 || mType == 1;
            const int y = up ? (h - 4) / 2 + b + p : (h - 4) / 2 - b + p + 3;
            g.FillRect(w / 2 - b - 1 + p, y, length, 1);
        }
    }
}

} // namespace Ember
