// 2,000 live particles of four emitters (two additive, two normal, each on its own texture of
// one atlas) drawn into a 1024 × 768 software target: through MP_Emitter::Render, against the
// same quads read from the particle library and handed to SDL_RenderGeometry on the same atlas
// texture, one call per emitter.
#include "bench/BenchImages.h"
#include "framework/Graphics.h"
#include "kit/KGraphic.h"
#include "kit/KImageEncoder.h"
#include "kit/KWindow.h"
#include "media/EmberImage.h"
#include "particles/Particles.h"
#include "scene/particles/MP_Atlas_WRAP.h"
#include "scene/particles/MP_Device_WRAP.h"
#include "scene/particles/MP_Emitter.h"
#include "scene/particles/MP_Manager.h"
#include "scene/particles/MP_Platform_LINUX.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Writes a small particle folder, loads it through the particle manager and draws the resulting
// still particles by two routes. ParticleScene makes the textures and the emitter text, and Load
// configures the manager, updates each emitter once and keeps its pointer and id. Both benchmarks
// check the scene with Loaded before timing anything. The engine route then renders each emitter,
// while the raw route reads the same quads back from the particle library in every pass and
// submits them itself. The manager is process-wide, so only one scene may use it at a time.
constexpr int kEmitters = 4;
constexpr int kPerEmitter = 500;

// Emitter 1, for example, is normal, sits at 256 -160 and has seed 4. The burst and the maximum of
// 500 are written out in the text and must match kPerEmitter, or Intact rejects the scene.
std::string EmitterBlock(int i) {
    const char* const positions[kEmitters] = {"-256 -160", "256 -160", "-256 160", "256 160"};
    return "emitter e" + std::to_string(i) + "\ntexture spark" + std::to_string(i) + ".png\nblend " +
           (i % 2 == 0 ? "additive" : "normal") + "\nposition " + positions[i] +
           "\nrate 0\nburst 500\nmax_particles 500\nlife 3600\nspeed 10 60\nspawn_radius 180\n"
           "spin -90 90\nsize 8 24\nseed " +
           std::to_string(i + 3) + "\nstart_color 255 220 160 255\nend_color 255 120 40 200\nend\n";
}

// The particle folder, the manager loaded from it and the emitters' particles, made for each run
// of a benchmark and emptied after it.
struct ParticleScene {
    ParticleScene() {
        window.createOffscreen(1024, 768);
        std::filesystem::create_directories(dir.path / "particles" / "textures");
        std::string file = "kaldoran-particles 1\n";
        for (int i = 0; i < kEmitters; ++i) {
            file += "texture spark" + std::to_string(i) + ".png 32 32\n";
            // The multiple can run past 24 bits, so the mask keeps only the colour: for i = 3 the
            // product 0x1028380 becomes 0x028380.
            const KPicture sprite = bench::MakeSprite(32, 0x00FFFFFFu & (0x40A0E0u * (i + 1)));
            std::string png;
            kit::EncodePng(sprite, true, png);
            dir.write("particles/textures/spark" + std::to_string(i) + ".png", png);
        }
        for (int i = 0; i < kEmitters; ++i)
            file += EmitterBlock(i);
        dir.write("particles/bench.ptc", file);
        Load();
    }

    void Load() {
        emitters.clear();
        ids.clear();
        texture = nullptr;
        device = std::make_unique<MP_Device_WRAP>(1024, 768, nullptr);
        MP_Manager& m = MP_Manager::Instance();
        // Empties what an earlier scene left before the manager is configured with this scene's
        // folder.
        m.Destroy();
        m.Configure(new MP_Platform_LINUX((dir.path / "particles").string() + "/"), 1, 0, 2, 1024, 1024, 1,
                    1.0f, 0.1f, true);
        m.LoadAllParticleFiles(1024, 768);
        // An id of 0 ends the walk. The ids are kept beside the pointers so that Intact can ask
        // the manager whether an emitter is still there without touching the pointer.
        for (int id = m.FirstEmitterId(); id; id = m.NextEmitterId(id)) {
            MP_Emitter* e = m.GetEmitter(id);
            e->SetState(1);
            e->Update(200);
            emitters.push_back(e);
            ids.push_back(id);
        }
        if (auto* atlas = dynamic_cast<MP_Atlas_WRAP*>(m.GetAtlas(0)))
            texture = atlas->GetImage()->GetTexture()->texture();
    }

    // The manager is never destructed; what it holds goes before the window its textures are of.
    ~ParticleScene() { MP_Manager::Instance().Destroy(); }

