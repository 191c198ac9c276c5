#pragma once
// Drawing a bitmap-font text in the drawing context's current colour, at a baseline position;
// the game's controls draw their texts this way.
#include "framework/Graphics.h"
#include "media/Font.h"
#include "media/ImageFont.h"

#include <string>

namespace Ember {

inline void DrawFontString(Graphics& g, Font* font, int x, int y, const std::u16string& text) {
    if (font == nullptr || text.empty()) return;
    if (auto* imageFont = dynamic_cast<ImageFont*>(font))
        imageFont->DrawStringUsingGraphics(g, x, y, text);
    else
        font->DrawStringFloat(g, static_cast<float>(x), static_cast<float>(y), text, g.GetColor(),
                              g.GetClipRect());
}

} // namespace Ember
