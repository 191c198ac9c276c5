// The scene pictures of the demo tree: the backgrounds and objects of the main menu, the load
// screens, the new-game cut scene, the two demo walking levels and the storeroom's hidden-object
// scene; the walking and hidden-object HUD pieces; the more-games thumbnails; the particle textures and the
// particle-object placeholder.
#include "tools/content/ContentTree.h"

#include "tools/content/GlyphRenderer.h"
#include "tools/content/Painting.h"

#include <algorithm>
#include <cmath>

namespace contentgen {

namespace {

const uint32_t kStone = Rgb(128, 118, 104);
const uint32_t kStoneDark = Rgb(74, 66, 58);

// A glow that fades from the centre outwards.
Canvas SoftDot(int size, uint32_t color, double power) {
    Canvas c(size, size, kClear);
    double m = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double d = std::hypot(x + 0.5 - m, y + 0.5 - m) / m;
            if (d < 1) c.set(x, y, WithAlpha(color, std::pow(1 - d, power)));
        }
    return c;
}

// --- the main menu, load screens and cut scene.

Canvas MenuBackground() {
    Canvas c(1024, 768, Rgb(0, 0, 0));
    Sky(c, Rgb(10, 16, 40), Rgb(70, 60, 96), 520, 0.4);
    for (int i = 0; i < 140; ++i) {
        double x = Hash(i, 1) * 1024, y = Hash(i, 2) * 380;
        c.FillCircle(x, y, 0.6 + Hash(i, 3) * 1.2, WithAlpha(Rgb(255, 250, 230), 0.4 + 0.6 * Hash(i, 4)));
    }
    c.FillCircle(450, 300, 40, Rgb(246, 238, 210));
    c.FillCircle(466, 290, 36, WithAlpha(Rgb(40, 40, 70), 0.25));
    Hills(c, 520, 60, 90, 0.3, Rgb(40, 38, 66));
    // A walled town on the far hill.
    for (int i = 0; i < 9; ++i) {
        double x = 560 + i * 46, h = 40 + 50 * Hash(i, 9);
        c.FillRect(x, 470 - h, 36, h + 40, Rgb(28, 26, 48));
        c.FillPolygon({{x - 4, 470 - h}, {x + 18, 446 - h}, {x + 40, 470 - h}}, Rgb(28, 26, 48));
        if (Hash(i, 10) > 0.4) c.FillRect(x + 14, 490 - h, 7, 10, Rgb(250, 200, 110));
    }
    Hills(c, 600, 50, 140, 1.7, Rgb(22, 24, 40));
    Hills(c, 700, 40, 60, 2.9, Rgb(12, 12, 22));
    // A panel behind the menu buttons.
    c.FillRoundRect(10, 150, 300, 560, 18, Argb(120, 6, 8, 18));
    c.StrokeRoundRect(10, 150, 300, 560, 18, 2, WithAlpha(kGold, 0.6));
    return c;
}

Canvas Title() {
    Canvas c(560, 160, kClear);
    c.FillRoundRect(0, 20, 560, 120, 26, Argb(150, 8, 6, 4));
    c.StrokeRoundRect(3, 23, 554, 114, 24, 2.5, kGold);
    GlyphRenderer face(SerifBoldFont(), 72);
    face.DrawTextCentered(c, 284, 110, "KALDORAN", Argb(220, 0, 0, 0));
    face.DrawTextCentered(c, 280, 106, "KALDORAN", kGoldLight);
    for (int x = 40; x <= 520; x += 24)
        Diamond(c, x, 128, 3, kGold);
    return c;
}

Canvas LoadBackground() {
    Canvas c(1024, 768, Rgb(0, 0, 0));
    c.Shade([](double x, double y) {
        double d = std::hypot((x - 512) / 600, (y - 360) / 450);
        return MixColor(Rgb(44, 36, 26), Rgb(8, 6, 4), std::min(1.0, d));
    });
    // A compass rose.
    for (int i = 0; i < 8; ++i) {
        double a = i * kPi / 4, r = i % 2 ? 90 : 170;
        Point tip = {512 + r * std::cos(a), 340 + r * std::sin(a)};
        Point l = {512 + 22 * std::cos(a - kPi / 2), 340 + 22 * std::sin(a - kPi / 2)};
        Point rr = {512 + 22 * std::cos(a + kPi / 2), 340 + 22 * std::sin(a + kPi / 2)};
        c.FillPolygon({tip, l, {512, 340}}, i % 2 ? Rgb(120, 92, 50) : kGold);
        c.FillPolygon({tip, rr, {512, 340}}, i % 2 ? Rgb(80, 60, 32) : Rgb(150, 112, 52));
    }
    c.StrokeCircle(512, 340, 120, 2, WithAlpha(kGold, 0.7));
    c.StrokeCircle(512, 340, 190, 1.5, WithAlpha(kGold, 0.4));
    GlyphRenderer face(SerifFont(), 30);
    face.DrawTextCentered(c, 512, 670, "Loading", kGoldLight);
    return c;
}

Canvas SeaBackground() {
    Canvas c(1024, 768, Rgb(0, 0, 0));
    Sky(c, Rgb(90, 140, 200), Rgb(240, 206, 160), 420, 0.8);
    c.FillCircle(700, 400, 60, WithAlpha(Rgb(255, 240, 200), 0.9));
    // A far coast on the horizon; the sea covers its foot.
    Hills(c, 425, 12, 40, 0.5, Rgb(92, 100, 120));
    c.FillShape(
        0, 420, 1024, 768, [](double, double) { return true; },
        [](double x, double y) {
            double depth = (y - 420) / 348;
            double wave = ValueNoise(x / (40 + 80 * depth), y / (4 + 10 * depth));
            uint32_t water = MixColor(Rgb(70, 120, 150), Rgb(16, 40, 70), depth);
            return MixColor(water, Rgb(230, 220, 200), std::max(0.0, wave - 0.7) * 1.6 * (1 - depth));
        });
    return c;
}

Canvas Ship() {
    Canvas c(200, 160, kClear);
    c.FillPolygon({{10, 110}, {190, 110}, {165, 145}, {35, 145}}, Rgb(98, 60, 30));
    c.DrawLine({10, 110}, {190, 110}, 3, Rgb(60, 34, 16));
    c.DrawLine({100, 110}, {100, 14}, 4, Rgb(70, 44, 22));
    c.FillPolygon({{104, 20}, {170, 40}, {168, 96}, {104, 100}}, Rgb(236, 226, 200));
    c.FillPolygon({{96, 30}, {40, 96}, {96, 100}}, Rgb(214, 200, 170));
    c.FillRect(104, 56, 64, 8, Rgb(170, 60, 40));
    for (int i = 0; i < 6; ++i)
        c.FillCircle(40 + i * 24, 124, 4, Rgb(60, 34, 16));
    return c;
}

// The captain who talks in the start cut scene: a portrait with the mouth open behind a jaw
// piece of its own, which the scene moves while he speaks.
Canvas Captain() {
    Canvas c(180, 220, kClear);
    const uint32_t skin = Rgb(222, 176, 140);
    c.FillRoundRect(28, 150, 124, 70, 20, Rgb(40, 58, 96));
    c.FillEllipse(90, 110, 52, 62, skin);
    c.FillCircle(38, 112, 10, skin);
    c.FillCircle(142, 112, 10, skin);
    // The hat and its band.
    c.FillPolygon({{26, 72}, {154, 72}, {136, 18}, {44, 18}}, Rgb(34, 30, 40));
    c.FillRect(26, 60, 128, 12, kGold);
    c.FillCircle(70, 100, 6, Rgb(250, 250, 250));
    c.FillCircle(110, 100, 6, Rgb(250, 250, 250));
    c.FillCircle(71, 101, 3, Rgb(30, 40, 70));
    c.FillCircle(111, 101, 3, Rgb(30, 40, 70));
    c.DrawLine({60, 86}, {80, 84}, 3, Rgb(110, 70, 40));
    c.DrawLine({100, 84}, {120, 86}, 3, Rgb(110, 70, 40));
    c.FillPolygon({{90, 104}, {82, 124}, {98, 124}}, Rgb(200, 150, 116));
    // The open mouth the jaw covers while he is silent.
    c.FillEllipse(90, 138, 20, 8, Rgb(70, 20, 24));
    c.DrawLine({70, 131}, {110, 131}, 3, Rgb(150, 80, 70));
    return c;
}

Canvas CaptainJaw() {
    Canvas c(76, 40, kClear);
    c.FillRoundRect(6, 0, 64, 18, 6, Rgb(222, 176, 140));
    c.DrawLine({20, 4}, {56, 4}, 3, Rgb(150, 80, 70));
    c.FillRoundRect(0, 12, 76, 28, 12, Rgb(120, 84, 52));
    return c;
}

Canvas Island() {
    Canvas c(360, 70, kClear);
    c.FillEllipse(180, 62, 176, 14, Rgb(206, 186, 130));
    c.FillPolygon({{30, 60}, {110, 18}, {160, 30}, {230, 4}, {330, 60}}, Rgb(70, 112, 64));
    c.FillPolygon({{200, 22}, {230, 4}, {262, 24}}, Rgb(96, 140, 84));
    return c;
}

// The icon beside the narrator's first words.
Canvas Compass() {
    Canvas c(90, 90, kClear);
    c.FillCircle(45, 45, 40, kInk);
    c.FillCircle(45, 45, 36, Rgb(236, 222, 186));
    c.StrokeCircle(45, 45, 30, 2, kGold);
    c.FillPolygon({{45, 12}, {52, 45}, {38, 45}}, Rgb(180, 40, 30));
    c.FillPolygon({{45, 78}, {52, 45}, {38, 45}}, Rgb(60, 60, 70));
    c.FillCircle(45, 45, 4, kGold);
    return c;
}

// --- the courtyard.

Canvas CourtyardBackground() {
    Canvas c(1024, 768, Rgb(0, 0, 0));
    Sky(c, Rgb(96, 150, 210), Rgb(210, 226, 236), 260, 1.0);
    StoneWall(c, 0, 170, 1024, 480, 64, 32, kStone, kStoneDark);
    // Battlements along the wall's top.
    for (int x = 0; x < 1024; x += 64)
        StoneWall(c, x + 8, 138, x + 40, 172, 32, 34, kStone, kStoneDark);
    // The arch behind the gate.
    c.FillRoundRect(420, 210, 200, 280, 90, Rgb(24, 20, 18));
    // Paving.
    c.FillShape(
        0, 470, 1024, 768, [](double, double) { return true; },
        [](double x, double y) {
            double depth = (y - 470) / 298;
            double u = (x - 512) / (0.6 + depth) / 70, v = std::log(1 + depth * 6) * 6;
            double bu = u - std::floor(u), bv = v - std::floor(v);
            double tone = 0.4 +
                          0.35 * Hash(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v))) +
                          0.2 * ValueNoise(x / 9, y / 9);
            uint32_t stone = MixColor(Rgb(96, 86, 72), Rgb(176, 160, 136), tone);
            if (bu < 0.05 || bv < 0.06) stone = MixColor(stone, Rgb(40, 34, 28), 0.6);
            return MixColor(stone, Rgb(30, 26, 22), 0.35 * (1 - depth));
        });
    // Ivy on the left wall.
    for (int i = 0; i < 160; ++i) {
        double x = 20 + Hash(i, 20) * 200, y = 200 + Hash(i, 21) * 260;
        c.FillEllipse(x, y, 7, 5, MixColor(Rgb(40, 90, 40), Rgb(90, 150, 60), Hash(i, 22)));
    }
    return c;
}

