/*
 * Loads emitters from particle files, owns them under the library's ids and advances them by the
 * platform's clock. Configure comes first, because loading uses its settings and copies find the
 * manager through Current. Loaded emitters then get their textures placed by BuildAtlases while
 * their files are open. The table finds an emitter by id, while order keeps the sequence in which
 * emitters were added and drives every walk over them. Atlases sit at the index the library
 * numbers them by, so changes can be applied by number.
 */
#include "scene/particles/MP_Manager.h"

#include "framework/Log.h"
#include "particles/ParticleLog.h"
#include "particles/Particles.h"
#include "scene/particles/MP_Atlas.h"
#include "scene/particles/MP_Copy.h"
#include "scene/particles/MP_Device.h"
#include "scene/particles/MP_Emitter.h"
#include "scene/particles/MP_Platform.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

MP_Manager* gCurrentManager = nullptr;

constexpr int kTableStep = 10;
// A longer step than this is a pause (a dialog, a load), not time the effects should catch up on.
constexpr uint64_t kLongestStepMs = 500;
// Passed on when the clock stood still, went back or jumped too far, so a step is never zero or
// negative.
constexpr double kStandStillStepMs = 0.01;

} // namespace

MP_Manager& MP_Manager::Instance() {
    static MP_Manager* instance = new MP_Manager();
    return *instance;
}

MP_Manager* MP_Manager::Current() {
    return gCurrentManager;
}

// Takes ownership of the platform and deletes the one before. The loop, interpolation and
// positioning settings reach emitters as they are loaded, so a later call does not alter those
// already there.
void MP_Manager::Configure(MP_Platform* newPlatform, int newInterpolation, int newLoopMode,
                           int newPositioning, int newAtlasWidth, int newAtlasHeight, int newAtlasStep,
                           float startingScale, float newScaleStep, bool newKeepCopies) {
    gCurrentManager = this;
    // What the library clamps or skips in a particle file belongs in the program's log.
    particles::SetLogSink([](const std::string& line) { Ember::LogWarning(line); });
    platform.reset(newPlatform);
    interpolation = newInterpolation;
    loopMode = newLoopMode;
    positioning = newPositioning;
    atlasWidth = newAtlasWidth;
    atlasHeight = newAtlasHeight;
    atlasStep = newAtlasStep;
    scaleStep = newScaleStep;
    keepCopies = newKeepCopies;
    Particles_SetCleverModeForAtlas(1);
    Particles_SetStartingScaleForAtlas(startingScale);
}

void MP_Manager::LoadAllParticleFiles(int screenWidth, int screenHeight) {
    if (platform) {
        for (const char* path = platform->FindFirstParticleFile(); path;
             path = platform->FindNextParticleFile())
            LoadParticleFile(path);
    }
    BuildAtlases();
    CloseParticleFiles();
    StopAllEmitters();
    if (!order.empty()) GetEmitter(order.front())->SetState(1);
    for (int id : order) {
        MP_Emitter* emitter = GetEmitter(id);
        MP_POSITION position;
        emitter->GetPosition(position);
        // Moves the origin to the screen centre: on a 1024 by 768 screen an emitter at (10, -20)
        // goes to (522, 364).
        position.x += static_cast<float>(screenWidth / 2);
        position.y += static_cast<float>(screenHeight / 2);
        emitter->Move(position, false);
    }
}

// Leaves the file open for the texture placement that follows; CloseParticleFiles closes it. A
// result of 0 means nothing was loaded.
int MP_Manager::LoadParticleFile(const char* path) {
    const int file = Particles_OpenFile(path);
    if (file != 0) LoadEmittersInFolder(file, "");
    return file;
}

// Walks the folder depth first: an entry with an emitter is loaded, any other is entered as a
// subfolder.
void MP_Manager::LoadEmittersInFolder(int file, const char* folder) {
    Particles_SetCurrentFolder(file, folder);
    ParticlesFindRecord record{};
    for (const char* name = Particles_FindFirst(file, &record, 3); name;
         name = Particles_FindNext(file, &record)) {
        if (record.emitter != 0) {
            LoadEmitterFromFile(file, name);
        } else {
            // The name is the library's; the nested search reuses nothing of this record.
            ParticlesFindRecord saved = record;
            LoadEmittersInFolder(file, name);
            record = saved;
        }
    }
    // Steps back to the parent, where the caller's search goes on after a nested call.
    Particles_SetCurrentFolder(file, "..");
}

MP_Emitter* MP_Manager::LoadEmitterFromFile(int file, const char* path) {
    const int id = Particles_LoadEmitter(file, path);
    if (id == 0) return nullptr;
    auto* emitter = new MP_Emitter(id, this);
    const char* fileName = Particles_GetFileName(file);
    // The name is kept only for files with textures, because RecreateAtlases opens them again by
    // it.
    if (fileName && Particles_HasTextures(file)) emitter->SetFileName(fileName);
    AddEmitter(emitter);
    if (interpolation != 0) Particles_SetInterpolationMode(id, true);
    Particles_SetLoopMode(id, loopMode);
    // Any other value, such as the default 2, leaves the emitter's own modes as they are.
    if (positioning == 0 || positioning == 1) {
        Particles_SetEmitterPositionMode(id, positioning);
        Particles_SetEmitterDirectionMode(id, positioning);
    }
    // An emitter whose file brings static atlases counts as prepared, so BuildAtlases does not ask
    // for its textures to be placed.
    if (Particles_GetStaticAtlasCount(file) != 0)
        emitter->SetAtlasPrepared(true);
    else
        atlasesNeeded = true;
    return emitter;
}

