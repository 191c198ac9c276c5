// Episode 1's scenes draw each thing as the player's last action left it, and agree with their
// close-ups: the spoon taken in the carpenter's yard leaves nothing of itself under a light; the
// camp's woodpile is split and then gone with the firewood taken from under the canopy; the
// carpenter's chest by the road stands shut while its lock holds, whatever is taken from beside
// it, and open once its lid is lifted; Agamemnon's crates stand where their close-up shows them,
// each drawn open once prised, the nails' one too after the nails are taken. Played on the
// generated levels with the walkthrough's verbs; the frames of the pictures checked are kept.
#include "kit/KPicture.h"
#include "story/Episode1Levels.h"
#include "tests/scenes/Walkthrough.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace episode1_states_test {

using scenetest::Walkthrough;
using scenetest::walk::FlagIs;
using scenetest::walk::NoCloseUp;
using Game = scenetest::ScriptedGame;
namespace ep1 = Ember::ep1;

const std::string kTroyChest = "data/levels/ep_1/troy_day/increase_dialog/increase_dialog.xml";

class Episode1States : public scenetest::WalkthroughTest {
protected:
    Episode1States() : WalkthroughTest("kaldoran-states-ep1") {}
};

const Ember::CDrawableObject* SceneObject(Game& g, const std::string& name) {
    Ember::CBaseBoard* board = scenetest::walk::BoardOf(g);
    return board != nullptr ? board->FindObject(name) : nullptr;
}

bool ShownInScene(Game& g, const std::string& name) {
    const Ember::CDrawableObject* object = SceneObject(g, name);
    return object != nullptr && object->IsVisible();
}

bool ShownInCloseUp(Game& g, const std::string& name) {
    const auto* scene = dynamic_cast<const Ember::CloseUpScene*>(scenetest::walk::CloseUpOf(g));
    const Ember::CDrawableObject* object = scene != nullptr ? scene->FindObject(name) : nullptr;
    return object != nullptr && object->IsVisible();
}

// The scene draws each of `shown` and none of `hidden`, once fades are over.
scenetest::walk::Check Drawn(std::vector<std::string> shown, std::vector<std::string> hidden = {}) {
    return [shown, hidden](Game& g) {
        for (const std::string& name : shown)
            if (!ShownInScene(g, name)) return false;
        for (const std::string& name : hidden)
            if (ShownInScene(g, name)) return false;
        return g.FramesInStep() >= 30;
    };
}

// Says in the log what a check that waits in vain waited for.
scenetest::walk::Check Noting(std::string what, scenetest::walk::Check check) {
    return [what, check](Game& g) {
        const bool holds = check(g);
        if (!holds && g.FramesInStep() == 2000) std::printf("still waiting: %s\n", what.c_str());
        return holds;
    };
}

// A rectangle of the frame, for pictures compared before and after.
struct Crop {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<uint32_t> pixels;
};

Crop Grab(Game& g, int x, int y, int w, int h) {
    Crop crop{x, y, w, h, {}};
    KPicture frame;
    if (!g.ReadFrame(frame)) return crop;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            crop.pixels.push_back(frame.pixels[static_cast<size_t>(y + row) * frame.width + x + col]);
    return crop;
}

void SaveCrop(const Crop& crop, const std::string& name) {
    KPicture picture;
    picture.width = crop.w;
    picture.height = crop.h;
    for (uint32_t p : crop.pixels)
        picture.pixels.push_back(p | 0xFF000000u);
    std::ofstream(testsupport::RunOutputPath(name), std::ios::binary)
        << testsupport::PngBytes(picture, false);
}

// The largest difference of one colour channel between two crops of one place.
int MostUnlike(const Crop& a, const Crop& b) {
    int most = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        for (int shift : {0, 8, 16})
            most = std::max(most, std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) -
                                           static_cast<int>((b.pixels[i] >> shift) & 0xFF)));
    return most;
}

