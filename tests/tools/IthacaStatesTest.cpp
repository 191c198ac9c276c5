// Ithaca's things as the story leaves them: a thing the story opens is still drawn where it stood,
// open (its shut picture taken away leaves its open self, not bare wall or a lid in the air); each
// state of a thing is drawn unlike its other states; and Penelope, weeping while she talks, stays
// drawn whole. The scenes are drawn from the episode's description as the board lays its objects.
#include "tests/tools/EpisodeLookup.h"
#include "tools/content/Canvas.h"
#include "tests/tools/PictureLikeness.h"
#include "tools/content/EpisodeArt.h"
#include "tools/content/EpisodeDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace ithaca_states_test {

using picturetest::Unlikeness;

using contentgen::Canvas;
using namespace contentgen::episodes;
using episodelookup::EpisodeNumber;
using episodelookup::LevelAt;
using episodelookup::ObjectOf;

const std::string kCoast = "data/levels/ep_7/itaka_coast/itaka_coast.xml";
const std::string kHouse = "data/levels/ep_7/kaldoras_house/kaldoras_house.xml";
const std::string kKitchen = "data/levels/ep_7/kitchen/kitchen.xml";
const std::string kRoom = "data/levels/ep_7/penelopes_room/penelopes_room.xml";
const std::string kTarget =
    "data/levels/ep_7/kaldoras_house/target_increase_dialog/target_increase_dialog.xml";

// Which pixels of the box one object's picture covers solidly, drawn in its own box.
std::vector<bool> Solid(const Object& o, const Box& box) {
    std::vector<bool> solid(static_cast<size_t>(box.w * box.h), false);
    const Canvas picture = DrawObject(PictureOf(o.look, o.name, o.label), o.box.w, o.box.h);
    for (int y = 0; y < o.box.h; ++y)
        for (int x = 0; x < o.box.w; ++x) {
            const int bx = o.box.x + x - box.x, by = o.box.y + y - box.y;
            if (bx >= 0 && by >= 0 && bx < box.w && by < box.h && (picture.at(x, y) >> 24) >= 128)
                solid[static_cast<size_t>(by * box.w + bx)] = true;
        }
    return solid;
}

// Which pixels of the box the level's drawn objects cover solidly: the objects shown at the start
// and those in `shown`, less those in `hidden`, each drawn in its own box.
std::vector<bool> Covered(const Level& level, const std::set<std::string>& shown,
                          const std::set<std::string>& hidden, const Box& box) {
    std::vector<bool> covered(static_cast<size_t>(box.w * box.h), false);
    for (const Object& o : level.objects) {
        const bool drawn = (o.start == Start::Shown || shown.count(o.name)) && !hidden.count(o.name);
        if (!drawn || o.box.w <= 0 || o.box.h <= 0) continue;
        const std::vector<bool> solid = Solid(o, box);
        for (size_t i = 0; i < covered.size(); ++i)
            covered[i] = covered[i] || solid[i];
    }
    return covered;
}

double Share(const std::vector<bool>& solid) {
    return solid.empty() ? 0
                         : static_cast<double>(std::count(solid.begin(), solid.end(), true)) / solid.size();
}

// A thing the story opens, as the row that opens it leaves the scene: what it hides and shows.
struct Opening {
    const char* what;
    std::string level;
    std::set<std::string> hidden;
    std::set<std::string> shown;
    Box box; // where the shut thing stood
};

