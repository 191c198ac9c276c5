// Our own drawings of the underworld's things (episode 5), each in the states its story gives it: the
// dark water at the shore, the chimera's cracked stone eye and the empty socket it leaves, the bronze
// door rosette hot and cooled and the steam over it, the bare dagger, the spirits that bar the way
// and the open arch they bar, and the altar of Hades.
#include "tools/content/EpisodeLooks.h"

#include "tools/content/Painting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace contentgen::episodes {

// Named, not anonymous: the unity build joins this file with the other looks' files.
namespace underworld_looks {

const uint32_t kDeepWater = Rgb(16, 30, 48);
const uint32_t kWaterLight = Rgb(56, 96, 130);
const uint32_t kCrest = Rgb(150, 190, 220);
const uint32_t kBronze = Rgb(190, 134, 60);
const uint32_t kBronzeDark = Rgb(120, 78, 34);
const uint32_t kPatina = Rgb(96, 150, 126);
const uint32_t kSteel = Rgb(206, 212, 220);
const uint32_t kSteelDark = Rgb(120, 128, 140);
const uint32_t kAltarStone = Rgb(176, 170, 160);
const uint32_t kAltarStoneDark = Rgb(98, 92, 88);

// The dark water's design box is 1024 x 110, the width of the shore: a cold river lying flat, lighter
// towards its far edge, rows of small wave crests over all of it with the moon's glints on them, and a
// line of foam where it laps the shore at its top.
void DarkWater(Pen& p) {
    p.Rect(
        0, 0, 1024, 110,
        [](double x, double y) {
            const double far = 1 - y / 110;
            return MixColor(kDeepWater, kWaterLight,
                            0.15 + 0.45 * far * far + 0.2 * ValueNoise(x / 60, y / 14));
        },
        false);
    const double drift = 14 * p.phase();
    for (int row = 0; row < 7; ++row) {
        const double y = 12 + row * 14.5;
        const double length = 16 + row * 4;
        for (int i = 0; i < 40; ++i) {
            const double x = std::fmod(i * 29.0 + Hash(i, row) * 26 + row * 11 + drift, 1024.0);
            std::vector<Point> crest;
            for (int k = 0; k <= 6; ++k) {
                const double t = k / 6.0;
                crest.push_back({x + length * t, y - 3.5 * std::sin(kPi * t)});
            }
            p.Path(crest, 1.6 + row * 0.25, MixColor(kCrest, kWaterLight, 0.1 * row), false);
            if (Hash(row, i) > 0.78) p.Circle(x + length * 0.5, y - 3.5, 1.6, Rgb(230, 240, 250), false);
        }
    }
    // The foam along the shore.
    std::vector<Point> foam;
    for (int x = 0; x <= 1024; x += 16)
        foam.push_back({static_cast<double>(x), 3 + 2 * std::sin(x / 23.0 + 6 * p.phase())});
    p.Path(foam, 3, Rgb(200, 214, 226), false);
}

// The chimera's broken eye, design box 70 x 60: a grey stone eyeball split by cracks, a chip knocked
// out of it, sitting tight in its socket's rim.
void CrackedStoneEye(Pen& p) {
    p.Ellipse(35, 30, 33, 27, Rgb(120, 96, 60));
    p.Ellipse(35, 30, 26, 21, [](double x, double y) {
        return MixColor(Rgb(170, 166, 156), Rgb(110, 106, 100),
                        0.3 + 0.5 * ValueNoise(x / 7, y / 7) + 0.2 * std::max(0.0, (y - 24) / 20));
    });
    p.Poly({{44, 12}, {58, 20}, {50, 26}}, Rgb(60, 54, 50), false);
    p.Path({{30, 10}, {34, 22}, {28, 32}, {36, 42}, {32, 50}}, 2, Rgb(40, 34, 30), false);
    p.Path({{34, 22}, {48, 28}, {56, 38}}, 1.6, Rgb(40, 34, 30), false);
    p.Path({{28, 32}, {16, 36}}, 1.6, Rgb(40, 34, 30), false);
}

// The empty eye socket, design box 90 x 80 (the place the ruby is set in), laid over the lion's face in
// the face's own colours: the heavy carved brow over it, a deep almond hollow black at its back, lit
// on its lower inner edge and shadowed under the brow, the cheek swelling below it, hairline cracks
// round its rim where the broken eye was cut out. Only dark stone and fur colours: nothing light in or
// round the hollow that could read as teeth.
void EmptyEyeSocket(Pen& p) {
    const uint32_t fur = Rgb(214, 164, 86), furDark = Rgb(150, 100, 44);
    p.Ellipse(
        45, 44, 44, 34,
        [=](double x, double y) {
            return MixColor(fur, furDark, 0.15 + 0.35 * std::max(0.0, (y - 44) / 34) * std::abs(x - 45) / 44);
        },
        false);
    // The cheek below, a soft rounded swell.
    p.Ellipse(45, 66, 30, 10, Rounded(Rgb(226, 180, 104), 15, 75), false);
    // The hollow: its bevel, then its dark inside.
    p.Region(
        6, 20, 84, 66, [](double x, double y) { return std::hypot((x - 45) / 36, (y - 43) / 20) <= 1; },
        [](double, double y) {
            return MixColor(Rgb(120, 74, 30), Rgb(200, 150, 80), std::clamp((y - 26) / 36, 0.0, 1.0));
        });
    p.Region(
        12, 26, 78, 62, [](double x, double y) { return std::hypot((x - 45) / 29, (y - 45) / 15) <= 1; },
        [](double x, double y) {
            const double d = std::hypot((x - 45) / 29, (y - 45) / 15);
            return MixColor(Rgb(6, 3, 2), Rgb(70, 42, 20), std::pow(d, 4));
        });
    // The brow: a carved ridge arching over the hollow, darker along its lower edge.
    p.Path({{4, 30}, {20, 14}, {45, 8}, {70, 14}, {86, 30}}, 9, Rounded(Rgb(196, 140, 66), 4, 86), false);
    // Hairline cracks running out from the rim.
    for (const auto& crack : std::vector<std::vector<Point>>{
             {{16, 38}, {8, 36}, {3, 40}}, {{74, 36}, {82, 32}}, {{66, 58}, {74, 64}, {78, 62}}})
        p.Path(crack, 1.4, Rgb(90, 56, 26), false);
}

// A bronze door rosette, design box 90 x 90: a heavy cast disc with a beaded rim round eight raised
// petals and a boss, green with age at its edges, a nail hole at its top and bottom for fixing it to a
// door.
void Rosette(Pen& p) {
    p.Circle(45, 45, 40, [](double x, double y) {
        const double d = std::hypot(x - 45, y - 45) / 40;
        const uint32_t base = MixColor(kBronze, kBronzeDark, 0.2 + 0.4 * std::max(0.0, (x + y - 90) / 80));
        return MixColor(base, kPatina, 0.5 * std::pow(d, 4) * ValueNoise(x / 6, y / 6) * 2);
    });
    for (int i = 0; i < 20; ++i) {
        const double a = 2 * kPi * i / 20;
        p.Circle(45 + 35 * std::cos(a), 45 + 35 * std::sin(a), 2.4, Rgb(236, 196, 120), false);
    }
    p.Ring(45, 45, 31, 2, kBronzeDark, false);
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4 + kPi / 8;
        p.Leaf(45 + 16 * std::cos(a), 45 + 16 * std::sin(a), 24, 11, a, Rounded(kBronze, 20, 70));
    }
    p.Circle(45, 45, 9, Rounded(Rgb(226, 180, 100), 36, 54));
    for (double y : {9.0, 81.0})
        p.Circle(45, y, 2.6, Rgb(30, 20, 12), false);
}

