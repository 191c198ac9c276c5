#pragma once
// Which pixels of an image a click hits: one byte per pixel, row after row from the top-left,
// non-zero where the image is solid. The mask keeps the size of the image it was built from, so
// a reader never looks past it whatever image it is paired with. A picture with no alpha is solid
// everywhere: its mask says so in one flag and holds no bytes (a full-screen picture would
// otherwise fill most of a megabyte with ones).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Ember {

struct HitMask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;
    bool solid = false;

    // False outside the mask.
    bool Hits(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        if (solid) return true;
        const size_t index = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
        return index < bytes.size() && bytes[index] != 0;
    }
};

} // namespace Ember
