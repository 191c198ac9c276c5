/*
 * Changes an image's ARGB pixels in place, one operation per function. Each takes the decoded
 * pixels from the image and does nothing to an image that has none. Tint, mirrors and hue rotation
 * overwrite the pixels and then mark them changed, while scaling and turning build a second buffer
 * and hand it over with its new size. The results replace the original pixels, so repeated calls
 * add up.
 */
#include "media/ImageOps.h"

#include "framework/Log.h"
#include "framework/StrFormat.h"
#include "kit/KPicture.h"
#include "media/EmberImage.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace Ember {

namespace {

// In the narrow form a factor of 256 would be the neutral one, so 255 takes off a little: 200
// becomes 51000 >> 8 = 199. In the wide form 255 is neutral and 510 doubles, with 200 reaching 400
// and held to 255.
uint32_t ScaleChannel(uint32_t channel, int32_t factor, bool wide) {
    uint32_t product = channel * static_cast<uint32_t>(factor);
    if (wide) return std::min<uint32_t>(product / 255u, 255u);
    return (product >> 8) & 0xFFu;
}

// Takes the pixel apart into hue, saturation and lightness in whole numbers, moves the hue and
// builds the colour again; alpha is kept. Pure red shifted by 85 has hue 256 + 85 - 256 = 85,
// lightness 127 and saturation 256, which gives m2 = 254 and m1 = 0. Sector 1 then yields (0, 254,
// 0), so rounding can cost a step even on a pure colour.
uint32_t RotateHue(uint32_t pixel, int32_t shift) {
    const int r = static_cast<int>((pixel >> 16) & 0xFF);
    const int g = static_cast<int>((pixel >> 8) & 0xFF);
    const int b = static_cast<int>(pixel & 0xFF);
    const int mx = std::max({r, g, b});
    const int mn = std::min({r, g, b});
    const int l = (mx + mn) / 2;
    const int delta = mx - mn;
    // A grey has no hue to turn, and going on would divide by zero.
    if (delta == 0) return pixel;
    // The divisor is above 0 in both cases: the channels differ, so mx + mn is at least 1 and at
    // most 509.
    const int s = l <= 128 ? (delta * 256) / (mx + mn) : (delta * 256) / (512 - mx - mn);
    // The hue is first placed on a circle of 1536 steps, 256 per sector, by which channel is
    // largest and which smallest. Pure green gets 512 and pure red 1536, which the division by 6
    // turns into 85 and 256.
    int hue;
    if (r == mx)
        hue = g == mn ? 1280 + ((mx - b) * 256) / delta : 256 + ((g - mx) * 256) / delta;
    else if (g == mx)
        hue = b == mn ? 256 + ((mx - r) * 256) / delta : 768 + ((b - mx) * 256) / delta;
    else
        hue = r == mn ? 768 + ((mx - g) * 256) / delta : 1280 + ((r - mx) * 256) / delta;
    // 64 bits: a shift near the top of the int range must not overflow.
    int64_t h = hue / 6 + static_cast<int64_t>(shift);
    // One turn back is enough for shifts from 0 to 255, as the sum is then at most 511.
    if (h >= 256) h -= 256;

    // m2 is the level of the strongest channel and m1 that of the weakest. The third channel lies
    // between them, climbing from m1 or falling from m2 as the hue crosses its sector.
    const int m2 = l < 128 ? l * (255 + s) / 255 : l + s - (l * s) / 255;
    const int m1 = 2 * l - m2;
    const int64_t sector = (6 * h) / 256;
    const int64_t within = h - (sector * 256) / 6;
    const double d = 6.0 * within * (m2 - m1) / 255.0;
    const int rise = std::min(255, static_cast<int>(m1 + d));
    const int fall = std::max(0, static_cast<int>(m2 - d));
    // Which of m1, m2, rise and fall become red, green and blue in each sector of the hue circle;
    // sectors past 5 (shifts of 256 or more) take sector 0's.
    static constexpr int kPick[6][3] = {{1, 2, 0}, {3, 1, 0}, {0, 1, 2}, {0, 3, 1}, {2, 0, 1}, {1, 0, 3}};
    const int values[4] = {m1, m2, rise, fall};
    const int* pick = kPick[sector >= 0 && sector <= 5 ? sector : 0];
    const int nr = values[pick[0]], ng = values[pick[1]], nb = values[pick[2]];
    auto channel = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return (pixel & 0xFF000000u) | (channel(nr) << 16) | (channel(ng) << 8) | channel(nb);
}

} // namespace

void ColorizeImage(EmberImage* image, const Color& factor) {
    if (!image) return;
    uint32_t* pixels = image->GetPixels();
    if (!pixels) return;
    const size_t count = static_cast<size_t>(image->GetWidth()) * static_cast<size_t>(image->GetHeight());
    // One factor above 255 switches all four channels to the wide form, so a factor of 255 on
    // another channel then leaves that channel unchanged.
    const bool wide = factor.red > 255 || factor.green > 255 || factor.blue > 255 || factor.alpha > 255;
    for (size_t i = 0; i < count; ++i) {
        uint32_t p = pixels[i];
        pixels[i] = (ScaleChannel(p >> 24, factor.alpha, wide) << 24) |
                    (ScaleChannel((p >> 16) & 0xFF, factor.red, wide) << 16) |
                    (ScaleChannel((p >> 8) & 0xFF, factor.green, wide) << 8) |
                    ScaleChannel(p & 0xFF, factor.blue, wide);
    }
    image->MarkPixelsChanged();
}

