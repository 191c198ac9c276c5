#include "media/ImageCache.h"

namespace Ember {

ImageRef& ImageCache::GetImage(ImageRef& out, std::u16string_view path, std::u16string_view variant,
                               bool loadAlpha, bool* isNew) {
    return mCache.Get(out, path, variant, isNew, [&]() -> EmberImage* {
        if (!path.empty() && path[0] == u'!') return new EmberImage();
        return LoadEmberImageWide(path, loadAlpha);
    });
}

} // namespace Ember