// The same rosette lying in the fire bowl's coals, red hot, design box 90 x 90: smaller than its box,
// so that the bed of coals it lies in shows round it, the metal glowing from yellow at its boss to deep
// red at its rim inside an orange halo, coals in front of its foot, the air over it shimmering with
// heat and sparks rising. Nothing of it reads as a cold painted disc.
void HotRosette(Pen& p) {
    const double flicker = 0.5 + 0.5 * std::sin(2 * kPi * p.phase());
    p.Circle(
        45, 50, 42,
        [flicker](double x, double y) {
            const double d = std::min(1.0, std::hypot(x - 45, y - 50) / 42);
            return Argb(static_cast<int>((170 + 40 * flicker) * (1 - d * d)), 255, 120, 30);
        },
        false);
    const auto coal = [](Pen& pen, double x, double y, double r, int seed) {
        pen.Ellipse(x, y, r * 1.3, r, [seed](double xx, double yy) {
            const double crack = ValueNoise(xx / 3 + seed, yy / 3);
            return crack > 0.62 ? MixColor(Rgb(255, 150, 40), Rgb(255, 230, 140), (crack - 0.62) * 2.5)
                                : MixColor(Rgb(40, 22, 16), Rgb(120, 36, 18), crack);
        });
    };
    for (int i = 0; i < 9; ++i)
        coal(p, 6 + i * 10, 76 + 5 * Hash(i, 3), 7 + 3 * Hash(3, i), i);
    const auto glow = [](double x, double y) {
        const double d = std::min(1.0, std::hypot(x - 45, y - 50) / 28);
        return MixColor(MixColor(Rgb(255, 236, 150), Rgb(255, 140, 40), std::min(1.0, d * 1.4)),
                        Rgb(200, 40, 16), std::max(0.0, d - 0.55) * 2);
    };
    p.Circle(45, 50, 28, glow);
    for (int i = 0; i < 16; ++i) {
        const double a = 2 * kPi * i / 16;
        p.Circle(45 + 24 * std::cos(a), 50 + 24 * std::sin(a), 1.8, Rgb(255, 210, 120), false);
    }
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4 + kPi / 8;
        p.Leaf(45 + 11 * std::cos(a), 50 + 11 * std::sin(a), 16, 7, a, Rgb(255, 190, 90), false);
    }
    p.Circle(45, 50, 6, Rgb(255, 246, 200), false);
    for (int i = 0; i < 4; ++i)
        coal(p, 18 + i * 18, 84 + 3 * Hash(i, 5), 6 + 2 * Hash(5, i), 20 + i);
    // Heat over it: wavy see-through streaks rising, and sparks.
    for (int w = 0; w < 5; ++w) {
        const double x0 = 21 + w * 12;
        std::vector<Point> streak;
        for (int k = 0; k <= 8; ++k) {
            const double y = 22 - k * 2.6;
            streak.push_back({x0 + 3 * std::sin(k * 1.3 + w + 2 * kPi * p.phase()), y});
        }
        p.Path(streak, 2.2, Argb(150, 255, 214, 160), false);
    }
    for (int i = 0; i < 6; ++i)
        p.Circle(14 + 62 * Hash(i, 8), 4 + 16 * Hash(8, i), 1.4, Rgb(255, 220, 120), false);
}

