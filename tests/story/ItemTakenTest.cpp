// The story's reaction to taken items, episode by episode, with the board each episode goes on
// from and the re-entry of "give".
#include "tests/story/StoryTestSupport.h"

#include <gmock/gmock.h>

namespace item_taken_test {

using storytest::Log;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Checks the reaction to taken items as a log of steps in order. A Case names the item, what the
// player took before and the whole expected log; Check runs a table of cases for one episode
// through Take and compares the logs. Further tests call TakeItem on the profile itself, which
// also brings in the hint and the wrong-click count, or vary the board the item is taken on. In
// the logs, ship stands for the board on screen.
struct Case {
    // Passed on as written, because some steps name an object after the item and keep its
    // capitals.
    std::string item;
    std::vector<std::string> found; // taken before, without a reaction
    // The complete log in order; an empty one states that the item sets nothing off.
    std::vector<std::string> steps;
};

class ItemTakenTest : public storytest::StoryTest {
protected:
    // Each case with a player of its own, the item taken on the board on screen.
    void Check(const std::string& episode, const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            // What the player has found decides many reactions, so a player kept between cases
            // would let an item from one case complete a set in a later one. This one lives for a
            // single pass of the loop, and shell.user points to it for just that long.
            Ember::CUserProfile player(nullptr, u"p");
            shell.user = &player;
            // This has to come before Take, since the reaction depends on what is already found at
            // the moment the item is taken.
            AlreadyFound(c.found);
            EXPECT_THAT(Take(episode, c.item, &screen), ElementsAreArray(c.steps))
                << episode << " " << c.item;
        }
        // The last player is gone by now, so shell.user must point to the fixture's profile again
        // before anything else uses it. A failed check in the loop does not end the method, so
        // this line is reached then too.
        shell.user = &profile;
    }
};

TEST_F(ItemTakenTest, Episode1) {
    // The parts listed here are what completes the roll. Part 3 after parts 1 and 2 goes to the
    // puzzle, part 1 after part 2 alone does nothing, and part 5, which is not in the list, has no
    // effect.
    Catalogue("athena_roll", {"athena_roll_part_1", "athena_roll_part_2", "athena_roll_part_3"});
    // Plane, firewood and vine bottle form a set that closes its close-up with the last of them.
    // Firewood after the plane just fades the woodpile; with the bottle found too, the zone goes
    // off and the close-ups close before that fade. The order is part of the check, so moving a
    // row in the story table can fail a case.
    Check(
        "ep_1",
        {
            {"firewood", {"plane"}, {"fade out woodpile_split in greeks_camp"}},
            {"firewood",
             {"plane", "vine_bottle_ep1"},
             {"zone off canopy_increase_dialog in greeks_camp", "close close-ups after 1",
              "fade out woodpile_split in greeks_camp"}},
            {"vine_bottle_ep1",
             {"plane", "firewood"},
             {"zone off canopy_increase_dialog in greeks_camp", "close close-ups after 1"}},
            // Independent rows and then the chain's own row for the same item.
            {"ax",
             {"oiler_ep1", "incense"},
             {"zone off to_chest_increase_dialog_ep1 in troy_day", "close close-ups after 1",
              "fade out axe in troy_day"}},
            // The chest by the road opens with its lid, not with a thing taken beside it.
            {"ax", {"oiler_ep1"}, {"fade out axe in troy_day"}},
            {"Flint", {}, {"zone off to_basket_increase in ship", "close close-ups after 1"}},
            {"copper_vat", {}, {"zone off to_canopy_ho in agamemnon_ship", "next level on ship"}},
            {"herbs", {}, {"zone off to_ship_chest_ep1 in ship", "close close-ups after 1"}},
            {"vine_bottle_with_water_ep1",
             {},
             {"zone off to_amfoea_with_water_increase in ship", "close close-ups after 1"}},
            {"chisel_ep1", {}, {"next level on ship", "zone off to_kaldoras_tent_chisel in greeks_camp"}},
            {"key_ep1", {}, {"next level on ship", "zone off to_kaldoras_tent_key in greeks_camp"}},
            {"puzzle_part_ep1", {}, {"next level on ship", "zone off to_luggage_space_puzzle_part in ship"}},
            {"athena_roll_part_5", {}, {}},
            {"athena_roll_part_1", {"athena_roll_part_2"}, {}},
            {"athena_roll_part_3",
             {"athena_roll_part_1", "athena_roll_part_2"},
             {"go to athena_roll_puzzle on ship", "zone off to_boiler in ship",
              "fade out roll_piece_by_stove in ship", "close close-ups after 1"}},
            {"athena_roll_part_2",
             {"athena_roll_part_1"},
             {"zone off near_tent_increase_dialog in greeks_camp",
              "fade out roll_piece_in_sacks in greeks_camp", "close close-ups after 1"}},
            {"athena_roll_part_1",
             {"athena_roll_part_2", "athena_roll_part_3"},
             {"go to athena_roll_puzzle on ship"}},
            {"hammer", {}, {"next level on ship", "zone off to_luggage_space_hammer in ship"}},
            {"box_nail_1_ep1",
             {},
             {"show nails_box_emptied in agamemnon_ship", "fade out nails_box in agamemnon_ship",
              "fade out nails_box_open in agamemnon_ship", "zone off to_boxes_increase in agamemnon_ship",
              "close close-ups after 1"}},
            {"box_nail_2_ep1",
             {},
             {"zone off to_canopy_increase in agamemnon_ship", "close close-ups after 1"}},
            {"saw", {}, {}},
        });
}

