#pragma once
// What the particle bridge needs from the system: the millisecond clock, the folders of particle
// files, their textures and the per-user state cache, and the list of particle files. Every
// folder is handed out as a full path so that nothing has to change the process's current folder
// (the game's other readers and the sound thread rely on it staying put).
#include <cstdint>
#include <string>

class MP_Platform {
public:
    virtual ~MP_Platform() = default;

    virtual uint64_t GetTick() = 0;
    // True when the cache folder exists or could be made (for this user only).
    virtual bool MakeTempFolders() = 0;
    // Full folder paths, each ending in "/". The cache folder is empty when it cannot be made.
    virtual std::string GetTempFolder() = 0;
    virtual std::string GetParticlesFolder() = 0;
    virtual std::string GetTexturesFolder() = 0;
    // Full paths of the particle files, one by one; null after the last.
    virtual const char* FindFirstParticleFile() = 0;
    virtual const char* FindNextParticleFile() = 0;
};
