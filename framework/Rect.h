#pragma once
// The integer rectangle of widgets, clips, image cells and hit tests. It covers the half-open
// ranges x .. x + width and y .. y + height; sizes are not kept positive.
#include <cstdint>

namespace Ember {

struct Rect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    // Constructors rather than an aggregate, so that Rect(x, y, w, h) builds on every compiler we
    // use, not only on those that take parenthesised aggregate initialisation.
    constexpr Rect() = default;
    constexpr Rect(int32_t x, int32_t y, int32_t width, int32_t height)
        : x(x), y(y), width(width), height(height) {}

    constexpr bool Contains(int32_t px, int32_t py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    // Rectangles that only touch along an edge do not intersect, and one with no area (width or
    // height 0) intersects nothing.
    constexpr bool Intersects(const Rect& o) const {
        if (width == 0 || height == 0 || o.width == 0 || o.height == 0) return false;
        return o.x + o.width > x && o.y + o.height > y && o.x < x + width && o.y < y + height;
    }
    // A negative overlap gives the all-zero rectangle; a zero-width or zero-height overlap keeps
    // its position.
    constexpr Rect Intersection(const Rect& o) const {
        int32_t left = x > o.x ? x : o.x;
        int32_t top = y > o.y ? y : o.y;
        int32_t right = x + width < o.x + o.width ? x + width : o.x + o.width;
        int32_t bottom = y + height < o.y + o.height ? y + height : o.y + o.height;
        if (right - left < 0 || bottom - top < 0) return Rect{};
        return Rect{left, top, right - left, bottom - top};
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace Ember
