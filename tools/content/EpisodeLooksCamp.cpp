// Our own drawings of the Greek camp's things before Troy: the fire ring cold and laid, the woodpile,
// the long logs and the split firewood, the carpenter's chalked tool places, the ship's shut tent,
// the galley's iron pot in its stove, a brazier heaped with embers, smoke, a spreading pool of wine,
// an open chest, an open crate empty or holding feathers, crockery or nails, the lattice's key
// pushed into its lock, the hold's basket of peaches one short and full, and the king's crockery.
#include "tools/content/EpisodeLooks.h"

#include "tools/content/Painting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace contentgen::episodes {

// Named, not anonymous: the unity build joins this file with the other looks' files.
// A ring of fieldstones seen from the front around its floor, the far stones smaller and higher.
// `front` draws the front half only (laid over what lies inside), else the back half.
void StoneRing(Pen& p, bool front, uint32_t shade, uint32_t light) {
    const int kStones = 11;
    for (int i = 0; i < kStones; ++i) {
        const double a = kPi + 2 * kPi * (i + 0.5) / kStones;
        const double near = 0.5 + 0.5 * std::sin(a);
        if ((near >= 0.5) != front) continue;
        const double x = 75 + 62 * std::cos(a), y = 50 + 26 * std::sin(a);
        const double rx = 11 + 5 * near, ry = 8 + 4 * near;
        p.Ellipse(x, y, rx, ry, [=](double xx, double yy) {
            return MixColor(shade, light, 0.35 + 0.35 * near + 0.3 * ValueNoise(xx / 5, yy / 5));
        });
    }
}

namespace camp_looks {

const uint32_t kStoneLight = Rgb(168, 160, 146);
const uint32_t kStoneShade = Rgb(88, 82, 74);
const uint32_t kBark = Rgb(96, 62, 34);
const uint32_t kBarkLight = Rgb(140, 96, 56);
const uint32_t kHeartwood = Rgb(220, 182, 124);
const uint32_t kChalk = Rgb(244, 240, 226);
const uint32_t kIron = Rgb(58, 56, 56);
const uint32_t kIronLight = Rgb(120, 118, 116);
const uint32_t kBrick = Rgb(160, 84, 58);
const uint32_t kBrickDark = Rgb(96, 48, 34);
const uint32_t kTentCloth = Rgb(230, 214, 176);
const uint32_t kTentStripe = Rgb(200, 80, 60);

void RingFloor(Pen& p) {
    p.Ellipse(75, 52, 58, 22, [](double x, double y) {
        return MixColor(Rgb(96, 92, 88), Rgb(168, 164, 158), 0.3 + 0.5 * ValueNoise(x / 7, y / 4));
    });
}

// The camp's fire ring before anything is laid in it: grey ash on its floor, nothing burning.
void ColdFireRing(Pen& p) {
    StoneRing(p, false, kStoneShade, kStoneLight);
    RingFloor(p);
    StoneRing(p, true, kStoneShade, kStoneLight);
}

// A piece of split firewood lying along x from (x, y) to its cut end at (x + length, y): a quarter of
// a log with its rough bark on top, its pale split faces below, and at its end the quarter's wedge of
// rings closing to the heart at its foot.
void Split(Pen& p, double x, double y, double length, double h) {
    const double y0 = y - h / 2, y1 = y + h / 2, ex = x + length;
    auto end = [&](double r, double a) { return Point{ex + 0.5 * r * std::cos(a), y1 + r * std::sin(a)}; };
    // The split face, pale, its grain running along it to a splintered far end.
    p.Poly({{x + 4, y1}, {ex, y1}, end(h, -kPi * 0.82), {x, y0 + h * 0.45}}, [](double xx, double yy) {
        return MixColor(Rgb(200, 158, 100), kHeartwood, 0.5 + 0.5 * std::sin(yy * 1.3 + xx / 40));
    });
    // The bark, rough and dark, over its back.
    p.Poly({{x, y0 + h * 0.45}, end(h, -kPi * 0.82), end(h, -kPi * 0.5), {x + 3, y0}},
           [](double xx, double yy) {
               return MixColor(kBark, kBarkLight, 0.3 + 0.5 * ValueNoise(xx / 2.5, yy / 6));
           });
    // The cut end: the quarter's wedge of rings, bark round its curve.
    std::vector<Point> face = {{ex, y1}};
    for (int i = 0; i <= 10; ++i)
        face.push_back(end(h, -kPi * (0.95 - 0.9 * i / 10)));
    p.Poly(face, kHeartwood);
    for (double f : {0.4, 0.7}) {
        std::vector<Point> ring;
        for (int i = 0; i <= 10; ++i)
            ring.push_back(end(h * f, -kPi * (0.93 - 0.86 * i / 10)));
        p.Path(ring, 1.2, Rgb(176, 130, 80), false);
    }
    std::vector<Point> rim;
    for (int i = 0; i <= 10; ++i)
        rim.push_back(end(h - 1.5, -kPi * (0.95 - 0.9 * i / 10)));
    p.Path(rim, 3, kBark, false);
}

// Split firewood in a small stack: quartered logs, bark on their backs and the wedges of their cut
// ends toward the viewer, none of them a round log or a sawn board.
void SplitFirewood(Pen& p) {
    Split(p, 14, 26, 70, 22);
    Split(p, 30, 30, 66, 22);
    Split(p, 4, 52, 74, 24);
    Split(p, 24, 56, 70, 24);
    Split(p, 12, 78, 76, 24);
    Split(p, 30, 80, 72, 24);
}

// Split firewood laid crosswise in the fire ring, unlit.
void LaidFirewood(Pen& p) {
    StoneRing(p, false, kStoneShade, kStoneLight);
    RingFloor(p);
    Split(p, 34, 50, 62, 18);
    Split(p, 48, 60, 58, 18);
    Split(p, 40, 70, 62, 18);
    StoneRing(p, true, kStoneShade, kStoneLight);
}

// A woodpile: long logs stacked in a heap, three on the ground, two on them and one on top, their
// sawn ends toward the viewer and their lengths running back.
void LogPile(Pen& p) {
    const double r = 15;
    std::vector<Point> ends;
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 3 - row; ++i)
            ends.push_back({62 + (i - (2 - row) / 2.0) * 2 * r + 4 * Hash(row, i), 82 - row * 1.75 * r});
    for (const Point& e : ends)
        p.Poly({{e.x, e.y - r}, {e.x - 44, e.y - r - 20}, {e.x - 44, e.y + r - 20}, {e.x, e.y + r}},
               [](double xx, double yy) { return MixColor(kBark, kBarkLight, ValueNoise(xx / 8, yy / 3)); });
    for (const Point& e : ends) {
        p.Circle(e.x, e.y, r, kBark);
        p.Circle(e.x, e.y, r * 0.8, kHeartwood, false);
        p.Ring(e.x, e.y, r * 0.45, 1.5, Rgb(160, 118, 70), false);
    }
}

