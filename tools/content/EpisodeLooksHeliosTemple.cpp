// Our own drawings of the shore camp's and the temple of Helios' things (episode 3), each in the states its
// story gives it.
#include "tools/content/EpisodeLooks.h"

#include "tools/content/Canvas.h"
#include "tools/content/EpisodePen.h"
#include "tools/content/Painting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace contentgen::episodes {

// Named, not anonymous: the unity build joins this file with the other looks' files.
namespace helios_looks {

const uint32_t kIron = Rgb(64, 60, 58);
const uint32_t kIronLight = Rgb(120, 116, 112);
const uint32_t kMarble = Rgb(222, 214, 192);
const uint32_t kMarbleDark = Rgb(150, 140, 118);
const uint32_t kHemp = Rgb(196, 160, 100);
const uint32_t kHempDark = Rgb(120, 88, 46);
const uint32_t kBarkDark = Rgb(70, 46, 26);

Paint Stone(uint32_t light, uint32_t dark) {
    return [=](double x, double y) { return MixColor(light, dark, 0.35 * ValueNoise(x / 6, y / 6)); };
}

// Twisted fibres along a rope's run.
Paint Twist(uint32_t light, uint32_t dark) {
    return [=](double x, double y) { return MixColor(dark, light, 0.5 + 0.5 * std::sin((x + y) / 2.0)); };
}

// An axe whose edge is worn dull and nicked: a long wooden haft, a broad grey head with a bearded
// blade, its edge a row of notches and no bright bevel.
void NickedAxe(Pen& p) {
    p.Line({6, 50}, {70, 42}, 11, Grain(Rgb(170, 118, 64), Rgb(104, 66, 32)));
    p.Ellipse(8, 50, 6, 7, Rgb(104, 66, 32));
    // The edge from the top horn down to the beard, bitten by three notches.
    const std::vector<Point> head = {{56, 28},  {74, 26},  {86, 14},  {100, 2},  {110, 6},  {112, 22},
                                     {105, 28}, {113, 34}, {114, 48}, {106, 54}, {113, 60}, {110, 74},
                                     {100, 80}, {86, 66},  {74, 54},  {56, 54}};
    p.Poly(head, [](double x, double y) {
        const uint32_t grey =
            MixColor(Rgb(172, 174, 176), Rgb(104, 104, 106), (x - 56) / 70 + 0.2 * ValueNoise(x / 4, y / 4));
        return Hash(static_cast<int>(x / 3), static_cast<int>(y / 3)) > 0.92 ? Rgb(140, 84, 44) : grey;
    });
    p.Path({{100, 4},
            {110, 8},
            {111, 22},
            {104, 28},
            {112, 35},
            {113, 48},
            {105, 54},
            {112, 61},
            {109, 73},
            {100, 78}},
           2.5, Rgb(80, 78, 76), false);
    p.Rect(56, 26, 18, 28, Rgb(84, 82, 80));
}

// The same axe once ground: its head clean of rust, the edge whole and curved, a bright bevel
// along it.
void SharpAxe(Pen& p) {
    p.Line({6, 50}, {70, 42}, 11, Grain(Rgb(170, 118, 64), Rgb(104, 66, 32)));
    p.Ellipse(8, 50, 6, 7, Rgb(104, 66, 32));
    const std::vector<Point> head = {{56, 28},  {74, 26},  {86, 14},  {100, 2},  {110, 6},
                                     {114, 24}, {116, 42}, {112, 62}, {110, 74}, {100, 80},
                                     {86, 66},  {74, 54},  {56, 54}};
    p.Poly(head, [](double x, double y) {
        return MixColor(Rgb(186, 190, 196), Rgb(112, 114, 120),
                        (x - 56) / 70 + 0.1 * ValueNoise(x / 4, y / 4));
    });
    p.Path({{100, 4}, {110, 8}, {114, 24}, {116, 42}, {112, 62}, {109, 73}, {100, 78}}, 4, Rgb(236, 240, 246),
           false);
    p.Rect(56, 26, 18, 28, Rgb(84, 82, 80));
}

// A round sandstone wheel standing in its wooden frame, a crank at its axle and a trough of water
// under it.
void Grindstone(Pen& p) {
    p.Poly({{10, 70}, {100, 70}, {94, 88}, {16, 88}}, Grain(Rgb(150, 104, 58), Rgb(96, 62, 30)));
    p.Ellipse(55, 72, 42, 5, Rgb(90, 130, 160), false);
    p.Line({22, 86}, {30, 30}, 7, Grain(Rgb(150, 104, 58), Rgb(96, 62, 30), true));
    p.Line({88, 86}, {80, 30}, 7, Grain(Rgb(150, 104, 58), Rgb(96, 62, 30), true));
    p.Circle(55, 40, 32, [](double x, double y) {
        return MixColor(Rgb(200, 178, 140), Rgb(150, 128, 96), 0.6 * ValueNoise(x / 4, y / 4));
    });
    p.Ring(55, 40, 32, 4, Rgb(140, 118, 88), false);
    p.Circle(55, 40, 6, kIron);
    p.Line({55, 40}, {96, 30}, 4, kIron);
    p.Line({96, 30}, {104, 16}, 5, Grain(Rgb(150, 104, 58), Rgb(96, 62, 30), true));
}

// A flight of marble steps seen from below, climbing away between two cheek walls and narrowing
// towards the terrace at its top; the three treads that fell in are laid anew with round logs cut
// from the felled tree, each log lying where its step was, its sawn ends against the walls.
void LogMendedSteps(Pen& p) {
    auto half = [](double y) { return 38 + y / 190 * 37; };
    p.Poly({{75 - half(0), 0}, {75 + half(0), 0}, {75 + half(190), 190}, {75 - half(190), 190}},
           Stone(kMarbleDark, Rgb(110, 100, 82)));
    // The treads shrink with distance: the nearest is tallest, the farthest a thin line.
    const int kTreads = 13;
    const double shrink = 0.86;
    double rise = 190 * (1 - shrink) / (1 - std::pow(shrink, kTreads));
    std::vector<double> edges = {190};
    for (int i = 0; i < kTreads; ++i) {
        edges.push_back(std::max(0.0, edges.back() - rise));
        rise *= shrink;
    }
    const int kLogFrom = 2;
    const int kLogTo = 4;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const double bottom = edges[i];
        const double top = edges[i + 1];
        const double h = bottom - top;
        const double wallB = half(bottom) - 7;
        const double wallT = half(top) - 7;
        if (static_cast<int>(i) >= kLogFrom && static_cast<int>(i) <= kLogTo) {
            const double cy = (top + bottom) / 2;
            p.Poly({{75 - wallT, top}, {75 + wallT, top}, {75 + wallB, bottom}, {75 - wallB, bottom}},
                   Rgb(60, 52, 44), false);
            p.Rect(75 - wallB + 4, top + 1, 2 * wallB - 8, h - 2, [=](double, double y) {
                const double t = (y - top - 1) / (h - 2);
                return MixColor(Rgb(156, 112, 70), kBarkDark, std::abs(t - 0.3) * 1.4);
            });
            for (double x = 75 - wallB + 16; x < 75 + wallB - 14; x += 15)
                p.Line({x, top + h * 0.25}, {x + 8, top + h * 0.7}, 1.2, kBarkDark, false);
            for (double end : {75 - wallB + 4, 75 + wallB - 4}) {
                p.Ellipse(end, cy, h * 0.36, h / 2 - 0.5, Rgb(226, 196, 146));
                p.Ring(end, cy, h * 0.22, 1.2, Rgb(170, 130, 84), false);
            }
            continue;
        }
        // The lit edge of the tread above, then the shaded riser under it.
        const double lip = std::max(1.5, h * 0.3);
        p.Poly({{75 - wallT, top}, {75 + wallT, top}, {75 + wallB, bottom}, {75 - wallB, bottom}},
               Stone(kMarble, kMarbleDark), false);
        p.Rect(75 - wallT, top, 2 * wallT, lip, Stone(Rgb(246, 240, 224), kMarble), false);
        p.Line({75 - wallB, bottom}, {75 + wallB, bottom}, 1, Rgb(120, 110, 92), false);
    }
    // The cheek walls' copings running up beside the flight.
    for (double side : {-1.0, 1.0})
        p.Line({75 + side * (half(190) - 3.5), 190}, {75 + side * (half(0) - 3.5), 0}, 6,
               Stone(Rgb(236, 228, 208), kMarbleDark));
}

