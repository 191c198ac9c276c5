// Our own drawings of the workshop's, the cellar's and the vineyard's things the picture library has
// no picture of (a barrel, a stove, a still's coil, a wine press...), each in its own design box.
#include "tools/content/EpisodeLooks.h"

#include "tools/content/Painting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace contentgen::episodes {

namespace {

const uint32_t kCopper = Rgb(204, 116, 60);
const uint32_t kCopperDark = Rgb(130, 62, 28);
const uint32_t kHoop = Rgb(70, 66, 64);
const uint32_t kBrick = Rgb(170, 84, 56);
const uint32_t kBrickDark = Rgb(106, 46, 30);
const uint32_t kJuice = Rgb(110, 30, 86);
const uint32_t kHoney = Rgb(236, 170, 40);
const uint32_t kBurlap = Rgb(186, 150, 98);
const uint32_t kBurlapDark = Rgb(130, 100, 60);
const uint32_t kFoam = Rgb(236, 248, 255);

// A barrel standing up: bulging staves, iron hoops near both ends and round its belly.
void BarrelAt(Pen& p, double cx, double top, double height, double widest) {
    p.Region(
        cx - widest, top, cx + widest, top + height,
        [=](double x, double y) {
            const double t = (y - top) / height;
            return std::abs(x - cx) <= widest * (0.8 + 0.2 * std::sin(t * kPi));
        },
        [=](double x, double y) {
            const double stave = std::fmod(std::abs(x - cx + widest) / (widest / 3.5), 1.0);
            const uint32_t wood = MixColor(kWood, kWoodDark, 0.25 + 0.5 * std::abs(x - cx) / widest);
            return stave < 0.08 ? kWoodDark : MixColor(wood, kWoodDark, 0.15 * ValueNoise(x / 3, y / 20));
        });
    for (double t : {0.12, 0.5, 0.88}) {
        const double half = widest * (0.8 + 0.2 * std::sin(t * kPi));
        p.Rect(cx - half, top + t * height - 3, 2 * half, 6, kHoop, false);
    }
    p.Ellipse(cx, top + 2, widest * 0.8, 5, kWoodDark, false);
}

void Barrel(Pen& p) {
    BarrelAt(p, 50, 4, 116, 44);
}

// Casks lying on their sides, two below and one on top, their round ends toward us.
void CaskEnd(Pen& p, double cx, double cy, double r) {
    p.Circle(cx, cy, r, Grain(kWood, kWoodDark));
    p.Ring(cx, cy, r, 5, kHoop, false);
    p.Ring(cx, cy, r * 0.62, 2, kWoodDark, false);
    p.Line({cx - r * 0.7, cy}, {cx + r * 0.7, cy}, 1.5, kWoodDark, false);
    p.Circle(cx, cy + r * 0.45, 4, kWoodDark, false);
}

void Casks(Pen& p) {
    CaskEnd(p, 40, 82, 36);
    CaskEnd(p, 110, 82, 36);
    CaskEnd(p, 75, 38, 34);
}

// A clay stove with a round belly, a fire mouth glowing under it and a short chimney.
void Stove(Pen& p) {
    p.Rect(84, 4, 22, 40, kBrickDark);
    p.RoundRect(10, 30, 110, 100, 26, [](double x, double y) {
        const bool joint =
            std::fmod(y, 14) < 1.5 || std::fmod(x + (static_cast<int>(y / 14) % 2) * 12, 24) < 1.5;
        return joint ? kBrickDark : MixColor(kBrick, kBrickDark, 0.3 * ValueNoise(x / 8, y / 8));
    });
    p.Rect(4, 126, 122, 10, kBrickDark);
    p.Region(
        36, 70, 94, 122,
        [](double x, double y) {
            return y >= 96 ? std::abs(x - 65) <= 29 : std::hypot(x - 65, y - 96) <= 29;
        },
        Rgb(30, 18, 12));
    // Embers almost out, grey in the ash with a last dark red core: nothing glows until they are
    // fanned, and the fire it burns with then is drawn over it.
    p.Ellipse(65, 118, 26, 5, Rgb(70, 62, 58), false);
    for (const Point& coal : std::vector<Point>{{50, 114}, {62, 116}, {74, 113}, {84, 116}, {57, 111}})
        p.Ellipse(coal.x, coal.y, 5, 3, Rgb(58, 50, 46), false);
    p.Ellipse(68, 114, 3, 2, Rgb(96, 34, 22), false);
}

// Shelves of boards between two uprights, with jars and a bundle on them.
void Shelves(Pen& p) {
    p.Rect(4, 2, 10, 146, Grain(kWood, kWoodDark, true));
    p.Rect(96, 2, 10, 146, Grain(kWood, kWoodDark, true));
    for (double y : {30.0, 76.0, 122.0})
        p.Rect(0, y, 110, 9, Grain(kWood, kWoodDark));
    p.Vessel(
        34, 6, 24, 12, [](double t) { return 8 + 4 * std::sin(t * kPi); }, Rounded(kClay, 22, 46));
    p.Vessel(
        70, 10, 20, 10, [](double t) { return 9; }, Rounded(Rgb(120, 150, 170), 61, 79));
    p.RoundRect(22, 56, 30, 20, 4, kParchment);
    p.Vessel(
        76, 48, 28, 14, [](double t) { return 6 + 7 * std::sin(t * kPi); }, Rounded(kClay, 62, 90));
    p.Circle(34, 110, 12, Rounded(kCopper, 22, 46));
    p.Rect(60, 100, 30, 22, Grain(kWood, kWoodDark));
}

// A copper pipe wound into a spiral, its two ends standing out.
void Coil(Pen& p) {
    std::vector<Point> turns;
    for (double a = 0; a <= 5 * 2 * kPi; a += 0.15)
        turns.push_back({55 + 36 * std::sin(a), 24 + 16 * a / (2 * kPi) + 7 * std::cos(a)});
    p.Path({{20, 4}, {55, 4}, turns.front()}, 9, Rounded(kCopper, 15, 60));
    p.Path(turns, 8, Rounded(kCopper, 19, 91));
    p.Path({turns.back(), {100, 124}}, 9, Rounded(kCopper, 55, 100));
}

// A bent length of copper pipe: a piece of a coil.
void Pipe(Pen& p) {
    p.Path({{8, 74}, {40, 74}, {70, 66}, {92, 44}, {104, 14}}, 13, Rounded(kCopper, 8, 104));
    p.Path({{14, 70}, {40, 70}, {66, 62}, {86, 42}}, 2, Rgb(240, 190, 140), false);
    p.Ellipse(8, 74, 4, 7, kCopperDark, false);
    p.Ellipse(104, 14, 7, 4, kCopperDark, false);
}

// A wine press: a slatted tub on a trough, the screw and its beam standing over it.
void WinePress(Pen& p) {
    p.Rect(14, 120, 92, 16, Grain(kWood, kWoodDark));
    p.Rect(100, 124, 18, 8, kWoodDark);
    p.Rect(24, 70, 72, 52, [](double x, double) {
        return std::fmod(x - 24, 12) < 2 ? kWoodDark : MixColor(kWood, kWoodDark, 0.2);
    });
    p.Rect(22, 78, 76, 5, kHoop, false);
    p.Rect(22, 108, 76, 5, kHoop, false);
    p.Rect(14, 10, 10, 112, Grain(kWood, kWoodDark, true));
    p.Rect(96, 10, 10, 112, Grain(kWood, kWoodDark, true));
    p.Rect(8, 6, 104, 14, Grain(kWood, kWoodDark));
    for (double y = 22; y < 62; y += 8)
        p.Line({52, y}, {68, y + 5}, 5, kMetalDark);
    p.Rect(28, 60, 64, 10, Grain(kWood, kWoodDark));
    for (double x : {40.0, 56.0, 74.0})
        p.Circle(x, 66, 5, Rgb(90, 40, 90), false);
}

// A copper ladle: a deep round bowl on a long handle with a hook at its end.
void Ladle(Pen& p) {
    p.Line({6, 30}, {104, 30}, 7, Rounded(kCopper, 6, 104));
    p.Arc(10, 24, 6, 4, kPi / 2, 3 * kPi / 2, kCopperDark);
    p.Region(
        100, 8, 150, 56, [](double x, double y) { return std::hypot(x - 124, y - 30) <= 24 && y >= 24; },
        Rounded(kCopper, 100, 148));
    p.Ellipse(124, 26, 24, 6, kCopperDark);
}

// A cork: a short cylinder seen a little from above, pale and pitted.
void Cork(Pen& p) {
    const auto corkColour = [](double x, double y) {
        return MixColor(Rgb(214, 176, 120), Rgb(150, 110, 64), 0.6 * ValueNoise(x / 3, y / 3));
    };
    p.Poly({{14, 24}, {66, 24}, {62, 70}, {18, 70}}, corkColour);
    p.Ellipse(40, 70, 22, 7, corkColour);
    p.Ellipse(40, 24, 26, 9, [](double x, double y) {
        return MixColor(Rgb(230, 198, 146), Rgb(170, 126, 76), 0.5 * ValueNoise(x / 3, y / 3));
    });
}

// Smith's tongs: two long iron arms crossed at a rivet, their jaws gripping.
void Tongs(Pen& p) {
    p.Path({{4, 12}, {80, 22}, {120, 30}, {146, 22}}, 7, Rounded(kMetalDark, 0, 150));
    p.Path({{4, 40}, {80, 28}, {120, 22}, {146, 30}}, 7, Rounded(kMetal, 0, 150));
    p.Circle(80, 25, 6, kMetalDark);
}

// A fishing float: a red and white spindle with a stem on top and a bottom eye.
void Float(Pen& p) {
    p.Line({30, 4}, {30, 30}, 4, Rgb(40, 40, 40));
    p.Region(
        10, 24, 50, 110,
        [](double x, double y) { return std::abs(x - 30) <= 20 * std::sin((y - 24) / 86 * kPi); },
        [](double x, double y) {
            return y < 58 ? Rgb(220, 40, 36)
                          : MixColor(Rgb(250, 250, 240), Rgb(190, 190, 180), std::abs(x - 30) / 20);
        });
    p.Ring(30, 114, 4, 2, Rgb(40, 40, 40), false);
}

// Half an apple lying with its white flesh and pips up, the red peel round its rim.
void AppleHalf(Pen& p) {
    const double cx = 40, cy = 40;
    p.Ellipse(cx, cy, 32, 30, Rgb(196, 30, 36));
    p.Ellipse(cx, cy, 27, 25, Rgb(250, 236, 196), false);
    p.Ellipse(cx, cy, 9, 11, Rgb(232, 210, 160), false);
    p.Leaf(cx - 3, cy, 6, 3, kPi / 2, Rgb(90, 50, 20), false);
    p.Leaf(cx + 3, cy, 6, 3, kPi / 2, Rgb(90, 50, 20), false);
}

// A pruning hook: a wooden grip and a short blade that curls into a hook at its tip.
void Billhook(Pen& p) {
    p.Line({4, 40}, {62, 40}, 13, Grain(kWood, kWoodDark));
    p.Rect(60, 33, 8, 14, kMetalDark);
    p.Poly({{66, 34}, {124, 30}, {142, 20}, {148, 30}, {134, 44}, {66, 46}}, Rounded(kMetal, 66, 148));
    p.Arc(132, 22, 12, 6, -kPi, -kPi / 4, kMetal);
}

// A watering can of tin: a round body, a long spout with a rose, a handle over the top.
void WateringCan(Pen& p) {
    p.Line({86, 56}, {134, 20}, 7, Rounded(kMetal, 86, 134));
    p.Ellipse(134, 18, 6, 9, kMetalDark);
    p.Arc(44, 40, 30, 6, -kPi, 0, kMetalDark);
    p.RoundRect(14, 34, 72, 62, 12, Rounded(kMetal, 14, 86));
    p.Rect(14, 44, 72, 4, kMetalDark, false);
}

// A mug brimming with golden honey that runs down its side.
void HoneyMug(Pen& p) {
    p.Arc(78, 50, 18, 6, -kPi / 2, kPi / 2, kClayDark);
    p.RoundRect(12, 20, 66, 72, 8, Rounded(Rgb(90, 120, 160), 12, 78));
    p.Ellipse(45, 20, 33, 8, kHoney);
    p.Path({{24, 20}, {22, 40}, {24, 52}}, 7, kHoney, false);
    p.Circle(24, 56, 5, kHoney, false);
}

// A bronze bowl on three feet with incense smoke curling up from it.
void Incense(Pen& p) {
    const double sway = std::sin(p.phase() * 2 * kPi) * 4;
    p.Path({{45, 80}, {38 + sway, 60}, {52 - sway, 40}, {40 + sway, 18}, {48, 4}}, 6, Rgb(214, 214, 220),
           false);
    p.Line({26, 110}, {18, 128}, 5, kMetalDark);
    p.Line({64, 110}, {72, 128}, 5, kMetalDark);
    p.Region(
        10, 84, 80, 116,
        [](double x, double y) { return std::hypot((x - 45) / 35, (y - 84) / 30) <= 1 && y >= 84; },
        Rounded(Rgb(196, 140, 64), 10, 80));
    p.Ellipse(45, 86, 35, 6, Rgb(128, 84, 34));
    p.Circle(45, 84, 4, Rgb(240, 120, 40), false);
}

// A Greek ship: a long dark hull rising to a curled stern, a bronze ram at the bow, a row of oars and
// one square sail on its mast; `holed`, with a gaping hole in its hull and its mast bare.
void ShipWith(Pen& p, bool holed) {
    for (int i = 0; i < 7; ++i) {
        const double x = 44 + i * 16;
        p.Line({x, 80}, {x - 10, 104}, 3, kWoodDark);
    }
    p.Poly({{8, 60}, {22, 84}, {150, 84}, {168, 66}, {178, 72}, {162, 60}},
           Grain(Rgb(80, 50, 30), Rgb(50, 30, 18)));
    p.Arc(18, 48, 12, 5, kPi / 2, 3 * kPi / 2, Rgb(80, 50, 30));
    p.Line({168, 66}, {180, 74}, 5, Rgb(196, 140, 64));
    p.Circle(150, 70, 4, kParchment);
    p.Circle(150, 70, 2, Rgb(30, 30, 60), false);
    p.Line({90, 60}, {90, 6}, 4, kWoodDark);
    p.Line({60, 10}, {120, 10}, 3, kWoodDark);
    if (holed) {
        p.Poly({{70, 64}, {84, 60}, {100, 66}, {96, 80}, {76, 82}}, Rgb(20, 14, 10), false);
        return;
    }
    p.Poly({{62, 12}, {118, 12}, {114, 52}, {66, 52}}, [](double x, double) {
        return std::fmod(x - 62, 14) < 7 ? Rgb(240, 230, 206) : Rgb(190, 60, 44);
    });
}

void GreekShip(Pen& p) {
    ShipWith(p, false);
}

void HoledShip(Pen& p) {
    ShipWith(p, true);
}

// A cockleshell: a ribbed fan of a shell with a little hinge at its foot.
void Cockle(Pen& p) {
    p.Region(
        4, 4, 96, 84,
        [](double x, double y) { return std::hypot((x - 50) / 46, (y - 80) / 76) <= 1 && y <= 80; },
        [](double x, double y) {
            const double rib = std::fmod((std::atan2(80 - y, x - 50) + kPi) / kPi * 11, 1.0);
            return MixColor(Rgb(250, 222, 200), Rgb(212, 130, 110),
                            rib < 0.25 ? 0.8 : 0.2 + 0.3 * (80 - y) / 76);
        });
    p.Poly({{36, 78}, {64, 78}, {58, 92}, {42, 92}}, Rgb(212, 130, 110));
}

// Heavy sacking: a coarse brown cloth folded over on itself, its weave showing.
void Sacking(Pen& p) {
    const auto weave = [](double x, double y) {
        const bool thread = (static_cast<int>(x / 3) + static_cast<int>(y / 3)) % 2 == 0;
        return MixColor(thread ? kBurlap : kBurlapDark, kBurlapDark, 0.3 * ValueNoise(x / 10, y / 10));
    };
    p.Poly({{6, 30}, {130, 20}, {136, 78}, {10, 86}}, weave);
    p.Poly({{6, 30}, {130, 20}, {124, 46}, {14, 54}}, [](double x, double y) {
        const bool thread = (static_cast<int>(x / 3) + static_cast<int>(y / 3)) % 2 == 0;
        return thread ? Rgb(200, 166, 112) : kBurlap;
    });
    for (double x : {8.0, 134.0})
        for (double y = 0; y < 8; y += 4)
            p.Line({x, 80 + y}, {x + (x < 70 ? -4 : 4), 84 + y}, 1.5, kBurlapDark, false);
}

// A clay jug with a pinched mouth and a handle; with `juice`, brimming with dark grape juice; `cracked`,
// split by a crack from its mouth down.
void JugWith(Pen& p, bool juice, bool cracked = false) {
    p.Arc(62, 52, 22, 7, -kPi / 2, kPi / 2, kClayDark);
    p.Vessel(
        44, 10, 116, 38,
        [](double t) { return t < 0.2 ? 14 + 10 * t : 16 + 22 * std::sin((t - 0.1) / 0.9 * kPi); },
        Rounded(kClay, 6, 82));
    p.Ellipse(44, 12, 16, 5, juice ? kJuice : kClayDark);
    p.Poly({{28, 10}, {18, 4}, {26, 16}}, kClay);
    if (juice) p.Path({{22, 10}, {18, 24}, {20, 34}}, 5, kJuice, false);
    if (cracked) p.Path({{50, 14}, {44, 40}, {54, 62}, {42, 90}, {50, 110}}, 2.5, Rgb(40, 20, 10), false);
}

void CrackedJug(Pen& p) {
    JugWith(p, false, true);
}

void Jug(Pen& p) {
    JugWith(p, false);
}

void JuiceJug(Pen& p) {
    JugWith(p, true);
}

// An axe's iron head alone, the eye for a handle empty.
void AxeHead(Pen& p) {
    // The eye's block on the left, the top straight, the blade's curved edge on the right and its
    // beard hanging far below the eye.
    p.Poly({{4, 30},
            {60, 28},
            {92, 18},
            {97, 34},
            {99, 50},
            {97, 66},
            {91, 80},
            {82, 90},
            {66, 78},
            {50, 62},
            {36, 58},
            {4, 58}},
           Rounded(kMetal, 4, 99));
    p.Path({{92, 22}, {95, 36}, {96, 50}, {94, 66}, {88, 78}, {81, 86}}, 3, Rgb(240, 244, 250), false);
    p.Ellipse(20, 44, 8, 10, Rgb(30, 30, 30), false);
}

// A candle of wax on its dish, its wick black and unlit.
void Candle(Pen& p) {
    p.Ellipse(25, 118, 24, 8, kMetalDark);
    p.Rect(13, 30, 24, 88, Rounded(Rgb(244, 234, 206), 13, 37));
    p.Ellipse(25, 30, 12, 4, Rgb(226, 212, 176));
    p.Line({25, 30}, {26, 18}, 2, Rgb(30, 24, 20), false);
}

// Water falling over a rock lip in white-streaked sheets, foaming where it lands.
void Waterfall(Pen& p) {
    const double phase = p.phase();
    p.Rect(0, 0, 120, 16, Rgb(110, 104, 96));
    p.Region(
        14, 12, 106, 146, [](double x, double) { return x >= 14 && x <= 106; },
        [phase](double x, double y) {
            const double streak = std::sin(x * 0.7 + 3 * ValueNoise(x / 7, 0)) * 0.5 + 0.5;
            const double run = std::fmod(y / 40 - phase + ValueNoise(x / 5, 1), 1.0);
            return MixColor(Rgb(70, 140, 200), kFoam, 0.25 + 0.5 * streak * run);
        });
    for (double x = 10; x <= 110; x += 14)
        p.Circle(x, 146, 10, kFoam, false);
}

// A torch not yet lit: a wooden stick with its head wound in dark, dry rags.
void UnlitTorch(Pen& p) {
    // A stout handle ending in a big head of rags soaked black with pitch, bound with cord, dripping.
    p.Line({25, 52}, {25, 146}, 10, Grain(kWood, kWoodDark, true));
    p.Poly({{6, 20}, {14, 6}, {36, 6}, {44, 20}, {38, 62}, {12, 62}}, [](double x, double y) {
        return MixColor(Rgb(34, 28, 24), Rgb(70, 58, 46), ValueNoise(x / 5, y / 5));
    });
    for (double y : {22.0, 40.0, 56.0})
        p.Line({9, y}, {41, y - 4}, 3, Rgb(170, 140, 90), false);
    p.Circle(16, 68, 3, Rgb(34, 28, 24), false);
    p.Circle(33, 72, 3, Rgb(34, 28, 24), false);
}

// An iron torch holder on its wall plate, its ring empty.
void TorchHolder(Pen& p) {
    p.RoundRect(20, 70, 30, 66, 6, Rounded(kHoop, 20, 50));
    p.Circle(35, 80, 3, kMetalDark, false);
    p.Circle(35, 126, 3, kMetalDark, false);
    p.Path({{35, 100}, {52, 84}, {52, 50}}, 6, kHoop);
    p.Ring(40, 44, 16, 6, kHoop);
    p.Path({{24, 44}, {30, 30}, {50, 30}, {56, 44}}, 4, kHoop);
}

// A doorway with both leaves swung back against its jambs and light beyond.
void OpenDoor(Pen& p) {
    p.Rect(0, 0, 130, 150, Grain(Rgb(190, 170, 130), Rgb(140, 120, 90), true));
    p.Rect(
        24, 14, 82, 136,
        [](double, double y) { return MixColor(Rgb(250, 226, 150), Rgb(200, 150, 80), y / 150); }, false);
    p.Poly({{24, 14}, {4, 4}, {4, 150}, {24, 150}}, Grain(kWood, kWoodDark, true));
    p.Poly({{106, 14}, {126, 4}, {126, 150}, {106, 150}}, Grain(kWood, kWoodDark, true));
    p.Circle(10, 80, 3, Rgb(196, 140, 64), false);
    p.Circle(120, 80, 3, Rgb(196, 140, 64), false);
}

// A golden key whose bow is a sun with rays.
void SunKey(Pen& p) {
    const Paint gold = Rounded(Rgb(240, 196, 60), 0, 150);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        p.Line({34 + 18 * std::cos(a), 35 + 18 * std::sin(a)}, {34 + 32 * std::cos(a), 35 + 32 * std::sin(a)},
               6, Rgb(240, 196, 60));
    }
    p.Circle(34, 35, 20, gold);
    p.Circle(34, 35, 7, Rgb(150, 100, 20), false);
    p.Line({54, 35}, {144, 35}, 9, gold);
    p.Rect(112, 35, 10, 22, gold);
    p.Rect(130, 35, 10, 16, gold);
}

