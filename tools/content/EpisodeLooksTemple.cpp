// Our own drawings of the temple of Helios' things: its broken and bridged steps, the torches in
// their holders (empty, dry, burning), the goat's near parts, the fallen column, the shield's
// bracket, the bronze shield, and the camp's cloak, quiver, sandals and sacks.
#include "tools/content/EpisodeLooks.h"

#include "tools/content/Painting.h"

#include <cmath>
#include <vector>

namespace contentgen::episodes {

// Named, not anonymous: the unity build joins this file with the other looks' files.
namespace temple_looks {

const uint32_t kMarble = Rgb(214, 206, 184);
const uint32_t kMarbleDark = Rgb(150, 140, 118);
const uint32_t kIron = Rgb(70, 66, 64);
const uint32_t kBronze = Rgb(205, 138, 58);
const uint32_t kBronzeDark = Rgb(120, 72, 24);
const uint32_t kHide = Rgb(132, 82, 46);
const uint32_t kGoatCoat = Rgb(176, 112, 64);
const uint32_t kBurlap = Rgb(186, 150, 98);

Paint Stone(uint32_t light, uint32_t dark) {
    return [=](double x, double y) { return MixColor(light, dark, 0.35 * ValueNoise(x / 6, y / 6)); };
}

// A flight of marble steps seen from below; `broken` knocks a gap out of its middle, its fallen
// blocks lying at the foot.
void StepsFlight(Pen& p, bool broken) {
    const int kSteps = 8;
    for (int i = 0; i < kSteps; ++i) {
        const double top = 10 + i * 22;
        const double inset = (kSteps - 1 - i) * 4;
        if (broken && i >= 2 && i <= 4) {
            // The broken treads: only their ragged ends still stand at both sides.
            p.Poly({{inset, top}, {inset + 34 - i * 3, top}, {inset + 26, top + 22}, {inset, top + 22}},
                   Stone(kMarble, kMarbleDark));
            p.Poly({{150 - inset, top},
                    {116 + i * 3 - inset, top},
                    {124 - inset, top + 22},
                    {150 - inset, top + 22}},
                   Stone(kMarble, kMarbleDark));
            continue;
        }
        p.Rect(inset, top, 150 - 2 * inset, 8, Stone(Rgb(236, 230, 210), kMarble));
        p.Rect(inset, top + 8, 150 - 2 * inset, 14, Stone(kMarble, kMarbleDark));
    }
    if (!broken) return;
    // The gap where the treads fell in: a ragged hollow heaped with their broken stones.
    p.Poly({{40, 56},
            {56, 50},
            {70, 58},
            {88, 50},
            {110, 56},
            {104, 88},
            {112, 118},
            {84, 124},
            {60, 116},
            {44, 122},
            {48, 88}},
           Stone(Rgb(120, 106, 88), Rgb(76, 66, 54)));
    for (const Point& block : std::vector<Point>{{56, 100}, {80, 108}, {96, 94}, {66, 80}, {90, 72}})
        p.Poly({{block.x - 10, block.y + 6},
                {block.x - 6, block.y - 6},
                {block.x + 9, block.y - 5},
                {block.x + 11, block.y + 7}},
               Stone(kMarble, kMarbleDark));
    p.Path({{40, 54}, {30, 40}, {26, 30}}, 2, Rgb(90, 80, 66), false);
    p.Path({{110, 120}, {122, 134}, {126, 146}}, 2, Rgb(90, 80, 66), false);
    p.Poly({{30, 168}, {52, 160}, {60, 178}, {36, 184}}, Stone(kMarble, kMarbleDark));
    p.Poly({{94, 174}, {118, 166}, {126, 184}, {100, 188}}, Stone(kMarble, kMarbleDark));
}

void BrokenSteps(Pen& p) {
    StepsFlight(p, true);
}

// The felled tree laid over the steps' gap as their bridge: the trunk runs up the flight, its cut
// end at the foot, its crown resting on the sound treads above.
void FelledTrunk(Pen& p) {
    for (const Point& leaf : std::vector<Point>{{58, 14}, {78, 8}, {96, 16}, {70, 26}, {88, 30}})
        p.Leaf(leaf.x, leaf.y, 24, 11, 0.4 * (leaf.x - 76) / 20, Rgb(84, 132, 56));
    p.Path({{76, 40}, {66, 20}}, 4, kWoodDark);
    p.Path({{76, 40}, {90, 22}}, 4, kWoodDark);
    p.Line({76, 40}, {76, 176}, 22, [](double x, double y) {
        return MixColor(Rgb(126, 96, 64), Rgb(80, 58, 38), 0.4 + 0.4 * std::sin(x * 0.9 + y * 0.05));
    });
    p.Ellipse(76, 180, 12, 6, Rgb(230, 200, 150));
    p.Ring(76, 180, 7, 1.5, Rgb(180, 140, 90), false);
}

// A faint haze of settled dust with motes drifting in it.
void SettlingDust(Pen& p) {
    const double phase = p.phase();
    p.SetRim(0);
    p.Region(
        0, 40, 150, 100, [](double x, double y) { return std::hypot((x - 75) / 75, (y - 80) / 22) < 1; },
        [](double x, double y) {
            const int a = static_cast<int>(40 + 40 * ValueNoise(x / 12, y / 6));
            return Argb(a, 200, 184, 150);
        });
    for (int i = 0; i < 14; ++i) {
        const double x = 10 + Hash(i, 3) * 130;
        const double y = 60 + std::fmod(Hash(i, 7) * 40 + phase * 14, 40);
        p.Circle(x, y, 1.6, Argb(150, 170, 150, 120), false);
    }
}

// The goat's shadow on the floor: a soft dark patch, darkest under its body.
void GoatShadow(Pen& p) {
    p.SetRim(0);
    p.Region(
        0, 0, 200, 30, [](double x, double y) { return std::hypot((x - 100) / 100, (y - 15) / 15) < 1; },
        [](double x, double y) {
            const double d = std::hypot((x - 100) / 100, (y - 15) / 15);
            return Argb(static_cast<int>(90 * (1 - d)), 30, 24, 20);
        });
}

// The goat's pink udder under its belly.
void Udder(Pen& p) {
    p.Ellipse(30, 18, 24, 16, Rgb(238, 170, 170));
    p.Ellipse(20, 38, 5, 9, Rgb(226, 140, 144));
    p.Ellipse(40, 38, 5, 9, Rgb(226, 140, 144));
}

// The goat's hind leg as the goat itself is drawn: the thigh in its tan coat, the shank in the
// darker brown of its legs, a grey cloven hoof.
void GoatHindLeg(Pen& p) {
    const uint32_t coat = Rgb(182, 136, 89);
    const uint32_t shank = Rgb(133, 91, 82);
    p.SetRim(0);
    p.Ellipse(25, 18, 22, 18, coat);
    p.SetRim(1.5);
    p.Path({{25, 26}, {28, 52}, {25, 80}}, 13, shank);
    p.Poly({{16, 78}, {34, 78}, {36, 94}, {14, 94}}, Rgb(70, 72, 74));
    p.Line({25, 82}, {25, 94}, 1.5, Rgb(40, 40, 42), false);
}

// A torch holder of the temple wall in one design box for all its states, so they lie over each
// other exactly: the wall plate, the arm and the ring; a torch standing in the ring, dry or
// burning.
enum class HeldTorch { None, Dry, Burning };

void TorchHolderWith(Pen& p, HeldTorch torch) {
    if (torch != HeldTorch::None) {
        p.Line({35, 66}, {35, 146}, 10, Grain(kWood, kWoodDark, true));
        p.Poly({{20, 78}, {24, 64}, {46, 64}, {50, 78}, {46, 104}, {24, 104}}, [](double x, double y) {
            return MixColor(Rgb(34, 28, 24), Rgb(70, 58, 46), ValueNoise(x / 5, y / 5));
        });
        for (double y : {76.0, 90.0, 100.0})
            p.Line({23, y}, {47, y - 3}, 2.5, Rgb(170, 140, 90), false);
    }
    p.RoundRect(20, 140, 30, 58, 6, Rounded(kIron, 20, 50));
    p.Circle(35, 150, 3, kMetalDark, false);
    p.Circle(35, 188, 3, kMetalDark, false);
    p.Path({{35, 166}, {54, 150}, {54, 126}}, 6, kIron);
    p.Ring(38, 122, 16, 6, kIron);
    p.Path({{22, 122}, {28, 110}, {48, 110}, {54, 122}}, 4, kIron);
    if (torch == HeldTorch::Burning) Flames(p, 35, 72, 40, 70);
}

void EmptyTorchHolder(Pen& p) {
    TorchHolderWith(p, HeldTorch::None);
}

void DryTorchInHolder(Pen& p) {
    TorchHolderWith(p, HeldTorch::Dry);
}

void BurningTorchInHolder(Pen& p) {
    TorchHolderWith(p, HeldTorch::Burning);
}

// A marble column fallen on its side: drums of its fluted shaft, the capital at one end and a
// broken drum at the other.
void FallenColumn(Pen& p) {
    p.Rect(20, 20, 150, 44, [](double x, double y) {
        const double flute = std::sin(y * 0.9);
        const uint32_t base = MixColor(Rgb(236, 230, 212), kMarbleDark, 0.5 - 0.5 * flute);
        return MixColor(base, kMarbleDark, 0.3 * ValueNoise(x / 8, y / 8));
    });
    for (double x : {66.0, 118.0})
        p.Line({x, 20}, {x, 64}, 1.5, kMarbleDark, false);
    p.Rect(170, 12, 14, 60, Stone(kMarble, kMarbleDark));
    p.Rect(184, 6, 12, 72, Stone(Rgb(236, 230, 212), kMarbleDark));
    p.Poly({{20, 20}, {8, 26}, {14, 40}, {4, 52}, {12, 64}, {20, 64}}, Stone(kMarble, kMarbleDark));
    p.Poly({{30, 76}, {44, 70}, {50, 82}, {34, 86}}, Stone(kMarble, kMarbleDark));
}

// The empty bracket the shield hangs on: two iron hooks on their plates, a film of dust between.
void DustyBracket(Pen& p) {
    p.SetRim(0);
    p.Region(
        8, 20, 72, 96, [](double x, double y) { return std::hypot((x - 40) / 32, (y - 58) / 38) < 1; },
        [](double x, double y) {
            const double speck = Hash(static_cast<int>(x * 2), static_cast<int>(y * 2));
            return speck > 0.9 ? Argb(170, 96, 86, 70) : Argb(70, 150, 138, 116);
        });
    p.SetRim(1.5);
    for (double x : {20.0, 60.0}) {
        p.RoundRect(x - 7, 2, 14, 18, 3, kIron);
        p.Path({{x, 16}, {x, 26}, {x + (x < 40 ? 6 : -6), 30}}, 4, kIron);
    }
    p.RoundRect(33, 90, 14, 10, 3, kIron);
}

// A round bronze shield: a warm golden-brown rim, its boss in the middle; `shining` adds the
// glints of the polished face.
void BronzeShieldDrawn(Pen& p, bool shining) {
    p.Circle(50, 50, 46, Rounded(kBronze, 4, 96));
    p.Ring(50, 50, 46, 7, kBronzeDark, false);
    p.Ring(50, 50, 30, 2, kBronzeDark, false);
    p.Circle(50, 50, 10, Rounded(Rgb(226, 170, 80), 40, 60));
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        p.Circle(50 + 42 * std::cos(a), 50 + 42 * std::sin(a), 2, Rgb(250, 214, 130), false);
    }
    p.Leaf(34, 32, 16, 5, -0.8, Rgb(250, 224, 160), false);
    if (!shining) return;
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2;
        p.Line({30 + 4 * std::cos(a), 28 + 4 * std::sin(a)}, {30 + 16 * std::cos(a), 28 + 16 * std::sin(a)},
               2, Rgb(255, 250, 220), false);
    }
}

