#pragma once
// The arrow button at either end of a scroll bar: a bevelled square with a small triangle
// pointing up, down, left or right.
#include "framework/ButtonWidget.h"

namespace Ember {

class ScrollbuttonWidget : public ButtonWidget {
public:
    // Arrow type 0 lets the id choose (0 up or left, else down or right); 1 forces up and 3 left;
    // 3 and 4 force a horizontal arrow.
    ScrollbuttonWidget(int id, ButtonListener* listener, int type = 0);

    void Draw(Graphics& g) override;

    bool mHorizontal = false;
    int mType;
};

} // namespace Ember