// Takes ownership of the emitter and files it under its library id. The walking cursor is dropped
// because the order changes.
void MP_Manager::AddEmitter(MP_Emitter* emitter) {
    cursorId = 0;
    cursorPosition = -1;
    const int id = emitter->GetId();
    if (id <= 0) {
        // The library never gives 0 for a live emitter; one it could not make is not kept.
        delete emitter;
        return;
    }
    // Ids index the table directly, so it grows in tens until the id fits: id 25 in an empty table
    // gives 30 slots, the unused ones null.
    while (id >= GetCapacity())
        table.resize(table.size() + kTableStep);
    table[static_cast<size_t>(id)].reset(emitter);
    order.push_back(id);
}

void MP_Manager::CloseParticleFiles() {
    // Textures must be placed before the files they come from are closed.
    BuildAtlases();
    Particles_CloseAllFiles();
}

void MP_Manager::BuildAtlases() {
    if (atlasesNeeded) {
        atlasesNeeded = false;
        std::vector<int> ids;
        for (int id : order) {
            MP_Emitter* emitter = GetEmitter(id);
            if (emitter->IsAtlasPrepared()) continue;
            ids.push_back(id);
            // Marked so that a later build passes on only emitters added since.
            emitter->SetAtlasPrepared(true);
        }
        if (!ids.empty())
            Particles_CreateAtlasesForEmitters(atlasWidth, atlasHeight, static_cast<int>(ids.size()),
                                               ids.data(), atlasStep, scaleStep);
    }
    ParticlesAtlasChange change{};
    // Runs even when no emitter needed placing, so that changes queued by other calls, such as the
    // one in RecreateAtlases, are applied too. A result of -1 means a change was delivered.
    while (Particles_GetNextAtlasChange(&change) == -1)
        ApplyAtlasChange(change);
}

void MP_Manager::ApplyAtlasChange(const ParticlesAtlasChange& change) {
    switch (change.type) {
    case kParticlesNewAtlas: {
        // Without a device the atlas numbering must still follow the library's.
        MP_Device* device = MP_Device::Current();
        atlases.emplace_back(device ? device->NewAtlas(change.width, change.height, change.file) : nullptr);
        break;
    }
    case kParticlesDeleteAtlas:
        if (MP_Atlas* atlas = GetAtlas(change.atlas)) atlas->DestroyTexture();
        // Erasing keeps the numbers in step with the library: when atlas 1 of 0 to 3 goes, the
        // former 2 becomes 1. An empty slot is erased as well.
        if (change.atlas >= 0 && change.atlas < GetAtlasCount())
            atlases.erase(atlases.begin() + change.atlas);
        break;
    case kParticlesLoadTexture:
        if (MP_Atlas* atlas = GetAtlas(change.atlas)) atlas->LoadTexture(change);
        break;
    case kParticlesCleanRectangle:
        if (MP_Atlas* atlas = GetAtlas(change.atlas)) atlas->CleanRectangle(change);
        break;
    default:
        break;
    }
}

void MP_Manager::RecreateAtlases() {
    if (order.empty()) return;
    MP_Device* device = MP_Device::Current();
    for (auto& atlas : atlases) {
        if (!atlas) continue;
        // Held as a copy, since the atlas it came from is replaced below.
        const MP_String file = atlas->GetFileName();
        if (file.IsEmpty()) continue;
        const int width = atlas->GetWidth();
        const int height = atlas->GetHeight();
        atlas->DestroyTexture();
        // The new atlas takes the same slot and so keeps its number; without a device the slot
        // stays, but null.
        atlas.reset(device ? device->NewAtlas(width, height, file.GetData()) : nullptr);
    }
    // Files that carry their own textures are read again for them.
    std::vector<std::string> names;
    for (int id : order) {
        const MP_String& name = GetEmitter(id)->GetFileName();
        // Emitters of one file share its name, so each file is listed once.
        if (!name.IsEmpty() && std::find(names.begin(), names.end(), name.GetData()) == names.end())
            names.emplace_back(name.GetData());
    }
    std::vector<int> files;
    for (const std::string& name : names) {
        const std::string path =
            name.front() == '/' || !platform ? name : platform->GetParticlesFolder() + name;
        if (const int file = Particles_OpenFile(path.c_str())) files.push_back(file);
    }
    Particles_CreateAtlases(atlasWidth, atlasHeight, atlasStep, scaleStep);
    // Applies the changes while the reopened files can still supply their textures.
    BuildAtlases();
    for (int file : files)
        Particles_CloseFile(file);
}