void BronzeShield(Pen& p) {
    BronzeShieldDrawn(p, false);
}

void ShiningShield(Pen& p) {
    BronzeShieldDrawn(p, true);
}

// A Greek cloak: a rectangle of wool thrown round the shoulders, pinned at one with a round brooch,
// hanging in long folds.
void GreekCloak(Pen& p) {
    const Paint wool = [](double x, double y) {
        const double fold = 0.5 + 0.5 * std::sin(x * 0.35 + y * 0.02);
        return MixColor(Rgb(170, 46, 40), Rgb(110, 24, 24), 0.6 * fold);
    };
    p.Poly({{30, 8}, {90, 8}, {116, 40}, {124, 120}, {96, 126}, {60, 120}, {24, 126}, {4, 120}, {12, 40}},
           wool);
    p.Ellipse(60, 10, 22, 7, Rgb(90, 20, 20));
    p.Path({{6, 120}, {24, 126}, {60, 120}, {96, 126}, {124, 120}}, 5, Rgb(220, 180, 80), false);
    p.Circle(88, 20, 7, Rounded(Rgb(230, 180, 70), 81, 95));
    p.Circle(88, 20, 2.5, Rgb(150, 100, 30), false);
}

// A pair of leather sandals side by side, seen from above: soles, straps and the thongs between
// the toes.
void SandalPair(Pen& p) {
    for (double cx : {34.0, 86.0}) {
        const double turn = cx < 60 ? -1 : 1;
        p.Ellipse(cx, 50, 20, 44, Rgb(170, 116, 66));
        p.Ellipse(cx, 50, 15, 39, Rgb(206, 156, 100), false);
        p.Path({{cx - 16, 36}, {cx + 2 * turn, 24}, {cx + 16, 36}}, 5, Rgb(110, 64, 30));
        p.Path({{cx - 18, 66}, {cx + 18, 66}}, 5, Rgb(110, 64, 30));
        p.Line({cx + 2 * turn, 24}, {cx + 2 * turn, 12}, 3, Rgb(110, 64, 30));
    }
}

