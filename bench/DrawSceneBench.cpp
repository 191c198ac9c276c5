// One frame of a scene: a 1024 × 768 background and 60 sprites of 128 × 128 with alpha, drawn
// into a 1024 × 768 software target, through the kit's textures against SDL_RenderCopy on the
// same SDL textures.
#include "BenchImages.h"

#include "kit/KGraphic.h"
#include "kit/KWindow.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The sprites take the four textures in turn, so each texture is drawn 15 times a frame.
constexpr int kSprites = 60;

struct Scene {
    Scene() {
        // The window comes first because the textures are made on the current window.
        window.createOffscreen(1024, 768);
        textures.Make();
        for (int i = 0; i < kSprites; ++i) {
            auto [x, y] = bench::SceneTextures::Place(i);
            positions.push_back({x, y});
        }
    }
    KWindow window;
    bench::SceneTextures textures;
    // These two references only shorten the names. Members are initialised in the order they are
    // declared, so they must stay below textures.
    KGraphic& background = textures.background;
    std::vector<std::unique_ptr<KGraphic>>& sprites = textures.sprites;
    std::vector<SDL_Point> positions;
};

void DrawScene_Engine(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        s.background.blitRect(0, 0, 1024, 768, 0, 0);
        for (int i = 0; i < kSprites; ++i) {
            const float x = static_cast<float>(s.positions[i].x), y = static_cast<float>(s.positions[i].y);
            // Corners go clockwise from the top left, x before y, and both arrays must keep the
            // same order or the picture would be turned or mirrored. Sprite 10, placed at (74,
            // 610), reaches to (202, 738), so it is drawn at its own size.
            const float src[8] = {0, 0, 128, 0, 128, 128, 0, 128};
            const float dst[8] = {x, y, x + 128, y, x + 128, y + 128, x, y + 128};
            s.sprites[i % s.sprites.size()]->blitArbitraryQuad(src, dst);
        }
        SDL_RenderFlush(s.window.renderer());
    }
}

void DrawScene_Raw(benchmark::State& state) {
    Scene s;
    SDL_Renderer* renderer = s.window.renderer();
    // The background is opaque and needs no blending. This state is set once, as nothing in the
    // timed loop changes it.
    SDL_SetTextureBlendMode(s.background.texture(), SDL_BLENDMODE_NONE);
    for (auto& sprite : s.sprites) {
        SDL_SetTextureBlendMode(sprite->texture(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(sprite->texture(), 255, 255, 255);
        SDL_SetTextureAlphaMod(sprite->texture(), 255);
    }
    for (auto _ : state) {
        // Null rectangles mean the whole texture onto the whole target, both 1024 × 768, so
        // nothing is scaled.
        SDL_RenderCopy(renderer, s.background.texture(), nullptr, nullptr);
        for (int i = 0; i < kSprites; ++i) {
            SDL_Rect dst{s.positions[i].x, s.positions[i].y, 128, 128};
            SDL_RenderCopy(renderer, s.sprites[i % s.sprites.size()]->texture(), nullptr, &dst);
        }
        // The queued copies are carried out here, inside the timed part, as on the engine side.
        SDL_RenderFlush(renderer);
    }
}

} // namespace

BENCHMARK(DrawScene_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawScene_Raw)->Unit(benchmark::kMicrosecond);