TEST_F(ItemTakenTest, Episode1BoxOfNailsTakesTheChiselWhenHeld) {
    // The Episode1 test takes the same item without the chisel and expects no remove step. With
    // the chisel held, the step stands between the zone going off and the close-ups closing.
    Catalogue("chisel_ep1", {"chisel_ep1"});
    AlreadyFound({"chisel_ep1"});
    EXPECT_THAT(Take("ep_1", "box_nail_1_ep1", &screen),
                ElementsAre("show nails_box_emptied in agamemnon_ship",
                            "fade out nails_box in agamemnon_ship",
                            "fade out nails_box_open in agamemnon_ship",
                            "zone off to_boxes_increase in agamemnon_ship", "remove chisel_ep1",
                            "close close-ups after 1"));
    // The log shows that the step was called for; the profile shows that the chisel has really
    // left it.
    EXPECT_FALSE(profile.HasItem("chisel_ep1"));
}

TEST_F(ItemTakenTest, Episode2) {
    // Salt and fishhook share a close-up that closes with the second of them, whichever that is,
    // so both orders expect this log. Salt on its own expects an empty one.
    const Log shipwreck = {"zone off to_increase_dialog in shipwreck", "close close-ups after 1"};
    const Log cave = {"zone off to_increase_dialog in cyclops_cave", "close close-ups after 1"};
    // Items of a pair are also taken alone. The wedge alone does nothing and the hammer alone just
    // fades from the grass, but each closes the bush when the other was found before.
    // food_stocks_ep2 has the longest log: it swaps the scene in the cave, and the order of the
    // shown figures counts there too.
    Check("ep_2",
          {
              {"machete", {}, {"next level on ship", "zone off to_shipwreck_hos in shipwreck"}},
              {"cyclops_key", {}, {"next level on ship", "zone off to_table_key in cyclops_cave"}},
              {"salt_ep2", {}, {}},
              {"salt_ep2", {"fishhook_ep2"}, shipwreck},
              {"fishhook_ep2", {"salt_ep2"}, shipwreck},
              {"wedge", {}, {}},
              {"wedge",
               {"knocker_hammer"},
               {"zone off to_bush_with_hammer in entrance_to_cave", "close close-ups after 1"}},
              // The object is named as the item was passed.
              {"Woods_3", {}, {"hide Woods_3 in fishing_mini_game"}},
              {"woods_6", {}, {"hide woods_6 in fishing_mini_game"}},
              {"knocker_hammer", {}, {"fade out knocker_hammer_on_grass in entrance_to_cave"}},
              {"knocker_hammer",
               {"wedge"},
               {"fade out knocker_hammer_on_grass in entrance_to_cave",
                "zone off to_bush_with_hammer in entrance_to_cave", "close close-ups after 1"}},
              {"baked_fish_ep2",
               {},
               {"fade out backed_fish_on_ground in riverside", "fade out spiced_fish_on_ground in riverside",
                "zone off to_fish_increase in riverside",
                "complete task 3722", "close close-ups after 1"}},
              {"rump_wine", {}, {"next level on ship", "zone off to_shipwreck_rump_wine in shipwreck"}},
              {"pepper_ep2", {"torch_ep2"}, cave},
              {"torch_ep2", {"pepper_ep2"}, cave},
              {"torch_ep2", {}, {}},
              {"food_stocks_ep2",
               {},
               {"next level on ship", "zone off to_table_food_stocks in cyclops_cave",
                "show pers_1 in cyclops_cave", "show pers_2 in cyclops_cave", "show pers_3 in cyclops_cave",
                "zone off grid_text in cyclops_cave", "show polyphem_head_open_mouth in cyclops_cave",
                "show polyphem_body_without_hands in cyclops_cave", "show polyphem_hand in cyclops_cave",
                "show polyphem_legs in cyclops_cave", "show polyphem_left_hand in cyclops_cave",
                "zone on sailors_text in cyclops_cave", "zone on cyclops_text in cyclops_cave",
                "complete task 3715"}},
          });
}