Canvas Gate(bool over) {
    Canvas c(176, 250, kClear);
    c.FillRoundRect(0, 0, 176, 250, 80, Rgb(40, 24, 12));
    c.FillShape(
        6, 6, 170, 250,
        [](double x, double y) {
            return std::hypot(x - 88, std::max(0.0, 86 - y)) <= 82 && x >= 6 && x < 170;
        },
        [over](double x, double y) {
            double plank = std::fmod(x - 6, 27);
            uint32_t wood = MixColor(Rgb(110, 68, 34), Rgb(150, 100, 52), ValueNoise(x / 4, y / 40));
            if (plank < 2) wood = Rgb(50, 30, 14);
            return over ? MixColor(wood, Rgb(255, 230, 170), 0.25) : wood;
        });
    for (double y : {70.0, 190.0})
        c.FillRect(10, y, 156, 12, Rgb(60, 58, 56));
    c.FillCircle(140, 140, 7, kGold);
    return c;
}

Canvas GateGlow() {
    Canvas c(196, 270, kClear);
    for (int y = 0; y < 270; ++y)
        for (int x = 0; x < 196; ++x) {
            double d = std::hypot((x - 98) / 98.0, (y - 135) / 135.0);
            if (d < 1) c.set(x, y, WithAlpha(Rgb(255, 220, 140), 0.45 * (1 - d) * (1 - d)));
        }
    return c;
}

Canvas Well(bool over) {
    Canvas c(180, 170, kClear);
    c.DrawLine({30, 70}, {30, 10}, 8, Rgb(90, 58, 30));
    c.DrawLine({150, 70}, {150, 10}, 8, Rgb(90, 58, 30));
    c.FillPolygon({{10, 20}, {90, 0}, {170, 20}, {165, 30}, {15, 30}}, Rgb(120, 50, 36));
    c.DrawLine({30, 40}, {150, 40}, 5, Rgb(70, 44, 22));
    c.DrawLine({90, 40}, {90, 80}, 2, Rgb(180, 160, 120));
    StoneWall(c, 10, 80, 170, 165, 32, 20, over ? Rgb(176, 166, 150) : kStone, kStoneDark);
    c.FillEllipse(90, 82, 80, 12, Rgb(20, 26, 30));
    return c;
}

