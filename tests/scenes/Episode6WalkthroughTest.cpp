// Episode 6 played from its opening to its closing cut scene and the menu, as a player plays it: the
// sacking and the gaff, the burning roof pulled down and smothered, the sickle from the grapes, the
// grass cut and bundled, the barrel moved and the roof mended, the three parts of the cooling coil,
// the wine jug, the bellows, the lever and the press, the distillery's pipes skipped, the juice, the
// water god, the axe put together and the tree felled, the spear, the waterfall opened, the candle
// lit at the stove, the fish, the six symbols, the triangles skipped and the shell. Every close-up,
// hidden-object scene and minigame on the way is seen; the puzzles are passed by their skip
// buttons. The hint is pressed where a player would wonder what next, and must point at the step
// the route takes. The player quits once in the middle and goes on. Afterwards the profile is read.
#include "story/Episode6Levels.h"
#include "story/Episode7Levels.h"
#include "tests/scenes/EpisodeRoutes.h"

namespace {

using scenetest::Walkthrough;
using scenetest::walk::FlagIs;
using scenetest::walk::FoundAndBack;
using scenetest::walk::Gone;
using scenetest::walk::Holds;
using scenetest::walk::InCutScene;
using scenetest::walk::NoCloseUp;
using scenetest::walk::ZoneOn;
using Game = scenetest::ScriptedGame;
namespace ep6 = Ember::ep6;
namespace ep7 = Ember::ep7;

const std::string kStartCutScene = "data/levels/ep_6/start_cut_scene/start_cut_scene.xml";
const std::string kBasketsCloseUp =
    "data/levels/ep_6/distillery/behind_baskets_increase_dialog/behind_baskets_increase_dialog.xml";
const std::string kBasketCloseUp =
    "data/levels/ep_6/vineyard/basket_increase_dialog/basket_increase_dialog.xml";
const std::string kRefrigerantScene = "data/levels/ep_6/distillery_hiden/distillery_hiden_refrigerant.xml";
const std::string kFishScene = "data/levels/ep_6/distillery_hiden/distillery_hiden_fish.xml";

// The scene object is drawn.
bool Shows(Game& g, const char* name) {
    const Ember::CDrawableObject* object = g.Board<Ember::CBaseBoard>()->FindObject(name);
    return object != nullptr && object->IsVisible();
}

// The scene object is drawn whole, done fading in.
bool Settled(Game& g, const char* name) {
    const Ember::CDrawableObject* object = g.Board<Ember::CBaseBoard>()->FindObject(name);
    return object != nullptr && object->IsVisible() && !object->IsFadingIn() && object->GetAlpha() >= 1.0f;
}

// The story's one-shot picture has played and gone; the board takes clicks again.
bool Played(Game& g, const char* once) {
    return !Shows(g, once) && g.FramesInStep() >= 30;
}

class Episode6Walkthrough : public scenetest::EpisodeWalkthroughTest {
protected:
    Episode6Walkthrough() : EpisodeWalkthroughTest("kaldoran-walkthrough-ep6") {}
};

// A new player made on the menu, then the saved game resumed at the episode's opening.
void StartAtTheOpening(Walkthrough& walk) {
    walk.NewPlayerAt("Ada", kStartCutScene).CutScene(ep6::eucalyptus_grove);
}

// The sacking by the baskets and the gaff inside; the burning roof pulled down and smothered.
void TheFire(Walkthrough& walk) {
    walk.Hint("take_sacking_ep6")
        .GoBy("to_distillery", ep6::distillery)
        .Take("sacking_ep6")
        .GoBy("to_distillery_inside", ep6::distillery_inside)
        .Take("gaff_ep6")
        .GoBy("to_distillery", ep6::distillery)
        .Use("gaff_ep6", "to_use_gaff_ep6",
             [](Game& g) { return FlagIs(g, "burning_roof_ep6_on_ground", "yes") && Played(g, "use_gaff"); })
        .Use("sacking_ep6", "to_use_sacking_ep6", InCutScene)
        .CutScene(ep6::distillery);
}

// The sickle from the heap of grapes and the rope from the basket; the grass cut and bundled; the
// barrel moved under the roof and the roof thatched.
void TheRoof(Walkthrough& walk) {
    walk.GoBy("to_vineyard", ep6::vineyard)
        .Take("wine_jug_ep6")
        .Hint("to_vineyard_sickle")
        .GoBy("to_vineyard_sickle", ep6::vineyard_hidden_sickle)
        .FindList()
        .Expect("sickle-found", FoundAndBack("sickle_ep6", ep6::vineyard))
        .OpenCloseUp("to_basket_increase", kBasketCloseUp)
        .Take("rope_ep6")
        .Take("flower_ep6")
        .Take("head_of_axe_ep6")
        .Expect("basket-emptied", NoCloseUp)
        .GoBy("to_distillery", ep6::distillery)
        .GoBy("to_eucalyptus_grove", ep6::eucalyptus_grove)
        // The player looks at the cut grass lying before tying it: it falls a while after the sickle.
        .Use("sickle_ep6", "to_use_sickle_ep6",
             [](Game& g) {
                 return ZoneOn("to_use_rope_ep6")(g) && Played(g, "use_sickle") &&
                        Settled(g, "dry_grass_on_ground") && !Shows(g, "dry_grass");
             })
        .Use("rope_ep6", "to_use_rope_ep6",
             [](Game& g) { return Shows(g, "pack_of_dry_grass_ep6") && g.FramesInStep() >= 60; })
        .Take("pack_of_dry_grass_ep6")
        .Take("bellows_ep6")
        .GoBy("to_distillery", ep6::distillery)
        .Hint("barrel_ep6_zone")
        .ClickOn("barrel_ep6_zone",
                 [](Game& g) { return FlagIs(g, "barrel_ep6_moved", "yes") && g.FramesInStep() >= 120; })
        .Use("pack_of_dry_grass_ep6", "to_use_pack_of_dry_grass_ep6", InCutScene)
        .CutScene(ep6::distillery);
}

// With the barrel moved under the roof, the hint leads inside by moving it back off the door (the
// route goes in over it): the barrel's zone is the hint's way in.
const std::vector<std::string> kBarrelBackWayIn = {"barrel_ep6_zone"};

// The first part of the coil from the shelves; the jug and the bellows; the lever and the other two
// parts from behind the baskets and the casks, where the axe is put together; the press; the coil
// starts the distillery, skipped; the juice distilled.
void TheStill(Walkthrough& walk) {
    walk.GoBy("to_distillery_inside_barrel", ep6::distillery_inside, kBarrelBackWayIn)
        .Hint("to_distillery_ho_refrigerant")
        .GoBy("to_distillery_ho_refrigerant", kRefrigerantScene)
        .FindList()
        .Expect("coil-part-found", FoundAndBack("refrigerant_part1_ep6", ep6::distillery_inside))
        .Use("wine_jug_ep6", "use_wine_jug_ep6", FlagIs("juice_jug_ep6_on_right_place", "yes"))
        .Use("bellows_ep6", "use_bellows_ep6",
             [](Game& g) { return ZoneOn("use_candle_ep6")(g) && Played(g, "use_bellows"); })
        .GoBy("to_distillery", ep6::distillery)
        .OpenCloseUp("to_baskets_increase", kBasketsCloseUp)
        .Take("lever_for_press_ep6")
        .Take("refrigerant_part2_ep6")
        .Take("feather_ep6")
        .Expect("baskets-emptied", NoCloseUp)
        .OpenCloseUp("to_barrel_increase", ep6::barrel_close_up)
        .Take("refrigerant_part3_ep6")
        .Use("head_of_axe_ep6", "use_head_of_axe_ep6", [](Game& g) { return Gone(g, "head_of_axe_ep6"); })
        .Take("ax_ep6")
        .Expect("casks-emptied", NoCloseUp)
        .GoBy("to_distillery_inside_barrel", ep6::distillery_inside, kBarrelBackWayIn)
        .Use("lever_for_press_ep6", "use_lever_for_press_ep6", ZoneOn("use_press_with_lever"))
        .Hint("use_press_with_lever")
        .ClickOn("use_press_with_lever",
                 [](Game& g) { return !ZoneOn("use_press_with_lever")(g) && g.FramesInStep() >= 180; })
        .Take("juice_jug_ep6")
        .Use("refrigerant_ep6", "use_juice_jug_ep6",
             [](Game& g) { return g.OnLevel(ep6::distillery_mini_game.c_str()); })
        .Skip([](Game& g) { return g.OnLevel(ep6::distillery_inside.c_str()); })
        .Use("juice_jug_ep6", "use_juice_jug_ep6", InCutScene)
        .CutScene(ep6::distillery_inside);
}

// The water god called at the waterfall; the tree felled and fixed with the spear at the riverside.
void TheGodAndTheTree(Walkthrough& walk) {
    walk.GoBy("to_distillery", ep6::distillery)
        .GoBy("to_vineyard", ep6::vineyard)
        .GoBy("to_waterfall", ep6::waterfall)
        .Hint("to_talk_with_god")
        .ClickOn("to_talk_with_god",
                 [](Game& g) { return ZoneOn("to_talk_with_god_2")(g) && ZoneOn("to_frog")(g); })
        .ClickOn("to_frog", [](Game& g) { return g.FramesInStep() >= 60; })
        .Take("rump_ep6")
        .GoBy("to_vineyard", ep6::vineyard)
        .GoBy("to_riverside", ep6::riverside)
        .Use("ax_ep6", "to_use_ax_ep6",
             [](Game& g) { return ZoneOn("to_use_spear_ep6")(g) && Played(g, "use_axe"); })
        .Take("spear_ep6")
        .Take("shell_ep6")
        .Use("spear_ep6", "to_use_spear_ep6", [](Game& g) {
            return FlagIs(g, "need_disable_waterfall_ep_6", "yes") && Played(g, "use_spear");
        });
}

// Behind the waterfall: the candle from the shrine lit at the stove, the fish, the six symbols, the
// triangles skipped, and the shell that closes the episode.
void TheHidingPlace(Walkthrough& walk) {
    walk.GoBy("to_vineyard", ep6::vineyard)
        .Hint("move_to_water_good_ep6")
        .GoBy("to_waterfall", ep6::waterfall)
        .Expect("waterfall-opened", ZoneOn("to_hidding_place"))
        .GoBy("to_vineyard", ep6::vineyard)
        .Hint("to_vineyard_candle")
        .GoBy("to_vineyard_candle", ep6::vineyard_hidden_candle)
        .FindList()
        .Expect("candle-found", FoundAndBack("candle_ep6", ep6::vineyard))
        .GoBy("to_distillery", ep6::distillery)
        .GoBy("to_distillery_inside_barrel", ep6::distillery_inside, kBarrelBackWayIn)
        .Use("candle_ep6", "use_candle_ep6", [](Game& g) { return Holds(g, "candle_burning_ep6"); })
        .GoBy("to_distillery_ho_fish", kFishScene)
        .FindList()
        .Expect("fish-found", FoundAndBack("fish_ep6", ep6::distillery_inside))
        .GoBy("to_distillery", ep6::distillery)
        .GoBy("to_vineyard", ep6::vineyard)
        .GoBy("to_waterfall", ep6::waterfall)
        .GoBy("to_hidding_place", ep6::hidding_place)
        .Hint("to_use_symbols_ep6");
    static const char* const counts[5] = {"1", "2", "3", "4", "5"};
    int placed = 0;
    for (const char* item : {"flower_ep6", "candle_burning_ep6", "rump_ep6", "feather_ep6", "shell_ep6"})
        walk.Use(item, "to_use_symbols_ep6", FlagIs("symbols_ep6_on_right_places", counts[placed++]));
    walk.Use("fish_ep6", "to_use_symbols_ep6",
             [](Game& g) { return g.OnLevel(ep6::triangles_minigame.c_str()); })
        .Skip([](Game& g) {
            return g.OnLevel(ep6::hidding_place.c_str()) &&
                   FlagIs(g, "need_open_doors_hidden_place_ep6", "yes") && g.FramesInStep() >= 420;
        })
        .Take("cockleshell_ep6")
        .Expect("shell-found", InCutScene)
        // The closing scene leads on through the seventh episode's opening to Ithaca's coast.
        .CutScene(ep7::itaka_coast);
}

} // namespace

