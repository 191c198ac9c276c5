/*
 * Turns font styles into a glyph image plus descriptor text, and holds the table of the game's
 * styles. Make renders each character, gives every mask a cell, lets Pack place the cells, and
 * only then draws, since the image height is known after packing. Character lists, widths,
 * rectangles and offsets are parallel lists tied together by index, in the order
 * ImageFontCharacters gives. The descriptor text is built from small string helpers, with the
 * defines written before the layer commands that name them.
 */
#include "tools/content/ImageFontMaker.h"

#include "tools/content/GlyphRenderer.h"

#include <algorithm>
#include <cstdio>

namespace contentgen {

namespace {

// The place of one mask in the image and on the text line. The size is set first, rounded up by
// Even, so it can exceed the mask; x and y stay 0 until Pack fills them.
struct Cell {
    int x = 0, y = 0, w = 0, h = 0; // in the glyph image
    int offsetX = 0, offsetY = 0;   // from the pen and the line's top
};

// A glyph's mask grown by `radius` pixels in every direction (round pen).
std::vector<uint8_t> Dilate(const Glyph& g, int radius, int& w, int& h) {
    // The grown mask needs `radius` extra pixels on both sides, so the caller gets the new size
    // back and must shift the glyph's offsets by -radius to keep it in place.
    w = g.width + 2 * radius;
    h = g.height + 2 * radius;
    std::vector<uint8_t> out(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int best = 0;
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    // The added `radius` rounds the pen off less harshly than a strict circle.
                    // With radius 2 the limit is 6, so (2, 1) at 5 counts and only the corners
                    // such as (2, 2) at 8 drop out.
                    if (dx * dx + dy * dy > radius * radius + radius) continue;
                    int sx = x - radius + dx, sy = y - radius + dy;
                    if (sx < 0 || sy < 0 || sx >= g.width || sy >= g.height) continue;
                    // Taking the strongest coverage under the pen, not a sum, keeps the soft edges
                    // of the glyph and cannot overflow a byte.
                    best = std::max<int>(best, g.coverage[static_cast<size_t>(sy) * g.width + sx]);
                }
            }
            out[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(best);
        }
    }
    return out;
}

// Rounds up to an even size of at least 2: 7 gives 8, 8 stays 8, and the 0 of an empty glyph gives
// 2, so a blank such as the space still has a real rectangle.
int Even(int v) {
    return std::max(2, (v + 1) & ~1);
}

// Packs cells of the given sizes left to right in rows; returns the image height.
int Pack(std::vector<Cell>& cells, int imageWidth) {
    constexpr int kGap = 2;
    int x = kGap, y = kGap, rowHeight = 0;
    for (Cell& c : cells) {
        // A cell that would touch the right margin opens a new row below the tallest cell of the
        // row just ended. The gap on all sides keeps neighbours from bleeding into each other when
        // the image is filtered.
        if (x + c.w + kGap > imageWidth) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        c.x = x;
        c.y = y;
        x += c.w + kGap;
        rowHeight = std::max(rowHeight, c.h);
    }
    // Adds the bottom gap and rounds up to a multiple of 4: y 30 with a row 19 high gives 51,
    // which becomes 52.
    return (y + rowHeight + kGap + 3) & ~3;
}

// One character as a descriptor string token.
std::string Quoted(char16_t c) {
    // An apostrophe cannot stand inside single quotes, so it alone is put in double quotes; a
    // backslash is doubled. The cast below relies on the characters being ASCII.
    if (c == u'\'') return "\"'\"";
    if (c == u'\\') return "'\\\\'";
    return std::string("'") + static_cast<char>(c) + "'";
}

// Two decimals without trailing zeros: 0.60 becomes 0.6 and 1.00 becomes 1. The decimal point
// stops the loop, so zeros before it survive and 0.00 ends as 0.
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// A define holding one list, a few entries per line so the file stays readable.
std::string DefineList(const std::string& name, const std::vector<std::string>& items, size_t perLine) {
    std::string out = "Define " + name + " (";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += (i % perLine == 0) ? ",\n    " : ", ";
        out += items[i];
    }
    return out + ");\n";
}

std::vector<std::string> RectTexts(const std::vector<Cell>& cells) {
    std::vector<std::string> out;
    for (const Cell& c : cells)
        out.push_back("(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.w) +
                      ", " + std::to_string(c.h) + ")");
    return out;
}