// The spoon of the yard, taken, then each zone of the yard hovered in turn: the place where the
// spoon lay looks the same under every light as with the pointer away from all of them.
TEST_F(Episode1States, TheTakenSpoonLeavesNothingOfItselfUnderALight) {
    auto spoon = std::make_shared<Crop>();
    auto bare = std::make_shared<Crop>();
    auto lit = std::make_shared<std::vector<std::pair<std::string, Crop>>>();
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep1::building_yard)
        .Expect("spoon-lying", Drawn({"spoon_ep1"}))
        .Then({"spoon-place",
               [](Game& g) { return scenetest::walk::Settled(g); },
               {},
               [spoon](Game& g) {
                   const Ember::CDrawableObject* object = SceneObject(g, "spoon_ep1");
                   const Ember::Rect r = object->GetBounds();
                   *spoon = Crop{r.x, r.y, r.width, r.height, {}};
               }})
        .Take("spoon_ep1")
        .Expect("spoon-gone", Drawn({}, {"spoon_ep1"}))
        .Then({"point-away",
               [](Game& g) { return scenetest::walk::Settled(g); },
               {},
               [](Game& g) { g.MoveTo(1000, 60); }})
        .Then({"grab-bare",
               [](Game& g) { return g.FramesInStep() >= 120; },
               {},
               [spoon, bare](Game& g) {
                   *bare = Grab(g, spoon->x, spoon->y, spoon->w, spoon->h);
                   SaveCrop(*bare, "spoon-place-bare.png");
               }});
    for (const char* zone : {"to_chest", "soup_pot_text", "to_woodworker", "to_woodworker_show_roll",
                             "horse_frame_text", "to_greeks_camp"}) {
        const std::string name = zone;
        walk.Then({"hover-" + name,
                   [](Game& g) { return g.FramesInStep() >= 10; },
                   {},
                   [name](Game& g) {
                       int x = 0, y = 0;
                       if (scenetest::walk::PointOf(g, name, x, y)) g.MoveTo(x, y);
                   }})
            .Then({"lit-" + name,
                   [](Game& g) { return g.FramesInStep() >= 120; },
                   {},
                   [spoon, lit, name](Game& g) {
                       lit->push_back({name, Grab(g, spoon->x, spoon->y, spoon->w, spoon->h)});
                       SaveCrop(lit->back().second, "spoon-place-lit-" + name + ".png");
                   }});
    }
    walk.Finish({});
    Play(walk);
    ASSERT_EQ(lit->size(), 6u);
    for (const auto& [zone, crop] : *lit)
        EXPECT_LE(MostUnlike(*bare, crop), 8)
            << "the light of " << zone << " draws over the place the spoon left";
}

// A step that puts the items in the player's bag, as the ways before would have.
scenetest::Step Given(std::vector<std::string> items) {
    return {"given",
            [](Game& g) { return scenetest::walk::Settled(g); },
            {},
            [items](Game& g) {
                for (const std::string& item : items)
                    g.GetCurrentUser()->TakeItem(item, nullptr);
            }};
}

// The logs under the canopy split with the axe, then the firewood taken: the camp's woodpile is
// split with them, then gone with it.
TEST_F(Episode1States, TheCampsWoodpileIsSplitThenGoneWithTheFirewood) {
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep1::greeks_camp)
        .Then(Given({"ax"}))
        .Expect("logs-whole", Drawn({"woodpile"}, {"woodpile_split"}))
        .OpenCloseUp("canopy_increase_dialog", ep1::canopy_increase_dialog)
        .Use("ax", "to_use_ax_on_woods",
             [](Game& g) { return ShownInCloseUp(g, "firewood") && g.FramesInStep() >= 400; })
        .Expect("logs-split", Noting("the split woodpile", Drawn({"woodpile_split"}, {"woodpile"})))
        .Take("firewood")
        .Expect("logs-taken", Noting("no woodpile", Drawn({}, {"woodpile", "woodpile_split"})))
        .Finish({});
    Play(walk);
}

