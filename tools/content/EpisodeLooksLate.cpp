// Our own drawings of the later episodes' things the picture library has no picture of (a wreck's
// timbers, a cliff and its landslide, a sail taken down and the shroud sewn from it, a cupboard, a
// covered chest, an empty cage, a straw beehive...), each in its own design box. Where the story
// changes a thing (a sail cut, a lid or a handle missing, salt added) each state has a drawing of its
// own, so the picture says what the words say.
#include "tools/content/EpisodeLooks.h"

#include "tools/content/Painting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace contentgen::episodes {

namespace late_looks {

const uint32_t kSailCloth = Rgb(234, 220, 184);
const uint32_t kSailBand = Rgb(190, 60, 48);
const uint32_t kLinen = Rgb(240, 236, 222);
const uint32_t kLinenShade = Rgb(196, 190, 172);
const uint32_t kIron = Rgb(84, 84, 90);
const uint32_t kStraw = Rgb(222, 176, 88);
const uint32_t kStrawDark = Rgb(156, 112, 44);
const uint32_t kDoughLight = Rgb(246, 230, 196);
const uint32_t kDoughDark = Rgb(214, 186, 140);
const uint32_t kCageGold = Rgb(200, 160, 70);

Paint Stone(double grain) {
    return [=](double x, double y) {
        return MixColor(Rgb(88, 80, 70), Rgb(162, 150, 132), 0.25 + 0.75 * ValueNoise(x / grain, y / grain));
    };
}

// A plank from `a` to `b`, its far end splintered into a ragged point.
void BrokenPlank(Pen& p, Point a, Point b, double width, uint32_t wood) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
    const double nx = -uy * width / 2, ny = ux * width / 2;
    std::vector<Point> outline = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}};
    const double teeth[] = {-14, -2, -18, -6, -12};
    for (int i = 0; i < 5; ++i) {
        const double across = 1 - 2.0 * (i + 1) / 6;
        outline.push_back({b.x + ux * teeth[i] + nx * across, b.y + uy * teeth[i] + ny * across});
    }
    outline.push_back({b.x - nx, b.y - ny});
    outline.push_back({a.x - nx, a.y - ny});
    p.Poly(outline, [=](double x, double y) {
        const double along = (x - a.x) * ux + (y - a.y) * uy;
        return MixColor(wood, Rgb(70, 50, 34), 0.35 * ValueNoise(along / 25, (x + y) / 3));
    });
    for (double t : {0.15, 0.5})
        p.Circle(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 2.2, kIron, false);
}

// Broken ship's timbers heaped on the sand: a curved rib of the hull, splintered planks, a coil of rope.
void Wreckage(Pen& p) {
    p.Arc(40, 150, 118, 12, -kPi * 0.82, -kPi * 0.48, Grain(Rgb(120, 84, 52), Rgb(80, 54, 30)));
    BrokenPlank(p, {8, 70}, {150, 46}, 18, Rgb(150, 116, 80));
    BrokenPlank(p, {176, 80}, {40, 34}, 16, Rgb(132, 100, 70));
    BrokenPlank(p, {30, 84}, {120, 80}, 14, Rgb(164, 130, 92));
    p.Ring(150, 74, 12, 4, Rgb(200, 170, 110));
    p.Ring(150, 74, 6, 3, Rgb(180, 150, 96), false);
}

