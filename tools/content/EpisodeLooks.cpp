// The looks of the episodes' objects, people, tools and containers: each drawn in its own design
// box (see EpisodePen.h).
#include "tools/content/EpisodeLooks.h"

#include "tools/content/Painting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace contentgen::episodes {

// The outline climbs the left edge from base to tip, then comes down the right. The sideways shift
// grows with t squared, so the foot stays put while the tip moves by the full `lean`.
static void Flame(Pen& p, double cx, double base, double width, double height, double lean, uint32_t color,
                  bool rimmed) {
    std::vector<Point> outline;
    const int n = 12;
    for (int i = 0; i <= n; ++i) {
        double t = i / double(n);
        // `width` scales the half-width, not the whole width. The root term swells the flame from
        // its foot and reaches 1 at t = 0.2125; the power term narrows it to zero at the tip. The
        // flame is therefore widest about a fifth of the way up, at roughly 0.8 of `width` to
        // either side.
        double half = width * std::pow(1 - t, 0.8) * std::sqrt(std::min(1.0, t * 4 + 0.15));
        outline.push_back({cx - half + lean * t * t, base - height * t});
    }
    // Starts at n - 1 because the left side has already placed the tip, where both edges meet.
    for (int i = n - 1; i > 0; --i) {
        double t = i / double(n);
        // Has to stay the same formula as on the left side, or the flame stops being symmetrical
        // about its leaning centre line.
        double half = width * std::pow(1 - t, 0.8) * std::sqrt(std::min(1.0, t * 4 + 0.15));
        outline.push_back({cx + half + lean * t * t, base - height * t});
    }
    p.Poly(outline, color, rimmed);
}

// Flames over the point, flickering with the pen's phase.
void Flames(Pen& p, double cx, double base, double width, double height) {
    // One whole step of phase is one full turn. The sines below use a or 2a plus a constant, so
    // the flames come back to the same shape after each whole step and a cycle closes without a
    // jump.
    double a = 2 * kPi * p.phase();
    for (int i = 0; i < 3; ++i) {
        double side = (i - 1) * width * 0.45;
        // The flicker factor runs from 0.7 to 1.0, so no tongue rises above `height`. With the
        // torch's height of 58 the middle tongue moves between 40.6 and 58, and the side ones
        // between about 28 and 41. The i * 2.1 offset keeps the three from rising together.
        double h = height * (i == 1 ? 1.0 : 0.7) * (0.85 + 0.15 * std::sin(a + i * 2.1));
        double lean = width * 0.25 * std::cos(a + i * 1.3);
        Flame(p, cx + side, base, width * 0.55, h, lean, Rgb(220, 70, 30), true);
    }
    // The orange and yellow cores are painted after the red tongues and without a rim, so they
    // read as light inside one fire. The yellow one keeps its height and takes half the orange
    // one's lean.
    double lean = width * 0.2 * std::cos(a);
    Flame(p, cx, base, width * 0.42, height * (0.7 + 0.1 * std::sin(a * 2)), lean, Rgb(252, 160, 40), false);
    Flame(p, cx, base, width * 0.22, height * 0.4, lean * 0.5, Rgb(255, 236, 150), false);
}

