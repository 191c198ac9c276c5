// Our own drawings of Ithaca's things in each state the story puts them in: the store's gates
// standing open, a keyhole clean, rusted or with a key in it from either side, a rusted padlock,
// arrows bare, feathered and bound, a swarm of bees, the hive bagged, a pestle, the kitchen
// cupboard and the armour chest open, the locker in the boat shut and open, and Penelope weeping. An opened
// thing is drawn in the design box of its shut self, so that the two lie on one another in the scene.
#include "tools/content/EpisodeLooks.h"

#include "tools/content/Painting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace contentgen::episodes {

namespace ithaca_looks {

const uint32_t kIron = Rgb(84, 84, 90);
const uint32_t kIronLight = Rgb(150, 150, 158);
const uint32_t kBrassPlate = Rgb(204, 160, 78);
const uint32_t kDark = Rgb(30, 20, 12);
const uint32_t kShaft = Rgb(196, 150, 92);
const uint32_t kStraw = Rgb(222, 176, 88);
const uint32_t kStrawDark = Rgb(156, 112, 44);

// Rust eats the iron in blotches of orange and brown.
uint32_t Rust(double x, double y) {
    const double n = ValueNoise(x / 4, y / 4);
    const double m = ValueNoise(x / 11 + 7, y / 11 + 3);
    return MixColor(MixColor(Rgb(120, 58, 26), Rgb(186, 98, 40), n), Rgb(92, 80, 72), 0.35 * m);
}

uint32_t CupboardWood(double x, double y) {
    return MixColor(Rgb(104, 66, 34), Rgb(150, 100, 56), ValueNoise(x / 3, y / 30));
}

uint32_t StoneBlock(double x, double y) {
    return MixColor(Rgb(86, 80, 72), Rgb(150, 142, 128), 0.3 + 0.7 * ValueNoise(x / 10, y / 10));
}

uint32_t DoorPlanks(double x, double y) {
    const uint32_t wood = MixColor(Rgb(100, 62, 30), Rgb(160, 108, 58), ValueNoise(x / 3, y / 30));
    return std::fmod(x, 13) < 1.8 ? Rgb(54, 32, 16) : wood;
}

// --- Keyholes. Design 50 x 70: an escutcheon plate with the hole's round top at (25, 28).

void Plate(Pen& p, const Paint& metal) {
    p.RoundRect(5, 3, 40, 64, 12, metal);
    for (double y : {10.0, 60.0})
        p.Circle(25, y, 2.2, Rgb(90, 70, 40), false);
}
void Hole(Pen& p, uint32_t color) {
    p.Circle(25, 28, 7, color, false);
    p.Poly({{21, 30}, {29, 30}, {32, 50}, {18, 50}}, color, false);
}
// The clean plate with its empty dark hole.
void Keyhole(Pen& p) {
    Plate(p, Rounded(kBrassPlate, 5, 45));
    Hole(p, kDark);
}
// A key pushed into the lock from the far side: its bit fills the hole, seen from this side as a
// dull grey end with no bow to hold. Only the end is drawn, laid in the plate's hole.
void KeyEndInHole(Pen& p) {
    Hole(p, Rgb(120, 116, 108));
    p.Circle(25, 28, 4, Rgb(170, 166, 156), false);
    p.Rect(22, 34, 6, 14, Rgb(96, 92, 86), false);
}
// A key put in from this side: the bow stands out above the plate, the shaft in the hole.
void KeyInKeyhole(Pen& p) {
    Plate(p, Rounded(kBrassPlate, 5, 45));
    Hole(p, kDark);
    p.Rect(22, 18, 6, 22, kGold);
    p.Ring(25, 12, 10, 5, Rounded(kGold, 15, 35));
}
// The plate crusted with rust, the hole choked with it.
void RustyKeyhole(Pen& p) {
    Plate(p, Rust);
    Hole(p, Rgb(70, 36, 18));
    p.Circle(25, 29, 4, Rgb(150, 74, 30), false);
    p.Ellipse(24, 44, 4, 5, Rgb(140, 70, 30), false);
}

// A padlock gone to rust: the shackle pitted, the body blotched orange and brown, no shine left.
// Design 90 x 110, the size of the shiny one.
void RustyPadlock(Pen& p) {
    p.Arc(45, 46, 30, 11, kPi, 2 * kPi, Rust);
    p.Rect(15, 44, 11, 12, Rust);
    p.Rect(64, 44, 11, 12, Rust);
    p.RoundRect(8, 50, 74, 58, 10, Rust);
    p.Circle(45, 72, 7, Rgb(60, 30, 14), false);
    p.Poly({{41, 74}, {49, 74}, {52, 94}, {38, 94}}, Rgb(60, 30, 14), false);
    for (const Point spot : {Point{22, 62}, Point{66, 98}, Point{30, 96}})
        p.Ellipse(spot.x, spot.y, 5, 3, Rgb(196, 110, 46), false);
}

// --- Arrows. Design 162 x 60: three arrows lying side by side, heads to the right.

void Shafts(Pen& p) {
    for (double y : {12.0, 30.0, 48.0}) {
        p.Line({6, y}, {134, y}, 5, kShaft);
        p.Poly({{128, y - 8}, {158, y}, {128, y + 8}}, kIronLight);
        p.Line({4, y}, {10, y}, 3, Rgb(110, 70, 36), false);
    }
}
// Bare: the shafts, their nocks and heads, and no feathers.
void BareArrows(Pen& p) {
    Shafts(p);
}
// Feathers laid along each shaft's end, askew, nothing yet binding them on.
void LooseFeatheredArrows(Pen& p) {
    Shafts(p);
    const double tilt[] = {-0.18, 0.12, -0.08};
    int i = 0;
    for (double y : {12.0, 30.0, 48.0}) {
        const double a = tilt[i++];
        p.Leaf(30, y - 4, 22, 5, a, Rgb(246, 244, 236));
        p.Leaf(32, y + 4, 22, 5, -a, Rgb(226, 222, 212));
    }
}
// Feathered and bound: the feathers lie straight, a turn of cord round each end of them.
void BoundArrows(Pen& p) {
    Shafts(p);
    for (double y : {12.0, 30.0, 48.0}) {
        p.Poly({{14, y - 9}, {40, y - 2}, {14, y - 2}}, Rgb(246, 244, 236));
        p.Poly({{14, y + 9}, {40, y + 2}, {14, y + 2}}, Rgb(226, 222, 212));
        for (double x : {15.0, 39.0})
            p.Rect(x - 2, y - 3.5, 4, 7, Rgb(120, 84, 44), false);
    }
}

// --- Bees: a loose swarm of small bees round a hive, never over its middle; they move from cell
// to cell. Design 100 x 100.
void Bee(Pen& p, double x, double y) {
    p.Ellipse(x - 1, y - 3.5, 2.6, 2, Rgb(230, 240, 255), false);
    p.Ellipse(x, y, 4, 2.6, [](double xx, double) {
        return std::fmod(xx + 40, 3) < 1.5 ? Rgb(30, 24, 16) : Rgb(240, 190, 40);
    });
}
void BeeSwarm(Pen& p) {
    const double turn = 2 * kPi * p.phase();
    for (int i = 0; i < 14; ++i) {
        const double a = i * 2.4 + 0.5 * std::sin(turn + i);
        const double r = 34 + 12 * std::sin(i * 1.7 + turn);
        Bee(p, 50 + r * std::cos(a), 50 + r * std::sin(a));
    }
}

// The straw hive bagged: one burlap sack, tied shut at its neck, bulging round the whole hive, so
// that the hive's straw rings press out through the cloth; the hive's straw top shows at the sack's
// mouth above the cord, and a few bees still buzz round it. Design 110 x 130.
void HiveInSack(Pen& p) {
    const auto straw = [](double x, double y) {
        const double band = std::fmod(y, 7) / 7;
        return MixColor(kStraw, kStrawDark,
                        0.1 + 0.65 * std::pow(std::abs(band - 0.5) * 2, 2) + 0.1 * ValueNoise(x / 3, y));
    };
    // The hive's top, peeping out of the mouth.
    p.Region(
        28, 2, 82, 44, [](double x, double y) { return std::hypot((x - 55) / 26, (y - 42) / 39) <= 1; }, straw);
    const auto burlap = [](double x, double y) {
        const double weave = 0.5 + 0.25 * std::sin(x * 1.6) + 0.25 * std::sin(y * 1.6);
        return MixColor(Rgb(128, 108, 80), Rgb(184, 164, 126), 0.5 * weave + 0.5 * ValueNoise(x / 14, y / 14));
    };
    // The gathered cloth of the mouth, ruffled above the cord.
    p.Poly({{26, 26}, {34, 38}, {38, 27}, {45, 38}, {50, 29}, {55, 39}, {61, 29}, {66, 38}, {72, 27},
            {76, 38}, {84, 26}, {74, 50}, {36, 50}},
           burlap);
    // The body: a bell the hive's shape, widest low down, its bottom rounded.
    const auto bodyHalf = [](double y) {
        const double t = std::clamp((y - 46) / 56, 0.0, 1.0);
        return 20 + 32 * std::sqrt(t);
    };
    p.Region(
        2, 46, 108, 128,
        [=](double x, double y) {
            if (y <= 102) return std::abs(x - 55) <= bodyHalf(y);
            return std::hypot((x - 55) / 52, (y - 102) / 25) <= 1;
        },
        [=](double x, double y) {
            uint32_t c = burlap(x, y);
            // The hive's rings bulge through the cloth: each lit on top, in shadow below.
            const double ring = std::fmod(y - 50 + 0.25 * std::pow((x - 55) / 10, 2), 15) / 15;
            if (y > 52) c = MixColor(c, ring < 0.5 ? Rgb(226, 208, 170) : Rgb(96, 76, 52), 0.16 * std::abs(ring - 0.5) * 2);
            // The cloth drawn in at the neck falls in folds that spread from it.
            const double fold = std::sin(std::atan2(x - 55, y - 40) * 9);
            c = MixColor(c, fold > 0 ? Rgb(70, 54, 36) : Rgb(214, 196, 160), 0.3 * std::abs(fold) * std::max(0.0, 1 - (y - 46) / 90));
            // Round: the sides of the bulge turn away from the light.
            const double half = y <= 102 ? bodyHalf(y) : 52;
            return MixColor(c, Rgb(70, 50, 30), 0.45 * std::pow(std::abs(x - 55) / half, 3));
        });
    // The cord round the neck, knotted, its ends hanging.
    p.Line({34, 48}, {76, 48}, 5, Rgb(110, 70, 36));
    p.Circle(74, 49, 4, Rgb(122, 80, 42));
    p.Line({75, 51}, {80, 64}, 2.5, Rgb(110, 70, 36));
    p.Line({73, 52}, {71, 66}, 2.5, Rgb(110, 70, 36));
    Bee(p, 98, 16);
    Bee(p, 12, 26);
    Bee(p, 100, 60);
}

// A stone pestle lying on its side, the grinding end thick and round. Design 140 x 40, along x:
// the pestle of the mortar drawn alone.
void Pestle(Pen& p) {
    p.Line({14, 20}, {104, 20}, 14, [](double x, double y) {
        return MixColor(Rgb(200, 196, 186), Rgb(140, 136, 128), 0.3 * ValueNoise(x / 20, y / 3));
    });
    p.Circle(116, 20, 17, Rounded(Rgb(190, 186, 176), 99, 133));
    p.Line({20, 16}, {100, 16}, 2, Rgb(226, 222, 214), false);
}

// --- The kitchen cupboard open: the cupboard's frame with its door gone from the front, its
// shelves and dark back showing (design 110 x 180, the shut one's); and the door itself swung out to
// the right, seen edge-on as a narrow panel with its handle (design 40 x 180).
void OpenCupboard(Pen& p) {
    p.Rect(4, 4, 102, 12, Grain(Rgb(130, 84, 44), Rgb(90, 56, 28)));
    p.Rect(10, 16, 90, 150, Grain(Rgb(150, 100, 56), Rgb(104, 66, 34), true));
    p.Rect(18, 24, 74, 134, Rgb(56, 36, 20), false);
    for (double y : {68.0, 112.0})
        p.Rect(18, y, 74, 6, Grain(Rgb(176, 122, 70), Rgb(124, 82, 42)), false);
    p.Rect(14, 166, 12, 12, Rgb(90, 56, 28));
    p.Rect(84, 166, 12, 12, Rgb(90, 56, 28));
}
void OpenCupboardDoor(Pen& p) {
    p.Poly({{4, 24}, {36, 10}, {36, 170}, {4, 158}}, CupboardWood);
    p.Poly({{8, 30}, {32, 20}, {32, 160}, {8, 152}}, Grain(Rgb(176, 122, 70), Rgb(124, 82, 42), true), false);
    p.RoundRect(24, 86, 7, 20, 3, Rgb(214, 164, 72));
    for (double y : {38.0, 144.0})
        p.Rect(4, y, 4, 14, kIron, false);
}

// --- The armour chest open: the shut chest's body (design 140 x 108, the same box) with the dark
// inside showing above its front; and its lid thrown back, standing up behind it with the inside of
// its dome towards us (design 140 x 70).
void OpenChestBody(Pen& p) {
    p.Poly({{10, 34}, {130, 34}, {134, 52}, {6, 52}}, Rgb(44, 28, 14));
    p.Rect(6, 50, 128, 56, Grain(kWood, kWoodDark));
    for (double x : {24.0, 108.0})
        p.Rect(x, 50, 10, 56, Rgb(210, 168, 80), false);
    p.Rect(6, 48, 128, 5, Rgb(80, 50, 24), false);
    p.Rect(60, 50, 20, 10, kGold);
}
void OpenChestLid(Pen& p) {
    p.Region(
        6, 4, 134, 68, [](double x, double y) { return std::hypot((x - 70) / 64, (y - 68) / 64) <= 1; },
        Grain(Rgb(110, 70, 36), Rgb(70, 44, 20)));
    p.Region(
        18, 16, 122, 68, [](double x, double y) { return std::hypot((x - 70) / 52, (y - 68) / 52) <= 1; },
        Grain(Rgb(130, 86, 46), Rgb(88, 56, 28)));
    for (double x : {24.0, 108.0})
        p.Rect(x, 20, 10, 48, Rgb(210, 168, 80), false);
}

// --- The store's gates standing open (design 150 x 140, the shut gates'): the stone posts, the
// dark store inside the arch with shelves of jars, and the two leaves swung inwards to the sides.
void OpenGates(Pen& p) {
    p.Rect(2, 10, 18, 128, StoneBlock);
    p.Rect(130, 10, 18, 128, StoneBlock);
    p.Region(
        20, 10, 130, 138,
        [](double x, double y) {
            const double r = 55, cx = 75;
            return x >= 20 && x <= 130 && (y >= 10 + r || std::hypot(x - cx, y - (10 + r)) <= r);
        },
        [](double x, double y) {
            return MixColor(Rgb(26, 20, 14), Rgb(60, 46, 32), 0.4 * ValueNoise(x / 8, y / 8));
        });
    for (double y : {74.0, 104.0}) {
        p.Rect(44, y, 62, 4, Rgb(120, 84, 48), false);
        for (double x : {52.0, 68.0, 86.0})
            p.Vessel(
                x, y - 14, 14, 5, [](double t) { return 2.5 + 2.5 * std::sin(t * kPi); }, Rgb(170, 96, 52),
                false);
    }
    p.Poly({{20, 22}, {38, 36}, {38, 130}, {20, 138}}, DoorPlanks);
    p.Poly({{130, 22}, {112, 36}, {112, 130}, {130, 138}}, DoorPlanks);
    p.Ring(33, 88, 4, 2, kMetal, false);
    p.Ring(117, 88, 4, 2, kMetal, false);
}

// --- The locker in the boat. The close-up's: a stretch of the boat's hull, a wooden locker standing
// in it with its top open and dark inside (design 160 x 104); the locker's plank lid with its hasp
// (design 144 x 72). The coast's small ones: the locker shut under its lid, and open.
// The boat's side: its gunwale sweeping up to bow and stern, its planks curving in to the keel.
void Hull(Pen& p) {
    const auto sheer = [](double x) { return 58 - 16 * std::pow((x - 80) / 80, 2); };
    const auto keel = [](double x) { return 104 - 40 * std::pow((x - 80) / 80, 4); };
    p.Region(
        0, 40, 160, 104, [=](double x, double y) { return y >= sheer(x) && y <= keel(x); },
        Grain(Rgb(120, 80, 46), Rgb(78, 50, 26)));
    std::vector<Point> rail, seam1, seam2;
    for (double x = 2; x <= 158; x += 6) {
        rail.push_back({x, sheer(x) + 1});
        seam1.push_back({x, sheer(x) + 0.35 * (keel(x) - sheer(x))});
        seam2.push_back({x, sheer(x) + 0.7 * (keel(x) - sheer(x))});
    }
    p.Path(rail, 5, Rgb(150, 104, 60));
    p.Path(seam1, 1.2, Rgb(60, 38, 20), false);
    p.Path(seam2, 1.2, Rgb(60, 38, 20), false);
}
void LockerBox(Pen& p, double x, double y, double w, double h, bool open) {
    p.Rect(x, y, w, h, Grain(kWood, kWoodDark));
    for (double bx : {x + 6, x + w - 12})
        p.Rect(bx, y, 6, h, kIron, false);
    if (open) p.Rect(x + 4, y + 3, w - 8, h * 0.55, Rgb(40, 26, 14), false);
}
void LockerInBoat(Pen& p) {
    LockerBox(p, 24, 26, 112, 60, true);
    Hull(p);
}
// Laid on the locker's top: it covers the open inside, its hasp hanging down the front.
// Its iron bands, the hinges on its far edge and the hasp with its staple ring make it a box's lid,
// not a boat's planking.
void LockerLid(Pen& p) {
    p.Poly({{20, 18}, {124, 18}, {130, 50}, {14, 50}}, Grain(Rgb(176, 124, 70), Rgb(116, 76, 40)));
    p.Poly({{14, 50}, {130, 50}, {130, 56}, {14, 56}}, Rgb(110, 70, 36));
    for (double x : {40.0, 104.0})
        p.Poly({{x - 4, 18}, {x + 4, 18}, {x + 5 + (x - 72) * 0.1, 56}, {x - 5 + (x - 72) * 0.1, 56}}, kIron);
    for (double x : {30.0, 114.0}) {
        p.Rect(x - 8, 10, 16, 9, kIron);
        p.Circle(x, 14, 2, kIronLight, false);
    }
    p.Rect(64, 44, 16, 26, kIron);
    p.Circle(72, 52, 3, kIronLight, false);
    p.Ring(72, 65, 6, 2, kIronLight);
}
void ShutLocker(Pen& p) {
    LockerBox(p, 6, 22, 108, 56, false);
    p.Poly({{10, 8}, {110, 8}, {114, 24}, {6, 24}}, Grain(Rgb(176, 124, 70), Rgb(116, 76, 40)));
    p.Rect(54, 22, 12, 20, kIron);
}
void OpenLocker(Pen& p) {
    LockerBox(p, 6, 22, 108, 56, true);
    // Thrown back, the lid stands over where it lay.
    p.Poly({{8, 0}, {112, 0}, {114, 24}, {6, 24}}, Grain(Rgb(150, 104, 58), Rgb(100, 64, 32)));
}

// --- Penelope weeping over her medallion (design 100 x 220, her own): her figure as she stands,
// her eyes shut, tears on her cheeks, and her left hand, which is drawn on its own when she is calm.
void PenelopeWeeping(Pen& p) {
    const uint32_t skin = Rgb(242, 206, 178);
    PaintLook(Look::Penelope, p);
    for (double s : {-1.0, 1.0}) {
        const double x = 50 + s * 5.2;
        p.Ellipse(x, 28, 3.2, 2.4, skin, false);
        p.Arc(x, 26.6, 2.8, 0.7, 0.3, kPi - 0.3, Rgb(30, 20, 20), false);
        p.Leaf(x + s * 1.5, 33, 2.6, 1.3, kPi / 2, Rgb(150, 200, 240), false);
    }
    p.Ellipse(5, 112, 5, 4.2, skin);
}

// --- An awl: a round wooden knob of a handle that fills the palm, a short brass collar, and a long
// thin iron spike tapering to a needle point, round all along (no flat blade, no edge). Design
// 160 x 50, along x.
void SpikeAwl(Pen& p) {
    p.Ellipse(26, 25, 22, 19, Rounded(Rgb(176, 120, 64), 4, 48));
    p.Ellipse(20, 18, 7, 5, Rgb(214, 166, 110), false);
    p.Rect(46, 18, 12, 14, Rounded(Rgb(214, 168, 76), 46, 58));
    p.Poly({{58, 20}, {156, 24.5}, {158, 25}, {156, 25.5}, {58, 30}}, Rounded(Rgb(150, 154, 162), 0, 50));
    p.Line({60, 23}, {140, 24.4}, 1.2, Rgb(236, 238, 244), false);
}

// --- The kitchen door seen close (design 400 x 380, the close-up's box): planks under an arched
// top, iron bands, and its foot standing clear of the stone floor, a wide dark gap under it.
void DoorWithGap(Pen& p) {
    p.Rect(0, 336, 400, 44, [](double x, double y) {
        const bool joint = std::fmod(x + (y > 358 ? 40 : 0), 90) < 2 || std::abs(y - 358) < 1;
        return joint ? Rgb(70, 58, 46)
                     : MixColor(Rgb(120, 104, 86), Rgb(160, 144, 122), ValueNoise(x / 20, y / 8));
    });
    p.Rect(0, 0, 22, 340, StoneBlock);
    p.Rect(378, 0, 22, 340, StoneBlock);
    p.Region(
        22, 0, 378, 340,
        [](double x, double y) {
            return y <= 338 &&
                   std::hypot(std::max(0.0, std::abs(x - 200) - 60) / 118, std::max(0.0, 120 - y) / 120) <= 1;
        },
        Rgb(24, 16, 10));
    p.Region(
        28, 4, 372, 320,
        [](double x, double y) {
            return std::hypot(std::max(0.0, std::abs(x - 200) - 60) / 112, std::max(0.0, 118 - y) / 114) <= 1;
        },
        DoorPlanks);
    for (double y : {60.0, 270.0})
        p.Rect(30, y, 340, 12, kIron, false);
    // The gap: dark, wide enough for a flat thing to slide through.
    p.Rect(26, 320, 348, 16, Rgb(14, 10, 8), false);
}

// --- The tray slid under that door (design 180 x 40): a flat bronze tray with a raised rim lying
// on the floor, its far half gone into the dark gap under the door.
void TrayUnderDoor(Pen& p) {
    p.Poly({{14, 2}, {166, 2}, {178, 30}, {2, 30}}, Rounded(Rgb(206, 150, 70), 2, 178));
    p.Poly({{22, 2}, {158, 2}, {166, 24}, {14, 24}}, Rounded(Rgb(226, 178, 96), 14, 166), false);
    p.Rect(2, 30, 176, 6, Rgb(150, 98, 40));
    // Its raised rim and the two handles at its ends make it a tray, not a loose board.
    p.Line({22, 4}, {14, 24}, 2.5, Rgb(150, 98, 40), false);
    p.Line({158, 4}, {166, 24}, 2.5, Rgb(150, 98, 40), false);
    p.Line({14, 24}, {166, 24}, 2.5, Rgb(170, 114, 50), false);
    for (const double side : {-1.0, 1.0}) {
        const double x = 90 + side * 84;
        p.Ellipse(x, 18, 7, 9, Rgb(120, 76, 30), false);
        p.Ellipse(x, 18, 3.5, 5, Rgb(40, 26, 14), false);
    }
    p.Rect(0, 0, 180, 5, Rgb(14, 10, 8), false);
}

// --- A bowstring laid up in a hank: thin waxed linen, brown with beeswax, wound in long loops, the whipping
// of its middle dark, and an eye loop at each end standing out of the hank. Design 170 x 80.
void CoiledBowstring(Pen& p) {
    const uint32_t linen = Rgb(206, 132, 64);
    for (int i = 0; i < 4; ++i) {
        std::vector<Point> loop;
        for (int k = 0; k <= 40; ++k) {
            const double a = 2 * kPi * k / 40;
            loop.push_back({85 + i * 2 + (60 - i * 3) * std::cos(a), 38 + i * 1.5 + (18 - i) * std::sin(a)});
        }
        p.Path(loop, 2.4, linen);
    }
    p.Line({76, 56}, {96, 58}, 5, Rgb(90, 60, 34));
    p.Path({{26, 38}, {14, 36}}, 2.4, linen);
    p.Ring(9, 35, 6, 2.2, linen);
    p.Path({{146, 42}, {158, 46}}, 2.4, linen);
    p.Ring(163, 47, 6, 2.2, linen);
}

// --- Kaldoran's armour lying in the chest (design 150 x 70): a bronze breastplate with its
// shoulder guards, and beside it a bronze helmet with cheek guards and a red horsehair crest.
void ArmourInChest(Pen& p) {
    const uint32_t bronze = Rgb(214, 160, 64), bronzeDark = Rgb(134, 90, 30);
    p.Poly({{58, 8},
            {76, 14},
            {104, 14},
            {122, 8},
            {132, 24},
            {124, 34},
            {122, 68},
            {60, 68},
            {56, 34},
            {48, 24}},
           Rounded(bronze, 48, 132));
    p.Ellipse(90, 14, 12, 5, Rgb(60, 40, 20), false);
    p.Arc(78, 36, 11, 2, 0.3, 2.8, bronzeDark, false);
    p.Arc(102, 36, 11, 2, 0.3, 2.8, bronzeDark, false);
    p.Line({90, 34}, {90, 64}, 2, bronzeDark, false);
    p.Line({80, 56}, {100, 56}, 1.6, bronzeDark, false);
    // The helmet, facing us: its dome, the crest over it, the eye slits and the cheek guards.
    p.Region(
        4, 0, 46, 30,
        [](double x, double y) { return std::hypot((x - 25) / 21, (y - 30) / 26) <= 1 && y <= 30; },
        [](double x, double y) {
            return std::fmod(x + y * 0.2, 4) < 2 ? Rgb(200, 40, 36) : Rgb(150, 26, 24);
        });
    p.Region(
        8, 16, 42, 68,
        [](double x, double y) {
            const bool dome = std::hypot((x - 25) / 17, (y - 34) / 18) <= 1 && y <= 34;
            const bool cheeks = y >= 34 && y <= 66 && std::abs(x - 25) <= 17 - (y - 34) * 0.12;
            return dome || cheeks;
        },
        Rounded(bronze, 8, 42));
    p.Poly({{15, 40}, {23, 40}, {23, 45}, {15, 45}}, Rgb(30, 20, 10), false);
    p.Poly({{27, 40}, {35, 40}, {35, 45}, {27, 45}}, Rgb(30, 20, 10), false);
    p.Rect(23.5, 44, 3, 22, Rgb(30, 20, 10), false);
}

// --- Bread dough not yet baked (design 140 x 80): a clay bowl, and risen high over its rim a soft
// round lump of raw dough, creamy and smooth with a sheen, folded under where it was kneaded and
// dusted with flour; salted, with white grains scattered on it.
void RawDoughWith(Pen& p, bool salt) {
    const uint32_t dough = Rgb(248, 240, 218), doughShade = Rgb(212, 194, 156);
    p.Region(
        10, 2, 130, 60,
        [](double x, double y) {
            // Lumpy, slumping over the rim where it was put down soft.
            const double r = 1 + 0.03 * std::sin(x / 9) + 0.015 * std::sin(x / 4.3 + 1);
            return std::hypot((x - 70) / (56 * r), (y - 56) / (48 * r)) <= 1;
        },
        [=](double x, double y) {
            // Lit from above left; smooth, with only a faint bloom of its bubbles.
            const double d = std::hypot((x - 56) / 54, (y - 20) / 40);
            return MixColor(dough, doughShade, std::clamp(0.75 * d - 0.15, 0.0, 0.8) + 0.08 * ValueNoise(x / 5, y / 5));
        });
    p.Ellipse(52, 20, 14, 5, MixColor(dough, Rgb(255, 255, 250), 0.6), false);
    // The folds where the kneading pressed it under, and a poke of a finger.
    p.Arc(92, 44, 18, 2.5, -kPi * 0.95, -kPi * 0.45, doughShade, false);
    p.Arc(44, 46, 16, 2.5, -kPi * 0.6, -kPi * 0.15, doughShade, false);
    p.Ellipse(76, 26, 5, 3, doughShade, false);
    for (int i = 0; i < 10; ++i)
        p.Circle(36 + std::fmod(i * 29.7, 64), 14 + std::fmod(i * 13.1, 20), 1.2, Rgb(255, 255, 255), false);
    p.Region(
        6, 50, 134, 78,
        [](double x, double y) { return y >= 50 && std::hypot((x - 70) / 64, (y - 50) / 28) <= 1; },
        Rounded(kClay, 6, 134));
    p.Ellipse(70, 52, 64, 5, kClayDark, false);
    if (salt)
        for (int i = 0; i < 30; ++i) {
            const double x = 38 + std::fmod(i * 37.3, 64), y = 14 + std::fmod(i * 17.9, 26);
            p.Rect(x, y, 2.6, 2.6, Rgb(255, 255, 255), true);
        }
}
void RawDough(Pen& p) {
    RawDoughWith(p, false);
}
void SaltedRawDough(Pen& p) {
    RawDoughWith(p, true);
}

// --- The arched doors standing open, in the shut door's design box (90 x 150) and its shape: the
// stone frame, the dark room behind with firelight on its floor, and the leaves swung in against the
// sides. One leaf for the kitchen's door, two for the house's doors.
bool InArch(double x, double y) {
    const double r = 41, cx = 45;
    return x >= 4 && x <= 86 && y <= 148 && (y >= 4 + r || std::hypot(x - cx, y - (4 + r)) <= r);
}
void ArchedOpening(Pen& p, bool twoLeaves) {
    p.Region(
        0, 0, 90, 150,
        [](double x, double y) {
            const double r = 45, cx = 45;
            return y >= r || std::hypot(x - cx, y - r) <= r;
        },
        StoneBlock);
    p.Region(4, 4, 86, 148, InArch, [twoLeaves](double x, double y) {
        if (!twoLeaves && y > 36) {
            // Behind the single leaf a wooden stair climbs away to the room above: each step's face
            // lit from the kitchen, its tread a bright edge, dimmer the higher it goes.
            const double up = (148 - y) / 112, into = std::fmod(148 - y, 14);
            const uint32_t face = MixColor(Rgb(176, 120, 64), Rgb(110, 72, 38), 0.4 * ValueNoise(x / 12, y / 3));
            const uint32_t step = into > 11 ? Rgb(226, 176, 110) : into < 2 ? Rgb(60, 38, 20) : face;
            return MixColor(step, Rgb(14, 10, 8), std::clamp(0.2 + 0.75 * up, 0.0, 1.0));
        }
        const double floor = y > 112 ? (y - 112) / 36 : 0;
        return MixColor(MixColor(Rgb(14, 10, 8), Rgb(52, 34, 20), 0.5 * ValueNoise(x / 9, y / 9)),
                        Rgb(170, 110, 50), 0.6 * floor);
    });
    // A leaf swung in is seen narrow, its inner edge lit.
    p.Poly({{4, 30}, {22, 40}, {22, 140}, {4, 148}}, DoorPlanks);
    p.Line({22, 40}, {22, 140}, 2, Rgb(190, 140, 80), false);
    if (twoLeaves) {
        p.Poly({{86, 30}, {68, 40}, {68, 140}, {86, 148}}, DoorPlanks);
        p.Line({68, 40}, {68, 140}, 2, Rgb(190, 140, 80), false);
    }
}
void ArchedDoorway(Pen& p) {
    ArchedOpening(p, false);
}
void ArchedOpenDoors(Pen& p) {
    ArchedOpening(p, true);
}

// --- The stair down from Penelope's room to the kitchen below (design 200 x 165), seen from
// above: a well cut in the floor with a railing along its far side, and in it the steps going down
// to the left, each lower and darker than the last, the far wall showing more above each, till the
// lowest glow with the kitchen's firelight.
void StairsDownToKitchen(Pen& p) {
    const int kSteps = 7;
    const double left = 8, top = 66, bottom = 158, width = 27, drop = 14;
    const auto light = [](double x, double y) {
        // The hearth's glow from the foot of the stair, down to the right.
        return std::clamp(1 - std::hypot((200 - x) / 110, (y - 165) / 80), 0.0, 1.0);
    };
    // The far wall of the well, plaster going dark the deeper it goes.
    p.Region(left, top, 200, bottom, [](double, double) { return true; }, [=](double x, double y) {
        const double deep = (y - top) / (bottom - top);
        const uint32_t wall = MixColor(Rgb(150, 132, 110), Rgb(30, 22, 18), std::clamp(0.3 + 1.2 * deep, 0.0, 1.0));
        return MixColor(wall, Rgb(236, 150, 64), 0.55 * light(x, y));
    });
    // The handrail on the far wall, sloping down with the steps.
    p.Line({left + 8, top + 12}, {196, top + 12 + (188 - left) * drop / width}, 4, Rgb(120, 76, 40));
    for (int i = 0; i < kSteps; ++i) {
        const double x0 = left + width * i, x1 = std::min(200.0, x0 + width), y0 = top + 8 + drop * i;
        p.Region(x0, y0, x1, bottom, [](double, double) { return true; }, [=](double x, double y) {
            const uint32_t wood = MixColor(Rgb(196, 146, 90), Rgb(150, 104, 60), 0.4 * ValueNoise(x / 20, y / 4));
            // The nosing lit, the tread in the shadow of the step above near its back.
            uint32_t c = x > x1 - 3 ? Rgb(236, 196, 140) : x < x0 + 6 && i > 0 ? MixColor(wood, Rgb(0, 0, 0), 0.35) : wood;
            // Its top lit, its side falling away into the dark.
            c = MixColor(c, Rgb(20, 14, 10), std::clamp(0.13 * i + 0.5 * (y - y0 - 8) / (bottom - y0), 0.0, 0.9));
            return MixColor(c, Rgb(240, 150, 60), 0.5 * light(x, y));
        });
    }
    // The well's rim: the floor's cut edge in front, a beam at the far side and the top step's end.
    p.Rect(2, bottom, 198, 7, Grain(Rgb(150, 100, 56), Rgb(96, 60, 30)));
    p.Rect(2, top - 6, 198, 6, Grain(Rgb(150, 100, 56), Rgb(96, 60, 30)));
    p.Rect(0, top - 6, 8, bottom - top + 13, Grain(Rgb(150, 100, 56), Rgb(96, 60, 30), true));
    // The railing on the far side.
    p.Rect(2, 10, 194, 6, Grain(Rgb(150, 100, 56), Rgb(96, 60, 30)));
    for (double x = 4; x < 196; x += 30)
        p.Rect(x, 16, 5, top - 22, Grain(Rgb(150, 100, 56), Rgb(96, 60, 30), true));
}

// --- The armour chest shut (the chest's own drawing, 140 x 108), with the keyhole in its lid where
// a key was left: once the key has broken off, its iron stub still sticks out of the hole.
void ChestWithKeyStub(Pen& p) {
    PaintLook(Look::Chest, p);
    p.RoundRect(101, 20, 20, 22, 4, Rounded(Rgb(214, 170, 80), 101, 121));
    p.Circle(111, 29, 3, kDark, false);
    // The snapped shank juts out with a bright jagged break; the key's bow that broke off lies below.
    p.Poly({{104, 26}, {122, 25}, {124, 27}, {121, 29}, {125, 31}, {121, 33}, {104, 33}},
           Rounded(kIronLight, 104, 124));
    p.Line({121, 25.5}, {124, 27}, 1, Rgb(236, 238, 244), false);
    p.Line({121, 29}, {125, 31}, 1, Rgb(236, 238, 244), false);
    p.Ring(110, 45, 5, 2, kIronLight);
    p.Poly({{115, 44}, {124, 43}, {125, 45}, {123, 46}, {125, 48}, {115, 47}}, kIronLight);
}

// --- The kitchen table (design 180 x 95) with the kitchen's things on it: a clay jug, a copper pot,
// a bowl with onions, a ladle and a wooden spoon.
void KitchenTableThings(Pen& p) {
    p.Rect(10, 50, 12, 44, Grain(kWood, kWoodDark, true));
    p.Rect(158, 50, 12, 44, Grain(kWood, kWoodDark, true));
    p.Rect(2, 40, 176, 12, Grain(Rgb(190, 136, 78), kWoodDark));
    p.Vessel(
        30, 4, 38, 16, [](double t) { return t < 0.2 ? 6.0 : 6 + 10 * std::sin((t - 0.2) / 0.8 * kPi); },
        Rounded(kClay, 14, 46));
    p.Arc(44, 18, 7, 2.5, -kPi / 2, kPi / 2, kClayDark);
    p.RoundRect(58, 16, 40, 25, 6, Rounded(Rgb(200, 110, 60), 58, 98));
    p.Ellipse(78, 16, 20, 4, Rgb(90, 44, 20));
    p.Line({98, 20}, {110, 16}, 3, Rgb(60, 40, 24));
    p.Ellipse(136, 36, 22, 6, Rounded(Rgb(210, 200, 180), 114, 158));
    for (const double x : {128.0, 140.0})
        p.Circle(x, 28, 6, Rounded(Rgb(200, 150, 70), x - 6, x + 6));
    p.Line({100, 38}, {124, 30}, 2.5, kMetalDark);
    p.Ellipse(98, 38, 6, 3, kMetal);
    p.Line({152, 39}, {176, 33}, 2.5, kWood);
    p.Ellipse(150, 39.5, 4, 2.4, kWood);
}

// --- The old tree by the store (design 180 x 420): a gnarled trunk, a long bare branch reaching out
// over the path with the hive hanging from it on a cord, and its leaves at the trunk's top and the
// branch's end, clear of the hive.
void HiveTree(Pen& p) {
    const Paint bark = Grain(Rgb(120, 90, 62), Rgb(70, 50, 32), true);
    p.Poly({{112, 420}, {118, 300}, {124, 180}, {126, 90}, {146, 90}, {148, 180}, {152, 300}, {168, 420}},
           bark);
    p.Path({{132, 130}, {100, 70}, {60, 30}, {20, 18}}, 10, Grain(Rgb(120, 90, 62), Rgb(70, 50, 32)));
    p.Line({85, 28}, {85, 36}, 2, Rgb(90, 70, 40));
    const auto leaves = [&](double cx, double cy, double r) {
        for (int i = 0; i < 7; ++i) {
            const double a = i * 0.9;
            p.Circle(cx + r * 0.6 * std::cos(a), cy + r * 0.4 * std::sin(a), r * 0.55,
                     MixColor(Rgb(70, 140, 60), Rgb(40, 100, 40), 0.15 * (i % 3)));
        }
    };
    leaves(150, 60, 42);
    leaves(18, 14, 18);
    for (const double y : {200.0, 280.0, 360.0})
        p.Arc(138, y, 8, 2, 0.5, 2.6, Rgb(60, 42, 26), false);
}

} // namespace ithaca_looks

