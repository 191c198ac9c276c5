/*
 * Builds images for the cache and keeps one process-wide cache pointer, which is not owned here
 * and reads null until SetAppImageCache stores one.
 */
#include "media/ImageCache.h"

#include <atomic>

namespace Ember {

namespace {
std::atomic<ImageCache*> gAppImageCache{nullptr};
} // namespace

ImageCache* GetAppImageCache() {
    return gAppImageCache.load();
}

void SetAppImageCache(ImageCache* cache) {
    gAppImageCache.store(cache);
}

ImageRef& ImageCache::GetImage(ImageRef& out, std::u16string_view path, std::u16string_view variant,
                               bool loadAlpha, bool* isNew) {
    return mCache.Get(out, path, variant, isNew, [&]() -> EmberImage* {
        // An image made in memory ignores loadAlpha.
        if (!path.empty() && path[0] == u'!') return new EmberImage();
        return LoadEmberImageWide(path, loadAlpha);
    });
}

} // namespace Ember
