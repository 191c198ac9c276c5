// The episodes' pictures: every look drawn as a solid shape inside a clear margin at any size,
// without words but on a panel with writing, cells of a motion that differ; every scenery opaque and unlike
// the others; item icons inside the toolbar's visible part; the same arguments, the same pixels.
#include "tools/content/EpisodeArt.h"

#include "kit/KImageEncoder.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace episode_art_test {

using contentgen::Canvas;
using namespace contentgen::episodes;

const std::vector<Look> kLooks = {
    Look::Person,   Look::Head,        Look::Hand,    Look::Animal,  Look::Axe,    Look::Saw,
    Look::Hammer,   Look::Plane,       Look::Knife,   Look::Chisel,  Look::Key,    Look::Lock,
    Look::Spoon,    Look::Oiler,       Look::Sword,   Look::Bow,     Look::Arrow,  Look::Torch,
    Look::Rope,     Look::Nails,       Look::Flint,   Look::Tool,    Look::Basket, Look::Box,
    Look::Chest,    Look::Jar,         Look::Amphora, Look::Bottle,  Look::Sack,   Look::Vat,
    Look::Cup,      Look::Lid,         Look::Plant,   Look::Tree,    Look::Rock,   Look::Wood,
    Look::Fire,     Look::Water,       Look::Smoke,   Look::Sparks,  Look::Door,   Look::Gate,
    Look::Tent,     Look::Boat,        Look::Sail,    Look::Lattice, Look::Wall,   Look::Table,
    Look::Scroll,   Look::RollPart,    Look::Coin,    Look::Ring,    Look::Gem,    Look::Feather,
    Look::Food,     Look::Fruit,       Look::Fish,    Look::Cloth,   Look::Glow,   Look::Plain,
    Look::Spear,    Look::Sickle,      Look::Oar,     Look::Lyre,    Look::Helmet, Look::Bellows,
    Look::Awl,      Look::Stick,       Look::Plank,   Look::Wedge,   Look::Funnel, Look::Tablet,
    Look::Greaves,  Look::Pomegranate, Look::Fig,     Look::Quiver,  Look::Armour, Look::Wreath,
    Look::Figurine,
};

const std::vector<Scenery> kSceneries = {
    Scenery::Camp, Scenery::Deck,   Scenery::ShipInside, Scenery::Shore,      Scenery::Town,    Scenery::Yard,
    Scenery::Cave, Scenery::Temple, Scenery::Forest,     Scenery::Palace,     Scenery::Room,    Scenery::Sea,
    Scenery::Sky,  Scenery::Dark,   Scenery::PalmGrove,  Scenery::TentInside, Scenery::Sanctum, Scenery::TableTop};

int Alpha(uint32_t pixel) {
    return static_cast<int>(pixel >> 24);
}

struct Size {
    int w;
    int h;
    bool labelled;  // large enough for three letters of label
    int solidShare; // the shape covers at least 1/solidShare of the picture; 0: too small to tell
};

// Small, odd, long, tall and large pictures; in a box far from its proportions a thing keeps its
// shape and covers less.
const std::vector<Size> kSizes = {{20, 20, false, 20},  {7, 5, false, 0},     {37, 23, false, 20},
                                  {64, 64, true, 20},   {121, 79, true, 20},  {33, 150, true, 50},
                                  {300, 40, true, 100}, {200, 200, true, 20}, {600, 500, true, 20}};

bool ClearBorder(const Canvas& c, int x0, int w) {
    for (int x = x0; x < x0 + w; ++x)
        if (Alpha(c.at(x, 0)) != 0 || Alpha(c.at(x, c.height() - 1)) != 0) return false;
    for (int y = 0; y < c.height(); ++y)
        if (Alpha(c.at(x0, y)) != 0 || Alpha(c.at(x0 + w - 1, y)) != 0) return false;
    return true;
}

int SolidPixels(const Canvas& c, int x0, int w) {
    int solid = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = x0; x < x0 + w; ++x)
            solid += Alpha(c.at(x, y)) == 255;
    return solid;
}

