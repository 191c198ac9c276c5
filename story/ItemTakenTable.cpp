// What taking an item does to the world: mostly the close-up or hidden-object scene it came from
// is switched off and left, and some items open the way elsewhere.
#include "story/StoryTables.h"

namespace Ember {

using namespace story;

namespace {

StoryBlock Episode1() {
    // Fixes the episode, so rows name only the folder: L("ship") is the ship level of ep_1. The
    // other episodes do the same with their own prefix, which keeps equal folder or zone names
    // apart.
    auto L = [](const char* folder) { return EpisodeLevel("ep_1", folder); };
    // Used both as the items of a row and as its condition, so the three can be taken in any
    // order. With firewood and plane already found, taking vine_bottle_ep1 completes the list, and
    // only then does the canopy's close-up go off.
    const std::vector<std::string> canopy = {"firewood", "plane", "vine_bottle_ep1"};
    // The same pattern for the close-up in troy_day. The ax also has a row of its own further
    // down, which fades its picture whether or not the other two are found.
    const std::vector<std::string> chest = {"ax", "oiler_ep1", "incense"};
    // Where an item has several rows, as ax and box_nail_1_ep1 do, the earlier ones are
    // IndependentRow; keep to that when adding one. Items from a close-up end with CloseCloseUps,
    // those from a hidden-object scene with NextLevel. The six roll parts share one row whose When
    // steps are tested separately: whichever part completes the roll leads to the puzzle, while
    // parts 2 and 3 also clear their own close-ups. The chisel is removed only if the player still
    // holds it.
    return {
        "ep_1",
        {
            IndependentRow(canopy, {Found(canopy)},
                           {ZoneOff("canopy_increase_dialog", L("greeks_camp")), CloseCloseUps()}),
            // Pictures only: the split firewood taken from under the canopy leaves no woodpile in the
            // camp; the nails taken from the prised crate leave it standing open and empty on the deck.
            IndependentRow({"firewood"}, {}, {FadeOut("woodpile_split", L("greeks_camp"))}),
            IndependentRow({"box_nail_1_ep1"}, {}, {Show("nails_box_emptied", L("agamemnon_ship"))}),
            IndependentRow(chest, {Found(chest)},
                           {ZoneOff("to_chest_increase_dialog_ep1", L("troy_day")), CloseCloseUps()}),
            Row({"flint"}, {ZoneOff("to_basket_increase", L("ship")), CloseCloseUps()}),
            Row({"copper_vat"}, {ZoneOff("to_canopy_ho", L("agamemnon_ship")), NextLevel()}),
            Row({"herbs"}, {ZoneOff("to_ship_chest_ep1", L("ship")), CloseCloseUps()}),
            Row({"vine_bottle_with_water_ep1"},
                {ZoneOff("to_amfoea_with_water_increase", L("ship")), CloseCloseUps()}),
            Row({"chisel_ep1"}, {NextLevel(), ZoneOff("to_kaldoras_tent_chisel", L("greeks_camp"))}),
            Row({"key_ep1"}, {NextLevel(), ZoneOff("to_kaldoras_tent_key", L("greeks_camp"))}),
            Row({"puzzle_part_ep1"}, {NextLevel(), ZoneOff("to_luggage_space_puzzle_part", L("ship"))}),
            Row({"athena_roll_part_1", "athena_roll_part_2", "athena_roll_part_3", "athena_roll_part_4",
                 "athena_roll_part_5", "athena_roll_part_6"},
                {
                    When({Complete("athena_roll")}, {GoTo(L("athena_roll_puzzle"), 0.0f)}),
                    When({SubjectIs({"athena_roll_part_3"})},
                         {ZoneOff("to_boiler", L("ship")), FadeOut("roll_piece_by_stove", L("ship")),
                          CloseCloseUps()}),
                    When({SubjectIs({"athena_roll_part_2"})},
                         {ZoneOff("near_tent_increase_dialog", L("greeks_camp")),
                          FadeOut("roll_piece_in_sacks", L("greeks_camp")), CloseCloseUps()}),
                }),
            Row({"hammer"}, {NextLevel(), ZoneOff("to_luggage_space_hammer", L("ship"))}),
            Row({"ax"}, {FadeOut("axe", L("troy_day"))}),
            Row({"box_nail_1_ep1"},
                {
                    FadeOut("nails_box", L("agamemnon_ship")),
                    FadeOut("nails_box_open", L("agamemnon_ship")),
                    ZoneOff("to_boxes_increase", L("agamemnon_ship")),
                    When({Holds("chisel_ep1")}, {Remove("chisel_ep1")}),
                    CloseCloseUps(),
                }),
            Row({"box_nail_2_ep1"}, {ZoneOff("to_canopy_increase", L("agamemnon_ship")), CloseCloseUps()}),
        }};
}

// Close-ups that hold two items are handled by a pair of rows, each waiting for the other's item.
// Taking salt_ep2 first matches no condition; taking fishhook_ep2 afterwards finds the salt and
// shuts the close-up.
StoryBlock Episode2() {
    auto L = [](const char* folder) { return EpisodeLevel("ep_2", folder); };
    // Shared by the salt and fishhook rows, so either order of taking them ends the same way.
    const std::vector<StoryAction> shipwreckCloseUp = {ZoneOff("to_increase_dialog", L("shipwreck")),
                                                       CloseCloseUps()};
    // The zone has the same name as the shipwreck's; only the level path tells the two apart, so
    // it must not be dropped or swapped.
    const std::vector<StoryAction> caveCloseUp = {ZoneOff("to_increase_dialog", L("cyclops_cave")),
                                                  CloseCloseUps()};
    // The wedge's condition stands on its row, but the hammer's is inside a When, because its
    // picture on the grass has to fade even while the wedge is still there. One row serves all six
    // woods, since HideSubject works on the one taken. The food stocks change the cave as a whole:
    // the sailors and the cyclops are shown, the zone grid_text gives way to sailors_text and
    // cyclops_text, and the task is completed.
    return {"ep_2",
            {
                Row({"machete"}, {NextLevel(), ZoneOff("to_shipwreck_hos", L("shipwreck"))}),
                Row({"cyclops_key"}, {NextLevel(), ZoneOff("to_table_key", L("cyclops_cave"))}),
                Row({"salt_ep2"}, {Found({"fishhook_ep2"})}, shipwreckCloseUp),
                Row({"fishhook_ep2"}, {Found({"salt_ep2"})}, shipwreckCloseUp),
                Row({"wedge"}, {Found({"knocker_hammer"})},
                    {ZoneOff("to_bush_with_hammer", L("entrance_to_cave")), CloseCloseUps()}),
                Row({"woods_1", "woods_2", "woods_3", "woods_4", "woods_5", "woods_6"},
                    {HideSubject(L("fishing_mini_game"))}),
                Row({"knocker_hammer"},
                    {
                        FadeOut("knocker_hammer_on_grass", L("entrance_to_cave")),
                        When({Found({"wedge"})},
                             {ZoneOff("to_bush_with_hammer", L("entrance_to_cave")), CloseCloseUps()}),
                    }),
                Row({"baked_fish_ep2"},
                    {
                        FadeOut("backed_fish_on_ground", L("riverside")),
                        FadeOut("spiced_fish_on_ground", L("riverside")),
                        ZoneOff("to_fish_increase", L("riverside")),
                        CompleteTask(3722),
                        CloseCloseUps(),
                    }),
                Row({"rump_wine"}, {NextLevel(), ZoneOff("to_shipwreck_rump_wine", L("shipwreck"))}),
                Row({"pepper_ep2"}, {Found({"torch_ep2"})}, caveCloseUp),
                Row({"torch_ep2"}, {Found({"pepper_ep2"})}, caveCloseUp),
                Row({"food_stocks_ep2"},
                    {
                        NextLevel(),
                        ZoneOff("to_table_food_stocks", L("cyclops_cave")),
                        Show("pers_1", L("cyclops_cave")),
                        Show("pers_2", L("cyclops_cave")),
                        Show("pers_3", L("cyclops_cave")),
                        ZoneOff("grid_text", L("cyclops_cave")),
                        Show("polyphem_head_open_mouth", L("cyclops_cave")),
                        Show("polyphem_body_without_hands", L("cyclops_cave")),
                        Show("polyphem_hand", L("cyclops_cave")),
                        Show("polyphem_legs", L("cyclops_cave")),
                        Show("polyphem_left_hand", L("cyclops_cave")),
                        // The sailors and the cyclops drawn now answer a click.
                        ZoneOn("sailors_text", L("cyclops_cave")),
                        ZoneOn("cyclops_text", L("cyclops_cave")),
                        CompleteTask(3715),
                    }),
            }};
}

StoryBlock Episode3() {
    // Builds the row for an item with a hidden-object scene to itself. Leave("saucer",
    // "to_saucer_ep3", "fountain") leaves the scene and then switches off the zone to_saucer_ep3
    // in the fountain level of ep_3.
    auto Leave = [](const char* item, const char* zone, const char* folder) {
        return Row({item}, {NextLevel(), ZoneOff(zone, EpisodeLevel("ep_3", folder))});
    };
    // The light that showed the place woke goes out with it.
    auto LeaveLit = [&Leave](const char* item, const char* zone, const char* folder, const char* light) {
        // Starts from Leave's row, so a change to how a scene is left reaches both kinds of row.
        StoryRow row = Leave(item, zone, folder);
        // Appended after Leave's two steps. The light is looked for in the same folder as the
        // zone, so both must belong to one level.
        row.actions.push_back(Hide(light, EpisodeLevel("ep_3", folder)));
        return row;
    };
    // Use LeaveLit only where the place has a glow. The shield and ax_ep3 both come from the camp,
    // but through different zones, and only the shield's has a light to hide.
    return {"ep_3",
            {
                LeaveLit("shield", "to_camp_ho_shield", "camp", "armour_pile_glow"),
                Leave("saucer", "to_saucer_ep3", "fountain"),
                LeaveLit("part_1_door_puzzle", "to_door_puzzle_part", "fountain", "fallen_column_glow"),
                LeaveLit("sun_key_ep3", "to_sun_key_ep3", "altar", "offerings_glow"),
                Leave("ax_ep3", "to_camp_ho_ax", "camp"),
                LeaveLit("sickle", "to_sickle", "altar", "temple_chests_glow"),
            }};
}

// The coast's close-up holds three tools and shuts with the last one, whichever that is.
StoryBlock Episode4() {
    auto L = [](const char* folder) { return EpisodeLevel("ep_4", folder); };
    // Each tool lists the other two. After the saw and the ax, taking the sword finds both and
    // switches the zone off. The saw's test sits in a When instead of on the row, because its flag
    // must be set even when it is the first one taken. The sail has a row with no steps, so taking
    // it changes nothing through this table.
    return {"ep_4",
            {
                Row({"puzzle_part_3_ep4"},
                    {NextLevel(), ZoneOff("to_circ_table_puzzle_part", L("palace_inside"))}),
                Row({"ax_ep4"}, {Found({"saw_ep4", "sword_ep4"})},
                    {CloseCloseUps(), ZoneOff("to_coast_increase_dialog", L("coast"))}),
                Row({"sword_ep4"}, {Found({"saw_ep4", "ax_ep4"})},
                    {CloseCloseUps(), ZoneOff("to_coast_increase_dialog", L("coast"))}),
                Row({"saw_ep4"},
                    {
                        SetFlag("saw_ep4_was_found", "yes"),
                        When({Found({"ax_ep4", "sword_ep4"})},
                             {ZoneOff("to_coast_increase_dialog", L("coast")), CloseCloseUps()}),
                    }),
                Row({"sail_ep4"}, {}),
            }};
}

StoryBlock Episode5() {
    auto L = [](const char* folder) { return EpisodeLevel("ep_5", folder); };
    // Used by chisel and scissors. Their condition names both items, the one just taken included,
    // so the first of them leaves the boat's close-up open.
    const std::vector<StoryAction> boatCloseUp = {ZoneOff("to_boat_increase_dialog", L("boat")),
                                                  CloseCloseUps()};
    // One condition for three rows. It includes the item just taken, so it relies on that item
    // already counting as found when the row is tested. aid_door_detail3 is left out on purpose of
    // the grouping: it comes from the fire bowl, which has its own zone.
    const std::vector<StoryCondition> doorParts = {Found({"aid_door_detail2", "aid_door_detail1", "needle"})};
    const std::vector<StoryAction> chestCloseUp = {ZoneOff("to_chest_ep5", L("aids_temple")),
                                                   CloseCloseUps()};
    // The shroud opens the zone of the coin's scene, and taking the coin shuts it again. Each of
    // the two tests for the other before completing task 3753, so the task ends with the second
    // one in either order. The coin also swaps the zone of the temple doors for to_stiks_cutscene.
    return {"ep_5",
            {
                Row({"ruby"}, {NextLevel(), ZoneOff("to_aids_temple_hidden_ruby", L("aids_temple")),
                               EraseHint("take_ruby_ep5")}),
                Row({"aid_door_detail3"}, {ZoneOff("to_fire_bowl", L("aids_temple")),
                                           Hide("detail", L("aids_temple")), CloseCloseUps()}),
                Row({"coin"},
                    {
                        NextLevel(),
                        ZoneOff("to_aids_temple_hidden_coin", L("aids_temple")),
                        ZoneOff("to_aids_temple_doors", L("aids_temple")),
                        ZoneOn("to_stiks_cutscene", L("aids_temple")),
                        When({Found({"shroud"})}, {CompleteTask(3753)}),
                    }),
                Row({"chisel"}, {Found({"chisel", "scissors"})}, boatCloseUp),
                Row({"scissors"}, {Found({"chisel", "scissors"})}, boatCloseUp),
                Row({"needle"}, doorParts, chestCloseUp),
                Row({"aid_door_detail1"}, doorParts, chestCloseUp),
                Row({"aid_door_detail2"}, doorParts, chestCloseUp),
                Row({"shroud"},
                    {
                        ZoneOn("to_aids_temple_hidden_coin", L("aids_temple")),
                        When({Found({"coin"})}, {CompleteTask(3753)}),
                    }),
            }};
}

StoryBlock Episode6() {
    auto L = [](const char* folder) { return EpisodeLevel("ep_6", folder); };
    // Shared by refrigerant_part3_ep6 and ax_ep6, each of which waits for the other.
    const std::vector<StoryAction> barrelCloseUp = {ZoneOff("to_barrel_increase", L("distillery")),
                                                    CloseCloseUps()};
    // Undoes what taking sacking_ep6 sets up: that row switches this zone on and fades the glow
    // in, and the last of the three items in the baskets puts both out.
    const std::vector<StoryAction> basketsCloseUp = {ZoneOff("to_baskets_increase", L("distillery")),
                                                     Hide("baskets_glow", L("distillery")), CloseCloseUps()};
    // For the vineyard's single basket. Its zone differs by only one letter from that of the
    // distillery's baskets, so take care when copying a row.
    const std::vector<StoryAction> basketCloseUp = {ZoneOff("to_basket_increase", L("vineyard")),
                                                    CloseCloseUps()};
    // Items in threes each list the other two: with rope_ep6 and flower_ep6 found, head_of_axe_ep6
    // shuts the basket. The cockleshell, which SetUpHidingPlaceSymbols brings into view, closes
    // the episode: it completes its task, heads for the end scene and shows the dialog for the
    // found item.
    return {
        "ep_6",
        {
            Row({"sickle_ep6"}, {ZoneOff("to_vineyard_sickle", L("vineyard")), NextLevel()}),
            Row({"refrigerant_part1_ep6"}, {ZoneOff("to_distillery_ho_refrigerant", L("distillery_inside")),
                                            Hide("shelves_glow", L("distillery_inside")), NextLevel()}),
            Row({"refrigerant_part3_ep6"}, {Found({"ax_ep6"})}, barrelCloseUp),
            Row({"ax_ep6"}, {Found({"refrigerant_part3_ep6"})}, barrelCloseUp),
            Row({"lever_for_press_ep6"}, {Found({"refrigerant_part2_ep6", "feather_ep6"})}, basketsCloseUp),
            Row({"refrigerant_part2_ep6"}, {Found({"lever_for_press_ep6", "feather_ep6"})}, basketsCloseUp),
            Row({"feather_ep6"}, {Found({"lever_for_press_ep6", "refrigerant_part2_ep6"})}, basketsCloseUp),
            Row({"rope_ep6"}, {Found({"flower_ep6", "head_of_axe_ep6"})}, basketCloseUp),
            Row({"flower_ep6"}, {Found({"rope_ep6", "head_of_axe_ep6"})}, basketCloseUp),
            Row({"head_of_axe_ep6"}, {Found({"rope_ep6", "flower_ep6"})}, basketCloseUp),
            Row({"sacking_ep6"},
                {ZoneOn("to_baskets_increase", L("distillery")), FadeIn("baskets_glow", L("distillery"))}),
            Row({"fish_ep6"}, {ZoneOff("to_distillery_ho_fish", L("distillery_inside")),
                               Hide("fish_baskets_glow", L("distillery_inside")), NextLevel()}),
            Row({"candle_ep6"}, {ZoneOff("to_vineyard_candle", L("vineyard")),
                                 Hide("shrine_glow", L("vineyard")), NextLevel()}),
            Row({"cockleshell_ep6"}, {CompleteTask(3764), GoTo(L("end_cut_scene"), 1.0f),
                                      FoundItemDialog("cockleshell_ep6", 4606)}),
        }};
}

// Some items here prepare a later one: armour_ep7 switches on the zone to_hidden_feathers, and
// feathers_ep7 switches it off again on leaving.
StoryBlock Episode7() {
    auto L = [](const char* folder) { return EpisodeLevel("ep_7", folder); };
    // Pairs such as bone_ep7 and board_lock_ep7 share one row that lists both as items and as
    // condition, so the second one taken shuts the close-up. Bow and arrows use When steps
    // instead, because the arrows must shut the target's close-up even without the bow; once both
    // are found they are removed and bow_with_arrows_ep7 is given in their place. The kitchen key
    // fades tray_on_ground in two levels, the kitchen and the door's close-up, so the tray goes
    // from both.
    return {
        "ep_7",
        {
            Row({"tray_ep7"}, {ZoneOff("to_hidden_tray", L("kitchen")), NextLevel()}),
            Row({"medalion_ep7"}, {HelpText(5004)}),
            Row({"kitchen_key_ep7"},
                {
                    FadeOut("tray_on_ground", L("kitchen")),
                    FadeOut("tray_on_ground",
                            "data/levels/ep_7/kitchen/door_increase_dialog/door_increase_dialog.xml"),
                }),
            Row({"pliers_ep7"}, {ZoneOff("to_pliers_ho", L("itaka_coast")), NextLevel()}),
            Row({"bone_ep7", "board_lock_ep7"}, {Found({"bone_ep7", "board_lock_ep7"})},
                {
                    ZoneOff("to_basket_increase", L("kaldoras_house")),
                    ZoneOn("trash_text_ep7", L("kaldoras_house")),
                    CloseCloseUps(),
                }),
            Row({"armour_ep7"}, {ZoneOn("to_hidden_feathers", L("kitchen")), CompleteTask(3768)}),
            Row({"sack_ep7"}, {ZoneOff("to_sack_ho", L("itaka_coast")), NextLevel()}),
            Row({"feathers_ep7"}, {ZoneOff("to_hidden_feathers", L("kitchen")), NextLevel()}),
            Row({"awl_ep7"},
                {
                    ZoneOff("to_boats_increase", L("itaka_coast")),
                    CloseCloseUps(),
                    Hide("boat_right_open", L("itaka_coast")),
                    Show("boat_right", L("itaka_coast")),
                }),
            Row({"bowstring_ep7", "cupboard_handle_ep7"}, {Found({"bowstring_ep7", "cupboard_handle_ep7"})},
                {ZoneOff("to_increase_dialog", L("penelopes_room")), CloseCloseUps()}),
            Row({"bow_ep7", "arrows_ep7"},
                {
                    When({Found({"arrows_ep7", "bow_ep7"})},
                         {Remove("bow_ep7"), Remove("arrows_ep7"), Give("bow_with_arrows_ep7"),
                          CompleteTask(3767)}),
                    When({SubjectIs({"arrows_ep7"})},
                         {ZoneOff("to_target_increase", L("kaldoras_house")), CloseCloseUps()}),
                }),
        }};
}

} // namespace

// Hands out one shared table by reference. It lives until the program ends, so callers may keep
// the reference.
const StoryTable& ItemTakenTable() {
    // Built on the first call and not again, so the rows can't depend on the state of a game in
    // progress; whatever varies has to be a condition that is tested later. A new episode needs
    // its block added to this list.
    static const StoryTable table = {Episode1(), Episode2(), Episode3(), Episode4(),
                                     Episode5(), Episode6(), Episode7()};
    return table;
}

} // namespace Ember
