// Episode 1, zone clicks and levels entered: the fireplace's remarks, the lattice and the code
// scroll acting once, the carpenter's chest remarks, the lattice falling away, and the camp, the
// yard and Agamemnon's cabin as they are entered.
#include "tests/story/Episode1Support.h"

namespace {

using namespace storytest;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// The key row spreads its steps over two levels: the lattice and the puzzle part's zone change in
// ship, while the key, the lock and the used zone change in this close-up. The level is part of
// each logged line, so a step sent to the wrong one fails the row.
const std::string kLuggage = Ember::ep1::to_luggage_increase_dialog;
// Spliced into the logged SetAnimation call, so it has to match the path the reaction passes
// character for character.
const std::string kRingAnimation = "data/animations/ep_1/agamemnon_ship_inside/get_agamemnon_ring.anm";

// Given builds the player's world, DoAll performs the acts through the story's entries, and the
// matcher judges what the last act logged. Acts within a row build on each other: the second
// to_lattice click meets the world the first one left and must log nothing. In the 608 row, the
// click on to_chest_increase_dialog_ep1 is there only for its effect on the carpenter's answer;
// its own steps are not compared.
TEST_F(Episode1Test, ZoneClicksAndLevelsEntered) {
    struct Case {
        const char* what;
        // Filled by position: flags, items, erased hints, board objects, close-up open, close-up
        // objects, episode. The flying scroll row therefore needs four empty braces before true.
        // Items the player has are separate from the item in hand, which travels in the act: the
        // ring row lists agamemnon_ring_ep1 here, clicks with an empty hand and still gets 615
        // instead of 609.
        World world;
        // ElementsAre demands the exact steps in order, while the flying scroll row uses Contains
        // and so pins just four of its steps, in any order. IsEmpty means no reaction beyond the
        // hint lines, which Do strips before the comparison. Missing objects shorten a log:
        // without agamemnon_ring_ep1 on the board, the cabin row drops its six ring steps and
        // keeps the flag, the input block and the help text.
        std::vector<Act> acts;
        ::testing::Matcher<Log> lastSteps;
    } cases[] = {
        {"the empty fireplace", {}, {Click("use_fireplace")}, ElementsAre("help text 400 on ship")},
        {"wood in, no vat",
         {{{"firewood_ep1_on_right_place", "yes"}}},
         {Click("use_fireplace")},
         ElementsAre("help text 412 on ship")},
        {"wood and vat in",
         {{{"firewood_ep1_on_right_place", "yes"}, {"copper_vat_ep1_on_right_place", "yes"}}},
         {Click("use_fireplace")},
         ElementsAre("help text 413 on ship")},
        {"the fireplace clicked with an item it does not take says nothing",
         {{}, {"saw"}},
         {Click("use_fireplace", "saw")},
         IsEmpty()},
        {"the lattice opens the tent key's zone once",
         {},
         {Click("to_lattice")},
         ElementsAre("set enabled_kaldora_tent_key = enabled", "zone on to_kaldoras_tent_key in greeks_camp")},
        {"the lattice clicked again does nothing", {}, {Click("to_lattice"), Click("to_lattice")}, IsEmpty()},
        {"the code scroll without the close-up: no flight, no notice delay, the world changes",
         {},
         {Click("to_code_helper")},
         ElementsAre("hide symbols_scroll in " + Ember::ep1::near_tent_increase_dialog,
                     "zone off to_code_helper in " + Ember::ep1::near_tent_increase_dialog, "set chest_code_task_was_added = yes",
                     "set not_move_objects_near_tent_inc_ep1 = yes", "add task 3705")},
        {"the code scroll flies from the open close-up",
         {{}, {}, {}, {}, true, {"symbols_scroll"}},
         {Click("to_code_helper")},
         AllOf(Contains("close-up clear move rect"), Contains("close-up symbols_scroll: FlyObjectImage(100, 700, 1, -1, -1)"),
               Contains("task notice delay 1 on ship"), Contains("add task 3705"))},
        {"the code scroll refused once the chest with the code was opened",
         {{{"chest_ep1_was_opened", "yes"}}},
         {Click("to_code_helper")},
         IsEmpty()},
        {"the code scroll refused once it was taken",
         {{{"chest_code_task_was_added", "yes"}}},
         {Click("to_code_helper")},
         IsEmpty()},
        {"the carpenter on the chest before it was noticed: 607",
         {},
         {Click("to_woodworker")},
         ElementsAre("help line game text 607 on ship", "routine TalkCarpenter")},
        {"noticed, not opened: 608",
         {},
         {Click("to_chest_increase_dialog_ep1"), Click("to_woodworker")},
         ElementsAre("set chest_ep_1_can_be_opened = yes", "erase hint talk_with_woodworker_about_chest_ep1",
                     "help line game text 608 on ship", "routine TalkCarpenter")},
        {"opened: 607 again",
         {{{"chest_ep_1_was_found", "yes"}, {"chest_ep_1_was_opened", "yes"}},
          {},
          {"talk_with_woodworker_about_chest_ep1"}},
         {Click("to_woodworker")},
         ElementsAre("set chest_ep_1_can_be_opened = yes", "help line game text 607 on ship",
                     "routine TalkCarpenter")},
        {"the key turned after the oil: the lattice falls, the puzzle part's zone waits 3.5 s",
         {},
         {Click("to_use_key_after_oiler_ep1")},
         ElementsAre("fade out lattice in ship after 3.5",
                     "zone on to_luggage_space_puzzle_part in ship unusable for 3.5", "zone off to_lattice in ship",
                     "zone off to_use_key_after_oiler_ep1 in " + kLuggage, "fade out key in " + kLuggage,
                     "fade out lock with shadow in " + kLuggage + " after 2")},
        {"the roll with the ring held: 615",
         {{}, {"agamemnon_ring_ep1"}},
         {Click("to_woodworker_show_roll")},
         ElementsAre("routine TalkCarpenter", "help text 615 on ship")},
        {"the roll without the ring: 609",
         {},
         {Click("to_woodworker_show_roll")},
         ElementsAre("routine TalkCarpenter", "help text 609 on ship")},
        {"the roll part in Troy flies to the toolbar",
         {{}, {}, {}, {"athena_roll_part_1"}},
         {Click("to_take_roll_part_on_troy_day")},
         ElementsAre("zone off to_take_roll_part_on_troy_day in troy_day",
                     "athena_roll_part_1: FlyObjectToToolbar(0, true, true) on ship")},
        {"Agamemnon talks after the cards", {}, {Click("to_agamemnon_after_cards")},
         ElementsAre("routine TalkAgamemnon")},
        {"the camp with the fire burning",
         {{{"need_fire_sound_ep_1", "yes"}}},
         {Enter(Ember::ep1::greeks_camp)},
         ElementsAre("level sound sounds/ep_1/greeks_camp/fire_fireplace on greeks_camp")},
        {"the yard with the roll part to fall",
         {{{"need_foll_rool_rart_on_building_yard", "yes"}}, {}, {}, {"falling_roll_part", "athena_roll_part_4"}},
         {Enter(Ember::ep1::building_yard)},
         ElementsAre("show athena_roll_part_4 in building_yard",
                     "set need_foll_rool_rart_on_building_yard = no", "block input 4 on building_yard",
                     "falling_roll_part: Show on building_yard", "falling_roll_part: SetAlpha(255) on building_yard",
                     "falling_roll_part: HideWhenAnimationEnds on building_yard",
                     "athena_roll_part_4: Show on building_yard",
                     "athena_roll_part_4: FadeIn(3, 3.5, true) on building_yard")},
        {"the yard after the roll part fell", {{{"need_foll_rool_rart_on_building_yard", "no"}}},
         {Enter(Ember::ep1::building_yard)}, IsEmpty()},
        {"the yard with the flag unset", {}, {Enter(Ember::ep1::building_yard)}, IsEmpty()},
        {"the cabin hands over the ring",
         {{{"agamemnon_must_give_ring", "yes"}}, {}, {}, {"agamemnon_ring_ep1"}},
         {Enter(Ember::ep1::agamemnon_ship_inside)},
         ElementsAre("agamemnon_ring_ep1: Show on agamemnon_ship_inside",
                     "agamemnon_ring_ep1: SetAlpha(255) on agamemnon_ship_inside",
                     "agamemnon_ring_ep1: FlyObjectToToolbar(0, true, true) on agamemnon_ship_inside",
                     "agamemnon_ring_ep1: SetScale(1) on agamemnon_ship_inside",
                     "agamemnon_ring_ep1: SetUpdateDelay(3) on agamemnon_ship_inside",
                     "agamemnon_ring_ep1: SetAnimation(" + kRingAnimation + ", false, true) on agamemnon_ship_inside",
                     "set agamemnon_must_give_ring = ", "block input 6 on agamemnon_ship_inside",
                     "help text 4402 after 1 on agamemnon_ship_inside")},
        {"the cabin without the ring object: no ring",
         {{{"agamemnon_must_give_ring", "yes"}}},
         {Enter(Ember::ep1::agamemnon_ship_inside)},
         ElementsAre("set agamemnon_must_give_ring = ", "block input 6 on agamemnon_ship_inside",
                     "help text 4402 after 1 on agamemnon_ship_inside")},
        {"the same zone name in another episode", World({}, {}, {}, {}, false, {}, "ep_2"), {Click("to_lattice")}, IsEmpty()},
    };
    // All rows run inside one test on one fixture. A failed expectation does not stop the loop, so
    // a single run reports each row that broke.
    for (const Case& c : cases) {
        // Must come before the acts: it replaces the profile, board and close-up and sets the
        // episode. Otherwise the enabled_kaldora_tent_key flag set by one lattice row would still
        // be there for the next. No level is passed, so clicks happen on ship, which is why their
        // lines end in "on ship"; an Enter act builds its own board from the named level and the
        // same board objects.
        Given(c.world);
        // The row's label is printed on failure, as the matcher alone would not tell which row it
        // came from.
        EXPECT_THAT(DoAll(c.acts), c.lastSteps) << c.what;
    }
}

} // namespace
