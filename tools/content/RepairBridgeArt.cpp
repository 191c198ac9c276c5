// The bridge of the second episode: a rope bridge over a gorge three screens wide, in three
// sections. Each section's deck has its empty plank places and its broken ones; the planks to lay
// lie on the near bank below, one group per section. The river and the waterfall move with the
// gorge as it pans.
#include "tools/content/MinigamesEp12.h"

#include "tools/content/GlyphRenderer.h"

#include <cmath>
#include <string>

namespace contentgen {

namespace {

const char kBridgeLevel[] = "data/levels/ep_2/repair_bridge/repair_bridge.xml";
const char kBridgeImages[] = "images/ep_2/repair_bridge/";
const char kSuspensionBridge[] = "data/levels/ep_2/suspension_bridge/suspension_bridge.xml";
constexpr int kPlaceW = 70, kPlankH = 60, kDeckY = 47;
constexpr int kBankY = 430;

struct SectionArt {
    int origin;
    int places;
    std::vector<int> broken;
};
const SectionArt kSectionArt[3] = {{130, 12, {6, 7}}, {55, 13, {2, 3, 7}}, {50, 13, {2, 5, 8}}};

// A place's left edge as the board snaps to it; the first section's places from the ninth on lie
// 24 pixels left of the grid.
int PlaceX(int section, int index) {
    return kSectionArt[section].origin + kPlaceW * index - (section == 0 && index >= 8 ? 24 : 0);
}

bool IsBroken(int section, int index) {
    for (int b : kSectionArt[section].broken)
        if (b == index) return true;
    return false;
}

uint32_t Plank(double x, double y) {
    const double w = 0.5 + 0.3 * std::sin(x / 5.0 + std::sin(y / 17.0) * 2.0) + 0.2 * std::sin(y / 3.0);
    return MixColor(Rgb(140, 96, 50), Rgb(196, 148, 90), w);
}

// One place's plank, nailed at both ends.
void DrawPlank(Canvas& c, int x, int y) {
    c.FillRoundRect(x + 1, y, kPlaceW - 2, kPlankH, 5, kInk);
    c.FillShape(x + 3, y + 2, x + kPlaceW - 3, y + kPlankH - 2, [](double, double) { return true; }, Plank);
    for (double ny : {y + 10.0, y + kPlankH - 10.0})
        for (double nx : {x + 10.0, x + kPlaceW - 10.0})
            c.FillCircle(nx, ny, 3, Rgb(70, 70, 80));
}

// A piece: a plank for each 1 of its pattern, a beam over the whole, and its label.
Canvas PieceImage(const std::vector<int>& pattern) {
    const int w = kPlaceW * static_cast<int>(pattern.size());
    Canvas c(w, kPlankH, kClear);
    for (size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] == 1) DrawPlank(c, kPlaceW * static_cast<int>(i), 0);
    if (pattern.size() > 1) {
        c.FillRoundRect(4, kPlankH / 2 - 6, w - 8, 12, 4, kInk);
        c.FillRoundRect(6, kPlankH / 2 - 4, w - 12, 8, 3, Rgb(110, 70, 30));
    }
    GlyphRenderer face(SansBoldFont(), 12);
    DrawTextOnPlate(c, face, kPlaceW / 2, 18, "PLANK", kInk, Argb(235, 248, 236, 206), 3);
    return c;
}

// A section's deck: the beams under every place, splintered stubs where places are broken, and a
// pale slot where a plank belongs.
Canvas Deck(int section) {
    Canvas c(1024, 140, kClear);
    const SectionArt& art = kSectionArt[section];
    const int left = PlaceX(section, 0), right = PlaceX(section, art.places - 1) + kPlaceW;
    c.FillRect(left - 30, kDeckY + kPlankH - 4, right - left + 60, 14, kInk);
    c.FillRect(left - 28, kDeckY + kPlankH - 2, right - left + 56, 10, Rgb(90, 58, 26));
    for (int i = 0; i < art.places; ++i) {
        const int x = PlaceX(section, i);
        if (IsBroken(section, i)) {
            c.FillPolygon({{x + 6.0, kDeckY + kPlankH - 2.0}, {x + 14.0, kDeckY + 20.0}, {x + 22.0, kDeckY + 34.0},
                           {x + 30.0, kDeckY + 12.0}, {x + 38.0, kDeckY + kPlankH - 2.0}},
                          Rgb(80, 50, 24));
            GlyphRenderer face(SansBoldFont(), 11);
            DrawTextOnPlate(c, face, x + kPlaceW / 2, kDeckY - 6, "BROKEN", Rgb(250, 240, 230),
                            Argb(235, 140, 30, 20), 3);
        } else {
            c.StrokeRoundRect(x + 3, kDeckY + 2, kPlaceW - 6, kPlankH - 4, 5, 2, WithAlpha(Rgb(255, 250, 220), 0.8));
        }
    }
    for (int x : {left - 30, right + 22}) {
        c.FillRect(x, 0, 8, 140, kInk);
        c.FillRect(x + 2, 0, 4, 140, Rgb(120, 80, 40));
    }
    GlyphRenderer face(SerifBoldFont(), 18);
    const std::string title = "Section " + std::to_string(section + 1) + " of 3";
    DrawTextOnPlate(c, face, 512, 134, title, kGoldLight, kTitlePlate, 3);
    return c;
}

// The hand ropes over the deck, with the hangers down to it.
Canvas Ropes(int section) {
    Canvas c(1024, 140, kClear);
    const SectionArt& art = kSectionArt[section];
    const int left = PlaceX(section, 0) - 26, right = PlaceX(section, art.places - 1) + kPlaceW + 26;
    Point last{static_cast<double>(left), 8};
    for (int x = left; x <= right; x += 8) {
        const double t = static_cast<double>(x - left) / (right - left);
        const Point p{static_cast<double>(x), 8 + 26 * std::sin(t * kPi)};
        c.DrawLine(last, p, 3, Rgb(150, 120, 70));
        last = p;
        if ((x - left) % 64 == 0) c.DrawLine(p, {p.x, kDeckY + 4.0}, 1.5, Rgb(150, 120, 70));
    }
    return c;
}

// The gorge, three screens wide: sky, the far cliffs, the river far below and the near bank.
Canvas Gorge() {
    Canvas c(3072, 768, 0);
    c.Shade([](double x, double y) {
        if (y < 150) return MixColor(Rgb(150, 190, 230), Rgb(200, 220, 235), y / 150);
        if (y < kBankY) {
            const double rock = 0.5 + 0.3 * std::sin(x / 37.0 + std::sin(y / 21.0)) + 0.2 * std::sin(y / 7.0);
            const double depth = (y - 150) / (kBankY - 150.0);
            return MixColor(MixColor(Rgb(110, 100, 90), Rgb(150, 140, 125), rock), Rgb(40, 70, 90), depth * 0.7);
        }
        const double grass = 0.5 + 0.25 * std::sin(x / 9.0 + y / 4.0) + 0.25 * std::sin(y / 13.0);
        return MixColor(Rgb(70, 110, 50), Rgb(110, 150, 70), grass);
    });
    c.FillRect(0, kBankY - 8, 3072, 8, Rgb(60, 50, 40));
    return c;
}

// A river's surface in the gorge, with white crests.
Canvas Water(int width) {
    Canvas c(width, 90, kClear);
    c.FillShape(0, 0, width, 90, [](double, double) { return true; },
                [](double x, double y) {
                    const double crest = std::sin(x / 23.0 + std::sin(y / 5.0) * 2.0);
                    return crest > 0.85 ? Argb(220, 235, 245, 250) : Argb(200, 40, 100, 140);
                });
    return c;
}

Canvas Waterfall() {
    Canvas c(160, 280, kClear);
    c.FillShape(0, 0, 160, 280, [](double x, double) { return x > 20 && x < 140; },
                [](double x, double y) {
                    const double streak = 0.5 + 0.5 * std::sin(x / 3.0 + y / 40.0);
                    return MixColor(Argb(210, 90, 150, 200), Argb(230, 240, 250, 255), streak);
                });
    GlyphRenderer face(SansBoldFont(), 14);
    face.DrawTextCentered(c, 80, 270, "WATERFALL", kInk);
    return c;
}

struct BridgePieceArt {
    int group;
    std::vector<int> pattern;
    int homeX, homeY;
};

const std::vector<BridgePieceArt>& Pieces() {
    static const std::vector<BridgePieceArt> pieces = {
        {0, {1, 1, 1}, 40, 470},  {0, {1, 1}, 330, 470},    {0, {1}, 540, 470},      {0, {1, 1}, 700, 470},
        {0, {1, 1}, 700, 580},    {1, {1, 1}, 40, 470},     {1, {1, 1, 1}, 250, 470}, {1, {1, 1, 1}, 600, 470},
        {1, {1, 1}, 40, 590},     {2, {1}, 40, 470},        {2, {1, 0, 1}, 170, 470}, {2, {1, 0, 1}, 450, 470},
        {2, {1}, 740, 470},       {2, {1, 1}, 40, 590},     {2, {1, 1}, 640, 590},
    };
    return pieces;
}

std::string PieceName(size_t index) {
    return "bridge_plank_" + std::to_string(Pieces()[index].group + 1) + "_" + std::to_string(index + 1);
}

} // namespace

