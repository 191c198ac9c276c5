// 2,000 live particles advanced one 10 ms step and turned into quads: through the particle
// library (Particles_Update, then the rendered list read quad by quad), against a bare loop over
// a plain array doing the same arithmetic (gravity, drag, movement, spin, size and colour over the
// particle's life, four turned corners with the atlas coordinates).
#include "particles/Particles.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

// These figures feed the raw loop, while the engine side reads its own copies from the text in
// kFile. Change both together, or the two benchmarks no longer do equal work.
constexpr int kParticles = 2000;
constexpr float kGravity = 20;
constexpr float kDrag = 0.1f;
constexpr float kSizeStart = 4, kSizeEnd = 12;
// Channels stand as red, green, blue, alpha, the order used by start_color and end_color in kFile.
constexpr float kStart[4] = {255, 240, 180, 255};
constexpr float kEnd[4] = {255, 120, 40, 0};

// Particles that live for the whole run, so that every step has all 2,000.
const char* const kFile = "kaldoran-particles 1\n"
                          "texture star.png 32 32\n"
                          "emitter bench\n"
                          "texture star.png\n"
                          "blend additive\n"
                          "rate 0\n"
                          "burst 2000\n"
                          "max_particles 2000\n"
                          "life 3600\n"
                          "speed 20 80\n"
                          "spawn_radius 50\n"
                          "spin -90 90\n"
                          "gravity 20\n"
                          "drag 0.1\n"
                          "size 4 12\n"
                          "start_color 255 240 180 255\n"
                          "end_color 255 120 40 0\n"
                          "end\n";

// Passes the emitter text through a temporary file, named after the process id so that parallel
// runs do not overwrite each other. Returns 0 when the file could not be opened, which the caller
// treats as failure.
int LoadBenchEmitter() {
    const auto path = std::filesystem::temp_directory_path() /
                      ("kaldoran-bench-particles-" + std::to_string(::getpid()) + ".ptc");
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fputs(kFile, f);
        std::fclose(f);
    }
    const int file = Particles_OpenFile(path.c_str());
    // The emitter is loaded after the file is gone from disk, so the load depends on what the open
    // call kept.
    std::filesystem::remove(path);
    const int id = file ? Particles_LoadEmitter(file, "bench") : 0;
    Particles_CloseFile(file);
    Particles_CreateAtlases(1024, 1024, 1, 0.1f);
    ParticlesAtlasChange change;
    // Runs until the call stops returning -1. The changes themselves are dropped, since nothing is
    // drawn here.
    while (Particles_GetNextAtlasChange(&change) == -1) {
    }
    Particles_SetInterpolationMode(id, true);
    return id;
}

void ParticlesUpdate_Engine(benchmark::State& state) {
    const int id = LoadBenchEmitter();
    if (!id) {
        state.SkipWithError("the benchmark's particle file did not load");
        return;
    }
    // Adding up the colours gives every quad read a use, so the work cannot be optimised away.
    // Unsigned overflow simply wraps.
    uint32_t sum = 0;
    for (auto _ : state) {
        Particles_Update(id, 10.0);
        ParticlesRenderedList list;
        Particles_CreateFirstRenderedParticlesList(id, &list);
        ParticlesQuad quad;
        for (int i = 0; i < list.count; ++i) {
            Particles_GetNextParticleVertexes(&quad);
            sum += quad.color;
        }
        // The particles are expected in a single list, so the next one has to come back empty.
        Particles_CreateNextRenderedParticlesList(&list);
        benchmark::DoNotOptimize(quad);
        if (list.count != 0 || quad.color == 0) state.SkipWithError("particles went missing");
    }
    benchmark::DoNotOptimize(sum);
    Particles_UnloadEmitter(id);
}
BENCHMARK(ParticlesUpdate_Engine);

// Times are in seconds and angles in radians, matching dt and the calls to cos and sin.
struct RawParticle {
    float x, y, vx, vy, angle, spin, age, life;
};

struct RawCorner {
    float x, y, u, v;
};

