#pragma once
// Pictures for the benchmarks, made in code: a painted-looking background (smooth gradients with
// a little grain, so that it compresses like a real scene) and round sprites with soft alpha.
#include "kit/KGraphic.h"
#include "kit/KPicture.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace bench {

inline KPicture MakeBackground(int32_t w, int32_t h) {
    KPicture p;
    p.width = w;
    p.height = h;
    p.pixels.resize(static_cast<size_t>(w) * h);
    uint32_t seed = 12345;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            int grain = static_cast<int>(seed & 15) - 8;
            int r = 120 + static_cast<int>(80 * std::sin(x * 0.011) * std::cos(y * 0.007)) + grain;
            int g = 100 + static_cast<int>(60 * std::sin((x + y) * 0.005)) + grain;
            int b = 90 + static_cast<int>(70 * std::cos(x * 0.003 - y * 0.013)) + grain;
            auto c = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
            p.pixels[static_cast<size_t>(y) * w + x] = 0xFF000000u | (c(r) << 16) | (c(g) << 8) | c(b);
        }
    return p;
}

inline KPicture MakeSprite(int32_t size, uint32_t rgb) {
    KPicture p;
    p.width = p.height = size;
    p.pixels.resize(static_cast<size_t>(size) * size);
    const float c = (size - 1) / 2.0f;
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            float d = std::hypot(x - c, y - c) / c;
            float a = d >= 1 ? 0 : d < 0.8f ? 1 : (1 - d) / 0.2f;
            p.pixels[static_cast<size_t>(y) * size + x] = (static_cast<uint32_t>(a * 255) << 24) | rgb;
        }
    return p;
}

// The textures of a scene, made on the current window: a 1024 × 768 background and four sprites
// of 128 × 128 with alpha, and where the scene's sprites lie.
struct SceneTextures {
    void Make() {
        KPicture bg = MakeBackground(1024, 768);
        background.makePictureFromArray(bg.pixels.data(), bg.width, bg.height, false);
        for (int i = 0; i < 4; ++i) {
            KPicture s = MakeSprite(128, 0x00FFFFFFu & (0x3080C0u * (i + 1)));
            sprites.push_back(std::make_unique<KGraphic>());
            sprites.back()->makePictureFromArray(s.pixels.data(), 128, 128, true);
        }
    }
    KGraphic& Sprite(int i) { return *sprites[static_cast<size_t>(i) % sprites.size()]; }
    static std::pair<int, int> Place(int i) { return {(i * 97) % (1024 - 128), (i * 61) % (768 - 128)}; }

    KGraphic background;
    std::vector<std::unique_ptr<KGraphic>> sprites;
};

// A fresh folder under the system's temporary folder, removed with its files; each has its own,
// so that one benchmark's clean-up never takes another's files.
class BenchDir {
public:
    BenchDir() {
        static std::atomic<int> count{0};
        path = std::filesystem::temp_directory_path() /
               ("kaldoran-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        std::filesystem::create_directories(path);
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path / name, std::ios::binary) << bytes;
        return (path / name).string();
    }
    std::filesystem::path path;
};

} // namespace bench