std::vector<Object> BridgeObjects() {
    const std::string images = kBridgeImages;
    std::vector<Object> objects = {
        {images + "reapir_bridge_back.jpg", 0, 0, 0, {kStill}},
        {images + "water_01.png", 0, 300, 1, {kStill}},
        {images + "water_02.png", 1024, 300, 1, {kStill}},
        {images + "waterfall_02.png", 2400, 150, 1, {kStill}},
    };
    for (int s = 0; s < 3; ++s) {
        const int x = s == 0 ? 0 : 1024;
        objects.push_back({images + "repair_bridge_" + std::to_string(s + 1) + ".png", x, 0, 2, {kStill}});
        objects.push_back({images + "repair_bridge_" + std::to_string(s + 1) + "_ropes.png", x, 0, 20, {kStill}});
    }
    for (size_t i = 0; i < Pieces().size(); ++i)
        objects.push_back({images + PieceName(i) + ".png", Pieces()[i].homeX, Pieces()[i].homeY, 10});
    return objects;
}

std::string BridgeGroups() {
    std::string groups;
    for (int g = 0; g < 3; ++g) {
        std::string children;
        for (size_t i = 0; i < Pieces().size(); ++i) {
            if (Pieces()[i].group != g) continue;
            std::string collisions;
            for (int p : Pieces()[i].pattern)
                collisions += (collisions.empty() ? "" : " ") + std::to_string(p);
            children += Element("detail", {{"name", PieceName(i)}, {"collisions", collisions}}, {}, 2);
        }
        groups += Element("details_group_" + std::to_string(g + 1), {}, children);
    }
    return groups;
}

void WriteRepairBridge(ContentWriter& out) {
    const std::string images = kBridgeImages;
    out.WriteJpeg(images + "reapir_bridge_back.jpg", Gorge());
    out.WritePng(images + "water_01.png", Water(1024));
    out.WritePng(images + "water_02.png", Water(2048));
    out.WritePng(images + "waterfall_02.png", Waterfall());
    for (int s = 0; s < 3; ++s) {
        out.WritePng(images + "repair_bridge_" + std::to_string(s + 1) + ".png", Deck(s));
        out.WritePng(images + "repair_bridge_" + std::to_string(s + 1) + "_ropes.png", Ropes(s));
    }
    // Each piece is its own scene object, found by the title of its picture.
    for (size_t i = 0; i < Pieces().size(); ++i)
        out.WritePng(images + PieceName(i) + ".png", PieceImage(Pieces()[i].pattern));
    WriteMinigameLevel(out, {kBridgeLevel, "repair_bridge", BridgeObjects(), kSuspensionBridge, {}, BridgeGroups()});
}

} // namespace contentgen
