#pragma once
// The game's data as the benchmarks find it: where the program would find it (beside, installed,
// above the benchmark's folder, or the data tree its build recorded). When none holds it, the
// benchmarks that need it skip with a message naming every folder tried.
#include "framework/DataRoot.h"
#include "kit/KProgramFolder.h"

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

struct GameData {
    GameData() {
        Ember::DataRootSearch search =
            Ember::SearchDataRoot(kit::GetProgramFolder(), "kaldoran", Ember::BuildDataTrees());
        root = search.root;
        if (root.empty()) problem = Ember::NoGameDataMessage(search);
    }
    bool found() const { return !root.empty(); }
    // True when the benchmark can go on; otherwise it has been told why it is skipped.
    bool Check(benchmark::State& state) const {
        if (!found()) state.SkipWithError(problem.c_str());
        return found();
    }

    std::string root;
    std::string problem;
};

inline const GameData& TheGameData() {
    static const GameData data;
    return data;
}

} // namespace bench
