// The named people of the episodes. Each is drawn standing, seen from the front, in a design box of
// the proportions of the boxes the scenes give them, so that a person keeps their build from scene
// to scene. A piece the scenes lay over a body (a talking head, a hand at the end of an arm, a
// helmet's crest) is drawn by the same shape function as the body's own, scaled to the piece's box,
// so that it sits where the body has it.
#include "tools/content/PeopleArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace contentgen::episodes {

namespace {

constexpr uint32_t kBlack = Rgb(0, 0, 0);
constexpr uint32_t kWhite = Rgb(255, 255, 255);
constexpr uint32_t kSandal = Rgb(120, 74, 40);
constexpr uint32_t kBronze = Rgb(200, 150, 66);
constexpr uint32_t kLips = Rgb(192, 58, 72);
constexpr uint32_t kMouthInside = Rgb(96, 30, 34);


// How far a talking mouth is open in this cell: shut in the first (the still picture), open in the
// others, so a head drawn in cells talks as its cells go round.
double Talking(const Pen& p) {
    return 0.5 - 0.5 * std::cos(2 * kPi * p.phase());
}

// A place relative to a head drawn at (cx, cy) in units of `s`.
struct At {
    double cx, cy, s;
    Point operator()(double x, double y) const { return {cx + s * x, cy + s * y}; }
    double operator()(double d) const { return s * d; }
};

// Each person's colours, shared by their body and pieces.
namespace kaldoran {
constexpr uint32_t skin = Rgb(214, 160, 112), hair = Rgb(70, 42, 22), tunic = Rgb(176, 56, 40),
                   cloak = Rgb(44, 66, 118), leather = Rgb(124, 78, 40);
}
namespace athena {
constexpr uint32_t skin = Rgb(240, 206, 178), hair = Rgb(92, 58, 32), gown = Rgb(242, 238, 226),
                   aegis = Rgb(206, 170, 76), crest = Rgb(188, 40, 36);
}
namespace agamemnon {
constexpr uint32_t skin = Rgb(208, 156, 112), hair = Rgb(44, 34, 32), robe = Rgb(156, 30, 42),
                   cloak = Rgb(96, 38, 118);
}
namespace carpenter {
constexpr uint32_t skin = Rgb(224, 162, 122), hair = Rgb(160, 150, 140), beard = Rgb(136, 114, 92),
                   tunic = Rgb(112, 122, 64), apron = Rgb(150, 98, 52);
}
namespace hoplite {
constexpr uint32_t skin = Rgb(200, 142, 96), beard = Rgb(40, 30, 26), tunic = Rgb(170, 40, 36);
}
namespace circe {
constexpr uint32_t skin = Rgb(238, 200, 170), hair = Rgb(26, 20, 30), gown = Rgb(108, 48, 140),
                   eyes = Rgb(60, 150, 90);
}
namespace penelope {
constexpr uint32_t skin = Rgb(242, 206, 178), hair = Rgb(104, 60, 36), gown = Rgb(92, 132, 196),
                   veil = Rgb(244, 240, 230);
}

// --- shared parts

struct FaceStyle {
    uint32_t skin;
    uint32_t brows;
    uint32_t eyes = Rgb(70, 50, 30);
    bool woman = false;
    bool blind = false;
    bool old = false;
    bool mouth = true; // false: the caller draws the mouth (under a moustache, say)
    double open = 0;
};

// A mouth at (cx, cy), `w` wide, open by `open` (0..1).
void Mouth(Pen& p, double cx, double cy, double w, double open, bool woman) {
    if (open > 0.05) {
        const double h = w * (0.06 + 0.2 * open);
        p.Ellipse(cx, cy, w * 0.42, h, kMouthInside, false);
        if (woman) {
            p.Leaf(cx, cy - h, w, w * 0.2, 0, kLips, false);
            p.Leaf(cx, cy + h, w * 0.84, w * 0.26, 0, kLips, false);
        } else {
            p.Rect(cx - w * 0.28, cy - h, w * 0.56, h * 0.35, Rgb(240, 236, 226), false);
        }
    } else if (woman) {
        p.Leaf(cx, cy, w, w * 0.3, 0, kLips, false);
        p.Line({cx - w * 0.42, cy}, {cx + w * 0.42, cy}, w * 0.05, Darker(kLips, 0.4), false);
    } else {
        p.Line({cx - w * 0.4, cy}, {cx + w * 0.4, cy}, w * 0.09, Rgb(130, 66, 56), false);
    }
}

// A face seen from the front, an oval of rx x ry about (cx, cy).
void Face(Pen& p, double cx, double cy, double rx, double ry, const FaceStyle& f) {
    p.Ellipse(cx, cy, rx, ry, f.skin);
    const double ey = cy - 0.06 * ry, ex = 0.4 * rx;
    const uint32_t line = Darker(f.skin, 0.45);
    if (f.woman) {
        for (double s : {-1.0, 1.0})
            p.Ellipse(cx + s * 0.56 * rx, cy + 0.13 * ry, 0.15 * rx, 0.08 * ry, MixColor(f.skin, kLips, 0.3),
                      false);
    }
    for (double s : {-1.0, 1.0}) {
        const double x = cx + s * ex;
        if (f.blind) {
            // Milky eyes that look at nothing.
            p.Ellipse(x, ey, 0.2 * rx, 0.1 * ry, Rgb(226, 230, 234), false);
            p.Circle(x, ey, 0.08 * rx, Rgb(196, 204, 212), false);
            p.Line({x - 0.22 * rx, ey - 0.08 * ry}, {x + 0.22 * rx, ey - 0.08 * ry}, 0.06 * rx, line, false);
        } else {
            p.Ellipse(x, ey, 0.19 * rx, 0.11 * ry, Rgb(250, 250, 246), false);
            p.Circle(x, ey, 0.11 * rx, f.eyes, false);
            p.Circle(x, ey, 0.055 * rx, Rgb(20, 16, 14), false);
            p.Circle(x + 0.04 * rx, ey - 0.035 * ry, 0.03 * rx, kWhite, false);
        }
        if (f.woman) {
            // Lashes: a lid line round the top of the eye that flicks up at the outer corner, and
            // a fine high brow.
            p.Arc(x, ey + 0.07 * ry, 0.22 * rx, 0.07 * rx, kPi + 0.45, 2 * kPi - 0.45, Rgb(30, 20, 20),
                  false);
            p.Line({x + s * 0.18 * rx, ey - 0.06 * ry}, {x + s * 0.29 * rx, ey - 0.12 * ry}, 0.05 * rx,
                   Rgb(30, 20, 20), false);
            p.Arc(x, ey + 0.06 * ry, 0.34 * rx, 0.05 * rx, kPi + 0.6, 2 * kPi - 0.6, f.brows, false);
        } else {
            p.Line({x - 0.22 * rx, ey - 0.2 * ry + (f.old ? 0.03 * ry * s : 0)},
                   {x + 0.22 * rx, ey - 0.22 * ry - (f.old ? 0.03 * ry * s : 0)}, (f.old ? 0.14 : 0.1) * rx,
                   f.brows, false);
        }
        if (f.old) {
            // Crow's feet.
            for (int k = -1; k <= 1; ++k)
                p.Line({x + s * 0.24 * rx, ey + k * 0.03 * ry}, {x + s * 0.36 * rx, ey + k * 0.07 * ry},
                       0.03 * rx, line, false);
        }
    }
    // The nose and its shadow.
    p.Line({cx + 0.02 * rx, ey + 0.06 * ry}, {cx - 0.05 * rx, cy + 0.24 * ry}, 0.07 * rx,
           Darker(f.skin, 0.12), false);
    p.Line({cx - 0.1 * rx, cy + 0.25 * ry}, {cx + 0.08 * rx, cy + 0.25 * ry}, 0.05 * rx, line, false);
    if (f.old) {
        for (int k = 0; k < 3; ++k)
            p.Line({cx - 0.35 * rx, cy - (0.55 - 0.1 * k) * ry}, {cx + 0.35 * rx, cy - (0.55 - 0.1 * k) * ry},
                   0.035 * rx, line, false);
        for (double s : {-1.0, 1.0})
            p.Line({cx + s * 0.16 * rx, cy + 0.22 * ry}, {cx + s * 0.3 * rx, cy + 0.5 * ry}, 0.04 * rx, line,
                   false);
    }
    if (f.mouth) Mouth(p, cx, cy + 0.55 * ry, (f.woman ? 0.5 : 0.56) * rx, f.open, f.woman);
}

// A gown or tunic from the shoulders (halfTop either side of cx) to the hem (halfBottom), with folds.
void Garment(Pen& p, double cx, double top, double bottom, double halfTop, double halfBottom, uint32_t color,
             int folds) {
    p.Poly({{cx - halfTop, top}, {cx + halfTop, top}, {cx + halfBottom, bottom}, {cx - halfBottom, bottom}},
           Rounded(color, cx - halfBottom, cx + halfBottom));
    const double foldTop = top + (bottom - top) * 0.4;
    for (int i = 0; i < folds; ++i) {
        const double t = (i + 1.0) / (folds + 1.0) * 2 - 1;
        p.Line({cx + t * halfTop * 0.7, foldTop}, {cx + t * halfBottom * 0.8, bottom - 1}, 1.1,
               Darker(color, 0.2), false);
    }
}

// A band along the hem of a Garment.
void Hem(Pen& p, double cx, double top, double bottom, double halfTop, double halfBottom, double width,
         uint32_t color) {
    auto half = [&](double y) { return halfTop + (halfBottom - halfTop) * (y - top) / (bottom - top); };
    const double y0 = bottom - width;
    p.Poly({{cx - half(y0), y0}, {cx + half(y0), y0}, {cx + halfBottom, bottom}, {cx - halfBottom, bottom}},
           color, false);
}

// An arm from the shoulder through the elbow to the hand: the sleeve to `sleeveTo` (0: none, 1: to
// the elbow, 2: to the wrist), the rest bare.
void Arm(Pen& p, Point shoulder, Point elbow, Point hand, double width, uint32_t sleeve, uint32_t skin,
         int sleeveTo) {
    p.Line(shoulder, elbow, width, sleeveTo >= 1 ? sleeve : skin);
    p.Line(elbow, hand, width * 0.82, sleeveTo >= 2 ? sleeve : skin);
    if (sleeveTo == 1) p.Circle(elbow.x, elbow.y, width * 0.5, sleeve, false);
    p.Circle(hand.x, hand.y, width * 0.62, skin);
}

void Legs(Pen& p, double top, double bottom, double gap, double width, uint32_t skin, uint32_t feet) {
    for (double s : {-1.0, 1.0}) {
        p.Line({50 + s * gap, top}, {50 + s * gap, bottom - 3}, width, skin);
        p.Ellipse(50 + s * (gap + 1), bottom - 2, width * 0.8, 3.2, feet);
    }
}

// An open hand seen from its palm, fingers up, with the owner's cuff at the wrist (design 100 x 100):
// a hand raised from below.
void RaisedHand(Pen& p, uint32_t skin, uint32_t cuff, uint32_t band) {
    const double tops[] = {16, 8, 10, 18};
    p.Line({34, 66}, {14, 44}, 12, skin);
    for (int i = 0; i < 4; ++i)
        p.RoundRect(31 + i * 10.5, tops[i], 10.5, 44, 5.25, skin);
    p.RoundRect(28, 38, 46, 46, 13, skin);
    for (int i = 0; i < 3; ++i)
        p.Line({40 + i * 10.5, 42}, {40 + i * 10.5, 49}, 1.3, Darker(skin, 0.2), false);
    p.Arc(44, 50, 20, 1.4, 0.6, 1.6, Darker(skin, 0.2), false);
    p.RoundRect(24, 78, 54, 20, 5, cuff);
    if (band != 0) p.Rect(24, 81, 54, 4.5, band, false);
}

// A hand held out at the end of an arm, the cuff at the wrist on one side and the open fingers
// reaching to the other, a little down (design 100 x 100): the pieces at the end of an arm the body
// draws, whose end lies under the palm. `wristLeft` turns it to reach right.
void HeldOutHand(Pen& p, uint32_t skin, uint32_t cuff, uint32_t band, bool slender, bool wristLeft) {
    auto at = [wristLeft](double x, double y) { return Point{wristLeft ? 100 - x : x, y}; };
    const double ends[] = {14, 6, 8, 16};
    const double fw = slender ? 8.5 : 10;
    p.Line(at(64, 34), at(44, 16), slender ? 10 : 12, skin);
    for (int i = 0; i < 4; ++i) {
        const double y = 36 + i * (fw + 0.5) + fw / 2;
        p.Line(at(ends[i] + fw / 2 + i * 2, y + 4 + i), at(50, y), fw, skin);
    }
    const Point palm = at(60, 50);
    p.RoundRect(palm.x - 22, palm.y - 21, 44, 42, 13, skin);
    for (int i = 0; i < 3; ++i) {
        const double y = 42 + i * (fw + 0.5) + fw / 2;
        p.Line(at(42, y), at(48, y), 1.3, Darker(skin, 0.2), false);
    }
    const Point wrist = at(88, 48);
    p.RoundRect(wrist.x - 10, 26, 20, 46, 5, cuff);
    if (band != 0) p.Rect(wrist.x + (wristLeft ? 3 : -7.5), 26, 4.5, 46, band, false);
}

// --- Kaldoran: a young craftsman, clean-shaven, in a red tunic and a blue cloak, with a satchel.

void KaldoranHead(Pen& p, At a, double open) {
    using namespace kaldoran;
    p.Ellipse(a.cx, a.cy - a(4), a(15.5), a(15.5), hair);
    for (double s : {-1.0, 1.0})
        p.Circle(a.cx + s * a(13.5), a.cy + a(1), a(3), skin);
    Face(p, a.cx, a.cy, a(13.5), a(16), {skin, hair, Rgb(80, 56, 30), false, false, false, true, open});
    // Short curls over the brow.
    p.Region(
        a.cx - a(16), a.cy - a(21), a.cx + a(16), a.cy - a(6),
        [a](double x, double y) {
            const double dx = (x - a.cx) / a.s, dy = (y - a.cy) / a.s;
            return std::hypot(dx / 15.5, (dy + 4) / 15.5) <= 1 && dy < -9 + 1.5 * std::sin(dx * 0.9);
        },
        hair);
    for (int i = 0; i < 6; ++i)
        p.Circle(a.cx + a(-12.5 + i * 5), a.cy - a(17 - 2.5 * std::sin(i * 0.6)), a(3.6), hair);
}

void Kaldoran(Pen& p) {
    using namespace kaldoran;
    p.Poly({{24, 50}, {76, 50}, {88, 150}, {12, 150}}, Darker(cloak, 0.15));
    Legs(p, 128, 186, 10, 10, skin, leather);
    for (double s : {-1.0, 1.0})
        for (double y : {166.0, 172.0, 178.0})
            p.Line({50 + s * 10 - 5, y}, {50 + s * 10 + 5, y + 3}, 1.4, leather, false);
    Garment(p, 50, 46, 136, 20, 27, tunic, 3);
    Hem(p, 50, 46, 136, 20, 27, 5, Darker(tunic, 0.35));
    p.Line({34, 50}, {68, 94}, 4, leather);
    p.Rect(29, 90, 42, 6, leather);
    p.Rect(46, 88.5, 8, 9, kGold);
    p.RoundRect(62, 92, 18, 17, 3, leather);
    p.Line({64, 98}, {78, 98}, 1.2, Darker(leather, 0.4), false);
    Arm(p, {27, 56}, {21, 82}, {18, 108}, 9, tunic, skin, 0);
    Arm(p, {73, 56}, {79, 82}, {83, 108}, 9, tunic, skin, 0);
    for (double s : {-1.0, 1.0})
        p.Ellipse(50 + s * 23, 56, 8, 7, tunic);
    // The cloak thrown over the left shoulder, pinned with a brooch.
    p.Poly({{20, 47}, {40, 47}, {30, 72}, {17, 92}}, cloak);
    p.Circle(35, 51, 3.2, kGold);
    p.Rect(44, 38, 12, 12, skin);
    KaldoranHead(p, {50, 27, 1}, Talking(p));
}

void KaldoranHand(Pen& p) {
    using namespace kaldoran;
    RaisedHand(p, skin, leather, kGold);
}

// --- Athena: a goddess in a white gown with the golden aegis over her shoulders, a bronze helmet
// pushed up on her hair under its red crest, a spear and a round shield with her owl on it.

void AthenaCrestShape(Pen& p, At a) {
    using namespace athena;
    p.Poly({a(84, 26), a(90, 30), a(97, 72), a(88, 78), a(84, 50)}, Darker(crest, 0.15));
    p.Arc(a.cx + a(50), a.cy + a(44), a(40), a(11), kPi + 0.32, 2 * kPi - 0.32, crest);
    for (int i = 0; i <= 10; ++i) {
        const double t = kPi + 0.45 + i * (kPi - 0.9) / 10;
        p.Line(a(50 + 31 * std::cos(t), 44 + 31 * std::sin(t)),
               a(50 + 38.5 * std::cos(t), 44 + 38.5 * std::sin(t)), a(0.9), Darker(crest, 0.35), false);
    }
    p.Rect(a.cx + a(46), a.cy + a(12), a(8), a(6), kBronze);
}

void Athena(Pen& p) {
    using namespace athena;
    // Long hair falling behind her shoulders.
    p.Ellipse(50, 27, 17, 18, hair);
    p.Poly({{33, 26}, {67, 26}, {71, 80}, {29, 80}}, hair);
    // The spear in her right hand.
    p.Line({88, 6}, {88, 184}, 3.2, kWoodDark);
    p.Poly({{88, 0.5}, {92.5, 11}, {88, 17}, {83.5, 11}}, kMetal);
    for (double s : {-1.0, 1.0})
        p.Ellipse(50 + s * 8, 183, 7, 3, kSandal);
    Garment(p, 50, 48, 182, 19, 34, gown, 4);
    Hem(p, 50, 48, 182, 19, 34, 5, kGold);
    p.Rect(32, 92, 36, 5, kGold);
    // The raised right arm holding the spear.
    Arm(p, {72, 55}, {84, 78}, {88, 62}, 8, gown, skin, 0);
    p.Ellipse(72, 56, 7, 6, gown);
    // The aegis: a cape of golden scales with the gorgon's head on the breast.
    const Paint scales = [](double x, double y) {
        const double row = std::floor(y / 4);
        const double u = std::fmod(x + 100 + (std::fmod(row, 2) == 0 ? 0 : 2), 4) - 2;
        const double v = std::fmod(y + 100, 4);
        return u * u + v * v * 0.5 < 3.4 ? aegis : Darker(aegis, 0.25);
    };
    p.Poly({{28, 47}, {72, 47}, {77, 66}, {64, 80}, {50, 84}, {36, 80}, {23, 66}}, scales);
    p.Circle(50, 65, 6.5, Rgb(70, 120, 70));
    p.Circle(50, 65, 4.5, Rgb(226, 196, 150), false);
    for (double s : {-1.0, 1.0})
        p.Circle(50 + s * 1.7, 64.3, 0.8, kRimInk, false);
    // The left arm down behind the shield, which bears her owl.
    Arm(p, {28, 55}, {22, 80}, {22, 104}, 8, gown, skin, 0);
    p.Circle(20, 122, 22, Rounded(kBronze, -2, 42));
    p.Circle(20, 122, 16, Rgb(44, 74, 132), false);
    p.Ellipse(20, 124, 6, 8, Rgb(232, 222, 200), false);
    p.Poly({{14.5, 117}, {16, 113}, {18, 117}}, Rgb(232, 222, 200), false);
    p.Poly({{22, 117}, {24, 113}, {25.5, 117}}, Rgb(232, 222, 200), false);
    for (double s : {-1.0, 1.0}) {
        p.Circle(20 + s * 2.3, 120, 1.9, kGold, false);
        p.Circle(20 + s * 2.3, 120, 0.9, kRimInk, false);
    }
    p.Rect(45, 40, 10, 12, skin);
    Face(p, 50, 31, 12, 15, {skin, hair, Rgb(110, 124, 146), true, false, false, true, Talking(p)});
    // Hair parted over the brow and falling in front of the shoulders.
    p.Region(
        36, 15, 64, 26,
        [](double x, double y) {
            return std::hypot((x - 50) / 13, (y - 31) / 15.5) <= 1 && y < 21 + std::abs(x - 50) * 0.35;
        },
        hair);
    for (double s : {-1.0, 1.0})
        p.Path({{50 + s * 11.5, 26}, {50 + s * 13.5, 40}, {50 + s * 12, 54}}, 4.2, hair);
    // The helmet, pushed up, its face guard tilted above her brow.
    std::vector<Point> dome;
    for (int i = 0; i <= 16; ++i) {
        const double t = kPi + kPi * i / 16;
        dome.push_back({50 + 17.5 * std::cos(t), 21 + 15 * std::sin(t)});
    }
    p.Poly(dome, Rounded(kBronze, 32, 68));
    p.RoundRect(34, 15, 32, 6, 2, Darker(kBronze, 0.12));
    for (double s : {-1.0, 1.0})
        p.Ellipse(50 + s * 7, 11.5, 3.4, 2, Rgb(60, 40, 20), false);
    AthenaCrestShape(p, {17.4, -4.3, 0.652});
}

void AthenaCrest(Pen& p) {
    AthenaCrestShape(p, {0, 0, 1});
}

// --- Agamemnon: a heavy king with a black beard and a gold crown, a crimson robe and a purple
// cloak, his arms spread to the hands that are pieces of their own.

void Agamemnon(Pen& p) {
    using namespace agamemnon;
    p.Poly({{22, 48}, {78, 48}, {92, 178}, {8, 178}}, Darker(cloak, 0.2));
    for (double s : {-1.0, 1.0})
        p.Ellipse(50 + s * 9, 182, 8, 3.5, kSandal);
    Garment(p, 50, 46, 180, 23, 31, robe, 4);
    Hem(p, 50, 46, 180, 23, 31, 6, kGold);
    p.Rect(47, 96, 6, 80, kGold, false);
    p.Rect(28, 91, 44, 7, kGold);
    p.Circle(50, 94.5, 3, Rgb(40, 150, 100));
    Arm(p, {27, 56}, {14, 78}, {5, 99}, 13, cloak, skin, 2);
    Arm(p, {73, 56}, {86, 78}, {95, 99}, 13, cloak, skin, 2);
    for (double s : {-1.0, 1.0}) {
        const double x0 = 50 + s * 14, x1 = 50 + s * 30;
        p.Poly({{x0, 45}, {x1, 45}, {50 + s * 34, 104}, {50 + s * 18, 100}}, cloak);
        p.Circle(50 + s * 20, 50, 3.6, kGold);
    }
    p.Rect(44, 38, 12, 12, skin);
    p.Ellipse(50, 23, 17, 17, hair);
    Face(p, 50, 27, 13, 16, {skin, hair, Rgb(50, 34, 24), false, false, false, false, 0});
    // A full beard, streaked grey.
    p.Poly({{36.5, 27},
            {39, 36},
            {44, 38},
            {50, 37},
            {56, 38},
            {61, 36},
            {63.5, 27},
            {65, 40},
            {60, 54},
            {50, 60},
            {40, 54},
            {35, 40}},
           hair);
    for (double x : {42.0, 50.0, 58.0})
        p.Line({x, 44}, {x + (50 - x) * 0.2, 56}, 1, Rgb(120, 110, 106), false);
    p.Leaf(45.5, 36.5, 10, 3.4, 0.3, hair, false);
    p.Leaf(54.5, 36.5, 10, 3.4, -0.3, hair, false);
    Mouth(p, 50, 39.5, 6, Talking(p), false);
    // The crown.
    p.Poly({{35, 17}, {65, 17}, {66, 5}, {60, 11}, {55, 2}, {50, 10}, {45, 2}, {40, 11}, {34, 5}},
           Rounded(kGold, 34, 66));
    for (double x : {41.0, 50.0, 59.0})
        p.Circle(x, 14, 1.7, Rgb(180, 30, 40), false);
}

void AgamemnonHand(Pen& p, bool wristLeft) {
    using namespace agamemnon;
    HeldOutHand(p, skin, cloak, kGold, false, wristLeft);
}

// --- the carpenter: a stout old craftsman, bald with a grey fringe and a short beard, in an olive
// tunic with rolled sleeves and a leather apron with his tools in its pocket.

void CarpenterHeadShape(Pen& p, At a, double open) {
    using namespace carpenter;
    for (double s : {-1.0, 1.0})
        p.Ellipse(a.cx + s * a(13.5), a.cy - a(1), a(4), a(8.5), hair);
    Face(p, a.cx, a.cy, a(15), a(18),
         {skin, Rgb(190, 182, 172), Rgb(70, 90, 110), false, false, true, false, 0});
    for (double s : {-1.0, 1.0})
        p.Circle(a.cx + s * a(15), a.cy + a(3), a(3.2), skin);
    // A shine on the bald crown.
    p.Ellipse(a.cx - a(4), a.cy - a(13), a(4), a(2), Lighter(skin, 0.35), false);
    p.Region(
        a.cx - a(16), a.cy + a(2), a.cx + a(16), a.cy + a(21),
        [a](double x, double y) {
            const double dx = (x - a.cx) / a.s, dy = (y - a.cy) / a.s;
            return std::hypot(dx / 15.6, dy / 19.5) <= 1 && dy > 4 + 5 * (1 - std::pow(dx / 15, 2));
        },
        beard);
    p.Leaf(a.cx - a(4.5), a.cy + a(7.6), a(9), a(3.4), 0.25, beard, false);
    p.Leaf(a.cx + a(4.5), a.cy + a(7.6), a(9), a(3.4), -0.25, beard, false);
    Mouth(p, a.cx, a.cy + a(10.8), a(7), open, false);
}

// The head turned to the left.
void CarpenterProfileShape(Pen& p, At a) {
    using namespace carpenter;
    p.Ellipse(a.cx + a(1), a.cy, a(14.5), a(18), skin);
    p.Poly({a(-12, -3), a(-18, 5), a(-13, 6.5)}, skin);
    p.Ellipse(a.cx + a(9), a.cy - a(1), a(5.5), a(8.5), hair);
    p.Circle(a.cx + a(3), a.cy + a(2), a(3.4), skin);
    p.Ellipse(a.cx - a(3), a.cy - a(13), a(4), a(2), Lighter(skin, 0.35), false);
    p.Ellipse(a.cx - a(7), a.cy - a(3), a(1.6), a(1.4), Rgb(30, 24, 20), false);
    p.Line(a(-11, -7), a(-4, -7.5), a(1.5), Rgb(190, 182, 172), false);
    p.Region(
        a.cx - a(15), a.cy + a(4), a.cx + a(10), a.cy + a(21),
        [a](double x, double y) {
            const double dx = (x - a.cx) / a.s, dy = (y - a.cy) / a.s;
            return std::hypot((dx + 2) / 13, dy / 19.5) <= 1 && dy > 7 - 0.4 * dx && dx < 8;
        },
        beard);
    p.Leaf(a.cx - a(11.5), a.cy + a(8.5), a(7), a(2.6), 0.2, beard, false);
}

// The neck and shoulders a head piece stands on.
void CarpenterShoulders(Pen& p, At a) {
    using namespace carpenter;
    p.Ellipse(a.cx, a.cy + a(30), a(24), a(8), carpenter::tunic);
    p.Rect(a.cx - a(7), a.cy + a(14), a(14), a(14), skin);
}

void Carpenter(Pen& p) {
    using namespace carpenter;
    Legs(p, 138, 192, 10, 11, skin, Rgb(80, 52, 30));
    for (double s : {-1.0, 1.0})
        p.RoundRect(50 + s * 10 - 7, 174, 14, 14, 4, Rgb(92, 60, 36));
    Garment(p, 50, 40, 144, 25, 29, tunic, 2);
    // The left arm down, the right held out to the hand drawn on its own.
    Arm(p, {25, 48}, {20, 74}, {15, 102}, 10, tunic, skin, 1);
    Arm(p, {75, 48}, {84, 70}, {94, 91}, 10, tunic, skin, 1);
    p.Poly({{34, 58}, {66, 58}, {70, 148}, {30, 148}}, apron);
    p.Line({36, 58}, {42, 42}, 2.4, Darker(apron, 0.3));
    p.Line({64, 58}, {58, 42}, 2.4, Darker(apron, 0.3));
    p.Line({27, 94}, {73, 94}, 3, Darker(apron, 0.25));
    p.Line({44, 108}, {41, 90}, 3.4, kWood);
    p.Rect(35, 86, 12, 5, kMetalDark);
    p.Line({56, 108}, {58, 94}, 2.6, kMetal);
    p.RoundRect(39, 106, 22, 17, 2, Darker(apron, 0.15));
    CarpenterShoulders(p, {50, 20, 1});
    CarpenterHeadShape(p, {50, 20, 1}, Talking(p));
}

// The head pieces, 100 x 110, lie over the body's head: the face at (50, 50), twice the body's size.
void CarpenterHead(Pen& p, double open) {
    CarpenterShoulders(p, {50, 50, 2});
    CarpenterHeadShape(p, {50, 50, 2}, open);
}

void CarpenterProfile(Pen& p) {
    CarpenterShoulders(p, {50, 50, 2});
    CarpenterProfileShape(p, {50, 50, 2});
}

// His right hand closed round the handle of the knife he whets, the blade rising from the fist.
void CarpenterHand(Pen& p) {
    using namespace carpenter;
    const Point butt{26, 86}, guard{62, 38}, tip{93, 5};
    const double length = std::hypot(tip.x - guard.x, tip.y - guard.y);
    const Point u{(tip.x - guard.x) / length, (tip.y - guard.y) / length};
    const Point n{-u.y, u.x};
    auto at = [&](Point from, double along, double across) {
        return Point{from.x + u.x * along + n.x * across, from.y + u.y * along + n.y * across};
    };
    p.Line(butt, guard, 11, Grain(kWood, kWoodDark));
    p.Poly({at(guard, 0, -4), at(guard, 0, 9), at(tip, -14, 5), tip}, Rounded(kMetal, guard.x, tip.x));
    p.Line(at(guard, 6, 6), at(tip, -10, 2.5), 1.6, Rgb(250, 252, 255), false);
    p.Line(at(guard, 0, -6), at(guard, 0, 11), 4.5, kMetalDark);
    p.RoundRect(2, 30, 22, 42, 5, skin);
    p.RoundRect(2, 32, 10, 38, 4, tunic);
    p.RoundRect(16, 36, 36, 40, 12, skin);
    for (int i = 0; i < 4; ++i) {
        const double y = 45 + i * 9.5;
        p.Line({30, y}, {58 - i * 4.5, y + 1}, 9.5, skin);
        p.Line({42 - i * 2.0, y - 3}, {44 - i * 2.0, y + 3}, 1.2, Darker(skin, 0.2), false);
    }
    p.Line({24, 44}, {48, 38}, 9, skin);
    p.Ellipse(50, 37.5, 4.5, 3.2, Lighter(skin, 0.25), false);
}

// --- the hoplite: a bronze helmet under a red crest, a bronze breastplate over a red tunic,
// greaves, a round shield with an eye on it and a long spear.

void HopliteHeadShape(Pen& p, At a, double open) {
    using namespace hoplite;
    p.Ellipse(a.cx, a.cy + a(19), a(7), a(6.5), beard);
    p.Region(
        a.cx - a(11), a.cy - a(32), a.cx + a(11), a.cy - a(12),
        [a](double x, double y) {
            const double dx = (x - a.cx) / a.s, dy = (y - a.cy) / a.s;
            return std::hypot(dx / 10, (dy + 14) / 17) <= 1;
        },
        Darker(tunic, 0.5));
    p.Ellipse(a.cx, a.cy - a(15), a(9), a(15.5), tunic);
    for (int i = -3; i <= 3; ++i)
        p.Line(a(i * 2.4, -28 + std::abs(i) * 1.4), a(i * 1.6, -14), a(0.7), Darker(tunic, 0.35), false);
    p.Ellipse(a.cx, a.cy, a(17), a(20), Rounded(kBronze, a.cx - a(17), a.cx + a(17)));
    // The face in the helmet's T: eyes, the nose guard, the mouth between the cheek guards.
    p.Poly({a(-11, -6), a(11, -6), a(11, 1), a(3.5, 2), a(3.5, 17), a(-3.5, 17), a(-3.5, 2), a(-11, 1)},
           Rgb(70, 46, 30), false);
    for (double s : {-1.0, 1.0}) {
        p.Ellipse(a.cx + s * a(6), a.cy - a(2.5), a(3), a(1.8), Rgb(240, 236, 226), false);
        p.Circle(a.cx + s * a(6), a.cy - a(2.5), a(1.2), Rgb(30, 22, 16), false);
    }
    p.Rect(a.cx - a(1.4), a.cy - a(6), a(2.8), a(11), Darker(kBronze, 0.1), false);
    p.Poly({a(-3.5, 6), a(3.5, 6), a(3.5, 17), a(-3.5, 17)}, beard, false);
    Mouth(p, a.cx, a.cy + a(10), a(5), open, false);
    p.Arc(a.cx, a.cy, a(17), a(1.6), kPi + 0.3, 2 * kPi - 0.3, Lighter(kBronze, 0.3), false);
}

void Hoplite(Pen& p) {
    using namespace hoplite;
    Legs(p, 160, 252, 10, 11, skin, kSandal);
    for (double s : {-1.0, 1.0})
        p.RoundRect(50 + s * 10 - 6.5, 196, 13, 42, 6,
                    Rounded(kBronze, 50 + s * 10 - 6.5, 50 + s * 10 + 6.5));
    p.Poly({{28, 118}, {72, 118}, {77, 170}, {23, 170}}, tunic);
    for (int i = 0; i < 7; ++i)
        p.RoundRect(26.5 + i * 6.8, 120, 6, 34, 2, Rgb(236, 226, 200));
    p.Poly({{27, 54}, {73, 54}, {75, 90}, {71, 124}, {29, 124}, {25, 90}}, Rounded(kBronze, 25, 75));
    p.Arc(41, 64, 11, 1.6, 0.5, kPi - 0.5, Darker(kBronze, 0.3), false);
    p.Arc(59, 64, 11, 1.6, 0.5, kPi - 0.5, Darker(kBronze, 0.3), false);
    p.Line({50, 78}, {50, 118}, 1.4, Darker(kBronze, 0.3), false);
    for (double s : {-1.0, 1.0})
        p.RoundRect(50 + s * 24 - 9, 50, 18, 12, 4, kBronze);
    Arm(p, {75, 58}, {84, 82}, {90, 108}, 10, tunic, skin, 0);
    // The spear, then the hand that holds it.
    p.Line({90, 6}, {90, 250}, 3.4, kWood);
    p.Poly({{90, 0.5}, {94, 12}, {90, 18}, {86, 12}}, kMetal);
    p.Circle(90, 108, 6, skin);
    // The shield on the left arm.
    p.Circle(27, 122, 26, Rounded(kBronze, 1, 53));
    p.Circle(27, 122, 20, Rgb(150, 40, 30), false);
    p.Leaf(27, 122, 26, 12, 0, Rgb(240, 232, 210), false);
    p.Circle(27, 122, 5, Rgb(30, 24, 20), false);
    p.Rect(44, 44, 12, 12, skin);
    HopliteHeadShape(p, {50, 26, 1}, Talking(p));
}

// The head piece, 100 x 112: the body's head at 1.875 times its size.
void HopliteHead(Pen& p) {
    using namespace hoplite;
    HopliteHeadShape(p, {50, 61.3, 1.875}, Talking(p));
}

// --- the sailors: sunburnt men with black curly beards, felt caps and undyed tunics bare on one
// shoulder, a blue sash and a coil of rope.

void Sailor(Pen& p) {
    const uint32_t skin = Rgb(196, 134, 88), beard = Rgb(36, 28, 24), cap = Rgb(160, 110, 56),
                   cloth = Rgb(214, 200, 166), sash = Rgb(60, 100, 150);
    Legs(p, 148, 222, 10, 11, skin, skin);
    p.Poly({{25, 56}, {75, 56}, {77, 96}, {23, 96}}, skin);
    p.Poly({{23, 58}, {40, 53}, {77, 84}, {79, 158}, {21, 158}}, Rounded(cloth, 21, 79));
    p.Line({34, 100}, {32, 156}, 1.1, Darker(cloth, 0.2), false);
    p.Line({64, 100}, {68, 156}, 1.1, Darker(cloth, 0.2), false);
    p.Rect(22, 100, 56, 7, sash);
    Arm(p, {27, 60}, {20, 90}, {18, 122}, 9, cloth, skin, 0);
    Arm(p, {74, 62}, {81, 92}, {84, 122}, 9, cloth, skin, 0);
    p.Ellipse(28, 60, 8, 6.5, cloth);
    p.Ring(64, 122, 10, 3.6, Rgb(196, 168, 110));
    p.Ring(64, 122, 6, 2.4, Rgb(176, 148, 92), false);
    p.Rect(44, 44, 12, 12, skin);
    p.Ellipse(50, 31, 16, 17, beard);
    Face(p, 50, 34, 14, 16.5, {skin, beard, Rgb(60, 40, 24), false, false, false, false, 0});
    p.Region(
        35, 34, 65, 54,
        [](double x, double y) {
            return std::hypot((x - 50) / 15, (y - 34) / 19.5) <= 1 &&
                   y > 38 + 5 * (1 - std::pow((x - 50) / 14, 2));
        },
        beard);
    for (double x : {40.0, 45.0, 50.0, 55.0, 60.0})
        p.Circle(x, 50 - std::abs(x - 50) * 0.3, 2.6, beard, false);
    p.Leaf(45.5, 42.5, 9, 3, 0.25, beard, false);
    p.Leaf(54.5, 42.5, 9, 3, -0.25, beard, false);
    Mouth(p, 50, 45, 7, Talking(p), false);
    p.Poly({{33, 25}, {67, 25}, {57, 3}, {50, 1}, {43, 3}}, Rounded(cap, 33, 67));
    p.RoundRect(32, 22, 36, 5, 2, Darker(cap, 0.2));
}

// --- Circe: a sorceress with long black hair to her waist, a golden diadem, a violet gown fitted
// at the waist, a glowing wand in one hand and a golden cup in the other.

void CirceHeadShape(Pen& p, At a, double open) {
    using namespace circe;
    Face(p, a.cx, a.cy, a(12), a(15), {skin, hair, eyes, true, false, false, true, open});
    // Violet shadow on the lids.
    for (double s : {-1.0, 1.0})
        p.Ellipse(a.cx + s * a(4.8), a.cy - a(2.6), a(2.6), a(0.9), Rgb(150, 90, 170), false);
    p.Region(
        a.cx - a(13), a.cy - a(16), a.cx + a(13), a.cy - a(4),
        [a](double x, double y) {
            const double dx = (x - a.cx) / a.s, dy = (y - a.cy) / a.s;
            return std::hypot(dx / 12.5, dy / 15.5) <= 1 && dy < -9 + std::abs(dx) * 0.45;
        },
        hair);
    for (double s : {-1.0, 1.0}) {
        p.Path({a(s * 11.5, -6), a(s * 14.5, 8), a(s * 13, 24), a(s * 15, 40)}, a(4.6), hair);
        p.Circle(a.cx + s * a(12.4), a.cy + a(5), a(1.5), kGold, false);
    }
    p.Arc(a.cx, a.cy + a(1), a(15.5), a(2.6), kPi + 0.45, 2 * kPi - 0.45, kGold);
    p.Circle(a.cx, a.cy - a(14.2), a(2.2), Rgb(60, 200, 120));
}

void CirceHair(Pen& p, At a, double length) {
    using namespace circe;
    p.Ellipse(a.cx, a.cy - a(3), a(18.5), a(18), hair);
    p.Poly({a(-18, -4), a(18, -4), a(21, length * 0.6), a(17, length), a(-17, length), a(-21, length * 0.6)},
           hair);
}

void Circe(Pen& p) {
    using namespace circe;
    const At head{50, 30, 1};
    CirceHair(p, head, 78);
    for (double s : {-1.0, 1.0})
        p.Ellipse(50 + s * 8, 196, 7, 3, kGold);
    p.Poly({{36, 92}, {64, 92}, {86, 196}, {14, 196}}, Rounded(gown, 14, 86));
    for (double t : {-0.6, -0.2, 0.2, 0.6})
        p.Line({50 + t * 12, 100}, {50 + t * 32, 195}, 1.1, Darker(gown, 0.25), false);
    p.Poly({{20, 190}, {80, 190}, {86, 196}, {14, 196}}, kGold, false);
    p.Poly({{31, 50}, {69, 50}, {63, 94}, {37, 94}}, Rounded(gown, 31, 69));
    for (double s : {-1.0, 1.0})
        p.Arc(50 + s * 7, 64, 7, 1.1, 0.4, kPi - 0.4, Darker(gown, 0.3), false);
    p.Poly({{42, 50}, {58, 50}, {50, 63}}, skin, false);
    p.Path({{42, 50}, {50, 63}, {58, 50}}, 1.3, kGold, false);
    p.Rect(36, 88, 28, 4.5, kGold);
    p.Circle(50, 90, 2.4, Rgb(60, 200, 120), false);
    // The wand, raised in her right hand, its tip alight.
    p.Line({17, 98}, {9, 38}, 2.6, Rgb(60, 40, 30));
    p.Circle(9, 36, 5.5, Rgb(170, 255, 190), false);
    p.Circle(9, 36, 2.8, kWhite, false);
    Arm(p, {32, 54}, {22, 76}, {17, 98}, 9, gown, skin, 1);
    // The cup in her left.
    Arm(p, {68, 54}, {78, 76}, {80, 96}, 9, gown, skin, 1);
    p.Poly({{72, 82}, {90, 82}, {86, 93}, {76, 93}}, Rounded(kGold, 72, 90));
    p.Ellipse(81, 83, 8, 1.8, Rgb(90, 200, 110), false);
    p.Rect(80, 93, 2.4, 7, kGold);
    p.Ellipse(81.2, 100.5, 5, 1.6, kGold);
    p.Rect(45, 40, 10, 12, skin);
    p.Arc(50, 44, 8, 1.5, 0.3, kPi - 0.3, kGold, false);
    CirceHeadShape(p, head, Talking(p));
}

// The face the hall shows, 100 x 122: the body's head at 2.3 times its size, on her shoulders.
void CirceHead(Pen& p) {
    using namespace circe;
    const At head{50, 50, 2.3};
    CirceHair(p, head, 30);
    p.Ellipse(50, 122, 46, 22, Rounded(gown, 4, 96));
    p.Poly({{40, 102}, {60, 102}, {50, 122}}, skin, false);
    p.Rect(44, 70, 12, 36, skin);
    p.Arc(50, 100, 13, 2.5, 0.3, kPi - 0.3, kGold, false);
    CirceHeadShape(p, head, Talking(p));
}

// --- Tiresias: an old blind seer, bald with long white hair and a long white beard, milky eyes,
// a grey robe under a dark mantle, both hands on a gnarled staff.

void Tiresias(Pen& p) {
    const uint32_t skin = Rgb(222, 190, 160), white = Rgb(238, 238, 234), robe = Rgb(176, 172, 164),
                   mantle = Rgb(86, 92, 118);
    p.Ellipse(46, 33, 17, 19, white);
    p.Poly({{30, 32}, {62, 32}, {65, 66}, {27, 66}}, white);
    p.Path({{79, 20}, {81, 60}, {77, 108}, {80, 160}, {78, 198}}, 5, Rgb(110, 80, 50));
    p.Circle(79, 17, 5.5, Rgb(130, 96, 60));
    for (double s : {-1.0, 1.0})
        p.Ellipse(48 + s * 8, 196, 7, 3, kSandal);
    Garment(p, 48, 50, 196, 20, 30, robe, 4);
    p.Poly({{26, 50}, {70, 50}, {74, 108}, {32, 140}, {22, 108}}, mantle);
    p.Line({30, 104}, {68, 100}, 2.4, Rgb(150, 120, 80));
    Arm(p, {28, 56}, {48, 84}, {78, 78}, 9, mantle, skin, 2);
    Arm(p, {68, 56}, {76, 78}, {78, 96}, 9, mantle, skin, 2);
    p.Rect(41, 42, 11, 12, skin);
    Face(p, 46, 31, 12.5, 15.5, {skin, white, 0, false, true, true, false, 0});
    for (double s : {-1.0, 1.0})
        p.Ellipse(46 + s * 12.5, 31, 3.4, 9, white);
    p.Poly({{34.5, 34},
            {39, 41},
            {46, 40},
            {53, 41},
            {57.5, 34},
            {58.5, 50},
            {53, 72},
            {46, 80},
            {39, 72},
            {33.5, 50}},
           white);
    for (double x : {40.0, 46.0, 52.0})
        p.Line({x, 48}, {x + (46 - x) * 0.3, 72}, 0.9, Rgb(196, 196, 192), false);
    Mouth(p, 46, 41.5, 6, Talking(p), false);
    p.Leaf(41.5, 40, 10, 3.2, 0.5, white, false);
    p.Leaf(50.5, 40, 10, 3.2, -0.5, white, false);
}

// --- Charon: the ferryman, a gaunt grey face with glowing eyes deep in a grey hood, a ragged
// grey cloak, his long pole held across him.

void Charon(Pen& p) {
    const uint32_t cloak = Rgb(84, 84, 92), shadow = Rgb(36, 34, 42), skin = Rgb(182, 178, 164),
                   beard = Rgb(176, 176, 170);
    std::vector<Point> robe = {{30, 30}, {70, 30}, {80, 120}};
    for (int i = 0; i <= 8; ++i)
        robe.push_back({88 - i * 9.0, i % 2 == 0 ? 206.0 : 198.0});
    robe.push_back({22, 120});
    p.Poly(robe, Rounded(cloak, 16, 88));
    for (double t : {-0.5, 0.0, 0.5})
        p.Line({50 + t * 20, 70}, {50 + t * 46, 198}, 1.2, Darker(cloak, 0.3), false);
    p.Poly({{29, 52}, {27, 26}, {35, 10}, {50, 2}, {65, 10}, {73, 26}, {71, 52}}, cloak);
    p.Ellipse(50, 31, 13, 18, shadow, false);
    Face(p, 50, 33, 9.5, 13.5, {skin, Rgb(120, 120, 116), Rgb(250, 210, 90), false, false, true, false, 0});
    p.Poly({{43, 38}, {57, 38}, {56, 50}, {52, 57}, {50, 54}, {47, 58}, {44, 50}}, beard, false);
    Mouth(p, 50, 41, 5, Talking(p), false);
    // The pole across the body, and the bony hands on it.
    p.Line({94, 2}, {16, 208}, 4.5, Rgb(96, 80, 60));
    Arm(p, {70, 58}, {74, 66}, {70, 72}, 11, cloak, skin, 2);
    Arm(p, {30, 58}, {34, 100}, {50, 118}, 11, cloak, skin, 2);
    p.Ellipse(70, 72, 5, 4.2, skin);
    p.Ellipse(50, 118, 5, 4.2, skin);
}

// --- Penelope: a queen, her auburn hair up under a gold diadem and a cream veil, a sky-blue gown
// with a gold hem; the face's mouth is a piece of its own at (50, 37.5).

void PenelopeHeadShape(Pen& p, double open) {
    using namespace penelope;
    p.Arc(50, 30, 19, 5, kPi + 0.3, 2 * kPi - 0.3, veil);
    p.Ellipse(50, 10, 9, 6, hair);
    p.Ellipse(50, 25, 16, 16, hair);
    p.Rect(45, 40, 10, 14, skin);
    Face(p, 50, 29, 13, 16, {skin, hair, Rgb(90, 60, 40), true, false, false, true, open});
    p.Region(
        36, 12, 64, 26,
        [](double x, double y) {
            return std::hypot((x - 50) / 13.6, (y - 29) / 16.5) <= 1 && y < 20 + std::abs(x - 50) * 0.3;
        },
        hair);
    for (double s : {-1.0, 1.0})
        p.Path({{50 + s * 12.5, 24}, {50 + s * 13.5, 32}, {50 + s * 12.5, 40}}, 3.2, hair);
    p.Arc(50, 30, 15.5, 3, kPi + 0.55, 2 * kPi - 0.55, kGold);
    p.Poly({{46, 15.5}, {50, 9}, {54, 15.5}}, kGold);
    p.Circle(50, 13.5, 1.4, Rgb(60, 110, 200), false);
}

void Penelope(Pen& p) {
    using namespace penelope;
    p.Poly({{30, 16}, {70, 16}, {82, 90}, {87, 152}, {13, 152}, {18, 90}}, Lighter(veil, 0.0));
    for (double s : {-1.0, 1.0})
        p.Ellipse(50 + s * 8, 216, 7, 3, kGold);
    p.Poly({{38, 98}, {62, 98}, {82, 216}, {18, 216}}, Rounded(gown, 18, 82));
    for (double t : {-0.6, -0.2, 0.2, 0.6})
        p.Line({50 + t * 10, 106}, {50 + t * 30, 215}, 1.1, Darker(gown, 0.22), false);
    p.Poly({{22, 208}, {78, 208}, {82, 216}, {18, 216}}, kGold, false);
    p.Poly({{35, 52}, {65, 52}, {61, 100}, {39, 100}}, Rounded(gown, 35, 65));
    for (double s : {-1.0, 1.0})
        p.Arc(50 + s * 6.5, 68, 6.5, 1.1, 0.4, kPi - 0.4, Darker(gown, 0.3), false);
    p.Region(
        41, 50, 59, 60, [](double x, double y) { return std::hypot((x - 50) / 8.5, (y - 50) / 8) <= 1; },
        skin);
    p.Rect(38, 95, 24, 4.5, kGold);
    // Her left arm out to the hand drawn on its own, the right across her waist.
    Arm(p, {36, 57}, {20, 86}, {4, 110}, 8.5, gown, skin, 1);
    Arm(p, {64, 57}, {72, 84}, {56, 96}, 8.5, gown, skin, 1);
    p.Arc(50, 52, 9, 1.4, 0.4, kPi - 0.4, kGold, false);
    PenelopeHeadShape(p, Talking(p));
}

// Seen from her left side, facing left.
void PenelopeProfile(Pen& p) {
    using namespace penelope;
    p.Poly({{52, 16}, {68, 16}, {80, 70}, {88, 160}, {62, 160}, {55, 70}}, veil);
    for (double x : {36.0, 58.0})
        p.Ellipse(x, 271, 8, 3, kGold);
    p.Poly({{36, 118}, {64, 118}, {80, 272}, {20, 272}}, Rounded(gown, 20, 80));
    for (double t : {-0.4, 0.1, 0.6})
        p.Line({50 + t * 12, 126}, {50 + t * 28, 271}, 1.1, Darker(gown, 0.22), false);
    p.Poly({{23, 264}, {77, 264}, {80, 272}, {20, 272}}, kGold, false);
    p.Poly({{38, 62}, {62, 62}, {64, 120}, {36, 120}}, Rounded(gown, 36, 64));
    p.Ellipse(40, 80, 6, 8, Darker(gown, 0.08), false);
    p.Rect(36, 114, 28, 4.5, kGold);
    Arm(p, {48, 70}, {32, 108}, {3, 146}, 10, gown, skin, 1);
    p.Rect(43, 48, 11, 16, skin);
    // The head: the face to the left, the hair gathered in a bun behind under the diadem and veil.
    p.Ellipse(49, 36, 13, 16, skin);
    p.Poly({{38, 28}, {32, 38}, {37.5, 40}}, skin);
    p.Region(
        40, 18, 64, 52,
        [](double x, double y) {
            return std::hypot((x - 51) / 14, (y - 35) / 17) <= 1 && (x > 48 || y < 25);
        },
        hair);
    p.Circle(64, 32, 7.5, hair);
    p.Arc(50, 37, 16, 3, kPi + 0.5, 2 * kPi - 0.9, kGold);
    p.Ellipse(42, 33, 2.6, 1.6, Rgb(250, 250, 246), false);
    p.Circle(41, 33, 1.2, Rgb(60, 40, 26), false);
    p.Line({39, 31.4}, {45, 31}, 1, Rgb(30, 20, 20), false);
    p.Line({38, 28}, {44, 27}, 0.9, hair, false);
    p.Leaf(38.5, 45, 4.5, 2.2, 0.2, kLips, false);
    p.Circle(52, 44, 1.4, kGold, false);
}

void PenelopeHand(Pen& p) {
    using namespace penelope;
    HeldOutHand(p, skin, gown, kGold, true, false);
}

// The mouth laid over her face when she talks: lips, a little apart, on a patch of her skin.
// Design 100 x 60, a quarter of the body's unit: the body's mouth at (50, 30).
void PenelopeMouth(Pen& p) {
    using namespace penelope;
    p.Ellipse(50, 30, 36, 17, skin, false);
    Mouth(p, 50, 30, 26, 0.35 + 0.65 * Talking(p), true);
}

// --- the water god: a river god rising out of the pool, blue-green, with a long foam-white beard
// and hair, a crown of reeds and a golden trident.

void WaterGod(Pen& p) {
    const uint32_t skin = Rgb(110, 176, 168), hair = Rgb(206, 236, 226), reed = Rgb(70, 140, 70);
    p.Poly({{28, 22}, {72, 22}, {84, 72}, {70, 100}, {30, 100}, {16, 72}}, hair);
    p.Line({86, 14}, {86, 150}, 3.6, kGold);
    for (double x : {78.0, 86.0, 94.0})
        p.Poly({{x - 1.6, 22}, {x + 1.6, 22}, {x + 1.6, 8}, {x, 2}, {x - 1.6, 8}}, kGold);
    p.Line({78, 22}, {94, 22}, 3, kGold);
    p.Poly({{26, 56}, {74, 56}, {72, 136}, {28, 136}}, Rounded(skin, 26, 74));
    for (double s : {-1.0, 1.0})
        p.Arc(50 + s * 10, 66, 10, 1.2, 0.5, kPi - 0.5, Darker(skin, 0.3), false);
    Arm(p, {28, 60}, {18, 84}, {14, 106}, 10, skin, skin, 0);
    for (double dx : {-6.0, -2.0, 2.0})
        p.Leaf(14 + dx, 86, 40, 3.4, kPi / 2 + dx * 0.04, reed);
    p.Circle(14, 106, 6, skin);
    Arm(p, {72, 60}, {84, 66}, {86, 84}, 10, skin, skin, 0);
    p.Rect(44, 40, 12, 18, skin);
    Face(p, 50, 30, 13, 16, {skin, hair, Rgb(30, 80, 90), false, false, true, false, 0});
    p.Poly({{36.5, 30},
            {41, 38},
            {50, 37},
            {59, 38},
            {63.5, 30},
            {66, 52},
            {60, 76},
            {50, 90},
            {40, 76},
            {34, 52}},
           hair);
    for (double x : {41.0, 46.0, 50.0, 54.0, 59.0})
        p.Path({{x, 44}, {x + 1.5, 56}, {x - 1.5, 68}, {x + (50 - x) * 0.4, 80}}, 0.9, Rgb(150, 200, 190),
               false);
    p.Leaf(45, 38.5, 11, 3.4, 0.35, hair, false);
    p.Leaf(55, 38.5, 11, 3.4, -0.35, hair, false);
    Mouth(p, 50, 41, 6, Talking(p), false);
    for (int i = -3; i <= 3; ++i)
        p.Leaf(50 + i * 4.2, 10 + std::abs(i) * 1.6, 18, 4, kPi / 2 + i * 0.22, reed);
    p.Arc(50, 30, 15, 3, kPi + 0.4, 2 * kPi - 0.4, Darker(reed, 0.2));
    // The pool he rises from.
    const double wave = 2 * kPi * p.phase();
    auto surface = [wave](double x) { return 124 + 3.5 * std::sin(x * 0.22 + wave); };
    p.Region(
        0, 118, 100, 167, [surface](double x, double y) { return y >= surface(x); },
        [](double, double y) { return MixColor(Rgb(70, 140, 190), Rgb(30, 80, 140), (y - 120) / 47); });
    std::vector<Point> foam;
    for (int i = 0; i <= 20; ++i)
        foam.push_back({i * 5.0, surface(i * 5.0)});
    p.Path(foam, 3, Rgb(236, 246, 250));
}

} // namespace

