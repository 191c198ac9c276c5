/*
 * Supplies the particle bridge with time, folder paths and a walk over the particle files. Folder
 * paths are worked out on first request and then kept. A search fills one list that belongs to
 * this object, so only one walk can be under way at a time.
 */
#include "scene/particles/MP_Platform_LINUX.h"

#include "framework/Log.h"
#include "framework/PathUtil.h"
#include "kit/KFile.h"
#include "kit/KMiscTools.h"

#include <cctype>
#include <utility>

namespace {

// An empty path stays empty instead of becoming "/", because GetParticlesFolder takes empty as
// "not set yet".
std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

bool IsParticleFileName(const std::string& name) {
    if (name.size() <= 4) return false;
    std::string ext = name.substr(name.size() - 4);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 can be.
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".ptc";
}

} // namespace

MP_Platform_LINUX::MP_Platform_LINUX(std::string particlesFolder)
    : mParticlesFolder(WithSlash(kit::NormalizeSeparators(particlesFolder))) {}

uint64_t MP_Platform_LINUX::GetTick() {
    return kit::GetMilliseconds();
}

bool MP_Platform_LINUX::MakeTempFolders() {
    const std::string home = kit::UserCacheHome();
    if (home.empty()) {
        Ember::LogLine("ERROR : no per-user cache folder; particle states are kept in memory only");
        return false;
    }
    const std::string folder = home + "Morvale/Kaldoran/Particles/API/";
    Ember::MakeDirectories(folder, 0700);
    // Testing the folder itself covers both a new one and one that was already there.
    if (!kit::IsDirectory(folder)) {
        Ember::LogLine("ERROR : the particle cache folder " + folder +
                       " cannot be made; particle states are kept in memory only");
        return false;
    }
    mTempFolder = folder;
    return true;
}

std::string MP_Platform_LINUX::GetTempFolder() {
    // One try only: after a failure the path stays empty and the error is not logged on each
    // request.
    if (!mTempTried) {
        mTempTried = true;
        MakeTempFolders();
    }
    return mTempFolder;
}

std::string MP_Platform_LINUX::GetParticlesFolder() {
    if (mParticlesFolder.empty()) mParticlesFolder = WithSlash(kit::ResolvePath("particles"));
    return mParticlesFolder;
}

std::string MP_Platform_LINUX::GetTexturesFolder() {
    return GetParticlesFolder() + "textures/";
}

const char* MP_Platform_LINUX::FindFirstParticleFile() {
    mFound.clear();
    mNext = 0;
    const std::string folder = GetParticlesFolder();
    for (const std::string& name : kit::ListDirectory(folder))
        if (IsParticleFileName(name) && !kit::IsDirectory(folder + name)) mFound.push_back(folder + name);
    return FindNextParticleFile();
}

// The pointer refers to a string in mFound, so it lasts until the next search starts or the walk
// ends.
const char* MP_Platform_LINUX::FindNextParticleFile() {
    if (mNext >= mFound.size()) {
        mFound.clear();
        mNext = 0;
        return nullptr;
    }
    return mFound[mNext++].c_str();
}
