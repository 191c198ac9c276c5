#pragma once
// What the drawing context and the framework's controls need of a font: its kit text face and
// its metrics. The media layer's font class implements it, so that Graphics draws text without
// knowing the layer above it.
#include <cstdint>
#include <string_view>

class KTextFace;

namespace Ember {

class GraphicsFont {
public:
    virtual ~GraphicsFont() = default;

    // The face that draws the text, made ready on first use; null when the font has none.
    virtual KTextFace* Prepare() = 0;
    virtual int32_t GetAscent() = 0;
    virtual int32_t GetDescent() = 0;
    virtual int32_t GetHeight() = 0;
    // The gap a font leaves above its glyphs within its height; none unless the font says so.
    virtual int32_t GetLeading() { return 0; }
    virtual int32_t GetLineSpacing() = 0;
    virtual int32_t GetLineHeight() = 0;
    // -1 when the font has no face.
    virtual int32_t StringWidth(std::u16string_view text) = 0;
    virtual int32_t CharWidth(char16_t c) = 0;
    // Only TrueType fonts change: their pixel height becomes the size.
    virtual void SetTrueTypeHeight(int32_t size) = 0;
};

} // namespace Ember
