// Our own drawings of Circe's island: its palms, the ship with its mast bare and the sail set on it,
// the boiled crabs, the forest fountain broken and mended, the carved wall with its hollows, the
// round table, the goblet and the broken sea chest. Things that lie over another thing in a scene
// (the sail on the mast, the spout on the fountain, the water in its basin) are drawn in that
// thing's design box and laid over it in the same box, so that they meet it where they should.
#include "tools/content/EpisodeLooks.h"

#include "tools/content/Painting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace contentgen::episodes {

namespace {

const uint32_t kFrond = Rgb(64, 150, 58);
const uint32_t kFrondDark = Rgb(30, 96, 36);
const uint32_t kBark = Rgb(150, 112, 72);
const uint32_t kBarkDark = Rgb(96, 68, 40);
const uint32_t kFountainStone = Rgb(198, 190, 172);
const uint32_t kFountainStoneDark = Rgb(120, 112, 98);
const uint32_t kPoolWater = Rgb(70, 140, 200);
const uint32_t kSpray = Rgb(226, 244, 255);
const uint32_t kSailCloth = Rgb(230, 214, 176);
const uint32_t kSailBand = Rgb(190, 60, 44);
const uint32_t kCrabRed = Rgb(222, 62, 36);
const uint32_t kCrabDark = Rgb(150, 34, 20);

// A palm frond from `base` out along `angle`, bending down as it goes, its leaflets on both sides.
void Frond(Pen& p, Point base, double angle, double length, double droop) {
    std::vector<Point> rib;
    for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0;
        rib.push_back({base.x + length * t * std::cos(angle),
                       base.y + length * t * std::sin(angle) + droop * length * t * t});
    }
    for (int i = 1; i <= 8; ++i) {
        const Point a = rib[static_cast<size_t>(i - 1)], b = rib[static_cast<size_t>(i)];
        const double along = std::atan2(b.y - a.y, b.x - a.x);
        const double leaflet = length * (0.22 - 0.015 * i);
        for (const double side : {-1.0, 1.0}) {
            const double turn = along + side * 0.75;
            p.Leaf(b.x + 0.5 * leaflet * std::cos(turn), b.y + 0.5 * leaflet * std::sin(turn), leaflet,
                   leaflet * 0.45, turn, MixColor(kFrond, kFrondDark, 0.15 * (i % 3)), false);
        }
    }
    p.Path(rib, std::max(1.5, length * 0.03), kFrondDark, false);
}

// A crown of fronds spreading from its heart, drooping most at the sides.
void Crown(Pen& p, Point heart, double size) {
    const double angles[] = {-2.9, -2.35, -1.85, -1.3, -0.8, -0.25, 0.25, 2.9};
    for (const double a : angles)
        Frond(p, heart, a, size * (0.8 + 0.2 * std::abs(std::sin(a))), 0.9 * std::abs(std::cos(a)));
    p.Circle(heart.x, heart.y, size * 0.08, kBarkDark, false);
}

// A palm's trunk from its foot up to its top, bowed to one side, ringed where its old fronds fell.
void Trunk(Pen& p, Point foot, Point top, double bow, double width) {
    std::vector<Point> line;
    for (int i = 0; i <= 12; ++i) {
        const double t = i / 12.0;
        line.push_back(
            {foot.x + (top.x - foot.x) * t + bow * std::sin(t * kPi), foot.y + (top.y - foot.y) * t});
    }
    for (int i = 0; i < 12; ++i) {
        const double t = i / 12.0;
        p.Line(line[static_cast<size_t>(i)], line[static_cast<size_t>(i + 1)], width * (1.0 - 0.35 * t),
               MixColor(kBark, kBarkDark, 0.25 + 0.1 * (i % 2)));
    }
    for (int i = 1; i < 12; ++i) {
        const Point at = line[static_cast<size_t>(i)];
        const double half = 0.45 * width * (1.0 - 0.35 * i / 12.0);
        p.Line({at.x - half, at.y}, {at.x + half, at.y + 1.5}, 1.2, kBarkDark, false);
    }
}

// The coast's palm, in a tall box: the trunk bowing up to a crown near the top, where its coconut hangs.
void TallPalm(Pen& p) {
    Trunk(p, {34, 206}, {48, 30}, -10, 13);
    Crown(p, {48, 24}, 44);
}

// The palm grove's palms, two tall ones in front whose crowns are drawn over them (the grove's
// leaves), and one in their middle with its own crown.
void PalmGroup(Pen& p) {
    Trunk(p, {210, 452}, {232, 150}, 10, 18);
    Crown(p, {232, 146}, 84);
    Trunk(p, {96, 456}, {110, 50}, -18, 26);
    Trunk(p, {300, 456}, {328, 92}, 16, 24);
}

