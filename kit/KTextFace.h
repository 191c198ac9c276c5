#pragma once
// A text face of the kit: measures and draws single lines and wrapped paragraphs of UTF-16 text
// in a colour, with normal or additive blending. The two faces, the bitmap face (KText) and the
// TrueType face (KTrueText), differ only in where a character's glyph comes from; laying out
// lines, wrapping, justification and clipping are shared here.
//
// A line of text is placed by its top-left corner. Lines of a paragraph follow each other at
// the face's height plus its line spacing.
#include "kit/KGraphic.h"

#include <cstdint>
#include <string>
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
    // Called before glyphs are drawn: faces that make glyph pictures lazily (in getGlyph) bring
    // their textures up to date here.
    virtual void updateTextures() {}
    // Faces call this whenever a character's glyph, advance or kerning may have changed (another
    // size, page or table), so that no line laid out before is reused.
    void glyphsChanged() { ++mGeneration; }

private:
    struct Line {
        size_t begin = 0, end = 0;
    };
    struct PlacedGlyph {
        Glyph glyph;
        float pen = 0; // before the glyph, from the line's start
        // Where the picture lands from the line's top-left when drawn unscaled.
        float x = 0, y = 0;
        bool wholeSource = false; // the source rectangle lies on whole pixels
    };
    // A line laid out: the same texts are measured and drawn frame after frame (and a text is
    // usually measured just before it is drawn), so recent lines keep their glyphs and each
    // character is looked up once rather than on every draw.
    struct LaidOutLine {
        uint64_t hash = 0;
        unsigned generation = 0;
        uint64_t lastUse = 0; // 0: empty
        float extraAdvance = 0;
        std::u16string text;
        std::vector<PlacedGlyph> glyphs;
        float width = 0;
    };
    static constexpr size_t kLaidOutLines = 64;
    const LaidOutLine& layoutLine(std::u16string_view text, float extraAdvance);
    void layout(std::u16string_view text, float width, std::vector<Line>& lines);
    void drawRun(std::u16string_view text, float x, float y, float extraAdvance, float multiplier,
                 float right, float bottom);
    void flushRects(KGraphic* texture);

    float mLineSpacing = 0;
    float mColor[4] = {1, 1, 1, 1};
    KAlphaMode mAlphaMode = KAlphaMode::Normal;
    unsigned mGeneration = 0;
    uint64_t mUses = 0;
    std::vector<LaidOutLine> mLines;
    size_t mLastLine = 0;
    // Glyph rectangles of one texture waiting to be drawn.
    std::vector<KRectBlit> mRects;
};

namespace kit {

// Decodes the UTF-16 code point at `i` and moves `i` past it; a lone surrogate reads as itself.
char32_t NextCodePoint(std::u16string_view text, size_t& i);

} // namespace kit