// A hollow in the stone the shape of a sun, rays and all, dark and empty.
void SunHollow(Pen& p) {
    p.RoundRect(2, 2, 96, 96, 10, Rgb(170, 160, 140));
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        p.Line({50 + 22 * std::cos(a), 50 + 22 * std::sin(a)}, {50 + 42 * std::cos(a), 50 + 42 * std::sin(a)},
               8, Rgb(50, 44, 38), false);
    }
    p.Circle(50, 50, 26, Rgb(50, 44, 38), false);
    p.Arc(50, 50, 26, 3, kPi, 1.5 * kPi, Rgb(30, 26, 22), false);
}

// A tree cut down and lying on its side: the trunk with its cut face to the left, branches at the top.
void FelledTree(Pen& p) {
    for (double x : {160.0, 176.0, 190.0})
        p.Leaf(x, 18, 30, 14, -0.6 + (x - 160) * 0.04, Rgb(70, 120, 50));
    p.Line({150, 30}, {186, 8}, 5, kWoodDark);
    p.Line({14, 34}, {186, 30}, 34, [](double x, double y) {
        return MixColor(Rgb(120, 92, 62), Rgb(80, 58, 38), 0.4 + 0.4 * std::sin(y * 0.9 + x * 0.05));
    });
    p.Ellipse(14, 34, 10, 17, Rgb(230, 200, 150));
    p.Ring(14, 34, 9, 1.5, Rgb(180, 140, 90), false);
    p.Ring(14, 34, 5, 1.5, Rgb(180, 140, 90), false);
}

