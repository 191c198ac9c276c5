// Our own drawings of containers seen open from above their front, so that what lies in them lies in
// their dark hollow (a chest with its lid thrown back, a crate with its lid off and leant against
// it), and of the great temple doors with three round hollows where their missing rosettes go.
#include "tools/content/EpisodeLooks.h"

#include "tools/content/Painting.h"

#include <cmath>
#include <vector>

namespace contentgen::episodes {

// Named, not anonymous: the unity build joins this file with the other looks' files.
namespace open_chest_looks {

const uint32_t kHollow = Rgb(46, 30, 18);
const uint32_t kHollowDeep = Rgb(24, 16, 10);
const uint32_t kBand = Rgb(196, 156, 74);
const uint32_t kBronzeDoor = Rgb(120, 86, 48);
const uint32_t kBronzeDoorDark = Rgb(70, 48, 26);

Paint Hollow() {
    return [](double x, double y) {
        return MixColor(kHollow, kHollowDeep, 0.25 + 0.5 * ValueNoise(x / 30, y / 30));
    };
}

// The chest's design box is 500 x 320 (its close-up's): the lid thrown back stands along the top,
// its inside towards us; the hollow takes the middle; the front panel with its lock runs along the
// bottom.
void OpenChest(Pen& p) {
    // The lid, open: its inside and its curved rim.
    p.Poly({{40, 70}, {70, 8}, {430, 8}, {460, 70}}, Grain(Rgb(150, 96, 50), kWoodDark));
    for (double x : {110.0, 380.0})
        p.Poly({{x, 70}, {x + 8 * (x < 250 ? 1 : -1) + 2, 8}, {x + 22, 8}, {x + 18, 70}}, kBand, false);
    // The box's back and side walls, seen from inside, round the hollow.
    p.Rect(20, 70, 460, 200, Grain(kWood, kWoodDark));
    p.Poly({{44, 88}, {456, 88}, {430, 246}, {70, 246}}, Hollow(), false);
    // The front panel, lower than the walls behind, with its bands and its opened hasp.
    p.Rect(20, 246, 460, 70, Grain(kWood, kWoodDark));
    for (double x : {70.0, 410.0})
        p.Rect(x, 246, 22, 70, kBand, false);
    p.Rect(20, 242, 460, 8, Rgb(80, 50, 24), false);
    p.RoundRect(232, 256, 36, 40, 6, kGold);
    p.Circle(250, 274, 5, kRimInk, false);
}

// The crate's design box is 480 x 300 (its close-up's): an open box seen from above its front, its
// lid leant against its right side.
void OpenCrate(Pen& p) {
    p.Rect(20, 40, 400, 210, Grain(kWood, kWoodDark));
    p.Poly({{40, 58}, {400, 58}, {384, 196}, {56, 196}}, Hollow(), false);
    // The front boards, lower than the back.
    p.Rect(20, 196, 400, 100, Grain(kWood, kWoodDark));
    for (double y : {228.0, 262.0})
        p.Line({24, y}, {416, y}, 3, Rgb(110, 70, 34), false);
    // The lid, off and leant against the side: its boards and its brace.
    p.Poly({{404, 10}, {470, 30}, {470, 296}, {410, 296}}, Grain(Rgb(176, 120, 64), kWoodDark));
    p.Line({412, 280}, {462, 40}, 9, Rgb(120, 78, 38));
}

// The great doors' design box is 380 x 490: two bronze-studded leaves under a round arch; three
// round hollows across the middle at the height of their missing rosettes.
void HollowedDoors(Pen& p) {
    p.Region(
        0, 0, 380, 490,
        [](double x, double y) { return y >= 130 || std::hypot((x - 190) / 190, (y - 130) / 130) <= 1; },
        Grain(kBronzeDoor, kBronzeDoorDark, true));
    p.Line({190, 4}, {190, 490}, 5, Rgb(40, 26, 14), false);
    for (double y : {150.0, 420.0})
        p.Rect(6, y, 368, 16, Rgb(104, 110, 120), false);
    for (double y : {166.0, 436.0})
        for (double x = 24; x < 370; x += 42)
            p.Circle(x, y - 8, 4, Rgb(150, 156, 166), false);
    // The hollows the rosettes fit, each a dark round socket with a worn rim.
    for (double x : {100.0, 190.0, 280.0}) {
        p.Circle(x, 225, 34, Rgb(150, 116, 72));
        p.Circle(x, 225, 27, Hollow(), false);
    }
}

} // namespace open_chest_looks

const std::vector<PaintedLook>& OpenChestAndDoorLooks() {
    using M = CellMotion;
    static const std::vector<PaintedLook> looks = {
        {Look::OpenChest, {500, 320, false, M::Bob}, open_chest_looks::OpenChest},
        {Look::OpenCrate, {480, 300, false, M::Bob}, open_chest_looks::OpenCrate},
        {Look::HollowedDoors, {380, 490, false, M::Bob}, open_chest_looks::HollowedDoors},
    };
    return looks;
}

} // namespace contentgen::episodes
