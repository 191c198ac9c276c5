/*
 * Keeps loaded animations in one instance made on first use and looks them up by exact path.
 */
#include "scene/animation/AnimationCache.h"

#include "scene/animation/AnimationFile.h"

#include <memory>

namespace Ember {

namespace {
std::unique_ptr<CAnimationCache> gInstance;
} // namespace

CAnimationCache* CAnimationCache::Instance() {
    if (!gInstance) gInstance = std::make_unique<CAnimationCache>();
    return gInstance.get();
}

void CAnimationCache::DestroyInstance() {
    gInstance.reset();
}

const AnimationCacheEntry* CAnimationCache::Find(const std::string& path) const {
    auto it = mEntries.find(path);
    return it == mEntries.end() ? nullptr : &it->second;
}

void CAnimationCache::Store(const AnimationCacheEntry& entry) {
    // An entry already stored under this path is left untouched, so pointers handed out by Find
    // stay valid until DestroyInstance.
    mEntries.emplace(entry.path, entry);
}

bool CAnimationCache::Exists(const std::string& path) const {
    // The stored entries are asked first, so a known path needs no look at the disk.
    return Find(path) != nullptr || AnimationSourceExists(path);
}

int CAnimationCache::GetCount() const {
    return static_cast<int>(mEntries.size());
}

} // namespace Ember