// A sheer rock face: layered strata broken by cracks, ledges jutting out, grass on its top.
void Cliff(Pen& p) {
    const auto inside = [](double x, double y) {
        const double left = 10 + 6 * std::sin(y / 13) + (y < 40 ? (40 - y) * 0.3 : 0);
        const double right = 110 - 7 * std::sin(y / 17 + 1) - (y < 40 ? (40 - y) * 0.25 : 0);
        const double top = 8 + 4 * std::sin(x / 9);
        return y >= top && x >= left && x <= right;
    };
    p.Region(0, 0, 120, 160, inside, [](double x, double y) {
        const double strata = 0.5 + 0.5 * std::sin(y / 7 + 0.6 * ValueNoise(x / 20, y / 20) * 6);
        return MixColor(Rgb(120, 100, 82), Rgb(188, 162, 128),
                        0.3 + 0.45 * strata + 0.25 * ValueNoise(x / 6, y / 6));
    });
    for (const Point ledge : {Point{18, 46}, Point{64, 88}, Point{26, 122}})
        p.Poly({{ledge.x, ledge.y},
                {ledge.x + 34, ledge.y - 2},
                {ledge.x + 30, ledge.y + 6},
                {ledge.x + 2, ledge.y + 7}},
               Rgb(150, 128, 102));
    p.Path({{58, 12}, {54, 40}, {62, 70}, {56, 100}, {60, 150}}, 2, Rgb(70, 54, 42), false);
    for (double x = 16; x <= 104; x += 8)
        p.Leaf(x, 8 + 4 * std::sin(x / 9), 10, 4, -kPi / 2 + 0.3 * std::sin(x), Rgb(90, 150, 60), false);
}

// Fallen stones heaped into a mound, the big ones at the bottom, dust still hanging over them.
void Landslide(Pen& p) {
    const double stones[][3] = {{30, 84, 18},  {68, 86, 20},  {110, 84, 22}, {152, 86, 19}, {184, 88, 12},
                                {50, 64, 15},  {88, 62, 17},  {128, 62, 16}, {164, 68, 13}, {70, 42, 13},
                                {108, 40, 14}, {142, 48, 11}, {90, 22, 10},  {14, 90, 9}};
    for (const auto& s : stones) {
        p.Ellipse(s[0], s[1], s[2] * 1.2, s[2], Stone(6 + s[2] / 3));
        p.Ellipse(s[0] - s[2] * 0.35, s[1] - s[2] * 0.4, s[2] * 0.35, s[2] * 0.2, Rgb(196, 186, 168), false);
    }
    for (double x : {40.0, 120.0, 170.0})
        p.Circle(x, 24 + std::fmod(x, 11), 2.5, Rgb(130, 120, 106), false);
}

// The striped sail taken down off the mast and furled: the cloth rolled round its yard into a fat
// bundle tied with rope, the yard's ends sticking out, lying on the deck.
void LoweredSail(Pen& p) {
    p.Line({2, 44}, {178, 44}, 8, Grain(kWood, kWoodDark));
    p.Region(
        14, 14, 166, 76,
        [](double x, double y) {
            const double half = 26 - 10 * std::pow(std::abs(x - 90) / 76, 3) + 2 * std::sin(x / 6);
            return x >= 16 && x <= 164 && std::abs(y - 45) <= half;
        },
        [](double x, double y) {
            const double round = std::abs(y - 45) / 28;
            const bool band = std::fmod(x + 0.8 * y, 30) > 21;
            return MixColor(band ? kSailBand : kSailCloth, Rgb(110, 90, 70), 0.55 * round * round);
        });
    for (double x : {44.0, 90.0, 136.0})
        p.Rect(x - 3, 18, 6, 54, Rgb(150, 120, 70));
}

// A piece of the striped sail cloth cut to size, its cut edge straight, the cut-off strip beside it.
void CutSail(Pen& p) {
    const auto cloth = [](double x, double y) {
        const bool band = std::fmod(y - 0.25 * x, 26) > 18;
        return MixColor(band ? kSailBand : kSailCloth, Rgb(120, 100, 80), 0.15 * ValueNoise(x / 12, y / 12));
    };
    p.Poly({{8, 20}, {118, 10}, {124, 80}, {14, 86}}, cloth);
    p.Poly({{132, 14}, {154, 12}, {158, 84}, {138, 86}, {142, 60}, {134, 40}}, cloth);
    for (double t = 0.05; t < 1; t += 0.12)
        p.Line({118 + 6 * t, 10 + 70 * t}, {118 + 6 * (t + 0.06), 10 + 70 * (t + 0.06)}, 1.5, kRimInk, false);
}

