// Episode 3 played from its opening to its closing cut scene and episode 4's opening, as a player
// plays it: the two stones and the axe felling the tree over the broken steps, the six heaps of
// leaves swept into the sack, the branch torn through the web and lit at the camp's fire, the oiler
// and both torches, the clover, the saucer and the goat's milk, the snake and both parts of the
// door, the door rings, the oblation and the five mirrors, the great doors and the sun key, the key
// and Helios' keys, the shield and the sickle, both dusters and the mirrors. Every close-up,
// hidden-object scene and minigame on the way is seen; the puzzles are passed by their skip
// buttons. The hint is pressed where a player would wonder what next, and must point at the step
// the route takes. The player quits once in the middle and goes on. Afterwards the profile is read.
#include "story/Episode3Levels.h"
#include "tests/scenes/EpisodeRoutes.h"

namespace {

using scenetest::Walkthrough;
using scenetest::walk::Flag;
using scenetest::walk::FlagIs;
using scenetest::walk::FoundAndBack;
using scenetest::walk::Gone;
using scenetest::walk::Holds;
using scenetest::walk::NoCloseUp;
using scenetest::walk::ZoneOn;
using Game = scenetest::ScriptedGame;
namespace ep3 = Ember::ep3;

const std::string kStartCutScene = "data/levels/ep_3/start_cut_scene/start_cut_scene.xml";
const std::string kFourthEpisode = "data/levels/ep_4/coast/coast.xml";
const std::string kAxScene = "data/levels/ep_3/camp_hos/camp_hos.xml";
const std::string kShieldScene = "data/levels/ep_3/camp_hos/camp_hos_shield.xml";
const std::string kSaucerScene = "data/levels/ep_3/fountain_ho/fountain_ho_saucer.xml";
const std::string kDoorPartScene = "data/levels/ep_3/fountain_ho/fountain_ho_door_puzzle.xml";
const std::string kSunKeyScene = "data/levels/ep_3/altar_ho/altar_ho_sun_key.xml";
const std::string kSickleScene = "data/levels/ep_3/altar_ho/altar_ho_sickle.xml";

class Episode3Walkthrough : public scenetest::EpisodeWalkthroughTest {
protected:
    Episode3Walkthrough() : EpisodeWalkthroughTest("kaldoran-walkthrough-ep3") {}
};

// A new player made on the menu, then the saved game resumed at the episode's opening.
void StartAtTheOpening(Walkthrough& walk) {
    walk.NewPlayerAt("Ada", kStartCutScene).CutScene(ep3::camp);
}

// The stones and the axe from the supply crates; the tree felled over the broken steps.
void TheSteps(Walkthrough& walk) {
    walk.Hint("take_stone_1_ep3")
        .Take("stone_1")
        .GoBy("to_camp_ho_ax", kAxScene)
        .FindList()
        .Expect("axe-found", FoundAndBack("ax_ep3", ep3::camp))
        .Take("sack_empty_ep3")
        .Take("branch_ep3")
        .GoBy("to_steps_to_temple", ep3::steps_to_temple)
        .Take("stone_2", "stone_ep3")
        .Hint("use_stones_on_steps_ep3")
        .Use("stone_ep3", "to_use_stones_ep3", ZoneOn("to_use_tree"))
        .Use("ax_ep3", "to_use_tree", [](Game& g) {
            return Gone(g, "ax_ep3") && ZoneOn("to_leaves_0_ep3")(g) && g.FramesInStep() >= 360;
        });
}

// The six heaps of leaves swept from the mended steps; the sack fills and the way up opens.
void TheLeaves(Walkthrough& walk) {
    const char* const sacks[6] = {"sack_empty_ep3",    "sack_leaves_1_ep3", "sack_leaves_1_ep3",
                                  "sack_leaves_2_ep3", "sack_leaves_2_ep3", "sack_leaves_3_ep3"};
    static const char* const counts[6] = {"1", "2", "3", "4", "5", "6"};
    walk.Hint("to_leaves_0_ep3");
    for (int i = 0; i < 6; ++i)
        walk.Use(sacks[i], "to_leaves_" + std::to_string(i) + "_ep3",
                 FlagIs("leaves_on_bag_count_ep3", counts[i]));
    walk.Expect("way-up-open", ZoneOn("to_before_fountain"));
}

// The web torn with the branch, what lay behind it taken, the webbed branch lit at the camp's fire.
void TheWebAndTheFire(Walkthrough& walk) {
    walk.GoBy("to_before_fountain", ep3::before_fontain)
        .Hint("to_use_branch_ep3")
        .Use("branch_ep3", "to_use_branch_ep3",
             [](Game& g) {
                 const Ember::CDrawableObject* branch =
                     g.Board<Ember::CBaseBoard>()->FindObject("branch_with_spiderweb_ep3");
                 return branch != nullptr && branch->IsVisible() && g.FramesInStep() >= 330;
             })
        .Take("branch_with_spiderweb_ep3")
        .Take("oiler_ep3")
        .Take("torch_ep3")
        .Take("duster")
        .Take("clover")
        .GoBy("to_steps_to_temple", ep3::steps_to_temple)
        .GoBy("to_camp", ep3::camp)
        .Hint("to_use_branch_on_fire_ep3")
        .Use("branch_with_spiderweb_ep3", "to_use_branch_on_fire_ep3",
             [](Game& g) { return Holds(g, "fire_branch_ep3"); });
}

// Both torches of the temple entrance: oiled and lit, set in its holder and lit.
void TheTorches(Walkthrough& walk) {
    walk.GoBy("to_steps_to_temple", ep3::steps_to_temple)
        .GoBy("to_before_fountain", ep3::before_fontain)
        .GoBy("to_enter_to_temple", ep3::enter_to_temple)
        .OpenCloseUp("to_torch_right_ep3", ep3::right_torch_close_up)
        .Use("oiler_ep3", "to_use_oiler_ep3", [](Game& g) { return Gone(g, "oiler_ep3"); })
        .Use("fire_branch_ep3", "to_use_fire_branch_right_ep3", NoCloseUp)
        .OpenCloseUp("to_torch_left_ep3", ep3::left_torch_close_up)
        .Use("torch_ep3", "to_use_torch_ep3", [](Game& g) { return Gone(g, "torch_ep3"); })
        .Use("fire_branch_ep3", "to_use_fire_branch_left_ep3",
             [](Game& g) { return NoCloseUp(g) && Gone(g, "fire_branch_ep3"); })
        .Expect("door-puzzle-open", ZoneOn("to_use_door_puzzle"));
}

// The goat brought near with the clover and milked into the saucer; the snake given the milk; both
// parts of the door set in it; the door rings skipped.
void TheDoor(Walkthrough& walk) {
    walk.GoBy("to_before_fontain", ep3::before_fontain)
        .GoBy("to_fountain", ep3::fountain)
        .Hint("to_use_clover")
        .Use("clover", "to_use_clover", ZoneOn("to_use_saucer"))
        .GoBy("to_saucer_ep3", kSaucerScene)
        .FindList()
        .Expect("saucer-found", FoundAndBack("saucer", ep3::fountain))
        .Use("saucer", "to_use_saucer", ZoneOn("to_use_goat_with_saucer"))
        .ClickOn("to_use_goat_with_saucer",
                 [](Game& g) {
                     const Ember::CDrawableObject* milk =
                         g.Board<Ember::CBaseBoard>()->FindObject("saucer_with_milk");
                     return milk != nullptr && milk->IsVisible() && g.FramesInStep() >= 240;
                 })
        .Take("saucer_with_milk")
        .Take("oblation")
        .GoBy("to_before_fontain", ep3::before_fontain)
        .GoBy("to_enter_to_temple", ep3::enter_to_temple)
        .Hint("to_use_saucer_with_milk")
        .Use("saucer_with_milk", "to_use_saucer_with_milk",
             [](Game& g) { return Gone(g, "saucer_with_milk") && g.FramesInStep() >= 120; })
        .Take("part_2_door_puzzle")
        .Use("part_2_door_puzzle", "to_use_door_puzzle", FlagIs("door_puzzle_part_2_installed", "yes"))
        .GoBy("to_before_fontain", ep3::before_fontain)
        .GoBy("to_fountain", ep3::fountain)
        .Hint("to_door_puzzle_part")
        .GoBy("to_door_puzzle_part", kDoorPartScene)
        .FindList()
        .Expect("door-part-found", FoundAndBack("part_1_door_puzzle", ep3::fountain))
        .GoBy("to_before_fontain", ep3::before_fontain)
        .GoBy("to_enter_to_temple", ep3::enter_to_temple)
        .Use("part_1_door_puzzle", "to_use_door_puzzle",
             [](Game& g) { return g.OnLevel(ep3::open_doors_minigame.c_str()); })
        .Skip([](Game& g) { return g.OnLevel(ep3::enter_to_temple.c_str()); });
}

// The oblation on the altar and the five mirrors lifted from the floor to their places.
void TheMirrors(Walkthrough& walk) {
    walk.GoBy("to_altar", ep3::altar)
        .Hint("to_use_oblation")
        .Use("oblation", "to_use_oblation", ZoneOn("mirror_6_from_ground"));
    static const char* const counts[5] = {"1", "2", "3", "4", "5"};
    int placed = 0;
    for (const char* n : {"6", "2", "3", "4", "5"})
        walk.ClickOn(std::string("mirror_") + n + "_from_ground",
                     FlagIs("mirrors_ep6_on_righ_place_count", counts[placed++]));
    walk.Expect("shield-bracket-open", ZoneOn("to_use_shield"));
}

// The great doors show where the sun key lies; the sun key opens the hiding place of the key; the
// key starts Helios' keys, skipped. Once the doors are seen their hint is done; with the sun key
// won the hint leads out of the temple toward the court's sun sign, not back to the doors.
void TheKeys(Walkthrough& walk) {
    walk.GoBy("to_altar_doors", ep3::altar_doors)
        .Expect("doors-hint-done",
                [](Game& g) { return g.GetCurrentUser()->HasErasedHint("move_to_altar_doors_ep3"); })
        .GoBy("to_altar", ep3::altar)
        .Hint("to_sun_key_ep3")
        .GoBy("to_sun_key_ep3", kSunKeyScene)
        .FindList()
        .Expect("sun-key-found", FoundAndBack("sun_key_ep3", ep3::altar))
        .Hint("to_enter_to_temple")
        .GoBy("to_enter_to_temple", ep3::enter_to_temple)
        .GoBy("to_before_fontain", ep3::before_fontain)
        .OpenCloseUp("to_increase_dialog", ep3::before_fontain_close_up)
        .Use("sun_key_ep3", "to_use_sun_key_ep3",
             [](Game& g) { return NoCloseUp(g) && g.FramesInStep() >= 180; })
        .Take("key_ep3")
        .GoBy("to_enter_to_temple", ep3::enter_to_temple)
        .GoBy("to_altar", ep3::altar)
        .Use("key_ep3", "to_use_key_ep3",
             [](Game& g) { return g.OnLevel(ep3::helios_keys_minigame.c_str()); })
        .Skip([](Game& g) { return g.OnLevel(ep3::altar.c_str()) && g.FramesInStep() >= 300; });
}

// The shield from the camp's armour, the branch cut with the sickle, both dusters, the mirrors
// minigame skipped, the closing scene and episode 4's opening after it.
void TheLight(Walkthrough& walk) {
    walk.GoBy("to_enter_to_temple", ep3::enter_to_temple)
        .GoBy("to_before_fontain", ep3::before_fontain)
        .GoBy("to_steps_to_temple", ep3::steps_to_temple)
        .GoBy("to_camp", ep3::camp)
        .Hint("to_camp_ho_shield")
        .GoBy("to_camp_ho_shield", kShieldScene)
        .FindList()
        .Expect("shield-found", FoundAndBack("shield", ep3::camp))
        .GoBy("to_steps_to_temple", ep3::steps_to_temple)
        .GoBy("to_before_fountain", ep3::before_fontain)
        .GoBy("to_enter_to_temple", ep3::enter_to_temple)
        .GoBy("to_altar", ep3::altar)
        .Use("shield", "to_use_shield", FlagIs("shield_on_right_pace_ep3", "yes"))
        .Hint("to_sickle")
        .GoBy("to_sickle", kSickleScene)
        .FindList()
        .Expect("sickle-found", FoundAndBack("sickle", ep3::altar))
        .Use("sickle", "to_use_sickle",
             [](Game& g) { return ZoneOn("to_use_duster_1")(g) && g.FramesInStep() >= 480; })
        .Hint("to_use_duster_1")
        .Use("duster", "to_use_duster_1", FlagIs("dirt_front_disabled", "yes"))
        .Use("duster", "to_use_duster_2", [](Game& g) { return g.OnLevel(ep3::mirrors_minigame.c_str()); })
        .Skip(scenetest::walk::InCutScene)
        .CutScene(kFourthEpisode);
}

} // namespace