// A tool's outline chalked on the workbench where the tool goes: the lines only, nothing inside.
void Chalk(Pen& p, const std::vector<Point>& outline) {
    std::vector<Point> closed = outline;
    closed.push_back(outline.front());
    p.Path(closed, 4.5, kChalk, false);
}

// A claw hammer's: the striking face at the left, the split claw curving down at the right.
void HammerOutline(Pen& p) {
    Chalk(p, {{4, 12},
              {14, 10},
              {38, 10},
              {48, 13},
              {55, 20},
              {57, 30},
              {48, 24},
              {37, 27},
              {35, 74},
              {25, 74},
              {23, 28},
              {14, 28},
              {4, 30}});
}

// The axe's place: a long haft, and at its end the head standing across it, its blade flaring
// to a broad curved edge.
void AxeOutline(Pen& p) {
    Chalk(p, {{4, 40},
              {58, 40},
              {60, 22},
              {52, 8},
              {62, 4},
              {74, 4},
              {84, 8},
              {76, 22},
              {76, 40},
              {84, 40},
              {84, 48},
              {76, 48},
              {76, 56},
              {60, 56},
              {58, 48},
              {4, 48}});
}

void SawOutline(Pen& p) {
    std::vector<Point> outline = {{4, 10}, {30, 10}, {30, 16}, {96, 18}};
    for (int i = 0; i < 7; ++i)
        outline.push_back({92.0 - i * 9, i % 2 ? 42.0 : 36.0});
    outline.insert(outline.end(), {{30, 38}, {30, 44}, {4, 44}});
    Chalk(p, outline);
}

void PlaneOutline(Pen& p) {
    Chalk(p, {{6, 30}, {14, 16}, {30, 16}, {34, 4}, {48, 4}, {50, 16}, {82, 16}, {88, 30}});
}

// The ship's small tent with its flap shut: the camp's striped canvas, laced down its middle.
void ShutTent(Pen& p) {
    p.Line({20, 112}, {2, 118}, 2, Rgb(120, 96, 60));
    p.Line({130, 112}, {148, 118}, 2, Rgb(120, 96, 60));
    p.Line({75, 14}, {75, 2}, 4, kWoodDark);
    p.Poly({{6, 114}, {75, 10}, {144, 114}}, [](double x, double y) {
        double stripe = std::fmod(std::abs(x - 75) + y * 0.1, 22);
        return MixColor(stripe < 11 ? kTentCloth : kTentStripe, Rgb(90, 70, 50), (y - 10) / 300);
    });
    p.Line({75, 40}, {75, 114}, 2.5, Rgb(70, 50, 34), false);
    for (double y = 52; y < 110; y += 14)
        p.Line({70, y}, {80, y + 7}, 2, Rgb(120, 96, 60), false);
}