// The shroud sewn from the sail cloth: plain linen folded into a neat stack, a stitched seam along it.
void Shroud(Pen& p) {
    for (int layer = 0; layer < 3; ++layer) {
        const double y = 62 - layer * 20;
        p.RoundRect(10 + layer * 4, y, 120 - layer * 8, 24, 10, [=](double x, double yy) {
            return MixColor(kLinen, kLinenShade,
                            0.3 + 0.5 * std::max(0.0, (yy - y) / 24) + 0.1 * std::sin(x / 7));
        });
    }
    p.Poly({{14, 30}, {120, 30}, {132, 20}, {26, 14}}, kLinen);
    for (double x = 28; x < 122; x += 9)
        p.Line({x, 36}, {x + 5, 36}, 1.6, Rgb(120, 90, 60), false);
    p.Path({{122, 36}, {134, 44}, {130, 56}}, 1.6, Rgb(120, 90, 60), false);
}

// A bronze rosette off a door: eight rounded petals about a raised boss; red hot, glowing and
// shimmering with heat.
void DoorRosette(Pen& p, bool hot) {
    if (hot) {
        p.Circle(
            45, 45, 44,
            [](double x, double y) {
                const double d = std::hypot(x - 45, y - 45) / 44;
                return MixColor(Rgb(255, 120, 40), Rgb(255, 200, 120), d);
            },
            false);
        for (double x : {26.0, 45.0, 64.0})
            p.Path({{x, 16}, {x - 4, 10}, {x + 2, 4}, {x - 2, 0}}, 2, Rgb(255, 220, 160), false);
    }
    const uint32_t petal = hot ? Rgb(230, 70, 30) : Rgb(206, 150, 66);
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        p.Leaf(45 + 24 * std::cos(a), 45 + 24 * std::sin(a), 40, 22, a, Rounded(petal, 5, 85));
    }
    p.Circle(45, 45, 14, hot ? Rgb(255, 210, 90) : Rgb(230, 190, 110));
    p.Circle(45, 45, 5, hot ? Rgb(255, 250, 210) : Rgb(150, 100, 40), false);
}

uint32_t Burlap(double x, double y) {
    const double weave = 0.5 + 0.25 * std::sin(x * 1.6) + 0.25 * std::sin(y * 1.6);
    return MixColor(Rgb(150, 120, 78), Rgb(206, 176, 124), 0.5 * weave + 0.5 * ValueNoise(x / 14, y / 14));
}

// Upright boards side by side, dark seams between them.
uint32_t DoorBoards(double x, double y) {
    const uint32_t wood = MixColor(Rgb(100, 62, 30), Rgb(160, 108, 58), ValueNoise(x / 3, y / 30));
    return std::fmod(x, 12) < 1.8 ? Rgb(54, 32, 16) : wood;
}

// A burlap sack standing open, no cord round its neck: its mouth gapes wide, the dark inside showing
// under the rolled-down rim.
void OpenSack(Pen& p) {
    p.Region(
        4, 30, 106, 118,
        [](double x, double y) {
            const double half =
                y < 70 ? 40 + (y - 30) * 0.3 : 52 - std::pow(std::max(0.0, y - 96) / 22, 2) * 20;
            return std::abs(x - 55) <= half && y <= 118;
        },
        Burlap);
    p.Ellipse(55, 30, 44, 16, Rgb(196, 164, 112));
    p.Ellipse(55, 31, 36, 11, Rgb(40, 28, 16), false);
    p.Path({{22, 50}, {30, 80}, {26, 108}}, 1.5, Rgb(120, 94, 60), false);
    p.Path({{86, 52}, {80, 84}, {88, 108}}, 1.5, Rgb(120, 94, 60), false);
}

// A tall wooden cupboard on feet, its door panelled; the handle is there or only its two holes.
void CupboardWith(Pen& p, bool handle) {
    p.Rect(4, 4, 102, 12, Grain(Rgb(130, 84, 44), Rgb(90, 56, 28)));
    p.Rect(10, 16, 90, 150, Grain(Rgb(150, 100, 56), Rgb(104, 66, 34), true));
    p.Rect(18, 24, 74, 134, Grain(Rgb(176, 122, 70), Rgb(124, 82, 42), true));
    for (double y : {32.0, 96.0})
        p.Rect(26, y, 58, 54, Grain(Rgb(160, 108, 60), Rgb(112, 72, 36), true));
    for (double y : {60.0, 128.0})
        p.Rect(18, y, 4, 16, kIron, false);
    p.Rect(14, 166, 12, 12, Rgb(90, 56, 28));
    p.Rect(84, 166, 12, 12, Rgb(90, 56, 28));
    if (handle) {
        p.RoundRect(76, 82, 10, 22, 4, Rgb(214, 164, 72));
        p.Circle(81, 85, 2, Rgb(120, 84, 30), false);
        p.Circle(81, 101, 2, Rgb(120, 84, 30), false);
    } else {
        p.Ellipse(81, 93, 6, 13, Rgb(196, 150, 96), false);
        p.Circle(81, 85, 2, Rgb(40, 24, 12), false);
        p.Circle(81, 101, 2, Rgb(40, 24, 12), false);
    }
}