std::vector<std::string> OffsetTexts(const std::vector<Cell>& cells) {
    std::vector<std::string> out;
    for (const Cell& c : cells)
        out.push_back("(" + std::to_string(c.offsetX) + ", " + std::to_string(c.offsetY) + ")");
    return out;
}

std::string Mult(const double m[4]) {
    return "(" + Number(m[0]) + ", " + Number(m[1]) + ", " + Number(m[2]) + ", " + Number(m[3]) + ")";
}

// The commands of a layer cut from the glyph image: its rectangles and offsets are the defines
// named after the layer; widths and kerning are shared by every layer.
std::string GlyphLayer(const std::string& layer, const std::string& image, const std::string& ascent) {
    // The text refers to Chars, Widths, Kerning and KerningOffsets as well as the layer's own
    // Rects and Offsets, so those names must match the defines Make writes.
    std::string d = "CreateLayer " + layer + ";\n";
    d += "LayerSetImage " + layer + " " + image + ";\n";
    d += "LayerSetAscent " + layer + " " + ascent + ";\n";
    d += "LayerSetImageMap " + layer + " Chars " + layer + "Rects;\n";
    d += "LayerSetCharWidths " + layer + " Chars Widths;\n";
    d += "LayerSetCharOffsets " + layer + " Chars " + layer + "Offsets;\n";
    d += "LayerSetKerningPairs " + layer + " Kerning KerningOffsets;\n";
    return d;
}

// Classic pairs for faces without a kerning table of their own.
const char* const kFallbackPairs[] = {"AV", "VA", "AW", "WA", "AY", "YA", "AT", "TA", "To", "Ta", "Te",
                                      "Ty", "LT", "LV", "LY", "Yo", "Ya", "Vo", "Va", "P.", "F.", "T."};

} // namespace

std::u16string ImageFontCharacters() {
    std::u16string out;
    for (char16_t c = 32; c <= 126; ++c)
        out += c;
    return out;
}

