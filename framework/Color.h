#pragma once
// A colour as four signed integers (red, green, blue, alpha). Components are meant to lie in
// 0..255 but are not clamped here; the drawing code clamps what reaches the renderer.
#include <cstdint>

namespace Ember {

struct Color {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    int32_t alpha = 255;

    // Constructors rather than an aggregate, so that Color(r, g, b, a) builds on every compiler we
    // use, not only on those that take parenthesised aggregate initialisation.
    constexpr Color() = default;
    constexpr Color(int32_t red, int32_t green, int32_t blue, int32_t alpha = 255)
        : red(red), green(green), blue(blue), alpha(alpha) {}

    static constexpr Color FromRGB(int32_t r, int32_t g, int32_t b) { return {r, g, b, 255}; }
    static constexpr Color FromRGBA(int32_t r, int32_t g, int32_t b, int32_t a) { return {r, g, b, a}; }
    // A packed value below 0x01000000 has no alpha byte and counts as opaque.
    static constexpr Color FromPacked(uint32_t v) {
        return {static_cast<int32_t>((v >> 16) & 0xFF), static_cast<int32_t>((v >> 8) & 0xFF),
                static_cast<int32_t>(v & 0xFF), v < 0x01000000u ? 255 : static_cast<int32_t>(v >> 24)};
    }
    static constexpr Color FromPackedRGB(uint32_t v, int32_t a) {
        return {static_cast<int32_t>((v >> 16) & 0xFF), static_cast<int32_t>((v >> 8) & 0xFF),
                static_cast<int32_t>(v & 0xFF), a};
    }
    static constexpr Color CopyOpaque(const Color& c) { return {c.red, c.green, c.blue, 255}; }

    // 0xAARRGGBB for components in 0..255; other values are shifted in unmasked.
    constexpr uint32_t ToPacked() const {
        return (static_cast<uint32_t>(alpha) << 24) | (static_cast<uint32_t>(red) << 16) |
               (static_cast<uint32_t>(green) << 8) | static_cast<uint32_t>(blue);
    }
    constexpr bool Equals(const Color& o) const {
        return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
    }
    constexpr bool NotEquals(const Color& o) const { return !Equals(o); }
    constexpr bool operator==(const Color& o) const { return Equals(o); }
};

} // namespace Ember