// The kitchen's two square doors side by side, iron-strapped, with the two empty brackets that hold
// a bar across them.
void KitchenDoors(Pen& p) {
    p.Rect(2, 2, 116, 176, Grain(Rgb(90, 60, 34), Rgb(60, 38, 20), true));
    p.Rect(10, 10, 49, 168, DoorBoards);
    p.Rect(61, 10, 49, 168, DoorBoards);
    for (double y : {36.0, 140.0})
        for (double x : {12.0, 63.0})
            p.Rect(x, y, 45, 7, kIron, false);
    for (double x : {20.0, 100.0}) {
        p.Rect(x - 8, 86, 4, 16, kIron, false);
        p.Rect(x + 4, 86, 4, 16, kIron, false);
        p.Rect(x - 8, 98, 16, 4, kIron, false);
    }
    p.Ring(52, 116, 4, 2, kIron, false);
    p.Ring(68, 116, 4, 2, kIron, false);
}

// A chest hidden under a cloth thrown over it: the cloth's folds hang over its lid and sides, its feet
// and the lower edge of its front show underneath.
void CoveredChest(Pen& p) {
    p.Rect(18, 78, 134, 24, Grain(Rgb(150, 100, 56), Rgb(100, 64, 32)));
    for (double x : {18.0, 140.0})
        p.Rect(x, 78, 12, 24, kIron, false);
    p.Rect(22, 100, 14, 8, Rgb(80, 50, 24));
    p.Rect(134, 100, 14, 8, Rgb(80, 50, 24));
    p.Region(
        4, 4, 166, 96,
        [](double x, double y) {
            const double top = 8 + 0.004 * std::pow(x - 85, 2);
            const double hem = 82 + 6 * std::sin(x / 9) + (x < 20 || x > 150 ? 8 : 0);
            return y >= top && y <= hem && x >= 6 + (y - 10) * 0.05 && x <= 164 - (y - 10) * 0.05;
        },
        [](double x, double y) {
            const double fold = 0.5 + 0.5 * std::sin(x / 9 + y / 30);
            return MixColor(Rgb(120, 136, 150), Rgb(170, 184, 196), fold * (y > 30 ? 1.0 : 0.7));
        });
}

// A round clay teapot, its lid missing: the open hole shows dark at its top.
void TeapotWithoutLid(Pen& p) {
    const uint32_t clay = Rgb(226, 100, 70);
    p.Path({{96, 66}, {112, 54}, {124, 30}}, 10, Rounded(clay, 96, 126));
    p.Arc(22, 62, 20, 8, kPi * 0.55, kPi * 1.45, clay);
    p.Ellipse(62, 66, 42, 36, Rounded(clay, 20, 104));
    p.Ellipse(62, 102, 26, 5, Rgb(170, 70, 50));
    p.Ellipse(62, 34, 22, 7, Rgb(180, 80, 56));
    p.Ellipse(62, 35, 17, 5, Rgb(40, 20, 12), false);
    p.Path({{34, 74}, {62, 80}, {90, 74}}, 3, Rgb(250, 210, 120), false);
}