// A spray of palm fronds, as the front palms' crowns are drawn.
void PalmFronds(Pen& p) {
    Crown(p, {80, 40}, 66);
}

// Palm trunks felled and lying one on another, their cut ends toward us.
void PalmLogs(Pen& p) {
    const double rows[][3] = {{66, 30, 350}, {70, 6, 326}, {40, 40, 330}};
    for (const auto& r : rows) {
        const double y = r[0];
        p.RoundRect(r[1], y - 16, r[2] - r[1], 32, 14, [](double x, double yy) {
            const bool ring = std::fmod(x, 22) < 2;
            return ring ? kBarkDark : MixColor(kBark, kBarkDark, 0.2 + 0.3 * ValueNoise(x / 9, yy / 4));
        });
        p.Ellipse(r[1] + 6, y, 10, 16, Rgb(226, 196, 140));
        p.Ellipse(r[1] + 6, y, 5, 9, Rgb(176, 140, 90), false);
    }
}

// The far side of Circe's island seen from the sea: a green hill standing out of the water with a
// beach at its foot, palms along the shore and a thread of smoke rising from the trees on the hill.
void SmokingIsland(Pen& p) {
    p.Ellipse(210, 222, 206, 14, Rgb(226, 208, 150));
    p.Region(
        10, 60, 410, 222,
        [](double x, double y) {
            const double hill = 222 - 150 * std::exp(-std::pow((x - 190) / 120, 2)) -
                                50 * std::exp(-std::pow((x - 320) / 60, 2));
            return y >= hill && x > 10 && x < 410;
        },
        [](double x, double y) {
            return MixColor(Rgb(60, 140, 60), Rgb(36, 96, 40), 0.3 + 0.5 * ValueNoise(x / 14, y / 14));
        });
    for (int i = 0; i < 9; ++i) {
        const double x = 110 + i * 22, y = 96 + 40 * std::abs(std::sin(i * 0.8)) + 8 * (i % 2);
        p.Circle(x, y, 16, MixColor(Rgb(40, 110, 44), Rgb(90, 160, 70), 0.3 * (i % 3)), false);
    }
    for (const double x : {40.0, 80.0, 350.0, 388.0}) {
        Trunk(p, {x, 216}, {x + 6, 170}, 3, 5);
        Crown(p, {x + 6, 168}, 20);
    }
    const double drift = 6 * std::sin(p.phase() * 2 * kPi);
    for (int i = 0; i < 6; ++i) {
        const double y = 84 - i * 14, r = 7 + i * 2.2;
        p.Circle(184 + i * 4 + drift * i / 5, y, r,
                 MixColor(Rgb(200, 200, 204), Rgb(150, 150, 156), 0.15 * i), false);
    }
}

// The ship's hull, as the ship is drawn with its sail (the same design box): a long dark hull rising
// to a curled stern, a bronze ram at the bow, a row of oars, and a bare mast with its yard.
void BareMastShip(Pen& p) {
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
}

// The sail set on that ship's yard, in the ship's design box: full of wind, with the red bands
// across it that it shows folded in hand.
void SetSail(Pen& p) {
    p.Region(
        60, 12, 120, 54,
        [](double x, double y) {
            const double bulge = 5 * std::sin((y - 12) / 42 * kPi);
            return y >= 12 && y <= 54 && x >= 64 - bulge && x <= 116 + bulge;
        },
        [](double x, double y) {
            return MixColor(std::fmod(y - 12, 14) > 9 ? kSailBand : kSailCloth, Rgb(120, 100, 80),
                            0.2 * std::abs(x - 90) / 30);
        });
    p.Line({90, 12}, {90, 54}, 2.5, kWoodDark, false);
    p.Line({62, 10}, {118, 10}, 3, kWoodDark);
}

// That ship under that sail, as it leaves the island.
void SailingShip(Pen& p) {
    BareMastShip(p);
    SetSail(p);
}

// A crab boiled red, seen from above: a round shell, legs out at its sides and two claws forward.
void RedCrab(Pen& p, double cx, double cy, double size, double turn) {
    const auto at = [=](double dx, double dy) {
        return Point{cx + dx * std::cos(turn) - dy * std::sin(turn),
                     cy + dx * std::sin(turn) + dy * std::cos(turn)};
    };
    for (const double side : {-1.0, 1.0})
        for (int i = 0; i < 3; ++i)
            p.Path({at(side * size * 0.7, size * (0.1 * i - 0.05)),
                    at(side * size * 1.15, size * (0.25 * i - 0.05)),
                    at(side * size * 1.3, size * (0.25 * i + 0.25))},
                   size * 0.12, kCrabDark);
    for (const double side : {-1.0, 1.0}) {
        p.Line(at(side * size * 0.4, -size * 0.5), at(side * size * 0.6, -size * 0.9), size * 0.16, kCrabRed);
        const Point claw = at(side * size * 0.62, -size * 1.05);
        p.Leaf(claw.x, claw.y, size * 0.5, size * 0.3, turn - kPi / 2 + side * 0.4, kCrabRed);
    }
    p.Ellipse(cx, cy, size * 0.8, size * 0.58, Rounded(kCrabRed, cx - size * 0.8, cx + size * 0.8));
    for (const double side : {-1.0, 1.0})
        p.Circle(at(side * size * 0.22, -size * 0.5).x, at(side * size * 0.22, -size * 0.5).y, size * 0.08,
                 Rgb(30, 20, 16));
}

