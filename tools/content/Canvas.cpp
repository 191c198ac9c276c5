/*
 * Draws anti-aliased shapes and pictures onto a grid of packed ARGB words. A shape method turns
 * its arguments into a bounding box and an inside test and hands both to FillShape, which works
 * out how much of each pixel is covered. Shade, Draw and DrawMask need no such test and go
 * straight to Blend. Both routes end in Blend, which clips to the canvas and composites, so
 * callers may pass shapes that hang over the edge. The free functions keep no state.
 */
#include "tools/content/Canvas.h"

#include <algorithm>
#include <cmath>

namespace contentgen {

namespace {

// Samples per axis, so an edge pixel is tested at 16 points and its coverage moves in steps of
// 1/16.
constexpr int kSamples = 4;

// Returns a signed int so that MixColor can subtract a larger channel from a smaller one. Shifts
// 24, 16, 8 and 0 pick alpha, red, green and blue.
int Channel(uint32_t color, int shift) {
    return static_cast<int>((color >> shift) & 255);
}

// A plain cast would round toward zero: -0.5 must become -1 here, or a box would lose its first
// column.
int Floor(double v) {
    return static_cast<int>(std::floor(v));
}
int Ceil(double v) {
    return static_cast<int>(std::ceil(v));
}

} // namespace

// Pulls the point to the nearest spot of the inner box that joins the corner centres, then
// compares the distance with r. With a 10 × 10 box at 0 and r = 3, point (1, 1) is pulled to (3,
// 3): 8 <= 9, inside; (0.5, 0.5) gives 12.5, outside.
bool InRoundRect(double px, double py, double x, double y, double w, double h, double r) {
    // A negative width or height fails here, before the clamps below would get their bounds in the
    // wrong order.
    if (px < x || py < y || px > x + w || py > y + h) return false;
    // Half the shorter side is the largest radius that keeps the corner centres from crossing.
    r = std::min(r, std::min(w, h) / 2);
    double cx = std::clamp(px, x + r, x + w - r);
    double cy = std::clamp(py, y + r, y + h - r);
    double dx = px - cx, dy = py - cy;
    return dx * dx + dy * dy <= r * r;
}

// Counts the edges that a ray from the point toward larger x crosses; each crossing flips the
// answer. Starting j at the last point takes in the closing edge, and an empty list never enters
// the loop.
bool InPolygon(const std::vector<Point>& points, double px, double py) {
    bool in = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point& a = points[i];
        const Point& b = points[j];
        // Only an edge with ends on different sides of py counts, so horizontal edges drop out and
        // the division by b.y - a.y is never by zero.
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Projects p on the segment and clamps to its ends. For a = (0, 0), b = (10, 0), p = (13, 4), t is
// 1.3, clamped to 1, and the distance is 5. A segment of no length measures to a.
double SegmentDistance(Point p, Point a, Point b) {
    double vx = b.x - a.x, vy = b.y - a.y;
    double len2 = vx * vx + vy * vy;
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / len2, 0.0, 1.0) : 0.0;
    double dx = p.x - (a.x + t * vx), dy = p.y - (a.y + t * vy);
    return std::sqrt(dx * dx + dy * dy);
}

// Mixes alpha like the other channels. With t clamped, each result stays between its two inputs
// and fits its byte: 200 to 100 at 0.25 gives 175.
uint32_t MixColor(uint32_t from, uint32_t to, double t) {
    t = std::clamp(t, 0.0, 1.0);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        double v = Channel(from, shift) + (Channel(to, shift) - Channel(from, shift)) * t;
        out |= static_cast<uint32_t>(std::lround(v)) << shift;
    }
    return out;
}

uint32_t WithAlpha(uint32_t color, double alpha) {
    long a = std::lround(Channel(color, 24) * std::clamp(alpha, 0.0, 1.0));
    return (color & 0x00FFFFFFu) | (static_cast<uint32_t>(a) << 24);
}

// Neither size may be negative: the product is taken in size_t, where a negative number turns into
// a huge one.
Canvas::Canvas(int width, int height, uint32_t fill)
    : mWidth(width), mHeight(height), mPixels(static_cast<size_t>(width) * height, fill) {}

