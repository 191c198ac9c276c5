// Episode 1, items used on zones: the fireplace and its checks, the vat leading to Athena, the
// chisel's three boxes, the close-up steps without the close-up, and the carpenter's tools.
#include "tests/story/Episode1Support.h"

namespace episode1_use_test {

using namespace storytest;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// The two flags that the fireplace check wants together. A world that starts with both lets a row
// reach the closing of use_fireplace with a single use, without first playing the firewood, the
// flint and the vat.
const std::map<std::string, std::string> kFireAndVat = {{"flint_ep1_on_right_place", "yes"},
                                                        {"copper_vat_ep1_on_right_place", "yes"}};

// A row holds a name, a starting world, the uses to play in order and a matcher. The matcher sees
// the log of the last use only: when the roll is shown twice, the first showing's "add task 3704"
// is absent from the expected lines, so earlier uses just prepare the state. In the world the
// first list is flags and the second the items held; the fourth names objects on the board, the
// bool opens the close-up and the last list names objects in it. ElementsAre fixes every line and
// its order, while AllOf with Contains leaves order and other lines open.
TEST_F(Episode1Test, ItemsUsedOnZones) {
    // The fireplace check runs after each item, so the last missing part closes the zone whatever
    // the order: vat and wood leave it open, and the flint then closes it. Item names are matched
    // with their case, so "Flint" is another item and runs the check alone. Playing steps depend
    // on the objects present: without the close-up the bottle is still removed and its zone
    // closed, but nothing flies. The carpenter's counter decides what the nails do: from 4 they
    // make 5 and the horse is built, from 2 they only bring text 614.
    Check({
        {"flint before the firewood: dropped back, text 401, nothing else",
         {{}, {"flint"}},
         {Use("use_fireplace", "flint")},
         ElementsAre("drop held item to toolbar on ship", "help line game text 401 on ship")},
        {"flint after the firewood lights the fire",
         {{{"firewood_ep1_on_right_place", "yes"}}, {"flint"}},
         {Use("use_fireplace", "flint")},
         AllOf(Contains("remove flint"), Contains("fade in fireplace_fire in greeks_camp after 3.5"),
               Contains("level sound sounds/ep_1/greeks_camp/fire_fireplace after 3.5 on ship"),
               Contains("play cells flint_kremen looping on ship"),
               Contains("show object flint_kresalo once on ship"),
               Contains("show object sparks_to_fire once at full alpha on ship"),
               Contains("sound sounds/ep_1/greeks_camp/use_flint after 1.5 on ship"),
               Not(Contains("zone off use_fireplace in greeks_camp")))},
        {"another item runs the fireplace check only: closed once fire and vat are in",
         {kFireAndVat},
         {Use("use_fireplace", "Flint")},
         ElementsAre("zone off use_fireplace in greeks_camp",
                     "zone on use_copper_vat_on_fire in greeks_camp")},
        {"another item with the fire not yet lit: nothing", {}, {Use("use_fireplace", "saw")}, IsEmpty()},
        {"fire, then vat: the vat closes the fireplace",
         {{}, {"firewood", "flint", "copper_vat"}},
         {Use("use_fireplace", "firewood"), Use("use_fireplace", "flint"),
          Use("use_fireplace", "copper_vat")},
         AllOf(Contains("complete task 3707"), Contains("zone off use_fireplace in greeks_camp"))},
        {"vat, then fire: the flint closes the fireplace",
         {{}, {"firewood", "flint", "copper_vat"}},
         {Use("use_fireplace", "copper_vat"), Use("use_fireplace", "firewood"),
          Use("use_fireplace", "flint")},
         AllOf(Contains("complete task 3706"), Contains("zone off use_fireplace in greeks_camp"))},
        {"vat, then wood: not yet",
         {{}, {"firewood", "copper_vat"}},
         {Use("use_fireplace", "copper_vat"), Use("use_fireplace", "firewood")},
         Not(Contains("zone off use_fireplace in greeks_camp"))},
        {"the second ingredient leads to Athena 5 s later",
         {{}, {"herbs", "incense"}},
         {Use("use_copper_vat_on_fire", "herbs"), Use("use_copper_vat_on_fire", "incense")},
         AllOf(Contains("go to dialog_with_athena after 5 on ship"),
               Contains("zone off use_copper_vat_on_fire in greeks_camp"), Contains("complete task 3708"))},
        {"one ingredient: no level change",
         {{}, {"herbs"}},
         {Use("use_copper_vat_on_fire", "herbs")},
         Not(Contains("go to dialog_with_athena after 5 on ship"))},
        {"the incense plays on the board's objects",
         {{}, {"incense"}, {}, {"use_incense_2"}},
         {Use("use_copper_vat_on_fire", "incense")},
         ElementsAre("play cells use_incense_1 looping on ship", "use_incense_2: Show on ship",
                     "use_incense_2: SetLooped(false) on ship",
                     "use_incense_2: HideWhenAnimationEnds on ship", "remove incense",
                     "set incense_in_vat_ep1 = yes")},
        {"the third box removes the chisel and erases the counter",
         {{}, {"chisel_ep1"}},
         {Use("to_boxes_lid_1_ep1", "chisel_ep1"), Use("to_boxes_lid_2_ep1", "chisel_ep1"),
          Use("to_boxes_lid_3_ep1", "chisel_ep1")},
         AllOf(Contains("count boxes_ep1_opened_count"), Contains("remove chisel_ep1"),
               Contains("set boxes_ep1_opened_count = "))},
        {"two boxes keep the chisel",
         {{}, {"chisel_ep1"}},
         {Use("to_boxes_lid_1_ep1", "chisel_ep1"), Use("to_boxes_lid_2_ep1", "chisel_ep1")},
         Not(Contains("remove chisel_ep1"))},
        {"a lid with the close-up open plays the chisel and the lid",
         {{}, {"chisel_ep1"}, {}, {}, true},
         {Use("to_boxes_lid_2_ep1", "chisel_ep1")},
         AllOf(Contains("close-up use object use_chisel_2"),
               Contains("close-up animate lid_2 "
                        "data/animations/ep_1/agamemnon_ship/boxes_increase_dialog/lid_2_opening.anm once "
                        "then hide"))},
        {"without the close-up the bottle is not played or flown, the world changes all the same",
         {{}, {"vine_bottle_ep1"}},
         {Use("to_water_in_amfora", "vine_bottle_ep1")},
         ElementsAre("zone off to_water_in_amfora in " + Ember::ep1::amfora_increase_dialog,
                     "remove vine_bottle_ep1")},
        {"with the close-up the bottle flies from it",
         {{}, {"vine_bottle_ep1"}, {}, {}, true, {"vine_bottle_with_water_ep1"}},
         {Use("to_water_in_amfora", "vine_bottle_ep1")},
         ElementsAre("zone off to_water_in_amfora in " + Ember::ep1::amfora_increase_dialog,
                     "remove vine_bottle_ep1", "close-up use object vine_bottle_with_water_ep1",
                     "close-up vine_bottle_with_water_ep1: AnimationFrame(last)",
                     "close-up vine_bottle_with_water_ep1: FlyImageToToolbar(3, false, true)",
                     "close-up vine_bottle_with_water_ep1: AnimationFrame(0)")},
        {"the puzzle part without the close-up: no countdown, the hint all the same",
         {{}, {"puzzle_part_ep1"}},
         {Use("to_use_puzzle_part_ep1", "puzzle_part_ep1")},
         AllOf(Contains("help line game text 311 on ship"), Not(Contains("close-up skip countdown")))},
        {"the puzzle part with the close-up starts its countdown, then the hint",
         {{}, {"puzzle_part_ep1"}, {}, {}, true},
         {Use("to_use_puzzle_part_ep1", "puzzle_part_ep1")},
         AllOf(Contains("close-up skip countdown"), Contains("help line game text 311 on ship"))},
        {"the nails last make five and build the horse at once",
         {{{"tools_ep1_on_right_place", "4"}}, {"box_nail_ep1"}},
         {Use("to_woodworker_wait_nails", "box_nail_ep1")},
         ElementsAre("remove box_nail_ep1", "count tools_ep1_on_right_place",
                     "set woodwarker_have_nails = yes", "zone off to_woodworker_wait_nails in building_yard",
                     "zone on to_woodworker_wait_instruments in building_yard", "routine SetUpBuildHorse",
                     "block input 6 on ship", "go to build_horse after 6 on ship",
                     "sound sounds/ep_1/building_yard/build_horse_parts", "complete task 3710")},
        {"the nails before the tools: text 614",
         {{{"tools_ep1_on_right_place", "2"}}, {"box_nail_ep1"}},
         {Use("to_woodworker_wait_nails", "box_nail_ep1")},
         AllOf(Contains("help text 614 on ship"), Not(Contains("routine SetUpBuildHorse")))},
        {"a tool given to the waiting carpenter goes to its place",
         {{}, {"saw"}},
         {Use("to_woodworker_wait_instruments", "saw")},
         AllOf(Contains("routine PlaceToolSaw"), Contains("zone off use_saw_place in building_yard"))},
        {"the roll shown twice adds task 3704 once",
         {{}, {"athena_roll"}},
         {Use("to_woodworker_show_roll", "athena_roll"), Use("to_woodworker_show_roll", "athena_roll")},
         ElementsAre("routine TalkCarpenter", "help text 610 on ship")},
        {"the ring opens the four places and their outlines blink",
         {{}, {"agamemnon_ring_ep1"}, {}, {"ax_place"}},
         {Use("to_woodworker_show_roll", "agamemnon_ring_ep1")},
         AllOf(
             Contains("fade in hammer_place in building_yard after 2"),
             Contains("ax_place: Blink(5) on ship"),
             Contains("ax_place: PlayAnimation(data/animations/ep_1/building_yard/instruments_contours.anm, "
                      "false, true, false) on ship"),
             Contains("zone on to_kaldoras_tent_chisel in greeks_camp"), Contains("add task 3710"))},
    });
}

// Covers what the table's row with two showings cannot: its matcher reads the second log, where
// the task is already added. Here one showing runs in a fresh world, so the task must appear, and
// it must come after the talk and the help text.
TEST_F(Episode1Test, TheRollShownFirstAddsItsTask) {
    Given({{}, {"athena_roll"}});
    EXPECT_THAT(Do(Use("to_woodworker_show_roll", "athena_roll")),
                ElementsAre("routine TalkCarpenter", "help text 610 on ship", "add task 3704"));
}

// The table row for the early flint reads the log. This test asks the player instead, so that the
// drop back to the toolbar is known to leave the item owned.
TEST_F(Episode1Test, TheFlintUsedTooEarlyStaysInTheInventory) {
    // No firewood flag is given, and that absence is what makes the flint come too early.
    Given({{}, {"flint"}});
    Do(Use("use_fireplace", "flint"));
    EXPECT_TRUE(player->HasItem("flint"));
}

// The ring, the four tools in a shuffled order and the nails: the carpenter builds the horse.
TEST_F(Episode1Test, TheCarpentersFiveThingsLeadToTheHorse) {
    // All six items are held from the start, so no step depends on finding one. The second
    // argument sets the level being shown, which is why the log lines here end in "on
    // building_yard" and not in the table's "on ship".
    Given({{}, {"agamemnon_ring_ep1", "hammer", "plane", "box_nail_ep1", "ax", "saw"}},
          Ember::ep1::building_yard);
    // The ring goes first because it is what opens the four tool places. Its log is dropped here,
    // as the table already checks it.
    Do(Use("to_woodworker_show_roll", "agamemnon_ring_ep1"));
    // The zone name is built from the tool, so "saw" is used on use_saw_place. The order differs
    // from that of the inventory above, to show that only the number of tools placed matters.
    // After the loop the counter stands at 4.
    for (const char* tool : {"saw", "hammer", "ax", "plane"})
        Do(Use("use_" + std::string(tool) + "_place", tool));
    // The nails are the fifth thing, 4 + 1 = 5, so this log is the one that must hold the building
    // of the horse. Used earlier, they would leave the level change to a later tool.
    const Log last = Do(Use("to_woodworker_wait_nails", "box_nail_ep1"));
    // The level changes 6 s later, the same length for which the table's row expects input to be
    // blocked.
    EXPECT_THAT(last, Contains("go to build_horse after 6 on building_yard"));
    // Flags are text, hence "5" and not a number. The counter keeps its final value, unlike the
    // count of opened boxes, which is set to empty after the third box.
    EXPECT_EQ(player->GetFlag("tools_ep1_on_right_place"), "5");
}

} // namespace episode1_use_test