// A drift of fallen leaves lying flat and wet: brown, ochre and dull green, a few drops shining.
void WetLeaves(Pen& p) {
    const uint32_t tones[] = {Rgb(128, 74, 34), Rgb(176, 120, 44), Rgb(112, 116, 48), Rgb(150, 70, 40),
                              Rgb(96, 60, 30)};
    for (int i = 0; i < 22; ++i) {
        const double x = 10 + Hash(i, 11) * 80;
        const double y = 22 + Hash(i, 13) * 30;
        const double turn = (Hash(i, 17) - 0.5) * 1.4;
        const uint32_t tone = tones[i % 5];
        p.Leaf(x, y, 20, 7, turn, tone);
        p.Line({x - 8 * std::cos(turn), y - 8 * std::sin(turn)},
               {x + 8 * std::cos(turn), y + 8 * std::sin(turn)}, 0.8, MixColor(tone, Rgb(40, 24, 10), 0.5),
               false);
    }
    for (int i = 0; i < 7; ++i)
        p.Circle(14 + Hash(i, 23) * 72, 24 + Hash(i, 29) * 26, 1.6, Argb(230, 236, 246, 255), false);
}

// Stairs going down, seen from their top: a stairwell cut into the floor one stands on, railed on
// both sides. The top step starts at one's feet; the treads sink away, darker the deeper they go,
// between side walls whose faces grow taller as the flight drops; at its far end the stairwell's
// end wall shows below the far rim of the floor, its foot in shadow.
void StepsDown(Pen& p) {
    p.SetRim(0);
    // The paving lies flat, seen from above: its rows thin and its joints close in toward the far
    // side; its outer edges fade into the scene's own ground.
    const Paint floor = [](double x, double y) {
        const double run = y + 260;
        const int row = static_cast<int>(std::log(run) / std::log(1.1));
        const int column = static_cast<int>(std::floor((x - 75) / run * 9));
        const bool dark = (row + column) % 2 == 0;
        const uint32_t c = MixColor(dark ? Rgb(110, 96, 80) : Rgb(150, 134, 112), Rgb(90, 80, 66),
                                    0.3 * ValueNoise(x / 9, y / 9));
        const double fade = std::clamp(y / 26, 0.0, 1.0) * std::clamp(std::min(x, 150 - x) / 12, 0.0, 1.0);
        return Argb(static_cast<int>(255 * fade), (c >> 16) & 255, (c >> 8) & 255, c & 255);
    };
    p.Rect(0, 0, 150, 210, floor);
    const double far = 34, foot = 84, near = 198;
    // The rim of the floor round the stairwell, and the edges of the treads far below it.
    auto rimHalf = [=](double y) { return 44 + (y - far) / (near - far) * 20; };
    auto treadHalf = [=](double y) { return 28 + (y - foot) / (near - foot) * 30; };
    auto wallShade = [](double x, double y, double depth) {
        const uint32_t c = MixColor(Rgb(112, 100, 86), Rgb(78, 70, 60), 0.4 * ValueNoise(x / 6, y / 6));
        return MixColor(c, Rgb(18, 15, 13), depth);
    };
    // The side walls' inner faces, taller toward the far end where the flight is deepest.
    p.Region(
        0, far, 150, near, [&](double x, double y) { return std::abs(x - 75) < rimHalf(y); },
        [&](double x, double y) { return wallShade(x, y, 0.9 * (1 - (y - far) / (near - far))); });
    // The end wall standing below the far rim, its foot dark.
    p.Region(
        0, far, 150, foot + 1,
        [&](double x, double y) {
            const double t = (y - far) / (foot - far);
            return std::abs(x - 75) < rimHalf(far) + (treadHalf(foot) - rimHalf(far)) * t;
        },
        [&](double x, double y) {
            uint32_t c = wallShade(x, y, 0.6 + 0.35 * (y - far) / (foot - far));
            if (std::fmod(y - far, 11) < 1) c = MixColor(c, Rgb(14, 12, 10), 0.6);
            return c;
        });
    // The treads, nearer ones larger and lit, the deeper ones sinking into the dark; each one's
    // nosing throws a thin shadow on the tread below it.
    const int kTreads = 7;
    auto edgeY = [=](double t) { return foot + (near - foot) * t * (0.45 + 0.55 * t); };
    for (int i = 0; i < kTreads; ++i) {
        const double t0 = static_cast<double>(i) / kTreads, t1 = (i + 1.0) / kTreads;
        const double y0 = edgeY(t0), y1 = edgeY(t1);
        const double shadow = 1.2 + 2.5 * t1;
        p.Region(
            0, y0, 150, y1, [&](double x, double y) { return std::abs(x - 75) < treadHalf(y); },
            [=](double x, double y) {
                const double depth = 0.92 * std::pow(1 - (y - foot) / (near - foot), 0.7);
                if (y < y0 + 1.4) return MixColor(Rgb(240, 232, 212), Rgb(18, 15, 13), depth);
                if (y > y1 - shadow) return MixColor(Rgb(70, 62, 54), Rgb(18, 15, 13), depth);
                return MixColor(
                    MixColor(Rgb(214, 204, 180), Rgb(176, 164, 140), 0.4 * ValueNoise(x / 6, y / 4)),
                    Rgb(18, 15, 13), depth);
            });
    }
    // The copings along the rim at floor level, and the lip of the top step at one's feet.
    for (double s : {-1.0, 1.0})
        p.Line({75 + s * rimHalf(far), far}, {75 + s * rimHalf(near), near}, 4, Rgb(226, 216, 190));
    p.Line({75 - rimHalf(far), far}, {75 + rimHalf(far), far}, 4, Rgb(226, 216, 190));
    p.Rect(75 - rimHalf(near) - 2, near - 1, 2 * rimHalf(near) + 4, 5, Rgb(236, 228, 206));
    // The railing standing on the floor along both sides of the stairwell: posts taller nearer.
    p.SetRim(1.2);
    for (double s : {-1.0, 1.0}) {
        std::vector<Point> tops;
        for (double y : {far + 2, 90.0, 146.0, near}) {
            const double x = 75 + s * (rimHalf(y) + 3), tall = 12 + 14 * (y - far) / (near - far);
            p.Rect(x - 2.5, y - tall, 5, tall, Rgb(170, 150, 118));
            tops.push_back({x, y - tall});
        }
        p.Path(tops, 3.5, Rgb(132, 100, 64));
    }
}

