// The door rings: three stone dials on the temple door, each with a big arrow that has to point
// up, the lamp that shows a dial locked and an "OPEN" picture for the solve. The mirrors: eight
// numbered mirrors on a ring, each picture's arrow pointing at the mirror it sends the beam to,
// and every beam a gold line from one mirror to the next. The sun-and-moon keys: eight plates over eight keys, a piece of the sky at
// some hour under each key and the sky's whole course from dawn to night on a tablet.
#include "tools/content/MinigamesEp34.h"

#include "tools/content/GlyphRenderer.h"
#include "tools/content/LevelXml.h"
#include "tools/content/MinigameContent.h"
#include "tools/content/SoundMaker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <string>

namespace contentgen {

const char kOpenDoorsLevel[] = "data/levels/ep_3/open_doors_minigame/open_doors.xml";
const char kMirrorsLevel[] = "data/levels/ep_3/mirrors_minigame/mirrors_minigame.xml";
const char kHeliosKeysLevel[] = "data/levels/ep_3/helios_keys_minigame/helios_keys_minigame.xml";

const char kCirceDoorsLevel[] = "data/levels/ep_4/circe_doors_minigame/circe_doors_minigame.xml";
const char kRepairShipLevel[] = "data/levels/ep_4/repair_ship_minigame/repair_ship_minigame.xml";
const char kRepairFountainLevel[] = "data/levels/ep_4/repair_fountain_minigame/repair_fountain_minigame.xml";
const ScreenSpot kFountainDiscs[2] = {{140, 340}, {884, 340}};

// The seven planks fill the sixty open cells of the hull in one way; their free cells lie over the
// hull's sound cells or over a neighbour.
// clang-format off
const ShipPlank kShipPlanks[7] = {
    {"plank_bow",    0, 0, 4, 2, "1 1 1 1 0 0 0 1",             672, 395},
    {"plank_deck",   4, 0, 4, 1, "1 1 1 1",                     672, 532},
    {"plank_stern",  8, 0, 6, 2, "1 1 1 1 0 0 1 1 1 1 1 1",     8,   604},
    {"plank_mid",    4, 1, 4, 2, "1 1 1 1 1 1 1 1",             404, 604},
    {"plank_keel",   0, 2, 4, 3, "0 1 1 1 1 1 1 1 0 0 1 1",     8,   395},
    {"plank_belly",  4, 3, 5, 2, "1 1 1 1 1 1 1 1 1 1",         672, 604},
    {"plank_rudder", 8, 2, 6, 3, "1 1 1 1 1 0 0 1 1 1 1 1 0 1 1 1 1 0", 276, 395},
};
// clang-format on

const int kHeliosHourUnderKey[8] = {1, 0, 4, 5, 6, 3, 7, 2};

const ScreenSpot kDoorRingCentres[3] = {{262, 400}, {512, 400}, {762, 400}};
const ScreenSpot kMirrorCentres[8] = {{512, 140}, {742, 220}, {832, 400}, {742, 580},
                                      {512, 640}, {282, 580}, {192, 400}, {282, 220}};

namespace {

const uint32_t kStone = Rgb(122, 112, 98), kStoneDark = Rgb(70, 62, 54);
const uint32_t kSunRed = Rgb(190, 60, 30);

std::string Level(const char* episode, const char* name) {
    return std::string("data/levels/") + episode + "/" + name + "/" + name + ".xml";
}

// The square of the picture with its top-left corner at (x, y): one piece of a picture cut up.
Canvas Cut(const Canvas& whole, int x0, int y0, int size) {
    Canvas piece(size, size, kClear);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            piece.set(x, y, whole.at(x0 + x, y0 + y));
    return piece;
}

// A stone wall with a title band at the top.
Canvas Wall(const char* title, const char* subtitle) {
    Canvas c(1024, 768, kStoneDark);
    c.Shade([](double x, double y) {
        const double v = 0.5 + 0.25 * std::sin(x / 37.0 + std::sin(y / 23.0)) + 0.25 * std::sin(y / 11.0 + x / 90.0);
        return MixColor(Rgb(62, 56, 48), Rgb(104, 94, 82), v);
    });
    c.FillRect(0, 0, 1024, 64, Argb(200, 20, 14, 8));
    GlyphRenderer big(SerifBoldFont(), 30);
    big.DrawTextCentered(c, 512, 34, title, kGoldLight);
    GlyphRenderer small(SansBoldFont(), 16);
    small.DrawTextCentered(c, 512, 56, subtitle, Rgb(230, 220, 200));
    return c;
}

// --- the door rings.

// A stone dial with a sun face and an arrow that points up when the dial is upright.
Canvas DoorRing(int number) {
    const int size = 200;
    Canvas c(size, size, kClear);
    c.FillCircle(100, 100, 98, kInk);
    c.FillShape(
        0, 0, size, size, [](double x, double y) { return std::hypot(x - 100, y - 100) < 95; },
        [](double x, double y) { return MixColor(kStone, Rgb(160, 150, 130), 0.5 + 0.5 * std::sin(x / 13 + y / 29)); });
    c.StrokeCircle(100, 100, 80, 4, kGold);
    // The arrow from the centre to the rim.
    c.FillRect(92, 40, 16, 70, kSunRed);
    c.FillPolygon({{100, 8}, {130, 48}, {70, 48}}, kSunRed);
    c.StrokeCircle(100, 100, 95, 3, kGold);
    GlyphRenderer label(SansBoldFont(), 34);
    c.FillCircle(100, 138, 24, kInk);
    label.DrawTextCentered(c, 100, 150, std::to_string(number), kGoldLight);
    GlyphRenderer up(SansBoldFont(), 14);
    DrawTextOnPlate(c, up, 100, 72, "UP", Rgb(255, 255, 255), kTitlePlate, 2);
    return c;
}

// A glowing lamp: the sign that a dial stands upright, set right.
Canvas Lamp() {
    Canvas c(120, 80, kClear);
    c.FillEllipse(60, 40, 58, 38, Argb(90, 255, 230, 140));
    c.FillEllipse(60, 40, 40, 26, Rgb(200, 250, 170));
    GlyphRenderer label(SansBoldFont(), 14);
    label.DrawTextCentered(c, 60, 45, "RIGHT", kInk);
    return c;
}

// The opened door: a bright doorway banner.
Canvas OpenedDoor() {
    Canvas c(520, 110, kClear);
    c.FillRoundRect(0, 0, 520, 110, 16, kInk);
    c.FillRoundRectGradient(3, 3, 514, 104, 14, Rgb(255, 236, 170), Rgb(230, 170, 70));
    GlyphRenderer label(SerifBoldFont(), 40);
    label.DrawTextCentered(c, 260, 70, "THE DOOR OPENS", kInk);
    return c;
}

// A wooden bar across the door, taken away as the board opens (the level's hidden objects).
Canvas Bar() {
    Canvas c(700, 40, kClear);
    c.FillRoundRect(0, 0, 700, 40, 6, Rgb(92, 58, 30));
    GlyphRenderer label(SansBoldFont(), 16);
    label.DrawTextCentered(c, 350, 26, "BAR (REMOVED ON ENTRY)", kGoldLight);
    return c;
}

void WriteOpenDoors(ContentWriter& out) {
    const std::string images = "images/ep_3/open_doors_minigame/";
    Canvas back = Wall("THE TEMPLE DOOR", "Drag each dial round until its red arrow points up");
    // The door's frame and a notch over every socket, where the arrow must point.
    back.FillRoundRect(100, 180, 824, 440, 20, Argb(160, 40, 30, 20));
    back.StrokeRoundRect(100, 180, 824, 440, 20, 6, kGold);
    GlyphRenderer notch(SansBoldFont(), 16);
    for (const ScreenSpot& s : kDoorRingCentres) {
        back.FillCircle(s.x, s.y, 106, Rgb(40, 32, 26));
        back.FillPolygon({{s.x - 14.0, s.y - 128.0}, {s.x + 14.0, s.y - 128.0}, {s.x + 0.0, s.y - 108.0}}, kGold);
    }
    out.WriteJpeg(images + "background.jpg", back);
    for (int i = 1; i <= 3; ++i)
        out.WritePng(images + "circle_0" + std::to_string(i) + ".png", DoorRing(i));
    out.WritePng(images + "light_01.png", Lamp());
    out.WritePng(images + "helios_door_puzzle.png", OpenedDoor());
    out.WritePng(images + "door_bar.png", Bar());

    std::vector<Object> objects = {{images + "background.jpg", 0, 0, -255}};
    for (int i = 0; i < 3; ++i)
        objects.push_back({images + "circle_0" + std::to_string(i + 1) + ".png", kDoorRingCentres[i].x - 100,
                           kDoorRingCentres[i].y - 100, 1});
    objects.push_back({images + "light_01.png", kDoorRingCentres[0].x - 60, 185, 2, {kStill}});
    objects.push_back({images + "helios_door_puzzle.png", 252, 505, 3, {kStill}});
    objects.push_back({images + "door_bar.png", 162, 380, 4, {kStill}});
    WriteMinigameLevel(out, {kOpenDoorsLevel,
                             "open_doors_minigame",
                             objects,
                             Level("ep_3", "enter_to_temple"),
                             {{"deviation", "3.5"}, {"objects_to_disable", "door_bar"}}});

    const std::string sounds = "sounds/ep_3/open_doors_minigame/";
    out.Write(sounds + "rock1.ogg", EncodeOggVorbis(MakeNotes({31, 30}, 0.12, true), 0.0f));
    out.Write(sounds + "rock2.ogg", EncodeOggVorbis(MakeNotes({29, 31}, 0.12, true), 0.0f));
    out.Write(sounds + "shelchok.ogg", EncodeOggVorbis(MakeLockClick(), 0.0f));
    out.Write(sounds + "complete.ogg", EncodeOggVorbis(MakeNotes({60, 64, 67, 72}, 0.12), 0.0f));
}

// --- the mirrors.

// Where each mirror sends the beam facing left and facing right (mirror 8 has no right light).
constexpr int kLeftTarget[8] = {2, 3, 4, 5, 6, 7, 8, 1};
constexpr int kRightTarget[7] = {8, 6, 5, 6, 7, 8, 1};

// A round mirror in a bronze frame, its number in the middle and a big arrow towards the mirror
// it sends the beam to in this facing, with that mirror's number at the arrow's head.
Canvas Mirror(int number, bool left) {
    Canvas c(110, 110, kClear);
    c.FillCircle(55, 55, 54, kInk);
    c.FillCircle(55, 55, 50, left ? Rgb(150, 200, 235) : Rgb(235, 190, 150));
    c.StrokeCircle(55, 55, 50, 4, kGold);
    const int target = left ? kLeftTarget[number - 1] : number <= 7 ? kRightTarget[number - 1] : 4;
    const ScreenSpot from = kMirrorCentres[number - 1], to = kMirrorCentres[target - 1];
    const double angle = std::atan2(to.y - from.y, to.x - from.x);
    const double ux = std::cos(angle), uy = std::sin(angle);
    auto at = [&](double along, double across) {
        return Point{55 + ux * along - uy * across, 55 + uy * along + ux * across};
    };
    c.DrawLine(at(14, 0), at(30, 0), 6, kInk);
    c.FillPolygon({at(47, 0), at(28, -11), at(28, 11)}, kInk);
    // The number behind the arrow, the target's beside it on the lower side.
    const TextBox face(c, 10, 10, 90, 90);
    GlyphRenderer digit(SerifBoldFont(), 24);
    const Point back = at(-24, 0);
    digit.DrawTextCentered(c, static_cast<int>(back.x), static_cast<int>(back.y) + 9, std::to_string(number),
                           kInk);
    GlyphRenderer small(SansBoldFont(), 12);
    const Point side = at(6, ux >= 0 ? 22 : -22);
    small.DrawTextCentered(c, static_cast<int>(side.x), static_cast<int>(side.y) + 5,
                           "TO " + std::to_string(target), kInk);
    return c;
}

// A gold beam from one mirror's centre to another's, on a picture covering both; the origin of
// the picture comes back in `x`, `y`.
Canvas Beam(const ScreenSpot& from, const ScreenSpot& to, bool left, int& x, int& y) {
    const int pad = 12;
    x = std::min(from.x, to.x) - pad;
    y = std::min(from.y, to.y) - pad;
    Canvas c(std::abs(from.x - to.x) + 2 * pad, std::abs(from.y - to.y) + 2 * pad, kClear);
    const Point a{static_cast<double>(from.x - x), static_cast<double>(from.y - y)};
    const Point b{static_cast<double>(to.x - x), static_cast<double>(to.y - y)};
    c.DrawLine(a, b, 12, Argb(90, 255, 240, 150));
    c.DrawLine(a, b, 5, left ? Rgb(255, 226, 90) : Rgb(255, 170, 60));
    return c;
}

Canvas Star() {
    Canvas c(160, 160, kClear);
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? 76 : 32, t = -kPi / 2 + i * kPi / 5;
        points.push_back({80 + r * std::cos(t), 80 + r * std::sin(t)});
    }
    c.FillPolygon(points, Rgb(255, 230, 90));
    GlyphRenderer label(SansBoldFont(), 16);
    label.DrawTextCentered(c, 80, 86, "STAR", kInk);
    return c;
}

void WriteMirrors(ContentWriter& out) {
    const std::string images = "images/ep_3/mirrors_minigame/";
    Canvas back = Wall("THE MIRRORS", "Click a mirror to turn it; lead the beam through all eight to light the star");
    for (const ScreenSpot& s : kMirrorCentres)
        back.FillCircle(s.x, s.y, 62, Argb(150, 20, 14, 8));
    GlyphRenderer note(SansBoldFont(), 15);
    note.DrawText(back, kMirrorCentres[0].x + 70, kMirrorCentres[0].y + 5, "THE BEAM STARTS HERE", kGoldLight);
    note.DrawTextCentered(back, kMirrorCentres[7].x, kMirrorCentres[7].y - 70, "8 DOES NOT TURN", kGoldLight);
    out.WriteJpeg(images + "background.jpg", back);

    std::vector<Object> objects = {{images + "background.jpg", 0, 0, -255}};
    auto beam = [&](int number, bool left, int target) {
        int x = 0, y = 0;
        const Canvas c = Beam(kMirrorCentres[number - 1], kMirrorCentres[target - 1], left, x, y);
        const std::string name = "light_" + std::to_string(number) + (left ? "_left" : "_right") + ".png";
        out.WritePng(images + name, c);
        objects.push_back({images + name, x, y, 1, {kStill}});
    };
    for (int n = 1; n <= 8; ++n)
        beam(n, true, kLeftTarget[n - 1]);
    for (int n = 1; n <= 7; ++n)
        beam(n, false, kRightTarget[n - 1]);
    for (int n = 1; n <= 8; ++n) {
        const std::string stem = images + "mirror_" + std::to_string(n);
        out.WritePng(stem + "_left.png", Mirror(n, true));
        out.WritePng(stem + "_right.png", Mirror(n, false));
        objects.push_back({stem + "_left.png", kMirrorCentres[n - 1].x - 55, kMirrorCentres[n - 1].y - 55, 2});
    }
    out.WritePng(images + "star.png", Star());
    objects.push_back({images + "star.png", 512 - 80, 400 - 80, 3, {kStill}});
    WriteMinigameLevel(out, {kMirrorsLevel, "mirrors_minigame", objects, Level("ep_3", "end_cut_scene")});
    out.Write("sounds/ep_3/mirrors_minigame/skrip1.ogg", EncodeOggVorbis(MakeNotes({55, 52}, 0.07, true), 0.0f));
}

// --- the sun-and-moon keys.

// The sky through one day and night, as the tablet draws it from left to right: the sun rises,
// climbs, stands high, sinks and sets, then the moon rises, stands high and sets.
struct SkyHour {
    uint32_t sky;
    bool moon;
    double along; // 0: rising on the left horizon, 1: setting on the right one
};
const SkyHour kSkyHours[8] = {
    {Rgb(236, 150, 112), false, 0.0},  {Rgb(150, 200, 240), false, 0.25}, {Rgb(70, 150, 235), false, 0.5},
    {Rgb(120, 176, 226), false, 0.75}, {Rgb(214, 92, 52), false, 1.0},    {Rgb(72, 60, 124), true, 0.0},
    {Rgb(22, 26, 64), true, 0.5},      {Rgb(44, 52, 104), true, 1.0},
};

// The sun or the moon at its place over a horizon at `horizon`, on a course `width` wide and
// `height` high that starts at `left`.
void DrawSkyBody(Canvas& c, const SkyHour& hour, double left, double width, double horizon, double height,
                 double radius) {
    const double x = left + hour.along * width, y = horizon - std::sin(hour.along * kPi) * height;
    if (hour.moon) {
        c.FillCircle(x, y, radius, Rgb(232, 234, 246));
        c.FillCircle(x + radius * 0.45, y - radius * 0.25, radius * 0.8, hour.sky);
    } else {
        for (int i = 0; i < 8; ++i) {
            const double t = i * kPi / 4;
            c.DrawLine({x + radius * 1.2 * std::cos(t), y + radius * 1.2 * std::sin(t)},
                       {x + radius * 1.6 * std::cos(t), y + radius * 1.6 * std::sin(t)}, 2,
                       Rgb(255, 214, 60));
        }
        c.FillCircle(x, y, radius, Rgb(255, 220, 70));
    }
}

// A key's piece of the sky: the hour's colour, the ground under the horizon, the sun or the moon
// where it stands at that hour, and stars at night.
Canvas SkyPiece(const SkyHour& hour, int width, int height) {
    Canvas c(width, height, kInk);
    c.FillRect(2, 2, width - 4, height - 4, hour.sky);
    const double horizon = height - 14;
    if (hour.moon)
        for (const Point& star : {Point{0.3, 0.2}, Point{0.62, 0.14}, Point{0.85, 0.34}, Point{0.14, 0.42}})
            c.FillCircle(star.x * width, star.y * height, 1.5, Rgb(240, 240, 210));
    DrawSkyBody(c, hour, 12, width - 24, horizon, horizon - 16, 8);
    c.FillRect(2, horizon, width - 4, height - 2 - horizon, Rgb(60, 80, 40));
    return c;
}

// The tablet's sky: the whole course from dawn to night, each hour's colour in its part, the sun
// and then the moon drawn at every hour along a dotted track.
void DrawSkyCourse(Canvas& c, int left, int top, int width, int height) {
    const int parts = 8;
    const double partW = static_cast<double>(width) / parts;
    for (int i = 0; i < parts; ++i)
        c.FillRect(left + i * partW, top, partW + 1, height, kSkyHours[i].sky);
    const double horizon = top + height - 12;
    c.FillRect(left, horizon, width, top + height - horizon, Rgb(60, 80, 40));
    // The day's arc over the first five parts, the night's over the last three.
    const double dayLeft = left + partW / 2, dayW = partW * 4, nightLeft = left + partW * 5.5,
                 nightW = partW * 2;
    auto track = [&](double from, double span) {
        for (int i = 0; i <= 24; ++i) {
            const double t = i / 24.0;
            c.FillCircle(from + t * span, horizon - std::sin(t * kPi) * (height - 28), 1.5, kGoldLight);
        }
    };
    track(dayLeft, dayW);
    track(nightLeft, nightW);
    for (int i = 0; i < parts; ++i)
        DrawSkyBody(c, kSkyHours[i], kSkyHours[i].moon ? nightLeft : dayLeft,
                    kSkyHours[i].moon ? nightW : dayW, horizon, height - 28, 7);
    c.StrokeRoundRect(left, top, width, height, 4, 3, kInk);
}

// A slab with a sun over a moon; its foot hides behind the key.
Canvas SunMoonPlate() {
    Canvas c(90, 220, kClear);
    c.FillRoundRect(0, 0, 90, 220, 10, kInk);
    c.FillRoundRectGradient(3, 3, 84, 214, 8, Rgb(196, 180, 150), Rgb(120, 106, 86));
    c.FillCircle(45, 45, 26, Rgb(245, 190, 60));
    c.FillCircle(45, 112, 24, Rgb(220, 225, 240));
    c.FillCircle(55, 104, 20, Rgb(150, 136, 110));
    GlyphRenderer label(SansBoldFont(), 12);
    label.DrawTextCentered(c, 45, 50, "SUN", kInk);
    DrawTextOnPlate(c, label, 45, 170, "MOON", kInk, Argb(235, 248, 236, 206), 3);
    return c;
}

Canvas KeyButton(bool on) {
    Canvas c(66, 50, kClear);
    c.FillRoundRect(0, 0, 66, 50, 10, kInk);
    c.FillRoundRectGradient(2, 2, 62, 46, 9, on ? Rgb(250, 220, 120) : Rgb(120, 90, 60),
                            on ? Rgb(200, 150, 50) : Rgb(70, 50, 30));
    GlyphRenderer label(SansBoldFont(), 14);
    label.DrawTextCentered(c, 33, 31, on ? "ON" : "PRESS", on ? kInk : kGoldLight);
    return c;
}

void WriteHeliosKeys(ContentWriter& out) {
    const std::string images = "images/ep_3/helios_keys_minigame/";
    Canvas back = Wall(
        "THE KEYS OF HELIOS",
        "Press the keys as the sky runs on the tablet, from dawn to night; a wrong key drops every plate");
    back.FillRoundRect(232, 84, 560, 150, 12, Rgb(210, 196, 160));
    back.StrokeRoundRect(232, 84, 560, 150, 12, 4, kGold);
    GlyphRenderer tablet(SerifBoldFont(), 22);
    tablet.DrawTextCentered(back, 512, 114, "THE COURSE OF THE SKY", kInk);
    DrawSkyCourse(back, 256, 126, 512, 92);
    for (int k = 0; k < 8; ++k) {
        const int x = 145 + 105 * k;
        back.FillRect(x - 50, 340, 100, 240, Argb(120, 20, 14, 8));
        back.Draw(SkyPiece(kSkyHours[kHeliosHourUnderKey[k]], 88, 70), x - 44, 612);
    }
    out.WriteJpeg(images + "background.jpg", back);
    out.WritePng(images + "sun_moon.png", SunMoonPlate());
    out.WritePng(images + "button_off.png", KeyButton(false));
    out.WritePng(images + "button_on.png", KeyButton(true));
    std::vector<Object> objects = {{images + "background.jpg", 0, 0, -255}};
    for (int k = 0; k < 8; ++k)
        objects.push_back({images + "sun_moon.png", 145 + 105 * k - 45, 350, 1});
    WriteMinigameLevel(out, {kHeliosKeysLevel, "helios_keys_mini_game", objects, Level("ep_3", "altar")});

    const std::string sounds = "sounds/ep_3/helios_keys_minigame/helios_keys_minigame";
    out.Write(sounds + "_on.ogg", EncodeOggVorbis(MakeNotes({72, 79}, 0.08), 0.0f));
    out.Write(sounds + "_3.ogg", EncodeOggVorbis(MakeNotes({48, 43}, 0.1, true), 0.0f));
    out.Write(sounds + "_off.ogg", EncodeOggVorbis(MakeNotes({43, 40, 36}, 0.1, true), 0.0f));
}

// --- Circe's sliding doors.

// The whole door: a sea at sunset with a ship under a sun, clouds and an island, in a frame of
// gold; the sun's glow and rays, the waves and the glitter under the sun differ from cell to cell,
// so that a person can tell from its picture where a piece belongs.
Canvas CirceDoor() {
    const int w = kCirceColumns * kCircePiece, h = kCirceRows * kCircePiece;
    Canvas c(w, h, kInk);
    const double sunX = w * 0.72, sunY = h * 0.32;
    // The sky darkens away from the sun and upwards, rays fan out from it, and the sea glitters
    // under it, so that every piece shows where it lies.
    c.Shade([=](double x, double y) {
        if (y < h * 0.6) {
            const double away = std::min(1.0, std::hypot(x - sunX, y - sunY) / (w * 0.75));
            const uint32_t sky = MixColor(Rgb(252, 196, 110), Rgb(90, 40, 120), away);
            const double ray = std::sin(std::atan2(y - sunY, x - sunX) * 14);
            return ray > 0.55 ? MixColor(sky, Rgb(255, 236, 170), 0.35 * (1 - away)) : sky;
        }
        const double depth = (y - h * 0.6) / (h * 0.4);
        const uint32_t sea = MixColor(Rgb(40, 100, 160), Rgb(8, 30, 76), depth + 0.3 * x / w);
        const double wave = std::sin(x / (10 + 14 * depth) + depth * 9);
        const double glitter = std::max(0.0, 1 - std::abs(x - sunX) / 70) * (wave > 0.6 ? 1 : 0);
        return MixColor(wave > 0.85 ? MixColor(sea, Rgb(200, 220, 240), 0.3) : sea, Rgb(255, 230, 140),
                        glitter * 0.8);
    });
    for (const Point& cloud : {Point{80, 60}, Point{400, 40}, Point{520, 170}, Point{90, 190}})
        for (int puff = 0; puff < 3; ++puff)
            c.FillEllipse(cloud.x + puff * 26, cloud.y + (puff == 1 ? -8 : 0), 30, 14,
                          Argb(200, 250, 230, 220));
    c.FillCircle(sunX, sunY, 60, Rgb(255, 220, 90));
    // A rocky island far on the left of the horizon.
    c.FillPolygon({{0, h * 0.6}, {30, h * 0.6 - 34}, {70, h * 0.6 - 20}, {96, h * 0.6}}, Rgb(60, 40, 50));
    // The ship: hull, mast and sail.
    c.FillPolygon({{120, 250}, {330, 250}, {300, 290}, {150, 290}}, Rgb(90, 50, 20));
    c.FillRect(222, 90, 8, 162, Rgb(70, 40, 16));
    c.FillPolygon({{232, 96}, {320, 230}, {232, 230}}, Rgb(240, 236, 220));
    c.StrokeRoundRect(2, 2, w - 4, h - 4, 6, 4, kGold);
    GlyphRenderer title(SerifBoldFont(), 30);
    title.DrawTextCentered(c, w / 2, 370, "CIRCE'S DOOR", kGoldLight);
    for (int r = 1; r <= kCirceRows; ++r)
        for (int col = 1; col <= kCirceColumns; ++col) {
            const int x = (col - 1) * kCircePiece, y = (r - 1) * kCircePiece;
            c.StrokeRoundRect(x + 0.5, y + 0.5, kCircePiece - 1, kCircePiece - 1, 2, 1, Argb(120, 30, 18, 8));
        }
    return c;
}

Canvas Selection() {
    Canvas c(kCircePiece + 6, kCircePiece + 6, kClear);
    c.StrokeRoundRect(2, 2, kCircePiece + 2, kCircePiece + 2, 6, 4, Rgb(255, 255, 120));
    return c;
}

void WriteCirceDoors(ContentWriter& out) {
    const std::string images = "images/ep_4/circe_doors_minigame/";
    Canvas back = Wall("CIRCE'S DOOR", "Hold a piece and move it onto a neighbour to swap them; restore the picture");
    back.FillRect(kCirceLeft - 12, kCirceTop - 12, kCirceColumns * kCircePiece + 24, kCirceRows * kCircePiece + 24,
                  Rgb(40, 28, 18));
    out.WriteJpeg(images + "background.jpg", back);
    const Canvas door = CirceDoor();
    std::vector<Object> objects = {{images + "background.jpg", 0, 0, -255}};
    for (int r = 1; r <= kCirceRows; ++r)
        for (int col = 1; col <= kCirceColumns; ++col) {
            const Canvas piece = Cut(door, (col - 1) * kCircePiece, (r - 1) * kCircePiece, kCircePiece);
            const std::string name = "circe_puzzle_" + std::to_string(r) + "_" + std::to_string(col) + ".png";
            out.WritePng(images + name, piece);
            objects.push_back({images + name, kCirceLeft + (col - 1) * kCircePiece,
                               kCirceTop + (r - 1) * kCircePiece, 1});
        }
    out.WritePng(images + "selection.png", Selection());
    WriteMinigameLevel(out, {kCirceDoorsLevel, "circe_doors_minigame", objects,
                             Level("ep_4", "dialog_with_circ_after_puzzle")});
    const std::string sounds = "sounds/ep_4/circe_doors_minigame/";
    out.Write(sounds + "move_1.ogg", EncodeOggVorbis(MakeNotes({50, 47}, 0.06, true), 0.0f));
    out.Write(sounds + "move_2.ogg", EncodeOggVorbis(MakeNotes({52, 48}, 0.06, true), 0.0f));
}


// --- the ship's hull.

const uint32_t kWood = Rgb(168, 112, 58), kWoodDark = Rgb(96, 58, 26);

// Planks run along the hull: a grain of long waves.
uint32_t WoodAt(double x, double y, uint32_t light, uint32_t dark) {
    return MixColor(light, dark, 0.5 + 0.3 * std::sin(y / 5.0 + std::sin(x / 40.0) * 2) + 0.2 * std::sin(x / 17.0));
}

// A plank of the hull: wood where its mask fills a cell, clear elsewhere, its number and name on it.
Canvas ShipPlankPicture(const ShipPlank& plank, int number) {
    const int cell = 64;
    Canvas c(plank.sizeX * cell, plank.sizeY * cell, kClear);
    std::vector<int> mask;
    std::istringstream words(plank.collide);
    for (int v; words >> v;)
        mask.push_back(v);
    auto filled = [&](int i, int j) {
        return i >= 0 && j >= 0 && i < plank.sizeX && j < plank.sizeY && mask[static_cast<size_t>(i + plank.sizeX * j)] == 1;
    };
    for (int j = 0; j < plank.sizeY; ++j)
        for (int i = 0; i < plank.sizeX; ++i) {
            if (!filled(i, j)) continue;
            c.FillShape(i * cell, j * cell, (i + 1) * cell, (j + 1) * cell, [](double, double) { return true; },
                        [](double x, double y) { return WoodAt(x, y, kWood, kWoodDark); });
            // A dark edge where the plank ends, so its outline shows on the hull.
            if (!filled(i - 1, j)) c.FillRect(i * cell, j * cell, 4, cell, kInk);
            if (!filled(i + 1, j)) c.FillRect((i + 1) * cell - 4, j * cell, 4, cell, kInk);
            if (!filled(i, j - 1)) c.FillRect(i * cell, j * cell, cell, 4, kInk);
            if (!filled(i, j + 1)) c.FillRect(i * cell, (j + 1) * cell - 4, cell, 4, kInk);
            // Nails in the corners.
            for (int k = 0; k < 4; ++k)
                c.FillCircle(i * cell + (k % 2 ? 54 : 10), j * cell + (k / 2 ? 54 : 10), 3, Rgb(60, 60, 64));
        }
    // The label on the first filled cell of the widest row.
    int labelRow = 0, best = -1;
    for (int j = 0; j < plank.sizeY; ++j) {
        int n = 0;
        for (int i = 0; i < plank.sizeX; ++i)
            n += filled(i, j);
        if (n > best) best = n, labelRow = j;
    }
    int first = 0;
    while (!filled(first, labelRow))
        ++first;
    const std::string name = std::string(plank.name).substr(6);
    std::string upper;
    for (char ch : name)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    c.FillRoundRect(first * cell + 8, labelRow * cell + 16, std::min(best, 3) * cell - 16, 34, 6, Argb(210, 250, 236, 200));
    GlyphRenderer label(SansBoldFont(), 18);
    label.DrawText(c, first * cell + 16, labelRow * cell + 40, std::to_string(number) + " " + upper, kInk);
    return c;
}

// One picture of cells across: the hammer from raised high to striking the hull.
Canvas HammerCells(int cells, int size) {
    Canvas c(cells * size, size, kClear);
    GlyphRenderer label(SansBoldFont(), 14);
    for (int k = 0; k < cells; ++k) {
        const double phase = std::sin(kPi * k / (cells - 1));
        const double t = -kPi / 2 - 1.1 + 1.1 * phase * 2;
        const double ox = k * size + size * 0.75, oy = size * 0.85;
        const Point head{ox + std::cos(t) * size * 0.6, oy + std::sin(t) * size * 0.6};
        c.DrawLine({ox, oy}, head, 10, Rgb(120, 80, 40));
        const double nx = -std::sin(t), ny = std::cos(t);
        c.DrawLine({head.x - nx * 26, head.y - ny * 26}, {head.x + nx * 26, head.y + ny * 26}, 22, Rgb(90, 92, 100));
        DrawTextOnPlate(c, label, k * size + size / 2, size - 6, "HAMMER", kGoldLight, kTitlePlate, 2);
    }
    return c;
}

void WriteRepairShip(ContentWriter& out) {
    const std::string images = "images/ep_4/repair_ship_minigame/";
    // The skip button stands in the middle of the top band: the title keeps left of it, the
    // instruction goes to the foot of the screen.
    Canvas back = Wall("", "");
    GlyphRenderer title(SerifBoldFont(), 26);
    title.DrawTextCentered(back, 302, 40, "THE SHIP'S HULL", kGoldLight);
    GlyphRenderer hint(SansBoldFont(), 16);
    hint.DrawTextCentered(back, 737, 38, "Fit every plank into its hole", Rgb(230, 220, 200));
    back.FillRect(0, 738, 1024, 30, Argb(200, 20, 14, 8));
    hint.DrawTextCentered(
        back, 512, 758, "A plank hangs from where you picked it up: click again to set it down by that point",
        Rgb(230, 220, 200));
    const int left = 66, top = 65, cell = 64;
    // The hull: sound wood round dark holes, which the seven planks fill in one way only.
    back.FillPolygon({{left - 40.0, top - 10.0}, {left + 14 * cell + 40.0, top - 10.0},
                      {left + 14 * cell - 10.0, top + 5 * cell + 10.0}, {left + 30.0, top + 5 * cell + 10.0}},
                     kInk);
    back.FillShape(
        left, top, left + 14 * cell, top + 5 * cell, [](double, double) { return true; },
        [](double x, double y) { return WoodAt(x, y, Rgb(140, 96, 52), Rgb(80, 50, 24)); });
    for (int n = 0; n < 7; ++n) {
        const ShipPlank& plank = kShipPlanks[n];
        std::istringstream words(plank.collide);
        int i = 0;
        for (int v; words >> v; ++i) {
            if (v != 1) continue;
            const int x = left + (plank.column + i % plank.sizeX) * cell, y = top + (plank.row + i / plank.sizeX) * cell;
            back.FillRect(x + 2, y + 2, cell - 4, cell - 4, Rgb(26, 20, 16));
        }
    }
    out.WriteJpeg(images + "background.jpg", back);

    std::vector<Object> objects = {{images + "background.jpg", 0, 0, -255}};
    std::string details;
    for (int n = 0; n < 7; ++n) {
        const ShipPlank& plank = kShipPlanks[n];
        out.WritePng(images + plank.name + ".png", ShipPlankPicture(plank, n + 1));
        objects.push_back({images + plank.name + ".png", plank.homeX, plank.homeY, 1});
        details += Element("detail",
                           {{"image", plank.name},
                            {"size_x", std::to_string(plank.sizeX)},
                            {"size_y", std::to_string(plank.sizeY)},
                            {"collide", plank.collide}},
                           {}, 2);
    }
    const int hammerCells = 8, hammerSize = 160;
    out.WritePng(images + "hammer.png", HammerCells(hammerCells, hammerSize));
    // Scene objects take the image's rows as the cells across.
    out.Write(images + "hammer.xml", XmlDeclaration() + "<image rows=\"" + std::to_string(hammerCells) +
                                         "\" cols=\"1\" frame_delay=\"0.08\" />\n");
    objects.push_back({images + "hammer.png", 512 - hammerSize / 2, 140, 5, {kStill}});
    WriteMinigameLevel(out, {kRepairShipLevel, "repair_ship_minigame", objects, Level("ep_4", "dialog_after_repair_ship"),
                             {}, Element("details", {}, details)});

    const std::string sounds = "sounds/ep_4/repair_ship_minigame/";
    out.Write(sounds + "take_part.ogg", EncodeOggVorbis(MakeNotes({57, 62}, 0.06), 0.0f));
    out.Write(sounds + "place_part.ogg", EncodeOggVorbis(MakeNotes({45, 40}, 0.08, true), 0.0f));
    out.Write(sounds + "hammering.ogg", EncodeOggVorbis(MakeNotes({38, 38, 38, 43}, 0.18, true), 0.0f));
}

// --- the fountain.

const uint32_t kMarble = Rgb(226, 220, 206), kMarbleDark = Rgb(150, 144, 132), kWater = Rgb(70, 150, 220);

// The whole fountain: a basin on a pillar under three jets, an arrow pointing up on every piece
// and its number in a corner, so that a person sees where each piece belongs and which way is up.
Canvas Fountain() {
    const int w = 3 * kFountainPiece, h = 2 * kFountainPiece;
    Canvas c(w, h, Rgb(40, 70, 50));
    c.Shade([](double, double y) { return MixColor(Rgb(120, 170, 210), Rgb(60, 110, 80), y / h); });
    // Pillar and basin.
    c.FillRect(w / 2 - 40, 150, 80, 150, kMarbleDark);
    c.FillEllipse(w / 2, 170, 190, 46, kMarble);
    c.FillEllipse(w / 2, 160, 170, 30, kWater);
    c.FillRect(w / 2 - 110, 250, 220, 50, kMarble);
    // Three jets and their drops.
    for (int k = -1; k <= 1; ++k) {
        c.DrawLine({w / 2.0 + k * 70, 160}, {w / 2.0 + k * 70, 30.0 + std::abs(k) * 30}, 12, Rgb(170, 215, 245));
        c.FillCircle(w / 2.0 + k * 70, 26.0 + std::abs(k) * 30, 14, Rgb(200, 235, 255));
    }
    GlyphRenderer title(SerifBoldFont(), 22);
    title.DrawTextCentered(c, w / 2, 290, "THE FOUNTAIN", kInk);
    GlyphRenderer label(SansBoldFont(), 16);
    for (int r = 0; r < 2; ++r)
        for (int col = 0; col < 3; ++col) {
            const int x = col * kFountainPiece, y = r * kFountainPiece;
            c.StrokeRoundRect(x + 0.5, y + 0.5, kFountainPiece - 1, kFountainPiece - 1, 3, 2, Argb(160, 30, 30, 30));
            c.FillRoundRect(x + 4, y + 4, 30, 22, 4, Argb(200, 20, 14, 8));
            label.DrawText(c, x + 11, y + 21, std::to_string(r * 3 + col + 1), kGoldLight);
            // The arrow that points up when the piece is upright.
            c.FillPolygon({{x + 130.0, y + 6.0}, {x + 142.0, y + 24.0}, {x + 118.0, y + 24.0}}, kSunRed);
            c.FillRect(x + 126, y + 22, 8, 18, kSunRed);
        }
    return c;
}

// A marble disc with a big arrow that points up when it is upright.
Canvas FountainDisc(int number) {
    Canvas c(180, 180, kClear);
    c.FillCircle(90, 90, 89, kInk);
    c.FillShape(
        0, 0, 180, 180, [](double x, double y) { return std::hypot(x - 90, y - 90) < 86; },
        [](double x, double y) { return MixColor(kMarble, kMarbleDark, 0.5 + 0.5 * std::sin(x / 11 + y / 23)); });
    c.StrokeCircle(90, 90, 70, 4, kWater);
    c.FillRect(82, 40, 16, 60, kSunRed);
    c.FillPolygon({{90, 8}, {118, 46}, {62, 46}}, kSunRed);
    GlyphRenderer label(SansBoldFont(), 24);
    label.DrawTextCentered(c, 90, 136, "DISC " + std::to_string(number), kInk);
    return c;
}

// The turn cue: a curved arrow over the piece; the swap cue: four arrows out from the middle.
Canvas RotateCue() {
    Canvas c(120, 60, kClear);
    for (int i = 0; i <= 20; ++i) {
        const double t = kPi * (0.15 + 0.7 * i / 20.0);
        c.FillCircle(60 - 44 * std::cos(t), 52 - 40 * std::sin(t), 5, Rgb(255, 240, 150));
    }
    c.FillPolygon({{98, 30}, {112, 52}, {86, 50}}, Rgb(255, 240, 150));
    GlyphRenderer label(SansBoldFont(), 14);
    DrawTextOnPlate(c, label, 60, 40, "TURN", Rgb(255, 240, 150), kTitlePlate, 2);
    return c;
}

Canvas MoveCue() {
    Canvas c(90, 90, kClear);
    const uint32_t gold = Rgb(255, 240, 150);
    c.FillRect(41, 14, 8, 62, gold);
    c.FillRect(14, 41, 62, 8, gold);
    c.FillPolygon({{45, 0}, {57, 16}, {33, 16}}, gold);
    c.FillPolygon({{45, 90}, {57, 74}, {33, 74}}, gold);
    c.FillPolygon({{0, 45}, {16, 33}, {16, 57}}, gold);
    c.FillPolygon({{90, 45}, {74, 33}, {74, 57}}, gold);
    GlyphRenderer label(SansBoldFont(), 12);
    label.DrawTextCentered(c, 45, 34, "SWAP", kInk);
    return c;
}

void WriteRepairFountain(ContentWriter& out) {
    const std::string images = "images/ep_4/repair_fountain_minigame/";
    Canvas back = Wall("THE FOUNTAIN", "Click two pieces to swap them; drag a piece or a disc round until its arrow points up");
    back.FillRect(kFountainLeft - 10, kFountainTop - 10, 3 * kFountainPiece + 20, 2 * kFountainPiece + 20,
                  Rgb(40, 28, 18));
    for (const ScreenSpot& s : kFountainDiscs)
        back.FillCircle(s.x, s.y, 98, Rgb(40, 32, 26));
    // The pool at the fountain's foot: part of the scene that turns grey at once.
    out.WriteJpeg(images + "background.jpg", back);
    Canvas pool(520, 120, kClear);
    pool.FillEllipse(260, 60, 258, 58, kMarbleDark);
    pool.FillEllipse(260, 56, 236, 44, kWater);
    GlyphRenderer label(SansBoldFont(), 18);
    label.DrawTextCentered(pool, 260, 64, "POOL", kInk);
    out.WritePng(images + "pool.png", pool);

    std::vector<Object> objects = {{images + "background.jpg", 0, 0, -255}, {images + "pool.png", 252, 560, 0, {kStill}}};
    const Canvas fountain = Fountain();
    for (int r = 0; r < 2; ++r)
        for (int col = 0; col < 3; ++col) {
            const Canvas piece = Cut(fountain, col * kFountainPiece, r * kFountainPiece, kFountainPiece);
            const std::string name = "fountain_button_" + std::to_string(r * 3 + col + 1) + ".png";
            out.WritePng(images + name, piece);
            objects.push_back(
                {images + name, kFountainLeft + col * kFountainPiece, kFountainTop + r * kFountainPiece, 1});
        }
    for (int i = 0; i < 2; ++i) {
        const std::string name = "circle_" + std::to_string(i + 1) + ".png";
        out.WritePng(images + name, FountainDisc(i + 1));
        objects.push_back({images + name, kFountainDiscs[i].x - 90, kFountainDiscs[i].y - 90, 1});
    }
    out.WritePng(images + "rotate.png", RotateCue());
    out.WritePng(images + "move.png", MoveCue());
    WriteMinigameLevel(out, {kRepairFountainLevel, "repair_fountain_minigame", objects, Level("ep_4", "forest")});

    const std::string sounds = "sounds/ep_4/repair_fontan_minigame/";
    out.Write(sounds + "moving_piece.ogg", EncodeOggVorbis(MakeNotes({48, 50}, 0.08, true), 0.0f));
    out.Write(sounds + "piece_on_right_place.ogg", EncodeOggVorbis(MakeNotes({67, 72, 76}, 0.07), 0.0f));
}
} // namespace

void WriteMinigamesEp34(ContentWriter& out) {
    WriteOpenDoors(out);
    WriteMirrors(out);
    WriteHeliosKeys(out);
    WriteCirceDoors(out);
    WriteRepairShip(out);
    WriteRepairFountain(out);
}

const std::vector<MinigameText>& MinigameEp34Texts() {
    static const std::vector<MinigameText> texts = {
        {3251, "The water runs again. Somewhere in the forest a monkey is watching the path."},
    };
    return texts;
}

} // namespace contentgen
