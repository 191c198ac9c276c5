// One frame of a board: a 1024 × 768 background and 60 scene objects of 128 × 128 with alpha (10
// of them animated by four cells, 5 fading out and in again), updated and drawn through the
// board's render layers into a 1024 × 768 software target; against the same textures copied with
// SDL directly at places worked out beforehand (the cell and the fade alpha of each animated
// object taken as the engine side shows them).
#include "bench/BenchImages.h"
#include "framework/Graphics.h"
#include "game/WorldHost.h"
#include "kit/KGraphic.h"
#include "kit/KWindow.h"
#include "media/EmberImage.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/DrawableObject.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kObjects = 60;
// The counts split the objects by index: 0 to 9 show cells, 10 to 14 fade, and 15 to 59 stay
// still.
constexpr int kCellObjects = 10;
constexpr int kFadingObjects = 5;
constexpr int kCells = 4;

std::unique_ptr<Ember::EmberImage> ImageOf(const KPicture& p) {
    auto image = std::make_unique<Ember::EmberImage>();
    image->SetPixels(p.pixels.data(), p.width, p.height);
    return image;
}

// Four sprites side by side: the cells of an animated object.
KPicture CellStrip() {
    KPicture strip;
    strip.width = 128 * kCells;
    strip.height = 128;
    strip.pixels.resize(static_cast<size_t>(strip.width) * strip.height);
    for (int c = 0; c < kCells; ++c) {
        const KPicture s = bench::MakeSprite(128, 0x00FFFFFFu & (0x2050F0u * (c + 3)));
        // Cell c starts 128 * c pixels into each row of the 512-pixel strip. Pixel (5, 2) of cell
        // 3, for example, lands at 2 * 512 + 3 * 128 + 5 = 1413.
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                strip.pixels[static_cast<size_t>(y) * strip.width + c * 128 + x] = s.pixels[y * 128 + x];
    }
    return strip;
}

class BenchHost : public Ember::WorldHost {
public:
    Ember::EmberImage* GetImage(const std::string& path, bool fallback, bool hitMask) override {
        // Keys are stored with forward slashes, so a path written with backslashes is turned round
        // before the lookup. An unknown path gives null and no substitute picture, whatever
        // fallback says.
        std::string key = path;
        std::replace(key.begin(), key.end(), '\\', '/');
        auto it = images.find(key);
        return it != images.end() ? it->second.get() : nullptr;
    }
    std::map<std::string, std::unique_ptr<Ember::EmberImage>> images;
};

class BenchBoard : public Ember::CBaseBoard {
public:
    BenchBoard() : CBaseBoard("data/levels/bench.xml") {}
    int GetBoardType() const override { return 1; }
    void Add(std::unique_ptr<Ember::CDrawableObject> object) { mObjects.push_back(std::move(object)); }
};

