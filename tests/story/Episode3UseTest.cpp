// Episode 3, items used on zones: the tree before the stones, the leaves and the sack, the two
// torches in either order, the door-puzzle parts, the shield and the sickle in either order, the
// dusters, and the branch that shows after the web is torn.
#include "story/Episode3Levels.h"
#include "tests/story/Episode1Support.h"

namespace episode3_use_test {

using namespace storytest;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Uses inventory items on Episode 3 zones and checks the log they leave and the player's state
// afterwards. A table covers single reactions and pairs whose order matters. The longer tests keep
// one world through many uses, because the leaf count, the lit torches and the installed door
// parts decide what a later use does. In those tests Given puts the starting world in place, Do
// performs one step and returns its log, and the questions to player come last, since they read
// what the steps have left behind.
const std::string kRight = Ember::ep3::right_torch_close_up;
// Both close-up names are held as std::string so that a string literal can be joined to them with
// + in the expected lines.
const std::string kLeft = Ember::ep3::left_torch_close_up;

// Builds the starting world for an Episode 3 case: flags already set, items the player holds, and
// objects present on the board. An object has to be named in boardObjects for calls on it to be
// expected in the log, as with web, snake_attack and fire_branch_ep3 in the table. The episode is
// fixed to ep_3, so the row that needs another episode builds its World directly.
World Ep3(std::map<std::string, std::string> flags = {}, std::vector<std::string> items = {},
          std::set<std::string> boardObjects = {}) {
    return World(std::move(flags), std::move(items), {}, std::move(boardObjects), false, {}, "ep_3");
}

// An empty fixture whose name separates this suite from the click tests that share the same base.
class Episode3UseTest : public Episode1Test {};

// Where two items finish a job together, the first leaves a flag and the second acts on it. The
// sickle alone sets altar_after_brunch_cut_enabled_ep3 and leaves the duster zones shut; the
// shield used afterwards swaps the mirrors at once and opens both zones. With the shield first,
// the sickle does that work, and its mirror fades wait 6 seconds together with the fade of the
// branch. A change to one of the two reactions therefore has to be matched in the other.
TEST_F(Episode3UseTest, ItemsUsedOnZones) {
    // The matcher sees the log of the last step, so a row with two uses shows what the second does
    // after the first. Rows with ElementsAre also pin the order of lines: with the right torch lit
    // second, task 3732 comes before text 1506, and with the left one second the text comes first
    // and a notice delay of 1.5 follows the task. The row with part_3_door_puzzle starts with the
    // fountain flag already at yes, so the opening of that zone cannot add lines and the removal
    // stands alone.
    Check({
        {"the tree before the stones goes back to the toolbar",
         Ep3({}, {"tree_ep3"}),
         {Use("to_use_tree_no_stones", "tree_ep3")},
         ElementsAre("drop held item to toolbar on ship")},
        {"the tree mends the steps and opens the six leaf zones",
         Ep3({}, {"tree_ep3"}),
         {Use("to_use_tree", "tree_ep3")},
         AllOf(Contains("show objects steps_down_dust at full alpha after 4.2 on ship"),
               Contains("sound sounds/ep_3/steps_to_temple/falling_steps after 2 on ship"),
               Contains("zone off to_leaves_dummy_0_ep3 in steps_to_temple"),
               Contains("zone on to_leaves_5_ep3 in steps_to_temple"),
               Contains(HasSubstr("out tree in steps_to_temple")))},
        {"the torch set in the left holder stands there in the temple entrance too",
         Ep3({}, {"torch_ep3"}),
         {Use("to_use_torch_ep3", "torch_ep3")},
         AllOf(Contains(HasSubstr("torch_left in " + kLeft)),
               Contains(HasSubstr("enter_to_temple_torch_left_set in enter_to_temple")))},
        {"the first torch, the right one, keeps the branch",
         Ep3({}, {"fire_branch_ep3"}),
         {Use("to_use_fire_branch_right_ep3", "fire_branch_ep3")},
         ElementsAre("zone off to_use_fire_branch_right_ep3 in " + kRight,
                     "fade in torch_2_back_on in " + kRight, "fade in torch_2_on in " + kRight,
                     "fade in torch_2_on_cutting in " + kRight, "fade in cutting_on in " + kRight,
                     "fade in enter_to_temple_increase_torch in " + kRight,
                     "show enter_to_temple_torch_right in enter_to_temple",
                     "zone off to_torch_right_ep3 in enter_to_temple", "set torch_right_ep3_enabled = yes",
                     "close close-ups after 1.5", "fade in temple_light_right in enter_to_temple",
                     "fade out temple_dark in enter_to_temple", "erase hint use_fire_on_right_torch_ep3")},
        {"left, then right: the right torch adds the task before the text",
         Ep3({}, {"fire_branch_ep3"}),
         {Use("to_use_fire_branch_left_ep3", "fire_branch_ep3"),
          Use("to_use_fire_branch_right_ep3", "fire_branch_ep3")},
         ElementsAre(
             "zone off to_use_fire_branch_right_ep3 in " + kRight, "fade in torch_2_back_on in " + kRight,
             "fade in torch_2_on in " + kRight, "fade in torch_2_on_cutting in " + kRight,
             "fade in cutting_on in " + kRight, "fade in enter_to_temple_increase_torch in " + kRight,
             "show enter_to_temple_torch_right in enter_to_temple",
             "zone off to_torch_right_ep3 in enter_to_temple", "set torch_right_ep3_enabled = yes",
             "close close-ups after 1.5", "remove fire_branch_ep3",
             "hide temple_light_left in enter_to_temple", "zone on to_use_door_puzzle in enter_to_temple",
             "zone off to_altar_dark_ep3 in enter_to_temple", "add task 3732 before 3730",
             "help text 1506 after 1 on ship", "erase hint use_fire_on_right_torch_ep3")},
        {"right, then left: the left torch shows the text first and holds the task notice",
         Ep3({}, {"fire_branch_ep3"}),
         {Use("to_use_fire_branch_right_ep3", "fire_branch_ep3"),
          Use("to_use_fire_branch_left_ep3", "fire_branch_ep3")},
         ElementsAre(
             "zone off to_use_fire_branch_left_ep3 in " + kLeft, "fade in torch_1_back_on in " + kLeft,
             "fade in torch_left_on in " + kLeft, "fade in torch_left_on_cutting in " + kLeft,
             "fade in cutting_on in " + kLeft, "fade in enter_to_temple_increase_torch in " + kLeft,
             "show enter_to_temple_torch_left in enter_to_temple",
             "zone off to_torch_left_ep3 in enter_to_temple", "set torch_left_ep3_enabled = yes",
             "close close-ups after 1.5", "remove fire_branch_ep3",
             "hide temple_light_right in enter_to_temple", "zone on to_use_door_puzzle in enter_to_temple",
             "zone off to_altar_dark_ep3 in enter_to_temple", "help text 1506 after 1 on ship",
             "add task 3732 before 3730", "task notice delay 1.5 on ship",
             "erase hint use_fire_on_left_torch_ep3")},
        {"the first part of the door puzzle opens the fountain's zone",
         Ep3({}, {"part_1_door_puzzle"}),
         {Use("to_use_door_puzzle", "part_1_door_puzzle")},
         ElementsAre("remove part_1_door_puzzle", "fade in door_puzle_right_1 in enter_to_temple",
                     "set door_puzzle_part_1_installed = yes", "set to_fountain_door_part_enabled = yes",
                     "zone on to_door_puzzle_part in fountain", "fade in fallen_column_glow in fountain")},
        {"the second part opens the door minigame, the fountain's zone not again",
         Ep3({}, {"part_1_door_puzzle", "part_2_door_puzzle"}),
         {Use("to_use_door_puzzle", "part_1_door_puzzle"), Use("to_use_door_puzzle", "part_2_door_puzzle")},
         ElementsAre("remove part_2_door_puzzle", "fade in door_puzle_right_2 in enter_to_temple",
                     "set door_puzzle_part_2_installed = yes",
                     "zone off to_use_door_puzzle in enter_to_temple", "zone on to_altar in enter_to_temple",
                     "go to data/levels/ep_3/open_doors_minigame/open_doors.xml on ship",
                     "complete task 3732")},
        {"a door part of another name is removed and installs nothing",
         Ep3({{"to_fountain_door_part_enabled", "yes"}}, {"part_3_door_puzzle"}),
         {Use("to_use_door_puzzle", "part_3_door_puzzle")},
         ElementsAre("remove part_3_door_puzzle")},
        {"the shield before the branch is cut shows the seventh mirror",
         Ep3({}, {"shield_ep3"}),
         {Use("to_use_shield", "shield_ep3")},
         ElementsAre("remove shield_ep3", "set shield_on_right_pace_ep3 = yes",
                     "hide shield_bracket_glow in altar", "fade in mirror_7 in altar",
                     "zone off to_use_shield in altar")},
        {"the sickle after the shield swaps the mirrors and opens the dusters",
         Ep3({}, {"shield_ep3", "sickle_ep3"}),
         {Use("to_use_shield", "shield_ep3"), Use("to_use_sickle", "sickle_ep3")},
         ElementsAre("remove sickle_ep3", "zone off to_use_sickle in altar",
                     "fade out brunch in altar after 6", "fade in light_after_brunch_cut in altar after 6",
                     "fade in altar_after_brunch_cut in altar after 6",
                     "set altar_after_brunch_cut_enabled_ep3 = yes", "zone on to_use_duster_1 in altar",
                     "zone on to_use_duster_2 in altar", "fade in mirror_7_after_brunch_cut in altar after 6",
                     "fade in mirrors_after_brunch_cut in altar after 6",
                     "fade in mirrors_after_brunch_cut_f in altar after 6",
                     "fade out mirror_7 in altar after 6", "play cells use_axe looping on ship")},
        {"the sickle before the shield only cuts the branch",
         Ep3({}, {"sickle_ep3"}),
         {Use("to_use_sickle", "sickle_ep3")},
         AllOf(Contains("set altar_after_brunch_cut_enabled_ep3 = yes"),
               Contains("play cells use_axe looping on ship"),
               Not(Contains("zone on to_use_duster_1 in altar")))},
        {"the shield after the cut does it at once",
         Ep3({}, {"shield_ep3", "sickle_ep3"}),
         {Use("to_use_sickle", "sickle_ep3"), Use("to_use_shield", "shield_ep3")},
         ElementsAre("remove shield_ep3", "set shield_on_right_pace_ep3 = yes",
                     "hide shield_bracket_glow in altar", "fade in mirror_7_after_brunch_cut in altar",
                     "fade in mirrors_after_brunch_cut in altar",
                     "fade in mirrors_after_brunch_cut_f in altar", "zone on to_use_duster_1 in altar",
                     "zone on to_use_duster_2 in altar", "zone off to_use_shield in altar")},
        {"the first duster keeps the duster and erases its hint",
         Ep3({}, {"duster"}),
         {Use("to_use_duster_2", "duster")},
         ElementsAre("zone off to_use_duster_2 in altar", "fade out dirt_left in altar",
                     "set dirt_left_disabled = yes", "erase hint use_duster_2")},
        {"the second duster takes it and opens the mirrors minigame",
         Ep3({}, {"duster"}),
         {Use("to_use_duster_2", "duster"), Use("to_use_duster_1", "duster")},
         ElementsAre("zone off to_use_duster_1 in altar", "fade out dirt_front in altar",
                     "set dirt_front_disabled = yes", "remove duster", "go to mirrors_minigame on ship",
                     "erase hint use_duster_1")},
        {"the web torn drops four things and the branch shows at full alpha 4.7 s later",
         Ep3({}, {"branch_ep3"}, {"web"}),
         {Use("to_use_branch_ep3", "branch_ep3")},
         AllOf(Contains("forget web in before_fontain"), Contains("on ground duster in before_fontain"),
               Contains("fade in sun_sign_glow in before_fontain after 1"),
               Contains("show branch_with_spiderweb_ep3 in before_fontain after 4.7"),
               Contains("web: SetAnimation(data/animations/ep_3/before_fountain/take_web.anm, false, false) "
                        "on ship"),
               Contains("web: HideWhenAnimationEnds on ship"))},
        {"the burning branch flies to the toolbar",
         Ep3({}, {"branch_with_spiderweb_ep3"}, {"fire_branch_ep3"}),
         {Use("to_use_branch_on_fire_ep3", "branch_with_spiderweb_ep3")},
         ElementsAre("remove branch_with_spiderweb_ep3", "zone off to_use_branch_on_fire_ep3 in camp",
                     "fire_branch_ep3: Show on ship", "fire_branch_ep3: SetAlpha(255) on ship",
                     "fire_branch_ep3: FlyObjectToToolbar(0, true, true) on ship")},
        {"the saucer with milk calms the snake, which stays on screen",
         Ep3({}, {"saucer_with_milk"}, {"snake_attack"}),
         {Use("to_use_saucer_with_milk", "saucer_with_milk")},
         AllOf(Contains("on ground part_2_door_puzzle in enter_to_temple"),
               Contains("forget snake_drink in enter_to_temple"),
               Contains("forget saucer in enter_to_temple"),
               Contains("snake_attack: FadeOut(3, 0.5, true) on ship"))},
        {"the oblation opens the mirrors' zones",
         Ep3({}, {"oblation"}),
         {Use("to_use_oblation", "oblation")},
         AllOf(Contains("zone on mirror_6_from_ground in altar"), Contains("add task 3736 before 3735"),
               Contains("task notice delay 1.5 on ship"), Contains("help text 2011 after 1 on ship"))},
        {"the sun key sets the sun in its sign and slides the hiding place's slab aside, off the toolbar",
         Ep3({}, {"sun_key_ep3"}),
         {Use("to_use_sun_key_ep3", "sun_key_ep3")},
         AllOf(Contains("on ground key_ep3 in before_fontain"),
               Contains("fade in sun_disc in before_fontain"),
               Contains("fade out sun_sign_glow in before_fontain"),
               Contains("move secret_door in before_fontain to 487 535 animated 0.3 after 1.5"),
               Contains("close close-ups after 1"))},
        {"the same zone name in episode 2 does not react",
         World({}, {"duster"}, {}, {}, false, {}, "ep_2"),
         {Use("to_use_duster_1", "duster")},
         IsEmpty()},
    });
}

// The sack changes by the number of sweeps, whichever leaves are swept. Counts 1, 3 and 5 exchange
// the held sack for the next one, counts 2 and 4 change nothing, and count 6 removes the last
// sack, shows the text, swaps the zones and completes the task. The shuffled order of the leaves
// is what proves this: a reaction tied to the leaf's own digit would fail here.
TEST_F(Episode3UseTest, TheSackChangesAfterTheFirstThirdFifthAndSixthLeavesAndLeavesWithAWord) {
    // Set once, before the loop, because the count has to grow from sweep to sweep. All later
    // sacks are in the player's items from the start, beside the logged lines that give them.
    Given(Ep3({}, {"sax_ep3", "sack_leaves_1_ep3", "sack_leaves_2_ep3", "sack_leaves_3_ep3"}));
    // Each entry is the item held for that sweep and the lines expected after the four that every
    // sweep logs. An empty list means that the sack stays as it is.
    const std::vector<std::pair<std::string, std::vector<std::string>>> sweeps = {
        {"sax_ep3",
         {"remove sax_ep3", "give sack_leaves_1_ep3", "take hint sack_leaves_1_ep3",
          "take in hand sack_leaves_1_ep3 on ship"}},
        {"sack_leaves_1_ep3", {}},
        {"sack_leaves_1_ep3",
         {"remove sack_leaves_1_ep3", "give sack_leaves_2_ep3", "take hint sack_leaves_2_ep3",
          "take in hand sack_leaves_2_ep3 on ship"}},
        {"sack_leaves_2_ep3", {}},
        {"sack_leaves_2_ep3",
         {"remove sack_leaves_2_ep3", "give sack_leaves_3_ep3", "take hint sack_leaves_3_ep3",
          "take in hand sack_leaves_3_ep3 on ship"}},
        {"sack_leaves_3_ep3",
         {"remove sack_leaves_3_ep3", "help text 1459 on ship",
          "zone off to_steps_with_leaves in steps_to_temple", "zone on to_before_fountain in steps_to_temple",
          "complete task 3731"}},
    };
    // The leaves are swept in the order 3, 0, 5, 1, 4, 2.
    const int order[] = {3, 0, 5, 1, 4, 2};
    // The index picks the sack from sweeps and the leaf from order, so both need the same length,
    // six. For i = 2 the leaf is 5 and the item sack_leaves_1_ep3: it is the third sweep, so the
    // log ends with the exchange for sack_leaves_2_ep3.
    for (size_t i = 0; i < sweeps.size(); ++i) {
        const std::string digit = std::to_string(order[i]);
        // The common part of the log, with only the digit differing. The count goes up before the
        // zone closes and the leaves fade, and the sack's own lines follow after these four.
        std::vector<std::string> expected = {"erase hint use_sax_on_leaves_" + digit + "_ep3",
                                             "count leaves_on_bag_count_ep3",
                                             "zone off to_leaves_" + digit + "_ep3 in steps_to_temple",
                                             "fade out leaves_" + digit + " in steps_to_temple"};
        expected.insert(expected.end(), sweeps[i].second.begin(), sweeps[i].second.end());
        // The whole log is compared, so an extra line in a sweep without a sack change fails as
        // well. The number printed on failure is the sweep, from 1 to 6, not the digit of the
        // leaf.
        EXPECT_EQ(Do(Use("to_leaves_" + digit + "_ep3", sweeps[i].first)), expected) << i + 1;
    }
    // One count for each sweep; the flag holds the number as text, hence the comparison with a
    // string.
    EXPECT_EQ(player->GetFlag("leaves_on_bag_count_ep3"), "6");
}

// The table shows the held item dropped to the toolbar; this checks the other half, that the
// player still owns the tree and can use it again.
TEST_F(Episode3UseTest, TheTreeBeforeTheStonesStaysInTheInventory) {
    Given(Ep3({}, {"tree_ep3"}));
    Do(Use("to_use_tree_no_stones", "tree_ep3"));
    EXPECT_TRUE(player->HasItem("tree_ep3"));
}

// Each holder has a reaction of its own, and either can be the one that finds the other torch
// already lit. Both orders are run so that neither reaction takes the branch too early or forgets
// to take it.
TEST_F(Episode3UseTest, OnlyTheSecondTorchTakesTheBurningBranch) {
    // The literals differ in length, but std::pair deduces const char* for both members, so the
    // two pairs have one type and can share the list.
    for (const auto& [first, second] :
         {std::pair{"to_use_fire_branch_right_ep3", "to_use_fire_branch_left_ep3"},
          std::pair{"to_use_fire_branch_left_ep3", "to_use_fire_branch_right_ep3"}}) {
        // Starts each order afresh: the pass before has used up the branch and lit both torches.
        Given(Ep3({}, {"fire_branch_ep3"}));
        Do(Use(first, "fire_branch_ep3"));
        // The branch must survive the first torch, or the second could not be lit with it.
        EXPECT_TRUE(player->HasItem("fire_branch_ep3")) << first;
        Do(Use(second, "fire_branch_ep3"));
        // The message names the zone used last, which tells the two orders apart on failure.
        EXPECT_FALSE(player->HasItem("fire_branch_ep3")) << second;
    }
}

// The temple: the steps mended and swept, both torches lit, both door parts set; the door
// minigame follows.
TEST_F(Episode3UseTest, TheTempleChainEndsInTheDoorMinigame) {
    // Here steps is the name of a level, not a log as in other tests.
    const std::string steps = Ember::ep3::steps_to_temple;
    const std::string temple = Ember::ep3::enter_to_temple;
    // The items for the entire chain are handed over at the start, so picking them up is not part
    // of the test. The second argument makes steps_to_temple the current level, and lines that
    // name the current level end with it instead of the ship seen in the table.
    Given(Ep3({}, {"stone_ep3", "tree_ep3", "sax_ep3", "sack_leaves_1_ep3", "sack_leaves_2_ep3",
                   "sack_leaves_3_ep3", "fire_branch_ep3", "part_1_door_puzzle", "part_2_door_puzzle"}),
          steps);
    Do(Use("to_use_stones_ep3", "stone_ep3"));
    // This zone is a different one from to_use_tree_no_stones, which sends the tree back. The
    // table shows that it reacts even without stones laid, so the stones before it follow the
    // course of the chain and are not a condition checked here.
    Do(Use("to_use_tree", "tree_ep3"));
    // Indexed by the sweep: the empty sack serves once, the next two sacks twice each, and the
    // last one once. The leaves go in plain order 0 to 5 here, and the items are the same as in
    // the shuffled test.
    const char* held[] = {"sax_ep3",           "sack_leaves_1_ep3", "sack_leaves_1_ep3",
                          "sack_leaves_2_ep3", "sack_leaves_2_ep3", "sack_leaves_3_ep3"};
    for (int n = 0; n <= 5; ++n)
        Do(Use("to_leaves_" + std::to_string(n) + "_ep3", held[n]));
    // The sixth sweep opens the way on and closes the zone of the leaves, so these three checks
    // fail if one of the sweeps was not counted.
    EXPECT_TRUE(player->WasZoneEnabled(Ember::ObjectRef{steps, "to_before_fountain"}));
    EXPECT_TRUE(player->WasZoneDisabled(steps, "to_steps_with_leaves"));
    EXPECT_FALSE(player->HasItem("sack_leaves_3_ep3"));

    Do(Use("to_use_fire_branch_left_ep3", "fire_branch_ep3"));
    // The second torch is the step that opens the door puzzle's zone and adds task 3732; the first
    // one does neither. The branch is still held at this point because the first torch keeps it.
    Do(Use("to_use_fire_branch_right_ep3", "fire_branch_ep3"));
    EXPECT_TRUE(player->WasZoneEnabled(Ember::ObjectRef{temple, "to_use_door_puzzle"}));
    EXPECT_TRUE(player->WasTaskAdded(3732));

    // The parts go in with the second one first, the reverse of the order in the table, so the
    // minigame must wait for both parts and not for a particular one.
    Do(Use("to_use_door_puzzle", "part_2_door_puzzle"));
    // Only this log is kept, since the part that completes the pair is the one that has to start
    // the minigame.
    const Log last = Do(Use("to_use_door_puzzle", "part_1_door_puzzle"));
    EXPECT_THAT(last,
                Contains("go to data/levels/ep_3/open_doors_minigame/open_doors.xml on steps_to_temple"));
    // Completing the puzzle trades one zone for the other: the altar opens and the door takes no
    // more parts.
    EXPECT_TRUE(player->WasZoneEnabled(Ember::ObjectRef{temple, "to_altar"}));
    EXPECT_TRUE(player->WasZoneDisabled(temple, "to_use_door_puzzle"));
    // The chain never clicks the door empty-handed, which would also set this flag, so the value
    // comes from the use of the parts.
    EXPECT_EQ(player->GetFlag("to_fountain_door_part_enabled"), "yes");
}

} // namespace episode3_use_test
