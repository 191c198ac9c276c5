// A click lands where the player aims it. A place that holds one thing to do answers it over the
// whole of what is drawn of it; what the story asks a player to click or to use an item on is drawn
// where its zone lies and is in sight; a thing to take with an empty middle (a ring, a wreath, a
// hook) is taken by a click in its middle.
#include "tests/tools/EpisodeLookup.h"
#include "tests/tools/GeneratedTree.h"
#include "tools/content/EpisodeArt.h"
#include "tools/content/EpisodeDescription.h"
#include "tools/content/EpisodeScenes.h"
#include "tools/content/EpisodeWriter.h"
#include "tools/content/WayArt.h"

#include "kit/KFile.h"
#include "kit/KImageDecoder.h"
#include "kit/KImageEncoder.h"
#include "story/StoryRules.h"
#include "story/StoryTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace clicks_land_test {

using contentgen::Canvas;
using namespace contentgen::episodes;

// The alpha above which the game's hit test counts a pixel, and from which a pixel reads as drawn.
constexpr uint32_t kHitAlpha = 15;
constexpr uint32_t kDrawnAlpha = 128;

using episodelookup::EpisodeNumber;

const Level* FindLevel(const Episode& episode, const std::string& folder) {
    return episodelookup::LevelAt(episode, "data/levels/ep_" + std::to_string(episode.number) + "/" + folder +
                                               "/" + folder + ".xml");
}

bool On(const std::vector<std::string>& storyOn, const std::string& name) {
    return std::find(storyOn.begin(), storyOn.end(), name) != storyOn.end();
}

// The object's alpha at a screen point, as its first cell draws it; 0 off its box.
uint32_t AlphaAt(const Level& level, const Object& o, int x, int y) {
    if (x < o.box.x || y < o.box.y || x >= o.box.x + o.box.w || y >= o.box.y + o.box.h) return 0;
    const Canvas picture =
        DrawObject(PlacedPicture(o, level.backdrop), o.box.w, o.box.h, std::max(o.cells, 1));
    return picture.at(x - o.box.x, y - o.box.y) >> 24;
}

// The objects drawn when the level starts, or that the story has shown by then, in drawing order.
std::vector<const Object*> Drawn(const Level& level, const std::vector<std::string>& storyOn) {
    std::vector<const Object*> drawn;
    for (const Object& o : level.objects)
        if (o.start == Start::Shown || On(storyOn, o.name)) drawn.push_back(&o);
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const Object* a, const Object* b) { return a->layer < b->layer; });
    return drawn;
}

// The topmost object the mouse finds at the point; scenery lets it through.
const Object* ObjectUnder(const Level& level, const std::vector<std::string>& storyOn, int x, int y) {
    const std::vector<const Object*> drawn = Drawn(level, storyOn);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if (!(*it)->still && AlphaAt(level, **it, x, y) > kHitAlpha) return *it;
    return nullptr;
}

// What the board picks: the first zone on whose rectangle holds the point, or whose object is the one
// the mouse finds there; none over an item lying on the ground.
const Zone* ZoneUnder(const Level& level, const std::vector<std::string>& storyOn, int x, int y) {
    const Object* hovered = ObjectUnder(level, storyOn, x, y);
    if (hovered != nullptr && hovered->item) return nullptr;
    for (const Zone& zone : level.zones) {
        if (!zone.on && !On(storyOn, zone.name)) continue;
        if (!zone.object.empty()) {
            if (hovered != nullptr && hovered->name == zone.object) return &zone;
            continue;
        }
        if (x >= zone.box.x && y >= zone.box.y && x < zone.box.x + zone.box.w && y < zone.box.y + zone.box.h)
            return &zone;
    }
    return nullptr;
}

bool Takes(const Zone& zone, const std::string& item) {
    return std::any_of(zone.accepts.begin(), zone.accepts.end(),
                       [&](const Accept& a) { return a.item == item; });
}

struct Aim {
    int episode;
    const char* level; // the level's folder
    int x, y;
    const char* drawn;                // the thing drawn at the point
    std::vector<std::string> storyOn; // the zones and objects the story has turned on by then
    const char* zone;                 // the zone that answers
    std::vector<std::string> items;   // the items it takes there
};

class ClicksLand : public testing::TestWithParam<Aim> {};

