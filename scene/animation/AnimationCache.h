#pragma once
// The process-wide store of every animation loaded during the run, keyed by the path exactly as
// it was asked for, so that each file is read at most once per process. Created on first use and
// deleted by the game application at shutdown; entries are never removed or replaced. Main
// thread only.
#include "scene/animation/AnimationData.h"

#include <map>
#include <string>

namespace Ember {

class CAnimationCache {
public:
    static CAnimationCache* Instance();
    static void DestroyInstance();

    // Null when the path is not cached.
    const AnimationCacheEntry* Find(const std::string& path) const;
    // Adds the entry unless its path is cached already.
    void Store(const AnimationCacheEntry& entry);
    // Cached, or its source file is there in the data tree.
    bool Exists(const std::string& path) const;
    int GetCount() const;

private:
    std::map<std::string, AnimationCacheEntry> mEntries;
};

} // namespace Ember
