#pragma once
// The game's bitmap-text font: four metrics and the operations that measure and draw wide text.
// The base measures everything as 0 and draws nothing; ImageFont is the font that does the work.
#include "framework/Color.h"
#include "framework/Rect.h"

#include <cstdint>
#include <string>

namespace Ember {

class Graphics;

class Font {
public:
    Font() = default;
    Font(const Font& other) = default;
    Font& operator=(const Font&) = delete;
    virtual ~Font() = default;

    virtual int GetAscent();
    virtual int GetAscentPadding();
    virtual int GetDescent();
    virtual int GetHeight();
    virtual int GetLineSpacingOffset();
    virtual int GetLineSpacing();
    virtual int StringWidth(const std::u16string& text);
    virtual int CharWidth(char16_t c);
    // The previous character is ignored here.
    virtual int CharWidthKern(char16_t c, char16_t previous);
    virtual void DrawString(Graphics& g, int x, int y, const std::u16string& text, const Color& color,
                            const Rect& clip);
    virtual void DrawStringFloat(Graphics& g, float x, float y, const std::u16string& text,
                                 const Color& color, const Rect& clip);
    // A copy owned by the caller.
    virtual Font* Duplicate() = 0;

protected:
    int mAscent = 0;
    int mAscentPadding = 0;
    int mHeight = 0;
    int mLineSpacingOffset = 0;
};

} // namespace Ember
