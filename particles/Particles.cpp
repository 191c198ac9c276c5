#include "particles/Particles.h"

#include "particles/AtlasBuilder.h"
#include "particles/ParticleEmitter.h"
#include "particles/ParticleFile.h"

#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using particles::AtlasBuilder;
using particles::AtlasUv;
using particles::ParticleEmitter;
using particles::ParticleFile;
using particles::QuadStyle;

namespace {

// An emitter's start as Particles_EmitterToInterval1 keeps it under a name.
struct KeptStart {
    int key;
    int loopMode;
    float x;
    float y;
    ParticleEmitter::Run run;
};

// The list being drawn: one emitter's particles, handed out one quad at a time. Whatever may
// move or drop that emitter's particles ends the list first, so the particles stay where the
// list found them.
struct RenderCursor {
    const ParticleEmitter* emitter = nullptr;
    const particles::Particle* particles = nullptr;
    size_t next = 0;
    size_t count = 0;
    QuadStyle style{};
};

constexpr size_t kMaxKeptStarts = 1024;
constexpr size_t kMaxKeptNameLength = 1024;

struct Library {
    Library() { emitters.emplace_back(); }

    std::map<int, std::unique_ptr<ParticleFile>> files;
    int nextFile = 1;
    std::vector<std::unique_ptr<ParticleEmitter>>
        emitters; // indexed by id; no id is given twice while any emitter is loaded
    int liveEmitters = 0;
    int nextKey = 1;
    AtlasBuilder atlases;
    std::map<std::string, KeptStart, std::less<>> kept;
    RenderCursor cursor;
};

// At namespace scope rather than inside Lib(), so that the per-quad calls pay no guard check.
Library gLibrary;

Library& Lib() {
    return gLibrary;
}

ParticleFile* FindFile(int file) {
    auto it = Lib().files.find(file);
    return it == Lib().files.end() ? nullptr : it->second.get();
}

ParticleEmitter* Find(int id) {
    auto& emitters = Lib().emitters;
    if (id <= 0 || static_cast<size_t>(id) >= emitters.size()) return nullptr;
    return emitters[id].get();
}

// For the calls that change an emitter's particles.
ParticleEmitter* FindChanging(int id) {
    ParticleEmitter* e = Find(id);
    if (e && Lib().cursor.emitter == e) Lib().cursor = RenderCursor{};
    return e;
}

int AddEmitter(std::unique_ptr<ParticleEmitter> emitter) {
    Library& lib = Lib();
    if (lib.emitters.size() >= static_cast<size_t>(INT_MAX)) return 0;
    lib.emitters.push_back(std::move(emitter));
    ++lib.liveEmitters;
    return static_cast<int>(lib.emitters.size()) - 1;
}

} // namespace

void Particles_SetCleverModeForAtlas(int on) {
    Lib().atlases.SetCleverMode(on != 0);
}

void Particles_SetStartingScaleForAtlas(float scale) {
    Lib().atlases.SetStartingScale(scale);
}

int Particles_OpenFile(const char* path) {
    if (!path) return 0;
    auto file = ParticleFile::Open(path);
    if (!file || Lib().nextFile == INT_MAX) return 0;
    const int handle = Lib().nextFile++;
    Lib().files.emplace(handle, std::move(file));
    return handle;
}

const char* Particles_GetFileName(int file) {
    ParticleFile* f = FindFile(file);
    return f ? f->Name().c_str() : nullptr;
}

bool Particles_HasTextures(int) {
    return false;
}

int Particles_GetStaticAtlasCount(int) {
    return 0;
}

// Our files hold no folders: only the top folder exists, and going up from it stays there.
bool Particles_SetCurrentFolder(int file, const char* folder) {
    if (!FindFile(file) || !folder) return false;
    return folder[0] == '\0' || std::strcmp(folder, "..") == 0;
}

const char* Particles_FindFirst(int file, ParticlesFindRecord* record, int mode) {
    if (!record) return nullptr;
    *record = ParticlesFindRecord{};
    record->file = file;
    record->mode = mode;
    return Particles_FindNext(file, record);
}