// Steam over a thing just cooled, design box 100 x 144: thin white wisps curling up, so clear that the
// thing under them shows through.
void Steam(Pen& p) {
    const double a = 2 * kPi * p.phase();
    for (int w = 0; w < 4; ++w) {
        const double x0 = 22 + w * 19;
        std::vector<Point> wisp;
        for (int k = 0; k <= 12; ++k) {
            const double t = k / 12.0;
            wisp.push_back({x0 + 9 * std::sin(a + w * 1.7 + t * 6), 138 - 128 * t});
        }
        p.Path(wisp, 7 - w % 2 * 2, Argb(110, 240, 244, 250), false);
        p.Path(wisp, 2.5, Argb(170, 255, 255, 255), false);
    }
}

// A bare dagger, design box 140 x 50: a short broad double-edged blade with its ridge, a bronze
// cross-guard, a leather-bound grip as long as a hand, a round pommel.
void BareDagger(Pen& p) {
    p.Line({10, 25}, {40, 25}, 11, [](double x, double y) {
        return std::fmod(x + 0.5 * y, 6) < 2 ? Rgb(70, 40, 20) : Rgb(120, 74, 40);
    });
    p.Circle(8, 25, 8, Rounded(kBronze, 0, 16));
    p.RoundRect(40, 8, 10, 34, 4, Rounded(kBronze, 40, 50));
    p.Poly({{50, 15}, {96, 13}, {136, 25}, {96, 37}, {50, 35}},
           [](double x, double y) { return MixColor(kSteel, kSteelDark, y < 25 ? 0.1 : 0.45); });
    p.Line({52, 25}, {126, 25}, 1.6, kSteelDark, false);
}

// A pale spirit of the dead, in a design box of 100 x 160: a hooded shape with dark hollow eyes and a
// wailing mouth, its arms out, its body trailing off into a wisp; see-through.
void Spirit(Pen& p, double cx, double top, double size, double sway, uint8_t alpha) {
    const uint32_t body = Argb(alpha, 214, 232, 246);
    const double s = size;
    p.Region(
        cx - 60 * s, top, cx + 60 * s, top + 160 * s,
        [=](double x, double y) {
            const double t = (y - top) / (160 * s);
            const double mid = cx + sway * s * 14 * t * t;
            if (t < 0.25) return std::hypot((x - cx) / (22 * s), (y - top - 24 * s) / (24 * s)) <= 1;
            const double half = s * (24 + 10 * std::sin(kPi * std::min(1.0, t * 1.4))) * (1 - t) * 1.4;
            return std::abs(x - mid) <= half;
        },
        body);
    // The arms reaching out to the sides.
    p.Path({{cx - 14 * s, top + 56 * s}, {cx - 40 * s, top + 60 * s}, {cx - 58 * s, top + 50 * s}}, 9 * s,
           body, false);
    p.Path({{cx + 14 * s, top + 56 * s}, {cx + 40 * s, top + 60 * s}, {cx + 58 * s, top + 50 * s}}, 9 * s,
           body, false);
    const uint32_t hollow = Argb(std::min(255, alpha + 60), 20, 24, 40);
    p.Ellipse(cx - 8 * s, top + 22 * s, 5 * s, 7 * s, hollow, false);
    p.Ellipse(cx + 8 * s, top + 22 * s, 5 * s, 7 * s, hollow, false);
    p.Ellipse(cx, top + 38 * s, 4 * s, 6 * s, hollow, false);
}

