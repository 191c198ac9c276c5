// Episode 7, zone clicks and levels entered, on the recording world: the kitchen door once, the
// sack with the bow, with nothing and after its flag, the dog's two zones, the coast with each of
// its three flags and Penelope's room before and after the medallion.
#include "story/Episode7Levels.h"
#include "tests/story/Episode1Support.h"

namespace episode7_click_test {

using namespace storytest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Takes flags alone, since the held item is given with the click itself, as in
// Click("to_use_sack_ep7", "bow_with_arrows_ep7"), and needs no place in the inventory.
World Ep7(std::map<std::string, std::string> flags = {}) {
    return World(std::move(flags), {}, {}, {}, false, {}, "ep_7");
}

// The coast plays this unless need_bee_sound_coast_ep7 is exactly "no". An unset flag and "No"
// with a capital both leave the bees audible, so the comparison is case-sensitive and silence has
// to be asked for.
const std::string kBees = "level sound sounds/ep_7/itaka_coast/bees on itaka_coast";
// Logged when the sack is clicked with the bow with arrows in hand. The last line sets the flag
// that makes the reaction happen once: a second identical click finds it set and logs nothing.
const std::string kSackOpens[] = {"erase hint use_bow_with_arrows_without_sack_ep7",
                                  "zone on to_sack_ho in itaka_coast",
                                  "set to_sack_ho_was_enabled_ep7 = yes"};

class Episode7ClickTest : public Episode1Test {};

// Rows with two clicks are about the second one. The kitchen door and the sack each set a flag on
// the first click, and the empty log proves that the flag is read before anything else is done.
// The sack also has to tell bow_with_arrows_ep7 from bow_ep7, which must not open it.
TEST_F(Episode7ClickTest, ZoneClicks) {
    // The dog's two zones and Penelope log a single routine, so these rows check which routine
    // starts and not what it does on the board. The order in the house doors' row matters as well:
    // task 3769 is placed before 3766 and not at the end.
    Check({
        {"the kitchen door the first time",
         Ep7(),
         {Click("to_door_increase")},
         ElementsAre("set tray_ho_was_enabled_ep7 = yes", "zone on to_hidden_tray in kitchen",
                     "erase hint look_on_kitchen_door_ep7")},
        {"later clicks change nothing",
         Ep7(),
         {Click("to_door_increase"), Click("to_door_increase")},
         IsEmpty()},
        {"the sack while the bow with arrows is held",
         Ep7(),
         {Click("to_use_sack_ep7", "bow_with_arrows_ep7")},
         ElementsAre(kSackOpens[0], kSackOpens[1], kSackOpens[2])},
        {"the sack with nothing held", Ep7(), {Click("to_use_sack_ep7")}, IsEmpty()},
        {"the sack with another item", Ep7(), {Click("to_use_sack_ep7", "bow_ep7")}, IsEmpty()},
        {"the sack once its zone was opened",
         Ep7(),
         {Click("to_use_sack_ep7", "bow_with_arrows_ep7"), Click("to_use_sack_ep7", "bow_with_arrows_ep7")},
         IsEmpty()},
        {"the dog growls at a click without the bone",
         Ep7(),
         {Click("to_use_bone_ep7")},
         ElementsAre("routine GrowlDog")},
        {"and at the fake doors", Ep7(), {Click("to_house_doors_fake_ep7")}, ElementsAre("routine GrowlDog")},
        {"the house doors",
         Ep7(),
         {Click("to_house_doors_ep7")},
         ElementsAre("zone off to_house_doors_ep7 in kaldoras_house",
                     "zone on to_use_bag_with_hive_ep7 in kaldoras_house",
                     "show door_opened in kaldoras_house", "add task 3769 before 3766",
                     "task notice delay 3 on ship", "help text 5204 after 1 on ship",
                     "erase hint open_house_doors_ep7")},
        {"Penelope talks", Ep7(), {Click("to_penelope_ep7")}, ElementsAre("routine TalkPenelope")},
        {"the gates' key",
         Ep7(),
         {Click("to_click_on_gates_key_ep7")},
         ElementsAre("close close-ups after 2", "fade in house_lock_open in " + Ember::ep7::gates_close_up,
                     "fade out house_lock_key in " + Ember::ep7::gates_close_up,
                     "zone off to_gates_increase in itaka_coast",
                     "zone off to_click_on_gates_key_ep7 in " + Ember::ep7::gates_close_up,
                     "zone on to_pliers_ho in itaka_coast", "show store_open in itaka_coast",
                     "erase hint click_in_gates_on_key_ep7")},
    });
}

// Here the log names the level entered, "on itaka_coast" or "on penelopes_room", while the clicks
// above run on the default board, "on ship".
TEST_F(Episode7ClickTest, LevelsEntered) {
    using namespace Ember::ep7;
    const std::string coast = itaka_coast;
    // The two need_ flags are requests left by a minigame for the next entry. Each is set to an
    // empty value as the first step, so entering the coast again would not repeat the close-up or
    // the falling hive. The hive's row also sets the bees' flag to "no", which is why kBees is
    // missing from its list. For Penelope, peneloper_disabled_ep7 drops the two routines and text
    // 5050 but not task 3770; the task itself comes on the first entry, and a second one logs
    // nothing.
    Check({
        {"back from the gates keys minigame the gates' close-up opens on the entered board",
         Ep7({{"need_open_gates_inc_dialog_ep7", "yes"}}),
         {Enter(coast)},
         ElementsAre("set need_open_gates_inc_dialog_ep7 = ",
                     "open close-up " + gates_close_up + " on itaka_coast", kBees)},
        {"back from the bow minigame the hive falls into the bag, the bees silent",
         Ep7({{"need_drop_hive_ep7", "yes"}, {"need_bee_sound_coast_ep7", "no"}}),
         {Enter(coast)},
         ElementsAre("set need_drop_hive_ep7 = ", "fade in bag_with_hive_ep7 in itaka_coast after 1.5",
                     "fade out bag_for_hive in itaka_coast after 1.5", "hide bees in itaka_coast",
                     "hide beehive in itaka_coast after 1.5", "zone off bees_text_ep7 in itaka_coast",
                     "on ground bag_with_hive_ep7 in itaka_coast",
                     "block input 2.5 on itaka_coast")},
        {"the bees with their flag unset", Ep7(), {Enter(coast)}, ElementsAre(kBees)},
        {"the bees with \"No\"",
         Ep7({{"need_bee_sound_coast_ep7", "No"}}),
         {Enter(coast)},
         ElementsAre(kBees)},
        {"no bees with \"no\"", Ep7({{"need_bee_sound_coast_ep7", "no"}}), {Enter(coast)}, IsEmpty()},
        {"Penelope's room before the medallion",
         Ep7(),
         {Enter(penelopes_room)},
         ElementsAre("routine SetUpPenelope", "routine TalkPenelope",
                     "help text 5050 after 2.5 on penelopes_room", "add task 3770",
                     "task notice delay 6 on penelopes_room")},
        {"after the medallion the task still comes",
         Ep7({{"peneloper_disabled_ep7", "yes"}}),
         {Enter(penelopes_room)},
         ElementsAre("add task 3770", "task notice delay 6 on penelopes_room")},
        {"and only once",
         Ep7({{"peneloper_disabled_ep7", "yes"}}),
         {Enter(penelopes_room), Enter(penelopes_room)},
         IsEmpty()},
    });
}

} // namespace episode7_click_test
