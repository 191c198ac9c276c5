#include "tools/content/GlyphRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace contentgen {

struct GlyphRenderer::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

namespace {

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";
const std::string kLiberation = "/usr/share/fonts/truetype/liberation2/";

// 26.6 fixed point to whole pixels, rounded.
int Pixels(long v) {
    return static_cast<int>((v + 32) >> 6);
}

} // namespace

std::vector<std::string> SansFont() {
    return {kDejaVu + "DejaVuSans.ttf", kLiberation + "LiberationSans-Regular.ttf"};
}
std::vector<std::string> SansBoldFont() {
    return {kDejaVu + "DejaVuSans-Bold.ttf", kLiberation + "LiberationSans-Bold.ttf"};
}
std::vector<std::string> SerifFont() {
    return {kDejaVu + "DejaVuSerif.ttf", kLiberation + "LiberationSerif-Regular.ttf"};
}
std::vector<std::string> SerifBoldFont() {
    return {kDejaVu + "DejaVuSerif-Bold.ttf", kLiberation + "LiberationSerif-Bold.ttf"};
}
std::vector<std::string> SerifItalicFont() {
    return {kLiberation + "LiberationSerif-Italic.ttf", kDejaVu + "DejaVuSerif.ttf"};
}

GlyphRenderer::GlyphRenderer(const std::vector<std::string>& fontFiles, int pixelSize)
    : mImpl(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&mImpl->library) != 0) {
        mImpl->library = nullptr;
        return;
    }
    for (const std::string& file : fontFiles) {
        if (FT_New_Face(mImpl->library, file.c_str(), 0, &mImpl->face) == 0) {
            mFontFile = file;
            break;
        }
        mImpl->face = nullptr;
    }
    if (!mImpl->face) return;
    FT_Set_Pixel_Sizes(mImpl->face, 0, static_cast<FT_UInt>(pixelSize));
    mAscent = Pixels(mImpl->face->size->metrics.ascender);
    mDescent = -Pixels(mImpl->face->size->metrics.descender);
}

GlyphRenderer::~GlyphRenderer() {
    if (mImpl->face) FT_Done_Face(mImpl->face);
    if (mImpl->library) FT_Done_FreeType(mImpl->library);
}

bool GlyphRenderer::ok() const {
    return mImpl->face != nullptr;
}

Glyph GlyphRenderer::Render(char32_t c) const {
    Glyph g;
    if (!ok()) return g;
    FT_Face face = mImpl->face;
    if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return g;
    const FT_Bitmap& bm = face->glyph->bitmap;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.left = face->glyph->bitmap_left;
    g.top = face->glyph->bitmap_top;
    g.advance = Pixels(face->glyph->advance.x);
    g.coverage.resize(static_cast<size_t>(g.width) * g.height);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            g.coverage[static_cast<size_t>(y) * g.width + x] = bm.buffer[y * bm.pitch + x];
    return g;
}

int GlyphRenderer::Kerning(char32_t left, char32_t right) const {
    if (!ok() || !FT_HAS_KERNING(mImpl->face)) return 0;
    FT_Vector k{};
    FT_Get_Kerning(mImpl->face, FT_Get_Char_Index(mImpl->face, left), FT_Get_Char_Index(mImpl->face, right),
                   FT_KERNING_DEFAULT, &k);
    return Pixels(k.x);
}

int GlyphRenderer::MeasureText(std::string_view text) const {
    int pen = 0;
    char32_t prev = 0;
    for (unsigned char ch : text) {
        if (prev) pen += Kerning(prev, ch);
        pen += Render(ch).advance;
        prev = ch;
    }
    return pen;
}

int GlyphRenderer::DrawText(Canvas& canvas, int x, int baseline, std::string_view text,
                            uint32_t color) const {
    int pen = x;
    char32_t prev = 0;
    for (unsigned char ch : text) {
        if (prev) pen += Kerning(prev, ch);
        Glyph g = Render(ch);
        canvas.DrawMask(g.coverage, g.width, g.height, pen + g.left, baseline - g.top, color);
        pen += g.advance;
        prev = ch;
    }
    return pen;
}

void GlyphRenderer::DrawTextCentered(Canvas& canvas, int cx, int baseline, std::string_view text,
                                     uint32_t color) const {
    DrawText(canvas, cx - MeasureText(text) / 2, baseline, text, color);
}

std::vector<std::string> WrapWords(const GlyphRenderer& face, std::string_view text, int width) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string word(text.substr(at, end - at));
        at = end + 1;
        if (word.empty()) continue;
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && face.MeasureText(longer) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

} // namespace contentgen
