// Episode 2 played from the shipwreck to its closing cut scene and the level after it, as a player
// plays it: the hold and the machete, the thicket, the oar, the rope and the seven steps, the bridge
// mended, the wedge and the pitcher that bring the ring down, the knocker and the lever, the five
// stones and the food stocks, the cyclops' first words, the osier and the hook made a rod, the
// fishing, the firewood and the torch lit in the cave, the fish baked and spiced, the fish for the
// cyclops, the jeroboam and the captain's wine, the flute and the key. Every close-up, hidden-object
// scene and minigame on the way is seen; the minigames are passed by their skip buttons. The hint is
// pressed where a player would wonder what next, and must point at the step the route takes. The
// player quits once in the middle and goes on. Afterwards the profile is read.
#include "story/Episode2Levels.h"
#include "tests/scenes/EpisodeRoutes.h"

namespace {

using scenetest::Walkthrough;
using scenetest::walk::CloseUpOf;
using scenetest::walk::Holds;
using scenetest::walk::Flag;
using scenetest::walk::FlagIs;
using scenetest::walk::NoCloseUp;
using scenetest::walk::ZoneOn;
using Game = scenetest::ScriptedGame;
namespace ep2 = Ember::ep2;

const std::string kEntrance = ep2::entrance_to_cave;
const std::string kBridge = ep2::suspension_bridge;
const std::string kShipwreckCloseUp = "data/levels/ep_2/shipwreck/increase_dialog/increase_dialog.xml";
const std::string kBushCloseUp =
    "data/levels/ep_2/entrance_to_cave/bush_increase_dialog/bush_increase_dialog.xml";
const std::string kCaveCloseUp = "data/levels/ep_2/cyclops_cave/increase_dialog/increase_dialog.xml";
const std::string kMacheteScene = "data/levels/ep_2/shipwreck_hos/shipwreck_hos.xml";
const std::string kWineScene = "data/levels/ep_2/shipwreck_hos/shipwreck_hos_rump_wine.xml";
const std::string kFoodScene = "data/levels/ep_2/cyclops_table/cyclops_table.xml";
const std::string kKeyScene = "data/levels/ep_2/cyclops_table/cyclops_table_key.xml";
const std::string kFirstTalk = "data/levels/ep_2/dialog_with_cyclop/dialog_with_cyclop.xml";
const std::string kFlute = "data/levels/ep_2/flute_mini_game/flute_mini_game.xml";
const std::string kNextEpisode = "data/levels/ep_3/start_cut_scene/start_cut_scene.xml";
const std::string kNextEpisodeFirstWalk = "data/levels/ep_3/camp/camp.xml";

scenetest::walk::Check On(const std::string& level) {
    return [level](Game& g) { return g.OnLevel(level.c_str()); };
}
scenetest::walk::Check Disabled(const std::string& level, const std::string& object) {
    return [level, object](Game& g) {
        return g.GetCurrentUser()->IsObjectDisabled(level, object) && g.FramesInStep() >= 60;
    };
}
// The item shown in use has played and is put away: the board takes clicks again.
scenetest::walk::Check Put(const char* object) {
    return [object](Game& g) {
        const Ember::CDrawableObject* found = g.Board<Ember::CBaseBoard>()->FindObject(object);
        return found != nullptr && !found->IsVisible();
    };
}

// The object has faded in on the board: until then a click passes through it.
scenetest::walk::Check Shown(const char* object) {
    return [object](Game& g) {
        const Ember::CDrawableObject* found = g.Board<Ember::CBaseBoard>()->FindObject(object);
        return found != nullptr && found->IsVisible() && !found->IsFadingIn();
    };
}

class Episode2Walkthrough : public scenetest::EpisodeWalkthroughTest {
protected:
    Episode2Walkthrough() : EpisodeWalkthroughTest("kaldoran-walkthrough-ep2") {}
};

// The way between the shipwreck and the cyclops' cave, in either direction.
void ToCave(Walkthrough& walk, const std::string& from) {
    if (from == ep2::shipwreck) walk.GoBy("to_suspension_bridge", kBridge);
    if (from == ep2::shipwreck || from == kBridge) walk.GoBy("to_entrance_to_cave", kEntrance);
    if (from == ep2::riverside) walk.GoBy("to_entrance_to_cave", kEntrance);
    walk.GoBy("to_cyclops_cave", ep2::cyclops_cave);
}
void CaveToRiverside(Walkthrough& walk) {
    walk.GoBy("to_entrance_to_cave", kEntrance).GoBy("to_riverside", ep2::riverside);
}
void RiversideToCave(Walkthrough& walk) {
    ToCave(walk, ep2::riverside);
}

// The hold's machete cuts the thicket; the oar, the rope and the seven steps mend the bridge.
void Bridge(Walkthrough& walk) {
    walk.Hint("to_enable_shipwreck_hos")
        .ClickOn("to_enable_shipwreck_hos", ZoneOn("to_shipwreck_hos"))
        .GoBy("to_shipwreck_hos", kMacheteScene)
        .FindList()
        .Expect("machete-found",
                [](Game& g) { return Holds(g, "machete") && g.OnLevel(ep2::shipwreck.c_str()); })
        .Hint("locked_to_suspension_bridge")
        .Use("machete", "locked_to_suspension_bridge", ZoneOn("to_suspension_bridge"))
        .Expect("thicket-cut", Put("use_sword"))
        .Take("oar")
        .Take("coil_of_rope")
        .GoBy("to_suspension_bridge", kBridge)
        .Use("oar", "support_place_to_use", ZoneOn("broken_bridge_with_oar"))
        .Use("coil_of_rope", "broken_bridge_with_oar", ZoneOn("broken_bridge_without_steps"))
        .Take("bridge_step_5")
        .Take("bridge_step_6")
        .Take("bridge_step_7")
        .Take("garlic_part1_ep2")
        .GoBy("to_shipwreck", ep2::shipwreck)
        .Take("bridge_step_1")
        .Take("bridge_step_2")
        .Take("bridge_step_3")
        .Take("bridge_step_4")
        .Expect("seven-steps", [](Game& g) { return g.GetCurrentUser()->IsItemComplete("bridge_steps"); })
        .GoBy("to_suspension_bridge", kBridge)
        .Use("bridge_steps", "broken_bridge_without_steps", On(ep2::repair_bridge))
        .Skip(On(kBridge));
}

// The wedge split by the water lets the ring fall; ring, knocker and lever open the stone door.
void StoneDoor(Walkthrough& walk) {
    walk.GoBy("to_entrance_to_cave", kEntrance)
        .ClickOn("door_stone_help_text",
                 [](Game& g) {
                     const auto& active = g.GetCurrentUser()->GetTasksEverAdded();
                     return std::find(active.begin(), active.end(), 3717) != active.end();
                 })
        .Take("garlic_part2_ep2")
        .Hint("wedge")
        .OpenCloseUp("to_bush_with_hammer", kBushCloseUp)
        .Take("wedge")
        .Take("knocker_hammer")
        .Expect("bush-emptied", NoCloseUp)
        .GoBy("suspension_bridge", kBridge)
        .Use("wedge", "to_use_wedge", ZoneOn("to_use_pitcher_with_water"))
        .GoBy("to_entrance_to_cave", kEntrance)
        .GoBy("to_riverside", ep2::riverside)
        .Take("pitcher_with_water")
        .Take("lever")
        .Take("basil_part1_ep2")
        .GoBy("to_entrance_to_cave", kEntrance)
        .GoBy("suspension_bridge", kBridge)
        .Use("pitcher_with_water", "to_use_pitcher_with_water",
             [](Game& g) {
                 return FlagIs(g, "connection_ring_ep2_falling", "yes") && g.FramesInStep() >= 240;
             })
        .Take("connecting_ring")
        .GoBy("to_entrance_to_cave", kEntrance)
        .Use("connecting_ring", "to_use_connecting_ring", ZoneOn("to_use_knocker_hammer"))
        .Use("knocker_hammer", "to_use_knocker_hammer", ZoneOn("to_reconstructed_knocker_hammer"))
        .ClickOn("to_reconstructed_knocker_hammer", ZoneOn("to_use_lever"))
        .Use("lever", "to_use_lever", ZoneOn("to_cyclops_cave"))
        .Expect("door-rolled-aside", Put("use_lever"))
        .GoBy("to_cyclops_cave", ep2::cyclops_cave);
}

// Five stones piled under the table reach the food stocks; the cyclops comes home.
void FoodStocks(Walkthrough& walk) {
    walk.Hint("stone_1_ep2");
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        walk.ClickOn("stone_" + n + "_ep2", Disabled(ep2::cyclops_cave, "stone_" + n));
    }
    walk.Take("basil_part2_ep2")
        .Expect("table-reachable", ZoneOn("to_table_food_stocks"))
        .GoBy("to_table_food_stocks", kFoodScene)
        .FindList()
        .CutScene(ep2::cyclops_cave);
}

