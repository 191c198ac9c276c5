#pragma once
// The game's list: the framework's list drawn with a bitmap font and without a background,
// optionally with an image behind the selected line.
#include "framework/GraphicsImage.h"
#include "framework/ListWidget.h"

namespace Ember {

class Font;

class CMyListWidget : public ListWidget {
public:
    CMyListWidget(int id, Font* font, ListListener* listener);
    ~CMyListWidget() override;

    void Draw(Graphics& g) override;
    int GetLineHeight() override;

    GraphicsImage* selectionImage = nullptr;
    Font* textFont;
};

} // namespace Ember
