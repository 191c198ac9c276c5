// The ways out of a place, painted over their whole box in the place's colours.
#include "tools/content/WayArt.h"

#include "tools/content/EpisodeLooks.h"

#include "tools/content/Painting.h"

#include <algorithm>
#include <cmath>

namespace contentgen::episodes {

namespace {

constexpr int kScreenW = 1024;
// A box this close to a side of the screen runs off at that side.
constexpr int kEdgeSlack = 8;

enum class Side { Left, Right, Away };

Side SideOf(const Box& where) {
    if (where.x <= kEdgeSlack) return Side::Left;
    if (where.x + where.w >= kScreenW - kEdgeSlack) return Side::Right;
    return Side::Away;
}

uint32_t Opaque(uint32_t c) {
    return c | 0xFF000000u;
}

// The place's colours as a way uses them.
struct Colours {
    uint32_t sky, ground, accent;
    uint32_t trodden; // bare earth where feet have gone
    uint32_t edge;    // the darker rim of a path
    uint32_t stone;
    uint32_t wood;
    uint32_t dark; // the inside of an opening
};

Colours ColoursOf(const Palette& p) {
    Colours c;
    c.sky = Opaque(p.top);
    c.ground = Opaque(p.bottom);
    c.accent = Opaque(p.accent);
    c.trodden = MixColor(Lighter(c.ground, 0.4), c.accent, 0.2);
    c.edge = Darker(c.ground, 0.45);
    c.stone = MixColor(MixColor(c.accent, Rgb(196, 188, 172), 0.55), c.ground, 0.15);
    c.wood = MixColor(Rgb(150, 100, 56), c.accent, 0.25);
    c.dark = MixColor(Darker(c.sky, 0.85), Rgb(10, 8, 6), 0.5);
    return c;
}

// The x of a point drawn for a way that runs off at the left, mirrored for one at the right.
struct Mirror {
    bool right;
    double w;
    double operator()(double x) const { return right ? w - x : x; }
};

void FillAll(Canvas& c, const std::function<bool(double, double)>& inside,
             const std::function<uint32_t(double, double)>& colorAt) {
    c.FillShape(0, 0, c.width(), c.height(), inside, colorAt);
}

// A wooden signpost whose board points along `dir` (a unit vector), its foot at (x, foot), `size`
// its board's length: a way-mark that reads as a way even where the path is a small patch.
void Signpost(Canvas& c, const Colours& k, double x, double foot, double size, Point dir) {
    const uint32_t post = Darker(k.wood, 0.35), board = Lighter(k.wood, 0.15), ink = Rgb(40, 28, 18);
    const double top = foot - size * 1.5, thick = std::max(3.0, size * 0.14);
    c.DrawLine({x, foot}, {x, top - size * 0.1}, thick + 2, ink);
    c.DrawLine({x, foot}, {x, top - size * 0.1}, thick, post);
    // The board: a band along dir through the post's head, its leading end cut to a point.
    const double half = size * 0.2, cx = x + dir.x * size * 0.15, cy = top + dir.y * size * 0.15;
    auto inBoard = [=](double px, double py, double grow) {
        const double u = (px - cx) * dir.x + (py - cy) * dir.y;
        const double v = -(px - cx) * dir.y + (py - cy) * dir.x;
        const double len = size * 0.5 + grow;
        if (u < -len || u > len + half) return false;
        const double w = u > len - half ? half + grow - (u - (len - half)) : half + grow;
        return std::abs(v) < w;
    };
    const double r = size + half + 4;
    c.FillShape(
        static_cast<int>(cx - r), static_cast<int>(cy - r), static_cast<int>(cx + r),
        static_cast<int>(cy + r), [=](double px, double py) { return inBoard(px, py, 1.6); },
        [=](double, double) { return ink; });
    c.FillShape(
        static_cast<int>(cx - r), static_cast<int>(cy - r), static_cast<int>(cx + r),
        static_cast<int>(cy + r), [=](double px, double py) { return inBoard(px, py, 0); },
        [=](double px, double py) {
            const double v = -(px - cx) * dir.y + (py - cy) * dir.x;
            return std::fmod(std::abs(v) + 100, half * 0.9) < 1.0 ? Darker(board, 0.3) : board;
        });
}

// Tufts of grass along a path's verge at (x, y), leaning a little.
void Tuft(Canvas& c, uint32_t grass, double x, double y, double size) {
    for (int i = -2; i <= 2; ++i)
        c.DrawLine({x + i * size * 0.18, y}, {x + i * size * 0.35, y - size * (1 - 0.15 * std::abs(i))},
                   std::max(1.2, size * 0.12), i % 2 ? grass : Darker(grass, 0.25));
}

// A trodden path. Running away, it narrows from the box's foot to its top; at a side, it comes in
// from the box's inner foot and leaves across that side, widening toward it. Two worn ruts run
// along it, grass lines its verges and a signpost at its near end points the way it goes.
void PathWay(Canvas& c, const Colours& k, Side side) {
    const double w = c.width(), h = c.height();
    const uint32_t grass = MixColor(Rgb(86, 130, 52), k.ground, 0.3);
    auto earth = [&k](double x, double y, double across) {
        const double n = ValueNoise(x / 9, y / 5);
        uint32_t col = MixColor(k.trodden, Darker(k.trodden, 0.18), n);
        // The ruts worn by feet and wheels.
        if (std::abs(std::abs(across) - 0.42) < 0.07) col = Darker(col, 0.22);
        if (std::abs(across) > 0.75)
            col = MixColor(col, k.edge, std::min(1.0, (std::abs(across) - 0.75) / 0.25));
        // A few pebbles.
        if (Hash(static_cast<int>(x / 5), static_cast<int>(y / 4)) > 0.985) col = Darker(col, 0.3);
        return col;
    };
    if (side == Side::Away) {
        auto centre = [w](double t) { return w / 2 + 0.1 * w * std::sin(t * kPi * 1.2); };
        auto half = [w](double t) { return 0.46 * w * std::pow(1 - t, 1.3) + 0.025 * w; };
        FillAll(
            c,
            [=](double x, double y) {
                const double t = 1 - y / h;
                return std::abs(x - centre(t)) < half(t);
            },
            [=](double x, double y) {
                const double t = 1 - y / h;
                const double fade = std::clamp(t / 0.1, 0.0, 1.0) * std::clamp((1 - t) / 0.08, 0.0, 1.0);
                return WithAlpha(earth(x, y, (x - centre(t)) / half(t)), 0.35 + 0.65 * fade);
            });
        for (int i = 1; i < 7; ++i) {
            const double t = i / 8.0, size = h * 0.09 * (1 - t) + 3;
            for (int s : {-1, 1})
                Tuft(c, grass, centre(t) + s * half(t) * 1.02, h * (1 - t), size);
        }
        const double t = 0.22, size = std::min(w, h) * 0.22;
        Signpost(c, k, std::min(centre(t) + half(t) * 0.92, w - size * 0.9), h * (1 - t), size,
                 {0.5, -0.866});
        return;
    }
    const Mirror m{side == Side::Right, w};
    // s runs from the side the path leaves at (0) to its inner end (1).
    auto middle = [h](double s) { return h * (0.48 + 0.16 * s + 0.04 * std::sin(s * kPi * 2)); };
    auto half = [h](double s) { return h * (0.44 - 0.2 * s); };
    FillAll(
        c,
        [=](double x, double y) {
            const double s = m(x) / w;
            return std::abs(y - middle(s)) < half(s);
        },
        [=](double x, double y) {
            const double s = m(x) / w;
            const double fade = std::clamp((1 - s) / 0.18, 0.0, 1.0);
            return WithAlpha(earth(x, y, (y - middle(s)) / half(s)), 0.3 + 0.7 * fade);
        });
    for (int i = 1; i < 8; ++i) {
        const double s = i / 9.0, size = h * 0.08 + 2;
        for (int sign : {-1, 1})
            Tuft(c, grass, m(w * s), middle(s) + sign * half(s) * 0.98, size);
    }
    // The signpost stands at the path's inner end, pointing off toward the side it leaves at.
    const double s = 0.72, size = std::min(w * 0.24, h * 0.18);
    const double foot = std::max(middle(s) - half(s) * 0.2, size * 2.6);
    Signpost(c, k, m(w * s), foot, size, {side == Side::Right ? 1.0 : -1.0, 0.0});
}

// A paved road climbing a rise to a walled city's gate on the crest.
void RoadWay(Canvas& c, const Colours& k) {
    const double w = c.width(), h = c.height();
    const double crest = h * 0.46;
    const uint32_t far = MixColor(k.stone, k.sky, 0.22);
    // The rise, in the ground's colour, lighter with distance.
    FillAll(
        c,
        [=](double x, double y) {
            // Its flanks fall away to the box's foot at both sides.
            const double u = std::abs(x - w / 2) / (w / 2);
            const double flank = std::pow(std::max(0.0, (u - 0.55) / 0.45), 1.6);
            return y > crest + h * 0.04 * u * u + (h - crest) * flank + h * 0.015 * std::sin(x / 17);
        },
        [=](double x, double y) {
            const double depth = (y - crest) / (h - crest);
            const double n = ValueNoise(x / 14, y / 7);
            return MixColor(Lighter(k.ground, 0.2 * (1 - depth)), Darker(k.ground, 0.15), 0.3 * n);
        });
    // The walls, their towers and battlements.
    const double wallTop = h * 0.24, left = w * 0.14, right = w * 0.86;
    auto battlement = [=](double x, double top) {
        return std::fmod(x - left, w * 0.05) < w * 0.028 ? top - h * 0.035 : top;
    };
    FillAll(
        c,
        [=](double x, double y) {
            if (x < left || x > right || y > crest + h * 0.02) return false;
            double top = wallTop;
            for (double tx : {0.2, 0.5, 0.8})
                if (std::abs(x - w * tx) < w * 0.06) top = h * (tx == 0.5 ? 0.08 : 0.12);
            return y > battlement(x, top);
        },
        [=](double x, double y) {
            const bool joint =
                std::fmod(y, h * 0.045) < 1.0 ||
                std::fmod(x + (static_cast<int>(y / (h * 0.045)) % 2) * w * 0.03, w * 0.06) < 1.0;
            const uint32_t lit = MixColor(Lighter(far, 0.1), Darker(far, 0.2), (x - left) / (right - left));
            return joint ? Darker(lit, 0.3) : lit;
        });
    // The gate the road runs into.
    const double gateW = w * 0.09, gateTop = h * 0.3;
    FillAll(
        c,
        [=](double x, double y) {
            const double dx = x - w / 2;
            if (std::abs(dx) > gateW / 2 || y > crest + h * 0.02) return false;
            return y > gateTop + gateW / 2 - std::sqrt(std::max(0.0, gateW * gateW / 4 - dx * dx));
        },
        [=](double, double y) {
            return MixColor(k.dark, Darker(far, 0.6), (y - gateTop) / (crest - gateTop));
        });
    // The road itself: flagstones from the box's foot to the gate.
    auto centre = [=](double t) { return w / 2 + w * 0.12 * std::sin(t * kPi); };
    auto half = [=](double t) { return w * (0.3 * (1 - t) + 0.04 * t); };
    const double foot = h, top = crest + h * 0.01;
    FillAll(
        c,
        [=](double x, double y) {
            if (y < top) return false;
            const double t = (foot - y) / (foot - top);
            return std::abs(x - centre(t)) < half(t);
        },
        [=](double x, double y) {
            const double t = (foot - y) / (foot - top);
            const double across = std::abs(x - centre(t)) / half(t);
            const double row = std::log(1 + 6 * (1 - t)) * 5;
            const bool joint =
                row - std::floor(row) < 0.12 ||
                std::fmod((x - centre(t)) / half(t) * 3 + std::floor(row) * 0.5 + 10, 1.0) < 0.06;
            uint32_t col = MixColor(Lighter(k.stone, 0.12), far, t);
            if (joint) col = Darker(col, 0.28);
            if (across > 0.85) col = Darker(col, 0.35);
            return col;
        });
}

// Planks of a gangway along the band from `a` to `b`, `thick` across, with cleats and two rope
// rails on posts above it.
void Gangway(Canvas& c, const Colours& k, Point a, Point b, double thick, double railHeight) {
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    auto along = [=](double x, double y) { return ((x - a.x) * dx + (y - a.y) * dy) / (len * len); };
    auto off = [=](double x, double y) { return ((x - a.x) * dy - (y - a.y) * dx) / len; };
    // Its shadow on what lies under it.
    FillAll(
        c,
        [=](double x, double y) {
            const double t = along(x, y), o = off(x, y - thick * 0.6);
            return t >= 0 && t <= 1 && std::abs(o) < thick / 2;
        },
        [](double, double) { return Argb(90, 0, 0, 0); });
    FillAll(
        c,
        [=](double x, double y) {
            const double t = along(x, y);
            return t >= 0 && t <= 1 && std::abs(off(x, y)) < thick / 2;
        },
        [=](double x, double y) {
            const double t = along(x, y), o = off(x, y) / (thick / 2);
            const double cleat = std::fmod(t * len, 16.0);
            uint32_t plank = MixColor(k.wood, Darker(k.wood, 0.25), ValueNoise(t * len / 30, o * 3));
            if (std::abs(o) > 0.8) plank = Darker(plank, 0.35);
            if (cleat < 3) plank = Darker(plank, 0.4);
            return plank;
        });
    const uint32_t rope = MixColor(Rgb(200, 176, 120), k.accent, 0.3);
    const double postW = std::max(2.0, thick * 0.12);
    for (int i = 0; i <= 4; ++i) {
        const double t = i / 4.0;
        const Point foot{a.x + dx * t, a.y + dy * t - thick * 0.35};
        c.DrawLine(foot, {foot.x, foot.y - railHeight}, postW, Darker(k.wood, 0.45));
    }
    for (double lift : {railHeight, railHeight * 0.55}) {
        const Point from{a.x, a.y - thick * 0.35 - lift}, to{b.x, b.y - thick * 0.35 - lift};
        for (int i = 0; i < 12; ++i) {
            const double t0 = i / 12.0, t1 = (i + 1) / 12.0;
            auto sag = [&](double t) { return lift * 0.12 * std::sin(std::fmod(t * 4, 1.0) * kPi); };
            c.DrawLine({from.x + (to.x - from.x) * t0, from.y + (to.y - from.y) * t0 + sag(t0)},
                       {from.x + (to.x - from.x) * t1, from.y + (to.y - from.y) * t1 + sag(t1)},
                       std::max(1.5, thick * 0.07), rope);
        }
    }
}

// A ship's bow at the edge the way runs off at, and a gangway up onto its deck from the ground.
void GangwayUpWay(Canvas& c, const Colours& k, Side side) {
    const double w = c.width(), h = c.height();
    const Mirror m{side == Side::Right, w};
    const uint32_t hull = Darker(MixColor(k.wood, Rgb(90, 60, 36), 0.5), 0.1);
    const double deck = h * 0.14, keel = h * 0.78;
    // The stem curves in from the deck to the keel.
    auto stem = [=](double y) {
        const double v = std::clamp((y - deck) / (keel - deck), 0.0, 1.0);
        return w * (0.56 - 0.3 * v * v);
    };
    FillAll(
        c, [=](double x, double y) { return y > deck && y < keel && m(x) < stem(y); },
        [=](double x, double y) {
            const double band = (y - deck) / (h * 0.08);
            const uint32_t strake = static_cast<int>(band) % 2 ? hull : Lighter(hull, 0.12);
            uint32_t col = MixColor(strake, Darker(strake, 0.25), ValueNoise(m(x) / 40, y / 6));
            if (band - std::floor(band) < 0.1) col = Darker(hull, 0.5);
            if (stem(y) - m(x) < w * 0.025) col = Darker(hull, 0.4);
            return col;
        });
    // The bulwark along the deck with its posts, and the stem post rising over the bow.
    c.FillRect(side == Side::Right ? w - stem(deck) : 0, deck - h * 0.05, stem(deck), h * 0.05,
               Darker(k.wood, 0.2));
    for (double px = w * 0.06; px < stem(deck); px += w * 0.1)
        c.FillRect(m(px) - 1.5, deck - h * 0.1, 3, h * 0.1, Darker(k.wood, 0.45));
    c.DrawLine({m(stem(deck) - w * 0.02), deck}, {m(stem(deck) + w * 0.04), deck - h * 0.12},
               std::max(3.0, w * 0.03), Darker(hull, 0.2));
    const Point low{m(w * 0.94), h * 0.92}, high{m(w * 0.36), h * 0.16};
    Gangway(c, k, low, high, std::min(h * 0.16, w * 0.2), std::min(h * 0.16, w * 0.2));
}

// A gangway from the deck down through an opening in the ship's side, running off at the edge:
// the side's bulwark stands along that edge, and the shore shows through the opening.
void GangwayDownWay(Canvas& c, const Colours& k, Side side) {
    const double w = c.width(), h = c.height();
    const Mirror m{side == Side::Right, w};
    const double bulwark = w * 0.2, gapTop = h * 0.3, gapBottom = h * 0.82;
    // The bulwark along the edge, and the shore far below seen through its opening.
    FillAll(
        c, [=](double x, double y) { return m(x) < bulwark && y > h * 0.04; },
        [=](double x, double y) {
            if (y > gapTop && y < gapBottom)
                return MixColor(MixColor(k.sky, k.ground, 0.5), Darker(k.ground, 0.2),
                                (y - gapTop) / (gapBottom - gapTop));
            const uint32_t board = MixColor(k.wood, Darker(k.wood, 0.3), ValueNoise(m(x) / 20, y / 5));
            return std::fmod(y, h * 0.06) < 2 ? Darker(k.wood, 0.5) : board;
        });
    c.FillRect(side == Side::Right ? w - bulwark - w * 0.03 : bulwark, h * 0.04, w * 0.03, h * 0.96,
               Darker(k.wood, 0.45));
    // The gangway's head: two posts on the deck.
    for (double px : {0.62, 0.9})
        c.FillRect(m(w * px) - w * 0.025, h * 0.2, w * 0.05, h * 0.28, Darker(k.wood, 0.4));
    const Point head{m(w * 0.92), h * 0.46}, foot{m(0), h * 0.72};
    Gangway(c, k, head, foot, h * 0.2, h * 0.18);
}

// An open doorway in a frame, dark inside with the day showing at its far end.
void DoorwayWay(Canvas& c, const Colours& k) {
    const double w = c.width(), h = c.height();
    const uint32_t frame = MixColor(k.stone, k.wood, 0.35);
    auto arch = [=](double x, double y, double x0, double x1, double top) {
        if (x < x0 || x > x1) return false;
        const double r = (x1 - x0) / 2, cx = (x0 + x1) / 2;
        return y > top + r - std::sqrt(std::max(0.0, r * r - (x - cx) * (x - cx)));
    };
    FillAll(
        c, [=](double x, double y) { return arch(x, y, w * 0.04, w * 0.96, h * 0.02); },
        [=](double x, double y) {
            const bool joint = std::fmod(y, h * 0.08) < 1.2;
            return joint ? Darker(frame, 0.4)
                         : MixColor(frame, Darker(frame, 0.25), ValueNoise(x / 12, y / 12));
        });
    const double x0 = w * 0.2, x1 = w * 0.8, top = h * 0.12;
    FillAll(
        c, [=](double x, double y) { return arch(x, y, x0, x1, top); },
        [=](double x, double y) {
            const double t = (y - top) / (h - top);
            return MixColor(k.dark, Darker(k.ground, 0.5), 0.6 * t * t);
        });
    // Daylight at the far end.
    const double fx0 = w * 0.38, fx1 = w * 0.62, ftop = h * 0.34;
    FillAll(
        c, [=](double x, double y) { return arch(x, y, fx0, fx1, ftop) && y < h * 0.86; },
        [=](double, double y) {
            return MixColor(Lighter(k.sky, 0.35), Lighter(k.ground, 0.2), (y - ftop) / (h * 0.52));
        });
    // The threshold.
    c.FillRect(w * 0.14, h * 0.95, w * 0.72, h * 0.05, Darker(frame, 0.2));
}

// A flight of stone steps: running away, each step narrower and higher; at a side, stepping down
// toward that side.
void StepsWay(Canvas& c, const Colours& k, Side side) {
    const double w = c.width(), h = c.height();
    const int n = 8;
    const uint32_t tread = Lighter(k.stone, 0.12), riser = Darker(k.stone, 0.3), flank = Darker(k.stone, 0.5);
    if (side == Side::Away) {
        for (int i = 0; i < n; ++i) {
            const double y1 = h * (1 - static_cast<double>(i) / n), y0 = h * (1 - (i + 1.0) / n);
            const double half0 = w * (0.48 - 0.3 * (i + 1.0) / n), half1 = w * (0.48 - 0.3 * i / n);
            FillAll(
                c,
                [=](double x, double y) {
                    const double t = (y - y0) / (y1 - y0);
                    return y >= y0 && y < y1 && std::abs(x - w / 2) < half0 + (half1 - half0) * t;
                },
                [=](double x, double y) {
                    const double t = (y - y0) / (y1 - y0);
                    const double half = half0 + (half1 - half0) * t;
                    if (std::abs(x - w / 2) > half - w * 0.03) return flank;
                    const uint32_t col = t < 0.4 ? tread : riser;
                    return MixColor(col, Darker(col, 0.2), ValueNoise(x / 10, y / 6));
                });
        }
        return;
    }
    const Mirror m{side == Side::Right, w};
    // Steps from the inner top down to the side; the stone mass under them to the box's foot.
    FillAll(
        c,
        [=](double x, double y) {
            const double s = 1 - m(x) / w;
            const int step = std::min(n - 1, static_cast<int>(s * n));
            return y > h * (0.08 + 0.82 * step / (n - 1.0));
        },
        [=](double x, double y) {
            const double s = 1 - m(x) / w;
            const int step = std::min(n - 1, static_cast<int>(s * n));
            const double top = h * (0.08 + 0.82 * step / (n - 1.0));
            const double into = y - top;
            if (into < h * 0.035) return tread;
            if (into < h * 0.12) return riser;
            return MixColor(flank, Darker(flank, 0.3), ValueNoise(x / 14, y / 14));
        });
}

// A cave mouth: a dark opening with a ragged rim of rock.
void CaveMouthWay(Canvas& c, const Colours& k) {
    const double w = c.width(), h = c.height();
    const uint32_t rock = Lighter(MixColor(Darker(k.sky, 0.25), k.ground, 0.5), 0.18);
    auto radius = [=](double x, double y, double scale) {
        const double dx = (x - w / 2) / (w / 2), dy = (y - h) / h;
        const double a = std::atan2(dy, dx);
        return std::hypot(dx, dy) < scale * (0.9 + 0.1 * ValueNoise(a * 4 + 10, scale * 5));
    };
    FillAll(
        c, [=](double x, double y) { return radius(x, y, 1.0); },
        [=](double x, double y) { return MixColor(rock, Darker(rock, 0.45), ValueNoise(x / 11, y / 11)); });
    // Seen from outside it is dark; seen from inside a cave (a dark place), the day shows in it.
    const uint32_t s = k.sky;
    const bool fromInside = ((s >> 16 & 0xFF) * 3 + (s >> 8 & 0xFF) * 6 + (s & 0xFF)) / 10 < 90;
    FillAll(
        c, [=](double x, double y) { return radius(x, y, 0.78); },
        [=](double x, double y) {
            if (!fromInside) return MixColor(Rgb(4, 4, 6), k.dark, y / h);
            const double d = std::hypot((x - w / 2) / (w / 2), (y - h) / h) / 0.78;
            return MixColor(Rgb(240, 236, 214), Darker(k.ground, 0.3), std::pow(d, 2.5));
        });
}

// A ladder standing up to a hatch of daylight.
void LadderWay(Canvas& c, const Colours& k) {
    const double w = c.width(), h = c.height();
    c.FillRect(w * 0.12, 0, w * 0.76, h * 0.1, Lighter(k.sky, 0.3));
    c.FillRect(w * 0.08, h * 0.1, w * 0.84, h * 0.9, WithAlpha(k.dark, 0.7));
    const double railW = std::max(3.0, w * 0.08);
    for (double x : {w * 0.24, w * 0.76})
        c.DrawLine({x, 0}, {x, h}, railW, Darker(k.wood, 0.25));
    for (double y = h * 0.08; y < h; y += h * 0.08)
        c.DrawLine({w * 0.24, y}, {w * 0.76, y}, std::max(2.5, railW * 0.7), k.wood);
}

// A plank bridge on ropes: running away over a drop, or off at a side.
void BridgeWay(Canvas& c, const Colours& k, Side side) {
    const double w = c.width(), h = c.height();
    if (side == Side::Away) {
        const double foot = h, top = h * 0.05;
        auto half = [=](double t) { return w * (0.34 * (1 - t) + 0.06 * t); };
        FillAll(
            c,
            [=](double x, double y) {
                if (y < top) return false;
                const double t = (foot - y) / (foot - top);
                return std::abs(x - w / 2) < half(t);
            },
            [=](double x, double y) {
                const double t = (foot - y) / (foot - top);
                const double row = std::log(1 + 6 * (1 - t)) * 7;
                uint32_t col = MixColor(k.wood, Darker(k.wood, 0.3), ValueNoise(x / 20, row));
                if (row - std::floor(row) < 0.15) col = Darker(col, 0.5);
                if (std::abs(x - w / 2) > half(t) * 0.9) col = Darker(col, 0.35);
                return col;
            });
        const uint32_t rope = MixColor(Rgb(200, 176, 120), k.accent, 0.3);
        for (int sideSign : {-1, 1})
            for (int i = 0; i < 16; ++i) {
                auto at = [&](double t) {
                    return Point{w / 2 + sideSign * half(t) * 1.05,
                                 foot - (foot - top) * t - h * 0.22 * (1 - t) - h * 0.06 * std::sin(t * kPi)};
                };
                c.DrawLine(at(i / 16.0), at((i + 1) / 16.0), std::max(1.5, w * 0.012), rope);
            }
        return;
    }
    const Mirror m{side == Side::Right, w};
    Gangway(c, k, {m(w), h * 0.55}, {m(w * 0.05), h * 0.5}, h * 0.24, h * 0.3);
}

} // namespace

bool IsWayLook(Look look) {
    switch (look) {
    case Look::Path:
    case Look::Road:
    case Look::GangwayUp:
    case Look::GangwayDown:
    case Look::Doorway:
    case Look::Steps:
    case Look::BridgedSteps:
    case Look::CaveMouth:
    case Look::Ladder:
    case Look::Bridge:
        return true;
    default:
        return false;
    }
}

Picture PlacedPicture(const Object& object, const Backdrop& place) {
    Picture picture = PictureOf(object.look, object.name, object.label);
    if (IsWayLook(object.look)) {
        // A way is its look whatever its name says.
        picture = {};
        picture.look = object.look;
    }
    picture.place = place;
    picture.where = object.box;
    return picture;
}

Canvas DrawWay(const Picture& picture, int width, int height) {
    Canvas c(std::max(width, 0), std::max(height, 0), kClear);
    if (width < 3 || height < 3) return c;
    const Colours k = ColoursOf(picture.place.palette);
    const Side side = SideOf(picture.where);
    switch (picture.look) {
    case Look::Path:
        PathWay(c, k, side);
        break;
    case Look::Road:
        RoadWay(c, k);
        break;
    case Look::GangwayUp:
        GangwayUpWay(c, k, side == Side::Right ? Side::Right : Side::Left);
        break;
    case Look::GangwayDown:
        GangwayDownWay(c, k, side == Side::Left ? Side::Left : Side::Right);
        break;
    case Look::Doorway:
        DoorwayWay(c, k);
        break;
    case Look::Steps:
        StepsWay(c, k, side);
        break;
    case Look::BridgedSteps:
        StepsWay(c, k, side);
        LayTrunkAcrossSteps(c);
        break;
    case Look::CaveMouth:
        CaveMouthWay(c, k);
        break;
    case Look::Ladder:
        LadderWay(c, k);
        break;
    case Look::Bridge:
        BridgeWay(c, k, side);
        break;
    default:
        break;
    }
    return c;
}

} // namespace contentgen::episodes
