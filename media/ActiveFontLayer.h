#pragma once
// A descriptor layer as an image font uses it at its current size: the glyph image to draw from
// and every character's rectangle in it. At the layer's own size the layer's image is borrowed;
// at another size the glyphs are drawn stretched into rows of a new image that this entry owns
// (rows wrap before the renderer's largest texture width).
#include "framework/Rect.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Ember {

class EmberImage;
class FontLayer;

// truncate(multiplier × value ÷ divisor), saturated at the int range; 0 for a non-number.
int32_t ScaleFontValue(double value, double multiplier, double divisor);

class ActiveFontLayer {
public:
    // Borrows the layer's image; the rectangles are the characters' image rectangles.
    explicit ActiveFontLayer(FontLayer* layer);
    // Lays the glyphs out scaled by multiplier ÷ divisor and draws them into a new image; with
    // white glyphs every pixel's colour becomes white, keeping its alpha.
    ActiveFontLayer(FontLayer* layer, double multiplier, double divisor, bool whiteGlyphs);
    // An owned image is drawn again from the base layer, so the copy has its own.
    ActiveFontLayer(const ActiveFontLayer& other);
    ActiveFontLayer& operator=(const ActiveFontLayer&) = delete;
    virtual ~ActiveFontLayer();

    // Null when the base layer has no data for the character's block.
    const Rect* GetGlyphRect(char16_t c) const;
    FontLayer* GetBaseLayer() const { return mBaseLayer; }
    EmberImage* GetImage() const { return mImage; }
    bool OwnsImage() const { return mOwnsImage; }

    // The widest glyph row and the tallest glyph image that scaling makes; 0 uses the
    // renderer's largest texture side.
    static void SetRowLimitForTesting(int32_t width, int32_t height = 0);

private:
    // The character's rectangle, making its block when needed.
    Rect& WriteGlyphRect(char16_t c);
    void DrawScaledImage(int32_t width, int32_t height);

    FontLayer* mBaseLayer;
    EmberImage* mImage = nullptr;
    bool mOwnsImage = false;
    bool mWhiteGlyphs = false;
    std::array<std::unique_ptr<Rect[]>, 256> mGlyphRects;
};

} // namespace Ember
