#pragma once
// A picture being drawn by the content generator: 32-bit ARGB pixels with straight alpha, and the
// few anti-aliased shapes the demo art is made of. Pixels on a shape's edge are sampled on a fixed
// 4 × 4 grid, so the same calls give the same pixels on every run.
#include "kit/KPicture.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace contentgen {

// Packs a colour as an ARGB word.
constexpr uint32_t Argb(int a, int r, int g, int b) {
    return (static_cast<uint32_t>(a & 255) << 24) | (static_cast<uint32_t>(r & 255) << 16) |
           (static_cast<uint32_t>(g & 255) << 8) | static_cast<uint32_t>(b & 255);
}
constexpr uint32_t Rgb(int r, int g, int b) {
    return Argb(255, r, g, b);
}

// What the demo's pictures share: gold trim, dark ink for lettering, and transparent white.
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr uint32_t kClear = Argb(0, 255, 255, 255);
inline constexpr uint32_t kGold = Rgb(214, 174, 88);
inline constexpr uint32_t kGoldLight = Rgb(248, 224, 156);
inline constexpr uint32_t kInk = Rgb(30, 18, 8);
// The dark plate under a title that has to read on a busy picture.
inline constexpr uint32_t kTitlePlate = Argb(225, 24, 16, 10);

// Linear mix of two ARGB colours, t in 0..1.
uint32_t MixColor(uint32_t from, uint32_t to, double t);
// The colour with its alpha multiplied by `alpha` (0..1).
uint32_t WithAlpha(uint32_t color, double alpha);
// The colour mixed toward black by t (0..1): its shade.
inline uint32_t Darker(uint32_t c, double t) {
    return MixColor(c, Rgb(0, 0, 0), t);
}
// The colour mixed toward white by t (0..1): its highlight.
inline uint32_t Lighter(uint32_t c, double t) {
    return MixColor(c, Rgb(255, 255, 255), t);
}

struct Point {
    double x;
    double y;
};

// The geometry tests the shapes are filled by.
double SegmentDistance(Point p, Point a, Point b);
// Even-odd: whether the point lies inside the closed polygon.
bool InPolygon(const std::vector<Point>& points, double px, double py);
bool InRoundRect(double px, double py, double x, double y, double w, double h, double r);

class Canvas {
public:
    Canvas(int width, int height, uint32_t fill = 0);

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    uint32_t at(int x, int y) const { return mPixels[static_cast<size_t>(y) * mWidth + x]; }
    void set(int x, int y, uint32_t color) { mPixels[static_cast<size_t>(y) * mWidth + x] = color; }
    const std::vector<uint32_t>& pixels() const { return mPixels; }

    // Lays the colour over the pixel with `coverage` (0..1) of its alpha; outside pixels are
    // ignored.
    void Blend(int x, int y, uint32_t color, double coverage = 1.0);

    // Fills every pixel of the box whose sample points lie inside the shape; the colour of each
    // pixel may depend on its place (x, y in pixels).
    void FillShape(int x0, int y0, int x1, int y1, const std::function<bool(double, double)>& inside,
                   const std::function<uint32_t(double, double)>& colorAt);
    void FillShape(int x0, int y0, int x1, int y1, const std::function<bool(double, double)>& inside,
                   uint32_t color);

    // Lays a colour that depends on the place over every pixel.
    void Shade(const std::function<uint32_t(double, double)>& colorAt);
    void FillRect(double x, double y, double w, double h, uint32_t color);
    void FillRoundRect(double x, double y, double w, double h, double radius, uint32_t color);
    // A rounded rectangle shaded from `top` to `bottom`.
    void FillRoundRectGradient(double x, double y, double w, double h, double radius, uint32_t top,
                               uint32_t bottom);
    // The band of the given width just inside the rounded rectangle's edge.
    void StrokeRoundRect(double x, double y, double w, double h, double radius, double lineWidth,
                         uint32_t color);
    void FillCircle(double cx, double cy, double r, uint32_t color);
    void StrokeCircle(double cx, double cy, double r, double lineWidth, uint32_t color);
    void FillEllipse(double cx, double cy, double rx, double ry, uint32_t color);
    // Even-odd filling of a closed polygon.
    void FillPolygon(const std::vector<Point>& points, uint32_t color);
    // A straight stroke with round ends.
    void DrawLine(Point a, Point b, double lineWidth, uint32_t color);
    // Lays an 8-bit coverage mask (maskW × maskH) over the picture at (x, y) in one colour.
    void DrawMask(const std::vector<uint8_t>& mask, int maskW, int maskH, int x, int y, uint32_t color);
    // The same with a colour that depends on the row inside the mask.
    void DrawMask(const std::vector<uint8_t>& mask, int maskW, int maskH, int x, int y,
                  const std::function<uint32_t(int row)>& colorOfRow);
    // Copies another canvas over this one at (x, y), blending by its alpha.
    void Draw(const Canvas& other, int x, int y);

    KPicture ToPicture() const;

private:
    int mWidth;
    int mHeight;
    std::vector<uint32_t> mPixels;
};

} // namespace contentgen