// The spirits barring the way, design box 260 x 380 (the arch's): ghosts of the dead hanging across
// the arch, one over another, arms out from side to side so that no one passes; a cold glow round
// them. `alpha` in 0..255: how clearly they have come.
void BarringSpiritsAt(Pen& p, uint8_t alpha) {
    p.Ellipse(
        130, 200, 120, 175,
        [=](double x, double y) {
            const double d = std::min(1.0, std::hypot((x - 130) / 120, (y - 200) / 175));
            return Argb(static_cast<int>(alpha * 0.35 * (1 - d)), 140, 190, 230);
        },
        false);
    const double a = 2 * kPi * p.phase();
    Spirit(p, 130 + 6 * std::sin(a), 30, 0.95, 1, alpha);
    Spirit(p, 70 + 5 * std::sin(a + 1), 120, 0.9, -1, alpha);
    Spirit(p, 190 + 5 * std::sin(a + 2), 120, 0.9, 1, alpha);
    Spirit(p, 130 + 6 * std::sin(a + 3), 210, 0.9, -1, alpha);
}

void BarringSpirits(Pen& p) {
    BarringSpiritsAt(p, 220);
}

// The spirits gathering across the arch: in each cell a little clearer than the one before.
void GatheringSpirits(Pen& p) {
    BarringSpiritsAt(p, static_cast<uint8_t>(70 + 150 * p.phase()));
}

// A spirit drifting by, design box 100 x 144.
void WanderingSpirit(Pen& p) {
    const double a = 2 * kPi * p.phase();
    Spirit(p, 50 + 4 * std::sin(a), 4, 0.85, 1, 200);
}

// The way on to the altar, design box 260 x 380: a stone arch cut in the cave's rock, its passage
// black and going deep, worn steps leading down into it, a faint light far inside.
void ArchOn(Pen& p) {
    const auto arched = [](double x, double y, double x0, double x1, double top) {
        const double r = (x1 - x0) / 2;
        return x >= x0 && x <= x1 && (y >= top + r || std::hypot(x - x0 - r, y - top - r) <= r);
    };
    p.Region(
        0, 0, 260, 380, [&](double x, double y) { return arched(x, y, 0, 260, 0); },
        [](double x, double y) {
            const bool joint =
                std::fmod(y, 34) < 2.5 || std::fmod(x + (static_cast<int>(y / 34) % 2) * 22, 44) < 2.5;
            return joint ? Rgb(50, 46, 50)
                         : MixColor(Rgb(140, 136, 140), Rgb(90, 86, 94), ValueNoise(x / 16, y / 16));
        });
    p.Region(
        0, 0, 260, 380, [&](double x, double y) { return arched(x, y, 36, 224, 36); },
        [](double x, double y) {
            const double glow = std::max(0.0, 1 - std::hypot((x - 130) / 60, (y - 170) / 70));
            return MixColor(Rgb(6, 6, 12), Rgb(110, 90, 140), 0.6 * glow * glow);
        });
    // The steps going down into the dark, each narrower and darker than the one before.
    for (int i = 0; i < 5; ++i) {
        const double y = 360 - i * 26;
        const double half = 94 - i * 12;
        const double shade = i / 5.0;
        p.Rect(130 - half, y - 8, 2 * half, 8, MixColor(Rgb(170, 164, 160), Rgb(40, 38, 46), shade), false);
        p.Rect(130 - half, y, 2 * half, 16, MixColor(Rgb(100, 96, 100), Rgb(20, 20, 28), shade), false);
    }
}

