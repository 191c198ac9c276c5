// The fishing of the second episode: a river seen from its bank, a rod planted at the bottom of the
// screen whose mesh bends from slack to fully bent, a red and white float whose cells sink it in
// the water, and the three fish that lie on the bank once caught. The reel clicks in a loop, the
// line snaps with a crack.
#include "tools/content/MinigamesEp12.h"

#include "tools/content/GlyphRenderer.h"
#include "tools/content/SoundMaker.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace contentgen {

namespace {

const char kFishingLevel[] = "data/levels/ep_2/fishing_mini_game/fishing_mini_game.xml";
const char kFishingImages[] = "images/ep_2/fishing_mini_game/";
const char kRiverside[] = "data/levels/ep_2/riverside/riverside.xml";
const char kRodAnimations[] = "data/animations/ep_2/riverside/";
const char kSounds[] = "sounds/ep_2/fishing_minigame/";
// The rod's picture and where its centre stands; the mesh is given from that centre.
constexpr int kRodW = 40, kRodH = 480;
constexpr int kRodX = 516, kRodY = 250;
constexpr int kFloatW = 40, kFloatH = 64, kFloatCells = 6;
constexpr int kFishW = 100, kFishH = 44;
const int kFishX[3] = {60, 180, 300};
constexpr int kFishY = 640;
// The strain gauge's inside, as the board fills it.
constexpr int kStrainGaugeX = 46, kStrainGaugeY = 250, kStrainGaugeW = 32, kStrainGaugeH = 296;
// The riverside's firewood shows on the bank behind the rod too: the six sticks lie about until
// they are taken at the riverside, then lie laid in the fireplace, which burns once it is lit.
struct BankThing {
    const char* name;
    int x, y, w, h;
};
const BankThing kWoods[6] = {{"woods_1", 640, 600, 80, 36}, {"woods_2", 930, 560, 80, 36},
                             {"woods_3", 700, 690, 80, 36}, {"woods_4", 940, 650, 70, 36},
                             {"woods_5", 420, 700, 80, 36}, {"woods_6", 620, 560, 70, 36}};
const BankThing kLaidWoods[6] = {
    {"woods_1_on_right_place", 790, 660, 50, 28}, {"woods_2_on_right_place", 835, 662, 50, 28},
    {"woods_3_on_right_place", 880, 660, 50, 28}, {"woods_4_on_right_place", 810, 640, 50, 28},
    {"woods_5_on_right_place", 855, 642, 50, 28}, {"woods_6_on_right_place", 832, 622, 50, 28}};
const BankThing kFireplaceFire = {"fireplace_fire", 800, 570, 120, 110};

Canvas RiverBank() {
    Canvas c(1024, 768, 0);
    c.Shade([](double x, double y) {
        if (y < 120) return MixColor(Rgb(150, 195, 235), Rgb(210, 228, 240), y / 120);
        if (y < 190) {
            const double leaves = 0.5 + 0.5 * std::sin(x / 13.0 + std::sin(y / 9.0) * 3);
            return MixColor(Rgb(40, 80, 40), Rgb(70, 120, 60), leaves);
        }
        if (y < 590) {
            const double wave = 0.5 + 0.3 * std::sin(x / 40.0 + y / 6.0) + 0.2 * std::sin(y / 3.0);
            return MixColor(Rgb(40, 90, 120), Rgb(70, 130, 160), wave * (0.6 + 0.4 * (y - 190) / 400));
        }
        const double grass = 0.5 + 0.25 * std::sin(x / 7.0 + y / 3.0) + 0.25 * std::sin(y / 11.0);
        return MixColor(Rgb(80, 120, 50), Rgb(120, 160, 70), grass);
    });
    c.FillRect(0, 586, 1024, 6, Rgb(90, 70, 40));
    // The line's strain gauge, which the board fills from the bottom while a fish is reeled in.
    c.FillRoundRect(kStrainGaugeX - 26, kStrainGaugeY - 40, kStrainGaugeW + 52, kStrainGaugeH + 52, 10,
                    Argb(220, 20, 14, 8));
    c.FillRect(kStrainGaugeX - 2, kStrainGaugeY - 2, kStrainGaugeW + 4, kStrainGaugeH + 4, kGold);
    c.FillRect(kStrainGaugeX, kStrainGaugeY, kStrainGaugeW, kStrainGaugeH, Rgb(16, 12, 8));
    for (int i = 1; i < 5; ++i)
        c.FillRect(kStrainGaugeX + kStrainGaugeW + 2, kStrainGaugeY + i * kStrainGaugeH / 5.0 - 1, 8, 2,
                   kGold);
    GlyphRenderer gauge(SansBoldFont(), 14);
    gauge.DrawTextCentered(c, kStrainGaugeX + kStrainGaugeW / 2, kStrainGaugeY - 16, "STRAIN", kGoldLight);
    GlyphRenderer face(SerifBoldFont(), 26);
    DrawTextOnPlate(c, face, 512, 146, "Catch three fish", kGoldLight, kTitlePlate);
    GlyphRenderer note(SerifFont(), 17);
    DrawTextOnPlate(c, note, 512, 178, "Click when the float dips, then hold and let go in turns to reel in",
                    kGoldLight, kTitlePlate);
    return c;
}

// The rod upright: cork handle with the reel at the butt, a blank that thins to the tip, guides.
Canvas Rod() {
    Canvas c(kRodW, kRodH, kClear);
    for (int y = 0; y < kRodH; ++y) {
        const double half = 2 + 8.0 * y / kRodH;
        c.FillRect(kRodW / 2.0 - half, y, 2 * half, 1, y > 360 ? Rgb(190, 150, 100) : Rgb(60, 50, 40));
    }
    for (int y : {40, 120, 200, 280})
        c.StrokeCircle(kRodW / 2.0, y, 4, 1.5, Rgb(200, 200, 210));
    c.FillCircle(kRodW / 2.0, 340, 14, Rgb(150, 150, 160));
    c.FillCircle(kRodW / 2.0, 340, 5, Rgb(60, 60, 70));
    return c;
}

// The float sinking, one cell per step: a red cap over a white body, lower in the water each time.
Canvas FloatCells() {
    constexpr int kWater = 40;
    Canvas c(kFloatW * kFloatCells, kFloatH, kClear);
    for (int i = 0; i < kFloatCells; ++i) {
        const double x = kFloatW * i + kFloatW / 2.0, sink = i * 8.0;
        c.FillEllipse(x, 16 + sink, 9, 10, Rgb(220, 40, 30));
        c.FillEllipse(x, 30 + sink, 9, 8, Rgb(245, 245, 240));
        c.FillRect(x - 1, 2 + sink, 2, 6, kInk);
        // What lies under the water line is not seen.
        for (int y = kWater; y < kFloatH; ++y)
            for (int px = kFloatW * i; px < kFloatW * (i + 1); ++px)
                c.set(px, y, kClear);
        c.FillRect(x - 18, kWater, 36, 3, Argb(200, 200, 230, 250));
        if (i > 0) c.StrokeCircle(x, kWater + 4, 6.0 + i * 2, 1.5, Argb(160, 220, 240, 255));
    }
    return c;
}

// A stick of firewood: bark with a pale cut end showing its rings.
Canvas Stick(int w, int h) {
    Canvas c(w, h, kClear);
    c.FillEllipse(w / 2.0, h / 2.0, w / 2.0 - 1, h / 2.0 - 2, kInk);
    c.FillEllipse(w / 2.0, h / 2.0, w / 2.0 - 3, h / 2.0 - 4, Rgb(120, 80, 45));
    // Furrows of the bark along the stick.
    for (double y : {h * 0.38, h * 0.62})
        c.FillRect(8, y, w - h / 1.5 - 10, 1.5, Rgb(84, 54, 30));
    c.FillEllipse(w - h / 3.0 - 2, h / 2.0, h / 3.0, h / 2.0 - 5, Rgb(220, 190, 140));
    c.StrokeCircle(w - h / 3.0 - 2, h / 2.0, h / 6.0, 1, Rgb(176, 136, 88));
    return c;
}

// Flames over glowing embers.
Canvas Flames(int w, int h) {
    Canvas c(w, h, kClear);
    c.FillEllipse(w / 2.0, h - 14, w / 2.0 - 4, 12, Rgb(200, 60, 20));
    c.FillPolygon({{8, h - 14.0}, {w / 2.0, 4}, {w - 8.0, h - 14.0}}, Rgb(240, 120, 20));
    c.FillPolygon({{w / 4.0, h - 14.0}, {w / 2.0, h / 3.0}, {w * 0.75, h - 14.0}}, Rgb(255, 210, 60));
    GlyphRenderer face(SansBoldFont(), 12);
    face.DrawTextCentered(c, w / 2.0, h - 22, "FIRE", kInk);
    return c;
}

Canvas Fish(int n) {
    Canvas c(kFishW, kFishH, kClear);
    const uint32_t scales = n == 1 ? Rgb(120, 140, 150) : n == 2 ? Rgb(150, 130, 90) : Rgb(110, 150, 120);
    c.FillEllipse(44, 22, 40, 17, kInk);
    c.FillEllipse(44, 22, 38, 15, scales);
    c.FillPolygon({{80, 22}, {99, 6}, {99, 38}}, kInk);
    c.FillPolygon({{82, 22}, {97, 9}, {97, 35}}, scales);
    c.FillCircle(18, 18, 4, kInk);
    c.FillCircle(18, 18, 1.5, Rgb(255, 255, 255));
    GlyphRenderer face(SansBoldFont(), 11);
    face.DrawTextCentered(c, 46, 27, "FISH", kInk);
    return c;
}

// A point of the rod's mesh, from the rod's centre, in screen fractions.
std::string MeshPoint(double x, double y) {
    char line[64];
    std::snprintf(line, sizeof line, "%.5f %.5f\n", x / 1024.0, y / 768.0);
    return line;
}

// The rod as three triangles, the tip first (the line hangs from vertex 0, the first triangle's
// last corner): the tip and the middle bend by `bend` (0 straight, 1 fully bent) and the tip is
// swung by `swing` pixels.
std::string RodMesh(double bend, double swing) {
    const double butt[2] = {0, 250};
    const double tip[2] = {40 + 60 * bend + swing, -230 + 100 * bend + std::fabs(swing) * 0.2};
    const double mid[2] = {20 + 25 * bend + swing * 0.4, 10 + 25 * bend};
    // Across the rod: the normal of its line from the butt to the tip.
    const double dx = tip[0] - butt[0], dy = tip[1] - butt[1], len = std::hypot(dx, dy);
    const double nx = -dy / len, ny = dx / len;
    auto side = [&](const double p[2], double half, int s) { return MeshPoint(p[0] + nx * half * s, p[1] + ny * half * s); };
    std::string out;
    out += side(mid, 6, -1) + side(mid, 6, 1) + MeshPoint(tip[0], tip[1]);
    out += side(butt, 10, -1) + side(butt, 10, 1) + side(mid, 6, -1);
    out += side(butt, 10, 1) + side(mid, 6, 1) + side(mid, 6, -1);
    return out;
}

std::string RodAnimation(const std::vector<std::pair<double, double>>& poses, int fps) {
    std::string out = std::to_string(poses.size() - 1) + "\n" + std::to_string(fps) + "\n";
    for (size_t i = 0; i < poses.size(); ++i)
        out += "0 0 0 1 1 1\n";
    out += "3\n";
    out += "0 0.5\n1 0.5\n0.5 0\n";
    out += "0 1\n1 1\n0 0.5\n";
    out += "1 1\n1 0.5\n0 0.5\n";
    for (const auto& [bend, swing] : poses)
        out += RodMesh(bend, swing);
    return out;
}

// The float's slow drift on the water: a small loop of a few pixels.
std::string FloatDrift() {
    std::string out = "24\n6\n";
    for (int i = 0; i <= 24; ++i) {
        const double a = i * 2 * kPi / 24;
        char line[96];
        std::snprintf(line, sizeof line, "%.5f %.5f 0 1 1 1\n", 4 * std::cos(a) / 1024.0, 3 * std::sin(a) / 768.0);
        out += line;
    }
    return out;
}

// The reel's ratchet: quick clicks, looped.
SoundBuffer Reel() {
    SoundBuffer sound;
    const int n = sound.rate / 2;
    sound.samples.resize(n);
    for (int i = 0; i < n; ++i) {
        const int within = i % (sound.rate / 25);
        const double env = std::exp(-within / 60.0);
        sound.samples[i] = static_cast<float>(0.4 * env * std::sin(i * 2 * kPi * 2400 / sound.rate));
    }
    return sound;
}

SoundBuffer Snap() {
    SoundBuffer sound;
    const int n = sound.rate / 5;
    sound.samples.resize(n);
    uint32_t noise = 12345;
    for (int i = 0; i < n; ++i) {
        noise = noise * 1103515245u + 12345u;
        const double white = static_cast<double>((noise >> 16) & 0x7FFF) / 16384.0 - 1.0;
        sound.samples[i] = static_cast<float>(0.7 * std::exp(-i / 400.0) * white);
    }
    return sound;
}

} // namespace

