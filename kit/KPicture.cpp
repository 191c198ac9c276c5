#include "kit/KPicture.h"

#include <algorithm>
#include <limits>

namespace kit {

namespace {

// Where output index i samples the source along one axis (16.16 step): the two neighbouring
// source indices and the weight of the second one, 0..255.
struct Sample {
    int32_t first, second;
    uint32_t weight;
};

Sample SampleAt(int32_t i, int64_t step, int32_t size) {
    int64_t pos = (i * step) + step / 2 - 0x8000;
    if (pos < 0) pos = 0;
    int32_t first = static_cast<int32_t>(pos >> 16);
    if (first > size - 1) first = size - 1;
    return {first, first + 1 < size ? first + 1 : first, static_cast<uint32_t>(pos & 0xFFFF) >> 8};
}

} // namespace

bool IsPictureSizeAllowed(int64_t width, int64_t height) {
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) return false;
    // 16384² words fit a 64-bit size_t easily; the check keeps 32-bit builds honest too.
    uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * sizeof(uint32_t);
    return bytes <= std::numeric_limits<size_t>::max();
}

bool AllocatePictureUncleared(KPicture& out, int64_t width, int64_t height, std::string* error) {
    if (!IsPictureSizeAllowed(width, height)) {
        if (error) *error = "image size " + std::to_string(width) + "x" + std::to_string(height) + " refused";
        return false;
    }
    out.width = static_cast<int32_t>(width);
    out.height = static_cast<int32_t>(height);
    // A fresh vector, so that a resize copies nothing the old picture held.
    PixelVector pixels;
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    out.pixels.swap(pixels);
    return true;
}

bool AllocatePicture(KPicture& out, int64_t width, int64_t height, std::string* error) {
    if (!AllocatePictureUncleared(out, width, height, error)) return false;
    std::fill(out.pixels.begin(), out.pixels.end(), 0u);
    return true;
}

bool ResamplePicture(const uint32_t* src, int32_t srcW, int32_t srcH, int32_t dstW, int32_t dstH,
                     std::vector<uint32_t>& out) {
    if (!src || !IsPictureSizeAllowed(srcW, srcH) || !IsPictureSizeAllowed(dstW, dstH)) return false;
    out.assign(static_cast<size_t>(dstW) * static_cast<size_t>(dstH), 0);
    // Sample points sit at pixel centres; 16.16 fixed point keeps the inner loop integer-only.
    const int64_t stepX = (static_cast<int64_t>(srcW) << 16) / dstW;
    const int64_t stepY = (static_cast<int64_t>(srcH) << 16) / dstH;
    for (int32_t y = 0; y < dstH; ++y) {
        const Sample sy = SampleAt(y, stepY, srcH);
        const uint32_t fy = sy.weight;
        const uint32_t* row0 = src + static_cast<size_t>(sy.first) * srcW;
        const uint32_t* row1 = src + static_cast<size_t>(sy.second) * srcW;
        uint32_t* dst = out.data() + static_cast<size_t>(y) * dstW;
        for (int32_t x = 0; x < dstW; ++x) {
            const Sample sx = SampleAt(x, stepX, srcW);
            const uint32_t fx = sx.weight;
            uint32_t p00 = row0[sx.first], p01 = row0[sx.second], p10 = row1[sx.first], p11 = row1[sx.second];
            uint32_t result = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t c00 = (p00 >> shift) & 0xFF, c01 = (p01 >> shift) & 0xFF;
                uint32_t c10 = (p10 >> shift) & 0xFF, c11 = (p11 >> shift) & 0xFF;
                uint32_t top = c00 * (256 - fx) + c01 * fx;
                uint32_t bottom = c10 * (256 - fx) + c11 * fx;
                uint32_t c = (top * (256 - fy) + bottom * fy + 32768) >> 16;
                result |= (c > 255 ? 255 : c) << shift;
            }
            dst[x] = result;
        }
    }
    return true;
}

} // namespace kit