// The osier and the hook make a rod; three fish caught, six sticks laid and lit with the cave's
// torch; the fish baked and spiced.
void Fish(Walkthrough& walk) {
    CaveToRiverside(walk);
    walk.Hint("to_use_machete_on_osier")
        .Use("machete", "to_use_machete_on_osier", ZoneOn("to_use_fishhook"))
        .Expect("osier-cut", Put("use_sword"))
        .GoBy("to_entrance_to_cave", kEntrance)
        .GoBy("suspension_bridge", kBridge)
        .GoBy("to_shipwreck", ep2::shipwreck)
        .OpenCloseUp("to_increase_dialog", kShipwreckCloseUp)
        .Take("fishhook_ep2")
        .Take("salt_ep2")
        .Expect("chest-emptied", NoCloseUp)
        .GoBy("to_suspension_bridge", kBridge)
        .GoBy("to_entrance_to_cave", kEntrance)
        .GoBy("to_riverside", ep2::riverside)
        .Use("fishhook_ep2", "to_use_fishhook", Shown("fishing_rod_ep2"))
        .Take("fishing_rod_ep2")
        .Use("fishing_rod_ep2", "to_use_fishing_rod", On(ep2::fishing_mini_game))
        .Skip(On(ep2::riverside))
        .Hint("raw_fish_1_ep2");
    for (int i = 1; i <= 3; ++i)
        walk.Take("raw_fish_" + std::to_string(i) + "_ep2");
    for (int i = 1; i <= 6; ++i)
        walk.Take("woods_" + std::to_string(i));
    walk.Use("firewood_ep2", "campfire_riverside", ZoneOn("campfire_riverside_need_fire"));
    RiversideToCave(walk);
    walk.OpenCloseUp("to_increase_dialog", kCaveCloseUp)
        .Take("torch_ep2")
        .Take("pepper_ep2")
        .Expect("niche-emptied", NoCloseUp)
        .Use("torch_ep2", "open_fire", [](Game& g) { return Holds(g, "burning_torch_ep2"); });
    CaveToRiverside(walk);
    walk.Use("burning_torch_ep2", "campfire_riverside_need_fire", ZoneOn("to_use_raw_fish"))
        .Expect("fire-lit", Put("use_burning_torch"))
        .Use("raw_fish_ep2", "to_use_raw_fish", ZoneOn("to_fish_on_fire"))
        .ClickOn("to_fish_on_fire", ZoneOn("to_fish_increase"))
        .OpenCloseUp("to_fish_increase", ep2::riverside_close_up)
        .Use("salt_ep2", "to_use_salt_ep2", [](Game& g) { return FlagIs(g, "salt_ep2_used", "yes"); })
        .Use("pepper_ep2", "to_use_pepper_ep2", [](Game& g) { return FlagIs(g, "pepper_ep2_used", "yes"); })
        .Use("garlic_ep2", "to_use_garlic_ep2", [](Game& g) { return FlagIs(g, "garlic_ep2_used", "yes"); })
        .Use("basil_ep2", "to_use_basil_ep2", [](Game& g) { return FlagIs(g, "basil_ep2_used", "yes"); })
        .Take("baked_fish_ep2")
        .Expect("fish-taken", NoCloseUp);
}

