/*
 * Counts holds per font on top of the cache's own references, so several holds cost one cache
 * reference, given back at the last release or on destruction.
 */
#include "media/FontCacheSource.h"

namespace Ember {

FontCacheSource::~FontCacheSource() {
    for (auto& [font, hold] : mHolds)
        hold.ref.Release();
}

GraphicsFont* FontCacheSource::AcquireFont(std::u16string_view path, std::u16string_view variant) {
    FontRef ref;
    mCache.GetFont(ref, path, variant);
    EmberFont* font = ref.Get();
    if (font != nullptr) {
        Hold& hold = mHolds[font];
        // Only the first hold takes the reference; the local one is released below.
        if (hold.count++ == 0) hold.ref.Assign(ref);
    }
    ref.Release();
    return font;
}

void FontCacheSource::RetainFont(GraphicsFont* font) {
    auto it = mHolds.find(font);
    if (it != mHolds.end()) ++it->second.count;
}

void FontCacheSource::ReleaseFont(GraphicsFont* font) {
    auto it = mHolds.find(font);
    if (it == mHolds.end()) return;
    if (--it->second.count > 0) return;
    it->second.ref.Release();
    mHolds.erase(it);
}

} // namespace Ember
