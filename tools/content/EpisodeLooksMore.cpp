// Our own drawings of the things the picture library has no picture of: the weapons, tools, fruit
// and armour of the story's world, each in its own design box (see EpisodePen.h).
#include "tools/content/EpisodeLooks.h"

#include "tools/content/Painting.h"

#include <cmath>
#include <vector>

namespace contentgen::episodes {

namespace {

// Paints objects in design units, with x to the right and y downward, each painter taking a Pen
// and building its object from simple shapes. Calls run from back to front, so a part that hides
// another's end or seam must be drawn after it. Shapes that simple calls can't give are passed to
// Region as a bounding box, a test for whether a point is inside, and a paint. MoreThingLooks ties
// the painters to their Look values and box sizes; the painters keep no state between calls.
const uint32_t kBronze = Rgb(196, 140, 64);
const uint32_t kBronzeDark = Rgb(128, 84, 34);
const uint32_t kHide = Rgb(132, 82, 46);
const uint32_t kWreathLeaf = Rgb(76, 142, 58);

// Long things lie along the design's x with the grip at x = 0.
void Spear(Pen& p) {
    // The shaft ends at x = 130, where the head begins as a mere point. The collar spans 122 to
    // 134 to cover that join, and the head goes on after it.
    p.Line({4, 15}, {130, 15}, 9, Grain(kWood, kWoodDark));
    p.Poly({{2, 10}, {14, 10}, {14, 20}, {2, 20}}, kMetalDark);
    p.Rect(122, 8, 12, 14, kBronzeDark);
    p.Poly({{130, 15}, {144, 1}, {168, 15}, {144, 29}}, Rounded(kMetal, 130, 168));
    p.Line({136, 15}, {164, 15}, 1.5, kMetalDark, false);
}

void Sickle(Pen& p) {
    p.Line({36, 70}, {12, 104}, 12, Grain(kWood, kWoodDark, true));
    p.Rect(30, 62, 14, 12, kMetalDark);
    // With y downward, negative angles point up, so the blade sweeps over the top from -pi, at
    // (34, 64) inside the collar, to 0.45, near (125, 85). The shading range 34 to 130 is the
    // centre 82 plus and minus the radius 48.
    p.Arc(82, 64, 48, 13, -kPi, 0.45, Rounded(kMetal, 34, 130));
    p.Arc(82, 64, 40, 2, -2.6, -0.2, Rgb(240, 244, 250), false);
}

void Oar(Pen& p) {
    p.Line({4, 17}, {116, 17}, 7, Grain(kWood, kWoodDark));
    p.RoundRect(2, 12, 16, 10, 4, kWoodDark);
    // The blade widens from the loom to a rounded tip.
    p.Region(
        104, 0, 180, 34,
        [](double x, double y) {
            // t runs from 0 at x = 104 to 1 at x = 180. The half width starts at 3.5, half the
            // loom's 7, so the two join without a step, and reaches its full 16 at t = 0.4. The
            // clamp keeps the square root from a negative value left of the blade.
            const double t = (x - 104) / 76;
            const double half = 3.5 + 12.5 * std::sqrt(std::max(0.0, std::min(1.0, t * 2.5)));
            // Past t = 0.85 a quarter ellipse closes the end: at t = 0.925 the factor is about
            // 0.87, and at t = 1 it is 0. The max guards the square root beyond the tip.
            const double tip = t > 0.85 ? std::sqrt(std::max(0.0, 1 - std::pow((t - 0.85) / 0.15, 2))) : 1;
            return std::abs(y - 17) <= half * tip;
        },
        Rounded(Rgb(200, 150, 92), 104, 180));
    p.Line({112, 17}, {170, 17}, 2, kWoodDark, false);
}

void Lyre(Pen& p) {
    // A tortoise-shell sound box, two curved horns and a crossbar, strings between.
    const uint32_t horn = Rgb(222, 200, 150);
    p.Path({{34, 96}, {22, 70}, {18, 42}, {28, 18}, {18, 6}}, 9, horn);
    p.Path({{76, 96}, {88, 70}, {92, 42}, {82, 18}, {92, 6}}, 9, horn);
    p.Line({16, 22}, {94, 22}, 7, Grain(kWood, kWoodDark));
    // The strings stand at 42, 48.5, 55, 61.5 and 68, centred on the middle x = 55. They run down
    // to y = 104, well below the top of the sound box.
    for (int i = 0; i < 5; ++i) {
        const double x = 42 + i * 6.5;
        p.Line({x, 24}, {x, 104}, 1.2, Rgb(250, 240, 210), false);
    }
    // Drawn after the horns and strings so that it hides their lower ends; the bridge then goes on
    // top of it.
    p.Ellipse(55, 108, 36, 18, [](double x, double y) {
        return MixColor(Rgb(112, 74, 40), Rgb(70, 44, 22), ValueNoise(x / 6, y / 6));
    });
    p.Rect(40, 104, 30, 4, kBronzeDark, false);
}

void Helmet(Pen& p) {
    // A bronze helmet with cheek guards and a nose guard, its horsehair crest on top.
    p.Region(
        14, 2, 96, 46,
        [](double x, double y) { return std::hypot((x - 55) / 40, (y - 44) / 40) <= 1 && y <= 44; },
        [](double x, double y) {
            // Darkens downward from y = 2, while the sine adds fine upright streaks about 6 units
            // apart, like hair. The dome is painted later and covers the crest's lower middle.
            return MixColor(Rgb(200, 40, 36), Rgb(120, 20, 20), (y - 2) / 44 + 0.1 * std::sin(x));
        });
    p.Region(
        14, 30, 96, 126,
        [](double x, double y) {
            // The dome runs down to y = 80 and the sides start at y = 70, so the two overlap and
            // leave no gap. The sides narrow from a half width of 40 to about 30 at y = 124.
            const bool dome = std::hypot((x - 55) / 40, (y - 72) / 42) <= 1 && y <= 80;
            const bool sides = y >= 70 && y <= 124 && std::abs(x - 55) <= 40 - (y - 70) * 0.18;
            return dome || sides;
        },
        Rounded(kBronze, 15, 95));
    // The eye openings and the slit down to the chin.
    p.Poly({{24, 74}, {48, 70}, {50, 84}, {56, 124}, {44, 124}, {40, 86}, {24, 88}}, Rgb(40, 26, 14), false);
    // Mirrors the left opening about x = 55: each x is 110 minus its partner. A change to one side
    // has to be made to the other.
    p.Poly({{86, 74}, {62, 70}, {60, 84}, {54, 124}, {66, 124}, {70, 86}, {86, 88}}, Rgb(40, 26, 14), false);
    p.Rect(52, 66, 6, 34, Rounded(kBronze, 52, 58), false);
    p.Line({18, 66}, {92, 66}, 2.5, kBronzeDark, false);
}

void Bellows(Pen& p) {
    // Seen from above: a pear-shaped board over its pleated leather, two handles at the broad end, a
    // round vent in the board and a brass nozzle at the narrow end.
    const auto pear = [](double dy) {
        // dy is captured by value because the returned test outlives the call that made it. The
        // test joins an ellipse to a taper that begins at x = 58 with nearly the ellipse's half
        // height, 34.6 against 34, and shrinks to 4 at x = 140.
        return [dy](double x, double y) {
            return std::hypot((x - 58) / 46, (y - 40 - dy) / 34) <= 1 ||
                   (x >= 58 && x <= 140 && std::abs(y - 40 - dy) <= 34 * (1 - (x - 58) / 82) * 0.9 + 4);
        };
    };
    // The leather is the same outline moved 5 down and painted first, so just its lower rim shows
    // below the board. Its box ends at 80 instead of 76 to make room for the shift.
    p.Region(10, 4, 142, 80, pear(5),
             [](double x, double) { return MixColor(kHide, Rgb(90, 52, 28), 0.5 + 0.5 * std::sin(x / 3)); });
    p.Region(10, 4, 142, 76, pear(0), Grain(kWood, kWoodDark));
    p.Circle(62, 40, 9, Rgb(60, 36, 18));
    p.Poly({{136, 35}, {156, 38}, {156, 42}, {136, 45}}, Rounded(kBronze, 136, 156));
    p.Line({16, 22}, {2, 12}, 8, kWood);
    p.Line({16, 58}, {2, 68}, 8, kWood);
}

void Awl(Pen& p) {
    // Handle, collar and blade share the line y = 15. The handle ends at 46 and the collar starts
    // at 44, so no gap shows.
    p.Ellipse(24, 15, 22, 11, Grain(kWood, kWoodDark));
    p.Rect(44, 11, 8, 8, kBronzeDark);
    p.Poly({{52, 12}, {122, 14}, {128, 15}, {122, 16}, {52, 18}}, Rounded(kMetal, 0, 30));
}

void Stick(Pen& p) {
    p.Line({6, 12}, {150, 12}, 9, Grain(kWood, kWoodDark));
    p.Ellipse(150, 12, 9, 10, kWoodDark);
}

void Plank(Pen& p) {
    p.Rect(4, 10, 142, 30, Grain(Rgb(196, 150, 96), kWoodDark));
    // The nails sit 10 units in from the ends and 8 from the long edges, so they must move if the
    // board's size changes.
    for (double x : {14.0, 136.0})
        for (double y : {18.0, 32.0})
            p.Circle(x, y, 2.4, kMetalDark, false);
}

void Wedge(Pen& p) {
    p.Poly({{4, 62}, {116, 62}, {116, 8}}, Grain(kWood, kWoodDark));
    p.Line({30, 58}, {110, 18}, 1.5, kWoodDark, false);
}

void Funnel(Pen& p) {
    p.Poly({{6, 10}, {94, 10}, {58, 64}, {42, 64}}, Rounded(kBronze, 6, 94));
    // The dark mouth has the same width as the cone's top, 6 to 94, and is laid over it to make
    // the funnel look open.
    p.Ellipse(50, 10, 44, 7, Rgb(90, 60, 26));
    p.Rect(42, 62, 16, 44, Rounded(kBronze, 42, 58));
}

void Tablet(Pen& p) {
    // A clay tablet with rows of scratched marks.
    p.RoundRect(6, 4, 88, 112, 10, [](double x, double y) {
        return MixColor(Rgb(196, 150, 104), Rgb(160, 112, 72), ValueNoise(x / 9, y / 9));
    });
    // The marks vary by arithmetic on row and column, not by chance, so the tablet looks the same
    // at every drawing.
    for (int row = 0; row < 7; ++row)
        for (int mark = 0; mark < 5; ++mark) {
            // Odd rows start 4 further right. The longest mark there begins at 80 and ends at 92,
            // still inside the tablet's edge at 94.
            const double x = 16 + mark * 15 + (row % 2) * 4, y = 18 + row * 13;
            p.Line({x, y}, {x + 8 + (mark + row) % 3 * 2, y + ((mark * 3 + row) % 4 - 1.5)}, 2,
                   Rgb(100, 64, 38), false);
        }
}

void Greaves(Pen& p) {
    // Two bronze shin guards side by side, a knee bulge on each.
    for (double cx : {30.0, 80.0}) {
        p.Region(
            cx - 26, 4, cx + 26, 128,
            [cx](double x, double y) {
                // t is 0 at the top and 1 at the foot.
                const double t = (y - 4) / 124;
                // The guard tapers from 20 to 12, and the bell curve adds up to 6 around t = 0.15.
                // The widest half is about 24.8, so guards centred at 30 and 80 all but touch; a
                // larger bulge would make them overlap.
                const double half = 20 - 8 * t + 6 * std::exp(-std::pow((t - 0.15) / 0.1, 2));
                return std::abs(x - cx) <= half;
            },
            Rounded(kBronze, cx - 26, cx + 26));
        p.Line({cx, 30}, {cx, 118}, 2, kBronzeDark, false);
        p.Ellipse(cx, 26, 12, 8, Rgb(236, 196, 120), false);
    }
}

void Pomegranate(Pen& p) {
    // The crown goes first so that the round fruit, whose top is at y = 16, hides its flat foot at
    // y = 20.
    p.Poly({{44, 20}, {48, 4}, {55, 14}, {62, 4}, {66, 20}}, Rgb(150, 40, 40));
    p.Circle(55, 62, 46, [](double x, double y) {
        // Shaded by distance from a light spot at (40, 46), up and left of the centre. The
        // farthest point of the fruit is about 68 away, so dividing by 70 keeps the mix below 1.
        return MixColor(Rgb(220, 60, 56), Rgb(140, 24, 32), std::hypot(x - 40, y - 46) / 70);
    });
    p.Ellipse(38, 44, 9, 6, Rgb(250, 150, 140), false);
}

void Fig(Pen& p) {
    // Two purple figs, one cut open to its pink, seeded inside.
    auto fig = [&p](double cx, double base, double r, bool open) {
        p.Region(
            cx - r - 2, base - 2.4 * r, cx + r + 2, base + 2,
            [cx, base, r](double x, double y) {
                const double t = (base - y) / (2.2 * r); // 0 at the foot, 1 at the stalk
                // Below t = 0.45 the outline is an elliptical foot; above it, a straight taper
                // down to 0.15 r at the stalk. Both give exactly r at 0.45, so the outline has no
                // step.
                const double half = t < 0.45
                                        ? std::sqrt(std::max(0.0, 1 - std::pow((0.45 - t) / 0.45, 2))) * r
                                        : r * (1 - (t - 0.45) / 0.55 * 0.85);
                return t >= 0 && t <= 1 && std::abs(x - cx) <= half;
            },
            open ? Paint(Rgb(120, 50, 96)) : Paint([cx, r](double x, double) {
                // Both choices are wrapped in Paint because the conditional needs one type, and a
                // plain colour and a capturing lambda share none.
                return MixColor(Rgb(140, 70, 130), Rgb(76, 30, 70), (x - cx + r) / (2 * r));
            }));
        if (open) {
            p.Ellipse(cx, base - r * 0.8, r * 0.75, r * 0.7, Rgb(236, 120, 130), false);
            // Turning 2.4 radians per seed scatters the nine round an oval without two landing on
            // the same spot.
            for (int i = 0; i < 9; ++i)
                p.Circle(cx + std::cos(i * 2.4) * r * 0.4, base - r * 0.8 + std::sin(i * 2.4) * r * 0.35, 1.6,
                         Rgb(250, 230, 170), false);
        }
        p.Line({cx, base - 2.2 * r}, {cx + 3, base - 2.4 * r}, 3, Rgb(90, 110, 40), false);
    };
    // The closed fig reaches x = 60 and the open one starts at 48, so the open fig is drawn second
    // to lie in front.
    fig(34, 106, 26, false);
    fig(72, 106, 24, true);
}

void Armour(Pen& p) {
    // A bronze breastplate with its shoulder guards and the muscles worked in.
    p.Poly({{18, 14},
            {44, 22},
            {76, 22},
            {102, 14},
            {114, 40},
            {104, 60},
            {100, 124},
            {20, 124},
            {16, 60},
            {6, 40}},
           Rounded(kBronze, 6, 114));
    p.Ellipse(60, 22, 16, 8, Rgb(60, 40, 20), false);
    // With y downward, angles 0.3 to 2.8 trace the lower part of each circle, giving the
    // under-curve of the chest.
    p.Arc(42, 60, 18, 2.5, 0.3, 2.8, kBronzeDark, false);
    p.Arc(78, 60, 18, 2.5, 0.3, 2.8, kBronzeDark, false);
    p.Line({60, 56}, {60, 112}, 2.5, kBronzeDark, false);
    for (double y : {86.0, 100.0})
        p.Line({44, y}, {76, y}, 2, kBronzeDark, false);
    p.Rect(20, 116, 80, 8, kHide, false);
}

void Wreath(Pen& p) {
    // Leaves round a ring, tied with a ribbon at the foot.
    for (int i = 0; i < 22; ++i) {
        const double a = -kPi / 2 + (i + 0.5) * 2 * kPi / 24;
        // Even leaves sit at radius 44 and tilt half a radian one way from the ring's tangent; odd
        // ones sit at 50 and tilt the other way, which makes the wreath look full.
        const double r = 44 + (i % 2) * 6;
        p.Leaf(60 + r * std::cos(a), 60 + r * std::sin(a), 20, 8, a + kPi / 2 + (i % 2 ? 0.5 : -0.5),
               MixColor(kWreathLeaf, Rgb(40, 96, 36), (i % 3) / 3.0));
    }
    p.Poly({{60, 104}, {46, 118}, {52, 120}, {60, 110}, {68, 120}, {74, 118}}, Rgb(200, 50, 50));
    p.Circle(60, 104, 5, Rgb(220, 70, 60));
}

void Figurine(Pen& p) {
    // A little goddess of fired clay on her plinth, arms raised.
    const Paint clay = Rounded(kClay, 14, 66);
    // The clay paint shades over one range, x 14 to 66, for body, arms, neck and head, so they
    // read as a single piece.
    p.Rect(10, 128, 60, 12, kClayDark);
    p.Poly({{26, 50}, {54, 50}, {64, 128}, {16, 128}}, clay);
    p.Path({{28, 56}, {14, 40}, {12, 22}}, 8, clay);
    p.Path({{52, 56}, {66, 40}, {68, 22}}, 8, clay);
    p.Rect(35, 38, 10, 14, clay);
    p.Ellipse(40, 26, 13, 15, clay);
    p.Circle(35, 25, 1.8, kClayDark, false);
    p.Circle(45, 25, 1.8, kClayDark, false);
    // The robe spans about 22 to 58 at y = 80 and widens below, so these folds stay practically
    // within it.
    for (double y : {80.0, 96.0, 112.0})
        p.Line({22, y}, {58, y}, 1.6, kClayDark, false);
}

} // namespace

// The table is a function-local static, built on the first call and kept from then on, so callers
// may hold the reference.
const std::vector<PaintedLook>& MoreThingLooks() {
    using M = CellMotion;
    // The two numbers in a row are the design box its painter's coordinates assume, so change them
    // together: the oar's blade reaches x = 180 in a box 180 wide.
    static const std::vector<PaintedLook> looks = {
        {Look::Spear, {170, 30, true, M::Bob}, Spear},
        {Look::Sickle, {134, 112, false, M::Bob}, Sickle},
        {Look::Oar, {180, 34, true, M::Bob}, Oar},
        {Look::Lyre, {110, 128, false, M::Bob}, Lyre},
        {Look::Helmet, {110, 128, false, M::Bob}, Helmet},
        {Look::Bellows, {158, 80, false, M::Bob}, Bellows},
        {Look::Awl, {130, 30, true, M::Bob}, Awl},
        {Look::Stick, {162, 24, true, M::Bob}, Stick},
        {Look::Plank, {150, 50, true, M::Bob}, Plank},
        {Look::Wedge, {120, 66, false, M::Bob}, Wedge},
        {Look::Funnel, {100, 108, false, M::Bob}, Funnel},
        {Look::Tablet, {100, 120, false, M::Bob}, Tablet},
        {Look::Greaves, {110, 132, false, M::Bob}, Greaves},
        {Look::Pomegranate, {110, 110, false, M::Bob}, Pomegranate},
        {Look::Fig, {104, 112, false, M::Bob}, Fig},
        {Look::Armour, {120, 128, false, M::Bob}, Armour},
        {Look::Wreath, {120, 124, false, M::Bob}, Wreath},
        {Look::Figurine, {80, 142, false, M::Bob}, Figurine},
    };
    return looks;
}

} // namespace contentgen::episodes