TEST_F(ItemTakenTest, Episode3) {
    // Apart from flint, which sets nothing off in this episode, the items here go to the next
    // level first, then switch off the zone that led to them, and last hide the glow where the
    // place has one.
    Check("ep_3",
          {
              {"shield",
               {},
               {"next level on ship", "zone off to_camp_ho_shield in camp", "hide armour_pile_glow in camp"}},
              {"saucer", {}, {"next level on ship", "zone off to_saucer_ep3 in fountain"}},
              {"part_1_door_puzzle",
               {},
               {"next level on ship", "zone off to_door_puzzle_part in fountain",
                "hide fallen_column_glow in fountain"}},
              {"sun_key_ep3",
               {},
               {"next level on ship", "zone off to_sun_key_ep3 in altar", "hide offerings_glow in altar"}},
              {"ax_ep3", {}, {"next level on ship", "zone off to_camp_ho_ax in camp"}},
              {"sickle",
               {},
               {"next level on ship", "zone off to_sickle in altar", "hide temple_chests_glow in altar"}},
              {"flint", {}, {}},
          });
}

TEST_F(ItemTakenTest, Episode4) {
    // This order holds for the ax and the sword. The saw switches the zone off before it closes
    // the close-ups, and sets its flag ahead of both, so its log is written out in the table.
    const Log coast = {"close close-ups after 1", "zone off to_coast_increase_dialog in coast"};
    // Saw, ax and sword form one set: the ax after the saw alone leaves the coast open, the ax
    // after saw and sword closes it. The saw sets its flag with or without the other two.
    Check("ep_4", {
                      {"puzzle_part_3_ep4",
                       {},
                       {"next level on ship", "zone off to_circ_table_puzzle_part in palace_inside"}},
                      {"ax_ep4", {"saw_ep4", "sword_ep4"}, coast},
                      // The row's condition fails and ends the chain.
                      {"ax_ep4", {"saw_ep4"}, {}},
                      {"sword_ep4", {"saw_ep4", "ax_ep4"}, coast},
                      {"saw_ep4", {}, {"set saw_ep4_was_found = yes"}},
                      {"saw_ep4",
                       {"ax_ep4", "sword_ep4"},
                       {"set saw_ep4_was_found = yes", "zone off to_coast_increase_dialog in coast",
                        "close close-ups after 1"}},
                      {"sail_ep4", {}, {}},
                  });
}

