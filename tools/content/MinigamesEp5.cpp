// The temple doors: two bronze doors with 24 carved symbols (eight signs, each plain, with two
// dots or with a bar, and its number in the corner), the same symbols lit in gold and as a white
// flash, and the altar's fire between the doors.
#include "tools/content/MinigamesEp5.h"

#include "tools/content/GlyphRenderer.h"
#include "tools/content/LevelXml.h"
#include "tools/content/MinigameContent.h"
#include "tools/content/SoundMaker.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace contentgen {

// The three paths spell out by hand the pattern that Level() builds from a bare name: a folder and
// a file that share one name. A renamed level needs the change in both places within its path.
const char kAidsTempleDoorsLevel[] = "data/levels/ep_5/aids_temple_doors_minigame/aids_temple_doors_minigame.xml";
const char kAidsAltarLevel[] = "data/levels/ep_5/aids_altar_minigame/aids_altar_minigame.xml";
const char kUntangleLevel[] = "data/levels/ep_5/untangle_minigame/untangle_minigame.xml";

namespace {

// Pads to two digits, so 7 gives "07" and 24 gives "24". The writer of the symbol pictures and
// TempleDoorObjects both name files through it, which keeps the level's paths and the written
// files the same.
std::string Two(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%.2i", n);
    return text;
}

// Level("path_to_altar") gives "data/levels/ep_5/path_to_altar/path_to_altar.xml". Below it names
// the level that follows each minigame.
std::string Level(const char* name) {
    return std::string("data/levels/ep_5/") + name + "/" + name + ".xml";
}

// A stone wall in the dark of the underworld with a title band at the top.
Canvas UnderworldWall(const char* title, const char* subtitle) {
    Canvas c(1024, 768);
    c.Shade([](double x, double y) {
        // The two sine terms add at most 0.25 each to 0.5, so v stays between 0 and 1 and the wall
        // stays between the two colours. The sine inside the first term only bends the bands.
        const double v = 0.5 + 0.25 * std::sin(x / 41.0 + std::sin(y / 19.0)) + 0.25 * std::sin(y / 13.0 + x / 77.0);
        return MixColor(Rgb(34, 28, 40), Rgb(70, 58, 74), v);
    });
    c.FillRect(0, 0, 1024, 60, Argb(210, 14, 8, 18));
    GlyphRenderer big(SerifBoldFont(), 28);
    big.DrawTextCentered(c, 512, 30, title, kGoldLight);
    GlyphRenderer small(SansBoldFont(), 15);
    small.DrawTextCentered(c, 512, 52, subtitle, Rgb(230, 220, 210));
    return c;
}

// ---- The temple doors ------------------------------------------------------------------------

const char kDoorsImages[] = "images/ep_5/aids_temple_doors_minigame/";
const char kDoorsSounds[] = "sounds/ep_5/aids_temple_doors_minigame/";
// The side of a symbol's tile in pixels. TempleDoorSymbolCentre spaces its centres 90 by 96, so a
// tile much larger than this would overlap its neighbours.
constexpr int kTile = 76;

// The sign of symbol n: one of eight shapes, with a mark below it for the second and third eight.
void DrawSign(Canvas& c, int n, uint32_t color) {
    // Symbols count from 1, so n is lowered by one before it is split. Symbol 12 gives shape 3 and
    // mark 1, the diamond with two dots; symbol 17 gives shape 0 and mark 2, the circle with a
    // bar. A number above 24 would draw an unmarked shape again: 25 looks like 1.
    const int shape = (n - 1) % 8, mark = (n - 1) / 8;
    // The sign sits 4 pixels above the middle to leave room for the mark. With cy at 34 the dots
    // reach down to 61.5 and the bar to 60, both inside the 76 pixel tile.
    const double cx = kTile / 2.0, cy = kTile / 2.0 - 4;
    switch (shape) {
    case 0:
        c.StrokeCircle(cx, cy, 15, 5, color);
        break;
    case 1:
        c.FillPolygon({{cx, cy - 17}, {cx + 17, cy + 13}, {cx - 17, cy + 13}}, color);
        break;
    case 2:
        c.FillRect(cx - 14, cy - 14, 28, 28, color);
        break;
    case 3:
        c.FillPolygon({{cx, cy - 18}, {cx + 16, cy}, {cx, cy + 18}, {cx - 16, cy}}, color);
        break;
    case 4: {
        std::vector<Point> star;
        for (int i = 0; i < 10; ++i) {
            // Ten corners, 36 degrees apart, alternate between the tips at radius 18 and the
            // notches at 7.5. The first angle is -90 degrees, which points up because y grows
            // downwards.
            const double r = i % 2 ? 7.5 : 18, a = -kPi / 2 + i * kPi / 5;
            star.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        c.FillPolygon(star, color);
        break;
    }
    case 5:
        c.FillRect(cx - 4, cy - 17, 8, 34, color);
        c.FillRect(cx - 17, cy - 4, 34, 8, color);
        break;
    case 6:
        // A crescent: the points within 16 of the centre, less those within 13 of a second centre
        // 8 to the right and 4 up. The box of 17 each way holds the whole larger circle.
        c.FillShape(
            static_cast<int>(cx - 17), static_cast<int>(cy - 17), static_cast<int>(cx + 17), static_cast<int>(cy + 17),
            [cx, cy](double x, double y) {
                return std::hypot(x - cx, y - cy) < 16 && std::hypot(x - cx - 8, y - cy + 4) > 13;
            },
            color);
        break;
    default:
        // Three parallel strokes 11 pixels apart, each leaning 6 pixels to the right on its way
        // up.
        for (int i = 0; i < 3; ++i)
            c.DrawLine({cx - 17 + 11.0 * i, cy + 12}, {cx - 11 + 11.0 * i, cy - 12}, 5, color);
        break;
    }
    if (mark == 1) {
        c.FillCircle(cx - 8, cy + 24, 3.5, color);
        c.FillCircle(cx + 8, cy + 24, 3.5, color);
    } else if (mark == 2) {
        c.FillRect(cx - 14, cy + 21, 28, 5, color);
    }
}

// A symbol's tile: carved in dark stone ("symbol_sub"), lit in gold ("symbol"), or the flash of
// a found one ("symbol_over").
enum class TileLook { Carved, Lit, Flash };

// No number: the row to find shows the same tiles, so a number would name the tile to click.
Canvas SymbolTile(int n, TileLook look) {
    Canvas c(kTile, kTile, kClear);
    // The flash has no stone behind it: two translucent discs of radius 37 and 27 form a glow that
    // is stronger in the middle, and the sign goes on top. It returns here so that the square tile
    // below is not drawn over it.
    if (look == TileLook::Flash) {
        c.FillCircle(kTile / 2.0, kTile / 2.0, kTile / 2.0 - 1, Argb(150, 255, 250, 220));
        c.FillCircle(kTile / 2.0, kTile / 2.0, kTile / 2.0 - 10, Argb(220, 255, 255, 240));
        DrawSign(c, n, Rgb(255, 200, 60));
        return c;
    }
    const bool lit = look == TileLook::Lit;
    c.FillRoundRect(0, 0, kTile, kTile, 10, kInk);
    // The inset of 3 pixels leaves the dark tile beneath showing as an outline.
    c.FillRoundRectGradient(3, 3, kTile - 6, kTile - 6, 8, lit ? kGoldLight : Rgb(96, 90, 98),
                            lit ? kGold : Rgb(52, 48, 56));
    // Its halo is left clear, so that a carved sign shows as a cut into the stone.
    DrawSign(c, n, lit ? Rgb(120, 40, 10) : Rgb(222, 214, 200));
    return c;
}

// Paints the still picture that the symbol tiles are laid over. The door leaves span x 182 to 468
// and 556 to 842, and y 214 to 600. TempleDoorSymbolCentre has its own numbers that fit these, so
// moving a door means moving its columns there too.
Canvas TempleDoors() {
    Canvas c = UnderworldWall("THE DOORS OF THE TEMPLE", "Find every symbol of the top row on the doors");
    // The shelf the row of asked symbols stands on.
    c.FillRoundRect(70, 78, 884, 92, 12, Argb(170, 10, 6, 14));
    c.StrokeRoundRect(70, 78, 884, 92, 12, 3, kGold);
    // Two bronze doors in a stone frame.
    c.FillRoundRect(160, 196, 704, 420, 18, Rgb(48, 40, 46));
    for (int door = 0; door < 2; ++door) {
        // The door's left edge also picks the side of the knob: x + 270 on the left door and x +
        // 16 on the right one, so both knobs sit near the gap between the doors.
        const double x = door == 0 ? 182 : 556;
        c.FillRoundRect(x, 214, 286, 386, 10, kInk);
        c.FillRoundRectGradient(x + 4, 218, 278, 378, 8, Rgb(150, 104, 54), Rgb(90, 58, 28));
        c.StrokeRoundRect(x + 12, 226, 262, 362, 6, 3, kGold);
        c.FillCircle(door == 0 ? x + 270 : x + 16, 410, 9, kGoldLight);
    }
    // The altar's fire bowl between the doors.
    c.FillPolygon({{472, 640}, {552, 640}, {532, 680}, {492, 680}}, Rgb(120, 110, 100));
    c.FillRect(502, 680, 20, 30, Rgb(100, 92, 84));
    c.StrokeRoundRect(468, 632, 88, 12, 4, 3, kGold);
    GlyphRenderer label(SansBoldFont(), 13);
    label.DrawTextCentered(c, 512, 700, "ALTAR FIRE", kGoldLight);
    return c;
}

// The flash of a found symbol swells and fades in half a second.
std::string FlashAnimation() {
    // Two header lines come first, then eleven lines for t from 0 to 1. The fourth and fifth
    // values grow from 1 to 1.6 while the last falls from 1 to 0; the middle line reads "0 0 0 1.3
    // 1.3 0.5".
    std::string out = "10\n20\n";
    for (int i = 0; i <= 10; ++i) {
        const double t = i / 10.0;
        char line[64];
        std::snprintf(line, sizeof line, "0 0 0 %.4g %.4g %.4g\n", 1 + 0.6 * t, 1 + 0.6 * t, 1 - t);
        out += line;
    }
    return out;
}

// The emitter's name has to match the .emt object that WriteTempleDoors puts in the level,
// aids_altar_minigame. A rename must be made in both, and in the fuzz seed's object as well.
std::string FireEmitters() {
    return "kaldoran-particles 1\n"
           "# The altar's fire at the temple doors: flames that flare up when a new row is asked.\n"
           "texture spark.png 32 32\n"
           "texture glow.png 64 64\n"
           "\n"
           "emitter aids_altar_minigame\n"
           "  texture glow.png\n"
           "  blend additive\n"
           "  duration 1.5\n"
           "  rate 60\n"
           "  burst 30\n"
           "  life 0.4 0.9\n"
           "  speed 40 110\n"
           "  angle 75 105\n"
           "  spawn_radius 22\n"
           "  gravity -60\n"
           "  size 30 6\n"
           "  start_color 255 190 80 255\n"
           "  end_color 255 60 10 0\n"
           "  seed 51\n"
           "end\n";
}

// Turns each symbol's centre into the top-left corner of its tile by taking off half a tile, 38
// pixels. The level and the fuzz seed both call it with their own picture folder, so their layouts
// stay alike.
std::vector<Object> TempleDoorObjects(const std::string& images) {
    std::vector<Object> objects;
    for (int n = 1; n <= 24; ++n) {
        const DoorSpot at = TempleDoorSymbolCentre(n);
        objects.push_back({images + "symbol_sub_" + Two(n) + ".png", at.x - kTile / 2, at.y - kTile / 2, 1});
    }
    return objects;
}

void WriteTempleDoors(ContentWriter& out) {
    const std::string images = kDoorsImages, sounds = kDoorsSounds;
    out.WriteJpeg(images + "doors.jpg", TempleDoors());
    // All three looks of each symbol are written, but the level below places only the carved one.
    // The lit and flash pictures differ from it only in the prefix of the file name.
    for (int n = 1; n <= 24; ++n) {
        out.WritePng(images + "symbol_sub_" + Two(n) + ".png", SymbolTile(n, TileLook::Carved));
        out.WritePng(images + "symbol_" + Two(n) + ".png", SymbolTile(n, TileLook::Lit));
        out.WritePng(images + "symbol_over_" + Two(n) + ".png", SymbolTile(n, TileLook::Flash));
    }
    std::vector<Object> objects = {{images + "doors.jpg", 0, 0, -255, {kStill}}};
    const std::vector<Object> symbols = TempleDoorObjects(images);
    objects.insert(objects.end(), symbols.begin(), symbols.end());
    // The fire's point, 512 by 630, lies just above the bowl's gold rim, which TempleDoors draws
    // from y 632. Moving the bowl means moving this point.
    objects.push_back({images + "aids_altar_minigame.emt", 512, 630, 2, {kStill}});
    WriteMinigameLevel(out, {kAidsTempleDoorsLevel, "aids_temple_doors_minigame", objects, Level("aids_temple_doors")});
    out.Write("particles/ep5_minigames.ptc", FireEmitters());
    out.Write("data/animations/ep_5/aids_temple_doors_minigame/sybol_scale.anm", FlashAnimation());
    out.Write(sounds + "doors_mini_game_fire.wav", EncodeWav(MakeSwish()));
    out.Write(sounds + "wrong_click.wav", EncodeWav(MakeNotes({47, 46}, 0.08, true)));
    // The letter before the "k" is the Cyrillic small es (UTF-8 D1 81), as the board asks for it.
    out.Write(sounds + "right_cli\xD1\x81k.wav", EncodeWav(MakeNotes({76, 83}, 0.07)));
}

// ---- The altar ---------------------------------------------------------------------------------

const char kAltarImages[] = "images/ep_5/aids_altar_minigame/";
// A stone's diameter. Its radius of 52 fits within the seats that Altar draws, 55 on the ring and
// 53 in a niche. Neighbouring ring places are about 127 pixels apart, so stones at rest do not
// touch.
constexpr int kSignSize = 104;

// The ring places' centres, place 0 at the top and clockwise, and the four niches beside the ring.
Point AltarPlace(int place) {
    // Places 12 to 15 are looked up in this table and the ring is 0 to 11, so a place must lie
    // between 0 and 15.
    static const Point outer[4] = {{519, 57}, {798, 565}, {219, 554}, {220, 230}};
    if (place >= 12) return outer[place - 12];
    // Each place is 30 degrees on from the one before. Sine for x and minus cosine for y put place
    // 0 at the top and turn clockwise on the screen: place 3 is (757, 392) and place 6 is (512,
    // 637).
    const double a = 30.0 * place * kPi / 180.0;
    return {512 + 245 * std::sin(a), 392 - 245 * std::cos(a)};
}

// The sign a place holds once the ring is in order (sign 1 shows on the bottom place then).
int AltarTarget(int place) {
    // The numbering starts at the bottom and runs clockwise: place 6 holds 1, place 7 holds 2,
    // place 11 holds 6, place 0 goes on with 7 and place 5 ends with 12. It is meant for ring
    // places; Altar skips the niches before asking.
    return place < 6 ? place + 7 : place == 6 ? 1 : place - 5;
}

// A round stone with its number, the top of the number towards the ring's rim.
Canvas SignStone(int n, const GlyphRenderer& number) {
    Canvas c(kSignSize, kSignSize, kClear);
    const double r = kSignSize / 2.0;
    c.FillCircle(r, r, r - 1, kInk);
    // Stone 1 stands out from the rest: gold shaded from the centre to the rim, with a brown ring
    // and notch, where the others are banded grey with gold.
    const bool one = n == 1;
    c.FillShape(
        0, 0, kSignSize, kSignSize, [r](double x, double y) { return std::hypot(x - r, y - r) < r - 4; },
        [one, r](double x, double y) {
            const double v = 0.5 + 0.5 * std::sin(x / 9.0 + y / 17.0);
            return one ? MixColor(Rgb(255, 226, 140), Rgb(236, 170, 60), std::hypot(x - r, y - r) / r)
                       : MixColor(Rgb(150, 140, 128), Rgb(196, 186, 170), v);
        });
    c.StrokeCircle(r, r, r - 12, 3, one ? Rgb(160, 80, 20) : kGold);
    // The text is set about a third of the font size below the centre, 16 for size 44, to bring
    // the digits to the middle of the stone. The other centred numbers follow the same proportion.
    number.DrawTextCentered(c, static_cast<int>(r), static_cast<int>(r) + 16, std::to_string(n), kInk);
    // A notch at the top: the way the stone faces.
    c.FillPolygon({{r - 8, 6}, {r + 8, 6}, {r, 16}}, one ? Rgb(160, 80, 20) : kGold);
    return c;
}

Canvas Altar() {
    Canvas c(1024, 768);
    c.Shade([](double x, double y) {
        const double v = 0.5 + 0.25 * std::sin(x / 29.0 + std::sin(y / 31.0)) + 0.25 * std::sin(y / 17.0 - x / 53.0);
        return MixColor(Rgb(30, 24, 34), Rgb(62, 52, 66), v);
    });
    // The altar's round top with the groove the stones run in.
    c.FillCircle(512, 392, 318, kInk);
    // The fill's box is 322 pixels on a side around the centre, enough for the radius of 314, and
    // the disc of 318 under it shows as a dark edge 4 pixels wide.
    c.FillShape(
        190, 70, 834, 714, [](double x, double y) { return std::hypot(x - 512, y - 392) < 314; },
        [](double x, double y) {
            return MixColor(Rgb(120, 110, 100), Rgb(76, 68, 62), std::hypot(x - 512, y - 392) / 314);
        });
    c.StrokeCircle(512, 392, 245, 70, Rgb(58, 50, 46));
    c.StrokeCircle(512, 392, 245, 2, kGold);
    GlyphRenderer faint(SansBoldFont(), 22), small(SansBoldFont(), 13);
    for (int place = 0; place < 16; ++place) {
        const Point at = AltarPlace(place);
        // A niche gets its label and leaves the loop here, because AltarTarget has a meaning only
        // for the twelve ring places.
        if (place >= 12) {
            // A niche beside the ring, where a stone can wait.
            c.FillCircle(at.x, at.y, 56, kInk);
            c.FillCircle(at.x, at.y, 53, Rgb(44, 38, 42));
            DrawTextOnPlate(c, small, static_cast<int>(at.x), static_cast<int>(at.y) + 5, "NICHE", kGoldLight,
                            kTitlePlate, 2);
            continue;
        }
        c.FillCircle(at.x, at.y, 55, Rgb(40, 34, 32));
        c.StrokeCircle(at.x, at.y, 55, 2, Argb(160, 214, 174, 88));
        // Where each stone belongs, faint under the stones.
        faint.DrawTextCentered(c, static_cast<int>(at.x), static_cast<int>(at.y) + 8,
                               std::to_string(AltarTarget(place)), Rgb(190, 170, 120));
    }
    // The channels that lead out to the niches.
    for (const auto& [ring, niche] : {std::pair<int, int>{0, 12}, {4, 13}, {8, 14}, {10, 15}}) {
        // Channels run from ring places 0, 4, 8 and 10 to niches 12 to 15. They are drawn after
        // the seats and are translucent, so they darken the seats they cross without hiding them.
        // The first pair in the list names its type because the compiler needs one to deduce the
        // list; the others convert to it.
        const Point a = AltarPlace(ring), b = AltarPlace(niche);
        c.DrawLine(a, b, 20, Argb(110, 20, 14, 18));
    }
    GlyphRenderer title(SerifBoldFont(), 24);
    DrawTextOnPlate(c, title, 512, 380, "THE ALTAR", kGoldLight, kTitlePlate);
    DrawTextOnPlate(c, small, 512, 404, "Stones 2 to 12 clockwise,", Rgb(240, 230, 210), kTitlePlate, 4);
    DrawTextOnPlate(c, small, 512, 422, "the bottom place free", Rgb(240, 230, 210), kTitlePlate, 4);
    return c;
}

// The level lists only the altar picture. The twelve stones are written as separate pictures and
// are not placed as objects here.
void WriteAltar(ContentWriter& out) {
    const std::string images = kAltarImages;
    out.WriteJpeg(images + "altar.jpg", Altar());
    GlyphRenderer number(SerifBoldFont(), 44);
    for (int n = 1; n <= 12; ++n)
        out.WritePng(images + "sign_" + std::to_string(n) + ".png", SignStone(n, number));
    WriteMinigameLevel(out, {kAidsAltarLevel,
                             "aids_altar_minigame",
                             {{images + "altar.jpg", 0, 0, -255, {kStill}}},
                             Level("aids_altar_after_minigame")});
    const std::string sounds = "sounds/ep_5/aids_altar_minigame/";
    out.Write(sounds + "stone_move_1.wav", EncodeWav(MakeNotes({33, 31}, 0.1, true)));
    out.Write(sounds + "stone_move_2.wav", EncodeWav(MakeNotes({35, 32}, 0.1, true)));
}

// ---- The untangling ----------------------------------------------------------------------------

const char kUntangleImages[] = "images/ep_5/untangle_minigame/";
// A knot's diameter. WriteUntangle takes half of it off each centre to get the picture's corner.
constexpr int kKnot = 48;

// A knot of rope with its number.
Canvas Knot(int n, const GlyphRenderer& number) {
    Canvas c(kKnot, kKnot, kClear);
    const double r = kKnot / 2.0;
    c.FillCircle(r, r, r - 1, kInk);
    c.FillShape(
        0, 0, kKnot, kKnot, [r](double x, double y) { return std::hypot(x - r, y - r) < r - 3; },
        [r](double x, double y) { return MixColor(Rgb(236, 210, 150), Rgb(176, 130, 70), std::hypot(x - r, y - r) / r); });
    number.DrawTextCentered(c, static_cast<int>(r), static_cast<int>(r) + 7, std::to_string(n), kInk);
    return c;
}

// A piece of rope (black) or its glow (red, green), drawn stretched from knot to knot.
Canvas Rope(uint32_t color, bool glow) {
    Canvas c(64, 12, kClear);
    if (glow) {
        // A glow is a band 10 pixels high at about a third of the strength with a solid core of 4
        // pixels in it. The plain rope is one band of 6 pixels with slanting strands every 8
        // pixels, the last ending at x 62, inside the picture.
        c.FillRect(0, 1, 64, 10, WithAlpha(color, 0.35));
        c.FillRect(0, 4, 64, 4, color);
    } else {
        c.FillRect(0, 3, 64, 6, color);
        for (int x = 0; x < 64; x += 8)
            c.DrawLine({double(x), 8}, {double(x) + 6, 4}, 1.5, Rgb(90, 70, 50));
    }
    return c;
}

Canvas RootWall() {
    Canvas c(1024, 768);
    c.Shade([](double x, double y) {
        const double v = 0.5 + 0.25 * std::sin(x / 23.0 + std::sin(y / 37.0) * 2) + 0.25 * std::sin(y / 9.0 + x / 71.0);
        return MixColor(Rgb(36, 44, 30), Rgb(70, 80, 54), v);
    });
    // A corner radius of half the side makes this square a circle of radius 280 around (512, 390).
    // UntanglePointStart uses the same centre with radius 260, so the knots begin just inside its
    // edge.
    c.FillRoundRect(232, 110, 560, 560, 280, Argb(120, 10, 12, 8));
    GlyphRenderer title(SerifBoldFont(), 24), small(SansBoldFont(), 15);
    c.FillRect(0, 676, 1024, 22, Argb(150, 10, 12, 8));
    title.DrawTextCentered(c, 200, 740, "THE TANGLED ROPES", kGoldLight);
    small.DrawTextCentered(c, 820, 730, "Drag the knots until", Rgb(236, 230, 210));
    small.DrawTextCentered(c, 820, 750, "no two ropes cross", Rgb(236, 230, 210));
    return c;
}

// Flattens the lines into one row of numbers, two for each line, with single spaces and none at
// the start. Stage 1 gives "1 4 4 2 2 5 5 3 3 6 6 1 1 2 1 5".
std::string StagePairs(const UntangleStage& stage) {
    std::string words;
    for (const auto& [a, b] : UntangleLines(stage))
        words += (words.empty() ? "" : " ") + std::to_string(a) + " " + std::to_string(b);
    return words;
}

void WriteUntangle(ContentWriter& out) {
    const std::string images = kUntangleImages;
    out.WriteJpeg(images + "background.jpg", RootWall());
    GlyphRenderer number(SansBoldFont(), 18);
    std::vector<Object> objects = {{images + "background.jpg", 0, 0, -255, {kStill}}};
    // Every knot is written and placed whatever the stage, though the first stage ties only six of
    // them. A point number in UntangleStages must not exceed kUntanglePoints, or its knot would
    // have neither picture nor place.
    for (int n = 1; n <= kUntanglePoints; ++n) {
        out.WritePng(images + "point_" + std::to_string(n) + ".png", Knot(n, number));
        const DoorSpot at = UntanglePointStart(n);
        objects.push_back({images + "point_" + std::to_string(n) + ".png", at.x - kKnot / 2, at.y - kKnot / 2, 3});
    }
    out.WritePng(images + "line_black.png", Rope(Rgb(40, 30, 20), false));
    out.WritePng(images + "line_red.png", Rope(Rgb(230, 40, 30), true));
    out.WritePng(images + "line_green.png", Rope(Rgb(60, 220, 70), true));
    // The stages become the attributes stage_1, stage_2 and so on of one "pairs" element, counted
    // from 1 while the table counts from 0. A stage added to UntangleStages reaches the level
    // without a change here.
    std::vector<Attr> stages;
    for (size_t i = 0; i < UntangleStages().size(); ++i)
        stages.push_back({"stage_" + std::to_string(i + 1), StagePairs(UntangleStages()[i])});
    WriteMinigameLevel(out, {kUntangleLevel, "untangle_minigame", objects, Level("path_to_altar"), {},
                             Element("pairs", stages)});
}

// The word goes into the XML as it is, without escaping, so it must hold no quotes or angle
// brackets. The element closes itself; the seeds append the objects after the marker.
std::string FuzzLevel(const std::string& word) {
    return "<level level_type=\"" + word + "\" background=\"" + kFuzzSecond +
           "\" next_level=\"data/levels/main_menu/mainmenu.xml\"/>";
}

} // namespace

DoorSpot TempleDoorSymbolCentre(int n) {
    // Three columns on each door, four rows.
    const int column = (n - 1) % 6, row = (n - 1) / 6;
    const int x = column < 3 ? 235 + 90 * column : 609 + 90 * (column - 3);
    return {x, 270 + 96 * row};
}

const std::vector<UntangleStage>& UntangleStages() {
    // Each stage holds a closed loop of points and the number of extra lines from its first point.
    // A loop of n points has room for n - 3 such lines: one more would repeat the closing line,
    // and n - 1 would read past the end of the loop. Six points with 2, eight with 3 and ten with
    // 4 all keep within this.
    static const std::vector<UntangleStage> stages = {
        {{1, 4, 2, 5, 3, 6}, 2},
        {{2, 7, 4, 1, 8, 5, 3, 6}, 3},
        {{3, 9, 1, 6, 10, 4, 8, 2, 7, 5}, 4},
    };
    return stages;
}

// Joins each point to the next, with the remainder leading the last back to the first, then draws
// the extra lines from the first point to the third, the fourth and so on. Stage 1 gets its six
// loop lines, then 1-2 and 1-5, eight in all.
std::vector<std::pair<int, int>> UntangleLines(const UntangleStage& stage) {
    std::vector<std::pair<int, int>> lines;
    const size_t n = stage.cycle.size();
    for (size_t i = 0; i < n; ++i)
        lines.emplace_back(stage.cycle[i], stage.cycle[(i + 1) % n]);
    for (int k = 0; k < stage.chords; ++k)
        lines.emplace_back(stage.cycle[0], stage.cycle[static_cast<size_t>(k) + 2]);
    return lines;
}

// Spreads the knots clockwise in the order of their numbers, with knot 1 at the top at (512, 130).
// The loops of the stages visit the numbers out of order, so their lines cross at the start: in
// stage 1, 1-4 crosses 2-5.
DoorSpot UntanglePointStart(int n) {
    const double a = 2 * kPi * (n - 1) / kUntanglePoints;
    return {static_cast<int>(std::lround(512 + 260 * std::sin(a))), static_cast<int>(std::lround(390 - 260 * std::cos(a)))};
}

// Gives a solved layout by placing the points on a circle in the loop's order instead of by
// number. The loop then becomes a convex polygon, and lines fanning out from one corner cannot
// cross. In stage 1, point 2 is third in the loop, so it stands at 120 degrees, at (677, 485).
DoorSpot UntangleTarget(const UntangleStage& stage, int point) {
    const size_t n = stage.cycle.size();
    for (size_t k = 0; k < n; ++k) {
        if (stage.cycle[k] != point) continue;
        const double a = 2 * kPi * static_cast<double>(k) / static_cast<double>(n);
        return {static_cast<int>(std::lround(512 + 190 * std::sin(a))), static_cast<int>(std::lround(390 - 190 * std::cos(a)))};
    }
    // A point the stage does not use stays at its start, on the circle of radius 260 and so
    // outside the solved polygon of radius 190.
    return UntanglePointStart(point);
}

const std::vector<MinigameText>& MinigameEp5Texts() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<MinigameText> texts = {
        {2201, "The doors of the temple swing open. The fire on the altar burns low."},
    };
    return texts;
}

