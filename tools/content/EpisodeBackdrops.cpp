// The episodes' backdrops: each scenery kind painted in its palette (the sky or ceiling, the ground
// or floor, and an accent for details), calm enough that the objects on it stand out.
#include "tools/content/EpisodeArt.h"

#include "tools/content/EpisodeLooks.h"
#include "tools/content/Painting.h"

#include <algorithm>
#include <cmath>

namespace contentgen::episodes {

namespace {


// Sets every pixel of the box to an opaque colour that depends on its place; the base layers of a
// backdrop cover it whole, so nothing needs blending or edge sampling.
template <typename F> void Cover(Canvas& c, double x0, double y0, double x1, double y1, F colorAt) {
    // The pixels whose centres lie in the box: a band's own formulas never see a point outside it.
    int ix0 = std::max(0, static_cast<int>(std::ceil(x0 - 0.5)));
    // Rounding up from half a pixel back gives the first row whose centre is at or below y0: a
    // band from 10.5 starts at row 10 (centre 10.5), one from 10.6 at row 11. The clamp to 0 lets
    // a band start above the picture.
    int iy0 = std::max(0, static_cast<int>(std::ceil(y0 - 0.5)));
    // The end is exclusive and rounded by the same rule as the start, so two bands that share an
    // edge share no row or column and leave none between them. A box outside the picture gives an
    // empty loop, and colorAt is then not called.
    int ix1 = std::min(c.width(), static_cast<int>(std::ceil(x1 - 0.5)));
    int iy1 = std::min(c.height(), static_cast<int>(std::ceil(y1 - 0.5)));
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x)
            c.set(x, y, colorAt(x + 0.5, y + 0.5) | 0xFF000000u);
}

// Far hills along y = base, bumps up to `height`, from the point on down to `bottom`.
void Ridge(Canvas& c, double base, double height, double period, double phase, double bottom,
           uint32_t color) {
    // First row not painted; a `bottom` beyond the picture is cut at its last row.
    const int last = std::min(c.height(), static_cast<int>(std::ceil(bottom)));
    for (int x = 0; x < c.width(); ++x) {
        // Smaller y is higher, so the bumps are subtracted from base. The sine alone moves the
        // crest between 0.2 and 0.8 of `height` above base, and the noise, three times as long in
        // its period, keeps the bumps from repeating exactly. `phase` shifts the sine and also
        // picks the line of noise that is read.
        double crest = base - height * (0.5 + 0.3 * std::sin(x / period + phase) +
                                        0.2 * ValueNoise(x / period / 3, phase));
        int first = std::max(0, static_cast<int>(std::floor(crest)));
        // The crest's own row is blended by the share of it that lies under the crest, which
        // smooths the outline: with a crest at 100.3 row 100 gets 0.7 of the colour and row 101
        // and those below get all of it.
        for (int y = first; y < last; ++y)
            c.Blend(x, y, color, std::clamp(y + 1 - crest, 0.0, 1.0));
    }
}

// Ground from `top` to the bottom: the colour with soft noise, darker toward the front.
void Ground(Canvas& c, double top, uint32_t color, double grain) {
    // Must be above zero for the division below. It is whenever colorAt runs, since Cover visits
    // just rows between `top` and the picture's end.
    double h = c.height() - top;
    Cover(c, 0, top, c.width(), c.height(), [=](double x, double y) {
        // Depth goes from 0 at the far edge to 1 at the front. The noise patches grow with it,
        // from 30 x 6 pixels to 90 x 20, which makes a flat texture read as ground running away
        // from the viewer.
        double depth = (y - top) / h;
        double n = ValueNoise(x / (30 + 60 * depth), y / (6 + 14 * depth));
        // Depth and noise add up in one weight, so `grain` sets how strongly the patches show
        // against the darkening toward the front. The lighter tint fades out with depth and is
        // gone at the bottom row.
        return MixColor(Lighter(color, 0.12 * (1 - depth)), Darker(color, 0.25), 0.3 * depth + grain * n);
    });
}

// Planks running into the distance from `top` to the bottom, meeting at a point above the middle.
void Planks(Canvas& c, double top, uint32_t color) {
    // vx is the x the seams run toward; boards are counted from it, to the left in negative
    // numbers.
    double w = c.width(), h = c.height() - top, vx = w / 2;
    Cover(c, 0, top, w, c.height(), [=](double x, double y) {
        double depth = (y - top) / h;
        // The position counted in boards. Dividing by 0.25 + depth makes a board on a 1024 wide
        // picture about 18 pixels wide at the far edge and 91 at the front; the seams would meet a
        // quarter of the floor's height above `top`.
        double u = (x - vx) / (0.25 + depth) / (w / 14);
        // floor, not a cast to int, keeps the fraction between 0 and 1 left of the middle too: u =
        // -0.3 gives 0.7. A cast would give -0.3 there and turn the whole board into seam.
        double board = u - std::floor(u);
        uint32_t wood =
            MixColor(color, Darker(color, 0.3), ValueNoise(u * 3, y / 40) * 0.6 + 0.2 * (1 - depth));
        return board < 0.04 ? Darker(color, 0.6) : wood;
    });
}

// Water between two heights, lighter at the horizon and darker toward the viewer, with ripples
// that are long and flat and grow with nearness.
void SeaBand(Canvas& c, double top, double bottom, uint32_t color) {
    Cover(c, 0, top, c.width(), bottom, [=](double x, double y) {
        // The divisor is kept at 1 or more, so a band thinner than a pixel in a tiny picture can't
        // blow the depth up.
        double depth = (y - top) / std::max(1.0, bottom - top);
        double wave = ValueNoise(x / (30 + 60 * depth), y / (3 + 6 * depth));
        uint32_t water = MixColor(Lighter(color, 0.15), Darker(color, 0.25), depth);
        // Just the peaks of the noise turn to foam: at 0.72 or less nothing is added, at 0.9 the
        // water goes 0.18 * 1.5 = 0.27 of the way to white.
        return MixColor(water, Rgb(236, 240, 236), std::max(0.0, wave - 0.72) * 1.5);
    });
}

// A tent seen from the front, standing on y = base with x as its middle; `size` is half its width.
// The pieces overlap, so their order counts: cloth, shaded side, doorway, then the pole.
void TentShape(Canvas& c, double x, double base, double size, uint32_t cloth) {
    c.FillPolygon({{x - size, base}, {x, base - size * 0.9}, {x + size, base}}, cloth);
    c.FillPolygon({{x, base - size * 0.9}, {x + size, base}, {x + size * 0.35, base}}, Darker(cloth, 0.25));
    c.FillPolygon({{x - size * 0.18, base}, {x, base - size * 0.45}, {x + size * 0.18, base}},
                  Darker(cloth, 0.6));
    // The pole's tip stands 0.15 of `size` above the cloth, and the line stays at least 1.5 pixels
    // thick so that small tents keep it.
    c.DrawLine({x, base - size * 0.9}, {x, base - size * 1.05}, std::max(1.5, size / 20), Darker(cloth, 0.5));
}

// A fluted column. `top` and `bottom` bound the shaft; the capital is added above `top`, so a
// caller must leave 0.22 of the width free there, while the foot lies within the shaft's height
// and is painted over it.
void Column(Canvas& c, double x, double top, double bottom, double width, uint32_t stone) {
    c.FillShape(
        static_cast<int>(x), static_cast<int>(top), static_cast<int>(x + width) + 1,
        static_cast<int>(bottom) + 1, [](double, double) { return true; },
        [=](double px, double) {
            // Position across the shaft, 0 to 1. The cosine runs through five periods for the
            // flutes and the half sine rounds the whole: the middle gets a weight of 0.35 + 0.5 =
            // 0.85 toward the light stone, the left edge 0.35 - 0.12 = 0.23.
            double t = (px - x) / width;
            double flute = 0.5 + 0.5 * std::cos(t * kPi * 10);
            double round = std::sin(t * kPi);
            return MixColor(Darker(stone, 0.45), Lighter(stone, 0.1), 0.35 + 0.5 * round - 0.12 * flute);
        });
    c.FillRect(x - width * 0.15, top - width * 0.22, width * 1.3, width * 0.22, Lighter(stone, 0.1));
    c.FillRect(x - width * 0.1, bottom - width * 0.15, width * 1.2, width * 0.15, Darker(stone, 0.15));
}

// Painted from back to front: the sea starts a little above the sky's end and stops where the
// ground starts, so no gap shows between them. The tents come last and stand on the ground.
void Camp(Canvas& c, const Palette& p, double w, double h) {
    Sky(c, p.top, Lighter(p.top, 0.45), h * 0.42, 0.7, static_cast<int>(h * 0.41));
    SeaBand(c, h * 0.40, h * 0.46, Darker(MixColor(p.top, Rgb(40, 90, 140), 0.5), 0.1));
    Ground(c, h * 0.46, p.bottom, 0.25);
    for (int i = 0; i < 7; ++i) {
        // Hash takes the tent's index and a different second number for each quality, in place of
        // a random generator, so the camp looks scattered yet comes out the same on each drawing.
        double x = w * (0.06 + 0.14 * i + 0.04 * Hash(i, 5)), size = h * (0.05 + 0.03 * Hash(i, 6));
        TentShape(c, x, h * (0.5 + 0.03 * Hash(i, 7)), size,
                  MixColor(p.accent, Rgb(236, 226, 200), 0.3 * Hash(i, 8)));
    }
}

// The rail is drawn over sea and sky, so the horizon shows between its posts. The posts end at
// 0.50 of the height, just where the planks begin.
void Deck(Canvas& c, const Palette& p, double w, double h) {
    Sky(c, p.top, Lighter(p.top, 0.4), h * 0.36, 0.6, static_cast<int>(h * 0.35));
    SeaBand(c, h * 0.34, h * 0.5, Darker(MixColor(p.top, Rgb(30, 80, 130), 0.6), 0.15));
    Planks(c, h * 0.5, p.bottom);
    uint32_t rail = Darker(p.accent, 0.35);
    c.FillRect(0, h * 0.43, w, h * 0.025, rail);
    c.FillRect(0, h * 0.49, w, h * 0.015, Darker(rail, 0.3));
    for (double x = w * 0.03; x < w; x += w * 0.09)
        c.FillRect(x, h * 0.43, w * 0.012, h * 0.07, rail);
    // The mast reaches down to 0.62 of the height, past the deck's far edge at 0.50, so it stands
    // on the planks and not on the rail. The two ropes start from its left and right edges, 0.8
    // and 0.835 of the width.
    c.FillRect(w * 0.8, 0, w * 0.035, h * 0.62, Darker(p.accent, 0.45));
    c.DrawLine({w * 0.8, h * 0.04}, {w * 0.55, h * 0.43}, 2, Darker(p.accent, 0.6));
    c.DrawLine({w * 0.835, h * 0.04}, {w * 0.99, h * 0.43}, 2, Darker(p.accent, 0.6));
}

// Wall, floor, posts and beams are laid down first, then the lamp's glow over all of them, and the
// lamp itself last so that the glow doesn't tint it.
void ShipInside(Canvas& c, const Palette& p, double w, double h) {
    uint32_t wall = Darker(p.top, 0.2);
    Cover(c, 0, 0, w, h * 0.68, [=](double x, double y) {
        // Distance below the last seam: on a 768 high picture a dark line two pixels thick comes
        // about every 46 rows.
        double plank = std::fmod(y, h * 0.06);
        uint32_t wood = MixColor(wall, Darker(wall, 0.35), ValueNoise(x / 60, y / 5) * 0.7);
        return plank < 2 ? Darker(wall, 0.6) : wood;
    });
    Planks(c, h * 0.68, p.bottom);
    for (int i = 0; i < 6; ++i) {
        double x = w * (0.08 + 0.17 * i);
        c.FillRect(x, 0, w * 0.03, h * 0.68, Darker(p.top, 0.45));
    }
    for (int i = 0; i < 3; ++i)
        c.FillRect(0, h * (0.02 + 0.08 * i), w, h * 0.035, Darker(p.top, 0.55 - 0.1 * i));
    // The light falls off with the square of the distance to its edge, 0.6 of the width away:
    // alpha 0.3 at the centre, 0.3 * 0.25 = 0.075 halfway out, 0 at the edge, so no rim shows.
    c.Shade([=](double x, double y) {
        double d = std::hypot(x - w * 0.5, y - h * 0.3) / (w * 0.6);
        return WithAlpha(p.accent, d < 1 ? 0.3 * (1 - d) * (1 - d) : 0.0);
    });
    c.DrawLine({w * 0.5, h * 0.1}, {w * 0.5, h * 0.2}, 2, Darker(p.accent, 0.6));
    c.FillCircle(w * 0.5, h * 0.22, h * 0.022, Lighter(p.accent, 0.4));
}

// Sea and sand overlap on purpose. The sea is painted down to 0.60 of the height and the sand's
// band starts at 0.58, because the waterline between them waves. PalmGrove builds on this picture,
// so a change here shows there too.
void Shore(Canvas& c, const Palette& p, double w, double h) {
    Sky(c, p.top, Lighter(p.top, 0.5), h * 0.4, 0.8, static_cast<int>(h * 0.41));
    Ridge(c, h * 0.41, h * 0.03, w * 0.05, 0.7, h * 0.41, MixColor(p.top, Rgb(90, 96, 110), 0.6));
    SeaBand(c, h * 0.41, h * 0.6, MixColor(p.top, Rgb(30, 90, 130), 0.6));
    Cover(c, 0, h * 0.58, w, h, [=](double x, double y) {
        // The waterline swings between 0.58 and 0.62 of the height, rows 445 to 476 of 768. Points
        // of the band above it become foam, so the foam is thick where the line dips and vanishes
        // where it rises.
        double edge = h * 0.6 + h * 0.02 * std::sin(x / (w * 0.05));
        if (y < edge) return Rgb(236, 240, 232);
        double n = ValueNoise(x / 40, y / 12);
        return MixColor(Lighter(p.bottom, 0.15), Darker(p.bottom, 0.2), 0.25 * n + 0.4 * (y - edge) / h);
    });
    for (int i = 0; i < 5; ++i) {
        // Three rocks at the left edge and two at the right leave the middle of the beach free for
        // objects.
        double x = i < 3 ? w * (0.02 + 0.07 * i) : w * (0.86 + 0.07 * (i - 3)),
               y = h * (0.66 + 0.05 * Hash(i, 3));
        c.FillEllipse(x, y, w * 0.04, h * 0.03, MixColor(Rgb(110, 104, 96), p.accent, 0.2));
    }
}

// A palm seen far off: a thin bowed trunk and a crown of drooping fronds.
void FarPalm(Canvas& c, double foot, double base, double height, double bow, uint32_t trunk,
             uint32_t leaves) {
    // The trunk is ten short lines, each starting where the last one ended. After the loop `last`
    // is the trunk's tip, which the fronds use as their root.
    Point last{foot, base};
    for (int i = 1; i <= 10; ++i) {
        const double t = i / 10.0;
        // The quarter sine moves the trunk sideways quickly near the foot and hardly at all near
        // the tip, so it leans first and then straightens. A negative `bow` leans it to the left.
        const Point at{foot + bow * std::sin(t * kPi / 2), base - height * t};
        c.DrawLine(last, at, height * 0.03 * (1.3 - 0.5 * t), trunk);
        last = at;
    }
    for (int k = 0; k < 7; ++k) {
        // Seven fronds fan out over the upper half circle in steps of 30 degrees, from straight
        // left to straight right; y grows downward, hence the negative angles.
        const double a = -kPi + k * kPi / 6, len = height * 0.32;
        Point from = last;
        for (int i = 1; i <= 6; ++i) {
            const double t = i / 6.0;
            // The rise is linear in t and the sag quadratic, which bends each frond over. The
            // upright one climbs to 0.18 of its length at t = 0.6 and ends at 0.6 - 0.5 = 0.1; the
            // side ones end half a length below the root.
            const Point to{last.x + len * t * std::cos(a),
                           last.y + len * t * std::sin(a) * 0.6 + len * 0.5 * t * t};
            c.DrawLine(from, to, height * 0.022 * (1.2 - 0.6 * t), leaves);
            from = to;
        }
    }
}

// A palm grove above the beach: sky, a strip of sea, sand, and palms standing back along it.
void PalmGrove(Canvas& c, const Palette& p, double w, double h) {
    // The whole beach is painted first, since the undergrowth below keeps the pixels it doesn't
    // cover.
    Shore(c, p, w, h);
    const uint32_t trunk = Darker(MixColor(p.bottom, Rgb(120, 86, 50), 0.6), 0.2);
    const uint32_t leaves = MixColor(p.accent, Rgb(40, 110, 40), 0.5);
    // Undergrowth along the back of the sand, under the palms.
    Cover(c, 0, h * 0.5, w, h * 0.66, [&](double x, double y) {
        // The bushes have a ragged upper and a waving lower edge inside the band. Outside them the
        // pixel's present colour is handed back, so Cover changes nothing there. The canvas is
        // captured by reference so that this reads the beach just painted.
        const double top = h * 0.55 + h * 0.03 * std::sin(x / (w * 0.03)) + h * 0.02 * ValueNoise(x / 30, 3);
        if (y < top || y > h * 0.64 + h * 0.015 * std::sin(x / (w * 0.05)))
            return c.at(static_cast<int>(x), static_cast<int>(y));
        return MixColor(leaves, Darker(leaves, 0.4), 0.3 + 0.5 * ValueNoise(x / 14, y / 10));
    });
    // Placed by hand, closer together toward the sides. The loop's count of 12 must match this
    // list; the palms lean left and right in turn.
    const double feet[] = {0.03, 0.1, 0.17, 0.25, 0.33, 0.44, 0.58, 0.7, 0.79, 0.86, 0.93, 0.98};
    for (int i = 0; i < 12; ++i)
        FarPalm(c, w * feet[i], h * (0.6 + 0.03 * Hash(i, 60)), h * (0.38 + 0.16 * Hash(i, 61)),
                w * 0.03 * (i % 2 ? 1 : -1), trunk, leaves);
}

void Town(Canvas& c, const Palette& p, double w, double h) {
    Sky(c, p.top, Lighter(p.top, 0.45), h * 0.3, 0.7, static_cast<int>(h * 0.27));
    uint32_t stone = MixColor(p.accent, Rgb(170, 160, 144), 0.5);
    // The lower limits keep blocks usable in small pictures: at a width of 64 a block would be 4
    // wide and becomes 8, and the halved blocks of battlements and towers are still 4.
    int blockW = std::max(8, static_cast<int>(w / 16)), blockH = std::max(4, static_cast<int>(h / 24));
    StoneWall(c, 0, static_cast<int>(h * 0.26), static_cast<int>(w), static_cast<int>(h * 0.66), blockW,
              blockH, stone, Darker(stone, 0.45));
    // Each merlon is half as wide as the step, so gaps and teeth are equal. They reach down to
    // 0.27 of the height while the wall starts at 0.26, so rounding can't open a slit between
    // them.
    for (double x = 0; x < w; x += w / 16)
        StoneWall(c, static_cast<int>(x), static_cast<int>(h * 0.22), static_cast<int>(x + w / 32),
                  static_cast<int>(h * 0.27), blockW / 2, blockH, stone, Darker(stone, 0.45));
    for (double x : {w * 0.06, w * 0.86})
        StoneWall(c, static_cast<int>(x), static_cast<int>(h * 0.12), static_cast<int>(x + w * 0.09),
                  static_cast<int>(h * 0.66), blockW / 2, blockH, Lighter(stone, 0.05), Darker(stone, 0.5));
    // The radius is half the gate's width, which closes its top in a half circle. It reaches below
    // the wall's foot, and the ground, painted after it, hides that part.
    c.FillRoundRect(w * 0.42, h * 0.36, w * 0.16, h * 0.32, w * 0.08, Darker(p.accent, 0.75));
    Ground(c, h * 0.66, p.bottom, 0.3);
}

void Yard(Canvas& c, const Palette& p, double w, double h) {
    Sky(c, p.top, Lighter(p.top, 0.45), h * 0.42, 0.7, static_cast<int>(h * 0.48));
    Ridge(c, h * 0.47, h * 0.08, w * 0.08, 1.3, h * 0.48, MixColor(p.top, p.bottom, 0.6));
    Ground(c, h * 0.48, p.bottom, 0.3);
    uint32_t timber = p.accent;
    // Scaffolding at the back and stacks of timber at the sides.
    for (double x : {w * 0.3, w * 0.45, w * 0.6})
        c.FillRect(x, h * 0.18, w * 0.012, h * 0.32, Darker(timber, 0.35));
    for (double y : {h * 0.24, h * 0.36})
        c.FillRect(w * 0.28, y, w * 0.34, h * 0.012, Darker(timber, 0.3));
    c.DrawLine({w * 0.3, h * 0.48}, {w * 0.6, h * 0.2}, 3, Darker(timber, 0.4));
    // A stack of logs at each side, with 4, 3 and 2 logs from the bottom row up.
    for (int side = 0; side < 2; ++side) {
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 4 - row; ++i) {
                double r = h * 0.022;
                // Each higher row moves right by one radius and rises by 1.8 radii, less than a
                // full diameter, so its logs settle into the hollows of the row beneath.
                double x = (side ? w * 0.8 : w * 0.04) + i * r * 2.1 + row * r;
                double y = h * 0.58 - row * r * 1.8;
                c.FillRect(x - r * 3, y - r, r * 3, r * 2, Darker(timber, 0.3));
                c.FillCircle(x, y, r, Lighter(timber, 0.15));
                c.StrokeCircle(x, y, r, 1.5, Darker(timber, 0.4));
            }
    }
}