void MirrorImageX(EmberImage* image) {
    if (!image) return;
    uint32_t* pixels = image->GetPixels();
    if (!pixels) return;
    const int32_t w = image->GetWidth(), h = image->GetHeight();
    for (int32_t y = 0; y < h; ++y) {
        uint32_t* row = pixels + static_cast<size_t>(y) * w;
        // Stopping at half the width matters, as going on would swap the pixels back. In a row of
        // 5, the pairs 0 and 4, 1 and 3 change places and 2 stays.
        for (int32_t x = 0; x < w / 2; ++x)
            std::swap(row[x], row[w - 1 - x]);
    }
    image->MarkPixelsChanged();
}

void MirrorImageY(EmberImage* image) {
    if (!image) return;
    uint32_t* pixels = image->GetPixels();
    if (!pixels) return;
    const int32_t w = image->GetWidth(), h = image->GetHeight();
    // Whole rows change places, the first with the last and so on inward; the middle row of an odd
    // height stays.
    for (int32_t y = 0; y < h / 2; ++y)
        std::swap_ranges(pixels + static_cast<size_t>(y) * w, pixels + static_cast<size_t>(y + 1) * w,
                         pixels + static_cast<size_t>(h - 1 - y) * w);
    image->MarkPixelsChanged();
}

void RotateImageHue(EmberImage* image, int32_t shift) {
    if (!image) return;
    uint32_t* pixels = image->GetPixels();
    if (!pixels) return;
    // Brings a negative shift into 0..255 by adding whole turns: -1 becomes 255 and -300 becomes
    // 212. The count is worked out in 64 bits because the lowest int has no positive counterpart.
    if (shift < 0) shift = static_cast<int32_t>(shift + 256 * ((-static_cast<int64_t>(shift) + 255) / 256));
    const size_t count = static_cast<size_t>(image->GetWidth()) * static_cast<size_t>(image->GetHeight());
    for (size_t i = 0; i < count; ++i)
        pixels[i] = RotateHue(pixels[i], shift);
    image->MarkPixelsChanged();
}

// True means the image is usable at its resulting size, which includes one too small to shrink and
// left as it was. False means the request was refused or the resampling failed, and the pixels are
// then untouched.
bool ScaleImage(EmberImage* image, float fx, float fy) {
    if (!image) {
        LogError("Attempting to pass NULL Pointer");
        return false;
    }
    uint32_t* pixels = image->GetPixels();
    const int32_t w = image->GetWidth(), h = image->GetHeight();
    const double dw = w * static_cast<double>(fx);
    const double dh = h * static_cast<double>(fy);
    auto refuse = [&] {
        LogError(StrFormat("ScaleX: %f ScaleY: %f ImageWidth: %d ImageHeight: %d Bits %X", fx, fy, w, h,
                           reinterpret_cast<uintptr_t>(pixels)));
        return false;
    };
    if (fx == 0 || fy == 0 || w == 0 || h == 0 || !pixels) return refuse();
    // A side that truncates to 0 would leave no picture: the image keeps its pixels and size.
    if ((dw > -1 && dw < 1) || (dh > -1 && dh < 1)) {
        image->MarkPixelsChanged();
        return true;
    }
    // A negative size, or one beyond any picture (an infinite or not-a-number factor too), is
    // refused before it is made an integer.
    const bool sizeFits = dw >= 1 && dh >= 1 && dw <= INT32_MAX && dh <= INT32_MAX;
    const int64_t nw = sizeFits ? static_cast<int64_t>(dw) : 0;
    const int64_t nh = sizeFits ? static_cast<int64_t>(dh) : 0;
    if (!sizeFits || !kit::IsPictureSizeAllowed(nw, nh)) return refuse();
    std::vector<uint32_t> out;
    // Compared after truncation, so width 10 at factor 1.05 is still 10; if the height also stays,
    // the pixels are copied exactly instead of being resampled.
    if (nw == w && nh == h)
        out.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h));
    else if (!kit::ResamplePicture(pixels, w, h, static_cast<int32_t>(nw), static_cast<int32_t>(nh), out))
        return false;
    image->SetPixels(out.data(), static_cast<int32_t>(nw), static_cast<int32_t>(nh));
    return true;
}

bool RotateImage(EmberImage* image, int32_t degrees) {
    if (!image) {
        LogError(" NULL Pointer Passed ");
        return false;
    }
    const uint32_t* pixels = image->GetPixels();
    const int32_t w = image->GetWidth(), h = image->GetHeight();
    if (degrees != 90 && degrees != 180 && degrees != 270) {
        LogError(StrFormat("Attempt to call  with invalid rotation: %d", degrees));
        return false;
    }
    if (!pixels) return false;
    // A separate buffer is needed because a pixel's new place may hold one that has not been read
    // yet.
    std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * w + x];
            // Index of the pixel's new place, as row times new width plus column. In an image 3
            // wide and 2 high, the top right pixel (2, 0) goes to index 0, the top left, for 90
            // degrees; for 270 the top left pixel goes to index 1, the top right.
            size_t to;
            if (degrees == 90)
                to = static_cast<size_t>(w - 1 - x) * h + y;
            else if (degrees == 180)
                to = static_cast<size_t>(h - 1 - y) * w + (w - 1 - x);
            else
                to = static_cast<size_t>(x) * h + (h - 1 - y);
            out[to] = p;
        }
    // A quarter turn exchanges width and height; a half turn keeps them.
    if (degrees == 180)
        image->SetPixels(out.data(), w, h);
    else
        image->SetPixels(out.data(), h, w);
    return true;
}

} // namespace Ember