// A bowl-shaped stone mortar, with the pestle standing in it or empty, its hollow showing.
void MortarWith(Pen& p, bool pestle) {
    if (pestle) {
        p.Line({70, 50}, {100, 6}, 14, Grain(Rgb(200, 196, 186), Rgb(140, 136, 128)));
        p.Circle(100, 6, 9, Rgb(190, 186, 176));
    }
    p.Region(
        10, 40, 100, 100,
        [](double x, double y) { return y >= 40 && std::hypot((x - 55) / 46, (y - 40) / 56) <= 1; },
        Rounded(Rgb(170, 166, 158), 10, 100));
    p.Rect(36, 94, 38, 10, Rgb(130, 126, 118));
    p.Ellipse(55, 42, 46, 9, Rgb(120, 116, 108));
    p.Ellipse(55, 42, 36, 5, Rgb(80, 76, 70), false);
    if (pestle)
        p.Line({66, 46}, {78, 28}, 14, Rgb(200, 196, 186), false);
    else
        p.Ellipse(50, 42, 14, 2, Rgb(120, 116, 108), false);
}

// A soft pale lump of bread dough on a floured board; salted, white grains sprinkled over it.
void DoughWith(Pen& p, bool salt) {
    p.Poly({{4, 64}, {136, 64}, {128, 78}, {12, 78}}, Grain(kWood, kWoodDark));
    p.Ellipse(70, 62, 60, 10, Rgb(240, 236, 226), false);
    p.Region(
        16, 14, 124, 66,
        [](double x, double y) {
            const double top = 62 - 44 * std::sqrt(std::max(0.0, 1 - std::pow((x - 70) / 52, 2)));
            return y >= top && y <= 64;
        },
        [](double x, double y) {
            return MixColor(kDoughLight, kDoughDark,
                            0.2 + 0.6 * std::max(0.0, (y - 20) / 44) + 0.1 * ValueNoise(x / 8, y / 8));
        });
    p.Ellipse(56, 32, 16, 6, Rgb(255, 248, 232), false);
    p.Path({{70, 52}, {84, 46}, {100, 50}}, 2, kDoughDark, false);
    if (salt)
        for (int i = 0; i < 26; ++i) {
            const double x = 34 + std::fmod(i * 37.3, 72), y = 26 + std::fmod(i * 17.9, 26);
            p.Rect(x, y, 3.2, 3.2, Rgb(255, 255, 255), false);
        }
}

// An empty bird cage: golden bars under a domed top, a ring to hang it by, a perch across and its
// little door standing open.
void Cage(Pen& p) {
    p.Ring(55, 8, 7, 3, kCageGold);
    p.Arc(55, 52, 44, 5, kPi, 2 * kPi, kCageGold);
    for (int i = 0; i <= 8; ++i) {
        const double x = 11 + i * 11;
        const double top = 52 - std::sqrt(std::max(0.0, 44.0 * 44.0 - std::pow(x - 55, 2)));
        if (i == 6 || i == 7) {
            p.Line({x, top}, {x, 80}, 2.5, kCageGold, false);
            continue;
        }
        p.Line({x, top}, {x, 128}, 2.5, kCageGold, false);
    }
    p.Rect(11, 60, 88, 3, kCageGold, false);
    p.Poly({{77, 80}, {99, 80}, {110, 118}, {88, 118}}, Rgb(230, 196, 110), false);
    p.Line({77, 80}, {99, 80}, 2.5, kCageGold, false);
    p.Line({22, 96}, {66, 96}, 4, Grain(kWood, kWoodDark));
    p.RoundRect(4, 126, 102, 12, 4, Rgb(140, 96, 50));
}

// A bow with no string: its stave stands nearly straight, the bare notches at its tips where a string
// would be tied, and nothing between them.
void UnstrungBow(Pen& p) {
    std::vector<Point> stave;
    for (int i = 0; i <= 16; ++i) {
        const double t = i / 16.0;
        stave.push_back({30 + 10 * std::sin(kPi * t), 6 + 148 * t});
    }
    p.Path(stave, 9, Grain(kWood, kWoodDark, true));
    p.RoundRect(34, 68, 12, 24, 4, Rgb(120, 70, 40));
    for (const double y : {12.0, 148.0})
        p.Line({27, y}, {35, y}, 2, kWoodDark, false);
}

