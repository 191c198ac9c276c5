/*
 * Maps story events to hint names and erases those hints. A clicked zone is looked up in a short
 * table; a taken or used item goes through GetItemHintName, which searches the current episode's
 * row and either returns a listed name or builds one from the item name. The resulting name ends
 * in EraseHint, which changes two shared places: the current player's profile and gPassLevelHints.
 * The functions returning names use the same lookups but change nothing.
 */
#include "game/HintErasure.h"

#include <algorithm>
#include <string_view>

#include "game/BoardShell.h"
#include "game/GameGlobals.h"
#include "game/StartupData.h"
#include "game/UserProfile.h"

namespace Ember {

namespace {

// An item whose hint name does not follow the rule.
struct NamedException {
    std::string_view item;
    std::string_view hint;
};

// The items of one episode whose taking or using erases a hint. The items of `rule` erase
// "take_" or "use_", the item name and the episode suffix ("_ep" and the episode's digit),
// the suffix left out when the item name already ends with it.
struct ItemHintRow {
    std::string_view episode;
    // Adjacent literals are joined as they stand, so a piece that another follows must end in a
    // blank, or the two names at the join become one word that matches neither.
    std::string_view rule; // item names separated by blanks
    // The initializer_list does not own its elements. They live as long as the row because the
    // rows are static objects built directly from braces; a copied row would still point into the
    // original's array.
    std::initializer_list<NamedException> exceptions;
};

// Exceptions win over the rule. The athena_roll parts are listed as exceptions because their hints
// carry no episode suffix, which the rule would add; "herbs" is one because its hint ends in
// "_ep_1" rather than "_ep1".
const ItemHintRow kTakeRows[] = {
    {"ep_1",
     "firewood copper_vat flint oiler_ep1 puzzle_part_ep1 incense vine_bottle_ep1 spoon_ep1 plane chisel_ep1 "
     "ax "
     "hammer saw",
     {{"key_ep1", "click_on_to_kaldoras_tent_key_ep1"},
      {"herbs", "take_herbs_ep_1"},
      {"athena_roll_part_1", "take_athena_roll_part_1"},
      {"athena_roll_part_2", "take_athena_roll_part_2"},
      {"athena_roll_part_3", "take_athena_roll_part_3"},
      {"athena_roll_part_5", "take_athena_roll_part_5"},
      {"athena_roll_part_6", "take_athena_roll_part_6"},
      {"box_nail_1_ep1", "take_nail_box_1_ep1"},
      {"box_nail_2_ep1", "take_nail_box_2_ep1"}}},
    {"ep_2",
     "oar coil_of_rope bridge_step_7 bridge_step_6 bridge_step_5 bridge_step_4 bridge_step_3 bridge_step_2 "
     "bridge_step_1 knocker_hammer wedge pitcher_with_water connecting_ring lever food_stocks_ep2 "
     "fishhook_ep2 "
     "fishing_rod_ep2 raw_fish_1_ep2 raw_fish_2_ep2 raw_fish_3_ep2 pepper_ep2 torch_ep2 woods_1 woods_2 "
     "woods_3 "
     "woods_4 woods_5 woods_6 salt_ep2 garlic_part1_ep2 garlic_part2_ep2 basil_part1_ep2 basil_part2_ep2 "
     "baked_fish_ep2 rump_wine jeroboam cyclops_key",
     {{"machete", "to_ho_machete_ep2"}}},
    {"ep_3",
     "stone_1 stone_2 oblation sack_empty_ep3 branch_ep3 clover saucer_with_milk branch_with_spiderweb_ep3 "
     "oiler_ep3 torch_ep3 part_2_door_puzzle key_ep3",
     {{"ax_ep3", "to_ho_ax_ep3"},
      {"saucer", "to_ho_saucer_ep3"},
      {"duster", "take_duster"},
      {"part_1_door_puzzle", "to_ho_part_1_door_puzzle_ep3"},
      {"shield", "move_to_ho_shield_ep3"},
      {"sun_key_ep3", "move_to_ho_sun_key_ep3"},
      {"sickle", "move_to_ho_sickle_ep3"}}},
    {"ep_4",
     "oar_ep4 sword_ep4 boiler crab_1 crab_2 crab_3 crab_4 crab_5 saw_ep4 ax_ep4 boards_ep4 ladder_ep4 "
     "fontain_part_ep4 bone_ep4 jug_wine_ep4 glass_wine_ep4 sail_ep4 puzzle_part_1_ep4 puzzle_part_2_ep4 "
     "puzzle_part_3_ep4",
     {{"ropes_fixed", "take_rope_ep4"}}},
    {"ep_5",
     "chisel aid_door_detail1 aid_door_detail2 aid_door_detail3 pitcher_ep5 scissors needle shroud",
     {{"coin", "move_to_hidden_coin_ep5"}}},
    {"ep_6",
     "sacking_ep6 gaff_ep6 sickle_ep6 rope_ep6 pack_of_dry_grass_ep6 refrigerant_part1_ep6 wine_jug_ep6 "
     "bellows_ep6 lever_for_press_ep6 refrigerant_part2_ep6 refrigerant_part3_ep6 juice_jug_ep6 "
     "head_of_axe_ep6 "
     "ax_ep6 spear_ep6 candle_ep6 fish_ep6 shell_ep6 rump_ep6 flower_ep6 feather_ep6 cockleshell_ep6",
     {}},
    {"ep_7",
     "poker_ep7 awl_ep7 tray_ep7 kitchen_key_ep7 medalion_ep7 bowstring_ep7 cupboard_handle_ep7 bow_ep7 "
     "bunch_of_keys_ep7 rope_for_arrows_ep7 vinegar_ep7 pliers_ep7 armour_ep7 feathers_ep7 arrows_ep7 "
     "bone_ep7 "
     "board_lock_ep7 sack_ep7 bag_with_hive_ep7",
     {}},
};

// Used items have their own table, as an item may follow the rule in one and not in the other:
// "hammer" in ep_1 gives "take_hammer_ep1" when taken but "use_hammer_place_ep1" when used.
const ItemHintRow kUseRows[] = {
    {"ep_1",
     "key_ep1 oiler_ep1 incense puzzle_part_ep1 vine_bottle_with_water_ep1 spoon_ep1",
     {{"hammer", "use_hammer_place_ep1"},
      {"plane", "use_plane_place_ep1"},
      {"saw", "use_saw_place_ep1"},
      {"vine_bottle_ep1", "use_vine_bottle_on_water_ep1"},
      {"box_nail_ep1", "use_nails_ep1"}}},
    {"ep_2",
     "oar coil_of_rope bridge_steps wedge pitcher_with_water connecting_ring knocker_hammer lever "
     "fishhook_ep2 "
     "fishing_rod_ep2 torch_ep2 firewood_ep2 burning_torch_ep2 raw_fish_ep2 pepper_ep2 garlic_ep2 salt_ep2 "
     "basil_ep2 baked_fish_ep2 cyclops_key",
     {}},
    {"ep_3",
     "torch_ep3 shield sun_key_ep3 key_ep3 sickle",
     {{"stone_ep3", "use_stones_on_steps_ep3"},
      {"ax_ep3", "use_ax_on_tree_ep3"},
      {"clover", "use_clover_on_goat_ep3"},
      {"saucer", "use_saucer_on_goat_ep3"},
      {"branch_ep3", "use_branch_on_web_ep3"},
      {"branch_with_spiderweb_ep3", "use_branch_on_fire_ep3"},
      {"oiler_ep3", "use_oiler_on_torch_ep3"},
      {"saucer_with_milk", "use_milk_on_snake_ep3"},
      {"part_2_door_puzzle", "use_part_2_door_pazzle_ep3"},
      {"part_1_door_puzzle", "use_part_1_door_pazzle_ep3"},
      {"oblation", "use_oblation_on_altar_ep3"}}},
    {"ep_4",
     "oar_ep4 boiler crabs saw_ep4 boards_ep4 rope_ep4 ladder_ep4 fontain_part_ep4 bone_ep4 jug_wine_ep4 "
     "glass_wine_ep4 puzzle_part_1_ep4 puzzle_part_2_ep4 puzzle_part_3_ep4 sail_ep4",
     {}},
    {"ep_5",
     "chisel ruby pitcher_ep5 pitcher_with_water_ep5 needle thread circe_potion ram",
     {{"aid_door_detail1", "use_aid_door_detail1"},
      {"aid_door_detail2", "use_aid_door_detail2"},
      {"aid_door_detail3", "use_aid_door_detail3"}}},
    {"ep_6",
     "gaff_ep6 sacking_ep6 sickle_ep6 rope_ep6 bellows_ep6 refrigerant_ep6 wine_jug_ep6 lever_for_press_ep6 "
     "juice_jug_ep6 head_of_axe_ep6 ax_ep6 spear_ep6 candle_ep6 flower_ep6 candle_burning_ep6 rump_ep6 "
     "feather_ep6 shell_ep6 fish_ep6",
     {}},
    {"ep_7",
     "poker_ep7 tray_ep7 awl_ep7 kitchen_key_ep7 medalion_ep7 bowstring_ep7 cupboard_handle_ep7 vinegar_ep7 "
     "pliers_ep7 feathers_ep7 rope_for_arrows_ep7 bone_ep7 board_lock_ep7 sack_ep7 bag_with_hive_ep7",
     {}},
};

// Whether the blank-separated list holds the word.
bool ListHolds(std::string_view list, std::string_view word) {
    size_t pos = 0;
    while (pos < list.size()) {
        // std::min turns npos into the list's length, so the last word, with no blank behind it,
        // is compared like the others. Whole words are compared: "ax" does not match "ax_ep4".
        size_t end = std::min(list.find(' ', pos), list.size());
        if (list.substr(pos, end - pos) == word) return true;
        pos = end + 1;
    }
    return false;
}

CUserProfile* CurrentUser() {
    return GetBoardShell().GetCurrentUser();
}

} // namespace

void EraseHint(const std::string& name, bool persist) {
    // Without a current player the profile step is skipped but the list still loses its record, so
    // nothing then remembers the erasure once the list is filled again.
    if (persist)
        if (CUserProfile* user = CurrentUser()) user->AddErasedHint(name);
    auto it = std::find_if(gPassLevelHints.begin(), gPassLevelHints.end(),
                           [&](const auto& hint) { return hint->name == name; });
    if (it != gPassLevelHints.end()) gPassLevelHints.erase(it);
}

bool IsHintErased(const std::string& name) {
    const CUserProfile* user = CurrentUser();
    return user != nullptr && user->HasErasedHint(name);
}

namespace {

struct ClickRow {
    std::string_view zone;
    std::string_view hint;
    // Left alone when the profile lists it already, so the profile is not asked to save again.
    bool unlessErased;
};

// The pointer leads into a table with static storage, so it stays valid after the return; null
// means the zone has no hint. EraseClickHint and GetClickHintName both search through here, which
// keeps their answers in step.
const ClickRow* FindClickRow(const std::string& zoneName) {
    static constexpr ClickRow kRows[] = {
        {"to_basket_lid", "click_on_basket_lid_ep1", false},
        {"to_lattice", "click_on_lattice_increase_ep1", true},
        {"to_use_key_after_oiler_ep1", "click_key_after_oiler_ep1", false},
        {"to_code_helper", "look_at_code_ep_1", true},
    };
    for (const ClickRow& row : kRows)
        if (row.zone == zoneName) return &row;
    return nullptr;
}

} // namespace

void EraseClickHint(const std::string& zoneName) {
    const ClickRow* row = FindClickRow(zoneName);
    if (row == nullptr) return;
    const std::string hint(row->hint);
    // A row without the flag erases on each click. With it, as for "to_lattice", a name already in
    // the profile skips EraseHint as a whole, so a matching record still in gPassLevelHints would
    // stay there too.
    if (!row->unlessErased || !IsHintErased(hint)) EraseHint(hint, true);
}

std::string GetClickHintName(const std::string& zoneName) {
    const ClickRow* row = FindClickRow(zoneName);
    return row != nullptr ? std::string(row->hint) : std::string();
}

std::string GetItemHintName(const std::string& episode, const std::string& itemName, bool use) {
    const ItemHintRow* rows = use ? kUseRows : kTakeRows;
    const size_t count = use ? std::size(kUseRows) : std::size(kTakeRows);
    for (size_t i = 0; i < count; ++i) {
        const ItemHintRow& row = rows[i];
        if (row.episode != episode) continue;
        for (const NamedException& exception : row.exceptions)
            if (exception.item == itemName) return std::string(exception.hint);
        // The first row with the episode decides alone: an item found neither here nor among the
        // exceptions gives an empty name, and later rows are not tried.
        if (!ListHolds(row.rule, itemName)) return {};
        // Just the last character of the episode is used, so "ep_1" gives "_ep1" and the scheme
        // holds for single-digit episodes. The match above guarantees that back() has a character
        // to return.
        const std::string suffix = std::string("_ep") + episode.back();
        const bool hasSuffix = itemName.size() >= suffix.size() &&
                               itemName.compare(itemName.size() - suffix.size(), suffix.size(), suffix) == 0;
        // In ep_1, "flint" becomes "take_flint_ep1", while "oiler_ep1" ends with the suffix
        // already and becomes "take_oiler_ep1".
        return (use ? "use_" : "take_") + itemName + (hasSuffix ? "" : suffix);
    }
    return {};
}

void EraseTakeHint(const std::string& itemName) {
    const std::string hint = GetItemHintName(gCurrentEpisode, itemName, false);
    // An empty name must not reach EraseHint, which would hand it to the profile. The episode is
    // read from gCurrentEpisode at the time of the call, so the erasure has to come before a
    // switch to another episode.
    if (!hint.empty()) EraseHint(hint, true);
}

void EraseUseHint(const std::string& itemName) {
    const std::string hint = GetItemHintName(gCurrentEpisode, itemName, true);
    if (!hint.empty()) EraseHint(hint, true);
}

} // namespace Ember