TEST_F(ItemTakenTest, Episode5) {
    const Log boat = {"zone off to_boat_increase_dialog in boat", "close close-ups after 1"};
    const Log chest = {"zone off to_chest_ep5 in aids_temple", "close close-ups after 1"};
    const Log coin = {"next level on ship", "zone off to_aids_temple_hidden_coin in aids_temple",
                      "zone off to_aids_temple_doors in aids_temple",
                      "zone on to_stiks_cutscene in aids_temple"};
    // Task 3753 needs both coin and shroud and is completed by whichever is taken second. For the
    // coin it comes after the coin's own steps, for the shroud after its zone step.
    Log coinWithShroud = coin;
    coinWithShroud.push_back("complete task 3753");
    // The chest holds a set of three, tried with each of them last. The case of aid_door_detail2
    // after the needle alone shows that two of the three are not enough.
    Check(
        "ep_5",
        {
            {"ruby",
             {},
             {"next level on ship", "zone off to_aids_temple_hidden_ruby in aids_temple",
              "erase hint take_ruby_ep5"}},
            {"aid_door_detail3",
             {},
             {"zone off to_fire_bowl in aids_temple", "hide detail in aids_temple",
              "close close-ups after 1"}},
            {"coin", {}, coin},
            {"coin", {"shroud"}, coinWithShroud},
            {"chisel", {"scissors"}, boat},
            {"scissors", {"chisel"}, boat},
            {"scissors", {}, {}},
            {"needle", {"aid_door_detail1", "aid_door_detail2"}, chest},
            {"aid_door_detail1", {"needle", "aid_door_detail2"}, chest},
            {"aid_door_detail2", {"needle", "aid_door_detail1"}, chest},
            {"aid_door_detail2", {"needle"}, {}},
            {"shroud", {}, {"zone on to_aids_temple_hidden_coin in aids_temple"}},
            {"shroud", {"coin"}, {"zone on to_aids_temple_hidden_coin in aids_temple", "complete task 3753"}},
        });
}

TEST_F(ItemTakenTest, Episode6) {
    const Log barrel = {"zone off to_barrel_increase in distillery", "close close-ups after 1"};
    // Zone and glow go together: sacking_ep6 switches both on, and the last of the three things in
    // the baskets switches both off. Two of the three, such as the lever and then the feather,
    // change nothing.
    const Log baskets = {"zone off to_baskets_increase in distillery", "hide baskets_glow in distillery",
                         "close close-ups after 1"};
    const Log basket = {"zone off to_basket_increase in vineyard", "close close-ups after 1"};
    // Where a log here goes to the next level, that step comes last, while in episode 3 it comes
    // first. Swapping the steps of a row therefore fails its case, although the same steps run.
    Check("ep_6",
          {
              {"sickle_ep6", {}, {"zone off to_vineyard_sickle in vineyard", "next level on ship"}},
              {"refrigerant_part1_ep6",
               {},
               {"zone off to_distillery_ho_refrigerant in distillery_inside",
                "hide shelves_glow in distillery_inside", "next level on ship"}},
              {"refrigerant_part3_ep6", {"ax_ep6"}, barrel},
              {"ax_ep6", {"refrigerant_part3_ep6"}, barrel},
              {"ax_ep6", {}, {}},
              {"lever_for_press_ep6", {"refrigerant_part2_ep6", "feather_ep6"}, baskets},
              {"refrigerant_part2_ep6", {"lever_for_press_ep6", "feather_ep6"}, baskets},
              {"feather_ep6", {"lever_for_press_ep6", "refrigerant_part2_ep6"}, baskets},
              {"feather_ep6", {"lever_for_press_ep6"}, {}},
              {"rope_ep6", {"flower_ep6", "head_of_axe_ep6"}, basket},
              {"flower_ep6", {"rope_ep6", "head_of_axe_ep6"}, basket},
              {"head_of_axe_ep6", {"rope_ep6", "flower_ep6"}, basket},
              {"sacking_ep6",
               {},
               {"zone on to_baskets_increase in distillery", "fade in baskets_glow in distillery"}},
              {"fish_ep6",
               {},
               {"zone off to_distillery_ho_fish in distillery_inside",
                "hide fish_baskets_glow in distillery_inside", "next level on ship"}},
              {"candle_ep6",
               {},
               {"zone off to_vineyard_candle in vineyard", "hide shrine_glow in vineyard",
                "next level on ship"}},
              {"cockleshell_ep6",
               {},
               {"complete task 3764", "go to end_cut_scene after 1 on ship",
                "found-item dialog cockleshell_ep6 4606 on ship"}},
          });
}

