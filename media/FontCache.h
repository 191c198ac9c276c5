#pragma once
// The application's shared font cache: one loaded font per (path, variant), shared by every
// holder through counted FontRefs and dropped by the purge at the end of a main-loop pass once
// nothing holds it. A path beginning with '!' names an empty font made in memory.
#include "media/CountedCache.h"
#include "media/EmberFont.h"

namespace Ember {

class FontRef : public CountedRef<EmberFont> {
public:
    using CountedRef<EmberFont>::CountedRef;
    // Holds a font outside any cache, uncounted.
    void AssignFont(EmberFont* font) { AssignDirect(font); }
};

class FontCache {
public:
    FontCache() = default;
    ~FontCache() { Purge(true); }
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Every key gets a font, loaded or not (a font whose file failed to load has no face).
    FontRef& GetFont(FontRef& out, std::u16string_view path, std::u16string_view variant,
                     bool* isNew = nullptr);
    void Purge(bool all) { mCache.Purge(all); }
    size_t GetEntryCount() { return mCache.GetEntryCount(); }

    static EmberFont* CreateFont(std::u16string_view path);

private:
    CountedCache<EmberFont> mCache;
};

} // namespace Ember
