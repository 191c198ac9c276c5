// The torn roll of the first episode: a sketch of the wooden horse on parchment, cut into eight
// pieces that lie round an empty frame on a work table; the fifth piece already lies in its place. The card
// piles: pictures of the Greek camp, dealt two to a pile, four owls and two of every other picture, so that
// the first pair of owls decides whether the table clears.
#include "tools/content/MinigamesEp12.h"

#include "tools/content/GlyphRenderer.h"
#include "tools/content/SoundMaker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace contentgen {

namespace {

const char kRollLevel[] = "data/levels/ep_1/athena_roll_puzzle/athena_roll_puzzle.xml";
const char kRollPuzzles[] = "data/levels/ep_1/athena_roll_puzzle/puzzles.xml";
const char kRollImages[] = "images/ep_1/athena_roll_puzzle/";
const char kYard[] = "data/levels/ep_1/building_yard/building_yard.xml";
const char kFuzzLevel[] = "data/levels/fuzz/level.xml";

constexpr int kRollX = 272, kRollY = 140;
constexpr int kRollW = 4 * kRollPieceW, kRollH = 2 * kRollPieceH;

uint32_t Parchment(double x, double y) {
    const double grain =
        0.5 + 0.25 * std::sin(x / 17.0 + std::sin(y / 23.0) * 3.0) + 0.25 * std::sin(y / 7.0 + x / 61.0);
    return MixColor(Rgb(214, 188, 140), Rgb(238, 220, 180), grain);
}

uint32_t TableWood(double x, double y) {
    const double w =
        0.5 + 0.3 * std::sin(y / 4.0 + std::sin(x / 60.0) * 2.5) + 0.2 * std::sin(x / 13.0 + y / 80.0);
    return MixColor(Rgb(70, 42, 20), Rgb(128, 84, 44), w);
}

// The whole roll: a title, the horse in ink on its wheeled stand, and notes with arrows.
Canvas Roll() {
    Canvas c(kRollW, kRollH, 0);
    c.Shade(Parchment);
    c.FillRect(0, 0, kRollW, 6, Rgb(170, 130, 80));
    c.FillRect(0, kRollH - 6, kRollW, 6, Rgb(170, 130, 80));
    GlyphRenderer title(SerifBoldFont(), 30);
    title.DrawTextCentered(c, kRollW / 2, 44, "THE WOODEN HORSE", kInk);
    const uint32_t ink = Rgb(60, 36, 18);
    // Body, neck, head, legs and the stand with its wheels.
    c.FillRoundRect(120, 120, 220, 80, 30, WithAlpha(Rgb(150, 96, 48), 0.85));
    c.FillPolygon({{300, 130}, {340, 70}, {370, 70}, {350, 140}}, WithAlpha(Rgb(150, 96, 48), 0.85));
    c.FillRoundRect(330, 58, 70, 34, 12, WithAlpha(Rgb(150, 96, 48), 0.85));
    c.FillCircle(382, 70, 4, ink);
    for (double x : {140.0, 180.0, 280.0, 320.0})
        c.FillRect(x, 195, 14, 50, WithAlpha(Rgb(130, 82, 40), 0.9));
    c.FillRect(100, 245, 280, 14, ink);
    for (double x : {130.0, 240.0, 350.0}) {
        c.FillCircle(x, 270, 16, ink);
        c.FillCircle(x, 270, 7, Parchment(x, 270));
    }
    c.DrawLine({120, 150}, {90, 190}, 4, ink);
    // Notes in the margins.
    GlyphRenderer note(SerifFont(), 18);
    note.DrawText(c, 16, 100, "planks", ink);
    c.DrawLine({70, 104}, {118, 140}, 2, ink);
    note.DrawText(c, 396, 150, "a door", ink);
    c.DrawLine({410, 156}, {300, 160}, 2, ink);
    note.DrawText(c, 396, 230, "wheels", ink);
    c.DrawLine({420, 236}, {360, 262}, 2, ink);
    return c;
}

// One piece of the roll: its part of the sketch and nothing more, so that only the sketch's lines
// and words tell where it goes.
Canvas RollPieceImage(const Canvas& roll, int index) {
    const int x0 = (index % 4) * kRollPieceW, y0 = (index / 4) * kRollPieceH;
    Canvas c(kRollPieceW, kRollPieceH, 0);
    for (int y = 0; y < kRollPieceH; ++y)
        for (int x = 0; x < kRollPieceW; ++x)
            c.set(x, y, roll.at(x0 + x, y0 + y));
    // A torn-looking rim: darker near the edges.
    for (int y = 0; y < kRollPieceH; ++y)
        for (int x = 0; x < kRollPieceW; ++x) {
            const int d = std::min(std::min(x, y), std::min(kRollPieceW - 1 - x, kRollPieceH - 1 - y));
            if (d < 3) c.Blend(x, y, Rgb(120, 86, 50), 0.6 - d * 0.15);
        }
    return c;
}

// The work table with the empty frame the roll goes into.
Canvas RollTable() {
    Canvas c(1024, 768, 0);
    c.Shade(TableWood);
    c.FillRect(kRollX - 10, kRollY - 10, kRollW + 20, kRollH + 20, Rgb(40, 24, 10));
    c.FillRect(kRollX, kRollY, kRollW, kRollH, Rgb(96, 70, 44));
    for (int i = 1; i < 4; ++i)
        c.FillRect(kRollX + i * kRollPieceW, kRollY, 1, kRollH, Rgb(70, 50, 30));
    c.FillRect(kRollX, kRollY + kRollPieceH, kRollW, 1, Rgb(70, 50, 30));
    GlyphRenderer face(SerifBoldFont(), 26);
    DrawTextOnPlate(c, face, 512, 102, "Athena's roll", kGoldLight, kTitlePlate);
    return c;
}

// Two curved arrows round the middle, turning clockwise: a press near the centre turns the piece.
Canvas TurnArrows() {
    const int size = 72;
    Canvas c(size, size, kClear);
    const double cx = size / 2.0, cy = size / 2.0, r = 26;
    for (double start : {-150.0, 30.0}) {
        Point last{cx + r * std::cos(start * kPi / 180), cy + r * std::sin(start * kPi / 180)};
        for (double a = start + 5; a <= start + 110; a += 5) {
            const Point p{cx + r * std::cos(a * kPi / 180), cy + r * std::sin(a * kPi / 180)};
            c.DrawLine(last, p, 7, kInk);
            last = p;
        }
        last = {cx + r * std::cos(start * kPi / 180), cy + r * std::sin(start * kPi / 180)};
        for (double a = start + 5; a <= start + 110; a += 5) {
            const Point p{cx + r * std::cos(a * kPi / 180), cy + r * std::sin(a * kPi / 180)};
            c.DrawLine(last, p, 4, kGoldLight);
            last = p;
        }
        const double end = (start + 118) * kPi / 180, back = (start + 100) * kPi / 180;
        const Point tip{cx + r * std::cos(end), cy + r * std::sin(end)};
        const Point outer{cx + (r + 9) * std::cos(back), cy + (r + 9) * std::sin(back)};
        const Point inner{cx + (r - 9) * std::cos(back), cy + (r - 9) * std::sin(back)};
        c.FillPolygon({tip, outer, inner}, kGoldLight);
    }
    return c;
}

// --- the card piles.

const char kCardsLevel[] = "data/levels/ep_1/cards_minigame/cards_minigame.xml";
const char kCardsImages[] = "images/ep_1/cards_minigame/";
const char kShipInside[] = "data/levels/ep_1/agamemnon_ship_inside/agamemnon_ship_inside.xml";
constexpr int kCardW = 96, kCardH = 124;
// Where the board looks for the nine piles.
const Point kCardSlots[9] = {{140, 110}, {470, 120}, {835, 125}, {140, 360}, {470, 360},
                             {835, 360}, {140, 635}, {470, 635}, {835, 635}};

struct CardPicture {
    const char* name; // the card object's name after "card_"
    uint32_t colour;
};
const CardPicture kCardPictures[9] = {
    {"owl", Rgb(120, 90, 60)},     {"ship", Rgb(40, 90, 150)},   {"helmet", Rgb(170, 130, 40)},
    {"amphora", Rgb(180, 90, 40)}, {"shield", Rgb(150, 40, 40)}, {"spear", Rgb(90, 90, 100)},
    {"olive", Rgb(80, 120, 50)},   {"lyre", Rgb(130, 70, 140)},  {"sun", Rgb(220, 160, 20)},
};
enum CardPictureIndex { kOwl, kShip, kHelmet, kAmphora, kShield, kSpear, kOlive, kLyre, kSun };
// Each pile's lower and upper card. Three owls lie on top and the fourth lies under the lyre
// whose partner is under the third owl: the owl over that lyre has to be one of the first pair,
// or it stays alone on its pile with its partner under a card that waits for it. Every other
// pair is taken as soon as both its cards are uncovered.
const int kPileBottom[9] = {kShip, kHelmet, kLyre, kOwl, kShield, kSpear, kOlive, kSun, kSun};
const int kPileTop[9] = {kOwl, kOwl, kOwl, kLyre, kShip, kHelmet, kShield, kSpear, kOlive};
// The lower card of a pile lies this much higher than the upper one, so that the small picture at
// its top shows.
constexpr int kPileStep = 30;
// The side of that small picture.
constexpr int kSmallSymbol = 22;
// The bottom row lies higher than its slots, clear of the skip button, and still nearest them.
constexpr int kBottomRowCentre = 600;

std::string CardName(int picture) {
    return std::string("card_") + kCardPictures[picture].name;
}

void DrawCardSymbol(Canvas& c, int picture, double cx, double cy) {
    const uint32_t ink = kCardPictures[picture].colour, dark = kInk;
    switch (picture) {
    case 0: // owl
        c.FillEllipse(cx, cy + 4, 22, 28, ink);
        for (double dx : {-10.0, 10.0}) {
            c.FillCircle(cx + dx, cy - 6, 8, Rgb(250, 240, 200));
            c.FillCircle(cx + dx, cy - 6, 3.5, dark);
        }
        c.FillPolygon({{cx - 3, cy + 2}, {cx + 3, cy + 2}, {cx, cy + 8}}, Rgb(230, 170, 40));
        break;
    case 1: // ship
        c.FillPolygon({{cx - 30, cy + 8}, {cx + 30, cy + 8}, {cx + 20, cy + 22}, {cx - 20, cy + 22}}, ink);
        c.FillRect(cx - 2, cy - 28, 4, 36, dark);
        c.FillPolygon({{cx + 2, cy - 26}, {cx + 24, cy + 2}, {cx + 2, cy + 2}}, Rgb(200, 60, 40));
        break;
    case 2: // helmet
        c.FillEllipse(cx, cy + 2, 22, 24, ink);
        c.FillRect(cx - 22, cy + 2, 44, 24, kClear);
        c.FillRect(cx - 22, cy + 2, 10, 22, ink);
        c.FillRect(cx + 12, cy + 2, 10, 22, ink);
        c.FillEllipse(cx, cy - 24, 20, 7, Rgb(190, 40, 40));
        break;
    case 3: // amphora
        c.FillEllipse(cx, cy + 6, 18, 22, ink);
        c.FillRect(cx - 6, cy - 26, 12, 16, ink);
        c.FillRect(cx - 10, cy - 28, 20, 4, ink);
        for (double dx : {-12.0, 12.0})
            c.StrokeCircle(cx + dx, cy - 14, 6, 3, ink);
        break;
    case 4: // shield
        c.FillCircle(cx, cy, 26, ink);
        c.StrokeCircle(cx, cy, 20, 3, kGoldLight);
        c.FillCircle(cx, cy, 7, kGoldLight);
        break;
    case 5: // spear
        c.DrawLine({cx - 24, cy + 26}, {cx + 18, cy - 18}, 4, Rgb(120, 80, 40));
        c.FillPolygon({{cx + 28, cy - 28}, {cx + 12, cy - 20}, {cx + 20, cy - 12}}, ink);
        break;
    case 6: // olive branch
        c.DrawLine({cx - 24, cy + 24}, {cx + 20, cy - 24}, 3, Rgb(110, 80, 40));
        for (int i = 0; i < 4; ++i) {
            const double t = 0.2 + i * 0.2;
            const double x = cx - 24 + 44 * t, y = cy + 24 - 48 * t;
            c.FillEllipse(x - 9, y - 2, 8, 4, ink);
            c.FillEllipse(x + 8, y + 3, 8, 4, ink);
        }
        c.FillCircle(cx + 6, cy + 4, 4, Rgb(60, 60, 40));
        break;
    case 7: // lyre
        c.DrawLine({cx - 18, cy - 24}, {cx - 14, cy + 20}, 4, ink);
        c.DrawLine({cx + 18, cy - 24}, {cx + 14, cy + 20}, 4, ink);
        c.DrawLine({cx - 14, cy + 20}, {cx + 14, cy + 20}, 4, ink);
        c.DrawLine({cx - 20, cy - 16}, {cx + 20, cy - 16}, 3, ink);
        for (double dx : {-6.0, 0.0, 6.0})
            c.DrawLine({cx + dx, cy - 16}, {cx + dx, cy + 20}, 1, dark);
        break;
    default: // sun
        for (int i = 0; i < 12; ++i) {
            const double a = i * kPi / 6;
            c.DrawLine({cx + 18 * std::cos(a), cy + 18 * std::sin(a)},
                       {cx + 28 * std::cos(a), cy + 28 * std::sin(a)}, 3, ink);
        }
        c.FillCircle(cx, cy, 15, ink);
        break;
    }
}

// The card's picture drawn at three times the size and shrunk, so that its thin lines stay smooth.
Canvas SmallCardSymbol(int picture) {
    constexpr int kScale = 3;
    const int big = kSmallSymbol * kScale;
    Canvas large(big, big, kClear);
    DrawCardSymbol(large, picture, big / 2.0, big / 2.0);
    Canvas small(kSmallSymbol, kSmallSymbol, kClear);
    for (int y = 0; y < kSmallSymbol; ++y)
        for (int x = 0; x < kSmallSymbol; ++x) {
            // Colours weighed by their cover, so the clear ground around the lines does not pale them.
            double a = 0, r = 0, g = 0, b = 0;
            for (int dy = 0; dy < kScale; ++dy)
                for (int dx = 0; dx < kScale; ++dx) {
                    const uint32_t p = large.at(x * kScale + dx, y * kScale + dy);
                    const double alpha = (p >> 24) / 255.0;
                    a += alpha;
                    r += alpha * ((p >> 16) & 0xFF);
                    g += alpha * ((p >> 8) & 0xFF);
                    b += alpha * (p & 0xFF);
                }
            if (a <= 0) continue;
            small.set(x, y,
                      Argb(static_cast<int>(a / (kScale * kScale) * 255 + 0.5), static_cast<int>(r / a + 0.5),
                           static_cast<int>(g / a + 0.5), static_cast<int>(b / a + 0.5)));
        }
    return small;
}

// A card: a light face in a coloured rim with its picture, and the same picture small in the strip
// at the top that shows while another card covers the rest, so the covered cards can be planned for.
Canvas CardImage(int picture) {
    Canvas c(kCardW, kCardH, kClear);
    c.FillRoundRect(0, 0, kCardW, kCardH, 10, kInk);
    c.FillRoundRect(2, 2, kCardW - 4, kCardH - 4, 9, kCardPictures[picture].colour);
    c.FillRoundRectGradient(7, 7, kCardW - 14, kCardH - 14, 6, Rgb(252, 244, 222), Rgb(232, 216, 184));
    c.Draw(SmallCardSymbol(picture), (kCardW - kSmallSymbol) / 2, kPileStep - kSmallSymbol);
    DrawCardSymbol(c, picture, kCardW / 2.0, 72);
    return c;
}

// The centre of a pile's place on the table.
Point PileCentre(int slot) {
    return {kCardSlots[slot].x, slot >= 6 ? kBottomRowCentre : kCardSlots[slot].y};
}

// A table under a lamp's light with the nine places the piles lie on.
Canvas CardTable() {
    Canvas c(1024, 768, 0);
    c.Shade([](double x, double y) {
        const double light = std::max(0.0, 1.0 - std::hypot(x - 512, y - 384) / 700);
        return MixColor(Rgb(26, 50, 34), Rgb(46, 92, 60), light);
    });
    for (int slot = 0; slot < 9; ++slot) {
        const Point centre = PileCentre(slot);
        c.StrokeRoundRect(centre.x - kCardW / 2.0 - 14, centre.y - (kCardH + kPileStep) / 2.0 - 14,
                          kCardW + 28, kCardH + kPileStep + 28, 12, 2, WithAlpha(kGold, 0.45));
    }
    GlyphRenderer face(SerifBoldFont(), 26);
    DrawTextOnPlate(c, face, 512, 246, "Agamemnon's cards", kGoldLight, kTitlePlate);
    return c;
}

// The table and the cards, each pile's lower card a little higher than the upper one.
std::vector<Object> CardObjects() {
    const std::string images = kCardsImages;
    std::vector<Object> objects = {{images + "background.jpg", 0, 0, 0, {kStill}}};
    for (int slot = 0; slot < 9; ++slot) {
        const Point centre = PileCentre(slot);
        const int x = static_cast<int>(centre.x) - kCardW / 2;
        const int y = static_cast<int>(centre.y) - kCardH / 2;
        objects.push_back({images + CardName(kPileBottom[slot]) + ".png", x, y - kPileStep / 2, 10});
        objects.push_back({images + CardName(kPileTop[slot]) + ".png", x, y + kPileStep / 2, 11});
    }
    return objects;
}

} // namespace

