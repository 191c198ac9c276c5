#include "tools/content/HintLight.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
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
// A box with next to nothing drawn in it is lit as an area: a veil of one colour inside a strong band along
// its edges. The picture under it at generation time can differ from what the scene shows by then (leaves
// swept, stones moved), so only the band, a share of each side, follows it: each of its pixels takes the
// light farthest from it in brightness, so the band alone changes enough of the place to be seen from the
// first moments of the light's fade-in, while the place still shows through the veil.
constexpr double kBandShare = 0.15;
// The band lets the place show through it, so the way lit stays the way, not a panel over it.
constexpr double kBandLight = 0.8;
constexpr double kInnerLight = 0.35;
// A box lit over what is drawn in it: a thing covering less of the box than this is no thing to
// light, and the box gets the veil.
constexpr double kLeastDrawn = 0.1;
// The thing drawn in a box takes one light all over, as see-through as it may be while still seen
// early in the fade-in (over what the scene has put there since, logs on the hearth, a fire, it
// lies as a tint). The glow round it, inside the box, is as strong as this by the thing's edge,
// fading outward to the second at its far edge, and as wide as it takes for the light to change
// plainly this share of the box while it is still less than a third faded in; past the widest of
// these the thing's own light is made stronger first.
constexpr double kPlaceLights[] = {0.6, 0.75, 0.9};
constexpr double kGlowMost = 16.0;
constexpr double kGlowNear = 0.9;
constexpr double kGlowFar = 0.6;
// Past its far edge the glow fades out over this many pixels.
constexpr double kGlowTail = 6.0;
constexpr double kPlainShare = 0.45;
constexpr double kEarlyIn = 0.35;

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

// A change a player sees at once: a step in brightness of an eighth of the range, or one colour
// moved by a fifth of it.
bool PlainlyChanged(uint32_t a, uint32_t b) {
    int colour = 0;
    for (int shift = 0; shift < 24; shift += 8)
        colour = std::max(
            colour, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return std::abs(Brightness(a) - Brightness(b)) >= 32 || colour >= 52;
}

// Whether the light laid over a pixel at `alpha` changes it plainly.
bool PlainOver(uint32_t under, uint32_t light, double alpha) {
    Canvas seen(1, 1, under);
    seen.Blend(0, 0, light, alpha);
    return PlainlyChanged(seen.at(0, 0), under);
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
    const double radius = std::min({40.0, width / 3.0, height / 3.0});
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
                out.set(
                    x, y,
                    WithAlpha(Brightness(under.at(x - m, y - m)) < 128 ? kBandPale : kBandDeep, kBandLight));
                continue;
            }
            out.set(x, y, WithAlpha(veil, std::max(kInnerLight, 1.0 - (inward - 1.0) * 2.0)));
        }
    return out;
}