    // Holds only if the manager and device in use are this scene's, each id still leads to the
    // same emitter, and all 4 * 500 = 2000 particles are alive.
    bool Intact() const {
        if (emitters.size() != kEmitters || texture == nullptr ||
            MP_Manager::Current() != &MP_Manager::Instance() || MP_Device::Current() != device.get())
            return false;
        // Ids only: after another benchmark emptied the manager the emitters are gone.
        for (size_t i = 0; i < ids.size(); ++i)
            if (MP_Manager::Instance().GetEmitter(ids[i]) != emitters[i]) return false;
        return LiveParticles() == kEmitters * kPerEmitter;
    }

    int LiveParticles() const {
        int n = 0;
        for (int id : ids) {
            ParticlesRenderedList list;
            // Creating the list also counts the emitter's particles, so the quads need not be
            // walked.
            Particles_CreateFirstRenderedParticlesList(id, &list);
            n += list.count;
        }
        return n;
    }

    KWindow window;
    bench::BenchDir dir;
    std::unique_ptr<MP_Device_WRAP> device;
    std::vector<MP_Emitter*> emitters;
    std::vector<int> ids;
    SDL_Texture* texture = nullptr;
};

// False (and the benchmark skipped) when the scene's particles did not load.
bool Loaded(const ParticleScene& scene, benchmark::State& state) {
    if (scene.Intact()) return true;
    state.SkipWithError("the benchmark's particles did not load");
    return false;
}

void ParticlesDraw_Engine(benchmark::State& state) {
    ParticleScene scene;
    if (!Loaded(scene, state)) return;
    ParticleScene* s = &scene;
    Ember::Graphics g;
    int drawn = 0;
    for (auto _ : state) {
        // Render takes no Graphics, so the scope supplies one to the device for the length of this
        // pass.
        MP_Device_WRAP::GraphicsScope scope(g);
        for (MP_Emitter* e : s->emitters)
            drawn += e->Render(1.0f);
        SDL_RenderFlush(s->window.renderer());
    }
    benchmark::DoNotOptimize(drawn);
}

void ParticlesDraw_Raw(benchmark::State& state) {
    ParticleScene scene;
    if (!Loaded(scene, state)) return;
    ParticleScene* s = &scene;
    SDL_Renderer* renderer = s->window.renderer();
    // The vertices already carry each particle's colour and SDL multiplies the texture's mods into
    // it, so both are set to neutral.
    SDL_SetTextureColorMod(s->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(s->texture, 255);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // Two triangles per quad, sharing corners 1 and 3: quad 2 gives 8, 9, 11, 9, 10, 11. The list
    // is the same for each emitter, so it is built once, outside the timing.
    for (int q = 0; q < kPerEmitter; ++q)
        for (int corner : {0, 1, 3, 1, 2, 3})
            indices.push_back(4 * q + corner);
    for (auto _ : state) {
        for (MP_Emitter* e : s->emitters) {
            ParticlesRenderedList list;
            Particles_CreateFirstRenderedParticlesList(e->GetId(), &list);
            vertices.clear();
            ParticlesQuad quad;
            // The call names no emitter and follows the list created just above, so one emitter's
            // quads are read to the end before the next list is made.
            for (int i = 0; i < list.count && Particles_GetNextParticleVertexes(&quad); ++i) {
                // The colour is packed with alpha in the top byte, then red, green and blue; each
                // cast keeps just the low byte of the shifted value.
                const SDL_Color c{static_cast<Uint8>(quad.color >> 16), static_cast<Uint8>(quad.color >> 8),
                                  static_cast<Uint8>(quad.color), static_cast<Uint8>(quad.color >> 24)};
                for (const ParticlesCorner& k : quad.corners)
                    vertices.push_back(SDL_Vertex{{k.x, k.y}, c, {k.u, k.v}});
            }
            // The emitters share one texture, so its blend mode has to be set again before each
            // draw.
            SDL_SetTextureBlendMode(s->texture, list.intense ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            // Only as many indices are used as there are quads: 500 quads make 2000 vertices and
            // 3000 indices. The index list covers kPerEmitter quads, so no emitter may hold more.
            SDL_RenderGeometry(renderer, s->texture, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(vertices.size() / 4 * 6));
        }
        SDL_RenderFlush(renderer);
    }
}

} // namespace

BENCHMARK(ParticlesDraw_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParticlesDraw_Raw)->Unit(benchmark::kMicrosecond);
