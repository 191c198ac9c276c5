#pragma once
// A text face of the kit: measures and draws single lines and wrapped paragraphs of UTF-16 text
// in a colour, with normal or additive blending. The two faces, the bitmap face (KText) and the
// TrueType face (KTrueText), differ only in where a character's glyph comes from; laying out
// lines, wrapping, justification and clipping are shared here.
//
// A line of text is placed by its top-left corner. Lines of a paragraph follow each other at
// the face's height plus its line spacing.
#include "kit/KGraphic.h"

#include <string_view>
#include <vector>

class KTextFace {
public:
    // Justification codes of the wrapped-text operations.
    enum Justification : int { kLeft = 0, kRight = 1, kCentred = 2 };

    KTextFace() = default;
    virtual ~KTextFace() = default;
    KTextFace(const KTextFace&) = delete;
    KTextFace& operator=(const KTextFace&) = delete;

    // The height of one line of text.
    virtual float getHeight() const = 0;
    // Extra room between the lines of a paragraph.
    float getLineSpacing() const { return mLineSpacing; }
    void setLineSpacing(float spacing) { mLineSpacing = spacing; }

    // Colour components 0..1.
    void setColor(float r, float g, float b, float a);
    void setAlphaMode(KAlphaMode mode) { mAlphaMode = mode; }

    // The width of a line: every glyph's advance, plus extraAdvance after each character, all
    // scaled by multiplier. Characters the face lacks take no room.
    float getStringWidth(std::u16string_view text, float extraAdvance = 0, float multiplier = 1);
    void drawString(std::u16string_view text, float x, float y, float extraAdvance = 0, float multiplier = 1);
    // Draws only what lies left of `right` and above `bottom`.
    void drawStringClipped(std::u16string_view text, float x, float y, float right, float bottom);

    // Paragraphs: the text is wrapped at blanks to fit between x1 and x2 (a word longer than the
    // width is cut between characters) and broken at line feeds. The height is that of the whole
    // block, from the top of its first line to the bottom of its last.
    float getMultilineHeight(std::u16string_view text, float x1, float x2, float y, int justification);
    void drawMultiline(std::u16string_view text, float x1, float x2, float y, int justification);

    // Where a character's picture lies and how far it moves the pen.
    struct Glyph {
        KGraphic* texture = nullptr; // null: nothing to draw (a blank)
        float sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
        float xOffset = 0, yOffset = 0; // of the picture's top-left from the pen and line top
        float advance = 0;
    };
    // The glyph of a character, its texture ready to draw; false when the face lacks it.
    bool lookupGlyph(char32_t c, Glyph& out);

protected:
    // False when the face has no glyph for the character.
    virtual bool getGlyph(char32_t c, Glyph& out) = 0;
    // Extra advance between two characters, for faces with kerning pairs.
    virtual float getKerning(char32_t previous, char32_t c) { return 0; }
    // Called before the glyphs of a text are drawn: faces that build their textures lazily make
    // every glyph of the text and bring the textures up to date here.
    virtual void prepareDraw(std::u16string_view text) {}

private:
    struct Line {
        size_t begin = 0, end = 0;
    };
    // Calls visit(glyph, pen) for each glyph of a line that the face has, with the pen position
    // before it; returns the pen after the last.
    template <class Visit> float walkLine(std::u16string_view text, float extraAdvance, Visit&& visit);
    void layout(std::u16string_view text, float width, std::vector<Line>& lines);
    void drawRun(std::u16string_view text, float x, float y, float extraAdvance, float multiplier,
                 float right, float bottom);

    float mLineSpacing = 0;
    float mColor[4] = {1, 1, 1, 1};
    KAlphaMode mAlphaMode = KAlphaMode::Normal;
};

namespace kit {

// Decodes the UTF-16 code point at `i` and moves `i` past it; a lone surrogate reads as itself.
char32_t NextCodePoint(std::u16string_view text, size_t& i);

} // namespace kit
