/*
 * Draws the pictures, makes the sounds and writes the level files of the boards of episodes 6 and
 * 7: laying distillery pipes, turning numbered circles and finding the key for a lock; the bow
 * board is handed on to its own writer. A board's writer passes its tables through drawing
 * functions that return a Canvas, sends the results to the ContentWriter, and gathers image paths
 * with positions as the objects of the level. The tables are what the steps share, so pictures,
 * positions and level attributes come from the same rows. Where the game's rules hold the same
 * facts, as the comments by the tables say, both have to change together.
 */
#include "tools/content/MinigamesEp67.h"

#include "tools/content/BowMinigame.h"
#include "tools/content/GlyphRenderer.h"
#include "tools/content/MinigameContent.h"
#include "tools/content/SoundMaker.h"

#include <cmath>
#include <string>

namespace contentgen {

const char kDistilleryLevel[] = "data/levels/ep_6/distillery_mini_game/distillery_mini_game.xml";

namespace {

const uint32_t kCopper = Rgb(184, 106, 58), kCopperDark = Rgb(112, 58, 28), kCopperLight = Rgb(236, 160, 104);
const uint32_t kWallStone = Rgb(70, 62, 54), kWallStoneDark = Rgb(38, 32, 28);

// ---- The distillery ----------------------------------------------------------------------

const char kDistilleryImages[] = "images/ep_6/distillery_mini_game/";
const char kDistillerySounds[] = "sounds/ep_6/distillery_mini_game/";
// Side of a grid cell in pixels, which gives 16 columns and 7 rows on the 1024 by 448 wall. The
// drawing code also uses 32 as half a cell, 28 as the reach of a pipe end and 448 as the height of
// the wall, so those numbers have to follow a change here.
constexpr int kCell = 64;

// Cells of the machine itself and the pipe ends it offers, as the board's rules know them.
const int kMachineCells[][2] = {{5, 1},  {6, 1}, {6, 0},  {7, 0},  {7, 4},  {7, 5},  {7, 6},  {8, 6},
                                {4, 4},  {3, 3}, {10, 1}, {10, 2}, {11, 1}, {13, 3}, {13, 4}, {13, 5},
                                {13, 6}, {0, 6}, {1, 6},  {2, 6},  {3, 6},  {4, 6},  {5, 6},  {6, 6}};
// An opening of the machine: the grid cell it lies in and the side of that cell it faces.
struct End {
    int column, row;
    char side; // u, d, l, r
};
// With the pieces on their places in kPieceTargets, these eight ends are joined in pairs by four
// runs. For instance (5, 1) up meets tube_3, laid at (3, 0); its other end leads down into tube_2
// and on to tube_1, which opens left at (5, 4) onto (4, 4) right. Moving an end or a target breaks
// its run unless the neighbours move too.
const End kMachineEnds[] = {{5, 1, 'u'},  {7, 0, 'r'},  {7, 4, 'l'},  {8, 6, 'u'},
                            {11, 1, 'r'}, {10, 2, 'l'}, {13, 3, 'u'}, {4, 4, 'r'}};
// The pipe ends of "tube_1" to "tube_11" (cell index, side), as the rules give them by name.
const std::vector<std::vector<std::pair<int, char>>> kPieceEnds = {
    {{0, 'l'}, {2, 'l'}}, {{0, 'u'}, {3, 'r'}}, {{0, 'd'}, {2, 'd'}}, {{0, 'l'}, {3, 'l'}},
    {{1, 'r'}, {2, 'd'}}, {{1, 'u'}, {2, 'r'}}, {{0, 'd'}, {1, 'r'}}, {{1, 'u'}, {2, 'l'}},
    {{0, 'l'}, {1, 'd'}}, {{0, 'r'}, {1, 'r'}}, {{0, 'l'}, {3, 'd'}}};

// The cell each piece's top-left cell goes to on the machine, "tube_1" to "tube_11", as the rules
// give them by name.
const int kPieceTargets[][2] = {{5, 2}, {3, 1},  {3, 0},  {8, 0}, {7, 1}, {6, 3},
                                {8, 5}, {10, 4}, {10, 3}, {9, 2}, {12, 1}};

// Turns a side letter into a unit step on the screen, where y grows downwards, so 'u' gives (0,
// -1). A letter outside the four gives (0, 0).
void SideOffset(char side, double& dx, double& dy) {
    dx = side == 'l' ? -1 : side == 'r' ? 1 : 0;
    dy = side == 'u' ? -1 : side == 'd' ? 1 : 0;
}

// A copper pipe from a to b with a lighter line along it.
void Pipe(Canvas& c, Point a, Point b) {
    // The widest line goes first; the copper then covers its middle and leaves 2 pixels of ink
    // showing on both sides.
    c.DrawLine(a, b, 24, kInk);
    c.DrawLine(a, b, 20, kCopper);
    c.DrawLine(a, b, 6, kCopperLight);
}

// A flange where a pipe end opens at the cell's side.
void Flange(Canvas& c, double cx, double cy, char side, uint32_t color) {
    double dx, dy;
    SideOffset(side, dx, dy);
    // The flange is 8 pixels thick and centred 28 from the middle of the cell, so it spans 24 to
    // 32 and ends exactly on the cell's border. Two ends that face each other across a border
    // therefore touch.
    const double ex = cx + dx * 28, ey = cy + dy * 28;
    if (dx != 0)
        c.FillRoundRect(ex - 4, ey - 16, 8, 32, 3, color);
    else
        c.FillRoundRect(ex - 16, ey - 4, 32, 8, 3, color);
}

// Draws one piece on a clear canvas of whole cells, from its collision string and its pipe ends.
// Cells are numbered row by row: in tube_2, 2 by 2 with "1 0 1 1", cells 0, 2 and 3 are solid and
// cell 1 stays clear. `ends` uses the same numbers and has to name solid cells, or a stub of pipe
// would stand apart from the piece.
Canvas PiecePicture(const DistilleryPiece& piece, const std::vector<std::pair<int, char>>& ends,
                    const GlyphRenderer& label) {
    const int w = piece.sizeX * kCell, h = piece.sizeY * kCell;
    Canvas c(w, h, kClear);
    std::vector<bool> solid;
    // Skipping the spaces makes the position in `solid` equal to the cell's number.
    for (const char* p = piece.collisions; *p != 0; ++p)
        if (*p == '0' || *p == '1') solid.push_back(*p == '1');
    auto centre = [&](int i) {
        return Point{(i % piece.sizeX) * kCell + 32.0, (i / piece.sizeX) * kCell + 32.0};
    };
    // A cell is joined just to its right and lower neighbours, so a pair is drawn once. The column
    // test keeps the last cell of a row from being joined to the first cell of the next row. The
    // disc rounds off the joint where pipes meet at a bend.
    for (int i = 0; i < static_cast<int>(solid.size()); ++i) {
        if (!solid[i]) continue;
        const int x = i % piece.sizeX;
        if (x + 1 < piece.sizeX && solid[i + 1]) Pipe(c, centre(i), centre(i + 1));
        if (i + piece.sizeX < static_cast<int>(solid.size()) && solid[i + piece.sizeX])
            Pipe(c, centre(i), centre(i + piece.sizeX));
        c.FillCircle(centre(i).x, centre(i).y, 12, kCopper);
    }
    for (const auto& [cell, side] : ends) {
        double dx, dy;
        SideOffset(side, dx, dy);
        const Point from = centre(cell);
        Pipe(c, from, {from.x + dx * 28, from.y + dy * 28});
        Flange(c, from.x, from.y, side, kGold);
    }
    // The number in a disc on the first solid cell.
    int first = 0;
    while (first < static_cast<int>(solid.size()) && !solid[first])
        ++first;
    const Point at = centre(first);
    c.FillCircle(at.x, at.y, 13, kInk);
    c.StrokeCircle(at.x, at.y, 13, 2, kGoldLight);
    // Dropping the five characters of "tube_" leaves the number, so "tube_10" is marked 10.
    const std::string number = std::string(piece.name).substr(5);
    label.DrawTextCentered(c, static_cast<int>(at.x), static_cast<int>(at.y) + 6, number, kGoldLight);
    return c;
}

// The machine: stone wall with the grid marked faintly, copper vessels where its cells are solid,
// gold flanges where it offers pipe ends, and a shelf below where the pieces lie.
Canvas MachinePicture(const GlyphRenderer& title, const GlyphRenderer& label) {
    Canvas c(1024, 768, kWallStoneDark);
    c.FillShape(
        0, 0, 1024, 448, [](double, double) { return true; },
        [](double x, double y) { return MixColor(kWallStone, kWallStoneDark, y / 448.0); });
    for (int x = 0; x <= 1024; x += kCell)
        c.DrawLine({double(x), 0}, {double(x), 448}, 1, Argb(60, 255, 230, 190));
    for (int y = 0; y <= 448; y += kCell)
        c.DrawLine({0, double(y)}, {1024, double(y)}, 1, Argb(60, 255, 230, 190));
    // The vessels come before the pipe ends because the ends lie in these same cells and would
    // otherwise be painted over.
    for (const auto& cell : kMachineCells) {
        const double x = cell[0] * kCell, y = cell[1] * kCell;
        c.FillRoundRect(x + 1, y + 1, kCell - 2, kCell - 2, 8, kInk);
        c.FillRoundRectGradient(x + 3, y + 3, kCell - 6, kCell - 6, 7, kCopperLight, kCopperDark);
    }
    for (const End& end : kMachineEnds) {
        const double cx = end.column * kCell + 32.0, cy = end.row * kCell + 32.0;
        double dx, dy;
        SideOffset(end.side, dx, dy);
        Pipe(c, {cx, cy}, {cx + dx * 28, cy + dy * 28});
        Flange(c, cx, cy, end.side, kGoldLight);
    }
    // The places the pipes are laid on, each cell a pipe covers outlined in dashes, so the board shows
    // where the pipes go and the player finds which goes where.
    for (const DistilleryPiece& piece : DistilleryPieces()) {
        // The pieces are not listed in the order of their numbers, so the target is found by the
        // number in the name: tube_3, first in the list, takes row 2 of the table, the cell (3,
        // 0).
        const int* target = kPieceTargets[std::stoi(piece.name + 5) - 1];
        std::vector<int> solid;
        for (const char* w = piece.collisions; *w != 0; ++w)
            if (*w == '0' || *w == '1') solid.push_back(*w - '0');
        for (int i = 0; i < piece.sizeX * piece.sizeY && i < static_cast<int>(solid.size()); ++i) {
            if (solid[static_cast<size_t>(i)] == 0) continue;
            const double x = (target[0] + i % piece.sizeX) * kCell, y = (target[1] + i / piece.sizeX) * kCell;
            // Dashes 6 long start at 6, 18, 30, 42 and 54, so the last one stops at 60, inside the
            // 64-pixel cell. The outline also keeps 6 pixels from the cell's border, which leaves
            // neighbouring cells with separate frames.
            for (double d = 6; d < kCell - 6; d += 12) {
                for (double edge : {x + 6, x + kCell - 6})
                    c.DrawLine({edge, y + d}, {edge, y + d + 6}, 2, WithAlpha(kGoldLight, 0.7));
                for (double edge : {y + 6, y + kCell - 6})
                    c.DrawLine({x + d, edge}, {x + d + 6, edge}, 2, WithAlpha(kGoldLight, 0.7));
            }
        }
    }
    // A dark plate across the middle of a cell with the name of the vessel in it.
    auto name = [&c](int column, int row, const char* word) {
        const int x = column * kCell + 5, y = row * kCell + 21;
        c.FillRoundRect(x, y, kCell - 10, 22, 4, kInk);
        DrawTextInBox(c, SansBoldFont(), 12, x + 2, y + 2, kCell - 14, 18, word, kGoldLight);
    };
    name(13, 4, "STILL");
    name(3, 6, "FURNACE");
    name(6, 0, "VAT");
    name(7, 5, "COIL");
    // The shelf the pieces lie on.
    c.FillRect(0, 452, 1024, 6, kInk);
    // The bounds are two corners, not a corner and a size: the shelf runs from y 458 to 768, and
    // dividing by that height of 310 takes the blend from 0 to 1.
    c.FillShape(
        0, 458, 1024, 768, [](double, double) { return true; },
        [](double x, double y) { return MixColor(Rgb(96, 64, 38), Rgb(54, 34, 20), (y - 458) / 310.0); });
    title.DrawTextCentered(c, 862, 754, "DISTILLERY: LAY THE PIPES", kGoldLight);
    return c;
}

// Writes the machine, the pieces, the level and the sounds. The "details" element takes names,
// sizes and collisions from the same table the pictures are drawn from, so the cells the level
// calls solid are the ones the player sees as pipe. Targets and pipe ends do not go into the
// level; the rules know them by piece name, so renaming a piece affects more than this table.
void WriteDistillery(ContentWriter& out) {
    const std::string images = kDistilleryImages, sounds = kDistillerySounds;
    GlyphRenderer title(SerifBoldFont(), 18), label(SansBoldFont(), 16);
    out.WriteJpeg(images + "machine.jpg", MachinePicture(title, label));
    std::vector<Object> objects = {{images + "machine.jpg", 0, 0, 0, {kStill}}};
    std::string details;
    const std::vector<DistilleryPiece>& pieces = DistilleryPieces();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const DistilleryPiece& piece = pieces[i];
        out.WritePng(
            images + piece.name + ".png",
            PiecePicture(piece, kPieceEnds[static_cast<size_t>(std::stoi(piece.name + 5) - 1)], label));
        objects.push_back({images + piece.name + ".png", piece.homeX, piece.homeY, 2});
        details += Element("detail",
                           {{"name", piece.name},
                            {"size_x", std::to_string(piece.sizeX)},
                            {"size_y", std::to_string(piece.sizeY)},
                            {"collisions", piece.collisions}},
                           {}, 2);
    }
    WriteMinigameLevel(out, {kDistilleryLevel,
                             "distillery_mini_game",
                             objects,
                             "data/levels/ep_6/distillery_inside/distillery_inside.xml",
                             {},
                             Element("details", {}, details)});
    out.Write(sounds + "place_pipe_1.wav", EncodeWav(MakeNotes({43, 50}, 0.06, true)));
    out.Write(sounds + "place_pipe_2.wav", EncodeWav(MakeNotes({45, 40}, 0.06, true)));
    out.Write(sounds + "take_pipe.wav", EncodeWav(MakeNotes({62, 67}, 0.05)));
}

// ---- The triangles ------------------------------------------------------------------------

// Written in lower case; the game finds names in any case.
const char kTrianglesImages[] = "images/ep_6/trianglesminigame/";
constexpr int kCircleSize = 104;

// Finds the centre of a place, counted from 1 along rows of one, two, three and four. The loop
// moves `first`, the number that starts the row, down until the row holds the place. Place 5 stops
// at row 2 with first 4, so k is 1 and the centre is (512, 380). Half the row number is taken from
// k to keep each row centred on x 512.
Point PlaceCentre(int place) {
    int row = 0, first = 1;
    while (place >= first + row + 1) {
        first += row + 1;
        ++row;
    }
    const int k = place - first;
    return {512 + (k - row / 2.0) * 150.0, 120.0 + row * 130.0};
}

// The places each triangle joins, and whether it points up (its turning arrow "arrow1").
const int kTrianglePlaces[9][3] = {{1, 3, 2}, {4, 2, 5}, {2, 3, 5}, {3, 6, 5}, {4, 8, 7},
                                   {4, 5, 8}, {5, 9, 8}, {5, 6, 9}, {6, 10, 9}};
// Rows match kTrianglePlaces and have to agree with it: triangle 3 joins 2, 3 and 5, two places
// above and one below, so it points down.
const bool kTrianglePointsUp[9] = {true, true, false, true, true, false, true, false, true};
// What each place accepts, written beside it on the wall.
const char* const kAcceptedLabels[10] = {"",      "3 / 6", "6 / 8", "2 / 3", "",
                                         "8 / 9", "",      "2 / 4", "4 / 9", ""};

const uint32_t kCircleColours[10] = {
    Rgb(150, 60, 50),  Rgb(60, 110, 170), Rgb(70, 140, 80), Rgb(170, 120, 40), Rgb(120, 80, 150),
    Rgb(40, 130, 140), Rgb(140, 70, 100), Rgb(90, 100, 60), Rgb(160, 90, 60),  Rgb(80, 80, 90)};

// The mean of the three corner centres, for a triangle counted from 0, while the places in its row
// count from 1.
Point TriangleCentre(int t) {
    double x = 0, y = 0;
    for (int p : kTrianglePlaces[t]) {
        x += PlaceCentre(p).x / 3;
        y += PlaceCentre(p).y / 3;
    }
    return {x, y};
}

Canvas CirclePicture(int n, const GlyphRenderer& big) {
    Canvas c(kCircleSize, kCircleSize, kClear);
    const double r = kCircleSize / 2.0;
    c.FillCircle(r, r, r - 1, kInk);
    c.FillCircle(r, r, r - 4, kCircleColours[n - 1]);
    c.StrokeCircle(r, r, r - 10, 2, WithAlpha(kGoldLight, 0.7));
    c.FillCircle(r, r, 24, Argb(210, 20, 14, 8));
    big.DrawTextCentered(c, static_cast<int>(r), static_cast<int>(r) + 14, std::to_string(n),
                         Rgb(255, 250, 236));
    return c;
}

// A bright ring laid over a circle while its place accepts it.
Canvas GlowPicture() {
    // The canvas is 16 pixels larger than a circle's, so it has to be laid 8 pixels further up and
    // left to share its centre. The rings shrink from radius 58 to 51 while their alpha climbs
    // from 60 to 228, which puts the brightest ring on the edge of the circle.
    Canvas c(kCircleSize + 16, kCircleSize + 16, kClear);
    const double r = (kCircleSize + 16) / 2.0;
    for (int i = 0; i < 8; ++i)
        c.StrokeCircle(r, r, r - 2 - i, 1.5, Argb(60 + i * 24, 255, 236, 120));
    return c;
}

Canvas TrianglePicture(bool up) {
    const int w = 48, h = 42;
    Canvas c(w, h, kClear);
    const std::vector<Point> shape = up ? std::vector<Point>{{w / 2.0, 1}, {w - 1.0, h - 1.0}, {1, h - 1.0}}
                                        : std::vector<Point>{{1, 1}, {w - 1.0, 1}, {w / 2.0, h - 1.0}};
    c.FillPolygon(shape, kInk);
    const std::vector<Point> inner = up ? std::vector<Point>{{w / 2.0, 7}, {w - 7.0, h - 4.0}, {7, h - 4.0}}
                                        : std::vector<Point>{{7, 4}, {w - 7.0, 4}, {w / 2.0, h - 7.0}};
    c.FillPolygon(inner, kGold);
    return c;
}

// A clockwise arrow around the triangle, shown while the mouse is over it.
Canvas ArrowPicture(bool up) {
    const int size = 96;
    Canvas c(size, size, kClear);
    // The centre moves 4 pixels down for a triangle pointing up and 4 up for one pointing down,
    // towards the wide side where the bulk of the triangle lies.
    const double r = 38, cx = size / 2.0, cy = size / 2.0 + (up ? 4 : -4);
    const double pi = 3.14159265358979;
    // Because y grows downwards, a growing angle runs clockwise on the screen. The arc covers 1.6
    // pi, or 288 degrees, in 48 straight pieces of 6 degrees, and the gap of 72 degrees leaves
    // room for the head.
    const double start = -0.4 * pi, end = 1.2 * pi;
    for (int i = 0; i < 48; ++i) {
        const double a0 = start + (end - start) * i / 48, a1 = start + (end - start) * (i + 1) / 48;
        c.DrawLine({cx + r * std::cos(a0), cy + r * std::sin(a0)},
                   {cx + r * std::cos(a1), cy + r * std::sin(a1)}, 5, Argb(230, 255, 236, 140));
    }
    // The head at the end, pointing on clockwise.
    const Point tip = {cx + r * std::cos(end + 0.25), cy + r * std::sin(end + 0.25)};
    const Point back = {cx + r * std::cos(end), cy + r * std::sin(end)};
    // (nx, ny) is the step from the arc's end to a point 0.25 radians further on, about 9.5
    // pixels. It sets both direction and size of the head: the point lies 0.6 of a step past
    // `tip`, and the base reaches 0.9 of a step to either side of `back`.
    const double nx = (tip.x - back.x), ny = (tip.y - back.y);
    c.FillPolygon({{tip.x + nx * 0.6, tip.y + ny * 0.6},
                   {back.x - ny * 0.9, back.y + nx * 0.9},
                   {back.x + ny * 0.9, back.y - nx * 0.9}},
                  Argb(240, 255, 236, 140));
    return c;
}

Canvas TrianglesWall(const GlyphRenderer& title, const GlyphRenderer& label) {
    Canvas c(1024, 768, kWallStoneDark);
    c.Shade([](double x, double y) { return MixColor(Rgb(64, 58, 70), Rgb(28, 24, 34), y / 768.0); });
    // The great triangle the places stand in.
    const Point a = PlaceCentre(1), b = PlaceCentre(7), d = PlaceCentre(10);
    c.FillPolygon({{a.x, a.y - 95}, {d.x + 100, d.y + 70}, {b.x - 100, b.y + 70}}, Rgb(48, 42, 54));
    // An edge shared by two triangles is drawn twice, so with this faint colour the inner lines
    // come out stronger than the outer ones.
    for (int t = 0; t < 9; ++t) {
        const int* p = kTrianglePlaces[t];
        for (int i = 0; i < 3; ++i)
            c.DrawLine(PlaceCentre(p[i]), PlaceCentre(p[(i + 1) % 3]), 3, WithAlpha(kGold, 0.35));
    }
    for (int place = 1; place <= 10; ++place) {
        const Point at = PlaceCentre(place);
        c.FillCircle(at.x, at.y, 56, Rgb(24, 20, 28));
        c.StrokeCircle(at.x, at.y, 56, 2, WithAlpha(kGold, 0.6));
        // An empty label means the place has no mark beside it, as for 1, 5, 7 and 10.
        if (kAcceptedLabels[place - 1][0] != 0) {
            // Outside the great triangle where it can be, under the bottom row.
            const bool left = place == 2 || place == 4, right = place == 3 || place == 6;
            const double x = left ? at.x - 120 : right ? at.x + 56 : at.x - 32;
            const double y = left || right ? at.y - 12 : at.y + 62;
            c.FillRoundRect(x, y, 64, 24, 6, WithAlpha(kInk, 0.85));
            label.DrawTextCentered(c, static_cast<int>(x) + 32, static_cast<int>(y) + 18,
                                   kAcceptedLabels[place - 1], kGoldLight);
        }
    }
    title.DrawTextCentered(c, 512, 650, "TURN THE CIRCLES: EACH MARKED PLACE WANTS ONE OF ITS TWO",
                           kGoldLight);
    return c;
}

void WriteTriangles(ContentWriter& out) {
    const std::string images = kTrianglesImages;
    GlyphRenderer title(SerifBoldFont(), 22), label(SansBoldFont(), 15), big(SerifBoldFont(), 40);
    out.WriteJpeg(images + "wall.jpg", TrianglesWall(title, label));
    std::vector<Object> objects = {{images + "wall.jpg", 0, 0, 0, {kStill}}};
    const Canvas glow = GlowPicture();
    // Circle n starts on place n. Of the marked places just 9 then shows a number from its own
    // label, "4 / 9", so the board does not start solved. The "_active" pictures, like the two
    // arrows below, are written but not listed as objects of the level.
    for (int n = 1; n <= 10; ++n) {
        const std::string name = "circle_" + std::to_string(n);
        out.WritePng(images + name + ".png", CirclePicture(n, big));
        out.WritePng(images + name + "_active.png", glow);
        const Point at = PlaceCentre(n);
        objects.push_back({images + name + ".png", static_cast<int>(at.x) - kCircleSize / 2,
                           static_cast<int>(at.y) - kCircleSize / 2, 2});
    }
    for (int t = 0; t < 9; ++t) {
        const std::string name = "triangle_" + std::to_string(t + 1);
        const Canvas picture = TrianglePicture(kTrianglePointsUp[t]);
        out.WritePng(images + name + ".png", picture);
        const Point at = TriangleCentre(t);
        objects.push_back({images + name + ".png", static_cast<int>(at.x) - picture.width() / 2,
                           static_cast<int>(at.y) - picture.height() / 2, 3});
    }
    out.WritePng(images + "arrow1.png", ArrowPicture(true));
    out.WritePng(images + "arrow2.png", ArrowPicture(false));
    WriteMinigameLevel(out,
                       {"data/levels/ep_6/trianglesminigame/triangles_minigame.xml", "triangles_mini_game",
                        objects, "data/levels/ep_6/hidding_place/hidding_place.xml"});
    const std::string sounds = "sounds/ep_6/trianglesminigame/";
    out.Write(sounds + "move_1.wav", EncodeWav(MakeNotes({60, 64, 67}, 0.06)));
    out.Write(sounds + "move_2.wav", EncodeWav(MakeNotes({62, 65, 69}, 0.06)));
}

// ---- The keys -----------------------------------------------------------------------------

// Each key's teeth (heights of five bits) tell the keys apart besides their numbers.
const int kKeyTeeth[5][5] = {
    {2, 0, 3, 1, 2}, {1, 3, 0, 2, 0}, {3, 1, 2, 0, 3}, {0, 2, 1, 3, 1}, {2, 3, 3, 0, 1}};
const uint32_t kKeyMetal[5] = {Rgb(200, 160, 70), Rgb(170, 170, 180), Rgb(190, 120, 70), Rgb(150, 140, 110),
                               Rgb(210, 190, 110)};

// A key lying flat: the numbered bow on the left, the shaft and its teeth to the right. `glow` rings
// it as the picture held in hand.
Canvas KeyPicture(int n, bool glow, const GlyphRenderer& label, bool numbered = true) {
    // The glow grows the shapes by 6 pixels, so a margin of 8 keeps it inside the canvas. The
    // picture held in hand is therefore 176 by 80, with the key 8 pixels further in than in the
    // plain one.
    const int pad = glow ? 8 : 0;
    Canvas c(160 + 2 * pad, 64 + 2 * pad, kClear);
    const uint32_t metal = kKeyMetal[n - 1];
    // Draws the whole outline of the key, enlarged by `grow` on all sides. Calling it with 6, 2
    // and 0 stacks glow, ink border and metal, so the largest has to come first. A tooth of height
    // 3 is 6 + 3 * 5 = 21 pixels long, and its top 2 pixels overlap the shaft so that no seam
    // shows.
    auto draw = [&](double grow, uint32_t color) {
        c.FillCircle(pad + 32, pad + 32, 28 + grow, color);
        c.FillRect(pad + 56 - grow, pad + 26 - grow, 96 + 2 * grow, 12 + 2 * grow, color);
        for (int i = 0; i < 5; ++i) {
            const int h = 6 + kKeyTeeth[n - 1][i] * 5;
            c.FillRect(pad + 92 + i * 12 - grow, pad + 36 - grow, 9 + 2 * grow, h + 2 * grow, color);
        }
    };
    if (glow) draw(6, Argb(120, 255, 236, 140));
    draw(2, kInk);
    draw(0, metal);
    c.FillCircle(pad + 32, pad + 32, 16, kInk);
    if (numbered) label.DrawTextCentered(c, pad + 32, pad + 40, std::to_string(n), kGoldLight);
    return c;
}

// The right key standing in the keyhole, its bow up.
Canvas KeyInLock(int n, const GlyphRenderer& label) {
    // The flat key is drawn without its number, because the quarter turn would lay the number on
    // its side; it is added upright afterwards.
    const Canvas flat = KeyPicture(n, false, label, false);
    Canvas c(flat.height(), flat.width(), kClear);
    // A clockwise quarter turn: pixel (x, y) goes to (63 - y, x). The bow, on the left in the flat
    // picture, ends on top, and the teeth point left.
    for (int y = 0; y < flat.height(); ++y)
        for (int x = 0; x < flat.width(); ++x)
            c.set(flat.height() - 1 - y, x, flat.at(x, y));
    label.DrawTextCentered(c, 32, 40, std::to_string(n), kGoldLight);
    return c;
}

// The lock's plate with the keyhole and, under it, the teeth of the key that opens it, engraved.
Canvas LockPicture(const char* name, int rightKey, const GlyphRenderer& label) {
    Canvas c(300, 360, kClear);
    c.FillRoundRect(0, 0, 300, 360, 24, kInk);
    c.FillRoundRectGradient(4, 4, 292, 352, 22, Rgb(150, 110, 60), Rgb(90, 60, 30));
    for (auto [x, y] : {std::pair{24, 24}, {276, 24}, {24, 336}, {276, 336}})
        c.FillCircle(x, y, 9, kGoldLight);
    // The keyhole, at (150, 190) in the plate.
    c.FillCircle(150, 170, 20, kInk);
    c.FillPolygon({{138, 176}, {162, 176}, {170, 225}, {130, 225}}, kInk);
    c.FillRoundRect(80, 236, 140, 50, 8, Rgb(46, 30, 14));
    // Drawn as the keys' shafts and teeth are, at their size.
    c.FillRect(102, 244, 96, 12, kGoldLight);
    // The offsets repeat those in KeyPicture: the first tooth starts 36 pixels along the shaft and
    // 10 below its top, and the spacing and lengths are the same. Changing the shape of the keys
    // there means changing it here, or the engraving no longer matches the key that opens the
    // lock.
    for (int i = 0; i < 5; ++i)
        c.FillRect(138 + i * 12, 254, 9, 6 + kKeyTeeth[rightKey - 1][i] * 5, kGoldLight);
    DrawTextOnPlate(c, label, 150, 318, name, kGoldLight, Rgb(46, 30, 14), 4);
    return c;
}

Canvas KeysBackground(bool gates, const GlyphRenderer& title) {
    Canvas c(1024, 768, kClear);
    c.Shade([gates](double x, double y) {
        // Planks: darker seams every 80 pixels, across for the chest, upright for the gates.
        const double seam = std::fmod(gates ? x : y, 80.0);
        const uint32_t wood = gates ? MixColor(Rgb(104, 80, 56), Rgb(64, 48, 34), y / 768.0)
                                    : MixColor(Rgb(120, 72, 40), Rgb(70, 40, 22), y / 768.0);
        return seam < 4 ? MixColor(wood, kInk, 0.6) : wood;
    });
    c.FillRect(0, 520, 1024, 200, WithAlpha(kInk, 0.45));
    title.DrawTextCentered(c, 512, 750,
                           gates ? "THE COAST GATES: WHICH KEY FITS?" : "PENELOPE'S CHEST: WHICH KEY FITS?",
                           kGoldLight);
    return c;
}

// Writes one of the two key boards. `rightKey`, from 1 to 5, decides the engraved teeth, the key
// shown in the keyhole and the level's "right_key_name", so the hint and the answer cannot drift
// apart.
void WriteKeysLevel(ContentWriter& out, bool gates, int rightKey, const GlyphRenderer& title,
                    const GlyphRenderer& label) {
    const std::string folder = gates ? "gates_keys_minigame" : "penelopes_room_keys_minigame";
    const std::string images = "images/ep_7/" + folder + "/";
    out.WriteJpeg(images + "background.jpg", KeysBackground(gates, title));
    out.WritePng(images + "lock.png", LockPicture(gates ? "GATE LOCK" : "CHEST LOCK", rightKey, label));
    std::vector<Object> objects = {{images + "background.jpg", 0, 0, 0, {kStill}},
                                   {images + "lock.png", 362, 60, 1, {kStill}}};
    for (int n = 1; n <= 5; ++n) {
        const std::string name = "key_" + std::to_string(n);
        out.WritePng(images + name + ".png", KeyPicture(n, false, label));
        out.WritePng(images + name + "_taked.png", KeyPicture(n, true, label));
        // Keys stand 190 pixels apart and are 160 wide, which leaves gaps of 30. Odd numbers sit
        // at y 550 and even ones at 570, all within the dark band that runs from 520 to 720.
        objects.push_back({images + name + ".png", 30 + (n - 1) * 190, 570 - (n % 2) * 20, 2});
    }
    // Its teeth in the keyhole at (512, 250).
    out.WritePng(images + "key_on_keyhole.png", KeyInLock(rightKey, label));
    // The lock's plate is at (362, 60), so its keyhole point (150, 190) falls on (512, 250). The
    // standing key is 64 wide, and x 480 centres it there. "keyhole_rect" below gives left, top,
    // right and bottom around the same spot, so moving the lock means changing all three.
    objects.push_back({images + "key_on_keyhole.png", 480, 115, 3});
    WriteMinigameLevel(
        out, {"data/levels/ep_7/" + folder + "/keys_minigame.xml",
              "keys_mini_game",
              objects,
              gates ? "data/levels/ep_7/itaka_coast/itaka_coast.xml"
                    : "data/levels/ep_7/penelopes_room/penelopes_room.xml",
              {{"right_key_name", "key_" + std::to_string(rightKey)}, {"keyhole_rect", "490 215 534 290"}}});
}

// Both boards use one folder of sounds, so these are written once here and not for each level.
void WriteKeys(ContentWriter& out) {
    GlyphRenderer title(SerifBoldFont(), 24), label(SansBoldFont(), 18);
    WriteKeysLevel(out, false, 3, title, label);
    WriteKeysLevel(out, true, 5, title, label);
    const std::string sounds = "sounds/ep_7/keys_minigame/";
    out.Write(sounds + "take_drop.wav", EncodeWav(MakeNotes({76, 72}, 0.04)));
    out.Write(sounds + "right_use.wav", EncodeWav(MakeLockClick()));
    out.Write(sounds + "wrong_use.wav", EncodeWav(MakeNotes({45, 44}, 0.08, true)));
}

} // namespace