TEST(EpisodeArt, EveryLookIsASolidShapeInsideAClearMarginAtEverySize) {
    for (Look look : kLooks) {
        for (const Size& size : kSizes) {
            SCOPED_TRACE(testing::Message()
                         << "look " << static_cast<int>(look) << " at " << size.w << "x" << size.h);
            Canvas c = DrawObject(look, size.w, size.h);
            ASSERT_EQ(c.width(), size.w);
            ASSERT_EQ(c.height(), size.h);
            EXPECT_TRUE(ClearBorder(c, 0, size.w));
            if (size.solidShare == 0) continue;
            // A shape a player can click: a good part of the picture, not a few strokes.
            // A glow is a soft light over a place, no thing to click.
            if (look != Look::Glow) {
                EXPECT_GE(SolidPixels(c, 0, size.w), size.w * size.h / size.solidShare);
            }
            // Nothing but solid, clear and the smoothed edges between them.
            int partial = 0;
            for (uint32_t p : c.pixels())
                partial += Alpha(p) != 0 && Alpha(p) != 255;
            if (look != Look::Glow) {
                EXPECT_LT(partial, SolidPixels(c, 0, size.w));
            }
        }
    }
}

// No thing carries a word but a panel with writing on it (a numbered tile): a plate on a jar or a
// word on a spark would tell a player what the picture should.
TEST(EpisodeArt, OnlyAPanelCarriesWritingWhereItHoldsThreeLetters) {
    for (Look look : kLooks) {
        for (const Size& size : kSizes) {
            SCOPED_TRACE(testing::Message()
                         << "look " << static_cast<int>(look) << " at " << size.w << "x" << size.h);
            Canvas with = DrawObject(Picture{look, 0, "AMPHORA OF WINE"}, size.w, size.h);
            Canvas without = DrawObject(Picture{look, 0, ""}, size.w, size.h);
            EXPECT_EQ(with.pixels() != without.pixels(), look == Look::Plain && size.labelled);
        }
    }
}

TEST(EpisodeArt, CellsLieSideBySideEachAStepOfTheMotion) {
    for (Look look : kLooks) {
        for (int cells : {2, 3, 4, 8}) {
            SCOPED_TRACE(testing::Message()
                         << "look " << static_cast<int>(look) << ", " << cells << " cells");
            const int w = 70, h = 60;
            Canvas c = DrawObject(look, w, h, cells);
            ASSERT_EQ(c.width(), w * cells);
            ASSERT_EQ(c.height(), h);
            std::vector<std::vector<uint32_t>> cell(cells);
            for (int i = 0; i < cells; ++i) {
                EXPECT_TRUE(ClearBorder(c, i * w, w));
                if (look != Look::Glow) {
                    EXPECT_GE(SolidPixels(c, i * w, w), w * h / 20);
                }
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        cell[i].push_back(c.at(i * w + x, y));
            }
            for (int i = 0; i < cells; ++i)
                EXPECT_NE(cell[i], cell[(i + 1) % cells]) << "cell " << i;
        }
    }
}

TEST(EpisodeArt, ItemIconsLieInsideThePartTheToolbarShowsWhole) {
    for (Look look : kLooks) {
        SCOPED_TRACE(static_cast<int>(look));
        Canvas icon = DrawItemIcon(Picture{look, 0, ""});
        ASSERT_EQ(icon.width(), 90);
        ASSERT_EQ(icon.height(), 90);
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 90; ++x)
                if (x < 9 || y < 9 || x >= 81 || y >= 81) {
                    ASSERT_EQ(Alpha(icon.at(x, y)), 0) << x << "," << y;
                }
        EXPECT_GE(SolidPixels(icon, 0, 90), 72 * 72 / 16);
    }
}

