// Episode 3, zone clicks and levels entered, on the recording world: the snake, the milking, the
// door-puzzle zone once, a mirror without a mirror on the ground, the altar's doors and task, the
// sun key's zone and the steps' task.
#include "story/Episode3Levels.h"
#include "tests/story/Episode1Support.h"

namespace episode3_click_test {

using namespace storytest;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plays zone clicks and level entries on a recording world and compares the text lines they leave,
// which pins both the effects and, where the whole log is listed, their order. Ep3 builds the
// starting world from flags already set and from the names of objects on the board, with the
// episode fixed to ep_3. The table hands such worlds to Check, while the task test calls Given and
// Do itself because it has to give the player a task between the two. State left by one step, such
// as a flag or the mirror count, decides what the next step logs.
World Ep3(std::map<std::string, std::string> flags = {}, std::set<std::string> boardObjects = {}) {
    return World(std::move(flags), {}, {}, std::move(boardObjects), false, {}, "ep_3");
}

// The full log of the altar's doors opening, in order. The table compares it line by line and the
// task test uses its length, so a line added here changes both. The first line empties the flag
// that asked for the opening, which is why a second entry of the altar stays silent. With
// door_left and door_right on the board, SetUpdateDelay calls are logged too, and those are not
// listed here.
const std::vector<std::string> kDoorsOpen = {"set need_open_heliso_altar_doors = ",
                                             "move door_left in altar to 358 213 animated 0.5",
                                             "move door_right in altar to 670 213 animated 0.5",
                                             "fade in light_before_brunch_cut in altar after 3.5",
                                             "block input 4 on altar",
                                             "sound sounds/ep_3/altar/open_doors after 1 on altar",
                                             "sound sounds/ep_3/enter_to_temple/open_door"};

// Adds nothing to its base; the name of its own gives these tests their own suite, since TEST_F
// takes the suite name from the fixture.
class Episode3ClickTest : public Episode1Test {};

// Calls on an object appear in the log as "name: Method(...)" when the world is given that name as
// a board object. The snake's zone logs five lines with snake_lies present and none without it.
TEST_F(Episode3ClickTest, ZoneClicksAndLevelsEntered) {
    // A row holds a name, a starting world, the steps and a matcher for the log of the last step
    // alone. That is how a row with two clicks can expect an empty log although the first click
    // logs three lines, and how the shield's zones are tied to the fifth mirror. ElementsAre
    // demands the complete log in order; AllOf with Contains tolerates further lines and any
    // order.
    Check({
        {"the snake attacks whatever is held",
         Ep3({}, {"snake_lies"}),
         {Click("to_use_saucer_with_milk", "oar")},
         ElementsAre("snake_lies: ChangeImage(snake_attack, 0, false) on ship",
                     "snake_lies: SetFrame(0, false) on ship", "snake_lies: SetCellLoop(false) on ship",
                     "snake_lies: QueueImageAfterCells(snake_lies) on ship",
                     "sound sounds/ep_3/enter_to_temple/snake")},
        {"without the lying snake: nothing, not even the sound",
         Ep3(),
         {Click("to_use_saucer_with_milk")},
         IsEmpty()},
        {"the goat milked with any item",
         Ep3(),
         {Click("to_use_goat_with_saucer", "oar")},
         ElementsAre("fade in saucer_with_milk in fountain after 3",
                     "fade out saucer_without_milk in fountain after 3",
                     "on ground saucer_with_milk in fountain", "zone off to_use_goat_with_saucer in fountain",
                     "fade in goat in fountain after 3.5", "fade out goat_near in fountain after 3.5",
                     "fade out goat_shadow in fountain after 3.5", "fade out goat_leg in fountain after 3.5",
                     "fade out udder_left in fountain after 3.5",
                     "fade out udder_right in fountain after 3.5",
                     "play cells hand_left looping on ship", "play cells hand_left_finger looping on ship",
                     "play cells hand_right looping on ship", "sound sounds/ep_3/fountain/use_goat",
                     "erase hint to_click_on_goat_ep3")},
        {"the door puzzle clicked opens the fountain's zone",
         Ep3(),
         {Click("to_use_door_puzzle")},
         ElementsAre("set to_fountain_door_part_enabled = yes", "zone on to_door_puzzle_part in fountain",
                     "fade in fallen_column_glow in fountain")},
        {"and only once", Ep3(), {Click("to_use_door_puzzle"), Click("to_use_door_puzzle")}, IsEmpty()},
        {"a mirror with nothing on the ground fades in after 1 s",
         Ep3({}, {"mirror_4"}),
         {Click("mirror_4_from_ground")},
         ElementsAre("routine MirrorReaction", "erase hint click_mirror_4_from_ground",
                     "fade in mirror_4 in altar after 1", "hide mirror_4_from_ground in altar",
                     "zone off mirror_4_from_ground in altar", "count mirrors_ep6_on_righ_place_count")},
        {"the fifth mirror opens the shield's zones",
         Ep3(),
         {Click("mirror_6_from_ground"), Click("mirror_2_from_ground"), Click("mirror_3_from_ground"),
          Click("mirror_4_from_ground"), Click("mirror_5_from_ground")},
         AllOf(Contains("zone on to_use_shield in altar"), Contains("zone on to_camp_ho_shield in camp"),
               Contains("fade in armour_pile_glow in camp"), Contains("fade in shield_bracket_glow in altar"),
               Contains("zone off to_altar_without_mirrors in altar"))},
        {"the altar after the keys minigame opens its doors",
         Ep3({{"need_open_heliso_altar_doors", "yes"}}),
         {Enter(Ember::ep3::altar)},
         ElementsAre(kDoorsOpen[0], kDoorsOpen[1], kDoorsOpen[2], kDoorsOpen[3], kDoorsOpen[4], kDoorsOpen[5],
                     kDoorsOpen[6])},
        {"the doors open once",
         Ep3({{"need_open_heliso_altar_doors", "yes"}}),
         {Enter(Ember::ep3::altar), Enter(Ember::ep3::altar)},
         IsEmpty()},
        {"the doors' objects wait a second",
         Ep3({{"need_open_heliso_altar_doors", "yes"}}, {"door_left", "door_right"}),
         {Enter(Ember::ep3::altar)},
         AllOf(Contains("door_left: SetUpdateDelay(1) on altar"),
               Contains("door_right: SetUpdateDelay(1) on altar"))},
        {"the altar's doors' level enables the sun key's zone on the first entry",
         Ep3(),
         {Enter(Ember::ep3::altar_doors)},
         ElementsAre("erase hint move_to_altar_doors_ep3", "set to_sun_key_was_enabled_ep3 = yes",
                     "zone on to_sun_key_ep3 in altar", "fade in offerings_glow in altar")},
        {"and not on the second",
         Ep3(),
         {Enter(Ember::ep3::altar_doors), Enter(Ember::ep3::altar_doors)},
         IsEmpty()},
        {"the steps add their task on the first entry",
         Ep3(),
         {Enter(Ember::ep3::steps_to_temple)},
         ElementsAre("add task 3731 before 3730", "help text 1458 after 1 on steps_to_temple")},
        {"and never again",
         Ep3(),
         {Enter(Ember::ep3::steps_to_temple), Enter(Ember::ep3::steps_to_temple)},
         IsEmpty()},
    });
}

// Task 3730 goes on every entry of the altar while it is active, with or without the doors.
TEST_F(Episode3ClickTest, EnteringTheAltarCompletesItsTaskWhileActive) {
    // The empty string stands for doors that need no opening: the flag exists but holds nothing.
    for (const char* doors : {"yes", ""}) {
        Given(Ep3({{"need_open_heliso_altar_doors", doors}}));
        // Added after Given, so that it belongs to the world in which the altar is entered.
        player->AddTask(3730, -1);
        const Log steps = Do(Enter(Ember::ep3::altar));
        // Calling back() on an empty log would be undefined, so the test stops here in that case.
        ASSERT_FALSE(steps.empty()) << doors;
        EXPECT_EQ(steps.back(), "complete task 3730") << doors;
        // With the doors there are 7 + 1 = 8 lines; without them the completed task is the only
        // one.
        EXPECT_EQ(steps.size(), std::string(doors).empty() ? 1u : kDoorsOpen.size() + 1) << doors;
    }
}

} // namespace episode3_click_test
