// Episode 7, items used on zones, on the recording world: the bag with the hive before and after
// the kitchen doors are locked, the three minigame zones that keep the used item, the medallion's
// texts and input block, the awl with the door close-up open, closed and open without its key,
// the bone with the dog's head missing; and the house from the bone and the lock to the closing
// cut scene.
#include "story/Episode7Levels.h"
#include "tests/story/Episode1Support.h"

namespace episode7_use_test {

using namespace storytest;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Has to stay above kAwlProfile, whose lines are put together from it when the file's constants
// are initialised, in order of definition.
const std::string kDoor = Ember::ep7::door_close_up;

// Besides flags, items and board objects, a row can say whether a close-up is open and what lies
// in it. The two are separate because the awl behaves differently with the close-up closed, open
// without its key, and open with the key.
World Ep7(std::map<std::string, std::string> flags = {}, std::vector<std::string> items = {},
          std::set<std::string> boardObjects = {}, bool closeUpOpen = false,
          std::set<std::string> closeUpObjects = {}) {
    return World(std::move(flags), std::move(items), {}, std::move(boardObjects), closeUpOpen,
                 std::move(closeUpObjects), "ep_7");
}

// The awl's lasting changes, expected in all three of its rows, so the player gets the kitchen key
// even when nothing can be animated. An open close-up adds its use object line; the key's
// animation and the 2.5 s input block come on top of that when the key is really there.
const std::vector<std::string> kAwlProfile = {"remove awl_ep7",
                                              "show kitchen_key_ep7 in " + kDoor,
                                              "forget key in " + kDoor,
                                              "zone off to_use_awl_ep7 in " + kDoor,
                                              "zone on to_move_tray_ep7 in " + kDoor,
                                              "zone on to_use_kitchen_key_ep7 in " + kDoor};

class Episode7UseTest : public Episode1Test {};

// The bag's two rows differ by one earlier step: using the board lock first turns the refusal with
// text 5208 into the closing cut scene. The medallion's texts start at 0, 4 and 8 s and the input
// block of 10 s runs 2 s past the start of the last, so the player cannot click away in between.
TEST_F(Episode7UseTest, ItemsUsedOnZones) {
    // The expected log belongs to the last step, so the lock's own lines do not appear in the
    // bag's second row. The chest, gates and bow rows list no "remove" line, and as ElementsAre
    // allows no extra lines, a reaction that began to take the item would fail them. In the bone's
    // row the dog's head is left out of the board objects: no dog_head line is logged, but the dog
    // with the bone still fades in and out.
    Check({
        {"the bag with the hive before the doors are locked goes back with text 5208",
         Ep7({}, {"bag_with_hive_ep7"}),
         {Use("to_use_bag_with_hive_ep7", "bag_with_hive_ep7")},
         ElementsAre("drop held item to toolbar on ship", "help text 5208 on ship")},
        {"after the lock it ends the game",
         Ep7({}, {"bag_with_hive_ep7", "board_lock_ep7"}),
         {Use("to_use_board_lock_ep7", "board_lock_ep7"),
          Use("to_use_bag_with_hive_ep7", "bag_with_hive_ep7")},
         ElementsAre("remove bag_with_hive_ep7", "go to " + Ember::ep7::end_cut_scene + " on ship",
                     "complete task 3769", "complete task 3766")},
        {"the chest's lock opens its keys minigame",
         Ep7({}, {"bunch_of_keys_ep7"}),
         {Use("to_chest_lock_ep7", "bunch_of_keys_ep7")},
         ElementsAre("zone off to_chest_lock_ep7 in penelopes_room",
                     "go to " + Ember::ep7::penelopes_room_keys_minigame + " on ship",
                     "erase hint use_bunch_of_keys_in_room_ep7")},
        {"the gates' lock opens theirs",
         Ep7({}, {"bunch_of_keys_ep7"}),
         {Use("to_gates_lock_ep7", "bunch_of_keys_ep7")},
         ElementsAre("zone off to_gates_lock_ep7 in " + Ember::ep7::gates_close_up,
                     "go to " + Ember::ep7::gates_keys_minigame + " on ship",
                     "erase hint use_bunch_of_keys_on_gates_ep7")},
        {"the bow with arrows opens the bow minigame",
         Ep7({}, {"bow_with_arrows_ep7"}),
         {Use("to_use_bow_with_arrows_ep7", "bow_with_arrows_ep7")},
         ElementsAre("zone off to_use_bow_with_arrows_ep7 in itaka_coast", "go to bow_minigame on ship",
                     "erase hint use_bow_with_arrows_ep7")},
        {"the medallion: three texts at 0, 4 and 8 s, input blocked 10 s",
         Ep7({}, {"medalion_ep7"}, {"medalion"}),
         {Use("to_penelope_ep7", "medalion_ep7")},
         ElementsAre(
             "remove medalion_ep7", "zone off to_penelope_ep7 in penelopes_room",
             "zone on to_increase_dialog in penelopes_room", "zone on to_chest_cover_ep7 in penelopes_room",
             "on ground bunch_of_keys_ep7 in penelopes_room", "routine TalkPenelope",
             "forget penelope_profile in penelopes_room",
             "forget penelopes_left_hand_profile in penelopes_room", "set peneloper_disabled_ep7 = yes",
             "complete task 3770", "help text 5055 on ship", "help text 5056 after 4 on ship",
             "help text 5057 after 8 on ship", "block input 10 on ship", "medalion: Show on ship")},
        {"the awl with the close-up open: the key falls out while the board waits 2.5 s",
         Ep7({}, {"awl_ep7"}, {}, true, {"key"}),
         {Use("to_use_awl_ep7", "awl_ep7")},
         ::testing::ElementsAreArray(
             With(kAwlProfile,
                  {"close-up use object use_awl_ep7", "close-up key: BlockBoardInput(2.5)",
                   "close-up key: SetAnimation(data/animations/ep_7/kitchen/door_increase_dialog/key.anm, "
                   "false, true)",
                   "close-up key: HideWhenAnimationEnds"}))},
        {"with the close-up closed only the profile changes",
         Ep7({}, {"awl_ep7"}),
         {Use("to_use_awl_ep7", "awl_ep7")},
         ::testing::ElementsAreArray(kAwlProfile)},
        {"with the close-up open but no key in it nothing blocks the input",
         Ep7({}, {"awl_ep7"}, {}, true),
         {Use("to_use_awl_ep7", "awl_ep7")},
         ::testing::ElementsAreArray(With(kAwlProfile, {"close-up use object use_awl_ep7"}))},
        {"the poker in the boats' close-up",
         Ep7({}, {"poker_ep7"}, {}, true, {"boats_lock"}),
         {Use("to_use_poker_ep7", "poker_ep7")},
         AllOf(Contains("forget boats_lock in " + Ember::ep7::boats_close_up),
               Contains("fade out boat_lock in itaka_coast"), Contains("close-up use object use_poker"),
               Contains("close-up boats_lock: HideWhenAnimationEnds"))},
        {"the bone with no dog's head on the board: the dog with the bone still comes",
         Ep7({}, {"bone_ep7"}, {"dog_hed_with_bone"}),
         {Use("to_use_bone_ep7", "bone_ep7")},
         ElementsAre("remove bone_ep7", "zone off to_use_bone_ep7 in kaldoras_house",
                     "zone off to_house_doors_fake_ep7 in kaldoras_house",
                     "zone on to_house_doors_ep7 in kaldoras_house",
                     "fade out dog_01 in kaldoras_house after 2", "dog_hed_with_bone: Show on ship",
                     "dog_hed_with_bone: FadeIn(5.5, 0, true) on ship",
                     "dog_hed_with_bone: FadeOut(3.5, 2, false) on ship")},
        {"the vinegar on the rusty lock",
         Ep7({}, {"vinegar_ep7"}, {"use_vinegar_ep7_pouring"}),
         {Use("to_rusty_lock_ep7", "vinegar_ep7")},
         AllOf(Contains("fade in key_hole_opened in penelopes_room after 1.5"),
               Contains("use_vinegar_ep7_pouring: SetUpdateDelay(1) on ship"))},
        {"the same zone name in episode 6 does not react",
         World({}, {"bone_ep7"}, {}, {}, false, {}, "ep_6"),
         {Use("to_use_bone_ep7", "bone_ep7")},
         IsEmpty()},
    });
}

// Asks the inventory directly, where the table can show only that no removal was logged. Three of
// the zones lead to a minigame and keep the item in hand for it; the fourth is the bag refused
// before the doors are locked.
TEST_F(Episode7UseTest, TheMinigameZonesAndTheRefusedBagKeepTheUsedItem) {
    // std::pair deduces const char* for both members whatever the length of the literals, so the
    // four pairs share one type and can stand in one braced list.
    for (const auto& [zone, item] : {std::pair{"to_chest_lock_ep7", "bunch_of_keys_ep7"},
                                     std::pair{"to_gates_lock_ep7", "bunch_of_keys_ep7"},
                                     std::pair{"to_use_bow_with_arrows_ep7", "bow_with_arrows_ep7"},
                                     std::pair{"to_use_bag_with_hive_ep7", "bag_with_hive_ep7"}}) {
        // A new world for each pair, holding just that item, so the bunch of keys used on the
        // chest cannot affect the try on the gates.
        Given(Ep7({}, {item}));
        Do(Use(zone, item));
        EXPECT_TRUE(player->HasItem(item)) << zone;
    }
}

// The house: the dog quieted with the bone, the doors opened, the kitchen doors locked, then the
// hive brought in.
TEST_F(Episode7UseTest, TheHouseChainEndsInTheClosingCutScene) {
    using namespace Ember::ep7;
    // One world for the whole chain, with the three items held from the start, so the test is
    // about the order of the doors, the lock and the bag and not about finding them.
    Given(Ep7({}, {"bone_ep7", "board_lock_ep7", "bag_with_hive_ep7"}), kaldoras_house);
    // The same zone answers a click and a use differently: a click makes the dog growl and leaves
    // the bone to be used on it next.
    EXPECT_THAT(Do(Click("to_use_bone_ep7")), ElementsAre("routine GrowlDog"));
    Do(Use("to_use_bone_ep7", "bone_ep7"));
    // The bone swaps the zones at the doors: the fake one, which makes the dog growl, goes off and
    // the real one comes on. Both share the doors, so the wrong one left on would keep the player
    // out.
    EXPECT_TRUE(player->WasZoneEnabled(Ember::ObjectRef{kaldoras_house, "to_house_doors_ep7"}));
    Do(Click("to_house_doors_ep7"));
    // Checked here as added and at the end as no longer active, which together cover the task's
    // whole life.
    EXPECT_TRUE(player->WasTaskAdded(3769));
    EXPECT_TRUE(player->WasZoneEnabled(Ember::ObjectRef{kaldoras_house, "to_use_bag_with_hive_ep7"}));
    // The zone is open by now but the kitchen doors are not locked, so the bag is refused. It must
    // remain in the inventory, because the same bag is used again two steps later.
    EXPECT_THAT(Do(Use("to_use_bag_with_hive_ep7", "bag_with_hive_ep7")),
                Contains("help text 5208 on kaldoras_house"));
    Do(Use("to_use_board_lock_ep7", "board_lock_ep7"));
    // The refusal above and the success below differ in this flag, which the board lock sets.
    EXPECT_EQ(player->GetFlag("doors_was_locked_ep7"), "yes");
    EXPECT_THAT(Do(Use("to_use_bag_with_hive_ep7", "bag_with_hive_ep7")),
                Contains("go to " + end_cut_scene + " on kaldoras_house"));
    // The bag is used up on the accepted try, unlike on the refused one.
    EXPECT_FALSE(player->HasItem("bag_with_hive_ep7"));
    // Completing 3769 is part of the same reaction as the cut scene, so the task is closed before
    // the game moves on.
    EXPECT_FALSE(player->IsTaskActive(3769));
}

} // namespace episode7_use_test