// A torch holder of the temple wall in one design box for all its states, so they lie over each
// other exactly: an iron plate on the wall, an arm and an open cup; the wall above blackened by old
// fires. A torch stands in the cup: its head of dry tow bound with cord, or charred and burning.
enum class HeldTorch { None, Dry, Burning };

void TorchHead(Pen& p, uint32_t light, uint32_t dark) {
    p.Poly({{22, 76}, {26, 62}, {44, 62}, {48, 76}, {45, 104}, {25, 104}},
           [=](double x, double y) { return MixColor(light, dark, ValueNoise(x / 3, y / 6)); });
}

void SconceWith(Pen& p, HeldTorch torch) {
    p.SetRim(0);
    p.Region(
        6, 20, 64, 130, [](double x, double y) { return std::hypot((x - 35) / 26, (y - 80) / 56) < 1; },
        [](double x, double y) {
            const double d = std::hypot((x - 35) / 26, (y - 80) / 56);
            return Argb(static_cast<int>(120 * (1 - d)), 30, 24, 20);
        });
    p.SetRim(1.5);
    if (torch != HeldTorch::None) {
        p.Line({35, 100}, {35, 140}, 9, Grain(Rgb(170, 118, 64), Rgb(104, 66, 32), true));
        if (torch == HeldTorch::Dry) {
            TorchHead(p, Rgb(228, 204, 146), Rgb(186, 156, 96));
            for (double y : {72.0, 86.0, 98.0})
                p.Line({24, y}, {46, y - 2}, 2.5, Rgb(110, 70, 36), false);
            for (double x : {29.0, 35.0, 41.0})
                p.Line({x, 64}, {x + 1, 100}, 0.8, Rgb(160, 130, 80), false);
        } else {
            TorchHead(p, Rgb(70, 46, 30), Rgb(30, 22, 18));
            for (double y : {74.0, 90.0})
                p.Line({24, y}, {46, y - 2}, 2.5, Rgb(50, 34, 22), false);
        }
    }
    // The wall plate and its arm.
    p.RoundRect(4, 118, 12, 62, 3, kIron);
    for (double y : {126.0, 172.0})
        p.Circle(10, y, 2, kIronLight, false);
    p.Path({{16, 150}, {26, 150}, {30, 146}}, 5, kIron);
    // The cup, open at the top.
    p.Poly({{18, 132}, {52, 132}, {44, 156}, {26, 156}},
           [](double x, double) { return MixColor(kIronLight, kIron, std::abs(x - 30) / 22); });
    p.Poly({{30, 156}, {40, 156}, {35, 168}}, kIron);
    if (torch == HeldTorch::None) {
        p.Ellipse(35, 132, 17, 5, kIron);
        p.Ellipse(35, 132, 13, 3.2, Rgb(14, 10, 8), false);
    } else {
        p.Ellipse(35, 132, 17, 5, kIron);
        p.Ellipse(35, 132, 13, 3.2, Rgb(14, 10, 8), false);
        p.Rect(30.5, 118, 9, 15, Grain(Rgb(170, 118, 64), Rgb(104, 66, 32), true), false);
    }
    if (torch == HeldTorch::Burning) Flames(p, 35, 68, 40, 64);
}