std::optional<Canvas> HintLitPlace(const Canvas& scene, const Canvas& drawn, const Canvas* bare) {
    const int m = kHintLightMargin;
    const int w = scene.width(), h = scene.height();
    auto inBox = [&](int x, int y) { return x >= m && y >= m && x < w - m && y < h - m; };
    std::vector<bool> solid(static_cast<size_t>(w) * h, false);
    long solidCount = 0, boxCount = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!inBox(x, y)) continue;
            ++boxCount;
            if ((drawn.at(x, y) >> 24) < 128) continue;
            solid[static_cast<size_t>(y) * w + x] = true;
            ++solidCount;
        }
    if (boxCount == 0 || solidCount < kLeastDrawn * boxCount) return std::nullopt;
    // The thing takes one light all over, and the ground round it one: of the two, the one that
    // changes more of what it lies on early in the fade-in.
    // A light must show over the place as the level starts and, for a zone the story turns on
    // later, over the bare ground as well, where what stood there may be gone by then.
    auto plainAt = [&](int x, int y, uint32_t light, double alpha) {
        return PlainOver(scene.at(x, y), light, alpha) &&
               (bare == nullptr || PlainOver(bare->at(x, y), light, alpha));
    };
    auto plainer = [&](bool onThing, double alpha) {
        long warm = 0, violet = 0, brightness = 0, pixels = 0;
        for (int y = m; y < h - m; ++y)
            for (int x = m; x < w - m; ++x) {
                if (solid[static_cast<size_t>(y) * w + x] != onThing) continue;
                brightness += Brightness(scene.at(x, y));
                ++pixels;
                warm += plainAt(x, y, kWarm, alpha * kEarlyIn) ? 1 : 0;
                violet += plainAt(x, y, kBandDeep, alpha * kEarlyIn) ? 1 : 0;
            }
        if (warm == violet) return brightness < kDarkBelow * std::max(pixels, 1L) ? kWarm : kBandDeep;
        return warm > violet ? kWarm : kBandDeep;
    };
    const uint32_t glowLight = plainer(false, kGlowNear);
    const std::vector<double> distance = DistanceToSolid(solid, w, h);
    // Where the thing goes on past the box it is simply cut: no edge is drawn across it.
    auto lit = [&](uint32_t thingLight, double glowWidth) {
        Canvas out(w, h, kClear);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * w + x;
                if (solid[i]) {
                    out.set(x, y, thingLight);
                } else if ((drawn.at(x, y) >> 24) >= 128 && !inBox(x, y)) {
                    continue;
                } else if (distance[i] <= kEdgeWidth) {
                    out.set(x, y, kEdge);
                } else if (inBox(x, y) && distance[i] < kEdgeWidth + glowWidth) {
                    const double t = (distance[i] - kEdgeWidth) / glowWidth;
                    out.set(x, y, WithAlpha(glowLight, kGlowNear + (kGlowFar - kGlowNear) * t * t));
                } else if (inBox(x, y) && distance[i] < kEdgeWidth + glowWidth + kGlowTail) {
                    const double t = (distance[i] - kEdgeWidth - glowWidth) / kGlowTail;
                    out.set(x, y, WithAlpha(glowLight, kGlowFar * (1.0 - t)));
                }
            }
        return out;
    };
    auto plain = [&](const Canvas& light) {
        long changed = 0;
        for (int y = m; y < h - m; ++y)
            for (int x = m; x < w - m; ++x)
                if ((light.at(x, y) >> 24) != 0 && plainAt(x, y, light.at(x, y), kEarlyIn)) ++changed;
        return changed >= kPlainShare * boxCount;
    };
    // The narrowest glow, up to `widest`, that makes the light plain enough, found by halving.
    auto narrowestGlow = [&](double thingAlpha, double widest) -> std::optional<Canvas> {
        const uint32_t thingLight = WithAlpha(plainer(true, thingAlpha), thingAlpha);
        double narrow = 2.0, wide = widest;
        Canvas best = lit(thingLight, narrow);
        if (plain(best)) return best;
        best = lit(thingLight, wide);
        if (!plain(best)) return std::nullopt;
        for (int step = 0; step < 6; ++step) {
            const double middle = (narrow + wide) / 2;
            Canvas candidate = lit(thingLight, middle);
            if (plain(candidate)) {
                wide = middle;
                best = std::move(candidate);
            } else {
                narrow = middle;
            }
        }
        return best;
    };
    // The thing shows through its light as much as it may: a stronger light only where the glow
    // would otherwise spread far from it over the box.
    for (double thingAlpha : kPlaceLights)
        if (std::optional<Canvas> light = narrowestGlow(thingAlpha, kGlowMost)) return light;
    const double strongest = kPlaceLights[std::size(kPlaceLights) - 1];
    const double widest = std::max(w, h);
    if (std::optional<Canvas> light = narrowestGlow(strongest, widest)) return light;
    return lit(WithAlpha(plainer(true, strongest), strongest), widest);
}

} // namespace contentgen
