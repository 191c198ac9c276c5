#pragma once
// What the drawing context needs of an image: its kit texture, its size, whether it may be
// smoothed, and the cell rectangles of a sprite sheet and its animation. The media layer's image
// class implements it, so that Graphics draws images without knowing the layer above it.
#include "framework/Rect.h"

#include <cstdint>

class KGraphic;

namespace Ember {

class GraphicsImage {
public:
    virtual ~GraphicsImage() = default;

    // The texture drawn with (or drawn into, for a render target), brought up to date first.
    virtual KGraphic* GetTexture() = 0;
    virtual int32_t GetWidth() const = 0;
    virtual int32_t GetHeight() const = 0;
    // True when the image must be scaled without smoothing.
    virtual bool GetNoFilter() const = 0;
    virtual void GetCellRect(Rect& out, int32_t column, int32_t row) const = 0;
    // The cell that the image's animation shows at the time.
    virtual void GetAnimCellRect(Rect& out, int32_t time) const = 0;
};

} // namespace Ember
