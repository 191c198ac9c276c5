// Our own drawings of the first episodes' things that the picture library has no picture of, or
// whose library picture another thing of the same scene already shows (a whole coconut beside the
// opened one, a blunt axe beside the sharp one, a sack as full of leaves as the words say), each in
// its own design box.
#include "tools/content/EpisodeLooks.h"

#include "tools/content/Painting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace contentgen::episodes {

namespace early_looks {

const uint32_t kReed = Rgb(214, 184, 116);
const uint32_t kReedDark = Rgb(150, 118, 62);
const uint32_t kCordBrown = Rgb(96, 62, 30);
const uint32_t kLeather = Rgb(132, 82, 46);
const uint32_t kLeatherDark = Rgb(84, 50, 26);
const uint32_t kRust = Rgb(150, 92, 56);
const uint32_t kRustDark = Rgb(96, 56, 32);
const uint32_t kBronzeLight = Rgb(220, 168, 84);
const uint32_t kBronzeDeep = Rgb(128, 84, 34);
const uint32_t kRock = Rgb(128, 120, 112);
const uint32_t kRockDark = Rgb(82, 76, 72);
const uint32_t kSackCloth = Rgb(186, 150, 98);
const uint32_t kSackClothDark = Rgb(130, 100, 60);

// Reed blinds let down from their rod: upright slats bound by three cords, two ties hanging.
void Blinds(Pen& p) {
    p.Region(
        8, 10, 112, 116, [](double x, double y) { return y <= 110 + 4 * std::sin(x * 0.35); },
        [](double x, double y) {
            const double slat = std::fmod(x - 8, 6.5);
            const uint32_t reed = MixColor(kReed, kReedDark, 0.3 * ValueNoise(x / 6, y / 30));
            return slat < 1.2 ? kReedDark : reed;
        });
    for (double y : {30.0, 62.0, 94.0})
        p.Line({8, y}, {112, y + 1}, 2.6, kCordBrown, false);
    p.Line({2, 9}, {118, 9}, 8, Grain(kWood, kWoodDark));
    for (double x : {2.0, 118.0})
        p.Circle(x, 9, 5.5, kWoodDark);
    for (double x : {34.0, 86.0}) {
        p.Line({x, 12}, {x, 60}, 2.4, Rgb(170, 40, 36));
        p.Circle(x, 62, 3.2, Rgb(170, 40, 36));
    }
}

// The captain's cabin on the stern: a small plank house under a sloping roof, its door shut and a
// shuttered window beside it.
void SternCabin(Pen& p) {
    p.Rect(10, 40, 110, 76, Grain(Rgb(156, 110, 66), Rgb(104, 70, 40)));
    for (double y : {56.0, 72.0, 88.0, 104.0})
        p.Line({10, y}, {120, y}, 1.3, Rgb(90, 60, 34), false);
    p.Poly({{2, 44}, {128, 44}, {112, 16}, {18, 16}}, Grain(Rgb(120, 76, 44), Rgb(80, 48, 26)));
    p.Line({2, 44}, {128, 44}, 4, Rgb(72, 44, 24));
    p.RoundRect(24, 56, 36, 60, 3, Grain(Rgb(96, 60, 32), Rgb(64, 38, 18), true));
    for (double x : {36.0, 48.0})
        p.Line({x, 58}, {x, 114}, 1.2, Rgb(46, 26, 12), false);
    p.Ring(53, 88, 4, 1.8, kMetalDark, false);
    p.Rect(76, 58, 32, 26, Rgb(40, 46, 60));
    p.Line({92, 58}, {92, 84}, 2.4, kWoodDark, false);
    p.Line({76, 71}, {108, 71}, 2.4, kWoodDark, false);
    p.Rect(72, 84, 40, 5, kWoodDark);
}

// A square hatch of planks in the hull, bound with iron straps, one corner sprung loose.
void Hatch(Pen& p) {
    p.Poly({{6, 10}, {104, 6}, {106, 74}, {4, 70}}, Rgb(40, 28, 20));
    p.Poly({{10, 12}, {104, 8}, {100, 70}, {12, 74}}, Grain(Rgb(150, 104, 60), Rgb(96, 62, 34), true));
    for (double x : {32.0, 54.0, 78.0})
        p.Line({x, 11}, {x - 1, 72}, 1.3, Rgb(70, 44, 22), false);
    for (double y : {22.0, 60.0})
        p.Line({12, y + 1}, {102, y - 2}, 5, kMetalDark);
    p.Ring(56, 41, 7, 2.4, kMetalDark, false);
}

// The same hatch thrown open: its plank lid laid back against the coaming, the dark of the hold
// below, and the top of a ladder going down into it.
void OpenHatch(Pen& p) {
    p.Poly({{6, 10}, {104, 6}, {106, 74}, {4, 70}}, Rgb(40, 28, 20));
    p.Poly({{10, 12}, {104, 8}, {100, 70}, {12, 74}}, Grain(Rgb(150, 104, 60), Rgb(96, 62, 34), true));
    p.Region(
        20, 20, 94, 66, [](double x, double y) { return x >= 20 && x <= 92 && y >= 20 && y <= 64; },
        [](double, double y) {
            return MixColor(Rgb(58, 42, 30), Rgb(8, 6, 6), std::min(1.0, (y - 20) / 26));
        });
    for (double x : {42.0, 70.0})
        p.Line({x, 22}, {x + (x < 56 ? 4 : -4), 66}, 4, Rgb(128, 88, 48));
    for (double y : {30.0, 42.0, 54.0})
        p.Line({44, y}, {68, y}, 3, Rgb(112, 76, 40));
    // The lid, laid back along the top of the opening, its straps towards the sky.
    p.Poly({{14, 2}, {100, 0}, {102, 14}, {12, 16}}, Grain(Rgb(164, 116, 68), Rgb(104, 68, 36), true));
    p.Line({16, 9}, {100, 7}, 3, kMetalDark);
}

// Dust the wind lifts off the sand: thin pale gusts sweeping sideways, curling up at their ends, and
// grains flying with them; the gusts and grains travel from cell to cell.
void WindDust(Pen& p) {
    const double phase = p.phase();
    p.SetRim(0);
    for (int i = 0; i < 5; ++i) {
        const double y = 30 + i * 24 + 5 * std::sin(2 * kPi * phase + i);
        const double x = std::fmod(phase * 40 + i * 23, 40);
        p.Path({{x, y + 10}, {x + 50, y + 2}, {x + 100, y + 6}, {x + 140, y - 8}, {x + 150, y - 20}}, 6,
               Argb(90, 222, 204, 168), false);
    }
    for (int i = 0; i < 30; ++i) {
        const double x = std::fmod(Hash(i, 3) * 190 + phase * 90, 190) + 5;
        const double y = 20 + Hash(i, 9) * 120 - 10 * std::sin(2 * kPi * phase + i);
        p.Circle(x, y, 1.5 + Hash(i, 5), Argb(150, 196, 174, 132), false);
    }
}

// A niche hollowed in the cave's rock wall: rough rock on every side, and in it an uneven hollow
// worn into the stone, dark under its overhanging lip, with a bare rock floor where things can
// stand. Nothing of it is built: no arch, no sill, no straight edge.
void Niche(Pen& p) {
    // The wall's rock, fading at the box's edges into the cave's own wall round it.
    p.Region(
        0, 0, 120, 100, [](double, double) { return true; },
        [](double x, double y) {
            const double n = 0.6 * ValueNoise(x / 11, y / 8) + 0.4 * ValueNoise(x / 3.5, y / 3.5);
            const double edge = std::hypot((x - 60) / 60, (y - 50) / 50);
            const int alpha = static_cast<int>(255 * std::clamp((1.05 - edge) / 0.3, 0.0, 1.0));
            const uint32_t stone = MixColor(Rgb(66, 60, 56), Rgb(132, 124, 114), 0.15 + 0.7 * n);
            return Argb(alpha, static_cast<int>((stone >> 16) & 0xFF), static_cast<int>((stone >> 8) & 0xFF),
                        static_cast<int>(stone & 0xFF));
        });
    // The hollow's rough edge: an uneven oval, its floor flattened where things stand.
    const auto reach = [](double x, double y) {
        return std::hypot((x - 60) / 42, (y - 50) / 32) + 0.16 * (ValueNoise(x / 7, y / 7) - 0.5);
    };
    const auto floorAt = [](double x) { return 70 + 2.5 * std::sin(x / 6) + 2 * std::sin(x / 2.3); };
    // Light on the lip over the hollow.
    p.Region(
        10, 10, 110, 60, [=](double x, double y) { return y < 52 && reach(x, y) >= 1 && reach(x, y) < 1.13; },
        [](double x, double y) {
            return MixColor(Rgb(128, 120, 108), Rgb(164, 156, 142), ValueNoise(x / 4, y / 4));
        });
    p.Region(
        10, 10, 110, 90, [=](double x, double y) { return reach(x, y) < 1; },
        [=](double x, double y) {
            if (y >= floorAt(x))
                return MixColor(Rgb(92, 84, 76), Rgb(150, 140, 126), 0.3 + 0.5 * ValueNoise(x / 5, y / 3));
            // Darkest under the overhang, the back of the hollow a little lit.
            const double depth = std::clamp((y - 18) / 52, 0.0, 1.0);
            return MixColor(Rgb(10, 8, 8), Rgb(54, 46, 40),
                            0.1 + 0.7 * depth + 0.2 * ValueNoise(x / 6, y / 6));
        });
    // Cracks in the wall round it.
    for (const auto& crack : std::vector<std::vector<Point>>{
             {{14, 24}, {20, 32}, {16, 42}}, {{102, 20}, {98, 12}, {104, 6}}, {{34, 90}, {42, 86}, {48, 92}}})
        p.Path(crack, 1.4, Rgb(52, 46, 42), false);
}

// A whole coconut: a brown husk full of fibres, its three eyes at the top.
void Coconut(Pen& p) {
    p.Circle(50, 52, 44, [](double x, double y) {
        const double fibre = 0.5 + 0.5 * std::sin((x * 0.7 + y * 1.3) + 3 * ValueNoise(x / 7, y / 7));
        return MixColor(Rgb(128, 82, 44), Rgb(84, 50, 24), 0.6 * fibre);
    });
    for (int i = 0; i < 9; ++i) {
        const double a = -2.6 + i * 0.55;
        p.Line({50 + 30 * std::cos(a), 52 + 30 * std::sin(a)},
               {50 + 44 * std::cos(a + 0.12), 52 + 44 * std::sin(a + 0.12)}, 1.3, Rgb(176, 128, 76), false);
    }
    for (const Point eye : {Point{40, 28}, Point{58, 28}, Point{49, 40}})
        p.Circle(eye.x, eye.y, 4.5, Rgb(44, 26, 14), false);
}

// Beads lying loose, none on a thread: round beads of several colours, each with its hole.
void LooseBeads(Pen& p) {
    const uint32_t colours[] = {Rgb(200, 40, 50), Rgb(40, 110, 200), Rgb(222, 176, 70), Rgb(60, 160, 90),
                                Rgb(240, 236, 226)};
    const Point at[] = {{14, 50}, {30, 30},  {42, 56}, {58, 36}, {72, 58},  {84, 26},
                        {96, 50}, {108, 32}, {22, 12}, {64, 12}, {108, 60}, {46, 18}};
    for (int i = 0; i < 12; ++i) {
        const Point b = at[i];
        p.Circle(b.x, b.y, 8, Rounded(colours[i % 5], b.x - 8, b.x + 8));
        p.Circle(b.x + 1, b.y + 1, 2.6, Rgb(40, 30, 24), false);
        p.Circle(b.x - 3, b.y - 3.5, 1.6, Rgb(255, 255, 255), false);
    }
}

// A jar of jam with a cloth tied over its mouth by a cord, the cloth's corners hanging down.
void CoveredJam(Pen& p) {
    p.Vessel(
        45, 30, 76, 38, [](double t) { return t < 0.1 ? 28 : 36 - 4 * t; },
        [](double x, double y) {
            const uint32_t glass = MixColor(Rgb(170, 30, 50), Rgb(110, 16, 30), (y - 30) / 76);
            return std::abs(x - 30) < 4 ? MixColor(glass, Rgb(255, 220, 220), 0.5) : glass;
        });
    const uint32_t check1 = Rgb(226, 60, 56), check2 = Rgb(246, 236, 222);
    Paint checks = [=](double x, double y) {
        return (static_cast<int>(std::floor(x / 7)) + static_cast<int>(std::floor(y / 7))) % 2 ? check1
                                                                                               : check2;
    };
    p.Poly({{12, 34}, {4, 56}, {20, 42}, {45, 46}, {70, 42}, {86, 56}, {78, 34}}, checks);
    p.Ellipse(45, 26, 36, 14, checks);
    p.Line({12, 36}, {78, 36}, 3, kCordBrown);
    p.Line({66, 38}, {74, 54}, 2, kCordBrown, false);
    p.Line({70, 38}, {80, 50}, 2, kCordBrown, false);
}

// A fish baked golden brown with dark marks from the fire; the spiced one is strewn with herbs,
// pepper and salt.
void BakedFishWith(Pen& p, bool spiced) {
    const uint32_t crust = Rgb(204, 138, 62);
    const uint32_t crustDark = Rgb(140, 82, 32);
    p.Poly({{118, 40}, {146, 14}, {140, 40}, {146, 66}}, crustDark);
    p.Region(
        4, 12, 124, 68, [](double x, double y) { return std::hypot((x - 64) / 60, (y - 40) / 26) <= 1; },
        [=](double x, double y) { return MixColor(crust, crustDark, std::clamp((y - 28) / 40, 0.0, 1.0)); });
    for (int i = 0; i < 5; ++i) {
        const double x = 34 + i * 16;
        p.Line({x, 20}, {x - 10, 58}, 3.2, Rgb(70, 36, 14), false);
    }
    p.Arc(30, 40, 18, 2, -1.1, 1.1, crustDark, false);
    p.Circle(18, 34, 4.5, Rgb(236, 230, 214), false);
    p.Circle(18, 34, 1.8, Rgb(60, 40, 30), false);
    if (!spiced) return;
    for (int i = 0; i < 5; ++i)
        p.Leaf(40 + i * 15, 30 + (i % 2) * 12, 12, 6, 0.4 + i * 0.7, Rgb(60, 140, 56));
    for (int i = 0; i < 14; ++i) {
        const double x = 30 + std::fmod(i * 37.0, 80), y = 24 + std::fmod(i * 23.0, 32);
        p.Circle(x, y, 1.6, i % 2 ? Rgb(30, 26, 22) : Rgb(250, 250, 246), false);
    }
}

// An axe gone blunt: a rust-eaten head whose edge is dull and chipped, with no shine on it.
void BluntAxe(Pen& p) {
    p.Line({4, 40}, {138, 40}, 11, Grain(kWood, kWoodDark));
    std::vector<Point> head = {{116, 46}, {136, 46}, {143, 36}, {139, 31}, {147, 22},
                               {141, 17}, {146, 8},  {140, 2},  {106, 2},  {100, 6}};
    p.Poly(head, [](double x, double y) {
        const double rust = ValueNoise(x / 6, y / 6);
        return rust > 0.55 ? MixColor(kRust, kRustDark, rust - 0.55)
                           : MixColor(kMetalDark, kMetal, 0.4 * rust);
    });
    p.Line({108, 4}, {138, 4}, 2, kRustDark, false);
    p.Rect(114, 34, 24, 14, kRustDark);
}

// A leather quiver: a long round tube leaning a little, a stitched collar round its open mouth, a
// capped foot and a carrying strap looping out from its side. `arrows` stand their feathered ends out
// of the mouth; without them the mouth shows the dark hollow inside.
void LeatherQuiver(Pen& p, bool arrows) {
    // The mouth lies low enough in the box for the arrows' feathers to stand above it.
    const double mouth = 40, foot = 154;
    auto axis = [=](double y) { return 56 - 12 * (y - mouth) / (foot - mouth); };
    auto half = [=](double y) { return 19 - 3 * (y - mouth) / (foot - mouth); };
    // The strap behind the tube first, so that the tube hides where it is sewn on.
    // A long, loose carrying strap from the collar down to the foot, not a mug's handle.
    p.Path({{62, 50}, {88, 58}, {98, 100}, {92, 138}, {60, 150}}, 5, Grain(kLeather, kLeatherDark));
    p.Rect(92, 70, 10, 10, kBronzeLight);
    p.Rect(94.5, 72.5, 5, 5, kLeatherDark, false);
    // Lit from the left, the tube is round: light down its left side, dark at its edges.
    p.Region(
        20, mouth, 80, foot, [&](double x, double y) { return std::abs(x - axis(y)) <= half(y); },
        [&](double x, double y) {
            const double u = (x - axis(y)) / half(y);
            const double dark = std::clamp(0.15 + 0.7 * (u + 0.35) * (u + 0.35), 0.0, 1.0);
            return MixColor(MixColor(Rgb(176, 116, 66), kLeatherDark, dark), kLeatherDark,
                            0.25 * ValueNoise(x / 7, y / 7));
        });
    p.Ellipse(axis(foot), foot, half(foot), 4, kLeatherDark);
    // The capped foot and the stitched collar.
    p.Region(
        20, foot - 14, 80, foot + 1,
        [&](double x, double y) { return std::abs(x - axis(y)) <= half(y) + 1.5; },
        [](double, double) { return Rgb(96, 58, 30); });
    p.Region(
        20, mouth, 80, mouth + 13, [&](double x, double y) { return std::abs(x - axis(y)) <= half(y) + 1.5; },
        [&](double x, double y) {
            return MixColor(Rgb(196, 146, 92), Rgb(120, 78, 40), std::abs(x - axis(y)) / (half(y) + 1.5));
        });
    for (double y = mouth + 17; y < foot - 20; y += 7) {
        const double x = axis(y) + 0.55 * half(y);
        p.Line({x, y}, {x - 0.6, y + 3.5}, 1.4, Rgb(230, 200, 150), false);
    }
    p.Ellipse(56, mouth, 20.5, 7, Rgb(196, 146, 92));
    p.Ellipse(56, mouth + 0.5, 16, 5, Rgb(30, 18, 10), false);
    if (!arrows) return;
    // The arrows stand out of the mouth, their feathers up.
    const uint32_t fletch[] = {Rgb(226, 224, 212), Rgb(196, 58, 48), Rgb(226, 224, 212)};
    for (int i = 0; i < 3; ++i) {
        const double x = 46 + i * 10;
        const Point tip{x + 4 - i * 2, 8};
        p.Line({x, mouth + 2}, tip, 3, kWood);
        p.Poly({{tip.x, tip.y}, {tip.x - 6, tip.y - 4}, {tip.x - 4, tip.y + 12}, {tip.x, tip.y + 14}},
               fletch[i]);
        p.Poly({{tip.x, tip.y}, {tip.x + 6, tip.y - 4}, {tip.x + 4, tip.y + 12}, {tip.x, tip.y + 14}},
               fletch[(i + 1) % 3]);
    }
}

// A short piece cut from a rope: a twisted length, frayed at both ends.
void RopePiece(Pen& p) {
    Paint twist = [](double x, double y) {
        return MixColor(Rgb(120, 84, 40), Rgb(214, 176, 110), 0.5 + 0.5 * std::sin((x + y) / 2.2));
    };
    p.Path({{14, 30}, {40, 22}, {70, 26}, {96, 20}, {106, 22}}, 10, twist);
    for (const auto& [end, dx] : std::vector<std::pair<Point, double>>{{{14, 30}, -1.0}, {{106, 22}, 1.0}})
        for (int i = -2; i <= 2; ++i)
            p.Line(end, {end.x + dx * 10, end.y + i * 3.5}, 1.6, Rgb(200, 164, 100), false);
}

// An open sack holding leaves: `fill` 0..1 from a few leaves at the bottom to a heap over the rim.
void LeafSack(Pen& p, double fill) {
    // A sack with little in it slumps low; a full one stands tall and round.
    const double rim = 78 - 50 * fill;
    const double belly = 36 + 14 * fill;
    p.Region(
        4, rim, 106, 118,
        [=](double x, double y) {
            const double t = (y - rim) / (118 - rim);
            const double half =
                26 + (belly - 26) * std::sin(std::min(1.0, t * 1.4) * kPi / 2) - 6 * std::pow(t, 6);
            return std::abs(x - 55) <= half;
        },
        [](double x, double y) {
            const double weave = 0.5 + 0.25 * std::sin(x * 1.6) + 0.25 * std::sin(y * 1.6);
            return MixColor(kSackClothDark, kSackCloth, 0.5 * weave + 0.5 * ValueNoise(x / 14, y / 14));
        });
    for (double x : {40.0, 56.0, 70.0})
        p.Line({x, rim + 8}, {x + 3, rim + 8 + 30 * (1 - fill)}, 1.6, kSackClothDark, false);
    p.Ellipse(55, rim, 27, 7, Rgb(60, 42, 22));
    const uint32_t autumn[] = {Rgb(214, 96, 34), Rgb(226, 176, 48), Rgb(176, 52, 30), Rgb(200, 130, 40)};
    const int leaves = 2 + static_cast<int>(fill * 10);
    for (int i = 0; i < leaves; ++i) {
        const double x = 55 + (i % 2 ? 1 : -1) * (4 + std::fmod(i * 7.0, 20));
        const double y = rim - 2 - fill * std::fmod(i * 11.0, 16);
        const double a = -1.2 + std::fmod(i * 0.9, 2.4);
        p.Leaf(x, y, 20, 11, a, autumn[i % 4]);
        p.Line({x - 8 * std::cos(a), y - 8 * std::sin(a)}, {x + 8 * std::cos(a), y + 8 * std::sin(a)}, 1,
               Rgb(110, 50, 20), false);
    }
    p.Line({28, rim + 3}, {82, rim + 3}, 4, Rgb(110, 70, 36));
}

// One leaf of the altar's tall double door: upright planks in a bronze-bound frame, two sunk panels,
// a ring handle, and its half of the lock at the edge where the leaves meet. Shut, the two halves
// make one lock plate across the seam; slid apart, each leaf takes its half away.
// The leaf lies at (dx, dy) of its picture, the rest clear: the story slides each leaf by its
// picture's middle, so the clear margin sets where the leaf comes to rest beside the doorway.
void AltarDoorLeaf(Pen& p, bool left, double dx, double dy) {
    auto at = [dx, dy](double x, double y) { return Point{x + dx, y + dy}; };
    const double seam = left ? 58 : 0;
    p.Rect(dx, dy, 58, 147, Grain(Rgb(128, 70, 40), Rgb(84, 42, 22), true));
    for (double x = 12; x < 58; x += 12)
        p.Line(at(x, 4), at(x, 143), 1.2, Rgb(60, 30, 14), false);
    // The frame of the leaf and its two sunk panels.
    for (double y : {4.0, 143.0})
        p.Rect(dx, dy + y - 4, 58, 8, Rounded(kBronzeLight, dx, dx + 58));
    for (double x : {4.0, 54.0})
        p.Rect(dx + x - 4, dy, 8, 147, Rounded(kBronzeLight, dx + x - 4, dx + x + 4));
    for (const auto& [y0, y1] : {std::pair{16.0, 58.0}, std::pair{94.0, 132.0}}) {
        p.Rect(dx + 13, dy + y0, 32, y1 - y0, Rgb(70, 34, 16));
        p.Rect(dx + 16, dy + y0 + 3, 26, y1 - y0 - 6, Grain(Rgb(120, 64, 36), Rgb(84, 42, 22), true), false);
    }
    const double plate = left ? seam - 12 : seam;
    p.Rect(dx + plate, dy + 62, 12, 28, Rounded(kBronzeLight, dx + plate, dx + plate + 12));
    // The keyhole straddles the seam.
    p.Circle(dx + seam, dy + 70, 3.5, Rgb(24, 16, 10), false);
    p.Poly({at(seam - 2, 71), at(seam + 2, 71), at(seam + 3, 82), at(seam - 3, 82)}, Rgb(24, 16, 10), false);
    const double ring = left ? seam - 20 : seam + 20;
    p.Circle(dx + ring, dy + 72, 3, kBronzeDeep);
    p.Ring(dx + ring, dy + 80, 6, 2.5, kBronzeDeep);
}

// The doorway the altar's doors close, taller than wide: stone jambs and a deep lintel with a
// carved sun, and inside, the inner shrine lit gold.
void AltarDoorway(Pen& p) {
    p.Region(
        14, 36, 138, 190, [](double, double) { return true; },
        [](double x, double y) {
            const double d = std::hypot((x - 76) / 62, (y - 110) / 80);
            return MixColor(Rgb(255, 240, 180), Rgb(196, 120, 40), std::clamp(d, 0.0, 1.0));
        });
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        p.Line({76 + 14 * std::cos(a), 110 + 14 * std::sin(a)},
               {76 + 28 * std::cos(a), 110 + 28 * std::sin(a)}, 3, Rgb(255, 250, 220), false);
    }
    p.Circle(76, 110, 11, Rgb(255, 252, 232), false);
    Paint stone = [](double x, double y) {
        return MixColor(Rgb(214, 196, 156), Rgb(168, 150, 112), 0.5 * ValueNoise(x / 10, y / 10));
    };
    p.Rect(0, 30, 16, 160, stone);
    p.Rect(136, 30, 16, 160, stone);
    p.Rect(0, 0, 152, 38, stone);
    p.Line({0, 38}, {152, 38}, 2, Rgb(140, 122, 90), false);
    // The lintel's carved sun.
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        p.Line({76 + 9 * std::cos(a), 19 + 9 * std::sin(a)}, {76 + 15 * std::cos(a), 19 + 15 * std::sin(a)},
               2.5, kBronzeDeep, false);
    }
    p.Circle(76, 19, 7, kBronzeLight);
}

} // namespace early_looks

