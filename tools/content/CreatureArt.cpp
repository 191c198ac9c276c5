// The creatures' pictures. A pen-drawn figure is painted in the coordinates of the level that shows
// it at its own size (the cyclops in his talks, the satyr in his grove), so a part's box there is
// its piece of the figure; the sleeping cyclops is the standing one laid on his back.
#include "tools/content/CreatureArt.h"

#include "tools/content/EpisodePen.h"
#include "tools/content/PictureLibrary.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace contentgen::episodes {

namespace {

// Picks the painter in PaintFigure and the pose in PoseOf. The two cyclopes share a painter and
// differ in pose and face.
enum class Figure { Cyclops, SleepingCyclops, Satyr, Cerberus, Chimera, WoodenHorse, GoatLeg };

// Parts of a figure.
constexpr unsigned kHead = 1, kBody = 2, kHand = 4, kLeftHand = 8, kLegs = 16, kLeftLegs = 32;
// The sum of the six part bits: 1 + 2 + 4 + 8 + 16 + 32.
constexpr unsigned kAll = 63;

// How the figure's design lies in its layout: layout = origin + x * ax + y * ay.
struct Pose {
    // The defaults leave design coordinates unchanged, which is what a figure without a pose of
    // its own gets.
    Point origin{0, 0};
    Point ax{1, 0};
    Point ay{0, 1};
};

// The standing cyclops stands a little lower in a level than in his design, clear of a cut scene's
// black band at the top.
const Pose kStanding = {{0, 22}, {1, 0}, {0, 1}};
// The sleeping cyclops is the standing one on his back, his head to the left, at this scale.
constexpr double kSleepScale = 0.62;
// A quarter turn: down in the design becomes right in the layout, and right becomes up. The origin
// is (467.6, 962.2), so the top of the head at design (730, 20) lands at x = 467.6 + 12.4 = 480
// and y = 962.2 - 452.6 = 509.6.
const Pose kSleeping = {{480 - 20 * kSleepScale, 367 + 960 * kSleepScale}, {0, -kSleepScale}, {kSleepScale, 0}};

// One row per look. The bits say what the painter draws, and the box says which piece of the
// design is fitted to the canvas. Looks of one figure share its design coordinates, so their boxes
// fit together in a level.
struct PenPart {
    Look look;
    Figure figure;
    unsigned parts;
    Box rect; // in the figure's own design coordinates
    const char* creature;
    const char* figureName;
};

// The standing cyclops in the talks' coordinates: at his full height he is half again Kaldoran's.
constexpr Box kCyHead = {640, 20, 180, 190};
// Overlaps the head's box, which reaches down to y = 210. Both parts paint a piece of the neck, so
// the joint is covered when they are stacked.
constexpr Box kCyBody = {560, 170, 340, 320};
constexpr Box kCyHand = {840, 400, 90, 110};
constexpr Box kCyLeftHand = {530, 400, 90, 110};
constexpr Box kCyLegs = {600, 460, 260, 250};
// The satyr in his grove's coordinates.
constexpr Box kSaHead = {655, 194, 100, 116};
constexpr Box kSaBody = {605, 290, 200, 200};
constexpr Box kSaHand = {775, 385, 60, 65};
constexpr Box kSaLeftHand = {575, 385, 60, 65};
// The two leg boxes meet at x = 705, the upright the satyr is mirrored about; the hand boxes are
// mirror images about it as well.
constexpr Box kSaLeg = {705, 470, 65, 130};
constexpr Box kSaLeftLeg = {640, 470, 65, 130};
// The union of the part boxes: from the left hand's edge at 575 to the right hand's at 835, and
// from the head's top at 194 down to the hooves at 600. Moving a part means changing this box too.
constexpr Box kSaWhole = {575, 194, 260, 406};

// FindPen returns the first row that matches, so a look should have one row only. A new figure
// needs a row here and a case in PaintFigure.
const std::vector<PenPart>& PenParts() {
    static const std::vector<PenPart> parts = {
        {Look::CyclopsHead, Figure::Cyclops, kHead, kCyHead, "cyclops", "cyclops"},
        {Look::CyclopsBody, Figure::Cyclops, kBody, kCyBody, "cyclops", "cyclops"},
        {Look::CyclopsHand, Figure::Cyclops, kHand, kCyHand, "cyclops", "cyclops"},
        {Look::CyclopsLeftHand, Figure::Cyclops, kLeftHand, kCyLeftHand, "cyclops", "cyclops"},
        {Look::CyclopsLegs, Figure::Cyclops, kLegs, kCyLegs, "cyclops", "cyclops"},
        {Look::SleepingCyclopsHead, Figure::SleepingCyclops, kHead, kCyHead, "cyclops", "sleeping cyclops"},
        {Look::SleepingCyclopsBody, Figure::SleepingCyclops, kBody, kCyBody, "cyclops", "sleeping cyclops"},
        {Look::SleepingCyclopsHand, Figure::SleepingCyclops, kHand, kCyHand, "cyclops", "sleeping cyclops"},
        {Look::SleepingCyclopsLeftHand, Figure::SleepingCyclops, kLeftHand, kCyLeftHand, "cyclops",
         "sleeping cyclops"},
        {Look::SleepingCyclopsLegs, Figure::SleepingCyclops, kLegs, kCyLegs, "cyclops", "sleeping cyclops"},
        {Look::Satyr, Figure::Satyr, kAll, kSaWhole, "satyr", "satyr"},
        {Look::SatyrHead, Figure::Satyr, kHead, kSaHead, "satyr", "satyr"},
        {Look::SatyrBody, Figure::Satyr, kBody, kSaBody, "satyr", "satyr"},
        {Look::SatyrHand, Figure::Satyr, kHand, kSaHand, "satyr", "satyr"},
        {Look::SatyrLeftHand, Figure::Satyr, kLeftHand, kSaLeftHand, "satyr", "satyr"},
        {Look::SatyrLeg, Figure::Satyr, kLegs, kSaLeg, "satyr", "satyr"},
        {Look::SatyrLeftLeg, Figure::Satyr, kLeftLegs, kSaLeftLeg, "satyr", "satyr"},
        {Look::Cerberus, Figure::Cerberus, kAll, {0, 0, 220, 200}, "cerberus", "cerberus"},
        {Look::Chimera, Figure::Chimera, kAll, {0, 0, 280, 320}, "chimera", "chimera"},
        // The close-up of its head: the lion's face with the goat's head behind.
        {Look::ChimeraHead, Figure::Chimera, kHead | kHand, {45, 2, 235, 190}, "chimera", "chimera's head"},
        {Look::WoodenHorse, Figure::WoodenHorse, kAll, {0, 0, 460, 440}, "wooden horse", "wooden horse"},
        {Look::GoatLeg, Figure::GoatLeg, kAll, {0, 0, 50, 90}, "goat", "goat's leg"},
    };
    return parts;
}

// What a library picture is given to make it the creature it shows.
enum class Tint { None, Dark, Light, BlackFleece };
// Some extras add drawing behind or over the library picture, others cut the picture down;
// GlyphSource carries out each of them.
enum class Extra { None, Bone, Collar, Cage, Wing, Headless, HeadOnly, LionBody, LionLying };

// Several looks may share one library picture and differ in tint or extra. The tint touches only
// the library's pixels, so a wing or a bone keeps its own colours.
struct GlyphPart {
    Look look;
    // The Unicode code point of the emoji: 0x1F415 is the dog, for instance. Pegasus starts from
    // the horse, 0x1F40E.
    char32_t code;
    Tint tint;
    Extra extra;
    const char* creature;
    const char* figureName;
};

const std::vector<GlyphPart>& GlyphParts() {
    static const std::vector<GlyphPart> parts = {
        {Look::Dog, 0x1F415, Tint::None, Extra::None, "dog", "dog"},
        {Look::DogHead, 0x1F415, Tint::None, Extra::HeadOnly, "dog", "dog's head"},
        {Look::DogWithBone, 0x1F415, Tint::None, Extra::Bone, "dog", "dog with bone"},
        {Look::DogWithCollar, 0x1F415, Tint::None, Extra::Collar, "dog", "dog with collar"},
        {Look::Lion, 0x1F981, Tint::None, Extra::LionLying, "lion", "lion"},
        {Look::LionWalking, 0x1F981, Tint::None, Extra::LionBody, "lion", "lion walking"},
        {Look::Snake, 0x1F40D, Tint::None, Extra::None, "snake", "snake"},
        {Look::Goat, 0x1F410, Tint::None, Extra::None, "goat", "goat"},
        {Look::Crow, 0x1F426, Tint::Dark, Extra::None, "crow", "crow"},
        {Look::Monkey, 0x1F412, Tint::None, Extra::None, "monkey", "monkey"},
        {Look::Crab, 0x1F980, Tint::None, Extra::None, "crab", "crab"},
        {Look::Frog, 0x1F438, Tint::None, Extra::None, "frog", "frog"},
        {Look::Ram, 0x1F40F, Tint::BlackFleece, Extra::None, "ram", "ram"},
        {Look::Parrot, 0x1F99C, Tint::None, Extra::None, "parrot", "parrot"},
        {Look::ParrotInCage, 0x1F99C, Tint::None, Extra::Cage, "parrot", "parrot in cage"},
        {Look::Cat, 0x1F408, Tint::None, Extra::Headless, "cat", "cat figure"},
        {Look::CatHead, 0x1F408, Tint::None, Extra::HeadOnly, "cat", "cat's head"},
        {Look::WholeCat, 0x1F408, Tint::None, Extra::None, "cat", "whole cat"},
        {Look::Pegasus, 0x1F40E, Tint::Light, Extra::None, "pegasus", "pegasus"},
        {Look::WingedPegasus, 0x1F40E, Tint::Light, Extra::Wing, "pegasus", "winged pegasus"},
    };
    return parts;
}

// Returns null for a look that is not pen-drawn; callers then try FindGlyph.
const PenPart* FindPen(Look look) {
    for (const PenPart& p : PenParts())
        if (p.look == look) return &p;
    return nullptr;
}

const GlyphPart* FindGlyph(Look look) {
    for (const GlyphPart& g : GlyphParts())
        if (g.look == look) return &g;
    return nullptr;
}

// Reflects about an upright line: with the axis at 705, x = 606 goes to 804. Only the position
// changes, so a shape's tilt has to be turned by the caller.
Point Mirror(Point p, double axis) {
    return {2 * axis - p.x, p.y};
}

std::vector<Point> Mirror(const std::vector<Point>& points, double axis) {
    std::vector<Point> out;
    for (const Point& p : points)
        out.push_back(Mirror(p, axis));
    return out;
}

// ---- The cyclops -------------------------------------------------------------------------------

constexpr uint32_t kCySkin = Rgb(192, 156, 112);
constexpr uint32_t kCyHair = Rgb(70, 48, 34);
constexpr uint32_t kFleece = Rgb(214, 198, 168);
constexpr uint32_t kFleeceDark = Rgb(168, 150, 118);
constexpr uint32_t kLeather = Rgb(112, 70, 40);

// A big fist hanging at the end of an arm, its thumb towards the body.
void CyclopsFist(Pen& pen, double cx, double cy, bool thumbLeft) {
    pen.RoundRect(cx - 30, cy - 48, 60, 22, 6, kLeather); // a bracer over the wrist
    // Painted after the bracer, so that the fist covers its lower edge.
    pen.Ellipse(cx, cy, 34, 38, Rounded(kCySkin, cx - 34, cx + 34));
    // Four knuckles at 24 and 8 to each side of the centre.
    for (int i = 0; i < 4; ++i)
        pen.Circle(cx - 24 + 16 * i, cy + 30, 10, kCySkin);
    // One sign moves the thumb to the other side and turns its tilt with it.
    const double side = thumbLeft ? -1 : 1;
    pen.Leaf(cx + side * 28, cy + 2, 30, 17, side * 0.5, kCySkin);
}

// Paints back to front: legs, body, fists, head, so a later part covers the joint of an earlier
// one. Each part can also be painted alone for its own picture. The figure is built about x = 730,
// and sleep changes only the face; the lying pose comes from the frame.
void PaintCyclops(Pen& pen, unsigned parts, bool asleep) {
    if (parts & kLegs) {
        for (double side : {-1.0, 1.0}) {
            // The legs spread a little downwards: the hips are at 684 and 776, the ankles at 672
            // and 788.
            const double hip = 730 + side * 46, ankle = 730 + side * 58;
            // The shading runs between the outer edges of the slanting leg, which lie half its
            // width of 72 beyond the hip or ankle.
            pen.Line({hip, 480}, {ankle, 660}, 72, Rounded(kCySkin, std::min(hip, ankle) - 36,
                                                            std::max(hip, ankle) + 36));
            pen.Line({hip - 24, 590}, {hip + 24, 590}, 4, Rgb(150, 116, 80), false); // a knee's crease
            pen.Ellipse(ankle + side * 8, 684, 52, 22, kLeather);
            pen.Line({ankle - 32, 652}, {ankle + 32, 652}, 9, kLeather);
            pen.Line({ankle - 30, 628}, {ankle + 30, 636}, 7, kLeather);
        }
        // The fleece's hem over the hips.
        pen.Poly({{640, 440}, {820, 440}, {838, 520}, {805, 506}, {778, 528}, {745, 508}, {715, 528},
                  {685, 508}, {655, 526}, {622, 512}},
                 kFleece);
    }
    if (parts & kBody) {
        // Arms hang from broad shoulders behind the chest, down to the fists.
        for (double side : {-1.0, 1.0}) {
            // The arms are painted before the chest so that it covers their inner shoulder edges.
            // They end 142 out from the middle, close to where the fists are centred.
            const std::vector<Point> arm = {{730 + side * 105, 228}, {730 + side * 130, 330},
                                            {730 + side * 142, 428}};
            pen.Path(arm, 60, Rounded(kCySkin, 730 + side * 142 - 30, 730 + side * 142 + 30));
            pen.Circle(730 + side * 104, 236, 38, kCySkin, false);
        }
        pen.Ellipse(730, 196, 42, 30, kCySkin); // the neck
        pen.Poly({{615, 208}, {845, 208}, {828, 330}, {812, 472}, {648, 472}, {632, 330}},
                 Rounded(kCySkin, 615, 845));
        pen.Ellipse(730, 400, 6, 8, Rgb(130, 96, 64), false);
        // A sheepskin slung over his left shoulder, belted.
        pen.Poly({{620, 212}, {700, 210}, {838, 430}, {820, 488}, {640, 488}, {628, 350}}, kFleece);
        // Nine tufts in three rows, each row 55 lower and 22 further right so that they follow the
        // slant of the fleece. Number 4 is at (732, 355).
        for (int i = 0; i < 9; ++i) {
            const double x = 650 + (i % 3) * 60 + (i / 3) * 22, y = 300 + (i / 3) * 55;
            pen.Circle(x, y, 11, kFleeceDark, false);
        }
        pen.RoundRect(638, 426, 186, 26, 8, kLeather);
        pen.RoundRect(716, 424, 30, 30, 5, Rgb(210, 170, 80));
    }
    // The fists sit at 878 and 582, both 148 from the middle at 730. The flag turns each thumb
    // inwards.
    if (parts & kHand) CyclopsFist(pen, 872 + 6, 462, true);
    if (parts & kLeftHand) CyclopsFist(pen, 588 - 6, 462, false);
    if (parts & kHead) {
        pen.Rect(698, 170, 64, 38, kCySkin); // the neck down onto the shoulders
        pen.Ellipse(662, 122, 15, 24, kCySkin);
        pen.Ellipse(798, 122, 15, 24, kCySkin);
        pen.Ellipse(730, 118, 68, 82, Rounded(kCySkin, 662, 798));
        // Shaggy hair and a rough beard.
        pen.Ellipse(730, 52, 62, 26, kCyHair);
        for (int i = 0; i < 5; ++i)
            pen.Leaf(684 + 23 * i, 50, 34, 16, 1.2 + 0.18 * i, kCyHair, false);
        pen.Poly({{664, 140}, {796, 140}, {786, 184}, {760, 204}, {730, 210}, {700, 204}, {674, 184}}, kCyHair);
        // One great eye under one brow.
        pen.Line({686, 70}, {774, 70}, 13, kCyHair);
        // Only a lid line is drawn in place of the eye. Awake, the layers go from the white to the
        // iris, the pupil and the glint, each smaller than the last, so their order matters.
        if (asleep) {
            pen.Arc(730, 82, 30, 6, 0.15 * kPi, 0.85 * kPi, kCyHair, false);
        } else {
            pen.Ellipse(730, 100, 32, 24, Rgb(250, 246, 232));
            pen.Circle(730, 102, 15, Rgb(150, 168, 52), false);
            pen.Circle(730, 102, 7, Rgb(20, 14, 10), false);
            pen.Circle(736, 97, 3.5, Rgb(255, 255, 255), false);
        }
        pen.Poly({{722, 116}, {738, 116}, {746, 138}, {714, 138}}, MixColor(kCySkin, Rgb(120, 70, 40), 0.3));
        // A wide mouth, open to speak or to snore.
        pen.Ellipse(730, 162, asleep ? 16 : 32, asleep ? 12 : 18, Rgb(80, 22, 20));
        // Teeth and tongue are sized for the wide open mouth and are left out of the smaller
        // sleeping one.
        if (!asleep) {
            pen.Rect(708, 145, 11, 10, Rgb(250, 246, 226), false);
            pen.Rect(741, 145, 11, 10, Rgb(250, 246, 226), false);
            pen.Ellipse(730, 172, 16, 6, Rgb(196, 70, 70), false);
        }
    }
}

// ---- The satyr ---------------------------------------------------------------------------------

constexpr uint32_t kSaSkin = Rgb(212, 160, 116);
constexpr uint32_t kSaFur = Rgb(118, 80, 48);
constexpr uint32_t kSaFurDark = Rgb(84, 56, 32);
constexpr uint32_t kSaHair = Rgb(66, 40, 24);
constexpr uint32_t kHoof = Rgb(44, 34, 28);
constexpr uint32_t kHorn = Rgb(222, 206, 168);
constexpr double kSaAxis = 705; // the satyr is drawn about this upright

// A goat's hind leg: the thigh forward, the hock back, a cloven hoof.
void GoatLegShape(Pen& pen, double x, double top, double scale, uint32_t fur, uint32_t furDark, bool mirrored) {
    // Turns leg coordinates, measured from the top of the thigh, into the figure's. With top 470,
    // (-6, 58) gives (666, 528) for the leg at 672 and, mirrored, (744, 528) for the one at 738.
    // Lengths and line widths do not pass through here and need the scale applied by hand.
    auto P = [&](double dx, double dy) {
        return Point{x + (mirrored ? -dx : dx) * scale, top + dy * scale};
    };
    pen.Ellipse(P(0, 34).x, P(0, 34).y, 26 * scale, 40 * scale, fur);
    pen.Path({P(-6, 58), P(10, 92), P(2, 112)}, 18 * scale, fur);
    for (int i = 0; i < 3; ++i) {
        const Point t = P(-12 + 10 * i, 66 + 8 * i);
        pen.Leaf(t.x, t.y, 16 * scale, 6 * scale, 1.3, furDark, false);
    }
    pen.Poly({P(-12, 108), P(14, 108), P(18, 126), P(-16, 126)}, kHoof);
    pen.Line(P(1, 112), P(1, 126), 2.5 * scale, Rgb(120, 100, 80), false);
}

void SatyrHand(Pen& pen, bool right) {
    // The hand is designed on the left side and reflected for the right. The thumb's tilt is
    // negated separately, because Mirror moves points only.
    auto M = [&](Point p) { return right ? Mirror(p, kSaAxis) : p; };
    const Point palm = M({606, 414});
    pen.Ellipse(palm.x, palm.y, 14, 17, kSaSkin);
    const Point thumb = M({618, 406});
    pen.Leaf(thumb.x, thumb.y, 16, 7, right ? -1.0 : 1.0, kSaSkin);
}

// Legs come first so that the fur at the bottom of the body hides the tops of the thighs; hands
// and head go over the body. Each part can be painted alone.
void PaintSatyr(Pen& pen, unsigned parts) {
    if (parts & kLeftLegs) GoatLegShape(pen, 672, 470, 1.0, kSaFur, kSaFurDark, false);
    // Reflecting the left leg's 672 about 705 puts this one at 738.
    if (parts & kLegs) GoatLegShape(pen, 2 * kSaAxis - 672, 470, 1.0, kSaFur, kSaFurDark, true);
    if (parts & kBody) {
        // Both arms are painted before the torso, which then covers the shoulder ends.
        for (bool right : {false, true}) {
            const std::vector<Point> arm = {{650, 318}, {628, 364}, {608, 402}};
            pen.Path(right ? Mirror(arm, kSaAxis) : arm, 22, kSaSkin);
        }
        pen.Rect(690, 290, 30, 26, kSaSkin);
        pen.Poly({{648, 306}, {762, 306}, {752, 380}, {745, 456}, {665, 456}, {658, 380}},
                 Rounded(kSaSkin, 648, 762));
        pen.Line({675, 345}, {700, 352}, 2.5, Rgb(170, 120, 84), false);
        pen.Line({735, 345}, {710, 352}, 2.5, Rgb(170, 120, 84), false);
        // A vine over his shoulder and the goat's fur from the hips down.
        pen.Line({656, 312}, {748, 428}, 9, Rgb(88, 140, 60));
        // The leaves step 24 across and 30 down, close to the slope of the vine (92 across, 116
        // down), so they stay along it when their number changes.
        for (int i = 0; i < 4; ++i)
            pen.Leaf(668 + 24 * i, 327 + 30 * i, 18, 10, 0.6, Rgb(110, 170, 70));
        pen.Poly({{660, 440}, {750, 440}, {764, 480}, {744, 492}, {725, 480}, {705, 494}, {685, 480}, {666, 492},
                  {646, 480}},
                 kSaFur);
    }
    if (parts & kLeftHand) SatyrHand(pen, false);
    if (parts & kHand) SatyrHand(pen, true);
    if (parts & kHead) {
        for (bool right : {false, true}) {
            // Horn and ear are designed once, for the left side, and reflected for the right. They
            // are painted before the face, which covers their roots.
            auto M = [&](std::vector<Point> pts) { return right ? Mirror(pts, kSaAxis) : pts; };
            pen.Path(M({{692, 234}, {684, 216}, {690, 204}}), 9, kHorn);
            pen.Poly(M({{676, 250}, {652, 236}, {678, 268}}), kSaSkin);
        }
        pen.Rect(693, 280, 24, 26, kSaSkin);
        pen.Ellipse(705, 258, 30, 36, Rounded(kSaSkin, 675, 735));
        // Six curls from x = 681 to 729; every other one sits 3 lower for an uneven hairline.
        for (int i = 0; i < 6; ++i)
            pen.Circle(681 + 9.6 * i, 230 + (i % 2) * 3, 9, kSaHair);
        pen.Poly({{678, 268}, {732, 268}, {724, 298}, {705, 312}, {686, 298}}, kSaHair);
        pen.Ellipse(705, 276, 9, 5, Rgb(150, 50, 40));
        pen.Leaf(697, 270, 14, 5, -0.2, kSaHair, false);
        pen.Leaf(713, 270, 14, 5, 0.2, kSaHair, false);
        pen.Circle(694, 252, 3.5, Rgb(30, 20, 12), false);
        pen.Circle(716, 252, 3.5, Rgb(30, 20, 12), false);
        pen.Line({688, 244}, {699, 243}, 2.5, kSaHair, false);
        pen.Line({711, 243}, {722, 244}, 2.5, kSaHair, false);
        pen.Line({705, 254}, {702, 264}, 2, Rgb(160, 110, 76), false);
    }
}

// ---- Cerberus: a black three-headed dog --------------------------------------------------------

constexpr uint32_t kCerberus = Rgb(62, 52, 50);
constexpr uint32_t kCerberusLight = Rgb(98, 84, 78);

// A head in profile, looking left. Every offset and size is multiplied by s, so the head grows
// about (cx, cy). The ear goes first, behind the skull.
void DogHeadShape(Pen& pen, double cx, double cy, double s) {
    pen.Leaf(cx + 10 * s, cy - 18 * s, 26 * s, 12 * s, -1.1, kCerberus);
    pen.Ellipse(cx, cy, 22 * s, 19 * s, kCerberusLight);
    pen.Ellipse(cx - 22 * s, cy + 6 * s, 16 * s, 10 * s, kCerberusLight);
    pen.Circle(cx - 36 * s, cy + 2 * s, 4.5 * s, Rgb(20, 16, 16));
    pen.Line({cx - 36 * s, cy + 14 * s}, {cx - 12 * s, cy + 14 * s}, 3 * s, Rgb(250, 240, 220));
    pen.Circle(cx - 6 * s, cy - 4 * s, 4 * s, Rgb(230, 40, 30), false);
    pen.Circle(cx - 6 * s, cy - 4 * s, 1.6 * s, Rgb(255, 220, 120), false);
}

void PaintCerberus(Pen& pen) {
    pen.Path({{188, 100}, {208, 78}, {206, 50}}, 10, kCerberus);
    // Each pair holds the x of a leg's top and of its paw. The tops end inside the body, which is
    // painted afterwards and covers them.
    const double legs[4][2] = {{150, 148}, {176, 182}, {84, 80}, {108, 110}};
    for (const auto& leg : legs) {
        const double x0 = leg[0], x1 = leg[1];
        pen.Line({x0, 120}, {x1, 182}, 17, kCerberus);
        pen.Ellipse(x1 - 4, 186, 14, 7, kCerberus);
    }
    pen.Ellipse(130, 110, 70, 38, Rounded(kCerberusLight, 60, 200));
    const Point heads[3] = {{52, 110}, {64, 62}, {118, 40}};
    // All necks and collars are painted before the first head, otherwise the neck of one head
    // would lie across the face of another. A collar sits at the middle of its neck: for the head
    // at (52, 110), about (75, 107).
    for (const Point& h : heads) {
        pen.Line({98, 104}, {h.x + 10, h.y + 4}, 26, kCerberusLight);
        pen.Line({(98 + h.x) / 2 - 8, (104 + h.y) / 2}, {(98 + h.x) / 2 + 8, (104 + h.y) / 2 + 6}, 7,
                 Rgb(170, 40, 34));
    }
    for (const Point& h : heads)
        DogHeadShape(pen, h.x, h.y, 1.0);
}

// ---- The Chimera: a lion with a goat's head on its back and a snake for a tail ----------------

constexpr uint32_t kLionFur = Rgb(214, 164, 86);
constexpr uint32_t kLionMane = Rgb(156, 88, 34);
constexpr uint32_t kGoatFur = Rgb(196, 186, 166);
constexpr uint32_t kSnake = Rgb(92, 150, 64);

// Painted first of the parts, so the lion's haunch covers the root of the tail.
void PaintChimeraSnake(Pen& pen) {
    // The tail is a snake rearing behind.
    pen.Path({{226, 282}, {262, 252}, {270, 214}, {258, 184}}, 16, kSnake);
    pen.Ellipse(260, 172, 15, 11, kSnake);
    pen.Circle(266, 168, 3, Rgb(250, 220, 40), false);
    pen.Line({272, 178}, {279, 183}, 2, Rgb(200, 30, 30), false);
}

void PaintChimeraGoat(Pen& pen) {
    // The goat's head rises from its back, beside the lion's mane.
    pen.Line({196, 186}, {238, 100}, 26, kGoatFur);
    pen.Path({{232, 60}, {248, 36}, {270, 42}}, 8, Rgb(120, 100, 80));
    pen.Ellipse(246, 80, 20, 27, kGoatFur);
    pen.Leaf(264, 74, 24, 9, 0.3, kGoatFur);
    pen.Poly({{236, 100}, {252, 100}, {246, 124}}, Rgb(150, 140, 120));
    pen.Circle(240, 74, 3.5, Rgb(40, 30, 20), false);
}

void PaintChimeraLion(Pen& pen) {
    // The lion sits.
    pen.Ellipse(196, 244, 70, 60, Rounded(kLionFur, 126, 266));
    pen.Ellipse(226, 300, 30, 12, kLionFur);
    pen.Ellipse(136, 222, 58, 76, Rounded(kLionFur, 78, 194));
    for (double x : {110.0, 160.0}) {
        pen.Line({x, 250}, {x, 302}, 30, kLionFur);
        pen.Ellipse(x - 2, 306, 21, 10, kLionFur);
    }
}

void PaintChimeraHead(Pen& pen) {
    // Its mane, face and eyes: the left one a socket, the right a ruby.
    for (int i = 0; i < 16; ++i) {
        // Sixteen locks, one every 22.5 degrees. The same angle places a lock and turns it, so
        // each points away from the face; the disc after the loop covers their inner ends.
        const double a = 2 * kPi * i / 16;
        pen.Leaf(150 + 62 * std::cos(a), 96 + 66 * std::sin(a), 48, 30, a, kLionMane);
    }
    pen.Circle(150, 96, 70, kLionMane, false);
    pen.Circle(104, 42, 13, kLionFur);
    pen.Circle(196, 42, 13, kLionFur);
    pen.Ellipse(150, 100, 52, 56, Rounded(kLionFur, 98, 202));
    pen.Ellipse(122, 80, 12, 9, Rgb(50, 30, 20));
    pen.Ellipse(178, 80, 12, 9, Rgb(200, 28, 40));
    pen.Circle(182, 77, 3, Rgb(255, 200, 200), false);
    pen.Ellipse(140, 126, 15, 11, Rgb(240, 214, 160));
    pen.Ellipse(160, 126, 15, 11, Rgb(240, 214, 160));
    pen.Poly({{139, 106}, {161, 106}, {150, 120}}, Rgb(70, 40, 30));
    pen.Line({136, 140}, {164, 140}, 3, Rgb(70, 40, 30), false);
}

// Its parts: the lion's head, the lion's body, the goat (kHand) and the snake (kLegs).
void PaintChimera(Pen& pen, unsigned parts) {
    // Back to front, with the lion's face on top. The close-up of the head asks for the head and
    // the goat only, so the body and the snake stay out of it.
    if (parts & kLegs) PaintChimeraSnake(pen);
    if (parts & kHand) PaintChimeraGoat(pen);
    if (parts & kBody) PaintChimeraLion(pen);
    if (parts & kHead) PaintChimeraHead(pen);
}

// ---- The wooden horse of Troy ------------------------------------------------------------------

// Facing right on a platform with three wheels, as the yard's board builds it.
void PaintWoodenHorse(Pen& pen) {
    const Paint wood = Grain(kWood, kWoodDark);
    const Paint upright = Grain(kWood, kWoodDark, true);
    // The shapes are written for a horse facing left in a design 460 wide, and this flips them. A
    // rectangle needs its left edge, so the original right edge goes in: X(404) = 56, and with a
    // width of 324 the trunk covers 56 to 380.
    auto X = [](double x) { return 460 - x; };
    // Hides the file's two-argument Mirror inside this function; it flips a copy, so the caller's
    // points are not changed.
    auto Mirror = [&](std::vector<Point> points) {
        for (Point& point : points)
            point.x = X(point.x);
        return points;
    };
    pen.Path(Mirror({{396, 196}, {430, 236}, {424, 300}}), 16, Rgb(120, 84, 50)); // a rope tail
    // These are the legs' original left edges. After the flip they are right edges, hence the 36
    // taken off: 106 becomes 318.
    for (double x : {106.0, 160.0, 292.0, 346.0})
        pen.Rect(X(x) - 36, 250, 36, 116, upright);
    pen.RoundRect(X(404), 168, 324, 114, 52, wood);
    for (double y : {198.0, 226.0, 254.0})
        pen.Line({X(96), y}, {X(390), y}, 2.5, kWoodDark, false);
    pen.Rect(X(276), 226, 72, 44, Rgb(96, 60, 30)); // the hatch in its belly
    pen.Circle(X(266), 248, 4, kMetal, false);
    pen.Poly(Mirror({{92, 210}, {156, 190}, {126, 66}, {70, 80}}), upright);
    pen.Poly(Mirror({{60, 56}, {134, 60}, {124, 104}, {40, 150}, {14, 128}, {54, 92}}), wood);
    pen.Poly(Mirror({{92, 58}, {104, 22}, {120, 60}}), wood);
    pen.Circle(X(92), 84, 7, Rgb(40, 26, 14));
    // The mane runs down the back of the neck, each lock 4 further left and 18 lower after the
    // flip.
    for (int i = 0; i < 7; ++i)
        pen.Leaf(X(134 + 4 * i), 74 + 18 * i, 26, 11, kPi - 0.9, Rgb(90, 60, 34));
    pen.RoundRect(X(426), 356, 390, 30, 8, wood);
    // The wheel centres are given in final coordinates and do not go through X. Each wheel is
    // layered disc, rim, spokes, hub.
    for (double x : {84.0, 235.0, 386.0}) {
        pen.Circle(x, 404, 32, Rgb(128, 84, 44));
        pen.Ring(x, 404, 32, 7, kWoodDark, false);
        pen.Line({x - 26, 404}, {x + 26, 404}, 4, kWoodDark, false);
        pen.Line({x, 378}, {x, 430}, 4, kWoodDark, false);
        pen.Circle(x, 404, 7, kMetalDark, false);
    }
}

// The white goat's foreleg, from the shoulder down to its cloven hoof.
void PaintGoatLeg(Pen& pen) {
    // The shapes keep within the 50 × 90 design box of this figure's row; anything drawn outside
    // it would not be fitted to the canvas.
    const uint32_t fur = Rgb(236, 230, 214);
    pen.Ellipse(26, 16, 13, 16, fur);
    pen.Path({{26, 14}, {23, 44}, {27, 62}, {25, 74}}, 13, fur);
    for (int i = 0; i < 3; ++i)
        pen.Leaf(19 + 2 * i, 30 + 9 * i, 10, 4, 1.4, Rgb(200, 190, 170), false);
    pen.Poly({{16, 73}, {34, 73}, {37, 87}, {13, 87}}, kHoof);
    pen.Line({25, 76}, {25, 87}, 2, Rgb(120, 100, 80), false);
}

// Cerberus, the wooden horse and the goat's leg are painted whole whatever the part bits say; only
// the other figures can be taken apart.
void PaintFigure(Figure figure, unsigned parts, Pen& pen) {
    switch (figure) {
    case Figure::Cyclops:
        PaintCyclops(pen, parts, false);
        break;
    case Figure::SleepingCyclops:
        PaintCyclops(pen, parts, true);
        break;
    case Figure::Satyr:
        PaintSatyr(pen, parts);
        break;
    case Figure::Cerberus:
        PaintCerberus(pen);
        break;
    case Figure::Chimera:
        PaintChimera(pen, parts);
        break;
    case Figure::WoodenHorse:
        PaintWoodenHorse(pen);
        break;
    case Figure::GoatLeg:
        PaintGoatLeg(pen);
        break;
    }
}

// Figures other than the cyclopes are designed in layout coordinates already and get the unchanged
// pose.
Pose PoseOf(Figure figure) {
    if (figure == Figure::Cyclops) return kStanding;
    return figure == Figure::SleepingCyclops ? kSleeping : Pose{};
}

// The part's box in the layout: its design box carried by the figure's pose.
Box LayoutBox(const PenPart& part) {
    // Takes the least and greatest of all four carried corners, because a turning pose swaps the
    // sides. The sleeping head's design box {640, 20, 180, 190} comes out as {480, 454, 118, 111}.
    const Pose pose = PoseOf(part.figure);
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (double dx : {0, 1})
        for (double dy : {0, 1}) {
            const double x = part.rect.x + dx * part.rect.w, y = part.rect.y + dy * part.rect.h;
            const double lx = pose.origin.x + x * pose.ax.x + y * pose.ay.x;
            const double ly = pose.origin.y + x * pose.ax.y + y * pose.ay.y;
            x0 = std::min(x0, lx);
            y0 = std::min(y0, ly);
            x1 = std::max(x1, lx);
            y1 = std::max(y1, ly);
        }
    // The edges are rounded and the size is taken from them, so two parts that share an edge in
    // the design share it after rounding too.
    const int bx = static_cast<int>(std::lround(x0)), by = static_cast<int>(std::lround(y0));
    return {bx, by, static_cast<int>(std::lround(x1)) - bx, static_cast<int>(std::lround(y1)) - by};
}

// Chains two mappings into one frame: the pose from design to layout, then the scale and shift
// that fit the part's layout box into the canvas. The painter works in design coordinates
// throughout.
void DrawPen(Canvas& c, const PenPart& part, bool moving, double phase) {
    const int w = c.width(), h = c.height();
    const Box box = LayoutBox(part);
    const Pose pose = PoseOf(part.figure);
    // The swing is 3 percent of the height but at least a pixel, so that small pictures still
    // move.
    double bob = moving ? std::max(1.0, 0.03 * h) : 0;
    // Leaves room for the swing: half of bob to each side and a whole bob up and down. The smaller
    // ratio keeps the proportions.
    const double k = std::min((w - bob) / box.w, (h - 2 * bob) / box.h);
    // Centred across and standing on the bottom. A moving picture 200 high has a bob of 6, so the
    // box ends at 194 and swings between 188 and 200.
    const double offX = (w - box.w * k) / 2, offY = h - bob - box.h * k;
    Frame frame;
    frame.origin = {offX + k * (pose.origin.x - box.x), offY + k * (pose.origin.y - box.y)};
    frame.ax = {k * pose.ax.x, k * pose.ax.y};
    frame.ay = {k * pose.ay.x, k * pose.ay.y};
    // One cycle of phase from 0 to 1 goes round a small ellipse and ends where it began, so the
    // frames loop without a jump.
    if (moving) frame = frame.Moved(bob / 2 * std::cos(2 * kPi * phase), bob * std::sin(2 * kPi * phase));
    Pen pen(c, frame, phase);
    // The outline follows the figure's scale but stays between 1 and 3, to remain visible on small
    // pictures and not turn heavy on large ones.
    pen.SetRim(std::clamp(2.2 * frame.Scale(), 1.0, 3.0));
    PaintFigure(part.figure, part.parts, pen);
}

// ---- The library's animals ---------------------------------------------------------------------

// The head of the library's dog and cat, as fractions of the picture: both look to the left.
struct Fraction {
    double x0, y0, x1, y1;
};
// The left 80 percent and the top 56 percent of the dog's picture; GlyphSource cuts along these
// lines.
constexpr Fraction kDogHead = {0.0, 0.0, 0.80, 0.56};
constexpr Fraction kCatHead = {0.0, 0.0, 0.62, 0.47};

// Recolours one pixel by its brightness and keeps its alpha, so soft edges stay soft. Clear pixels
// are returned as they are.
uint32_t Tinted(uint32_t p, Tint tint) {
    if (tint == Tint::None || (p >> 24) == 0) return p;
    // Brightness as a weighted sum of the channels, from 0 to 1, with green counting most.
    const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    const double lum = (0.3 * r + 0.59 * g + 0.11 * b) / 255.0;
    if (tint == Tint::Dark) {
        // A crow: black feathers with a blue sheen, the eye's shine kept.
        if (lum > 0.9) return p;
        // Squeezes brightness into a dark band: 0 gives 18 and 0.9 gives 81, with 14 more in blue.
        const int v = static_cast<int>(18 + 70 * lum);
        return Argb(static_cast<int>(p >> 24), v, v, v + 14);
    }
    if (tint == Tint::BlackFleece) {
        // A black ram: the pale fleece and face go dark, their shading kept; the horns' own colour and
        // the outlines stay.
        const int spread = std::max({r, g, b}) - std::min({r, g, b});
        // A wide spread between channels marks a strong colour such as the horns, and low
        // brightness marks an outline. Fleece of (230, 220, 200) has a spread of 30 and a
        // brightness of about 0.87, so it turns into (77, 77, 83).
        if (spread > 48 || lum < 0.25) return p;
        const int v = static_cast<int>(22 + 64 * lum);
        return Argb(static_cast<int>(p >> 24), v, v, v + 6);
    }
    // A white horse of the gods.
    const int v = static_cast<int>(150 + 105 * std::sqrt(lum));
    // The square root lifts dark tones: brightness 0.25 gives 202 rather than 176. The extra blue
    // is capped so that it cannot spill out of its byte.
    return Argb(static_cast<int>(p >> 24), v, v, std::min(255, v + 6));
}

// Composes the creature at the library picture's own size, with clear margins that Trimmed later
// cuts away. What is drawn before the copy loop lies behind the animal, what is drawn after it
// lies in front.
Canvas GlyphSource(const GlyphPart& part) {
    const Canvas& glyph = LibraryPicture(part.code);
    // An empty canvas stands for a picture the library does not have; Trimmed passes it on and
    // DrawGlyph then draws nothing.
    if (glyph.width() == 0) return Canvas(0, 0);
    const int gw = glyph.width(), gh = glyph.height();
    // A margin of a third of the width on every side, for extras that reach past the animal, such
    // as the cage's base from -0.16 to 1.16 of the width.
    const int pad = gw / 3;
    // A lion's body walks off to the right of its face, or lies there, its forepaws before its chin.
    const bool walking = part.extra == Extra::LionBody, lying = part.extra == Extra::LionLying;
    const bool body = walking || lying;
    const int bodyW = walking ? gw * 11 / 10 : (lying ? gw : 0);
    const int bodyH = walking ? gh / 4 : (lying ? gh / 6 : 0);
    Canvas src(gw + 2 * pad + bodyW, gh + 2 * pad + bodyH, kClear);
    Frame frame;
    // The pen's zero is the glyph's top left corner, so the extras can be placed in fractions of
    // gw and gh without adding the margin.
    frame.origin = {static_cast<double>(pad), static_cast<double>(pad)};
    Pen pen(src, frame, 0);
    pen.SetRim(2);
    if (lying) {
        const uint32_t fur = Rgb(232, 170, 72), shade = Rgb(176, 116, 44), mane = Rgb(140, 86, 52);
        // Makes a paint that goes from fur to shade between two heights and holds the end colours
        // beyond them. The heights must differ, since their difference is a divisor.
        const auto furShade = [=](double top, double bottom) {
            return [=](double, double y) {
                return MixColor(fur, shade, std::clamp((y - top) / (bottom - top), 0.0, 1.0));
            };
        };
        // The shadow on the ground goes first, under everything else.
        pen.Ellipse(1.2 * gw, 1.14 * gh, 0.95 * gw, 0.06 * gh, Argb(80, 0, 0, 0), false);
        // The tail curled along the ground, its tuft at the end.
        pen.Path({{1.8 * gw, 0.95 * gh}, {2.0 * gw, 1.08 * gh}, {1.75 * gw, 1.12 * gh}}, 0.05 * gw, fur);
        pen.Leaf(1.66 * gw, 1.12 * gh, 0.16 * gw, 0.08 * gw, 0.1, mane);
        // The haunch and the long back, lying.
        pen.Ellipse(1.62 * gw, 0.86 * gh, 0.32 * gw, 0.26 * gh, furShade(0.6 * gh, 1.12 * gh));
        pen.Ellipse(1.15 * gw, 0.88 * gh, 0.62 * gw, 0.24 * gh, furShade(0.64 * gh, 1.12 * gh));
        pen.Ellipse(1.45 * gw, 1.08 * gh, 0.2 * gw, 0.05 * gh, fur);
        // The forelegs stretched out before it, under the chin.
        for (double x : {0.32, 0.7}) {
            pen.Line({x * gw + 0.12 * gw, 0.96 * gh}, {x * gw, 1.06 * gh}, 0.14 * gw, fur);
            pen.Ellipse(x * gw - 0.02 * gw, 1.08 * gh, 0.13 * gw, 0.05 * gh, fur);
        }
    }
    if (walking) {
        const uint32_t fur = Rgb(232, 170, 72), mane = Rgb(140, 86, 52);
        pen.Path({{1.75 * gw, 0.75 * gh}, {2.0 * gw, 0.55 * gh}, {2.05 * gw, 0.3 * gh}}, 0.06 * gw, fur);
        pen.Leaf(2.05 * gw, 0.24 * gh, 0.2 * gw, 0.12 * gw, -1.4, mane);
        // Two forelegs and two hind legs, each slanting slightly left to its paw. The trunk comes
        // after them and covers their tops.
        for (double x : {0.55, 0.8, 1.45, 1.7}) {
            pen.Line({x * gw, 0.9 * gh}, {(x - 0.04) * gw, 1.38 * gh}, 0.15 * gw, fur);
            pen.Ellipse((x - 0.08) * gw, 1.4 * gh, 0.11 * gw, 0.05 * gh, fur);
        }
        pen.Ellipse(1.15 * gw, 0.82 * gh, 0.7 * gw, 0.32 * gh, fur);
    }
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x) {
            const uint32_t p = Tinted(glyph.at(x, y), part.tint);
            // With a body behind, the face has to be blended, or its clear pixels would punch
            // holes in the body. Without one, a plain copy keeps each pixel and its alpha exactly.
            if (body)
                src.Blend(x + pad, y + pad, p);
            else
                src.set(x + pad, y + pad, p);
        }
    // Only the two cutting extras use this. Any picture but the cat's gets the dog's fractions, so
    // another animal would need its own.
    const Fraction head = part.code == 0x1F408 ? kCatHead : kDogHead;
    switch (part.extra) {
    case Extra::None:
    case Extra::LionBody:
    case Extra::LionLying:
        break;
    case Extra::Bone: {
        const Canvas& bone = LibraryPicture(0x1F9B4);
        // DrawPlaced works on the canvas and not through the pen's frame, so the margin is added
        // by hand. If the library has no bone, the dog goes without.
        if (bone.width() > 0) DrawPlaced(src, bone, {0.4, -0.12, pad + 0.42 * gw, pad + 0.5 * gh});
        break;
    }
    case Extra::Collar:
        pen.Path({{0.28 * gw, 0.56 * gh}, {0.45 * gw, 0.60 * gh}, {0.62 * gw, 0.57 * gh}}, 0.06 * gw,
                 Rgb(200, 30, 36));
        pen.Circle(0.45 * gw, 0.66 * gh, 0.045 * gw, Rgb(240, 200, 60));
        break;
    case Extra::Cage: {
        const uint32_t gold = Rgb(200, 160, 70);
        // Seven bars from -0.1 to 1.1 of the width, 0.2 apart. They come after the copy, so the
        // parrot is seen behind them.
        for (int i = 0; i <= 6; ++i) {
            const double x = -0.1 * gw + i * 1.2 * gw / 6;
            pen.Line({x, -0.05 * gh}, {x, 1.05 * gh}, 0.025 * gw, gold);
        }
        pen.Arc(0.5 * gw, 0.1 * gh, 0.6 * gw, 0.03 * gw, kPi, 2 * kPi, gold);
        pen.RoundRect(-0.16 * gw, 1.02 * gh, 1.32 * gw, 0.1 * gh, 4, Rgb(140, 96, 50));
        break;
    }
    case Extra::Wing:
        // Feathers rising from the horse's back.
        for (int i = 0; i < 5; ++i) {
            // Each feather is 0.06 of the width shorter than the last and leans further over.
            // Moving its centre by half its length along its own angle keeps the root at the
            // horse's back.
            const double length = (0.55 - 0.06 * i) * gw, a = -1.0 - 0.18 * i;
            pen.Leaf(0.5 * gw + 0.04 * gw * i + length / 2 * std::cos(a), 0.33 * gh + length / 2 * std::sin(a),
                     length, 0.12 * gw, a, Rgb(250, 250, 255));
        }
        break;
    case Extra::Headless:
        // Only the right and lower bounds are tested, so the margin above and to the left of the
        // head is cleared along with it.
        for (int y = 0; y < src.height(); ++y)
            for (int x = 0; x < src.width(); ++x) {
                const double fx = (x - pad) / static_cast<double>(gw), fy = (y - pad) / static_cast<double>(gh);
                if (fx < head.x1 && fy < head.y1) src.set(x, y, kClear);
            }
        break;
    case Extra::HeadOnly: {
        // Turns the fractions into pixels behind the margin: with gw = 100 the margin is 33, and
        // the dog's head runs from x = 33 to 113.
        const int x0 = pad + static_cast<int>(head.x0 * gw), y0 = pad + static_cast<int>(head.y0 * gh);
        const int x1 = pad + static_cast<int>(head.x1 * gw), y1 = pad + static_cast<int>(head.y1 * gh);
        Canvas cut(x1 - x0, y1 - y0, kClear);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                cut.set(x - x0, y - y0, src.at(x, y));
        return cut;
    }
    }
    return src;
}