void Sconce(Pen& p) {
    SconceWith(p, HeldTorch::None);
}

void SconceWithDryTorch(Pen& p) {
    SconceWith(p, HeldTorch::Dry);
}

void SconceWithBurningTorch(Pen& p) {
    SconceWith(p, HeldTorch::Burning);
}

// The torch's head soaked with oil, laid over the dry head: dark and glossy, oil running off it in
// drips.
void OilSoakedHead(Pen& p) {
    p.Poly({{2, 18}, {8, 0}, {62, 0}, {68, 18}, {63, 64}, {7, 64}}, [](double x, double y) {
        const double gloss = std::pow(std::max(0.0, std::sin(x / 9 + y / 40)), 6);
        return MixColor(MixColor(Rgb(70, 42, 14), Rgb(30, 18, 8), ValueNoise(x / 6, y / 8)),
                        Rgb(255, 226, 150), 0.8 * gloss);
    });
    for (double y : {14.0, 36.0, 56.0})
        p.Line({4, y}, {66, y - 3}, 3, Rgb(40, 24, 10), false);
    for (double x : {18.0, 36.0, 52.0}) {
        p.Line({x, 60}, {x, 66 + std::fmod(x, 7)}, 3.5, Rgb(150, 100, 30), false);
        p.Ellipse(x, 72 + std::fmod(x, 7), 3.5, 4.5, Rgb(196, 140, 50));
    }
    p.Line({12, 8}, {20, 40}, 2.5, Argb(200, 255, 240, 190), false);
}