Canvas Chest(bool over) {
    Canvas c(130, 95, kClear);
    uint32_t wood = over ? Rgb(150, 96, 50) : Rgb(116, 72, 36);
    c.FillRoundRect(0, 0, 130, 40, 16, wood);
    c.FillRect(0, 30, 130, 65, MixColor(wood, Rgb(0, 0, 0), 0.15));
    for (double x : {14.0, 106.0})
        c.FillRect(x, 0, 10, 95, Rgb(70, 70, 76));
    c.FillRect(0, 30, 130, 7, Rgb(70, 70, 76));
    c.FillRoundRect(52, 38, 26, 30, 5, kGold);
    c.FillEllipse(65, 50, 4, 6, kInk);
    return c;
}

// Four cells across of a banner in the wind, for the cell animation.
Canvas Flag() {
    Canvas c(240, 90, kClear);
    for (int cell = 0; cell < 4; ++cell) {
        double x0 = cell * 60;
        c.FillRect(x0 + 4, 0, 4, 90, Rgb(70, 50, 30));
        std::vector<Point> cloth;
        for (int i = 0; i <= 10; ++i) {
            double t = i / 10.0;
            cloth.push_back({x0 + 8 + 48 * t, 6 + 5 * std::sin(t * 2 * kPi + cell * kPi / 2) * t});
        }
        for (int i = 10; i >= 0; --i) {
            double t = i / 10.0;
            cloth.push_back({x0 + 8 + 48 * t, 46 + 5 * std::sin(t * 2 * kPi + cell * kPi / 2 + 0.6) * t});
        }
        c.FillPolygon(cloth, Rgb(150, 30, 40));
        Diamond(c, x0 + 30, 26 + 3 * std::sin(kPi + cell * kPi / 2), 7, kGold);
    }
    return c;
}

Canvas Lantern() {
    Canvas c(40, 70, kClear);
    c.DrawLine({20, 0}, {20, 14}, 2, Rgb(50, 50, 50));
    c.FillPolygon({{8, 14}, {32, 14}, {36, 22}, {4, 22}}, Rgb(60, 56, 50));
    c.FillRoundRect(8, 22, 24, 36, 4, Rgb(255, 210, 120));
    c.FillCircle(20, 40, 8, Rgb(255, 246, 210));
    c.DrawLine({8, 22}, {8, 58}, 2, Rgb(60, 56, 50));
    c.DrawLine({32, 22}, {32, 58}, 2, Rgb(60, 56, 50));
    c.FillRect(6, 58, 28, 8, Rgb(60, 56, 50));
    return c;
}

Canvas Key(bool over) {
    Canvas c(60, 30, kClear);
    uint32_t metal = over ? kGoldLight : kGold;
    c.StrokeCircle(12, 15, 9, 4, metal);
    c.DrawLine({21, 15}, {56, 15}, 5, metal);
    c.FillRect(44, 15, 5, 11, metal);
    c.FillRect(51, 15, 5, 8, metal);
    return c;
}

Canvas Shard(bool flipped, bool over) {
    Canvas c(50, 40, kClear);
    std::vector<Point> p = {{4, 10}, {30, 2}, {46, 14}, {38, 36}, {12, 32}};
    if (flipped)
        for (Point& q : p)
            q.x = 50 - q.x;
    c.FillPolygon(p, over ? Rgb(214, 130, 80) : Rgb(180, 96, 56));
    c.DrawLine({10, 18}, {40, 16}, 3, Rgb(40, 24, 14));
    return c;
}

// --- the basket by the courtyard wall and its close-up.

Canvas Basket(bool over) {
    Canvas c(130, 100, kClear);
    const uint32_t light = over ? Rgb(236, 196, 126) : Rgb(206, 164, 98);
    // The handle first: the body hides its lower half.
    c.StrokeCircle(65, 44, 40, 5, Rgb(120, 80, 38));
    c.FillShape(
        4, 26, 126, 100, [](double x, double y) { return std::abs(x - 65) <= 61 - (y - 26) * 0.14; },
        [light](double x, double y) { return Wicker(x, y, light, Rgb(96, 64, 30)); });
    c.FillEllipse(65, 27, 61, 11, Rgb(90, 60, 28));
    c.FillEllipse(65, 28, 55, 7, Rgb(214, 186, 96));
    return c;
}

Canvas BasketCloseUp() {
    Canvas c(600, 460, Rgb(0, 0, 0));
    c.Shade([](double x, double y) { return Wicker(x, y, Rgb(196, 150, 86), Rgb(82, 54, 24)); });
    // The straw lining in the middle, darker toward the rim.
    c.FillShape(
        40, 40, 560, 420, [](double x, double y) { return std::hypot((x - 300) / 250, (y - 230) / 180) < 1; },
        [](double x, double y) {
            const double d = std::hypot((x - 300) / 250, (y - 230) / 180);
            const double strand = ValueNoise(x / 3, y / 22) * 0.6 + ValueNoise(x / 11, y / 4) * 0.4;
            return MixColor(MixColor(Rgb(226, 196, 110), Rgb(150, 116, 50), strand), Rgb(60, 40, 18),
                            d * d * 0.7);
        });
    return c;
}

Canvas Straw(bool over) {
    Canvas c(170, 120, kClear);
    // A heap with loose strands over it.
    c.FillEllipse(85, 62, 70, 44, over ? Rgb(214, 178, 92) : Rgb(184, 146, 66));
    for (int i = 0; i < 340; ++i) {
        const double x = 12 + Hash(i, 1) * 146, y = 14 + Hash(i, 2) * 92;
        if (std::hypot((x - 85) / 74, (y - 60) / 48) > 1) continue;
        const double a = (Hash(i, 3) - 0.5) * 1.4, length = 14 + Hash(i, 4) * 22;
        const uint32_t tone = MixColor(Rgb(150, 112, 44), Rgb(246, 220, 130), Hash(i, 5));
        c.DrawLine({x - std::cos(a) * length / 2, y - std::sin(a) * length / 2},
                   {x + std::cos(a) * length / 2, y + std::sin(a) * length / 2}, 2.2,
                   over ? MixColor(tone, Rgb(255, 255, 255), 0.2) : tone);
    }
    return c;
}

Canvas Coin(bool over, int size) {
    Canvas c(size, size, kClear);
    const double r = size / 2.0;
    c.FillCircle(r, r, r - 1, Rgb(90, 90, 100));
    c.FillCircle(r, r, r - 3, over ? Rgb(236, 236, 244) : Rgb(196, 198, 210));
    c.StrokeCircle(r, r, r * 0.66, std::max(1.5, size / 24.0), Rgb(130, 132, 146));
    c.FillPolygon({{r, r * 0.55}, {r * 1.3, r * 1.35}, {r * 0.7, r * 1.35}}, Rgb(130, 132, 146));
    return c;
}

Canvas Apple(bool over) {
    Canvas c(70, 70, kClear);
    c.FillCircle(35, 40, 27, Rgb(90, 20, 14));
    c.FillCircle(35, 40, 25, over ? Rgb(222, 70, 50) : Rgb(190, 46, 34));
    c.FillEllipse(26, 30, 7, 5, Rgb(236, 140, 120));
    c.DrawLine({35, 16}, {39, 4}, 3, Rgb(80, 52, 22));
    c.FillEllipse(46, 9, 8, 4, Rgb(70, 130, 50));
    return c;
}