// Boiled crabs heaped in the boiler's mouth, red from the water, steam rising off them.
void BoiledCrabs(Pen& p) {
    const double rise = 4 * std::sin(p.phase() * 2 * kPi);
    for (const double x : {26.0, 62.0})
        p.Path({{x, 30}, {x - 6, 20 - rise}, {x + 4, 10}, {x - 2, 2}}, 4, Rgb(236, 236, 240), false);
    RedCrab(p, 28, 44, 19, -0.3);
    RedCrab(p, 64, 42, 19, 0.35);
    RedCrab(p, 46, 50, 17, 0.0);
}

// The forest fountain's stone: a round basin on a foot, a column standing up from its middle.
void FountainStone(Pen& p, double columnTop) {
    p.Rect(120, 246, 60, 30, Rounded(kFountainStone, 120, 180));
    p.Region(
        14, 186, 286, 256,
        [](double x, double y) { return std::hypot((x - 150) / 136, (y - 186) / 70) <= 1 && y >= 186; },
        [](double x, double y) {
            return MixColor(Rgb(214, 206, 190), kFountainStoneDark,
                            0.1 + 0.5 * std::abs(x - 150) / 136 + 0.15 * ValueNoise(x / 8, y / 8));
        });
    p.Ellipse(150, 188, 136, 20, Rgb(208, 200, 184));
    p.Ellipse(150, 190, 122, 14, Rgb(104, 96, 84), false);
    p.Rect(131, columnTop, 38, 184 - columnTop, Rounded(kFountainStone, 131, 169));
    p.Rect(128, 176, 44, 12, kFountainStone);
    // Moss where the water ran.
    for (const double x : {60.0, 212.0, 246.0})
        p.Ellipse(x, 214, 12, 5, Rgb(96, 130, 70), false);
}

// The fountain with its spout broken off: the column ends in a jagged break and the basin is dry.
void BrokenFountain(Pen& p) {
    FountainStone(p, 92);
    p.Poly({{131, 92}, {139, 82}, {146, 91}, {153, 80}, {160, 89}, {169, 84}, {169, 98}, {131, 98}},
           Rgb(226, 220, 206));
    for (const Point leaf : {Point{110, 192}, Point{180, 194}, Point{200, 190}})
        p.Leaf(leaf.x, leaf.y, 12, 5, 0.4, Rgb(150, 110, 50), false);
}

// The spout's piece: the top of the column broken off, a fluted drum of stone with its moulded
// cap, jagged where it broke, and the bronze pipe of the spout standing out of its side, bent down
// at its open mouth, green where the water ran.
void SpoutPieceAt(Pen& p, double cx, double foot, double width) {
    const double s = width / 28;
    p.Poly({{cx - 12 * s, foot},
            {cx - 12 * s, foot - 24 * s},
            {cx + 12 * s, foot - 24 * s},
            {cx + 12 * s, foot},
            {cx + 7 * s, foot + 4 * s},
            {cx + 3 * s, foot - 3 * s},
            {cx - 3 * s, foot + 5 * s},
            {cx - 8 * s, foot - 2 * s}},
           Rounded(Rgb(222, 214, 196), cx - 12 * s, cx + 12 * s));
    for (int i = -2; i <= 2; ++i)
        p.Line({cx + i * 4.5 * s, foot - 22 * s}, {cx + i * 4.5 * s, foot - 2 * s}, 1.2 * s,
               kFountainStoneDark, false);
    p.Rect(cx - 15 * s, foot - 30 * s, 30 * s, 7 * s, Rounded(Rgb(226, 218, 200), cx - 15 * s, cx + 15 * s));
    p.Rect(cx - 13 * s, foot - 33 * s, 26 * s, 3 * s, Rgb(200, 192, 176));
    // The pipe: out of the stone, level, then bending down to its mouth.
    const uint32_t bronze = Rgb(176, 120, 56), verdigris = Rgb(60, 150, 120);
    p.Path({{cx + 8 * s, foot - 14 * s}, {cx + 24 * s, foot - 14 * s}, {cx + 31 * s, foot - 18 * s}}, 6 * s,
           [=](double x, double y) {
               return MixColor(bronze, verdigris, 0.5 + 0.5 * std::sin(x / (2 * s) + y / (3 * s)));
           });
    p.Ellipse(cx + 32 * s, foot - 19 * s, 4.4 * s, 3.4 * s, Rgb(190, 136, 66));
    p.Ellipse(cx + 32 * s, foot - 19 * s, 2.8 * s, 2.1 * s, Rgb(20, 16, 12), false);
    p.Ellipse(cx + 10 * s, foot - 14 * s, 3.5 * s, 4.2 * s, Rgb(150, 100, 50));
}