void WriteCardsMinigame(ContentWriter& out) {
    const std::string images = kCardsImages;
    for (int picture = 0; picture < 9; ++picture)
        if (std::count(kPileTop, kPileTop + 9, picture) + std::count(kPileBottom, kPileBottom + 9, picture) >
            0)
            out.WritePng(images + CardName(picture) + ".png", CardImage(picture));
    out.WriteJpeg(images + "background.jpg", CardTable());
    WriteMinigameLevel(out, {kCardsLevel, "cards_mini_game", CardObjects(), kShipInside});
    out.Write("sounds/ep_1/cards/click.wav", EncodeWav(MakeNotes({76}, 0.05)));
    out.Write("sounds/ep_1/cards/click_on_two_right.wav", EncodeWav(MakeNotes({72, 79}, 0.07)));
}

namespace {

// --- the flute.

const char kFluteLevel[] = "data/levels/ep_2/flute_mini_game/flute_mini_game.xml";
const char kFluteImages[] = "images/ep_2/flute_mini_game/";
const char kCyclopsCave[] = "data/levels/ep_2/cyclops_cave/cyclops_cave.xml";
const char* const kFluteColours[4] = {"blue", "red", "yellow", "green"};
const uint32_t kFluteColourValues[4] = {Rgb(60, 110, 230), Rgb(220, 50, 40), Rgb(240, 200, 30),
                                        Rgb(60, 180, 70)};
const int kFluteHoleX[4] = {409, 560, 720, 870};
constexpr int kFluteHoleY = 480, kHoleSize = 64;

uint32_t FluteWood(double x, double y) {
    return MixColor(Rgb(150, 100, 50), Rgb(200, 150, 90), 0.5 + 0.5 * std::sin(x / 23.0 + std::sin(y / 5.0)));
}

// A flute hole; `colour` fills it with its note's colour, `rim` draws it lit.
Canvas FluteHole(uint32_t fill, uint32_t rim) {
    Canvas c(kHoleSize, kHoleSize, kClear);
    const double m = kHoleSize / 2.0;
    c.FillCircle(m, m, 26, rim);
    c.FillCircle(m, m, 21, fill);
    return c;
}

Canvas ColouredHole(int colour) {
    Canvas c = FluteHole(kFluteColourValues[colour], kGoldLight);
    c.FillCircle(kHoleSize / 2.0 - 6, kHoleSize / 2.0 - 6, 6, WithAlpha(Rgb(255, 255, 255), 0.6));
    return c;
}

// An eighth note in the colour.
Canvas NoteImage(int colour) {
    Canvas c(56, 72, kClear);
    const uint32_t ink = kFluteColourValues[colour];
    c.FillEllipse(20, 56, 15, 11, kInk);
    c.FillEllipse(20, 56, 12, 8, ink);
    c.FillRect(31, 6, 5, 50, kInk);
    c.FillPolygon({{33, 6}, {52, 22}, {50, 30}, {35, 18}}, kInk);
    c.FillPolygon({{35, 9}, {49, 22}, {48, 26}, {36, 16}}, ink);
    return c;
}

// A dark cave with a long wooden flute across it, its four holes where the buttons lie.
Canvas FluteScene() {
    Canvas c(1024, 768, 0);
    c.Shade([](double x, double y) {
        const double light = std::max(0.0, 1.0 - std::hypot(x - 600, y - 420) / 650);
        return MixColor(Rgb(18, 14, 12), Rgb(70, 56, 44), light);
    });
    c.FillShape(
        230, 440, 990, 520, [](double x, double y) { return std::hypot((y - 480) / 36.0, 0.0) <= 1.0; },
        [](double x, double y) { return FluteWood(x, y); });
    c.FillEllipse(230, 480, 10, 36, Rgb(110, 70, 30));
    c.FillRect(240, 446, 40, 68, Rgb(120, 80, 40));
    for (int i = 0; i < 4; ++i)
        c.FillCircle(kFluteHoleX[i], kFluteHoleY, 27, Rgb(60, 36, 16));
    GlyphRenderer face(SerifBoldFont(), 30);
    DrawTextOnPlate(c, face, 512, 130, "Play the shepherd's tune", kGoldLight, kTitlePlate);
    GlyphRenderer note(SerifFont(), 20);
    note.DrawTextCentered(c, 600, 600, "Listen, then play the notes back in the same order", kGoldLight);
    return c;
}

// The shown note rises from the flute's mouth to the right, wavering, and fades at the end. It is
// over well before the next note comes (the melodies leave a second or more between notes), so
// each note is seen alone, as its hole is lit alone.
std::string NoteAnimation() {
    constexpr int kLast = 18;
    std::string out = std::to_string(kLast) + "\n25\n";
    for (int i = 0; i <= kLast; ++i) {
        const double t = static_cast<double>(i) / kLast;
        char line[96];
        std::snprintf(line, sizeof line, "%.4g %.4g 0 1 1 %.4g\n", 0.25 + 0.3 * t,
                      -0.1 * t + 0.015 * std::sin(t * 9), t < 0.75 ? 1.0 : (1.0 - t) * 4);
        out += line;
    }
    return out;
}

std::string FluteMelodies() {
    const std::vector<std::vector<int>> melodies = {{0, 1, 2}, {3, 0, 1, 3}, {2, 1, 0, 3, 2}};
    const char* const between[3] = {"1.2", "1.1", "1.0"};
    const char* const speed[3] = {"1.0", "1.1", "1.2"};
    std::string notes;
    for (size_t m = 0; m < melodies.size(); ++m) {
        std::string children;
        for (int n : melodies[m])
            children += Element("note", {{"name", kFluteColours[n]}}, {}, 3);
        notes +=
            Element("melody", {{"anim_speed", speed[m]}, {"time_between_notes", between[m]}}, children, 2);
    }
    return Element("notes", {}, notes);
}

void WriteFluteMinigame(ContentWriter& out) {
    const std::string images = kFluteImages;
    out.WriteJpeg(images + "background.jpg", FluteScene());
    out.WritePng(images + "flute_btn.png", FluteHole(Rgb(40, 24, 10), Rgb(110, 70, 30)));
    out.WritePng(images + "flute_btn_over.png", FluteHole(Rgb(60, 40, 20), kGold));
    out.WritePng(images + "flute_btn_down.png", FluteHole(Rgb(20, 12, 4), kGoldLight));
    for (int i = 0; i < 4; ++i) {
        out.WritePng(images + kFluteColours[i] + "_btn_colored.png", ColouredHole(i));
        out.WritePng(images + "note_" + kFluteColours[i] + ".png", NoteImage(i));
    }
    out.Write("data/animations/ep_2/flute_mini_game/note_0.anm", NoteAnimation());
    // Green, blue, red and yellow climb a major chord; the fifth is the wrong note's buzz.
    const int pitches[4] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i)
        out.Write("sounds/ep_2/flute_mini_game/flute_mini_game_" + std::to_string(i + 1) + ".wav",
                  EncodeWav(MakeNotes({pitches[i]}, 0.35)));
    out.Write("sounds/ep_2/flute_mini_game/flute_mini_game_5.wav",
              EncodeWav(MakeNotes({50, 49}, 0.12, true)));
    WriteMinigameLevel(out, {kFluteLevel,
                             "flute_mini_game",
                             {{images + "background.jpg", 0, 0, 0, {kStill}}},
                             kCyclopsCave,
                             {},
                             FluteMelodies()});
}

