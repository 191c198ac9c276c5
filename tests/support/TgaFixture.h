#pragma once
// TGA files written by the tests themselves, from a picture, in the layouts the kit's reader
// takes: true colour, grey and colour-mapped, plain or run-length encoded, from either corner.
#include "kit/KPicture.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct TgaLayout {
    enum Kind { TrueColour, Grey, ColourMapped } kind = TrueColour;
    int bits = 32; // pixel size: 15, 16, 24 or 32 true colour; 8 or 16 grey; 8 index
    bool rle = false;
    bool topDown = false; // rows stored from the top
    bool rightToLeft = false;
    int alphaBits = -1; // descriptor's attribute bits; -1 picks what the pixel size carries
};

inline void PutLittle16(std::string& s, uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// One pixel as stored for a layout of `bits` true-colour bits (blue first).
inline std::string TgaColour(uint32_t argb, int bits) {
    std::string s;
    const uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    if (bits <= 16) {
        PutLittle16(s, ((a >= 128 ? 1u : 0u) << 15) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
        return s;
    }
    s += {static_cast<char>(b), static_cast<char>(g), static_cast<char>(r)};
    if (bits == 32) s.push_back(static_cast<char>(a));
    return s;
}

// The file bytes; a colour-mapped file gets a 24-bit map of the picture's colours (at most 256).
inline std::string TgaBytes(const KPicture& p, const TgaLayout& layout) {
    std::map<uint32_t, int> index;
    std::vector<uint32_t> map;
    if (layout.kind == TgaLayout::ColourMapped)
        for (uint32_t c : p.pixels)
            if (index.emplace(c, static_cast<int>(map.size())).second) map.push_back(c);

    auto stored = [&](uint32_t argb) {
        switch (layout.kind) {
        case TgaLayout::Grey: {
            std::string s(1, static_cast<char>(argb & 0xFF));
            if (layout.bits == 16) s.push_back(static_cast<char>(argb >> 24));
            return s;
        }
        case TgaLayout::ColourMapped:
            return std::string(1, static_cast<char>(index[argb]));
        case TgaLayout::TrueColour:
            break;
        }
        return TgaColour(argb, layout.bits);
    };

    const char id[] = "fixture";
    int alphaBits = layout.alphaBits;
    if (alphaBits < 0)
        alphaBits = layout.kind == TgaLayout::TrueColour && layout.bits == 32   ? 8
                    : layout.kind == TgaLayout::TrueColour && layout.bits == 16 ? 1
                    : layout.kind == TgaLayout::Grey && layout.bits == 16       ? 8
                                                                                : 0;
    std::string s;
    s.push_back(static_cast<char>(sizeof id - 1));
    s.push_back(layout.kind == TgaLayout::ColourMapped ? 1 : 0);
    const int type = layout.kind == TgaLayout::ColourMapped ? 1 : layout.kind == TgaLayout::Grey ? 3 : 2;
    s.push_back(static_cast<char>(type + (layout.rle ? 8 : 0)));
    PutLittle16(s, 0);
    PutLittle16(s, static_cast<uint32_t>(map.size()));
    s.push_back(map.empty() ? 0 : 24);
    PutLittle16(s, 0);
    PutLittle16(s, 0);
    PutLittle16(s, static_cast<uint32_t>(p.width));
    PutLittle16(s, static_cast<uint32_t>(p.height));
    s.push_back(static_cast<char>(layout.bits));
    s.push_back(static_cast<char>(alphaBits | (layout.rightToLeft ? 0x10 : 0) | (layout.topDown ? 0x20 : 0)));
    s.append(id, sizeof id - 1);
    for (uint32_t c : map)
        s += TgaColour(c, 24);

    // Pixels in the order the file stores them.
    std::vector<uint32_t> order;
    for (int32_t row = 0; row < p.height; ++row)
        for (int32_t column = 0; column < p.width; ++column) {
            const int32_t y = layout.topDown ? row : p.height - 1 - row;
            const int32_t x = layout.rightToLeft ? p.width - 1 - column : column;
            order.push_back(p.pixels[static_cast<size_t>(y) * p.width + x]);
        }
    if (!layout.rle) {
        for (uint32_t c : order)
            s += stored(c);
        return s;
    }
    // Runs of equal pixels become run packets, everything else raw packets; packets cross rows.
    size_t i = 0;
    while (i < order.size()) {
        size_t run = 1;
        while (i + run < order.size() && run < 128 && order[i + run] == order[i])
            ++run;
        if (run > 1) {
            s.push_back(static_cast<char>(0x80 | (run - 1)));
            s += stored(order[i]);
            i += run;
            continue;
        }
        size_t raw = 1;
        while (i + raw < order.size() && raw < 128 &&
               (i + raw + 1 >= order.size() || order[i + raw] != order[i + raw + 1]))
            ++raw;
        s.push_back(static_cast<char>(raw - 1));
        for (size_t k = 0; k < raw; ++k)
            s += stored(order[i + k]);
        i += raw;
    }
    return s;
}

} // namespace testsupport