// --- the gatehouse.

Canvas GatehouseBackground() {
    Canvas c(1024, 768, Rgb(0, 0, 0));
    StoneWall(c, 0, 0, 1024, 560, 72, 36, Rgb(110, 96, 84), Rgb(52, 44, 38));
    c.FillShape(
        0, 540, 1024, 768, [](double, double) { return true; },
        [](double x, double y) {
            double plank = std::fmod(x + (y - 540) * 0.2, 64);
            uint32_t wood = MixColor(Rgb(70, 46, 26), Rgb(112, 76, 42), ValueNoise(x / 50, y / 5));
            return plank < 2 ? Rgb(30, 20, 12) : wood;
        });
    // A window with daylight and the stair down to the courtyard.
    c.FillRoundRect(160, 120, 120, 180, 58, Rgb(180, 210, 236));
    c.FillRect(216, 120, 8, 180, Rgb(40, 30, 24));
    c.FillRect(380, 560, 280, 100, Rgb(30, 24, 20));
    for (int i = 0; i < 4; ++i)
        c.FillRect(390 + i * 10, 575 + i * 22, 260 - i * 20, 10, Rgb(90, 80, 70));
    // Warm light around the brazier.
    c.Shade([](double x, double y) {
        double d = std::hypot(x - 672, y - 420) / 420;
        return WithAlpha(Rgb(255, 160, 60), d < 1 ? 0.35 * (1 - d) * (1 - d) : 0.0);
    });
    return c;
}

Canvas Brazier(bool over) {
    Canvas c(104, 120, kClear);
    c.DrawLine({30, 60}, {14, 118}, 6, Rgb(50, 46, 44));
    c.DrawLine({74, 60}, {90, 118}, 6, Rgb(50, 46, 44));
    c.FillPolygon({{4, 40}, {100, 40}, {84, 70}, {20, 70}}, over ? Rgb(120, 110, 104) : Rgb(84, 76, 70));
    c.FillEllipse(52, 40, 48, 9, Rgb(60, 30, 20));
    for (int i = 0; i < 5; ++i) {
        double x = 22 + i * 15, h = 22 + 14 * Hash(i, 30);
        c.FillPolygon({{x - 9, 40}, {x, 40 - h}, {x + 9, 40}}, Rgb(255, 150 + i * 15, 40));
        c.FillPolygon({{x - 4, 40}, {x, 40 - h * 0.6}, {x + 4, 40}}, Rgb(255, 236, 160));
    }
    return c;
}

// --- the storeroom behind the gatehouse, a hidden-object scene.

Canvas StoreroomBackground() {
    Canvas c(1024, 768, Rgb(0, 0, 0));
    StoneWall(c, 0, 0, 1024, 520, 80, 40, Rgb(104, 92, 80), Rgb(46, 40, 34));
    c.FillShape(
        0, 500, 1024, 768, [](double, double) { return true; },
        [](double x, double y) {
            double plank = std::fmod(x - (y - 500) * 0.35, 72);
            uint32_t wood = MixColor(Rgb(66, 44, 26), Rgb(104, 72, 40), ValueNoise(x / 60, y / 6));
            return plank < 2 ? Rgb(28, 18, 10) : wood;
        });
    // The doorway back to the gatehouse.
    c.FillRoundRect(30, 150, 140, 370, 60, Rgb(18, 14, 12));
    c.FillRoundRect(44, 166, 112, 354, 50, Rgb(70, 62, 56));
    // Two shelves on brackets.
    for (double y : {200.0, 360.0}) {
        c.FillRect(520, y, 470, 14, Rgb(120, 82, 44));
        c.FillRect(520, y + 14, 470, 4, Rgb(50, 32, 16));
        for (double x : {540.0, 960.0})
            c.FillPolygon({{x, y + 18}, {x + 16, y + 18}, {x, y + 50}}, Rgb(80, 54, 28));
    }
    // Lamp light from the upper right, dark corners.
    c.Shade([](double x, double y) {
        double d = std::hypot(x - 700, y - 260) / 700;
        return WithAlpha(Rgb(255, 190, 110), d < 1 ? 0.3 * (1 - d) * (1 - d) : 0.0);
    });
    c.Shade([](double x, double y) {
        double d = std::hypot((x - 512) / 512, (y - 384) / 384);
        return WithAlpha(Rgb(0, 0, 0), std::clamp((d - 0.8) * 0.8, 0.0, 0.6));
    });
    return c;
}

Canvas Barrel() {
    Canvas c(110, 140, kClear);
    c.FillShape(
        0, 0, 110, 140,
        [](double x, double y) { return std::abs(x - 55) <= 44 + 10 * std::sin(y / 140 * kPi); },
        [](double x, double y) {
            double stave = std::fmod(x, 18);
            uint32_t wood = MixColor(Rgb(100, 64, 32), Rgb(140, 96, 52), ValueNoise(x / 5, y / 30));
            return stave < 2 ? Rgb(50, 30, 14) : wood;
        });
    for (double y : {18.0, 112.0})
        c.FillRect(4, y, 102, 8, Rgb(70, 70, 74));
    return c;
}

Canvas Crate() {
    Canvas c(150, 110, kClear);
    c.FillRect(0, 0, 150, 110, Rgb(124, 92, 56));
    for (double y : {0.0, 36.0, 72.0})
        c.FillRect(0, y, 150, 3, Rgb(62, 42, 22));
    c.DrawLine({6, 6}, {144, 104}, 8, Rgb(96, 68, 38));
    c.StrokeRoundRect(0, 0, 150, 110, 2, 6, Rgb(80, 56, 30));
    return c;
}

Canvas Sacks() {
    Canvas c(130, 110, kClear);
    c.FillEllipse(44, 66, 42, 42, Rgb(176, 150, 104));
    c.FillEllipse(90, 72, 38, 36, Rgb(158, 132, 90));
    c.DrawLine({40, 26}, {50, 20}, 6, Rgb(110, 84, 50));
    c.DrawLine({86, 38}, {96, 32}, 6, Rgb(110, 84, 50));
    return c;
}

Canvas Jug() {
    Canvas c(60, 80, kClear);
    c.FillEllipse(30, 52, 26, 26, Rgb(170, 84, 44));
    c.FillRect(20, 8, 20, 30, Rgb(170, 84, 44));
    c.FillEllipse(30, 8, 13, 5, Rgb(120, 56, 28));
    c.StrokeCircle(48, 30, 10, 4, Rgb(150, 72, 36));
    c.DrawLine({12, 54}, {48, 54}, 3, Rgb(230, 190, 120));
    return c;
}

Canvas Horseshoe() {
    Canvas c(60, 60, kClear);
    c.FillShape(
        0, 0, 60, 60,
        [](double x, double y) {
            double d = std::hypot(x - 30, y - 30);
            return d >= 15 && d <= 27 && !(y > 30 && std::abs(x - 30) < 14);
        },
        Rgb(150, 150, 160));
    for (int i = 0; i < 6; ++i) {
        double a = kPi * (0.1 + 0.16 * i) + kPi;
        c.FillCircle(30 + 21 * std::cos(a), 30 + 21 * std::sin(a) + 2, 2, Rgb(50, 50, 56));
    }
    return c;
}