namespace scenetest::episodes {

void Episode6(Walkthrough& walk) {
    TheFire(walk);
    TheRoof(walk);
    TheStill(walk);
    TheGodAndTheTree(walk);
    walk.QuitAndContinue();
    TheHidingPlace(walk);
}

void ExpectAfterEpisode6(const walk::ProfileSeen& seen) {
    // The shell went with the player into the next episode, whose opening takes it.
    EXPECT_EQ(seen.items, std::vector<std::string>{});
    for (const char* flag : {"burning_roof_ep6_on_ground", "fire_not_burning_ep6", "roof_ep6_was_repaired",
                             "barrel_ep6_moved", "juice_jug_ep6_on_right_place", "bellows_ep6_used",
                             "pipes_ep6_on_right_place", "need_vines_drop_sound_ep6",
                             "to_distillery_refrigerant_enabled_ep6", "need_open_doors_hidden_place_ep6"})
        EXPECT_EQ(seen.Flag(flag), "yes") << flag;
    EXPECT_EQ(seen.Flag("symbols_ep6_on_right_places"), "6");
    EXPECT_EQ(seen.Flag("need_disable_waterfall_ep_6"), "");
    EXPECT_EQ(seen.Flag("need_open_hidden_doors_ep6"), "");
    for (int task : {3760, 3761, 3762, 3763, 3764, 3765})
        EXPECT_TRUE(seen.Completed(task)) << task;
    EXPECT_TRUE(Ember::PathsEqual(seen.activeLevel, ep7::itaka_coast)) << seen.activeLevel;
}

} // namespace scenetest::episodes

namespace {

TEST_F(Episode6Walkthrough, FromTheOpeningToTheClosingCutScene) {
    Walkthrough walk;
    StartAtTheOpening(walk);
    PlayEpisode(walk, scenetest::episodes::Episode6, scenetest::episodes::ExpectAfterEpisode6, true);
}

// Judged on the run of the walkthrough above when it played in this program; else played here.
TEST_F(Episode6Walkthrough, StateFollowsAction) {
    if (!scenetest::state::Played(6)) {
        Walkthrough walk;
        StartAtTheOpening(walk);
        PlayEpisode(walk, scenetest::episodes::Episode6, scenetest::episodes::ExpectAfterEpisode6, true);
    }
    scenetest::state::ExpectFollows(6);
}

} // namespace