// A branch wound about with spider web: the crooked bough, grey-white threads wrapped round it.
void WebbedBranch(Pen& p) {
    p.Path({{4, 40}, {60, 34}, {110, 30}, {166, 22}}, 10, Grain(Rgb(120, 84, 50), Rgb(80, 54, 30)));
    p.Path({{60, 34}, {90, 10}, {104, 4}}, 5, Rgb(110, 78, 46));
    p.SetRim(0);
    p.Region(
        30, 6, 150, 56, [](double x, double y) { return std::hypot((x - 90) / 60, (y - 30) / 24) < 1; },
        Argb(110, 240, 240, 240));
    for (double x = 36; x <= 146; x += 9)
        p.Line({x, 10 + std::fmod(x, 7)}, {x + 12, 50 - std::fmod(x, 5)}, 1.2, Rgb(250, 250, 250), false);
    for (double x = 44; x <= 140; x += 14)
        p.Line({x + 10, 12}, {x - 2, 48}, 1.2, Rgb(236, 236, 236), false);
}

// A stone slab set in the wall before a hiding place, a sun cut in its face.
void HidingSlab(Pen& p) {
    p.RoundRect(4, 4, 112, 122, 6, Stone(Rgb(196, 184, 160), Rgb(140, 128, 106)));
    p.Circle(60, 60, 16, Rgb(220, 176, 70), false);
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        p.Line({60 + 20 * std::cos(a), 60 + 20 * std::sin(a)}, {60 + 30 * std::cos(a), 60 + 30 * std::sin(a)},
               3, Rgb(220, 176, 70), false);
    }
}

} // namespace temple_looks