TEST_P(ClicksLand, OnTheDrawnThingItsZoneAnswers) {
    const Aim& aim = GetParam();
    const Level* level = FindLevel(EpisodeNumber(aim.episode), aim.level);
    ASSERT_NE(level, nullptr) << aim.level;
    const auto thing = std::find_if(level->objects.begin(), level->objects.end(),
                                    [&](const Object& o) { return o.name == aim.drawn; });
    ASSERT_NE(thing, level->objects.end()) << aim.drawn;
    EXPECT_GE(AlphaAt(*level, *thing, aim.x, aim.y), kDrawnAlpha)
        << aim.drawn << " is not drawn at " << aim.x << "," << aim.y;
    const Zone* zone = ZoneUnder(*level, aim.storyOn, aim.x, aim.y);
    ASSERT_NE(zone, nullptr) << "no zone answers at " << aim.x << "," << aim.y;
    EXPECT_EQ(zone->name, aim.zone) << "at " << aim.x << "," << aim.y;
    for (const std::string& item : aim.items)
        EXPECT_TRUE(Takes(*zone, item))
            << zone->name << " refuses " << item << " at " << aim.x << "," << aim.y;
}

const std::vector<std::string> kBenchOpen = {"use_hammer_place", "use_ax_place", "use_saw_place",
                                             "use_plane_place",  "hammer_place", "ax_place",
                                             "saw_place",        "plane_place"};
const std::vector<std::string> kTools = {"hammer", "ax", "saw", "plane"};

const std::vector<Aim> kAims = {
    // The tied basket: its lid and its body both untie the lid.
    Aim{1, "ship", 465, 455, "basket_lid", {}, "to_basket_lid", {}},
    Aim{1, "ship", 465, 500, "basket", {}, "to_basket_lid", {}},
    Aim{1, "ship", 440, 520, "basket", {}, "to_basket_lid", {}},
    Aim{1, "ship", 505, 470, "basket", {}, "to_basket_lid", {}},
    // The carpenter's bench takes each tool anywhere on it, off the outlines as well.
    Aim{1, "building_yard", 350, 510, "workbench", kBenchOpen, "use_hammer_place", kTools},
    Aim{1, "building_yard", 200, 505, "workbench", kBenchOpen, "use_hammer_place", kTools},
    Aim{1,
        "building_yard",
        300,
        500,
        "workbench",
        {"use_saw_place", "use_plane_place", "saw_place", "plane_place"},
        "use_saw_place",
        {"saw", "plane"}},
    // The axe by the carpenter's chest opens the chest, where it is taken.
    Aim{1, "troy_day", 230, 528, "axe", {}, "to_chest_increase_dialog_ep1", {}},
    // The right arch leads to the great doors down to its foot; the chests stand clear of it.
    Aim{3, "altar", 960, 300, "way_to_altar_doors", {}, "to_altar_doors", {}},
    Aim{3, "altar", 960, 520, "way_to_altar_doors", {}, "to_altar_doors", {}},
    Aim{3, "altar", 790, 475, "temple_chests", {"to_sickle"}, "to_sickle", {}},
    // The stones go at the drawn foot of the tree.
    Aim{3, "steps_to_temple", 860, 555, "tree", {}, "to_use_stones_ep3", {"stone_ep3"}},
    Aim{3, "steps_to_temple", 860, 400, "tree", {}, "to_use_tree_no_stones", {}},
    // The jug stands under the press's spout, drawn where its zone lies.
    Aim{6,
        "distillery_inside",
        800,
        512,
        "press_spout",
        {"use_wine_jug_ep6"},
        "use_wine_jug_ep6",
        {"wine_jug_ep6"}},
    // The heavy barrel rolls at a click on it.
    Aim{6, "distillery", 209, 582, "barrel", {}, "barrel_ep6_zone", {}}};

INSTANTIATE_TEST_SUITE_P(Places, ClicksLand, testing::ValuesIn(kAims));

