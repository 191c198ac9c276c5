#include "tools/content/BowMinigame.h"

#include "tools/content/GlyphRenderer.h"
#include "tools/content/MinigameContent.h"
#include "tools/content/SoundMaker.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace contentgen {

const char kBowLevel[] = "data/levels/ep_7/bow_minigame/bow_minigame.xml";

namespace {

const char kImages[] = "images/ep_7/bow_minigame/";

// The way the arrow points from the bow to the hive, and across it.
const Point kForward = {-0.737, -0.676};
const Point kAcross = {0.676, -0.737};

// Where things stand on the screen: the hive's centre lies in the middle of the hive area the
// board hits, the bow in the lower right corner.
constexpr int kHiveCentreX = 392, kHiveCentreY = 167;
// The hive's body within its picture, which leaves room for arrows sticking out of it.
constexpr int kHivePictureWidth = 110, kHivePictureHeight = 110, kHiveBodyX = 40, kHiveBodyY = 48;
constexpr int kBowX = 660, kBowY = 400, kBowSize = 300;
constexpr int kArrowSize = 200;

const uint32_t kWood = Rgb(122, 78, 40), kWoodLight = Rgb(176, 122, 66), kSkin = Rgb(224, 172, 132);
const uint32_t kStraw = Rgb(206, 160, 66), kStrawDark = Rgb(140, 98, 34);

Point Along(Point from, Point direction, double distance) {
    return {from.x + direction.x * distance, from.y + direction.y * distance};
}

// An arrow lying along the forward direction through the centre, `length` long: fletching at the
// back, an iron head in front.
void DrawArrow(Canvas& c, Point centre, double length, double width) {
    const Point back = Along(centre, kForward, -length / 2), head = Along(centre, kForward, length / 2);
    c.DrawLine(back, head, width + 2, kInk);
    c.DrawLine(back, head, width, kWoodLight);
    for (double side : {-1.0, 1.0}) {
        const Point root = Along(back, kForward, length * 0.16);
        const Point tip = Along(Along(back, kAcross, side * width * 2.2), kForward, -length * 0.02);
        c.FillPolygon({root, tip, Along(tip, kForward, length * 0.1), Along(root, kForward, length * 0.1)},
                      Rgb(190, 40, 36));
    }
    const Point headBase = Along(head, kForward, -length * 0.12);
    c.FillPolygon({Along(head, kForward, length * 0.02), Along(headBase, kAcross, width * 2.2),
                   Along(headBase, kAcross, -width * 2.2)},
                  kInk);
    c.FillPolygon({head, Along(headBase, kAcross, width * 1.6), Along(headBase, kAcross, -width * 1.6)},
                  Rgb(168, 172, 180));
}

Canvas ArrowPicture() {
    Canvas c(kArrowSize, kArrowSize, kClear);
    DrawArrow(c, {kArrowSize / 2.0, kArrowSize / 2.0}, 180, 5);
    return c;
}

// The bow across the arrow's way with the hand on its grip; its string runs through the middle of
// the picture, where the arrow's nock rests.
Canvas BowPicture() {
    Canvas c(kBowSize, kBowSize, kClear);
    const Point middle = {kBowSize / 2.0, kBowSize / 2.0};
    const double reach = 130, bend = 44;
    auto limb = [&](double t) {
        return Along(Along(middle, kAcross, reach * t), kForward, bend * (1 - t * t));
    };
    c.DrawLine(limb(-1), limb(1), 3, Rgb(236, 228, 200));
    for (uint32_t color : {kInk, kWood}) {
        const double width = color == kInk ? 14 : 10;
        for (int i = 0; i < 40; ++i)
            c.DrawLine(limb(-1 + i / 20.0), limb(-1 + (i + 1) / 20.0), width, color);
    }
    // The hand around the grip.
    const Point grip = limb(0);
    c.FillEllipse(grip.x, grip.y, 26, 22, kInk);
    c.FillEllipse(grip.x, grip.y, 23, 19, kSkin);
    for (int finger = -1; finger <= 1; ++finger) {
        const Point at = Along(grip, kAcross, finger * 10.0);
        c.DrawLine(Along(at, kForward, -6), Along(at, kForward, 10), 3, Rgb(170, 118, 86));
    }
    return c;
}

// A straw hive with its rings and entrance, a few bees about it, and `arrows` arrows in it.
Canvas HivePicture(int arrows) {
    Canvas c(kHivePictureWidth, kHivePictureHeight, kClear);
    const double cx = kHiveBodyX, cy = kHiveBodyY;
    c.FillEllipse(cx, cy, 34, 42, kInk);
    c.FillShape(
        0, 0, kHivePictureWidth, kHivePictureHeight,
        [cx, cy](double x, double y) { return std::pow((x - cx) / 31, 2) + std::pow((y - cy) / 39, 2) <= 1; },
        [cy](double x, double y) {
            // Bands of straw, darker at each ring.
            const double ring = std::fmod(y - cy + 39, 13.0);
            return ring < 3 ? kStrawDark : MixColor(kStraw, kStrawDark, (y - cy + 39) / 110);
        });
    c.FillEllipse(cx, cy + 26, 8, 5, kInk);
    // Bees at the entrance and round the hive's side, away from where the arrows strike.
    for (const Point bee : {Point{cx - 24, cy + 30}, Point{cx + 30, cy + 34}, Point{cx + 38, cy - 4}}) {
        c.FillEllipse(bee.x - 1, bee.y - 4, 3.5, 2.5, Rgb(236, 244, 255));
        c.FillEllipse(bee.x, bee.y, 5.5, 3.5, kInk);
        c.FillEllipse(bee.x, bee.y, 4.5, 2.6, Rgb(246, 196, 40));
        c.FillEllipse(bee.x, bee.y, 1.2, 2.6, kInk);
    }
    // Each arrow sticks in with its back half showing, toward the archer.
    const Point stuck[3] = {{cx + 6, cy - 16}, {cx - 10, cy + 6}, {cx + 14, cy + 14}};
    for (int i = 0; i < arrows; ++i)
        DrawArrow(c, Along(stuck[i], kForward, -26), 54, 3);
    return c;
}

// The hollow ring of the sight with its cross.
Canvas SightPicture() {
    Canvas c(64, 64, kClear);
    for (auto [width, color] : {std::pair{6.0, Argb(200, 20, 10, 6)}, {3.0, Rgb(255, 70, 50)}}) {
        c.StrokeCircle(32, 32, 24, width, color);
        for (auto [a, b] : {std::pair{Point{32, 2}, Point{32, 20}},
                            {Point{32, 44}, Point{32, 62}},
                            {Point{2, 32}, Point{20, 32}},
                            {Point{44, 32}, Point{62, 32}}})
            c.DrawLine(a, b, width - 1, color);
    }
    c.FillCircle(32, 32, 2.5, Rgb(255, 70, 50));
    return c;
}

// The coast: sky, sea and sand, and the tree whose branch holds the hive over the bay.
Canvas CoastPicture(const GlyphRenderer& title) {
    Canvas c(1024, 768, kClear);
    c.Shade([](double x, double y) {
        if (y < 380) return MixColor(Rgb(150, 196, 236), Rgb(220, 236, 246), y / 380);
        if (y < 520) return MixColor(Rgb(40, 110, 160), Rgb(60, 140, 170), (y - 380) / 140);
        return MixColor(Rgb(226, 200, 140), Rgb(190, 160, 100), (y - 520) / 248);
    });
    c.FillRect(0, 380, 1024, 3, Rgb(230, 240, 250));
    c.FillPolygon({{0, 768}, {0, 560}, {260, 530}, {420, 600}, {300, 768}}, Rgb(150, 128, 90));
    // The tree: trunk on the left, a branch reaching over the hive.
    c.FillPolygon({{120, 768}, {150, 140}, {196, 120}, {212, 768}}, kInk);
    c.FillPolygon({{126, 768}, {156, 146}, {190, 128}, {206, 768}}, Rgb(98, 66, 40));
    c.DrawLine({180, 150}, {kHiveCentreX + 40.0, kHiveCentreY - 66.0}, 16, kInk);
    c.DrawLine({180, 150}, {kHiveCentreX + 40.0, kHiveCentreY - 66.0}, 11, Rgb(98, 66, 40));
    c.DrawLine({kHiveCentreX + 0.0, kHiveCentreY - 62.0}, {kHiveCentreX + 0.0, kHiveCentreY - 40.0}, 4, kInk);
    for (auto [x, y, r] : {std::tuple{150.0, 110.0, 70.0},
                           {230.0, 90.0, 60.0},
                           {90.0, 140.0, 50.0},
                           {320.0, 80.0, 46.0},
                           {420.0, 70.0, 40.0}}) {
        c.FillCircle(x, y, r + 3, kInk);
        c.FillCircle(x, y, r, Rgb(70, 120, 56));
    }
    DrawTextOnPlate(c, title, 420, 460, "SHOOT DOWN THE BEEHIVE", kGoldLight, kTitlePlate);
    return c;
}

// The hive shakes when an arrow strikes it: a few quick turns and shifts that settle.
std::string HiveHitAnimation() {
    std::string out = "8\n20\n";
    for (int i = 0; i <= 8; ++i) {
        const double fade = 1 - i / 8.0, side = i % 2 == 0 ? 1 : -1;
        char line[96];
        std::snprintf(line, sizeof line, "%.4g 0 %.4g 1 1 1\n", side * 0.004 * fade, side * 8 * fade);
        out += line;
    }
    return out;
}

// A loop of whole periods of every part, so that its end runs into its start.
SoundBuffer Loop(double seconds, const std::vector<std::pair<double, double>>& partials, double tremolo,
                 double depth) {
    SoundBuffer s;
    const size_t count = static_cast<size_t>(seconds * s.rate);
    s.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / s.rate;
        double v = 0;
        for (const auto& [frequency, amplitude] : partials)
            v += amplitude * std::sin(2 * kPi * frequency * t);
        v *= 1 - depth * (0.5 + 0.5 * std::sin(2 * kPi * tremolo * t));
        s.samples[i] = static_cast<float>(0.4 * v);
    }
    return s;
}

