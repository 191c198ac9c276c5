#pragma once
// The particle bridge's one owner: every emitter (templates loaded at start-up and their
// duplicates), the shared state copies, the platform and the settings. A static that is never
// destructed; Destroy empties it at shut-down.
#include <cstdint>
#include <memory>
#include <vector>

class MP_Atlas;
class MP_Copy;
class MP_Emitter;
class MP_Platform;
struct ParticlesAtlasChange;

class MP_Manager {
public:
    static MP_Manager& Instance();
    // The configured manager, or null before Configure and after Destroy.
    static MP_Manager* Current();

    void Configure(MP_Platform* platform, int interpolation, int loopMode, int positioning, int atlasWidth,
                   int atlasHeight, int atlasStep, float startingScale, float scaleStep, bool keepCopies);

    // Loads every particle file of the platform's particles folder, stops every template but the
    // first and moves each by half the screen, since files place emitters from its centre.
    void LoadAllParticleFiles(int screenWidth, int screenHeight);
    int LoadParticleFile(const char* path);
    void LoadEmittersInFolder(int file, const char* folder);
    MP_Emitter* LoadEmitterFromFile(int file, const char* path);
    void AddEmitter(MP_Emitter* emitter);
    void CloseParticleFiles();
    // Lets the library place the textures of emitters loaded since the last build and applies
    // its atlas changes through the current device.
    void BuildAtlases();
    // One atlas change of the library; changes naming no atlas are ignored.
    void ApplyAtlasChange(const ParticlesAtlasChange& change);
    // After the drawing device was reset: atlases made from texture files are made again, and
    // the library places whatever it has not placed yet.
    void RecreateAtlases();

    void StopAllEmitters();
    int FirstEmitterId();
    int NextEmitterId(int id);
    MP_Emitter* GetEmitter(int id) const;
    MP_Emitter* FindEmitterByName(const char* name) const;
    int DuplicateEmitter(int templateId);

    MP_Copy* CreateCopy(MP_Emitter* emitter);
    MP_Copy* FindCopy(int key) const;
    void RemoveCopy(MP_Copy* copy);

    void UpdateEmitters(double elapsedMs);
    void UpdateByClock();

    void Destroy();

    MP_Platform* GetPlatform() const { return platform.get(); }
    bool KeepsCopies() const { return keepCopies; }
    int GetEmitterCount() const { return static_cast<int>(order.size()); }
    int GetCapacity() const { return static_cast<int>(table.size()); }
    int GetCopyCount() const { return static_cast<int>(copies.size()); }
    bool AtlasesNeeded() const { return atlasesNeeded; }
    int GetAtlasCount() const { return static_cast<int>(atlases.size()); }
    // The atlas of the library's number, or null when it names none.
    MP_Atlas* GetAtlas(int index) const;

private:
    MP_Manager() = default;
    ~MP_Manager() = default;

    std::unique_ptr<MP_Platform> platform;
    std::vector<std::unique_ptr<MP_Emitter>> table;
    std::vector<int> order;
    std::vector<std::unique_ptr<MP_Atlas>> atlases;
    std::vector<std::unique_ptr<MP_Copy>> copies;

    int interpolation = 1;
    int loopMode = 1;
    int positioning = 2;
    int atlasWidth = 1024;
    int atlasHeight = 1024;
    int atlasStep = 1;
    float scaleStep = 0.01f;
    bool keepCopies = false;

    int cursorId = 0;
    int cursorPosition = -1;
    bool atlasesNeeded = false;
    uint64_t lastTick = 0;
};