namespace {

// Colours shared by the painters below: a change to the brass, for example, shows on the belt, the
// saw, the knife, the chisel, the lock, the oiler and the chest bands alike.
const uint32_t kTunic = Rgb(70, 98, 156);
const uint32_t kHair = Rgb(70, 46, 28);
const uint32_t kBrass = Rgb(210, 168, 80);
const uint32_t kLeather = Rgb(120, 70, 40);

void Person(Pen& p) {
    // Legs, tunic, arms with hands, head with hair and a face.
    p.Rect(19, 96, 9, 40, Rgb(90, 64, 44));
    p.Rect(32, 96, 9, 40, Rgb(90, 64, 44));
    p.Ellipse(23, 136, 8, 3.5, kLeather);
    p.Ellipse(37, 136, 8, 3.5, kLeather);
    // The arms go down before the tunic so that its shoulders cover their upper ends; the hands
    // then cover the lower ends.
    p.Line({15, 46}, {7, 92}, 9, kTunic);
    p.Line({45, 46}, {53, 92}, 9, kTunic);
    p.Circle(7, 94, 5.5, kSkin);
    p.Circle(53, 94, 5.5, kSkin);
    p.Poly({{14, 38}, {46, 38}, {53, 102}, {7, 102}}, Rounded(kTunic, 7, 53));
    p.Rect(10, 70, 40, 5, kBrass, false);
    p.Rect(25, 34, 10, 8, kSkin);
    p.Circle(30, 21, 14, kSkin);
    // The hair is a circle one unit larger than the head and centred two units higher, cut off
    // below y = 15. It stands out a little round the skull and leaves the face free.
    p.Region(
        14, 4, 46, 20, [](double x, double y) { return std::hypot(x - 30, y - 19) <= 15 && y < 15; }, kHair);
    p.Circle(25, 22, 1.8, kRimInk, false);
    p.Circle(35, 22, 1.8, kRimInk, false);
    p.Line({26, 29}, {34, 29}, 1.6, Rgb(150, 70, 60), false);
}

void Head(Pen& p) {
    p.Rect(36, 84, 28, 24, kSkin);
    p.Ellipse(50, 108, 40, 8, kTunic);
    p.Circle(14, 56, 8, kSkin);
    p.Circle(86, 56, 8, kSkin);
    p.Ellipse(50, 54, 34, 42, kSkin);
    // The hair ellipse is centred 8 above the face's and is slightly wider, so it overlaps the
    // crown. The cut at y = 32 sets the hairline, which must stay above the brows at y = 40.
    p.Region(
        14, 8, 86, 40,
        [](double x, double y) { return std::hypot((x - 50) / 36, (y - 46) / 40) <= 1 && y < 32; }, kHair);
    for (double x : {37.0, 63.0}) {
        p.Ellipse(x, 50, 6, 4, Rgb(250, 250, 245), false);
        p.Circle(x, 50, 2.6, Rgb(40, 50, 80), false);
        p.Line({x - 7, 41}, {x + 7, 40}, 2.6, kHair, false);
    }
    p.Poly({{50, 52}, {44, 67}, {54, 67}}, Rgb(204, 150, 112), false);
    p.Leaf(50, 78, 18, 5, 0, Rgb(160, 70, 64), false);
}

void Hand(Pen& p) {
    p.Rect(26, 90, 48, 18, kTunic);
    p.Line({36, 72}, {10, 48}, 13, kSkin);
    // The fingers' top edges. Each finger is 60 long, so the lower ends fall between y = 64 and
    // 74, inside the palm that is painted over them from y = 42 to 94.
    const double tops[] = {10, 4, 6, 14};
    for (int i = 0; i < 4; ++i)
        p.RoundRect(28 + i * 12.5, tops[i], 11, 60, 5.5, kSkin);
    p.RoundRect(26, 42, 50, 52, 12, kSkin);
    // Short creases that carry the gaps between the fingers into the palm: the first finger ends
    // at x = 39, the second starts at 40.5, and the first crease lies at 40.
    for (int i = 0; i < 3; ++i)
        p.Line({40 + i * 12.5, 46}, {40 + i * 12.5, 54}, 1.4, Rgb(190, 140, 104), false);
}

void Animal(Pen& p) {
    const uint32_t fur = Rgb(150, 104, 62);
    p.Line({24, 46}, {6, 26}, 6, fur);
    // Hind legs slant back and forelegs forward by 3 units. Like the tail they are painted before
    // the body, which hides where they join it.
    for (double x : {40.0, 54.0, 90.0, 104.0})
        p.Line({x, 56}, {x + (x < 70 ? -3 : 3), 94}, 9, fur);
    p.Ellipse(72, 50, 44, 22, Rounded(fur, 28, 116));
    p.Line({108, 44}, {118, 28}, 14, fur);
    p.Ellipse(120, 26, 15, 12, fur);
    p.Ellipse(133, 32, 7, 6, Rgb(120, 80, 48));
    p.Poly({{112, 16}, {116, 2}, {124, 15}}, Rgb(110, 74, 44));
    p.Circle(122, 22, 2.2, kRimInk, false);
}

// --- tools, long things lying along the design's x with the grip at x = 0.

void Axe(Pen& p) {
    // The haft goes first and the dark socket last, so the socket covers the place where haft and
    // head cross.
    p.Line({4, 40}, {138, 40}, 11, Grain(kWood, kWoodDark));
    p.Poly({{116, 46}, {136, 46}, {148, 5}, {140, 2}, {106, 2}, {100, 6}}, Rounded(kMetal, 100, 148));
    p.Line({104, 4}, {146, 4}, 3, Rgb(240, 244, 250), false);
    p.Rect(114, 34, 24, 14, kMetalDark);
}

void Saw(Pen& p) {
    std::vector<Point> blade = {{40, 12}, {146, 20}};
    // Each step adds a tooth's point at y = 50 and a notch at y = 44, four units to the left. The
    // last tooth is at x = 42 and its notch at 38, past the blade's corner at 40; the handle
    // painted afterwards reaches x = 46 and hides that end.
    for (double x = 146; x > 40; x -= 8) {
        blade.push_back({x, 50});
        blade.push_back({x - 4, 44});
    }
    blade.push_back({40, 46});
    p.Poly(blade, Rounded(kMetal, 12, 50));
    p.RoundRect(4, 6, 42, 48, 14, Grain(kWood, kWoodDark, true));
    // The grip's hole is a dark patch painted on the wood, not an opening: the background doesn't
    // show through it.
    p.RoundRect(16, 18, 18, 24, 8, kWoodDark, false);
    for (double y : {20.0, 40.0})
        p.Circle(42, y, 2.5, kBrass, false);
}

void Hammer(Pen& p) {
    p.Line({4, 40}, {118, 40}, 12, Grain(kWood, kWoodDark));
    p.RoundRect(106, 6, 30, 60, 4, Rounded(kMetalDark, 106, 136));
    p.Rect(108, 8, 26, 5, kMetal, false);
}

void Plane(Pen& p) {
    // The iron and the handle reach down to or below y = 30, where the wooden body begins, and
    // must be painted before it so that they seem to stand in it.
    p.Poly({{58, 4}, {68, 2}, {80, 40}, {68, 42}}, kMetal);
    p.Poly({{100, 30}, {110, 14}, {124, 14}, {124, 26}, {114, 30}}, Grain(kWood, kWoodDark));
    p.Circle(24, 26, 9, kWoodDark);
    p.Poly({{10, 30}, {120, 30}, {128, 64}, {4, 64}}, Grain(kWood, kWoodDark));
    p.Rect(4, 58, 124, 6, kWoodDark, false);
}

void Knife(Pen& p) {
    p.Poly({{56, 12}, {122, 12}, {140, 20}, {128, 26}, {56, 30}}, Rounded(kMetal, 0, 40));
    p.Line({60, 14}, {120, 14}, 2, Rgb(244, 246, 250), false);
    p.RoundRect(4, 10, 56, 22, 8, Grain(Rgb(90, 50, 30), Rgb(60, 32, 18)));
    for (double x : {18.0, 40.0})
        p.Circle(x, 21, 2.5, kBrass, false);
}

// A carpenter's chisel: a stout wooden handle with a rounded butt, a brass ferrule, and a slim flat
// steel blade narrower than the handle, its tip ground to a bevelled square edge.
// A carpenter's chisel: a stout handle with an iron hoop at its butt for the mallet, and a flat steel
// blade as wide at its end as at its neck, ground square across with a bright bevel.
void Chisel(Pen& p) {
    p.Poly({{12, 9}, {60, 11}, {60, 29}, {12, 31}}, Grain(kWood, kWoodDark));
    p.Rect(5, 8, 9, 24, kMetalDark);
    p.Rect(58, 11, 8, 18, kBrass);
    p.Rect(66, 16, 8, 8, kMetalDark);
    // The blade's flat face, its thickness showing below it, and the square bevelled end.
    p.Rect(72, 11, 56, 16, Rounded(kMetal, 72, 140));
    // Begins at y = 27, exactly where the face ends (11 + 16). The bevel that follows spans face
    // and thickness together, from y = 11 to 30, so moving one of the three means moving the
    // others.
    p.Rect(72, 27, 56, 3, kMetalDark, false);
    p.Poly({{128, 11}, {139, 13}, {139, 28}, {128, 30}}, Rgb(236, 240, 246));
    p.Line({139, 13}, {139, 28}, 1.5, kMetalDark, false);
    p.Line({76, 15}, {124, 15}, 1.5, Rgb(244, 246, 250), false);
}

void Key(Pen& p) {
    p.Ring(26, 30, 22, 11, Rounded(kGold, 4, 48));
    // The two bits start at y = 32, inside the shank, whose lower edge is at 35, so no gap opens
    // between them.
    p.Line({46, 30}, {134, 30}, 10, kGold);
    p.Rect(104, 32, 10, 22, kGold);
    p.Rect(120, 32, 9, 16, kGold);
    p.Line({50, 27}, {130, 27}, 2, kGoldLight, false);
}

void Spoon(Pen& p) {
    p.Line({6, 25}, {96, 25}, 9, Grain(kWood, kWoodDark));
    p.Ellipse(114, 25, 26, 17, Grain(kWood, kWoodDark));
    p.Ellipse(116, 25, 19, 11, Rgb(130, 84, 42), false);
}

void Sword(Pen& p) {
    p.Poly({{40, 19}, {146, 19}, {160, 25}, {146, 31}, {40, 31}}, Rounded(kMetal, 0, 50));
    p.Line({44, 25}, {140, 25}, 2, kMetalDark, false);
    p.RoundRect(10, 18, 26, 14, 4, kLeather);
    p.Circle(9, 25, 8, kGold);
    // The guard is painted last because the grip ends at x = 36 and the blade starts at 40; the
    // guard covers 32 to 42 and closes the gap.
    p.RoundRect(32, 4, 10, 42, 3, kGold);
}

void Arrow(Pen& p) {
    p.Poly({{2, 10}, {24, 10}, {34, 20}, {24, 30}, {2, 30}, {12, 20}}, Rgb(190, 50, 40));
    p.Line({10, 20}, {136, 20}, 6, kWood);
    p.Poly({{128, 8}, {160, 20}, {128, 32}}, kMetal);
}

void Feather(Pen& p) {
    std::vector<Point> vane;
    for (int i = 0; i <= 16; ++i) {
        double t = i / 16.0;
        // Raising t to 0.8 moves the widest part towards the quill, to about t = 0.42 instead of
        // the middle. The -2 * t term tilts the vane along with the shaft, which is drawn rising
        // slightly to the right.
        vane.push_back({20 + 136 * t, 25 - 20 * std::sin(kPi * std::pow(t, 0.8)) - 2 * t});
    }
    for (int i = 16; i >= 0; --i) {
        double t = i / 16.0;
        vane.push_back({20 + 136 * t, 25 + 18 * std::sin(kPi * std::pow(t, 0.8)) - 2 * t});
    }
    p.Poly(vane, [](double x, double y) {
        // Measuring from the line y = 25 with the absolute value makes the stripes mirror each
        // other across the shaft as chevrons. The blend below stays at or under 0.5, so the barbs
        // remain a faint pattern.
        double barb = 0.5 + 0.5 * std::sin((x + std::abs(y - 25) * 1.4) / 2.2);
        return MixColor(Rgb(230, 226, 214), Rgb(150, 160, 176), 0.3 * barb + 0.2 * (x / 160));
    });
    p.Line({4, 26}, {154, 23}, 3, Rgb(250, 244, 226));
}

void Lock(Pen& p) {
    // With y growing downwards, pi to 2 pi is the upper half of the ring. Its ends span x = 15 to
    // 26 and 64 to 75, which is where the two straight legs continue it; the body then covers
    // their feet.
    p.Arc(45, 46, 30, 11, kPi, 2 * kPi, kMetal);
    p.Rect(15, 44, 11, 12, kMetal);
    p.Rect(64, 44, 11, 12, kMetal);
    p.RoundRect(8, 50, 74, 58, 10, Rounded(kBrass, 8, 82));
    p.Circle(45, 72, 7, kRimInk, false);
    p.Poly({{41, 74}, {49, 74}, {52, 94}, {38, 94}}, kRimInk, false);
}

void Oiler(Pen& p) {
    p.Arc(18, 74, 18, 7, kPi / 2, 3 * kPi / 2, kMetalDark);
    // The spout starts inside the can's outline and is painted before the can, so it appears to
    // come out of its side.
    p.Line({80, 62}, {108, 12}, 7, kMetalDark);
    p.Poly({{22, 56}, {84, 56}, {92, 104}, {14, 104}}, Rounded(kBrass, 14, 92));
    p.Ellipse(53, 56, 31, 8, Rgb(180, 140, 70));
    p.Poly({{42, 56}, {46, 36}, {60, 36}, {64, 56}}, kMetalDark);
    p.Rect(14, 96, 78, 8, Rgb(150, 110, 50), false);
}

void Bow(Pen& p) {
    p.Line({22, 6}, {22, 154}, 2.5, Rgb(240, 232, 210));
    std::vector<Point> limb;
    for (int i = 0; i <= 16; ++i) {
        double t = i / 16.0;
        // Half a sine wave, so the limb starts and ends on the string's ends at x = 22 and bulges
        // to x = 64 at mid height, where the leather grip is centred.
        limb.push_back({22 + 42 * std::sin(kPi * t), 6 + 148 * t});
    }
    p.Path(limb, 9, kWood);
    p.RoundRect(58, 68, 12, 24, 4, kLeather);
}

void Torch(Pen& p) {
    p.Poly({{22, 60}, {38, 60}, {34, 148}, {26, 148}}, Grain(kWood, kWoodDark, true));
    for (double y : {70.0, 82.0})
        p.Rect(22, y, 16, 5, kLeather, false);
    Flames(p, 30, 62, 20, 58);
    // The collar is painted after the flames to hide their flat foot at y = 62.
    p.RoundRect(17, 54, 26, 10, 3, kMetalDark);
}

void Rope(Pen& p) {
    // The stripes depend on x + y in design coordinates, not on the direction of the strand, so
    // the same paint runs on diagonally across the tail and all the coils.
    Paint twist = [](double x, double y) {
        return MixColor(Rgb(120, 84, 40), Rgb(214, 176, 110), 0.5 + 0.5 * std::sin((x + y) / 2.2));
    };
    p.Line({92, 74}, {116, 96}, 8, twist);
    // Each ring's radius shrinks by its own thickness of 9: 46, 37, 28, 19. The coils touch
    // without a gap, and the dark disc of radius 10 fills what is left in the middle.
    for (int i = 0; i < 4; ++i)
        p.Ring(60, 50, 46 - i * 9, 9, twist, i == 0);
    p.Circle(60, 50, 10, Rgb(70, 50, 26), false);
}

// The angle is in radians from the x axis, and positive angles point down the picture. The shaft
// stops 8 short of the tip and the point starts 9 short, so the two overlap by one unit; 3.5 is
// half the shaft's thickness of 7. The head is turned a quarter circle to lie across the shaft.
void Nail(Pen& p, Point head, double angle, double length) {
    double c = std::cos(angle), s = std::sin(angle);
    Point tip = {head.x + c * length, head.y + s * length};
    p.Line(head, {tip.x - c * 8, tip.y - s * 8}, 7, Rounded(kMetalDark, head.x - 8, head.x + 8));
    p.Poly({{tip.x - c * 9 - s * 3.5, tip.y - s * 9 + c * 3.5},
            {tip.x - c * 9 + s * 3.5, tip.y - s * 9 - c * 3.5},
            tip},
           kMetalDark);
    p.Leaf(head.x, head.y, 18, 6, angle + kPi / 2, kMetal);
}

void Nails(Pen& p) {
    Nail(p, {20, 14}, 1.25, 70);
    Nail(p, {50, 10}, 1.45, 74);
    Nail(p, {84, 16}, 1.95, 70);
    // Nearly level and painted last, so it lies across the upright ones.
    Nail(p, {12, 60}, 0.2, 82);
}

void Flint(Pen& p) {
    // A grey flint below, and above it the C-shaped steel striker held by its loop, a shower of sparks
    // flying where the two meet.
    p.Poly({{6, 70}, {14, 52}, {36, 46}, {58, 54}, {56, 76}, {30, 80}}, [](double x, double y) {
        return MixColor(Rgb(60, 62, 70), Rgb(130, 134, 144), ValueNoise(x / 9, y / 9));
    });
    p.Path({{16, 10}, {8, 24}, {20, 38}, {80, 38}, {92, 24}, {84, 10}}, 8, Rounded(kMetal, 4, 96));
    p.Circle(16, 10, 6, kMetal);
    p.Circle(84, 10, 6, kMetal);
    for (int i = 0; i < 7; ++i) {
        // The angles run from -0.3 to -2.82, and subtracting their negative sines makes y larger,
        // so the sparks fan out below the striker from right to left. Each runs from 8 to 30 units
        // from the striking point.
        const double a = -0.3 - i * 0.42;
        p.Line({62 + 8 * std::cos(a), 48 - 8 * std::sin(a)}, {62 + 30 * std::cos(a), 48 - 30 * std::sin(a)},
               3, Rgb(255, 214, 90), false);
    }
}

void Tool(Pen& p) {
    // A pair of tongs: two handles crossing at a rivet, short jaws above.
    p.Line({60, 60}, {44, 6}, 10, kMetalDark);
    p.Line({60, 60}, {76, 6}, 10, kMetalDark);
    p.Line({60, 60}, {22, 112}, 10, Rounded(kMetal, 20, 100));
    p.Line({60, 60}, {98, 112}, 10, Rounded(kMetal, 20, 100));
    p.RoundRect(14, 96, 16, 22, 5, kLeather);
    p.RoundRect(90, 96, 16, 22, 5, kLeather);
    p.Circle(60, 60, 7, kBrass);
}

// --- containers.

void Basket(Pen& p) {
    p.Arc(65, 46, 42, 7, kPi, 2 * kPi, Rgb(140, 96, 48));
    // Scaling the coordinates by 1.4 makes the weave finer. The body covers the ends of the
    // handle, and the two ellipses after it form the rim and the dark mouth.
    p.Poly({{4, 44}, {126, 44}, {112, 98}, {18, 98}},
           [](double x, double y) { return Wicker(x * 1.4, y * 1.4, Rgb(214, 170, 100), Rgb(96, 64, 30)); });
    p.Ellipse(65, 45, 62, 9, Rgb(110, 72, 34));
    p.Ellipse(65, 46, 55, 5, Rgb(70, 46, 22), false);
}

// Drawn for `Look::Box`; the name `Box` already belongs to the rectangle struct. Top, side and
// front share their corners, such as (98, 30), so a moved corner has to be changed in every face
// that uses it.
void Crate(Pen& p) {
    p.Poly({{4, 30}, {22, 10}, {116, 10}, {98, 30}}, Grain(Rgb(198, 148, 88), Rgb(130, 90, 48)));
    p.Poly({{98, 30}, {116, 10}, {116, 80}, {98, 98}}, Grain(Rgb(130, 86, 44), Rgb(84, 54, 26), true));
    p.Rect(4, 30, 94, 68, Grain(kWood, kWoodDark));
    for (double y : {52.0, 75.0})
        p.Line({6, y}, {96, y}, 1.5, kWoodDark, false);
    p.Line({8, 94}, {94, 34}, 7, Grain(Rgb(150, 100, 52), kWoodDark));
}

void Chest(Pen& p) {
    p.Region(
        6, 10, 134, 52, [](double x, double y) { return std::hypot((x - 70) / 64, (y - 52) / 40) <= 1; },
        Grain(Rgb(170, 110, 56), Rgb(100, 60, 28)));
    p.Rect(6, 50, 128, 56, Grain(kWood, kWoodDark));
    for (double x : {24.0, 108.0}) {
        p.Rect(x, 50, 10, 56, kBrass, false);
        // The band on the lid repeats the lid's ellipse test so that its upper end follows the
        // curve: the left band starts near y = 24 at its outer edge and near 19 at its inner one.
        // Change the lid's ellipse and this one together.
        p.Region(
            x, 10, x + 10, 52,
            [](double xx, double y) { return std::hypot((xx - 70) / 64, (y - 52) / 40) <= 1; }, kBrass);
    }
    p.Rect(6, 48, 128, 5, Rgb(80, 50, 24), false);
    p.RoundRect(60, 44, 20, 24, 4, kGold);
    p.Circle(70, 54, 3, kRimInk, false);
}

void Jar(Pen& p) {
    p.Vessel(
        45, 8, 98, 40,
        [](double t) {
            // The profile gives the half-width from the top (t = 0) to the foot (t = 1): a lip of
            // 20, a neck of 17, then a belly that reaches 40. The factor 0.92 stops the sine short
            // of zero, which leaves a foot of about 23.5 to stand on.
            return t < 0.12 ? 20.0 : t < 0.2 ? 17.0 : 18 + 22 * std::sin((t - 0.2) / 0.8 * kPi * 0.92);
        },
        Rounded(kClay, 5, 85));
    p.Rect(8, 56, 74, 6, kClayDark, false);
    p.Ellipse(45, 9, 20, 5, kClayDark, false);
}

void Amphora(Pen& p) {
    p.Arc(26, 34, 14, 6, kPi * 0.5, kPi * 1.5, kClayDark);
    p.Arc(54, 34, 14, 6, -kPi * 0.5, kPi * 0.5, kClayDark);
    p.Vessel(
        40, 6, 132, 37,
        [](double t) {
            if (t < 0.06) return 11.0;
            if (t < 0.25) return 8.0 + (t - 0.06) * 30;
            if (t > 0.92) return 9.0 + (t - 0.92) * 40;
            // The belly swells from 9 to 37 and is back at 9 when t is 0.92, where the flaring
            // foot takes over at the same width.
            return 9 + 28 * std::sin((t - 0.25) / 0.67 * kPi);
        },
        Rounded(kClay, 3, 77));
    p.Rect(6, 66, 68, 5, Rgb(40, 24, 16), false);
    p.Rect(8, 80, 64, 3, Rgb(40, 24, 16), false);
}

void Bottle(Pen& p) {
    const uint32_t glass = Rgb(60, 130, 90);
    // The shoulder's slope of 140 takes the half-width from 8 to 29 between t = 0.35 and 0.5, so
    // it meets neck and body without a step. A change to either width needs a new slope.
    p.Vessel(
        30, 14, 124, 29, [](double t) { return t < 0.35  ? 8.0
                                               : t < 0.5 ? 8 + (t - 0.35) * 140
                                                         : 29.0; },
        Rounded(glass, 1, 59));
    p.RoundRect(22, 2, 16, 16, 3, Rgb(160, 110, 64));
    p.Line({14, 80}, {14, 126}, 3, Rgb(190, 236, 210), false);
}

void Sack(Pen& p) {
    Paint burlap = [](double x, double y) {
        double weave = 0.5 + 0.25 * std::sin(x * 1.6) + 0.25 * std::sin(y * 1.6);
        return MixColor(Rgb(150, 120, 78), Rgb(206, 176, 124),
                        0.5 * weave + 0.5 * ValueNoise(x / 14, y / 14));
    };
    p.Poly({{40, 20}, {26, 6}, {50, 12}, {56, 2}, {64, 12}, {86, 6}, {72, 20}}, burlap);
    p.Region(
        4, 20, 106, 118,
        [](double x, double y) {
            // The half-width grows from 16 at the neck to 52 at y = 60, stays there to y = 96,
            // then curves in to 32 at the bottom. The clamp to zero keeps the squared term from
            // narrowing the straight part.
            double half = y < 60 ? 16 + (y - 20) * 0.9 : 52 - std::pow(std::max(0.0, y - 96) / 22, 2) * 20;
            return std::abs(x - 55) <= half && y <= 118;
        },
        burlap);
    p.Line({36, 22}, {76, 22}, 5, Rgb(110, 70, 36));
}

void Vat(Pen& p) {
    const uint32_t copper = Rgb(196, 112, 62);
    p.Ring(12, 44, 10, 5, Rgb(130, 70, 36));
    p.Ring(128, 44, 10, 5, Rgb(130, 70, 36));
    p.Region(
        6, 20, 134, 108,
        [](double x, double y) {
            if (y < 22) return false;
            double half = 62 - (y - 22) * 0.1;
            // Below y = 84 the sides close along a quarter ellipse that reaches zero at y = 108;
            // the clamp keeps the root from getting a negative number.
            if (y > 84) half *= std::sqrt(std::max(0.0, 1 - std::pow((y - 84) / 24, 2)));
            return std::abs(x - 70) <= half;
        },
        Rounded(copper, 8, 132));
    p.Ellipse(70, 22, 63, 12, Rgb(150, 82, 40));
    p.Ellipse(70, 23, 55, 8, Rgb(70, 36, 18), false);
    p.Rect(10, 60, 120, 4, Rgb(130, 70, 36), false);
}

void Cup(Pen& p) {
    p.Ring(76, 46, 16, 7, kClayDark);
    p.Vessel(
        44, 12, 70, 30, [](double t) { return 30 - t * 8; }, Rounded(kClay, 14, 74));
    p.Ellipse(44, 13, 30, 6, kClayDark);
    p.Ellipse(44, 14, 25, 3.5, Rgb(70, 34, 20), false);
    // The band is a plain rectangle fitted by hand to the tapering wall: at y = 44 the half-width
    // is about 25.6, so the wall runs from about 18.4 to 69.6. A new taper needs a new band.
    p.Rect(18, 44, 52, 4, Rgb(50, 28, 16), false);
}

void Lid(Pen& p) {
    p.Ellipse(55, 44, 50, 12, kClayDark);
    // The region ends at y = 44, the ellipse's centre, so only the upper half is drawn: a dome
    // standing on the plate.
    p.Region(
        16, 14, 94, 44, [](double x, double y) { return std::hypot((x - 55) / 38, (y - 44) / 28) <= 1; },
        Rounded(kClay, 16, 94));
    p.Circle(55, 14, 8, kClay);
}

} // namespace