void LayTrunkAcrossSteps(Canvas& steps) {
    Pen pen(steps, FitFrame(0, 0, steps.width(), steps.height(), 150, 190, false), 0);
    temple_looks::FelledTrunk(pen);
}

const std::vector<PaintedLook>& TempleLooks() {
    using M = CellMotion;
    static const std::vector<PaintedLook> looks = {
        {Look::BrokenSteps, {150, 190, false, M::Bob}, temple_looks::BrokenSteps},
        {Look::SettlingDust, {150, 100, false, M::Flicker}, temple_looks::SettlingDust},
        {Look::GoatShadow, {200, 30, false, M::Bob}, temple_looks::GoatShadow},
        {Look::Udder, {60, 50, false, M::Bob}, temple_looks::Udder},
        {Look::GoatHindLeg, {50, 96, false, M::Bob}, temple_looks::GoatHindLeg},
        {Look::EmptyTorchHolder, {70, 200, false, M::Bob}, temple_looks::EmptyTorchHolder},
        {Look::DryTorchInHolder, {70, 200, false, M::Bob}, temple_looks::DryTorchInHolder},
        {Look::BurningTorchInHolder, {70, 200, false, M::Flicker}, temple_looks::BurningTorchInHolder},
        {Look::FallenColumn, {200, 90, false, M::Bob}, temple_looks::FallenColumn},
        {Look::DustyBracket, {80, 100, false, M::Bob}, temple_looks::DustyBracket},
        {Look::BronzeShield, {100, 100, false, M::Bob}, temple_looks::BronzeShield},
        {Look::ShiningShield, {100, 100, false, M::Bob}, temple_looks::ShiningShield},
        {Look::GreekCloak, {130, 130, false, M::Bob}, temple_looks::GreekCloak},
        {Look::SandalPair, {120, 100, false, M::Bob}, temple_looks::SandalPair},
        {Look::WebbedBranch, {170, 60, true, M::Bob}, temple_looks::WebbedBranch},
        {Look::HidingSlab, {120, 130, false, M::Bob}, temple_looks::HidingSlab},
    };
    return looks;
}

} // namespace contentgen::episodes