const char* Particles_FindNext(int file, ParticlesFindRecord* record) {
    if (!record) return nullptr;
    record->emitter = 0;
    ParticleFile* f = FindFile(file);
    if (!f || record->file != file || !(record->mode & 1) || record->next < 0) return nullptr;
    const auto& emitters = f->Emitters();
    if (static_cast<size_t>(record->next) >= emitters.size()) return nullptr;
    const auto& t = emitters[record->next];
    ++record->next;
    record->emitter = 1;
    return t->name.c_str();
}

void Particles_CloseFile(int file) {
    Lib().files.erase(file);
}

void Particles_CloseAllFiles() {
    Lib().files.clear();
}

int Particles_LoadEmitter(int file, const char* name) {
    ParticleFile* f = FindFile(file);
    if (!f || !name) return 0;
    auto t = f->FindEmitter(name);
    if (!t) return 0;
    const int texture = Lib().atlases.AddTexture(t->texture, t->textureWidth, t->textureHeight);
    const int key = Lib().nextKey == INT_MAX ? INT_MAX : Lib().nextKey++;
    return AddEmitter(std::make_unique<ParticleEmitter>(std::move(t), key, texture));
}

int Particles_DuplicateEmitter(int id) {
    ParticleEmitter* e = Find(id);
    return e ? AddEmitter(std::make_unique<ParticleEmitter>(*e)) : 0;
}

void Particles_UnloadEmitter(int id) {
    ParticleEmitter* e = FindChanging(id);
    if (!e) return;
    Library& lib = Lib();
    lib.emitters[id].reset();
    // With no emitter left nothing refers to an id, a key, a texture, an atlas or a kept start
    // any more: a caller that loads again starts afresh, as it does after freeing its own atlases.
    if (--lib.liveEmitters == 0) {
        lib.emitters.resize(1);
        lib.nextKey = 1;
        lib.atlases.Clear();
        lib.kept.clear();
    }
}

const char* Particles_GetEmitterName(int id) {
    ParticleEmitter* e = Find(id);
    return e ? e->Template().name.c_str() : "";
}

int Particles_GetEmitterID(int id) {
    ParticleEmitter* e = Find(id);
    return e ? e->Key() : 0;
}

void Particles_GetEmitterPosition(int id, ParticlesPoint* position) {
    if (!position) return;
    ParticleEmitter* e = Find(id);
    *position = e ? ParticlesPoint{e->X(), e->Y()} : ParticlesPoint{0, 0};
}

void Particles_SetEmitterPosition(int id, const ParticlesPoint* position) {
    ParticleEmitter* e = Find(id);
    if (e && position) e->SetPosition(position->x, position->y);
}

void Particles_SetEmitterPositionMode(int id, int mode) {
    if (ParticleEmitter* e = Find(id)) e->SetPositionMode(mode);
}

int Particles_GetEmitterPositionMode(int id) {
    ParticleEmitter* e = Find(id);
    return e ? e->PositionMode() : 0;
}

void Particles_SetEmitterDirectionMode(int id, int mode) {
    if (ParticleEmitter* e = Find(id)) e->SetDirectionMode(mode);
}

void Particles_SetLoopMode(int id, int mode) {
    if (ParticleEmitter* e = Find(id)) e->SetLoopMode(mode);
}

void Particles_SetInterpolationMode(int id, bool on) {
    if (ParticleEmitter* e = Find(id)) e->SetInterpolation(on);
}

bool Particles_IsInterpolationMode(int id) {
    ParticleEmitter* e = Find(id);
    return e && e->Interpolation();
}

double Particles_GetUpdateTime(int id) {
    return Find(id) ? ParticleEmitter::kUpdateTimeMs : 0;
}

bool Particles_IsInterval1(int id) {
    return Find(id) != nullptr;
}

