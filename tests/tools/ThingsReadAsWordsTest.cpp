// Things a player met without their words must still be named as the words name them: each is cut
// out of its scene as the story leaves it there, and the items beside their toolbar icons, on a sheet
// for a person to look at (/tmp/kaldoran-scene-sheets/things-read-as-words.png). What can be counted
// is checked: a lid sits on its basket, the awning shows over the barrels under it, a thing sunk in the
// soup shows only a corner, a gap shows under the cave's stone, the lion lies there with its body,
// and an item looks in the bag as it lay in the scene.
#include "tests/tools/EpisodeLookup.h"
#include "tools/content/EpisodeArt.h"
#include "tools/content/EpisodeDescription.h"
#include "tools/content/WayArt.h"

#include "kit/KFile.h"
#include "kit/KImageEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace things_read_as_words_test {

using contentgen::Canvas;
using namespace contentgen::episodes;
using episodelookup::EpisodeNumber;
using episodelookup::LevelAt;
using episodelookup::ObjectOf;
using episodelookup::ZoneOf;

constexpr uint32_t kDrawnAlpha = 128;

// A thing as the story leaves it in its scene: the objects the story has shown or hidden by then.
struct Sight {
    int episode;
    const char* level; // below "data/levels/ep_N/", without ".xml"
    Box crop;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
};

const Level& LevelOf(const Sight& s) {
    const Level* level = LevelAt(EpisodeNumber(s.episode),
                                 "data/levels/ep_" + std::to_string(s.episode) + "/" + s.level + ".xml");
    EXPECT_NE(level, nullptr) << s.level;
    return level != nullptr ? *level : EpisodeNumber(s.episode).levels.front();
}

bool Listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The whole scene as drawn in that state.
Canvas Scene(const Sight& s) {
    const Level& level = LevelOf(s);
    const bool closeUp = level.kind == LevelKind::CloseUp || level.kind == LevelKind::Chest;
    const int w = closeUp ? (level.width > 0 ? level.width : 600) : 1024;
    const int h = closeUp ? (level.height > 0 ? level.height : 460) : 768;
    Canvas scene = DrawBackdrop(level.backdrop, w, h);
    std::vector<const Object*> drawn;
    for (const Object& o : level.objects)
        if ((o.start == Start::Shown || Listed(s.shown, o.name)) && !Listed(s.hidden, o.name))
            drawn.push_back(&o);
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const Object* a, const Object* b) { return a->layer < b->layer; });
    for (const Object* o : drawn) {
        const Canvas picture = DrawObject(PlacedPicture(*o, level.backdrop), o->box.w, o->box.h, 1);
        for (int y = 0; y < o->box.h; ++y)
            for (int x = 0; x < o->box.w; ++x)
                if (o->box.x + x >= 0 && o->box.y + y >= 0 && o->box.x + x < w && o->box.y + y < h)
                    scene.Blend(o->box.x + x, o->box.y + y, picture.at(x, y));
    }
    return scene;
}

// The object's picture where it lies, as a mask over the screen: whether it is drawn at a point.
struct Drawn {
    Box box;
    Canvas picture;
    bool At(int x, int y) const {
        return x >= box.x && y >= box.y && x < box.x + box.w && y < box.y + box.h &&
               (picture.at(x - box.x, y - box.y) >> 24) >= kDrawnAlpha;
    }
    int Count() const {
        int n = 0;
        for (uint32_t p : picture.pixels())
            n += (p >> 24) >= kDrawnAlpha;
        return n;
    }
};

Drawn DrawnOf(const Level& level, const std::string& name) {
    const Object* o = ObjectOf(level, name);
    EXPECT_NE(o, nullptr) << name;
    if (o == nullptr) return {{}, Canvas(0, 0)};
    return {o->box, DrawObject(PlacedPicture(*o, level.backdrop), o->box.w, o->box.h, 1)};
}

const Sight kFirewood{1,
                      "greeks_camp/canopy_increase_dialog/canopy_increase_dialog",
                      {150, 200, 300, 180},
                      {"firewood"},
                      {"woods"}};
const Sight kBasket{1, "ship/ship", {360, 390, 220, 170}, {}, {}};
const Sight kAwning{1, "agamemnon_ship/agamemnon_ship", {780, 360, 250, 220}, {}, {}};
const Sight kSoup{1, "building_yard/building_yard", {420, 480, 150, 110}, {"athena_roll_part_4"}, {}};
const Sight kWedge{
    2, "entrance_to_cave/bush_increase_dialog/bush_increase_dialog", {90, 190, 190, 130}, {}, {}};