// The altar of Hades, design box 300 x 160: a broad block of dark stone on a step, its top slab rolled
// into horns at both ends, a ram's skull carved on its front between bands of red, the top bare and
// waiting.
void HadesAltar(Pen& p) {
    const auto stone = [](double x, double y) {
        return MixColor(kAltarStone, kAltarStoneDark, 0.25 + 0.45 * ValueNoise(x / 18, y / 12));
    };
    p.Rect(6, 138, 288, 20, stone);
    p.Rect(30, 56, 240, 84, stone);
    for (double y : {64.0, 124.0})
        p.Rect(30, y, 240, 6, Rgb(150, 40, 30), false);
    // The ram's skull: the long face, the eye holes and the curled horns.
    p.Ellipse(150, 98, 18, 24, Rgb(226, 216, 196));
    for (const double side : {-1.0, 1.0}) {
        p.Path({{150 + side * 12, 82},
                {150 + side * 30, 78},
                {150 + side * 38, 92},
                {150 + side * 30, 106},
                {150 + side * 22, 98}},
               6, Rgb(210, 196, 170));
        p.Circle(150 + side * 8, 90, 3.5, Rgb(40, 30, 24), false);
    }
    p.Rect(20, 36, 260, 22, stone);
    // The horns at the slab's ends.
    for (const double x : {26.0, 274.0}) {
        p.Circle(x, 40, 17, stone);
        p.Ring(x, 40, 10, 3, Rgb(80, 74, 70), false);
        p.Circle(x, 40, 3, Rgb(80, 74, 70), false);
    }
    p.Rect(44, 28, 212, 10, Rgb(200, 194, 184));
    p.Ellipse(150, 30, 60, 5, Rgb(120, 50, 40), false);
}

// The dagger in its sheath, design box 140 x 50: the same pommel, grip and cross-guard as the bare
// dagger, its short blade hidden in a broad leather sheath with a bronze chape and throat.
void DaggerInSheath(Pen& p) {
    p.Line({10, 25}, {40, 25}, 11, [](double x, double y) {
        return std::fmod(x + 0.5 * y, 6) < 2 ? Rgb(70, 40, 20) : Rgb(120, 74, 40);
    });
    p.Circle(8, 25, 8, Rounded(kBronze, 0, 16));
    p.RoundRect(40, 8, 10, 34, 4, Rounded(kBronze, 40, 50));
    p.Poly({{50, 13}, {118, 15}, {134, 25}, {118, 35}, {50, 37}}, Rounded(Rgb(110, 64, 34), 0, 50));
    p.Rect(50, 13, 10, 24, Rounded(kBronze, 50, 60));
    p.Poly({{114, 15}, {134, 25}, {114, 35}}, Rounded(kBronze, 0, 50));
    p.Path({{62, 19}, {110, 20}}, 1.2, Rgb(160, 110, 60), false);
}

// A leather lace, design box 120 x 40: a thin brown thong lying in loose loops, its two ends free.
void LeatherLace(Pen& p) {
    std::vector<Point> thong;
    for (int k = 0; k <= 60; ++k) {
        const double t = k / 60.0;
        thong.push_back(
            {8 + 104 * t + 10 * std::sin(t * 6 * kPi), 22 + 12 * std::cos(t * 6 * kPi) * (0.4 + t * 0.6)});
    }
    p.Path(thong, 3.5, Rgb(140, 90, 48));
}

// The fire bowl, design box 400 x 200 (in the temple it is laid into its own smaller box): a wide
// bronze bowl on three legs, flames rising out of it.
void FireBowl(Pen& p) {
    for (const double x : {110.0, 200.0, 290.0})
        p.Line({x, 120}, {x + (x - 200) * 0.3, 196}, 10, Rgb(110, 74, 36));
    for (const double x : {140.0, 200.0, 260.0})
        Flames(p, x, 104, 80, x == 200 ? 100 : 76);
    p.Region(
        40, 90, 360, 150,
        [](double x, double y) { return y >= 96 && std::hypot((x - 200) / 160, (y - 96) / 52) <= 1; },
        [](double x, double y) {
            return MixColor(kBronze, kBronzeDark, 0.2 + 0.6 * std::abs(x - 200) / 160);
        });
    p.Ellipse(200, 96, 160, 12, Rgb(110, 60, 30));
    p.Ellipse(200, 96, 148, 8, Rgb(255, 170, 60), false);
    for (const double x : {120.0, 200.0, 280.0})
        p.Circle(x, 124, 5, Rgb(230, 190, 110), false);
}

