#pragma once
// Hands the framework's controls counted fonts from a font cache (see FontSource).
#include "framework/FontSource.h"
#include "media/FontCache.h"

#include <map>

namespace Ember {

class FontCacheSource final : public FontSource {
public:
    explicit FontCacheSource(FontCache& cache) : mCache(cache) {}
    ~FontCacheSource();
    FontCacheSource(const FontCacheSource&) = delete;
    FontCacheSource& operator=(const FontCacheSource&) = delete;

    GraphicsFont* AcquireFont(std::u16string_view path, std::u16string_view variant) override;
    void RetainFont(GraphicsFont* font) override;
    void ReleaseFont(GraphicsFont* font) override;

private:
    FontCache& mCache;
    struct Hold {
        FontRef ref; // one counted reference into the cache while any hold is out
        int count = 0;
    };
    std::map<GraphicsFont*, Hold> mHolds;
};

} // namespace Ember
