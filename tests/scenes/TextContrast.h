#pragma once
// How well a drawn text stands out from what lies under it, measured on two pictures of one frame:
// one with its texts and one drawn again without them. The pixels that differ are the text; each
// group of touching text pixels is a glyph (with its shadow), and a glyph's contrast is the
// contrast ratio (relative luminance, as for web text) between its ink and the same pixels without
// the text. The ink is a glyph's brightest fifth for light text on a darker ground (its darkest
// fifth otherwise), and a low part of those pixels counts, so a line or edge under part of a glyph
// shows.
#include "framework/Rect.h"
#include "kit/KPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace scenetest {

inline double RelativeLuminance(uint32_t argb) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((argb >> 16) & 0xFF) + 0.7152 * channel((argb >> 8) & 0xFF) +
           0.0722 * channel(argb & 0xFF);
}

inline double ContrastRatio(uint32_t a, uint32_t b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct TextMeasure {
    int glyphs = 0;         // glyphs measured
    double least = 0;       // the lowest glyph contrast (0 when no glyph was found)
    Ember::Rect textBounds; // of every text pixel found in the area
};

// Pixels closer than this in every channel count as unchanged.
constexpr int kTextChangeThreshold = 24;
// Glyph groups smaller than this (stray dots, the ends of commas) are left out.
constexpr size_t kSmallestGlyph = 12;

inline TextMeasure MeasureText(const KPicture& with, const KPicture& without, Ember::Rect area) {
    TextMeasure result;
    const int x0 = std::max(0, area.x), y0 = std::max(0, area.y);
    const int x1 = std::min({area.x + area.width, with.width, without.width});
    const int y1 = std::min({area.y + area.height, with.height, without.height});
    if (x1 <= x0 || y1 <= y0) return result;
    const int w = x1 - x0, h = y1 - y0;
    auto at = [](const KPicture& p, int x, int y) { return p.pixels[static_cast<size_t>(y) * p.width + x]; };
    std::vector<char> changed(static_cast<size_t>(w) * h, 0);
    int minX = x1, minY = y1, maxX = x0 - 1, maxY = y0 - 1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t a = at(with, x, y), b = at(without, x, y);
            bool differs = false;
            for (int shift : {0, 8, 16})
                differs = differs || std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                              static_cast<int>((b >> shift) & 0xFF)) > kTextChangeThreshold;
            if (!differs) continue;
            changed[static_cast<size_t>(y - y0) * w + (x - x0)] = 1;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    if (maxX >= minX) result.textBounds = Ember::Rect(minX, minY, maxX - minX + 1, maxY - minY + 1);

    double least = -1;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (changed[start] != 1) continue;
        // One glyph: the changed pixels that touch this one, diagonals included.
        std::vector<int> glyph;
        stack.assign(1, start);
        changed[start] = 2;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            glyph.push_back(i);
            const int gx = i % w, gy = i / w;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = gx + dx, ny = gy + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const int n = ny * w + nx;
                    if (changed[n] != 1) continue;
                    changed[n] = 2;
                    stack.push_back(n);
                }
        }
        if (glyph.size() < kSmallestGlyph) continue;
        struct Sample {
            double lumWith, ratio;
        };
        std::vector<Sample> samples;
        double lumWithSum = 0, lumWithoutSum = 0;
        for (int i : glyph) {
            const uint32_t a = at(with, x0 + i % w, y0 + i / w), b = at(without, x0 + i % w, y0 + i / w);
            samples.push_back({RelativeLuminance(a), ContrastRatio(a, b)});
            lumWithSum += samples.back().lumWith;
            lumWithoutSum += RelativeLuminance(b);
        }
        // Light ink: the brightest fifth; dark ink: the darkest.
        const bool light = lumWithSum >= lumWithoutSum;
        std::sort(samples.begin(), samples.end(), [light](const Sample& p, const Sample& q) {
            return light ? p.lumWith > q.lumWith : p.lumWith < q.lumWith;
        });
        samples.resize(std::max<size_t>(1, samples.size() / 5));
        std::vector<double> ratios;
        for (const Sample& s : samples)
            ratios.push_back(s.ratio);
        std::sort(ratios.begin(), ratios.end());
        const double glyphContrast = ratios[ratios.size() / 5];
        least = least < 0 ? glyphContrast : std::min(least, glyphContrast);
        ++result.glyphs;
    }
    result.least = least < 0 ? 0 : least;
    return result;
}

} // namespace scenetest