// A half of the tomb's stone front, design box 150 x 200, the left half or (`right`) its mirror: under
// the half of a low gable, a cornice and a sunk band where the carved letters go, a stone door leaf with
// a funeral wreath carved on it, standing on a plinth. The two halves meet along the door's seam.
void TombHalf(Pen& p, bool right) {
    const auto x = [right](double designX) { return right ? 150 - designX : designX; };
    const auto stone = [](double px, double py) {
        return MixColor(Rgb(196, 188, 172), Rgb(130, 122, 110), 0.2 + 0.5 * ValueNoise(px / 20, py / 20));
    };
    p.Poly({{x(0), 34}, {x(150), 4}, {x(150), 34}}, stone);
    p.Poly({{x(20), 30}, {x(150), 10}, {x(150), 30}}, Rgb(150, 142, 130), false);
    p.Rect(0, 34, 150, 12, Rgb(214, 206, 190));
    p.Rect(std::min(x(8), x(150)), 46, 142, 142, stone);
    p.Rect(std::min(x(16), x(150)), 54, 134, 70, Rgb(110, 102, 94), false);
    p.Rect(std::min(x(22), x(144)), 132, 122, 50, Rgb(150, 142, 130), false);
    p.Ring(x(80), 157, 20, 4, Rgb(118, 110, 98), false);
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * kPi * i / 12;
        p.Leaf(x(80) + 20 * std::cos(a), 157 + 20 * std::sin(a), 10, 4, a + kPi / 2, Rgb(132, 124, 110),
               false);
    }
    p.Rect(0, 186, 150, 12, Rgb(170, 162, 148));
    p.Line({x(149), 46}, {x(149), 186}, 2.5, Rgb(50, 44, 40), false);
}

// The sail cut to size, design box 160 x 110 (its top kept clear): the striped cloth with its roped
// edge and eyelets along the top, cut straight down its right side, the cut-off strip lying beside it.
void CutSailPiece(Pen& p) {
    const auto cloth = [](double x, double y) {
        const bool band = std::fmod(y - 0.25 * x + 40, 26) > 18;
        return MixColor(band ? Rgb(190, 60, 44) : Rgb(236, 222, 186), Rgb(120, 100, 80),
                        0.15 * ValueNoise(x / 12, y / 12));
    };
    p.Poly({{8, 30}, {112, 24}, {116, 104}, {12, 106}}, cloth);
    p.Line({8, 30}, {112, 24}, 4, Rgb(170, 140, 90), false);
    for (int i = 0; i < 5; ++i)
        p.Ring(20 + i * 22, 34 - i * 1.3, 3.5, 1.5, Rgb(120, 100, 70), false);
    p.Poly({{126, 26}, {148, 24}, {152, 102}, {132, 104}}, cloth);
    for (double y = 30; y < 100; y += 9)
        p.Line({114, y}, {119, y + 4}, 1.4, kRimInk, false);
}

// The shroud sewn from the sail cloth, design box 140 x 110 (its top kept clear): white linen folded
// in a neat stack, a stitched seam along its top fold.
void FoldedShroud(Pen& p) {
    for (int layer = 0; layer < 3; ++layer) {
        const double y = 82 - layer * 20;
        p.RoundRect(10 + layer * 4, y, 120 - layer * 8, 24, 10, [=](double x, double yy) {
            return MixColor(Rgb(244, 240, 228), Rgb(196, 190, 172),
                            0.3 + 0.5 * std::max(0.0, (yy - y) / 24) + 0.1 * std::sin(x / 7));
        });
    }
    p.Poly({{18, 48}, {118, 48}, {126, 38}, {28, 34}}, Rgb(244, 240, 228));
    for (double x = 28; x < 118; x += 9)
        p.Line({x, 54}, {x + 5, 54}, 1.6, Rgb(120, 90, 60), false);
}

// The dagger's sheath, design box 140 x 50 (the dagger's): a broad leather sheath with a bronze chape
// and throat, as long as the blade and lying where the blade lies, so that laid on the dagger it
// leaves the grip and the cross-guard showing.
void EmptySheath(Pen& p) {
    p.Poly({{50, 13}, {118, 15}, {134, 25}, {118, 35}, {50, 37}}, Rounded(Rgb(110, 64, 34), 0, 50));
    p.Rect(50, 12, 10, 26, Rounded(kBronze, 50, 60));
    p.Ellipse(51, 25, 3, 8, Rgb(30, 18, 10), false);
    p.Poly({{114, 15}, {134, 25}, {114, 35}}, Rounded(kBronze, 0, 50));
    p.Path({{62, 19}, {110, 20}}, 1.2, Rgb(160, 110, 60), false);
}

// A rope hanging from the mast, design box 50 x 300: a twisted hemp rope running straight down, tied
// round a cleat at its top, its end coiled at its foot.
void HangingRope(Pen& p) {
    p.Rect(10, 6, 30, 10, Grain(kWood, kWoodDark));
    p.Line({25, 10}, {25, 262}, 8, [](double x, double y) {
        return std::fmod(y + 2 * x, 10) < 4 ? Rgb(150, 116, 64) : Rgb(206, 170, 110);
    });
    p.Ellipse(25, 280, 22, 10, Rgb(196, 160, 100));
    p.Ellipse(25, 280, 12, 5, Rgb(120, 90, 50), false);
    p.Ring(25, 280, 17, 2, Rgb(150, 116, 64), false);
}

