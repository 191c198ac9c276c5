#pragma once
// The two halves of a frame benchmark pair on a scene that builds a board and plans its raw frame
// (members window, shell, board, raw, particleTexture, ok): the board drawing one frame through
// the engine, and the same copies and quads drawn with SDL directly.
#include "BenchData.h"
#include "BenchMemory.h"
#include "framework/Graphics.h"
#include "game/BoardShell.h"
#include "kit/KFile.h"
#include "media/ImageFont.h"
#include "scene/particles/MP_Emitter.h"
#include "scenes/shell/GameSceneServices.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// The board shell of the frame benchmarks: image fonts from the data root, emitters from the scene
// services, and the hint trail's emitters kept for the raw side to draw.
class BenchShell : public Ember::BoardShell {
public:
    Ember::Font* GetFont(const std::string& path) override {
        auto& font = fonts[path];
        if (!font) font = std::make_unique<Ember::ImageFont>(nullptr, kit::GetDataRoot() + "/" + path);
        return font.get();
    }
    MP_Emitter* AcquireEmitter(const std::string& name) override {
        MP_Emitter* emitter = Ember::GetSceneServices().DuplicateEmitter(name);
        if (emitter != nullptr && name == "help_particles") trail.push_back(emitter);
        return emitter;
    }
    bool HasFocus() override { return true; }
    std::map<std::string, std::unique_ptr<Ember::ImageFont>> fonts;
    std::vector<MP_Emitter*> trail;
};

template <class Scene>
void RunEngineFrame(benchmark::State& state, const char* notLoaded) {
    if (!TheGameData().Check(state)) return;
    ResetPeakResident();
    Scene s;
    if (!s.ok) {
        state.SkipWithError(notLoaded);
        return;
    }
    Ember::Graphics g;
    for (auto _ : state) {
        s.board->Draw(g);
        s.board->DrawOverlay(g);
        SDL_RenderFlush(s.window.renderer());
    }
    state.counters["copies"] = static_cast<double>(s.raw.copies.size());
    ReportMemory(state, PeakResidentBytes(), s.window.textureBytes());
}

template <class Scene>
void RunRawFrame(benchmark::State& state, const char* notLoaded) {
    if (!TheGameData().Check(state)) return;
    Scene s;
    if (!s.ok) {
        state.SkipWithError(notLoaded);
        return;
    }
    SDL_Renderer* renderer = s.window.renderer();
    s.raw.Prepare(renderer);
    for (auto _ : state)
        s.raw.Draw(renderer, s.shell.trail, s.particleTexture);
    state.counters["copies"] = static_cast<double>(s.raw.copies.size());
}

} // namespace bench