// The iron bracket a shield hangs in: a wall plate with two hooks above and a rest below.
void ShieldBracket(Pen& p) {
    p.SetRim(1.5);
    p.RoundRect(8, 6, 64, 10, 3, kIron);
    for (double x : {14.0, 66.0})
        p.Circle(x, 11, 2, kIronLight, false);
    for (double x : {22.0, 58.0})
        p.Path({{x, 16}, {x, 30}, {x + (x < 40 ? 7 : -7), 34}, {x + (x < 40 ? 9 : -9), 27}}, 5, kIron);
    p.Path({{30, 96}, {30, 88}, {50, 88}, {50, 96}}, 5, kIron);
}

// The bracket under its dust: a veil of old dust and grime where the shield hangs, and a thread of
// cobweb across the hooks. Over the hung shield the veil shows it dusty; dusted, the dust goes and
// the bracket drawn on its own stays.
void BareBracket(Pen& p) {
    p.SetRim(0);
    p.Region(
        8, 20, 72, 96, [](double x, double y) { return std::hypot((x - 40) / 32, (y - 58) / 38) < 1; },
        [](double x, double y) {
            const double speck = Hash(static_cast<int>(x * 1.5), static_cast<int>(y * 1.5));
            if (speck > 0.86) return Argb(210, 110, 98, 80);
            const int haze = 120 + static_cast<int>(70 * ValueNoise(x / 6, y / 6));
            return Argb(haze, 150, 140, 122);
        });
    p.Path({{20, 30}, {40, 40}, {60, 30}}, 0.8, Argb(220, 240, 240, 240), false);
    p.Line({40, 40}, {40, 52}, 0.8, Argb(220, 240, 240, 240), false);
    ShieldBracket(p);
}

// The old offerings heaped on a low stone ledge: clay pots and a cup, a bowl of shrivelled figs, a
// withered wreath and a few coins, all grey with dust.
void OfferingPile(Pen& p) {
    p.Rect(4, 96, 152, 22, Stone(Rgb(196, 186, 164), Rgb(140, 130, 110)));
    p.Vessel(
        40, 30, 66, 22, [](double t) { return 8 + 14 * std::sin(kPi * std::min(1.0, t * 1.1)); },
        Rounded(Rgb(178, 100, 58), 18, 62));
    p.Ellipse(40, 30, 9, 3, Rgb(60, 34, 20));
    p.Leaf(114, 82, 50, 18, 0.15, Rounded(Rgb(170, 96, 56), 90, 140));
    p.Ellipse(137, 86, 6, 8, Rgb(60, 34, 20));
    p.Vessel(
        84, 70, 26, 26, [](double t) { return 26 - 12 * t * t; }, Rounded(Rgb(160, 96, 60), 58, 110));
    for (int i = 0; i < 5; ++i)
        p.Circle(70 + i * 7, 68 - (i % 2) * 4, 5, Rgb(96, 52, 70));
    p.Ring(124, 56, 16, 4, Rgb(128, 104, 56));
    for (int i = 0; i < 10; ++i) {
        const double a = i * kPi / 5;
        p.Leaf(124 + 16 * std::cos(a), 56 + 16 * std::sin(a), 9, 4, a + kPi / 2, Rgb(146, 120, 64));
    }
    for (double x : {20.0, 62.0, 100.0})
        p.Ellipse(x, 100, 6, 3, Rgb(210, 170, 70));
    p.SetRim(0);
    p.Region(
        4, 20, 156, 118, [](double, double) { return true; },
        [](double x, double y) {
            return Hash(static_cast<int>(x * 2), static_cast<int>(y * 2)) > 0.93 ? Argb(110, 200, 196, 186)
                                                                                 : kClear;
        });
}

// A stone altar: a marble block on a stepped base, a carved band of meander round its top and a
// scroll at each end of its table.
void StoneAltar(Pen& p) {
    p.Rect(2, 60, 116, 10, Stone(kMarble, kMarbleDark));
    p.Rect(8, 52, 104, 8, Stone(Rgb(236, 230, 212), kMarbleDark));
    p.Rect(16, 22, 88, 30, Stone(Rgb(236, 230, 212), kMarble));
    p.Rect(16, 24, 88, 8, Rgb(196, 186, 160), false);
    for (double x = 18; x < 100; x += 8)
        p.Path({{x, 31}, {x, 25}, {x + 5, 25}, {x + 5, 29}, {x + 2.5, 29}}, 1, Rgb(130, 118, 96), false);
    p.Rect(8, 12, 104, 10, Stone(Rgb(240, 236, 220), kMarble));
    for (double x : {12.0, 108.0}) {
        p.Circle(x, 17, 7, Stone(Rgb(240, 236, 220), kMarble));
        p.Ring(x, 17, 4, 1.2, kMarbleDark, false);
    }
}

