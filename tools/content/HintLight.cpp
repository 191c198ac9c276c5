#include "tools/content/HintLight.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace contentgen {

namespace {

// The tints over a lit thing: the two ends of the range of brightness, warm and violet, so that
// a tint weak enough to leave the thing its shading still moves it plainly early in the fade-in.
constexpr uint32_t kWarm = Rgb(255, 248, 228);
constexpr uint32_t kDeep = Rgb(40, 0, 70);
// The veil over a bright area.
constexpr uint32_t kViolet = Rgb(110, 10, 190);
constexpr uint32_t kEdge = Rgb(255, 238, 255);
// The edge and the glow round a lit thing over bright ground: as far below that ground as the pale
// edge lies above dark ground.
constexpr uint32_t kEdgeDark = Rgb(34, 0, 58);
// The edge and the glow take the dark tone where the ground round them is at least this bright.
constexpr int kDarkToneFrom = 135;
// How far round a pixel the ground is looked at, so that the edge and the glow keep one tone along
// a stretch of ground and do not break into blotches over a speckled one (a cliff, gravel).
constexpr int kGroundRadius = 12;
// The band's light over a pixel: the one of these farthest from it in brightness.
constexpr uint32_t kBandPale = Rgb(250, 214, 255);
constexpr uint32_t kBandDeep = Rgb(60, 0, 92);
constexpr uint32_t kRim = Rgb(45, 0, 70);
constexpr double kEdgeWidth = 3.5;
// The area's light keeps its band and rim this close round the area.
constexpr int kAreaRim = 7;
// Below this brightness a thing is lit warm, above it violet.
constexpr int kDarkBelow = 150;
// A box with next to nothing drawn in it is lit as an area: a veil of one colour inside a strong band along
// its edges. The picture under it at generation time can differ from what the scene shows by then (leaves
// swept, stones moved), so only the band, a share of each side, follows it: each of its pixels takes the
// light farthest from it in brightness, so the band alone changes enough of the place to be seen from the
// first moments of the light's fade-in, while the place still shows through the veil.
constexpr double kBandShare = 0.15;
// The band lets the place show through it, so the way lit stays the way, not a panel over it.
constexpr double kBandLight = 0.8;
constexpr double kInnerLight = 0.35;
// The light over what little is drawn in such a box.
constexpr double kAreaThingLight = 0.6;
// A box lit over what is drawn in it: a thing covering less of the box than this is no thing to
// light, and the box gets the veil.
constexpr double kLeastDrawn = 0.1;
// The thing drawn takes one tint all over, weak enough that its own colours and shading stay its
// own, over what the scene has put there since as well (logs on the hearth, a fire). The glow
// round it is as strong as the first of these by the thing's edge, fading to the second at its far
// edge and out over the tail. The weakest tint and narrowest glow are taken that change plainly
// this share of the box while the light is still only this far faded in; a hint shows its light
// for a second at least from there on. Half the thing shows through the soft tints; only where
// the thing fills so much of its box that no glow can be seen in it is a stronger one taken.
constexpr double kThingLights[] = {0.3, 0.4, 0.5};
constexpr double kStrongThingLights[] = {0.55, 0.6, 0.65, 0.7, 0.75};
constexpr double kGlowMost = 14.0;
// Where the strongest tint and that glow are still too little (a thing filling little of its box),
// the glow widens up to this, still hugging the thing.
constexpr double kGlowWidest = 46.0;
constexpr double kGlowStep = 2.0;
constexpr double kGlowNear = 0.85;
constexpr double kGlowFar = 0.5;
constexpr double kGlowTail = 6.0;
constexpr double kPlainShare = 0.45;
// A little before 0.4 of its rise, where a hint's light must be seen, so that a share of pixels
// right at the line is not lost to the rounding of the picture's alpha.
constexpr double kEarlyIn = 0.37;

static_assert(kEdgeWidth + kGlowWidest + kGlowTail <= kHintLightMargin, "the light's picture holds its glow");

int Brightness(uint32_t c) {
    return (299 * static_cast<int>((c >> 16) & 0xFF) + 587 * static_cast<int>((c >> 8) & 0xFF) +
            114 * static_cast<int>(c & 0xFF)) /
           1000;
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

// A change a player sees at once: a step in brightness of an eighth of the range, or one colour
// moved by a fifth of it.
bool PlainlyChanged(uint32_t a, uint32_t b) {
    int colour = 0;
    for (int shift = 0; shift < 24; shift += 8)
        colour = std::max(
            colour, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return std::abs(Brightness(a) - Brightness(b)) >= 32 || colour >= 52;
}

// Whether a light of that colour laid over an opaque pixel at `alpha` changes it plainly.
bool PlainOver(uint32_t under, uint32_t light, double alpha) {
    return PlainlyChanged(MixColor(under | 0xFF000000u, light | 0xFF000000u, alpha), under | 0xFF000000u);
}

// The glow's strength `beyond` pixels past the edge, for a glow `width` wide.
double GlowAt(double beyond, double width) {
    if (beyond < width) {
        const double t = beyond / width;
        return kGlowNear + (kGlowFar - kGlowNear) * t * t;
    }
    const double from = width > 0 ? kGlowFar : kGlowNear;
    return beyond < width + kGlowTail ? from * (1.0 - (beyond - width) / kGlowTail) : 0.0;
}

} // namespace

Canvas HintLitShape(const Canvas& scene, const Canvas& drawn, const LitBox& box, const Canvas* bare) {
    const int w = scene.width(), h = scene.height();
    std::vector<bool> solid(static_cast<size_t>(w) * h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            solid[static_cast<size_t>(y) * w + x] = (drawn.at(x, y) >> 24) >= 128;
    const std::vector<double> distance = DistanceToSolid(solid, w, h);
    // A light must show over the place as the level starts and, for a zone the story turns on
    // later, over the bare ground as well, where what stood there may be gone by then.
    auto plainAt = [&](int x, int y, uint32_t light, double alpha) {
        return PlainOver(scene.at(x, y), light, alpha) &&
               (bare == nullptr || PlainOver(bare->at(x, y), light, alpha));
    };
    // Of the two lights, the one that changes more of what it lies on (the thing, or the ground
    // round it) early in the fade-in; between equals, the one farther from it in brightness.
    auto plainer = [&](bool onThing, double alpha) {
        long warm = 0, deep = 0, brightness = 0, pixels = 0;
        for (int y = std::max(box.y, 0); y < std::min(box.y + box.h, h); ++y)
            for (int x = std::max(box.x, 0); x < std::min(box.x + box.w, w); ++x) {
                const size_t i = static_cast<size_t>(y) * w + x;
                if (solid[i] != onThing || (!onThing && distance[i] > kEdgeWidth + kGlowWidest)) continue;
                brightness += Brightness(scene.at(x, y));
                ++pixels;
                warm += plainAt(x, y, kWarm, alpha * kEarlyIn) ? 1 : 0;
                deep += plainAt(x, y, kDeep, alpha * kEarlyIn) ? 1 : 0;
            }
        if (warm == deep) return brightness < kDarkBelow * std::max(pixels, 1L) ? kWarm : kDeep;
        return warm > deep ? kWarm : kDeep;
    };
    // The edge and the glow take, at each pixel, the pale tone over dark ground and the dark one
    // over bright ground (by the ground round it, as it starts and bare), so the outline and the
    // glow stand out on any ground from the first moments of the fade-in while the thing inside
    // keeps its own shading under its tint.
    std::vector<uint32_t> tone(solid.size(), kEdge);
    {
        // Sums over the ground only (the thing's own pixels left out), for the mean round a pixel.
        std::vector<long> sum((static_cast<size_t>(w) + 1) * (h + 1), 0), count(sum.size(), 0);
        auto at = [&](std::vector<long>& v, int x, int y) -> long& {
            return v[static_cast<size_t>(y) * (w + 1) + x];
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool ground = !solid[static_cast<size_t>(y) * w + x];
                int b = Brightness(scene.at(x, y));
                if (bare != nullptr) b = (b + Brightness(bare->at(x, y))) / 2;
                at(sum, x + 1, y + 1) =
                    (ground ? b : 0) + at(sum, x, y + 1) + at(sum, x + 1, y) - at(sum, x, y);
                at(count, x + 1, y + 1) =
                    (ground ? 1 : 0) + at(count, x, y + 1) + at(count, x + 1, y) - at(count, x, y);
            }
        auto box = [&](std::vector<long>& v, int x0, int y0, int x1, int y1) {
            return at(v, x1, y1) - at(v, x0, y1) - at(v, x1, y0) + at(v, x0, y0);
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * w + x;
                if (solid[i] || distance[i] > kEdgeWidth + kGlowWidest + kGlowTail) continue;
                const int x0 = std::max(x - kGroundRadius, 0), x1 = std::min(x + kGroundRadius + 1, w);
                const int y0 = std::max(y - kGroundRadius, 0), y1 = std::min(y + kGroundRadius + 1, h);
                const long n = box(count, x0, y0, x1, y1);
                if (n == 0) continue;
                const double mean = static_cast<double>(box(sum, x0, y0, x1, y1)) / n;
                if (mean >= kDarkToneFrom) tone[i] = kEdgeDark;
            }
    }
    auto colourAt = [&](size_t i, uint32_t thingLight, double thingAlpha, double glowWidth) -> uint32_t {
        if (solid[i]) return WithAlpha(thingLight, thingAlpha);
        if (distance[i] <= kEdgeWidth) return tone[i];
        return WithAlpha(tone[i], GlowAt(distance[i] - kEdgeWidth, glowWidth));
    };
    auto plain = [&](uint32_t thingLight, double thingAlpha, double glowWidth) {
        long changed = 0, all = 0;
        for (int y = box.y; y < box.y + box.h; ++y)
            for (int x = box.x; x < box.x + box.w; ++x) {
                ++all;
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const uint32_t light =
                    colourAt(static_cast<size_t>(y) * w + x, thingLight, thingAlpha, glowWidth);
                const double alpha = (light >> 24) / 255.0;
                if (alpha > 0 && plainAt(x, y, light, alpha * kEarlyIn)) ++changed;
            }
        return changed >= kPlainShare * std::max(all, 1L);
    };
    auto draw = [&](uint32_t thingLight, double thingAlpha, double glowWidth) {
        Canvas out(w, h, kClear);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t light =
                    colourAt(static_cast<size_t>(y) * w + x, thingLight, thingAlpha, glowWidth);
                if ((light >> 24) != 0) out.set(x, y, light);
            }
        return out;
    };
    // The thing shows through its light as much as it may, and the glow hugs it: a stronger tint
    // only where the widest glow would not yet be seen.
    for (double thingAlpha : kThingLights) {
        const uint32_t thingLight = plainer(true, thingAlpha);
        for (double glow = 0; glow <= kGlowMost; glow += kGlowStep)
            if (plain(thingLight, thingAlpha, glow)) return draw(thingLight, thingAlpha, glow);
    }
    const double soft = kThingLights[std::size(kThingLights) - 1];
    const uint32_t softLight = plainer(true, soft);
    for (double glow = kGlowMost + kGlowStep; glow <= kGlowWidest; glow += kGlowStep)
        if (plain(softLight, soft, glow)) return draw(softLight, soft, glow);
    for (double thingAlpha : kStrongThingLights) {
        const uint32_t thingLight = plainer(true, thingAlpha);
        if (plain(thingLight, thingAlpha, kGlowWidest)) return draw(thingLight, thingAlpha, kGlowWidest);
    }
    const double strongest = kStrongThingLights[std::size(kStrongThingLights) - 1];
    return draw(plainer(true, strongest), strongest, kGlowWidest);
}

std::optional<Canvas> HintLitPlace(const Canvas& scene, const Canvas& drawn, const LitBox& box,
                                   const Canvas* bare) {
    long solidCount = 0, boxCount = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            ++boxCount;
            if (x >= 0 && y >= 0 && x < drawn.width() && y < drawn.height() && (drawn.at(x, y) >> 24) >= 128)
                ++solidCount;
        }
    if (boxCount == 0 || solidCount < kLeastDrawn * boxCount) return std::nullopt;
    return HintLitShape(scene, drawn, box, bare);
}

Canvas HintLitArea(const Canvas& under, const Canvas* things) {
    const int m = kHintLightMargin;
    const int width = under.width(), height = under.height();
    const int w = width + 2 * m, h = height + 2 * m;
    Canvas out(w, h, kClear);
    const double radius = std::min({40.0, width / 3.0, height / 3.0});
    out.FillRoundRect(m - kAreaRim, m - kAreaRim, width + 2 * kAreaRim, height + 2 * kAreaRim,
                      radius + kAreaRim, WithAlpha(kRim, 0.85));
    out.FillRoundRect(m - kEdgeWidth, m - kEdgeWidth, width + 2 * kEdgeWidth, height + 2 * kEdgeWidth,
                      radius + kEdgeWidth, kEdge);
    long sum = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            sum += Brightness(under.at(x, y));
    const long pixels = std::max(1L, static_cast<long>(width) * height);
    const uint32_t veil = sum / pixels < kDarkBelow ? kWarm : kViolet;
    long thingSum = 0, thingPixels = 0;
    if (things != nullptr)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((things->at(x, y) >> 24) >= 128) {
                    thingSum += Brightness(under.at(x, y));
                    ++thingPixels;
                }
    const int thingBrightness = static_cast<int>(thingSum / std::max(thingPixels, 1L));
    const double bandX = std::max(1.0, kBandShare * width), bandY = std::max(1.0, kBandShare * height);
    Canvas fill(w, h, kClear);
    fill.FillRoundRect(m, m, width, height, radius, kEdge);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (x < m || y < m || x >= m + width || y >= m + height) continue;
            // Over a thing the light takes one colour all over it, and no more than a tint, so
            // its shading stays its own: in the box's round corners and under its edge too.
            const bool onThing = things != nullptr && (things->at(x - m, y - m) >> 24) >= 128;
            if (onThing) {
                out.set(x, y, WithAlpha(thingBrightness < 128 ? kBandPale : kBandDeep, kAreaThingLight));
                continue;
            }
            if ((fill.at(x, y) >> 24) == 0) continue;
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

} // namespace contentgen