// The start of an emitter with a long prewarm is costly to make, so it is kept under the caller's
// name and handed to every emitter of the same key (and loop mode) that asks for it.
void Particles_EmitterToInterval1(int id, const char* name) {
    ParticleEmitter* e = FindChanging(id);
    if (!e) return;
    if (!name || !*name || std::strlen(name) > kMaxKeptNameLength) {
        e->Restart();
        return;
    }
    auto& kept = Lib().kept;
    auto it = kept.find(std::string_view(name));
    if (it != kept.end() && it->second.key == e->Key() && it->second.loopMode == e->LoopMode()) {
        e->SetRun(it->second.run, it->second.x, it->second.y);
        return;
    }
    e->Restart();
    KeptStart start{e->Key(), e->LoopMode(), e->X(), e->Y(), e->GetRun()};
    if (it != kept.end())
        it->second = std::move(start);
    else if (kept.size() < kMaxKeptStarts)
        kept.emplace(name, std::move(start));
}

void Particles_Restart(int id) {
    if (ParticleEmitter* e = FindChanging(id)) e->Restart();
}

bool Particles_InInterval(int id) {
    ParticleEmitter* e = Find(id);
    return e && e->InInterval();
}

void Particles_Stop(int id) {
    if (ParticleEmitter* e = FindChanging(id)) e->Stop();
}

void Particles_SetInterrupt(int id, bool on) {
    if (ParticleEmitter* e = Find(id)) e->SetInterrupt(on);
}

bool Particles_IsInterrupt(int id) {
    ParticleEmitter* e = Find(id);
    return e && e->Interrupt();
}

bool Particles_Update(int id, double ms) {
    ParticleEmitter* e = FindChanging(id);
    return e && e->Update(ms);
}

float Particles_CreateAtlasesForEmitters(int width, int height, int count, const int* ids, int step,
                                         float scaleStep) {
    std::vector<int> textures;
    for (int i = 0; ids && i < count; ++i)
        if (ParticleEmitter* e = Find(ids[i])) textures.push_back(e->Texture());
    return Lib().atlases.Build(width, height, textures, step, scaleStep);
}

float Particles_CreateAtlases(int width, int height, int step, float scaleStep) {
    std::vector<int> textures;
    for (const auto& e : Lib().emitters)
        if (e) textures.push_back(e->Texture());
    return Lib().atlases.Build(width, height, textures, step, scaleStep);
}

int Particles_GetNextAtlasChange(ParticlesAtlasChange* change) {
    if (!change) return 0;
    if (Lib().atlases.NextChange(*change)) return -1;
    *change = ParticlesAtlasChange{};
    return 0;
}

void Particles_CreateFirstRenderedParticlesList(int id, ParticlesRenderedList* list) {
    Library& lib = Lib();
    lib.cursor = RenderCursor{};
    if (!list) return;
    *list = ParticlesRenderedList{};
    ParticleEmitter* e = Find(id);
    if (!e || e->Particles().empty()) return;
    int atlas = 0;
    AtlasUv uv{};
    if (!lib.atlases.Placement(e->Texture(), atlas, uv)) return;
    lib.cursor.emitter = e;
    lib.cursor.particles = e->Particles().data();
    lib.cursor.count = e->Particles().size();
    lib.cursor.style = e->Style(uv);
    list->count = static_cast<int32_t>(lib.cursor.count);
    list->atlas = atlas;
    list->intense = e->Template().additive;
}

// All particles of an emitter share one texture, so its first list is its only one.
void Particles_CreateNextRenderedParticlesList(ParticlesRenderedList* list) {
    Lib().cursor = RenderCursor{};
    if (list) *list = ParticlesRenderedList{};
}

bool Particles_GetNextParticleVertexes(ParticlesQuad* quad) {
    if (!quad) return false;
    RenderCursor& c = Lib().cursor;
    if (c.next >= c.count) {
        *quad = ParticlesQuad{};
        return false;
    }
    particles::MakeQuad(c.particles[c.next++], c.style, *quad);
    return true;
}