// The closing cut scene clicked through until episode 3's opening shows, and that one until its
// first walk does.
void ToTheNextEpisode(Walkthrough& walk) {
    walk.Then({"closing-cut-scene",
               [](Game& g) {
                   return g.OnLevel(ep2::end_cut_scene.c_str()) && g.Board<Ember::CCutSceneBoard>() != nullptr &&
                          g.IsScreenFaderIdle() && g.FramesInStep() >= 120;
               },
               {},
               {}})
        .Then({"next-episode",
               [](Game& g) {
                   if (g.OnLevel(kNextEpisode.c_str())) return g.IsScreenFaderIdle();
                   if (g.Board<Ember::CCutSceneBoard>() != nullptr && g.FramesInStep() % 90 == 89)
                       g.Click(512, 300);
                   return false;
               },
               {},
               {},
               60000})
        .CutScene(kNextEpisodeFirstWalk);
}

// The fish for the cyclops, the jeroboam filled with the captain's wine, the flute and the key.
void Cyclops(Walkthrough& walk) {
    RiversideToCave(walk);
    walk.Use("baked_fish_ep2", "to_use_fish_on_cyclop", On(ep2::dialog_with_cyclop_after_fish))
        .CutScene(ep2::cyclops_cave)
        .Hint("jeroboam")
        .Take("jeroboam")
        .Use("jeroboam", "to_use_rump_wine_jeroboam_on_cyclop",
             [](Game& g) { return FlagIs(g, "jeroboam_ep2_on_right_pace", "yes"); })
        .GoBy("to_entrance_to_cave", kEntrance)
        .GoBy("suspension_bridge", kBridge)
        .GoBy("to_shipwreck", ep2::shipwreck)
        .GoBy("to_shipwreck_rump_wine", kWineScene)
        .FindList()
        .Expect("wine-found",
                [](Game& g) { return Holds(g, "rump_wine") && g.OnLevel(ep2::shipwreck.c_str()); });
    ToCave(walk, ep2::shipwreck);
    walk.Use("rump_wine", "to_use_rump_wine_on_jeroboam", On(ep2::dialog_with_drunk_cyclop))
        .CutScene(kFlute)
        .Skip(On(ep2::cyclops_cave))
        .Hint("to_table_key")
        .GoBy("to_table_key", kKeyScene)
        .FindList()
        .Expect("key-found",
                [](Game& g) { return Holds(g, "cyclops_key") && g.OnLevel(ep2::cyclops_cave.c_str()); })
        .Hint("to_use_key")
        .Use("cyclops_key", "to_use_key", On(ep2::end_cut_scene));
    ToTheNextEpisode(walk);
}

} // namespace

