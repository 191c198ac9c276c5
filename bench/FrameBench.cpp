// One full pass of the application: an update and a frame of a widget tree holding a 1024 × 768
// background and 60 image widgets of 128 × 128 with alpha, drawn into the off-screen target,
// copied to the screen and flipped; against the same drawing done with SDL directly on the same
// renderer and textures (target texture, copies, present).
#include "BenchImages.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Widget.h"
#include "framework/WidgetManager.h"
#include "kit/KGraphic.h"
#include "kit/KWindow.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kImages = 60;
long gDraws = 0;

// Draws its picture at its place; the image widgets of this benchmark.
class PictureWidget : public Ember::Widget {
public:
    explicit PictureWidget(KGraphic* picture) : picture(picture) {}
    void Draw(Ember::Graphics& g) override {
        ++gDraws;
        float x = g.GetTranslateX(), y = g.GetTranslateY();
        picture->blitRect(0, 0, picture->getWidth(), picture->getHeight(), x, y);
    }
    KGraphic* picture;
};

// The scene's background; the scene moves, so it is redrawn (with its children) every update.
class BackgroundWidget : public PictureWidget {
public:
    using PictureWidget::PictureWidget;
    void Update() override {
        PictureWidget::Update();
        MarkDirty();
    }
};

// The application's pass, opened up for the benchmark.
class BenchApp : public Ember::EmberAppBase {
public:
    BenchApp() {
        SetSize(1024, 768);
        mIsWindowed = true;
        mWaitForVSync = false;
        mAutoStartLoadingThread = false;
    }
    void Pass() {
        UpdateApp();
        DrawApp(*GetGraphics());
        int lastTime = 0;
        double accumulator = 0;
        PresentFrame(lastTime, accumulator);
    }
};

struct FrameScene {
    FrameScene() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // A private runtime folder keeps the single-instance lock away from a running game.
        setenv("XDG_RUNTIME_DIR", runtime.path.c_str(), 1);
        app = std::make_unique<BenchApp>();
        ok = app->Init();
        if (!ok) return;
        textures.Make();
        root = std::make_unique<BackgroundWidget>(&textures.background);
        root->Resize(0, 0, 1024, 768);
        for (int i = 0; i < kImages; ++i) {
            auto w = std::make_unique<PictureWidget>(&textures.Sprite(i));
            auto [x, y] = bench::SceneTextures::Place(i);
            w->Resize(x, y, 128, 128);
            root->AddWidget(w.get());
            images.push_back(std::move(w));
        }
        app->GetWidgetManager()->AddWidget(root.get());
    }
    ~FrameScene() {
        if (ok) app->GetWidgetManager()->RemoveWidget(root.get());
        for (auto& w : images)
            root->RemoveWidget(w.get());
        images.clear();
        root.reset();
        textures.sprites.clear();
        textures.background.freePicture();
        app.reset();
    }

    bench::BenchDir runtime;
    std::unique_ptr<BenchApp> app;
    bool ok = false;
    bench::SceneTextures textures;
    std::unique_ptr<BackgroundWidget> root;
    std::vector<std::unique_ptr<PictureWidget>> images;
};

void Frame_Engine(benchmark::State& state) {
    FrameScene s;
    if (!s.ok) {
        state.SkipWithError("no window");
        return;
    }
    gDraws = 0;
    for (auto _ : state)
        s.app->Pass();
    // 61 when every widget was drawn in every pass.
    state.counters["widgets_drawn"] = static_cast<double>(gDraws) / static_cast<double>(state.iterations());
}

void Frame_Raw(benchmark::State& state) {
    FrameScene s;
    if (!s.ok) {
        state.SkipWithError("no window");
        return;
    }
    SDL_Renderer* renderer = s.app->GetWindow()->renderer();
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1024, 768);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(s.textures.background.texture(), SDL_BLENDMODE_NONE);
    for (auto& sprite : s.textures.sprites)
        SDL_SetTextureBlendMode(sprite->texture(), SDL_BLENDMODE_BLEND);
    // The kit keeps its own target bound between frames; the raw loop binds its own.
    s.app->GetWindow()->bindTarget(nullptr);
    for (auto _ : state) {
        SDL_SetRenderTarget(renderer, target);
        SDL_RenderCopy(renderer, s.textures.background.texture(), nullptr, nullptr);
        for (int i = 0; i < kImages; ++i) {
            auto [x, y] = bench::SceneTextures::Place(i);
            SDL_Rect dst{x, y, 128, 128};
            SDL_RenderCopy(renderer, s.textures.Sprite(i).texture(), nullptr, &dst);
        }
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, target, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(target);
    Ember::gOffscreenImage->GetTexture()->beginRenderToTarget();
}

} // namespace

BENCHMARK(Frame_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(Frame_Raw)->Unit(benchmark::kMicrosecond);
