// Feeds arbitrary bytes to the particle library as a particle file, the way the particles folder
// reaches it, then drives what loads: a few emitters are loaded, placed in atlases, run, put
// back to their start, duplicated, interrupted and drawn. Stops on an atlas change outside its
// atlas, a texture coordinate outside 0 to 1, a corner that is not a number or a list longer
// than an emitter may be.
#include "particles/Particles.h"

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Built once per process; the process id in the name keeps parallel fuzzers from overwriting each
// other's input.
const std::string& InputPath() {
    static const std::string path = [] {
        const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return std::string(folder) + "/particle_file_fuzz-" + std::to_string(getpid()) + ".ptc";
    }();
    return path;
}

// The close result counts too, since buffered bytes may only reach the file then. An empty input
// passes, because 0 bytes written equals size 0.
bool WriteInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(InputPath().c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

// Drains the pending changes, -1 meaning one was delivered. The caller keeps the list across
// calls, because a texture may go into an atlas announced earlier. A new atlas must take the next
// free index, and a texture must fit: in a 256 wide atlas, x 200 with width 57 ends at 257 and
// aborts.
void CheckChanges(std::vector<std::pair<int, int>>& atlases) {
    ParticlesAtlasChange c;
    while (Particles_GetNextAtlasChange(&c) == -1) {
        if (c.type == kParticlesNewAtlas) {
            if (c.atlas != static_cast<int>(atlases.size())) std::abort();
            atlases.emplace_back(c.width, c.height);
            continue;
        }
        if (c.type != kParticlesLoadTexture || c.atlas < 0 || c.atlas >= static_cast<int>(atlases.size()) ||
            !c.file)
            std::abort();
        if (c.x < 0 || c.y < 0 || c.width <= 0 || c.height <= 0 || c.x + c.width > atlases[c.atlas].first ||
            c.y + c.height > atlases[c.atlas].second)
            std::abort();
    }
}

// The first list must hold all the particles of the emitter: exactly its count of quads is pulled,
// and the list after it must be empty.
void Draw(int id) {
    ParticlesRenderedList list;
    Particles_CreateFirstRenderedParticlesList(id, &list);
    if (list.count < 0 || list.count > 4096) std::abort();
    for (int i = 0; i < list.count; ++i) {
        ParticlesQuad q;
        if (!Particles_GetNextParticleVertexes(&q)) std::abort();
        // The negated range tests also catch a NaN coordinate, for which every comparison is
        // false.
        for (const ParticlesCorner& c : q.corners)
            if (!std::isfinite(c.x) || !std::isfinite(c.y) || !(c.u >= 0 && c.u <= 1) ||
                !(c.v >= 0 && c.v <= 1))
                std::abort();
    }
    Particles_CreateNextRenderedParticlesList(&list);
    if (list.count != 0) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!WriteInput(data, size)) return 0;
    const int file = Particles_OpenFile(InputPath().c_str());
    if (!file) return 0;
    std::vector<int> ids;
    ParticlesFindRecord record;
    // Stops at four loaded emitters; a name that fails to load gives 0 and does not use up a
    // place.
    for (const char* name = Particles_FindFirst(file, &record, 3); name && ids.size() < 4;
         name = Particles_FindNext(file, &record))
        if (const int id = Particles_LoadEmitter(file, name)) ids.push_back(id);
    Particles_CloseFile(file);

    std::vector<std::pair<int, int>> atlases;
    Particles_SetCleverModeForAtlas(1);
    Particles_CreateAtlases(256, 256, 1, 0.1f);
    CheckChanges(atlases);

    // Copies are added here and not to ids, so the loop below does not duplicate duplicates.
    std::vector<int> all = ids;
    for (size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        Particles_SetLoopMode(id, static_cast<int>(i % 3));
        const ParticlesPoint at{512, 384};
        Particles_SetEmitterPosition(id, &at);
        Particles_EmitterToInterval1(id, "start");
        for (int step = 0; step < 4; ++step) {
            Particles_Update(id, 40);
            Draw(id);
        }
        // The source has already run four steps, so a running emitter is copied.
        const int copy = Particles_DuplicateEmitter(id);
        if (!copy) std::abort();
        all.push_back(copy);
        Particles_EmitterToInterval1(copy, "start");
        Particles_SetInterrupt(copy, true);
        Particles_Update(copy, 500);
        Draw(copy);
    }
    // Checked against the same list, so indices of new atlases must continue after the earlier
    // ones.
    Particles_CreateAtlases(256, 256, 1, 0.1f);
    CheckChanges(atlases);
    // Originals and copies are both unloaded, as the next input runs in the same process.
    for (int id : all)
        Particles_UnloadEmitter(id);
    return 0;
}
