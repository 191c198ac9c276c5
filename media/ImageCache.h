#pragma once
// The application's shared image cache: one loaded image per (path, variant), shared by every
// holder through counted ImageRefs and dropped by the purge at the end of a main-loop pass once
// nothing holds it. A path beginning with '!' names an empty image made in memory.
#include "media/CountedCache.h"
#include "media/EmberImage.h"

namespace Ember {

using ImageRef = CountedRef<EmberImage>;

class ImageCache {
public:
    ImageCache() = default;
    ~ImageCache() { Purge(true); }

    // A failed load is remembered as an entry without an image until a purge removes it.
    ImageRef& GetImage(ImageRef& out, std::u16string_view path, std::u16string_view variant, bool loadAlpha,
                       bool* isNew = nullptr);
    void Purge(bool all) { mCache.Purge(all); }
    size_t GetEntryCount() { return mCache.GetEntryCount(); }

private:
    CountedCache<EmberImage> mCache;
};

// The application's image cache, from which media readers (the glyph-table font's pages) take
// their images; null until the application that owns it says so.
ImageCache* GetAppImageCache();
void SetAppImageCache(ImageCache* cache);

} // namespace Ember
