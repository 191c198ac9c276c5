// The interface pictures of the demo tree: fallback image, cursors, dialog frames and buttons,
// main-menu and load-screen pieces, HUD images, item icons and the splash logos.
#include "tools/content/ContentTree.h"

#include "tools/content/GlyphRenderer.h"
#include "tools/content/Painting.h"

#include <algorithm>
#include <cmath>

namespace contentgen {

namespace {

// The palette: night-blue panels with gold trim and bronze buttons.
const uint32_t kPanelTop = Rgb(34, 50, 82);
const uint32_t kPanelBottom = Rgb(14, 22, 42);
const uint32_t kGoldDark = Rgb(128, 90, 36);

struct Shade {
    uint32_t top;
    uint32_t bottom;
};
const Shade kBronze = {Rgb(156, 104, 48), Rgb(94, 56, 22)};
// The pointer warms a button rather than lightening it, so its white label reads as well.
const Shade kBronzeOver = {Rgb(168, 94, 32), Rgb(110, 56, 18)};
const Shade kBronzeDown = {Rgb(86, 52, 20), Rgb(130, 86, 40)};
// The menu tab's word is its only label: a darker bronze, on which the pale gold reads at a glance.
const Shade kTabBronze = {Rgb(120, 76, 32), Rgb(72, 42, 16)};
const Shade kTabBronzeOver = {Rgb(130, 70, 24), Rgb(84, 42, 12)};
const Shade kTabBronzeDown = {Rgb(62, 36, 14), Rgb(96, 62, 28)};

Point Rotate(Point p, double degrees) {
    double a = degrees * kPi / 180.0;
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

std::vector<Point> Place(const std::vector<Point>& shape, double cx, double cy, double degrees = 0,
                         double scale = 1) {
    std::vector<Point> out;
    for (Point p : shape) {
        Point r = Rotate({p.x * scale, p.y * scale}, degrees);
        out.push_back({cx + r.x, cy + r.y});
    }
    return out;
}

// A polygon filled and then rimmed with a dark line.
void OutlinedPolygon(Canvas& c, const std::vector<Point>& points, uint32_t fill, uint32_t rim, double width) {
    for (size_t i = 0; i < points.size(); ++i)
        c.DrawLine(points[i], points[(i + 1) % points.size()], width * 2, rim);
    c.FillPolygon(points, fill);
}

// A dialog panel the size of the picture, with a gold rim, corner diamonds and an optional title.
Canvas DialogFrame(int w, int h, const char* title = nullptr) {
    Canvas c(w, h, kClear);
    c.FillRoundRectGradient(0, 0, w, h, 16, Argb(255, 12, 8, 4), Argb(255, 12, 8, 4));
    c.FillRoundRectGradient(2, 2, w - 4, h - 4, 14, kPanelTop, kPanelBottom);
    c.StrokeRoundRect(3, 3, w - 6, h - 6, 13, 3, kGold);
    c.StrokeRoundRect(9, 9, w - 18, h - 18, 8, 1, WithAlpha(kGoldLight, 0.45));
    for (auto [x, y] : {std::pair{14, 14}, {w - 14, 14}, {14, h - 14}, {w - 14, h - 14}})
        Diamond(c, x, y, 5, kGoldLight);
    if (title) {
        GlyphRenderer face(SerifBoldFont(), 24);
        face.DrawTextCentered(c, w / 2 + 1, 41, title, WithAlpha(kInk, 0.8));
        face.DrawTextCentered(c, w / 2, 40, title, kGoldLight);
        for (int x = 40; x < w - 40; x += 14)
            Diamond(c, x, 52, 2.5, WithAlpha(kGold, 0.8));
    }
    return c;
}

// A recessed box inside a panel (list area, text field, icon frame).
void Inset(Canvas& c, double x, double y, double w, double h) {
    c.FillRoundRect(x, y, w, h, 6, Argb(150, 4, 8, 18));
    c.StrokeRoundRect(x, y, w, h, 6, 1.5, WithAlpha(kGold, 0.7));
}

// The well a name is typed into: the field's white letters and its black caret and selection
// band both show on its slate.
void NameWell(Canvas& c, double x, double y, double w, double h) {
    c.FillRoundRect(x, y, w, h, 6, Argb(255, 92, 108, 146));
    c.StrokeRoundRect(x, y, w, h, 6, 1.5, WithAlpha(kGold, 0.7));
}

// `shine` lays a thin highlight along the top, under where a label drawn high would sit.
Canvas Button(int w, int h, const Shade& shade, bool pressed = false, bool shine = true) {
    Canvas c(w, h, kClear);
    double r = std::min(10.0, h / 2.0);
    c.FillRoundRect(0, 0, w, h, r, kInk);
    c.FillRoundRectGradient(1.5, 1.5, w - 3, h - 3, r - 1, shade.top, shade.bottom);
    c.StrokeRoundRect(1.5, 1.5, w - 3, h - 3, r - 1, 1.5, pressed ? kGoldDark : kGold);
    if (!pressed && shine) c.FillRoundRect(6, 3.5, w - 12, 2, 1, Argb(70, 255, 255, 255));
    return c;
}

// The game dialogs' button. The dialogs stack their buttons 26 pixels apart and 38 above the
// frame's bottom edge, and set the label's line from the picture's height: a 26-row picture puts
// the label's letters in rows 4 to 18. So the plate is the top 22 rows, plain where the letters
// go, and the rows below it are clear, which keeps stacked buttons and the frame apart.
Canvas DialogButton(const Shade& shade) {
    const Canvas plate = Button(130, 22, shade, false, false);
    Canvas c(plate.width(), plate.height() + 4, kClear);
    for (int y = 0; y < plate.height(); ++y)
        for (int x = 0; x < plate.width(); ++x)
            c.set(x, y, plate.at(x, y));
    return c;
}

// A big main-menu plate with round studs at both ends.
Canvas MenuButton(int w, int h) {
    Canvas c = Button(w, h, {Rgb(70, 50, 34), Rgb(36, 22, 12)});
    c.StrokeRoundRect(6, 6, w - 12, h - 12, 6, 1, WithAlpha(kGoldLight, 0.5));
    for (double x : {16.0, w - 16.0}) {
        c.FillCircle(x, h / 2.0, 6, kGoldDark);
        c.FillCircle(x - 1, h / 2.0 - 1, 4, kGoldLight);
    }
    return c;
}

Canvas DifficultyButton(const Shade& shade, bool pressed) {
    const int w = 300, h = 150;
    Canvas c(w, h, kClear);
    c.FillRoundRect(0, 0, w, h, 18, kInk);
    c.FillRoundRectGradient(2, 2, w - 4, h - 4, 16, shade.top, shade.bottom);
    c.StrokeRoundRect(3, 3, w - 6, h - 6, 15, 2.5, pressed ? kGoldDark : kGold);
    c.StrokeRoundRect(10, 10, w - 20, h - 20, 10, 1, WithAlpha(kGoldLight, 0.4));
    for (auto [x, y] : {std::pair{18, 18}, {w - 18, 18}, {18, h - 18}, {w - 18, h - 18}})
        Diamond(c, x, y, 4, kGoldLight);
    return c;
}

Shade Lighter(const Shade& s, double t) {
    return {MixColor(s.top, Rgb(255, 255, 255), t), MixColor(s.bottom, Rgb(255, 255, 255), t)};
}
Shade Darker(const Shade& s, double t) {
    return {MixColor(s.bottom, Rgb(0, 0, 0), t), MixColor(s.top, Rgb(0, 0, 0), t)};
}

// The close-up frame: a wide gold-rimmed border around a clear window where the scene shows.
// The close-ups put their skip button 35 pixels above the frame's bottom edge, so the bottom band
// is deep enough to hold it and its dark back whole.
Canvas CloseUpFrame(int w, int h) {
    Canvas c(w, h, kClear);
    const int border = 18, bottom = 44;
    c.FillShape(
        0, 0, w, h,
        [=](double x, double y) { return x < border || y < border || x >= w - border || y >= h - bottom; },
        [=](double x, double y) {
            const double depth = std::min({x / border, y / border, (w - x) / border, (h - y) / bottom});
            return MixColor(kPanelTop, kPanelBottom, depth);
        });
    c.StrokeRoundRect(2, 2, w - 4, h - 4, 10, 2, kGold);
    c.StrokeRoundRect(border - 2, border - 2, w - 2 * border + 4, h - border - bottom + 4, 4, 2, kGoldLight);
    for (auto [x, y] : {std::pair{9, 9}, {w - 9, 9}, {9, h - 9}, {w - 9, h - 9}})
        Diamond(c, x, y, 5, kGoldLight);
    return c;
}

// The round close button with a cross.
Canvas CloseButton(const Shade& shade, bool pressed) {
    Canvas c(30, 30, kClear);
    c.FillCircle(15, 15, 14.5, kInk);
    c.FillShape(
        1, 1, 29, 29, [](double x, double y) { return std::hypot(x - 15, y - 15) <= 13; },
        [shade](double, double y) { return MixColor(shade.top, shade.bottom, y / 30); });
    c.StrokeCircle(15, 15, 12.5, 1.5, pressed ? kGoldDark : kGold);
    c.DrawLine({10, 10}, {20, 20}, 3, kGoldLight);
    c.DrawLine({20, 10}, {10, 20}, 3, kGoldLight);
    return c;
}

// --- cursors: 64 × 64, drawn centred on the mouse position, so the hot spot is the centre.

const uint32_t kCursorFill = Rgb(252, 238, 196);

Canvas CursorCanvas() {
    return Canvas(64, 64, kClear);
}

std::vector<Point> PointerShape() {
    return {{0, 0}, {0, 23}, {5.5, 18}, {9.5, 27}, {13.5, 25}, {9.5, 16.5}, {17, 16.5}};
}

Canvas Pointer(uint32_t fill) {
    Canvas c = CursorCanvas();
    OutlinedPolygon(c, Place(PointerShape(), 32, 32), fill, kInk, 1.6);
    return c;
}

// An arrow pointing right, centred on the origin, turned to `degrees`.
Canvas MoveArrow(double degrees) {
    Canvas c = CursorCanvas();
    std::vector<Point> arrow = {{-16, -5}, {2, -5}, {2, -13}, {18, 0}, {2, 13}, {2, 5}, {-16, 5}};
    OutlinedPolygon(c, Place(arrow, 32, 32, degrees), kCursorFill, kInk, 1.6);
    return c;
}

Canvas Magnifier() {
    Canvas c = CursorCanvas();
    c.DrawLine({38, 38}, {52, 52}, 9, kInk);
    c.DrawLine({38, 38}, {51, 51}, 5, Rgb(150, 96, 40));
    c.FillCircle(28, 28, 14, kInk);
    c.FillCircle(28, 28, 12, kGold);
    c.FillCircle(28, 28, 9, Argb(255, 170, 214, 230));
    c.FillEllipse(24, 24, 4, 2.5, Argb(200, 255, 255, 255));
    return c;
}

Canvas Hand() {
    Canvas c = CursorCanvas();
    auto part = [&c](double x, double y, double w, double h, double r) {
        c.FillRoundRect(x - 1.5, y - 1.5, w + 3, h + 3, r + 1.5, kInk);
    };
    auto fill = [&c](double x, double y, double w, double h, double r) {
        c.FillRoundRect(x, y, w, h, r, kCursorFill);
    };
    const double fingers[][4] = {{24, 14, 6, 22}, {31, 12, 6, 24}, {38, 14, 6, 22}, {45, 18, 5, 18}};
    for (auto& f : fingers)
        part(f[0], f[1], f[2], f[3], 3);
    part(14, 30, 16, 7, 3.5);
    part(22, 28, 28, 22, 8);
    for (auto& f : fingers)
        fill(f[0], f[1], f[2], f[3], 3);
    fill(14, 30, 16, 7, 3.5);
    fill(22, 28, 28, 22, 8);
    return c;
}

Canvas Cog() {
    Canvas c = CursorCanvas();
    std::vector<Point> gear;
    for (int i = 0; i < 40; ++i) {
        double a = i * 2 * kPi / 40;
        double r = (i % 5 < 2) ? 19 : 14;
        gear.push_back({32 + r * std::cos(a), 32 + r * std::sin(a)});
    }
    OutlinedPolygon(c, gear, kGold, kInk, 1.4);
    c.FillCircle(32, 32, 6, kInk);
    c.FillCircle(32, 32, 4, Rgb(90, 60, 24));
    return c;
}

Canvas Eye() {
    Canvas c = CursorCanvas();
    std::vector<Point> almond;
    for (int i = 0; i <= 24; ++i) {
        double t = i / 24.0;
        almond.push_back({12 + 40 * t, 32 - 13 * std::sin(t * kPi)});
    }
    for (int i = 1; i < 24; ++i) {
        double t = 1 - i / 24.0;
        almond.push_back({12 + 40 * t, 32 + 13 * std::sin(t * kPi)});
    }
    OutlinedPolygon(c, almond, kCursorFill, kInk, 1.6);
    c.FillCircle(32, 32, 9, Rgb(52, 112, 150));
    c.FillCircle(32, 32, 4.5, kInk);
    c.FillCircle(29, 29, 2, Rgb(255, 255, 255));
    return c;
}

Canvas Query() {
    Canvas c = CursorCanvas();
    c.FillCircle(32, 32, 17, kInk);
    c.FillCircle(32, 32, 15, kGold);
    GlyphRenderer face(SerifBoldFont(), 26);
    face.DrawTextCentered(c, 32, 42, "?", kInk);
    return c;
}

// The pointer while the game plays something out and takes no clicks: greyed, with a sand-glass
// beside it that says to wait. It shows while a place just entered plays its opening (a monkey
// running off with a bone), where nothing was refused and a forbidding sign would say otherwise.
Canvas DisabledPointer() {
    Canvas c = Pointer(Rgb(150, 150, 150));
    const uint32_t glass = Argb(235, 214, 232, 240), sand = Rgb(222, 184, 104);
    // Two bulbs meeting at a waist, between a top and a bottom plate, clear of the pointer.
    const std::vector<Point> upper = {{47, 41}, {59, 41}, {54, 48.5}, {52, 48.5}};
    const std::vector<Point> lower = {{52, 48.5}, {54, 48.5}, {59, 56}, {47, 56}};
    OutlinedPolygon(c, upper, glass, kInk, 1.4);
    OutlinedPolygon(c, lower, glass, kInk, 1.4);
    c.FillPolygon({{50.5, 45}, {55.5, 45}, {53, 48.5}}, sand);
    c.FillPolygon({{53, 50}, {57.5, 55}, {48.5, 55}}, sand);
    c.DrawLine({53, 48.5}, {53, 52}, 1, sand);
    c.FillRoundRect(44.5, 38, 17, 3.5, 1.5, kInk);
    c.FillRoundRect(44.5, 55.5, 17, 3.5, 1.5, kInk);
    c.FillRoundRect(45.5, 38.8, 15, 2, 1, kGold);
    c.FillRoundRect(45.5, 56.3, 15, 2, 1, kGold);
    return c;
}

// --- HUD pieces.

Canvas Padlock(bool locked) {
    Canvas c(40, 40, kClear);
    // The shackle: closed over the body, or swung up and aside.
    const double sx = locked ? 20 : 28, sy = locked ? 16 : 12;
    c.StrokeCircle(sx, sy, 9, 4, kInk);
    c.StrokeCircle(sx, sy, 8, 2.5, kGold);
    c.FillRoundRect(8, 17, 24, 19, 4, kInk);
    c.FillRoundRectGradient(9.5, 18.5, 21, 16, 3, kGoldLight, kGoldDark);
    c.FillCircle(20, 25, 2.5, kInk);
    c.FillRect(19, 25, 2, 6, kInk);
    return c;
}

Canvas ArrowButton(bool right, const Shade& shade) {
    Canvas c = Button(36, 56, shade);
    std::vector<Point> head = {{-6, -10}, {7, 0}, {-6, 10}};
    OutlinedPolygon(c, Place(head, 18, 28, right ? 0 : 180), kGoldLight, kInk, 1.2);
    return c;
}

// The boards' menu button takes the mouse only right of its 40-pixel left inset and below its
// 15-pixel top inset, so the tab is painted there alone. The walking scene empties the button's
// label, so the tab carries its word itself.
constexpr int kMenuTabW = 150, kMenuTabH = 60, kMenuTabLeft = 40, kMenuTabTop = 15;

// The menu tab without its word.
Canvas MenuTabBack(const Shade& shade) {
    const int w = kMenuTabW, h = kMenuTabH, left = kMenuTabLeft, top = kMenuTabTop;
    Canvas c(w, h, kClear);
    c.FillRoundRect(left, top, w - left, h - top, 16, kInk);
    c.FillRoundRectGradient(left + 2, top + 2, w - left - 4, h - top - 4, 14, shade.top, shade.bottom);
    c.StrokeRoundRect(left + 2, top + 2, w - left - 4, h - top - 4, 14, 2, kGold);
    return c;
}

Canvas MenuTab(const Shade& shade) {
    const int w = kMenuTabW, h = kMenuTabH, left = kMenuTabLeft, top = kMenuTabTop;
    Canvas c = MenuTabBack(shade);
    GlyphRenderer face(SerifBoldFont(), 19);
    const int cx = (left + w) / 2, baseline = (top + h) / 2 + 7;
    {
        ShadowDrawing shadow;
        face.DrawTextCentered(c, cx + 1, baseline + 1, "Menu", kInk);
    }
    face.DrawTextCentered(c, cx, baseline, "Menu", kGoldLight);
    return c;
}

Canvas Feather() {
    Canvas c(64, 120, kClear);
    std::vector<Point> vane;
    for (int i = 0; i <= 20; ++i) {
        double t = i / 20.0;
        vane.push_back({32 - 15 * std::sin(t * kPi) - 4 * t, 6 + 100 * t});
    }
    for (int i = 20; i >= 0; --i) {
        double t = i / 20.0;
        vane.push_back({32 + 13 * std::sin(t * kPi) - 4 * t, 6 + 100 * t});
    }
    OutlinedPolygon(c, vane, Rgb(244, 238, 222), Rgb(96, 84, 70), 1);
    for (int i = 1; i < 9; ++i) {
        double y = 14 + i * 10;
        c.DrawLine({32 - 0.04 * y, y}, {20 - 0.04 * y, y + 8}, 1, Argb(140, 120, 108, 90));
        c.DrawLine({32 - 0.04 * y, y}, {43 - 0.04 * y, y + 8}, 1, Argb(140, 120, 108, 90));
    }
    c.DrawLine({32, 6}, {27, 116}, 2, Rgb(150, 120, 80));
    return c;
}

// Drawn 640 pixels down (plus the slide); the walking scene takes the pointer as the toolbar's from
// 665 down, so the panel's body starts there: what shows of a hidden toolbar is what calls it up.
Canvas ToolbarPanel() {
    Canvas c(1024, 128, kClear);
    c.FillRoundRect(150, 25, 724, 125, 24, kInk);
    c.FillRoundRectGradient(152, 27, 720, 121, 22, kPanelTop, kPanelBottom);
    c.StrokeRoundRect(153, 28, 718, 119, 21, 3, kGold);
    c.FillRoundRect(470, 0, 84, 48, 16, kInk);
    c.FillRoundRectGradient(472, 2, 80, 46, 14, kPanelTop, kPanelTop);
    c.StrokeRoundRect(473, 3, 78, 44, 13, 2.5, kGold);
    for (double x : {170.0, 854.0})
        Diamond(c, x, 84, 6, kGoldLight);
    return c;
}

// A three-piece bar (left cap, middle piece, right cap) of one look.
void BarPieces(ContentWriter& out, const std::string& folder, const std::string& left,
               const std::string& middle, const std::string& right, int capW, int midW, int h, uint32_t top,
               uint32_t bottom, uint32_t rim) {
    Canvas whole(2 * capW + midW, h, kClear);
    whole.FillRoundRectGradient(0, 0, whole.width(), h, h / 2.0, top, bottom);
    if (rim) whole.StrokeRoundRect(0, 0, whole.width(), h, h / 2.0, 1.5, rim);
    auto cut = [&](int x, int w) {
        Canvas piece(w, h, kClear);
        for (int y = 0; y < h; ++y)
            for (int i = 0; i < w; ++i)
                piece.set(i, y, whole.at(x + i, y));
        return piece;
    };
    out.WritePng(folder + left + ".png", cut(0, capW));
    out.WritePng(folder + middle + ".png", cut(capW, midW));
    out.WritePng(folder + right + ".png", cut(capW + midW, capW));
}

// The help line's strip: drawn at x 0 and carrying text centred on the screen across 964 pixels,
// so it spans the screen; it slides down from the top, so only its lower corners are rounded.
Canvas HelpLineBack(int h) {
    const int w = 1024;
    Canvas c(w, h, kClear);
    c.FillRoundRect(0, -20, w, h + 20, 18, Argb(215, 10, 14, 26));
    c.StrokeRoundRect(1, -20, w - 2, h + 19, 17, 1.5, WithAlpha(kGold, 0.8));
    return c;
}

// --- item icons (90 × 90). The toolbar centres an icon on its slot, 726 pixels down when shown and
// 80 lower when hidden; an icon drawn within 36 pixels of its middle shows whole on a raised
// toolbar and not at all on a hidden one.

Canvas KeyIcon() {
    Canvas c(90, 90, kClear);
    c.StrokeCircle(26, 45, 15, 10, kInk);
    c.StrokeCircle(26, 45, 14, 7, kGold);
    c.DrawLine({40, 45}, {78, 45}, 10, kInk);
    c.DrawLine({40, 45}, {78, 45}, 6, kGold);
    for (auto [x, h] : {std::pair{62.0, 16.0}, {72.0, 12.0}}) {
        c.FillRect(x, 46, 6, h, kInk);
        c.FillRect(x + 1, 47, 4, h - 2, kGold);
    }
    return c;
}

Canvas RopeIcon() {
    Canvas c(90, 90, kClear);
    for (int i = 0; i < 4; ++i) {
        c.StrokeCircle(45, 45, 31 - i * 7, 7, Rgb(70, 44, 18));
        c.StrokeCircle(45, 45, 30 - i * 7, 5, Rgb(186, 146, 86));
    }
    c.DrawLine({66, 58}, {82, 74}, 7, Rgb(70, 44, 18));
    c.DrawLine({66, 58}, {82, 74}, 4, Rgb(186, 146, 86));
    return c;
}

Canvas AmphoraIcon() {
    Canvas c(90, 90, kClear);
    std::vector<Point> body;
    auto radius = [](double t) { // t 0 (rim) .. 1 (foot)
        if (t < 0.12) return 8.0;
        if (t < 0.25) return 6.0 + (t - 0.12) * 20;
        return 7.5 + 16 * std::sin((t - 0.25) / 0.75 * kPi * 0.9);
    };
    for (int i = 0; i <= 30; ++i)
        body.push_back({45 + radius(i / 30.0), 11 + 68 * i / 30.0});
    for (int i = 30; i >= 0; --i)
        body.push_back({45 - radius(i / 30.0), 11 + 68 * i / 30.0});
    OutlinedPolygon(c, body, Rgb(196, 98, 46), kInk, 1.5);
    c.FillRect(28, 44, 34, 6, kInk);
    for (double side : {-1.0, 1.0}) {
        c.DrawLine({45 + side * 7, 19}, {45 + side * 18, 24}, 3, kInk);
        c.DrawLine({45 + side * 18, 24}, {45 + side * 17, 35}, 3, kInk);
    }
    return c;
}

// --- splash logos (1024 × 768, JPEG).

Canvas Logo(const char* big, const char* small, uint32_t glow) {
    Canvas c(1024, 768, Rgb(0, 0, 0));
    c.Shade([=](double x, double y) {
        return MixColor(glow, Rgb(0, 0, 0), std::hypot((x - 512) / 512, (y - 384) / 384));
    });
    GlyphRenderer title(SerifBoldFont(), 96);
    title.DrawTextCentered(c, 516, 414, big, Argb(200, 0, 0, 0));
    title.DrawTextCentered(c, 512, 410, big, kGoldLight);
    GlyphRenderer line(SerifFont(), 28);
    line.DrawTextCentered(c, 512, 470, small, kGold);
    for (int x = 272; x <= 752; x += 24)
        Diamond(c, x, 320, 4, kGold);
    return c;
}

} // namespace

void WriteInterfaceImages(ContentWriter& out) {
    // The loud fallback for images that are missing.
    Canvas noImage(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            noImage.set(x, y, ((x / 8 + y / 8) % 2) ? Rgb(0, 0, 0) : Rgb(255, 0, 255));
    out.WritePng("images/no_image.png", noImage, false);

    const std::string cursors = "images/interface/cursors/";
    out.WritePng(cursors + "pointer.png", Pointer(kCursorFill));
    out.WritePng(cursors + "pointer_hide.png", CursorCanvas());
    out.WritePng(cursors + "pointer_disabled.png", DisabledPointer());
    out.WritePng(cursors + "move_left.png", MoveArrow(180));
    out.WritePng(cursors + "move_left_down.png", MoveArrow(135));
    out.WritePng(cursors + "move_right.png", MoveArrow(0));
    out.WritePng(cursors + "move_right_down.png", MoveArrow(45));
    out.WritePng(cursors + "move_up.png", MoveArrow(270));
    out.WritePng(cursors + "move_down.png", MoveArrow(90));
    out.WritePng(cursors + "magnifier.png", Magnifier());
    out.WritePng(cursors + "hand.png", Hand());
    out.WritePng(cursors + "use.png", Cog());
    out.WritePng(cursors + "eye.png", Eye());
    out.WritePng(cursors + "query.png", Query());

    // Dialog buttons shared by every game dialog.
    const std::string found = "images/interface/dialogs/found_item/";
    out.WritePng(found + "button_ok.png", DialogButton(kBronze));
    out.WritePng(found + "button_ok_over.png", DialogButton(kBronzeOver));
    Canvas foundFrame = DialogFrame(540, 200);
    Inset(foundFrame, 48, 31, 112, 112);
    out.WritePng(found + "found_item.png", foundFrame);

    const std::string help = "images/interface/dialogs/help/";
    out.WritePng(help + "help.png", DialogFrame(420, 220));
    out.WritePng(help + "help_big.png", DialogFrame(520, 320));

    const std::string closeUp = "images/interface/dialogs/increase/";
    // Taller than the close-up scenes: the round table's lowest arrows end 452 pixels down and the
    // skip button starts 35 above the bottom edge.
    out.WritePng(closeUp + "over.png", CloseUpFrame(600, 500));
    out.WritePng(closeUp + "button_close.png", CloseButton(kBronze, false));
    out.WritePng(closeUp + "button_close_over.png", CloseButton(kBronzeOver, false));
    out.WritePng(closeUp + "button_close_down.png", CloseButton(kBronzeDown, true));
    out.WritePng(closeUp + "button_skip.png", Button(120, 26, kBronze));
    out.WritePng(closeUp + "button_skip_over.png", Button(120, 26, kBronzeOver));
    out.WritePng(closeUp + "button_skip_down.png", Button(120, 26, kBronzeDown, true));
    out.WritePng(closeUp + "button_skip_disabled.png", Button(120, 26, {Rgb(90, 84, 78), Rgb(54, 50, 46)}));
    Canvas skipBack(134, 34, kClear);
    skipBack.FillRoundRect(0, 0, 134, 34, 12, Argb(170, 8, 10, 20));
    out.WritePng(closeUp + "button_skip_back.png", skipBack);

    const std::string difficulty = "images/interface/dialogs/select_difficulty/";
    out.WritePng(difficulty + "select_difficulty.png", DialogFrame(400, 470));
    const Shade casual = {Rgb(44, 104, 96), Rgb(18, 56, 54)};
    const Shade advanced = {Rgb(128, 40, 38), Rgb(66, 16, 18)};
    out.WritePng(difficulty + "button_casual.png", DifficultyButton(casual, false));
    out.WritePng(difficulty + "button_casual_over.png", DifficultyButton(Lighter(casual, 0.15), false));
    out.WritePng(difficulty + "button_casual_clicked.png", DifficultyButton(Darker(casual, 0.2), true));
    out.WritePng(difficulty + "button_advanced.png", DifficultyButton(advanced, false));
    out.WritePng(difficulty + "button_advanced_over.png", DifficultyButton(Lighter(advanced, 0.15), false));
    out.WritePng(difficulty + "button_advanced_clicked.png", DifficultyButton(Darker(advanced, 0.2), true));

    const std::string users = "images/interface/user_manager/";
    Canvas changePlayer = DialogFrame(300, 350, "Players");
    Inset(changePlayer, 20, 62, 222, 176);
    Inset(changePlayer, 300 - 46, 65, 26, 169);
    out.WritePng(users + "change_player.png", changePlayer);
    Canvas newPlayer = DialogFrame(340, 220);
    NameWell(newPlayer, 50, 100, 240, 29);
    out.WritePng(users + "new_player.png", newPlayer);
    out.WritePng(users + "delete_player.png", DialogFrame(340, 210));
    Canvas selectLine(200, 24, kClear);
    selectLine.FillRoundRect(0, 0, 200, 24, 8, Argb(110, 214, 174, 88));
    selectLine.StrokeRoundRect(0, 0, 200, 24, 8, 1, WithAlpha(kGoldLight, 0.8));
    out.WritePng(users + "select_line.png", selectLine);
    Canvas thumb(18, 40, kClear);
    thumb.FillRoundRect(1, 1, 16, 38, 8, kInk);
    thumb.FillRoundRectGradient(2.5, 2.5, 13, 35, 6.5, kGoldLight, kGoldDark);
    out.WritePng(users + "slider.png", thumb);

    const std::string options = "images/interface/options_dialog/";
    out.WritePng(options + "options_menu.png", DialogFrame(420, 300, "Options"));
    out.WritePng(options + "options_menu_2.png", DialogFrame(420, 330, "Options"));
    Canvas track(220, 24, kClear);
    track.FillRoundRect(2, 8, 216, 8, 4, kInk);
    track.FillRoundRectGradient(3, 9, 214, 6, 3, kGoldDark, kGold);
    out.WritePng(options + "slider.png", track);
    for (auto [name, tint] :
         {std::pair{"sound_tick", Rgb(120, 190, 230)}, {"music_tick", Rgb(236, 196, 96)}}) {
        Canvas tick(18, 24, kClear);
        OutlinedPolygon(tick, {{2, 2}, {16, 2}, {16, 15}, {9, 22}, {2, 15}}, tint, kInk, 1.2);
        out.WritePng(options + name + ".png", tick);
    }
    for (bool on : {false, true}) {
        Canvas box(26, 26, kClear);
        box.FillRoundRect(1, 1, 24, 24, 5, kInk);
        box.FillRoundRectGradient(2.5, 2.5, 21, 21, 4, Rgb(20, 30, 52), Rgb(44, 62, 98));
        box.StrokeRoundRect(2.5, 2.5, 21, 21, 4, 1.5, kGold);
        if (on) {
            box.DrawLine({7, 13}, {11.5, 18.5}, 3.5, kGoldLight);
            box.DrawLine({11.5, 18.5}, {20, 6}, 3.5, kGoldLight);
        }
        out.WritePng(options + (on ? "checkbox_on.png" : "checkbox_off.png"), box);
    }

    const std::string more = "images/interface/more_games/";
    Canvas moreBack = DialogFrame(700, 500, "More games");
    Inset(moreBack, 30, 70, 640, 340);
    out.WritePng(more + "background.png", moreBack);
    out.WritePng(more + "button_back.png", Button(140, 30, kBronze));
    out.WritePng(more + "button_back_over.png", Button(140, 30, kBronzeOver));
    out.WritePng(more + "button_back_down.png", Button(140, 30, kBronzeDown, true));

    out.WritePng("images/interface/main_menu/button.png", MenuButton(270, 66));

    BarPieces(out, "images/interface/load_screen/", "progress_left", "progress_center", "progress_right", 12,
              8, 22, kGoldLight, kGoldDark, kInk);

    const std::string hud = "images/interface/hud/";
    out.WritePng(hud + "feater.png", Feather());
    out.WritePng(hud + "hud_back_walk_board_items_panel.png", ToolbarPanel());
    // Centred 726 pixels down on a raised toolbar: whole above the screen's bottom edge.
    Canvas slot(86, 86, kClear);
    slot.FillCircle(43, 43, 41, Argb(150, 4, 8, 18));
    slot.StrokeCircle(43, 43, 40.5, 2, WithAlpha(kGold, 0.85));
    out.WritePng(hud + "item_back.png", slot);
    out.WritePng(hud + "locked.png", Padlock(true));
    out.WritePng(hud + "unlocked.png", Padlock(false));
    out.WritePng(hud + "button_to_menu.png", MenuTab(kTabBronze));
    out.WritePng(hud + "button_to_menu_over.png", MenuTab(kTabBronzeOver));
    out.WritePng(hud + "button_to_menu_clicked.png", MenuTab(kTabBronzeDown));
    for (bool right : {true, false}) {
        std::string side = right ? "button_right" : "button_left";
        out.WritePng(hud + side + ".png", ArrowButton(right, kBronze));
        out.WritePng(hud + side + "_over.png", ArrowButton(right, kBronzeOver));
        out.WritePng(hud + side + "_down.png", ArrowButton(right, kBronzeDown));
    }
    out.WritePng(hud + "help_line_back.png", HelpLineBack(44));
    out.WritePng(hud + "help_line_back_big.png", HelpLineBack(64));
    out.WritePng(hud + "help_line_back_super_big.png", HelpLineBack(92));
    BarPieces(out, hud, "text_back_left", "text_back_middle", "text_back_right", 14, 8, 30,
              Argb(200, 12, 16, 30), Argb(200, 12, 16, 30), WithAlpha(kGold, 0.8));
    BarPieces(out, hud, "line_left", "line_middle", "line_right", 3, 8, 4, kGold, kGoldDark, 0);

    const std::string icons = "images/interface/items_icons/";
    out.WritePng(icons + "key.png", KeyIcon());
    out.WritePng(icons + "rope.png", RopeIcon());
    out.WritePng(icons + "amphora.png", AmphoraIcon());

    out.WriteJpeg("logos/logo_1.jpg", Logo("MORVALE", "presents", Rgb(40, 34, 28)), 85);
    out.WriteJpeg("logos/logo_2.jpg", Logo("KALDORAN", "a journey home from Troy", Rgb(30, 44, 74)), 85);
}

Canvas HudMenuTabOutline() {
    return MenuTabBack(kTabBronze);
}

const std::vector<std::string>& ShellImagePaths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> p = {"images/no_image"};
        for (const char* cursor :
             {"pointer", "pointer_hide", "pointer_disabled", "move_left", "move_left_down", "move_right",
              "move_right_down", "move_up", "magnifier", "move_down", "hand", "use", "eye", "query"})
            p.push_back(std::string("images/interface/cursors/") + cursor);
        for (const char* image : {"dialogs/found_item/found_item",
                                  "dialogs/found_item/button_ok",
                                  "dialogs/found_item/button_ok_over",
                                  "dialogs/help/help",
                                  "dialogs/help/help_big",
                                  "dialogs/select_difficulty/select_difficulty",
                                  "dialogs/select_difficulty/button_casual",
                                  "dialogs/select_difficulty/button_casual_over",
                                  "dialogs/select_difficulty/button_casual_clicked",
                                  "dialogs/select_difficulty/button_advanced",
                                  "dialogs/select_difficulty/button_advanced_over",
                                  "dialogs/select_difficulty/button_advanced_clicked",
                                  "user_manager/change_player",
                                  "user_manager/new_player",
                                  "user_manager/delete_player",
                                  "user_manager/select_line",
                                  "user_manager/slider",
                                  "options_dialog/options_menu",
                                  "options_dialog/options_menu_2",
                                  "options_dialog/slider",
                                  "options_dialog/sound_tick",
                                  "options_dialog/music_tick",
                                  "options_dialog/checkbox_off",
                                  "options_dialog/checkbox_on",
                                  "more_games/background",
                                  "more_games/button_back",
                                  "more_games/button_back_over",
                                  "more_games/button_back_down",
                                  "main_menu/button",
                                  "load_screen/progress_left",
                                  "load_screen/progress_right",
                                  "load_screen/progress_center",
                                  "hud/feater",
                                  "hud/hud_back_walk_board_items_panel",
                                  "hud/item_back",
                                  "hud/unlocked",
                                  "hud/locked",
                                  "hud/button_to_menu",
                                  "hud/button_to_menu_over",
                                  "hud/button_to_menu_clicked",
                                  "hud/button_right",
                                  "hud/button_right_over",
                                  "hud/button_right_down",
                                  "hud/button_left",
                                  "hud/button_left_over",
                                  "hud/button_left_down",
                                  "hud/help_line_back",
                                  "hud/help_line_back_big",
                                  "hud/help_line_back_super_big",
                                  "hud/text_back_left",
                                  "hud/text_back_middle",
                                  "hud/text_back_right",
                                  "hud/line_left",
                                  "hud/line_middle",
                                  "hud/line_right",
                                  "hud/hint_reloading",
                                  "items_icons/key",
                                  "items_icons/rope",
                                  "items_icons/amphora"})
            p.push_back(std::string("images/interface/") + image);
        p.push_back("logos/logo_1");
        p.push_back("logos/logo_2");
        return p;
    }();
    return paths;
}

} // namespace contentgen
