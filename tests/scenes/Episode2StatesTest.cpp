// Episode 2's things are drawn as the story leaves them, played on the real levels with the mouse:
// the ring taken from the bridge's knot is gone from it; nothing lies on the riverside's fire once
// the baked fish is taken, and the fish on the ground is spiced once its close-up spices it; what
// the cyclops leaves of his fish is not the bone his table's search holds; the crow's zone leaves
// with the crow; the loosened hatch stands open on the hold; the jeroboam stands empty on the
// cave's floor; and the stone rolled from the cave's mouth looks the same after the main menu, quit
// and play. Each step keeps a screenshot for a person to look at.
#include "kit/KFile.h"
#include "kit/KImageDecoder.h"
#include "kit/KPicture.h"
#include "scenes/WalkBoard.h"
#include "story/Episode2Levels.h"
#include "tests/scenes/FrameCrop.h"
#include "tests/scenes/Walkthrough.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/PictureLikeness.h"
#include "tools/content/Canvas.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace episode2_states_test {

using scenetest::Walkthrough;
using scenetest::walk::FlagIs;
using scenetest::walk::NoCloseUp;
using scenetest::walk::ZoneOn;
using Game = scenetest::ScriptedGame;
namespace ep2 = Ember::ep2;

struct Box {
    int x, y, w, h;
};

class Episode2States : public scenetest::WalkthroughTest {
protected:
    Episode2States() : WalkthroughTest("kaldoran-states-ep2") {}
};

bool ShownInScene(Game& g, const std::string& name) {
    Ember::CBaseBoard* board = scenetest::walk::BoardOf(g);
    const Ember::CDrawableObject* object = board != nullptr ? board->FindObject(name) : nullptr;
    return object != nullptr && object->IsVisible();
}

scenetest::walk::Check Drawn(const std::string& name, bool shown) {
    return [name, shown](Game& g) { return ShownInScene(g, name) == shown && g.FramesInStep() >= 60; };
}

contentgen::Canvas CropOf(Game& g, Box box) {
    return scenetest::CropFrame(g, box.x, box.y, box.w, box.h);
}

// The items a route before this place gathers, put in the player's bag; the level is entered again
// so that its toolbar holds them.
Walkthrough& Given(Walkthrough& walk, std::vector<std::string> items, const std::string& level) {
    return walk.Expect("arrived", [](Game& g) { return scenetest::walk::Settled(g); })
        .Then({"given",
               [](Game& g) { return scenetest::walk::Settled(g); },
               {},
               [items](Game& g) {
                   for (const std::string& item : items)
                       g.GetCurrentUser()->TakeItem(item, nullptr);
               }})
        .ToMenu()
        .ResumeAt(level);
}

// The pointer rests away from every zone; once the scene has been left alone a while, the box is
// cropped and kept as a picture.
Walkthrough& RestAndGrab(Walkthrough& walk, const std::string& name, Box box,
                         std::shared_ptr<contentgen::Canvas> into, int restFrames = 300) {
    return walk
        .Then({"point-away-" + name,
               [](Game& g) { return scenetest::walk::Settled(g); },
               {},
               [](Game& g) { g.MoveTo(1000, 60); }})
        .Then({"grab-" + name,
               [restFrames](Game& g) { return g.FramesInStep() >= restFrames; },
               {},
               [into, name, box](Game& g) {
                   *into = CropOf(g, box);
                   scenetest::SaveCrop(*into, "ep2-" + name + ".png");
               }});
}

// How many pixels of the crop are the raw fish's blue, which nothing else on the fire is.
int FishBluePixels(const contentgen::Canvas& crop) {
    int n = 0;
    for (uint32_t p : crop.pixels()) {
        const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        if (b > 150 && b > r + 60 && b > g + 20) ++n;
    }
    return n;
}

