// Object pictures, item icons and the looks' design boxes; backdrops are painted in
// EpisodeBackdrops.cpp.
#include "tools/content/EpisodeArt.h"

#include "tools/content/CreatureArt.h"
#include "tools/content/EpisodeLooks.h"
#include "tools/content/GlyphRenderer.h"
#include "tools/content/PeopleArt.h"
#include "tools/content/PictureLibrary.h"
#include "tools/content/WayArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace contentgen::episodes {

namespace {

// The smallest label size that still reads; below it the label is left off.
constexpr int kSmallestLabel = 9;
// An item icon's size and the part of it that shows whole on the toolbar.
constexpr int kIconSize = 90;
constexpr int kIconDrawn = 72;
// Pictures smaller than this each way are drawn without smoothed edges.
constexpr int kCrispBelow = 40;
constexpr double kSwayRadians = 4 * kPi / 180;

struct LabelFit {
    bool shown = false;
    int size = 0;
    std::string text;
    int width = 0;  // of the plate
    int height = 0; // of the plate
};

// The label at the largest size up to a fraction of the picture's height that fits its width,
// cut short when even the smallest size is too wide; none when 3 letters do not fit.
LabelFit FitLabel(const std::string& label, int width, int height) {
    LabelFit fit;
    if (label.empty()) return fit;
    const int room = width - 4;
    const int largest = std::clamp(static_cast<int>(std::lround(height * 0.13)), kSmallestLabel, 26);
    for (int size = largest; size >= kSmallestLabel; --size) {
        const GlyphRenderer& face = SmallFace(size);
        if (!face.ok()) return fit;
        std::string text = label;
        int pad = std::max(2, size / 3);
        if (size == kSmallestLabel) {
            // Cut a letter at a time (a whole UTF-8 sequence), and no space left hanging.
            while (text.size() > 3 && face.MeasureText(text) + 2 * pad > room) {
                while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
                    text.pop_back();
                text.pop_back();
                while (!text.empty() && text.back() == ' ')
                    text.pop_back();
            }
            if (text.size() < std::min<size_t>(3, label.size())) return fit;
        }
        if (face.MeasureText(text) + 2 * pad > room) continue;
        int plateH = face.ascent() + face.descent() + 2;
        if (plateH > height / 2) return fit;
        fit = {true, size, text, face.MeasureText(text) + 2 * pad, plateH};
        return fit;
    }
    return fit;
}

void DrawLabel(Canvas& c, const LabelFit& fit, double centreY) {
    const GlyphRenderer& face = SmallFace(fit.size);
    double x = std::floor((c.width() - fit.width) / 2.0);
    double y = std::round(centreY - fit.height / 2.0);
    c.FillRoundRect(x, y, fit.width, fit.height, std::min(4, fit.height / 3), Rgb(30, 22, 14));
    if (fit.height >= 14) c.StrokeRoundRect(x, y, fit.width, fit.height, 4, 1, Rgb(150, 118, 62));
    int baseline = static_cast<int>(y) + 1 + face.ascent();
    face.DrawTextCentered(c, c.width() / 2, baseline, fit.text, Rgb(255, 244, 214));
}

// The library's picture laid into the cell, moving a little for the cells of a motion; false when
// the library has no picture for the code point or the cell is far larger than its strike.
bool DrawLibraryCell(Canvas& c, Look look, char32_t code, bool moving, double phase) {
    const Canvas& picture = LibraryPicture(code);
    if (picture.width() == 0) return false;
    const int w = c.width(), h = c.height();
    const double bob = moving ? std::max(1.0, 0.03 * h) : 0;
    Placement place = FitPicture(picture, w, h, 2 + bob);
    if (place.scale > kLargestLibraryScale) return false;
    if (moving) {
        const double turn = 2 * kPi * phase;
        if (DesignOf(look).motion == CellMotion::Sway) {
            place.radians += kSwayRadians * std::sin(turn);
        } else {
            place.cx += bob / 2 * std::cos(turn);
            place.cy += bob * std::sin(turn);
        }
    }
    DrawPlaced(c, picture, place);
    return true;
}

// A small picture keeps no half-clear edge: its few pixels are all the thing there is to click; and
// however the shapes fell, the picture's edge stays clear.
void Finish(Canvas& c) {
    const int w = c.width(), h = c.height();
    if (std::min(w, h) < kCrispBelow) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                c.set(x, y, (c.at(x, y) >> 24) >= 96 ? c.at(x, y) | 0xFF000000u : kClear);
    }
    for (int x = 0; x < w; ++x) {
        c.set(x, 0, kClear);
        c.set(x, h - 1, kClear);
    }
    for (int y = 0; y < h; ++y) {
        c.set(0, y, kClear);
        c.set(w - 1, y, kClear);
    }
}

