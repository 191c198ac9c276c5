#pragma once
// The particle bridge's platform on Linux: the kit's monotonic clock, the "particles" folder of
// the data root and a cache folder of this user's own,
// $XDG_CACHE_HOME/Morvale/Kaldoran/Particles/API/, made with rights for the user alone.
#include "scene/particles/MP_Platform.h"

#include <string>
#include <vector>

class MP_Platform_LINUX : public MP_Platform {
public:
    MP_Platform_LINUX() = default;
    // A particles folder other than the data root's "particles/".
    explicit MP_Platform_LINUX(std::string particlesFolder);

    uint64_t GetTick() override;
    bool MakeTempFolders() override;
    std::string GetTempFolder() override;
    std::string GetParticlesFolder() override;
    std::string GetTexturesFolder() override;
    const char* FindFirstParticleFile() override;
    const char* FindNextParticleFile() override;

private:
    std::string mParticlesFolder;
    std::string mTempFolder;
    bool mTempTried = false;
    std::vector<std::string> mFound;
    size_t mNext = 0;
};