using namespace ithaca_looks;

const std::vector<PaintedLook>& IthacaLooks() {
    using M = CellMotion;
    static const std::vector<PaintedLook> looks = {
        {Look::Keyhole, {50, 70, false, M::Bob}, Keyhole},
        {Look::KeyEndInHole, {50, 70, false, M::Bob}, KeyEndInHole},
        {Look::KeyInKeyhole, {50, 70, false, M::Bob}, KeyInKeyhole},
        {Look::RustyKeyhole, {50, 70, false, M::Bob}, RustyKeyhole},
        {Look::RustyPadlock, {90, 110, false, M::Bob}, RustyPadlock},
        {Look::BareArrows, {162, 60, true, M::Bob}, BareArrows},
        {Look::LooseFeatheredArrows, {162, 60, true, M::Bob}, LooseFeatheredArrows},
        {Look::BoundArrows, {162, 60, true, M::Bob}, BoundArrows},
        {Look::BeeSwarm, {100, 100, false, M::Flicker}, BeeSwarm},
        {Look::HiveInSack, {110, 130, false, M::Bob}, HiveInSack},
        {Look::Pestle, {140, 40, true, M::Bob}, Pestle},
        {Look::OpenCupboard, {110, 180, false, M::Bob}, OpenCupboard},
        {Look::OpenCupboardDoor, {40, 180, false, M::Bob}, OpenCupboardDoor},
        {Look::OpenChestBody, {140, 108, false, M::Bob}, OpenChestBody},
        {Look::OpenChestLid, {140, 70, false, M::Bob}, OpenChestLid},
        {Look::OpenGates, {150, 140, false, M::Bob}, OpenGates},
        {Look::LockerInBoat, {160, 104, false, M::Bob}, LockerInBoat},
        {Look::LockerLid, {144, 72, false, M::Bob}, LockerLid},
        {Look::ShutLocker, {120, 80, false, M::Bob}, ShutLocker},
        {Look::OpenLocker, {120, 80, false, M::Bob}, OpenLocker},
        {Look::PenelopeWeeping, {100, 220, false, M::Bob}, PenelopeWeeping},
        {Look::SpikeAwl, {160, 50, true, M::Bob}, SpikeAwl},
        {Look::DoorWithGap, {400, 380, false, M::Bob}, DoorWithGap},
        {Look::TrayUnderDoor, {180, 40, false, M::Bob}, TrayUnderDoor},
        {Look::CoiledBowstring, {170, 80, false, M::Bob}, CoiledBowstring},
        {Look::ArmourInChest, {150, 70, false, M::Bob}, ArmourInChest},
        {Look::RawDough, {140, 80, false, M::Bob}, RawDough},
        {Look::SaltedRawDough, {140, 80, false, M::Bob}, SaltedRawDough},
        {Look::ArchedDoorway, {90, 150, false, M::Bob}, ArchedDoorway},
        {Look::ArchedOpenDoors, {90, 150, false, M::Bob}, ArchedOpenDoors},
        {Look::ChestWithKeyStub, {140, 108, false, M::Bob}, ChestWithKeyStub},
        {Look::KitchenTableThings, {180, 95, false, M::Bob}, KitchenTableThings},
        {Look::HiveTree, {180, 420, false, M::Bob}, HiveTree},
        {Look::StairsDownToKitchen, {200, 165, false, M::Bob}, StairsDownToKitchen},
    };
    return looks;
}

} // namespace contentgen::episodes