// Each aimed place at its start, the story's turned-on things drawn in, each aim a cross in the
// colour of its answer (green: the expected zone, red: another or none), for a person to look at:
// content_clicks_ep<N>_<level>.png in the build folder.
TEST(ClicksLandInSight, AimedPlacesForReview) {
    std::vector<std::pair<int, std::string>> places;
    for (const Aim& aim : kAims)
        if (std::find(places.begin(), places.end(), std::pair{aim.episode, std::string(aim.level)}) ==
            places.end())
            places.push_back({aim.episode, aim.level});
    for (const auto& [episode, folder] : places) {
        const Level* level = FindLevel(EpisodeNumber(episode), folder);
        ASSERT_NE(level, nullptr);
        std::vector<std::string> storyOn;
        for (const Aim& aim : kAims)
            if (aim.episode == episode && aim.level == folder)
                storyOn.insert(storyOn.end(), aim.storyOn.begin(), aim.storyOn.end());
        Canvas scene = DrawBackdrop(level->backdrop, 1024, 768);
        for (const Object* o : Drawn(*level, storyOn)) {
            const Canvas picture =
                DrawObject(PlacedPicture(*o, level->backdrop), o->box.w, o->box.h, std::max(o->cells, 1));
            for (int y = 0; y < o->box.h; ++y)
                for (int x = 0; x < o->box.w; ++x)
                    scene.Blend(o->box.x + x, o->box.y + y, picture.at(x, y));
        }
        for (const Aim& aim : kAims) {
            if (aim.episode != episode || aim.level != folder) continue;
            const Zone* zone = ZoneUnder(*level, aim.storyOn, aim.x, aim.y);
            const uint32_t colour = zone != nullptr && zone->name == aim.zone ? contentgen::Rgb(40, 230, 60)
                                                                              : contentgen::Rgb(240, 30, 30);
            scene.DrawLine({aim.x - 8.0, aim.y - 8.0}, {aim.x + 8.0, aim.y + 8.0}, 3, colour);
            scene.DrawLine({aim.x - 8.0, aim.y + 8.0}, {aim.x + 8.0, aim.y - 8.0}, 3, colour);
        }
        std::string png;
        ASSERT_TRUE(kit::EncodePng(scene.ToPicture(), false, png));
        EXPECT_TRUE(kit::WriteFileAtomic(std::string(KALDORAN_BUILD_DIR) + "/content_clicks_ep" +
                                             std::to_string(episode) + "_" + folder + ".png",
                                         png, 0644));
    }
}

// The axe drawn by the carpenter's chest before Troy is the one the chest holds: wherever it is drawn,
// a click opens the chest's close-up, where it is taken.
TEST(ClicksLandInSight, TheAxeByTheCarpentersChestOpensTheChest) {
    const Level* troy = FindLevel(EpisodeNumber(1), "troy_day");
    ASSERT_NE(troy, nullptr);
    const auto axe = std::find_if(troy->objects.begin(), troy->objects.end(),
                                  [](const Object& o) { return o.name == "axe"; });
    ASSERT_NE(axe, troy->objects.end());
    const Canvas picture = DrawObject(PlacedPicture(*axe, troy->backdrop), axe->box.w, axe->box.h, 1);
    int drawn = 0, elsewhere = 0;
    for (int y = 0; y < axe->box.h; ++y)
        for (int x = 0; x < axe->box.w; ++x) {
            if ((picture.at(x, y) >> 24) < kDrawnAlpha) continue;
            ++drawn;
            const int px = axe->box.x + x, py = axe->box.y + y;
            // Nothing of the scene is taken there, so the first zone on the point answers.
            const auto zone = std::find_if(troy->zones.begin(), troy->zones.end(), [&](const Zone& z) {
                return z.on && px >= z.box.x && py >= z.box.y && px < z.box.x + z.box.w &&
                       py < z.box.y + z.box.h;
            });
            if (zone == troy->zones.end() || zone->name != "to_chest_increase_dialog_ep1") ++elsewhere;
        }
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(elsewhere, 0) << "of " << drawn << " drawn points of the axe, " << elsewhere
                            << " do not open the chest";
}

// The plan on the distillery's wall is read before the roof is mended: the smoke leaves it in sight.
TEST(ClicksLandInSight, ThePlanOnTheDistilleryWallIsInSightUnderTheSmoke) {
    const Level* inside = FindLevel(EpisodeNumber(6), "distillery_inside");
    ASSERT_NE(inside, nullptr);
    EXPECT_GE(VisibleShare(*inside, "distillery_plan"), 0.7);
}

