// Our own drawings of the cyclops' island's things (episode 2), each in the states its story gives it:
// the thorny thicket before the wreck, the far cliff with its cave over the gorge, the cracked rock a
// wedge splits, the hole a support stands in, the stone door shut and rolled aside, the iron grid, the ring
// in the rope's knot and the knot left empty, the empty hook beside the door, the osier and its cut rod, the
// river with its fish, the firewood, the riverside's cold fire pit, a splitting wedge, the bones of the
// cyclops' fish and his jeroboam standing empty.
#include "tools/content/EpisodeLooks.h"

#include "tools/content/Painting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace contentgen::episodes {

// Named, not anonymous: the unity build joins this file with the other looks' files.
namespace cyclops_looks {

const uint32_t kRockLight = Rgb(170, 162, 148);
const uint32_t kRockMid = Rgb(128, 120, 108);
const uint32_t kRockShade = Rgb(78, 72, 66);
const uint32_t kHollow = Rgb(16, 12, 10);
const uint32_t kEarth = Rgb(120, 90, 58);
const uint32_t kEarthDark = Rgb(70, 50, 32);
const uint32_t kIronDark = Rgb(46, 44, 46);
const uint32_t kIronLight = Rgb(140, 138, 140);

Paint RockFace(double scale) {
    return [scale](double x, double y) {
        const double n = 0.6 * ValueNoise(x / (9 * scale), y / (7 * scale)) + 0.4 * ValueNoise(x / 3, y / 3);
        return MixColor(kRockShade, kRockLight, 0.25 + 0.6 * n);
    };
}

// A bramble cane arching from its root on the ground, with thorns along its outer side.
void Cane(Pen& p, Point root, double height, double lean, double width) {
    std::vector<Point> pts;
    const int n = 14;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        // Up, then over and down at its end, as a bramble's long canes bow.
        pts.push_back({root.x + lean * t * t * 1.1, root.y - height * std::sin(t * kPi * 0.72)});
    }
    p.Path(pts, width, [](double x, double y) {
        return MixColor(Rgb(92, 40, 44), Rgb(140, 78, 62), ValueNoise(x / 6, y / 6));
    });
    for (int i = 1; i < n; i += 2) {
        const Point a = pts[i], b = pts[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        if (len < 1e-6) continue;
        const double nx = -dy / len, ny = dx / len;
        const int s = (i / 2) % 2 ? 1 : -1;
        // A hooked thorn, broad at its foot, bent back along the cane.
        const Point base{a.x + dx * 0.5, a.y + dy * 0.5};
        const Point tip{base.x + s * nx * width * 2.4 - dx * 0.3, base.y + s * ny * width * 2.4 - dy * 0.3};
        p.Poly({{base.x - dx * 0.3, base.y - dy * 0.3}, tip, {base.x + dx * 0.3, base.y + dy * 0.3}},
               Rgb(214, 170, 120));
    }
}

// A thicket of brambles: woody canes bristling with pale thorns, crossed every way, a few dark
// leaves and berries, too dense to push through.
void ThornyThicket(Pen& p) {
    // The tangle's dark heart.
    p.Region(
        4, 20, 106, 180,
        [](double x, double y) {
            const double dx = (x - 55) / 50, dy = (y - 112) / 68;
            return dx * dx + dy * dy < 1 - 0.12 * ValueNoise(x / 8, y / 8);
        },
        [](double x, double y) {
            return MixColor(Rgb(36, 26, 22), Rgb(74, 52, 40), ValueNoise(x / 4, y / 4));
        });
    struct C {
        double x, h, lean, w;
    };
    const C canes[] = {{20, 150, 70, 3.2}, {90, 150, -70, 3.2},  {40, 168, 52, 3.6}, {70, 166, -56, 3.6},
                       {10, 110, 40, 2.8}, {100, 110, -44, 2.8}, {55, 176, 26, 3.8}, {30, 130, -20, 3},
                       {80, 132, 18, 3},   {50, 90, 50, 2.6},    {62, 96, -52, 2.6}, {15, 70, 60, 2.4},
                       {95, 74, -62, 2.4}};
    for (const C& c : canes)
        Cane(p, {c.x, 178}, c.h, c.lean, c.w);
    // Bramble leaves, three leaflets to a stalk, and clusters of berries among the thorns.
    const double leaves[][3] = {{26, 70, 0.4},  {84, 62, 2.6},  {48, 104, 1.2}, {72, 122, 2.0},
                                {30, 132, 0.8}, {90, 100, 2.3}, {58, 40, 1.6},  {18, 150, 0.2},
                                {96, 150, 2.9}, {40, 60, 1.0},  {70, 80, 2.2},  {56, 150, 1.4}};
    for (const auto& l : leaves)
        for (double turn : {-0.7, 0.0, 0.7})
            p.Leaf(l[0] + 6 * std::cos(l[2] + turn), l[1] + 6 * std::sin(l[2] + turn), 11, 6, l[2] + turn,
                   turn == 0.0 ? Rgb(58, 98, 46) : Rgb(46, 82, 38));
    const double berries[][2] = {{36, 84},  {40, 88},  {76, 90},  {66, 58},
                                 {20, 112}, {88, 130}, {50, 124}, {80, 44}};
    int i = 0;
    for (const auto& b : berries)
        p.Circle(b[0], b[1], 3.2, i++ % 2 ? Rgb(40, 20, 40) : Rgb(170, 30, 40));
}

// The far side of the gorge: a cliff face with a dark cave opening in it and a ledge before it
// where the bridge comes over, grass and bushes on its top, the gorge's shadow below the ledge.
void FarCliffCave(Pen& p) {
    p.Region(
        0, 0, 300, 100, [](double x, double y) { return y > 8 + 6 * ValueNoise(x / 20, 1.5) && y < 92; },
        RockFace(1.4));
    // Layers of the rock.
    for (double y : {34.0, 52.0, 70.0})
        p.Path({{0, y}, {80, y + 3}, {160, y - 2}, {230, y + 4}, {300, y}}, 1.2, kRockShade, false);
    // Grass and bushes along its top.
    p.Region(
        0, 0, 300, 20, [](double x, double y) { return y > 4 && y < 12 + 4 * ValueNoise(x / 9, 3.0); },
        Rgb(84, 120, 52));
    for (double x : {20.0, 60.0, 235.0, 280.0})
        p.Circle(x, 8, 9, Rgb(62, 100, 44), false);
    // The cave mouth, an arch of deep shadow in the cliff's middle.
    auto mouth = [](double x, double y) {
        const double dx = (x - 150) / 40, dy = (y - 80) / 56;
        return y < 80 ? dx * dx + dy * dy < 1 : std::abs(x - 150) < 40;
    };
    p.Region(
        102, 18, 198, 84,
        [&](double x, double y) {
            const double dx = (x - 150) / 46, dy = (y - 80) / 62;
            return y < 84 && (y < 80 ? dx * dx + dy * dy < 1 : std::abs(x - 150) < 46);
        },
        kRockShade);
    p.Region(108, 24, 192, 82, mouth, [](double x, double y) {
        return MixColor(kHollow, Rgb(52, 40, 32),
                        std::clamp((y - 30) / 70.0, 0.0, 1.0) * 0.5 + 0.15 * ValueNoise(x / 5, y / 5));
    });
    // The ledge before it, and the two posts the bridge hangs from.
    p.Poly({{86, 80}, {214, 80}, {226, 92}, {74, 92}}, MixColor(kRockLight, Rgb(200, 180, 140), 0.3));
    for (double x : {100.0, 200.0}) {
        p.Rect(x - 3, 62, 6, 26, Rgb(110, 74, 40));
    }
    // The gorge's shadow falling away under the ledge.
    p.Region(
        0, 90, 300, 100, [](double, double y) { return y >= 92; },
        [](double, double y) { return MixColor(Rgb(60, 64, 70), Rgb(24, 26, 30), (y - 92) / 8); });
}

// A boulder split by a deep crack running down from its top, wide enough at its mouth to take a
// wedge.
void CrackedBoulder(Pen& p) {
    p.Poly({{4, 108}, {8, 62}, {30, 26}, {70, 8}, {110, 10}, {148, 30}, {166, 70}, {166, 108}},
           RockFace(1.0));
    p.Poly({{36, 30}, {70, 14}, {78, 44}, {46, 54}}, MixColor(kRockLight, Rgb(255, 255, 255), 0.2), false);
    // The crack: a dark jagged gash from the top edge down, gaping at the top.
    const std::vector<Point> left = {{78, 9}, {80, 30}, {74, 48}, {82, 66}, {78, 84}, {84, 104}};
    const std::vector<Point> right = {{100, 9}, {94, 30}, {88, 48}, {92, 66}, {82, 84}, {86, 104}};
    std::vector<Point> gash = left;
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        gash.push_back(*it);
    p.Poly(gash, kHollow);
    // The crack's lit edge.
    p.Path(right, 1.6, kRockLight, false);
    // Small side cracks.
    p.Path({{80, 30}, {62, 36}, {54, 32}}, 1.5, kHollow, false);
    p.Path({{92, 66}, {112, 74}, {120, 70}}, 1.5, kHollow, false);
}

// A deep round hole dug in stony ground, empty, the dug earth heaped round its rim.
void PostHole(Pen& p) {
    p.Ellipse(50, 34, 48, 24, [](double x, double y) {
        return MixColor(kEarthDark, kEarth, 0.4 + 0.5 * ValueNoise(x / 5, y / 4));
    });
    p.Ellipse(50, 31, 26, 12, [](double x, double y) {
        return MixColor(kHollow, Rgb(60, 42, 28),
                        std::clamp((y - 22) / 22.0, 0.0, 1.0) * 0.6 + 0.1 * ValueNoise(x / 3, y / 3));
    });
    // The hole's near lip, lit.
    p.Arc(50, 31, 26, 2.5, 0.15, kPi - 0.15, Rgb(176, 138, 92), false);
    for (const auto& s :
         std::vector<std::array<double, 3>>{{12, 40, 6}, {86, 42, 7}, {24, 52, 5}, {76, 22, 4}})
        p.Ellipse(s[0], s[1], s[2], s[2] * 0.7, kRockMid);
}

// The arch of cliff rock round the cave's mouth, which the stone door fills when shut.
void CaveArch(Pen& p) {
    p.Region(
        0, 0, 130, 170,
        [](double x, double y) {
            const double dx = (x - 65) / 65, dy = (y - 70) / 70;
            return y > 70 ? true : dx * dx + dy * dy < 1;
        },
        RockFace(1.2));
}

// The cave's mouth inside its arch.
bool InCaveMouth(double x, double y) {
    const double dx = (x - 65) / 61, dy = (y - 72) / 66;
    return y > 72 ? std::abs(x - 65) < 61 : dx * dx + dy * dy < 1;
}

// The round stone door closing the cave in its arch of rock. It rests on a chock at its right, so
// under its left side a dark slot runs between its foot and the cave's earthen floor.
void StoneDoor(Pen& p) {
    CaveArch(p);
    // The cave's dark edge showing round the stone.
    p.Region(4, 8, 126, 166, InCaveMouth, kHollow);
    // The floor of the mouth, lit from outside.
    p.Poly(
        {{4, 144}, {126, 144}, {126, 166}, {4, 166}},
        [](double x, double y) {
            return MixColor(kEarthDark, kEarth, 0.3 + 0.5 * ValueNoise(x / 6, y / 3) + (y - 144) / 60);
        },
        false);
    // The gap under the stone's left side, where a lever would go.
    p.Ellipse(50, 153, 40, 9, kHollow, false);
    // The stone itself: a great round slab, chiselled rim, standing on a chock at its right.
    p.Circle(67, 94, 60, [](double x, double y) {
        const double n = 0.6 * ValueNoise(x / 10, y / 10) + 0.4 * ValueNoise(x / 3, y / 3);
        const double lit = std::clamp(1 - std::hypot(x - 45, y - 70) / 110, 0.0, 1.0);
        return MixColor(kRockShade, Rgb(196, 188, 172), 0.2 + 0.45 * n + 0.35 * lit);
    });
    p.Ring(67, 94, 48, 2.5, kRockShade, false);
    p.Circle(67, 94, 9, kRockMid);
    p.Poly({{96, 152}, {120, 150}, {126, 166}, {92, 166}}, kRockMid);
    // The ground before the door.
    p.Rect(0, 164, 130, 6, kEarthDark, false);
}

// The cave open: the arch of rock round a deep dark mouth, the round stone door rolled aside to its
// right and standing on its edge there.
void OpenCaveDoor(Pen& p) {
    CaveArch(p);
    // The mouth, darkest deep inside, the floor running in.
    p.Region(4, 8, 126, 166, InCaveMouth, [](double x, double y) {
        const double depth = std::hypot((x - 65) / 61, (y - 110) / 70);
        return MixColor(Rgb(4, 3, 3), Rgb(58, 44, 34), std::clamp(depth - 0.25, 0.0, 1.0) * 0.8);
    });
    p.Poly(
        {{4, 166}, {40, 132}, {90, 132}, {126, 166}},
        [](double x, double y) {
            return MixColor(Rgb(20, 16, 12), Rgb(84, 70, 54), std::clamp((y - 132) / 34.0, 0.0, 1.0));
        },
        false);
    p.Rect(0, 164, 165, 6, kEarthDark, false);
    // The stone rolled aside, seen nearly edge-on against the rock at the right.
    p.Ellipse(140, 166, 26, 4, Argb(110, 0, 0, 0), false);
    p.Ellipse(142, 104, 22, 60, [](double x, double y) {
        const double n = 0.6 * ValueNoise(x / 9, y / 9) + 0.4 * ValueNoise(x / 3, y / 3);
        return MixColor(kRockShade, Rgb(190, 182, 166), 0.25 + 0.5 * n);
    });
    p.Ellipse(136, 104, 14, 52, [](double x, double y) {
        return MixColor(kRockMid, kRockLight, 0.3 + 0.5 * ValueNoise(x / 8, y / 8));
    });
    p.Ellipse(136, 104, 4, 8, kRockShade);
}

// An iron grid set in the rock, closing a way: upright bars crossed by flat bands, grey daylight
// and the sea behind them, a lock on its middle band.
void IronGrid(Pen& p) {
    p.Rect(0, 0, 60, 220, RockFace(1.0), false);
    p.Rect(
        6, 10, 48, 204,
        [](double, double y) {
            return MixColor(Rgb(190, 210, 220), Rgb(70, 110, 150), std::clamp((y - 60) / 150.0, 0.0, 1.0));
        },
        false);
    for (double x = 10; x <= 50; x += 10)
        p.Rect(x - 2, 8, 4, 208, Rounded(kIronLight, x - 2, x + 2));
    for (double y : {24.0, 100.0, 190.0})
        p.Rect(4, y - 3, 52, 7, Rgb(70, 68, 70));
    p.RoundRect(22, 92, 16, 20, 3, Rgb(120, 96, 52));
    p.Rect(28.5, 100, 3, 7, Rgb(20, 16, 12), false);
}

// The iron ring caught in the bridge rope's knot: the rope wound round its top and tied, the ring
// hanging below. Drawn over the ring itself, which the knot holds until the rock is split.
void RingInKnot(Pen& p) {
    p.Ring(52, 52, 35, 16, [](double x, double y) {
        return MixColor(Rgb(54, 54, 60), Rgb(130, 130, 136), 0.3 + 0.4 * ValueNoise(x / 6, y / 6));
    });
    p.Arc(52, 52, 31, 3, -kPi * 0.9, -kPi * 0.55, Rgb(200, 200, 206), false);
    // The rope running off to the bridge, and its turns round the ring's top.
    const uint32_t rope = Rgb(206, 176, 116), ropeDark = Rgb(150, 118, 70);
    p.Line({52, 4}, {100, 0}, 7, rope);
    for (double x : {36.0, 46.0, 56.0, 66.0})
        p.Line({x, 4}, {x + 6, 30}, 7, x == 46.0 || x == 66.0 ? ropeDark : rope);
    p.Circle(54, 10, 9, rope);
    p.Line({50, 14}, {40, 30}, 5, rope);
}
// The bridge rope's knot once the ring has fallen out of it: the same turns, tied on nothing now, their
// loose end hanging slack where the ring hung.
void EmptyKnot(Pen& p) {
    const uint32_t rope = Rgb(206, 176, 116), ropeDark = Rgb(150, 118, 70);
    p.Line({52, 4}, {100, 0}, 7, rope);
    for (double x : {36.0, 46.0, 56.0, 66.0})
        p.Line({x, 4}, {x + 6, 30}, 7, x == 46.0 || x == 66.0 ? ropeDark : rope);
    p.Circle(54, 10, 9, rope);
    p.Path({{50, 14}, {42, 32}, {46, 50}, {40, 66}}, 5, rope);
    p.Circle(40, 68, 4, ropeDark);
}

// What the cyclops left of his fish: the bare head with its empty eye, the spine and its ribs, the tail.
void FishSkeleton(Pen& p) {
    const uint32_t bone = Rgb(238, 230, 208), shade = Rgb(150, 138, 112);
    p.Line({34, 30}, {100, 30}, 3.5, bone);
    for (int i = 0; i < 7; ++i) {
        const double x = 42 + i * 8.5, h = 15 - std::abs(i - 2) * 1.8;
        p.Line({x, 30}, {x - 5, 30 - h}, 2, bone);
        p.Line({x, 30}, {x - 5, 30 + h}, 2, bone);
    }
    p.Poly({{4, 31}, {16, 14}, {34, 17}, {36, 30}, {34, 43}, {16, 47}}, bone);
    p.Circle(17, 26, 4.5, shade, false);
    p.Line({6, 33}, {20, 37}, 1.6, shade, false);
    p.Line({30, 19}, {30, 41}, 1.6, shade, false);
    p.Poly({{98, 30}, {116, 12}, {111, 30}, {116, 48}}, bone);
}

// A jeroboam standing empty on the ground: a great bottle of green glass, the light through its empty
// belly and the cave's dark behind it, its mouth open, no cork in it.
void EmptyJeroboam(Pen& p) {
    p.Ellipse(30, 137, 27, 4, Argb(110, 0, 0, 0), false);
    p.Vessel(
        30, 6, 130, 27,
        [](double t) {
            if (t < 0.04) return 6.5;
            if (t < 0.28) return 5.0;
            if (t < 0.45) return 5 + (t - 0.28) / 0.17 * 22;
            return 27.0;
        },
        [](double x, double) {
            const double edge = std::abs(x - 30) / 27;
            return MixColor(Rgb(150, 196, 150), Rgb(34, 82, 46), std::clamp(0.35 + 0.65 * edge, 0.0, 1.0));
        });
    // The glass' shine down its shoulder and belly, and the empty bottom's ring.
    p.Line({18, 66}, {18, 124}, 3, Rgb(226, 244, 226), false);
    p.Line({24, 40}, {20, 58}, 2, Rgb(206, 232, 206), false);
    p.Ellipse(30, 132, 22, 3.5, Rgb(60, 110, 70), false);
    // The open mouth: the lip round a dark hole.
    p.Ellipse(30, 7, 7, 2.6, Rgb(40, 90, 54), false);
    p.Ellipse(30, 7, 4.2, 1.5, Rgb(12, 20, 14), false);
}

// An iron hook driven into the rock on a plate, nothing hanging on it.
void EmptyHook(Pen& p) {
    p.RoundRect(12, 4, 36, 26, 4, [](double x, double y) {
        return MixColor(kIronDark, kIronLight, 0.3 + 0.3 * ValueNoise(x / 4, y / 4));
    });
    for (double x : {19.0, 41.0})
        p.Circle(x, 17, 3, Rgb(180, 178, 176));
    // The hook: down from the plate, round and up to a point, open.
    p.Path({{30, 28}, {30, 56}, {32, 64}, {38, 68}, {46, 66}, {50, 58}, {50, 50}}, 6, kIronDark);
    p.Path({{28, 30}, {28, 54}}, 1.8, kIronLight, false);
    p.Poly({{47, 52}, {50, 42}, {53, 52}}, kIronDark);
}

// A long supple osier rod cut from its bush, lying along the ground: the pale cut at its thick end,
// its thin end curving with a few narrow leaves.
void OsierRod(Pen& p) {
    std::vector<Point> pts;
    for (int i = 0; i <= 20; ++i) {
        const double t = i / 20.0;
        pts.push_back({6 + 206 * t, 28 - 10 * t * t + 2 * std::sin(t * kPi)});
    }
    for (int i = 0; i < 20; ++i) {
        const double t = i / 20.0;
        p.Line(pts[i], pts[i + 1], 6.5 - 4.5 * t, MixColor(Rgb(120, 90, 50), Rgb(96, 120, 56), t));
    }
    p.Ellipse(6, 28, 2.5, 3.5, Rgb(230, 214, 160));
    const double leaves[][3] = {
        {150, 22, -0.9}, {168, 24, 0.7}, {184, 17, -0.8}, {196, 20, 0.6}, {214, 12, -0.2}};
    for (const auto& l : leaves)
        p.Leaf(l[0] + 6 * std::cos(l[2]), l[1] + 6 * std::sin(l[2]), 16, 4.5, l[2], Rgb(96, 150, 70));
}

// The riverside's fire pit before any wood is laid: a ring of fieldstones round bare dark earth,
// nothing in it.
void ColdFirePit(Pen& p) {
    StoneRing(p, false, kRockShade, kRockLight);
    p.Ellipse(75, 52, 58, 22, [](double x, double y) {
        return MixColor(kEarthDark, Rgb(104, 80, 56), 0.3 + 0.5 * ValueNoise(x / 7, y / 4));
    });
    StoneRing(p, true, kRockShade, kRockLight);
}

// A wooden splitting wedge lying on its side: a squared block, thick and flat-headed at one end, its
// two faces closing in straight lines to a sharp edge at the other.
void SplittingWedge(Pen& p) {
    p.Ellipse(62, 58, 50, 3.5, Argb(90, 0, 0, 0), false);
    // Its upper face, lit, and its lower face in shade, meeting along the edge at the right.
    p.Poly({{18, 6}, {116, 30}, {18, 32}}, Grain(Rgb(222, 180, 118), Rgb(176, 128, 72)));
    p.Poly({{18, 32}, {116, 30}, {18, 56}}, Grain(Rgb(170, 122, 68), Rgb(120, 80, 42)));
    p.Line({20, 32}, {114, 30}, 1.2, Rgb(110, 74, 40), false);
    // The sharp edge, bright where it is worn.
    p.Line({108, 29}, {116, 30}, 2, Rgb(244, 222, 180), false);
    // The flat head the maul strikes: a square of end grain, its straight rim battered.
    p.Poly({{6, 10}, {18, 6}, {18, 56}, {6, 52}}, Rgb(204, 166, 112));
    for (double y : {18.0, 30.0, 42.0})
        p.Line({8, y}, {16, y - 1}, 1.2, Rgb(160, 118, 70), false);
    p.Path({{6, 10}, {4, 20}, {7, 30}, {4, 42}, {6, 52}}, 1.6, Rgb(140, 98, 56), false);
}

// The river running across the riverside, bank to bank: its current in light streaks and the dark
// backs of fish under its surface.
void RiverWater(Pen& p) {
    p.Rect(
        0, 0, 400, 60,
        [](double x, double y) {
            const double streak = std::sin(x / 9 + 2.5 * ValueNoise(x / 40, y / 4) + y * 0.9);
            const uint32_t deep = MixColor(Rgb(96, 150, 186), Rgb(40, 88, 130), y / 60);
            return streak > 0.93 ? MixColor(deep, Rgb(236, 246, 250), 0.6) : deep;
        },
        false);
    const double fish[][3] = {{70, 34, 1}, {190, 22, -1}, {300, 40, 1}, {360, 18, -1}};
    for (const auto& f : fish) {
        const double x = f[0], y = f[1], dir = f[2];
        const uint32_t back = Argb(150, 30, 50, 66);
        p.Ellipse(x, y, 13, 4.5, back, false);
        p.Poly({{x - dir * 11, y}, {x - dir * 20, y - 5}, {x - dir * 20, y + 5}}, back, false);
    }
    // Rings where a fish has just jumped.
    p.Arc(250, 30, 9, 1.2, 0, 2 * kPi, Rgb(230, 240, 246), false);
    p.Arc(250, 30, 15, 1, 0, 2 * kPi, Rgb(200, 222, 236), false);
}

// A piece of split firewood lying on the ground: pale heartwood on its split faces, bark on its back,
// the sawn end showing its rings.
void FirewoodLog(Pen& p) {
    p.Ellipse(52, 36, 46, 4, Argb(90, 0, 0, 0), false);
    p.Poly({{8, 12}, {84, 8}, {88, 30}, {12, 34}}, Grain(Rgb(214, 174, 116), Rgb(170, 124, 72)));
    p.Poly({{12, 34}, {88, 30}, {86, 36}, {14, 40}}, Rgb(96, 62, 34));
    p.Poly({{84, 8}, {96, 16}, {96, 32}, {88, 30}}, Rgb(226, 192, 134));
    p.Arc(92, 22, 5, 1, 0, 2 * kPi, Rgb(176, 132, 80), false);
}

// An osier growing by the water: a clump of long straight supple rods rising from one root, narrow
// willow leaves along them.
void OsierBush(Pen& p) {
    p.Ellipse(50, 164, 26, 5, Rgb(96, 72, 46));
    const double tips[][2] = {{8, 20}, {24, 6}, {40, 0}, {56, 2}, {72, 8}, {90, 22}, {34, 14}, {64, 14}};
    int i = 0;
    for (const auto& t : tips) {
        const Point root{46 + (i % 3) * 4.0, 162}, tip{t[0], t[1]};
        p.Line(root, tip, 3.2, i % 2 ? Rgb(150, 96, 56) : Rgb(170, 140, 70));
        for (int k = 2; k <= 8; ++k) {
            const double f = k / 9.0, a = std::atan2(tip.y - root.y, tip.x - root.x);
            const Point at{root.x + (tip.x - root.x) * f, root.y + (tip.y - root.y) * f};
            const double side = (k % 2 ? 0.45 : -0.45);
            p.Leaf(at.x + 5 * std::cos(a + side), at.y + 5 * std::sin(a + side), 13, 3.5, a + side,
                   MixColor(Rgb(120, 160, 80), Rgb(70, 110, 56), (k + i) % 3 / 2.0), false);
        }
        ++i;
    }
}

// A whole walnut in its shell: a round pale-brown nut, its shell deeply wrinkled, the seam between
// its two halves running over it to a little point at the top.
void WholeWalnut(Pen& p) {
    p.Ellipse(50, 44, 40, 36, [](double x, double y) {
        const double ridge =
            std::sin(x * 0.55 + 2.5 * std::sin(y * 0.3)) * std::sin(y * 0.5 + 2 * std::sin(x * 0.2));
        const uint32_t base =
            MixColor(Rgb(204, 158, 100), Rgb(150, 106, 60), std::hypot(x - 40, y - 30) / 60);
        return ridge > 0.35 ? MixColor(base, Rgb(100, 66, 34), 0.6) : base;
    });
    p.Path({{50, 6}, {46, 24}, {52, 44}, {47, 64}, {50, 80}}, 3, Rgb(110, 74, 38), false);
    p.Poly({{46, 10}, {50, 2}, {54, 10}}, Rgb(150, 106, 60), false);
    p.Ellipse(34, 28, 8, 5, Argb(90, 255, 240, 210), false);
}

// Grain spilt on the floor from a sack lying tipped over: the sack's open mouth at the left, a low
// heap of loose golden kernels run out of it, and kernels scattered further over the boards.
void SpiltGrain(Pen& p) {
    const uint32_t sack = Rgb(176, 140, 92), sackDark = Rgb(118, 90, 56);
    // The sack on its side, its mouth toward the heap.
    p.Poly({{2, 40}, {10, 22}, {30, 16}, {44, 24}, {48, 40}, {44, 56}, {26, 62}, {8, 58}},
           [=](double x, double y) {
               const double weave = 0.5 + 0.25 * std::sin(x * 1.6) * std::sin(y * 1.6);
               return MixColor(sackDark, sack, std::clamp(weave + 0.3 * ValueNoise(x / 8, y / 8), 0.0, 1.0));
           });
    p.Ellipse(46, 40, 7, 15, Rgb(60, 42, 24));
    const auto kernel = [](double x, double y) {
        return MixColor(Rgb(196, 146, 58), Rgb(240, 204, 112), 0.3 + 0.6 * ValueNoise(x / 2, y / 2));
    };
    // The heap: a low mound, thickest at the sack's mouth.
    p.Region(
        40, 30, 104, 74,
        [](double x, double y) { return std::hypot((x - 66) / 36, (y - 60) / 14) <= 1 && y <= 72; },
        [](double x, double y) {
            return MixColor(Rgb(170, 120, 44), Rgb(226, 184, 92),
                            std::clamp((72 - y) / 22, 0.0, 1.0) * 0.7 + 0.3 * ValueNoise(x / 3, y / 3));
        });
    for (int i = 0; i < 46; ++i) {
        const double a = Hash(i, 1) * 2 * kPi, r = std::sqrt(Hash(i, 2));
        p.Leaf(66 + 32 * r * std::cos(a), 60 + 11 * r * std::sin(a), 4.6, 2.8, Hash(i, 3) * kPi, kernel,
               false);
    }
    // Kernels run further out over the floor.
    for (int i = 0; i < 26; ++i) {
        const double x = 40 + Hash(i, 7) * 68, y = 66 + Hash(i, 8) * 12;
        p.Leaf(x, y, 4.6, 2.8, Hash(i, 9) * kPi, kernel, false);
    }
}

// The knot's turns springing open as the ring shakes out of them: loose loops of the bridge rope
// flung apart, holding nothing.
void SlippingKnot(Pen& p) {
    const uint32_t rope = Rgb(206, 176, 116), ropeDark = Rgb(150, 118, 70);
    p.Path({{18, 2}, {8, 10}, {6, 22}, {12, 30}}, 3, rope);
    p.Path({{20, 2}, {28, 8}, {32, 18}, {26, 28}}, 3, ropeDark);
    p.Path({{16, 4}, {14, 14}, {20, 20}}, 2.5, rope);
    p.Circle(18, 4, 4, rope);
}

// An open glass jar of jam, full to its neck: dark red jam with its seeds behind the round glass, the
// clear neck above it, its glossy top showing in the mouth and a drip run down over the rim.
void JamJar(Pen& p) {
    p.Vessel(
        45, 24, 82, 40, [](double t) { return t < 0.14 ? 27 : 29 + 10 * std::sin(kPi * (t - 0.14) / 0.86); },
        [](double x, double y) {
            if (y < 36) return MixColor(Rgb(206, 222, 228), Rgb(150, 172, 182), std::abs(x - 45) / 30);
            const uint32_t jam = MixColor(Rgb(176, 26, 56), Rgb(96, 10, 34), (y - 36) / 70);
            const uint32_t seeded = ValueNoise(x / 2.5, y / 2.5) > 0.8 ? Rgb(70, 8, 24) : jam;
            return std::abs(x - 28) < 4 ? MixColor(seeded, Rgb(255, 226, 230), 0.55) : seeded;
        });
    p.Ellipse(45, 24, 28, 7, Rgb(214, 226, 230));
    p.Ellipse(45, 26, 24, 5, Rgb(150, 18, 46), false);
    p.Ellipse(39, 25, 8, 1.8, Rgb(236, 120, 140), false);
    p.Path({{64, 27}, {68, 34}, {67, 42}}, 4, Rgb(150, 18, 46));
    p.Circle(67, 44, 3, Rgb(150, 18, 46), false);
}

// The gorge the bridge spans, seen from its near rim: the far wall of rock lit under the far rim's
// grass, the depth falling away into shadow, and the near rim's grass at the front, fading into the
// meadow it belongs to.
void Gorge(Pen& p) {
    auto nearRim = [](double x) { return 232 + 12 * ValueNoise(x / 40, 5.0) + 4 * std::sin(x / 23); };
    auto farFoot = [](double x) { return 92 + 18 * ValueNoise(x / 50, 2.0); };
    // The far wall, from the far rim down.
    p.Region(
        0, 0, 1056, 150, [&](double x, double y) { return y < farFoot(x) + 40; },
        [&](double x, double y) {
            const double n = 0.6 * ValueNoise(x / 26, y / 14) + 0.4 * ValueNoise(x / 7, y / 5);
            const double down = std::clamp(y / (farFoot(x) + 40), 0.0, 1.0);
            return MixColor(MixColor(kRockShade, kRockLight, 0.3 + 0.55 * n), Rgb(34, 32, 34),
                            0.7 * down * down);
        });
    for (double y : {28.0, 54.0, 78.0})
        p.Path({{0, y}, {200, y + 5}, {420, y - 3}, {640, y + 6}, {860, y - 2}, {1056, y + 3}}, 1.4,
               kRockShade, false);
    // The far rim's grass, where the far trees stand.
    p.Region(
        0, 0, 1056, 14, [](double x, double y) { return y < 6 + 5 * ValueNoise(x / 11, 7.0); },
        Rgb(78, 98, 50));
    // The depth: shadow deepening downwards, a faint mist over it.
    p.Region(
        0, 60, 1056, 260, [&](double x, double y) { return y >= farFoot(x) + 38 && y < nearRim(x) + 2; },
        [&](double x, double y) {
            const double t = std::clamp((y - farFoot(x) - 38) / (nearRim(x) - farFoot(x) - 38), 0.0, 1.0);
            return MixColor(Rgb(40, 40, 44), Rgb(8, 8, 10), t);
        });
    // The near rim: the grass's broken edge over the drop, and the meadow behind it.
    p.Region(
        0, 220, 1056, 320, [&](double x, double y) { return y >= nearRim(x); },
        [&](double x, double y) {
            const double n = ValueNoise(x / 30, y / 8);
            const uint32_t grass = MixColor(Rgb(112, 124, 80), Rgb(86, 98, 58), 0.5 * n);
            if (y < nearRim(x) + 4) return MixColor(Rgb(70, 58, 40), grass, (y - nearRim(x)) / 4);
            // The meadow's own ground takes over at the box's foot.
            return WithAlpha(grass, std::clamp((320 - y) / 14, 0.0, 1.0));
        });
}

// The cave's hearth on its floor: a ring of fieldstones with logs burning in it.
void HearthFire(Pen& p) {
    p.Ellipse(75, 112, 62, 16, Rgb(30, 22, 18), false);
    p.Line({40, 110}, {108, 102}, 10, Rgb(60, 40, 26));
    p.Line({50, 100}, {114, 112}, 9, Rgb(74, 50, 30));
    const double f = p.phase() * 2 * kPi;
    auto flame = [&](double cx, double base, double height, double width, uint32_t color) {
        const double sway = 6 * std::sin(f + cx / 9);
        p.Poly({{cx - width, base},
                {cx - width * 0.6, base - height * 0.45},
                {cx + sway, base - height},
                {cx + width * 0.6, base - height * 0.5},
                {cx + width, base}},
               color, false);
    };
    flame(75, 108, 100 + 8 * std::sin(f), 40, Rgb(226, 92, 24));
    flame(60, 108, 66, 22, Rgb(246, 150, 30));
    flame(92, 108, 72, 22, Rgb(246, 150, 30));
    flame(75, 108, 44, 18, Rgb(255, 224, 96));
    const int kStones = 9;
    for (int i = 0; i < kStones; ++i) {
        const double x = 16 + i * 118.0 / (kStones - 1), y = 116 + 4 * std::sin(i * 1.7);
        p.Ellipse(x, y, 10, 8, [](double xx, double yy) {
            return MixColor(kRockShade, kRockLight, 0.3 + 0.4 * ValueNoise(xx / 5, yy / 5));
        });
    }
}

// A glass jar of green olives, stoppered with a wooden lid.
void JarOfOlives(Pen& p) {
    p.Vessel(
        40, 20, 86, 34, [](double t) { return t < 0.1 ? 24 : 24 + 10 * std::sin(kPi * (t - 0.1) / 0.9); },
        [](double x, double y) { return MixColor(Rgb(196, 214, 200), Rgb(150, 172, 160), (x + y) / 200); });
    int i = 0;
    for (double y = 98; y > 36; y -= 11)
        for (double x = 20 + (i % 2) * 6; x < 62; x += 12, ++i)
            p.Ellipse(x, y, 6, 4.6, i % 3 ? Rgb(92, 120, 40) : Rgb(120, 146, 52));
    // The glass's shine over the olives.
    p.Line({22, 40}, {20, 92}, 3, Argb(150, 255, 255, 255), false);
    p.RoundRect(14, 6, 52, 16, 4, Grain(Rgb(150, 104, 60), Rgb(104, 70, 40)));
}

// The cyclops' cave seen from the shore: the cliff over the beach, its mouth dark, and the iron grid
// that closed it swung wide open on its hinges.
void OpenGridOnShore(Pen& p) {
    p.Region(
        0, 0, 300, 340,
        [](double x, double y) {
            const double top = 30 + 40 * std::pow(std::abs(x - 150) / 150, 2) + 12 * ValueNoise(x / 25, 4.0);
            return y > top && y < 336;
        },
        RockFace(2.0));
    p.Region(
        0, 0, 300, 40,
        [](double x, double y) {
            const double top = 30 + 40 * std::pow(std::abs(x - 150) / 150, 2) + 12 * ValueNoise(x / 25, 4.0);
            return y > top - 4 && y < top + 10;
        },
        Rgb(84, 120, 52));
    // The mouth, an arch of deep shadow down to the beach.
    auto mouth = [](double x, double y) {
        const double dx = (x - 130) / 60, dy = (y - 190) / 110;
        return y > 190 ? std::abs(x - 130) < 60 && y < 334 : dx * dx + dy * dy < 1;
    };
    p.Region(70, 80, 190, 334, mouth, [](double x, double y) {
        return MixColor(kHollow, Rgb(60, 44, 32),
                        std::clamp((y - 120) / 260, 0.0, 1.0) + 0.1 * ValueNoise(x / 6, y / 6));
    });
    // The grid, swung out on its hinges at the mouth's right side: its bars seen slantwise.
    const double hingeX = 190, farX = 262;
    auto top = [&](double x) { return 100 + (x - hingeX) * 0.25; };
    auto foot = [&](double x) { return 330 - (x - hingeX) * 0.1; };
    for (int i = 0; i <= 5; ++i) {
        const double x = hingeX + (farX - hingeX) * i / 5;
        p.Line({x, top(x)}, {x, foot(x)}, 5, kIronDark);
    }
    for (double t : {0.08, 0.5, 0.92})
        p.Line({hingeX, top(hingeX) + t * (foot(hingeX) - top(hingeX))},
               {farX, top(farX) + t * (foot(farX) - top(farX))}, 6, kIronLight);
    // The beach's sand at its foot.
    p.Region(
        0, 318, 300, 340, [](double x, double y) { return y > 326 + 6 * std::sin(x / 30); },
        Rgb(200, 178, 124));
}

// An island rising from the sea, a temple of white columns on its hilltop.
void TempleIsland(Pen& p) {
    p.Region(
        0, 60, 300, 220,
        [](double x, double y) {
            const double hill =
                110 + 90 * std::pow(std::abs(x - 150) / 150, 1.6) + 8 * ValueNoise(x / 20, 2.0);
            return y > hill && y < 218;
        },
        [](double x, double y) {
            return MixColor(Rgb(96, 130, 70), Rgb(140, 126, 92), 0.3 + 0.4 * ValueNoise(x / 18, y / 12));
        });
    // The beach's pale foot at the water.
    p.Region(
        0, 200, 300, 220, [](double x, double y) { return y > 208 + 3 * std::sin(x / 17) && y < 218; },
        Rgb(220, 206, 160));
    const uint32_t marble = Rgb(240, 234, 220), shade = Rgb(190, 180, 160);
    p.Rect(104, 100, 92, 10, shade);
    for (int i = 0; i < 5; ++i)
        p.Rect(108 + i * 19, 62, 8, 38, marble);
    p.Rect(102, 56, 96, 8, marble);
    p.Poly({{100, 56}, {150, 34}, {200, 56}}, marble);
}

} // namespace cyclops_looks

