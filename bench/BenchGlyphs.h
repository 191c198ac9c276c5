#pragma once
// The raw side of the text benchmarks: glyph rectangles of one atlas copied with SDL_RenderCopy
// at places worked out beforehand, white and opaque, as the engine draws them.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

namespace bench {

inline void RunRawGlyphCopies(benchmark::State& state, SDL_Renderer* renderer, SDL_Texture* atlas,
                              const std::vector<SDL_Rect>& sources, const std::vector<SDL_Rect>& places,
                              std::optional<SDL_ScaleMode> scaleMode = std::nullopt) {
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(atlas, 255, 255, 255);
    SDL_SetTextureAlphaMod(atlas, 255);
    if (scaleMode) SDL_SetTextureScaleMode(atlas, *scaleMode);
    for (auto _ : state) {
        for (size_t i = 0; i < places.size(); ++i)
            SDL_RenderCopy(renderer, atlas, &sources[i], &places[i]);
        SDL_RenderFlush(renderer);
    }
    state.counters["glyphs"] = static_cast<double>(places.size());
}

} // namespace bench
