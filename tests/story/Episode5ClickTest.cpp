// Episode 5, zone clicks and levels entered, on the recording world: the dog's texts and task,
// the sail, the crossing, the way to the altar, the letters counted as a number and the tomb, and
// the set-up of the temple, the altar and Tiresias's second dialog.
#include "story/Episode5Levels.h"
#include "tests/story/Episode1Support.h"

#include <algorithm>
#include <random>

namespace episode5_click_test {

using namespace storytest;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Beside flags and items, a row can name hints that are erased already, which keeps "erase hint"
// out of the log, and objects that are on the board, which the web's steps need.
World Ep5(std::map<std::string, std::string> flags = {}, std::vector<std::string> items = {},
          std::vector<std::string> erasedHints = {}, std::set<std::string> boardObjects = {}) {
    return World(std::move(flags), std::move(items), std::move(erasedHints), std::move(boardObjects), false,
                 {}, "ep_5");
}

// The log of taking one letter. The number is passed as two digits, "07" and not "7", since it is
// part of the zone, object and hint names; the count is plain text such as "10". The letter in its
// place fades in after 1 s.
std::vector<std::string> Letter(const std::string& n, const std::string& count) {
    return {"zone off to_take_letter_" + n + " in aids_altar", "erase hint to_take_letter_" + n + "_ep5",
            "fade out letter_" + n + " in aids_altar", "fade in letter_" + n + "_right in aids_altar after 1",
            "set aids_altar_taked_letters_count = " + count};
}

// Follows the lines of a letter once the count is 12 or more. The object names are spelled exactly
// as the story logs them, "plase" included, because the comparison is by text.
const std::vector<std::string> kTombMoves = {"show tumba_left in aids_altar",
                                             "show tumba_right in aids_altar",
                                             "show tumba_back in aids_altar",
                                             "hide tumba_left_plase in aids_altar",
                                             "hide tumba_right_plase in aids_altar",
                                             "sound sounds/ep_5/aids_altar/tumba_move",
                                             "zone off to_aids_altar_broken in aids_altar",
                                             "go to aids_altar_minigame after 3.5 on ship"};

// The web's steps and the camera come together: with no web on the board, a later click logs none
// of these lines, not even the camera.
const std::vector<std::string> kWebWarning = {
    "web: Show on ship", "web: SetAlpha(255) on ship", "web: AnimationFrame(0) on ship",
    "web: HideWhenAnimationEnds on ship", "camera data/animations/ep_5/path_to_altar/camera.anm on ship"};

// An empty fixture; the recording world, the events and the checks come from Episode1Test.
class Episode5ClickTest : public Episode1Test {};

// In rows with several events the matcher gets the log of the last one. So "the task once" is
// shown by a second click on the dog that logs its text and no "add task 3751".
TEST_F(Episode5ClickTest, ZoneClicksAndLevelsEntered) {
    // The letter rows set the count by flag to reach its edges: 9 gives 10 and no tomb, 11 gives
    // 12 and moves it, 12 gives 13 and moves it again, so the condition is "at least 12". The
    // entry rows show that items_was_added_ep5 is shared: whichever of the boat and the temple is
    // entered first gives the items, and the other gives nothing more.
    Check({
        {"the dog before the chimera was seen: text 2048 and the task",
         Ep5(),
         {Click("to_cerberus")},
         ElementsAre("help text 2048 on ship", "add task 3751")},
        {"after it: text 2043, the task once",
         Ep5({{"himera_was_shown_ep5", "yes"}}),
         {Click("to_cerberus"), Click("to_cerberus")},
         ElementsAre("help text 2043 on ship")},
        {"the sail taken down",
         Ep5(),
         {Click("to_sail")},
         ElementsAre("fade in sail_on_boat in boat", "zone on to_use_scissors in boat",
                     "zone on to_use_scissors_on_rope in boat", "zone off to_sail in boat",
                     "hide sail in boat", "erase hint click_on_sail_ep5")},
        {"the first click before the altar opens the potion's zone and warns of the web",
         Ep5({}, {}, {}, {"web"}),
         {Click("to_aids_altar_dummy")},
         ElementsAreArray(
             Then({"erase hint click_to_aids_portal_dummy_ep5", "set disable_ghosts_zone_enabled = yes",
                   "zone on to_use_circe_potion in path_to_altar", "add task 3754"},
                  kWebWarning))},
        {"a later click only warns again",
         Ep5({}, {}, {}, {"web"}),
         {Click("to_aids_altar_dummy"), Click("to_aids_altar_dummy")},
         ElementsAreArray(kWebWarning)},
        {"without the web, a later click does nothing",
         Ep5(),
         {Click("to_aids_altar_dummy"), Click("to_aids_altar_dummy")},
         IsEmpty()},
        {"the first letter",
         Ep5(),
         {Click("to_take_letter_07")},
         ElementsAreArray(Then({"routine LetterReaction"}, Letter("07", "1")))},
        {"\"9\" and a click give \"10\"",
         Ep5({{"aids_altar_taked_letters_count", "9"}}),
         {Click("to_take_letter_12")},
         ElementsAreArray(Then({"routine LetterReaction"}, Letter("12", "10")))},
        {"the twelfth moves the tomb and changes the level 3.5 s later",
         Ep5({{"aids_altar_taked_letters_count", "11"}}),
         {Click("to_take_letter_01")},
         ElementsAreArray(Then(Then({"routine LetterReaction"}, Letter("01", "12")), kTombMoves))},
        {"a click at 12 moves it again",
         Ep5({{"aids_altar_taked_letters_count", "12"}}),
         {Click("to_take_letter_05")},
         ElementsAreArray(Then(Then({"routine LetterReaction"}, Letter("05", "13")), kTombMoves))},
        {"the boat, the episode's first scene, gives the ram, the potion and the first task",
         Ep5(),
         {Enter(Ember::ep5::boat)},
         ElementsAre("set items_was_added_ep5 = yes", "take ram on boat", "take hint ram",
                     "take circe_potion on boat", "take hint circe_potion", "add task 3750")},
        {"the temple gives nothing more after the boat",
         Ep5(),
         {Enter(Ember::ep5::boat), Enter(Ember::ep5::aids_temple)},
         IsEmpty()},
        {"the temple entered first gives the ram and the potion",
         Ep5(),
         {Enter(Ember::ep5::aids_temple)},
         ElementsAre("set items_was_added_ep5 = yes", "take ram on aids_temple", "take hint ram",
                     "take circe_potion on aids_temple", "take hint circe_potion", "add task 3750")},
        {"a second time nothing",
         Ep5(),
         {Enter(Ember::ep5::aids_temple), Enter(Ember::ep5::aids_temple)},
         IsEmpty()},
        {"with the potion held only the ram",
         Ep5({}, {"circe_potion"}),
         {Enter(Ember::ep5::aids_temple)},
         ElementsAre("set items_was_added_ep5 = yes", "take ram on aids_temple", "take hint ram",
                     "add task 3750")},
        {"the altar the first time adds its task and erases the hint",
         Ep5(),
         {Enter(Ember::ep5::aids_altar)},
         ElementsAre("add task 3755", "erase hint move_to_aids_altar_ep5")},
        {"the hint is erased only once",
         Ep5({}, {}, {"move_to_aids_altar_ep5"}),
         {Enter(Ember::ep5::aids_altar)},
         ElementsAre("add task 3755")},
        {"Tiresias's second dialog plays its sound 0.02 s in",
         Ep5(),
         {Enter(Ember::ep5::dialog_with_tiresiy_after_minigame)},
         ElementsAre("sound sounds/ep_5/dialog_with_tiresiy_after_minigame after 0.02 on "
                     "dialog_with_tiresiy_after_minigame")},
    });
}

TEST_F(Episode5ClickTest, TheTempleCompletesTask3747WhenActive) {
    Given(Ep5());
    // These worlds start with no task open, so 3747 has to be added by hand before the temple can
    // complete it.
    player->AddTask(3747, -1);
    // Only the last line is compared. The lines before it give the ram and the potion, as this is
    // also the first entry to the temple, and the completion comes after them.
    EXPECT_EQ(Do(Enter(Ember::ep5::aids_temple)).back(), "complete task 3747");
    EXPECT_FALSE(player->IsTaskActive(3747));
}

// With 3755 open already it is not added a second time, so the log has just the completed way and
// the erased hint, where the first entry in the table logs "add task 3755".
TEST_F(Episode5ClickTest, TheAltarCompletesTheWayThereWhenActive) {
    Given(Ep5());
    player->AddTask(3754, -1);
    player->AddTask(3755, -1);
    EXPECT_THAT(Do(Enter(Ember::ep5::aids_altar)),
                ElementsAre("complete task 3754", "erase hint move_to_aids_altar_ep5"));
}

// The twelve letters in a shuffled order: only the last moves the tomb.
TEST_F(Episode5ClickTest, TwelveLettersInAShuffledOrderMoveTheTombOnce) {
    // The altar is given as the level, so the change to the minigame is logged "on aids_altar".
    // The count starts without a flag, and the first letter makes it 1.
    Given(Ep5(), Ember::ep5::aids_altar);
    std::vector<int> order = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // A fixed seed repeats the same order on every run with the same standard library.
    // std::shuffle may give another order elsewhere, which does no harm, as the checks hold for
    // any order.
    std::mt19937 shuffle(45);
    std::shuffle(order.begin(), order.end(), shuffle);
    for (size_t i = 0; i < order.size(); ++i) {
        // Pads the number to two digits, so 1 gives "to_take_letter_01", as the zones are named.
        const std::string zone = Ember::StrFormat("to_take_letter_%02i", order[i]);
        const Log steps = Do(Click(zone));
        // The count follows the number of letters taken, i + 1, and not the number on the letter.
        EXPECT_THAT(steps, Contains("set aids_altar_taked_letters_count = " + std::to_string(i + 1))) << zone;
        // For the first eleven letters nothing may mention the minigame. This also guards the
        // comparison as numbers: as text, "2" to "9" would sort after "12" and the tomb would move
        // too early.
        if (i + 1 < order.size())
            EXPECT_THAT(steps, Not(Contains(HasSubstr("aids_altar_minigame")))) << zone;
        else
            EXPECT_THAT(steps, Contains("go to aids_altar_minigame after 3.5 on aids_altar")) << zone;
        // A taken letter's zone must be off in the profile, otherwise the same letter could be
        // clicked and counted twice.
        EXPECT_TRUE(player->WasZoneDisabled(Ember::ep5::aids_altar, zone));
    }
    // Switched off together with the tomb's move, after the twelfth letter.
    EXPECT_TRUE(player->WasZoneDisabled(Ember::ep5::aids_altar, "to_aids_altar_broken"));
}

} // namespace episode5_click_test