// A long hemp rope lying in loose loops, one end running out far and frayed; `cut` shows a short
// tail cut clean instead.
void HempRope(Pen& p, bool cut) {
    const Paint twist = [](double x, double y) {
        return std::fmod(x + y + 400, 5) < 1.6 ? kHempDark
                                               : MixColor(kHemp, kHempDark, 0.3 * ValueNoise(x, y));
    };
    for (int loop = 0; loop < 3; ++loop) {
        std::vector<Point> ring;
        for (int k = 0; k <= 40; ++k) {
            const double a = 2 * kPi * k / 40;
            ring.push_back({30 + loop * 9 + 22 * std::cos(a), 30 + 24 * std::sin(a)});
        }
        p.Path(ring, 5, twist);
    }
    if (cut) {
        p.Path({{74, 34}, {84, 44}, {94, 44}}, 5, twist);
        p.Ellipse(95, 44, 2, 3, Rgb(236, 206, 156));
        return;
    }
    p.Path({{74, 34}, {86, 50}, {104, 52}, {118, 36}, {128, 22}, {136, 24}}, 5, twist);
    for (double d : {-2.0, 0.0, 2.0})
        p.Line({136, 24 + d}, {140, 23 + 2 * d}, 1, kHemp, false);
}

void LongRope(Pen& p) {
    HempRope(p, false);
}

void CutLongRope(Pen& p) {
    HempRope(p, true);
}

// A forked branch with a spider's orb web spun in its fork: spokes running out from a hub, a spiral
// of thread round them, and the black spider sitting at the hub.
void SpiderWebBranch(Pen& p) {
    const Paint bark = Grain(Rgb(120, 84, 50), Rgb(80, 54, 30));
    p.Path({{4, 62}, {60, 56}, {120, 52}, {166, 46}}, 9, bark);
    p.Path({{40, 58}, {58, 30}, {70, 6}}, 5, bark);
    p.Path({{120, 52}, {134, 26}, {140, 4}}, 5, bark);
    p.SetRim(0);
    const double cx = 98, cy = 30;
    const uint32_t silk = Rgb(250, 250, 250);
    const double spokes[][2] = {{60, 14},  {64, 32},  {52, 48}, {84, 54}, {110, 52},
                                {134, 38}, {136, 18}, {110, 4}, {80, 4}};
    for (const auto& s : spokes)
        p.Line({cx, cy}, {s[0], s[1]}, 1.1, silk, false);
    for (double r = 5; r < 40; r += 4.5) {
        std::vector<Point> turn;
        for (int i = 0; i <= 36; ++i) {
            const double a = i * 2 * 3.14159265 / 36;
            const double x = cx + r * std::cos(a);
            const double y = cy + r * 0.62 * std::sin(a);
            if (x < 58 || x > 136 || y < 3 || y > 53) {
                if (turn.size() > 1) p.Path(turn, 0.9, silk, false);
                turn.clear();
                continue;
            }
            turn.push_back({x, y});
        }
        if (turn.size() > 1) p.Path(turn, 0.9, silk, false);
    }
    // The spider: a round body, a smaller head and four legs a side.
    for (int side : {-1, 1})
        for (int i = 0; i < 4; ++i) {
            const double y = cy - 4 + i * 3;
            p.Path({{cx, y}, {cx + side * 6, y - 4 + i}, {cx + side * 10, y + 2 + i}}, 1.3, Rgb(20, 18, 18),
                   false);
        }
    p.Ellipse(cx, cy + 2, 3.5, 4.5, Rgb(24, 20, 20), false);
    p.Circle(cx, cy - 3.5, 2.4, Rgb(24, 20, 20), false);
}

// A clay saucer brimming with milk: the milk smooth and glossy, a drop just fallen into it throwing
// up a white crown of splashes, and a trickle running over the rim.
void MilkSaucer(Pen& p) {
    const uint32_t clay = Rgb(186, 104, 58);
    const uint32_t milk = Rgb(252, 252, 246);
    p.Ellipse(50, 44, 28, 6, Rgb(120, 62, 32));
    p.Ellipse(50, 36, 46, 14, clay);
    p.Ellipse(
        50, 34, 37, 9,
        [](double x, double y) {
            return MixColor(Rgb(255, 255, 252), Rgb(226, 228, 236),
                            std::min(1.0, std::hypot((x - 42) / 34, (y - 32) / 8)));
        },
        false);
    p.Path({{84, 38}, {86, 44}, {85, 49}}, 3, milk, false);
    p.Circle(85, 50, 2.2, milk, false);
    // The crown: a ring of rising spikes, each tipped with a bead, over a ripple.
    p.Ring(50, 34, 11, 1.5, Rgb(214, 216, 224), false);
    p.Ellipse(50, 33, 9, 3, milk, false);
    for (int i = 0; i < 7; ++i) {
        const double x = 41 + i * 3;
        const double h = 10 + 4 * std::sin(i * 1.3);
        p.Line({x, 33}, {x + (x - 50) * 0.25, 33 - h}, 2.2, milk, false);
        p.Circle(x + (x - 50) * 0.25, 33 - h - 2.5, 1.8, milk, false);
    }
    p.Line({50, 30}, {50, 6}, 3, milk, false);
    p.Circle(50, 4, 3, milk, false);
}

