/*
 * Hands the cache a factory for its fonts; the emptiness test must precede path[0], and an empty
 * path goes on to CreateFont.
 */
#include "media/FontCache.h"

namespace Ember {

EmberFont* FontCache::CreateFont(std::u16string_view path) {
    return new EmberFont(path);
}

FontRef& FontCache::GetFont(FontRef& out, std::u16string_view path, std::u16string_view variant,
                            bool* isNew) {
    mCache.Get(out, path, variant, isNew, [&]() -> EmberFont* {
        if (!path.empty() && path[0] == u'!') return new EmberFont();
        return CreateFont(path);
    });
    return out;
}

} // namespace Ember