// The source cut to the box around its solid pixels.
Canvas Trimmed(const Canvas& src) {
    // The box starts inside out, so the first solid pixel sets all four sides, and x1 still at -1
    // means that none was found. Pixels with an alpha of 8 or less do not count, so a faint fringe
    // cannot widen the box.
    int x0 = src.width(), y0 = src.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            if ((src.at(x, y) >> 24) > 8) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return Canvas(0, 0);
    Canvas out(x1 - x0 + 1, y1 - y0 + 1, kClear);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            out.set(x - x0, y - y0, src.at(x, y));
    return out;
}

// Composing and trimming a picture goes over its pixels several times, so the result is kept per
// look. Each thread has its own map and needs no lock. The map does not move its entries when it
// grows, so earlier references stay good for as long as the thread lives.
const Canvas& GlyphPicture(const GlyphPart& part) {
    thread_local std::map<Look, Canvas> made;
    auto it = made.find(part.look);
    if (it == made.end()) it = made.emplace(part.look, Trimmed(GlyphSource(part))).first;
    return it->second;
}

void DrawGlyph(Canvas& c, const GlyphPart& part, bool moving, double phase) {
    const Canvas& picture = GlyphPicture(part);
    if (picture.width() == 0) return;
    const int w = c.width(), h = c.height();
    const double bob = moving ? std::max(1.0, 0.03 * h) : 0;
    // Keeps the swing and two more pixels clear on each side, so a moving picture is not cut off
    // at the edge.
    const double inset = 2 + bob;
    // On a tiny canvas the inset can use up all the room; the floor of 1 keeps the scale above
    // zero.
    const double roomW = std::max(1.0, w - 2 * inset), roomH = std::max(1.0, h - 2 * inset);
    Placement place;
    // The smaller ratio keeps the proportions, and the cap stops a small library picture from
    // being enlarged too far on a big canvas.
    place.scale = std::min({roomW / picture.width(), roomH / picture.height(), kLargestLibraryScale});
    place.cx = w / 2.0;
    // Stands the animal on the bottom inset. On a moving canvas 100 high, bob is 3 and the inset
    // 5, so its feet rest at 95 and swing between 92 and 98.
    place.cy = h - inset - picture.height() * place.scale / 2;
    if (moving) {
        place.cx += bob / 2 * std::cos(2 * kPi * phase);
        place.cy += bob * std::sin(2 * kPi * phase);
    }
    DrawPlaced(c, picture, place);
}

} // namespace