Canvas Candle() {
    Canvas c(24, 70, kClear);
    c.FillRoundRect(4, 22, 16, 48, 3, Rgb(240, 230, 200));
    c.DrawLine({12, 22}, {12, 16}, 2, kInk);
    c.FillEllipse(12, 10, 5, 9, Rgb(255, 200, 80));
    c.FillEllipse(12, 12, 2.5, 5, Rgb(255, 250, 220));
    return c;
}

Canvas Dagger() {
    Canvas c(90, 30, kClear);
    c.FillPolygon({{30, 10}, {86, 15}, {30, 20}}, Rgb(210, 214, 224));
    c.FillRect(24, 4, 6, 22, kGold);
    c.FillRoundRect(2, 10, 24, 10, 4, Rgb(90, 50, 30));
    return c;
}

Canvas Coin() {
    Canvas c(30, 30, kClear);
    c.FillCircle(15, 15, 14, kGold);
    c.StrokeCircle(15, 15, 11, 2, Rgb(150, 110, 40));
    c.FillCircle(15, 15, 4, kGoldLight);
    return c;
}

// The lookout who answers the captain: a young sailor in a headscarf, mouth behind its own jaw
// piece like the captain's.
Canvas Lookout() {
    Canvas c(180, 220, kClear);
    const uint32_t skin = Rgb(236, 196, 156);
    c.FillRoundRect(28, 150, 124, 70, 20, Rgb(226, 226, 214));
    for (int i = 0; i < 4; ++i)
        c.FillRect(28, 160 + i * 16, 124, 6, Rgb(40, 70, 140));
    c.FillEllipse(90, 110, 48, 58, skin);
    c.FillCircle(42, 112, 9, skin);
    c.FillCircle(138, 112, 9, skin);
    // The headscarf and its knot.
    c.FillShape(
        0, 40, 180, 100,
        [](double x, double y) { return std::hypot((x - 90) / 52, (y - 96) / 50) <= 1 && y < 84; },
        Rgb(196, 44, 40));
    c.FillPolygon({{132, 70}, {166, 62}, {158, 92}}, Rgb(170, 34, 32));
    c.FillCircle(72, 100, 6, Rgb(250, 250, 250));
    c.FillCircle(108, 100, 6, Rgb(250, 250, 250));
    c.FillCircle(73, 99, 3, Rgb(60, 100, 60));
    c.FillCircle(109, 99, 3, Rgb(60, 100, 60));
    c.FillPolygon({{90, 104}, {84, 122}, {96, 122}}, Rgb(214, 170, 130));
    c.FillEllipse(90, 138, 18, 8, Rgb(90, 24, 30));
    return c;
}

Canvas LookoutJaw() {
    Canvas c(76, 40, kClear);
    c.FillRoundRect(8, 0, 60, 22, 10, Rgb(236, 196, 156));
    c.DrawLine({24, 5}, {52, 5}, 3, Rgb(170, 96, 84));
    return c;
}

// --- the storeroom's box, jar and lamp.

// A sewing box with its lid shut over the thimble, or thrown back so that the thimble shows in
// its open mouth (the open picture is clear there, so a click reaches the thimble).
Canvas SewingBox(bool opened, bool over) {
    Canvas c(110, 80, kClear);
    const uint32_t wood = over ? Rgb(168, 98, 60) : Rgb(140, 78, 46), dark = Rgb(84, 44, 24);
    c.FillRoundRect(5, 44, 100, 36, 4, wood);
    c.DrawLine({5, 46}, {105, 46}, 3, dark);
    c.FillCircle(55, 62, 5, kGold);
    if (opened) {
        c.FillRoundRect(8, 0, 94, 12, 4, dark);
        c.FillRoundRect(2, 8, 10, 40, 3, wood);
        c.FillRoundRect(98, 8, 10, 40, 3, wood);
    } else {
        c.FillRoundRect(0, 14, 110, 34, 10, wood);
        c.StrokeRoundRect(0, 14, 110, 34, 10, 2, dark);
        c.FillRect(46, 28, 18, 6, kGold);
    }
    return c;
}

Canvas Thimble() {
    Canvas c(28, 28, kClear);
    c.FillPolygon({{5, 26}, {23, 26}, {20, 6}, {8, 6}}, Rgb(200, 204, 214));
    c.FillEllipse(14, 6, 6, 4, Rgb(220, 224, 232));
    for (int y = 10; y < 24; y += 4)
        for (int x = 9; x < 21; x += 4)
            c.FillCircle(x, y, 1, Rgb(120, 124, 136));
    c.FillRect(4, 22, 20, 4, Rgb(150, 154, 166));
    return c;
}

// A clay jar sealed with a cloth, or open with the cloth gone.
Canvas SaffronJar(bool opened, bool over) {
    Canvas c(70, 90, kClear);
    const uint32_t clay = over ? Rgb(222, 150, 70) : Rgb(200, 128, 56);
    c.FillEllipse(35, 56, 32, 33, clay);
    c.FillRect(20, 10, 30, 24, clay);
    c.DrawLine({8, 60}, {62, 60}, 3, Rgb(240, 200, 90));
    if (opened) {
        c.FillEllipse(35, 12, 15, 5, Rgb(60, 30, 14));
    } else {
        c.FillEllipse(35, 10, 20, 9, Rgb(214, 196, 150));
        c.DrawLine({16, 18}, {54, 18}, 3, Rgb(130, 70, 40));
    }
    return c;
}

Canvas AmberBead() {
    Canvas c(26, 26, kClear);
    c.FillCircle(13, 13, 12, Rgb(196, 110, 20));
    c.FillCircle(13, 13, 9, Rgb(236, 160, 40));
    c.FillCircle(9, 9, 3, Rgb(255, 230, 170));
    return c;
}

Canvas OilFlask(bool over) {
    Canvas c(40, 70, kClear);
    const uint32_t glass = over ? Rgb(120, 170, 110) : Rgb(90, 140, 84);
    c.FillEllipse(20, 48, 18, 21, glass);
    c.FillRect(14, 10, 12, 24, glass);
    c.FillRect(12, 2, 16, 8, Rgb(130, 90, 50));
    c.FillEllipse(20, 54, 13, 10, Rgb(214, 180, 60));
    return c;
}

// An oil lamp, dry, or lit with a flame above its spout (the lit one is taller by the flame).
Canvas Lamp(bool lit, bool over) {
    Canvas c(100, lit ? 90 : 60, kClear);
    const int top = lit ? 30 : 0;
    const uint32_t brass = over ? Rgb(226, 186, 96) : kGold;
    c.FillEllipse(46, top + 36, 40, 18, brass);
    c.FillPolygon({{70, top + 30.0}, {98, top + 22.0}, {96, top + 30.0}, {74, top + 42.0}}, brass);
    c.StrokeCircle(10, top + 36, 10, 4, brass);
    c.FillRect(30, top + 50, 32, 8, Rgb(150, 110, 40));
    if (lit) {
        c.FillEllipse(94, 18, 7, 16, Rgb(255, 190, 60));
        c.FillEllipse(94, 22, 3, 8, Rgb(255, 250, 220));
    }
    return c;
}