// The galley's big iron pot, built into its brick stove: black iron, no copper about it.
void IronPotInStove(Pen& p) {
    p.Rect(10, 70, 130, 66, [](double x, double y) {
        const int row = static_cast<int>(y / 11);
        const double bx = std::fmod(x + (row % 2) * 12, 24), by = std::fmod(y, 11);
        return bx < 1.5 || by < 1.5 ? Rgb(70, 56, 48)
                                    : MixColor(kBrickDark, kBrick, 0.5 + 0.4 * Hash(row, int(x / 24)));
    });
    p.Region(
        58, 104, 92, 136, [](double x, double y) { return std::hypot(x - 75, y - 136) < 17; },
        Rgb(40, 20, 12));
    Flames(p, 75, 134, 20, 22);
    p.Vessel(
        75, 22, 52, 62, [](double t) { return 56 + 6 * std::sin(t * kPi); },
        [](double x, double) {
            return MixColor(kIron, kIronLight, std::max(0.0, 0.5 - std::abs(x - 56) / 40));
        });
    p.Ellipse(75, 24, 58, 9, Rgb(30, 28, 28));
    p.Line({20, 22}, {10, 12}, 4, kIron);
    p.Line({130, 22}, {140, 12}, 4, kIron);
}

// A wide, shallow bronze brazier on three short legs, heaped with glowing embers: red-hot coals
// with dark crusts, only low tongues of flame over them, nothing tall like a candle's flame.
void Brazier(Pen& p) {
    const uint32_t bronze = Rgb(150, 92, 34), bronzeDark = Rgb(92, 54, 20);
    for (double x : {22.0, 60.0, 98.0})
        p.Line({60, 78}, {x, 116}, 6, bronzeDark);
    p.Region(
        4, 50, 116, 86,
        [](double x, double y) { return y > 52 && std::hypot((x - 60) / 56, (y - 52) / 32) < 1; },
        [=](double x, double) {
            return MixColor(bronzeDark, Rgb(214, 150, 70), 0.35 + 0.35 * std::sin(x / 12));
        });
    // The heap of embers, domed over the bowl's rim.
    p.Region(
        10, 26, 110, 56,
        [](double x, double y) { return std::hypot((x - 60) / 50, (y - 54) / 26) < 1 && y < 56; },
        Rgb(90, 22, 10));
    for (int i = 0; i < 30; ++i) {
        const double a = Hash(i, 5), b = Hash(i, 6);
        const double x = 16 + 88 * a;
        const double top = 54 - 24 * std::sqrt(std::max(0.0, 1 - std::pow((x - 60) / 50, 2)));
        const double y = top + 4 + (54 - top - 6) * b;
        const uint32_t hot = MixColor(Rgb(230, 60, 16), Rgb(255, 214, 90), Hash(i, 7));
        p.Circle(x, y, 5 + 3 * Hash(i, 8), MixColor(hot, Rgb(60, 24, 14), 0.45 * Hash(i, 9)), false);
    }
    p.Ellipse(60, 53, 56, 7, bronze);
    p.Ellipse(60, 52, 52, 4, Rgb(200, 70, 20), false);
    Flames(p, 44, 40, 9, 10);
    Flames(p, 72, 36, 10, 12);
}

// Smoke rising in one soft plume, clearing as it rises.
void SmokePlume(Pen& p) {
    const double a = 2 * kPi * p.phase();
    for (int i = 0; i < 9; ++i) {
        const double t = i / 8.0;
        const double y = 130 - t * 112, r = 10 + 16 * t;
        const double x = 50 + 12 * t * std::sin(a + t * 4);
        p.Circle(x, y, r,
                 WithAlpha(MixColor(Rgb(150, 150, 156), Rgb(220, 220, 224), t), 0.55 * (1 - 0.6 * t)), false);
    }
}

// Wine run out on the floor, the pool spreading with the pen's phase and staying at its widest.
void WinePool(Pen& p) {
    const double spread = 0.45 + 0.55 * p.phase();
    p.Region(
        2, 2, 148, 58,
        [spread](double x, double y) {
            const double d = std::hypot((x - 75) / (70 * spread), (y - 34) / (22 * spread));
            return d < 1 + 0.12 * std::sin(std::atan2(y - 34, x - 75) * 5);
        },
        [](double x, double y) {
            return MixColor(Rgb(96, 16, 36), Rgb(150, 34, 60), ValueNoise(x / 12, y / 6));
        });
}

// A chest standing open: the body of the shut chest, its domed lid thrown back so that its inside
// shows, the hasp hanging loose with no lock in it.
void OpenChest(Pen& p) {
    const uint32_t brass = Rgb(200, 160, 70);
    p.Region(
        10, 2, 130, 44, [](double x, double y) { return std::hypot((x - 70) / 60, (y - 44) / 42) <= 1; },
        Grain(Rgb(140, 92, 46), Rgb(92, 56, 26)));
    p.Region(
        20, 12, 120, 44, [](double x, double y) { return std::hypot((x - 70) / 50, (y - 44) / 32) <= 1; },
        Rgb(70, 44, 22));
    for (double x : {28.0, 106.0})
        p.Rect(x, 6, 8, 38, brass, false);
    p.Poly({{6, 52}, {134, 52}, {126, 42}, {14, 42}}, Rgb(36, 22, 12));
    p.Rect(6, 52, 128, 54, Grain(kWood, kWoodDark));
    for (double x : {24.0, 108.0})
        p.Rect(x, 52, 10, 54, brass, false);
    p.Rect(6, 50, 128, 5, Rgb(80, 50, 24), false);
    p.RoundRect(63, 52, 14, 18, 3, kGold);
}

