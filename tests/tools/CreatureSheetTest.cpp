// The episodes' creatures, each drawn as itself: every creature's figure as each scene shows it (its
// parts put together where their boxes lie), on a developer's sheet with the figure's and the
// level's names under each cell (content_creatures.png in the build folder); unlike creatures look
// unlike, a figure looks the same in every scene, and a figure made of parts is one body.
#include "tools/content/CreatureArt.h"
#include "tools/content/EpisodeArt.h"
#include "tools/content/EpisodeLooks.h"
#include "tools/content/PictureLibrary.h"

#include "kit/KFile.h"
#include "kit/KImageEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace creature_sheet_test {

using contentgen::Canvas;
using contentgen::DrawPlaced;
using contentgen::GlyphRenderer;
using contentgen::Placement;
using contentgen::Rgb;
using namespace contentgen::episodes;

constexpr uint32_t kSolid = 128;

bool Solid(uint32_t pixel) {
    return (pixel >> 24) >= kSolid;
}

std::string Stem(const std::string& path) {
    std::string name = path.substr(path.rfind('/') + 1);
    return name.substr(0, name.rfind('.'));
}

// The object's first cell, as the board shows it before any motion.
Canvas FirstCell(const Object& o) {
    const int cells = std::max(o.cells, 1);
    Canvas all = DrawObject(PictureOf(o.look, o.name, o.label), o.box.w, o.box.h, cells);
    Canvas first(o.box.w, o.box.h, contentgen::kClear);
    for (int y = 0; y < o.box.h; ++y)
        for (int x = 0; x < o.box.w; ++x)
            first.set(x, y, all.at(x, y));
    return first;
}

// A figure as one scene shows it: its objects (one of each look: a scene's other crabs or the
// snake's other poses are the same picture again), put together where their boxes lie.
struct Shown {
    std::string creature;
    std::string figure;
    std::string level;
    std::vector<const Object*> parts;
    Box bounds;
    Canvas picture{0, 0};
};

std::vector<Shown> ShownFigures() {
    std::vector<Shown> shown;
    for (const Episode* episode : Episodes())
        for (const Level& level : episode->levels) {
            std::map<std::string, Shown> figures;
            std::vector<std::string> order;
            for (const Object& o : level.objects) {
                if (!IsCreatureLook(o.look)) continue;
                const std::string figure = FigureOf(o.look);
                Shown& s = figures[figure];
                if (s.parts.empty()) {
                    order.push_back(figure);
                    s.creature = CreatureOf(o.look);
                    s.figure = figure;
                    s.level = "ep" + std::to_string(episode->number) + " " + Stem(level.path);
                }
                if (std::none_of(s.parts.begin(), s.parts.end(), [&o](const Object* p) { return p->look == o.look; }))
                    s.parts.push_back(&o);
            }
            for (const std::string& figure : order) {
                Shown s = figures[figure];
                std::stable_sort(s.parts.begin(), s.parts.end(),
                                 [](const Object* a, const Object* b) { return a->layer < b->layer; });
                int x0 = 1 << 20, y0 = 1 << 20, x1 = -(1 << 20), y1 = -(1 << 20);
                for (const Object* o : s.parts) {
                    x0 = std::min(x0, o->box.x);
                    y0 = std::min(y0, o->box.y);
                    x1 = std::max(x1, o->box.x + o->box.w);
                    y1 = std::max(y1, o->box.y + o->box.h);
                }
                s.bounds = {x0, y0, x1 - x0, y1 - y0};
                s.picture = Canvas(s.bounds.w, s.bounds.h, contentgen::kClear);
                for (const Object* o : s.parts)
                    s.picture.Draw(FirstCell(*o), o->box.x - x0, o->box.y - y0);
                shown.push_back(std::move(s));
            }
        }
    return shown;
}

// The picture cut to its solid pixels and stretched over a square of the size, each pixel the mean
// of its share of the picture (premultiplied): a thing's shape and colours, whatever box it stood in.
Canvas Common(const Canvas& picture, int size) {
    int x0 = picture.width(), y0 = picture.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (Solid(picture.at(x, y))) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    Canvas out(size, size, contentgen::kClear);
    if (x1 < 0) return out;
    const double sw = (x1 - x0 + 1.0) / size, sh = (y1 - y0 + 1.0) / size;
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i) {
            const int ax = x0 + static_cast<int>(i * sw), bx = std::max(ax + 1, x0 + static_cast<int>((i + 1) * sw));
            const int ay = y0 + static_cast<int>(j * sh), by = std::max(ay + 1, y0 + static_cast<int>((j + 1) * sh));
            double a = 0, r = 0, g = 0, b = 0;
            for (int y = ay; y < by; ++y)
                for (int x = ax; x < bx; ++x) {
                    const uint32_t p = picture.at(x, y);
                    const double pa = (p >> 24) / 255.0;
                    a += pa;
                    r += pa * ((p >> 16) & 255);
                    g += pa * ((p >> 8) & 255);
                    b += pa * (p & 255);
                }
            const double n = (bx - ax) * (by - ay);
            if (a <= 0) continue;
            out.set(i, j, contentgen::Argb(static_cast<int>(std::lround(255 * a / n)), static_cast<int>(r / a),
                                           static_cast<int>(g / a), static_cast<int>(b / a)));
        }
    return out;
}

