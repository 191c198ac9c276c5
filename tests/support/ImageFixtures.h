#pragma once
// Small pictures made by the tests themselves, and their encoded files.
#include "kit/KImageEncoder.h"
#include "kit/KPicture.h"

#include <cstdint>
#include <functional>
#include <string>

namespace testsupport {

// A width × height picture whose pixel (x, y) is fn(x, y).
inline KPicture MakePicture(int32_t width, int32_t height,
                            const std::function<uint32_t(int32_t, int32_t)>& fn) {
    KPicture p;
    p.width = width;
    p.height = height;
    p.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            p.pixels[static_cast<size_t>(y) * width + x] = fn(x, y);
    return p;
}

inline KPicture SolidPicture(int32_t width, int32_t height, uint32_t argb) {
    return MakePicture(width, height, [argb](int32_t, int32_t) { return argb; });
}

inline std::string PngBytes(const KPicture& p, bool alpha = true,
                            kit::PngEncoding encoding = kit::PngEncoding::kSmall) {
    std::string out;
    kit::EncodePng(p, alpha, out, encoding);
    return out;
}

inline std::string JpegBytes(const KPicture& p, int quality = 95) {
    std::string out;
    kit::EncodeJpeg(p, quality, out);
    return out;
}

} // namespace testsupport