// Urns lying broken: a cracked body on its side and sherds scattered round it.
void BrokenUrns(Pen& p) {
    const Paint clay = Rounded(kClay, 10, 130);
    p.Poly({{20, 40}, {60, 22}, {96, 30}, {112, 56}, {90, 84}, {70, 70}, {56, 88}, {24, 82}}, clay);
    p.Path({{60, 26}, {66, 50}, {58, 62}, {70, 70}}, 2, kClayDark, false);
    p.Ellipse(104, 42, 9, 14, kClayDark);
    p.Poly({{10, 96}, {30, 90}, {34, 106}}, clay);
    p.Poly({{70, 96}, {96, 92}, {90, 108}, {74, 106}}, clay);
    p.Poly({{110, 86}, {134, 80}, {128, 100}}, clay);
}

// A ruby: a red cut stone with its facets catching the light.
void Ruby(Pen& p) {
    p.Poly({{20, 36}, {36, 16}, {64, 16}, {80, 36}, {50, 88}}, Rgb(200, 20, 40));
    p.Poly({{36, 16}, {64, 16}, {56, 36}, {44, 36}}, Rgb(250, 110, 120), false);
    p.Poly({{20, 36}, {44, 36}, {50, 88}}, Rgb(150, 10, 30), false);
    p.Poly({{56, 36}, {80, 36}, {50, 88}}, Rgb(230, 40, 60), false);
    p.Line({20, 36}, {80, 36}, 1.5, Rgb(120, 0, 20), false);
}