// A straw skep: a dome of coiled straw bands with a dark door at its foot, bees flying round it.
void Skep(Pen& p) {
    p.Region(
        14, 20, 106, 108,
        [](double x, double y) { return y <= 106 && std::hypot((x - 60) / 46, (y - 106) / 84) <= 1; },
        [](double x, double y) {
            const double band = std::fmod(y, 12) / 12;
            return MixColor(kStraw, kStrawDark,
                            0.15 + 0.6 * std::pow(std::abs(band - 0.5) * 2, 2) + 0.1 * ValueNoise(x / 3, y));
        });
    p.Rect(6, 104, 108, 10, Grain(kWood, kWoodDark));
    p.Region(
        50, 86, 70, 104, [](double x, double y) { return std::hypot((x - 60) / 10, (y - 104) / 16) <= 1; },
        Rgb(40, 24, 10));
    for (const Point b : {Point{100, 22}, Point{14, 44}, Point{110, 70}}) {
        p.Ellipse(b.x - 2, b.y - 6, 5, 4, Rgb(230, 240, 255));
        p.Ellipse(b.x, b.y, 8, 5, [](double x, double) {
            return std::fmod(x + 40, 5) < 2.5 ? Rgb(30, 24, 16) : Rgb(240, 190, 40);
        });
    }
}

// A slim glass cruet of wine vinegar: a small lip to pour from, a cork, the dark red-brown vinegar
// inside.
void VinegarFlask(Pen& p) {
    p.Vessel(
        30, 26, 110, 26, [](double t) { return t < 0.3 ? 6.0 : std::min(26.0, 6 + (t - 0.3) * 70); },
        Rgb(226, 232, 226));
    p.Region(
        2, 64, 58, 136,
        [](double x, double y) {
            const double t = (y - 26) / 110;
            return y >= 66 && y <= 134 && std::abs(x - 30) <= std::min(26.0, 6 + (t - 0.3) * 70) - 3;
        },
        [](double x, double) {
            return MixColor(Rgb(206, 112, 52), Rgb(130, 52, 26), std::abs(x - 30) / 24);
        });
    p.Ellipse(30, 26, 9, 3, Rgb(200, 210, 204));
    p.Rect(25, 8, 10, 18, Rgb(180, 130, 80));
    p.Line({16, 78}, {16, 124}, 3, Rgb(250, 240, 230), false);
}

// A machete: a long broad blade, its back straight, its edge swelling toward a rounded tip, on a
// plain dark grip with rivets and no guard.
void Machete(Pen& p) {
    p.RoundRect(4, 20, 48, 16, 6, Rgb(60, 44, 34));
    for (double x : {16.0, 30.0, 44.0})
        p.Circle(x, 28, 2.4, kMetal, false);
    p.Region(
        50, 8, 170, 44,
        [](double x, double y) {
            const double t = (x - 50) / 118;
            const double edge = 34 + 8 * std::sin(t * kPi * 0.85);
            const double back = 20 - 6 * t * t;
            const double tip = t > 0.9 ? std::hypot((t - 0.9) / 0.1, 0) : 0;
            return t >= 0 && t <= 1 && y >= back + tip * 12 && y <= edge - tip * 6;
        },
        Rounded(kMetal, 14, 46));
    p.Line({56, 22}, {150, 18}, 2, Rgb(244, 246, 250), false);
}

// A feather duster: a bushy fan of grey and brown feathers bound on a turned wooden handle.
void FeatherDuster(Pen& p) {
    p.Line({50, 146}, {50, 70}, 8, Grain(kWood, kWoodDark, true));
    p.Rect(43, 64, 14, 12, Rgb(120, 70, 40));
    for (int i = 0; i < 9; ++i) {
        const double a = -kPi / 2 + (i - 4) * 0.24;
        const double len = 56 - std::abs(i - 4) * 3;
        const uint32_t tint = i % 3 == 0   ? Rgb(150, 120, 96)
                              : i % 3 == 1 ? Rgb(200, 196, 188)
                                           : Rgb(120, 110, 104);
        p.Leaf(50 + len * 0.55 * std::cos(a), 66 + len * 0.55 * std::sin(a), len, 16, a, tint);
    }
}