// Ties each look to its painter and to the width and height of the design box its coordinates are
// written for; the person's shoes, for instance, end at 139.5 of 140. Change a painter's extent
// and its row together. The list is built on the first call and lives until the program ends, so
// the reference stays valid. Flame and Nail are helpers and have no row.
const std::vector<PaintedLook>& PeopleAndToolLooks() {
    using M = CellMotion;
    static const std::vector<PaintedLook> looks = {
        {Look::Person, {60, 140, false, M::Bob}, Person},
        {Look::Head, {100, 118, false, M::Bob}, Head},
        {Look::Hand, {100, 110, false, M::Bob}, Hand},
        {Look::Animal, {144, 100, false, M::Bob}, Animal},
        {Look::Axe, {150, 60, true, M::Bob}, Axe},
        {Look::Saw, {150, 60, true, M::Bob}, Saw},
        {Look::Hammer, {140, 70, true, M::Bob}, Hammer},
        {Look::Plane, {130, 70, false, M::Bob}, Plane},
        {Look::Knife, {142, 40, true, M::Bob}, Knife},
        {Look::Chisel, {142, 40, true, M::Bob}, Chisel},
        {Look::Key, {140, 60, true, M::Bob}, Key},
        {Look::Lock, {90, 110, false, M::Bob}, Lock},
        {Look::Spoon, {142, 50, true, M::Bob}, Spoon},
        {Look::Oiler, {114, 108, false, M::Bob}, Oiler},
        {Look::Sword, {162, 50, true, M::Bob}, Sword},
        {Look::Bow, {70, 160, false, M::Bob}, Bow},
        {Look::Arrow, {162, 40, true, M::Bob}, Arrow},
        {Look::Torch, {60, 150, false, M::Flicker}, Torch},
        {Look::Rope, {120, 104, false, M::Bob}, Rope},
        {Look::Nails, {110, 96, false, M::Bob}, Nails},
        {Look::Flint, {100, 80, false, M::Bob}, Flint},
        {Look::Tool, {120, 120, false, M::Bob}, Tool},
        {Look::Basket, {130, 100, false, M::Bob}, Basket},
        {Look::Box, {120, 100, false, M::Bob}, Crate},
        {Look::Chest, {140, 108, false, M::Bob}, Chest},
        {Look::Jar, {90, 108, false, M::Bob}, Jar},
        {Look::Amphora, {80, 140, false, M::Bob}, Amphora},
        {Look::Bottle, {60, 140, false, M::Bob}, Bottle},
        {Look::Sack, {110, 120, false, M::Bob}, Sack},
        {Look::Vat, {140, 110, false, M::Bob}, Vat},
        {Look::Cup, {100, 84, false, M::Bob}, Cup},
        {Look::Lid, {110, 58, false, M::Bob}, Lid},
        {Look::Feather, {160, 50, true, M::Sway}, Feather},
    };
    return looks;
}

} // namespace contentgen::episodes