namespace scenetest::episodes {

void Episode2(Walkthrough& walk) {
    Bridge(walk);
    StoneDoor(walk);
    FoodStocks(walk);
    walk.QuitAndContinue();
    Fish(walk);
    Cyclops(walk);
}

void ExpectAfterEpisode2(const walk::ProfileSeen& seen) {
    // The food stocks go with the player into the next episode, which takes them.
    EXPECT_EQ(seen.items, std::vector<std::string>{});
    for (const char* flag :
         {"salt_ep2_used", "pepper_ep2_used", "garlic_ep2_used", "basil_ep2_used",
          "connection_ring_ep2_falling", "connecting_on_right_pace", "fishing_ep1_was_enabled",
          "jeroboam_ep2_on_right_pace", "need_fire_sound_ep_2", "need_cyclop_snoring_ep2",
          "to_use_wine_zone_enabled", "was_dialog_with_drunj_cyclop_ep2"})
        EXPECT_EQ(seen.Flag(flag), "yes") << flag;
    for (int task = 3715; task <= 3724; ++task)
        EXPECT_TRUE(seen.Completed(task)) << task;
    EXPECT_TRUE(Ember::PathsEqual(seen.activeLevel, kNextEpisodeFirstWalk)) << seen.activeLevel;
}

} // namespace scenetest::episodes

namespace {

TEST_F(Episode2Walkthrough, FromTheShipwreckToTheClosingCutScene) {
    Walkthrough walk;
    walk.NewPlayerAt("Odile", ep2::shipwreck);
    PlayEpisode(walk, scenetest::episodes::Episode2, scenetest::episodes::ExpectAfterEpisode2, false);
}

// Judged on the run of the walkthrough above when it played in this program; else played here.
TEST_F(Episode2Walkthrough, StateFollowsAction) {
    if (!scenetest::state::Played(2)) {
        Walkthrough walk;
        walk.NewPlayerAt("Odile", ep2::shipwreck);
        PlayEpisode(walk, scenetest::episodes::Episode2, scenetest::episodes::ExpectAfterEpisode2, false);
    }
    scenetest::state::ExpectFollows(2);
}

} // namespace