MP_Atlas* MP_Manager::GetAtlas(int index) const {
    if (index < 0 || index >= GetAtlasCount()) return nullptr;
    return atlases[static_cast<size_t>(index)].get();
}

void MP_Manager::StopAllEmitters() {
    for (int id : order)
        GetEmitter(id)->SetState(0);
}

int MP_Manager::FirstEmitterId() {
    if (order.empty()) return 0;
    cursorPosition = 0;
    cursorId = order.front();
    return cursorId;
}

// Continues from the cursor when the id is the one last returned, and otherwise searches for it.
// With ids 4, 7 and 9 in order, 4 gives 7, 7 gives 9, and 9 gives 0, which ends the walk; an
// unknown id gives 0 too.
int MP_Manager::NextEmitterId(int id) {
    int position = -1;
    if (cursorPosition >= 0 && id == cursorId) {
        position = cursorPosition;
    } else {
        auto it = std::find(order.begin(), order.end(), id);
        if (it != order.end()) position = static_cast<int>(it - order.begin());
    }
    if (position < 0 || position + 1 >= static_cast<int>(order.size())) return 0;
    cursorPosition = position + 1;
    cursorId = order[static_cast<size_t>(cursorPosition)];
    return cursorId;
}

MP_Emitter* MP_Manager::GetEmitter(int id) const {
    if (id < 0 || id >= GetCapacity()) return nullptr;
    return table[static_cast<size_t>(id)].get();
}

MP_Emitter* MP_Manager::FindEmitterByName(const char* name) const {
    if (!name) return nullptr;
    // Where names repeat the earliest added emitter wins, so a template comes before its
    // duplicates.
    for (int id : order) {
        MP_Emitter* emitter = GetEmitter(id);
        const char* own = emitter->GetName();
        if (own && std::strcmp(own, name) == 0) return emitter;
    }
    return nullptr;
}

int MP_Manager::DuplicateEmitter(int templateId) {
    MP_Emitter* source = GetEmitter(templateId);
    if (!source) return 0;
    // Restarting gives the source its saved start, which CopyFrom then shares with the duplicate.
    if (Particles_IsInterval1(templateId) && !source->GetCopy()) source->Restart();
    auto* duplicate = new MP_Emitter(0, this);
    duplicate->CopyFrom(source);
    const int id = duplicate->GetId();
    AddEmitter(duplicate);
    // AddEmitter deletes a duplicate without a positive id. Such an id finds no emitter here, so
    // the result is 0 and the deleted object is not touched.
    return GetEmitter(id) == duplicate ? id : 0;
}

MP_Copy* MP_Manager::CreateCopy(MP_Emitter* emitter) {
    // The constructor saves the start and counts the first reference. The returned pointer stays
    // valid as the vector grows, since each copy is allocated separately.
    copies.push_back(std::make_unique<MP_Copy>(emitter));
    return copies.back().get();
}

MP_Copy* MP_Manager::FindCopy(int key) const {
    // Without kept copies an emitter shares only the copy it got through CopyFrom.
    if (!keepCopies) return nullptr;
    for (const auto& copy : copies)
        if (copy->GetKey() == key) return copy.get();
    return nullptr;
}

void MP_Manager::RemoveCopy(MP_Copy* copy) {
    auto it = std::find_if(copies.begin(), copies.end(), [copy](const auto& c) { return c.get() == copy; });
    // Destroys the copy, so MP_Copy::Release must not touch its members after this call.
    if (it != copies.end()) copies.erase(it);
}

void MP_Manager::UpdateEmitters(double elapsedMs) {
    // Walks by index, so an emitter added during an update would not invalidate the loop.
    for (size_t i = 0; i < order.size(); ++i) {
        MP_Emitter* emitter = GetEmitter(order[i]);
        if (emitter->state == 1 || emitter->state == 2) emitter->Update(elapsedMs);
    }
}

void MP_Manager::UpdateByClock() {
    if (!platform) return;
    const uint64_t now = platform->GetTick();
    double elapsed = kStandStillStepMs;
    // After a tick of 1000, a tick of 1016 gives 16 ms, while 1600 exceeds the limit and 990 lies
    // in the past, so both give 0.01 ms.
    if (now > lastTick) {
        const uint64_t step = now - lastTick;
        if (step <= kLongestStepMs) elapsed = static_cast<double>(step);
    }
    // Following the clock also when it stood still or went back means that a clock that jumped
    // back is trusted again from its new value rather than freezing every effect until it
    // passes the old one.
    lastTick = now;
    UpdateEmitters(elapsed);
}

void MP_Manager::Destroy() {
    // Emitters release their copies as they go, so copies outlive them, and the platform
    // outlives the copies that clear their files through it.
    order.clear();
    for (auto& emitter : table)
        emitter.reset();
    table.clear();
    for (auto& atlas : atlases)
        if (atlas) atlas->DestroyTexture();
    atlases.clear();
    copies.clear();
    cursorId = 0;
    cursorPosition = -1;
    atlasesNeeded = false;
    lastTick = 0;
    // Unset only after the emitters are gone, because their copies look up the manager through
    // Current when released.
    gCurrentManager = nullptr;
    platform.reset();
}