const std::vector<PaintedLook>& EarlyLooks() {
    using namespace early_looks;
    using M = CellMotion;
    static const std::vector<PaintedLook> looks = {
        {Look::Blinds, {120, 120, false, M::Sway}, Blinds},
        {Look::SternCabin, {130, 120, false, M::Bob}, SternCabin},
        {Look::Hatch, {110, 80, false, M::Bob}, Hatch},
        {Look::OpenHatch, {110, 80, false, M::Bob}, OpenHatch},
        {Look::WindDust, {200, 160, false, M::Bob}, WindDust},
        {Look::Niche, {120, 100, false, M::Bob}, Niche},
        {Look::Coconut, {100, 100, false, M::Bob}, Coconut},
        {Look::LooseBeads, {120, 70, false, M::Bob}, LooseBeads},
        {Look::CoveredJam, {90, 110, false, M::Bob}, CoveredJam},
        {Look::BakedFish, {150, 80, true, M::Bob}, [](Pen& p) { BakedFishWith(p, false); }},
        {Look::SpicedFish, {150, 80, true, M::Bob}, [](Pen& p) { BakedFishWith(p, true); }},
        {Look::BluntAxe, {150, 60, true, M::Bob}, BluntAxe},
        {Look::EmptyQuiver, {100, 160, false, M::Bob}, [](Pen& p) { LeatherQuiver(p, false); }},
        {Look::Quiver, {100, 160, false, M::Bob}, [](Pen& p) { LeatherQuiver(p, true); }},
        {Look::RopePiece, {120, 50, true, M::Bob}, RopePiece},
        {Look::SackFewLeaves, {110, 120, false, M::Bob}, [](Pen& p) { LeafSack(p, 0); }},
        {Look::SackHalfLeaves, {110, 120, false, M::Bob}, [](Pen& p) { LeafSack(p, 0.5); }},
        {Look::SackFullLeaves, {110, 120, false, M::Bob}, [](Pen& p) { LeafSack(p, 1); }},
        // Clear above and outside each leaf: slid open, the left leaf rests against the wall left of the
        // doorway, the right one right of it, both at the height they stood shut.
        {Look::AltarDoorLeft, {254, 294, false, M::Bob}, [](Pen& p) { AltarDoorLeaf(p, true, 196, 147); }},
        {Look::AltarDoorRight, {66, 294, false, M::Bob}, [](Pen& p) { AltarDoorLeaf(p, false, 0, 147); }},
        {Look::AltarDoorway, {152, 190, false, M::Bob}, AltarDoorway},
    };
    return looks;
}

} // namespace contentgen::episodes