// TableTop starts from this picture too, so the fire's place and the rock's colours matter to
// both.
void Cave(Canvas& c, const Palette& p, double w, double h) {
    uint32_t rock = p.top;
    Cover(c, 0, 0, w, h, [=](double x, double y) {
        // Coarse and fine noise with weights that add up to 1, so the sum keeps the range of a
        // single noise.
        double n = ValueNoise(x / 60, y / 45) * 0.7 + ValueNoise(x / 22, y / 18) * 0.3;
        uint32_t base = y > h * 0.72 ? MixColor(p.bottom, Darker(p.bottom, 0.4), n)
                                     : MixColor(rock, Darker(rock, 0.5), n);
        // Distance from the glow's centre in units of its half axes, so d < 1 is an ellipse. The
        // cube keeps it bright until near the rim: at d = 0.5 just 0.125 of the rock shows
        // through, at d = 1 all of it, so no edge is seen.
        double d = std::hypot((x - w * 0.55) / (w * 0.16), (y - h * 0.48) / (h * 0.22));
        if (d < 1) base = MixColor(p.accent, base, std::pow(d, 3));
        // Darkening starts at 0.3 and is capped at 0.6, reached at 0.9; the corners, at about
        // 1.01, therefore keep some of their colour.
        double vignette = std::hypot((x - w / 2) / (w * 0.7), (y - h / 2) / (h * 0.7));
        return Darker(base, std::clamp(vignette - 0.3, 0.0, 0.6));
    });
    for (int i = 0; i < 14; ++i) {
        double x = w * (i + 0.5) / 14, len = h * (0.06 + 0.1 * Hash(i, 40));
        c.FillPolygon({{x - w * 0.02, 0}, {x + w * 0.02, 0}, {x, len}}, Darker(rock, 0.45));
    }
}