Canvas DrawCell(Look look, const std::string& label, int w, int h, bool moving, double phase) {
    Canvas c(w, h, kClear);
    const LookDesign design = DesignOf(look);
    const double rim = std::clamp(std::min(w, h) / 70.0, 1.0, 3.0);
    // Only a panel carries words, and only those written on the thing itself.
    const bool labelInside = look == Look::Plain;
    const LabelFit fit = labelInside ? FitLabel(label, w, h) : LabelFit{};
    // A pixel of margin, the rim and a pixel for the edge's smoothing.
    const double inset = 2 + rim;
    double x0 = inset, y0 = inset, x1 = w - inset, y1 = h - inset;
    if (fit.shown && !labelInside) y1 -= fit.height * 0.6;
    const double turn = 2 * kPi * phase;
    double bob = 0;
    if (moving && design.motion == CellMotion::Bob) {
        bob = std::max(1.0, 0.03 * (y1 - y0));
        x0 += bob / 2;
        x1 -= bob / 2;
        y0 += bob;
        y1 -= bob;
    } else if (moving && design.motion == CellMotion::Sway) {
        double side = (y1 - y0) * std::sin(kSwayRadians);
        x0 += side;
        x1 -= side;
        y0 += 1;
        y1 -= 1;
    }
    // The plain panel carries its label on its middle; everything else under its foot.
    double labelY = h - 1 - fit.height / 2.0;
    if (labelInside) labelY = h / 2.0;
    if (x1 - x0 >= 1 && y1 - y0 >= 1) {
        Frame frame = FitFrame(x0, y0, x1 - x0, y1 - y0, design.width, design.height, design.turnable);
        if (moving && design.motion == CellMotion::Bob) {
            frame = frame.Moved(bob / 2 * std::cos(turn), bob * std::sin(turn));
        } else if (moving && design.motion == CellMotion::Sway) {
            frame =
                frame.Turned(frame.ToPixel(design.width / 2, design.height), kSwayRadians * std::sin(turn))
                    .Moved(0, std::cos(turn));
        }
        Pen pen(c, frame, phase);
        pen.SetRim(rim);
        PaintLook(look, pen);
        if (labelInside) labelY = frame.ToPixel(design.width / 2, design.height / 2).y;
    }
    if (fit.shown) DrawLabel(c, fit, labelY);
    Finish(c);
    return c;
}

Canvas DrawCell(const Picture& picture, int w, int h, bool moving, double phase) {
    if (IsCreatureLook(picture.look)) {
        Canvas c = DrawCreature(picture.look, w, h, moving, phase);
        Finish(c);
        return c;
    }
    if (picture.library != 0) {
        Canvas c(w, h, kClear);
        if (DrawLibraryCell(c, picture.look, picture.library, moving, phase)) {
            Finish(c);
            return c;
        }
    }
    return DrawCell(picture.look, picture.writing, w, h, moving, phase);
}

} // namespace

// One face per size, kept for the thread's life: a tree draws hundreds of labels.
const GlyphRenderer& SmallFace(int size) {
    thread_local std::map<int, std::unique_ptr<GlyphRenderer>> faces;
    auto& face = faces[size];
    if (!face) face = std::make_unique<GlyphRenderer>(SansBoldFont(), size);
    return *face;
}