std::vector<std::pair<std::string, std::string>> MinigameEp5FuzzSeeds() {
    // The kind's place in the table of kinds picks it.
    auto kind = [](int index) { return std::string(1, static_cast<char>(index)); };
    std::vector<Object> doors = TempleDoorObjects("images/fuzz/");
    doors.push_back({"images/fuzz/aids_altar_minigame.emt", 512, 630, 2});
    // Each seed is the kind's byte, the level's XML, the marker and then the object list, in that
    // order. The untangle seed also carries a word that is no number and a list of odd length
    // among its pairs.
    return {{"valid-temple-doors", kind(6) + FuzzLevel("aids_temple_doors_minigame") + kFuzzMarker + ObjectList(doors)},
            {"valid-untangle", kind(13) + Root("level", {{"level_type", "untangle_minigame"}, {"background", kFuzzSecond},
                                                          {"next_level", "data/levels/main_menu/mainmenu.xml"}},
                                                Element("pairs", {{"a", "1 2 2 3 3 1 1 x 4"}, {"b", "1 1 2"}})) +
                                   kFuzzMarker +
                                   ObjectList({{"images/fuzz/point_1.png", 100, 100, 3}, {"images/fuzz/point_2.png", 300, 300, 3},
                                               {"images/fuzz/point_3.png", 100, 300, 3}, {"images/fuzz/point_4.png", 300, 100, 3}})},
            {"valid-altar", kind(7) + FuzzLevel("aids_altar_minigame") + kFuzzMarker +
                                ObjectList({{"images/fuzz/altar.png", 0, 0, -255}, {"images/fuzz/sign_3.png", 500, 100, 10}})}};
}

// The three writers share no state and write to separate paths, so their order does not matter.
// Each writes its pictures and its level; the doors and the altar add sounds, and the doors also
// write the particle file and the flash's animation.
void WriteMinigamesEp5(ContentWriter& out) {
    WriteTempleDoors(out);
    WriteAltar(out);
    WriteUntangle(out);
}

} // namespace contentgen
