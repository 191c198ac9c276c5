// The wooden horse of the first episode: a shipyard on the beach where the horse is built in four
// stages on a chalked place. Each of its seven parts lies loose with its shadow; its outline shows
// where it goes and glows while the part is held over it. A plan in the corner shows the horse
// filling in as the platform with the legs, the body with the tail and the head are done.
#include "tools/content/MinigamesEp12.h"

#include "tools/content/GlyphRenderer.h"
#include "tools/content/SoundMaker.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace contentgen {

namespace {

const char kHorseLevel[] = "data/levels/ep_1/build_horse/build_horse.xml";
const char kHorseImages[] = "images/ep_1/build_horse/";
const char kEndCutScene[] = "data/levels/ep_1/end_cut_scene/end_cut_scene_01.xml";
// The top-left corner of the built horse on the screen.
constexpr int kHorseX = 300, kHorseY = 110;
constexpr int kHorseW = 420, kHorseH = 470;
// The plan in the corner, a copy of the horse at two fifths.
constexpr int kPlanX = 20, kPlanY = 86;
constexpr double kPlanScale = 0.4;

uint32_t Wood(double x, double y) {
    const double w = 0.5 + 0.3 * std::sin(y / 3.0 + std::sin(x / 40.0) * 2.0) + 0.2 * std::sin(x / 11.0);
    return MixColor(Rgb(120, 76, 36), Rgb(176, 122, 66), w);
}

void WoodRect(Canvas& c, double x, double y, double w, double h, double r) {
    c.FillRoundRect(x, y, w, h, r, kInk);
    c.FillShape(
        static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + w), static_cast<int>(y + h),
        [&](double px, double py) {
            const double ix = std::clamp(px, x + 2 + r, x + w - 2 - r), iy = std::clamp(py, y + 2 + r, y + h - 2 - r);
            return std::hypot(px - ix, py - iy) <= r;
        },
        Wood);
}

// Dark letters on a pale plate over light wood; light letters on a dark plate over a dark part.
void Label(Canvas& c, double cx, double cy, const char* text, int size = 14, bool light = false) {
    GlyphRenderer face(SansBoldFont(), size);
    DrawTextOnPlate(c, face, static_cast<int>(cx), static_cast<int>(cy), text, light ? kGoldLight : kInk,
                    light ? kTitlePlate : Argb(235, 248, 236, 206), 3);
}

// One part: its place in the horse (top-left and size), where it lies at the start, its stage and
// the layer it takes once placed, and its drawing in its own box.
struct HorsePart {
    const char* name;
    int x, y, w, h;
    int startX, startY;
    int stage;
    int layer;
    std::function<void(Canvas&)> draw;
};

