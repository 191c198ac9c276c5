#pragma once
// Hands the framework's controls counted fonts from a font cache (see FontSource).
#include "framework/FontSource.h"
#include "media/FontCache.h"

#include <map>
#include <vector>

namespace Ember {

class FontCacheSource : public FontSource {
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
    // The references taken for each font handed out, one per count.
    std::map<GraphicsFont*, std::vector<FontRef>> mHolds;
};

} // namespace Ember