std::vector<Object> RollObjects() {
    const std::string images = kRollImages;
    std::vector<Object> objects = {{images + "background.jpg", 0, 0, 0, {kStill}}};
    for (const RollPiece& piece : RollPieces())
        objects.push_back({images + piece.name + ".png", piece.startX, piece.startY, 10});
    return objects;
}

std::string RollPuzzlesFile() {
    std::string puzzles;
    for (const RollPiece& piece : RollPieces())
        puzzles +=
            Element("puzzle", {{"image", kRollImages + std::string(piece.name) + ".png"},
                               {"pos", std::to_string(piece.targetX) + " " + std::to_string(piece.targetY)}});
    return Root("puzzles", {}, puzzles);
}

void WriteRollPuzzle(ContentWriter& out) {
    const std::string images = kRollImages;
    const Canvas roll = Roll();
    for (size_t i = 0; i < RollPieces().size(); ++i)
        out.WritePng(images + RollPieces()[i].name + ".png", RollPieceImage(roll, static_cast<int>(i)));
    out.WriteJpeg(images + "background.jpg", RollTable());
    out.WritePng(images + "arrows.png", TurnArrows());
    out.Write(kRollPuzzles, RollPuzzlesFile());
    WriteMinigameLevel(
        out, {kRollLevel, "puzzle", RollObjects(), kYard, {{"deviation", "6"}, {"puzzles", kRollPuzzles}}});
}

