// Our own drawings of the distillery's and the eucalyptus grove's things (episode 6), each in the states its
// story gives it.
#include "tools/content/EpisodeLooks.h"

#include "tools/content/Painting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace contentgen::episodes {

namespace {

const uint32_t kCopper = Rgb(204, 116, 60);
const uint32_t kCopperDark = Rgb(130, 62, 28);
const uint32_t kBrick = Rgb(170, 84, 56);
const uint32_t kBrickDark = Rgb(106, 46, 30);
const uint32_t kPlaster = Rgb(226, 214, 188);
const uint32_t kPlasterDark = Rgb(170, 154, 124);
const uint32_t kCharred = Rgb(38, 28, 22);
const uint32_t kCharredLight = Rgb(92, 58, 34);
const uint32_t kRock = Rgb(120, 112, 102);
const uint32_t kRockDark = Rgb(70, 64, 58);
const uint32_t kFoam = Rgb(240, 248, 255);
const uint32_t kMugBlue = Rgb(90, 120, 160);
const uint32_t kFrogDark = Rgb(60, 96, 20);
const uint32_t kHoop = Rgb(70, 66, 64);

// Whitewashed walls of rough stone, the stones' edges showing through the lime.
uint32_t WallStone(double x, double y) {
    const int row = static_cast<int>(y / 11);
    const double joint = std::fmod(x + (row % 2) * 9, 18);
    if (std::fmod(y, 11) < 1.2 || joint < 1.2) return kPlasterDark;
    return MixColor(kPlaster, kPlasterDark, 0.35 * ValueNoise(x / 6, y / 6));
}

// The distillery's walls of whitewashed stone, a window high on the right; the door stands in the gap
// on the left.
void DistilleryHouse(Pen& p) {
    p.Rect(0, 0, 210, 210, WallStone);
    p.Rect(-4, 204, 218, 6, kPlasterDark);
    p.Rect(140, 40, 40, 44, Rgb(40, 30, 24));
    p.Rect(140, 40, 40, 6, kWoodDark, false);
    p.Rect(140, 78, 40, 6, kWoodDark, false);
    p.Line({160, 46}, {160, 78}, 3, kWoodDark, false);
}

// The distillery's roof burnt away: the gable's wall plate and its rafters rising to the ridge beam,
// charred and broken, the sky showing between them. The burning thatch, and later the new thatch,
// lie over the rafters in the same place, so the gaping roof shows only while there is no thatch.
void BurntRafters(Pen& p) {
    p.Rect(0, 56, 220, 9, Grain(kCharredLight, kCharred));
    const double ridge = 6;
    for (int i = 0; i <= 8; ++i) {
        const double foot = 6 + i * 26;
        const double top = 110 + (foot - 110) * 0.35;
        // Every third rafter burnt through halfway, its end still glowing.
        const double reach = i % 3 == 1 ? 0.55 : 1.0;
        const Point a = {foot, 58};
        const Point b = {foot + (top - foot) * reach, 58 + (ridge - 58) * reach};
        p.Line(a, b, 6, Grain(kCharredLight, kCharred));
        if (reach < 1) p.Circle(b.x, b.y, 4, Rgb(190, 70, 20), false);
    }
    p.Line({74, ridge}, {146, ridge}, 8, Grain(kCharredLight, kCharred));
    // A few battens still across the rafters, broken off.
    p.Line({20, 40}, {70, 38}, 4, kCharred);
    p.Line({150, 38}, {204, 42}, 4, kCharred);
    p.Line({60, 24}, {96, 22}, 4, kCharred);
    // What is left of the old thatch at both gable ends, its torn edges charred: the roof reads as a
    // roof, and the gap between them as a hole in it.
    const auto slopeTop = [](double x) {
        return x < 74 ? 58 - (x - 6) / 68 * 52 : x > 146 ? 58 - (214 - x) / 68 * 52 : 6.0;
    };
    const auto edgeLeft = [](double y) { return 58 + 14 * ValueNoise(3, y / 7); };
    const auto edgeRight = [](double y) { return 150 + 14 * ValueNoise(9, y / 7); };
    p.Region(
        0, 0, 220, 62,
        [&](double x, double y) {
            return y >= slopeTop(x) - 3 && y <= 61 && (x < edgeLeft(y) || x > edgeRight(y));
        },
        [&](double x, double y) {
            if (x > edgeLeft(y) - 5 && x < edgeRight(y) + 5) return kCharred;
            const double strand = std::fmod(x * 0.8 + y * 0.35 + 7 * ValueNoise(x / 9, y / 3), 6);
            return strand < 1.4 ? Rgb(150, 112, 52)
                                : MixColor(Rgb(214, 176, 98), Rgb(184, 142, 70), ValueNoise(x / 5, y / 5));
        });
}

// The screw press's lever: a long squared beam of oak, worn smooth at the grip end, shod with an iron
// band and a square iron socket at the end that fits over the press's screw.
void PressLever(Pen& p) {
    p.Rect(34, 18, 214, 16, Grain(kWood, kWoodDark));
    p.Rect(34, 18, 214, 3, Rgb(200, 150, 96), false);
    // The grip: a rounded, darker end with a knob, rubbed by hands.
    p.Rect(212, 16, 36, 20, Rgb(120, 74, 40), false);
    p.Circle(250, 26, 11, Rgb(110, 68, 36), false);
    // The iron end: a band, then the square socket with its hole.
    p.Rect(40, 14, 8, 24, kHoop, false);
    p.Rect(2, 6, 36, 40, kHoop, false);
    p.Rect(10, 14, 20, 24, Rgb(24, 22, 22), false);
    p.Rect(2, 6, 36, 4, Rgb(130, 126, 122), false);
}

// The distillery's door standing open inward: the dark room inside, a step of stone at its sill and
// the door's plank leaf swung back against the inner wall.
void OpenDistilleryDoor(Pen& p) {
    p.Rect(0, 0, 60, 90, Grain(kWood, kWoodDark, true));
    p.Rect(6, 6, 48, 82, [](double x, double y) {
        return MixColor(Rgb(22, 16, 12), Rgb(70, 44, 26),
                        0.5 * std::max(0.0, 1 - (y - 6) / 60) + 0.2 * ValueNoise(x / 6, y / 6));
    });
    // The leaf swung in, seen edge-on against the left jamb.
    p.Poly({{6, 6}, {18, 12}, {18, 82}, {6, 88}}, Grain(Rgb(150, 100, 54), kWoodDark, true));
    p.Line({8, 24}, {17, 26}, 2, kHoop, false);
    p.Line({8, 70}, {17, 70}, 2, kHoop, false);
    p.Rect(0, 86, 60, 4, Rgb(150, 140, 126));
}

// The flat stone before the door: one smooth slab lying level, its top face in the light.
void FlatStone(Pen& p) {
    p.Ellipse(34, 20, 32, 9, Rgb(110, 104, 94));
    p.Ellipse(34, 16, 31, 9, [](double x, double y) {
        return MixColor(Rgb(200, 194, 180), Rgb(160, 152, 138), 0.5 * ValueNoise(x / 8, y / 4));
    });
}

// A copper still: the round boiler on its brick furnace, the fire mouth under it, the domed head and
// the long swan neck that runs down to the cooling tub, where the coil belongs.
void CopperStill(Pen& p) {
    // The furnace.
    p.RoundRect(10, 96, 80, 52, 6, [](double x, double y) {
        const bool joint =
            std::fmod(y, 10) < 1.2 || std::fmod(x + (static_cast<int>(y / 10) % 2) * 8, 16) < 1.2;
        return joint ? kBrickDark : MixColor(kBrick, kBrickDark, 0.3 * ValueNoise(x / 8, y / 8));
    });
    p.Region(
        34, 116, 66, 148,
        [](double x, double y) { return y >= 130 ? true : std::hypot(x - 50, y - 130) <= 16; },
        Rgb(40, 22, 14));
    // The boiler, its belly hammered copper.
    p.Ellipse(50, 84, 42, 30, Rounded(kCopper, 8, 92));
    p.Rect(8, 80, 84, 3, kCopperDark, false);
    // The helmet on its neck.
    p.Rect(42, 42, 16, 18, Rounded(kCopper, 42, 58));
    p.Region(
        26, 14, 74, 46,
        [](double x, double y) { return std::hypot((x - 50) / 24, (y - 44) / 30) <= 1 && y <= 44; },
        Rounded(kCopper, 26, 74));
    p.Rect(24, 42, 52, 5, kCopperDark);
    // The swan neck over to the tub, falling all the way.
    p.Path({{66, 24}, {88, 24}, {108, 34}, {118, 54}, {120, 72}}, 6, Rounded(kCopper, 60, 122));
    // The cooling tub of staves, open and empty.
    p.Rect(104, 74, 24, 60, [](double x, double) {
        return std::fmod(x - 104, 6) < 1 ? kWoodDark : MixColor(kWood, kWoodDark, 0.2);
    });
    p.Rect(102, 80, 28, 3, kHoop, false);
    p.Rect(102, 122, 28, 3, kHoop, false);
    p.Ellipse(116, 74, 12, 3, Rgb(40, 28, 20));
    p.Line({124, 126}, {132, 126}, 3, kCopper);
    // Rivets on the boiler's seam and a shine.
    for (double x = 18; x <= 84; x += 11)
        p.Circle(x, 81, 1.5, kCopperDark, false);
    p.Leaf(30, 74, 12, 4, -0.6, Rgb(244, 190, 140), false);
}

// Water falling from a rock lip between two rock shoulders in white-streaked sheets, foaming where
// it lands in its pool.
void FallsOverRock(Pen& p) {
    const double phase = p.phase();
    const auto rock = [](double x, double y) {
        return MixColor(kRock, kRockDark, 0.6 * ValueNoise(x / 9, y / 9));
    };
    p.Poly({{0, 0}, {40, 0}, {36, 60}, {42, 130}, {30, 196}, {0, 200}}, rock);
    p.Poly({{150, 0}, {110, 0}, {114, 70}, {108, 140}, {120, 196}, {150, 200}}, rock);
    p.Rect(30, 0, 90, 12, rock);
    p.Region(
        38, 10, 112, 192, [](double x, double) { return x >= 38 && x <= 112; },
        [phase](double x, double y) {
            const double streak = std::sin(x * 0.6 + 3 * ValueNoise(x / 7, 0)) * 0.5 + 0.5;
            const double run = std::fmod(y / 36 - phase + ValueNoise(x / 5, 1), 1.0);
            return MixColor(Rgb(80, 150, 210), kFoam, 0.35 + 0.55 * streak * run);
        });
    p.Ellipse(75, 200, 74, 12, Rgb(70, 140, 200), false);
    for (double x = 36; x <= 116; x += 12)
        p.Circle(x, 192 + 3 * std::sin(x + phase * 6), 9, kFoam, false);
}

// A clay mug with its handle, seen a little from above: nothing in it, its inside dark.
void EmptyMug(Pen& p) {
    p.Arc(78, 50, 18, 6, -kPi / 2, kPi / 2, kMugBlue);
    p.RoundRect(12, 20, 66, 66, 8, Rounded(kMugBlue, 12, 78));
    p.Ellipse(45, 20, 33, 9, Rgb(60, 84, 118));
    p.Ellipse(45, 22, 28, 6, Rgb(20, 18, 22), false);
}

// The frog's wide mouth shut: a long dark smile across its face, thick in the middle and thin at the
// corners.
void FrogLips(Pen& p) {
    p.Region(
        0, 0, 50, 20,
        [](double x, double y) {
            const double t = (x - 25) / 23;
            if (std::abs(t) > 1) return false;
            const double mid = 14 - 8 * t * t;
            return std::abs(y - mid) <= 1.6 + 2.4 * (1 - t * t);
        },
        kFrogDark);
}

// Smoke drifting under a ceiling: soft grey clouds, thick at the top and thinning downward.
void SmokeHaze(Pen& p) {
    const double drift = p.phase() * 20;
    p.Region(
        0, 0, 256, 80, [](double, double) { return true; },
        [drift](double x, double y) {
            const double cloud =
                ValueNoise((x + drift) / 22, y / 12) * 0.7 + ValueNoise((x - drift) / 9, y / 6) * 0.3;
            const double thick = std::clamp((cloud - 0.35) * 1.8, 0.0, 1.0) * std::max(0.0, 1 - y / 80);
            const uint32_t grey = MixColor(Rgb(90, 88, 92), Rgb(170, 168, 170), cloud);
            return (static_cast<uint32_t>(200 * thick) << 24) | (grey & 0xFFFFFF);
        });
}

// The way out of the dark room: an arched doorway of stone with the bright yard beyond it, the sky
// over the ground outside.
void DaylitDoorway(Pen& p) {
    const auto arch = [](double x, double y, double inset) {
        const double half = 25 - inset;
        return std::abs(x - 25) <= half && (y >= 25 + inset * 0.2 || std::hypot(x - 25, y - 25) <= half);
    };
    p.Region(
        0, 0, 50, 135, [arch](double x, double y) { return arch(x, y, 0); },
        [](double x, double y) {
            return MixColor(Rgb(150, 140, 124), Rgb(100, 92, 80), ValueNoise(x / 6, y / 6));
        });
    p.Region(
        7, 7, 43, 135, [arch](double x, double y) { return arch(x, y, 7); },
        [](double, double y) {
            if (y < 80) return MixColor(Rgb(250, 248, 236), Rgb(170, 200, 228), std::max(0.0, (80 - y) / 70));
            return MixColor(Rgb(214, 190, 140), Rgb(170, 140, 96), (y - 80) / 55);
        });
    p.Rect(0, 129, 50, 6, Rgb(120, 110, 96));
}

// Half a page torn from a book of recipes: its lines of writing cut off along a ragged tear.
void TornPage(Pen& p) {
    std::vector<Point> page = {{4, 4}, {60, 4}};
    for (int i = 0; i <= 12; ++i)
        page.push_back({60 + (i % 2 == 0 ? 0.0 : 6.0) + 3 * std::sin(i * 1.7), 4 + i * 6.0});
    page.push_back({4, 76});
    p.Poly(page, [](double x, double y) {
        return MixColor(kParchment, Rgb(200, 180, 130), 0.4 * ValueNoise(x / 10, y / 10));
    });
    for (double y = 14; y <= 66; y += 8)
        p.Line({12, y}, {54, y}, 2, Rgb(110, 90, 70), false);
}

// A little wayside shrine: a stone niche under a tiled gable on a square pillar, a clay figure
// standing in it with an offering bowl at its feet.
void Shrine(Pen& p) {
    const auto stone = [](double x, double y) {
        return MixColor(Rgb(214, 206, 186), Rgb(160, 150, 130), 0.4 * ValueNoise(x / 6, y / 6));
    };
    p.Rect(30, 60, 20, 36, stone);
    p.Rect(24, 92, 32, 6, stone);
    p.Rect(14, 22, 52, 40, stone);
    p.Poly({{8, 24}, {40, 2}, {72, 24}}, Rgb(176, 80, 50));
    p.Region(
        24, 28, 56, 58, [](double x, double y) { return y >= 40 ? true : std::hypot(x - 40, y - 40) <= 16; },
        Rgb(50, 36, 28));
    // The figure and its bowl.
    p.Circle(40, 36, 4, kClay, false);
    p.Poly({{35, 40}, {45, 40}, {47, 56}, {33, 56}}, kClay, false);
    p.Ellipse(40, 58, 10, 3, Rgb(196, 140, 64));
}

// A river running across the scene, its current streaked along it.
void River(Pen& p) {
    const double phase = p.phase();
    p.Rect(0, 0, 256, 40, [phase](double x, double y) {
        const double streak = std::fmod(x / 30 + ValueNoise(x / 20, y / 3) * 2 - phase, 1.0);
        const uint32_t deep = MixColor(Rgb(60, 120, 170), Rgb(40, 90, 140), y / 40);
        return streak < 0.12 ? MixColor(deep, Rgb(200, 230, 250), 0.6) : deep;
    });
}

// Dry grass cut and lying in a loose heap: long pale stalks every which way; `tied`, gathered into a
// bundle with a cord round its middle and its ends fanned out.
void GrassWith(Pen& p, bool tied) {
    for (int i = 0; i < 15; ++i) {
        const double spread = (i - 7) / 7.0;
        const uint32_t straw = MixColor(Rgb(226, 196, 112), Rgb(170, 136, 64), (i % 3) / 3.0);
        if (tied) {
            p.Line({60 + spread * 6, 44}, {8, 44 + spread * 26}, 3, straw, false);
            p.Line({60 + spread * 6, 44}, {132, 44 + spread * 24}, 3, straw, false);
        } else {
            const double lean = 0.35 * std::sin(i * 2.3);
            const double cx = 70 + 50 * std::sin(i * 1.9), cy = 60 + 14 * std::cos(i * 1.3);
            p.Line({cx - 44 * std::cos(lean), cy - 44 * std::sin(lean)},
                   {cx + 44 * std::cos(lean), cy + 44 * std::sin(lean)}, 3, straw, false);
        }
    }
    if (!tied) return;
    // The cord wound twice round the waist of the bundle.
    p.Line({58, 30}, {62, 58}, 3, Rgb(120, 80, 44));
    p.Line({63, 30}, {67, 58}, 3, Rgb(120, 80, 44));
}

// Tall dry grass still standing: a thick stand of pale, bleached blades and seed heads bending in the
// wind.
void StandingDryGrass(Pen& p) {
    const double sway = 3 * std::sin(p.phase() * 2 * kPi);
    for (int i = 0; i < 64; ++i) {
        const double x = 4 + i * 2.4 + 4 * std::sin(i * 2.7);
        const double height = 40 + 34 * (0.5 + 0.5 * std::sin(i * 1.3));
        const double lean = 14 * std::sin(i * 0.9) + sway;
        const uint32_t straw = MixColor(Rgb(230, 204, 128), Rgb(160, 126, 64), 0.5 + 0.5 * std::sin(i * 2.1));
        const Point base = {x, 80}, tip = {x + lean, 80 - height};
        p.Path({base, {x + lean * 0.25, 80 - height * 0.5}, tip}, 1.8, straw, false);
        if (i % 4 == 0) p.Leaf(tip.x, tip.y + 3, 8, 2.5, kPi / 2 + lean / 40, Rgb(200, 166, 96), false);
    }
}

void GrassBundle(Pen& p) {
    GrassWith(p, true);
}

void CutGrass(Pen& p) {
    GrassWith(p, false);
}

// The recess the hiding place's doors close: dark in the rock, a ledge of stone at its foot for what
// it keeps, and the two leaves swung in against its sides.
void HidingNiche(Pen& p) {
    p.Region(
        4, 4, 146, 190,
        [](double x, double y) {
            return y >= 40 ? std::abs(x - 75) <= 71 : std::hypot(x - 75, y - 40) <= 71;
        },
        [](double x, double y) { return MixColor(kRockDark, kRock, 0.3 * ValueNoise(x / 7, y / 7)); });
    p.Region(
        14, 14, 136, 186,
        [](double x, double y) {
            return y >= 46 ? std::abs(x - 75) <= 61 : std::hypot(x - 75, y - 46) <= 61;
        },
        [](double, double y) { return MixColor(Rgb(14, 12, 12), Rgb(44, 38, 34), y / 190); });
    p.Poly({{20, 140}, {130, 140}, {136, 186}, {14, 186}}, [](double x, double y) {
        return MixColor(kRock, kRockDark, 0.25 + 0.3 * ValueNoise(x / 5, y / 5));
    });
    // The leaves seen edge-on, swung back into the dark.
    p.Poly({{14, 40}, {34, 52}, {34, 150}, {14, 170}}, Grain(Rgb(110, 74, 44), Rgb(70, 46, 28), true));
    p.Poly({{136, 40}, {116, 52}, {116, 150}, {136, 170}}, Grain(Rgb(110, 74, 44), Rgb(70, 46, 28), true));
}

// A felled trunk bridging the river from bank to bank, lying aslant: its cut end on the far side
// where the tree stood, its crown in the grass of the near bank, wider as it comes nearer, its
// shadow on the water under it.
void TrunkAcrossRiver(Pen& p) {
    const Point nearEnd = {70, 196}, farEnd = {176, 16};
    const double dx = farEnd.x - nearEnd.x, dy = farEnd.y - nearEnd.y, length = std::hypot(dx, dy);
    const double nx = -dy / length, ny = dx / length;
    auto side = [&](const Point& at, double half, double sign) {
        return Point{at.x + sign * nx * half, at.y + sign * ny * half};
    };
    const std::vector<Point> trunk = {side(nearEnd, 24, 1), side(farEnd, 12, 1), side(farEnd, 12, -1),
                                      side(nearEnd, 24, -1)};
    std::vector<Point> shadow = trunk;
    for (Point& at : shadow)
        at = {at.x + 8, at.y + 5};
    p.Poly(shadow, Argb(110, 20, 40, 70), false);
    for (const Point& leaf :
         std::vector<Point>{{30, 190}, {54, 206}, {86, 210}, {112, 204}, {44, 174}, {98, 190}})
        p.Leaf(leaf.x, leaf.y, 34, 15, -0.5 + leaf.x * 0.01, Rgb(70, 120, 50));
    p.Line({64, 200}, {28, 186}, 6, Rgb(92, 64, 40));
    p.Line({80, 198}, {110, 214}, 6, Rgb(92, 64, 40));
    p.Poly(trunk, [](double x, double y) {
        return MixColor(Rgb(120, 92, 62), Rgb(80, 58, 38), 0.4 + 0.4 * std::sin((x + y) * 0.35));
    });
    p.Ellipse(farEnd.x, farEnd.y, 13, 9, Rgb(230, 200, 150));
    p.Ring(farEnd.x, farEnd.y, 6, 1.2, Rgb(180, 140, 90), false);
}

// The felled trunk as it lies across the river, and the spear driven into the near bank hard
// against its side, leaning across it so that it can no longer roll: the red-fletched butt standing
// up over the water, the shaft crossing the trunk and going down into a heap of torn-up earth that
// swallows its point.
void TrunkPinnedBySpear(Pen& p) {
    TrunkAcrossRiver(p);
    const Point butt = {38, 46}, inGround = {108, 206};
    // The earth the point was driven into, thrown up round the shaft.
    p.Ellipse(inGround.x, inGround.y + 3, 17, 7, Rgb(96, 70, 44));
    p.Line(butt, inGround, 6, kWood);
    p.Ellipse(inGround.x - 5, inGround.y + 5, 8, 4, Rgb(120, 88, 56), false);
    // The fletching at the butt, along the shaft.
    const double dx = inGround.x - butt.x, dy = inGround.y - butt.y, length = std::hypot(dx, dy);
    const double ux = dx / length, uy = dy / length, nx = -uy, ny = ux;
    auto at = [&](double along, double across) {
        return Point{butt.x + ux * along + nx * across, butt.y + uy * along + ny * across};
    };
    p.Poly({at(-4, 0), at(2, 9), at(24, 9), at(30, 0), at(24, -9), at(2, -9)}, Rgb(190, 50, 40));
}

} // namespace

