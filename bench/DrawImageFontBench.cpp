// A paragraph of bitmap-font text (12 lines) drawn into a 1024 × 768 software target: through
// an ImageFont from a descriptor and a glyph image made here, against SDL_RenderCopy of the same
// glyph rectangles from the same texture at places worked out once beforehand.
#include "bench/BenchGlyphs.h"
#include "bench/BenchImages.h"
#include "framework/Graphics.h"
#include "kit/KGraphic.h"
#include "kit/KImageEncoder.h"
#include "kit/KWindow.h"
#include "media/EmberImage.h"
#include "media/ImageFont.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const char16_t* const kLines[] = {
    u"Below the old mill the river turns twice before it reaches the sea,",
    u"and at the second bend a ferryman waits with a flat wooden boat.",
    u"He asks every traveller for one coin and one story; the coins go",
    u"into a clay jar, the stories into a notebook bound in sailcloth.",
    u"Some say he has been collecting them for three hundred years, and",
    u"that the notebook has never run out of pages. Others say the jar",
    u"is the real treasure, since no one has ever seen it emptied. The",
    u"miller's daughter once tried to read the notebook while he slept;",
    u"she found only her own handwriting, telling a story she had not",
    u"yet lived, about a storm, a lantern and a door beneath the water.",
    u"She closed the book, paid her coin twice over, and never spoke of",
    u"it again, though she kept a lantern lit on stormy nights ever after.",
};
constexpr int kLineCount = sizeof(kLines) / sizeof(kLines[0]);
// Lines start 16 pixels apart and cells are 12 high, which leaves 4 pixels between rows. With the
// first line at y = 20, the twelfth starts at 20 + 11 * 16 = 196.
constexpr int kCellW = 8, kCellH = 12, kLineStep = 16;

// The printable characters that need no escaping inside single quotes.
std::string Alphabet() {
    // Of the 95 characters from space to tilde, three are left out and 92 remain, which makes the
    // atlas 92 * 8 = 736 pixels wide. A character's index here is also its cell number in the
    // atlas.
    std::string out;
    for (char c = ' '; c <= '~'; ++c)
        if (c != '\'' && c != '"' && c != '\\') out.push_back(c);
    return out;
}

// One 8 × 12 cell per character in a row, each with its own pattern and soft alpha.
KPicture GlyphAtlas(size_t count) {
    KPicture p;
    p.width = static_cast<int32_t>(count) * kCellW;
    p.height = kCellH;
    p.pixels.resize(static_cast<size_t>(p.width) * p.height);
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x) {
            // The cell number is multiplied into a bit pattern, and the place inside the cell
            // picks the bit that decides between alpha 255 and 96. The remainder by 16 keeps the
            // shift below the word's 32 bits. Cell 0 multiplies to 0, so it is an even 96. In cell
            // 1 the top left pixel tests bit 0, which is set, and gets 255, while its right
            // neighbour tests bit 1 and gets 96.
            uint32_t h = (static_cast<uint32_t>(x / kCellW) * 2654435761u) >> ((x % kCellW + y) % 16);
            uint32_t a = (h & 1) ? 255 : 96;
            p.pixels[static_cast<size_t>(y) * p.width + x] = (a << 24) | 0xFFFFFFu;
        }
    return p;
}

