#pragma once
// How the episodes' object pictures are drawn: each look is drawn once in a design box of its own
// natural size, and a frame maps that box onto the picture (scaled to fill it, turned for long
// things that lie best along the picture's long side or its diagonal, swayed or bobbed for the
// cells of a motion). The pen's shapes take design coordinates and rim themselves in dark ink so
// the thing reads on any backdrop.
#include "tools/content/Canvas.h"
#include "tools/content/EpisodeDescription.h"

#include <functional>
#include <vector>

namespace contentgen::episodes {

// The pixel position of the design box's origin and the pixel steps of one design unit along the
// design's x and y.
struct Frame {
    Point origin{0, 0};
    Point ax{1, 0};
    Point ay{0, 1};

    Point ToPixel(double x, double y) const;
    Point ToDesign(double px, double py) const;
    // Pixels per design unit, on average over both axes.
    double Scale() const;
    // The frame turned by `radians` about the pixel point.
    Frame Turned(Point pivot, double radians) const;
    Frame Moved(double dx, double dy) const;
};

// Lays the design box (designW x designH) into the pixel box: as large as fits, stretched by at
// most half again along one axis, standing on the box's bottom. A long thing (`turnable`, its
// length along the design's x) is turned upright or along the diagonal where that makes it longer.
Frame FitFrame(double x, double y, double w, double h, double designW, double designH, bool turnable);

// A colour that may depend on the design position.
struct Paint {
    Paint(uint32_t color) : color(color) {}
    template <typename F, typename = decltype(std::declval<F>()(0.0, 0.0))>
    Paint(F shade) : shade(std::move(shade)) {}

    uint32_t color = 0;
    std::function<uint32_t(double, double)> shade;
};

class Pen {
public:
    // `phase` in 0..1 is the step of the object's motion that this cell shows.
    Pen(Canvas& canvas, const Frame& frame, double phase);

    double phase() const { return mPhase; }
    // Every shape drawn after this has a dark rim of the width in pixels (0: none).
    void SetRim(double pixels);

    // The general shape: every point of the design box whose `inside` holds.
    void Region(double x0, double y0, double x1, double y1, const std::function<bool(double, double)>& inside,
                const Paint& paint);
    void Ellipse(double cx, double cy, double rx, double ry, const Paint& paint, bool rimmed = true);
    void Circle(double cx, double cy, double r, const Paint& paint, bool rimmed = true);
    // An ellipse whose long axis is turned by `radians` from the design's x.
    void Leaf(double cx, double cy, double length, double width, double radians, const Paint& paint,
              bool rimmed = true);
    void Poly(const std::vector<Point>& points, const Paint& paint, bool rimmed = true);
    // A stroke with round ends.
    void Line(Point a, Point b, double width, const Paint& paint, bool rimmed = true);
    // A stroke through the points.
    void Path(const std::vector<Point>& points, double width, const Paint& paint, bool rimmed = true);
    void Rect(double x, double y, double w, double h, const Paint& paint, bool rimmed = true);
    void RoundRect(double x, double y, double w, double h, double r, const Paint& paint, bool rimmed = true);
    // The band of the given width just inside the circle of radius r, from angle a0 to a1 (radians,
    // clockwise from the design's x; a full turn when a1 - a0 >= 2 pi).
    void Arc(double cx, double cy, double r, double width, double a0, double a1, const Paint& paint,
             bool rimmed = true);
    void Ring(double cx, double cy, double r, double width, const Paint& paint, bool rimmed = true);
    // A turned vessel standing on its foot: its half-width at each height from `radius` (t 0 at the
    // rim .. 1 at the foot), never wider than `widest`.
    void Vessel(double cx, double top, double height, double widest,
                const std::function<double(double)>& radius, const Paint& paint, bool rimmed = true);

private:
    void Fill(double x0, double y0, double x1, double y1, const std::function<bool(double, double)>& inside,
              const Paint& paint);

    Canvas& mCanvas;
    Frame mFrame;
    Frame mInverse;
    double mPhase;
    double mRim = 0; // in design units
};

// A look's design box and how its cells move.
enum class CellMotion { Bob, Sway, Flicker };
struct LookDesign {
    double width;
    double height;
    bool turnable;
    CellMotion motion;
};
// A look our own pen draws, as one row of its painter file's table (tools/content/EpisodeLooks.h):
// its design box and its drawing side by side.
struct PaintedLook {
    Look look;
    LookDesign design;
    void (*paint)(Pen& pen);
};
// The look's row's design box; a look no row draws (a way or a creature, each drawn whole by its own
// painter) gets a plain panel's.
LookDesign DesignOf(Look look);
// Draws the look inside its design box; nothing for a look no row draws.
void PaintLook(Look look, Pen& pen);

// Shared colours of the looks.
inline constexpr uint32_t kRimInk = Rgb(34, 24, 16);
inline constexpr uint32_t kWood = Rgb(168, 114, 60);
inline constexpr uint32_t kWoodDark = Rgb(104, 66, 32);
inline constexpr uint32_t kMetal = Rgb(196, 202, 210);
inline constexpr uint32_t kMetalDark = Rgb(108, 114, 126);
inline constexpr uint32_t kSkin = Rgb(228, 182, 140);
inline constexpr uint32_t kClay = Rgb(198, 112, 62);
inline constexpr uint32_t kClayDark = Rgb(128, 64, 34);
inline constexpr uint32_t kParchment = Rgb(236, 220, 176);

// Wood grain running along the design's x (or y when `upright`).
Paint Grain(uint32_t light, uint32_t dark, bool upright = false);
// A rounded vertical shine over a body from x0 to x1, for metal, glass and clay.
Paint Rounded(uint32_t base, double x0, double x1);

} // namespace contentgen::episodes