// The top of a giant's table in his cave, as a man standing on it sees it: broad planks running away
// to its far edge against the cave's rock, narrowing with the distance.
void TableTop(Canvas& c, const Palette& p, double w, double h) {
    // The cave stays visible above the table and beside its narrower far part.
    Cave(c, p, w, h);
    const double far = h * 0.25;
    const uint32_t light = MixColor(p.accent, Rgb(150, 104, 62), 0.7), dark = Darker(light, 0.35);
    for (int y = static_cast<int>(far); y < c.height(); ++y) {
        const double t = (y + 0.5 - far) / (h - far);
        // Half the table's width grows from 0.41 of the picture to 0.51, so from t = 0.9 on the
        // table runs past both sides of the screen.
        const double half = w * (0.41 + 0.1 * t);
        for (int x = 0; x < c.width(); ++x) {
            const double dx = x + 0.5 - w / 2;
            if (std::abs(dx) > half) continue;
            // Undoes the narrowing, so seams and grain drawn at a fixed u draw together with the
            // distance, much as the table's own edges do.
            const double u = dx / (0.8 + 0.2 * t);
            uint32_t wood =
                MixColor(light, dark, 0.3 + 0.4 * ValueNoise(u / 40, y / 6.0) + 0.15 * std::sin(u / 7));
            // A seam every 110 units out from the middle. 1100 is ten times 110, so adding it
            // leaves the seams where they are.
            if (std::fmod(std::abs(u) + 1100, 110) < 3) wood = Darker(dark, 0.4);
            c.set(x, y, MixColor(wood, Rgb(30, 22, 16), 0.4 * (1 - t)));
        }
    }
    // The table's far edge, lit by the fire.
    c.FillRect(w * 0.09, far - 2, w * 0.82, 4, Lighter(light, 0.2));
}

