// Episode 4, items used on zones: the coconut opened with the sword or another item, the rope
// laid as a ladder, the three parts of the wall puzzle and a fourth, the bone for the lion with
// and without its task, the fountain, and the sail that ends the episode.
#include "story/Episode4Levels.h"
#include "tests/story/Episode1Support.h"

namespace episode4_use_test {

using namespace storytest;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Kept as a std::string so that the expected lines can be joined to it with +. The fountain row
// needs it because the zone and the fragment of the close-up are recorded separately from those of
// the forest itself.
const std::string kFountainCloseUp = Ember::ep4::forest_close_up;

// Unlike the flags and items, boardObjects names what the recording world finds on its board. Rows
// that expect calls on an object, such as "lion_walk_away: Show on ship", have to list that object
// here.
World Ep4(std::map<std::string, std::string> flags = {}, std::vector<std::string> items = {},
          std::set<std::string> boardObjects = {}) {
    return World(std::move(flags), std::move(items), {}, std::move(boardObjects), false, {}, "ep_4");
}

// The coconut opened: what differs is only the cells played.
std::vector<std::string> CoconutOpened(const std::string& cells) {
    // There is deliberately no "remove" line: the item is only dropped from the hand at the end
    // and stays in the inventory. Both fades wait 2.5 s, so the whole coconut and the opened one
    // change places at the same moment.
    return {"zone off to_use_sword_ep4 in coast",
            "fade out coconut_on_ground in coast after 2.5",
            "fade in coconut_after_knife in coast after 2.5",
            "zone on to_take_coconut in coast",
            "erase hint use_sword_on_coconut_ep4",
            "play cells " + cells + " looping on ship",
            "drop held item on ship"};
}

// The part of the lion's log that does not depend on the doors' task. When task 3744 is open, its
// completion comes after these lines and before the lion walks away, which is why the log is split
// into two lists.
const std::vector<std::string> kLionFed = {"remove bone_ep4",
                                           "zone off to_use_bone_ep4 in circ_palace",
                                           "zone off to_locked_doors in circ_palace",
                                           "zone on to_dialog_before_circ_doors in circ_palace",
                                           "fade out lion_roar in circ_palace",
                                           "fade out lion_head in circ_palace"};
// Expected only when lion_walk_away is on the board. The fade-in gains 2.5 alpha units a step
// after a wait of 0.5 s, so going from nothing to full alpha takes 255 / 2.5 = 102 steps; the
// fade-out follows 1.5 s later.
const std::vector<std::string> kLionWalksAway = {"block input 4.5 on ship", "lion_walk_away: Show on ship",
                                                 "lion_walk_away: FadeIn(2.5, 0.5, true) on ship",
                                                 "lion_walk_away: SetFadeOutAfterFadeIn(true, 1.5) on ship"};

// Takes everything from the shared fixture; it exists so that the tests below have a name of their
// own.
class Episode4UseTest : public Episode1Test {};

// Rows give the starting world, the events and the matcher for the log of the last event. In the
// row for the bone with the task open, the click on the doors adds task 3744 first, and that line
// is missing from the expected log because it belongs to the earlier event.
TEST_F(Episode4UseTest, ItemsUsedOnZones) {
    // The puzzle rows fix the count at which the doors open. Starting from "2", the use makes it 3
    // and asks for the minigame; starting from "3", it becomes 4 and neither the minigame nor a
    // part on the wall is logged. The place of a removal in the log also matters: the rope goes
    // last, while most other used items go first. Then joins two logs, so nested calls give the
    // bone's log in three pieces.
    Check({
        {"the sword opens the coconut and stays in the inventory",
         Ep4({}, {"sword_ep4"}),
         {Use("to_use_sword_ep4", "sword_ep4")},
         ::testing::ElementsAreArray(CoconutOpened("sword_open_coconut"))},
        {"another item plays the axe's cells, and nothing is removed either",
         Ep4({}, {"ax_ep4"}),
         {Use("to_use_sword_ep4", "ax_ep4")},
         ::testing::ElementsAreArray(CoconutOpened("use_axe"))},
        {"the oar knocks the coconut down",
         Ep4({}, {"oar_ep4"}, {"coconut_in_hit_by_oar"}),
         {Use("to_use_oar_ep4", "oar_ep4")},
         ElementsAre("remove oar_ep4", "zone off to_use_oar_ep4 in coast",
                     "zone on to_use_sword_ep4 in coast", "hide coconut in coast",
                     "fade in coconut_on_ground in coast after 1.7", "play cells use_oar looping on ship",
                     "coconut_in_hit_by_oar: Show on ship",
                     "coconut_in_hit_by_oar: FadeOut(8, 1.5, true) on ship")},
        {"the rope leaves the inventory last, after the ladder lies on the ground",
         Ep4({}, {"rope_ep4"}),
         {Use("to_use_rope_ep_4", "rope_ep4")},
         ElementsAre("zone off to_use_rope_ep_4 in canyon", "fade in ladder_ep4 in canyon",
                     "fade out bamboo_on_ground in canyon", "on ground ladder_ep4 in canyon",
                     "remove rope_ep4")},
        {"the bamboo falls with its shadows",
         Ep4({}, {"sword_ep4"}),
         {Use("to_use_sword_bamboo", "sword_ep4")},
         AllOf(Contains("remove sword_ep4"), Contains("fade out bamboo_2 with shadow in canyon after 3.5"),
               Contains("fade out yang_bamboo with shadow in canyon after 3.5"),
               Contains("erase hint use_sword_on_bamboo_ep4"))},
        {"the axe fells the palms, their leaves 3.5 s after the trunks",
         Ep4({}, {"ax_ep4"}),
         {Use("to_use_ax_ep4", "ax_ep4")},
         AllOf(Contains("fade in logs in palm_glove after 7"),
               Contains("fade out palms in palm_glove after 7"),
               Contains("fade out frontpalm_2_list_3 in palm_glove after 10.5"),
               Contains("zone on to_use_saw_ep4 in palm_glove"))},
        {"the first puzzle part shows on the wall",
         Ep4({}, {"puzzle_part_1_ep4"}),
         {Use("to_use_puzzle_parts_ep4", "puzzle_part_1_ep4")},
         ElementsAre("remove puzzle_part_1_ep4", "count puzzle_part_ep4_count",
                     "show puzzle_part_1 in circ_wall")},
        {"the third asks for the doors minigame before it is recorded",
         Ep4({{"puzzle_part_ep4_count", "2"}}, {"puzzle_part_3_ep4"}),
         {Use("to_use_puzzle_parts_ep4", "puzzle_part_3_ep4")},
         ElementsAre("remove puzzle_part_3_ep4", "count puzzle_part_ep4_count",
                     "go to circe_doors_minigame on ship", "show puzzle_part_3 in circ_wall")},
        {"a fourth only goes and counts",
         Ep4({{"puzzle_part_ep4_count", "3"}}, {"puzzle_part_1_ep4"}),
         {Use("to_use_puzzle_parts_ep4", "puzzle_part_1_ep4")},
         ElementsAre("remove puzzle_part_1_ep4", "count puzzle_part_ep4_count")},
        {"the bone with the doors' task open completes it",
         Ep4({}, {"bone_ep4"}, {"lion_walk_away"}),
         {Click("to_locked_doors"), Use("to_use_bone_ep4", "bone_ep4")},
         ::testing::ElementsAreArray(Then(Then(kLionFed, {"complete task 3744"}), kLionWalksAway))},
        {"without the task the lion still walks away",
         Ep4({}, {"bone_ep4"}, {"lion_walk_away"}),
         {Use("to_use_bone_ep4", "bone_ep4")},
         ::testing::ElementsAreArray(Then(kLionFed, kLionWalksAway))},
        {"the fountain asks for its minigame 1.5 s ahead and closes the close-up after 1 s",
         Ep4({}, {"fountain_fragment_ep4"}),
         {Use("to_repair_fountain", "fountain_fragment_ep4")},
         ElementsAre("remove fountain_fragment_ep4", "zone off to_fountain_increase in forest",
                     "zone off to_repair_fountain in " + kFountainCloseUp,
                     "fade in fragment_fountain in forest", "fade in fragment in " + kFountainCloseUp,
                     "go to repair_fountain_minigame after 1.5 on ship", "close close-ups after 1")},
        {"the wine poured leaves the glass on the ground",
         Ep4({}, {"jug_wine_ep4"}, {"use_jug_wine_pouring"}),
         {Use("to_use_jug_wine_ep4", "jug_wine_ep4")},
         AllOf(Contains("on ground glass_wine_ep4 in palace_inside"),
               Contains("use_jug_wine_pouring: SetUpdateDelay(1) on ship"),
               Contains("use_jug_wine_pouring: HideWhenAnimationEnds on ship"))},
        {"the glass makes Circe talk",
         Ep4({}, {"glass_wine_ep4"}),
         {Use("to_use_glass_wine_ep4", "glass_wine_ep4")},
         ElementsAre("remove glass_wine_ep4", "zone off to_use_glass_wine_ep4 in palace_inside",
                     "zone on to_circ_table in palace_inside", "routine TalkCirce",
                     "help line game text 3503 on ship")},
        {"the boards go to the ship's minigame",
         Ep4({}, {"boards_ep4"}),
         {Use("to_repair_ship", "boards_ep4")},
         ElementsAre("remove boards_ep4", "zone off to_repair_ship in coast",
                     "zone on to_repaired_ship in coast", "go to repair_ship_minigame on ship")},
        {"the sail ends the episode 3.5 s later",
         Ep4({}, {"sail_ep4"}),
         {Use("to_use_sail_ep4", "sail_ep4")},
         ElementsAre("remove sail_ep4", "fade in sail_2 in coast", "complete task 3742",
                     "block input 4.5 on ship", "go to end_cut_scene after 3.5 on ship")},
        {"the same zone name in episode 3 does not react",
         World({}, {"sail_ep4"}, {}, {}, false, {}, "ep_3"),
         {Use("to_use_sail_ep4", "sail_ep4")},
         IsEmpty()},
    });
}

// Looks at the inventory itself, as the log could only show that no removal was recorded.
TEST_F(Episode4UseTest, TheCoconutLeavesTheItemInTheInventory) {
    for (const char* item : {"sword_ep4", "ax_ep4"}) {
        // A fresh world per item, holding just that item, so the result for the axe does not
        // depend on the sword's pass.
        Given(Ep4({}, {item}));
        Do(Use("to_use_sword_ep4", item));
        EXPECT_TRUE(player->HasItem(item)) << item;
    }
}

// The third use logs the level change before it shows its part on the wall. This test makes sure
// that the part still reaches the player's profile despite that order.
TEST_F(Episode4UseTest, TheThirdPartIsInTheProfileWhenTheWallIsShownAgain) {
    Given(Ep4({}, {"puzzle_part_1_ep4", "puzzle_part_2_ep4", "puzzle_part_3_ep4"}));
    // All three uses share one world, so the count runs from nothing through 1 and 2 to 3. A new
    // Given inside the loop would leave it at 1.
    for (const char* part : {"puzzle_part_1_ep4", "puzzle_part_2_ep4", "puzzle_part_3_ep4"})
        Do(Use("to_use_puzzle_parts_ep4", part));
    // Asks the profile about each part under the name of the object on the wall, which has no
    // "_ep4" ending, unlike the inventory item.
    for (const char* shown : {"puzzle_part_1", "puzzle_part_2", "puzzle_part_3"})
        EXPECT_FALSE(player->IsObjectDisabled(Ember::ep4::circ_wall, shown)) << shown;
    // The count is a flag and flags are strings, hence the comparison with "3" and not with a
    // number.
    EXPECT_EQ(player->GetFlag("puzzle_part_ep4_count"), "3");
}

// The palace: the doors' task, the bone, the wine poured and served, and the three wall parts.
TEST_F(Episode4UseTest, ThePalaceChainEndsInTheDoorsMinigame) {
    // The chain touches two levels: the doors and the lion belong to the first, the wine and the
    // table to the second. The recorded zones are looked up by level, so mixing them up would make
    // the checks fail.
    const std::string palace = Ember::ep4::circ_palace;
    const std::string inside = Ember::ep4::palace_inside;
    // The palace is given as the current level, which is why the minigame at the end is logged "on
    // circ_palace". The inventory starts with the bone, the jug and all three wall parts, so
    // nothing has to be collected on the way.
    Given(
        Ep4({}, {"bone_ep4", "jug_wine_ep4", "puzzle_part_1_ep4", "puzzle_part_2_ep4", "puzzle_part_3_ep4"}),
        palace);
    // Clicking the doors has to come before the bone: it opens task 3744, and only an open task
    // can be completed by feeding the lion.
    Do(Click("to_locked_doors"));
    EXPECT_TRUE(player->IsTaskActive(3744));
    Do(Use("to_use_bone_ep4", "bone_ep4"));
    EXPECT_FALSE(player->IsTaskActive(3744));
    // Feeding the lion switches this zone on, and the click on it opens the way inside. Each step
    // of the chain is checked before the next one relies on it.
    EXPECT_TRUE(player->WasZoneEnabled(Ember::ObjectRef{palace, "to_dialog_before_circ_doors"}));
    Do(Click("to_dialog_before_circ_doors"));
    EXPECT_TRUE(player->WasZoneEnabled(Ember::ObjectRef{palace, "to_palace_inside"}));

    // Pouring comes before serving: the jug leaves the glass on the ground of the palace, and the
    // glass then opens the zone of the circle table.
    Do(Use("to_use_jug_wine_ep4", "jug_wine_ep4"));
    Do(Use("to_use_glass_wine_ep4", "glass_wine_ep4"));
    EXPECT_TRUE(player->WasZoneEnabled(Ember::ObjectRef{inside, "to_circ_table"}));
    EXPECT_FALSE(player->HasItem("jug_wine_ep4"));

    // Part 2 goes in before part 1 on purpose. The count grows by one for every use, whatever the
    // part's number, so after these two it is 2 and the next use reaches 3.
    Do(Use("to_use_puzzle_parts_ep4", "puzzle_part_2_ep4"));
    Do(Use("to_use_puzzle_parts_ep4", "puzzle_part_1_ep4"));
    // The third use is the one that asks for the minigame, though no use here followed the
    // numbering from the start.
    EXPECT_THAT(Do(Use("to_use_puzzle_parts_ep4", "puzzle_part_3_ep4")),
                Contains("go to circe_doors_minigame on circ_palace"));
    // The level change must not cut the event short: the last part has left the inventory and is
    // not disabled on the wall.
    EXPECT_FALSE(player->HasItem("puzzle_part_3_ep4"));
    EXPECT_FALSE(player->IsObjectDisabled(Ember::ep4::circ_wall, "puzzle_part_3"));
}

} // namespace episode4_use_test
