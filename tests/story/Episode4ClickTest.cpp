// Episode 4, zone clicks and levels entered, on the recording world: the meal in either order,
// the landslide, the doors' task, the way inside, Circe's talk, the table moved aside and the
// forest's creek.
#include "story/Episode4Levels.h"
#include "tests/story/Episode1Support.h"

namespace episode4_click_test {

using namespace storytest;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// A world of episode 4 in which only the flags vary. Items, hints and board objects stay empty, so
// steps that need an object on the board, such as the lion's roar, do not show up in the expected
// logs of this file.
World Ep4(std::map<std::string, std::string> flags = {}) {
    return World(std::move(flags), {}, {}, {}, false, {}, "ep_4");
}

// What the second half of the meal logs in place of the single help text of the first half. The
// order counts, because the lists built from it are compared element by element.
const std::vector<std::string> kMealDone = {"zone on to_use_ax_ep4 in palm_glove",
                                            "zone off to_repair_ship_dummy in coast",
                                            "zone on to_repair_ship in coast",
                                            "complete task 3740",
                                            "add task 3741",
                                            "help text 2513 on ship"};

// Builds the full log of eating one half of the meal. The flag, zone, object and hint belong to
// the food; only the middle depends on whether the other half was eaten before.
std::vector<std::string> Meal(const std::string& flag, const std::string& zone, const std::string& object,
                              std::vector<std::string> middle, const std::string& hint) {
    std::vector<std::string> steps = {"set " + flag + " = yes", "zone off " + zone + " in coast",
                                      "fade out " + object + " in coast"};
    // The middle goes in before the hint is erased, so a story that erased the hint earlier would
    // fail the comparison even with the same set of steps.
    steps.insert(steps.end(), middle.begin(), middle.end());
    steps.push_back("erase hint " + hint);
    return steps;
}

// With the coconut still uneaten the middle is one line, help text 2504. The mirrored case below
// has 2509, so the two lists also prove that each food has its own text.
const std::vector<std::string> kCrabsFirst =
    Meal("crabs_was_eated_ep4", "to_take_boiled_crabs", "boiled_crabs", {"help text 2504 on ship"},
         "take_boiled_crabs_ep4");
const std::vector<std::string> kCoconutFirst =
    Meal("coconut_was_drink", "to_take_coconut", "coconut_after_knife", {"help text 2509 on ship"},
         "take_coconut_ep4");

// Adds nothing to the shared fixture, which supplies Check, Given, Do and player. The separate
// name is there for TEST_F to group these tests under.
class Episode4ClickTest : public Episode1Test {};

// Each row holds a description, a starting world, the events to run and a matcher. The matcher
// sees only the log of the last event: the row that clicks the doors twice expects an empty log
// although its first click adds task 3744. Earlier events in a row are therefore just preparation.
TEST_F(Episode4ClickTest, ZoneClicksAndLevelsEntered) {
    // Most rows list the whole log in order. The landslide row uses Contains, so it accepts
    // further steps and any order, and names only the first and the seventh rock. Names in a row
    // end in "on ship" where the event itself sets no level, since no level is given to these
    // worlds.
    Check({
        {"the crabs first", Ep4(), {Click("to_take_boiled_crabs")}, ElementsAreArray(kCrabsFirst)},
        {"the coconut first", Ep4(), {Click("to_take_coconut")}, ElementsAreArray(kCoconutFirst)},
        {"the coconut after the crabs ends the meal",
         Ep4(),
         {Click("to_take_boiled_crabs"), Click("to_take_coconut")},
         ElementsAreArray(Meal("coconut_was_drink", "to_take_coconut", "coconut_after_knife", kMealDone,
                               "take_coconut_ep4"))},
        {"the crabs after the coconut end the meal",
         Ep4(),
         {Click("to_take_coconut"), Click("to_take_boiled_crabs")},
         ElementsAreArray(Meal("crabs_was_eated_ep4", "to_take_boiled_crabs", "boiled_crabs", kMealDone,
                               "take_boiled_crabs_ep4"))},
        {"the landslide shows seven rocks and blocks input for its 7 s",
         Ep4(),
         {Click("to_start_landslide")},
         AllOf(Contains("camera data/animations/ep_4/canyon/camera.anm on ship"),
               Contains("sound sounds/ep_4/canyon/rockfall"), Contains("show object falling_rock on ship"),
               Contains("show object falling_rock7 on ship"), Contains("block input 7 on ship"),
               Contains("zone on to_use_ladder_ep4 in canyon"),
               Contains("zone on to_use_sword_bamboo in canyon"),
               Contains("fade in landslide_stones in canyon after 6"))},
        {"the locked doors give their task; without the lion's head on the board, no roar",
         Ep4(),
         {Click("to_locked_doors")},
         ElementsAre("add task 3744")},
        {"clicked again while the task is open, not again",
         Ep4(),
         {Click("to_locked_doors"), Click("to_locked_doors")},
         IsEmpty()},
        {"the dialog before the doors opens the way inside",
         Ep4(),
         {Click("to_dialog_before_circ_doors")},
         ElementsAre("zone off to_dialog_before_circ_doors in circ_palace",
                     "zone on to_palace_inside in circ_palace", "erase hint move_to_circ_dialog_ep4")},
        {"the glass's zone clicked without the glass only makes Circe talk",
         Ep4(),
         {Click("to_use_glass_wine_ep4")},
         ElementsAre("routine TalkCirce")},
        {"so does the fake palace zone",
         Ep4(),
         {Click("to_circ_palace_fake")},
         ElementsAre("routine TalkCirce")},
        {"the table moved aside opens its minigame",
         Ep4(),
         {Click("to_move_table_ep4")},
         ElementsAre("zone off to_move_table_ep4 in palace_inside",
                     "zone on to_circle_table_minigame in palace_inside",
                     "set palace_inside_table_pos = 365 490",
                     "move table in palace_inside to 365 490 animated 1", "erase hint move_table_ep4")},
        {"the circle table's zone goes off",
         Ep4(),
         {Click("to_circ_table")},
         ElementsAre("zone off to_circ_table in palace_inside")},
        {"the forest with the fountain working starts the creek",
         Ep4({{"need_work_fountain_sound_ep4", "yes"}}),
         {Enter(Ember::ep4::forest)},
         ElementsAre("level sound sounds/ep_4/forest/creek on forest")},
        {"and without it, nothing", Ep4(), {Enter(Ember::ep4::forest)}, IsEmpty()},
        {"another level of the episode gets no set-up",
         Ep4({{"need_work_fountain_sound_ep4", "yes"}}),
         {Enter(Ember::ep4::coast)},
         IsEmpty()},
    });
}

// Runs both halves in one world and looks at the player's tasks as well as the log, which the
// table above does not do.
TEST_F(Episode4ClickTest, TheMealIsDoneOnlyByTheSecondHalf) {
    Given(Ep4());
    // The substring 3740 rules out any step that touches this task, whatever its wording, after
    // just one half.
    EXPECT_THAT(Do(Click("to_take_coconut")), Not(Contains(HasSubstr("3740"))));
    EXPECT_THAT(Do(Click("to_take_boiled_crabs")), Contains("complete task 3740"));
    EXPECT_FALSE(player->IsTaskActive(3740));
    EXPECT_TRUE(player->IsTaskActive(3741));
}

// The coast: the boiler and crabs, the coconut knocked down and opened, both eaten, then the
// palm grove and the boards for the ship; in either order of the meal.
TEST_F(Episode4ClickTest, TheCoastMealInEitherOrderOpensThePalmGroveAndTheShip) {
    // Every pass calls Given again with a full inventory, because the chain uses items up; the
    // boards, for one, are gone at the end of a pass.
    for (bool crabsFirst : {true, false}) {
        Given(World({}, {"boiler", "crabs", "oar_ep4", "sword_ep4", "ax_ep4", "saw_ep4", "boards_ep4"}, {},
                    {}, false, {}, "ep_4"),
              Ember::ep4::coast);
        // These four uses prepare the food. The last one opens the coconut, which switches on the
        // zone to_take_coconut that is clicked below.
        Do(Use("to_use_boiler", "boiler"));
        Do(Use("to_use_crabs", "crabs"));
        Do(Use("to_use_oar_ep4", "oar_ep4"));
        Do(Use("to_use_sword_ep4", "sword_ep4"));
        // For crabsFirst the clicks are crabs, then coconut; otherwise the two names swap. The
        // checks that follow are the same for both orders.
        const std::string first = crabsFirst ? "to_take_boiled_crabs" : "to_take_coconut";
        const std::string second = crabsFirst ? "to_take_coconut" : "to_take_boiled_crabs";
        // The palm grove must stay closed after one half, so no step may name its axe zone.
        EXPECT_THAT(Do(Click(first)), Not(Contains(HasSubstr("to_use_ax_ep4")))) << first;
        // The text is logged "on coast" here and "on ship" in kMealDone, because this world was
        // given the coast as its level.
        EXPECT_THAT(Do(Click(second)), Contains("help text 2513 on coast")) << second;
        // The clicks happen on the coast, but the zone belongs to palm_glove. The reference names
        // level and zone together, so enabling a zone of the same name elsewhere would not satisfy
        // the check.
        EXPECT_TRUE(player->WasZoneEnabled(Ember::ObjectRef{Ember::ep4::palm_glove, "to_use_ax_ep4"}));
        EXPECT_TRUE(player->WasZoneEnabled(Ember::ObjectRef{Ember::ep4::coast, "to_repair_ship"}));
        // Opening the coconut must not use up the sword, which the canyon's bamboo needs later.
        EXPECT_TRUE(player->HasItem("sword_ep4"));
        // The axe and the saw are used without entering the palm grove first. The event carries
        // just the zone and the item, and the current level remains the coast, as the last log
        // line of the chain shows.
        Do(Use("to_use_ax_ep4", "ax_ep4"));
        Do(Use("to_use_saw_ep4", "saw_ep4"));
        EXPECT_TRUE(player->WasZoneEnabled(Ember::ObjectRef{Ember::ep4::palm_glove, "to_use_saw_ep4"}));
        EXPECT_THAT(Do(Use("to_repair_ship", "boards_ep4")), Contains("go to repair_ship_minigame on coast"));
        EXPECT_FALSE(player->HasItem("boards_ep4"));
    }
}

} // namespace episode4_click_test