// A crate with its lid prised off and leant against it, the dark inside showing over its rim.
void OpenCrate(Pen& p) {
    p.Poly({{4, 30}, {22, 10}, {116, 10}, {98, 30}}, Grain(Rgb(130, 86, 44), Rgb(84, 54, 26)));
    p.Poly({{10, 28}, {24, 14}, {110, 14}, {96, 28}}, Rgb(40, 26, 14), false);
    p.Poly({{98, 30}, {116, 10}, {116, 80}, {98, 98}}, Grain(Rgb(130, 86, 44), Rgb(84, 54, 26), true));
    p.Rect(4, 30, 94, 68, Grain(kWood, kWoodDark));
    for (double y : {52.0, 75.0})
        p.Line({6, y}, {96, y}, 1.5, kWoodDark, false);
    p.Poly({{100, 98}, {112, 36}, {128, 40}, {118, 98}}, Grain(Rgb(198, 148, 88), Rgb(130, 90, 48), true));
}

// An open crate with what it holds heaped in its mouth, standing above the rim but never over the
// front face, as the close-up of the king's crates shows them.
void CrateOfFeathers(Pen& p) {
    OpenCrate(p);
    const double tips[][3] = {{28, 6, -0.5}, {46, 2, -0.2}, {64, 4, 0.1}, {82, 3, 0.35}, {98, 8, 0.6}};
    for (const auto& [x, y, tilt] : tips)
        p.Leaf(x, y + 10, 22, 7, -kPi / 2 + tilt, [](double xx, double yy) {
            return MixColor(Rgb(196, 136, 78), Rgb(110, 70, 40), 0.5 + 0.5 * std::sin((xx + yy) / 3));
        });
}

void CrateOfCrockery(Pen& p) {
    OpenCrate(p);
    // Plates packed on edge, their painted rims toward the viewer.
    for (int i = 0; i < 6; ++i) {
        const double x = 30 + i * 12;
        p.Ellipse(x, 16, 6, 13, Rgb(246, 244, 236));
        p.Ellipse(x, 16, 3.5, 9, Rgb(40, 80, 160), false);
    }
    p.Line({24, 27}, {104, 27}, 4, Rgb(214, 186, 110), false);
}

void CrateOfNails(Pen& p) {
    OpenCrate(p);
    p.Poly({{14, 28}, {30, 12}, {60, 6}, {90, 10}, {106, 18}, {96, 28}}, [](double x, double y) {
        return MixColor(Rgb(92, 96, 104), Rgb(176, 180, 188), ValueNoise(x / 3, y / 3));
    });
    for (int i = 0; i < 9; ++i)
        p.Circle(24 + i * 9 + 3 * Hash(i, 1), 14 + 10 * Hash(i, 2), 3, Rgb(200, 204, 210));
}

// A padlock's keyhole with an iron key pushed into it: the key's ring bow and shaft stand out to
// the left of the lock, dark iron against the brass, its tip gone into the hole.
void KeyInLock(Pen& p) {
    const uint32_t iron = Rgb(70, 74, 82), ironLight = Rgb(170, 176, 186);
    p.Ring(22, 30, 18, 9, Rounded(iron, 4, 40));
    p.Ring(22, 30, 18, 2, ironLight, false);
    p.Line({38, 30}, {120, 30}, 10, iron);
    p.Line({42, 27}, {116, 27}, 2.5, ironLight, false);
    // The collar where the shaft meets the bow.
    p.Rect(38, 22, 7, 16, iron);
    // The tip and its bit, half inside the keyhole's dark.
    p.Circle(124, 30, 9, kRimInk, false);
    p.Rect(112, 30, 8, 12, iron, false);
}

// A wicker basket heaped with peaches, one hollow left among them where a peach is missing.
void FruitHeap(Pen& p, bool full) {
    p.Arc(75, 50, 52, 7, kPi, 2 * kPi, Rgb(140, 96, 48));
    const double spots[][2] = {{30, 52}, {54, 46}, {78, 44},  {102, 47}, {122, 53}, {42, 34},
                               {66, 30}, {90, 30}, {112, 36}, {60, 16},  {84, 15}};
    for (int i = 0; i < 11; ++i) {
        if (!full && i == 7) continue;
        const double x = spots[i][0], y = spots[i][1];
        p.Circle(x, y, 13, [x, y](double xx, double yy) {
            const double t = std::clamp(0.5 + ((xx - x) - (yy - y)) / 30, 0.0, 1.0);
            return MixColor(Rgb(236, 170, 80), Rgb(200, 60, 40), t);
        });
        p.Leaf(x + 4, y - 12, 9, 4, -0.5, Rgb(80, 130, 50), false);
    }
    if (!full) {
        // The missing peach's place: a dark hollow between its neighbours.
        p.Circle(90, 30, 11, Rgb(60, 36, 20), false);
        p.Circle(90, 32, 7, Rgb(36, 20, 10), false);
    }
    p.Poly({{6, 54}, {144, 54}, {128, 112}, {22, 112}},
           [](double x, double y) { return Wicker(x * 1.4, y * 1.4, Rgb(214, 170, 100), Rgb(96, 64, 30)); });
    p.Ellipse(75, 55, 70, 7, Rgb(110, 72, 34));
}