// On failure `out` is left untouched, as the face is checked before anything is stored.
bool ImageFontMaker::Make(const ImageFontStyle& style, MadeImageFont& out) {
    GlyphRenderer face(style.faces, style.pixelSize);
    if (!face.ok()) return false;
    out.faceFile = face.fontFile();
    const std::u16string chars = ImageFontCharacters();
    const int ascent = face.ascent();
    const int lineHeight = ascent + face.descent();

    std::vector<Glyph> glyphs;
    std::vector<Cell> cells; // main cells, then outline cells
    std::vector<std::vector<uint8_t>> outlines;
    for (char16_t c : chars)
        glyphs.push_back(face.Render(c));
    for (const Glyph& g : glyphs) {
        Cell cell;
        cell.w = Even(g.width);
        cell.h = Even(g.height);
        cell.offsetX = g.left;
        // Turns the height above the baseline into a distance from the line's top: ascent 18 and
        // top 13 give 5. An empty glyph has nothing to place and gets 0.
        cell.offsetY = g.width ? ascent - g.top : 0;
        cells.push_back(cell);
    }
    // Outline cells follow the main cells in the same order, so glyph i has its outline at
    // glyphs.size() + i. The drawing and the split into two lists below both depend on this.
    if (style.outline > 0) {
        for (const Glyph& g : glyphs) {
            int w = 0, h = 0;
            outlines.push_back(Dilate(g, style.outline, w, h));
            Cell cell;
            cell.w = Even(w);
            cell.h = Even(h);
            // Moving back by the radius on both axes centres the grown mask on its glyph.
            cell.offsetX = g.left - style.outline;
            cell.offsetY = g.width ? ascent - g.top - style.outline : 0;
            cells.push_back(cell);
        }
    }
    const int imageWidth = style.pixelSize > 20 ? 512 : 256;
    const int imageHeight = Pack(cells, imageWidth);

    // White glyphs keep the label colour the game asks for; a transparent white background keeps
    // filtered edges from darkening.
    Canvas image(imageWidth, imageHeight, Argb(0, 255, 255, 255));
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        const Cell& c = cells[i];
        image.DrawMask(g.coverage, g.width, g.height, c.x, c.y, [&](int row) {
            double t = lineHeight > 0 ? (c.offsetY + row) / double(lineHeight) : 0;
            return MixColor(style.topColor, style.bottomColor, t);
        });
    }
    for (size_t i = 0; i < outlines.size(); ++i) {
        const Cell& c = cells[glyphs.size() + i];
        // Must equal the size Dilate returned, or the mask's rows would be read askew. The outline
        // is drawn white because its colour comes from outlineMult in the descriptor.
        int w = glyphs[i].width + 2 * style.outline, h = glyphs[i].height + 2 * style.outline;
        image.DrawMask(outlines[i], w, h, c.x, c.y, Rgb(255, 255, 255));
    }
    out.image = image;

    std::vector<Cell> mainCells(cells.begin(), cells.begin() + glyphs.size());
    std::vector<Cell> outlineCells(cells.begin() + glyphs.size(), cells.end());
    std::vector<std::string> charTexts, widthTexts;
    for (size_t i = 0; i < chars.size(); ++i) {
        charTexts.push_back(Quoted(chars[i]));
        // The width is the pen's advance, not the cell's width, so the outline layer can share it
        // without spreading the letters.
        widthTexts.push_back(std::to_string(glyphs[i].advance));
    }
    std::vector<std::string> pairs, pairOffsets;
    for (char16_t a : chars) {
        for (char16_t b : chars) {
            // Only letters, full stops and commas are paired, which keeps the kerning list short;
            // pairs with no adjustment are left out too.
            bool letters =
                (std::isalpha(a) || a == '.' || a == ',') && (std::isalpha(b) || b == '.' || b == ',');
            if (!letters) continue;
            int k = face.Kerning(a, b);
            if (k == 0) continue;
            pairs.push_back(std::string("'") + char(a) + char(b) + "'");
            pairOffsets.push_back(std::to_string(k));
        }
    }
    // Reached only when the face gave no kerning at all. Every fallback pair is pulled together by
    // the same amount: 2 pixels at size 26, 1 at size 17.
    if (pairs.empty()) {
        int k = style.pixelSize >= 24 ? -2 : -1;
        for (const char* p : kFallbackPairs) {
            pairs.push_back(std::string("'") + p + "'");
            pairOffsets.push_back(std::to_string(k));
        }
    }
    const std::string size = std::to_string(style.pixelSize);
    const std::string asc = std::to_string(ascent);
    const std::string imageName = "'" + style.image + "'";
    std::string& d = out.descriptorText;
    d = "# Kaldoran image font: " + style.purpose + "\n";
    // Keeps the file name only; with no slash, rfind's npos plus 1 wraps to 0 and the whole string
    // is used.
    d += "# Glyphs of " + face.fontFile().substr(face.fontFile().rfind('/') + 1) + " at " + size +
         " pixels, cut by the content generator.\n\n";
    d += DefineList("Chars", charTexts, 16);
    d += DefineList("Widths", widthTexts, 16);
    d += DefineList("MainRects", RectTexts(mainCells), 6);
    d += DefineList("MainOffsets", OffsetTexts(mainCells), 8);
    d += DefineList("Kerning", pairs, 12);
    d += DefineList("KerningOffsets", pairOffsets, 12);
    if (!outlineCells.empty()) {
        d += DefineList("OutlineRects", RectTexts(outlineCells), 6);
        d += DefineList("OutlineOffsets", OffsetTexts(outlineCells), 8);
    }
    d += "\nSetDefaultPointSize " + size + ";\n\n";
    d += GlyphLayer("Main", imageName, asc);
    if (style.mainMult[0] != 1 || style.mainMult[1] != 1 || style.mainMult[2] != 1 || style.mainMult[3] != 1)
        d += "LayerSetColorMult Main " + Mult(style.mainMult) + ";\n";
    if (style.shadowX || style.shadowY) {
        // Zero colour factors turn the copied glyphs black whatever their gradient, leaving
        // shadowAlpha to set the strength.
        double shadow[4] = {0, 0, 0, style.shadowAlpha};
        d += "\n# A soft drop shadow under the letters.\n";
        d += "CreateLayerFrom Shadow Main;\n";
        d += "LayerSetOffset Shadow (" + std::to_string(style.shadowX) + ", " +
             std::to_string(style.shadowY) + ");\n";
        d += "LayerSetColorMult Shadow " + Mult(shadow) + ";\n";
        d += "LayerSetBaseOrder Shadow -1;\n";
    }
    if (!outlineCells.empty()) {
        d += "\n# A dark rim around the letters.\n";
        d += GlyphLayer("Outline", imageName, asc);
        d += "LayerSetColorMult Outline " + Mult(style.outlineMult) + ";\n";
        d += "LayerSetBaseOrder Outline -2;\n";
    }
    return true;
}