// The piece alone, as it lies and as the toolbar shows it.
void SpoutCap(Pen& p) {
    SpoutPieceAt(p, 26, 50, 30);
}

// The piece set back on the broken column, in the fountain's design box.
void SpoutOnFountain(Pen& p) {
    SpoutPieceAt(p, 150, 96, 38);
}

// The water running again: the stream from the spout's mouth down into the basin, and the basin full.
void FountainJet(Pen& p) {
    const double t = p.phase();
    std::vector<Point> stream;
    for (int i = 0; i <= 10; ++i) {
        const double u = i / 10.0;
        stream.push_back({196 + 40 * u, 70 + 116 * u * u});
    }
    p.Path(stream, 7, Rgb(150, 206, 246), false);
    for (int i = 0; i < 4; ++i) {
        const double u = std::fmod(t + i * 0.25, 1.0);
        p.Circle(196 + 40 * u + 3, 70 + 116 * u * u, 3, kSpray, false);
    }
}

void FountainPool(Pen& p) {
    p.Ellipse(150, 190, 122, 14, [](double x, double y) {
        return MixColor(kPoolWater, Rgb(140, 200, 240), 0.3 + 0.3 * std::sin(x / 11 + y / 3));
    });
    p.Ellipse(236, 188, 14, 4, kSpray, false);
}

// The close look at the column's top, broken off, where the spout piece goes (the close-up's box).
void BrokenSpout(Pen& p) {
    p.Ellipse(140, 216, 138, 40, [](double x, double y) {
        return MixColor(Rgb(214, 206, 190), kFountainStoneDark, 0.2 + 0.2 * ValueNoise(x / 8, y / 8));
    });
    p.Ellipse(140, 214, 120, 30, Rgb(104, 96, 84), false);
    for (const Point leaf : {Point{60, 214}, Point{200, 222}, Point{224, 206}})
        p.Leaf(leaf.x, leaf.y, 18, 7, 0.4, Rgb(150, 110, 50), false);
    p.Rect(112, 136, 56, 100, [](double x, double y) {
        return MixColor(Rgb(220, 212, 196), kFountainStoneDark,
                        0.15 + 0.5 * std::abs(x - 140) / 28 + 0.1 * ValueNoise(x / 5, y / 5));
    });
    p.Poly({{112, 136}, {122, 124}, {132, 138}, {142, 122}, {152, 134}, {168, 126}, {168, 144}, {112, 144}},
           Rgb(226, 220, 206));
    p.Path({{120, 150}, {118, 190}, {122, 230}}, 5, Rgb(110, 126, 80), false);
}

// The piece back on that column, in the close-up's box.
void SpoutOnColumn(Pen& p) {
    SpoutPieceAt(p, 140, 140, 56);
}

// The great wall's carved relief: dressed stone with a border and spirals cut in it, and three square
// hollows in a row where its three carved pieces belong (under the wall's pieces' boxes).
void CarvedRelief(Pen& p) {
    p.Rect(2, 2, 496, 436, [](double x, double y) {
        const int row = static_cast<int>(y / 44);
        const double shift = (row % 2) * 40;
        const int col = static_cast<int>((x + shift) / 80);
        const double bx = std::fmod(x + shift, 80), by = std::fmod(y, 44);
        const uint32_t stone = MixColor(Rgb(170, 156, 132), Rgb(214, 200, 172),
                                        0.4 * Hash(col, row) + 0.3 * ValueNoise(x / 9, y / 9));
        return bx < 2 || by < 2 ? Rgb(110, 98, 80) : stone;
    });
    p.Rect(20, 20, 460, 20, Rgb(176, 150, 104), false);
    p.Rect(20, 400, 460, 20, Rgb(176, 150, 104), false);
    for (double x = 30; x < 470; x += 28)
        p.Arc(x + 10, 30, 8, 2, -kPi, 0, Rgb(120, 100, 70), false);
    for (const double x : {60.0, 440.0}) {
        std::vector<Point> spiral;
        for (double a = 0; a < 5 * kPi; a += 0.2)
            spiral.push_back({x + a * 2.4 * std::cos(a), 330 + a * 2.4 * std::sin(a)});
        p.Path(spiral, 3, Rgb(120, 100, 70), false);
    }
    // The hollows: each the shape of its carved piece, a little larger, deep in shadow.
    for (const double left : {58.0, 191.0, 324.0}) {
        const double top = 118, s = 1.2;
        p.Poly({{left + 4 * s, top + 8 * s},
                {left + 92 * s, top + 2 * s},
                {left + 98 * s, top + 72 * s},
                {left + 82 * s, top + 98 * s},
                {left + 8 * s, top + 92 * s}},
               [](double, double y) { return MixColor(Rgb(40, 32, 26), Rgb(80, 68, 54), (y - 118) / 140); });
    }
}