// --- HUD pieces of the walking and hidden-object scenes.

// `height` tall; the hidden-object panel stands higher than the HUD so that the list has a back.
Canvas HudBack(uint32_t tint, int height = 110) {
    Canvas c(1024, height, kClear);
    c.FillShape(
        0, 0, 1024, height,
        [](double x, double y) {
            double top = 30 + 20 * std::pow((x - 512) / 512, 2);
            return y >= top;
        },
        [tint, height](double, double y) { return MixColor(tint, Rgb(8, 8, 14), y / height); });
    for (int x = 0; x < 1024; ++x) {
        double top = 30 + 20 * std::pow((x - 512) / 512.0, 2);
        c.FillRect(x, top, 1, 2.5, kGold);
    }
    return c;
}

// The walking scenes' HUD back: two plinths in the bottom corners under the task scroll and the
// hint button, clear between them. The walking scene counts its pixels as HUD that is not the
// toolbar's strip, so the toolbar between the plinths is the only part that calls it up.
Canvas HudCorners(uint32_t tint) {
    const int height = 110, inner = 150, top = 22, radius = 18;
    Canvas c(1024, height, kClear);
    // Distance inside the left plinth's rounded top-right corner; the right one is its mirror.
    auto inside = [=](double x, double y) {
        const double u = x < 512 ? x : 1024 - x;
        if (u >= inner || y < top) return false;
        const double cx = inner - radius, cy = top + radius;
        return !(u > cx && y < cy && std::hypot(u - cx, y - cy) > radius);
    };
    c.FillShape(0, 0, 1024, height, inside,
                [tint](double, double y) { return MixColor(tint, Rgb(8, 8, 14), y / height); });
    // A gold rim along the plinths' tops and inner sides.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 1024; ++x) {
            if (!inside(x + 0.5, y + 0.5)) continue;
            bool edge = false;
            for (auto [dx, dy] : {std::pair{-2.5, 0.0}, {2.5, 0.0}, {0.0, -2.5}, {1.8, -1.8}, {-1.8, -1.8}})
                edge = edge || !inside(x + 0.5 + dx, y + 0.5 + dy);
            if (edge) c.set(x, y, kGold);
        }
    return c;
}

// The task-list button takes no clicks in its top and right 25 pixels, so the scroll stays
// clear of them.
Canvas Scroll(bool over) {
    Canvas c(120, 100, kClear);
    uint32_t paper = over ? Rgb(252, 238, 200) : Rgb(232, 214, 170);
    c.FillRoundRect(14, 34, 68, 54, 6, paper);
    c.FillRoundRect(6, 28, 84, 13, 6, Rgb(170, 130, 80));
    c.FillRoundRect(6, 85, 84, 13, 6, Rgb(170, 130, 80));
    for (int i = 0; i < 4; ++i)
        c.DrawLine({24, 49.0 + i * 9}, {72, 49.0 + i * 9}, 2, Argb(160, 90, 70, 50));
    return c;
}

// The hint's corner: the button sits in the screen's corner, its middle 55 pixels from either edge;
// the charge ring round it, the frame over the ring and the glow of a charged hint all centre there.
constexpr double kHintMiddle = 55.0;
// The hint's light, as its comet and the highlights it lays on things.
constexpr uint32_t kHintViolet = Rgb(196, 40, 200);
constexpr uint32_t kHintWhite = Rgb(255, 250, 228);
// The charge ring lies between these radii round the button's middle.
constexpr double kChargeInner = 57.0, kChargeOuter = 73.0;

// The hint button: a dark orb with a glowing question mark and the word under it, which says what
// it is wherever it is drawn, alone in a close-up as in the corner frame.
Canvas HintButton(bool over) {
    const int size = 110;
    Canvas c(size, size, kClear);
    const double m = size / 2.0;
    c.FillCircle(m, m, m - 1, kInk);
    c.FillShape(
        0, 0, size, size, [=](double x, double y) { return std::hypot(x - m, y - m) <= m - 4; },
        [=](double x, double y) {
            const uint32_t rim = over ? Rgb(70, 30, 96) : Rgb(44, 18, 64);
            return MixColor(over ? Rgb(150, 70, 170) : Rgb(112, 44, 136), rim,
                            std::hypot(x - m, y - m * 0.8) / (m * 0.95));
        });
    Canvas glow = SoftDot(84, over ? kHintWhite : Rgb(236, 170, 255), 1.6);
    c.Draw(glow, static_cast<int>(m) - 42, static_cast<int>(m) - 50);
    GlyphRenderer mark(SerifBoldFont(), 62);
    mark.DrawTextCentered(c, static_cast<int>(m) + 2, 74, "?", WithAlpha(kInk, 0.8));
    mark.DrawTextCentered(c, static_cast<int>(m), 72, "?", over ? Rgb(255, 255, 255) : kHintWhite);
    GlyphRenderer word(SerifBoldFont(), 16);
    word.DrawTextCentered(c, static_cast<int>(m) + 1, 96, "HINT", kInk);
    word.DrawTextCentered(c, static_cast<int>(m), 95, "HINT", kGoldLight);
    c.StrokeCircle(m, m, m - 3, 3, kGold);
    return c;
}

// The HUD's corner plinths and hint button as the tree holds them; the search's HUD is measured on
// the same pictures.
Canvas HudCornersPicture() {
    return HudCorners(Rgb(40, 52, 86));
}

Canvas HintButtonPicture(bool over) {
    return HintButton(over);
}

// The charge of the hint: a ring round the button that fills as the hint recharges (the game cuts
// it into sectors) and stands whole when the hint is ready. It is drawn 94 pixels up and left of
// the button's middle, so its middle is the button's.
Canvas HintCharge() {
    const int size = 188;
    Canvas c(size, size, kClear);
    const double m = size / 2.0;
    c.FillShape(
        0, 0, size, size,
        [=](double x, double y) {
            const double d = std::hypot(x - m, y - m);
            return d >= kChargeInner && d <= kChargeOuter;
        },
        [=](double x, double y) {
            const double d = (std::hypot(x - m, y - m) - kChargeInner) / (kChargeOuter - kChargeInner);
            return MixColor(kHintWhite, kHintViolet, std::abs(d - 0.4) * 1.6);
        });
    return c;
}

// The frame over the corner: a bronze rim either side of the charge ring, dark between them where
// the ring is not yet filled, clear over the button itself.
Canvas HintFrame() {
    const int size = 150;
    Canvas c(size, size, kClear);
    const double m = size - kHintMiddle;
    c.StrokeCircle(m, m, kChargeOuter + 5, 6, kInk);
    c.StrokeCircle(m, m, kChargeOuter + 4, 4, kGold);
    c.StrokeCircle(m, m, kChargeInner + 1, 3, kGold);
    return c;
}

// The glow that breathes over a charged hint button, round its middle (drawn 72 and 48 pixels up
// and left of it).
Canvas HintReadyGlow() {
    Canvas c(144, 96, kClear);
    Canvas halo = SoftDot(96, Rgb(255, 230, 255), 1.2);
    c.Draw(halo, 24, 0);
    return c;
}