// The floor starts at 0.74 of the height, just where the columns end, and is painted after them,
// so their feet meet it in a straight line.
void Temple(Canvas& c, const Palette& p, double w, double h) {
    Sky(c, p.top, Lighter(p.top, 0.35), h * 0.7, 0.3, static_cast<int>(h * 0.75));
    uint32_t stone = MixColor(p.accent, Rgb(230, 222, 204), 0.5);
    c.FillPolygon({{w * 0.02, h * 0.16}, {w * 0.5, h * 0.02}, {w * 0.98, h * 0.16}}, Darker(stone, 0.1));
    c.FillRect(w * 0.02, h * 0.16, w * 0.96, h * 0.05, Darker(stone, 0.2));
    for (int i = 0; i < 6; ++i) {
        double cw = w * 0.055;
        Column(c, w * (0.06 + 0.17 * i), h * 0.24, h * 0.74, cw, stone);
    }
    Cover(c, 0, h * 0.74, w, h, [=](double x, double y) {
        double depth = (y - h * 0.74) / (h * 0.26);
        // Tile columns spread from the middle as in Planks. The logarithm makes the rows deeper
        // toward the viewer: the first ends at depth 0.06, while the seventh spans 0.70 to 0.95.
        double u = (x - w / 2) / (0.5 + depth) / (w / 12), v = std::log(1 + depth * 5) * 4;
        // The test is against 0 and not 1 because fmod keeps the sign: left of the middle an odd
        // sum such as -3 gives -1, which must still count as dark for the chequers to carry on.
        bool dark = std::fmod(std::floor(u) + std::floor(v), 2.0) != 0;
        uint32_t tile = dark ? Darker(p.bottom, 0.2) : Lighter(p.bottom, 0.1);
        return MixColor(tile, Darker(p.bottom, 0.4), 0.3 * (1 - depth) + 0.1 * ValueNoise(x / 20, y / 20));
    });
}

