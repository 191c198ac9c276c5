#include "kit/KPicture.h"

#include <limits>

namespace kit {

bool IsPictureSizeAllowed(int64_t width, int64_t height) {
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) return false;
    // 16384² words fit a 64-bit size_t easily; the check keeps 32-bit builds honest too.
    uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * sizeof(uint32_t);
    return bytes <= std::numeric_limits<size_t>::max();
}

bool ResamplePicture(const uint32_t* src, int32_t srcW, int32_t srcH, int32_t dstW, int32_t dstH,
                     std::vector<uint32_t>& out) {
    if (!src || !IsPictureSizeAllowed(srcW, srcH) || !IsPictureSizeAllowed(dstW, dstH)) return false;
    out.assign(static_cast<size_t>(dstW) * static_cast<size_t>(dstH), 0);
    // Sample points sit at pixel centres; 16.16 fixed point keeps the inner loop integer-only.
    const int64_t stepX = (static_cast<int64_t>(srcW) << 16) / dstW;
    const int64_t stepY = (static_cast<int64_t>(srcH) << 16) / dstH;
    for (int32_t y = 0; y < dstH; ++y) {
        int64_t sy = (y * stepY) + stepY / 2 - 0x8000;
        if (sy < 0) sy = 0;
        int32_t y0 = static_cast<int32_t>(sy >> 16);
        if (y0 > srcH - 1) y0 = srcH - 1;
        int32_t y1 = y0 + 1 < srcH ? y0 + 1 : y0;
        uint32_t fy = static_cast<uint32_t>(sy & 0xFFFF) >> 8;
        const uint32_t* row0 = src + static_cast<size_t>(y0) * srcW;
        const uint32_t* row1 = src + static_cast<size_t>(y1) * srcW;
        uint32_t* dst = out.data() + static_cast<size_t>(y) * dstW;
        for (int32_t x = 0; x < dstW; ++x) {
            int64_t sx = (x * stepX) + stepX / 2 - 0x8000;
            if (sx < 0) sx = 0;
            int32_t x0 = static_cast<int32_t>(sx >> 16);
            if (x0 > srcW - 1) x0 = srcW - 1;
            int32_t x1 = x0 + 1 < srcW ? x0 + 1 : x0;
            uint32_t fx = static_cast<uint32_t>(sx & 0xFFFF) >> 8;
            uint32_t p00 = row0[x0], p01 = row0[x1], p10 = row1[x0], p11 = row1[x1];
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
