#pragma once
// A decoded picture in memory: width × height 32-bit ARGB words (alpha in bits 24-31, red 16-23,
// green 8-15, blue 0-7), row by row from the top. The decoders fill it and textures are made
// from it; it also offers the kit's resampling.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kit {

// Hands out pixel storage that a resize leaves as it comes: the decoders write every pixel of a
// new picture, and clearing a few megabytes first doubled the cost of loading a large one.
template <class T> struct UnclearedAllocator : std::allocator<T> {
    template <class U> struct rebind { using other = UnclearedAllocator<U>; };
    UnclearedAllocator() = default;
    template <class U> UnclearedAllocator(const UnclearedAllocator<U>&) noexcept {}
    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using PixelVector = std::vector<uint32_t, UnclearedAllocator<uint32_t>>;

} // namespace kit

struct KPicture {
    int32_t width = 0;
    int32_t height = 0;
    kit::PixelVector pixels;

    bool empty() const { return pixels.empty(); }
    void clear() {
        width = height = 0;
        pixels.clear();
        pixels.shrink_to_fit();
    }
};

namespace kit {

// The largest side a picture may have; larger ones are refused before any pixel is allocated.
constexpr int32_t kMaxPictureSide = 16384;

// True when a picture of this size may be made: both sides in 1..kMaxPictureSide and the byte
// size representable.
bool IsPictureSizeAllowed(int64_t width, int64_t height);

// Sizes out to width × height transparent black pixels when that size is allowed; otherwise
// leaves it as it was and, when error is given, says why.
bool AllocatePicture(KPicture& out, int64_t width, int64_t height, std::string* error = nullptr);

// The same, for a decoder that writes every pixel or fails: the pixels are left uncleared.
bool AllocatePictureUncleared(KPicture& out, int64_t width, int64_t height, std::string* error = nullptr);

// Resamples src (srcW × srcH) to dstW × dstH: each new pixel is the bilinear average of the four
// source pixels around its sample point. False when a size is not allowed.
bool ResamplePicture(const uint32_t* src, int32_t srcW, int32_t srcH, int32_t dstW, int32_t dstH,
                     std::vector<uint32_t>& out);

} // namespace kit