void WriteBowSounds(ContentWriter& out) {
    // A swarm's hum: a few close voices that beat against each other.
    out.Write("sounds/ep_7/itaka_coast/bees.wav",
              EncodeWav(Loop(2.0, {{220, 0.4}, {223, 0.3}, {441, 0.15}, {664.5, 0.08}}, 3, 0.4)));
    const std::string sounds = "sounds/ep_7/bow_minigame/";
    // The bowstring's strain: a low, wavering creak.
    out.Write(sounds + "tension.wav", EncodeWav(Loop(1.0, {{82, 0.5}, {164, 0.25}, {247, 0.12}}, 7, 0.5)));
    out.Write(sounds + "start_tension.wav", EncodeWav(MakeNotes({40, 43}, 0.07, true)));
    out.Write(sounds + "shoot_right.wav", EncodeWav(MakeNotes({67, 74, 79}, 0.07)));
    out.Write(sounds + "shoot_wrong.wav", EncodeWav(MakeSwish()));
}

} // namespace

void WriteBowMinigame(ContentWriter& out) {
    const std::string images = kImages;
    GlyphRenderer title(SerifBoldFont(), 24);
    out.WriteJpeg(images + "coast.jpg", CoastPicture(title));
    out.WritePng(images + "bow_and_hand.png", BowPicture());
    out.WritePng(images + "arrow.png", ArrowPicture());
    const char* const hives[4] = {"beehive", "beehive_one_arrow", "beehive_two_arrows",
                                  "beehive_three_arrow"};
    for (int arrows = 0; arrows < 4; ++arrows)
        out.WritePng(images + hives[arrows] + ".png", HivePicture(arrows));
    out.WritePng(images + "bow_sight.png", SightPicture());
    out.Write("data/animations/ep_7/itaka_coast/beehive_hit.anm", HiveHitAnimation());
    // The arrow's nock rests on the string, which runs through the middle of the bow's picture.
    const Point arrowCentre = Along({kBowX + kBowSize / 2.0, kBowY + kBowSize / 2.0}, kForward, 90);
    WriteMinigameLevel(out,
                       {kBowLevel,
                        "bow_minigame",
                        {{images + "coast.jpg", 0, 0, 0, {kStill}},
                         {images + "beehive.png", kHiveCentreX - kHiveBodyX, kHiveCentreY - kHiveBodyY, 1},
                         {images + "bow_and_hand.png", kBowX, kBowY, 2},
                         {images + "arrow.png", static_cast<int>(arrowCentre.x) - kArrowSize / 2,
                          static_cast<int>(arrowCentre.y) - kArrowSize / 2, 3}},
                        "data/levels/ep_7/itaka_coast/itaka_coast.xml"});
    WriteBowSounds(out);
}

} // namespace contentgen
