/*
 * Loads a font through FreeType and puts lines of text onto a Canvas, one glyph mask after
 * another. Rendering and kerning feed both measuring and drawing, and centring, plates and wrapped
 * boxes are built on those two. Two pieces of state are shared by all renderers: the current text
 * log and the stack of open text boxes. DrawText reads both, so a log, a box or a shadow guard has
 * to be in place before the text is drawn. The log pointer and the stack have no locking, so
 * drawing belongs on one thread.
 */
#include "tools/content/GlyphRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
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
    // 64 units make a pixel, and adding 32 rounds to the nearest: 95 gives 1 and 96 gives 2. A
    // half goes upwards for negative values too, so -96 gives -1.
    return static_cast<int>((v + 32) >> 6);
}

std::vector<DrawnText>* gTextLog = nullptr;

struct OpenBox {
    const Canvas* canvas;
    int x, y, w, h;
};
// Used as a stack: TextBox pushes in its constructor and pops the last entry in its destructor, so
// boxes have to end in the reverse order of their making, as scoped objects do.
std::vector<OpenBox>& OpenBoxes() {
    static std::vector<OpenBox> boxes;
    return boxes;
}

double Luminance(uint32_t argb) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((argb >> 16) & 0xFF) + 0.7152 * channel((argb >> 8) & 0xFF) +
           0.0722 * channel(argb & 0xFF);
}

// Coverage from which a pixel counts as ink.
constexpr int kStrongInk = 160;

} // namespace

void SetTextLog(std::vector<DrawnText>* log) {
    gTextLog = log;
}

// Takes the current log away and keeps it for the destructor. Nested guards work, as the inner one
// saves and restores null; a log set while a guard lives is replaced when the guard ends.
ShadowDrawing::ShadowDrawing() : mLog(gTextLog) {
    gTextLog = nullptr;
}

ShadowDrawing::~ShadowDrawing() {
    gTextLog = mLog;
}

double ContrastRatio(uint32_t a, uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The 0.05 keeps the divisor above zero. White on black gives 1.05 / 0.05 = 21, equal colours
    // give 1, and the order of the two does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TextBox::TextBox(const Canvas& canvas, int x, int y, int width, int height) {
    OpenBoxes().push_back({&canvas, x, y, width, height});
}

TextBox::~TextBox() {
    OpenBoxes().pop_back();
}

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
// Here Liberation comes first, and the fallback is an upright face, not an italic one.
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
        // Null again after a failed try, since ok() and the destructor go by this pointer.
        mImpl->face = nullptr;
    }
    if (!mImpl->face) return;
    // The size has to be set before the metrics are read, as they are scaled to it. A width of 0
    // means the same as the height.
    FT_Set_Pixel_Sizes(mImpl->face, 0, static_cast<FT_UInt>(pixelSize));
    mAscent = Pixels(mImpl->face->size->metrics.ascender);
    mDescent = -Pixels(mImpl->face->size->metrics.descender);
}