// How unlike two pictures of one size are: the mean difference of their premultiplied colour and
// cover, 0 (the same) .. 1.
double Unlikeness(const Canvas& a, const Canvas& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const uint32_t p = a.at(x, y), q = b.at(x, y);
            const double pa = (p >> 24) / 255.0, qa = (q >> 24) / 255.0;
            double d = std::abs(pa - qa);
            for (int shift : {16, 8, 0})
                d += std::abs(pa * ((p >> shift) & 255) - qa * ((q >> shift) & 255)) / 255.0;
            sum += d / 4;
        }
    return sum / (a.width() * a.height());
}

constexpr int kCommonSize = 64;
// Unlike creatures are at least this unlike at the common size; the one painter every animal had
// before stays far under it.
constexpr double kUnlike = 0.08;
// A figure in two scenes is no more unlike itself than this.
constexpr double kSame = 0.03;

TEST(CreatureSheet, EveryCreatureOnTheSheetForReview) {
    const std::vector<Shown> shown = ShownFigures();
    ASSERT_FALSE(shown.empty());
    const int cell = 220, caption = 34, columns = 8;
    const int rows = (static_cast<int>(shown.size()) + columns - 1) / columns;
    Canvas sheet(columns * cell, rows * (cell + caption), Rgb(150, 140, 120));
    const GlyphRenderer& face = SmallFace(12);
    for (size_t i = 0; i < shown.size(); ++i) {
        const int cx = static_cast<int>(i % columns) * cell, cy = static_cast<int>(i / columns) * (cell + caption);
        const Canvas& picture = shown[i].picture;
        Placement place;
        place.scale = std::min(1.0, std::min(static_cast<double>(cell - 8) / picture.width(),
                                             static_cast<double>(cell - 8) / picture.height()));
        place.cx = cx + cell / 2.0;
        place.cy = cy + cell / 2.0;
        for (int y = cy + 2; y < cy + cell - 2; ++y)
            for (int x = cx + 2; x < cx + cell - 2; ++x)
                sheet.set(x, y, ((x / 12 + y / 12) % 2) ? Rgb(186, 178, 160) : Rgb(170, 162, 146));
        DrawPlaced(sheet, picture, place);
        if (face.ok()) {
            face.DrawTextCentered(sheet, cx + cell / 2, cy + cell + 13, shown[i].figure, Rgb(20, 14, 8));
            face.DrawTextCentered(sheet, cx + cell / 2, cy + cell + 28, shown[i].level, Rgb(60, 40, 20));
        }
    }
    std::string png;
    ASSERT_TRUE(kit::EncodePng(sheet.ToPicture(), false, png));
    EXPECT_TRUE(kit::WriteFileAtomic(std::string(KALDORAN_BUILD_DIR) + "/content_creatures.png", png, 0644));
}

TEST(CreatureSheet, UnlikeCreaturesLookUnlike) {
    ASSERT_TRUE(contentgen::PictureLibraryOk());
    // Each creature as it is first shown.
    std::map<std::string, Canvas> first;
    for (const Shown& s : ShownFigures())
        if (!first.count(s.creature)) first.emplace(s.creature, Common(s.picture, kCommonSize));
    EXPECT_GE(first.size(), 17u);
    for (auto a = first.begin(); a != first.end(); ++a)
        for (auto b = std::next(a); b != first.end(); ++b)
            EXPECT_GT(Unlikeness(a->second, b->second), kUnlike) << a->first << " and " << b->first;
    // The measure tells the one painter all animals had apart from real pictures: a goat and a
    // snake in their own boxes were as like as two blobs.
    const double blobs = Unlikeness(Common(DrawObject(Look::Animal, 180, 160), kCommonSize),
                                    Common(DrawObject(Look::Animal, 180, 80), kCommonSize));
    EXPECT_LT(blobs, kUnlike);
}

TEST(CreatureSheet, EachFigureLooksTheSameInEveryScene) {
    std::map<std::string, Look> lookOf;
    std::map<std::string, Canvas> first;
    for (const Shown& s : ShownFigures()) {
        SCOPED_TRACE(s.figure + " in " + s.level);
        for (const Object* o : s.parts) {
            auto [it, added] = lookOf.emplace(o->name, o->look);
            EXPECT_EQ(it->second, o->look) << o->name;
            // Drawn as itself: no word on it, whatever its label says.
            const Picture picture = PictureOf(o->look, o->name, o->label);
            EXPECT_TRUE(picture.writing.empty());
            EXPECT_EQ(DrawObject(Picture{o->look, 0, "A WORD"}, 120, 100).pixels(),
                      DrawObject(Picture{o->look, 0, ""}, 120, 100).pixels());
        }
        const Canvas common = Common(s.picture, kCommonSize);
        auto [it, added] = first.emplace(s.figure, common);
        if (!added) {
            EXPECT_LT(Unlikeness(it->second, common), kSame);
        }
    }
}