TEST_F(ItemTakenTest, Episode7) {
    // The reaction moves these three in and out of the player's things, so both tests that run it
    // register them first.
    Catalogue("bow_ep7", {"bow_ep7"});
    Catalogue("arrows_ep7", {"arrows_ep7"});
    Catalogue("bow_with_arrows_ep7", {"bow_with_arrows_ep7"});
    // The steps that join bow and arrows, run when the second of the two is taken. If that is the
    // bow, nothing follows them; the bow alone does nothing.
    const Log bowWithArrows = {"remove bow_ep7", "remove arrows_ep7", "give bow_with_arrows_ep7",
                               "complete task 3767"};
    // Taking the arrows closes the target's close-up with or without the bow. When the bow is
    // there, the joining steps come first and the closing is added behind them.
    Log arrowsLast = bowWithArrows;
    arrowsLast.insert(arrowsLast.end(),
                      {"zone off to_target_increase in kaldoras_house", "close close-ups after 1"});
    Check(
        "ep_7",
        {
            {"tray_ep7", {}, {"zone off to_hidden_tray in kitchen", "next level on ship"}},
            {"medalion_ep7", {}, {"help text 5004 on ship"}},
            {"kitchen_key_ep7",
             {},
             {"fade out tray_on_ground in kitchen",
              "fade out tray_on_ground in "
              "data/levels/ep_7/kitchen/door_increase_dialog/door_increase_dialog.xml"}},
            {"pliers_ep7", {}, {"zone off to_pliers_ho in itaka_coast", "next level on ship"}},
            {"bone_ep7", {}, {}},
            {"board_lock_ep7",
             {"bone_ep7"},
             {"zone off to_basket_increase in kaldoras_house", "zone on trash_text_ep7 in kaldoras_house",
              "close close-ups after 1"}},
            {"armour_ep7", {}, {"zone on to_hidden_feathers in kitchen", "complete task 3768"}},
            {"sack_ep7", {}, {"zone off to_sack_ho in itaka_coast", "next level on ship"}},
            {"feathers_ep7", {}, {"zone off to_hidden_feathers in kitchen", "next level on ship"}},
            {"awl_ep7",
             {},
             {"zone off to_boats_increase in itaka_coast", "close close-ups after 1",
              "hide boat_right_open in itaka_coast", "show boat_right in itaka_coast"}},
            {"cupboard_handle_ep7",
             {"bowstring_ep7"},
             {"zone off to_increase_dialog in penelopes_room", "close close-ups after 1"}},
            {"bowstring_ep7", {}, {}},
            {"bow_ep7", {"arrows_ep7"}, bowWithArrows},
            {"arrows_ep7", {"bow_ep7"}, arrowsLast},
            {"arrows_ep7", {}, {"zone off to_target_increase in kaldoras_house", "close close-ups after 1"}},
            {"bow_ep7", {}, {}},
        });
}