Canvas SkipButton() {
    Canvas c(140, 40, kClear);
    c.FillRoundRect(0, 0, 140, 40, 12, kInk);
    c.FillRoundRectGradient(2, 2, 136, 36, 10, Rgb(156, 104, 48), Rgb(94, 56, 22));
    c.StrokeRoundRect(2, 2, 136, 36, 10, 1.5, kGold);
    return c;
}

Canvas CaptionBack() {
    Canvas c(1024, 100, kClear);
    c.Shade([](double, double y) { return Argb(static_cast<int>(170 + 60 * y / 100), 6, 6, 10); });
    return c;
}

// The first walking scene's tutorial overlay: dark panels where the scene writes its nine texts
// and arrows to the HUD parts they explain. The scene fixes the boxes and centres each text in its
// box with the tutorial font, so every panel is cut to its own text's lines and no wider: the
// panels then stand clear of one another and of the menu tab below the last one.
Canvas Tutorial() {
    Canvas c(1024, 768, kClear);
    c.FillRect(0, 0, 1024, 768, Argb(90, 0, 0, 0));
    struct Box {
        int textId, x, y, w;
    };
    const Box boxes[] = {{4500, 495, 245, 130}, {4501, 525, 395, 130}, {4502, 730, 430, 120},
                         {4503, 625, 138, 130}, {4504, 775, 180, 230}, {4505, 48, 267, 285},
                         {4506, 730, 555, 270}, {4507, 320, 580, 320}, {4508, 67, 595, 170}};
    const GlyphRenderer face(SansFont(), 16);
    const int lineHeight = face.ascent() + face.descent();
    const uint32_t panel = Argb(225, 10, 12, 24);
    for (const Box& b : boxes) {
        const std::vector<std::string> lines = WrapWords(face, GameText(b.textId), b.w);
        int widest = 0;
        for (const std::string& line : lines)
            widest = std::max(widest, face.MeasureText(line));
        const double cx = b.x + b.w / 2.0, w = widest + 20, h = lines.size() * lineHeight + 12;
        c.FillRoundRect(cx - w / 2, b.y - 6, w, h, 8, panel);
        c.StrokeRoundRect(cx - w / 2, b.y - 6, w, h, 8, 1.5, WithAlpha(kGold, 0.8));
    }
    // The pulsing "click to begin" line at the top, centred on the screen, whatever lies behind.
    c.FillRoundRect(332, 3, 360, 34, 12, panel);
    c.StrokeRoundRect(332, 3, 360, 34, 12, 1.5, WithAlpha(kGold, 0.8));
    // Arrows to the task scroll (down the left edge, clear of the menu text), the toolbar's strip
    // and the hint button.
    const Point arrows[][2] = {{{60, 300}, {40, 680}}, {{400, 630}, {400, 740}}, {{880, 612}, {940, 690}}};
    for (const auto& a : arrows) {
        c.DrawLine(a[0], a[1], 4, kGoldLight);
        double ang = std::atan2(a[1].y - a[0].y, a[1].x - a[0].x);
        c.FillPolygon({a[1],
                       {a[1].x - 16 * std::cos(ang - 0.5), a[1].y - 16 * std::sin(ang - 0.5)},
                       {a[1].x - 16 * std::cos(ang + 0.5), a[1].y - 16 * std::sin(ang + 0.5)}},
                      kGoldLight);
    }
    return c;
}

Canvas ShardIcon(bool flipped) {
    Canvas c(80, 80, kClear);
    std::vector<Point> p = {{8, 26}, {50, 10}, {74, 32}, {62, 70}, {20, 64}};
    if (flipped)
        for (Point& q : p)
            q.x = 80 - q.x;
    c.FillPolygon(p, Rgb(190, 104, 60));
    c.DrawLine({16, 38}, {64, 36}, 5, Rgb(40, 24, 14));
    c.DrawLine({20, 50}, {60, 48}, 2, Rgb(230, 170, 110));
    return c;
}

// --- more-games thumbnails.

Canvas Thumbnail(const char* title, uint32_t top, uint32_t bottom, bool over) {
    Canvas c(260, 200, kClear);
    c.FillRoundRect(0, 0, 260, 200, 12, kInk);
    c.FillRoundRectGradient(3, 3, 254, 194, 10, top, bottom);
    Hills(c, 150, 30, 30, 0.7, MixColor(bottom, Rgb(0, 0, 0), 0.4));
    // The hills run to the picture's edge; cut the rounded corners out again.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 260; ++x) {
            double dx = std::max({0.0, 12.0 - x, x - 247.0}), dy = std::max({0.0, 12.0 - y, y - 187.0});
            if (std::hypot(dx, dy) > 12) c.set(x, y, kClear);
        }
    c.StrokeRoundRect(3, 3, 254, 194, 10, over ? 4 : 2, over ? kGoldLight : kGold);
    GlyphRenderer face(SerifBoldFont(), 26);
    face.DrawTextCentered(c, 130, 60, title, kGoldLight);
    return c;
}

} // namespace

Canvas HintChargePicture() {
    return HintCharge();
}

Canvas SearchHudPieces() {
    constexpr int kW = 1024, kH = 768;
    Canvas screen(kW, kH, kClear);
    auto foot = [&](const Canvas& piece, int x, int lift) {
        screen.Draw(piece, x, kH - piece.height() + lift);
    };
    // As the hidden-object board lays them: the plinths one row low, the scroll on the bottom edge,
    // then the buttons and the helmet over the corners.
    foot(HudCornersPicture(), 0, 1);
    foot(Scroll(false), 0, 0);
    screen.Draw(HudMenuTabOutline(), 10, 635);
    const Canvas hint = HintButtonPicture(false);
    foot(hint, kW - hint.width(), 0);
    screen.Draw(HintChargePicture(), 875, 619);
    const Canvas helmet = HintFrame();
    foot(helmet, kW - helmet.width(), 0);
    return screen;
}