// A film of dust: brownish grey smudges and specks, no cloud's soft billows.
void Dust(Pen& p) {
    p.Region(
        4, 4, 96, 96,
        [](double x, double y) {
            return ValueNoise(x / 14, y / 14) + 0.5 - std::hypot(x - 50, y - 50) / 60 > 0.35;
        },
        [](double x, double y) {
            const double speck = Hash(static_cast<int>(x), static_cast<int>(y));
            return speck > 0.85 ? Rgb(90, 80, 66)
                                : MixColor(Rgb(160, 146, 120), Rgb(120, 108, 88), ValueNoise(x / 4, y / 4));
        });
}

// The dark of an unlit room seen through a doorway: black at its heart, fading to its edges.
void Darkness(Pen& p) {
    p.Region(
        0, 0, 100, 140, [](double x, double y) { return y >= 50 || std::hypot(x - 50, y - 50) <= 50; },
        [](double x, double y) {
            const double edge = std::min({x, 100 - x, y, 140 - y}) / 30;
            return MixColor(Rgb(40, 36, 40), Rgb(6, 4, 8), std::min(1.0, edge));
        });
}

// A branch broken off a tree: a crooked bough with twigs and a few leaves.
void Branch(Pen& p) {
    p.Path({{4, 40}, {60, 34}, {110, 30}, {166, 22}}, 10, Grain(Rgb(120, 84, 50), Rgb(80, 54, 30)));
    p.Path({{60, 34}, {90, 10}, {104, 4}}, 5, Rgb(110, 78, 46));
    p.Path({{110, 30}, {136, 52}, {150, 56}}, 5, Rgb(110, 78, 46));
    for (const Point& leaf : std::vector<Point>{{104, 6}, {150, 56}, {166, 20}, {86, 14}})
        p.Leaf(leaf.x, leaf.y, 14, 6, 0.5, Rgb(90, 140, 60));
}

// Pliers: two curved handles, a rivet and short blunt jaws.
void Pliers(Pen& p) {
    p.Path({{4, 14}, {60, 24}, {88, 28}}, 9, Rgb(190, 40, 36));
    p.Path({{4, 46}, {60, 36}, {88, 32}}, 9, Rgb(190, 40, 36));
    p.Poly({{84, 22}, {134, 24}, {136, 30}, {84, 30}}, Rounded(kMetal, 84, 136));
    p.Poly({{84, 30}, {136, 30}, {134, 36}, {84, 38}}, Rounded(kMetalDark, 84, 136));
    p.Circle(86, 30, 7, kMetalDark);
}

// A dog's leather collar with a buckle and a little round tag.
void Collar(Pen& p) {
    p.Ring(55, 36, 32, 10, Rgb(170, 50, 40));
    p.Rect(78, 22, 14, 14, Rgb(210, 180, 80), false);
    p.Circle(55, 72, 8, Rgb(210, 180, 80));
}

// The first drops of wine falling from the still's spout into its cup.
void WineDrops(Pen& p) {
    const double fall = p.phase() * 30;
    for (int i = 0; i < 3; ++i) {
        const double y = std::fmod(10 + i * 26 + fall, 80);
        p.Leaf(30, y + 8, 8, 5, kPi / 2, kJuice);
    }
    p.Ellipse(30, 92, 22, 7, kJuice);
}

// A clay pitcher with a spout and a handle; with `water`, cold water brimming at its mouth.
void PitcherWith(Pen& p, bool water) {
    p.Arc(62, 56, 22, 7, -kPi / 2, kPi / 2, kClayDark);
    p.Vessel(
        44, 14, 104, 36, [](double t) { return 18 + 18 * std::sin(t * kPi * 0.8 + 0.2); },
        Rounded(kClay, 8, 80));
    p.Poly({{26, 16}, {10, 8}, {26, 26}}, kClay);
    p.Ellipse(44, 16, 18, 5, water ? Rgb(80, 150, 210) : kClayDark);
    if (water) p.Path({{14, 10}, {8, 22}, {10, 34}}, 4, Rgb(80, 150, 210), false);
}

void Pitcher(Pen& p) {
    PitcherWith(p, false);
}

void WaterPitcher(Pen& p) {
    PitcherWith(p, true);
}

// A bowstring off its bow: a taut twisted sinew string in a long shallow curve, a loop tied at each
// end to slip over the bow's tips, its middle wrapped where the arrow sits.
void Bowstring(Pen& p) {
    std::vector<Point> string;
    for (int i = 0; i <= 20; ++i) {
        const double t = i / 20.0;
        string.push_back({22 + 126 * t, 40 - 18 * std::sin(kPi * t)});
    }
    p.Path(string, 4, [](double x, double y) {
        return std::fmod(x + y, 6) < 3 ? Rgb(240, 230, 200) : Rgb(196, 176, 130);
    });
    p.Ring(13, 42, 10, 3.5, Rgb(232, 220, 190));
    p.Ring(157, 42, 10, 3.5, Rgb(232, 220, 190));
    p.Line({78, 22.5}, {92, 22.5}, 7, Rgb(120, 80, 44));
}

// A water skin: a bulging leather bag with a tied neck and a strap.
void WaterSkin(Pen& p) {
    p.Arc(55, 60, 46, 4, -kPi, 0, Rgb(90, 60, 34));
    p.Ellipse(55, 74, 42, 32, Rounded(Rgb(150, 96, 52), 13, 97));
    p.Poly({{40, 40}, {70, 40}, {64, 20}, {46, 20}}, Rgb(130, 84, 44));
    p.Rect(44, 14, 22, 8, Rgb(80, 54, 30));
    p.Path({{30, 80}, {54, 90}, {80, 78}}, 2, Rgb(110, 70, 36), false);
}

// A hank of thin cord wound in loops, one end hanging loose.
void Cord(Pen& p) {
    for (int i = 0; i < 5; ++i)
        p.Ring(50 + (i - 2) * 3, 42 + (i - 2) * 2, 30 - i, 3, Rgb(196, 172, 120), false);
    p.Ring(50, 42, 32, 1.5, Rgb(120, 96, 60), false);
    p.Path({{74, 62}, {84, 78}, {96, 84}}, 3, Rgb(196, 172, 120));
}

// A fountain: a stone basin on a foot, a jet rising from its middle and falling back in drops.
void Fountain(Pen& p) {
    const double lift = std::sin(p.phase() * 2 * kPi) * 3;
    p.Rect(60, 96, 30, 20, Rgb(180, 172, 156));
    p.Region(
        10, 64, 140, 100,
        [](double x, double y) { return std::hypot((x - 75) / 65, (y - 64) / 34) <= 1 && y >= 64; },
        Rounded(Rgb(200, 192, 176), 10, 140));
    p.Ellipse(75, 66, 60, 8, Rgb(90, 160, 210));
    p.Path({{75, 64}, {75, 16 + lift}}, 6, Rgb(170, 220, 250));
    p.Path({{75, 18 + lift}, {52, 26}, {40, 56}}, 3, Rgb(170, 220, 250), false);
    p.Path({{75, 18 + lift}, {98, 26}, {110, 56}}, 3, Rgb(170, 220, 250), false);
}

// A lock's bolt: a round iron bar held to its riveted plate by two staples, a short knob to slide it
// by, its end standing out past the plate.
void LockPart(Pen& p) {
    p.RoundRect(6, 26, 58, 40, 4, Rgb(120, 120, 126));
    for (double x : {12.0, 58.0})
        for (double y : {32.0, 60.0})
            p.Circle(x, y, 2.5, Rgb(70, 70, 76), false);
    p.RoundRect(2, 38, 86, 16, 7, Rounded(Rgb(170, 172, 180), 2, 88));
    for (double x : {20.0, 48.0})
        p.Rect(x - 4, 34, 8, 24, Rgb(84, 84, 90));
    p.Line({34, 50}, {34, 74}, 6, Rgb(150, 152, 160));
    p.Circle(34, 76, 6, Rgb(170, 172, 180));
}

