// Our own drawings of the gorge's rope bridge before it is mended, seen from its near end as the
// mended bridge is drawn: torn, with a few treads left at each end and its ropes hanging into the
// gorge; then strung again with new ropes, still without its treads.
#include "tools/content/EpisodeLooks.h"

#include "tools/content/Painting.h"

#include <cmath>
#include <vector>

namespace contentgen::episodes {

// Named, not anonymous: the unity build joins this file with the other looks' files.
namespace bridge_looks {

const uint32_t kTread = Rgb(136, 94, 56);
const uint32_t kTreadDark = Rgb(84, 56, 32);
const uint32_t kOldRope = Rgb(176, 150, 100);
const uint32_t kNewRope = Rgb(214, 186, 120);
const uint32_t kPost = Rgb(96, 64, 38);

// The design box is the mended bridge's (420 x 170): its foot spans the bottom, its far end is a
// narrow edge near the top. t runs from the near end (0) to the far end (1).
constexpr double kWidth = 420, kFoot = 168, kTop = 10;

double Half(double t) {
    return kWidth * (0.34 * (1 - t) + 0.06 * t);
}

double RowY(double t) {
    return kFoot - (kFoot - kTop) * t;
}

// Where a side rope runs at t: a little outside the treads and above them, sagging mid-span.
Point RopeAt(int side, double t, double lift) {
    return {kWidth / 2 + side * Half(t) * 1.04, RowY(t) - lift * (1 - t) - 10 * std::sin(t * kPi)};
}

Paint Wood(uint32_t light, uint32_t dark) {
    return [=](double x, double y) { return MixColor(light, dark, 0.4 * ValueNoise(x / 14, y / 3)); };
}

// The treads from t0 to t1, one every `step` of t.
void Treads(Pen& p, double t0, double t1, double step) {
    for (double t = t0; t < t1 - 1e-9; t += step) {
        const double a = RowY(t), b = RowY(std::min(t + step * 0.8, t1));
        p.Poly({{kWidth / 2 - Half(t), a},
                {kWidth / 2 + Half(t), a},
                {kWidth / 2 + Half(t + step * 0.8), b},
                {kWidth / 2 - Half(t + step * 0.8), b}},
               Wood(kTread, kTreadDark));
    }
}

// The posts the bridge hangs from at its near and far ends.
void Posts(Pen& p) {
    for (int side : {-1, 1}) {
        const Point nearPost = RopeAt(side, 0, 0);
        p.Rect(nearPost.x - 7, nearPost.y - 52, 14, 50, Wood(kPost, kTreadDark));
        const Point farPost = RopeAt(side, 1, 0);
        p.Rect(farPost.x - 3, farPost.y - 18, 6, 18, Wood(kPost, kTreadDark));
    }
}

// A rope along one side from t0 to t1 at the lift.
void SideRope(Pen& p, int side, double t0, double t1, double lift, uint32_t colour, double width) {
    std::vector<Point> points;
    for (int i = 0; i <= 20; ++i)
        points.push_back(RopeAt(side, t0 + (t1 - t0) * i / 20.0, lift));
    p.Path(points, width, colour, false);
}

// A torn rope end hanging from `from` into the gorge, swinging a little aside.
void Dangling(Pen& p, Point from, double length, double lean, uint32_t colour) {
    p.Path({from, {from.x + lean * 0.4, from.y + length * 0.5}, {from.x + lean, from.y + length}}, 3, colour,
           false);
}

void BrokenBridge(Pen& p) {
    Posts(p);
    // A few treads left at each end; between them the gorge shows through.
    Treads(p, 0.0, 0.22, 0.055);
    Treads(p, 0.8, 1.0, 0.05);
    // One tread hangs by a corner from the near end.
    const double edge = RowY(0.22);
    p.Poly({{kWidth / 2 - Half(0.22), edge},
            {kWidth / 2 - Half(0.22) + 16, edge + 4},
            {kWidth / 2 - Half(0.22) + 40, edge + 46},
            {kWidth / 2 - Half(0.22) + 26, edge + 50}},
           Wood(kTread, kTreadDark));
    for (int side : {-1, 1}) {
        // The hand ropes and the floor ropes are torn: their ends hang from both halves.
        SideRope(p, side, 0.0, 0.26, 44, kOldRope, 3);
        SideRope(p, side, 0.76, 1.0, 44, kOldRope, 2.5);
        SideRope(p, side, 0.0, 0.22, 0, kOldRope, 3);
        SideRope(p, side, 0.8, 1.0, 0, kOldRope, 2.5);
        Dangling(p, RopeAt(side, 0.26, 44), 60, side * 10, kOldRope);
        Dangling(p, RopeAt(side, 0.22, 0), 40, -side * 8, kOldRope);
        Dangling(p, RopeAt(side, 0.76, 44), 46, -side * 6, kOldRope);
        Dangling(p, RopeAt(side, 0.8, 0), 34, side * 6, kOldRope);
    }
}

void RopedBridge(Pen& p) {
    Posts(p);
    Treads(p, 0.0, 0.22, 0.055);
    Treads(p, 0.8, 1.0, 0.05);
    // New ropes run the whole way across; the treads between them are still missing.
    for (int side : {-1, 1}) {
        SideRope(p, side, 0.0, 1.0, 44, kNewRope, 3);
        SideRope(p, side, 0.0, 1.0, 0, kNewRope, 3);
        for (double t = 0.26; t < 0.8; t += 0.09) {
            const Point hand = RopeAt(side, t, 44), floor = RopeAt(side, t, 0);
            p.Line(hand, floor, 1.5, kNewRope, false);
        }
    }
}

} // namespace bridge_looks

const std::vector<PaintedLook>& BridgeLooks() {
    using M = CellMotion;
    static const std::vector<PaintedLook> looks = {
        {Look::BrokenBridge, {420, 170, false, M::Bob}, bridge_looks::BrokenBridge},
        {Look::RopedBridge, {420, 170, false, M::Bob}, bridge_looks::RopedBridge},
    };
    return looks;
}

} // namespace contentgen::episodes
