#pragma once
// The two halves of a frame benchmark pair on a scene that builds a board and plans its raw frame
// (members window, shell, board, raw, particleTexture, ok): the board drawing one frame through
// the engine, and the same copies and quads drawn with SDL directly.
#include "BenchData.h"
#include "BenchMemory.h"
#include "framework/Graphics.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

namespace bench {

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