struct FontScene {
    FontScene() {
        window.createOffscreen(1024, 768);
        Ember::Graphics::SetScreenSize(1024, 768);
        const std::string alphabet = Alphabet();
        std::string png;
        kit::EncodePng(GlyphAtlas(alphabet.size()), true, png);
        dir.write("glyphs.png", png);
        std::string chars, widths, advances;
        // The three lists grow in step, one entry per character, because the descriptor matches
        // them by position. Every cell is 8 wide, but the advances cycle through 6, 7, 8 and 9, so
        // the places of the glyphs depend on the text and not on a fixed pitch.
        for (size_t i = 0; i < alphabet.size(); ++i) {
            chars.append(" '").push_back(alphabet[i]);
            chars.push_back('\'');
            widths.append(" ").append(std::to_string(kCellW));
            advances.append(" ").append(std::to_string(6 + static_cast<int>(i % 4)));
        }
        std::string descriptor = "SetDefaultPointSize 12;\n";
        // CELLS is defined before the LayerSetImageMap statement that uses it, and the layer Main
        // is created before the statements that set it up.
        descriptor.append("CreateHorzSpanRectList CELLS (0 0 0 12) (").append(widths).append(");\n");
        // The picture is named without a folder; glyphs.png and font.txt are written into the same
        // folder.
        descriptor.append("CreateLayer Main; LayerSetImage Main 'glyphs.png'; LayerSetAscent Main 10;\n");
        descriptor.append("LayerSetImageMap Main (").append(chars).append(") CELLS;\n");
        descriptor.append("LayerSetCharWidths Main (")
            .append(chars)
            .append(") (")
            .append(advances)
            .append(");\n");
        font = std::make_unique<Ember::ImageFont>(nullptr, dir.write("font.txt", descriptor));
        // The raw side: each glyph's rectangle and place, as the font lays them out.
        const Ember::ActiveFontLayer& layer = *font->GetActiveLayers().at(0);
        // The texture belongs to the font's layer and is only borrowed here, so it must not be
        // destroyed by the scene and is good only while the font lives.
        atlas = layer.GetImage()->GetTexture()->texture();
        Ember::Graphics g;
        for (int line = 0; line < kLineCount; ++line) {
            std::vector<Ember::Rect> rects;
            std::u16string text = kLines[line];
            // The font itself reports where it puts the glyphs, so the raw side need not repeat
            // its layout rules. This runs in the constructor, outside the timed loops.
            font->RenderString(g, 20, 20 + line * kLineStep, text, Ember::Color{255, 255, 255, 255},
                               Ember::Rect{}, &rects);
            for (size_t i = 0; i < rects.size(); ++i) {
                const Ember::Rect* s = layer.GetGlyphRect(text[i]);
                sources.push_back(SDL_Rect{s->x, s->y, s->width, s->height});
                places.push_back(SDL_Rect{rects[i].x, rects[i].y, rects[i].width, rects[i].height});
            }
        }
    }
    KWindow window;
    bench::BenchDir dir;
    // Declared after the window and the folder, so it is destroyed before either of them.
    std::unique_ptr<Ember::ImageFont> font;
    SDL_Texture* atlas = nullptr;
    // Entry i of one belongs to entry i of the other, so the two must grow together: the copying
    // loop uses one index for both.
    std::vector<SDL_Rect> sources, places;
};

void DrawImageFontText_Engine(benchmark::State& state) {
    FontScene s;
    Ember::Graphics g;
    // White leaves the glyph colours as they are, matching the colour and alpha of 255 that the
    // raw side sets on the atlas.
    g.SetColor(Ember::Color{255, 255, 255, 255});
    for (auto _ : state) {
        for (int line = 0; line < kLineCount; ++line)
            s.font->DrawStringUsingGraphics(g, 20, 20 + line * kLineStep, kLines[line]);
        SDL_RenderFlush(s.window.renderer());
    }
    // Counted from the raw side's list, so both benchmarks report the same number of glyphs.
    state.counters["glyphs"] = static_cast<double>(s.places.size());
}

void DrawImageFontText_Raw(benchmark::State& state) {
    FontScene s;
    // The scale mode is passed explicitly, since leaving it out would keep whatever mode the
    // texture already has.
    bench::RunRawGlyphCopies(state, s.window.renderer(), s.atlas, s.sources, s.places, SDL_ScaleModeNearest);
}

} // namespace

BENCHMARK(DrawImageFontText_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawImageFontText_Raw)->Unit(benchmark::kMicrosecond);