// A temple's hall from within: walls of dressed stone blocks under a frieze, warmer where the light
// falls, a tall window high on the right wall with the day beyond it, and a tiled floor from the
// wall's foot on.
void Sanctum(Canvas& c, const Palette& p, double w, double h) {
    // The wall's foot. Wall, skirting and floor all take their edge from it, so they move
    // together.
    const double foot = h * 0.65;
    const uint32_t stone = MixColor(Rgb(176, 156, 124), p.top, 0.4);
    Cover(c, 0, 0, w, foot, [=](double x, double y) {
        const double course = h * 0.06;
        const int row = static_cast<int>(y / course);
        // Odd courses are shifted by half a block, 0.05 of the width against a block of 0.1, so
        // upright joints don't line up from one course to the next.
        const double joint = std::fmod(x + (row % 2) * w * 0.05, w * 0.1);
        const bool line = std::fmod(y, course) < 1.5 || joint < 1.5;
        const uint32_t block = MixColor(stone, Darker(stone, 0.25), 0.5 * ValueNoise(x / 25, y / 25));
        // The accent's share is 0.25 in the middle and falls evenly to about 0.04 at the side
        // walls.
        const double warm = std::max(0.0, 1 - std::abs(x - w / 2) / (w * 0.6)) * 0.25;
        return line ? Darker(stone, 0.45) : MixColor(block, p.accent, warm);
    });
    Cover(c, 0, h * 0.02, w, h * 0.07, [=](double x, double y) {
        // The cell is as tall as the band, so v runs once from 0 to 1 while u starts again with
        // each cell; the pattern's proportions hang on the two staying equal.
        const double cell = h * 0.05, u = std::fmod(x, cell) / cell, v = (y - h * 0.02) / cell;
        const bool line =
            (v < 0.2) || (v > 0.8) || (u < 0.2 && v > 0.2) || (u > 0.2 && u < 0.6 && v > 0.4 && v < 0.6);
        return line ? Darker(p.accent, 0.2) : Darker(stone, 0.5);
    });
    // The window: a deep stone frame round an arched opening on the bright sky.
    const double wx = w * 0.685, wy = h * 0.09, ww = w * 0.17, wh = h * 0.27;
    // The frame is a larger arch painted first; the opening drawn over it leaves a rim of 0.015 of
    // the width at the sides and of the height above and below.
    c.FillRoundRect(wx - w * 0.015, wy - h * 0.015, ww + w * 0.03, wh + h * 0.03, ww * 0.5,
                    Darker(stone, 0.35));
    c.FillShape(
        static_cast<int>(wx), static_cast<int>(wy), static_cast<int>(wx + ww) + 1,
        static_cast<int>(wy + wh) + 1,
        [=](double x, double y) {
            // Below the arch's centre line all of the box belongs to the window; above it just
            // points within r of the centre do. On a 1024 x 768 picture r is 87, so the straight
            // sides begin near row 156.
            const double r = ww / 2;
            return y >= wy + r || std::hypot(x - (wx + r), y - (wy + r)) <= r;
        },
        [=](double, double y) { return MixColor(Rgb(150, 196, 236), Rgb(246, 236, 200), (y - wy) / wh); });
    c.FillRect(0, foot - h * 0.015, w, h * 0.015, Darker(stone, 0.35));
    Cover(c, 0, foot, w, h, [=](double x, double y) {
        // The same tiling as in Temple, measured from this hall's own foot line.
        const double depth = (y - foot) / (h - foot);
        const double u = (x - w / 2) / (0.5 + depth) / (w / 12), v = std::log(1 + depth * 5) * 4;
        const bool dark = std::fmod(std::floor(u) + std::floor(v), 2.0) != 0;
        const uint32_t tile = dark ? Darker(p.bottom, 0.2) : Lighter(p.bottom, 0.1);
        return MixColor(tile, Darker(p.bottom, 0.4), 0.3 * (1 - depth) + 0.1 * ValueNoise(x / 20, y / 20));
    });
}