// The colour is packed as alpha, red, green, blue from the highest byte down.
struct RawQuad {
    RawCorner corners[4];
    uint32_t color;
};

void ParticlesUpdate_Raw(benchmark::State& state) {
    // A fixed seed gives the same starting particles in each run, which keeps timings comparable.
    std::mt19937 random(17);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<RawParticle> ps(kParticles);
    for (RawParticle& p : ps) {
        // The square root spreads points evenly over the disc: a draw of 0.25 gives radius 25, and
        // that inner circle holds a quarter of the area. Without it they would crowd the centre.
        const float r = 50 * std::sqrt(unit(random)), around = 6.2831853f * unit(random);
        const float direction = 6.2831853f * unit(random), speed = 20 + 60 * unit(random);
        // Gravity is added to vy, so y grows downwards, and the minus sign makes a direction of 90
        // degrees point up. Spin is converted from degrees to radians.
        p = RawParticle{512 + r * std::cos(around),
                        384 + r * std::sin(around),
                        speed * std::cos(direction),
                        -speed * std::sin(direction),
                        0,
                        (-90 + 180 * unit(random)) * 0.0174533f,
                        0,
                        3600};
    }
    // From 1 to 33 is 32 texels, the size kFile declares for star.png, on a 1024 atlas.
    const float u0 = 1 / 1024.0f, v0 = 1 / 1024.0f, u1 = 33 / 1024.0f, v1 = 33 / 1024.0f;
    float delta[4];
    for (int i = 0; i < 4; ++i)
        delta[i] = kEnd[i] - kStart[i];
    uint32_t sum = 0;
    RawQuad quad{};
    for (auto _ : state) {
        const float dt = 0.01f;
        const float gravity = kGravity * dt;
        // The exponential makes drag independent of step length: two steps of 5 ms damp as much as
        // one of 10 ms. Here the factor is about 0.999.
        const float damp = std::exp(-kDrag * dt);
        size_t i = 0;
        while (i < ps.size()) {
            RawParticle& p = ps[i];
            p.age += dt;
            if (p.age >= p.life) {
                // The last particle fills the gap and i stays put, so the moved one is still
                // advanced in this step. If the dead particle is itself the last, the pop ends the
                // loop.
                p = ps.back();
                ps.pop_back();
                continue;
            }
            // Velocity is updated before position, and gravity is added before drag, so the new
            // speed is damped as well. Reordering these lines changes the results.
            p.vy += gravity;
            p.vx *= damp;
            p.vy *= damp;
            p.x += p.vx * dt;
            p.y += p.vy * dt;
            p.angle += p.spin * dt;
            ++i;
        }
        for (const RawParticle& p : ps) {
            const float f = std::min(p.age / p.life, 1.0f);
            // Halfway through life f is 0.5, the size is 8 and half is 4.
            const float half = 0.5f * (kSizeStart + (kSizeEnd - kSizeStart) * f);
            // Two products are enough to turn all four corners. At angle 0 hs is 0 and the corners
            // run top left, top right, bottom right, bottom left.
            const float hc = half * std::cos(p.angle), hs = half * std::sin(p.angle);
            quad.corners[0] = {p.x - hc + hs, p.y - hs - hc, u0, v0};
            quad.corners[1] = {p.x + hc + hs, p.y + hs - hc, u1, v0};
            quad.corners[2] = {p.x + hc - hs, p.y + hs + hc, u1, v1};
            quad.corners[3] = {p.x - hc - hs, p.y - hs + hc, u0, v1};
            uint32_t channel[4];
            // Adding 0.5 before the truncating cast rounds to nearest: at f 0.5 alpha is 127.5 +
            // 0.5, stored as 128.
            for (int c = 0; c < 4; ++c)
                channel[c] = static_cast<uint32_t>(kStart[c] + delta[c] * f + 0.5f);
            quad.color = channel[3] << 24 | channel[0] << 16 | channel[1] << 8 | channel[2];
            // Forces each quad to be really written, as a renderer would need it.
            benchmark::DoNotOptimize(quad);
            sum += quad.color;
        }
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(ParticlesUpdate_Raw);

} // namespace
