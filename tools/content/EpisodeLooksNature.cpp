// The looks of nature, places, papers, small treasures and food, each drawn in its own design box
// (see EpisodePen.h).
#include "tools/content/EpisodeLooks.h"

#include "tools/content/Painting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace contentgen::episodes {

namespace {

// Paints scenery, buildings, papers, treasures and food from layered shapes in design units, y
// downward, with later calls covering earlier ones. Small helpers supply what several painters
// share: stone and plank paints, an arch test, a star, a log and lines of writing. Most painters
// draw a fixed picture, but some read the pen's phase to move; those formulas are chosen so that
// phase 1 matches phase 0, exactly or very nearly, and the motion can loop. NatureAndPlaceLooks
// lists the painters with their Look, box size and motion.
const uint32_t kLeaf = Rgb(70, 140, 56);
const uint32_t kLeafDark = Rgb(40, 96, 40);
const uint32_t kStone = Rgb(150, 142, 128);
const uint32_t kStoneDark = Rgb(86, 80, 72);
const uint32_t kCanvas = Rgb(230, 214, 176);
const uint32_t kWater = Rgb(60, 130, 190);

// The noise is read at the design coordinates themselves, so two stones painted with this in one
// drawing, such as the gate's posts, get different mottling.
Paint Stone() {
    return [](double x, double y) {
        return MixColor(kStoneDark, kStone, 0.3 + 0.7 * ValueNoise(x / 10, y / 10));
    };
}

void Plant(Pen& p) {
    p.Ellipse(50, 124, 30, 6, Rgb(110, 80, 50));
    // Angles are in radians with y downward, so -1.57 is straight up and the others fan out to
    // both sides.
    const double angles[] = {-2.2, -1.85, -1.57, -1.3, -0.95};
    for (int i = 0; i < 5; ++i) {
        // The stems come out 70, 80, 100, 80 and 70 long, tallest in the middle. The middle tip is
        // at y = 22, which leaves room for its end leaf.
        double a = angles[i], len = i == 2 ? 100 : 70 + 10 * (i % 2);
        Point tip = {50 + len * std::cos(a), 122 + len * std::sin(a)};
        p.Line({50, 122}, tip, 4, kLeafDark);
        for (int k = 1; k <= 3; ++k) {
            // Dividing by 3.5 puts the leaves at about 0.29, 0.57 and 0.86 of the stem, keeping
            // its end free for the tip leaf.
            double t = k / 3.5;
            Point at = {50 + len * t * std::cos(a), 122 + len * t * std::sin(a)};
            // Odd leaves turn 0.9 radians to one side of the stem and even ones to the other. The
            // leaf is then moved 9 units along its own direction, so it stands beside the stem.
            double side = (k % 2 ? 1 : -1) * 0.9;
            p.Leaf(at.x + 9 * std::cos(a + side), at.y + 9 * std::sin(a + side), 22, 9, a + side,
                   MixColor(kLeaf, kLeafDark, k * 0.15));
        }
        p.Leaf(tip.x, tip.y, 20, 9, a, kLeaf);
    }
}

void Tree(Pen& p) {
    p.Poly({{60, 170}, {64, 90}, {76, 90}, {82, 170}, {92, 170}, {70, 166}, {48, 170}},
           Grain(Rgb(120, 84, 50), Rgb(70, 48, 28), true));
    p.Line({68, 110}, {40, 84}, 8, Rgb(100, 70, 40));
    // Each entry is centre x, centre y and radius. The last blob reaches down to y = 112 and
    // covers the trunk's flat top at y = 90, so it has to come after the trunk.
    const double blobs[][3] = {{70, 48, 40}, {38, 70, 30}, {102, 70, 32},
                               {52, 36, 28}, {92, 34, 28}, {70, 84, 28}};
    for (const auto& b : blobs)
        p.Circle(b[0], b[1], b[2], [](double x, double y) {
            // Noise gives the leaf clumps and the last term lightens the top. Both use the
            // drawing's coordinates and not the blob's, so the pattern runs on from blob to blob.
            return MixColor(kLeafDark, Rgb(110, 170, 70),
                            0.2 + 0.6 * ValueNoise(x / 9, y / 9) + 0.2 * (1 - y / 110));
        });
}

void Rock(Pen& p) {
    p.Poly({{4, 86}, {10, 50}, {34, 20}, {70, 8}, {104, 22}, {126, 56}, {126, 86}}, Stone());
    p.Poly({{34, 24}, {68, 12}, {76, 40}, {44, 50}}, MixColor(kStone, Rgb(255, 255, 255), 0.25), false);
    p.Line({76, 40}, {96, 70}, 2, kStoneDark, false);
}

// A cold fire pit seen from the front: grey ash and two charred sticks inside a ring of stones,
// the far stones smaller and higher than the near ones.
void Hearth(Pen& p) {
    p.Ellipse(75, 52, 58, 22, [](double x, double y) {
        return MixColor(Rgb(70, 66, 62), Rgb(150, 146, 140), 0.3 + 0.5 * ValueNoise(x / 7, y / 4));
    });
    p.Line({44, 54}, {96, 46}, 8, Rgb(40, 30, 24));
    p.Line({58, 44}, {108, 56}, 7, Rgb(52, 38, 28));
    p.Circle(96, 47, 3, Rgb(200, 80, 30), false);
    const int kStones = 11;
    for (int i = 0; i < kStones; ++i) {
        // Starting at pi, the stones go round the far side first and the near side last, so near
        // stones overlap far ones. Starting elsewhere would put some far stones in front.
        const double a = kPi + 2 * kPi * (i + 0.5) / kStones;
        // Runs from 0 at the back to 1 at the front and drives both size and brightness. Stone 2
        // gets about 0 and a half width of 11 at y = 24; stone 8 gets about 1 and 16 at y = 76.
        const double near = 0.5 + 0.5 * std::sin(a);
        const double x = 75 + 62 * std::cos(a), y = 50 + 26 * std::sin(a);
        const double rx = 11 + 5 * near, ry = 8 + 4 * near;
        p.Ellipse(x, y, rx, ry, [near](double xx, double yy) {
            return MixColor(kStoneDark, MixColor(kStone, Rgb(255, 255, 255), 0.2),
                            0.35 + 0.35 * near + 0.3 * ValueNoise(xx / 5, yy / 5));
        });
    }
}

// x is the left end and y the centre line. The sawn face is centred 0.3 r before the end and so
// sticks out about 0.62 r beyond x + length; allow for that when placing a log.
void Log(Pen& p, double x, double y, double length, double r) {
    p.RoundRect(x, y - r, length, 2 * r, r * 0.6, [](double xx, double yy) {
        // Noise stretched 30 along the log and 2.5 across it gives long streaks of bark.
        return MixColor(Rgb(80, 50, 28), Rgb(140, 96, 56), ValueNoise(xx / 30, yy / 2.5));
    });
    p.Circle(x + length - r * 0.3, y, r * 0.92, Rgb(214, 176, 120), false);
    p.Ring(x + length - r * 0.3, y, r * 0.55, 1.5, Rgb(160, 118, 70), false);
}

void Wood(Pen& p) {
    // Stacked from the bottom up, with spacing slightly under two radii, so each upper log
    // overlaps the one below and no gap shows.
    Log(p, 6, 72, 110, 14);
    Log(p, 14, 46, 106, 14);
    Log(p, 4, 20, 96, 13);
}

void Fire(Pen& p) {
    // The two logs mirror each other and cross at (55, 105). The flames are drawn last, so they
    // rise in front of the crossing.
    p.Line({19, 112}, {91, 98}, 12, Grain(kWood, Rgb(70, 44, 22)));
    p.Line({19, 98}, {91, 112}, 12, Grain(kWood, Rgb(70, 44, 22)));
    Flames(p, 55, 104, 40, 100);
}

void Water(Pen& p) {
    p.Ellipse(70, 44, 66, 32, [](double x, double y) {
        double shine = 0.5 + 0.5 * std::sin(x / 9 + y / 3);
        // The ripple of light is strongest along the middle line y = 44 and fades almost to
        // nothing at the rim.
        return MixColor(Rgb(40, 96, 160), Rgb(110, 180, 230),
                        0.2 + 0.3 * shine * (1 - std::abs(y - 44) / 34));
    });
    double t = p.phase();
    for (int i = 0; i < 3; ++i) {
        // Three rings spread outward a third apart. Over one phase each moves 0.33, into the place
        // of the next, and the last wraps from the rim back to the centre, so the loop closes
        // within 0.01.
        double r = std::fmod(0.25 + i * 0.33 + t * 0.33, 1.0);
        p.Region(
            0, 0, 140, 80,
            [r](double x, double y) {
                // Distance is measured as an ellipse of 60 by 28, inside the pool's 66 by 32, so
                // even the widest ring with its 0.05 margin stays on the water.
                double d = std::hypot((x - 70) / 60, (y - 44) / 28);
                return std::abs(d - r) < 0.05;
            },
            MixColor(kWater, Rgb(240, 250, 255), 0.7));
    }
}

void Smoke(Pen& p) {
    double a = 2 * kPi * p.phase();
    for (int i = 0; i < 5; ++i) {
        // Puffs grow from 14 to 28 as they go up and overlap their neighbours. They sway but don't
        // climb, so there is no jump when the phase starts again.
        double y = 126 - i * 24, r = 14 + i * 3.5;
        // The offset of 1.2 radians per puff bends the column into a snaking line instead of
        // moving it sideways as a whole.
        double x = 50 + 10 * std::sin(a + i * 1.2);
        p.Circle(x, y, r, MixColor(Rgb(120, 120, 126), Rgb(200, 200, 206), i / 5.0));
    }
}

void Star(Pen& p, double cx, double cy, double r, double turn, uint32_t color) {
    std::vector<Point> star;
    for (int i = 0; i < 8; ++i) {
        // Eight corners alternate between r and 0.35 r, which makes a star of four points. It
        // therefore looks the same after any quarter turn.
        double a = turn + i * kPi / 4, d = i % 2 ? r * 0.35 : r;
        star.push_back({cx + d * std::cos(a), cy + d * std::sin(a)});
    }
    p.Poly(star, color);
}

void Sparks(Pen& p) {
    double a = 2 * kPi * p.phase();
    // Over a full phase the big star makes a quarter turn and the small ones half a turn. Both
    // bring a four-pointed star back onto itself; another fraction could jump at the loop.
    Star(p, 50, 50, 40 + 4 * std::sin(a), a / 4, Rgb(255, 190, 60));
    p.Circle(50, 50, 10, Rgb(255, 248, 210), false);
    for (int i = 0; i < 6; ++i) {
        double d = 30 + 5 * std::sin(a + i), angle = i * kPi / 3 + 0.4;
        Star(p, 50 + d * std::cos(angle), 50 + d * std::sin(angle), 9, a / 2, Rgb(255, 230, 120));
    }
}

// True inside an upright opening with a half-round top: the curve's radius is half the width, and
// the sides start at top + r. For the door, 4 to 86 gives r = 41, so they start at y = 45. There
// is no lower limit; the caller's Region box cuts the foot.
bool Arched(double x, double y, double x0, double x1, double top) {
    double r = (x1 - x0) / 2, cx = x0 + r;
    return x >= x0 && x <= x1 && (y >= top + r || std::hypot(x - cx, y - (top + r)) <= r);
}

// The settings are captured by copy, since the returned paint is used after this call ends. Seams
// fall at multiples of width from the design's origin, not from the shape's edge. Coordinates must
// not be negative, or fmod goes negative and the whole area counts as seam.
Paint Planks(double width, bool upright) {
    return [=](double x, double y) {
        double across = upright ? x : y, along = upright ? y : x;
        uint32_t wood = MixColor(Rgb(100, 62, 30), Rgb(160, 108, 58), ValueNoise(across / 3, along / 30));
        return std::fmod(across, width) < 1.8 ? Rgb(54, 32, 16) : wood;
    };
}

void Door(Pen& p) {
    p.Region(
        4, 4, 86, 148, [](double x, double y) { return Arched(x, y, 4, 86, 4); }, Planks(16, true));
    // Both straps lie below y = 45, where the arch has reached its full width, so their square
    // ends stay on the door.
    for (double y : {50.0, 120.0})
        p.Rect(6, y, 78, 8, kMetalDark, false);
    p.Ring(68, 88, 7, 3, kMetalDark, false);
}

void Gate(Pen& p) {
    p.Rect(2, 10, 18, 128, Stone());
    p.Rect(130, 10, 18, 128, Stone());
    p.Region(
        20, 10, 130, 138, [](double x, double y) { return Arched(x, y, 20, 130, 10); }, Planks(13, true));
    p.Line({75, 30}, {75, 138}, 3, Rgb(40, 24, 12), false);
    for (double y : {60.0, 112.0})
        p.Rect(22, y, 106, 7, kMetalDark, false);
    for (double x : {64.0, 86.0})
        p.Ring(x, 88, 6, 2.5, kMetal, false);
}

void Tent(Pen& p) {
    p.Line({20, 112}, {2, 118}, 2, Rgb(120, 96, 60));
    p.Line({130, 112}, {148, 118}, 2, Rgb(120, 96, 60));
    p.Line({75, 14}, {75, 2}, 4, kWoodDark);
    p.Poly({{6, 114}, {75, 10}, {144, 114}}, [](double x, double y) {
        // Taking the distance from the pole at x = 75 mirrors the stripes on both sides. The small
        // share of y makes them lean in toward the pole on the way down.
        double stripe = std::fmod(std::abs(x - 75) + y * 0.1, 22);
        return MixColor(stripe < 11 ? kCanvas : Rgb(200, 80, 60), Rgb(90, 70, 50), (y - 10) / 300);
    });
    p.Poly({{58, 114}, {75, 56}, {92, 114}}, Rgb(50, 36, 26), false);
}

void Boat(Pen& p) {
    p.Line({80, 56}, {80, 4}, 5, kWoodDark);
    p.Poly({{84, 8}, {124, 48}, {84, 48}}, kCanvas);
    // Drawn after the mast, whose foot at y = 56 disappears behind the hull's top edge at y = 52.
    p.Poly({{2, 52}, {158, 52}, {138, 92}, {26, 92}}, Planks(10, false));
    p.Line({2, 52}, {158, 52}, 4, Rgb(80, 48, 22), false);
    for (double x : {40.0, 120.0})
        p.Circle(x, 66, 3, kMetalDark, false);
}

// A sail billowing full from its mast, striped, its boom along the foot.
void Sail(Pen& p) {
    p.Line({26, 2}, {26, 138}, 7, kWoodDark);
    p.Region(
        28, 6, 118, 118,
        [](double x, double y) {
            // t goes from 0 at the sail's top to 1 at its foot. The free edge is a straight slant
            // plus a sine bulge: x = 28 at the top, 100 halfway down and 112 at the foot.
            const double t = (y - 8) / 108;
            return t >= 0 && t <= 1 && x >= 28 && x <= 28 + 84 * t + 30 * std::sin(t * kPi);
        },
        [](double x, double y) {
            // Every 30 units the last 10 are red, so the bands lie at y 28 to 38, 58 to 68 and 88
            // to 98.
            const bool band = std::fmod(y - 8, 30) > 20;
            return MixColor(band ? Rgb(190, 60, 48) : kCanvas, Rgb(120, 100, 80), 0.3 * (x - 28) / 90);
        });
    p.Line({22, 118}, {116, 118}, 6, kWood);
}

// Adding 220 keeps x - y positive for fmod, and as ten times 22 it doesn't shift the pattern. The
// paint tests x + y first, so that set of slats is on top at the crossings.
void Lattice(Pen& p) {
    p.Rect(4, 4, 112, 112, Grain(kWood, kWoodDark));
    p.Rect(16, 16, 88, 88, Rgb(36, 26, 18), false);
    // Slats crossing both ways; those one way lie over the others.
    p.Region(
        16, 16, 104, 104,
        [](double x, double y) { return std::fmod(x + y, 22) < 6 || std::fmod(x - y + 220, 22) < 6; },
        [](double x, double y) { return std::fmod(x + y, 22) < 6 ? Rgb(176, 122, 66) : Rgb(128, 84, 42); });
}

void Wall(Pen& p) {
    auto stones = [](double x, double y) {
        // Courses are 18 high and stones 36 long, with odd rows moved half a stone. The point (19,
        // 25) is in row 1, where 19 + 18 = 37 falls 1 unit into the second stone and so is mortar;
        // at the same x in row 0 it would be stone.
        int row = static_cast<int>(y / 18);
        double shift = (row % 2) * 18;
        int col = static_cast<int>((x + shift) / 36);
        double bx = std::fmod(x + shift, 36), by = std::fmod(y, 18);
        // Hashing column and row gives each stone its own base shade, and the noise adds texture
        // within it.
        uint32_t stone =
            MixColor(kStoneDark, kStone, 0.3 + 0.5 * Hash(col, row) + 0.2 * ValueNoise(x / 6, y / 6));
        return bx < 2 || by < 2 ? Rgb(50, 44, 38) : stone;
    };
    p.Region(
        2, 2, 138, 108,
        [](double x, double y) {
            // Above y = 22 only the first 20 of every 34 units are solid, which forms the
            // battlements.
            if (y < 22) return std::fmod(x - 2, 34) < 20;
            return true;
        },
        stones);
}

void Table(Pen& p) {
    // The front legs go lower than the back ones to suggest depth, and the legs come before the
    // board so that it hides their tops.
    for (double x : {16.0, 124.0})
        p.Rect(x, 40, 10, 56, kWoodDark);
    for (double x : {34.0, 106.0})
        p.Rect(x, 34, 8, 50, Rgb(80, 50, 24));
    p.Poly({{18, 20}, {132, 20}, {146, 40}, {4, 40}}, Grain(Rgb(196, 140, 80), Rgb(130, 86, 44)));
    p.Rect(4, 40, 142, 10, kWoodDark);
}

// A giant's table: the same board on legs as long as a man is tall, standing on the floor.
void TallTable(Pen& p) {
    for (double x : {16.0, 124.0})
        p.Rect(x, 40, 10, 236, kWoodDark);
    for (double x : {34.0, 106.0})
        p.Rect(x, 34, 8, 226, Rgb(80, 50, 24));
    // A stretcher between the legs halfway down keeps them from spreading.
    p.Rect(20, 170, 110, 7, Rgb(90, 58, 28));
    // The board is the same as in Table, so a change to its shape or colour there has to be
    // repeated here.
    p.Poly({{18, 20}, {132, 20}, {146, 40}, {4, 40}}, Grain(Rgb(196, 140, 80), Rgb(130, 86, 44)));
    p.Rect(4, 40, 142, 10, kWoodDark);
}

void Writing(Pen& p, double x0, double x1, double y0, double y1, double gap) {
    // y1 is included, so 22 to 72 by 10 gives six lines. gap must be positive, or the loop would
    // never end.
    for (double y = y0; y <= y1; y += gap) {
        // Shortens the line by a share of its width taken from a hash of its y, giving a ragged
        // right edge that stays the same at every drawing.
        double end = x1 - (Hash(static_cast<int>(y), 7) * 0.3) * (x1 - x0);
        p.Line({x0, y}, {end, y}, 2, Rgb(110, 84, 54), false);
    }
}

void Scroll(Pen& p) {
    p.Rect(20, 14, 100, 62, [](double x, double y) {
        return MixColor(kParchment, Rgb(200, 176, 126), ValueNoise(x / 12, y / 12) * 0.6);
    });
    Writing(p, 30, 110, 26, 66, 9);
    // The rollers cover 8 to 24 and 116 to 132, so they hide the sheet's ends at 20 and 120 and
    // must be drawn after it.
    for (double x : {16.0, 124.0}) {
        p.RoundRect(x - 8, 8, 16, 74, 7, Rounded(kParchment, x - 8, x + 8));
        p.Circle(x, 6, 5, kWoodDark);
        p.Circle(x, 84, 5, kWoodDark);
    }
}

void RollPart(Pen& p) {
    p.Poly({{16, 10}, {96, 6}, {86, 26}, {98, 44}, {84, 62}, {94, 84}, {16, 84}}, [](double x, double y) {
        return MixColor(kParchment, Rgb(196, 170, 120), ValueNoise(x / 10, y / 10) * 0.7);
    });
    // The lines stop at 80 at most, short of the deepest notch in the torn edge at x = 84.
    Writing(p, 26, 80, 22, 72, 10);
    p.RoundRect(4, 4, 18, 84, 8, Rounded(kParchment, 4, 22));
}

void Coin(Pen& p) {
    p.Circle(40, 40, 37, Rounded(kGold, 3, 77));
    p.Ring(40, 40, 30, 2.5, Rgb(150, 112, 40), false);
    Star(p, 40, 40, 20, -kPi / 2, Rgb(236, 196, 110));
}

void Ring(Pen& p) {
    p.Region(
        2, 14, 88, 88,
        [](double x, double y) {
            // 1 on the outer ellipse; the band lies between 0.66 and 1, and the hole is left
            // unpainted. The band's top is at y = 22, where the stone is set over it.
            double d = std::hypot((x - 45) / 42, (y - 54) / 32);
            return d <= 1 && d >= 0.66;
        },
        Rounded(kGold, 3, 87));
    p.Circle(45, 18, 13, Rgb(200, 40, 60));
    p.Circle(41, 14, 4, Rgb(255, 180, 190), false);
}

void Gem(Pen& p) {
    const uint32_t gem = Rgb(40, 170, 150);
    p.Poly({{20, 8}, {70, 8}, {88, 28}, {45, 76}, {2, 28}}, gem);
    // The lighter top and the darker centre share the corners (30, 28) and (60, 28), so move those
    // together or a gap opens between the facets.
    p.Poly({{20, 8}, {70, 8}, {60, 28}, {30, 28}}, MixColor(gem, Rgb(255, 255, 255), 0.45), false);
    p.Poly({{30, 28}, {60, 28}, {45, 76}}, MixColor(gem, Rgb(0, 0, 0), 0.2), false);
    p.Line({2, 28}, {88, 28}, 1.5, Rgb(20, 90, 80), false);
}

void Food(Pen& p) {
    p.Poly({{84, 80}, {128, 80}, {128, 52}}, Rgb(240, 200, 80));
    p.Circle(112, 72, 3, Rgb(200, 160, 60), false);
    p.Ellipse(56, 54, 52, 30, [](double x, double y) {
        return MixColor(Rgb(220, 160, 84), Rgb(150, 90, 40),
                        0.3 + 0.5 * (y - 24) / 60 + 0.2 * ValueNoise(x / 8, y / 8));
    });
    for (double x : {32.0, 54.0, 76.0})
        p.Line({x - 6, 36}, {x + 6, 56}, 3, Rgb(250, 220, 160), false);
}

void Fruit(Pen& p) {
    for (int i = 0; i < 9; ++i) {
        // Rows hold 4, 3 and 2 grapes, each row half a step further right so that it nests below
        // the last. Grape 5 is row 1, column 1, at (83, 50).
        int row = i < 4 ? 0 : i < 7 ? 1 : 2;
        int col = i < 4 ? i : i < 7 ? i - 4 : i - 7;
        double x = 62 + col * 14 + row * 7, y = 36 + row * 14;
        p.Circle(x, y, 9, Rounded(Rgb(110, 50, 130), x - 9, x + 9));
    }
    p.Line({80, 28}, {84, 14}, 3, kWoodDark);
    p.Circle(38, 62, 30, Rounded(Rgb(200, 40, 36), 8, 68));
    p.Line({38, 34}, {42, 22}, 3, kWoodDark);
    p.Leaf(52, 26, 20, 9, -0.4, kLeaf);
}

void Fish(Pen& p) {
    p.Poly({{10, 10}, {34, 35}, {10, 60}}, Rgb(90, 120, 150));
    p.Poly({{70, 16}, {96, 4}, {104, 18}}, Rgb(90, 120, 150));
    p.Ellipse(88, 35, 58, 24, [](double x, double y) {
        double scale = std::sin(x / 3) * std::sin(y / 3);
        // The comparison counts as 0 or 1, so the patches where both sines are strong together are
        // darkened by a flat 0.15, like scales over the shading from back to belly.
        return MixColor(MixColor(Rgb(80, 110, 140), Rgb(210, 220, 226), (y - 11) / 48), Rgb(60, 80, 100),
                        0.15 * (scale > 0.5));
    });
    p.Circle(124, 30, 4, kRimInk, false);
    p.Arc(112, 35, 14, 2, -0.9, 0.9, Rgb(60, 80, 100), false);
}

void Cloth(Pen& p) {
    p.Region(
        4, 4, 126, 108,
        [](double x, double y) {
            // The hem and the fold colour use the same sine, so the cloth hangs lowest, at 102,
            // just where its folds are lightest. Change both together.
            double hem = 92 + 10 * std::sin(x / 11);
            return y >= 6 && y <= hem && x >= 6 + (y - 6) * 0.04 && x <= 124 - (y - 6) * 0.04;
        },
        [](double x, double y) {
            double fold = 0.5 + 0.5 * std::sin(x / 11);
            uint32_t c = MixColor(Rgb(150, 40, 50), Rgb(200, 70, 70), fold);
            return y > 76 && y < 84 ? kGold : c;
        });
    p.Rect(2, 2, 126, 8, kWoodDark);
}

void Glow(Pen& p) {
    // The core swells and the edge draws in as the glow pulses.
    double a = 2 * kPi * p.phase();
    // The edge shrinks from 49 to 43 at half phase, while the core swings between 0.28 and 0.52 of
    // it. Both return to their start at phase 1.
    double edge = 49 - 3 * (1 - std::cos(a)), core = 0.4 + 0.12 * std::sin(a);
    p.Region(
        0, 0, 100, 100, [edge](double x, double y) { return std::hypot(x - 50, y - 50) < edge; },
        [edge, core](double x, double y) {
            double d = std::hypot(x - 50, y - 50) / edge;
            // Solid inside the core, then fading to clear at the edge. At phase 0.25 the core is
            // 0.52, so d = 0.76 gives 0.5 to the power 1.5, about 0.35. The shape test keeps d
            // below 1, so the power never gets a negative base.
            return WithAlpha(Rgb(255, 236, 160), d < core ? 1.0 : std::pow(1 - (d - core) / (1 - core), 1.5));
        });
}

void Plain(Pen& p) {
    p.RoundRect(4, 4, 112, 72, 10,
                [](double, double y) { return MixColor(Rgb(120, 92, 60), Rgb(70, 50, 30), y / 80); });
    // The gold panel is inset 3 units by the next one, which leaves it showing as a thin frame
    // line.
    p.RoundRect(10, 10, 100, 60, 6, kGold, false);
    p.RoundRect(13, 13, 94, 54, 5, Rgb(96, 72, 44), false);
}

} // namespace