std::vector<ImageFontStyle> GameFontStyles() {
    const uint32_t white = Rgb(255, 255, 255);
    const uint32_t cream = Rgb(255, 248, 228);
    const uint32_t parchment = Rgb(238, 222, 186);
    std::vector<ImageFontStyle> fonts;
    // The reference returned points into `fonts` and is good only until the next call, which may
    // move the vector's storage. Adjust a style right after adding it.
    auto add = [&](const char* descriptor, const char* image, const char* purpose,
                   std::vector<std::string> faces, int size, uint32_t top, uint32_t bottom,
                   int shadow) -> ImageFontStyle& {
        ImageFontStyle s;
        s.descriptor = descriptor;
        s.image = image;
        s.purpose = purpose;
        s.faces = std::move(faces);
        s.pixelSize = size;
        s.topColor = top;
        s.bottomColor = bottom;
        // One value serves both axes, so the shadow falls diagonally; 0 leaves the layer out.
        s.shadowX = s.shadowY = shadow;
        fonts.push_back(s);
        return fonts.back();
    };
    add("fonts/userListFont.txt", "userlistfont.png", "player names in the player dialogs", SansFont(), 17,
        white, cream, 1);
    add("fonts/selectdifficultyfont.txt", "selectdifficultyfont.png", "the difficulty choices", SerifFont(),
        16, cream, parchment, 1);
    add("fonts/itemsTextFont.txt", "itemstextfont.png", "inventory item captions", SansFont(), 15, white,
        cream, 1);
    add("fonts/foundItemsFont.txt", "founditemsfont.png", "found-item and help texts", SerifFont(), 17, white,
        cream, 1);
    add("fonts/simplefont.txt", "simplefont.png", "small labels", SansFont(), 14, white, white, 1);
    ImageFontStyle& buttons = add("fonts/dialogsButtonsFont.txt", "dialogsbuttonsfont.png",
                                  "dialog button labels", SansBoldFont(), 15, white, cream, 1);
    buttons.shadowAlpha = 0.75;
    add("fonts/honamesFont.txt", "honamesfont.png", "names of the hidden objects still to find", SerifFont(),
        18, cream, parchment, 1);
    ImageFontStyle& hidden =
        add("fonts/honamesFontHide.txt", "honamesfont.png", "names of hidden objects that take more than a look (tinted)",
            SerifFont(), 18, cream, parchment, 0);
    // Both entries name the same image, so face, size, colours and outline must stay equal to
    // those of the entry above, or these rectangles would no longer fit it. The shadow may differ,
    // as it lives only in the descriptor. Make does not read this flag and fills in the image
    // regardless.
    hidden.writesImage = false;
    // Set apart by a cool tint rather than by fading, so these names stay as readable as the others.
    hidden.mainMult[0] = 0.74;
    hidden.mainMult[1] = 0.86;
    hidden.mainMult[2] = 1.0;
    hidden.mainMult[3] = 1.0;
    ImageFontStyle& cut = add("fonts/cutScenesFont.txt", "cutscenesfont.png", "cut-scene captions",
                              SerifItalicFont(), 21, white, cream, 2);
    cut.shadowAlpha = 0.8;
    add("fonts/upHelpFont.txt", "uphelpfont.png", "help line, dialog prompts and titles", SansFont(), 17,
        white, cream, 1);
    ImageFontStyle& menu = add("fonts/mainmenufont.txt", "mainmenufont.png", "main menu buttons",
                               SerifBoldFont(), 26, Rgb(255, 240, 184), Rgb(212, 150, 52), 0);
    // Two pixels all round make each outline mask 4 wider and 4 higher than its glyph. The factors
    // below tint the white outline a very dark brown: 255 times 0.16 is about 41 for red.
    menu.outline = 2;
    menu.outlineMult[0] = 0.16;
    menu.outlineMult[1] = 0.09;
    menu.outlineMult[2] = 0.03;
    menu.outlineMult[3] = 0.9;
    add("fonts/tutorialFont.txt", "tutorialfont.png", "tutorial texts", SansFont(), 16, white, cream, 1);
    return fonts;
}

} // namespace contentgen