void FruitBasketOneShort(Pen& p) {
    FruitHeap(p, false);
}

void FruitBasketFull(Pen& p) {
    FruitHeap(p, true);
}

// The king's crockery packed in straw: a stack of white plates with a painted blue rim, a jug and a
// bowl beside them.
void Crockery(Pen& p) {
    p.Region(
        0, 60, 150, 92, [](double, double) { return true; },
        [](double x, double y) {
            return MixColor(Rgb(200, 170, 90), Rgb(236, 210, 130), ValueNoise(x / 2, y / 6));
        });
    for (int i = 0; i < 6; ++i) {
        const double y = 70 - i * 8;
        p.Ellipse(46, y, 40, 9, Rgb(246, 244, 236));
        p.Ellipse(46, y - 1, 34, 6, Rgb(40, 80, 160), false);
        p.Ellipse(46, y - 1, 28, 4.5, Rgb(250, 248, 242), false);
    }
    // A jug with a handle.
    p.Arc(132, 40, 10, 4, -kPi / 2, kPi / 2, Rgb(236, 232, 220));
    p.Vessel(
        116, 12, 62, 20, [](double t) { return 10 + 12 * std::sin(t * kPi); },
        [](double x, double) {
            return MixColor(Rgb(200, 200, 196), Rgb(250, 250, 246),
                            std::clamp(1 - std::abs(x - 112) / 20, 0.0, 1.0));
        });
    p.Line({106, 40}, {126, 40}, 3, Rgb(40, 80, 160), false);
    // A bowl leaning against the stack.
    p.Region(
        84, 62, 112, 80,
        [](double x, double y) { return y > 64 && std::hypot((x - 98) / 14, (y - 64) / 14) < 1; },
        Rgb(246, 244, 236));
    p.Ellipse(98, 64, 14, 3, Rgb(40, 80, 160));
}

// A handful of iron nails lying loose and crossed, each a long square shank with a flat round head
// at one end and a sharp point at the other.
void LooseNail(Pen& p, Point head, double angle, double length) {
    const double c = std::cos(angle), s = std::sin(angle);
    const Point tip = {head.x + c * length, head.y + s * length};
    const Point taper = {tip.x - c * 12, tip.y - s * 12};
    p.Line(head, taper, 6, [=](double x, double y) {
        const double across = std::abs((x - head.x) * -s + (y - head.y) * c) / 3;
        return MixColor(Rgb(206, 210, 216), Rgb(96, 98, 106), across);
    });
    p.Poly({{taper.x - s * 3, taper.y + c * 3}, {taper.x + s * 3, taper.y - c * 3}, tip}, Rgb(150, 154, 162));
    p.Line({head.x - s * 9, head.y + c * 9}, {head.x + s * 9, head.y - c * 9}, 5, Rgb(130, 134, 142));
}

void NailHeap(Pen& p) {
    LooseNail(p, {10, 30}, 0.12, 96);
    LooseNail(p, {112, 14}, 2.9, 92);
    LooseNail(p, {24, 62}, -0.28, 90);
    LooseNail(p, {104, 58}, 3.5, 84);
    LooseNail(p, {40, 8}, 0.55, 78);
}

// The king's boxes in the ship's close-up, each a crate seen from above its front: the top's four
// corners, its front face below and its right side.
const Point kCrateFrontLeft = {2, 78}, kCrateFrontRight = {136, 78}, kCrateBackRight = {166, 8},
            kCrateBackLeft = {30, 8};