void Forest(Canvas& c, const Palette& p, double w, double h) {
    Sky(c, Lighter(p.top, 0.1), Lighter(p.top, 0.5), h * 0.6, 0.2, static_cast<int>(h * 0.63));
    uint32_t leaves = MixColor(p.accent, Rgb(50, 100, 50), 0.5);
    Ridge(c, h * 0.55, h * 0.1, w * 0.04, 0.4, h * 0.63, MixColor(leaves, p.top, 0.5));
    // The second layer stands nearer: thicker, darker and shifted sideways. Both layers reach
    // below 0.62 of the height, where the ground painted next cuts them off.
    for (int layer = 0; layer < 2; ++layer) {
        uint32_t trunk = Darker(MixColor(p.bottom, Rgb(80, 60, 40), 0.5), 0.2 + 0.3 * layer);
        for (int i = 0; i < 9; ++i) {
            double x = w * (i + 0.3 * layer + 0.2 * Hash(i, layer)) / 9, tw = w * (0.012 + 0.01 * layer);
            c.FillRect(x, h * 0.05, tw, h * (0.58 + 0.05 * layer), trunk);
        }
    }
    Ground(c, h * 0.62, p.bottom, 0.35);
    // The leaves come after the trunks because they have to hide the trunks' upper ends, which
    // start at 0.05 of the height.
    for (int i = 0; i < 40; ++i) {
        double x = w * Hash(i, 50), y = h * 0.12 * Hash(i, 51);
        c.FillEllipse(x, y, w * 0.06, h * 0.06, MixColor(leaves, Darker(leaves, 0.4), Hash(i, 52)));
    }
}

