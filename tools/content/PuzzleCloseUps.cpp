// The sea chest and the round table of the demo gatehouse. The chest's wheels show four symbols
// each (sun, moon, star, wave); a plate on the chest names the combination. The table's tiles
// carry their digit and a letter, so that a person can follow each tile as the lines shift.
#include "tools/content/PuzzleCloseUps.h"

#include "tools/content/GlyphRenderer.h"
#include "tools/content/SoundMaker.h"

#include <cmath>

namespace contentgen {

namespace {

// Every folder constant ends in a slash because file names are appended to it directly. The data
// folders take the XML files and the image folders take the pictures those files name.
const char kGatehouseImages[] = "images/demo/gatehouse/";
const char kChestFolder[] = "data/levels/demo/gatehouse/sea_chest_close_up/";
const char kChestImages[] = "images/demo/gatehouse/sea_chest_close_up/";
const char kTableFolder[] = "data/levels/demo/gatehouse/round_table_close_up/";
const char kTableImages[] = "images/demo/gatehouse/round_table_close_up/";
// The round table's buttons, overlays and highlight pictures are looked up at fixed paths.
const char kTableFixedImages[] = "images/ep_4/circ_table_minigame/";
const char kCirceTableFolder[] = "data/levels/ep_4/circ_table_minigame/";
// Unlike the demo table's level path, which is put together from its folder, this one is spelled
// out whole, so it has to change together with the folder above it.
const char kCirceTableLevel[] = "data/levels/ep_4/circ_table_minigame/circ_table_minigame.xml";

// Symbols are numbered from 1 in file names and in the code, so a lookup here takes symbol - 1:
// sign_2_2 is wheel 2 showing entry 1, MOON.
const char* const kSymbolNames[4] = {"SUN", "MOON", "STAR", "WAVE"};
// The chest's combination: wave, moon, star.
const char kChestCode[] = "sign_1_4 sign_2_2 sign_3_3";

// Where each tile lies when the table opens, by row from the top: three shifts (the left column
// up, the middle row left, the right column down) put every digit in its row.
const char* const kTableStart[3][3] = {{"digit_3_a", "digit_1_b", "digit_2_c"},
                                       {"digit_1_a", "digit_2_a", "digit_2_b"},
                                       {"digit_3_c", "digit_3_b", "digit_1_c"}};

// Wood grain as a mixing weight. The sines swing 0.3 and 0.2 around 0.5, so the result stays
// within 0 to 1; raising either factor would push it out of that range. The first term makes bands
// about 19 pixels apart in y, and its inner sine bends them up or down by as much as 6 pixels as x
// changes. The second adds a slower change across x.
double Wood(double x, double y) {
    return 0.5 + 0.3 * std::sin(y / 3.0 + std::sin(x / 40.0) * 2.0) + 0.2 * std::sin(x / 9.0 + y / 50.0);
}

uint32_t WoodColour(double x, double y, uint32_t light, uint32_t dark) {
    return MixColor(dark, light, Wood(x, y));
}

// --- the sea chest.

Canvas SeaChest(bool over) {
    // The size is tied to the gatehouse zone: placed at 30, 430, a picture of 170 by 115 ends at
    // 200, 545, the far corner of the sea_chest rectangle.
    Canvas c(170, 115, kClear);
    const uint32_t light = over ? Rgb(176, 120, 70) : Rgb(146, 96, 54);
    // The shape test accepts every point, so the whole rectangle is filled; this call is used so
    // that the colour can vary by position and show the grain.
    c.FillShape(
        4, 30, 166, 112, [](double, double) { return true; },
        [light](double x, double y) { return WoodColour(x, y, light, Rgb(70, 44, 22)); });
    // The lid overlaps the top of the body, which starts at y 30, and the iron bands come after
    // both so that they run unbroken across them.
    c.FillRoundRect(0, 6, 170, 36, 14, over ? Rgb(120, 78, 42) : Rgb(100, 64, 34));
    for (double x : {20.0, 140.0})
        c.FillRect(x, 6, 10, 106, Rgb(60, 60, 66));
    c.FillRoundRect(70, 40, 30, 26, 4, kGold);
    c.FillCircle(85, 52, 4, kInk);
    return c;
}

Canvas ChestCloseUpBack() {
    Canvas c(600, 460, Rgb(0, 0, 0));
    // Planks of the gatehouse floor, the chest's front filling the middle.
    c.Shade([](double x, double y) {
        // Planks repeat every 46 pixels, ten in the 460 of height, and the first two pixels of
        // each are the dark seam.
        const double plank = std::fmod(y, 46);
        return plank < 2 ? Rgb(30, 20, 12) : WoodColour(x, y, Rgb(112, 76, 42), Rgb(56, 36, 20));
    });
    // Scaling x by 0.7 before the lookup stretches the grain sideways, so the chest's boards look
    // different from the floor behind them.
    c.FillShape(
        60, 120, 540, 430, [](double, double) { return true; },
        [](double x, double y) { return WoodColour(x * 0.7, y, Rgb(150, 98, 56), Rgb(72, 44, 22)); });
    c.StrokeRoundRect(60, 120, 480, 310, 6, 6, Rgb(60, 60, 66));
    // The lock plate with the three wheel seats, and the plate that names the combination.
    c.FillRoundRect(110, 250, 380, 150, 12, Rgb(92, 92, 102));
    // The plate spans x 110 to 490 and y 250 to 400. The wheel pictures, 100 by 110 and placed at
    // x 140, 250 and 360 and y 270, fit inside it with 30 pixels free at either side and 20 above
    // and below.
    c.StrokeRoundRect(110, 250, 380, 150, 12, 4, kGold);
    c.FillRoundRect(170, 180, 260, 52, 8, Rgb(226, 210, 170));
    c.StrokeRoundRect(170, 180, 260, 52, 8, 3, kInk);
    GlyphRenderer small(SansBoldFont(), 16);
    small.DrawTextCentered(c, 300, 200, "THE LOCK OPENS TO", kInk);
    // This text is painted into the background, so it has to be edited by hand whenever kChestCode
    // changes: sign_1_4, sign_2_2, sign_3_3 read as wave, moon, star.
    small.DrawTextCentered(c, 300, 222, "WAVE - MOON - STAR", Rgb(140, 30, 20));
    return c;
}

// The closed lid along the top of the chest, with its name on it.
Canvas ChestLid(bool over) {
    Canvas c(500, 100, kClear);
    c.FillRoundRect(0, 10, 500, 90, 30, Rgb(60, 40, 20));
    // The test is an ellipse centred on y 96, the bottom of the filled area, so only its upper
    // half shows and gives a domed lid. What lies outside the dome keeps the dark colour of the
    // rounded rectangle below.
    c.FillShape(
        4, 14, 496, 96, [](double x, double y) { return std::hypot((x - 250) / 246, (y - 96) / 82) < 1; },
        [over](double x, double y) {
            return WoodColour(x, y, over ? Rgb(184, 126, 74) : Rgb(156, 104, 60), Rgb(70, 44, 22));
        });
    GlyphRenderer label(SerifBoldFont(), 22);
    label.DrawTextCentered(c, 250, 76, "CLOSED LID", kGoldLight);
    return c;
}

// Draws one symbol around cx, cy, with its main measures scaled from r. Symbols 1 to 3 have their
// own case, and any other number draws the wave, which is symbol 4.
void DrawSymbol(Canvas& c, int symbol, double cx, double cy, double r) {
    switch (symbol) {
    case 1: // sun
        c.FillCircle(cx, cy, r * 0.45, Rgb(236, 170, 40));
        // Eight rays, 45 degrees apart, start at 0.55 r, clear of the disc's edge at 0.45 r.
        for (int i = 0; i < 8; ++i) {
            const double a = i * kPi / 4;
            c.DrawLine({cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55},
                       {cx + std::cos(a) * r * 0.85, cy + std::sin(a) * r * 0.85}, 3, Rgb(236, 170, 40));
        }
        break;
    case 2: // moon
        c.FillCircle(cx, cy, r * 0.7, Rgb(220, 220, 236));
        // The crescent comes from covering the moon's upper right with a disc in the wheel's own
        // background colour. Wheel fills its inner disc with the same value, and the two must stay
        // equal or the covering disc becomes visible.
        c.FillCircle(cx + r * 0.32, cy - r * 0.16, r * 0.6, Rgb(44, 50, 84));
        break;
    case 3: { // star
        std::vector<Point> p;
        for (int i = 0; i < 10; ++i) {
            // Ten corners alternate between 0.8 r and 0.32 r, 36 degrees apart. Since y grows
            // downwards, starting at -90 degrees puts the first long point at the top. With the
            // wheel's r of 38 the radii are 30.4 and about 12.2.
            const double a = -kPi / 2 + i * kPi / 5, rr = (i % 2 ? 0.32 : 0.8) * r;
            p.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
        }
        c.FillPolygon(p, Rgb(250, 220, 90));
        break;
    }
    default: // wave
        for (int band = 0; band < 3; ++band)
            for (int i = 0; i < 24; ++i) {
                // Each band is 1.6 r wide and cut into 24 short lines. The height depends on x
                // itself and not on the step number, so one line ends where the next begins and
                // the curve has no gaps.
                const double x0 = cx - r * 0.8 + i * r * 1.6 / 24, x1 = x0 + r * 1.6 / 24;
                const double y = cy - r * 0.35 + band * r * 0.35;
                c.DrawLine({x0, y + std::sin(x0 / 6) * 5}, {x1, y + std::sin(x1 / 6) * 5}, 3,
                           Rgb(90, 170, 230));
            }
        break;
    }
}

// One face of a wheel: the symbol on a dark disc and its name below.
Canvas Wheel(int wheel, int symbol) {
    // The symbol must be 1 to 4, as it indexes the name table below. The wheel number changes only
    // the caption, for example "2: MOON".
    Canvas c(100, 110, kClear);
    c.FillCircle(50, 48, 46, Rgb(30, 26, 22));
    c.FillCircle(50, 48, 42, Rgb(44, 50, 84));
    c.StrokeCircle(50, 48, 46, 3, kGold);
    DrawSymbol(c, symbol, 50, 46, 38);
    GlyphRenderer label(SansBoldFont(), 14);
    label.DrawTextCentered(c, 50, 106, std::to_string(wheel) + ": " + kSymbolNames[symbol - 1], kGoldLight);
    return c;
}

// --- the round table.

Canvas RoundTable(bool over) {
    Canvas c(200, 125, kClear);
    // The legs go first so that the table top covers their upper ends.
    for (double x : {40.0, 160.0})
        c.FillRect(x - 6, 40, 12, 85, Rgb(70, 44, 22));
    c.FillEllipse(100, 40, 98, 34, Rgb(60, 38, 20));
    // The lighter top is smaller and sits 3 pixels higher than the dark ellipse, leaving a rim of
    // 1 pixel at the back and 7 at the front, which reads as thickness.
    c.FillEllipse(100, 37, 94, 30, over ? Rgb(190, 140, 86) : Rgb(160, 112, 64));
    GlyphRenderer label(SansBoldFont(), 13);
    label.DrawTextCentered(c, 100, 42, "1 2 3", kInk);
    return c;
}

Canvas TableCloseUpBack() {
    Canvas c(600, 460, Rgb(0, 0, 0));
    c.Shade([](double x, double y) { return WoodColour(x, y, Rgb(96, 66, 38), Rgb(44, 28, 16)); });
    // The round table top under the nine cells.
    c.FillCircle(248, 250, 215, Rgb(50, 32, 18));
    // The bounds are those of the dark circle, 248 and 250 plus or minus 215, but the test stops
    // at 208, so a 7 pixel dark rim remains.
    c.FillShape(
        33, 35, 463, 465, [](double x, double y) { return std::hypot(x - 248, y - 250) < 208; },
        [](double x, double y) { return WoodColour(x, y * 0.6, Rgb(178, 128, 76), Rgb(104, 70, 38)); });
    // The bed under the tiles covers 98 to 398 by 100 to 400, centred on the table. Tiles are 96
    // pixels wide and 100 apart, starting at 100, 102, so moving the bed means moving the tiles
    // and the grid overlay too.
    c.FillRect(98, 100, 300, 300, Rgb(64, 44, 28));
    GlyphRenderer small(SansBoldFont(), 14);
    // The three lines to the right of the table show the solved order, one digit to a row.
    small.DrawText(c, 470, 150, "1 1 1", kGoldLight);
    small.DrawText(c, 470, 170, "2 2 2", kGoldLight);
    small.DrawText(c, 470, 190, "3 3 3", kGoldLight);
    return c;
}

// The digit must be 1 to 3, since it picks the face colour. Tiles of one digit share a colour and
// differ only in the small letter.
Canvas DigitTile(int digit, char letter) {
    static const uint32_t kFaces[3] = {Rgb(214, 96, 70), Rgb(92, 160, 90), Rgb(84, 120, 200)};
    Canvas c(96, 96, kClear);
    c.FillRoundRect(2, 2, 92, 92, 12, kInk);
    c.FillRoundRect(5, 5, 86, 86, 10, kFaces[digit - 1]);
    GlyphRenderer big(SerifBoldFont(), 56);
    big.DrawTextCentered(c, 48, 66, std::to_string(digit), Rgb(255, 250, 236));
    GlyphRenderer small(SansBoldFont(), 14);
    small.DrawText(c, 74, 86, std::string(1, letter), Rgb(255, 250, 236));
    return c;
}

// The glow of a tile resting in its row.
Canvas RightPlace() {
    Canvas c(96, 96, kClear);
    // Only a border is drawn, on a canvas of the tile's own size, so the digit still shows when
    // this lies over a tile.
    c.StrokeRoundRect(0, 0, 96, 96, 12, 5, Argb(230, 250, 230, 120));
    return c;
}

// The grid lines over the tiles, inside the table's clip.
Canvas DigitsOverlay() {
    Canvas c(600, 460, kClear);
    c.StrokeRoundRect(94, 96, 308, 308, 6, 5, kGold);
    for (int i = 1; i < 3; ++i) {
        // Each line is centred in the 4 pixel gap between tiles: the first column ends at 196 and
        // the second starts at 200, so the line takes 197 to 199. Rows start 2 pixels lower, hence
        // the 99 in the next line.
        c.FillRect(97 + i * 100, 100, 2, 300, WithAlpha(kInk, 0.7));
        c.FillRect(98, 99 + i * 100, 300, 2, WithAlpha(kInk, 0.7));
    }
    return c;
}

// An arrow button pointing `dx`, `dy`; the pressed look sits lower.
Canvas Arrow(int dx, int dy, int look) {
    // Exactly one of dx and dy should be 1 or -1 and the other 0. Look 0 is the resting button, 1
    // the one under the mouse, 2 the pressed one.
    const bool vertical = dx == 0;
    const int w = vertical ? 56 : 44, h = vertical ? 44 : 56;
    Canvas c(w, h, kClear);
    const uint32_t face = look == 0 ? Rgb(120, 84, 40) : look == 1 ? Rgb(170, 124, 62) : Rgb(96, 64, 30);
    c.FillRoundRect(1, 1, w - 2, h - 2, 8, kInk);
    c.FillRoundRect(3, 3 + (look == 2 ? 1 : 0), w - 6, h - 6, 7, face);
    const double cx = w / 2.0, cy = h / 2.0 + (look == 2 ? 1 : 0), r = 14;
    // The point lies r ahead of the centre, and the two base corners 0.6 r behind it and r to
    // either side. For down (0, 1) at rest the centre is 28, 22, which gives 28, 36 for the point
    // and 42, 13.6 and 14, 13.6 for the base.
    std::vector<Point> tip = {{cx + dx * r, cy + dy * r},
                              {cx - dx * r * 0.6 + dy * r, cy - dy * r * 0.6 + dx * r},
                              {cx - dx * r * 0.6 - dy * r, cy - dy * r * 0.6 - dx * r}};
    c.FillPolygon(tip, look == 1 ? kGoldLight : kGold);
    return c;
}

} // namespace

// The string is built on the first call and kept, so the returned reference stays valid. The
// gatehouse zone and the level writer both take the path from here, which keeps the link and the
// file in step.
const std::string& DemoChestLevelPath() {
    static const std::string path = std::string(kChestFolder) + "sea_chest_close_up.xml";
    return path;
}

const std::string& DemoRoundTableLevelPath() {
    static const std::string path = std::string(kTableFolder) + "round_table_close_up.xml";
    return path;
}

// The position has to match the sea_chest rectangle in PuzzleGatehouseZones.
Object PuzzleChestObject() {
    return {std::string(kGatehouseImages) + "sea_chest.png", 30, 430, 2};
}

// The picture starts at 350 but its zone at 352, because the table top leaves 2 pixels clear on
// either side of the 200 pixel canvas.
Object PuzzleTableObject() {
    return {std::string(kGatehouseImages) + "round_table.png", 350, 420, 2};
}

// The values here lean on other functions: on_mouse_text holds numbers from PuzzleCloseUpTexts,
// and mark_object_as_over holds the picture names from the two object functions, without folder or
// extension.
std::string PuzzleGatehouseZones() {
    return Element("rect_zone", {{"name", "sea_chest"},
                                 {"rect", "30 430 200 545"},
                                 {"cursor_type", "magnifier"},
                                 {"on_mouse_text", "8331"},
                                 {"transfert_to", DemoChestLevelPath()},
                                 {"mark_object_as_over", "sea_chest"},
                                 {"help_pos", "115 490"}}) +
           Element("rect_zone", {{"name", "round_table"},
                                 {"rect", "352 420 548 545"},
                                 {"cursor_type", "magnifier"},
                                 {"on_mouse_text", "8332"},
                                 {"transfert_to", DemoRoundTableLevelPath()},
                                 {"mark_object_as_over", "round_table"},
                                 {"help_pos", "450 470"}});
}

const std::vector<PuzzleText>& PuzzleCloseUpTexts() {
    static const std::vector<PuzzleText> texts = {
        {0, "# The gatehouse's chest and round table"},
        {8331, "Sea chest"},
        {8332, "Round table"},
        {373, "Three wheels lock the lid. They will not turn yet."},
        {378, "Turn the wheels to the combination on the plate."},
        {8333, "Slide the rows and columns with the arrows until each row holds only its own number."},
        {8334, "Every row holds its own number. Something clicks under the table."},
    };
    return texts;
}

void WritePuzzleCloseUps(ContentWriter& out) {
    const std::string gate = kGatehouseImages, chest = kChestImages, table = kTableImages,
                      fixed = kTableFixedImages;
    // The plain and the "_over" picture come from the same function with only colours changed, so
    // their outlines coincide when one replaces the other.
    out.WritePng(gate + "sea_chest.png", SeaChest(false));
    out.WritePng(gate + "sea_chest_over.png", SeaChest(true));
    out.WritePng(gate + "round_table.png", RoundTable(false));
    out.WritePng(gate + "round_table_over.png", RoundTable(true));

    // The chest: its front with the plate, the lid and three wheels of four faces each.
    out.Write(DemoChestLevelPath(),
              Root("level", {{"level_type", "chest_minigame"},
                             {"background", std::string(kChestFolder) + "sea_chest_objects.xml"},
                             {"code", kChestCode}}));
    // All three wheels start on symbol 1, the sun. The combination does not contain it, so every
    // wheel has to be turned.
    out.Write(std::string(kChestFolder) + "sea_chest_objects.xml",
              ObjectList({{chest + "background.jpg", 0, 0, 0, {kStill}},
                          {chest + "chest_lid_closed.png", 50, 40, 1},
                          {chest + "sign_1_1.png", 140, 270, 2},
                          {chest + "sign_2_1.png", 250, 270, 2},
                          {chest + "sign_3_1.png", 360, 270, 2}}));
    // Backgrounds can be JPEG because they fill their whole canvas. The other pictures have clear
    // areas, which JPEG cannot store, so they are PNG.
    out.WriteJpeg(chest + "background.jpg", ChestCloseUpBack(), 88);
    out.WritePng(chest + "chest_lid_closed.png", ChestLid(false));
    out.WritePng(chest + "chest_lid_closed_over.png", ChestLid(true));
    for (int wheel = 1; wheel <= 3; ++wheel)
        for (int symbol = 1; symbol <= 4; ++symbol)
            out.WritePng(chest + "sign_" + std::to_string(wheel) + "_" + std::to_string(symbol) + ".png",
                         Wheel(wheel, symbol));

    // The round table: nine tiles laid out of order over the table top. The gatehouse has one and
    // Circe's hall has one, each with its own pictures.
    const struct {
        std::string level, objects, images;
    } tables[] = {{DemoRoundTableLevelPath(), std::string(kTableFolder) + "round_table_objects.xml", table},
                  {kCirceTableLevel, std::string(kCirceTableFolder) + "circ_table_minigame_background.xml", fixed}};
    for (const auto& round : tables) {
        // The background comes first, then the tiles by row and column. For example digit_2_b, in
        // row 1 and column 2 counted from 0, is placed at 300, 202.
        std::vector<Object> tiles = {{round.images + "background.jpg", 0, 0, 0, {kStill}}};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                tiles.push_back({round.images + kTableStart[row][column] + ".png", 100 + column * 100,
                                 102 + row * 100, 2});
        // The level names its object list through the background attribute, so the same path must
        // be used for the file written next.
        out.Write(round.level,
                  Root("level", {{"level_type", "circ_table_minigame"}, {"background", round.objects}}));
        out.Write(round.objects, ObjectList(tiles));
        out.WriteJpeg(round.images + "background.jpg", TableCloseUpBack(), 88);
        // These loops produce the nine names that kTableStart uses, each exactly once, so every
        // tile placed above gets its picture.
        for (int digit = 1; digit <= 3; ++digit)
            for (char letter : {'a', 'b', 'c'})
                out.WritePng(round.images + "digit_" + std::to_string(digit) + "_" + letter + ".png",
                             DigitTile(digit, letter));
    }
    // Written once, outside the loop over the tables, because both share the fixed folder. Circe's
    // own tiles are in that folder too; the longer ending keeps the names apart.
    for (int digit = 1; digit <= 3; ++digit)
        for (char letter : {'a', 'b', 'c'})
            out.WritePng(fixed + "digit_" + std::to_string(digit) + "_" + letter + "_on_right_place.png",
                         RightPlace());
    out.WritePng(fixed + "over_digits.png", DigitsOverlay());
    const struct {
        const char* stem;
        int dx, dy;
    } arrows[] = {
        {"button_down", 0, 1}, {"button_left", -1, 0}, {"button_up", 0, -1}, {"button_right", 1, 0}};
    // Three pictures for each of the four arrows; the file endings correspond to looks 0, 1 and 2
    // of Arrow.
    for (const auto& arrow : arrows) {
        out.WritePng(fixed + arrow.stem + ".png", Arrow(arrow.dx, arrow.dy, 0));
        out.WritePng(fixed + arrow.stem + "_over.png", Arrow(arrow.dx, arrow.dy, 1));
        out.WritePng(fixed + arrow.stem + "_clicked.png", Arrow(arrow.dx, arrow.dy, 2));
    }

    // The sounds both close-ups play at their fixed paths.
    out.Write("sounds/ep_1/troy_day/chest_lid_change_symbol.wav", EncodeWav(MakeNotes({69, 72}, 0.04)));
    // The same click is written again below for the hiding place, so a change to MakeLockClick is
    // heard in both.
    out.Write("sounds/ep_1/troy_day/chest_lid_opened.wav", EncodeWav(MakeLockClick()));
    out.Write("sounds/ep_1/kaldoras_tent/chest_lid_close.wav", EncodeWav(MakeNotes({50, 45}, 0.08)));
    out.Write("sounds/ep_4/circ_table_minigame/move_1.wav", EncodeWav(MakeSwish()));
    out.Write("sounds/ep_4/circ_table_minigame/move_2.wav", EncodeWav(MakeNotes({55, 57}, 0.05)));
    // A hiding place opens with this sound in two episodes: the temple of Helios and Circe's hall.
    out.Write("sounds/ep_3/before_fontain/open_hiding_place.wav", EncodeWav(MakeLockClick()));
}

} // namespace contentgen
