/*
 * Builds the glyph image and per-character rectangles that an image font draws from. One
 * constructor borrows the layer's own image, while the other first lays scaled rectangles out in
 * rows and then has DrawScaledImage stretch every glyph into them. The rectangles must therefore
 * be complete before any drawing starts, and the copy constructor follows the same order. The base
 * layer is kept as a plain pointer and read again on each redraw, so it has to outlive these
 * objects.
 */
#include "media/ActiveFontLayer.h"

#include "framework/Graphics.h"
#include "kit/KGraphic.h"
#include "kit/KPicture.h"
#include "kit/KWindow.h"
#include "media/EmberImage.h"
#include "media/FontLayer.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Ember {

namespace {

int32_t gRowLimitForTesting = 0;
int32_t gHeightLimitForTesting = 0;

// With no current window there is no renderer to ask, so the kit's own picture limit stands in.
int32_t MaxTextureSide() {
    KWindow* window = KWindow::getCurrent();
    return window ? window->getMaxTextureSize() : kit::kMaxPictureSide;
}

int32_t RowLimit() {
    return gRowLimitForTesting > 0 ? gRowLimitForTesting : MaxTextureSide();
}

int32_t HeightLimit() {
    return gHeightLimitForTesting > 0 ? gHeightLimitForTesting : MaxTextureSide();
}

} // namespace

// For example, 13 scaled by 12 ÷ 10 gives 15.6 and becomes 15, and -15.6 becomes -15. The range
// checks come before the cast because converting an out-of-range double to an integer is
// undefined; the self-comparison is false only for NaN, such as 0 ÷ 0.
int32_t ScaleFontValue(double value, double multiplier, double divisor) {
    double v = std::trunc(multiplier * value / divisor);
    if (!(v == v)) return 0;
    if (v >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    if (v <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    return static_cast<int32_t>(v);
}

void ActiveFontLayer::SetRowLimitForTesting(int32_t width, int32_t height) {
    gRowLimitForTesting = width;
    gHeightLimitForTesting = height;
}

ActiveFontLayer::ActiveFontLayer(FontLayer* layer) : mBaseLayer(layer), mImage(layer->mImage) {
    layer->ForEachChar([this](char16_t c, const CharData& cd) {
        WriteGlyphRect(c) = Rect{cd.mImageX, cd.mImageY, cd.mImageWidth, cd.mImageHeight};
    });
}

ActiveFontLayer::ActiveFontLayer(FontLayer* layer, double multiplier, double divisor, bool whiteGlyphs)
    : mBaseLayer(layer), mWhiteGlyphs(whiteGlyphs) {
    const int32_t limit = RowLimit();
    // A glyph wider or taller than the limit cannot be drawn anyway; keeping sizes just above it
    // keeps the layout's sums small.
    auto size = [&](int32_t v) { return std::clamp(ScaleFontValue(v, multiplier, divisor), 0, limit + 1); };
    // The sums are 64-bit so that many rows of large glyphs cannot overflow before the size check
    // below.
    int64_t pen = 0, rowY = 0, rowHeight = 0, width = 0;
    layer->ForEachChar([&](char16_t c, const CharData& cd) {
        const int32_t w = size(cd.mImageWidth), h = size(cd.mImageHeight);
        // With a limit of 100 and three glyphs 40 wide, the first two sit at 0 and 40, and the
        // third would reach 120, so it starts a new row at 0. The pen > 0 test keeps an oversized
        // glyph from leaving an empty row behind it.
        if (pen > 0 && pen + w > limit) {
            rowY += rowHeight;
            pen = 0;
            rowHeight = 0;
        }
        WriteGlyphRect(c) = Rect{static_cast<int32_t>(pen), static_cast<int32_t>(rowY), w, h};
        pen += w;
        rowHeight = std::max<int64_t>(rowHeight, h);
        width = std::max(width, pen);
    });
    const int64_t height = rowY + rowHeight;
    // When the layout does not fit, the rectangles stay but the image remains null and unowned, so
    // users of GetImage must expect null.
    if (width > limit || height > HeightLimit() || !kit::IsPictureSizeAllowed(width, height)) return;
    mOwnsImage = true;
    DrawScaledImage(static_cast<int32_t>(width), static_cast<int32_t>(height));
}

ActiveFontLayer::ActiveFontLayer(const ActiveFontLayer& other)
    : mBaseLayer(other.mBaseLayer), mImage(other.mOwnsImage ? nullptr : other.mImage),
      mOwnsImage(other.mOwnsImage), mWhiteGlyphs(other.mWhiteGlyphs) {
    // Only blocks that exist are copied, so a missing block still yields null from GetGlyphRect.
    // This must precede the redraw, which reads these rectangles.
    for (int b = 0; b < 256; ++b) {
        if (!other.mGlyphRects[b]) continue;
        mGlyphRects[b].reset(new Rect[256]);
        std::copy_n(other.mGlyphRects[b].get(), 256, mGlyphRects[b].get());
    }
    // A render target's picture lives only on the device and cannot be copied from there, so
    // the copy draws its glyphs again.
    if (mOwnsImage) DrawScaledImage(other.mImage->GetWidth(), other.mImage->GetHeight());
}

ActiveFontLayer::~ActiveFontLayer() {
    if (mOwnsImage) delete mImage;
}

// The high byte picks the block and the low byte the entry: U+0416 is entry 0x16 of block 4.
Rect& ActiveFontLayer::WriteGlyphRect(char16_t c) {
    auto& block = mGlyphRects[c >> 8];
    if (!block) block.reset(new Rect[256]);
    return block[c & 0xFF];
}

const Rect* ActiveFontLayer::GetGlyphRect(char16_t c) const {
    const auto& block = mGlyphRects[c >> 8];
    return block ? &block[c & 0xFF] : nullptr;
}

void ActiveFontLayer::DrawScaledImage(int32_t width, int32_t height) {
    auto image = std::make_unique<EmberImage>();
    image->SetSize(width, height);
    KGraphic* texture = image->GetTexture();
    // The member takes the image before the target is tried, so the destructor frees it even when
    // the early return leaves it undrawn.
    mImage = image.release();
    if (!texture || !texture->makeRenderTarget(width, height)) return;
    {
        Graphics g(mImage);
        g.ClearClipRect();
        if (EmberImage* source = mBaseLayer->mImage) {
            mBaseLayer->ForEachChar([&](char16_t c, const CharData& cd) {
                const Rect& dest = *GetGlyphRect(c);
                if (dest.width > 0 && dest.height > 0)
                    g.DrawImageStretchedPart(source, dest,
                                             Rect{cd.mImageX, cd.mImageY, cd.mImageWidth, cd.mImageHeight});
            });
        }
        if (mWhiteGlyphs) {
            // Adding white saturates red, green and blue and leaves alpha as it is.
            g.SetDrawMode(DRAWMODE_ADDITIVE);
            g.SetColor(Color{255, 255, 255, 255});
            g.FillRect(0, 0, width, height);
        }
    }
    Graphics::EndRenderTarget();
}

} // namespace Ember