void Palace(Canvas& c, const Palette& p, double w, double h) {
    Cover(c, 0, 0, w, h * 0.72, [=](double x, double y) {
        double n = ValueNoise(x / 80, y / 80);
        return MixColor(Lighter(p.top, 0.1), Darker(p.top, 0.15), n * 0.6 + 0.3 * y / h);
    });
    // A frieze of a running key pattern.
    Cover(c, 0, h * 0.1, w, h * 0.16, [=](double x, double y) {
        // Traced in one cell: bars along top and bottom, an upright at the left (u = 0.1) and a
        // short tongue from it at mid height (u = 0.5, v = 0.5); at u = 0.8, v = 0.5 the dark
        // ground shows.
        double cell = h * 0.06, u = std::fmod(x, cell) / cell, v = (y - h * 0.1) / cell;
        bool line =
            (v < 0.2) || (v > 0.8) || (u < 0.2 && v > 0.2) || (u > 0.2 && u < 0.6 && v > 0.4 && v < 0.6);
        return line ? p.accent : Darker(p.top, 0.35);
    });
    for (double x : {w * 0.1, w * 0.84})
        Column(c, x, h * 0.2, h * 0.72, w * 0.06, MixColor(p.accent, Rgb(236, 230, 214), 0.6));
    c.FillRoundRect(w * 0.38, h * 0.26, w * 0.24, h * 0.46, w * 0.12, Darker(p.top, 0.45));
    Cover(c, 0, h * 0.72, w, h, [=](double x, double y) {
        double depth = (y - h * 0.72) / (h * 0.28);
        // Here the row term is added to one coordinate and subtracted from the other, which turns
        // the grid by an eighth and gives diamonds where Temple has squares.
        double u = (x - w / 2) / (0.5 + depth) / (w / 14) + std::log(1 + depth * 5) * 4;
        double v = (x - w / 2) / (0.5 + depth) / (w / 14) - std::log(1 + depth * 5) * 4;
        bool dark = std::fmod(std::floor(u) + std::floor(v), 2.0) != 0;
        return MixColor(dark ? Darker(p.bottom, 0.25) : p.bottom, Darker(p.bottom, 0.4), 0.3 * (1 - depth));
    });
}

void Room(Canvas& c, const Palette& p, double w, double h) {
    Cover(c, 0, 0, w, h * 0.7, [=](double x, double y) {
        return MixColor(p.top, Darker(p.top, 0.2), ValueNoise(x / 40, y / 40) * 0.5 + 0.3 * y / h);
    });
    Planks(c, h * 0.7, p.bottom);
    // The window in three layers: the frame, a pane set inside it so that a rim remains, and the
    // bar across the pane's middle.
    c.FillRect(w * 0.62, h * 0.12, w * 0.2, h * 0.3, Darker(p.accent, 0.5));
    c.FillRect(w * 0.635, h * 0.14, w * 0.17, h * 0.26,
               Lighter(MixColor(p.top, Rgb(150, 190, 230), 0.7), 0.3));
    c.FillRect(w * 0.715, h * 0.14, w * 0.01, h * 0.26, Darker(p.accent, 0.5));
    c.FillRect(w * 0.08, h * 0.3, w * 0.3, h * 0.02, p.accent);
    c.FillRect(w * 0.08, h * 0.32, w * 0.3, h * 0.008, Darker(p.accent, 0.5));
    // Ends at 0.70 of the height, covering the foot of the wall right down to where the planks
    // begin.
    c.FillRect(0, h * 0.68, w, h * 0.02, Darker(p.accent, 0.4));
}

// Inside a tent: striped canvas sloping down from the ridge pole to the ground on both sides, the
// centre pole, the door flap tied back on daylight, and trodden earth with a rug on it.
void TentInside(Canvas& c, const Palette& p, double w, double h) {
    // Canvas, doorway, flap and earth all end or begin at this line.
    const double floor = h * 0.7;
    Cover(c, 0, 0, w, floor, [=](double x, double y) {
        const double slope = std::abs(x - w / 2) / (w / 2);
        // The stripes lean opposite ways in the two halves, mirrored about the ridge. Adding w
        // keeps the value positive for fmod on a full screen, where a negative remainder would
        // count as a light stripe. A stripe is 45 pixels wide, light and coloured in turn.
        const double stripe = std::fmod(x + 0.35 * y * (x < w / 2 ? 1 : -1) + w, 90);
        const uint32_t cloth = stripe < 45 ? Rgb(230, 214, 176) : MixColor(p.accent, Rgb(200, 80, 60), 0.5);
        // The shade is deepest in the upper corners, where the canvas is furthest from the pole,
        // and this part of it fades to nothing at the ground.
        return Darker(cloth, 0.1 + 0.35 * slope * (1 - y / floor) + 0.2 * ValueNoise(x / 60, y / 60));
    });
    // The flap drawn back from the doorway, daylight and the camp's sand beyond.
    c.FillPolygon({{w * 0.08, floor}, {w * 0.15, h * 0.2}, {w * 0.22, floor}}, Rgb(246, 236, 200));
    c.FillPolygon({{w * 0.15, h * 0.2}, {w * 0.22, floor}, {w * 0.25, floor}, {w * 0.2, h * 0.2}},
                  Darker(p.accent, 0.3));
    Ground(c, floor, p.bottom, 0.3);
    // Wider at the front than at the back, so the rug lies flat in perspective.
    c.FillPolygon({{w * 0.3, h * 0.78}, {w * 0.72, h * 0.78}, {w * 0.78, h * 0.95}, {w * 0.24, h * 0.95}},
                  MixColor(Rgb(150, 50, 40), p.bottom, 0.3));
    // Drawn after the ground and 4 pixels into it, so the pole stands in the earth and not on its
    // edge.
    c.FillRect(w * 0.495, 0, w * 0.018, floor + 4, Darker(p.bottom, 0.35));
    c.DrawLine({0, h * 0.02}, {w, h * 0.02}, 6, Darker(p.bottom, 0.4));
}