const std::vector<HorsePart>& HorseParts() {
    static const std::vector<HorsePart> parts = {
        {"part_01", 0, 395, 420, 75, 20, 610, 0, 3,
         [](Canvas& c) {
             WoodRect(c, 0, 0, 420, 30, 6);
             for (double x : {50.0, 210.0, 370.0}) {
                 c.FillCircle(x, 45, 28, kInk);
                 c.FillCircle(x, 45, 24, Rgb(110, 70, 34));
                 for (int i = 0; i < 4; ++i) {
                     const double a = i * kPi / 4;
                     c.DrawLine({x - 22 * std::cos(a), 45 - 22 * std::sin(a)},
                                {x + 22 * std::cos(a), 45 + 22 * std::sin(a)}, 3, kInk);
                 }
                 c.FillCircle(x, 45, 6, kGold);
             }
             Label(c, 130, 22, "PLATFORM");
         }},
        {"part_11", 60, 265, 300, 135, 720, 440, 0, 4,
         [](Canvas& c) {
             for (double x : {10.0, 60.0, 212.0, 262.0})
                 WoodRect(c, x, 0, 28, 135, 8);
             WoodRect(c, 0, 10, 300, 24, 6);
             Label(c, 150, 28, "LEGS");
         }},
        {"part_02", 50, 160, 310, 115, 690, 300, 1, 5,
         [](Canvas& c) {
             WoodRect(c, 0, 0, 310, 115, 45);
             for (double y : {28.0, 57.0, 86.0})
                 c.FillRect(20, y, 270, 2, WithAlpha(kInk, 0.6));
             Label(c, 230, 64, "BODY", 16);
         }},
        {"part_16", 0, 170, 70, 120, 40, 300, 1, 4,
         [](Canvas& c) {
             c.FillPolygon({{50, 0}, {70, 12}, {52, 60}, {40, 120}, {4, 112}, {24, 56}, {36, 8}}, kInk);
             c.FillPolygon({{50, 5}, {64, 14}, {48, 60}, {37, 114}, {10, 108}, {28, 56}, {39, 10}},
                           Rgb(96, 60, 28));
             for (double x : {18.0, 28.0, 38.0})
                 c.DrawLine({x + 14, 20}, {x - 4, 108}, 2, Rgb(60, 36, 16));
             Label(c, 34, 80, "TAIL", 12, true);
         }},
        {"part_13", 290, 20, 130, 170, 830, 90, 2, 5,
         [](Canvas& c) {
             c.FillPolygon({{6, 170}, {64, 170}, {100, 44}, {54, 32}}, kInk);
             c.FillShape(
                 0, 0, 130, 170,
                 [](double x, double y) {
                     // The neck: between the two slanted edges, from the body up to the head.
                     const double t = (170 - y) / 134.0;
                     const double left = 10 + t * 47, right = 61 + t * 36;
                     return y > 36 && y < 167 && x > left && x < right;
                 },
                 Wood);
             WoodRect(c, 50, 0, 80, 56, 20);
             c.FillCircle(96, 20, 6, kInk);
             c.FillCircle(96, 20, 2.5, kGoldLight);
             c.FillPolygon({{62, 2}, {70, -14}, {78, 4}}, kInk);
             Label(c, 96, 48, "HEAD", 12);
         }},
        {"part_03", 150, 195, 80, 60, 620, 620, 2, 6,
         [](Canvas& c) {
             c.FillRoundRect(0, 0, 80, 60, 6, kInk);
             c.FillRoundRect(4, 4, 72, 52, 4, Rgb(90, 56, 24));
             for (double x : {24.0, 44.0})
                 c.FillRect(x, 6, 2, 48, kInk);
             c.StrokeCircle(68, 30, 5, 2, kGold);
             Label(c, 34, 36, "DOOR", 12, true);
         }},
        {"part_04", 300, 30, 60, 130, 50, 450, 3, 6,
         [](Canvas& c) {
             c.FillPolygon({{50, 0}, {60, 10}, {30, 130}, {0, 124}, {14, 84}, {2, 76}, {22, 44}, {12, 36},
                            {34, 8}},
                           kInk);
             c.FillPolygon({{50, 5}, {56, 11}, {28, 125}, {5, 120}, {18, 84}, {7, 76}, {26, 44}, {17, 36},
                            {36, 11}},
                           Rgb(70, 44, 20));
             Label(c, 30, 76, "MANE", 11, true);
         }},
    };
    return parts;
}

Canvas PartImage(const HorsePart& part) {
    Canvas c(part.w, part.h, kClear);
    part.draw(c);
    return c;
}

bool Solid(const Canvas& c, int x, int y) {
    return x >= 0 && y >= 0 && x < c.width() && y < c.height() && (c.at(x, y) >> 24) > 0;
}

bool NearEdge(const Canvas& c, int x, int y, int reach) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (!Solid(c, x + dx, y + dy)) return true;
    return false;
}

// The part's shape as an outline: a dashed line round a pale fill, solid everywhere inside so that
// the pointer over it counts. No name: the shape alone tells which part goes there.
Canvas Outline(const Canvas& part, bool glowing) {
    Canvas c(part.width(), part.height(), kClear);
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x) {
            if (!Solid(part, x, y)) continue;
            if (NearEdge(part, x, y, glowing ? 4 : 2)) {
                const bool dash = ((x + y) / 8) % 2 == 0;
                c.set(x, y, glowing ? Rgb(255, 236, 120) : (dash ? Rgb(250, 250, 240) : Argb(200, 40, 30, 20)));
            } else {
                c.set(x, y, glowing ? Argb(110, 255, 230, 120) : Argb(70, 255, 255, 255));
            }
        }
    return c;
}

Canvas Shadow(const Canvas& part) {
    Canvas c(part.width(), part.height(), kClear);
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            if (Solid(part, x, y)) c.set(x, y, Argb(90, 0, 0, 0));
    return c;
}

// The whole horse with the parts of the first `done` stages filled in and the others pale.
Canvas Plan(int done) {
    Canvas horse(kHorseW, kHorseH, kClear);
    for (const HorsePart& part : HorseParts()) {
        const Canvas image = PartImage(part);
        // The plan moves on as the legs, the tail and the head are placed.
        const bool filled = part.stage < std::min(done, 2) || (done == 3 && part.name == std::string("part_13"));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (Solid(image, x, y))
                    horse.set(part.x + x, part.y + y, filled ? Rgb(70, 40, 16) : Argb(120, 240, 230, 210));
    }
    const int w = static_cast<int>(kHorseW * kPlanScale), h = static_cast<int>(kHorseH * kPlanScale);
    Canvas c(w + 16, h + 40, kClear);
    c.FillRoundRect(0, 0, c.width(), c.height(), 8, Argb(200, 40, 60, 90));
    c.StrokeRoundRect(0, 0, c.width(), c.height(), 8, 2, kGold);
    GlyphRenderer face(SerifBoldFont(), 16);
    face.DrawTextCentered(c, c.width() / 2, 22, "THE PLAN", kGoldLight);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Two by two samples of the full drawing for each pixel of the plan.
            int a = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < 2; ++sy)
                for (int sx = 0; sx < 2; ++sx) {
                    const int hx = std::min(kHorseW - 1, static_cast<int>((x + sx * 0.5) / kPlanScale));
                    const int hy = std::min(kHorseH - 1, static_cast<int>((y + sy * 0.5) / kPlanScale));
                    const uint32_t p = horse.at(hx, hy);
                    const int pa = static_cast<int>(p >> 24);
                    a += pa;
                    r += ((p >> 16) & 255) * pa;
                    g += ((p >> 8) & 255) * pa;
                    b += (p & 255) * pa;
                }
            if (a == 0) continue;
            c.Blend(8 + x, 32 + y, Rgb(r / a, g / a, b / a), a / (4.0 * 255));
        }
    return c;
}

