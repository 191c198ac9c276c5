#pragma once
// Glyph shapes from a TrueType file on the system (the Debian DejaVu and Liberation fonts),
// rendered by FreeType at one pixel size into 8-bit coverage masks. The content generator cuts
// the image fonts from them and writes titles onto its pictures with them.
#include "tools/content/Canvas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace contentgen {

struct Glyph {
    int width = 0;  // of the mask
    int height = 0; // of the mask
    int left = 0;   // from the pen position to the mask's left edge
    int top = 0;    // from the baseline up to the mask's top edge
    int advance = 0;
    std::vector<uint8_t> coverage; // width × height, row by row
};

class GlyphRenderer {
public:
    // The first of the files that opens is used; `ok()` tells whether any did.
    GlyphRenderer(const std::vector<std::string>& fontFiles, int pixelSize);
    ~GlyphRenderer();
    GlyphRenderer(const GlyphRenderer&) = delete;
    GlyphRenderer& operator=(const GlyphRenderer&) = delete;

    bool ok() const;
    const std::string& fontFile() const { return mFontFile; }
    int ascent() const { return mAscent; }
    int descent() const { return mDescent; }

    Glyph Render(char32_t c) const;
    // The kerning of the pair in whole pixels (0 when the font has none).
    int Kerning(char32_t left, char32_t right) const;

    // Width of an ASCII/UTF-8 line with kerning.
    int MeasureText(std::string_view text) const;
    // Draws a line with its baseline at y; returns the pen position after it.
    int DrawText(Canvas& canvas, int x, int baseline, std::string_view text, uint32_t color) const;
    // Centred on cx.
    void DrawTextCentered(Canvas& canvas, int cx, int baseline, std::string_view text, uint32_t color) const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
    std::string mFontFile;
    int mAscent = 0;
    int mDescent = 0;
};

// The text broken into lines no wider than `width` at the spaces, a word at a time, the way the
// game wraps its texts into a box; a word wider than the box stands on a line of its own.
std::vector<std::string> WrapWords(const GlyphRenderer& face, std::string_view text, int width);

// A text as it was drawn, kept while a text log is set, for the checks of the generated pictures:
// where its ink went (unclipped, right and bottom exclusive), the box it belongs in (the canvas, or
// the innermost `TextBox` on that canvas), and how well it stands out from the ground it was drawn
// on: the contrast ratio (relative luminance, as for web text) of each strongly inked pixel against
// the same pixel before, the lowest fifth's bound. Ground less than half opaque is not measured.
struct DrawnText {
    const Canvas* canvas = nullptr;
    int canvasWidth = 0, canvasHeight = 0;
    std::string text;
    int left = 0, top = 0, right = 0, bottom = 0;
    int boxLeft = 0, boxTop = 0, boxRight = 0, boxBottom = 0;
    double contrast = 0;
    int measured = 0;   // strongly inked pixels on opaque ground
    int seeThrough = 0; // strongly inked pixels on ground less than half opaque
};

// Texts drawn from now on are appended to `log`; null stops it.
void SetTextLog(std::vector<DrawnText>* log);

// A text's shadow: drawn, but not a text of its own in the log.
class ShadowDrawing {
public:
    ShadowDrawing();
    ~ShadowDrawing();
    ShadowDrawing(const ShadowDrawing&) = delete;
    ShadowDrawing& operator=(const ShadowDrawing&) = delete;

private:
    std::vector<DrawnText>* mLog;
};

// The contrast ratio of two opaque colours, 1 to 21.
double ContrastRatio(uint32_t a, uint32_t b);

// While it lives, texts drawn on the canvas belong inside the box (canvas pixels).
class TextBox {
public:
    TextBox(const Canvas& canvas, int x, int y, int width, int height);
    ~TextBox();
    TextBox(const TextBox&) = delete;
    TextBox& operator=(const TextBox&) = delete;
};

// A line centred on cx over a rounded plate that reaches `pad` pixels round it, so that it reads
// on any ground.
void DrawTextOnPlate(Canvas& canvas, const GlyphRenderer& face, int cx, int baseline, std::string_view text,
                     uint32_t color, uint32_t plate, int pad = 6);

// The text in the font at the largest size from `largest` down to 8 pixels at which its words,
// wrapped, fit the box; its lines centred in the box, which is its `TextBox` while it is drawn.
void DrawTextInBox(Canvas& canvas, const std::vector<std::string>& fontFiles, int largest, int x, int y,
                   int width, int height, std::string_view text, uint32_t color);

// The system font files, each with its fallbacks.
std::vector<std::string> SansFont();
std::vector<std::string> SansBoldFont();
std::vector<std::string> SerifFont();
std::vector<std::string> SerifBoldFont();
std::vector<std::string> SerifItalicFont();

} // namespace contentgen