// A round table top of polished wood on a thick turned foot, seen a little from above, in the
// woods of the table's close look.
void RoundTable(Pen& p) {
    p.Ellipse(120, 128, 50, 8, Rgb(80, 50, 26), false);
    p.Rect(104, 60, 32, 68, Grain(Rgb(150, 100, 54), Rgb(96, 60, 30), true));
    p.Ellipse(120, 64, 112, 14, Rgb(110, 70, 36));
    p.Ellipse(120, 52, 114, 40, [](double x, double y) {
        return MixColor(Rgb(178, 128, 76), Rgb(104, 70, 38),
                        0.2 + 0.3 * std::abs(x - 120) / 114 + 0.2 * ValueNoise(x / 30, y / 6));
    });
    p.Ring(120, 52, 26, 2, Rgb(150, 100, 54), false);
}

// A silver goblet seen from the side: what is in it does not show.
void Goblet(Pen& p) {
    p.Ellipse(30, 80, 20, 5, Rounded(Rgb(206, 210, 216), 10, 50));
    p.Rect(27, 50, 6, 30, Rounded(Rgb(196, 200, 208), 27, 33));
    p.Circle(30, 52, 5, Rgb(196, 200, 208));
    p.Region(
        8, 6, 52, 50,
        [](double x, double y) {
            const double t = (y - 6) / 44;
            return t >= 0 && t <= 1 && std::abs(x - 30) <= 22 * std::sqrt(std::max(0.0, 1 - t * t));
        },
        Rounded(Rgb(206, 210, 216), 8, 52));
    p.Ellipse(30, 7, 22, 3, Rgb(150, 154, 164), false);
}

// Wine poured from above in a thin red stream, splashing where it falls.
void WineStream(Pen& p) {
    const double t = p.phase();
    p.Path({{26, 2}, {25, 40}, {25, 78}}, 5, Rgb(130, 20, 40));
    for (int i = 0; i < 3; ++i) {
        const double y = std::fmod(t * 80 + i * 26, 78);
        p.Circle(25, y + 2, 3, Rgb(180, 40, 70), false);
    }
}

// The ship's old sea chest washed ashore: its lid broken off and lying against it, its planks split
// at one corner, half sunk in the sand, weed caught on it.
void SeaChest(Pen& p) {
    p.Ellipse(90, 82, 86, 8, Rgb(200, 176, 120), false);
    p.Poly({{112, 14}, {176, 26}, {170, 74}, {110, 66}}, Grain(Rgb(140, 100, 62), Rgb(90, 60, 34)));
    p.Rect(20, 30, 110, 50, Grain(Rgb(150, 106, 64), Rgb(96, 64, 36)));
    p.Ellipse(75, 32, 55, 7, Rgb(40, 28, 18));
    for (const double x : {22.0, 122.0})
        p.Rect(x, 30, 6, 50, Rgb(90, 84, 80), false);
    p.Rect(20, 54, 110, 5, Rgb(90, 84, 80), false);
    p.Poly({{118, 30}, {130, 30}, {130, 50}, {124, 42}}, Rgb(40, 28, 18), false);
    p.Path({{30, 80}, {40, 66}, {52, 72}, {60, 60}}, 3, Rgb(70, 110, 60), false);
}

// The same chest in the close look: open, its dark inside and split boards, the lid gone.
void OpenSeaChest(Pen& p) {
    p.Poly({{20, 60}, {400, 60}, {440, 210}, {4, 210}}, Grain(Rgb(150, 106, 64), Rgb(96, 64, 36)));
    p.Poly({{40, 70}, {380, 70}, {410, 150}, {24, 150}}, Rgb(46, 32, 20));
    p.Rect(4, 150, 436, 60, Grain(Rgb(150, 106, 64), Rgb(96, 64, 36)));
    for (const double x : {10.0, 420.0})
        p.Rect(x, 150, 14, 60, Rgb(90, 84, 80), false);
    p.Rect(4, 176, 436, 8, Rgb(90, 84, 80), false);
    p.Poly({{380, 150}, {440, 150}, {440, 190}, {410, 170}}, Rgb(46, 32, 20), false);
    p.Path({{30, 210}, {60, 190}, {90, 200}, {120, 186}}, 5, Rgb(70, 110, 60), false);
}