// Relies on the order of the Look enum: CyclopsHead must be the first creature, and a look that is
// no creature has to come before it.
bool IsCreatureLook(Look look) {
    return look >= Look::CyclopsHead;
}

// Names the kind of creature, shared by its looks: a dog and a dog's head both give "dog". An
// unknown look gives an empty string, not null.
const char* CreatureOf(Look look) {
    if (const PenPart* p = FindPen(look)) return p->creature;
    if (const GlyphPart* g = FindGlyph(look)) return g->creature;
    return "";
}

// Finer than CreatureOf: it tells "dog's head" from "dog" and "sleeping cyclops" from "cyclops",
// while the parts of one figure still share a name.
const char* FigureOf(Look look) {
    if (const PenPart* p = FindPen(look)) return p->figureName;
    if (const GlyphPart* g = FindGlyph(look)) return g->figureName;
    return "";
}

// Only pen-drawn looks have a place in a layout; library animals and other looks get a default
// box.
Box CreaturePartBox(Look look) {
    if (const PenPart* p = FindPen(look)) return LayoutBox(*p);
    return {};
}

// The result has the size asked for, with negative sizes taken as 0. Below 3 pixels either way, or
// for a look in neither table, it stays clear.
Canvas DrawCreature(Look look, int width, int height, bool moving, double phase) {
    Canvas c(std::max(width, 0), std::max(height, 0), kClear);
    if (width < 3 || height < 3) return c;
    if (const PenPart* p = FindPen(look))
        DrawPen(c, *p, moving, phase);
    else if (const GlyphPart* g = FindGlyph(look))
        DrawGlyph(c, *g, moving, phase);
    return c;
}

} // namespace contentgen::episodes