// The old boat drawn up at the dark shore, design box 620 x 510 (its scene's box, so that its mast stands
// where the sail is hung and its yard where the rope hangs from): a dark planked hull rising to its
// stern and its prow, a bare mast standing from its deck up to a yard across the top, the stays that
// hold the mast running down to either end.
void MastedBoat(Pen& p) {
    const double mast = 263, yard = 32, deck = 380;
    const auto hullShade = [](double x, double y) {
        const bool seam = std::fmod(y - 300, 26) < 2.5;
        return seam ? Rgb(36, 26, 20)
                    : MixColor(Rgb(118, 86, 58), Rgb(70, 50, 36), 0.25 + 0.5 * ValueNoise(x / 70, y / 9));
    };
    // The stays, behind the mast and the hull.
    p.Line({mast, yard + 4}, {40, deck - 14}, 2, Rgb(170, 140, 100), false);
    p.Line({mast, yard + 4}, {596, deck - 30}, 2, Rgb(170, 140, 100), false);
    p.Line({mast, 0}, {mast, deck + 20}, 13, Grain(Rgb(120, 84, 50), Rgb(78, 54, 32), true));
    p.Line({mast - 26, yard}, {500, yard}, 9, Grain(Rgb(120, 84, 50), Rgb(78, 54, 32)));
    // The hull: its gunwale rises to the stern on the left and higher to the prow on the right, its
    // bottom curves up to both.
    p.Region(
        0, 320, 620, 510,
        [](double x, double y) {
            const double t = x / 620;
            const double top = 384 - 36 * std::pow(std::max(0.0, 0.18 - t) / 0.18, 2) -
                               60 * std::pow(std::max(0.0, t - 0.8) / 0.2, 2);
            const double bottom = 505 - 110 * std::pow(std::abs(t - 0.47) / 0.53, 2.4);
            return y >= top && y <= bottom;
        },
        hullShade);
    p.Line({6, 350}, {120, deck + 6}, 7, Rgb(60, 40, 26), false);
    p.Path({{120, deck + 6}, {500, deck + 6}, {604, 326}}, 7, Rgb(60, 40, 26), false);
    // The prow post standing up from the bow.
    p.Path({{590, 340}, {606, 318}, {612, 296}}, 10, Rgb(80, 56, 36));
    for (const double x : {150.0, 330.0, 470.0})
        p.Circle(x, deck + 30, 6, Rgb(50, 36, 26), false);
}

// Dark temple stone, a little mottled.
uint32_t TempleStone(double x, double y) {
    return MixColor(Rgb(120, 112, 104), Rgb(78, 72, 68), 0.25 + 0.5 * ValueNoise(x / 18, y / 18));
}

// The stone plinth a statue stands on, design box 260 x 140: a block with a moulded cap and base.
void Plinth(Pen& p) {
    p.Rect(4, 122, 252, 16, Rgb(96, 90, 84));
    p.Rect(18, 24, 224, 100, TempleStone);
    p.Rect(8, 8, 244, 18, Rgb(150, 142, 132));
    p.Rect(30, 40, 200, 66, Rgb(92, 86, 80), false);
}

// A short stone pedestal that holds up a bowl, design box 110 x 100: a round drum between a cap and a
// foot.
void Pedestal(Pen& p) {
    p.Rect(8, 86, 94, 12, Rgb(96, 90, 84));
    p.Rect(24, 14, 62, 74, Rounded(Rgb(126, 118, 110), 24, 86));
    p.Rect(12, 4, 86, 12, Rgb(150, 142, 132));
}

// Stone steps rising from the temple floor to the sill of the arch, design box 240 x 175: five treads,
// each narrower than the one below it.
void TempleStairs(Pen& p) {
    for (int i = 0; i < 5; ++i) {
        const double y = 140 - i * 35, inset = i * 8;
        p.Rect(inset, y, 240 - 2 * inset, 35, TempleStone);
        p.Rect(inset, y, 240 - 2 * inset, 5, Rgb(160, 152, 142), false);
    }
}

