/*
 * Splits a textured triangle whose coordinates leave the picture into pieces that each lie within
 * one copy of it, so that repeating and mirroring need no wrapping from the renderer.
 * RunsPastPicture tells whether coordinates leave the picture at all. AppendWrappedTriangle finds
 * the rows and columns of copies the triangle touches, clips it to each cell with four calls of
 * Clip, and appends the remains as triangles. Coordinates come in as picture pixels and go out as
 * 0..1; Local does that conversion for pieces, ClampedVertex for triangles that are not split.
 */
#include "kit/KTextureWrap.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// A vertex during clipping: every attribute as a double, so that cut points interpolate cleanly.
struct Point {
    double x, y, u, v, r, g, b, a;
};

Point ToPoint(const SDL_Vertex& v) {
    return Point{v.position.x,      v.position.y,      v.tex_coord.x,     v.tex_coord.y,
                 double(v.color.r), double(v.color.g), double(v.color.b), double(v.color.a)};
}

Point Lerp(const Point& p, const Point& q, double t) {
    return Point{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t,
                 p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

Uint8 ClampToByte(double c) {
    // Rounds before clamping, so a colour interpolated to 254.6 becomes 255 and a slight overshoot
    // stays within a byte.
    return static_cast<Uint8>(std::clamp(std::lround(c), 0L, 255L));
}

// Keeps the part of the polygon on the side of the line where side(point) >= 0; side is affine.
template <typename Side> void Clip(std::vector<Point>& polygon, std::vector<Point>& scratch, Side side) {
    // The two vectors swap roles at the end, so their storage is reused from one cut to the next.
    scratch.clear();
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Point& p = polygon[i];
        const Point& q = polygon[(i + 1) % polygon.size()];
        const double sp = side(p), sq = side(q);
        if (sp >= 0) scratch.push_back(p);
        // The signs differ here, so sp - sq cannot be zero. With sp = 3 and sq = -1 the cut lies
        // at t = 3 / 4 of the way from p to q.
        if ((sp >= 0) != (sq >= 0)) scratch.push_back(Lerp(p, q, sp / (sp - sq)));
    }
    polygon.swap(scratch);
}

// The position within copy `index` of the picture (0..1), turned round in odd copies when
// mirroring.
float Local(double position, double size, long index, int mode) {
    double t = position / size - static_cast<double>(index);
    // Interpolated cut points can miss the cell's edge by a rounding error; clamping keeps them
    // inside the picture.
    t = std::clamp(t, 0.0, 1.0);
    // Neighbouring copies meet at the same picture edge this way. At size 100, position 130 in
    // copy 1 gives 0.3, mirrored to 0.7; copy -1 counts as odd too.
    if (mode == AddressMirror && (index & 1)) t = 1.0 - t;
    return static_cast<float>(t);
}

// Used when a triangle is not split: coordinates beyond the picture are held at its edge, while
// position and colour stay as they are.
SDL_Vertex ClampedVertex(const SDL_Vertex& v, float width, float height) {
    SDL_Vertex c = v;
    c.tex_coord.x = std::clamp(v.tex_coord.x / width, 0.0f, 1.0f);
    c.tex_coord.y = std::clamp(v.tex_coord.y / height, 0.0f, 1.0f);
    return c;
}

} // namespace

// Takes u, v pairs in picture pixels. Both edges count as inside, and the negated test makes a NaN
// coordinate count as outside.
bool RunsPastPicture(const float* uv, int points, float width, float height) {
    for (int i = 0; i < points; ++i)
        if (!(uv[2 * i] >= 0 && uv[2 * i] <= width && uv[2 * i + 1] >= 0 && uv[2 * i + 1] <= height))
            return true;
    return false;
}

void AppendWrappedTriangle(const SDL_Vertex triangle[3], float width, float height, int mode,
                           std::vector<SDL_Vertex>& out) {
    if (!(width > 0) || !(height > 0)) return;
    double minU = triangle[0].tex_coord.x, maxU = minU, minV = triangle[0].tex_coord.y, maxV = minV;
    for (int i = 1; i < 3; ++i) {
        minU = std::min<double>(minU, triangle[i].tex_coord.x);
        maxU = std::max<double>(maxU, triangle[i].tex_coord.x);
        minV = std::min<double>(minV, triangle[i].tex_coord.y);
        maxV = std::max<double>(maxV, triangle[i].tex_coord.y);
    }
    // A triangle ending exactly on a boundary does not open the next copy: with width 100, a maxU
    // of 200 gives column 1 as the last. If minU is 200 as well, the first column is 2, past the
    // last, which is why max is applied below.
    const double firstColumn = std::floor(minU / width), lastColumn = std::ceil(maxU / width) - 1;
    const double firstRow = std::floor(minV / height), lastRow = std::ceil(maxV / height) - 1;
    const double copies =
        (std::max(lastColumn - firstColumn, 0.0) + 1) * (std::max(lastRow - firstRow, 0.0) + 1);
    // The count is kept in double and tested before the bounds are cast to long, so infinite or
    // huge coordinates end here rather than in the loops.
    if ((mode != AddressRepeat && mode != AddressMirror) || !std::isfinite(copies) ||
        copies > kMaxWrapCopies) {
        for (int i = 0; i < 3; ++i)
            out.push_back(ClampedVertex(triangle[i], width, height));
        return;
    }
    std::vector<Point> polygon, scratch;
    for (long row = long(firstRow); row <= long(std::max(lastRow, firstRow)); ++row) {
        for (long column = long(firstColumn); column <= long(std::max(lastColumn, firstColumn)); ++column) {
            // Clip replaces the polygon, so each cell must start again from the whole triangle.
            polygon.assign({ToPoint(triangle[0]), ToPoint(triangle[1]), ToPoint(triangle[2])});
            const double left = column * double(width), right = left + width;
            const double top = row * double(height), bottom = top + height;
            Clip(polygon, scratch, [&](const Point& p) { return p.u - left; });
            Clip(polygon, scratch, [&](const Point& p) { return right - p.u; });
            Clip(polygon, scratch, [&](const Point& p) { return p.v - top; });
            Clip(polygon, scratch, [&](const Point& p) { return bottom - p.v; });
            // The cell lies in the triangle's bounding box but may miss the triangle itself, which
            // leaves nothing to draw.
            if (polygon.size() < 3) continue;
            auto vertex = [&](const Point& p) {
                return SDL_Vertex{
                    SDL_FPoint{float(p.x), float(p.y)},
                    SDL_Color{ClampToByte(p.r), ClampToByte(p.g), ClampToByte(p.b), ClampToByte(p.a)},
                    SDL_FPoint{Local(p.u, width, column, mode), Local(p.v, height, row, mode)}};
            };
            // Cutting a triangle by straight lines leaves a convex polygon, so a fan from its
            // first point covers it: five points make three triangles.
            for (size_t i = 1; i + 1 < polygon.size(); ++i) {
                out.push_back(vertex(polygon[0]));
                out.push_back(vertex(polygon[i]));
                out.push_back(vertex(polygon[i + 1]));
                // An empty triangle after each one: SDL's software renderer takes two triangles in
                // a row that make a rectangle for a plain copy, and draws quarter-turned ones
                // turned the wrong way.
                out.insert(out.end(), 3, out.back());
            }
        }
    }
}

} // namespace kit