// The barrel goes back and forth between two spots, the one it is drawn at and the flat stone where
// it must stand; each of the story's moves of it ends on one of them.
TEST(ClicksLandInSight, TheBarrelMovesBetweenItsDrawnPlaceAndTheMarkedStone) {
    const Level* yard = FindLevel(EpisodeNumber(6), "distillery");
    ASSERT_NE(yard, nullptr);
    const Object *barrel = nullptr, *stone = nullptr;
    for (const Object& o : yard->objects) {
        if (o.name == "barrel") barrel = &o;
        if (o.name == "barrel_stone") stone = &o;
    }
    ASSERT_NE(barrel, nullptr);
    ASSERT_NE(stone, nullptr) << "nothing marks where the barrel must stand";
    std::vector<std::pair<float, float>> targets;
    std::function<void(const Ember::StoryAction&)> collect = [&](const Ember::StoryAction& step) {
        if (step.kind == Ember::StoryAction::Kind::Move && step.name == "barrel")
            targets.push_back({step.x, step.y});
        for (const Ember::StoryAction& inner : step.then)
            collect(inner);
    };
    for (const Ember::StoryBlock& block : Ember::ClickZoneTable())
        if (block.episode == "ep_6")
            for (const Ember::StoryRow& row : block.rows)
                for (const Ember::StoryAction& step : row.actions)
                    collect(step);
    ASSERT_EQ(targets.size(), 2u);
    const float drawnX = barrel->box.x + barrel->box.w / 2.0f, drawnY = barrel->box.y + barrel->box.h / 2.0f;
    int atDrawn = 0, onStone = 0;
    for (const auto& [x, y] : targets) {
        atDrawn += x == drawnX && y == drawnY;
        // The moved barrel's foot stands on the stone.
        const float foot = y + barrel->box.h / 2.0f;
        onStone += x > stone->box.x && x < stone->box.x + stone->box.w && foot > stone->box.y &&
                   foot < stone->box.y + stone->box.h;
    }
    EXPECT_EQ(atDrawn, 1) << "the barrel does not come back to where it is drawn";
    EXPECT_EQ(onStone, 1) << "the barrel is not rolled onto the marked stone";
}

bool Decode(const std::string& file, KPicture& picture) {
    const std::string bytes = contenttest::Read(file);
    return kit::DecodeImage(file, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), picture);
}

uint32_t Alpha(const KPicture& picture, int x, int y) {
    return picture.pixels[static_cast<size_t>(y) * picture.width + x] >> 24;
}

// Whether the picture the game hit-tests for a thing (its "_colide" companion when the tree has one,
// else its own picture) holds the middle of what its own picture draws, the point a player aims at.
bool HitAtDrawnMiddle(const std::string& picturePath, std::string& why) {
    const contenttest::GeneratedTree& tree = contenttest::Tree();
    const std::string stem = picturePath.substr(0, picturePath.size() - 4);
    const bool companion = std::binary_search(tree.files.begin(), tree.files.end(), stem + "_colide.png");
    KPicture drawn, hit;
    if (!Decode(tree.Full(picturePath), drawn) ||
        !Decode(tree.Full(companion ? stem + "_colide.png" : picturePath), hit)) {
        why = "cannot read its pictures";
        return false;
    }
    int left = drawn.width, right = -1, top = drawn.height, bottom = -1;
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x)
            if (Alpha(drawn, x, y) > kHitAlpha) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0 || hit.width != drawn.width || hit.height != drawn.height) {
        why = "draws nothing, or its hit picture is not its size";
        return false;
    }
    const int x = (left + right) / 2, y = (top + bottom) / 2;
    why = "alpha " + std::to_string(Alpha(hit, x, y)) + " at " + std::to_string(x) + "," + std::to_string(y) +
          (companion ? " of its hit picture" : "");
    return Alpha(hit, x, y) > kHitAlpha;
}

bool Listed(const Level& level, const std::string& name) {
    return std::any_of(level.lines.begin(), level.lines.end(), [&](const HOLine& line) {
        return std::count(line.parts.begin(), line.parts.end(), name) != 0 ||
               std::count(line.useObjects.begin(), line.useObjects.end(), name) != 0;
    });
}

// Every listed thing of a search and every item on the ground is taken by a click at the middle of
// what is drawn of it, the ring-shaped and thin ones (a wreath, a seal ring, a garland, a hook) as well.
TEST(ClicksLandInSight, EveryThingToTakeAnswersAClickAtItsMiddle) {
    ASSERT_TRUE(contenttest::Tree().ok) << contenttest::Tree().error;
    std::vector<std::string> misses;
    int checked = 0;
    for (const Episode* episode : Episodes())
        for (const Level& level : episode->levels)
            for (const Object& o : level.objects) {
                const bool taken = o.item || (level.kind == LevelKind::HiddenObject && Listed(level, o.name));
                if (!taken || std::max(o.cells, 1) != 1 || o.box.w <= 0 || o.box.h <= 0) continue;
                ++checked;
                const std::string path = PictureFolder(*episode, level) +
                                         (o.name.front() == '_' || o.name.back() == '_' ? "apart/" : "") +
                                         o.name + ".png";
                std::string why;
                if (!HitAtDrawnMiddle(path, why)) misses.push_back(level.path + " " + o.name + ": " + why);
            }
    EXPECT_GT(checked, 100);
    EXPECT_TRUE(misses.empty()) << testing::PrintToString(misses);
}

} // namespace clicks_land_test