// A stone fountain's spout broken off: a tapering carved trough, its channel open along the top, a
// stream of water still pouring from its lip.
void SpoutPiece(Pen& p) {
    p.Poly({{4, 14}, {12, 24}, {4, 34}, {10, 46}, {4, 56}, {70, 44}, {76, 26}},
           Rounded(Rgb(206, 198, 182), 4, 76));
    p.Poly({{8, 22}, {74, 28}, {70, 34}, {8, 34}}, Rgb(110, 104, 96), false);
    const Point drops[4] = {{82, 34}, {92, 44}, {97, 57}, {100, 71}};
    for (int i = 0; i < 4; ++i)
        p.Leaf(drops[i].x, drops[i].y, 12 - i, 7 - i * 0.8, 1.1 + i * 0.15, Rgb(70, 150, 230));
}

// A stone piece cut from a carved wall, a spiral and a border carved on it.
void CarvedPiece(Pen& p) {
    p.Poly({{6, 10}, {90, 4}, {96, 70}, {80, 96}, {10, 90}}, Rounded(Rgb(196, 180, 150), 6, 96));
    std::vector<Point> spiral;
    for (double a = 0; a < 4 * kPi; a += 0.2)
        spiral.push_back({50 + a * 2.6 * std::cos(a), 50 + a * 2.6 * std::sin(a)});
    p.Path(spiral, 2.5, Rgb(120, 104, 80), false);
    p.Path({{10, 16}, {88, 10}}, 2, Rgb(120, 104, 80), false);
}

// A copper saucepan with a long handle; covered, with its lid on.
void PanWith(Pen& p, bool lid) {
    p.Line({96, 40}, {148, 30}, 8, Grain(kWood, kWoodDark));
    p.RoundRect(10, 30, 90, 46, 10, Rounded(kCopper, 10, 100));
    if (lid) {
        p.Ellipse(55, 30, 48, 10, Rounded(kMetal, 7, 103));
        p.Circle(55, 18, 6, kMetalDark);
    } else {
        p.Ellipse(55, 30, 45, 8, kCopperDark);
    }
}

void Saucepan(Pen& p) {
    PanWith(p, false);
}

void CoveredPan(Pen& p) {
    PanWith(p, true);
}

// A leather scabbard with a bronze chape at its tip and a mouth band.
void Scabbard(Pen& p) {
    p.Poly({{4, 10}, {132, 12}, {150, 20}, {132, 28}, {4, 30}}, Rounded(Rgb(110, 64, 34), 4, 150));
    p.Poly({{128, 12}, {150, 20}, {128, 28}}, Rgb(196, 140, 64));
    p.Rect(4, 8, 14, 24, Rgb(196, 140, 64));
}

// A captain's hat: a dark felt hat with a broad brim turned up at the sides and a gold band.
void CaptainHat(Pen& p) {
    p.Ellipse(65, 62, 62, 14, Rgb(40, 40, 60));
    p.RoundRect(30, 14, 70, 50, 18, Rounded(Rgb(50, 50, 74), 30, 100));
    p.Rect(30, 46, 70, 8, Rgb(214, 170, 60), false);
    p.Circle(65, 34, 7, Rgb(214, 170, 60));
}

// A roof thatched with golden straw, its bundles lying in rows; `burnt`, charred black in patches.
void ThatchWith(Pen& p, bool burnt) {
    p.Poly({{0, 68}, {40, 4}, {160, 4}, {200, 68}}, [burnt](double x, double y) {
        const double stalk = std::fmod(x * 0.9 + y * 0.3, 6) < 1.5 ? 0.35 : 0.1;
        const uint32_t straw =
            MixColor(Rgb(226, 186, 96), Rgb(150, 110, 50), stalk + 0.2 * ValueNoise(x / 9, y / 9));
        if (burnt && ValueNoise(x / 22, y / 16) > 0.55)
            return MixColor(Rgb(40, 30, 24), Rgb(90, 40, 20), ValueNoise(x / 5, y / 5));
        return straw;
    });
    for (double y : {24.0, 46.0})
        p.Line({28 - y * 0.4, y}, {172 + y * 0.4, y}, 2, Rgb(130, 96, 46), false);
}

void Thatch(Pen& p) {
    ThatchWith(p, false);
}

// The burning thatch pulled down off the rafters: a slumped, broken heap of loose straw, charred
// black in patches with embers in them, its torn ends hanging in tufts and loose stalks sticking out.
void BurntThatch(Pen& p) {
    const uint32_t straw = Rgb(226, 186, 96), strawDark = Rgb(160, 116, 52);
    const auto heap = [=](double x, double y) {
        const double stalk =
            std::fmod(x * 0.7 - y * 1.3 + 40 * ValueNoise(x / 30, y / 8), 7) < 2 ? 0.45 : 0.1;
        const double charred = ValueNoise(x / 18, y / 12);
        if (charred > 0.6)
            return ValueNoise(x / 3, y / 3) > 0.78
                       ? Rgb(250, 120, 30)
                       : MixColor(Rgb(34, 26, 22), Rgb(84, 44, 24), ValueNoise(x / 5, y / 5));
        return MixColor(straw, strawDark, stalk + 0.25 * ValueNoise(x / 9, y / 9));
    };
    p.Poly({{2, 46},
            {14, 26},
            {40, 16},
            {64, 24},
            {86, 36},
            {104, 40},
            {124, 26},
            {150, 14},
            {178, 18},
            {198, 36},
            {194, 54},
            {160, 58},
            {120, 56},
            {80, 60},
            {40, 58},
            {8, 56}},
           heap);
    // Tufts hanging from its torn lower edge.
    for (int i = 0; i < 14; ++i) {
        const double x = 10 + i * 13.5 + 4 * Hash(i, 3);
        const double length = 6 + 9 * Hash(i, 7);
        p.Line({x, 54}, {x - 3 + 6 * Hash(i, 11), 54 + length}, 2.2, i % 3 == 0 ? strawDark : straw, false);
    }
    // Loose stalks sticking out over its ragged top.
    for (int i = 0; i < 16; ++i) {
        const double x = 12 + i * 11.5, a = -kPi / 2 + (Hash(i, 5) - 0.5) * 1.6;
        const double y = 30 + 8 * Hash(i, 9), length = 10 + 8 * Hash(i, 13);
        p.Line({x, y}, {x + length * std::cos(a), y + length * std::sin(a)}, 1.6, straw, false);
    }
}

// Lamp oil soaked into a torch's rags: a dark amber sheen with drops running from it.
void Oil(Pen& p) {
    p.Ellipse(50, 24, 44, 20, Rgb(150, 96, 20));
    p.Ellipse(40, 18, 20, 7, Rgb(230, 180, 80), false);
    for (double x : {30.0, 52.0, 70.0})
        p.Leaf(x, 48, 10, 5, kPi / 2, Rgb(150, 96, 20));
}

// A straw target of red and white rings with no arrow in it.
void Target(Pen& p) {
    const uint32_t rings[5] = {Rgb(240, 236, 226), Rgb(200, 40, 40), Rgb(240, 236, 226), Rgb(200, 40, 40),
                               Rgb(240, 236, 226)};
    for (int i = 0; i < 5; ++i)
        p.Circle(50, 50, 46 - i * 9, rings[i], i == 0);
    p.Circle(50, 50, 5, Rgb(200, 40, 40), false);
}

// The straw target set up on a wooden stand in a yard, design box 100 x 180: two splayed legs and a
// crossbar under it, their feet on the ground.
void TargetOnStand(Pen& p) {
    const Paint wood = Grain(kWood, kWoodDark, true);
    p.Line({34, 70}, {12, 176}, 7, wood);
    p.Line({66, 70}, {88, 176}, 7, wood);
    p.Line({20, 140}, {80, 140}, 5, Grain(kWood, kWoodDark));
    Target(p);
}

