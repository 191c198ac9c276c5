// What entering a cut scene moves on in the story. Most rows guard themselves with a flag or a
// task, so that seeing the scene again does not repeat them.
#include "story/StoryTables.h"

namespace Ember {

using namespace story;

// Rows are keyed by the level file of the cut scene being entered, which already names the
// episode, so one kEveryEpisode group holds them all. An action that ends in a level path changes
// that other scene, which is how a talk opens zones and shows objects in places the player visits
// later. An action without a path, such as the fade-in of athena, concerns the cut scene itself.
const StoryTable& CutSceneSetUpTable() {
    // Shortens the many paths that follow from an episode and a folder. A file that lies a folder
    // deeper, such as the near_tent_increase_dialog one, or whose name differs from its folder,
    // such as start_cut_scene_01.xml, cannot be expressed this way and is written out in full.
    auto L = [](const char* episode, const char* folder) { return EpisodeLevel(episode, folder); };
    // Each level named here is used by at least two actions below, so a single constant keeps them
    // on the same path. The names must be set before the table, whose initialiser reads them.
    const std::string troyDay = L("ep_1", "troy_day");
    // The talk with Athena is the widest row: it shows five roll parts in five different levels,
    // two roll pieces that hint at close-ups, and switches zones here and in the building yard.
    // All of it sits behind one flag, so it happens together or not at all. The same group
    // completes task 3701, which the first cut scene added, and adds 3702.
    const std::string greeksCamp = L("ep_1", "greeks_camp");
    const std::string buildingYard = L("ep_1", "building_yard");
    // The first talk with the cyclops opens work in two places at once: the osier and fishing
    // zones here, and the fish and fake key zones in his cave. The text zone to_river_text goes
    // off in the same step.
    const std::string riverside = L("ep_2", "riverside");
    const std::string cyclopsCave = L("ep_2", "cyclops_cave");
    const std::string palaceInside = L("ep_4", "palace_inside");
    const std::string coast = L("ep_4", "coast");
    const std::string palmGlove = L("ep_4", "palm_glove");
    // A file name prefix, not a folder: it ends in an underscore, and adding "legs.anm" gives
    // stay_polyphem_legs.anm. It is a std::string so that + can join it with a literal. The object
    // names do not follow from the file names: polyphem_head_open_mouth takes head.anm and
    // polyphem_hand takes right_hand.anm. These poses stand outside the When, so they are set on
    // every entry, unlike the zone and task before them.
    const std::string stand = "data/animations/ep_2/cyclops_cave/stay_polyphem_";

    // Each group guarded by a flag also writes that flag, and each group guarded by a task adds
    // that task; without this the guard would stay open and the group would run again on the next
    // visit. Items are tested the same way: Remove runs if the item is held, and
    // Give("circe_potion") if it is not. Actions outside a When run on each entry, so they have to
    // bear repeating, as setting a flag to "yes" or switching a zone off does. In the last
    // episode's opening, 3766 is added before 3767 and 3768, which both pass its number.
    static const StoryTable table = {
        {kEveryEpisode,
         {
             Row({L("ep_1", "start_cut_scene")},
                 {When({TaskNotActive(3701)}, {AddTask(3701), AddTask(3706), AddTask(3707), AddTask(3708)})}),
             Row({L("ep_1", "dialog_with_athena")},
                 {
                     When({FlagIsNot("athena_roll_parts_was_enabled", "yes")},
                          {
                              SetFlag("need_foll_rool_rart_on_building_yard", "yes"),
                              SetFlag("athena_roll_parts_was_enabled", "yes"),
                              Show("athena_roll_part_1", troyDay),
                              ZoneOn("to_take_roll_part_on_troy_day", troyDay),
                              Show("athena_roll_part_2",
                                   "data/levels/ep_1/greeks_camp/near_tent_increase_dialog/"
                                   "near_tent_increase_dialog.xml"),
                              Show("athena_roll_part_5", greeksCamp),
                              Show("athena_roll_part_6", L("ep_1", "agamemnon_ship")),
                              Show("athena_roll_part_3",
                                   "data/levels/ep_1/ship/boiler_increase_dialog/boiler_increase_dialog.xml"),
                              // The pieces blown into the close-ups show a corner in the scenes
                              // that open them.
                              Show("roll_piece_in_sacks", greeksCamp),
                              Show("roll_piece_by_stove", L("ep_1", "ship")),
                              ZoneOn("use_spoon_ep1", buildingYard),
                              ZoneOn("use_vine_bottle_with_water_ep1", greeksCamp),
                              ZoneOff("soup_text", buildingYard),
                              CompleteTask(3701),
                              AddTask(3702),
                          }),
                     ObjectFadeIn("athena", 0.7f, 2.2f),
                     ObjectFadeIn("hair_01", 0.7f, 2.2f),
                 }),
             Row({L("ep_2", "dialog_with_cyclop")}, {When({FlagIsNot("fishing_ep1_was_enabled", "yes")},
                                                          {
                                                              SetFlag("fishing_ep1_was_enabled", "yes"),
                                                              ZoneOn("to_use_machete_on_osier", riverside),
                                                              ZoneOn("to_use_fishing_rod", riverside),
                                                              ZoneOff("to_river_text", riverside),
                                                              ZoneOn("to_use_fish_on_cyclop", cyclopsCave),
                                                              ZoneOn("to_use_key_fake", cyclopsCave),
                                                              AddTask(3719),
                                                              AddTask(3724),
                                                          })}),
             Row({L("ep_2", "dialog_with_cyclop_after_fish")},
                 {
                     When({FlagIsNot("to_use_wine_zone_enabled", "yes")},
                          {
                              SetFlag("to_use_wine_zone_enabled", "yes"),
                              ZoneOn("to_use_rump_wine_jeroboam_on_cyclop", cyclopsCave),
                              AddTask(3723),
                          }),
                     StandingPose("polyphem_legs", stand + "legs.anm"),
                     StandingPose("polyphem_hand", stand + "right_hand.anm"),
                     StandingPose("polyphem_head_open_mouth", stand + "head.anm"),
                     StandingPose("polyphem_body_without_hands", stand + "body.anm"),
                     StandingPose("polyphem_left_hand", stand + "left_hand.anm"),
                 }),
             Row({L("ep_2", "dialog_with_drunk_cyclop")},
                 {When({FlagIsNot("was_dialog_with_drunj_cyclop_ep2", "yes")},
                       {SetFlag("was_dialog_with_drunj_cyclop_ep2", "yes"), CompleteTask(3723)})}),
             Row({L("ep_3", "start_cut_scene")},
                 {
                     When({Holds("food_stocks_ep2")}, {Remove("food_stocks_ep2")}),
                     When({TaskNeverAdded(3730)}, {AddTask(3730), AddTask(3735)}),
                 }),
             Row({L("ep_4", "start_cut_scene")}, {When({TaskNeverAdded(3740)}, {AddTask(3740)})}),
             // The ship minigame leads straight into this talk. The coast also sends the player here
             // on leaving it while the ship board's flag is up, which would play the talk twice: the
             // talk takes the flag down and opens what that way opens.
             Row({L("ep_4", "dialog_after_repair_ship")},
                 {
                     When({TaskNeverAdded(3743)}, {AddTask(3743)}),
                     When({FlagIs("need_dialog_after_repair_ship", "yes")},
                          {
                              SetFlag("need_dialog_after_repair_ship", "no"),
                              ZoneOff("to_repaired_ship", coast),
                              ZoneOn("to_canyon", palmGlove),
                              ZoneOff("to_canyon_dummy", palmGlove),
                              EraseHint("move_to_palm_glove_ep4"),
                          }),
                 }),
             Row({L("ep_4", "dialog_with_circ_after_identification")},
                 {
                     When({TaskNotActive(3746)}, {AddTask(3746)}),
                     SetFlag("need_blink_to_circ_wall_zone_ep4", "yes"),
                     ZoneOff("to_circ_palace", palaceInside),
                     ZoneOn("to_circ_palace_fake", palaceInside),
                 }),
             Row({L("ep_4", "dialog_with_circ_after_puzzle")},
                 {
                     When({FlagIsNot("to_palm_glove_disabled_ep4", "yes")},
                          {
                              SetFlag("to_palm_glove_disabled_ep4", "yes"),
                              ZoneOff("to_palm_glove", coast),
                              ZoneOn("to_palm_glove_fake", coast),
                              AddTask(3747),
                          }),
                     When({NotHolds("circe_potion")}, {Give("circe_potion")}),
                 }),
             Row({L("ep_5", "stiks_cutscene")}, {EraseHint("move_to_path_to_altar_ep5")}),
             Row({L("ep_6", "start_cut_scene")}, {When({TaskNotActive(3760)}, {AddTask(3760)})}),
             Row({L("ep_6", "cut_scene_after_extinguish")}, {When({TaskNotActive(3761)}, {AddTask(3761)})}),
             Row({L("ep_6", "cut_scene_after_repair_roof")},
                 {
                     When({TaskNotActive(3762)}, {AddTask(3762)}),
                     When({FlagIsNot("to_distillery_refrigerant_enabled_ep6", "yes")},
                          {
                              ZoneOn("to_distillery_ho_refrigerant", L("ep_6", "distillery_inside")),
                              FadeIn("shelves_glow", L("ep_6", "distillery_inside")),
                              SetFlag("to_distillery_refrigerant_enabled_ep6", "yes"),
                          }),
                 }),
             Row({L("ep_6", "cut_scene_after_distillery")},
                 {
                     When({TaskNotActive(3765)}, {AddTask(3765)}),
                     When({TaskNotActive(3764)}, {AddTask(3764)}),
                 }),
             Row({"data/levels/ep_7/start_cut_scene/start_cut_scene_01.xml"},
                 {
                     When({Holds("cockleshell_ep6")}, {Remove("cockleshell_ep6")}),
                     When({TaskNeverAdded(3766)}, {AddTask(3766)}),
                     When({TaskNeverAdded(3767)}, {AddTask(3767, 3766)}),
                     When({TaskNeverAdded(3768)}, {AddTask(3768, 3766)}),
                 }),
             // Home at last, Kaldoran lays down his bow and his armour: nothing of the journey
             // stays in the bag.
             Row({"data/levels/ep_7/end_cut_scene/end_cut_scene_01.xml"},
                 {
                     When({Holds("bow_with_arrows_ep7")}, {Remove("bow_with_arrows_ep7")}),
                     When({Holds("armour_ep7")}, {Remove("armour_ep7")}),
                 }),
         }},
    };
    // The rows are built once, on the first call, and later calls return the same table. Progress
    // is therefore never kept in it: what has already happened is read from the flags, tasks and
    // items that the conditions test.
    return table;
}

} // namespace Ember