bool IsPersonLook(Look look) {
    return look >= Look::Kaldoran && look <= Look::WaterGod;
}

const char* PersonOf(Look look) {
    switch (look) {
    case Look::Kaldoran:
    case Look::KaldoranHand:
        return "Kaldoran";
    case Look::Athena:
    case Look::AthenaCrest:
        return "Athena";
    case Look::Agamemnon:
    case Look::AgamemnonHandLeft:
    case Look::AgamemnonHandRight:
        return "Agamemnon";
    case Look::Carpenter:
    case Look::CarpenterHead:
    case Look::CarpenterHeadSilent:
    case Look::CarpenterProfile:
    case Look::CarpenterHand:
        return "carpenter";
    case Look::Hoplite:
    case Look::HopliteHead:
        return "hoplite";
    case Look::Sailor:
        return "sailor";
    case Look::Circe:
    case Look::CirceHead:
        return "Circe";
    case Look::Tiresias:
        return "Tiresias";
    case Look::Charon:
        return "Charon";
    case Look::Penelope:
    case Look::PenelopeProfile:
    case Look::PenelopeHand:
    case Look::PenelopeMouth:
        return "Penelope";
    case Look::WaterGod:
        return "water god";
    default:
        return "";
    }
}

bool IsPersonBody(Look look) {
    switch (look) {
    case Look::Kaldoran:
    case Look::Athena:
    case Look::Agamemnon:
    case Look::Carpenter:
    case Look::Hoplite:
    case Look::Sailor:
    case Look::Circe:
    case Look::Tiresias:
    case Look::Charon:
    case Look::Penelope:
    case Look::WaterGod:
        return true;
    default:
        return false;
    }
}