// The same target with the arrow shot into its middle: the arrow's red fletching and wooden shaft
// stand out of the bull's eye towards the lower left, its head sunk in the straw.
void TargetWithArrow(Pen& p) {
    Target(p);
    const Point eye = {50, 50}, nock = {9, 91};
    const double length = std::hypot(eye.x - nock.x, eye.y - nock.y);
    const Point along = {(eye.x - nock.x) / length, (eye.y - nock.y) / length};
    const Point across = {-along.y, along.x};
    // A point of the arrow's own drawing (its shaft along y = 20 from the nock at x = 2) laid here.
    const auto laid = [&](double x, double y) {
        const double a = (x - 2) * 0.6, b = (y - 20) * 0.6;
        return Point{nock.x + along.x * a + across.x * b, nock.y + along.y * a + across.y * b};
    };
    p.Line(nock, eye, 4, kWood);
    p.Poly({laid(2, 10), laid(24, 10), laid(34, 20), laid(24, 30), laid(2, 30), laid(12, 20)},
           Rgb(190, 50, 40));
    p.Circle(eye.x, eye.y, 3.5, Rgb(60, 40, 24), false);
}

// A golden sun: a round face and its pointed rays, one ray missing from the ring.
void SunRays(Pen& p, bool gap) {
    const uint32_t gold = Rgb(246, 190, 40);
    for (int i = 0; i < 12; ++i) {
        if (gap && i == 2) continue;
        const double a = i * kPi / 6, side = kPi / 24;
        p.Poly({{50 + 30 * std::cos(a - side), 50 + 30 * std::sin(a - side)},
                {50 + 48 * std::cos(a), 50 + 48 * std::sin(a)},
                {50 + 30 * std::cos(a + side), 50 + 30 * std::sin(a + side)}},
               gold);
    }
    p.Circle(50, 50, 30, Rounded(Rgb(250, 206, 60), 20, 80));
}

void SunLackingRay(Pen& p) {
    SunRays(p, true);
}

// One pointed golden ray broken off a sun.
void SunRay(Pen& p) {
    p.Poly({{4, 12}, {76, 25}, {4, 38}}, Rounded(Rgb(246, 190, 40), 4, 76));
}

// A wicker basket heaped over its rim with apples and grapes.
void FullBasket(Pen& p) {
    p.Circle(40, 44, 16, Rgb(200, 40, 40));
    p.Circle(66, 36, 16, Rgb(220, 60, 40));
    p.Circle(92, 44, 16, Rgb(120, 180, 60));
    for (int i = 0; i < 6; ++i)
        p.Circle(58 + (i % 3) * 8, 50 + (i / 3) * 8, 5, Rgb(110, 50, 120));
    p.Arc(65, 56, 50, 6, -kPi, 0, Rgb(150, 100, 50));
    p.Poly({{8, 56}, {122, 56}, {108, 106}, {22, 106}},
           [](double x, double y) { return Wicker(x, y, Rgb(210, 160, 90), Rgb(150, 100, 50)); });
}

// A dagger in its leather sheath: the hilt and guard stand out of the sheath's bronze-bound mouth.
void SheathedDagger(Pen& p) {
    p.Line({4, 20}, {34, 20}, 9, Grain(kWood, kWoodDark));
    p.Circle(6, 20, 6, Rgb(196, 140, 64));
    p.Rect(34, 8, 8, 24, Rgb(196, 140, 64));
    p.Poly({{42, 11}, {140, 14}, {156, 20}, {140, 26}, {42, 29}}, Rounded(Rgb(110, 64, 34), 42, 156));
    p.Poly({{136, 14}, {156, 20}, {136, 26}}, Rgb(196, 140, 64));
}

// A bare sewing needle: a thin steel shaft with its eye empty.
void Needle(Pen& p) {
    p.Poly({{4, 7}, {120, 8}, {138, 10}, {120, 12}, {4, 13}}, Rounded(kMetal, 4, 138));
    p.Ellipse(14, 10, 6, 1.6, Rgb(40, 40, 40), false);
}

// A bunch of keys hung together on an iron ring.
void KeyBunch(Pen& p) {
    p.Ring(55, 22, 18, 4, kHoop);
    const double angles[3] = {1.2, 1.57, 1.95};
    const uint32_t metals[3] = {Rgb(200, 160, 70), Rgb(170, 170, 180), Rgb(190, 120, 70)};
    for (int i = 0; i < 3; ++i) {
        const double a = angles[i];
        const Point bow = {55 + 22 * std::cos(a), 22 + 22 * std::sin(a)};
        const Point tip = {55 + 86 * std::cos(a), 22 + 86 * std::sin(a)};
        p.Line(bow, tip, 5, metals[i]);
        p.Ring(bow.x, bow.y + 4, 7, 3, metals[i]);
        p.Line(tip, {tip.x + 10 * std::sin(a), tip.y - 10 * std::cos(a)}, 4, metals[i]);
    }
}

// A flame as a teardrop, its yellow heart inside the orange.
void FlameAt(Pen& p, double cx, double base, double height, double width) {
    p.Poly({{cx - width, base - height * 0.3},
            {cx - width * 0.4, base - height * 0.75},
            {cx, base - height},
            {cx + width * 0.5, base - height * 0.7},
            {cx + width, base - height * 0.3},
            {cx + width * 0.6, base},
            {cx - width * 0.6, base}},
           Rgb(240, 110, 30));
    p.Poly({{cx - width * 0.5, base - height * 0.25},
            {cx, base - height * 0.7},
            {cx + width * 0.5, base - height * 0.25},
            {cx + width * 0.3, base - 2},
            {cx - width * 0.3, base - 2}},
           Rgb(255, 220, 80), false);
}

// A forked branch held at its foot, a fire burning at its far end.
void BurningBranch(Pen& p) {
    p.Line({6, 104}, {92, 52}, 12, Grain(kWood, kWoodDark));
    p.Line({52, 76}, {70, 96}, 6, kWoodDark);
    p.Line({70, 62}, {78, 38}, 5, kWoodDark);
    p.Circle(92, 52, 7, Rgb(40, 30, 24));
    FlameAt(p, 104, 62, 60, 26);
}

// A clay vase with a narrow neck beside a squat mug with its handle.
void MugAndVase(Pen& p) {
    p.Vessel(
        40, 6, 108, 32,
        [](double t) { return t < 0.25 ? 11 : 11 + 21 * std::sin((t - 0.25) / 0.75 * kPi * 0.9); },
        Rounded(Rgb(70, 110, 170), 8, 72));
    p.Ellipse(40, 7, 14, 4, Rgb(40, 70, 120));
    p.Ring(124, 88, 14, 6, Rgb(200, 170, 120));
    p.RoundRect(76, 62, 46, 52, 6, Rounded(Rgb(236, 210, 160), 76, 122));
    p.Ellipse(99, 63, 23, 5, Rgb(150, 120, 80));
}

// An iron poker for the hearth: a loop to hang it by, a plain straight rod, and at its tip a point
// with a small hook turned back beside it, for dragging the logs.
void Poker(Pen& p) {
    const uint32_t iron = Rgb(70, 68, 68), ironLight = Rgb(150, 148, 146);
    p.Ring(14, 20, 10, 4, iron);
    p.Line({24, 20}, {154, 20}, 6, Rounded(Rgb(96, 92, 90), 0, 170));
    p.Line({28, 18.5}, {150, 18.5}, 1.4, ironLight, false);
    // The point.
    p.Poly({{152, 17}, {166, 20}, {152, 23}}, iron);
    // The hook, bent back from just behind the point.
    p.Path({{146, 20}, {150, 10}, {143, 5}}, 4, iron);
}

// A door knocker: a bronze ring hanging from a boss on its square plate.
void Knocker(Pen& p) {
    p.RoundRect(30, 4, 40, 40, 6, Rounded(Rgb(150, 104, 44), 30, 70));
    p.Circle(50, 24, 12, Rgb(210, 160, 70));
    p.Circle(50, 24, 4, Rgb(120, 80, 30), false);
    p.Ring(50, 74, 36, 9, Rounded(Rgb(214, 164, 72), 14, 86));
    p.Line({50, 30}, {50, 40}, 8, Rgb(150, 104, 44));
    p.Circle(50, 110, 8, Rgb(150, 104, 44));
}

// A drop spindle: a shaft through a round whorl, a cone of spun wool wound on it, its thread trailing.
void Spindle(Pen& p) {
    p.Line({4, 25}, {154, 25}, 5, Grain(kWood, kWoodDark));
    p.Ellipse(128, 25, 8, 22, Rounded(kWoodDark, 120, 136));
    p.Ellipse(70, 25, 38, 16, [](double x, double y) {
        return std::fmod(x * 0.8 + y * 0.5, 6) < 2 ? Rgb(200, 190, 170) : Rgb(244, 236, 220);
    });
    p.Path({{34, 22}, {22, 8}, {8, 6}}, 2, Rgb(230, 220, 200), false);
}