const Sight kRing{
    2, "suspension_bridge/suspension_bridge", {190, 190, 120, 110}, {"rope_knot_empty"}, {"rope_knot"}};
const Sight kGap{2, "entrance_to_cave/entrance_to_cave", {380, 380, 220, 150}, {}, {}};
const Sight kJam{2, "cyclops_table/cyclops_table", {590, 230, 140, 150}, {}, {}};
const Sight kLion{4, "circ_palace/circ_palace", {620, 240, 280, 260}, {}, {}};
const Sight kChisel{5, "boat/boat_increase_dialog/boat_increase_dialog", {110, 170, 210, 120}, {}, {}};
const Sight kRoof{6, "distillery/distillery", {150, 20, 480, 260}, {}, {}};
const Sight kPoker{7, "itaka_coast/itaka_coast", {90, 560, 230, 100}, {}, {}};

// An item drawn in the bag as it lay in its scene.
struct ItemSight {
    const Sight* scene;
    const char* item;
};

const std::vector<ItemSight> kItems = {{&kFirewood, "firewood"},
                                       {&kWedge, "wedge"},
                                       {&kRing, "connecting_ring"},
                                       {&kChisel, "chisel"},
                                       {&kPoker, "poker_ep7"}};

const Item* ItemOf(int episode, const std::string& name) {
    for (const Item& item : EpisodeNumber(episode).items)
        if (item.name == name) return &item;
    return nullptr;
}

// The crop scaled to fit a cell, sampled nearest.
void Place(Canvas& sheet, const Canvas& from, const Box& crop, int cellX, int cellY, int cellW, int cellH) {
    const double scale = std::min(static_cast<double>(cellW) / crop.w, static_cast<double>(cellH) / crop.h);
    for (int y = 0; y < static_cast<int>(crop.h * scale); ++y)
        for (int x = 0; x < static_cast<int>(crop.w * scale); ++x) {
            const int sx = crop.x + static_cast<int>(x / scale), sy = crop.y + static_cast<int>(y / scale);
            if (sx >= 0 && sy >= 0 && sx < from.width() && sy < from.height())
                sheet.set(cellX + x, cellY + y, from.at(sx, sy));
        }
}

TEST(ThingsReadAsWords, SheetForReview) {
    const std::vector<const Sight*> sights = {&kFirewood, &kBasket, &kAwning, &kSoup,   &kWedge, &kRing,
                                              &kGap,      &kJam,    &kLion,   &kChisel, &kRoof,  &kPoker};
    const int cellW = 330, cellH = 250, columns = 4;
    const int rows = static_cast<int>((sights.size() + columns - 1) / columns) + 1;
    Canvas sheet(columns * cellW, rows * cellH, contentgen::Rgb(200, 196, 186));
    for (size_t i = 0; i < sights.size(); ++i)
        Place(sheet, Scene(*sights[i]), sights[i]->crop, static_cast<int>(i % columns) * cellW + 5,
              static_cast<int>(i / columns) * cellH + 5, cellW - 10, cellH - 10);
    for (size_t i = 0; i < kItems.size(); ++i) {
        const Item* item = ItemOf(kItems[i].scene->episode, kItems[i].item);
        ASSERT_NE(item, nullptr) << kItems[i].item;
        const Canvas icon = DrawItemIcon(PictureOf(item->look, item->name, item->label));
        Place(sheet, icon, {0, 0, icon.width(), icon.height()}, static_cast<int>(i) * cellH + 5,
              (rows - 1) * cellH + 5, cellH - 10, cellH - 10);
    }
    std::filesystem::create_directories("/tmp/kaldoran-scene-sheets");
    std::string png;
    ASSERT_TRUE(kit::EncodePng(sheet.ToPicture(), false, png));
    EXPECT_TRUE(kit::WriteFileAtomic("/tmp/kaldoran-scene-sheets/things-read-as-words.png", png, 0644));
}

TEST(ThingsReadAsWords, AnItemInTheBagIsTheThingThatLayInTheScene) {
    for (const ItemSight& s : kItems) {
        const Item* item = ItemOf(s.scene->episode, s.item);
        const Object* lying = ObjectOf(LevelOf(*s.scene), s.item);
        ASSERT_NE(item, nullptr) << s.item;
        ASSERT_NE(lying, nullptr) << s.item;
        const Picture inBag = PictureOf(item->look, item->name, item->label);
        const Picture inScene = PictureOf(lying->look, lying->name, lying->label);
        EXPECT_EQ(inBag.look, inScene.look) << s.item;
        EXPECT_EQ(inBag.library, inScene.library) << s.item;
    }
}