LookDesign DesignOf(Look look) {
    using M = CellMotion;
    if (IsPersonLook(look)) return PersonDesign(look);
    if (LookDesign late{}; LateDesign(look, late)) return late;
    // Drawn over their whole box in their place's colours (WayArt.cpp), never in a design box.
    if (IsWayLook(look)) return {100, 100, false, M::Bob};
    if (IsEarlyThing(look)) return EarlyThingDesign(look);
    switch (look) {
    case Look::Person:
        return {60, 140, false, M::Bob};
    case Look::Head:
        return {100, 118, false, M::Bob};
    case Look::Hand:
        return {100, 110, false, M::Bob};
    case Look::Animal:
        return {144, 100, false, M::Bob};
    case Look::Axe:
        return {150, 60, true, M::Bob};
    case Look::Saw:
        return {150, 60, true, M::Bob};
    case Look::Hammer:
        return {140, 70, true, M::Bob};
    case Look::Plane:
        return {130, 70, false, M::Bob};
    case Look::Knife:
        return {142, 40, true, M::Bob};
    case Look::Chisel:
        return {142, 40, true, M::Bob};
    case Look::Key:
        return {140, 60, true, M::Bob};
    case Look::Lock:
        return {90, 110, false, M::Bob};
    case Look::Spoon:
        return {142, 50, true, M::Bob};
    case Look::Oiler:
        return {114, 108, false, M::Bob};
    case Look::Sword:
        return {162, 50, true, M::Bob};
    case Look::Bow:
        return {70, 160, false, M::Bob};
    case Look::Arrow:
        return {162, 40, true, M::Bob};
    case Look::Torch:
        return {60, 150, false, M::Flicker};
    case Look::Rope:
        return {120, 104, false, M::Bob};
    case Look::Nails:
        return {110, 96, false, M::Bob};
    case Look::Flint:
        return {100, 80, false, M::Bob};
    case Look::Tool:
        return {120, 120, false, M::Bob};
    case Look::Basket:
        return {130, 100, false, M::Bob};
    case Look::Box:
        return {120, 100, false, M::Bob};
    case Look::Chest:
        return {140, 108, false, M::Bob};
    case Look::Jar:
        return {90, 108, false, M::Bob};
    case Look::Amphora:
        return {80, 140, false, M::Bob};
    case Look::Bottle:
        return {60, 140, false, M::Bob};
    case Look::Sack:
        return {110, 120, false, M::Bob};
    case Look::Vat:
        return {140, 110, false, M::Bob};
    case Look::Cup:
        return {100, 84, false, M::Bob};
    case Look::Lid:
        return {110, 58, false, M::Bob};
    case Look::Plant:
        return {100, 130, false, M::Sway};
    case Look::Tree:
        return {140, 172, false, M::Sway};
    case Look::Rock:
        return {130, 90, false, M::Bob};
    case Look::Hearth:
        return {150, 90, false, M::Bob};
    case Look::Wood:
        return {130, 90, false, M::Bob};
    case Look::Fire:
        return {110, 120, false, M::Flicker};
    case Look::Water:
        return {140, 80, false, M::Flicker};
    case Look::Smoke:
        return {100, 144, false, M::Flicker};
    case Look::Sparks:
        return {100, 100, false, M::Flicker};
    case Look::Door:
        return {90, 150, false, M::Bob};
    case Look::Gate:
        return {150, 140, false, M::Bob};
    case Look::Tent:
        return {150, 120, false, M::Bob};
    case Look::Boat:
        return {160, 96, false, M::Bob};
    case Look::Sail:
        return {120, 140, false, M::Sway};
    case Look::Lattice:
        return {120, 120, false, M::Bob};
    case Look::Wall:
        return {140, 110, false, M::Bob};
    case Look::Table:
        return {150, 100, false, M::Bob};
    case Look::Scroll:
        return {140, 90, false, M::Bob};
    case Look::RollPart:
        return {100, 90, false, M::Bob};
    case Look::Coin:
        return {80, 80, false, M::Bob};
    case Look::Ring:
        return {90, 90, false, M::Bob};
    case Look::Gem:
        return {90, 80, false, M::Bob};
    case Look::Feather:
        return {160, 50, true, M::Sway};
    case Look::Food:
        return {130, 90, false, M::Bob};
    case Look::Fruit:
        return {116, 100, false, M::Bob};
    case Look::Fish:
        return {150, 70, false, M::Bob};
    case Look::Cloth:
        return {130, 110, false, M::Sway};
    case Look::Glow:
        return {100, 100, false, M::Flicker};
    case Look::Plain:
        return {120, 80, false, M::Bob};
    case Look::Spear:
        return {170, 30, true, M::Bob};
    case Look::Sickle:
        return {134, 112, false, M::Bob};
    case Look::Oar:
        return {180, 34, true, M::Bob};
    case Look::Lyre:
        return {110, 128, false, M::Bob};
    case Look::Helmet:
        return {110, 128, false, M::Bob};
    case Look::Bellows:
        return {158, 80, false, M::Bob};
    case Look::Awl:
        return {130, 30, true, M::Bob};
    case Look::Stick:
        return {162, 24, true, M::Bob};
    case Look::Plank:
        return {150, 50, true, M::Bob};
    case Look::Wedge:
        return {120, 66, false, M::Bob};
    case Look::Funnel:
        return {100, 108, false, M::Bob};
    case Look::Tablet:
        return {100, 120, false, M::Bob};
    case Look::Greaves:
        return {110, 132, false, M::Bob};
    case Look::Pomegranate:
        return {110, 110, false, M::Bob};
    case Look::Fig:
        return {104, 112, false, M::Bob};
    case Look::Quiver:
        return {80, 150, false, M::Bob};
    case Look::Armour:
        return {120, 128, false, M::Bob};
    case Look::Wreath:
        return {120, 124, false, M::Bob};
    case Look::Figurine:
        return {80, 142, false, M::Bob};
    case Look::Barrel:
        return {100, 124, false, M::Bob};
    case Look::Casks:
        return {150, 120, false, M::Bob};
    case Look::Stove:
        return {130, 136, false, M::Flicker};
    case Look::Shelves:
        return {110, 150, false, M::Bob};
    case Look::Coil:
        return {110, 130, false, M::Bob};
    case Look::Pipe:
        return {120, 90, false, M::Bob};
    case Look::WinePress:
        return {120, 140, false, M::Bob};
    case Look::Ladle:
        return {150, 60, true, M::Bob};
    case Look::Cork:
        return {80, 80, false, M::Bob};
    case Look::Tongs:
        return {150, 50, true, M::Bob};
    case Look::Float:
        return {60, 120, false, M::Bob};
    case Look::AppleHalf:
        return {80, 80, false, M::Bob};
    case Look::Billhook:
        return {150, 60, true, M::Bob};
    case Look::WateringCan:
        return {140, 100, false, M::Bob};
    case Look::HoneyMug:
        return {100, 96, false, M::Bob};
    case Look::Incense:
        return {90, 130, false, M::Flicker};
    case Look::Thatch:
    case Look::BurntThatch:
        return {200, 70, false, M::Bob};
    case Look::Oil:
        return {100, 60, false, M::Bob};
    case Look::Target:
    case Look::SunLackingRay:
        return {100, 100, false, M::Bob};
    case Look::SunRay:
        return {80, 50, true, M::Bob};
    case Look::FullBasket:
        return {130, 110, false, M::Bob};
    case Look::SheathedDagger:
        return {160, 40, true, M::Bob};
    case Look::Needle:
        return {140, 20, true, M::Bob};
    case Look::KeyBunch:
        return {110, 110, false, M::Bob};
    case Look::BurningBranch:
        return {140, 110, false, M::Bob};
    case Look::MugAndVase:
        return {140, 116, false, M::Bob};
    case Look::Poker:
        return {170, 40, true, M::Bob};
    case Look::Knocker:
        return {100, 120, false, M::Bob};
    case Look::Spindle:
        return {160, 50, true, M::Bob};
    case Look::CupboardHandle:
        return {140, 60, true, M::Bob};
    case Look::Saucer:
        return {100, 42, false, M::Bob};
    case Look::SaucerOfMilk:
        return {100, 42, false, M::Bob};
    case Look::CrackedWalnut:
        return {118, 76, false, M::Bob};
    case Look::WaterBottle:
        return {80, 150, false, M::Bob};
    case Look::WaxTablet:
        return {140, 116, false, M::Bob};
    case Look::MortarPestle:
        return {112, 106, false, M::Bob};
    case Look::Tray:
        return {160, 80, false, M::Bob};
    case Look::Belt:
        return {150, 50, false, M::Bob};
    case Look::Strap:
        return {156, 40, true, M::Bob};
    case Look::Bracelet:
        return {130, 80, false, M::Bob};
    case Look::Net:
        return {180, 90, false, M::Bob};
    case Look::GreekShip:
    case Look::HoledShip:
        return {180, 110, false, M::Sway};
    case Look::Cockle:
        return {100, 96, false, M::Bob};
    case Look::Sacking:
        return {140, 90, false, M::Bob};
    case Look::Jug:
    case Look::CrackedJug:
    case Look::JuiceJug:
        return {90, 130, false, M::Bob};
    case Look::AxeHead:
        return {100, 90, false, M::Bob};
    case Look::Candle:
        return {50, 130, false, M::Bob};
    case Look::Waterfall:
        return {120, 160, false, M::Flicker};
    case Look::UnlitTorch:
        return {50, 150, false, M::Bob};
    case Look::TorchHolder:
        return {70, 140, false, M::Bob};
    case Look::OpenDoor:
        return {130, 150, false, M::Bob};
    case Look::SunKey:
        return {150, 70, true, M::Bob};
    case Look::SunHollow:
    case Look::Ruby:
        return {100, 100, false, M::Bob};
    case Look::FelledTree:
        return {200, 60, true, M::Bob};
    case Look::BrokenUrns:
        return {140, 110, false, M::Bob};
    case Look::Dust:
        return {100, 100, false, M::Flicker};
    case Look::Darkness:
        return {100, 140, false, M::Flicker};
    case Look::Branch:
        return {170, 60, true, M::Bob};
    case Look::Pliers:
        return {140, 60, true, M::Bob};
    case Look::Collar:
        return {110, 80, false, M::Bob};
    case Look::WineDrops:
        return {60, 100, false, M::Flicker};
    case Look::Pitcher:
    case Look::WaterPitcher:
        return {90, 120, false, M::Bob};
    case Look::WaterSkin:
        return {110, 110, false, M::Bob};
    case Look::Bowstring:
        return {170, 60, true, M::Bob};
    case Look::Cord:
        return {100, 90, false, M::Bob};
    case Look::Fountain:
        return {150, 120, false, M::Flicker};
    case Look::LockPart:
    case Look::DoorDetail:
        return {90, 90, false, M::Bob};
    case Look::SpoutPiece:
        return {110, 80, false, M::Bob};
    case Look::CarvedPiece:
        return {100, 100, false, M::Bob};
    case Look::Saucepan:
    case Look::CoveredPan:
        return {150, 80, false, M::Bob};
    case Look::Scabbard:
        return {160, 40, true, M::Bob};
    case Look::CaptainHat:
        return {130, 80, false, M::Bob};
    default: // a temple thing, or a person or a creature, drawn in PeopleArt.cpp or CreatureArt.cpp
        if (LookDesign temple{}; TempleDesign(look, temple)) return temple;
        break;
    }
    return {120, 80, false, M::Bob};
}