using namespace cyclops_looks;

const std::vector<PaintedLook>& CyclopsIslandLooks() {
    using M = CellMotion;
    static const std::vector<PaintedLook> looks = {
        {Look::ThornyThicket, {110, 180, false, M::Sway}, ThornyThicket},
        {Look::FarCliffCave, {300, 100, false, M::Bob}, FarCliffCave},
        {Look::CrackedBoulder, {170, 110, false, M::Bob}, CrackedBoulder},
        {Look::PostHole, {100, 60, false, M::Bob}, PostHole},
        {Look::StoneDoor, {130, 170, false, M::Bob}, StoneDoor},
        {Look::OpenCaveDoor, {165, 170, false, M::Bob}, OpenCaveDoor},
        {Look::IronGrid, {60, 220, false, M::Bob}, IronGrid},
        {Look::RingInKnot, {104, 92, false, M::Bob}, RingInKnot},
        {Look::RiverWater, {400, 60, false, M::Bob}, RiverWater},
        {Look::FirewoodLog, {100, 42, false, M::Bob}, FirewoodLog},
        {Look::OsierBush, {100, 170, false, M::Sway}, OsierBush},
        {Look::WholeWalnut, {100, 86, false, M::Bob}, WholeWalnut},
        {Look::SpiltGrain, {110, 80, false, M::Bob}, SpiltGrain},
        {Look::EmptyHook, {60, 72, false, M::Bob}, EmptyHook},
        {Look::OsierRod, {220, 40, false, M::Bob}, OsierRod},
        {Look::ColdFirePit, {150, 90, false, M::Bob}, ColdFirePit},
        {Look::SplittingWedge, {120, 64, true, M::Bob}, SplittingWedge},
        {Look::EmptyKnot, {104, 92, false, M::Bob}, EmptyKnot},
        {Look::FishSkeleton, {120, 60, false, M::Bob}, FishSkeleton},
        {Look::EmptyJeroboam, {60, 142, false, M::Bob}, EmptyJeroboam},
        {Look::JamJar, {90, 110, false, M::Bob}, JamJar},
        {Look::SlippingKnot, {36, 36, false, M::Bob}, SlippingKnot},
        {Look::Gorge, {1056, 320, false, M::Bob}, Gorge},
        {Look::HearthFire, {150, 130, false, M::Flicker}, HearthFire},
        {Look::JarOfOlives, {80, 110, false, M::Bob}, JarOfOlives},
        {Look::OpenGridOnShore, {300, 340, false, M::Bob}, OpenGridOnShore},
        {Look::TempleIsland, {300, 220, false, M::Bob}, TempleIsland},
    };
    return looks;
}

} // namespace contentgen::episodes
