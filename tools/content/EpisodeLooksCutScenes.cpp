// Our own drawings of what the cut scenes' words name and no walking scene shows: the ship's mast
// with its sail full of wind, Ithaca's coast, the hole in the deck of a holed ship, the sea seen out
// of the mouth of a cave, the hall's doors open on its carved wall made whole, the Greeks' camp
// burnt on the beach and a stranger running from the bees.
#include "tools/content/EpisodeLooks.h"

#include "tools/content/Painting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace contentgen::episodes {

namespace {


const uint32_t kMast = Rgb(112, 74, 40);
const uint32_t kCanvas = Rgb(236, 224, 192);
const uint32_t kCanvasBand = Rgb(190, 60, 44);
const uint32_t kHillGreen = Rgb(96, 130, 64);
const uint32_t kHillDry = Rgb(150, 138, 92);
const uint32_t kSand = Rgb(222, 204, 150);
const uint32_t kWhitewash = Rgb(238, 232, 218);
const uint32_t kRoof = Rgb(176, 80, 52);
const uint32_t kCharcoal = Rgb(40, 32, 28);
const uint32_t kAsh = Rgb(120, 112, 104);
const uint32_t kDeckWood = Rgb(150, 102, 58);
const uint32_t kRockFace = Rgb(84, 82, 88);
const uint32_t kCarvedStone = Rgb(196, 182, 154);

// The mast of the ship a scene stands on, from the deck up past the top of the picture: the yard
// across it and the square sail below the yard, bellied forward by the wind, in the red bands the
// episodes' ships carry. Design 180 x 420, its foot on the deck.
void MastWithFullSail(Pen& p) {
    p.Line({20, 40}, {88, 408}, 2, Rgb(70, 52, 34), false);
    p.Line({160, 40}, {92, 408}, 2, Rgb(70, 52, 34), false);
    p.Rect(84, 0, 12, 418, Grain(kMast, Darker(kMast, 0.35), true));
    p.Rect(4, 34, 172, 10, Grain(kMast, Darker(kMast, 0.35)));
    const double puff = 3 * std::sin(p.phase() * 2 * kPi);
    p.Region(
        8, 44, 172, 250,
        [puff](double x, double y) {
            const double t = (y - 44) / 200;
            const double bulge = (14 + puff) * std::sin(t * kPi);
            return y >= 44 && y <= 244 + 6 * std::sin((x - 8) / 164 * kPi) && x >= 10 - bulge &&
                   x <= 170 + bulge;
        },
        [](double x, double y) {
            const uint32_t cloth = std::fmod(y - 44, 40) > 28 ? kCanvasBand : kCanvas;
            // Shadow where the cloth swells away from the light.
            return MixColor(cloth, Rgb(120, 100, 80), 0.25 * std::abs(x - 90) / 82 + 0.1 * (y - 44) / 200);
        });
    p.Line({90, 44}, {90, 250}, 3, Darker(kMast, 0.2), false);
    for (const double x : {14.0, 166.0})
        p.Line({x, 246}, {x < 90 ? 40.0 : 140.0, 408}, 2, Rgb(70, 52, 34), false);
    p.Rect(78, 400, 24, 18, Darker(kMast, 0.3));
}

// Ithaca's coast from the sea: hills of dry grass and olive green behind a sandy shore, olive trees on
// their slopes, and a white house with a red roof high on the middle hill. Design 420 x 170, its
// foot at the water.
void HomeCoast(Pen& p) {
    p.Ellipse(210, 160, 206, 9, kSand);
    p.Region(
        6, 20, 414, 160,
        [](double x, double y) {
            const double hill = 160 - 118 * std::exp(-std::pow((x - 200) / 90, 2)) -
                                70 * std::exp(-std::pow((x - 350) / 55, 2)) -
                                46 * std::exp(-std::pow((x - 60) / 60, 2));
            return y >= hill && x > 6 && x < 414;
        },
        [](double x, double y) {
            return MixColor(kHillDry, kHillGreen, 0.35 + 0.45 * ValueNoise(x / 18, y / 12) + 0.2 * (y - 40) / 120);
        });
    for (int i = 0; i < 11; ++i) {
        const double x = 40 + i * 34 + 8 * Hash(i, 3), y = 128 - 28 * std::exp(-std::pow((x - 200) / 110, 2));
        p.Line({x, y + 10}, {x, y + 2}, 2.5, Rgb(90, 66, 44), false);
        p.Ellipse(x, y - 2, 9, 6, MixColor(Rgb(80, 106, 70), Rgb(120, 140, 96), Hash(i, 4)), false);
    }
    // The house on the hill.
    p.Rect(186, 52, 40, 24, kWhitewash);
    p.Poly({{182, 53}, {206, 40}, {230, 53}}, kRoof);
    p.Rect(202, 62, 8, 14, Rgb(70, 50, 36), false);
    p.Rect(190, 58, 6, 6, Rgb(70, 60, 60), false);
    p.Rect(216, 58, 6, 6, Rgb(70, 60, 60), false);
    p.Rect(230, 60, 26, 16, kWhitewash);
    p.Poly({{228, 61}, {243, 52}, {258, 61}}, kRoof);
}

// A holed deck: planks broken in round a dark hole, splinters standing up from its edges, the sea
// water sloshing in its bottom. Design 200 x 80, seen from above at a slant.
void HoleInDeck(Pen& p) {
    p.Ellipse(100, 44, 96, 32, [](double x, double y) {
        const double seam = std::fmod(y, 12);
        return seam < 1.5 ? Darker(kDeckWood, 0.55)
                          : MixColor(kDeckWood, Darker(kDeckWood, 0.25), 0.4 * ValueNoise(x / 20, y / 3));
    });
    p.Region(
        40, 22, 160, 68,
        [](double x, double y) {
            const double a = std::atan2((y - 45) / 20, (x - 100) / 56);
            const double r = 1 + 0.18 * std::sin(a * 7) + 0.1 * std::sin(a * 3 + 1);
            return std::hypot((x - 100) / 56, (y - 45) / 20) <= r;
        },
        [](double x, double y) {
            const double water = std::max(0.0, (y - 50) / 18);
            return MixColor(Rgb(16, 12, 10), Rgb(40, 90, 120), water * (0.6 + 0.3 * ValueNoise(x / 8, y / 4)));
        });
    const double splinters[][4] = {{46, 40, 36, 20}, {70, 26, 66, 8}, {132, 26, 140, 10}, {156, 44, 168, 30},
                                   {92, 24, 96, 6}};
    for (const auto& s : splinters)
        p.Poly({{s[0] - 4, s[1]}, {s[2], s[3]}, {s[0] + 4, s[1]}}, Lighter(kDeckWood, 0.15));
    const double glint = 4 * std::sin(p.phase() * 2 * kPi);
    p.Line({84 + glint, 60}, {110 + glint, 60}, 2, Rgb(200, 230, 240), false);
}

// The mouth of a cave seen from inside: rough rock round an opening on the day, where the sea runs to
// the horizon under the sky and a ship waits near the shore. Design 300 x 400.
void SeaThroughCaveMouth(Pen& p) {
    const auto opening = [](double x, double y) {
        const double a = std::atan2(y - 250, x - 150);
        const double r = 1 + 0.06 * std::sin(a * 9) + 0.04 * std::sin(a * 4 + 2);
        return y <= 396 && std::hypot((x - 150) / 118, (y - 250) / 220) <= r;
    };
    // The rock round the opening, its edge as ragged as the cave's wall it stands out of.
    const auto rock = [](double x, double y) {
        const double a = std::atan2(y - 250, x - 150);
        return std::hypot((x - 150) / 148, (y - 250) / 248) <= 1 + 0.05 * std::sin(a * 11) || y >= 250;
    };
    p.Region(0, 0, 300, 400, rock, [](double x, double y) {
        return MixColor(kRockFace, Darker(kRockFace, 0.45), 0.3 + 0.5 * ValueNoise(x / 22, y / 18));
    });
    p.Region(20, 20, 280, 396, opening, [](double x, double y) {
        if (y < 240) return MixColor(Rgb(120, 170, 220), Rgb(226, 236, 240), (y - 30) / 210);
        const double wave = ValueNoise(x / 14, y / 3);
        return MixColor(MixColor(Rgb(60, 130, 180), Rgb(30, 80, 130), (y - 240) / 160), Rgb(230, 240, 240),
                        std::max(0.0, wave - 0.7) * 2);
    });
    // The ship at anchor below the horizon.
    p.Poly({{100, 266}, {108, 276}, {192, 276}, {202, 266}}, Rgb(70, 44, 26), false);
    p.Line({150, 266}, {150, 222}, 2, Rgb(70, 44, 26), false);
    p.Rect(134, 226, 32, 24, kCanvas, false);
    p.Rect(134, 238, 32, 5, kCanvasBand, false);
    // The sandy foot of the opening.
    p.Region(20, 350, 280, 400, opening, [](double x, double y) {
        return MixColor(kSand, Darker(kSand, 0.2), 0.4 * ValueNoise(x / 10, y / 6));
    });
}

// The hall's arched doorway with both doors swung wide, and, lit beyond it, the carved wall with its
// three pieces set back in their places, whole. Design 250 x 360, its foot on the floor.
void OpenDoorsOnWholeWall(Pen& p) {
    const auto arch = [](double x, double y) {
        return x >= 24 && x <= 226 && (y >= 120 || std::hypot(x - 125, y - 120) <= 101);
    };
    p.Region(0, 0, 250, 360, [](double x, double y) {
        return x >= 4 && x <= 246 && (y >= 120 || std::hypot(x - 125, y - 120) <= 121);
    }, Rgb(150, 130, 110));
    p.Region(24, 19, 226, 360, arch, [](double x, double y) {
        const int row = static_cast<int>(y / 26);
        const double bx = std::fmod(x + (row % 2) * 24, 48), by = std::fmod(y, 26);
        const uint32_t stone = MixColor(kCarvedStone, Lighter(kCarvedStone, 0.2), 0.4 * ValueNoise(x / 9, y / 9));
        return bx < 1.5 || by < 1.5 ? Darker(kCarvedStone, 0.4) : stone;
    });
    // The relief: a border with spirals, and the three carved pieces in their hollows.
    p.Rect(56, 96, 138, 96, Lighter(kCarvedStone, 0.1));
    for (int i = 0; i < 3; ++i) {
        const double cx = 80 + i * 45;
        p.Rect(cx - 18, 126, 36, 36, MixColor(Rgb(200, 160, 90), kCarvedStone, 0.3));
        p.Ring(cx, 144, 12, 3, Darker(kCarvedStone, 0.45), false);
        p.Circle(cx, 144, 4, Darker(kCarvedStone, 0.45), false);
    }
    for (double x = 64; x < 190; x += 18)
        p.Ring(x, 108, 5, 2, Darker(kCarvedStone, 0.35), false);
    p.Rect(24, 300, 202, 60, Rgb(120, 100, 86), false);
    // The doors, swung back against the jambs.
    const auto planks = [](double x, double y) {
        return std::fmod(x, 14) < 1.5 ? Rgb(70, 44, 24)
                                       : MixColor(Rgb(150, 98, 54), Rgb(110, 70, 36), 0.4 * ValueNoise(x / 6, y / 30));
    };
    p.Poly({{24, 60}, {6, 40}, {6, 356}, {24, 356}}, planks);
    p.Poly({{226, 60}, {244, 40}, {244, 356}, {226, 356}}, planks);
}

// The Greeks' camp burnt on the beach: the black frames of tents, ash and charred poles lying about,
// and thin smoke still rising. Design 400 x 130, its foot on the sand.
void BurntCamp(Pen& p) {
    p.Ellipse(200, 112, 196, 16, MixColor(kAsh, kCharcoal, 0.5));
    for (int i = 0; i < 4; ++i) {
        const double x = 60 + i * 92, size = 40 + 10 * Hash(i, 9);
        p.Line({x - size, 112}, {x, 112 - size}, 5, kCharcoal);
        p.Line({x + size * 0.8, 112}, {x, 112 - size}, 5, kCharcoal);
        p.Line({x, 112 - size}, {x + 4, 112 - size - 10}, 4, kCharcoal);
        p.Poly({{x - size * 0.5, 112}, {x - size * 0.3, 96}, {x + size * 0.1, 104}, {x + size * 0.4, 112}},
               Rgb(70, 56, 48), false);
    }
    for (int i = 0; i < 6; ++i)
        p.Line({30.0 + i * 64, 118 + 4 * Hash(i, 2)}, {70.0 + i * 64, 112 - 6 * Hash(i, 3)}, 4, Rgb(60, 44, 34));
    const double drift = 5 * std::sin(p.phase() * 2 * kPi);
    for (const double x : {100.0, 250.0})
        for (int k = 0; k < 5; ++k)
            p.Circle(x + k * 4 + drift * k / 4, 80 - k * 16, 6 + k * 2.4,
                     MixColor(Rgb(170, 168, 166), Rgb(120, 118, 116), 0.15 * k), false);
}

// A stranger running from the bees: a man in a feasting robe, legs in stride, both arms thrown up
// over his head. Design 70 x 140.
void FleeingStranger(Pen& p) {
    const uint32_t robe = Rgb(120, 60, 110), skin = Rgb(224, 178, 136);
    p.Line({30, 96}, {14, 136}, 8, Rgb(110, 80, 56));
    p.Line({40, 96}, {58, 132}, 8, Rgb(110, 80, 56));
    p.Line({22, 44}, {10, 10}, 7, robe);
    p.Line({46, 44}, {58, 8}, 7, robe);
    p.Circle(10, 8, 5, skin);
    p.Circle(58, 6, 5, skin);
    p.Poly({{20, 40}, {50, 40}, {52, 102}, {18, 102}}, Rounded(robe, 18, 52));
    p.Rect(20, 66, 32, 4, Rgb(200, 170, 80), false);
    p.Circle(36, 26, 12, skin);
    p.Region(24, 12, 48, 24, [](double x, double y) { return std::hypot(x - 36, y - 25) <= 13 && y < 21; },
             Rgb(60, 40, 30));
    p.Ellipse(36, 32, 4, 3, Rgb(120, 40, 40), false);
}

} // namespace

const std::vector<PaintedLook>& CutSceneLooks() {
    using M = CellMotion;
    static const std::vector<PaintedLook> looks = {
        {Look::MastWithFullSail, {180, 420, false, M::Bob}, MastWithFullSail},
        {Look::HomeCoast, {420, 170, false, M::Bob}, HomeCoast},
        {Look::HoleInDeck, {200, 80, false, M::Flicker}, HoleInDeck},
        {Look::SeaThroughCaveMouth, {300, 400, false, M::Bob}, SeaThroughCaveMouth},
        {Look::OpenDoorsOnWholeWall, {250, 360, false, M::Bob}, OpenDoorsOnWholeWall},
        {Look::BurntCamp, {400, 130, false, M::Flicker}, BurntCamp},
        {Look::FleeingStranger, {70, 140, false, M::Sway}, FleeingStranger},
    };
    return looks;
}

} // namespace contentgen::episodes