// Tied down, the lid lies on the basket's rim and its cord runs down the basket's sides: it reaches a
// third of the way down the basket's drawn height, not hovering over it.
TEST(ThingsReadAsWords, TheTiedLidSitsOnTheBasket) {
    const Level& ship = LevelOf(kBasket);
    const Drawn lid = DrawnOf(ship, "basket_lid"), basket = DrawnOf(ship, "basket");
    int basketTop = 10000, basketBottom = -1, lidBottom = -1;
    for (int y = 0; y < 768; ++y)
        for (int x = basket.box.x; x < basket.box.x + basket.box.w; ++x) {
            if (basket.At(x, y)) basketTop = std::min(basketTop, y), basketBottom = std::max(basketBottom, y);
            if (lid.At(x, y)) lidBottom = std::max(lidBottom, y);
        }
    ASSERT_GT(basketBottom, basketTop);
    EXPECT_GE(lidBottom, basketTop + (basketBottom - basketTop) / 3)
        << "the lid ends at " << lidBottom << ", the basket runs from " << basketTop << " to "
        << basketBottom;
}

// The place named "under the awning" shows the awning's edge over the barrels in its own box.
TEST(ThingsReadAsWords, TheAwningShowsInItsPlace) {
    const Level& level = LevelOf(kAwning);
    const Zone* zone = ZoneOf(level, "to_canopy_increase");
    ASSERT_NE(zone, nullptr);
    int awning = 0;
    for (const Object& o : level.objects) {
        if (o.label != "AWNING" || o.start != Start::Shown) continue;
        const Drawn d = DrawnOf(level, o.name);
        for (int y = zone->box.y; y < zone->box.y + zone->box.h; ++y)
            for (int x = zone->box.x; x < zone->box.x + zone->box.w; ++x)
                awning += d.At(x, y);
    }
    EXPECT_GE(awning, zone->box.w * zone->box.h / 10) << "awning points in the place's box: " << awning;
}

// What sank in the soup shows only a corner above the stew: a small part of the pot's picture.
TEST(ThingsReadAsWords, WhatSankInTheSoupShowsOnlyACorner) {
    const Level& yard = LevelOf(kSoup);
    const int sunk = DrawnOf(yard, "athena_roll_part_4").Count(), pot = DrawnOf(yard, "soup_pot").Count();
    EXPECT_GT(sunk, 0);
    EXPECT_LT(sunk * 8, pot) << sunk << " points of the sunk thing over " << pot << " of the pot";
}

// Under the stone's foot, where the lever goes, a dark slot runs between the stone and the lit ground:
// down many columns of the lever's place, light stone, then dark, then light ground again.
TEST(ThingsReadAsWords, AGapShowsUnderTheStone) {
    const Level& level = LevelOf(kGap);
    const Zone* zone = ZoneOf(level, "to_use_lever");
    ASSERT_NE(zone, nullptr);
    const Canvas scene = Scene(kGap);
    auto light = [&](int x, int y) {
        const uint32_t p = scene.at(x, y);
        return 0.3 * ((p >> 16) & 255) + 0.59 * ((p >> 8) & 255) + 0.11 * (p & 255);
    };
    int columns = 0;
    for (int x = zone->box.x; x < zone->box.x + zone->box.w; ++x) {
        int stage = 0, dark = 0;
        for (int y = zone->box.y; y < zone->box.y + zone->box.h && stage < 3; ++y) {
            const double l = light(x, y);
            if (stage == 0 && l > 90)
                stage = 1;
            else if (stage == 1 && l < 30 && ++dark >= 4)
                stage = 2;
            else if (stage == 2 && l > 60)
                stage = 3;
        }
        columns += stage == 3;
    }
    EXPECT_GE(columns, zone->box.w / 4) << "columns with a gap under the stone: " << columns;
}

// The lion at the palace doors is a lion lying there, its body stretched out beside its head: its
// figure is much wider than tall, not a face alone.
TEST(ThingsReadAsWords, TheLionLiesWithItsBody) {
    const Drawn lion = DrawnOf(LevelOf(kLion), "lion_head");
    int x0 = 10000, x1 = -1, y0 = 10000, y1 = -1;
    for (int y = lion.box.y; y < lion.box.y + lion.box.h; ++y)
        for (int x = lion.box.x; x < lion.box.x + lion.box.w; ++x)
            if (lion.At(x, y))
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    ASSERT_GT(x1, x0);
    EXPECT_GT((x1 - x0) * 10, (y1 - y0) * 15)
        << "the lion is " << x1 - x0 << " wide and " << y1 - y0 << " tall";
}

} // namespace things_read_as_words_test