void PaintLook(Look look, Pen& pen) {
    if (PaintLateThing(look, pen)) return;
    if (IsPersonLook(look))
        PaintPerson(look, pen);
    else if (IsEarlyThing(look))
        PaintEarlyThing(look, pen);
    else if (look > Look::Plain)
        PaintMoreThings(look, pen);
    else if (look <= Look::Lid || look == Look::Feather)
        PaintPeopleAndTools(look, pen);
    else
        PaintNatureAndPlaces(look, pen);
}

Canvas DrawObject(Look look, int width, int height, int cells) {
    Picture picture;
    picture.look = look;
    return DrawObject(picture, width, height, cells);
}

Canvas DrawObject(const Picture& picture, int width, int height, int cells) {
    if (IsWayLook(picture.look)) return DrawWay(picture, width, height);
    cells = std::max(cells, 1);
    width = std::max(width, 0);
    height = std::max(height, 0);
    Canvas out(width * cells, height, kClear);
    // Too small for a shape inside a clear margin.
    if (width < 3 || height < 3) return out;
    for (int cell = 0; cell < cells; ++cell) {
        Canvas one = DrawCell(picture, width, height, cells > 1, cell / static_cast<double>(cells));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.set(cell * width + x, y, one.at(x, y));
    }
    return out;
}

Canvas DrawItemIcon(const Picture& picture) {
    Canvas icon(kIconSize, kIconSize, kClear);
    const int offset = (kIconSize - kIconDrawn) / 2;
    Canvas drawn = DrawObject(picture, kIconDrawn, kIconDrawn);
    for (int y = 0; y < kIconDrawn; ++y)
        for (int x = 0; x < kIconDrawn; ++x)
            icon.set(offset + x, offset + y, drawn.at(x, y));
    return icon;
}

} // namespace contentgen::episodes