// The opened thing fills most of the place the shut one filled.
TEST(IthacaStates, AnOpenedThingStaysDrawnWhereItStood) {
    const Episode& e = EpisodeNumber(7);
    const std::vector<Opening> openings = {
        {"the kitchen cupboard",
         kKitchen,
         {"ambry_door"},
         {"ambry_door_open", "rope_for_arrows_ep7"},
         {760, 140, 180, 300}},
        {"the armour chest",
         kRoom,
         {"armour_chest_lid_locked", "cover_on", "key"},
         {"armour_chest_lid", "cover_off", "key_hole_opened"},
         {700, 400, 260, 195}},
        {"the door to Penelope's room", kKitchen, {"door"}, {"tray_on_ground"}, {420, 120, 200, 380}},
        {"the house's doors", kHouse, {"dog_01"}, {"door_opened"}, {400, 170, 220, 330}},
        {"the store's gates", kCoast, {}, {"store_open"}, {650, 200, 200, 290}},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.what);
        const Level* level = LevelAt(e, o.level);
        ASSERT_NE(level, nullptr);
        for (const std::string& name : o.shown)
            ASSERT_NE(ObjectOf(*level, name), nullptr) << name;
        const double share = Share(Covered(*level, o.shown, o.hidden, o.box));
        EXPECT_GE(share, 0.6) << "the opened thing covers " << share << " of where it stood";
    }
}

Canvas Drawn(const Object& o, int w, int h) {
    return DrawObject(PictureOf(o.look, o.name, o.label), w, h);
}

// The states of one thing, as the story swaps its objects: shut and open, rusted and clean, bare,
// feathered and bound. Each two are drawn unlike each other.
TEST(IthacaStates, EachStateOfAThingIsDrawnUnlikeItsOthers) {
    const Episode& e = EpisodeNumber(7);
    struct States {
        std::string level;
        std::vector<std::string> objects;
    };
    const std::vector<States> things = {
        {kHouse, {"house_doors", "door_opened"}},
        {kCoast, {"gates", "store_open"}},
        {kCoast, {"boat_right", "boat_right_open"}},
        {kTarget, {"old_arrows", "new_arrows", "arrows_ep7"}},
        {kRoom, {"key_hole_closed_rusted", "key_hole_opened"}},
        {kRoom, {"armour_chest_lid_locked", "armour_chest_open"}},
        {kKitchen, {"ambry_door", "ambry_inside"}},
    };
    for (const States& s : things) {
        const Level* level = LevelAt(e, s.level);
        ASSERT_NE(level, nullptr);
        for (size_t i = 0; i < s.objects.size(); ++i)
            for (size_t j = i + 1; j < s.objects.size(); ++j) {
                SCOPED_TRACE(s.objects[i] + " and " + s.objects[j]);
                const Object* a = ObjectOf(*level, s.objects[i]);
                const Object* b = ObjectOf(*level, s.objects[j]);
                ASSERT_NE(a, nullptr);
                ASSERT_NE(b, nullptr);
                EXPECT_GT(Unlikeness(Drawn(*a, 120, 120), Drawn(*b, 120, 120)), 0.08);
            }
    }
}

// Penelope weeps over her medallion while her three lines are said: the calm figure fades out and
// the weeping one in, where she stands, and it is her.
TEST(IthacaStates, PenelopeWeepingIsHerWholeFigureWhereSheStands) {
    const Level* room = LevelAt(EpisodeNumber(7), kRoom);
    ASSERT_NE(room, nullptr);
    const Object* calm = ObjectOf(*room, "penelope");
    const Object* weeping = ObjectOf(*room, "penelope_crying");
    ASSERT_NE(calm, nullptr);
    ASSERT_NE(weeping, nullptr);
    const std::vector<bool> her = Solid(*calm, calm->box);
    const std::vector<bool> kept = Solid(*weeping, calm->box);
    int herPixels = 0, keptPixels = 0;
    for (size_t i = 0; i < her.size(); ++i)
        if (her[i]) {
            ++herPixels;
            keptPixels += kept[i] ? 1 : 0;
        }
    ASSERT_GT(herPixels, 0);
    EXPECT_GE(static_cast<double>(keptPixels) / herPixels, 0.85)
        << "the weeping picture covers only part of where she stood";
    const Canvas calmPicture = Drawn(*calm, 100, 220);
    const Canvas weepingPicture = Drawn(*weeping, 100, 220);
    EXPECT_LT(Unlikeness(calmPicture, weepingPicture), 0.2) << "the weeping figure is someone else";
    EXPECT_GT(Unlikeness(calmPicture, weepingPicture), 0.0) << "the weeping figure does not weep";
}

} // namespace ithaca_states_test