const std::vector<PaintedLook>& PersonLooks() {
    using M = CellMotion;
    static const std::vector<PaintedLook> looks = {
        {Look::Kaldoran, {100, 190, false, M::Bob}, Kaldoran},
        {Look::KaldoranHand, {100, 100, false, M::Bob}, KaldoranHand},
        {Look::Athena, {100, 186, false, M::Bob}, Athena},
        {Look::AthenaCrest, {100, 80, false, M::Bob}, AthenaCrest},
        {Look::Agamemnon, {100, 186, false, M::Bob}, Agamemnon},
        {Look::AgamemnonHandLeft, {100, 100, false, M::Bob}, [](Pen& p) { AgamemnonHand(p, false); }},
        {Look::AgamemnonHandRight, {100, 100, false, M::Bob}, [](Pen& p) { AgamemnonHand(p, true); }},
        {Look::Carpenter, {100, 195, false, M::Bob}, Carpenter},
        // The talking face: its mouth open in every cell, and wider in the moving ones.
        {Look::CarpenterHead,
         {100, 110, false, M::Bob},
         [](Pen& p) { CarpenterHead(p, 0.55 + 0.45 * Talking(p)); }},
        {Look::CarpenterHeadSilent, {100, 110, false, M::Bob}, [](Pen& p) { CarpenterHead(p, 0); }},
        {Look::CarpenterProfile, {100, 110, false, M::Bob}, CarpenterProfile},
        {Look::CarpenterHand, {100, 100, false, M::Bob}, CarpenterHand},
        {Look::Hoplite, {100, 253, false, M::Bob}, Hoplite},
        {Look::HopliteHead, {100, 112, false, M::Bob}, HopliteHead},
        {Look::Sailor, {100, 225, false, M::Bob}, Sailor},
        {Look::Circe, {100, 200, false, M::Bob}, Circe},
        {Look::CirceHead, {100, 122, false, M::Bob}, CirceHead},
        {Look::Tiresias, {100, 200, false, M::Bob}, Tiresias},
        {Look::Charon, {100, 210, false, M::Bob}, Charon},
        {Look::Penelope, {100, 220, false, M::Bob}, Penelope},
        {Look::PenelopeProfile, {100, 275, false, M::Bob}, PenelopeProfile},
        {Look::PenelopeHand, {100, 100, false, M::Bob}, PenelopeHand},
        {Look::PenelopeMouth, {100, 60, false, M::Bob}, PenelopeMouth},
        {Look::WaterGod, {100, 167, false, M::Bob}, WaterGod},
    };
    return looks;
}

} // namespace contentgen::episodes