void Canvas::Blend(int x, int y, uint32_t color, double coverage) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight || coverage <= 0) return;
    uint32_t& dst = mPixels[static_cast<size_t>(y) * mWidth + x];
    // An opaque colour laid whole replaces the pixel: the mix below gives the same.
    if (coverage >= 1 && (color >> 24) == 255) {
        dst = color;
        return;
    }
    // Source-over with straight alpha. An opaque 255 at coverage 0.5 over an opaque 55 gives 155.
    // Dividing by the resulting alpha keeps a colour laid on a clear pixel at full strength
    // instead of darkening it.
    double sa = Channel(color, 24) / 255.0 * std::min(coverage, 1.0);
    double da = Channel(dst, 24) / 255.0;
    double oa = sa + da * (1 - sa);
    // Both sides are fully clear, so the division below has nothing to divide by; the pixel's
    // hidden colour bits become 0 too.
    if (oa <= 0) {
        dst = 0;
        return;
    }
    uint32_t out = static_cast<uint32_t>(std::lround(oa * 255)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        double c = (Channel(color, shift) * sa + Channel(dst, shift) * da * (1 - sa)) / oa;
        out |= static_cast<uint32_t>(std::clamp(std::lround(c), 0L, 255L)) << shift;
    }
    dst = out;
}

void Canvas::FillShape(int x0, int y0, int x1, int y1, const std::function<bool(double, double)>& inside,
                       const std::function<uint32_t(double, double)>& colorAt) {
    // Clipping the box first saves testing pixels that Blend would drop; a box wholly outside ends
    // up empty and the loops do not run.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, mWidth);
    y1 = std::min(y1, mHeight);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // The corners and the centre decide a pixel that lies wholly inside or outside; only
            // pixels on an edge are sampled on the full grid.
            int probe = inside(x, y) + inside(x + 1, y) + inside(x, y + 1) + inside(x + 1, y + 1) +
                        inside(x + 0.5, y + 0.5);
            // A detail thin enough to miss all five probe points leaves the pixel untouched.
            if (probe == 0) continue;
            int hits = kSamples * kSamples;
            if (probe != 5) {
                hits = 0;
                for (int j = 0; j < kSamples; ++j)
                    for (int i = 0; i < kSamples; ++i)
                        if (inside(x + (i + 0.5) / kSamples, y + (j + 0.5) / kSamples)) ++hits;
            }
            // The colour is taken once, at the pixel's centre, and only the coverage varies: 8
            // hits of 16 lay it at 0.5. Zero hits happen when the shape just touches a probed
            // corner.
            if (hits) Blend(x, y, colorAt(x + 0.5, y + 0.5), hits / double(kSamples * kSamples));
        }
    }
}

void Canvas::FillShape(int x0, int y0, int x1, int y1, const std::function<bool(double, double)>& inside,
                       uint32_t color) {
    FillShape(x0, y0, x1, y1, inside, [color](double, double) { return color; });
}

void Canvas::Shade(const std::function<uint32_t(double, double)>& colorAt) {
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            Blend(x, y, colorAt(x + 0.5, y + 0.5));
}

// The far edges are excluded, so the last column of a whole-pixel rectangle fails the corner
// probes, yet its 16 grid points all hit and it is still filled completely.
void Canvas::FillRect(double x, double y, double w, double h, uint32_t color) {
    FillShape(
        Floor(x), Floor(y), Ceil(x + w), Ceil(y + h),
        [=](double px, double py) { return px >= x && py >= y && px < x + w && py < y + h; }, color);
}

void Canvas::FillRoundRect(double x, double y, double w, double h, double radius, uint32_t color) {
    FillRoundRectGradient(x, y, w, h, radius, color, color);
}

void Canvas::FillRoundRectGradient(double x, double y, double w, double h, double radius, uint32_t top,
                                   uint32_t bottom) {
    FillShape(
        Floor(x), Floor(y), Ceil(x + w), Ceil(y + h),
        [=](double px, double py) { return InRoundRect(px, py, x, y, w, h, radius); },
        [=](double, double py) { return MixColor(top, bottom, h > 0 ? (py - y) / h : 0); });
}