namespace scenetest::episodes {

void Episode3(Walkthrough& walk) {
    TheSteps(walk);
    TheLeaves(walk);
    TheWebAndTheFire(walk);
    TheTorches(walk);
    TheDoor(walk);
    TheMirrors(walk);
    TheKeys(walk);
    walk.QuitAndContinue();
    TheLight(walk);
}

void ExpectAfterEpisode3(const walk::ProfileSeen& seen) {
    // Everything found was given away on the way.
    EXPECT_EQ(seen.items, std::vector<std::string>{});
    for (const char* flag :
         {"torch_right_ep3_enabled", "torch_left_ep3_enabled", "door_puzzle_part_1_installed",
          "door_puzzle_part_2_installed", "to_fountain_door_part_enabled", "to_sun_key_was_enabled_ep3",
          "shield_on_right_pace_ep3", "altar_after_brunch_cut_enabled_ep3", "dirt_front_disabled",
          "dirt_left_disabled"})
        EXPECT_EQ(seen.Flag(flag), "yes") << flag;
    EXPECT_EQ(seen.Flag("leaves_on_bag_count_ep3"), "6");
    EXPECT_EQ(seen.Flag("mirrors_ep6_on_righ_place_count"), "5");
    EXPECT_EQ(seen.Flag("need_open_heliso_altar_doors"), "");
    for (int task : {3730, 3731, 3732, 3735, 3736})
        EXPECT_TRUE(seen.Completed(task)) << task;
    EXPECT_TRUE(Ember::PathsEqual(seen.activeLevel, kFourthEpisode)) << seen.activeLevel;
}

} // namespace scenetest::episodes

namespace {

TEST_F(Episode3Walkthrough, FromTheOpeningToTheClosingCutScene) {
    Walkthrough walk;
    StartAtTheOpening(walk);
    PlayEpisode(walk, scenetest::episodes::Episode3, scenetest::episodes::ExpectAfterEpisode3, false);
}

// Judged on the run of the walkthrough above when it played in this program; else played here.
TEST_F(Episode3Walkthrough, StateFollowsAction) {
    if (!scenetest::state::Played(3)) {
        Walkthrough walk;
        StartAtTheOpening(walk);
        PlayEpisode(walk, scenetest::episodes::Episode3, scenetest::episodes::ExpectAfterEpisode3, false);
    }
    scenetest::state::ExpectFollows(3);
}

} // namespace