TEST_F(ItemTakenTest, GiveTakesTheItemAndRunsItsReactionInsideTheRow) {
    Catalogue("bow_ep7", {"bow_ep7"});
    Catalogue("arrows_ep7", {"arrows_ep7"});
    Catalogue("bow_with_arrows_ep7", {"bow_with_arrows_ep7"});
    AlreadyFound({"bow_ep7"});
    // TakeItem has no argument for the episode, so the current one is set here to choose the rows.
    // The click count starts at 4 so that its return to 0 can be seen.
    Ember::gCurrentEpisode = "ep_7";
    Ember::gWrongClickCount = 4;
    // The second take hint shows that give sends the joined item through the taking of an item as
    // well. This happens in the middle of the arrows' row: the hint comes before the task and zone
    // steps, which then run on to the end.
    EXPECT_THAT(Steps([&] { profile.TakeItem("arrows_ep7", &screen); }),
                ElementsAre("take hint arrows_ep7", "remove bow_ep7", "remove arrows_ep7",
                            "give bow_with_arrows_ep7", "take hint bow_with_arrows_ep7", "complete task 3767",
                            "zone off to_target_increase in kaldoras_house", "close close-ups after 1"));
    EXPECT_EQ(Ember::gWrongClickCount, 0);
    EXPECT_FALSE(profile.HasItem("bow_ep7"));
    // The arrows were taken earlier in this same call and are already used up, so the joined item
    // is what remains.
    EXPECT_FALSE(profile.HasItem("arrows_ep7"));
    EXPECT_TRUE(profile.HasItem("bow_with_arrows_ep7"));
    EXPECT_FALSE(profile.IsTaskActive(3767));
    // The log shortens the level to kaldoras_house, while the profile is asked with the full path.
    EXPECT_TRUE(
        profile.WasZoneDisabled("data/levels/ep_7/kaldoras_house/kaldoras_house.xml", "to_target_increase"));
}

TEST_F(ItemTakenTest, NextLevelActsOnTheItemsBoardUpToEpisode5AndOnTheBoardShownAfter) {
    // A board that exists but is not the one shown. For it, as for a null board, the next level
    // step reads none in episodes 1 to 5; in episodes 6 and 7 it acts on ship in both cases.
    storytest::Board elsewhere("data/levels/ep_1/troy_day/troy_day.xml");
    struct Row {
        std::string episode;
        std::string item;
        Ember::WorldBoard* takenOn;
        std::string nextLevel;
        size_t steps;
    } rows[] = {
        {"ep_1", "copper_vat", &screen, "next level on ship", 2},
        {"ep_1", "copper_vat", &elsewhere, "next level on none", 2},
        {"ep_2", "machete", nullptr, "next level on none", 2},
        {"ep_3", "shield", &elsewhere, "next level on none", 3},
        {"ep_4", "puzzle_part_3_ep4", &screen, "next level on ship", 2},
        {"ep_5", "ruby", &elsewhere, "next level on none", 3},
        {"ep_6", "sickle_ep6", &elsewhere, "next level on ship", 2},
        {"ep_6", "fish_ep6", nullptr, "next level on ship", 3},
        {"ep_7", "tray_ep7", nullptr, "next level on ship", 2},
    };
    // No new player is made between the rows. copper_vat is taken twice and must give its two
    // steps both times, with just the board named by next level changed.
    for (const Row& r : rows) {
        Log steps = Take(r.episode, r.item, r.takenOn);
        EXPECT_EQ(std::count(steps.begin(), steps.end(), r.nextLevel), 1) << r.episode << " " << r.item;
        // The rest of the row runs whatever the board.
        EXPECT_EQ(steps.size(), r.steps) << r.item;
    }
}

TEST_F(ItemTakenTest, PrologueRunsInEveryEpisodeAndOutsideThem) {
    // The item has no reaction of its own, so the log holds nothing but the hint. The values tried
    // include an episode past the seven tested above, and the board is null throughout, so neither
    // is needed for this part.
    for (const std::string episode : {"", "ep_1", "ep_8"}) {
        Ember::gCurrentEpisode = episode;
        // Set again in each pass, because the taking before has put it back to 0; set once before
        // the loop, it would prove the reset for the first value alone.
        Ember::gWrongClickCount = 3;
        EXPECT_THAT(Steps([&] { profile.TakeItem("Pebble", nullptr); }), ElementsAre("take hint Pebble"));
        EXPECT_EQ(Ember::gWrongClickCount, 0);
    }
}

} // namespace item_taken_test
