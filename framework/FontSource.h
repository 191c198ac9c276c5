#pragma once
// Where the framework's controls get the fonts they fetch by themselves (a button's or a
// dialog's default label font): the application's shared font cache, which the layer that owns
// it hands over with SetFontSource. Without a source such fonts stay null and the controls draw
// no text.
#include "framework/GraphicsFont.h"

#include <string_view>

namespace Ember {

class FontSource {
public:
    // A counted hold on the font of (path, variant); null when the source has none.
    virtual GraphicsFont* AcquireFont(std::u16string_view path, std::u16string_view variant) = 0;
    // One more count on a font this source handed out.
    virtual void RetainFont(GraphicsFont* font) = 0;
    virtual void ReleaseFont(GraphicsFont* font) = 0;

protected:
    ~FontSource() = default;
};

// A source that is replaced or removed keeps its fonts alive no longer: holds taken from it are
// dropped without being given back.
void SetFontSource(FontSource* source);
FontSource* GetFontSource();

} // namespace Ember