Point Along(Point a, Point b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The crate's front face and right side, planks running across, its corners posts.
void CrateSides(Pen& p) {
    p.Poly({kCrateFrontRight, kCrateBackRight, {166, 60}, {136, 128}},
           Grain(Rgb(130, 86, 44), Rgb(84, 54, 26), true));
    p.Rect(2, 78, 134, 50, Grain(kWood, kWoodDark));
    for (double y : {95.0, 112.0})
        p.Line({4, y}, {134, y}, 1.5, kWoodDark, false);
    for (double x : {2.0, 126.0})
        p.Rect(x, 78, 10, 50, Grain(Rgb(140, 92, 46), kWoodDark, true));
}

// The shut crate's lid, laid over the crate's sides: three planks nailed down on two cross battens,
// a row of nail heads along each batten and along the lid's front and back edges, and nothing of the
// inside showing.
void NailedCrateLid(Pen& p) {
    p.Poly({kCrateFrontLeft, kCrateFrontRight, kCrateBackRight, kCrateBackLeft},
           Grain(Rgb(204, 158, 100), Rgb(140, 96, 52)));
    for (double t : {1.0 / 3, 2.0 / 3})
        p.Line(Along(kCrateFrontLeft, kCrateBackLeft, t), Along(kCrateFrontRight, kCrateBackRight, t), 2,
               kWoodDark, false);
    auto onLid = [](double across, double back) {
        return Along(Along(kCrateFrontLeft, kCrateBackLeft, back),
                     Along(kCrateFrontRight, kCrateBackRight, back), across);
    };
    for (double across : {0.1, 0.9})
        p.Line(onLid(across, 0.02), onLid(across, 0.98), 9, Grain(Rgb(150, 102, 54), kWoodDark, true));
    auto nail = [&p](Point at) {
        p.Circle(at.x, at.y, 2.8, Rgb(62, 60, 60));
        p.Circle(at.x - 0.7, at.y - 0.7, 1.0, Rgb(188, 190, 196), false);
    };
    for (double across : {0.1, 0.9})
        for (double back : {1.0 / 6, 0.5, 5.0 / 6})
            nail(onLid(across, back));
    for (double back : {0.06, 0.94})
        for (double across : {0.3, 0.5, 0.7})
            nail(onLid(across, back));
}

// The crate with its lid prised off: the same sides, and where the lid was the dark inside, its
// back and left walls' inner boards showing.
void OpenCrateBody(Pen& p) {
    CrateSides(p);
    p.Poly({kCrateFrontLeft, kCrateFrontRight, kCrateBackRight, kCrateBackLeft}, [](double, double y) {
        return MixColor(Rgb(30, 20, 12), Rgb(70, 46, 24), std::clamp((y - 8) / 70, 0.0, 1.0));
    });
    p.Poly({kCrateBackLeft, kCrateBackRight, {160, 30}, {34, 30}}, Grain(Rgb(150, 104, 56), Rgb(96, 62, 30)),
           false);
    p.Poly({kCrateBackLeft, {34, 30}, {12, 72}, kCrateFrontLeft},
           Grain(Rgb(112, 76, 40), Rgb(70, 46, 22), true), false);
    // The top edges of the walls, bare where the lid was nailed.
    p.Path({kCrateFrontLeft, kCrateBackLeft, kCrateBackRight, kCrateFrontRight}, 4, Rgb(214, 170, 110),
           false);
}

// The crate's front face alone, from the top edge of its front down, drawn over what lies in the open
// crate so that it sits inside; its box is only the front's, so what shows over it is not covered.
void CrateFront(Pen& p) {
    const double top = kCrateFrontLeft.y;
    p.Poly({{136, 0}, {166 - 30 * (top - 60) / 68, 0}, {136, 50}},
           Grain(Rgb(130, 86, 44), Rgb(84, 54, 26), true));
    p.Rect(2, 0, 134, 50, Grain(kWood, kWoodDark));
    for (double y : {17.0, 34.0})
        p.Line({4, y}, {134, y}, 1.5, kWoodDark, false);
    for (double x : {2.0, 126.0})
        p.Rect(x, 0, 10, 50, Grain(Rgb(140, 92, 46), kWoodDark, true));
    p.Line({2, 0}, {136, 0}, 4, Rgb(214, 170, 110), false);
}

const uint32_t kWicker = Rgb(232, 172, 92);
const uint32_t kWickerDark = Rgb(178, 112, 48);
const uint32_t kCord = Rgb(120, 84, 46);

// A flat wicker lid seen a little from above, woven in rings round a knob, centred on (cx, cy).
void WickerLid(Pen& p, double cx, double cy, double rx, double ry) {
    p.Ellipse(cx, cy + 3, rx, ry, kWickerDark);
    p.Ellipse(cx, cy, rx, ry, [=](double x, double y) {
        const double ring = std::hypot((x - cx) / rx, (y - cy) / ry);
        const double spoke = std::atan2((y - cy) / ry, (x - cx) / rx);
        const bool over = (static_cast<int>(ring * 6) + static_cast<int>((spoke + kPi) * 5)) % 2 == 0;
        return over ? kWicker : MixColor(kWicker, kWickerDark, 0.45);
    });
    for (double f : {0.35, 0.7})
        p.Ellipse(cx, cy, rx * f, ry * f, kWickerDark, false);
    p.Ellipse(cx, cy - 3, 7, 5, kWickerDark);
}

// The basket's lid sitting on its rim, tied down: a cord across its top and down both sides of the
// basket to a knot on the front.
void TiedBasketLid(Pen& p) {
    WickerLid(p, 70, 40, 64, 15);
    p.Path({{8, 42}, {40, 30}, {70, 27}, {100, 30}, {132, 42}}, 3, kCord);
    p.Path({{8, 42}, {30, 64}, {64, 76}}, 3, kCord);
    p.Path({{132, 42}, {110, 64}, {76, 76}}, 3, kCord);
    p.Leaf(60, 74, 14, 7, 0.4, kCord);
    p.Leaf(80, 74, 14, 7, -0.4, kCord);
    p.Circle(70, 77, 4.5, kCord);
    p.Path({{68, 80}, {64, 92}}, 2.5, kCord);
    p.Path({{72, 80}, {77, 91}}, 2.5, kCord);
}

// The same lid untied and laid on the deck, its cord lying loose beside it.
void LooseBasketLid(Pen& p) {
    WickerLid(p, 62, 20, 56, 13);
    p.Path({{110, 26}, {122, 34}, {134, 28}, {138, 36}}, 3, kCord);
}

// A piece of parchment sunk in the carpenter's stew: only its rolled corner stands out of the
// surface, the stew lapping round it.
void SunkRollPart(Pen& p) {
    const uint32_t parchment = Rgb(236, 222, 184);
    p.Poly({{24, 34}, {31, 14}, {36, 12}, {42, 32}}, parchment);
    p.Line({30, 22}, {37, 21}, 1.2, Rgb(120, 100, 70), false);
    p.Line({28, 28}, {39, 27}, 1.2, Rgb(120, 100, 70), false);
    p.Line({31, 14}, {36, 12}, 2.5, Rgb(210, 190, 146), false);
    p.Ellipse(33, 34, 15, 4, Rgb(214, 120, 44), false);
    for (const Point& bit : std::vector<Point>{{22, 34}, {40, 35}, {30, 36}})
        p.Circle(bit.x, bit.y, 1.8, Rgb(120, 70, 40), false);
}

// The king's awning stretched over his barrels on two poles: its red cloth sloping out from the
// cabin's wall, a gold band along its front and its scalloped edge hanging over the barrels' tops.
void AwningOverBarrels(Pen& p) {
    const uint32_t red = Rgb(150, 40, 50), redLight = Rgb(200, 70, 70), gold = Rgb(214, 170, 60);
    for (double x : {7.0, 163.0})
        p.Rect(x - 4, 26, 8, 132, Grain(Rgb(150, 104, 60), Rgb(96, 62, 34), true));
    p.Poly({{10, 0}, {160, 0}, {170, 34}, {0, 34}}, [=](double x, double y) {
        return MixColor(red, redLight, 0.5 + 0.5 * std::sin(x / 9) - y / 120);
    });
    p.Rect(0, 30, 170, 7, gold);
    for (int i = 0; i < 7; ++i)
        p.Ellipse(12 + i * 24.3, 38, 12, 11, [=](double x, double y) {
            return MixColor(red, redLight, 0.4 + 0.4 * std::sin(x / 9) - (y - 38) / 40);
        });
    p.Rect(0, 30, 170, 7, gold, false);
}

// A dried fish: flat and stiff, its flesh gone dull brown and wrinkled with salt, hung by a cord
// through its gills.
void DriedFish(Pen& p) {
    const uint32_t flesh = Rgb(150, 112, 66), dark = Rgb(98, 70, 40);
    p.Poly({{8, 16}, {30, 34}, {10, 54}, {4, 36}}, dark);
    p.Poly({{28, 34}, {50, 18}, {100, 14}, {130, 26}, {138, 36}, {128, 46}, {96, 54}, {50, 50}},
           [=](double x, double y) {
               const double wrinkle = 0.5 + 0.5 * std::sin(x / 3.2 + 0.6 * std::sin(y / 4));
               return MixColor(flesh, dark, 0.25 + 0.35 * wrinkle);
           });
    // Salt dusting its back, the dry gill slit and the sunken eye.
    for (int i = 0; i < 14; ++i)
        p.Circle(50 + 5.5 * i, 20 + 3 * Hash(i, 3), 1.2, Rgb(236, 230, 214), false);
    p.Arc(112, 34, 12, 1.6, -1.1, 1.1, dark, false);
    p.Circle(126, 32, 2.6, Rgb(60, 44, 28), false);
    p.Path({{124, 28}, {128, 10}, {134, 4}}, 1.6, Rgb(190, 170, 130), false);
}

// A whole watermelon: dark green with paler stripes from end to end, and a dry stalk.
void WholeWatermelon(Pen& p) {
    p.Ellipse(75, 58, 68, 48, [](double x, double y) {
        const double stripe = std::sin((x - 75) / 7 + 0.4 * std::sin(y / 9));
        const uint32_t rind = stripe > 0.2 ? Rgb(44, 100, 40) : Rgb(120, 170, 80);
        return MixColor(rind, Rgb(20, 50, 20), std::clamp((y - 30) / 120, 0.0, 0.5));
    });
    p.Ellipse(54, 34, 18, 8, Argb(80, 255, 255, 255), false);
    p.Line({75, 12}, {80, 4}, 3, Rgb(110, 90, 50), false);
}

// The lattice over the hold, shut with a padlock on its front.
void LockedLattice(Pen& p) {
    p.Rect(4, 4, 112, 112, Grain(Rgb(176, 122, 66), Rgb(110, 72, 38)));
    p.Rect(16, 16, 88, 88, Rgb(36, 26, 18), false);
    p.Region(
        16, 16, 104, 104,
        [](double x, double y) { return std::fmod(x + y, 22) < 6 || std::fmod(x - y + 220, 22) < 6; },
        [](double x, double y) { return std::fmod(x + y, 22) < 6 ? Rgb(176, 122, 66) : Rgb(128, 84, 42); });
    // The padlock hangs from a hasp on the lattice's front edge.
    p.Arc(60, 88, 9, 3.5, kPi, 2 * kPi, Rgb(150, 150, 156));
    p.RoundRect(47, 88, 26, 22, 4, [](double x, double y) {
        return MixColor(Rgb(196, 160, 70), Rgb(120, 92, 36), (y - 88) / 26 + 0.1 * ValueNoise(x / 3, y / 3));
    });
    p.Circle(60, 97, 2.6, Rgb(40, 30, 20), false);
    p.Rect(59, 98, 2, 6, Rgb(40, 30, 20), false);
}

// Troy's hill seen from the shore: a plain rising from the beach to the broad hilltop the walls stand
// on, hiding the sea behind it, falling away again at its right end, and the road climbing it to their
// gate. Its foot fades into the beach.
void TroyHill(Pen& p) {
    auto rise = [](double x) {
        const double top = 56 + 10 * std::pow((x - 420) / 300, 2) + 5 * ValueNoise(x / 30, 4.0);
        return x < 170 ? top + (170 - x) * 1.05 : x > 600 ? top + (x - 600) * 3 : top;
    };
    p.Region(
        0, 40, 660, 240, [&](double x, double y) { return y > rise(x); },
        [](double x, double y) {
            const uint32_t grass =
                MixColor(Rgb(124, 118, 84), Rgb(84, 88, 62), 0.3 + 0.4 * ValueNoise(x / 26, y / 10));
            return WithAlpha(grass, std::clamp((240 - y) / 20, 0.0, 1.0));
        });
    // The road from the shore up to the hilltop.
    std::vector<Point> road;
    for (int i = 0; i <= 12; ++i) {
        const double t = i / 12.0;
        road.push_back({60 + 280 * t + 40 * std::sin(t * kPi * 2), 220 - 150 * t});
    }
    p.Path(road, 14, Rgb(196, 170, 120), false);
}

} // namespace camp_looks