TEST(EpisodeArt, EverySceneryIsOpaqueAndUnlikeTheOthers) {
    Palette palette;
    std::vector<Canvas> drawn;
    for (Scenery scenery : kSceneries) {
        SCOPED_TRACE(static_cast<int>(scenery));
        for (auto [w, h] : {std::pair{320, 240}, std::pair{97, 61}}) {
            Canvas c = DrawBackdrop({scenery, palette}, w, h);
            ASSERT_EQ(c.width(), w);
            ASSERT_EQ(c.height(), h);
            for (uint32_t p : c.pixels())
                ASSERT_EQ(Alpha(p), 255);
            if (w == 320) drawn.push_back(c);
        }
    }
    for (size_t i = 0; i < drawn.size(); ++i)
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            // Unlike: a tenth of the pixels at least differ clearly.
            int differ = 0;
            for (size_t k = 0; k < drawn[i].pixels().size(); ++k) {
                uint32_t a = drawn[i].pixels()[k], b = drawn[j].pixels()[k];
                int d = 0;
                for (int shift = 0; shift < 24; shift += 8)
                    d +=
                        std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255));
                differ += d > 40;
            }
            EXPECT_GT(differ, static_cast<int>(drawn[i].pixels().size() / 10)) << i << " and " << j;
        }
}

TEST(EpisodeArt, TheBackdropTakesItsPalette) {
    Backdrop camp{Scenery::Camp, {}};
    Backdrop night = camp;
    night.palette = {0xFF101830, 0xFF302820, 0xFF806040};
    EXPECT_NE(DrawBackdrop(night, 400, 300).pixels(), DrawBackdrop(camp, 400, 300).pixels());
}

TEST(EpisodeArt, TheSameArgumentsGiveTheSamePixels) {
    for (Look look : {Look::Fire, Look::Basket, Look::Person, Look::Glow}) {
        EXPECT_EQ(DrawObject(look, 133, 97, 3).pixels(), DrawObject(look, 133, 97, 3).pixels());
        EXPECT_EQ(DrawItemIcon(Picture{look, 0, ""}).pixels(), DrawItemIcon(Picture{look, 0, ""}).pixels());
    }
    // A library picture, turned to lie along a long box.
    const Picture spyglass{Look::Tool, 0x1F52D, ""};
    EXPECT_EQ(DrawObject(spyglass, 240, 50, 3).pixels(), DrawObject(spyglass, 240, 50, 3).pixels());
    for (Scenery scenery : {Scenery::Shore, Scenery::Cave})
        EXPECT_EQ(DrawBackdrop({scenery, {}}, 300, 200).pixels(),
                  DrawBackdrop({scenery, {}}, 300, 200).pixels());
}

// Every look and every scenery on one sheet, to look at: KALDORAN_ART_SHEET names a copy to keep.
TEST(EpisodeArt, ContactSheet) {
    const int cellW = 130, cellH = 120, columns = 10;
    const int lookRows = (static_cast<int>(kLooks.size()) + columns - 1) / columns;
    const int sceneW = 256, sceneH = 192, sceneColumns = 5;
    const int sceneRows = (static_cast<int>(kSceneries.size()) + sceneColumns - 1) / sceneColumns;
    Canvas sheet(std::max(columns * cellW, sceneColumns * sceneW), lookRows * cellH + sceneRows * sceneH,
                 contentgen::Rgb(96, 110, 96));
    for (size_t i = 0; i < kLooks.size(); ++i) {
        Canvas c = DrawObject(kLooks[i], cellW - 10, cellH - 10);
        sheet.Draw(c, static_cast<int>(i % columns) * cellW + 5, static_cast<int>(i / columns) * cellH + 5);
    }
    Palette palette;
    for (size_t i = 0; i < kSceneries.size(); ++i) {
        Canvas c = DrawBackdrop({kSceneries[i], palette}, sceneW - 4, sceneH - 4);
        sheet.Draw(c, static_cast<int>(i % sceneColumns) * sceneW + 2,
                   lookRows * cellH + static_cast<int>(i / sceneColumns) * sceneH + 2);
    }
    std::string png;
    ASSERT_TRUE(kit::EncodePng(sheet.ToPicture(), false, png));
    testsupport::TempDir dir;
    std::ofstream(dir.file("sheet.png"), std::ios::binary) << png;
    if (const char* keep = std::getenv("KALDORAN_ART_SHEET")) std::ofstream(keep, std::ios::binary) << png;
}

} // namespace episode_art_test