// Every creature's picture, at any size, is a solid shape inside a clear margin, the same each time
// it is drawn, and its cells of a motion differ.
TEST(CreatureSheet, EveryCreatureIsASolidShapeInsideAClearMarginAtEverySize) {
    struct Size {
        int w, h;
    };
    for (int n = static_cast<int>(Look::CyclopsHead); n <= static_cast<int>(Look::LionWalking); ++n) {
        const Look look = static_cast<Look>(n);
        ASSERT_TRUE(IsCreatureLook(look));
        EXPECT_STRNE(CreatureOf(look), "") << n;
        for (const Size size : {Size{7, 5}, Size{20, 20}, Size{64, 64}, Size{200, 150}, Size{90, 300}}) {
            SCOPED_TRACE(testing::Message() << FigureOf(look) << " (" << n << ") at " << size.w << "x" << size.h);
            const Canvas c = DrawObject(look, size.w, size.h);
            for (int x = 0; x < size.w; ++x)
                EXPECT_TRUE(c.at(x, 0) >> 24 == 0 && c.at(x, size.h - 1) >> 24 == 0);
            for (int y = 0; y < size.h; ++y)
                EXPECT_TRUE(c.at(0, y) >> 24 == 0 && c.at(size.w - 1, y) >> 24 == 0);
            if (size.w < 64) continue;
            const long solid = std::count_if(c.pixels().begin(), c.pixels().end(), Solid);
            EXPECT_GE(solid, size.w * size.h / 25);
            EXPECT_EQ(DrawObject(look, size.w, size.h).pixels(), c.pixels());
        }
        const Canvas cells = DrawObject(look, 80, 80, 2);
        bool differ = false;
        for (int y = 0; y < 80 && !differ; ++y)
            for (int x = 0; x < 80 && !differ; ++x)
                differ = cells.at(x, y) != cells.at(80 + x, y);
        EXPECT_TRUE(differ) << FigureOf(look);
    }
}

// Which parts of a figure touch: a solid pixel of one within two pixels of a solid pixel of the other.
bool Touch(const Object& a, const Canvas& pa, const Object& b, const Canvas& pb) {
    for (int y = 0; y < pa.height(); ++y)
        for (int x = 0; x < pa.width(); ++x) {
            if (!Solid(pa.at(x, y))) continue;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int bx = a.box.x + x + dx - b.box.x, by = a.box.y + y + dy - b.box.y;
                    if (bx >= 0 && by >= 0 && bx < pb.width() && by < pb.height() && Solid(pb.at(bx, by)))
                        return true;
                }
        }
    return false;
}

TEST(CreatureSheet, AFigureOfPartsIsOneBody) {
    int figures = 0;
    for (const Shown& s : ShownFigures()) {
        if (s.parts.size() < 2) continue;
        SCOPED_TRACE(s.figure + " in " + s.level);
        ++figures;
        std::vector<Canvas> pictures;
        for (const Object* o : s.parts)
            pictures.push_back(FirstCell(*o));
        // Every part is reached from the first through parts that touch.
        std::vector<bool> reached(s.parts.size(), false);
        std::vector<size_t> todo = {0};
        reached[0] = true;
        while (!todo.empty()) {
            const size_t i = todo.back();
            todo.pop_back();
            for (size_t j = 0; j < s.parts.size(); ++j)
                if (!reached[j] && Touch(*s.parts[i], pictures[i], *s.parts[j], pictures[j])) {
                    reached[j] = true;
                    todo.push_back(j);
                }
        }
        for (size_t i = 0; i < s.parts.size(); ++i)
            EXPECT_TRUE(reached[i]) << s.parts[i]->name << " stands apart";
    }
    EXPECT_GE(figures, 3); // the standing and the sleeping cyclops, the satyr
}

// The standing cyclops is a giant: his solid height at least half again that of the people beside
// him (Kaldoran in the talks, the sailors in his cave).
TEST(CreatureSheet, TheCyclopsIsHalfAgainAsTallAsThePeopleBesideHim) {
    int scenes = 0;
    for (const Episode* episode : Episodes())
        for (const Level& level : episode->levels) {
            int top = 1 << 20, bottom = -(1 << 20), person = 0;
            for (const Object& o : level.objects) {
                if (o.name == "kaldoran" || o.name.rfind("pers_", 0) == 0) person = std::max(person, o.box.h);
                if (std::string(FigureOf(o.look)) != "cyclops") continue;
                const Canvas picture = FirstCell(o);
                for (int y = 0; y < picture.height(); ++y)
                    for (int x = 0; x < picture.width(); ++x)
                        if (Solid(picture.at(x, y))) {
                            top = std::min(top, o.box.y + y);
                            bottom = std::max(bottom, o.box.y + y + 1);
                        }
            }
            if (person == 0 || bottom < top) continue;
            SCOPED_TRACE(level.path);
            ++scenes;
            EXPECT_GE(bottom - top, 1.5 * person);
        }
    EXPECT_EQ(scenes, 4); // the cave and the three talks
}

} // namespace creature_sheet_test