// The pieces in the order the level lists them, which is not the order of their numbers; tables
// kept by number are reached through the name. The string needs one digit for each cell, row by
// row, so a 2 by 2 piece has four. The last two numbers are the top-left corner on the shelf,
// chosen so that no two pictures overlap: tube_3 ends at y 530 and tube_7 below it starts at 546.
// The list is built on the first call and lives until the program ends, so the reference may be
// kept.
const std::vector<DistilleryPiece>& DistilleryPieces() {
    // clang-format off
    static const std::vector<DistilleryPiece> pieces = {
        {"tube_3",  3, 1, "1 1 1",     16,  466},
        {"tube_2",  2, 2, "1 0 1 1",   384, 466},
        {"tube_1",  1, 3, "1 1 1",     224, 466},
        {"tube_4",  2, 2, "1 1 0 1",   528, 466},
        {"tube_5",  2, 2, "1 1 1 0",   672, 466},
        {"tube_6",  2, 2, "1 1 1 0",   816, 466},
        {"tube_7",  2, 1, "1 1",       16,  546},
        {"tube_8",  2, 2, "0 1 1 1",   304, 610},
        {"tube_9",  2, 1, "1 1",       16,  626},
        {"tube_10", 1, 2, "1 1",       304, 466},
        {"tube_11", 2, 2, "1 1 0 1",   584, 610},
    };
    // clang-format on
    return pieces;
}

void WriteMinigamesEp67(ContentWriter& out) {
    WriteDistillery(out);
    WriteTriangles(out);
    WriteKeys(out);
    WriteBowMinigame(out);
}

} // namespace contentgen