// A level whose root holds its objects, as the tree's roll level does, under the fuzz target's path.
std::string FuzzLevel(const std::string& word, const std::vector<Attr>& extra,
                      const std::vector<Object>& objects, const std::string& children = {}) {
    std::vector<Attr> attrs = {{"level_type", word},
                               {"background", kFuzzLevel},
                               {"next_level", "data/levels/main_menu/mainmenu.xml"}};
    attrs.insert(attrs.end(), extra.begin(), extra.end());
    std::string inside;
    if (!objects.empty()) {
        const std::string list = ObjectList(objects);
        const size_t open = list.find("<objects>") + 10, close = list.rfind("</objects>");
        inside = list.substr(open, close - open);
    }
    return Root("level", attrs, inside + children);
}

} // namespace

const std::vector<RollPiece>& RollPieces() {
    static const std::vector<RollPiece> pieces = [] {
        // Where the loose pieces lie: round the frame, clear of it and of one another.
        const int start[8][2] = {{40, 90}, {864, 90},  {40, 330},  {864, 330},
                                 {0, 0},   {200, 540}, {452, 520}, {704, 540}};
        std::vector<RollPiece> p;
        static const char* const names[8] = {"fragment_01", "fragment_02", "fragment_03", "fragment_04",
                                             "fragment_05", "fragment_06", "fragment_07", "fragment_08"};
        for (int i = 0; i < 8; ++i) {
            const int tx = kRollX + (i % 4) * kRollPieceW, ty = kRollY + (i / 4) * kRollPieceH;
            // The fifth piece starts in its place.
            const bool fixed = i == 4;
            p.push_back({names[i], tx, ty, fixed ? tx : start[i][0], fixed ? ty : start[i][1]});
        }
        return p;
    }();
    return pieces;
}

