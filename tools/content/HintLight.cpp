#include "tools/content/HintLight.h"

#include <algorithm>
#include <vector>

namespace contentgen {

namespace {

constexpr uint32_t kWarm = Rgb(255, 246, 214);
constexpr uint32_t kViolet = Rgb(110, 10, 190);
constexpr uint32_t kEdge = Rgb(255, 238, 255);
// The band's light over a pixel: the one of these farthest from it in brightness.
constexpr uint32_t kBandPale = Rgb(250, 214, 255);
constexpr uint32_t kBandDeep = Rgb(60, 0, 92);
constexpr uint32_t kRim = Rgb(45, 0, 70);
constexpr double kEdgeWidth = 3.0;
// Below this brightness a pixel is lit warm, above it violet: either way its colour moves far
// enough to be seen, while its own shading stays, so the thing is still itself under the light.
constexpr int kDarkBelow = 150;
constexpr double kThingLight = 0.65;
// An area (a way out) is lit by a veil of one colour inside a solid band along its edges. The
// picture under it at generation time can differ from what the scene shows by then (leaves swept,
// stones moved), so only the band, a share of each side, follows it: each of its pixels takes
// the light farthest from it in brightness, so the band alone changes enough of the place to be
// seen from the first moments of the light's fade-in, while the way still shows through the veil.
constexpr double kBandShare = 0.15;
constexpr double kInnerLight = 0.35;

int Brightness(uint32_t c) {
    return (299 * static_cast<int>((c >> 16) & 0xFF) + 587 * static_cast<int>((c >> 8) & 0xFF) +
            114 * static_cast<int>(c & 0xFF)) /
           1000;
}

// A pixel of the thing under the light.
uint32_t LightOver(uint32_t under) {
    return MixColor(under, Brightness(under) < kDarkBelow ? kWarm : kViolet, kThingLight);
}

// Distance, in pixels (3-4 chamfer, divided by 3), of every pixel to the nearest solid one.
std::vector<double> DistanceToSolid(const std::vector<bool>& solid, int w, int h) {
    constexpr int kFar = 1 << 28;
    std::vector<int> d(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < d.size(); ++i)
        d[i] = solid[i] ? 0 : kFar;
    auto at = [&](int x, int y) -> int& { return d[static_cast<size_t>(y) * w + x]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int& v = at(x, y);
            if (x > 0) v = std::min(v, at(x - 1, y) + 3);
            if (y > 0) {
                v = std::min(v, at(x, y - 1) + 3);
                if (x > 0) v = std::min(v, at(x - 1, y - 1) + 4);
                if (x + 1 < w) v = std::min(v, at(x + 1, y - 1) + 4);
            }
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            int& v = at(x, y);
            if (x + 1 < w) v = std::min(v, at(x + 1, y) + 3);
            if (y + 1 < h) {
                v = std::min(v, at(x, y + 1) + 3);
                if (x + 1 < w) v = std::min(v, at(x + 1, y + 1) + 4);
                if (x > 0) v = std::min(v, at(x - 1, y + 1) + 4);
            }
        }
    std::vector<double> out(d.size());
    for (size_t i = 0; i < d.size(); ++i)
        out[i] = d[i] / 3.0;
    return out;
}

// The edge and rim around the solid pixels, at `distance` pixels from them.
uint32_t Outline(double distance) {
    if (distance <= kEdgeWidth) return kEdge;
    const double fade = (distance - kEdgeWidth) / (kHintLightMargin - kEdgeWidth);
    return WithAlpha(kRim, 0.9 * (1.0 - fade * fade));
}

} // namespace

Canvas HintLitThing(const Canvas& thing) {
    const int m = kHintLightMargin;
    const int w = thing.width() + 2 * m, h = thing.height() + 2 * m;
    Canvas out(w, h, kClear);
    std::vector<bool> solid(static_cast<size_t>(w) * h, false);
    for (int y = 0; y < thing.height(); ++y)
        for (int x = 0; x < thing.width(); ++x)
            solid[static_cast<size_t>(y + m) * w + x + m] = (thing.at(x, y) >> 24) >= 128;
    const std::vector<double> distance = DistanceToSolid(solid, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            if (solid[i]) {
                out.set(x, y, LightOver(thing.at(x - m, y - m)));
            } else if (distance[i] < kHintLightMargin) {
                out.set(x, y, Outline(distance[i]));
            }
        }
    return out;
}

Canvas HintLitArea(const Canvas& under) {
    const int m = kHintLightMargin;
    const int width = under.width(), height = under.height();
    const int w = width + 2 * m, h = height + 2 * m;
    Canvas out(w, h, kClear);
    const double radius = std::min({18.0, width / 3.0, height / 3.0});
    out.FillRoundRect(0, 0, w, h, radius + m, WithAlpha(kRim, 0.85));
    out.FillRoundRect(m - kEdgeWidth, m - kEdgeWidth, width + 2 * kEdgeWidth, height + 2 * kEdgeWidth,
                      radius + kEdgeWidth, kEdge);
    long sum = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            sum += Brightness(under.at(x, y));
    const long pixels = std::max(1L, static_cast<long>(width) * height);
    const uint32_t veil = sum / pixels < kDarkBelow ? kWarm : kViolet;
    const double bandX = std::max(1.0, kBandShare * width), bandY = std::max(1.0, kBandShare * height);
    Canvas fill(w, h, kClear);
    fill.FillRoundRect(m, m, width, height, radius, kEdge);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if ((fill.at(x, y) >> 24) == 0 || x < m || y < m || x >= m + width || y >= m + height) continue;
            const double ax = x - m + 0.5, ay = y - m + 0.5;
            const double inward =
                std::min({ax / bandX, (width - ax) / bandX, ay / bandY, (height - ay) / bandY});
            if (inward < 1.0) {
                out.set(x, y, Brightness(under.at(x - m, y - m)) < 128 ? kBandPale : kBandDeep);
                continue;
            }
            out.set(x, y, WithAlpha(veil, std::max(kInnerLight, 1.0 - (inward - 1.0) * 2.0)));
        }
    return out;
}

} // namespace contentgen
