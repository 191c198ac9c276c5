#pragma once
// A dialog's button: a push button drawn from a component image stretched as a nine-slice box
// (whole, or state by state from rectangles of the image), with its label centred on it.
#include "framework/ButtonWidget.h"

namespace Ember {

class DialogButton : public ButtonWidget {
public:
    DialogButton(GraphicsImage* componentImage, int id, ButtonListener* listener);

    void Draw(Graphics& g) override;

    GraphicsImage* mComponentImage;
    int mTranslateX = 1;
    int mTranslateY = 1;
    int mTextOffsetX = 0;
    int mTextOffsetY = 0;
};

} // namespace Ember