std::vector<Object> FishingObjects() {
    const std::string images = kFishingImages;
    std::vector<Object> objects = {{images + "background.jpg", 0, 0, 0, {kStill}},
                                   {images + "fishing_rod.png", kRodX, kRodY, 5, {kStill}},
                                   {images + "float.png", 810, 258, 6, {kStill}}};
    for (int i = 0; i < 3; ++i)
        objects.push_back(
            {images + "raw_fish_" + std::to_string(i + 1) + "_ep2.png", kFishX[i], kFishY, 7, {kStill}});
    for (const BankThing& wood : kWoods)
        objects.push_back({images + wood.name + ".png", wood.x, wood.y, 3, {kStill}});
    for (const BankThing& wood : kLaidWoods)
        objects.push_back({images + wood.name + ".png", wood.x, wood.y, 3, {kStill}});
    objects.push_back({images + kFireplaceFire.name + ".png", kFireplaceFire.x, kFireplaceFire.y, 4, {kStill}});
    return objects;
}

void WriteFishing(ContentWriter& out) {
    const std::string images = kFishingImages;
    out.WriteJpeg(images + "background.jpg", RiverBank());
    out.WritePng(images + "fishing_rod.png", Rod());
    out.WritePng(images + "float.png", FloatCells());
    // Scene objects take the image's rows as the cells across.
    out.Write(images + "float.xml", XmlDeclaration() + "<image rows=\"6\" cols=\"1\" frame_delay=\"0.08\" />\n");
    for (int i = 0; i < 3; ++i)
        out.WritePng(images + "raw_fish_" + std::to_string(i + 1) + "_ep2.png", Fish(i + 1));
    for (const BankThing* wood : {&kWoods[0], &kLaidWoods[0]})
        for (int i = 0; i < 6; ++i)
            out.WritePng(images + wood[i].name + ".png", Stick(wood[i].w, wood[i].h));
    out.WritePng(images + kFireplaceFire.name + ".png", Flames(kFireplaceFire.w, kFireplaceFire.h));
    const std::string animations = kRodAnimations;
    out.Write(animations + "fishing_rod_drop.anm",
              RodAnimation({{0, -200}, {0, -150}, {0, -60}, {0, 20}, {0.1, 10}, {0, 0}}, 12));
    std::vector<std::pair<double, double>> catchPoses;
    for (int i = 0; i <= 10; ++i)
        catchPoses.push_back({i / 10.0, 0});
    out.Write(animations + "fishing_rod_catch.anm", RodAnimation(catchPoses, 15));
    out.Write(animations + "fishing_rod_break.anm",
              RodAnimation({{1, 0}, {0.4, -40}, {0, -60}, {0, 20}, {0, -10}, {0, 0}}, 15));
    out.Write(animations + "float_stay.anm", FloatDrift());
    const std::string sounds = kSounds;
    out.Write(sounds + "fishing_minigame_1.wav", EncodeWav(Reel()));
    out.Write(sounds + "fishing_minigame_2.wav", EncodeWav(Snap()));
    out.Write(sounds + "rod_catch.wav", EncodeWav(MakeNotes({60, 64}, 0.06)));
    WriteMinigameLevel(out, {kFishingLevel, "fishing_minigame", FishingObjects(), kRiverside});
}

} // namespace contentgen