const std::vector<MinigameText>& MinigameEp12Texts() {
    static const std::vector<MinigameText> texts = {
        {500, "The roll is whole: it shows how to build a great wooden horse. The woodworker should see it."},
        {4301, "No two top cards match any more. The cards are dealt again."},
        {1211, "The line snapped: it was pulled too long. Let go of the button now and then so that it can ease."},
        {1212, "The fish got away: it was played too long. Reel it in faster."},
        {1213, "The fish got away: clicking does not reel it in. Hold the button down instead."},
    };
    return texts;
}

std::vector<std::pair<std::string, std::string>> MinigameEp12FuzzSeeds() {
    // The kind's place in the table of kinds picks it.
    auto kind = [](int index) { return std::string(1, static_cast<char>(index)); };
    const std::string roll =
        kind(0) + FuzzLevel("puzzle", {{"deviation", "6"}, {"puzzles", kFuzzSecond}}, RollObjects()) +
        kFuzzMarker + RollPuzzlesFile();
    return {{"valid-build-horse", kind(1) + FuzzLevel("build_horse", {}, HorseObjects(), HorseContours())},
            {"valid-repair-bridge", kind(2) + FuzzLevel("repair_bridge", {}, BridgeObjects(), BridgeGroups())},
            {"valid-fishing", kind(14) + FuzzLevel("fishing_minigame", {}, FishingObjects())},
            {"valid-cards", kind(17) + FuzzLevel("cards_mini_game", {}, CardObjects())},
            {"valid-flute", kind(3) + FuzzLevel("flute_mini_game", {}, {}, FluteMelodies())},
            {"valid-roll-puzzle", roll},
            {"valid-roll-puzzle-no-tolerance",
             kind(0) + FuzzLevel("puzzle", {{"deviation", "-4.5"}, {"puzzles", kFuzzSecond}}, RollObjects()) +
                 kFuzzMarker + RollPuzzlesFile()}};
}

void WriteMinigamesEp12(ContentWriter& out) {
    WriteRollPuzzle(out);
    WriteCardsMinigame(out);
    WriteFluteMinigame(out);
    WriteBuildHorse(out);
    WriteRepairBridge(out);
    WriteFishing(out);
}

} // namespace contentgen