TEST_F(Episode2States, TheRingTakenFromTheKnotIsGoneFromIt) {
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep2::suspension_bridge);
    Given(walk, {"wedge", "pitcher_with_water"}, ep2::suspension_bridge)
        .Use("wedge", "to_use_wedge", ZoneOn("to_use_pitcher_with_water"))
        .Use("pitcher_with_water", "to_use_pitcher_with_water",
             [](Game& g) {
                 return FlagIs(g, "connection_ring_ep2_falling", "yes") && g.FramesInStep() >= 240;
             })
        .Take("connecting_ring")
        .Expect("knot-holds-no-ring",
                [](Game& g) {
                    return !ShownInScene(g, "rope_knot") && !ShownInScene(g, "ring_cutting") &&
                           ShownInScene(g, "rope_knot_empty") && g.FramesInStep() >= 60;
                })
        .Finish({});
    Play(walk);
}

// The fire lit at the riverside, the fish baked on it and laid down, and the four spices put on it
// in its close-up, which stays open.
Walkthrough& FishSpiced(Walkthrough& walk) {
    walk.NewPlayerAt("Wanderer", ep2::riverside);
    return Given(walk,
                 {"woods_1", "woods_2", "woods_3", "woods_4", "woods_5", "woods_6", "burning_torch_ep2",
                  "raw_fish_1_ep2", "raw_fish_2_ep2", "raw_fish_3_ep2", "salt_ep2", "pepper_ep2",
                  "garlic_part1_ep2", "garlic_part2_ep2", "basil_part1_ep2", "basil_part2_ep2"},
                 ep2::riverside)
        .Use("firewood_ep2", "campfire_riverside", ZoneOn("campfire_riverside_need_fire"))
        .Use("burning_torch_ep2", "campfire_riverside_need_fire", ZoneOn("to_use_raw_fish"))
        .Use("raw_fish_ep2", "to_use_raw_fish", ZoneOn("to_fish_on_fire"))
        .ClickOn("to_fish_on_fire", ZoneOn("to_fish_increase"))
        .OpenCloseUp("to_fish_increase", ep2::riverside_close_up)
        .Use("salt_ep2", "to_use_salt_ep2", [](Game& g) { return FlagIs(g, "salt_ep2_used", "yes"); })
        .Use("pepper_ep2", "to_use_pepper_ep2", [](Game& g) { return FlagIs(g, "pepper_ep2_used", "yes"); })
        .Use("garlic_ep2", "to_use_garlic_ep2", [](Game& g) { return FlagIs(g, "garlic_ep2_used", "yes"); })
        .Use("basil_ep2", "to_use_basil_ep2", [](Game& g) { return FlagIs(g, "basil_ep2_used", "yes"); });
}

TEST_F(Episode2States, NothingLiesOnTheFireOnceTheBakedFishIsTaken) {
    auto fire = std::make_shared<contentgen::Canvas>(1, 1);
    Walkthrough walk;
    FishSpiced(walk).Take("baked_fish_ep2").Expect("fish-taken", NoCloseUp);
    RestAndGrab(walk, "fire-after-the-fish", {330, 478, 140, 72}, fire).Finish([](Game& g) {
        EXPECT_FALSE(ShownInScene(g, "raw_fish_on_fire"));
        EXPECT_FALSE(ShownInScene(g, "baked_fish_on_fire"));
    });
    Play(walk);
    EXPECT_EQ(FishBluePixels(*fire), 0)
        << "a fish is still drawn on the fire (see ep2-fire-after-the-fish.png)";
}

// The fish lies in the scene as its close-up shows it: plain until the spices go on, spiced after,
// and gone once taken.
TEST_F(Episode2States, TheFishSpicedInTheCloseUpLiesSpicedInTheScene) {
    auto ground = std::make_shared<contentgen::Canvas>(1, 1);
    Walkthrough walk;
    FishSpiced(walk).CloseCloseUp().Expect("spiced-in-the-scene", [](Game& g) {
        return ShownInScene(g, "spiced_fish_on_ground") && !ShownInScene(g, "backed_fish_on_ground") &&
               g.FramesInStep() >= 60;
    });
    RestAndGrab(walk, "spiced-fish-on-the-ground", {495, 515, 120, 70}, ground)
        .OpenCloseUp("to_fish_increase", ep2::riverside_close_up)
        .Take("baked_fish_ep2")
        .Expect("fish-taken", NoCloseUp)
        .Expect("none-lies-there",
                [](Game& g) {
                    return !ShownInScene(g, "spiced_fish_on_ground") &&
                           !ShownInScene(g, "backed_fish_on_ground") && g.FramesInStep() >= 60;
                })
        .Finish({});
    Play(walk);
}