const std::vector<PaintedLook>& CampLooks() {
    using M = CellMotion;
    static const std::vector<PaintedLook> looks = {
        {Look::ColdFireRing, {150, 90, false, M::Bob}, camp_looks::ColdFireRing},
        {Look::LaidFirewood, {150, 90, false, M::Bob}, camp_looks::LaidFirewood},
        {Look::LogPile, {150, 100, false, M::Bob}, camp_looks::LogPile},
        {Look::SplitFirewood, {120, 82, false, M::Bob}, camp_looks::SplitFirewood},
        {Look::TiedBasketLid, {140, 95, false, M::Bob}, camp_looks::TiedBasketLid},
        {Look::SunkRollPart, {60, 40, false, M::Bob}, camp_looks::SunkRollPart},
        {Look::AwningOverBarrels, {170, 160, false, M::Bob}, camp_looks::AwningOverBarrels},
        {Look::LooseBasketLid, {140, 40, false, M::Bob}, camp_looks::LooseBasketLid},
        {Look::HammerOutline, {60, 80, false, M::Bob}, camp_looks::HammerOutline},
        {Look::AxeOutline, {88, 64, false, M::Bob}, camp_looks::AxeOutline},
        {Look::SawOutline, {100, 50, false, M::Bob}, camp_looks::SawOutline},
        {Look::PlaneOutline, {94, 36, false, M::Bob}, camp_looks::PlaneOutline},
        {Look::ShutTent, {150, 120, false, M::Bob}, camp_looks::ShutTent},
        {Look::IronPotInStove, {150, 140, false, M::Bob}, camp_looks::IronPotInStove},
        {Look::Brazier, {120, 120, false, M::Flicker}, camp_looks::Brazier},
        {Look::SmokePlume, {100, 144, false, M::Flicker}, camp_looks::SmokePlume},
        {Look::WinePool, {150, 60, false, M::Bob}, camp_looks::WinePool},
        {Look::ChestStandingOpen, {140, 108, false, M::Bob}, camp_looks::OpenChest},
        {Look::CrateStandingOpen, {130, 100, false, M::Bob}, camp_looks::OpenCrate},
        {Look::CrateOfFeathers, {130, 100, false, M::Bob}, camp_looks::CrateOfFeathers},
        {Look::CrateOfCrockery, {130, 100, false, M::Bob}, camp_looks::CrateOfCrockery},
        {Look::CrateOfNails, {130, 100, false, M::Bob}, camp_looks::CrateOfNails},
        {Look::KeyInLock, {136, 50, false, M::Bob}, camp_looks::KeyInLock},
        {Look::FruitBasketOneShort, {150, 114, false, M::Bob}, camp_looks::FruitBasketOneShort},
        {Look::FruitBasketFull, {150, 114, false, M::Bob}, camp_looks::FruitBasketFull},
        {Look::Crockery, {150, 92, false, M::Bob}, camp_looks::Crockery},
        {Look::NailHeap, {124, 74, false, M::Bob}, camp_looks::NailHeap},
        {Look::NailedCrateLid, {170, 130, false, M::Bob}, camp_looks::NailedCrateLid},
        {Look::OpenCrateBody, {170, 130, false, M::Bob}, camp_looks::OpenCrateBody},
        {Look::CrateFront, {170, 52, false, M::Bob}, camp_looks::CrateFront},
        {Look::DriedFish, {140, 60, false, M::Bob}, camp_looks::DriedFish},
        {Look::WholeWatermelon, {150, 110, false, M::Bob}, camp_looks::WholeWatermelon},
        {Look::LockedLattice, {120, 120, false, M::Bob}, camp_looks::LockedLattice},
        {Look::TroyHill, {660, 240, false, M::Bob}, camp_looks::TroyHill},
    };
    return looks;
}

} // namespace contentgen::episodes