// Keeps what lies in the outer shape but not in one shrunk by lineWidth on each side. The inner
// radius shrinks as well (10 with a line of 3 gives 7), which keeps the band even round the
// corners. A line wider than half the shape fills it whole.
void Canvas::StrokeRoundRect(double x, double y, double w, double h, double radius, double lineWidth,
                             uint32_t color) {
    double inner = std::max(0.0, radius - lineWidth);
    FillShape(
        Floor(x), Floor(y), Ceil(x + w), Ceil(y + h),
        [=](double px, double py) {
            return InRoundRect(px, py, x, y, w, h, radius) &&
                   !InRoundRect(px, py, x + lineWidth, y + lineWidth, w - 2 * lineWidth, h - 2 * lineWidth,
                                inner);
        },
        color);
}

void Canvas::FillCircle(double cx, double cy, double r, uint32_t color) {
    FillEllipse(cx, cy, r, r, color);
}

void Canvas::StrokeCircle(double cx, double cy, double r, double lineWidth, uint32_t color) {
    FillShape(
        Floor(cx - r), Floor(cy - r), Ceil(cx + r), Ceil(cy + r),
        [=](double px, double py) {
            double d = std::hypot(px - cx, py - cy);
            return d <= r && d >= r - lineWidth;
        },
        color);
}

// Scales the point to a unit circle. With a zero radius the quotients are infinite or NaN, fail
// the test, and nothing is drawn.
void Canvas::FillEllipse(double cx, double cy, double rx, double ry, uint32_t color) {
    FillShape(
        Floor(cx - rx), Floor(cy - ry), Ceil(cx + rx), Ceil(cy + ry),
        [=](double px, double py) {
            double dx = (px - cx) / rx, dy = (py - cy) / ry;
            return dx * dx + dy * dy <= 1.0;
        },
        color);
}

void Canvas::FillPolygon(const std::vector<Point>& points, uint32_t color) {
    if (points.size() < 3) return;
    double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Point& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Capturing the points by reference is enough, because FillShape has finished with the test
    // before this call returns.
    FillShape(
        Floor(minX), Floor(minY), Ceil(maxX), Ceil(maxY),
        [&points](double px, double py) { return InPolygon(points, px, py); }, color);
}

// Whatever lies within half the width of the segment is painted, which makes the round ends; equal
// end points give a dot.
void Canvas::DrawLine(Point a, Point b, double lineWidth, uint32_t color) {
    double r = lineWidth / 2;
    FillShape(
        Floor(std::min(a.x, b.x) - r), Floor(std::min(a.y, b.y) - r), Ceil(std::max(a.x, b.x) + r),
        Ceil(std::max(a.y, b.y) + r),
        [=](double px, double py) {
            return SegmentDistance({px, py}, a, b) <= r;
        },
        color);
}

void Canvas::DrawMask(const std::vector<uint8_t>& mask, int maskW, int maskH, int x, int y, uint32_t color) {
    DrawMask(mask, maskW, maskH, x, y, [color](int) { return color; });
}

// The mask is read row by row and must hold at least maskW * maskH bytes. The row passed to
// colorOfRow counts from the mask's top, so a gradient moves with the mask.
void Canvas::DrawMask(const std::vector<uint8_t>& mask, int maskW, int maskH, int x, int y,
                      const std::function<uint32_t(int row)>& colorOfRow) {
    for (int row = 0; row < maskH; ++row) {
        uint32_t color = colorOfRow(row);
        for (int col = 0; col < maskW; ++col) {
            uint8_t m = mask[static_cast<size_t>(row) * maskW + col];
            if (m) Blend(x + col, y + row, color, m / 255.0);
        }
    }
}

void Canvas::Draw(const Canvas& other, int x, int y) {
    for (int row = 0; row < other.mHeight; ++row)
        for (int col = 0; col < other.mWidth; ++col)
            Blend(x + col, y + row, other.at(col, row));
}

KPicture Canvas::ToPicture() const {
    KPicture picture;
    picture.width = mWidth;
    picture.height = mHeight;
    picture.pixels.assign(mPixels.begin(), mPixels.end());
    return picture;
}

} // namespace contentgen