// Both benchmarks build this same scene, so they start from the same pictures, places and layers.
struct BoardScene {
    BoardScene() {
        window.createOffscreen(1024, 768);
        Ember::Graphics::SetScreenSize(1024, 768);
        Ember::SetWorldHost(&host);
        host.images["images/bench/background"] = ImageOf(bench::MakeBackground(1024, 768));
        for (int i = 0; i < 4; ++i)
            host.images["images/bench/sprite" + std::to_string(i)] =
                ImageOf(bench::MakeSprite(128, 0x00FFFFFFu & (0x3080C0u * (i + 1))));
        auto strip = ImageOf(CellStrip());
        // The strip is one picture of 512 × 128, and this divides it into its four cells. The raw
        // side reads cell n at x = n * 128.
        strip->SetRows(kCells);
        Ember::AnimInfo info;
        info.frameDelay = 0.05f;
        strip->SetAnimInfo(info);
        host.images["images/bench/cells"] = std::move(strip);

        board = std::make_unique<BenchBoard>();
        auto background = std::make_unique<Ember::CDrawableObject>("images/bench/background");
        // The objects use layers 0 to 2, so -100 keeps the background beneath them. The raw side
        // gets the same result by copying the background first.
        background->SetRenderQueue(-100);
        board->Add(std::move(background));
        for (int i = 0; i < kObjects; ++i) {
            const bool cells = i < kCellObjects;
            auto object = std::make_unique<Ember::CDrawableObject>(
                cells ? std::string("images/bench/cells") : "images/bench/sprite" + std::to_string(i % 4));
            // Place wraps the corner so that a whole sprite stays on the target: object 10 gets
            // 970 % 896 = 74 across and 610 % 640 = 610 down.
            auto [x, y] = bench::SceneTextures::Place(i);
            object->SetTopLeft(static_cast<float>(x), static_cast<float>(y));
            object->SetRenderQueue(i % 3);
            // Starting cells run 0, 1, 2, 3, 0 and so on, so the animated objects do not all show
            // the same picture.
            if (cells) object->SetFrame(static_cast<float>(i % kCells), true);
            if (i >= kCellObjects && i < kCellObjects + kFadingObjects) {
                object->SetFadeInAfterFadeOut(true, 0.0f);
                // The first argument runs from 12 for object 10 to 16 for object 14, so no two of
                // the five are given the same fade.
                object->FadeOut(2.0f + i, 0.0f, false);
            }
            // The plain pointer is taken before the move empties the unique_ptr. The board owns
            // the object, so these pointers hold only while the board lives. The background is not
            // listed here; the raw side fetches it from the host by name.
            objects.push_back(object.get());
            board->Add(std::move(object));
        }
        // Every texture is made before timing starts.
        Ember::Graphics g;
        board->Draw(g);
        SDL_RenderFlush(window.renderer());
        // Checked after the draw above, and over the 60 listed objects. If one has no picture,
        // both benchmarks skip instead of timing a partly empty frame.
        ok = std::all_of(objects.begin(), objects.end(), [](auto* o) { return o->image != nullptr; });
    }
    // The destructor body runs before the members go, so the world host is cleared while host
    // still exists. The members then go in reverse order: the board with its objects, the host
    // with its images, and the window last.
    ~BoardScene() { Ember::SetWorldHost(nullptr); }

    KWindow window;
    BenchHost host;
    std::unique_ptr<BenchBoard> board;
    std::vector<Ember::CDrawableObject*> objects;
    bool ok = false;
};


void BoardFrame_Engine(benchmark::State& state) {
    BoardScene s;
    if (!s.ok) {
        state.SkipWithError("no images");
        return;
    }
    Ember::Graphics g;
    for (auto _ : state) {
        s.board->Update();
        s.board->Draw(g);
        // SDL queues draw commands, so without the flush the loop would time mostly the queueing
        // and not the pixels written.
        SDL_RenderFlush(s.window.renderer());
    }
}

void BoardFrame_Raw(benchmark::State& state) {
    BoardScene s;
    if (!s.ok) {
        state.SkipWithError("no images");
        return;
    }
    SDL_Renderer* renderer = s.window.renderer();
    // What the engine side would draw this frame, worked out once.
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect src;
        SDL_Rect dst;
        Uint8 alpha;
        int layer;
    };
    std::vector<Copy> copies;
    SDL_Texture* background = s.host.images["images/bench/background"]->GetTexture()->texture();
    // Cell, alpha and place are read once, after the draw made by the scene's constructor. The
    // timed loop repeats that one frame and does not animate.
    for (Ember::CDrawableObject* o : s.objects) {
        const Ember::Rect b = o->GetBounds();
        const int cell = o->GetCellIndex();
        SDL_Texture* texture = o->image->GetTexture()->texture();
        copies.push_back(Copy{texture, SDL_Rect{cell * 128, 0, 128, 128}, SDL_Rect{b.x, b.y, 128, 128},
                              static_cast<Uint8>(o->GetAlpha()), o->GetRenderQueue()});
    }
    // The sort must be stable: objects of one layer keep the order they were added in, which
    // decides which sprite covers another. Layer 0 holds objects 0, 3, 6 and so on, in that order.
    std::stable_sort(copies.begin(), copies.end(),
                     [](const Copy& a, const Copy& b) { return a.layer < b.layer; });
    for (auto _ : state) {
        SDL_SetTextureBlendMode(background, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer, background, nullptr, nullptr);
        for (const Copy& c : copies) {
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            // Alpha belongs to the texture, and several objects share one. Objects 10 and 22 both
            // use sprite 2 in layer 1, so without this line the still object 22 would be drawn
            // with the alpha of the fading object 10.
            SDL_SetTextureAlphaMod(c.texture, c.alpha);
            SDL_RenderCopy(renderer, c.texture, &c.src, &c.dst);
        }
        SDL_RenderFlush(renderer);
    }
}

} // namespace

BENCHMARK(BoardFrame_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BoardFrame_Raw)->Unit(benchmark::kMicrosecond);