void WriteSceneImages(ContentWriter& out) {
    // What a particle object shows when its emitter is missing: nothing.
    out.WritePng("images/ps.png", Canvas(16, 16, kClear));

    out.WriteJpeg("images/main_menu/background.jpg", MenuBackground(), 85);
    out.WritePng("images/main_menu/title.png", Title());
    out.WriteJpeg("images/load_screen/background.jpg", LoadBackground(), 85);
    out.WriteJpeg("images/demo/opening/sea.jpg", SeaBackground(), 85);
    out.WritePng("images/demo/opening/ship.png", Ship());
    out.WritePng("images/demo/opening/island.png", Island());
    out.WritePng("images/demo/opening/captain.png", Captain());
    out.WritePng("images/demo/opening/captain_jaw.png", CaptainJaw());

    const std::string court = "images/demo/courtyard/";
    out.WriteJpeg(court + "background.jpg", CourtyardBackground(), 85);
    out.WritePng(court + "gate.png", Gate(false));
    out.WritePng(court + "gate_over.png", Gate(true));
    out.WritePng(court + "gate_glow.png", GateGlow());
    out.WritePng(court + "well.png", Well(false));
    out.WritePng(court + "well_over.png", Well(true));
    out.WritePng(court + "chest.png", Chest(false));
    out.WritePng(court + "chest_over.png", Chest(true));
    out.WritePng(court + "flag.png", Flag());
    // Scene objects take the image's rows as the cells across.
    out.Write(court + "flag.xml",
              XmlDeclaration() + "<image rows=\"4\" cols=\"1\" frame_delay=\"0.15\" />\n");
    out.WritePng(court + "lantern.png", Lantern());
    out.WritePng(court + "key.png", Key(false));
    out.WritePng(court + "key_over.png", Key(true));
    out.WritePng(court + "amphora_shard_2.png", Shard(false, false));
    out.WritePng(court + "amphora_shard_2_over.png", Shard(false, true));
    out.WritePng(court + "basket.png", Basket(false));
    out.WritePng(court + "basket_over.png", Basket(true));
    const std::string basket = "images/demo/courtyard/basket_close_up/";
    out.WriteJpeg(basket + "background.jpg", BasketCloseUp(), 85);
    out.WritePng(basket + "straw.png", Straw(false));
    out.WritePng(basket + "straw_over.png", Straw(true));
    out.WritePng(basket + "silver_coin.png", Coin(false, 48));
    out.WritePng(basket + "silver_coin_over.png", Coin(true, 48));
    out.WritePng(basket + "apple_move.png", Apple(false));
    out.WritePng(basket + "apple_move_over.png", Apple(true));

    const std::string gate = "images/demo/gatehouse/";
    out.WriteJpeg(gate + "background.jpg", GatehouseBackground(), 85);
    out.WritePng(gate + "brazier.png", Brazier(false));
    out.WritePng(gate + "brazier_over.png", Brazier(true));
    out.WritePng(gate + "amphora_shard_1.png", Shard(true, false));
    out.WritePng(gate + "amphora_shard_1_over.png", Shard(true, true));

    // The storeroom's door is made like the courtyard's gate.
    out.WritePng(gate + "storeroom_door.png", Gate(false));
    out.WritePng(gate + "storeroom_door_over.png", Gate(true));

    const std::string store = "images/demo/storeroom/";
    out.WriteJpeg(store + "background.jpg", StoreroomBackground(), 85);
    out.WritePng(store + "barrel.png", Barrel());
    out.WritePng(store + "crate.png", Crate());
    out.WritePng(store + "sacks.png", Sacks());
    out.WritePng(store + "jug.png", Jug());
    out.WritePng(store + "horseshoe.png", Horseshoe());
    // Two candles of one line: each object is named after its own file.
    out.WritePng(store + "candle_1.png", Candle());
    out.WritePng(store + "candle_2.png", Candle());
    out.WritePng(store + "dagger.png", Dagger());
    out.WritePng(store + "coin.png", Coin());

    // The demo play's additions: the lookout in the start cut scene, and the storeroom's covered,
    // contained and combined objects.
    out.WritePng("images/demo/opening/lookout.png", Lookout());
    out.WritePng("images/demo/opening/lookout_jaw.png", LookoutJaw());
    out.WritePng(store + "sewing_box.png", SewingBox(false, false));
    out.WritePng(store + "sewing_box_over.png", SewingBox(false, true));
    out.WritePng(store + "sewing_box_opened.png", SewingBox(true, false));
    out.WritePng(store + "sewing_box_opened_over.png", SewingBox(true, true));
    out.WritePng(store + "thimble.png", Thimble());
    out.WritePng(store + "saffron_jar.png", SaffronJar(false, false));
    out.WritePng(store + "saffron_jar_over.png", SaffronJar(false, true));
    out.WritePng(store + "saffron_jar_open.png", SaffronJar(true, false));
    out.WritePng(store + "amber_bead.png", AmberBead());
    out.WritePng(store + "oil_flask.png", OilFlask(false));
    out.WritePng(store + "oil_flask_over.png", OilFlask(true));
    out.WritePng(store + "dry_lamp.png", Lamp(false, false));
    out.WritePng(store + "dry_lamp_over.png", Lamp(false, true));
    out.WritePng(store + "lit_lamp.png", Lamp(true, false));

    // The path is the walking scene's own, whatever the level.
    out.WritePng("images/ep_1/troy_day/tutorial.png", Tutorial());
    out.WritePng("images/interface/items_icons/amphora_shard_1.png", ShardIcon(true));
    out.WritePng("images/interface/items_icons/amphora_shard_2.png", ShardIcon(false));
    // Within 36 pixels of its middle, as every toolbar icon.
    out.WritePng("images/interface/items_icons/silver_coin.png", Coin(false, 72));

    const std::string hud = "images/interface/hud/";
    out.WritePng(hud + "hud_back.png", HudCornersPicture());
    out.WritePng(hud + "hud_back_hiddenobjscenes_panel.png", HudBack(Rgb(64, 44, 30), 170));
    out.WritePng(hud + "button_hint.png", HintButtonPicture(false));
    out.WritePng(hud + "button_hint_over.png", HintButtonPicture(true));
    out.WritePng(hud + "scroll.png", Scroll(false));
    out.WritePng(hud + "scroll_over.png", Scroll(true));
    out.WritePng(hud + "helmet.png", HintFrame());
    out.WritePng(hud + "hint_reloading.png", HintCharge());
    out.WritePng(hud + "gorgone_ayes.png", HintReadyGlow());
    out.WritePng("images/interface/cut_scenes/button_skip.png", SkipButton());
    out.WritePng("images/interface/cut_scenes/item_back.png", CaptionBack());
    out.WritePng("images/interface/cut_scenes/compass.png", Compass());

    const std::string more = "images/interface/more_games/";
    out.WritePng(more + "game_1.png", Thumbnail("Lantern Isles", Rgb(60, 100, 150), Rgb(20, 40, 70), false));
    out.WritePng(more + "game_1_over.png",
                 Thumbnail("Lantern Isles", Rgb(60, 100, 150), Rgb(20, 40, 70), true));
    out.WritePng(more + "game_2.png", Thumbnail("Copper Valley", Rgb(150, 100, 50), Rgb(70, 40, 20), false));
    out.WritePng(more + "game_2_over.png",
                 Thumbnail("Copper Valley", Rgb(150, 100, 50), Rgb(70, 40, 20), true));

    const std::string textures = "particles/textures/";
    out.WritePng(textures + "spark.png", SoftDot(32, Rgb(255, 255, 255), 2.2));
    out.WritePng(textures + "glow.png", SoftDot(64, Rgb(255, 255, 255), 1.4));
    // Solid almost to its edge: where the comet's particles overlap, their colour shows, not a haze.
    out.WritePng(textures + "comet.png", SoftDot(32, Rgb(255, 255, 255), 0.35));
    Canvas ring(64, 64, kClear);
    ring.StrokeCircle(32, 32, 28, 4, WithAlpha(Rgb(255, 255, 255), 0.9));
    out.WritePng(textures + "ring.png", ring);
}

} // namespace contentgen