// A beach with the sea behind and a chalked place where the horse is built.
Canvas Shipyard() {
    Canvas c(1024, 768, 0);
    c.Shade([](double x, double y) {
        if (y < 70) return MixColor(Rgb(120, 170, 220), Rgb(170, 205, 235), y / 70);
        if (y < 110) return MixColor(Rgb(40, 100, 150), Rgb(60, 130, 170), 0.5 + 0.5 * std::sin(x / 30 + y));
        const double grain = 0.5 + 0.25 * std::sin(x / 9.0 + std::sin(y / 13.0) * 2) + 0.25 * std::sin(y / 5.0);
        return MixColor(Rgb(196, 170, 120), Rgb(220, 196, 146), grain);
    });
    c.FillRoundRect(kHorseX - 16, kHorseY - 16, kHorseW + 32, kHorseH + 32, 20, WithAlpha(Rgb(250, 245, 230), 0.25));
    c.StrokeRoundRect(kHorseX - 16, kHorseY - 16, kHorseW + 32, kHorseH + 32, 20, 3, WithAlpha(Rgb(255, 255, 255), 0.7));
    GlyphRenderer face(SerifBoldFont(), 28);
    DrawTextOnPlate(c, face, 512, 40, "Build the wooden horse", kGoldLight, kTitlePlate);
    return c;
}

} // namespace

std::vector<Object> HorseObjects() {
    const std::string images = kHorseImages;
    std::vector<Object> objects = {{images + "background.jpg", 0, 0, 0, {kStill}}};
    for (int i = 1; i <= 4; ++i)
        objects.push_back({images + "horse_compl_shadow_0" + std::to_string(i) + ".png", kPlanX, kPlanY, 2, {kStill}});
    for (const HorsePart& part : HorseParts())
        objects.push_back({images + part.name + "_contour.png", kHorseX + part.x, kHorseY + part.y, 2});
    for (const HorsePart& part : HorseParts())
        objects.push_back(
            {images + part.name + "_to_take_shadow.png", part.startX + 6, part.startY + 8, 9, {kStill}});
    for (const HorsePart& part : HorseParts())
        objects.push_back({images + part.name + "_to_take.png", part.startX, part.startY, 10});
    return objects;
}

std::string HorseContours() {
    std::string stages;
    for (int stage = 0; stage < 4; ++stage) {
        std::vector<Attr> outlines;
        for (const HorsePart& part : HorseParts())
            if (part.stage == stage)
                outlines.push_back({std::string("c") + std::to_string(outlines.size() + 1),
                                    std::string(part.name) + "_contour " + std::to_string(part.layer)});
        stages += Element("stage_" + std::to_string(stage + 1), outlines, {}, 2);
    }
    return Element("contours", {}, stages);
}

void WriteBuildHorse(ContentWriter& out) {
    const std::string images = kHorseImages;
    for (const HorsePart& part : HorseParts()) {
        const Canvas image = PartImage(part);
        out.WritePng(images + part.name + "_to_take.png", image);
        out.WritePng(images + part.name + "_on_right_place.png", image);
        out.WritePng(images + part.name + "_to_take_shadow.png", Shadow(image));
        out.WritePng(images + part.name + "_contour.png", Outline(image, false));
        out.WritePng(images + part.name + "_contour_over.png", Outline(image, true));
    }
    for (int i = 0; i < 4; ++i)
        out.WritePng(images + "horse_compl_shadow_0" + std::to_string(i + 1) + ".png", Plan(i));
    out.WriteJpeg(images + "background.jpg", Shipyard());
    out.Write("sounds/game_sounds/build_horse_click_right.wav", EncodeWav(MakeNotes({67, 74}, 0.08)));
    out.Write("sounds/game_sounds/build_horse_click_wrong.wav", EncodeWav(MakeNotes({45, 44}, 0.1, true)));
    WriteMinigameLevel(out, {kHorseLevel, "build_horse", HorseObjects(), kEndCutScene, {}, HorseContours()});
}

} // namespace contentgen