// The click sends the crow off; while it is away, the pointer where it sat finds no crow there.
TEST_F(Episode2States, TheCrowsZoneLeavesWithTheCrow) {
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep2::entrance_to_cave)
        .ClickOn("to_bird", [](Game& g) { return !ShownInScene(g, "crow_stay"); })
        .Expect("crow-away", [](Game& g) { return !ShownInScene(g, "crow_stay"); })
        .Then({"over-the-perch", [](Game&) { return true; }, {}, [](Game& g) { g.MoveTo(805, 150); }})
        .Then({"nothing-there",
               [](Game& g) {
                   auto* board = g.Board<Ember::CWalkBoard>();
                   const Ember::CTransfertZone* zone = board != nullptr ? board->GetCurrentZone() : nullptr;
                   const bool away = !ShownInScene(g, "crow_stay");
                   EXPECT_FALSE(away && zone != nullptr && zone->GetName() == "to_bird")
                       << "the crow's zone stays where it sat while it is away";
                   return g.FramesInStep() >= 20 || !away ||
                          (zone != nullptr && zone->GetName() == "to_bird");
               },
               {},
               {}})
        .Finish({});
    Play(walk);
}

TEST_F(Episode2States, TheLoosenedHatchStandsOpenOnTheHold) {
    auto shut = std::make_shared<contentgen::Canvas>(1, 1);
    auto open = std::make_shared<contentgen::Canvas>(1, 1);
    const Box hatch = {610, 300, 110, 80};
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep2::shipwreck);
    RestAndGrab(walk, "hatch-shut", hatch, shut)
        .ClickOn("to_enable_shipwreck_hos", ZoneOn("to_shipwreck_hos"))
        .Expect("drawn-open", [](Game& g) {
            return !ShownInScene(g, "wreck_hatch") && ShownInScene(g, "wreck_hatch_open") &&
                   g.FramesInStep() >= 120;
        });
    RestAndGrab(walk, "hatch-open", hatch, open).Finish({});
    Play(walk);
    // The glint at the hatch alone changes little; the hold's dark under the lid changes much.
    EXPECT_GT(picturetest::Unlikeness(*shut, *open), 0.08)
        << "the hatch looks shut once it leads into the hold (see ep2-hatch-shut.png and ep2-hatch-open.png)";
    // Under the lid laid back, the hold is dark, darker than the hull's planks round it.
    double light = 0;
    for (int y = 30; y < 60; ++y)
        for (int x = 35; x < 75; ++x) {
            const uint32_t p = open->pixels()[static_cast<size_t>(y) * open->width() + x];
            light += (((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)) / 3.0;
        }
    EXPECT_LT(light / (30 * 40), 60.0) << "no dark hold shows under the open hatch (see ep2-hatch-open.png)";
}

// The solid part of a picture of the data tree, drawn into a box of 64 x 40: two pictures of one
// thing at two sizes come out alike.
contentgen::Canvas Outline(const std::string& path) {
    contentgen::Canvas out(64, 40);
    std::ifstream file(kit::GetDataRoot() + "/" + path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    KPicture picture;
    EXPECT_TRUE(kit::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), picture))
        << path;
    int left = picture.width, top = picture.height, right = -1, bottom = -1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if ((picture.pixels[static_cast<size_t>(y) * picture.width + x] >> 24) >= 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < left) return out;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 64; ++x) {
            const int sx = left + x * (right - left + 1) / 64, sy = top + y * (bottom - top + 1) / 40;
            out.set(x, y, picture.pixels[static_cast<size_t>(sy) * picture.width + sx]);
        }
    return out;
}