// A long steel sewing needle with a blue thread drawn through its eye, the thread's two ends
// hanging down in a loose loop.
void ThreadedNeedle(Pen& p) {
    p.Poly({{6, 13}, {118, 14}, {140, 16}, {118, 18}, {6, 19}}, Rgb(190, 196, 204));
    p.Line({8, 14}, {110, 15}, 1, Rgb(246, 248, 252), false);
    p.Ellipse(18, 16, 7, 1.8, Rgb(30, 30, 36), false);
    const uint32_t thread = Rgb(40, 100, 220);
    p.Path({{15, 16}, {12, 24}, {20, 34}, {40, 38}, {62, 34}, {76, 28}}, 2.2, thread, false);
    p.Path({{21, 16}, {26, 26}, {30, 36}, {28, 42}}, 2.2, thread, false);
}

// A tall leafy tree standing on its own ground: a round green crown, a straight trunk, and at its
// foot the trunk flaring into thick roots that grip a patch of bare earth.
void RootedTree(Pen& p) {
    const Paint bark = Grain(Rgb(128, 88, 52), Rgb(78, 52, 28), true);
    p.Ellipse(50, 202, 46, 7, Rgb(110, 84, 52), false);
    p.Poly({{41, 60}, {59, 60}, {61, 176}, {72, 190}, {28, 190}, {39, 176}}, bark);
    const double roots[][4] = {
        {42, 184, 8, 204}, {46, 188, 30, 206}, {55, 188, 72, 206}, {58, 184, 92, 203}, {50, 190, 50, 208}};
    for (const auto& r : roots)
        p.Path({{r[0], r[1]}, {(r[0] + r[2]) / 2, r[1] + 12}, {r[2], r[3]}}, 6, bark);
    for (int i = 0; i < 5; ++i)
        p.Line({12.0 + i * 19, 206}, {9.0 + i * 19, 198}, 1.5, Rgb(90, 140, 60), false);
    const uint32_t greens[] = {Rgb(70, 124, 52), Rgb(92, 148, 62), Rgb(56, 104, 44)};
    const double blobs[][3] = {{50, 40, 34}, {24, 58, 22}, {76, 58, 22},
                               {34, 22, 20}, {66, 22, 20}, {50, 72, 20}};
    for (int i = 0; i < 6; ++i)
        p.Circle(blobs[i][0], blobs[i][1], blobs[i][2], greens[i % 3]);
}

// The plain iron-and-bronze key of the altar's doors, as it lies on the stone: a heavy ring bow with
// three lobes, a thick shank with a collar, and a toothed bit, dark enough to stand out on pale stone.
void AltarKey(Pen& p) {
    p.SetRim(2.2);
    const Paint bronze = Rounded(Rgb(196, 128, 48), 0, 60);
    for (double a : {-2.2, kPi, 2.2})
        p.Circle(30 + 21 * std::cos(a), 30 + 21 * std::sin(a), 8, bronze);
    p.Ring(30, 30, 17, 8, bronze);
    p.Line({46, 30}, {134, 30}, 11, Rounded(Rgb(196, 128, 48), 22, 38));
    p.Rect(52, 22, 8, 16, Rgb(150, 92, 34));
    // The bit: a plate hanging from the shank's end, its teeth cut as the lock wants them.
    p.Poly({{104, 33},
            {134, 33},
            {134, 56},
            {126, 56},
            {126, 48},
            {120, 48},
            {120, 56},
            {112, 56},
            {112, 46},
            {104, 46}},
           Rgb(176, 112, 40));
    p.SetRim(0);
    p.Line({48, 26.5}, {130, 26.5}, 2.4, Rgb(240, 196, 120), false);
    p.Arc(30, 30, 17, 3, kPi * 1.05, kPi * 1.6, Rgb(240, 196, 120), false);
}

