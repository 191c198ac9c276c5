// Episode 5, items used on zones: the scissors on sail and rope in either order, needle and
// thread in either order, the three door details and another item counted, the ruby's close-up
// closing last, the chisel with and without its close-up, the potion and the ram.
#include "story/Episode5Levels.h"
#include "tests/story/Episode1Support.h"

namespace episode5_use_test {

using namespace storytest;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Level holding the ruby and chisel zones. Expected lines are built from the constant, so they
// follow it if its value changes.
const std::string kHimera = Ember::ep5::himera_increase_dialog;

// Builds an Episode 5 world from what a case needs and leaves the rest empty. The board objects
// decide which calls on objects are logged: cutting the rope after the sail logs the thread's
// flight to the toolbar because "thread" is listed, while the case that cuts the rope first lists
// nothing and expects no such line. closeUpOpen does the same for the steps inside a close-up.
World Ep5(std::map<std::string, std::string> flags = {}, std::vector<std::string> items = {},
          std::set<std::string> boardObjects = {}, bool closeUpOpen = false,
          std::set<std::string> closeUpObjects = {}) {
    // The parameters are taken by value, so they can be moved on. The last argument picks the
    // episode whose reactions run; the table's closing case passes "ep_4" with the same zone and
    // item and expects an empty log.
    return World(std::move(flags), std::move(items), {}, std::move(boardObjects), closeUpOpen,
                 std::move(closeUpObjects), "ep_5");
}

// Lines shared by both orders of cutting. The case adds what depends on the order: after the rope,
// the sail also logs "remove scissors" before its hint is erased. The lists are compared in order,
// so moving a step in the story means moving it here too.
const std::vector<std::string> kSailCut = {
    "zone off to_use_scissors in boat", "zone on to_use_needle in boat", "fade out sail_on_boat in boat",
    "fade in sail_on_boat_scissors in boat", "set scissors_ep5_on_sail_used = yes"};
// Two things are left to the cases: the thread's flight, which needs that object on the board, and
// the removal of the scissors, which belongs to whichever cut comes second.
const std::vector<std::string> kRopeCut = {"zone off to_use_scissors_on_rope in boat", "hide rope in boat",
                                           "fade in thread in boat", "set scissors_ep5_on_rope_used = yes"};
// Follows the last item's own lines once needle_on_sail_used and thread_on_sail_used are both yes;
// with the needle alone the log stops after its three lines. Needle and threads are both faded out
// here, so the list is the same whichever was sewn in last.
const std::vector<std::string> kShroud = {
    "zone off to_use_needle in boat", "fade out sail_on_boat_scissors in boat", "fade in shroud in boat",
    "on ground shroud in boat",       "fade out threads_on_boat in boat",       "fade out needle in boat"};

// Adds nothing to its base; it gives these tests a suite name of their own, since gtest groups and
// filters TEST_F tests by fixture class.
class Episode5UseTest : public Episode1Test {};

// Each case runs its uses in turn on its own world, and the matcher sees the log of the last use
// alone: the sail cut after the rope expects none of the rope's lines. Earlier uses matter for the
// state they leave. Full lists also catch an extra or misplaced step, while the cases with
// Contains let the other lines vary.
TEST_F(Episode5UseTest, ItemsUsedOnZones) {
    using ::testing::ElementsAreArray;
    // The door counter goes from unset to 1, 1 to 2 and 2 to 3, and reaching 3 closes the zone and
    // starts the move to the puzzle. At 3 it is no longer written, so a fourth item cannot start
    // the move again. Any accepted item counts: the needle takes 1 to 2 without a fade in. The
    // coin on the sail sets neither sewing flag, yet gives the shroud when both are already yes,
    // so the check does not depend on which item was used.
    Check({
        {"the sail cut first keeps the scissors",
         Ep5({}, {"scissors"}),
         {Use("to_use_scissors", "scissors")},
         ElementsAreArray(Then(kSailCut, {"erase hint use_scissors_on_sail_ep5"}))},
        {"the rope after the sail takes them",
         Ep5({}, {"scissors"}, {"thread"}),
         {Use("to_use_scissors", "scissors"), Use("to_use_scissors_on_rope", "scissors")},
         ElementsAreArray(
             Then(kRopeCut, {"remove scissors", "thread: FlyObjectToToolbar(0, true, true) on ship",
                             "erase hint use_scissors_on_ropel_ep5"}))},
        {"the rope cut first keeps them",
         Ep5({}, {"scissors"}),
         {Use("to_use_scissors_on_rope", "scissors")},
         ElementsAreArray(Then(kRopeCut, {"erase hint use_scissors_on_ropel_ep5"}))},
        {"the sail after the rope takes them",
         Ep5({}, {"scissors"}),
         {Use("to_use_scissors_on_rope", "scissors"), Use("to_use_scissors", "scissors")},
         ElementsAreArray(Then(kSailCut, {"remove scissors", "erase hint use_scissors_on_sail_ep5"}))},
        {"the needle alone",
         Ep5({}, {"needle"}),
         {Use("to_use_needle", "needle")},
         ElementsAre("remove needle", "set needle_on_sail_used = yes", "fade in needle in boat")},
        {"the thread after the needle gives the shroud",
         Ep5({}, {"needle", "thread"}),
         {Use("to_use_needle", "needle"), Use("to_use_needle", "thread")},
         ElementsAreArray(
             Then({"remove thread", "set thread_on_sail_used = yes", "fade in threads_on_boat in boat"},
                  kShroud))},
        {"the needle after the thread gives it too",
         Ep5({}, {"needle", "thread"}),
         {Use("to_use_needle", "thread"), Use("to_use_needle", "needle")},
         ElementsAreArray(
             Then({"remove needle", "set needle_on_sail_used = yes", "fade in needle in boat"}, kShroud))},
        {"another item on the sail is consumed and checks the sail",
         Ep5({{"needle_on_sail_used", "yes"}, {"thread_on_sail_used", "yes"}}, {"coin"}),
         {Use("to_use_needle", "coin")},
         ElementsAreArray(Then({"remove coin"}, kShroud))},
        {"and with the sail not ready only goes",
         Ep5({}, {"coin"}),
         {Use("to_use_needle", "coin")},
         ElementsAre("remove coin")},
        {"the first door detail finds the counter unset",
         Ep5({}, {"aid_door_detail2"}),
         {Use("to_use_door_details", "aid_door_detail2")},
         ElementsAre("remove aid_door_detail2", "fade in aid_door_detail2 in aids_temple_doors",
                     "set details_count_aids_temple_doors = 1")},
        {"the second",
         Ep5({{"details_count_aids_temple_doors", "1"}}, {"aid_door_detail1"}),
         {Use("to_use_door_details", "aid_door_detail1")},
         ElementsAre("remove aid_door_detail1", "fade in aid_door_detail1 in aids_temple_doors",
                     "set details_count_aids_temple_doors = 2")},
        {"the third closes the zone and leads to the door puzzle 1.5 s later",
         Ep5({{"details_count_aids_temple_doors", "2"}}, {"aid_door_detail3"}),
         {Use("to_use_door_details", "aid_door_detail3")},
         ElementsAre("remove aid_door_detail3", "fade in aid_door_detail3 in aids_temple_doors",
                     "set details_count_aids_temple_doors = 3",
                     "zone off to_use_door_details in aids_temple_doors",
                     "zone on to_path_to_altar_dummy in aids_temple_doors unusable for 5",
                     "go to aids_temple_doors_minigame after 1.5 on ship")},
        {"another accepted item counts too, showing nothing",
         Ep5({{"details_count_aids_temple_doors", "1"}}, {"needle"}),
         {Use("to_use_door_details", "needle")},
         ElementsAre("remove needle", "set details_count_aids_temple_doors = 2")},
        {"a fourth only goes",
         Ep5({{"details_count_aids_temple_doors", "3"}}, {"aid_door_detail1"}),
         {Use("to_use_door_details", "aid_door_detail1")},
         ElementsAre("remove aid_door_detail1", "fade in aid_door_detail1 in aids_temple_doors")},
        {"the ruby closes the close-up 1.5 s after every change of the player's world",
         Ep5({}, {"ruby"}, {"cerberus_off", "himera_on"}, true),
         {Use("to_use_ruby", "ruby")},
         ElementsAre("remove ruby", "zone off to_use_ruby in " + kHimera,
                     "zone off to_cerberus in aids_temple", "zone off to_himera in aids_temple",
                     "zone on to_aids_temple_doors in aids_temple", "fade in aye in " + kHimera,
                     "fade out cerberus in aids_temple after 6 by 2.5", "zone on to_chest_ep5 in aids_temple",
                     "complete task 3752", "fade out himera_left_aye_broken in aids_temple after 2.5",
                     "fade in himera_left_aye in aids_temple after 2.5",
                     "fade out himera_left_aye_broken_light in aids_temple after 2.5",
                     "show object himera_on on ship", "block input 8.5 on ship", "cerberus_off: Show on ship",
                     "cerberus_off: SetAlpha(255) on ship", "cerberus_off: SetAppearDelay(2.5) on ship",
                     "himera_on: FadeOut(4, 6.5, true) on ship", "cerberus_off: FadeOut(4, 4, true) on ship",
                     "close close-ups after 1.5")},
        {"the chisel breaks the eye in the open close-up",
         Ep5({}, {"chisel"}, {}, true, {"broken_aye"}),
         {Use("to_use_chisel", "chisel")},
         ElementsAre("remove chisel", "zone off to_use_chisel in " + kHimera,
                     "zone on to_use_ruby in " + kHimera, "zone on to_aids_temple_hidden_ruby in aids_temple",
                     "forget broken_aye in " + kHimera, "fade out himera_left_aye_broken in aids_temple",
                     "close-up use object chisel",
                     "close-up broken_aye: SetAnimation(data/animations/ep_5/aids_temple/broken_eye.anm, "
                     "false, true)",
                     "close-up broken_aye: HideWhenAnimationEnds")},
        {"without the close-up its steps are skipped",
         Ep5({}, {"chisel"}),
         {Use("to_use_chisel", "chisel")},
         AllOf(Contains("forget broken_aye in " + kHimera), Not(Contains(HasSubstr("close-up"))))},
        {"the pitcher of water cools the hot detail",
         Ep5({}, {"pitcher_with_water_ep5"}, {}, true, {"water_from_bottle"}),
         {Use("to_use_pitcher_with_water_ep5", "pitcher_with_water_ep5")},
         AllOf(Contains("on ground aid_door_detail3 in " + Ember::ep5::fire_bowl_increase_dialog),
               Contains("fade out aid_door_detail3_hot with shadow in " +
                        Ember::ep5::fire_bowl_increase_dialog + " after 3"),
               Contains("close-up show water_on_sign"),
               Contains("close-up water_from_bottle: SetUpdateDelay(1)"))},
        {"the pitcher filled flies to the toolbar",
         Ep5({}, {"pitcher_ep5"}, {"pitcher_with_water_ep5"}),
         {Use("to_use_pitcher_ep5", "pitcher_ep5")},
         ElementsAre("remove pitcher_ep5", "zone off to_use_pitcher_ep5 in boat",
                     "fade in pitcher_with_water_ep5 in boat",
                     "pitcher_with_water_ep5: FlyObjectToToolbar(0, true, true) on ship")},
        {"the ram on the altar",
         Ep5({}, {"ram"}, {"ram"}),
         {Use("to_use_ram_on_altar", "ram")},
         ElementsAre("remove ram", "fade in ram in aids_altar_after_minigame",
                     "zone off to_use_ram_on_altar in aids_altar_after_minigame",
                     "ram: FadeOut(1.5, 2.5, false) on ship",
                     "show object hades_sacriface at full alpha on ship",
                     "go to dialog_with_tiresiy after 6.5 on ship", "block input 10.5 on ship",
                     "complete task 3755", "complete task 3750", "add task 3756")},
        {"the same zone name in episode 4 does not react",
         World({}, {"scissors"}, {}, {}, false, {}, "ep_4"),
         {Use("to_use_scissors", "scissors")},
         IsEmpty()},
    });
}

// The boat: the sail taken down, cut and sewn into the shroud, which the crossing takes.
TEST_F(Episode5UseTest, TheBoatChainGivesTheShroudForTheCrossing) {
    const std::string boat = Ember::ep5::boat;
    // Standing on the boat makes the board's lines end in "on boat" instead of the table's "on
    // ship". Thread and shroud are not given, as they come from the chain itself; the coin waits
    // for the crossing.
    Given(Ep5({}, {"scissors", "needle", "coin"}), boat);
    // Taking down the sail is what opens the scissors zone on it.
    Do(Click("to_sail"));
    EXPECT_TRUE(player->WasZoneEnabled(Ember::ObjectRef{boat, "to_use_scissors"}));
    // The rope goes first, so the sail is the second cut and the one that uses up the scissors.
    Do(Use("to_use_scissors_on_rope", "scissors"));
    EXPECT_TRUE(player->HasItem("scissors"));
    Do(Use("to_use_scissors", "scissors"));
    EXPECT_FALSE(player->HasItem("scissors"));
    // The thread was not among the starting items, so it is registered and marked as found before
    // it is used on the sail.
    Catalogue("thread", {"thread"});
    AlreadyFound({"thread"});
    Do(Use("to_use_needle", "thread"));
    // The thread alone must not finish the sail, and the needle stays in hand for the use that
    // does.
    EXPECT_TRUE(player->HasItem("needle"));
    EXPECT_THAT(Do(Use("to_use_needle", "needle")), Contains("on ground shroud in boat"));
    EXPECT_FALSE(player->HasItem("needle"));
    EXPECT_FALSE(player->HasItem("thread"));
    EXPECT_TRUE(player->WasZoneDisabled(boat, "to_use_needle"));
    // Sewing puts the shroud in the scene and not in the player's hands, so the test takes it
    // directly; otherwise the crossing would have no shroud to remove.
    Catalogue("shroud", {"shroud"});
    player->TakeItem("shroud", shown.get());
    // The exact list shows that coin and shroud go, in that order, before the task is completed.
    EXPECT_THAT(
        Do(Click("to_stiks_cutscene")),
        ElementsAre("remove coin", "remove shroud", "complete task 3751", "task notice delay 5 on boat"));
    EXPECT_FALSE(player->HasItem("shroud"));
}

} // namespace episode5_use_test