const std::vector<PaintedLook>& NatureAndPlaceLooks() {
    using M = CellMotion;
    // The painters that read the phase are all marked Flicker here; the hanging or growing things
    // use Sway and the solid ones Bob.
    static const std::vector<PaintedLook> looks = {
        {Look::Plant, {100, 130, false, M::Sway}, Plant},
        {Look::Tree, {140, 172, false, M::Sway}, Tree},
        {Look::Rock, {130, 90, false, M::Bob}, Rock},
        {Look::Hearth, {150, 90, false, M::Bob}, Hearth},
        {Look::Wood, {130, 90, false, M::Bob}, Wood},
        {Look::Fire, {110, 120, false, M::Flicker}, Fire},
        {Look::Water, {140, 80, false, M::Flicker}, Water},
        {Look::Smoke, {100, 144, false, M::Flicker}, Smoke},
        {Look::Sparks, {100, 100, false, M::Flicker}, Sparks},
        {Look::Door, {90, 150, false, M::Bob}, Door},
        {Look::Gate, {150, 140, false, M::Bob}, Gate},
        {Look::Tent, {150, 120, false, M::Bob}, Tent},
        {Look::Boat, {160, 96, false, M::Bob}, Boat},
        {Look::Sail, {120, 140, false, M::Sway}, Sail},
        {Look::Lattice, {120, 120, false, M::Bob}, Lattice},
        {Look::Wall, {140, 110, false, M::Bob}, Wall},
        {Look::Table, {150, 100, false, M::Bob}, Table},
        {Look::TallTable, {150, 280, false, M::Bob}, TallTable},
        {Look::Scroll, {140, 90, false, M::Bob}, Scroll},
        {Look::RollPart, {100, 90, false, M::Bob}, RollPart},
        {Look::Coin, {80, 80, false, M::Bob}, Coin},
        {Look::Ring, {90, 90, false, M::Bob}, Ring},
        {Look::Gem, {90, 80, false, M::Bob}, Gem},
        {Look::Food, {130, 90, false, M::Bob}, Food},
        {Look::Fruit, {116, 100, false, M::Bob}, Fruit},
        {Look::Fish, {150, 70, false, M::Bob}, Fish},
        {Look::Cloth, {130, 110, false, M::Sway}, Cloth},
        {Look::Glow, {100, 100, false, M::Flicker}, Glow},
        {Look::Plain, {120, 80, false, M::Bob}, Plain},
    };
    return looks;
}

} // namespace contentgen::episodes
