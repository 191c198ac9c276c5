// The door rings: three stone dials on the temple door, each with a big arrow that has to point
// up, a lamp over the first dial and an "OPEN" picture for the solve. The mirrors: eight numbered
// mirrors on a ring, each picture saying which way it faces, and every beam a gold line from one
// mirror to the next. The sun-and-moon keys: eight plates over eight keys, the keys numbered on
// the wall with the order carved on a tablet.
#include "tools/content/MinigamesEp34.h"

#include "tools/content/GlyphRenderer.h"
#include "tools/content/LevelXml.h"
#include "tools/content/MinigameContent.h"
#include "tools/content/SoundMaker.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace contentgen {

const char kOpenDoorsLevel[] = "data/levels/ep_3/open_doors_minigame/open_doors.xml";
const char kMirrorsLevel[] = "data/levels/ep_3/mirrors_minigame/mirrors_minigame.xml";
const char kHeliosKeysLevel[] = "data/levels/ep_3/helios_keys_minigame/helios_keys_minigame.xml";

const char kCirceDoorsLevel[] = "data/levels/ep_4/circe_doors_minigame/circe_doors_minigame.xml";

const ScreenSpot kDoorRingCentres[3] = {{262, 400}, {512, 400}, {762, 400}};
const ScreenSpot kMirrorCentres[8] = {{512, 140}, {742, 220}, {832, 400}, {742, 580},
                                      {512, 640}, {282, 580}, {192, 400}, {282, 220}};

namespace {

constexpr double kPi = 3.14159265358979;
const uint32_t kStone = Rgb(122, 112, 98), kStoneDark = Rgb(70, 62, 54);
const uint32_t kSunRed = Rgb(190, 60, 30);

std::string Level(const char* episode, const char* name) {
    return std::string("data/levels/") + episode + "/" + name + "/" + name + ".xml";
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
    label.DrawTextCentered(c, 100, 150, std::to_string(number), kGoldLight);
    GlyphRenderer up(SansBoldFont(), 14);
    up.DrawTextCentered(c, 100, 72, "UP", kGoldLight);
    return c;
}

// A glowing lamp: the sign that the first dial stands upright.
Canvas Lamp() {
    Canvas c(120, 80, kClear);
    c.FillEllipse(60, 40, 58, 38, Argb(90, 255, 230, 140));
    c.FillEllipse(60, 40, 36, 24, Argb(200, 255, 240, 170));
    GlyphRenderer label(SansBoldFont(), 14);
    label.DrawTextCentered(c, 60, 45, "LIGHT", kInk);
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

// A round mirror in a bronze frame: its number in the middle and a big arrow with LEFT or RIGHT.
Canvas Mirror(int number, bool left) {
    Canvas c(110, 110, kClear);
    c.FillCircle(55, 55, 54, kInk);
    c.FillCircle(55, 55, 50, left ? Rgb(150, 200, 235) : Rgb(235, 190, 150));
    c.StrokeCircle(55, 55, 50, 4, kGold);
    GlyphRenderer digit(SerifBoldFont(), 34);
    digit.DrawTextCentered(c, 55, 58, std::to_string(number), kInk);
    const double dir = left ? -1 : 1;
    c.FillPolygon({{55 + dir * 46, 80}, {55 + dir * 26, 68}, {55 + dir * 26, 92}}, kInk);
    c.FillRect(left ? 81 - 48 : 29, 77, 48 - 20, 6, kInk);
    GlyphRenderer word(SansBoldFont(), 12);
    word.DrawTextCentered(c, 55, 24, left ? "LEFT" : "RIGHT", kInk);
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

// The key order to press, as the tablet shows it (key numbers from 1).
const char kKeyOrder[] = "2 - 1 - 8 - 6 - 3 - 4 - 5 - 7";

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
    label.DrawTextCentered(c, 40, 170, "MOON", kInk);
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
    Canvas back = Wall("THE KEYS OF HELIOS", "Press the keys in the order on the tablet; a wrong key drops every plate");
    back.FillRoundRect(262, 100, 500, 110, 12, Rgb(210, 196, 160));
    back.StrokeRoundRect(262, 100, 500, 110, 12, 4, kGold);
    GlyphRenderer tablet(SerifBoldFont(), 22);
    tablet.DrawTextCentered(back, 512, 140, "THE ORDER OF THE SKY", kInk);
    tablet.DrawTextCentered(back, 512, 185, kKeyOrder, kSunRed);
    GlyphRenderer digit(SansBoldFont(), 26);
    for (int k = 0; k < 8; ++k) {
        const int x = 145 + 105 * k;
        back.FillRect(x - 50, 340, 100, 240, Argb(120, 20, 14, 8));
        digit.DrawTextCentered(back, x, 640, std::to_string(k + 1), kGoldLight);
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

// The whole door: a sea at sunset with a ship under a sun, in a frame of gold; every cell carries
// its row and column in a corner, so that a person can tell where a piece belongs.
Canvas CirceDoor() {
    const int w = kCirceColumns * kCircePiece, h = kCirceRows * kCircePiece;
    Canvas c(w, h, kInk);
    c.Shade([h](double x, double y) {
        if (y < h * 0.6) return MixColor(Rgb(250, 170, 90), Rgb(120, 60, 140), y / (h * 0.6));
        return MixColor(Rgb(30, 90, 150), Rgb(10, 40, 90), (y - h * 0.6) / (h * 0.4) + 0.1 * std::sin(x / 9));
    });
    c.FillCircle(w * 0.72, h * 0.32, 60, Rgb(255, 220, 90));
    // The ship: hull, mast and sail.
    c.FillPolygon({{120, 250}, {330, 250}, {300, 290}, {150, 290}}, Rgb(90, 50, 20));
    c.FillRect(222, 90, 8, 162, Rgb(70, 40, 16));
    c.FillPolygon({{232, 96}, {320, 230}, {232, 230}}, Rgb(240, 236, 220));
    c.StrokeRoundRect(2, 2, w - 4, h - 4, 6, 4, kGold);
    GlyphRenderer title(SerifBoldFont(), 30);
    title.DrawTextCentered(c, w / 2, 370, "CIRCE'S DOOR", kGoldLight);
    GlyphRenderer label(SansBoldFont(), 13);
    for (int r = 1; r <= kCirceRows; ++r)
        for (int col = 1; col <= kCirceColumns; ++col) {
            const int x = (col - 1) * kCircePiece, y = (r - 1) * kCircePiece;
            c.FillRoundRect(x + 3, y + 3, 30, 18, 4, Argb(190, 20, 14, 8));
            label.DrawText(c, x + 6, y + 17, std::to_string(r) + "-" + std::to_string(col), kGoldLight);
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
            Canvas piece(kCircePiece, kCircePiece, kClear);
            for (int y = 0; y < kCircePiece; ++y)
                for (int x = 0; x < kCircePiece; ++x)
                    piece.set(x, y, door.at((col - 1) * kCircePiece + x, (r - 1) * kCircePiece + y));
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

} // namespace

void WriteMinigamesEp34(ContentWriter& out) {
    WriteOpenDoors(out);
    WriteMirrors(out);
    WriteHeliosKeys(out);
    WriteCirceDoors(out);
}

} // namespace contentgen
