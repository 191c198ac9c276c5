// A paragraph of TrueType text (12 lines at 16 pixels) drawn into a 1024 × 768 software target:
// through Graphics and an EmberFont, against SDL_RenderCopy of the same glyph atlas with the
// glyph rectangles and pen positions worked out once beforehand.
#include "bench/BenchGlyphs.h"
#include "framework/Graphics.h"
#include "framework/PathUtil.h"
#include "kit/KTrueText.h"
#include "kit/KWindow.h"
#include "media/EmberFont.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const char16_t* const kLines[] = {
    u"The lighthouse keeper of Kaldoran kept a ledger of every ship",
    u"that passed the headland, written in a careful slanted hand.",
    u"Each evening he climbed the hundred and twelve steps, trimmed",
    u"the wick, polished the great lens and wound the clockwork that",
    u"turned it. When storms came in from the west he stayed up all",
    u"night with a pot of tea, counting the seconds between flashes",
    u"and listening for the bell buoy beyond the reef. Nobody in the",
    u"village remembered when he had arrived, or whether he had ever",
    u"left; the children said he had been there before the tower.",
    u"One morning the ledger was found open on the table, its last",
    u"page filled with a single line repeated from top to bottom:",
    u"the light must not go out, the light must not go out, the light.",
};
// Counted from the array, so a line added to or taken from the text changes both benchmarks
// together.
constexpr int kLineCount = sizeof(kLines) / sizeof(kLines[0]);
constexpr int kPixelHeight = 16;

// The scene shared by both benchmarks. Members are destroyed in reverse order, so the font goes
// before the window whose renderer draws its atlas.
struct TextScene {
    TextScene() : font(Ember::GetFontsFolder() + u"arial.ttf") {
        window.createOffscreen(1024, 768);
        Ember::Graphics::SetScreenSize(1024, 768);
        font.SetTrueTypeHeight(kPixelHeight);
        face = font.Prepare();
        const int lineHeight = font.GetHeight();
        // The raw side: each glyph's atlas rectangle and place, as the face lays them out.
        for (int line = 0; line < kLineCount; ++line) {
            std::u16string_view text = kLines[line];
            // The pen stays a float and is rounded only where a glyph is placed, so fractional
            // advances add up along the line without a rounding error growing with them. It starts
            // at 20, the x that the engine side passes to DrawString.
            float pen = 20;
            for (char16_t c : text) {
                KTextFace::Glyph g;
                // A character without a glyph is left out and does not move the pen.
                if (!face->lookupGlyph(c, g)) continue;
                // A glyph with no pixels, such as a space may be, adds no rectangle but still
                // advances the pen below.
                if (g.texture && g.sx2 > g.sx1) {
                    // The raw run gets one texture for its whole list, so the glyphs have to share
                    // one atlas; the last one seen is kept.
                    atlas = g.texture->texture();
                    int x = static_cast<int>(std::round(pen + g.xOffset));
                    int y = 20 + line * lineHeight + static_cast<int>(std::round(g.yOffset));
                    int w = static_cast<int>(g.sx2 - g.sx1), h = static_cast<int>(g.sy2 - g.sy1);
                    // Pushed in pairs: the same index in both vectors belongs to one glyph.
                    sources.push_back(SDL_Rect{static_cast<int>(g.sx1), static_cast<int>(g.sy1), w, h});
                    places.push_back(SDL_Rect{x, y, w, h});
                }
                pen += g.advance;
            }
        }
    }
    KWindow window;
    Ember::EmberFont font;
    KTextFace* face = nullptr;
    SDL_Texture* atlas = nullptr;
    std::vector<SDL_Rect> sources, places;
};

void DrawText_Engine(benchmark::State& state) {
    TextScene s;
    Ember::Graphics g;
    g.SetFont(&s.font);
    g.SetColor(Ember::Color{255, 255, 255, 255});
    const int lineHeight = s.font.GetHeight();
    for (auto _ : state) {
        for (int line = 0; line < kLineCount; ++line)
            g.DrawString(kLines[line], 20, 20 + line * lineHeight);
        // SDL may queue draw calls, so without the flush an iteration could end before its glyphs
        // are drawn.
        SDL_RenderFlush(s.window.renderer());
    }
    // Taken from the raw plan: glyphs with pixels, not characters.
    state.counters["glyphs"] = static_cast<double>(s.places.size());
}

void DrawText_Raw(benchmark::State& state) {
    TextScene s;
    bench::RunRawGlyphCopies(state, s.window.renderer(), s.atlas, s.sources, s.places);
}

} // namespace

BENCHMARK(DrawText_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawText_Raw)->Unit(benchmark::kMicrosecond);
