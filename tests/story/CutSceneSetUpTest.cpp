// What entering a cut scene moves on in the story, first time and again.
#include "story/StoryEngine.h"
#include "story/StoryTables.h"
#include "tests/story/StoryTestSupport.h"

#include <gmock/gmock.h>

namespace cut_scene_set_up_test {

using storytest::Log;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Enters cut scenes by running the set-up table on a level's path, and compares the logged steps
// with those expected on a first and on a later visit. The profile and the board last through a
// test, so a second entry meets the flags, tasks and items the first one left. Steps guarded by
// that state drop out, while poses, fades and a few zone switches come again each time. Some tests
// prepare the profile before entering, to reach steps that depend on what the player already holds
// or has done.
class CutSceneSetUpTest : public storytest::StoryTest {
protected:
    // The set-up of the cut scene of that level, with `scene` as its board.
    Log Enter(const std::string& path) {
        // The board must take the path before the run, since steps that act on the scene itself
        // name its level, as in the poses "on dialog_with_cyclop_after_fish".
        scene.level = path;
        // Matching by path tells apart scenes whose folders share a name: start_cut_scene in ep_1
        // adds task 3701 and three more, the one in ep_3 adds 3730 and 3735. No current episode
        // has to be set for this.
        return Run(Ember::CutSceneSetUpTable(), path, Ember::StoryMatch::Path, &scene);
    }
    storytest::Board scene{""};
};

TEST_F(CutSceneSetUpTest, FirstEntryAndSecondEntry) {
    // Common start of the five animation files; with "legs.anm" added it gives
    // stay_polyphem_legs.anm. The part's name and its file can differ: polyphem_hand stands on
    // right_hand.anm.
    const std::string stand = "data/animations/ep_2/cyclops_cave/stay_polyphem_";
    const Log poses = {
        "stand polyphem_legs " + stand + "legs.anm on dialog_with_cyclop_after_fish",
        "stand polyphem_hand " + stand + "right_hand.anm on dialog_with_cyclop_after_fish",
        "stand polyphem_head_open_mouth " + stand + "head.anm on dialog_with_cyclop_after_fish",
        "stand polyphem_body_without_hands " + stand + "body.anm on dialog_with_cyclop_after_fish",
        "stand polyphem_left_hand " + stand + "left_hand.anm on dialog_with_cyclop_after_fish"};
    Log wineFirst = {"set to_use_wine_zone_enabled = yes",
                     "zone on to_use_rump_wine_jeroboam_on_cyclop in cyclops_cave", "add task 3723"};
    // The first visit is the three story steps followed by the five poses, eight in all; a later
    // visit gives the five poses alone, because the figure has to be set standing again each time.
    wineFirst.insert(wineFirst.end(), poses.begin(), poses.end());
    const Log circAgain = {"set need_blink_to_circ_wall_zone_ep4 = yes",
                           "zone off to_circ_palace in palace_inside",
                           "zone on to_circ_palace_fake in palace_inside"};
    // Only the task belongs to the first visit. The flag and the two zone switches run on each
    // entry, so the first log has four steps and the next has three.
    Log circFirst = {"add task 3746"};
    circFirst.insert(circFirst.end(), circAgain.begin(), circAgain.end());
    // An empty `again` means that a second visit must do nothing at all. The last case has no row
    // of its own and stays empty both times.
    struct Case {
        std::string path;
        Log first;
        Log again;
    } cases[] = {
        {"data/levels/ep_1/start_cut_scene/start_cut_scene.xml",
         {"add task 3701", "add task 3706", "add task 3707", "add task 3708"},
         {}},
        {"data/levels/ep_2/dialog_with_cyclop/dialog_with_cyclop.xml",
         {"set fishing_ep1_was_enabled = yes", "zone on to_use_machete_on_osier in riverside",
          "zone on to_use_fishing_rod in riverside", "zone off to_river_text in riverside",
          "zone on to_use_fish_on_cyclop in cyclops_cave", "zone on to_use_key_fake in cyclops_cave",
          "add task 3719", "add task 3724"},
         {}},
        {"data/levels/ep_2/dialog_with_cyclop_after_fish/dialog_with_cyclop_after_fish.xml", wineFirst,
         poses},
        {"data/levels/ep_2/dialog_with_drunk_cyclop/dialog_with_drunk_cyclop.xml",
         {"set was_dialog_with_drunj_cyclop_ep2 = yes", "complete task 3723"},
         {}},
        {"data/levels/ep_3/start_cut_scene/start_cut_scene.xml", {"add task 3730", "add task 3735"}, {}},
        {"data/levels/ep_4/start_cut_scene/start_cut_scene.xml", {"add task 3740"}, {}},
        {"data/levels/ep_4/dialog_after_repair_ship/dialog_after_repair_ship.xml", {"add task 3743"}, {}},
        {"data/levels/ep_4/dialog_with_circ_after_identification/dialog_with_circ_after_identification.xml",
         circFirst, circAgain},
        {"data/levels/ep_5/stiks_cutscene/stiks_cutscene.xml",
         {"erase hint move_to_path_to_altar_ep5"},
         {"erase hint move_to_path_to_altar_ep5"}},
        {"data/levels/ep_6/start_cut_scene/start_cut_scene.xml", {"add task 3760"}, {}},
        {"data/levels/ep_6/cut_scene_after_extinguish/cut_scene_after_extinguish.xml", {"add task 3761"}, {}},
        {"data/levels/ep_6/cut_scene_after_repair_roof/cut_scene_after_repair_roof.xml",
         {"add task 3762", "zone on to_distillery_ho_refrigerant in distillery_inside",
          "fade in shelves_glow in distillery_inside", "set to_distillery_refrigerant_enabled_ep6 = yes"},
         {}},
        {"data/levels/ep_6/cut_scene_after_distillery/cut_scene_after_distillery.xml",
         {"add task 3765", "add task 3764"},
         {}},
        {"data/levels/ep_1/some_cut_scene/some_cut_scene.xml", {}, {}},
    };
    // One profile runs through all the cases, so their order counts: task 3723 is added by the
    // talk after the fish before the talk with the drunk cyclops completes it.
    for (const Case& c : cases) {
        EXPECT_THAT(Enter(c.path), ElementsAreArray(c.first)) << c.path;
        // This has to follow the first entry directly, as it relies on the state which that entry
        // has just left in the profile.
        EXPECT_THAT(Enter(c.path), ElementsAreArray(c.again)) << c.path << " again";
    }
}

TEST_F(CutSceneSetUpTest, AthenaShowsTheRollPartsOnceAndFadesInEveryTime) {
    // Upper case and backslashes are deliberate: the row is still found, so paths match regardless
    // of both, unlike zone names, where a different case finds nothing. The fades then report the
    // path as it was spelled here.
    const std::string path = "DATA\\levels\\ep_1\\dialog_with_athena\\dialog_with_athena.xml";
    const Log fades = {"object fade in athena by 0.7 after 2.2 on " + path,
                       "object fade in hair_01 by 0.7 after 2.2 on " + path};
    const std::string troy = "data/levels/ep_1/troy_day/troy_day.xml";
    // Disabled beforehand, so that the later check proves that the show step cleared the record.
    profile.DisableObject(troy, "athena_roll_part_1", false, false, 0.0f, false, 0.0f);
    Log first = {
        "set need_foll_rool_rart_on_building_yard = yes",
        "set athena_roll_parts_was_enabled = yes",
        "show athena_roll_part_1 in troy_day",
        "zone on to_take_roll_part_on_troy_day in troy_day",
        "show athena_roll_part_2 in "
        "data/levels/ep_1/greeks_camp/near_tent_increase_dialog/near_tent_increase_dialog.xml",
        "show athena_roll_part_5 in greeks_camp",
        "show athena_roll_part_6 in agamemnon_ship",
        "show athena_roll_part_3 in data/levels/ep_1/ship/boiler_increase_dialog/boiler_increase_dialog.xml",
        "show roll_piece_in_sacks in greeks_camp",
        "show roll_piece_by_stove in ship",
        "zone on use_spoon_ep1 in building_yard",
        "zone on use_vine_bottle_with_water_ep1 in greeks_camp",
        "zone off soup_text in building_yard",
        "complete task 3701",
        "add task 3702"};
    // Fifteen story steps come first and the two fades last, which makes seventeen on the first
    // visit; the second visit keeps just the two fades.
    first.insert(first.end(), fades.begin(), fades.end());
    // The task has to be active before the talk, or finding it inactive afterwards would prove
    // nothing.
    profile.AddTask(3701);
    EXPECT_THAT(Enter(path), ElementsAreArray(first));
    EXPECT_FALSE(profile.IsObjectDisabled(troy, "athena_roll_part_1"));
    EXPECT_TRUE(profile.IsTaskActive(3702));
    EXPECT_FALSE(profile.IsTaskActive(3701));
    EXPECT_THAT(Enter(path), ElementsAreArray(fades));
}

// Come from the ship minigame, the talk takes down the flag that would send the player into it
// again on leaving the coast, and opens what that way opens; a second talk changes nothing.
TEST_F(CutSceneSetUpTest, TheTalkAfterTheShipTakesDownTheCoastsWayIntoIt) {
    const std::string path = "data/levels/ep_4/dialog_after_repair_ship/dialog_after_repair_ship.xml";
    // The flag decides the extra steps: the same scene entered without it, in the table of cases
    // above, logs nothing but the new task 3743.
    profile.SetFlag("need_dialog_after_repair_ship", "yes");
    EXPECT_THAT(Enter(path),
                ElementsAre("add task 3743", "set need_dialog_after_repair_ship = no",
                            "zone off to_repaired_ship in coast", "zone on to_canyon in palm_glove",
                            "zone off to_canyon_dummy in palm_glove", "erase hint move_to_palm_glove_ep4"));
    // The flag is set to "no" rather than left at "yes", so the second entry finds nothing to take
    // down; the task is already there as well, and the log stays empty.
    EXPECT_EQ(profile.GetFlag("need_dialog_after_repair_ship"), "no");
    EXPECT_THAT(Enter(path), IsEmpty());
}

TEST_F(CutSceneSetUpTest, CirceGivesHerPotionWheneverItIsNotHeld) {
    Catalogue("circe_potion", {"circe_potion"});
    const std::string path =
        "data/levels/ep_4/dialog_with_circ_after_puzzle/dialog_with_circ_after_puzzle.xml";
    // The potion comes after the coast's zones and the task. Three entries show two separate
    // guards: six steps at first, none while the potion is held, and two once it is gone.
    EXPECT_THAT(Enter(path),
                ElementsAre("set to_palm_glove_disabled_ep4 = yes", "zone off to_palm_glove in coast",
                            "zone on to_palm_glove_fake in coast", "add task 3747", "give circe_potion",
                            "take hint circe_potion"));
    EXPECT_THAT(Enter(path), IsEmpty());
    profile.RemoveItem("circe_potion");
    // With the potion removed, only the gift and its hint return; the zones, the flag and the task
    // are not repeated.
    EXPECT_THAT(Enter(path), ElementsAre("give circe_potion", "take hint circe_potion"));
    EXPECT_TRUE(profile.HasItem("circe_potion"));
}

TEST_F(CutSceneSetUpTest, HeldItemsOfTheLastEpisodeGoAndTasksAreAddedOnce) {
    Catalogue("food_stocks_ep2", {"food_stocks_ep2"});
    Catalogue("cockleshell_ep6", {"cockleshell_ep6"});
    AlreadyFound({"food_stocks_ep2", "cockleshell_ep6"});
    // Both items are in the bag, but this scene removes the food stocks alone; the shell stays
    // until the seventh episode's opening. A player without the stocks gets no remove step, as the
    // table of cases shows.
    EXPECT_THAT(Enter("data/levels/ep_3/start_cut_scene/start_cut_scene.xml"),
                ElementsAre("remove food_stocks_ep2", "add task 3730", "add task 3735"));
    EXPECT_FALSE(profile.HasItem("food_stocks_ep2"));

    const std::string ep7 = "data/levels/ep_7/start_cut_scene/start_cut_scene_01.xml";
    EXPECT_THAT(Enter(ep7), ElementsAre("remove cockleshell_ep6", "add task 3766",
                                        "add task 3767 before 3766", "add task 3768 before 3766"));
    // 3766 is appended after 3730 and 3735, then 3767 goes in before it, then 3768 also before it,
    // which leaves 3767, 3768, 3766 at the end.
    const std::vector<int> expected = {3730, 3735, 3767, 3768, 3766};
    EXPECT_EQ(profile.GetTasks(), expected);
    EXPECT_THAT(Enter(ep7), IsEmpty());
    // A completed task is never brought back by the active-task guards either.
    profile.CompleteTask(3760);
    // The step is still logged because its guard asks whether the task is active, and a completed
    // one is not. The profile then leaves it inactive, which the next check confirms.
    EXPECT_THAT(Enter("data/levels/ep_6/start_cut_scene/start_cut_scene.xml"), ElementsAre("add task 3760"));
    EXPECT_FALSE(profile.IsTaskActive(3760));
}

} // namespace cut_scene_set_up_test