// The funeral urns, design box 180 x 110: three lidded clay urns of the dead standing side by side on
// the temple floor, the tallest in the middle, each with a dark band painted round its belly.
void FuneralUrns(Pen& p) {
    struct Urn {
        double cx, top, height, half;
    };
    const Urn urns[3] = {{38, 36, 72, 30}, {142, 42, 66, 27}, {90, 22, 86, 35}};
    for (const Urn& u : urns) {
        const double half = u.half;
        const auto radius = [half](double t) {
            if (t < 0.1) return 0.55 * half;
            if (t > 0.92) return 0.6 * half;
            return 0.55 * half + 0.45 * half * std::sin((t - 0.1) / 0.82 * kPi);
        };
        p.Vessel(u.cx, u.top, u.height, half, radius, Rounded(kClay, u.cx - half, u.cx + half));
        const double belly = u.top + 0.45 * u.height;
        const double bandHalf = radius(0.45) - 1;
        p.Rect(u.cx - bandHalf, belly, 2 * bandHalf, 5, Rgb(52, 30, 18), false);
        // The domed lid with its knob.
        p.Region(
            u.cx - 0.7 * half, u.top - 0.45 * half, u.cx + 0.7 * half, u.top + 3,
            [&u, half](double x, double y) {
                return y <= u.top + 3 &&
                       std::hypot((x - u.cx) / (0.7 * half), (y - u.top - 3) / (0.45 * half)) <= 1;
            },
            Rounded(kClayDark, u.cx - 0.7 * half, u.cx + 0.7 * half));
        p.Circle(u.cx, u.top - 0.45 * half, 4, kClayDark);
    }
}

// A bronze bowl, design box 110 x 60: wide and shallow, seen a little from above, on a low ring foot,
// the light catching its rim.
void BronzeBowl(Pen& p) {
    p.Rect(38, 48, 34, 9, Rounded(kBronzeDark, 38, 72));
    p.Region(
        4, 16, 106, 52,
        [](double x, double y) { return y >= 18 && std::hypot((x - 55) / 51, (y - 18) / 34) <= 1; },
        [](double x, double y) {
            return MixColor(kBronze, kBronzeDark, 0.15 + 0.55 * std::abs(x - 55) / 51 + 0.2 * (y - 18) / 34);
        });
    p.Ellipse(55, 18, 51, 11, Rgb(120, 78, 34));
    p.Ellipse(55, 20, 43, 7, Rgb(76, 48, 22), false);
    p.Leaf(28, 13, 30, 3, -0.2, Rgb(244, 206, 140), false);
}

} // namespace underworld_looks

const std::vector<PaintedLook>& UnderworldLooks() {
    using M = CellMotion;
    using namespace underworld_looks;
    static const std::vector<PaintedLook> looks = {
        {Look::DarkWater, {1024, 110, false, M::Flicker}, DarkWater},
        {Look::CrackedStoneEye, {70, 60, false, M::Bob}, CrackedStoneEye},
        {Look::EmptyEyeSocket, {90, 80, false, M::Bob}, EmptyEyeSocket},
        {Look::BronzeRosette, {90, 90, false, M::Bob}, Rosette},
        {Look::HotBronzeRosette, {90, 90, false, M::Flicker}, HotRosette},
        {Look::Steam, {100, 144, false, M::Flicker}, Steam},
        {Look::BareDagger, {140, 50, true, M::Bob}, BareDagger},
        {Look::BarringSpirits, {260, 380, false, M::Flicker}, BarringSpirits},
        {Look::GatheringSpirits, {260, 380, false, M::Flicker}, GatheringSpirits},
        {Look::WanderingSpirit, {100, 144, false, M::Flicker}, WanderingSpirit},
        {Look::ArchOn, {260, 380, false, M::Bob}, ArchOn},
        {Look::HadesAltar, {300, 160, false, M::Bob}, HadesAltar},
        {Look::DaggerInSheath, {140, 50, true, M::Bob}, DaggerInSheath},
        {Look::LeatherLace, {120, 40, true, M::Bob}, LeatherLace},
        {Look::FireBowl, {400, 200, false, M::Flicker}, FireBowl},
        {Look::TombLeft, {150, 200, false, M::Bob}, [](Pen& p) { TombHalf(p, false); }},
        {Look::TombRight, {150, 200, false, M::Bob}, [](Pen& p) { TombHalf(p, true); }},
        {Look::CutSailPiece, {160, 110, false, M::Bob}, CutSailPiece},
        {Look::FoldedShroud, {140, 110, false, M::Bob}, FoldedShroud},
        {Look::EmptySheath, {140, 50, true, M::Bob}, EmptySheath},
        {Look::HangingRope, {50, 300, false, M::Bob}, HangingRope},
        {Look::MastedBoat, {620, 510, false, M::Bob}, MastedBoat},
        {Look::Plinth, {260, 140, false, M::Bob}, Plinth},
        {Look::Pedestal, {110, 100, false, M::Bob}, Pedestal},
        {Look::TempleStairs, {240, 175, false, M::Bob}, TempleStairs},
        {Look::FuneralUrns, {180, 110, false, M::Bob}, FuneralUrns},
        {Look::BronzeBowl, {110, 60, false, M::Bob}, BronzeBowl},
    };
    return looks;
}

} // namespace contentgen::episodes
