/*
 * Reads and rewrites packed ARGB words in place, with alpha in the top byte, then red, green and
 * blue. The writing functions take the raw buffer from the image, change it row by row and end
 * with MarkPixelsChanged; a null image or absent buffer makes them return without effect.
 * BuildHitMask goes the other way: it reads a private copy and leaves 0 or 1 per pixel in the
 * caller's mask, judged against the shared gHitMaskThreshold.
 */
#include "game/ImagePixels.h"

#include "game/GameUtil.h"
#include "game/HitMask.h"
#include "media/EmberImage.h"

#include <memory>

namespace Ember {

// The comparison in BuildHitMask is strict, so with this value alpha 15 (0x0F) is still
// see-through and alpha 16 is the first solid one.
uint32_t gHitMaskThreshold = 0x0F000000u;

namespace {

size_t PixelCount(const EmberImage& image) {
    return static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight());
}

} // namespace

void SetPixelAlpha(EmberImage* image, int x, int y, int alpha) {
    if (image == nullptr || x < 0 || y < 0 || x >= image->GetWidth() || y >= image->GetHeight()) return;
    uint32_t* pixels = image->GetPixels();
    if (pixels == nullptr) return;
    uint32_t& pixel =
        pixels[static_cast<size_t>(y) * static_cast<size_t>(image->GetWidth()) + static_cast<size_t>(x)];
    // Only the low byte of the alpha is used, so 256 wraps to 0 instead of clamping to 255.
    pixel = (pixel & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha & 0xFF) << 24);
    image->MarkPixelsChanged();
}

void FillImage(EmberImage* image, int alpha, int red, int green, int blue) {
    if (image == nullptr) return;
    uint32_t* pixels = image->GetPixels();
    if (pixels == nullptr) {
        // A sized image without a buffer yet (a blank one) gets one.
        image->ClearPixels();
        pixels = image->GetPixels();
    }
    // Asked again because ClearPixels may still have left the image without a buffer.
    if (pixels == nullptr) return;
    const uint32_t colour = (static_cast<uint32_t>(alpha & 0xFF) << 24) |
                            (static_cast<uint32_t>(red & 0xFF) << 16) |
                            (static_cast<uint32_t>(green & 0xFF) << 8) | static_cast<uint32_t>(blue & 0xFF);
    const size_t count = PixelCount(*image);
    for (size_t i = 0; i < count; ++i)
        pixels[i] = colour;
    image->MarkPixelsChanged();
}

void CopyGreyToAlpha(EmberImage* target, EmberImage* source) {
    if (target == nullptr || source == nullptr) return;
    if (target->GetWidth() != source->GetWidth() || target->GetHeight() != source->GetHeight()) return;
    uint32_t* to = target->GetPixels();
    const uint32_t* from = source->GetPixels();
    if (to == nullptr || from == nullptr) return;
    const size_t count = PixelCount(*target);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = from[i];
        // Integer division rounds down: red 255, green 128, blue 0 sum to 383 and give alpha 127.
        const uint32_t grey = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
        to[i] = (to[i] & 0x00FFFFFFu) | (grey << 24);
    }
    target->MarkPixelsChanged();
}

void CutImageToSector(EmberImage* image, float minAngle, float maxAngle, float rotation) {
    if (image == nullptr) return;
    uint32_t* pixels = image->GetPixels();
    if (pixels == nullptr) return;
    const int width = image->GetWidth();
    const int height = image->GetHeight();
    const float centreX = static_cast<float>(width) * 0.5f;
    const float centreY = static_cast<float>(height) * 0.5f;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // The pixel's top left corner is tested, not its middle: in an image 4 wide the centre
            // is 2.0, so column 2 lies exactly on it.
            if (IsPointInSector(static_cast<float>(column), static_cast<float>(row), centreX, centreY,
                                minAngle, maxAngle, rotation))
                continue;
            uint32_t& pixel =
                pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
            // The colour bits stay, so a later SetPixelAlpha can bring the pixel back.
            pixel &= 0x00FFFFFFu;
        }
    }
    image->MarkPixelsChanged();
}

void BuildHitMask(const EmberImage* image, HitMask& mask) {
    mask.width = image != nullptr ? image->GetWidth() : 0;
    mask.height = image != nullptr ? image->GetHeight() : 0;
    mask.solid = false;
    // Sized and zeroed before the early returns, so a reused mask keeps nothing of its former
    // image.
    mask.bytes.assign(static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height), 0);
    if (image == nullptr) return;
    // Decoding the pixels of the cached image itself would keep them in memory for its lifetime.
    std::unique_ptr<EmberImage> copy(DuplicateEmberImage(image));
    const uint32_t* pixels = copy ? copy->GetPixels() : nullptr;
    // The loop runs over the mask's size but reads the copy, so a copy of another size would be
    // read out of step or past its end.
    if (pixels == nullptr || copy->GetWidth() != mask.width || copy->GetHeight() != mask.height) return;
    for (size_t i = 0; i < mask.bytes.size(); ++i)
        mask.bytes[i] = (pixels[i] & 0xFF000000u) > gHitMaskThreshold ? 1 : 0;
}

} // namespace Ember