// What the cyclops leaves of his fish on the table is not drawn as the bone that the table's search,
// played after it, has the player take: a player who took "the bone" would see it lie there still.
TEST_F(Episode2States, TheFishBonesOnTheTableAreNotTheSearchsBone) {
    const contentgen::Canvas left = Outline("images/ep_2/cyclops_cave/fish_finished.png");
    const contentgen::Canvas bone = Outline("images/ep_2/cyclops_table/sheep_bone.png");
    scenetest::SaveCrop(left, "ep2-fish-finished.png");
    scenetest::SaveCrop(bone, "ep2-sheep-bone.png");
    EXPECT_GT(picturetest::Unlikeness(left, bone), 0.25)
        << "the fish's remains look like the bone of the search (see ep2-fish-finished.png and "
           "ep2-sheep-bone.png)";
}

// The jeroboam before the cyclops, as its words say: the bottle drawn where it stands, its foot on the
// cave's floor, and no cork flying from it nor wine foaming out of it.
TEST_F(Episode2States, TheJeroboamStandsEmptyOnTheFloor) {
    auto placed = std::make_shared<contentgen::Canvas>(1, 1);
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep2::cyclops_cave)
        .Expect("in-cave", [](Game& g) { return scenetest::walk::Settled(g); })
        .Then({"jeroboam-placed",
               [](Game& g) { return scenetest::walk::Settled(g); },
               {},
               [](Game& g) {
                   g.GetCurrentUser()->EnableObject(ep2::cyclops_cave, "jeroboam_on_right_place", false, true,
                                                    0.0f, 255.0f);
               }})
        .Expect("shown", Drawn("jeroboam_on_right_place", true));
    RestAndGrab(walk, "jeroboam", {380, 300, 200, 360}, placed).Finish([](Game& g) {
        const Ember::CDrawableObject* jeroboam =
            scenetest::walk::BoardOf(g)->FindObject("jeroboam_on_right_place");
        ASSERT_NE(jeroboam, nullptr);
        // The cave's floor runs from y 555 down to the toolbar.
        const float foot = jeroboam->GetPosition().y + jeroboam->GetCellHeight() / 2.0f;
        EXPECT_GT(foot, 560.0f) << "the jeroboam floats above the cave's floor";
        EXPECT_LT(foot, 680.0f);
    });
    Play(walk);
    // The popping cork's foam and its gold foil are yellow; an empty bottle of green glass has none.
    int yellow = 0;
    for (uint32_t p : placed->pixels()) {
        const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        if (r > 200 && g > 170 && b < 90) ++yellow;
    }
    EXPECT_LT(yellow, 20) << "the jeroboam is drawn full and uncorked (see ep2-jeroboam.png)";
}

// The cave's entrance after the lever: the same picture on the open scene and after the main menu,
// quit and play.
TEST_F(Episode2States, TheOpenedCaveLooksTheSameAfterQuitAndPlay) {
    auto before = std::make_shared<contentgen::Canvas>(1, 1);
    auto after = std::make_shared<contentgen::Canvas>(1, 1);
    const Box mouth = {380, 160, 380, 370};
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep2::entrance_to_cave);
    Given(walk, {"connecting_ring", "knocker_hammer", "lever"}, ep2::entrance_to_cave)
        .Use("connecting_ring", "to_use_connecting_ring", ZoneOn("to_use_knocker_hammer"))
        .Use("knocker_hammer", "to_use_knocker_hammer", ZoneOn("to_reconstructed_knocker_hammer"))
        .ClickOn("to_reconstructed_knocker_hammer", ZoneOn("to_use_lever"))
        .Use("lever", "to_use_lever", ZoneOn("to_cyclops_cave"));
    RestAndGrab(walk, "cave-before", mouth, before, 900).QuitAndContinue();
    RestAndGrab(walk, "cave-after", mouth, after, 900).Finish({});
    Play(walk);
    EXPECT_LT(picturetest::Unlikeness(*before, *after), 0.01)
        << "the cave's mouth is drawn otherwise after quit and play (see ep2-cave-before.png and "
           "ep2-cave-after.png)";
}

} // namespace episode2_states_test