// Bamboo cut down: five green stalks lying side by side along the ground, each ringed at its joints,
// each cut on the slant at one end so that its hollow shows pale, a few leaves still on them.
void CutBamboo(Pen& p) {
    const double rows[][2] = {{12, 8}, {22, 30}, {32, 0}, {42, 22}, {50, 12}};
    for (const auto& r : rows) {
        const double y = r[0], left = 6 + r[1], right = 290 - r[1] * 0.5;
        p.Poly({{left, y - 5}, {right, y - 5}, {right - 8, y + 5}, {left, y + 5}}, [=](double x, double yy) {
            return MixColor(Rgb(150, 196, 70), Rgb(70, 120, 40),
                            0.2 + 0.6 * std::abs(yy - y + 2) / 7 + 0.1 * ValueNoise(x / 20, yy));
        });
        for (double x = left + 40; x < right - 14; x += 52)
            p.Rect(x, y - 5.5, 3, 11, Rgb(60, 96, 32), false);
        p.Ellipse(right - 4, y, 3, 5, Rgb(236, 226, 170), false);
        p.Ellipse(right - 4, y, 1.4, 2.6, Rgb(150, 130, 70), false);
    }
    for (const Point leaf : {Point{90, 4}, Point{200, 26}, Point{150, 54}})
        p.Leaf(leaf.x, leaf.y, 26, 7, -0.3, Rgb(110, 170, 60));
}

// A clay mug, round-bellied with a thick handle, standing low in its box so that what is stood in it
// shows over its rim; its mouth dark and empty.
void MugBody(Pen& p) {
    p.Ring(88, 76, 15, 6, Rounded(Rgb(180, 96, 52), 73, 103));
    p.Vessel(
        50, 44, 62, 40, [](double t) { return 34 + 6 * std::sin(t * kPi); },
        Rounded(Rgb(198, 112, 62), 10, 90));
    p.Rect(12, 58, 76, 5, Rgb(240, 220, 180), false);
    p.Rect(12, 68, 76, 2, Rgb(110, 50, 26), false);
}
void ClayMug(Pen& p) {
    MugBody(p);
    p.Ellipse(50, 45, 33, 6, Rgb(40, 22, 12), false);
}

// The same mug with the small painted vase stood in it, its neck, handles and belly over the rim.
void MugHoldingVase(Pen& p) {
    p.Vessel(
        50, 2, 56, 24,
        [](double t) { return t < 0.25 ? 7.0 : 7 + 17 * std::sin((t - 0.25) / 0.75 * kPi * 0.7); },
        Rounded(Rgb(226, 130, 60), 26, 74));
    p.Ellipse(50, 3, 9, 3, Rgb(30, 20, 14));
    p.Rect(28, 30, 44, 5, Rgb(30, 24, 20), false);
    for (const double side : {-1.0, 1.0})
        p.Arc(50 + side * 12, 14, 6, 2.5, side > 0 ? -kPi / 2 : kPi / 2, side > 0 ? kPi / 2 : 3 * kPi / 2,
              Rgb(200, 110, 50));
    MugBody(p);
}

// A stalk of bamboo standing: a tall green cane ringed at its joints, narrowing to its top, with
// sprays of thin leaves out of its upper joints.
void BambooStalk(Pen& p) {
    p.Rect(20, 12, 20, 424, [](double x, double y) {
        return MixColor(Rgb(160, 204, 80), Rgb(70, 120, 40),
                        0.15 + 0.7 * std::abs(x - 27) / 13 + 0.1 * ValueNoise(x / 4, y / 40));
    });
    for (double y = 60; y < 430; y += 56) {
        p.Rect(18, y, 24, 4, Rgb(70, 104, 36), false);
        p.Rect(22, y - 3, 16, 2, Rgb(200, 230, 140), false);
    }
    for (int i = 0; i < 4; ++i) {
        const double y = 60 + i * 56, side = i % 2 ? 1.0 : -1.0;
        for (int k = 0; k < 3; ++k)
            p.Leaf(30 + side * (16 + k * 4), y - 6 + k * 8, 30, 6,
                   side > 0 ? 0.3 + k * 0.25 : kPi - 0.3 - k * 0.25,
                   MixColor(Rgb(110, 176, 60), Rgb(60, 120, 40), 0.3 * k));
    }
    p.Poly({{20, 12}, {40, 12}, {33, 2}, {27, 2}}, Rgb(130, 180, 70));
}