// A bronze pull handle off a cupboard door: a bow between two round feet with their nails.
void CupboardHandle(Pen& p) {
    p.Path({{22, 46}, {30, 12}, {110, 12}, {118, 46}}, 10, Rounded(Rgb(206, 156, 64), 0, 60));
    for (double x : {22.0, 118.0}) {
        p.Circle(x, 48, 11, Rgb(170, 120, 50));
        p.Circle(x, 48, 3, Rgb(60, 40, 20), false);
    }
}

// A shallow clay saucer seen from a little above, empty or brimming with milk.
void SaucerWith(Pen& p, bool milk) {
    p.Ellipse(50, 34, 26, 6, kClayDark);
    p.Ellipse(50, 24, 46, 16, Rounded(kClay, 4, 96));
    p.Ellipse(50, 22, 34, 10, milk ? Rgb(250, 250, 244) : Rgb(170, 90, 50), false);
    if (milk) p.Ellipse(42, 20, 12, 3, Rgb(255, 255, 255), false);
}

void Saucer(Pen& p) {
    SaucerWith(p, false);
}

void SaucerOfMilk(Pen& p) {
    SaucerWith(p, true);
}

// A walnut cracked in two: the two ridged shell halves, the wrinkled kernel showing in one.
void CrackedWalnut(Pen& p) {
    const auto shell = [](double x, double y) {
        return MixColor(Rgb(176, 130, 80), Rgb(110, 74, 40), ValueNoise(x / 4, y / 4));
    };
    p.Poly({{6, 48}, {18, 26}, {32, 18}, {46, 26}, {58, 48}, {46, 68}, {32, 74}, {18, 68}}, shell);
    p.Path({{32, 18}, {30, 46}, {32, 74}}, 2.5, Rgb(100, 66, 34), false);
    p.Ellipse(86, 48, 28, 24, shell);
    p.Ellipse(
        86, 44, 21, 16,
        [](double x, double y) {
            return std::sin(x * 0.7 + 3 * std::sin(y * 0.45)) > 0.5 ? Rgb(150, 100, 50) : Rgb(226, 190, 130);
        },
        false);
    p.Line({86, 30}, {86, 58}, 2, Rgb(140, 96, 50), false);
}

// A glass bottle, clear enough to show the water filling it, a cork in its neck.
void WaterBottle(Pen& p) {
    p.Vessel(
        40, 24, 124, 36, [](double t) { return t < 0.3 ? 10 : std::min(36.0, 10 + (t - 0.3) * 120); },
        Rgb(210, 236, 236));
    p.Region(
        4, 70, 76, 146, [](double x, double y) { return std::abs(x - 40) <= 31 && y >= 70 && y <= 144; },
        [](double x, double) {
            return MixColor(Rgb(80, 150, 230), Rgb(40, 90, 190), std::abs(x - 40) / 31);
        });
    p.Ellipse(40, 70, 31, 4, Rgb(150, 200, 250), false);
    p.Line({22, 80}, {22, 134}, 4, Rgb(230, 246, 255), false);
    p.Rect(32, 6, 16, 20, Rgb(180, 130, 80));
}

// A wax tablet opened like a book: two wooden leaves tied at the middle, each a frame round dark wax
// scratched with rows of letters; the stylus that writes them lies below, pointed at one end.
void WaxTablet(Pen& p) {
    for (double x0 : {4.0, 72.0}) {
        p.RoundRect(x0, 6, 64, 86, 4, Grain(kWood, kWoodDark));
        p.Rect(x0 + 8, 14, 48, 70, Rgb(64, 52, 34));
        // Rows of hand-written strokes: no letter of ours, only the look of writing.
        for (int row = 0; row < 5; ++row)
            for (int word = 0; word < 2; ++word) {
                std::vector<Point> stroke;
                const double y = 24 + row * 13, x = x0 + 13 + word * 21;
                for (int k = 0; k <= 4; ++k) {
                    const double h = 1 + 4 * Hash(row * 31 + word * 7 + k, static_cast<int>(x0));
                    stroke.push_back({x + k * 4, y + (k % 2 ? -h : h * 0.5)});
                }
                p.Path(stroke, 1.6, Rgb(226, 200, 140), false);
            }
    }
    for (double y : {28.0, 70.0})
        p.Ring(70, y, 5, 2.5, Rgb(200, 150, 60));
    p.Line({18, 106}, {112, 106}, 5, Rounded(Rgb(200, 150, 60), 0, 40));
    p.Poly({{112, 103}, {128, 106}, {112, 109}}, Rgb(200, 150, 60));
    p.RoundRect(8, 100, 10, 12, 2, Rgb(200, 150, 60));
}

// A flat wooden tray with raised rims and a cut-out grip at each end.
void Tray(Pen& p) {
    p.Poly({{10, 30}, {150, 30}, {140, 70}, {20, 70}}, Grain(kWood, kWoodDark));
    p.Poly({{20, 36}, {140, 36}, {133, 62}, {27, 62}}, Grain(Rgb(196, 146, 90), kWood), false);
    for (double x : {14.0, 146.0})
        p.Ellipse(x, 46, 4, 7, Rgb(60, 36, 16), false);
    p.Ring(98, 24, 7, 3, kClayDark);
    p.Vessel(
        80, 10, 28, 14, [](double t) { return 14 - t * 4; }, Rounded(kClay, 66, 94));
}

// A leather belt buckled shut, lying as a flat loop, its big bronze buckle at the front.
void Belt(Pen& p) {
    p.Region(
        0, 0, 150, 50,
        [](double x, double y) {
            const double outer = std::hypot((x - 75) / 72, (y - 25) / 23);
            return outer <= 1 && std::hypot((x - 75) / 60, (y - 22) / 13) > 1;
        },
        [](double, double y) { return MixColor(Rgb(150, 90, 48), Rgb(100, 58, 28), y < 25 ? 0.6 : 0.1); });
    for (int i = 0; i < 4; ++i)
        p.Circle(104 + i * 9, 44 - i * 2.5, 1.8, Rgb(214, 164, 72), false);
    p.RoundRect(60, 30, 30, 20, 4, Rgb(214, 164, 72));
    p.Rect(66, 35, 18, 10, Rgb(150, 90, 48), false);
    p.Line({75, 33}, {75, 47}, 2.5, Rgb(120, 90, 40), false);
}

// A leather strap lying in a loose wave: a square buckle with its tongue at one end, stitching along
// both edges, a few holes near the pointed tip at the other.
void Strap(Pen& p) {
    std::vector<Point> band;
    for (int i = 0; i <= 20; ++i) {
        const double x = 22 + i * 6.2;
        band.push_back({x, 20 + 8 * std::sin((x - 22) / 22)});
    }
    p.Path(band, 13, Rounded(Rgb(150, 92, 46), 0, 40));
    const Point tip = band.back();
    p.Poly({{tip.x - 2, tip.y - 6.5}, {tip.x + 8, tip.y}, {tip.x - 2, tip.y + 6.5}}, Rgb(150, 92, 46));
    for (int side : {-1, 1}) {
        for (size_t i = 1; i + 1 < band.size(); i += 1)
            if (i % 2)
                p.Line({band[i].x, band[i].y + side * 4}, {band[i + 1].x - 2, band[i + 1].y + side * 4}, 1,
                       Rgb(236, 200, 140), false);
    }
    for (size_t i : {15u, 17u, 19u})
        p.Circle(band[i].x, band[i].y, 2.2, Rgb(50, 30, 14), false);
    p.RoundRect(2, 4, 24, 32, 3, Rgb(214, 164, 72));
    p.Rect(8, 10, 12, 20, Rgb(150, 92, 46), false);
    p.Line({4, 20}, {28, 20}, 3, Rgb(170, 124, 50), false);
}

