#pragma once
// The game's scroll bar beside the player list: only a thumb image, as tall as that image, faded
// with its dialog; the track and the arrows are not drawn.
#include "framework/ScrollbarWidget.h"

namespace Ember {

class EmberImage;

class CScrollbarWidget : public ScrollbarWidget {
public:
    CScrollbarWidget(int id, ScrollListener* listener, EmberImage* thumbImage);

    void Draw(Graphics& g) override;
    int GetThumbSize() override;

    float alpha = 1.0f;
    EmberImage* thumbImage;
};

} // namespace Ember
