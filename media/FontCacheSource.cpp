#include "media/FontCacheSource.h"

namespace Ember {

FontCacheSource::~FontCacheSource() {
    for (auto& [font, refs] : mHolds)
        for (FontRef& ref : refs)
            ref.Release();
}

GraphicsFont* FontCacheSource::AcquireFont(std::u16string_view path, std::u16string_view variant) {
    FontRef ref;
    mCache.GetFont(ref, path, variant);
    EmberFont* font = ref.Get();
    if (font == nullptr) {
        ref.Release();
        return nullptr;
    }
    mHolds[font].push_back(ref);
    ref.Release();
    return font;
}

void FontCacheSource::RetainFont(GraphicsFont* font) {
    auto it = mHolds.find(font);
    if (it == mHolds.end() || it->second.empty()) return;
    FontRef copy(it->second.front());
    it->second.push_back(copy);
    copy.Release();
}

void FontCacheSource::ReleaseFont(GraphicsFont* font) {
    auto it = mHolds.find(font);
    if (it == mHolds.end() || it->second.empty()) return;
    it->second.back().Release();
    it->second.pop_back();
    if (it->second.empty()) mHolds.erase(it);
}

} // namespace Ember
