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

// The system font files, each with its fallbacks.
std::vector<std::string> SansFont();
std::vector<std::string> SansBoldFont();
std::vector<std::string> SerifFont();
std::vector<std::string> SerifBoldFont();
std::vector<std::string> SerifItalicFont();

} // namespace contentgen