// The open sea as the people of a scene at sea see it from their ship: sky and water to the horizon,
// and across the front the ship's own side, a bulwark of strakes under its rail, and the deck they
// stand on. Nobody stands on the water, and a ship or a coast out there lies beyond the rail.
void OpenSea(Canvas& c, const Palette& p, double w, double h) {
    // The sea is painted down to 0.72 of the height although the ship's side starts at 0.70; the
    // bulwark covers the surplus.
    Sky(c, p.top, Lighter(p.top, 0.5), h * 0.4, 0.8, static_cast<int>(h * 0.41));
    c.FillCircle(w * 0.7, h * 0.3, h * 0.06, WithAlpha(Lighter(p.accent, 0.5), 0.9));
    // Whatever the ground colour, open water reads as water.
    SeaBand(c, h * 0.4, h * 0.72, MixColor(p.bottom, Rgb(40, 96, 140), 0.6));
    // A fixed colour: the ship doesn't take its wood from the palette, so it looks the same in
    // each sea scene.
    const uint32_t wood = Rgb(150, 102, 58);
    const double rail = h * 0.7, deck = h * 0.765;
    // The bulwark: strakes running along the ship, lit from above.
    Cover(c, 0, rail, w, deck, [=](double x, double y) {
        // Position within one strake, about 12 rows on a 768 high picture: the first 0.12 is the
        // dark seam, then the plank darkens downward.
        const double strake = h * 0.016, t = std::fmod(y - rail, strake) / strake;
        const uint32_t plank = MixColor(Darker(wood, 0.15), Darker(wood, 0.45), 0.5 * ValueNoise(x / 80, y / 4));
        return t < 0.12 ? Darker(wood, 0.65) : MixColor(plank, Darker(plank, 0.3), t * 0.5);
    });
    // The rail straddles the line where water and bulwark meet and hides it.
    c.FillRect(0, rail - h * 0.014, w, h * 0.02, Lighter(wood, 0.12));
    c.FillRect(0, rail + h * 0.004, w, h * 0.004, Darker(wood, 0.6));
    // Stanchions between the rail and the deck.
    for (double x = w * 0.04; x < w; x += w * 0.12)
        c.FillRect(x, rail - h * 0.01, w * 0.012, deck - rail + h * 0.01, Darker(wood, 0.4));
    // The deck: planks along the ship, wider toward the front, their seams caulked dark.
    Cover(c, 0, deck, w, h, [=](double x, double y) {
        const double depth = (y - deck) / (h - deck);
        // Seams fall where the root times 7 is whole, at depths 1/49, 4/49, 9/49 and so on, so the
        // farthest of the seven planks takes 0.02 of the deck and the nearest 0.27.
        const double v = std::sqrt(depth) * 7;
        const double seam = v - std::floor(v);
        const uint32_t plank = MixColor(Lighter(wood, 0.08), Darker(wood, 0.2),
                                        0.25 + 0.45 * ValueNoise(x / (60 + 120 * depth), std::floor(v) * 3.1));
        return seam < 0.06 ? Darker(wood, 0.6) : MixColor(plank, Darker(wood, 0.35), 0.3 * (1 - depth));
    });
}

// The sky fills the full height here, with no ground or sea beneath it.
void OpenSky(Canvas& c, const Palette& p, double w, double h) {
    Sky(c, p.top, MixColor(p.top, p.bottom, 0.4), h, 1.2);
    c.FillCircle(w * 0.8, h * 0.2, h * 0.07, WithAlpha(Lighter(p.accent, 0.5), 0.9));
}

void Dark(Canvas& c, const Palette& p, double w, double h) {
    Cover(c, 0, 0, w, h, [=](double x, double y) {
        // 0 in the middle and 1 on an ellipse 0.6 of the width and height away. The accent's faint
        // glow ends at 1, while the darkening starts at 0.5 and stops growing at 1.1.
        double d = std::hypot((x - w / 2) / (w * 0.6), (y - h / 2) / (h * 0.6));
        uint32_t base = MixColor(Darker(p.top, 0.6), Darker(p.bottom, 0.7), y / h);
        base = MixColor(base, Darker(p.accent, 0.5), std::max(0.0, 0.35 * (1 - d)));
        return Darker(base, std::clamp(d - 0.5, 0.0, 0.6) + 0.1 * ValueNoise(x / 30, y / 30));
    });
}

} // namespace

// Picks the painter for the scenery and hands it the palette and the size as doubles, so each one
// places its parts as shares of the picture.
Canvas DrawBackdrop(const Backdrop& backdrop, int width, int height) {
    // A size of zero or less becomes 1, which keeps the painters' divisions by w and h away from
    // zero.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Black is what remains if the scenery matches no case below, since the switch has no default.
    Canvas c(width, height, Rgb(0, 0, 0));
    const Palette& p = backdrop.palette;
    const double w = width, h = height;
    switch (backdrop.scenery) {
    case Scenery::Camp:
        Camp(c, p, w, h);
        break;
    case Scenery::Deck:
        Deck(c, p, w, h);
        break;
    case Scenery::ShipInside:
        ShipInside(c, p, w, h);
        break;
    case Scenery::Shore:
        Shore(c, p, w, h);
        break;
    case Scenery::Town:
        Town(c, p, w, h);
        break;
    case Scenery::Yard:
        Yard(c, p, w, h);
        break;
    case Scenery::Cave:
        Cave(c, p, w, h);
        break;
    case Scenery::Temple:
        Temple(c, p, w, h);
        break;
    case Scenery::Forest:
        Forest(c, p, w, h);
        break;
    case Scenery::Palace:
        Palace(c, p, w, h);
        break;
    case Scenery::Room:
        Room(c, p, w, h);
        break;
    case Scenery::Sea:
        OpenSea(c, p, w, h);
        break;
    case Scenery::Sky:
        OpenSky(c, p, w, h);
        break;
    case Scenery::Dark:
        Dark(c, p, w, h);
        break;
    case Scenery::PalmGrove:
        PalmGrove(c, p, w, h);
        break;
    case Scenery::TentInside:
        TentInside(c, p, w, h);
        break;
    case Scenery::Sanctum:
        Sanctum(c, p, w, h);
        break;
    case Scenery::TableTop:
        TableTop(c, p, w, h);
        break;
    }
    // The palette's colours may carry any alpha; the backdrop stays opaque.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            c.set(x, y, c.at(x, y) | 0xFF000000u);
    return c;
}

} // namespace contentgen::episodes
