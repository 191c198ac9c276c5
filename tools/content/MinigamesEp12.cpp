// The torn roll of the first episode: a sketch of the wooden horse on parchment, cut into eight
// numbered pieces that lie round an empty frame on a work table; the piece numbered 5 already
// lies in its place.
#include "tools/content/MinigamesEp12.h"

#include "tools/content/GlyphRenderer.h"
#include "tools/content/SoundMaker.h"

#include <cmath>
#include <string>

namespace contentgen {

namespace {

const char kRollLevel[] = "data/levels/ep_1/athena_roll_puzzle/athena_roll_puzzle.xml";
const char kRollPuzzles[] = "data/levels/ep_1/athena_roll_puzzle/puzzles.xml";
const char kRollImages[] = "images/ep_1/athena_roll_puzzle/";
const char kYard[] = "data/levels/ep_1/building_yard/building_yard.xml";
const char kFuzzLevel[] = "data/levels/fuzz/level.xml";
const char kFuzzSecond[] = "data/levels/fuzz/second.xml";
const char kFuzzMarker[] = "\n--8<--\n";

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

// One piece of the roll, with its number in a gold seal in the corner.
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
    c.FillCircle(kRollPieceW - 18, kRollPieceH - 18, 12, kGold);
    c.StrokeCircle(kRollPieceW - 18, kRollPieceH - 18, 12, 1.5, kInk);
    GlyphRenderer digit(SansBoldFont(), 16);
    digit.DrawTextCentered(c, kRollPieceW - 18, kRollPieceH - 12, std::to_string(index + 1), kInk);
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
    face.DrawTextCentered(c, 513, 103, "Athena's roll", kInk);
    face.DrawTextCentered(c, 512, 102, "Athena's roll", kGoldLight);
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
                      const std::vector<Object>& objects) {
    std::vector<Attr> attrs = {{"level_type", word},
                               {"background", kFuzzLevel},
                               {"next_level", "data/levels/main_menu/mainmenu.xml"}};
    attrs.insert(attrs.end(), extra.begin(), extra.end());
    const std::string list = ObjectList(objects);
    const size_t open = list.find("<objects>") + 10, close = list.rfind("</objects>");
    return Root("level", attrs, list.substr(open, close - open));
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
    };
    return texts;
}

std::vector<std::pair<std::string, std::string>> MinigameEp12FuzzSeeds() {
    // The kind's place in the table of kinds picks it.
    auto kind = [](int index) { return std::string(1, static_cast<char>(index)); };
    const std::string roll =
        kind(0) + FuzzLevel("puzzle", {{"deviation", "6"}, {"puzzles", kFuzzSecond}}, RollObjects()) +
        kFuzzMarker + RollPuzzlesFile();
    return {{"valid-roll-puzzle", roll},
            {"valid-roll-puzzle-no-tolerance",
             kind(0) + FuzzLevel("puzzle", {{"deviation", "-4.5"}, {"puzzles", kFuzzSecond}}, RollObjects()) +
                 kFuzzMarker + RollPuzzlesFile()}};
}

void WriteMinigamesEp12(ContentWriter& out) {
    WriteRollPuzzle(out);
}

} // namespace contentgen