const std::vector<PaintedLook>& DistilleryLooks() {
    using M = CellMotion;
    static const std::vector<PaintedLook> looks = {
        {Look::DistilleryHouse, {210, 210, false, M::Bob}, DistilleryHouse},
        {Look::BurntRafters, {220, 66, false, M::Bob}, BurntRafters},
        {Look::OpenDistilleryDoor, {60, 90, false, M::Bob}, OpenDistilleryDoor},
        {Look::FlatStone, {68, 30, false, M::Bob}, FlatStone},
        {Look::CopperStill, {134, 150, false, M::Bob}, CopperStill},
        {Look::FallsOverRock, {150, 210, false, M::Flicker}, FallsOverRock},
        {Look::EmptyMug, {90, 90, false, M::Bob}, EmptyMug},
        {Look::FrogLips, {50, 20, false, M::Bob}, FrogLips},
        {Look::TornPage, {70, 80, false, M::Bob}, TornPage},
        {Look::Shrine, {80, 100, false, M::Bob}, Shrine},
        {Look::SmokeHaze, {256, 80, false, M::Flicker}, SmokeHaze},
        {Look::DaylitDoorway, {50, 135, false, M::Bob}, DaylitDoorway},
        {Look::River, {256, 40, false, M::Flicker}, River},
        {Look::StandingDryGrass, {160, 80, false, M::Sway}, StandingDryGrass},
        {Look::GrassBundle, {140, 90, false, M::Bob}, GrassBundle},
        {Look::CutGrass, {140, 90, false, M::Bob}, CutGrass},
        {Look::PressLever, {262, 52, false, M::Bob}, PressLever},
        {Look::HidingNiche, {150, 190, false, M::Bob}, HidingNiche},
        {Look::TrunkAcrossRiver, {220, 220, false, M::Bob}, TrunkAcrossRiver},
        {Look::TrunkPinnedBySpear, {220, 220, false, M::Bob}, TrunkPinnedBySpear},
    };
    return looks;
}

} // namespace contentgen::episodes