// The axe and the oiler beside the carpenter's chest taken while its lock holds, then the lock
// solved by its skip, then the lid lifted: the scene draws the chest shut, as the close-up does,
// until the lid is lifted, and open from then on.
TEST_F(Episode1States, TheCarpentersChestOpensWithItsLidNotWithWhatLiesBesideIt) {
    auto agree = [](const char* lid, bool open) {
        return Noting(std::string("the chest drawn ") + (open ? "open" : "shut") + " with " + lid,
                      [lid, open](Game& g) {
                          return ShownInCloseUp(g, lid) && ShownInScene(g, "carpenters_chest_open") == open &&
                                 ShownInScene(g, "carpenters_chest") == !open && g.FramesInStep() >= 30;
                      });
    };
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep1::troy_day)
        .Then({"leave-given",
               [](Game& g) { return scenetest::walk::Settled(g); },
               {},
               [](Game& g) {
                   g.GetCurrentUser()->SetFlag("chest_ep_1_was_found", "yes");
                   g.GetCurrentUser()->SetFlag("chest_ep_1_can_be_opened", "yes");
               }})
        .OpenCloseUp("to_chest_increase_dialog_ep1", kTroyChest)
        .Take("ax")
        .Take("oiler_ep1")
        .Expect("shut-while-locked", agree("chest_lid_closed", false))
        .Skip([](Game& g) { return FlagIs(g, "chest_ep_1_was_opened", "yes") && g.FramesInStep() >= 120; })
        .Expect("shut-while-the-lid-is-down", agree("chest_lid_half_closed", false))
        .ClickOn("chest_lid_half_closed", [](Game& g) { return !ShownInCloseUp(g, "chest_lid_half_closed"); })
        .Expect("open-with-its-lid", agree("chest_lid_opened", true))
        .Take("incense")
        .Expect("left-open",
                [](Game& g) {
                    return NoCloseUp(g) && ShownInScene(g, "carpenters_chest_open") &&
                           !ShownInScene(g, "carpenters_chest");
                })
        .Finish({});
    Play(walk);
}

// The x of the middle of the named object of the scene, or of the open close-up.
int MiddleX(const Ember::CDrawableObject* object) {
    if (object == nullptr) return -1;
    const Ember::Rect r = object->GetBounds();
    return r.x + r.width / 2;
}

// Agamemnon's three crates prised with the chisel and the nails taken: on the deck they stand in
// the order the close-up shows them, each drawn open, the nails' one too once emptied.
TEST_F(Episode1States, AgamemnonsCratesStayOpenWhereTheCloseUpShowsThem) {
    auto closeUpOrder = std::make_shared<std::vector<int>>();
    auto deckOrder = std::make_shared<std::vector<int>>();
    Walkthrough walk;
    walk.NewPlayerAt("Wanderer", ep1::agamemnon_ship)
        .Then(Given({"chisel_ep1"}))
        .ClickOn("to_open_boxes", scenetest::walk::ZoneOn("to_boxes_increase"))
        .OpenCloseUp("to_boxes_increase", ep1::boxes_increase_dialog)
        .Then({"close-up-order",
               [](Game& g) { return scenetest::walk::Settled(g); },
               {},
               [closeUpOrder](Game& g) {
                   const auto* scene =
                       dynamic_cast<const Ember::CloseUpScene*>(scenetest::walk::CloseUpOf(g));
                   for (const char* content : {"feathers", "crockery", "box_nail_1_ep1"})
                       closeUpOrder->push_back(scene != nullptr ? MiddleX(scene->FindObject(content)) : -1);
               }})
        .Use("chisel_ep1", "to_boxes_lid_1_ep1", FlagIs("boxes_ep1_opened_count", "1"))
        .Use("chisel_ep1", "to_boxes_lid_2_ep1", FlagIs("boxes_ep1_opened_count", "2"))
        .Use("chisel_ep1", "to_boxes_lid_3_ep1",
             [](Game& g) { return scenetest::walk::Gone(g, "chisel_ep1") && g.FramesInStep() >= 200; })
        .Expect("all-open", Drawn({"box_02_open", "box_01_open", "nails_box_open"}))
        .Take("box_nail_1_ep1")
        .Expect("nails-taken", Noting("the emptied crate",
                                      [](Game& g) {
                                          return NoCloseUp(g) &&
                                                 Drawn({"box_02_open", "box_01_open", "nails_box_emptied"},
                                                       {"nails_box_open"})(g) &&
                                                 g.FramesInStep() >= 120;
                                      }))
        .Finish([deckOrder](Game& g) {
            for (const char* crate : {"box_02_open", "box_01_open", "nails_box_emptied"})
                deckOrder->push_back(MiddleX(SceneObject(g, crate)));
        });
    Play(walk);
    ASSERT_EQ(closeUpOrder->size(), 3u);
    ASSERT_EQ(deckOrder->size(), 3u);
    // The feathers', the crockery's and the nails' crates, left to right in both.
    EXPECT_LT((*closeUpOrder)[0], (*closeUpOrder)[1]);
    EXPECT_LT((*closeUpOrder)[1], (*closeUpOrder)[2]);
    EXPECT_LT((*deckOrder)[0], (*deckOrder)[1])
        << "the feathers' crate stands right of the crockery's on deck";
    EXPECT_LT((*deckOrder)[1], (*deckOrder)[2]) << "the crockery's crate stands right of the nails' on deck";
}

} // namespace episode1_states_test