GlyphRenderer::~GlyphRenderer() {
    // The face goes before its library: closing the library frees the faces still open in it.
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
    // FreeType's rows are `pitch` bytes apart, which can be more than the width, while `coverage`
    // is packed. The copy is needed because the next load reuses the face's glyph slot.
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
    DrawnText drawn;
    // Reversed extremes, so the first inked pixel sets all four sides. A text without ink, such as
    // blanks, leaves right below left and is not logged.
    drawn.left = drawn.top = 1 << 30;
    drawn.right = drawn.bottom = -(1 << 30);
    std::vector<double> ratios;
    int pen = x;
    char32_t prev = 0;
    for (unsigned char ch : text) {
        if (prev) pen += Kerning(prev, ch);
        Glyph g = Render(ch);
        const int gx = pen + g.left, gy = baseline - g.top;
        std::vector<uint32_t> ground;
        // The ground is saved before the mask is drawn over it. Pixels off the canvas get a 0 so
        // that the indexes still match those of `coverage`.
        if (gTextLog != nullptr)
            for (int row = 0; row < g.height; ++row)
                for (int col = 0; col < g.width; ++col) {
                    const int px = gx + col, py = gy + row;
                    const bool inside = px >= 0 && py >= 0 && px < canvas.width() && py < canvas.height();
                    ground.push_back(inside ? canvas.at(px, py) : 0);
                }
        canvas.DrawMask(g.coverage, g.width, g.height, gx, gy, color);
        if (gTextLog != nullptr)
            for (int row = 0; row < g.height; ++row)
                for (int col = 0; col < g.width; ++col) {
                    const int i = row * g.width + col;
                    if (g.coverage[static_cast<size_t>(i)] == 0) continue;
                    const int px = gx + col, py = gy + row;
                    drawn.left = std::min(drawn.left, px), drawn.right = std::max(drawn.right, px + 1);
                    drawn.top = std::min(drawn.top, py), drawn.bottom = std::max(drawn.bottom, py + 1);
                    // Faintly covered edge pixels are a blend with the ground and would pull the
                    // contrast down, so they count for the ink's bounds only.
                    if (g.coverage[static_cast<size_t>(i)] < kStrongInk) continue;
                    if (px < 0 || py < 0 || px >= canvas.width() || py >= canvas.height()) continue;
                    const uint32_t under = ground[static_cast<size_t>(i)];
                    if ((under >> 24) < 128) {
                        ++drawn.seeThrough;
                        continue;
                    }
                    ratios.push_back(ContrastRatio(canvas.at(px, py), under));
                }
        pen += g.advance;
        prev = ch;
    }
    if (gTextLog != nullptr && drawn.right > drawn.left) {
        drawn.canvas = &canvas;
        drawn.canvasWidth = canvas.width();
        drawn.canvasHeight = canvas.height();
        drawn.text = std::string(text);
        drawn.boxRight = canvas.width();
        drawn.boxBottom = canvas.height();
        for (auto box = OpenBoxes().rbegin(); box != OpenBoxes().rend(); ++box)
            if (box->canvas == &canvas) {
                drawn.boxLeft = box->x, drawn.boxTop = box->y;
                drawn.boxRight = box->x + box->w, drawn.boxBottom = box->y + box->h;
                break;
            }
        drawn.measured = static_cast<int>(ratios.size());
        if (!ratios.empty()) {
            std::sort(ratios.begin(), ratios.end());
            // The ratios run upwards, so of 100 the one at index 20 is taken, with 20 before it;
            // fewer than five give the lowest. With none measured the contrast stays 0.
            drawn.contrast = ratios[ratios.size() / 5];
        }
        gTextLog->push_back(drawn);
    }
    return pen;
}

void GlyphRenderer::DrawTextCentered(Canvas& canvas, int cx, int baseline, std::string_view text,
                                     uint32_t color) const {
    DrawText(canvas, cx - MeasureText(text) / 2, baseline, text, color);
}

void DrawTextOnPlate(Canvas& canvas, const GlyphRenderer& face, int cx, int baseline, std::string_view text,
                     uint32_t color, uint32_t plate, int pad) {
    const int width = face.MeasureText(text);
    // With ascent 19, descent 5 and pad 6 the plate runs from 22 above the baseline to 8 below it.
    // It is drawn first, so it is the ground the text's contrast is measured on.
    canvas.FillRoundRect(cx - width / 2 - pad, baseline - face.ascent() - pad / 2, width + 2 * pad,
                         face.ascent() + face.descent() + pad, pad, plate);
    face.DrawTextCentered(canvas, cx, baseline, text, color);
}

void DrawTextInBox(Canvas& canvas, const std::vector<std::string>& fontFiles, int largest, int x, int y,
                   int width, int height, std::string_view text, uint32_t color) {
    const TextBox box(canvas, x, y, width, height);
    for (int size = largest;; --size) {
        GlyphRenderer face(fontFiles, size);
        const std::vector<std::string> lines = WrapWords(face, text, width);
        // Capitals and the few descenders the labels have sit within the size itself.
        const int lineHeight = size + 2;
        int widest = 0;
        for (const std::string& line : lines)
            widest = std::max(widest, face.MeasureText(line));
        const int tall = static_cast<int>(lines.size()) * lineHeight;
        // At 8 pixels or less the text is drawn even if it does not fit, which also ends the loop.
        if ((widest <= width && tall <= height) || size <= 8) {
            // One line of size 20 in a box 40 high: (40 - 22) / 2 + 17 puts the baseline 26 below
            // the top.
            int baseline = y + (height - tall) / 2 + size * 17 / 20;
            for (const std::string& line : lines) {
                face.DrawTextCentered(canvas, x + width / 2, baseline, line, color);
                baseline += lineHeight;
            }
            return;
        }
    }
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
        // The test for an empty line lets a word wider than the box stand alone without an empty
        // line before it.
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