// A fishing net hung from its cord, diamond mesh with knots, cork floats along the top.
void Net(Pen& p) {
    p.Line({4, 12}, {176, 12}, 4, Rgb(150, 120, 70));
    const uint32_t twine = Rgb(120, 96, 60);
    for (int i = -4; i <= 14; ++i)
        for (int dir : {1, -1}) {
            const double x0 = 8 + i * 16;
            const double t0 = std::max(0.0, dir > 0 ? 8 - x0 : x0 - 172);
            const double t1 = std::min(72.0, dir > 0 ? 172 - x0 : x0 - 8);
            if (t1 > t0) p.Line({x0 + dir * t0, 12 + t0}, {x0 + dir * t1, 12 + t1}, 2.5, twine, false);
        }
    for (int i = 0; i < 5; ++i)
        p.Ellipse(20 + i * 35, 12, 9, 6, Rgb(200, 150, 80));
}

// A broad gold bangle lying tilted, a row of small gems set round its outside.
void Bracelet(Pen& p) {
    const uint32_t gold = Rgb(222, 176, 70);
    p.Region(
        0, 0, 130, 80,
        [](double x, double y) {
            const bool outerTop = std::hypot((x - 65) / 62, (y - 32) / 28) <= 1;
            const bool outerLow = std::hypot((x - 65) / 62, (y - 48) / 28) <= 1;
            const bool body = std::abs(x - 65) <= 62 && y >= 32 && y <= 48;
            const bool hole = std::hypot((x - 65) / 48, (y - 32) / 18) <= 1;
            return (outerTop || outerLow || body) && !hole;
        },
        [=](double, double y) { return MixColor(gold, Rgb(150, 104, 30), y > 40 ? 0.35 : 0.0); });
    for (int i = 0; i < 5; ++i) {
        const double a = kPi * (0.15 + 0.175 * i);
        p.Circle(65 - 52 * std::cos(a), 48 + 22 * std::sin(a), 5,
                 i % 2 ? Rgb(40, 110, 200) : Rgb(200, 30, 50));
    }
}

} // namespace

const std::vector<PaintedLook>& WorkshopLooks() {
    using M = CellMotion;
    static const std::vector<PaintedLook> looks = {
        {Look::Barrel, {100, 124, false, M::Bob}, Barrel},
        {Look::Casks, {150, 120, false, M::Bob}, Casks},
        {Look::Stove, {130, 136, false, M::Bob}, Stove},
        {Look::Shelves, {110, 150, false, M::Bob}, Shelves},
        {Look::Coil, {110, 130, false, M::Bob}, Coil},
        {Look::Pipe, {120, 90, false, M::Bob}, Pipe},
        {Look::WinePress, {120, 140, false, M::Bob}, WinePress},
        {Look::Ladle, {150, 60, true, M::Bob}, Ladle},
        {Look::Cork, {80, 80, false, M::Bob}, Cork},
        {Look::Tongs, {150, 50, true, M::Bob}, Tongs},
        {Look::Float, {60, 120, false, M::Bob}, Float},
        {Look::AppleHalf, {80, 80, false, M::Bob}, AppleHalf},
        {Look::Billhook, {150, 60, true, M::Bob}, Billhook},
        {Look::WateringCan, {140, 100, false, M::Bob}, WateringCan},
        {Look::HoneyMug, {100, 96, false, M::Bob}, HoneyMug},
        {Look::Incense, {90, 130, false, M::Flicker}, Incense},
        {Look::GreekShip, {180, 110, false, M::Sway}, GreekShip},
        {Look::Cockle, {100, 96, false, M::Bob}, Cockle},
        {Look::Sacking, {140, 90, false, M::Bob}, Sacking},
        {Look::Jug, {90, 130, false, M::Bob}, Jug},
        {Look::JuiceJug, {90, 130, false, M::Bob}, JuiceJug},
        {Look::AxeHead, {100, 90, false, M::Bob}, AxeHead},
        {Look::Candle, {50, 130, false, M::Bob}, Candle},
        {Look::Waterfall, {120, 160, false, M::Flicker}, Waterfall},
        {Look::UnlitTorch, {50, 150, false, M::Bob}, UnlitTorch},
        {Look::TorchHolder, {70, 140, false, M::Bob}, TorchHolder},
        {Look::OpenDoor, {130, 150, false, M::Bob}, OpenDoor},
        {Look::SunKey, {150, 70, true, M::Bob}, SunKey},
        {Look::SunHollow, {100, 100, false, M::Bob}, SunHollow},
        {Look::FelledTree, {200, 60, true, M::Bob}, FelledTree},
        {Look::BrokenUrns, {140, 110, false, M::Bob}, BrokenUrns},
        {Look::Ruby, {100, 100, false, M::Bob}, Ruby},
        {Look::Dust, {100, 100, false, M::Flicker}, Dust},
        {Look::Darkness, {100, 140, false, M::Flicker}, Darkness},
        {Look::Branch, {170, 60, true, M::Bob}, Branch},
        {Look::Pliers, {140, 60, true, M::Bob}, Pliers},
        {Look::Collar, {110, 80, false, M::Bob}, Collar},
        {Look::WineDrops, {60, 100, false, M::Flicker}, WineDrops},
        {Look::Pitcher, {90, 120, false, M::Bob}, Pitcher},
        {Look::WaterSkin, {110, 110, false, M::Bob}, WaterSkin},
        {Look::Cord, {100, 90, false, M::Bob}, Cord},
        {Look::Fountain, {150, 120, false, M::Flicker}, Fountain},
        {Look::LockPart, {90, 90, false, M::Bob}, LockPart},
        {Look::SpoutPiece, {110, 80, false, M::Bob}, SpoutPiece},
        {Look::CarvedPiece, {100, 100, false, M::Bob}, CarvedPiece},
        {Look::Saucepan, {150, 80, false, M::Bob}, Saucepan},
        {Look::CoveredPan, {150, 80, false, M::Bob}, CoveredPan},
        {Look::Scabbard, {160, 40, true, M::Bob}, Scabbard},
        {Look::CaptainHat, {130, 80, false, M::Bob}, CaptainHat},
        {Look::WaterPitcher, {90, 120, false, M::Bob}, WaterPitcher},
        {Look::Bowstring, {170, 60, true, M::Bob}, Bowstring},
        {Look::HoledShip, {180, 110, false, M::Sway}, HoledShip},
        {Look::CrackedJug, {90, 130, false, M::Bob}, CrackedJug},
        {Look::Thatch, {200, 70, false, M::Bob}, Thatch},
        {Look::BurntThatch, {200, 70, false, M::Bob}, BurntThatch},
        {Look::Oil, {100, 60, false, M::Bob}, Oil},
        {Look::Target, {100, 100, false, M::Bob}, Target},
        {Look::TargetWithArrow, {100, 100, false, M::Bob}, TargetWithArrow},
        {Look::TargetOnStand, {100, 180, false, M::Bob}, TargetOnStand},
        {Look::SunLackingRay, {100, 100, false, M::Bob}, SunLackingRay},
        {Look::SunRay, {80, 50, true, M::Bob}, SunRay},
        {Look::FullBasket, {130, 110, false, M::Bob}, FullBasket},
        {Look::SheathedDagger, {160, 40, true, M::Bob}, SheathedDagger},
        {Look::Needle, {140, 20, true, M::Bob}, Needle},
        {Look::KeyBunch, {110, 110, false, M::Bob}, KeyBunch},
        {Look::BurningBranch, {140, 110, false, M::Bob}, BurningBranch},
        {Look::MugAndVase, {140, 116, false, M::Bob}, MugAndVase},
        {Look::Poker, {170, 40, true, M::Bob}, Poker},
        {Look::Knocker, {100, 120, false, M::Bob}, Knocker},
        {Look::Spindle, {160, 50, true, M::Bob}, Spindle},
        {Look::CupboardHandle, {140, 60, true, M::Bob}, CupboardHandle},
        {Look::Saucer, {100, 42, false, M::Bob}, Saucer},
        {Look::SaucerOfMilk, {100, 42, false, M::Bob}, SaucerOfMilk},
        {Look::CrackedWalnut, {118, 76, false, M::Bob}, CrackedWalnut},
        {Look::WaterBottle, {80, 150, false, M::Bob}, WaterBottle},
        {Look::WaxTablet, {140, 116, false, M::Bob}, WaxTablet},
        {Look::Tray, {160, 80, false, M::Bob}, Tray},
        {Look::Belt, {150, 50, false, M::Bob}, Belt},
        {Look::Strap, {156, 40, true, M::Bob}, Strap},
        {Look::Net, {180, 90, false, M::Bob}, Net},
        {Look::Bracelet, {130, 80, false, M::Bob}, Bracelet},
    };
    return looks;
}

} // namespace contentgen::episodes
