// One frame of 40 mesh animations of 64 triangles each (an 8 × 4 grid of quads rippling over
// three keyframes) drawn into a 1024 × 768 software target from a 128 × 128 picture: through
// CMeshAnimation (advanced, interpolated, built and drawn through Graphics) against
// SDL_RenderGeometry of the same vertices worked out once beforehand.
#include "bench/BenchImages.h"
#include "framework/Graphics.h"
#include "framework/GraphicsImage.h"
#include "kit/KFile.h"
#include "kit/KGraphic.h"
#include "kit/KWindow.h"
#include "scene/animation/MeshAnimation.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMeshes = 40;
constexpr int kColumns = 8, kRows = 4; // quads: 64 triangles
constexpr int kKeyframes = 3;

class PictureImage : public Ember::GraphicsImage {
public:
    explicit PictureImage(const KPicture& p) : mSize(p.width) {
        mTexture.makePictureFromArray(p.pixels.data(), p.width, p.height, true);
    }
    KGraphic* GetTexture() override { return &mTexture; }
    int32_t GetWidth() const override { return mSize; }
    int32_t GetHeight() const override { return mSize; }
    bool GetNoFilter() const override { return false; }
    void GetCellRect(Ember::Rect& out, int32_t, int32_t) const override {
        out = Ember::Rect{0, 0, mSize, mSize};
    }
    void GetAnimCellRect(Ember::Rect& out, int32_t) const override { out = Ember::Rect{0, 0, mSize, mSize}; }

private:
    KGraphic mTexture;
    int32_t mSize;
};

// The ".anm" text: each keyframe shifts the grid points a little, as a ripple would (none of the
// quads stays axis-aligned, which the software renderer would draw as a plain copy).
std::string RippleText() {
    std::string t = std::to_string(kKeyframes - 1) + "\n15\n";
    for (int k = 0; k < kKeyframes; ++k)
        t += "0 0\n";
    t += std::to_string(kColumns * kRows * 2) + "\n";
    auto corners = [](int c, int r) {
        // Two triangles per quad, three corners each, as grid points.
        return std::vector<std::pair<int, int>>{{c, r}, {c + 1, r},     {c + 1, r + 1},
                                                {c, r}, {c + 1, r + 1}, {c, r + 1}};
    };
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            for (auto [x, y] : corners(c, r))
                t += std::to_string(static_cast<float>(x) / kColumns) + " " +
                     std::to_string(static_cast<float>(y) / kRows) + "\n";
    for (int k = 0; k < kKeyframes; ++k)
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                for (auto [x, y] : corners(c, r)) {
                    const float wobble = (x % 2 == 0 ? 1.0f : -1.0f) * static_cast<float>(k + 1) * 0.002f;
                    // A grid of 128 × 96 pixels: 0.125 of the screen across, 0.125 down.
                    t += std::to_string(x * 0.125f / kColumns + wobble) + " " +
                         std::to_string(y * 0.125f / kRows - wobble) + "\n";
                }
    return t;
}

struct Scene {
    Scene() {
        ::setenv("XDG_CACHE_HOME", dir.path.c_str(), 1);
        kit::SetDataRoot(dir.path.string());
        std::filesystem::create_directories(dir.path / "data");
        dir.write("data/ripple.anm", RippleText());
        window.createOffscreen(1024, 768);
        Ember::Graphics::SetScreenSize(1024, 768);
        image = std::make_unique<PictureImage>(bench::MakeSprite(128, 0x3080C0u));
        for (int i = 0; i < kMeshes; ++i) {
            auto a = std::make_unique<Ember::CMeshAnimation>("data/ripple.anm");
            auto [x, y] = bench::SceneTextures::Place(i);
            a->SetAnchor(static_cast<float>(x), static_cast<float>(y));
            a->SetFrame(static_cast<float>(i % 20) * 0.1f);
            animations.push_back(std::move(a));
        }
        // The raw side draws what the engine side builds: the same vertices, converted once.
        for (auto& a : animations) {
            std::vector<SDL_Vertex> v;
            const Ember::TriVertex(*tris)[3] = a->GetVertices();
            for (int t = 0; t < a->GetTriangleCount(); ++t)
                for (int c = 0; c < 3; ++c)
                    v.push_back(SDL_Vertex{
                        {tris[t][c].x, tris[t][c].y}, {255, 255, 255, 255}, {tris[t][c].u, tris[t][c].v}});
            raw.push_back(std::move(v));
        }
    }
    bench::BenchDir dir;
    KWindow window;
    std::unique_ptr<PictureImage> image;
    std::vector<std::unique_ptr<Ember::CMeshAnimation>> animations;
    std::vector<std::vector<SDL_Vertex>> raw;
};

void MeshAnimation_Engine(benchmark::State& state) {
    Scene s;
    Ember::Graphics g;
    for (auto _ : state) {
        for (auto& a : s.animations) {
            a->Advance();
            a->Draw(g, s.image.get());
        }
        SDL_RenderFlush(s.window.renderer());
    }
}

void MeshAnimation_Raw(benchmark::State& state) {
    Scene s;
    SDL_Renderer* renderer = s.window.renderer();
    SDL_Texture* texture = s.image->GetTexture()->texture();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    for (auto _ : state) {
        for (const auto& v : s.raw)
            SDL_RenderGeometry(renderer, texture, v.data(), static_cast<int>(v.size()), nullptr, 0);
        SDL_RenderFlush(renderer);
    }
}

} // namespace

BENCHMARK(MeshAnimation_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(MeshAnimation_Raw)->Unit(benchmark::kMicrosecond);
