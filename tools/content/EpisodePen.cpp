/*
 * Places a drawing's design box in a picture and rasterises shapes given in design units. FitFrame
 * chooses the mapping and returns a Frame, which a Pen keeps along with the canvas. The pen's
 * shapes turn into a bounding box and an inside test that meet in Fill, which walks canvas pixels
 * and asks ToDesign where each sample lies. A rimmed shape first paints an ink version of itself
 * and then its own paint over that, so SetRim has to come before the shapes it should affect.
 * Grain and Rounded build position-dependent colours that Fill evaluates per pixel.
 */
#include "tools/content/EpisodePen.h"

#include "tools/content/Painting.h"

#include <algorithm>
#include <cmath>

namespace contentgen::episodes {

namespace {

// A thing stretches no further than this from its drawn proportions; a long thing (a sword, a
// key) may grow twice as long and still read as itself.
constexpr double kStretch = 1.5;
constexpr double kLongStretch = 2.0;

// Measures how far `a` lies past a0, wrapped into 0..2 pi, so a range crossing the seam of atan2
// still works. With a0 = 3, a1 = 4 and a = -2.5, the difference -5.5 becomes about 0.78, which is
// within 1. The range must run upwards: with a1 below a0 nothing matches.
bool AngleWithin(double a, double a0, double a1) {
    if (a1 - a0 >= 2 * kPi) return true;
    double t = std::fmod(a - a0, 2 * kPi);
    if (t < 0) t += 2 * kPi;
    return t <= a1 - a0;
}

// The polygon with every edge moved outwards by `by`; sharp corners are cut at three times that.
std::vector<Point> Grown(const std::vector<Point>& points, double by) {
    const size_t n = points.size();
    double area = 0;
    for (size_t i = 0, j = n - 1; i < n; j = i++)
        area += points[j].x * points[i].y - points[i].x * points[j].y;
    const double outward = area > 0 ? -1 : 1;
    auto normal = [&](const Point& a, const Point& b) {
        // The floor on the length keeps two equal neighbouring points from dividing by zero; their
        // edge then gets a zero normal.
        double dx = b.x - a.x, dy = b.y - a.y, len = std::max(1e-9, std::hypot(dx, dy));
        return Point{outward * dy / len, -outward * dx / len};
    };
    std::vector<Point> grown;
    for (size_t i = 0; i < n; ++i) {
        const Point& prev = points[(i + n - 1) % n];
        const Point& here = points[i];
        const Point& next = points[(i + 1) % n];
        Point n1 = normal(prev, here), n2 = normal(here, next);
        Point mid = {n1.x + n2.x, n1.y + n2.y};
        double len = std::hypot(mid.x, mid.y);
        // Where the outline doubles back on itself the two normals cancel and leave no direction
        // between them, so the corner is moved along the first edge's normal alone.
        if (len < 1e-6) {
            grown.push_back({here.x + n1.x * by, here.y + n1.y * by});
            continue;
        }
        // Moving a corner along the bisector by `by` would shift its edges by less than that, so
        // the distance is divided by the cosine of half the angle between the normals. A right
        // angle gives 0.707 and a reach of 1.41 times `by`. The floor of 1/3 takes over for
        // corners sharper than about 39 degrees.
        double cosHalf = (mid.x * n1.x + mid.y * n1.y) / len;
        double reach = by / std::max(cosHalf, 1.0 / 3);
        grown.push_back({here.x + mid.x / len * reach, here.y + mid.y / len * reach});
    }
    return grown;
}

Point Turn(Point p, double radians) {
    double c = std::cos(radians), s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

} // namespace

Point Frame::ToPixel(double x, double y) const {
    return {origin.x + x * ax.x + y * ay.x, origin.y + x * ax.y + y * ay.y};
}

// Inverts ToPixel by Cramer's rule. The axes must have length and must not be parallel, or the
// determinant is zero. Fill calls this for its samples, so a turned or stretched frame needs no
// special handling in the shapes.
Point Frame::ToDesign(double px, double py) const {
    double det = ax.x * ay.y - ay.x * ax.y;
    double dx = px - origin.x, dy = py - origin.y;
    return {(dx * ay.y - dy * ay.x) / det, (dy * ax.x - dx * ax.y) / det};
}

// The geometric mean of the two axis lengths: axes of 2 and 4.5 pixels give 3.
double Frame::Scale() const {
    return std::sqrt(std::hypot(ax.x, ax.y) * std::hypot(ay.x, ay.y));
}

// The origin is a position and turns about the pivot; the axes are directions, so they turn
// without it. Since pixel y runs downwards, a positive angle turns clockwise on the picture.
Frame Frame::Turned(Point pivot, double radians) const {
    Point o = Turn({origin.x - pivot.x, origin.y - pivot.y}, radians);
    return {{pivot.x + o.x, pivot.y + o.y}, Turn(ax, radians), Turn(ay, radians)};
}

Frame Frame::Moved(double dx, double dy) const {
    return {{origin.x + dx, origin.y + dy}, ax, ay};
}

// Compares up to three placements by the length the design's x gets in pixels. A turnable 100 x 20
// design in a 64 x 64 box is 64 long lying or upright, but 75.4 along the diagonal, which beats 64
// * 1.15 = 73.6 and wins. The design sizes must not be zero, as they are divided by.
Frame FitFrame(double x, double y, double w, double h, double designW, double designH, bool turnable) {
    // Upright or lying: the design's x runs along the picture's x, or up its y.
    auto straight = [&](bool upright) {
        double along = upright ? h : w, across = upright ? w : h;
        // `s` is the largest even scale that fits. The axis that limits it stays at `s`, while the
        // other may stretch up to its cap. A 30 x 30 design that is not turnable, in a 90 x 30
        // box, has s = 1, sx = 1.5 and sy = 1, so it covers 45 x 30.
        double s = std::min(along / designW, across / designH);
        double sx = std::min(along / designW, s * (turnable ? kLongStretch : kStretch));
        double sy = std::min(across / designH, s * kStretch);
        double len = designW * sx, thick = designH * sy;
        Frame f;
        if (upright) {
            // The design's x points up the picture and its y to the right, which is a quarter turn
            // and not a mirror image. The origin is therefore the lower left corner of the placed
            // box.
            f.ax = {0, -sx};
            f.ay = {sy, 0};
            f.origin = {x + (w - thick) / 2, y + (h + len) / 2};
        } else {
            f.ax = {sx, 0};
            f.ay = {0, sy};
            f.origin = {x + (w - len) / 2, y + h - thick};
        }
        return std::pair{len, f};
    };
    auto best = straight(false);
    if (!turnable) return best.second;
    auto upright = straight(true);
    // Upright has to be more than 5 percent longer, so a near tie stays lying.
    if (upright.first > best.first * 1.05) best = upright;
    // Along the diagonal from the lower left to the upper right, unstretched.
    double angle = std::atan2(h, w);
    double c = std::cos(angle), s = std::sin(angle);
    // A box turned by this angle spans designW * c + designH * s across and designW * s + designH
    // * c down; the smaller ratio keeps both spans inside the picture.
    double scale = std::min(w / (designW * c + designH * s), h / (designW * s + designH * c));
    if (designW * scale > best.first * 1.15) {
        Frame f;
        f.ax = {c * scale, -s * scale};
        f.ay = {s * scale, c * scale};
        Point centre = {x + w / 2, y + h / 2};
        // Steps back from the picture's centre by half the design box along both axes, so the
        // turned box is centred and does not stand on the bottom.
        f.origin = {centre.x - f.ax.x * designW / 2 - f.ay.x * designH / 2,
                    centre.y - f.ax.y * designW / 2 - f.ay.y * designH / 2};
        return f;
    }
    return best.second;
}

// The canvas is held by reference and must outlive the pen; the frame is copied, so later changes
// to the caller's frame have no effect here.
Pen::Pen(Canvas& canvas, const Frame& frame, double phase) : mCanvas(canvas), mFrame(frame), mPhase(phase) {}

void Pen::SetRim(double pixels) {
    // Rims are kept in design units because the shapes add them to their own sizes: 2 pixels at a
    // scale of 0.5 become 4 units. On a stretched frame the rim comes out wider along the longer
    // axis.
    mRim = pixels / mFrame.Scale();
}

void Pen::Fill(double x0, double y0, double x1, double y1, const std::function<bool(double, double)>& inside,
               const Paint& paint) {
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    // All four corners are mapped because in a turned frame any of them can be the outermost.
    for (Point corner : {Point{x0, y0}, Point{x1, y0}, Point{x0, y1}, Point{x1, y1}}) {
        Point p = mFrame.ToPixel(corner.x, corner.y);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int bx0c = std::max(static_cast<int>(std::floor(minX)) - 1, 0);
    const int by0c = std::max(static_cast<int>(std::floor(minY)) - 1, 0);
    const int bx1 = std::min(static_cast<int>(std::ceil(maxX)) + 1, mCanvas.width());
    const int by1 = std::min(static_cast<int>(std::ceil(maxY)) + 1, mCanvas.height());
    // A box wholly off the canvas ends here, before its negative width could be used as a vector
    // size.
    if (bx1 <= bx0c || by1 <= by0c) return;
    const Frame& f = mFrame;
    auto in = [&](double px, double py) {
        Point d = f.ToDesign(px, py);
        return inside(d.x, d.y);
    };
    auto colorAt = [&](double px, double py) {
        // The shade is asked at the pixel's centre, which on an edge pixel may lie just outside
        // the shape, so shades must cope with positions slightly beyond the body they colour.
        if (!paint.shade) return paint.color;
        Point d = f.ToDesign(px, py);
        return paint.shade(d.x, d.y);
    };
    // The corners of a row of pixels are shared with the next row: each is tested once. A pixel
    // whose corners all lie inside is filled whole; one whose corners and centre all lie outside is
    // skipped; only the rest are sampled on the full grid.
    constexpr int kGrid = 4;
    const int cols = bx1 - bx0c;
    std::vector<uint8_t> upper(cols + 1), lower(cols + 1);
    for (int i = 0; i <= cols; ++i)
        upper[i] = in(bx0c + i, by0c);
    for (int y = by0c; y < by1; ++y) {
        for (int i = 0; i <= cols; ++i)
            lower[i] = in(bx0c + i, y + 1);
        for (int i = 0; i < cols; ++i) {
            const int x = bx0c + i;
            const int corners = upper[i] + upper[i + 1] + lower[i] + lower[i + 1];
            // Sixteen hits mean full coverage and stand for a pixel with four inside corners; the
            // others are counted afresh below. Ten hits out of 16 blend the colour at 0.625.
            int hits = kGrid * kGrid;
            if (corners == 0 && !in(x + 0.5, y + 0.5)) continue;
            if (corners != 4) {
                hits = 0;
                for (int sy = 0; sy < kGrid; ++sy)
                    for (int sx = 0; sx < kGrid; ++sx)
                        hits += in(x + (sx + 0.5) / kGrid, y + (sy + 0.5) / kGrid);
            }
            if (hits) mCanvas.Blend(x, y, colorAt(x + 0.5, y + 0.5), hits / double(kGrid * kGrid));
        }
        // This row's lower corners become the next row's upper ones; the old upper row is then
        // overwritten.
        std::swap(upper, lower);
    }
}

void Pen::Region(double x0, double y0, double x1, double y1,
                 const std::function<bool(double, double)>& inside, const Paint& paint) {
    // Draws no rim, whatever SetRim was given.
    Fill(x0, y0, x1, y1, inside, paint);
}

void Pen::Ellipse(double cx, double cy, double rx, double ry, const Paint& paint, bool rimmed) {
    // The ink ellipse goes down first, and the paint then leaves a band of mRim showing around it.
    // Passing false for `rimmed` ends the recursion after one step, as in the other shapes.
    if (rimmed && mRim > 0) Ellipse(cx, cy, rx + mRim, ry + mRim, kRimInk, false);
    Fill(
        cx - rx, cy - ry, cx + rx, cy + ry,
        [=](double x, double y) {
            double dx = (x - cx) / rx, dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1;
        },
        paint);
}

void Pen::Circle(double cx, double cy, double r, const Paint& paint, bool rimmed) {
    Ellipse(cx, cy, r, r, paint, rimmed);
}

void Pen::Leaf(double cx, double cy, double length, double width, double radians, const Paint& paint,
               bool rimmed) {
    if (rimmed && mRim > 0) Leaf(cx, cy, length + 2 * mRim, width + 2 * mRim, radians, kRimInk, false);
    // The box handed to Fill reaches `a` in both directions whatever the angle, so `length` must
    // be at least `width`, or the sides would be cut off.
    double c = std::cos(radians), s = std::sin(radians), a = length / 2, b = width / 2;
    Fill(
        cx - a, cy - a, cx + a, cy + a,
        [=](double x, double y) {
            double u = ((x - cx) * c + (y - cy) * s) / a, v = (-(x - cx) * s + (y - cy) * c) / b;
            return u * u + v * v <= 1;
        },
        paint);
}

void Pen::Poly(const std::vector<Point>& points, const Paint& paint, bool rimmed) {
    if (points.size() < 3) return;
    if (rimmed && mRim > 0) Poly(Grown(points, mRim), kRimInk, false);
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Point& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // The points are captured by reference and not copied, which holds because Fill is done with
    // the test before it returns.
    Fill(
        x0, y0, x1, y1, [&points](double x, double y) { return InPolygon(points, x, y); }, paint);
}

void Pen::Line(Point a, Point b, double width, const Paint& paint, bool rimmed) {
    if (rimmed && mRim > 0) Line(a, b, width + 2 * mRim, kRimInk, false);
    double r = width / 2;
    // The box is widened by the half-width because the round ends reach that far past both points.
    Fill(
        std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r,
        [=](double x, double y) {
            return SegmentDistance({x, y}, a, b) <= r;
        },
        paint);
}

void Pen::Path(const std::vector<Point>& points, double width, const Paint& paint, bool rimmed) {
    // The whole path's rim is laid before any of its segments. If the segments drew their own, the
    // rim of one would cross the paint of the one before it at the joint. Fewer than two points
    // draw nothing.
    if (rimmed && mRim > 0) Path(points, width + 2 * mRim, kRimInk, false);
    for (size_t i = 0; i + 1 < points.size(); ++i)
        Line(points[i], points[i + 1], width, paint, false);
}

void Pen::Rect(double x, double y, double w, double h, const Paint& paint, bool rimmed) {
    if (rimmed && mRim > 0) Rect(x - mRim, y - mRim, w + 2 * mRim, h + 2 * mRim, kRimInk, false);
    // The left and top edges belong to the rectangle and the right and bottom ones do not, so two
    // rectangles sharing an edge never both claim a point on it.
    Fill(
        x, y, x + w, y + h,
        [=](double px, double py) { return px >= x && py >= y && px < x + w && py < y + h; }, paint);
}

void Pen::RoundRect(double x, double y, double w, double h, double r, const Paint& paint, bool rimmed) {
    // The corner radius grows with the rim, which keeps the band equally wide round the corners.
    if (rimmed && mRim > 0)
        RoundRect(x - mRim, y - mRim, w + 2 * mRim, h + 2 * mRim, r + mRim, kRimInk, false);
    Fill(
        x, y, x + w, y + h, [=](double px, double py) { return InRoundRect(px, py, x, y, w, h, r); }, paint);
}

void Pen::Arc(double cx, double cy, double r, double width, double a0, double a1, const Paint& paint,
              bool rimmed) {
    if (rimmed && mRim > 0) {
        // Turns the rim width into an angle so the ends get a rim too. With r = 20, width 6 and
        // mRim = 2 the ends move out by 0.1 radians, and the ink band covers radii 12 to 22 around
        // the painted 14 to 20.
        double grow = mRim / std::max(r, 1.0);
        Arc(cx, cy, r + mRim, width + 2 * mRim, a0 - grow, a1 + grow, kRimInk, false);
    }
    Fill(
        cx - r, cy - r, cx + r, cy + r,
        [=](double x, double y) {
            double d = std::hypot(x - cx, y - cy);
            if (d > r || d < r - width) return false;
            return a1 - a0 >= 2 * kPi || AngleWithin(std::atan2(y - cy, x - cx), a0, a1);
        },
        paint);
}

void Pen::Ring(double cx, double cy, double r, double width, const Paint& paint, bool rimmed) {
    Arc(cx, cy, r, width, 0, 2 * kPi, paint, rimmed);
}

void Pen::Vessel(double cx, double top, double height, double widest,
                 const std::function<double(double)>& radius, const Paint& paint, bool rimmed) {
    if (rimmed && mRim > 0) {
        const double r = mRim;
        Vessel(
            cx, top - r, height + 2 * r, widest + r,
            [&](double t) {
                // Maps `t` of the taller ink vessel back to a height on the real one. With top 10,
                // height 80 and r = 5, t = 0.5 is y = 50 and again 0.5, while t = 0 and t = 1 fall
                // outside and are clamped to the rim's and foot's radius.
                double y = top - r + t * (height + 2 * r);
                return radius(std::clamp((y - top) / height, 0.0, 1.0)) + r;
            },
            kRimInk, false);
    }
    Fill(
        cx - widest, top, cx + widest, top + height,
        [&](double x, double y) {
            // The height is tested first, so `radius` is asked for values from 0 to 1 here.
            return y >= top && y <= top + height && std::abs(x - cx) <= radius((y - top) / height);
        },
        paint);
}

Paint Grain(uint32_t light, uint32_t dark, bool upright) {
    return [=](double x, double y) {
        double along = upright ? y : x, across = upright ? x : y;
        // The noise is stretched 9.6 times further along the grain than across it, which turns its
        // blobs into streaks.
        double n = ValueNoise(along / 24, across / 2.5);
        return MixColor(dark, light, 0.45 + 0.55 * n);
    };
}

Paint Rounded(uint32_t base, double x0, double x1) {
    return [=](double x, double) {
        // The clamp covers positions just past the body's sides, and the floor of 1 keeps a very
        // narrow body from dividing by zero.
        double t = std::clamp((x - x0) / std::max(1.0, x1 - x0), 0.0, 1.0);
        double light = std::exp(-std::pow((t - 0.32) / 0.16, 2));
        // The darkening is nil at t = 0.35 and reaches 0.35 at the right side, but about 0.14 at
        // the left. The absolute value is needed because a negative base with the power 1.5 gives
        // no number. The shine, strongest at t = 0.32, is mixed in afterwards and so lies over the
        // shadow.
        uint32_t c = MixColor(base, Rgb(0, 0, 0), 0.35 * std::pow(std::abs(t - 0.35) / 0.65, 1.5));
        return MixColor(c, Rgb(255, 250, 240), 0.45 * light);
    };
}

} // namespace contentgen::episodes