// Boards sawn from the palms, stacked: four long planks of pale fresh wood one on another, their
// sawn ends toward us, the grain running along them.
void PalmBoards(Pen& p) {
    for (int i = 0; i < 4; ++i) {
        const double y = 50 - i * 13, shift = (i % 2) * 8;
        p.Rect(6 + shift, y, 262, 12, Grain(Rgb(226, 186, 124), Rgb(170, 122, 70)));
        p.Rect(268 + shift, y, 6, 12, Rgb(240, 210, 156));
    }
}

// Loose rocks on a ledge high on the canyon wall, design box 200 x 120: a shelf of rock across the
// bottom with its sunlit top and its dark front, and on it a heap of broken, sharp-edged stones and
// scree piled up to its very lip, two stones already tipping over the edge and grit trickling down.
// It fills its box, so that no dark rock around it reads as an opening behind it.
void AngularStone(Pen& p, double cx, double cy, double r, int seed) {
    std::vector<Point> corners;
    for (int k = 0; k < 6; ++k) {
        const double a = 2 * kPi * (k + 0.4 * Hash(seed, k)) / 6;
        const double reach = r * (0.75 + 0.35 * Hash(k, seed));
        corners.push_back({cx + reach * 1.15 * std::cos(a), cy + reach * std::sin(a)});
    }
    const uint32_t tone = MixColor(Rgb(176, 164, 146), Rgb(124, 112, 98), Hash(seed, 7));
    p.Poly(corners, [tone, cy, r](double, double y) {
        return MixColor(MixColor(tone, Rgb(236, 226, 206), 0.35), MixColor(tone, Rgb(60, 50, 42), 0.45),
                        std::clamp((y - cy + r) / (2 * r), 0.0, 1.0));
    });
}
void LooseRocks(Pen& p) {
    // The ledge: a rough shelf of the cliff's own rock, its top catching the light, its broken front
    // in shadow with the rock's layers across it, its underside jagged.
    p.Poly({{0, 86},
            {40, 82},
            {110, 84},
            {170, 78},
            {200, 80},
            {200, 104},
            {186, 112},
            {160, 106},
            {132, 116},
            {100, 108},
            {70, 118},
            {40, 108},
            {14, 114},
            {0, 106}},
           [](double x, double y) {
               return MixColor(Rgb(206, 178, 132), Rgb(120, 94, 66),
                               std::clamp((y - 84) / 12, 0.0, 1.0) * 0.75 + 0.2 * ValueNoise(x / 10, y / 5));
           });
    p.Path({{6, 96}, {60, 98}, {120, 95}, {194, 92}}, 1.6, Rgb(96, 72, 50), false);
    p.Path({{20, 104}, {90, 103}, {150, 100}}, 1.4, Rgb(96, 72, 50), false);
    // Scree under the heap, fine grit spread along the ledge.
    for (int i = 0; i < 40; ++i)
        p.Circle(6 + 188 * Hash(i, 31), 80 + 6 * Hash(31, i), 1.6 + 1.8 * Hash(i, 32),
                 MixColor(Rgb(170, 156, 136), Rgb(100, 90, 80), Hash(i, 33)), false);
    // The heap, back rows first: small stones high up, the big ones at its foot.
    int seed = 1;
    const double rows[][4] = {
        {14, 56, 150, 7}, {26, 42, 166, 8}, {42, 22, 188, 7}, {60, 10, 196, 7}, {74, 4, 196, 8}};
    for (const auto& row : rows) {
        const double y = row[0], r = 8 + row[0] / 8;
        for (double x = row[1]; x <= row[2]; x += 2 * r * 0.9) {
            const double top = 14 + 70 * std::pow(std::abs(x - 104) / 100, 1.6);
            if (y + r * 0.5 < top) continue;
            AngularStone(p, x + 4 * Hash(seed, 2), y + 3 * Hash(2, seed), r * (0.8 + 0.4 * Hash(seed, 9)),
                         seed);
            ++seed;
        }
    }
    // At the lip: two stones tipping over it, grit running down the face below them.
    AngularStone(p, 186, 74, 10, 91);
    AngularStone(p, 194, 94, 7, 92);
    for (const Point& grit : std::vector<Point>{{182, 100}, {188, 108}, {180, 114}, {192, 116}})
        p.Circle(grit.x, grit.y, 1.8, Rgb(150, 136, 116), false);
}