// A Greek oil flask: a round-bellied glass flask of golden olive oil, a cork in its short neck, a
// sprig of olive leaves tied round it.
void OilFlask(Pen& p) {
    p.Circle(45, 86, 40, Rgb(226, 236, 220));
    p.Region(
        5, 60, 85, 126, [](double x, double y) { return y >= 68 && std::hypot(x - 45, y - 86) <= 36; },
        [](double x, double y) {
            return MixColor(Rgb(214, 196, 70), Rgb(150, 130, 30), std::hypot(x - 45, y - 86) / 36);
        });
    p.Rect(37, 24, 16, 26, Rgb(226, 236, 220));
    p.Rect(38, 10, 14, 18, Rgb(180, 130, 80));
    p.Line({22, 66}, {18, 92}, 4, Rgb(250, 252, 246), false);
    for (int i = 0; i < 3; ++i)
        p.Leaf(62 + i * 8, 46 + i * 6, 18, 6, 0.6 + i * 0.2, Rgb(90, 130, 60));
    p.Circle(84, 64, 4, Rgb(80, 90, 40));
}

// A heavy ring forged of dark iron, rough and spotted with rust.
void IronRing(Pen& p) {
    p.Ring(50, 50, 44, 16, [](double x, double y) {
        const double rust = ValueNoise(x / 5, y / 5);
        return MixColor(Rgb(110, 110, 116), rust > 0.7 ? Rgb(150, 84, 40) : Rgb(64, 64, 70),
                        0.2 + 0.6 * rust);
    });
    p.Arc(50, 50, 40, 3, -kPi * 0.9, -kPi * 0.55, Rgb(190, 192, 200), false);
}

} // namespace late_looks

using namespace late_looks;

const std::vector<PaintedLook>& LateLooks() {
    using M = CellMotion;
    static const std::vector<PaintedLook> looks = {
        {Look::Wreckage, {180, 90, false, M::Bob}, Wreckage},
        {Look::Cliff, {120, 160, false, M::Bob}, Cliff},
        {Look::Landslide, {200, 100, false, M::Bob}, Landslide},
        {Look::LoweredSail, {180, 80, false, M::Bob}, LoweredSail},
        {Look::CutSail, {160, 90, false, M::Bob}, CutSail},
        {Look::Shroud, {140, 90, false, M::Bob}, Shroud},
        {Look::HotDetail, {90, 90, false, M::Flicker}, [](Pen& p) { DoorRosette(p, true); }},
        {Look::DoorDetail, {90, 90, false, M::Bob}, [](Pen& p) { DoorRosette(p, false); }},
        {Look::OpenSack, {110, 120, false, M::Bob}, OpenSack},
        {Look::Cupboard, {110, 180, false, M::Bob}, [](Pen& p) { CupboardWith(p, false); }},
        {Look::CupboardWithHandle, {110, 180, false, M::Bob}, [](Pen& p) { CupboardWith(p, true); }},
        {Look::KitchenDoors, {120, 180, false, M::Bob}, KitchenDoors},
        {Look::CoveredChest, {170, 110, false, M::Bob}, CoveredChest},
        {Look::LidlessTeapot, {130, 110, false, M::Bob}, TeapotWithoutLid},
        {Look::Mortar, {112, 106, false, M::Bob}, [](Pen& p) { MortarWith(p, false); }},
        {Look::MortarPestle, {112, 106, false, M::Bob}, [](Pen& p) { MortarWith(p, true); }},
        {Look::Dough, {140, 80, false, M::Bob}, [](Pen& p) { DoughWith(p, false); }},
        {Look::SaltedDough, {140, 80, false, M::Bob}, [](Pen& p) { DoughWith(p, true); }},
        {Look::Cage, {110, 140, false, M::Bob}, Cage},
        {Look::UnstrungBow, {70, 160, false, M::Bob}, UnstrungBow},
        {Look::Skep, {120, 116, false, M::Bob}, Skep},
        {Look::VinegarFlask, {60, 140, false, M::Bob}, VinegarFlask},
        {Look::Machete, {172, 50, true, M::Bob}, Machete},
        {Look::FeatherDuster, {100, 150, false, M::Bob}, FeatherDuster},
        {Look::OilFlask, {90, 130, false, M::Bob}, OilFlask},
        {Look::IronRing, {100, 100, false, M::Bob}, IronRing},
    };
    return looks;
}

} // namespace contentgen::episodes
