// Object pictures, item icons, and the looks found in the painters' tables; backdrops are painted in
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
#include <vector>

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

// The drawing turned to the grey of stone, its light and shade kept as the relief of the carving.
void CarveInStone(Canvas& c) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const uint32_t p = c.at(x, y);
            const uint32_t alpha = p >> 24;
            if (alpha == 0) continue;
            const double luma = 0.3 * ((p >> 16) & 0xFF) + 0.59 * ((p >> 8) & 0xFF) + 0.11 * (p & 0xFF);
            const auto grey = static_cast<uint32_t>(std::lround(84 + 0.42 * luma));
            c.set(x, y, (alpha << 24) | (grey << 16) | (grey << 8) | std::min<uint32_t>(255, grey + 6));
        }
}

} // namespace

// One face per size, kept for the thread's life: a tree draws hundreds of labels.
const GlyphRenderer& SmallFace(int size) {
    thread_local std::map<int, std::unique_ptr<GlyphRenderer>> faces;
    auto& face = faces[size];
    if (!face) face = std::make_unique<GlyphRenderer>(SansBoldFont(), size);
    return *face;
}

std::vector<const PaintedLook*> AllPaintedLooks() {
    std::vector<const PaintedLook*> rows;
    for (const std::vector<PaintedLook>* table :
         {&PersonLooks(), &PeopleAndToolLooks(), &NatureAndPlaceLooks(), &MoreThingLooks(), &WorkshopLooks(),
          &EarlyLooks(), &LateLooks(), &TempleLooks(), &IthacaLooks(), &BridgeLooks(),
          &OpenChestAndDoorLooks(), &CirceIslandLooks(), &CampLooks(),
          &CyclopsIslandLooks(), &HeliosTempleLooks(), &UnderworldLooks(), &DistilleryLooks(),
          &CutSceneLooks()})
        for (const PaintedLook& row : *table)
            rows.push_back(&row);
    return rows;
}

bool IsPaintedWayLook(Look look) {
    return look == Look::StepsDown || look == Look::LogMendedSteps || look == Look::DaylightDoorway ||
           look == Look::StepsOutToCourtyard || look == Look::StairsDownToKitchen ||
           look == Look::OpenCaveDoor;
}

namespace {

// The look's row, looked up in an index made on first use (once, whichever thread draws first);
// null for a look no row draws. A look given two rows keeps its first (the tests find the second).
const PaintedLook* RowOf(Look look) {
    static const std::vector<const PaintedLook*> byLook = [] {
        std::vector<const PaintedLook*> index;
        for (const PaintedLook* row : AllPaintedLooks()) {
            const size_t at = static_cast<size_t>(row->look);
            if (at >= index.size()) index.resize(at + 1, nullptr);
            if (!index[at]) index[at] = row;
        }
        return index;
    }();
    const size_t at = static_cast<size_t>(look);
    return at < byLook.size() ? byLook[at] : nullptr;
}

} // namespace

LookDesign DesignOf(Look look) {
    if (const PaintedLook* row = RowOf(look)) return row->design;
    return {120, 80, false, CellMotion::Bob};
}

void PaintLook(Look look, Pen& pen) {
    if (const PaintedLook* row = RowOf(look)) row->paint(pen);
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
        if (picture.carved) CarveInStone(one);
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
