// A thing the story lays on another (a coconut hanging on its palm, a sail set on a mast, a spout put
// back on its fountain, carved pieces set into their wall, crabs boiled in the boiler) is drawn on
// it: inside the outline of what carries it and touching it, not hanging in the air beside it. And a
// thing lying in a scene to be taken is drawn as the toolbar then shows it.
#include "tools/content/Canvas.h"
#include "tools/content/EpisodeArt.h"
#include "tools/content/EpisodeDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace laid_on_things_test {

using contentgen::Canvas;
using namespace contentgen::episodes;

constexpr uint32_t kSolid = 128;

const Level* FindLevel(const Episode& episode, const std::string& path) {
    for (const Level& l : episode.levels)
        if (l.path == path) return &l;
    return nullptr;
}

const Object* FindObject(const Level& level, const std::string& name) {
    for (const Object& o : level.objects)
        if (o.name == name) return &o;
    return nullptr;
}

// The solid pixels of the object's first cell, in the level's coordinates.
struct Solid {
    std::vector<std::pair<int, int>> pixels;
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
};

void AddSolid(Solid& solid, const Object& o) {
    const Canvas strip = DrawObject(PictureOf(o.look, o.name, o.label), o.box.w, o.box.h, o.cells);
    for (int y = 0; y < o.box.h; ++y)
        for (int x = 0; x < o.box.w; ++x)
            if ((strip.at(x, y) >> 24) >= kSolid) {
                const int sx = o.box.x + x, sy = o.box.y + y;
                solid.pixels.push_back({sx, sy});
                solid.left = std::min(solid.left, sx);
                solid.top = std::min(solid.top, sy);
                solid.right = std::max(solid.right, sx);
                solid.bottom = std::max(solid.bottom, sy);
            }
}

struct LaidOn {
    int episode;
    std::string level;
    std::string thing;
    std::vector<std::string> carriers; // drawn together under it
    bool standsOnTop = false;          // set on top of what carries it, so it may rise above it
};

const std::vector<LaidOn>& Cases() {
    static const std::vector<LaidOn> cases = {
        {4, "data/levels/ep_4/coast/coast.xml", "coconut", {"palm"}},
        {4, "data/levels/ep_4/coast/coast.xml", "sail_2", {"ship_foreground_fixed"}},
        {4, "data/levels/ep_4/coast/coast.xml", "boiled_crabs", {"boiler_on_right_place"}, true},
        {4, "data/levels/ep_4/forest/forest.xml", "fragment_fountain", {"fountain"}, true},
        {4, "data/levels/ep_4/forest/forest.xml", "water", {"fountain"}},
        {4, "data/levels/ep_4/forest/forest.xml", "fontan_water_loop", {"fountain", "fragment_fountain"}},
        {4,
         "data/levels/ep_4/forest/increase_dialog/increase_dialog.xml",
         "fragment",
         {"fountain_spout"},
         true},
        {4, "data/levels/ep_4/circ_wall/circ_wall.xml", "puzzle_part_1", {"wall_relief"}},
        {4, "data/levels/ep_4/circ_wall/circ_wall.xml", "puzzle_part_2", {"wall_relief"}},
        {4, "data/levels/ep_4/circ_wall/circ_wall.xml", "puzzle_part_3", {"wall_relief"}},
    };
    return cases;
}

class LaidOnCases : public ::testing::TestWithParam<LaidOn> {};

TEST_P(LaidOnCases, IsDrawnWithinWhatCarriesItAndTouchingIt) {
    const LaidOn& c = GetParam();
    const Episode* episode = Episodes()[static_cast<size_t>(c.episode - 1)];
    ASSERT_EQ(episode->number, c.episode);
    const Level* level = FindLevel(*episode, c.level);
    ASSERT_NE(level, nullptr) << c.level;
    const Object* thing = FindObject(*level, c.thing);
    ASSERT_NE(thing, nullptr) << c.thing;
    Solid laid, carrier;
    AddSolid(laid, *thing);
    for (const std::string& name : c.carriers) {
        const Object* o = FindObject(*level, name);
        ASSERT_NE(o, nullptr) << name;
        AddSolid(carrier, *o);
    }
    ASSERT_FALSE(laid.pixels.empty());
    ASSERT_FALSE(carrier.pixels.empty());
    // A few pixels of slack for the rims.
    const int slack = 4;
    EXPECT_GE(laid.left, carrier.left - slack) << c.thing;
    if (!c.standsOnTop) {
        EXPECT_GE(laid.top, carrier.top - slack) << c.thing << " rises above what carries it";
    }
    EXPECT_LE(laid.right, carrier.right + slack) << c.thing;
    EXPECT_LE(laid.bottom, carrier.bottom + slack) << c.thing;
    std::vector<char> under(
        static_cast<size_t>((carrier.right - carrier.left + 1) * (carrier.bottom - carrier.top + 1)), 0);
    const int width = carrier.right - carrier.left + 1;
    for (const auto& [x, y] : carrier.pixels)
        under[static_cast<size_t>((y - carrier.top) * width + x - carrier.left)] = 1;
    const auto carried = [&](int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int ux = x + dx - carrier.left, uy = y + dy - carrier.top;
                if (ux >= 0 && uy >= 0 && ux < width && uy <= carrier.bottom - carrier.top &&
                    under[static_cast<size_t>(uy * width + ux)])
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(std::any_of(laid.pixels.begin(), laid.pixels.end(),
                            [&](const auto& p) { return carried(p.first, p.second); }))
        << c.thing << " does not touch what carries it";
}

INSTANTIATE_TEST_SUITE_P(Episodes, LaidOnCases, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LaidOn>& info) {
                             return "Episode" + std::to_string(info.param.episode) + "_" + info.param.thing;
                         });

// What a picture is, as one comparable key.
std::string KeyOf(const Picture& p) {
    return std::to_string(p.library) + "/" + std::to_string(static_cast<int>(p.look)) + "/" + p.writing;
}

TEST(LaidOnThings, AThingLyingToBeTakenIsDrawnAsItsToolbarIconShowsIt) {
    for (const Episode* episode : {&Episode4()}) {
        for (const Level& level : episode->levels)
            for (const Object& o : level.objects) {
                if (!o.item) continue;
                const auto item = std::find_if(episode->items.begin(), episode->items.end(),
                                               [&](const Item& i) { return i.name == o.name; });
                if (item == episode->items.end()) continue;
                EXPECT_EQ(KeyOf(PictureOf(o.look, o.name, o.label)),
                          KeyOf(PictureOf(item->look, item->name, item->label)))
                    << "episode " << episode->number << ": " << o.name << " lying in " << level.path;
            }
    }
}

} // namespace laid_on_things_test
