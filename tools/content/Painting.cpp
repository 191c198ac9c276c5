/*
 * Paints backdrops and textures on a Canvas by calculation alone. The hash turns whole-number
 * coordinates into fixed pseudo-random values, and the noise blends these into smooth patches that
 * mottle the sky, stone and wicker. Hills and diamonds are plain filled polygons. Nothing is kept
 * between calls, so the same arguments give the same pattern.
 */
#include "tools/content/Painting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace contentgen {

double Hash(int x, int y) {
    // The unsigned casts make negative coordinates and overflow wrap in a defined way.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double ValueNoise(double x, double y) {
    // Floor, not truncation, keeps the fractions within 0 to 1 left of and above the origin too.
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    double fx = x - ix, fy = y - iy;
    // Easing flattens the slope at cell borders, so the lattice doesn't show as creases.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    double a = Hash(ix, iy), b = Hash(ix + 1, iy), c = Hash(ix, iy + 1), d = Hash(ix + 1, iy + 1);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

void Sky(Canvas& c, uint32_t top, uint32_t horizon, double horizonY, double clouds, int rows) {
    // Negative rows means the whole height.
    const int last = rows < 0 ? c.height() : std::min(rows, c.height());
    for (int y = 0; y < last; ++y)
        for (int x = 0; x < c.width(); ++x) {
            const double px = x + 0.5, py = y + 0.5;
            uint32_t base = MixColor(top, horizon, std::min(1.0, py / horizonY));
            double n = ValueNoise(px / 90, py / 30) * 0.6 + ValueNoise(px / 35, py / 14) * 0.4;
            // Noise up to 0.55 leaves clear sky; with clouds at 1, noise of 0.75 gives 0.2 * 2.2 =
            // 0.44 of cloud colour.
            double cloud = std::max(0.0, n - 0.55) * clouds * 2.2;
            c.Blend(x, y, MixColor(base, Rgb(236, 226, 214), std::min(1.0, cloud)));
        }
}

void Hills(Canvas& c, double base, double height, double period, double phase, uint32_t color) {
    // The ridge runs between two bottom corners, which close the shape.
    std::vector<Point> p = {{0, static_cast<double>(c.height())}};
    for (int x = 0; x <= c.width(); x += 8)
        p.push_back({static_cast<double>(x), base - height * (0.5 + 0.5 * std::sin(x / period + phase)) -
                                                 height * 0.3 * std::sin(x / (period * 0.37) + phase * 2)});
    p.push_back({static_cast<double>(c.width()), static_cast<double>(c.height())});
    c.FillPolygon(p, color);
}

void StoneWall(Canvas& c, int x0, int y0, int x1, int y1, int blockW, int blockH, uint32_t light,
               uint32_t dark) {
    c.FillShape(
        x0, y0, x1, y1, [](double, double) { return true; },
        [=](double x, double y) {
            int row = static_cast<int>((y - y0) / blockH);
            // Odd rows shift half a block, so vertical joints don't line up.
            double shift = (row % 2) * blockW / 2.0;
            double bx = std::fmod(x - x0 + shift, blockW), by = std::fmod(y - y0, blockH);
            int col = static_cast<int>((x - x0 + shift) / blockW);
            double tone = 0.35 + 0.4 * Hash(col, row) + 0.25 * ValueNoise(x / 7, y / 7);
            uint32_t stone = MixColor(dark, light, tone);
            // The first two pixels of each block, left and top, become mortar.
            if (bx < 2 || by < 2) return MixColor(stone, Rgb(20, 16, 12), 0.7);
            return stone;
        });
}

void Diamond(Canvas& c, double cx, double cy, double r, uint32_t color) {
    c.FillPolygon({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}}, color);
}

uint32_t Wicker(double x, double y, uint32_t light, uint32_t dark) {
    // Strands woven over and under: the weave alternates every few pixels each way.
    const int column = static_cast<int>(std::floor(x / 14)), row = static_cast<int>(std::floor(y / 8));
    const bool over = (column + row) % 2 == 0;
    // Brightness peaks mid-strand and falls to the edges: at y = 4 an over cell gives sin(pi / 2)
    // = 1.
    const double across = over ? std::sin(std::fmod(y, 8) / 8 * kPi) : std::sin(std::fmod(x, 14) / 14 * kPi);
    return MixColor(dark, light, 0.35 + 0.6 * across * (0.8 + 0.2 * ValueNoise(x / 5, y / 5)));
}

} // namespace contentgen