// The way out of Circe's hall, design box 384 x 150: broad stone steps going down to the right, out
// through a tall arched doorway at their foot into the bright courtyard (blue sky, sunlit paving and
// a palm), the daylight falling in over the lowest steps. The hall stands above its courtyard.
void StepsOutToCourtyard(Pen& p) {
    const uint32_t tread = Rgb(206, 194, 170), riser = Rgb(140, 128, 110), wall = Rgb(170, 156, 134);
    // The doorway's jambs and arch, in the hall's stone.
    p.Rect(262, 0, 122, 150, [=](double x, double y) {
        return MixColor(wall, Rgb(120, 108, 92), 0.3 * ValueNoise(x / 14, y / 14));
    });
    const auto opening = [](double x, double y) {
        return x >= 284 && x <= 366 && y <= 150 &&
               y >= 46 - std::sqrt(std::max(0.0, 41.0 * 41.0 - (x - 325) * (x - 325)));
    };
    p.Region(284, 4, 366, 150, opening, [](double x, double y) {
        if (y < 92)
            return MixColor(Rgb(150, 200, 240), Rgb(236, 244, 250), std::clamp((y - 5) / 87, 0.0, 1.0));
        return MixColor(Rgb(250, 236, 196), Rgb(224, 206, 160),
                        (y - 92) / 58 + 0.1 * ValueNoise(x / 8, y / 4));
    });
    // A palm in the courtyard beyond.
    p.Path({{344, 130}, {342, 100}, {336, 72}}, 5, Rgb(130, 96, 60));
    for (const double a : {-2.6, -2.0, -1.2, -0.5, 0.2})
        p.Leaf(336 + 16 * std::cos(a), 70 + 10 * std::sin(a), 34, 7, a, Rgb(70, 150, 60));
    p.Rect(262, 140, 122, 10, Rgb(120, 108, 92));
    // The steps, from the hall's floor at the left down to the doorway's sill.
    const int n = 6;
    for (int i = 0; i < n; ++i) {
        const double x0 = i * 48.0, top = 10 + i * 22.0;
        p.Rect(x0, top, i + 1 < n ? 48 : 288 - x0, 150 - top, [=](double x, double y) {
            const double into = y - top;
            const double sun = std::clamp((x - 150) / 140, 0.0, 1.0) * 0.45;
            const uint32_t base = into < 8 ? tread : riser;
            return MixColor(MixColor(base, Rgb(110, 98, 82), 0.2 * ValueNoise(x / 12, y / 6)),
                            Rgb(255, 240, 200), sun);
        });
    }
}

using M = CellMotion;

} // namespace

const std::vector<PaintedLook>& CirceIslandLooks() {
    static const std::vector<PaintedLook> table = {
        {Look::TallPalm, {90, 210, false, M::Sway}, TallPalm},
        {Look::PalmGroup, {360, 460, false, M::Sway}, PalmGroup},
        {Look::PalmFronds, {160, 90, false, M::Sway}, PalmFronds},
        {Look::PalmLogs, {360, 90, false, M::Bob}, PalmLogs},
        {Look::SmokingIsland, {420, 240, false, M::Flicker}, SmokingIsland},
        {Look::BareMastShip, {180, 110, false, M::Sway}, BareMastShip},
        {Look::SetSail, {180, 110, false, M::Sway}, SetSail},
        {Look::SailingShip, {180, 110, false, M::Sway}, SailingShip},
        {Look::BoiledCrabs, {90, 60, false, M::Flicker}, BoiledCrabs},
        {Look::BrokenFountain, {300, 280, false, M::Bob}, BrokenFountain},
        {Look::SpoutCap, {80, 60, false, M::Bob}, SpoutCap},
        {Look::SpoutOnFountain, {300, 280, false, M::Bob}, SpoutOnFountain},
        {Look::FountainJet, {300, 280, false, M::Flicker}, FountainJet},
        {Look::FountainPool, {300, 280, false, M::Bob}, FountainPool},
        {Look::BrokenSpout, {280, 260, false, M::Bob}, BrokenSpout},
        {Look::SpoutOnColumn, {280, 260, false, M::Bob}, SpoutOnColumn},
        {Look::CarvedRelief, {500, 440, false, M::Bob}, CarvedRelief},
        {Look::RoundTable, {240, 140, false, M::Bob}, RoundTable},
        {Look::Goblet, {60, 90, false, M::Bob}, Goblet},
        {Look::WineStream, {50, 80, false, M::Flicker}, WineStream},
        {Look::SeaChest, {180, 90, false, M::Bob}, SeaChest},
        {Look::OpenSeaChest, {444, 214, false, M::Bob}, OpenSeaChest},
        {Look::CutBamboo, {300, 60, false, M::Bob}, CutBamboo},
        {Look::ClayMug, {110, 110, false, M::Bob}, ClayMug},
        {Look::MugHoldingVase, {110, 110, false, M::Bob}, MugHoldingVase},
        {Look::BambooStalk, {60, 440, false, M::Sway}, BambooStalk},
        {Look::PalmBoards, {280, 70, false, M::Bob}, PalmBoards},
        {Look::LooseRocks, {200, 120, false, M::Bob}, LooseRocks},
        {Look::StepsOutToCourtyard, {384, 150, false, M::Bob}, StepsOutToCourtyard},
    };
    return table;
}

} // namespace contentgen::episodes