// The way out of the dark sanctum, seen from inside: a tall arched doorway in the shadowed wall, full
// of daylight, the sky and the sunlit terrace bright beyond it, and the light spilling over the sill
// onto the floor inside.
void DaylightDoorway(Pen& p) {
    p.SetRim(0);
    p.Rect(0, 0, 110, 320, [](double x, double y) {
        const bool joint =
            std::fmod(y, 26) < 1.5 || std::fmod(x + (static_cast<int>(y / 26) % 2) * 20, 40) < 1.5;
        const uint32_t c = MixColor(Rgb(74, 64, 56), Rgb(48, 42, 38), 0.5 * ValueNoise(x / 8, y / 8));
        return joint ? Rgb(30, 26, 24) : c;
    });
    const double x0 = 20, x1 = 90, top = 34, sill = 286;
    auto inside = [=](double x, double y) {
        if (x < x0 || x > x1 || y > sill) return false;
        const double r = (x1 - x0) / 2, cx = (x0 + x1) / 2;
        return y > top + r - std::sqrt(std::max(0.0, r * r - (x - cx) * (x - cx)));
    };
    // The jambs' faces catch the light from outside.
    p.Region(
        x0 - 6, top - 6, x1 + 6, sill,
        [=](double x, double y) { return inside(x - 5, y + 5) || inside(x + 5, y + 5); },
        [](double, double y) { return MixColor(Rgb(214, 186, 140), Rgb(150, 126, 96), y / 320); });
    p.Region(x0, top, x1, sill, inside, [](double x, double y) {
        if (y < 196) {
            // Sky, paling to the glare of the sun low over the terrace.
            const double glare = std::clamp(1 - std::hypot((x - 55) / 40, (y - 190) / 70), 0.0, 1.0);
            return MixColor(MixColor(Rgb(150, 200, 240), Rgb(236, 244, 250), (y - 34) / 162),
                            Rgb(255, 252, 236), glare);
        }
        // The sunlit terrace outside, its paving lines running away to the horizon.
        const double fromSill = (y - 196) / 90;
        uint32_t c = MixColor(Rgb(250, 240, 210), Rgb(232, 212, 168), fromSill);
        if (std::fmod(y - 196, 6 + 14 * fromSill) < 1) c = MixColor(c, Rgb(196, 172, 128), 0.6);
        return c;
    });
    // Two columns of the temple's porch, pale in the daylight.
    for (double cx : {34.0, 76.0})
        p.Rect(cx - 4, 120, 8, 86, Rgb(246, 238, 222));
    // The sill, and the light lying on the floor inside.
    p.Rect(x0 - 6, sill, x1 - x0 + 12, 6, Rgb(236, 214, 170));
    p.Poly({{x0, 292}, {x1, 292}, {x1 + 20, 320}, {x0 - 6, 320}}, Argb(150, 250, 226, 170));
}

} // namespace helios_looks

const std::vector<PaintedLook>& HeliosTempleLooks() {
    using M = CellMotion;
    namespace h = helios_looks;
    static const std::vector<PaintedLook> looks = {
        {Look::NickedAxe, {118, 82, false, M::Bob}, h::NickedAxe},
        {Look::SharpAxe, {118, 82, false, M::Bob}, h::SharpAxe},
        {Look::Grindstone, {110, 90, false, M::Bob}, h::Grindstone},
        {Look::LogMendedSteps, {150, 190, false, M::Bob}, h::LogMendedSteps},
        {Look::WetLeaves, {100, 60, false, M::Bob}, h::WetLeaves},
        {Look::StepsDown, {150, 210, false, M::Bob}, h::StepsDown},
        {Look::Sconce, {70, 200, false, M::Bob}, h::Sconce},
        {Look::SconceWithDryTorch, {70, 200, false, M::Bob}, h::SconceWithDryTorch},
        {Look::SconceWithBurningTorch, {70, 200, false, M::Flicker}, h::SconceWithBurningTorch},
        {Look::OilSoakedHead, {70, 80, false, M::Bob}, h::OilSoakedHead},
        {Look::BareBracket, {80, 100, false, M::Bob}, h::BareBracket},
        {Look::ShieldBracket, {80, 100, false, M::Bob}, h::ShieldBracket},
        {Look::OfferingPile, {160, 120, false, M::Bob}, h::OfferingPile},
        {Look::StoneAltar, {120, 72, false, M::Bob}, h::StoneAltar},
        {Look::LongRope, {140, 60, false, M::Bob}, h::LongRope},
        {Look::CutLongRope, {140, 60, false, M::Bob}, h::CutLongRope},
        {Look::SpiderWebBranch, {170, 66, true, M::Bob}, h::SpiderWebBranch},
        {Look::MilkSaucer, {100, 54, false, M::Bob}, h::MilkSaucer},
        {Look::ThreadedNeedle, {146, 44, true, M::Bob}, h::ThreadedNeedle},
        {Look::RootedTree, {100, 210, false, M::Bob}, h::RootedTree},
        {Look::AltarKey, {140, 60, true, M::Bob}, h::AltarKey},
        {Look::DaylightDoorway, {110, 320, false, M::Bob}, h::DaylightDoorway},
    };
    return looks;
}

} // namespace contentgen::episodes
