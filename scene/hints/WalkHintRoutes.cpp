/*
 * Finds the zone of the current level that is the next step toward a target, using one constant
 * table per episode. FindWalkHintZone picks the episode's entry, tries the target first as a
 * close-up and then as a level, and leaves to ZoneToward whatever the current level does not open
 * itself. The table holds short names, which LevelPath and CloseUpPath expand to full paths for
 * comparing, so names and folders must agree. An answer covers one step only; a longer way comes
 * from asking again on each new level.
 */
#include "scene/hints/WalkHintRoutes.h"

#include <initializer_list>
#include <string_view>
#include <vector>

#include "game/GameUtil.h"
#include "game/TextLines.h"

namespace Ember {

namespace {

// The zones of one current level toward each target level of its episode, in the order of the
// episode's levels; "-" where the target is the level itself.
struct RouteRow {
    // Selects the row: it is expanded to a path and compared with the current level.
    std::string_view current;
    // Split at spaces and matched by position with the episode's levels string. A new level
    // therefore needs a word there, a column at the same position in every row, and a row of its
    // own; a word left out in the middle shifts all later targets.
    std::string_view zones;
};

// A close-up of a level and the zone of that level that opens it.
struct CloseUpRoute {
    // Needed to identify the close-up, because names repeat within an episode: in ep_1 both
    // greeks_camp and agamemnon_ship have a canopy_increase_dialog.
    std::string_view parent;
    std::string_view closeUp;
    std::string_view zone;
};

// Must stay an aggregate. Initialised directly with braces, the arrays behind the two lists live
// as long as kRoutes; a constructor taking the lists would leave these members pointing at arrays
// already gone.
struct EpisodeRoutes {
    std::string_view episode;
    std::string_view levels;
    std::initializer_list<RouteRow> rows;
    std::initializer_list<CloseUpRoute> closeUps;
};

// To read it, take ep_1 from troy_day toward agamemnon_ship_inside. The target is the fifth word
// of the levels, and the fifth zone of the troy_day row is to_agamemnon_ship; on that ship, the
// fifth zone of its row is to_agamemnon_ship_inside. Zone names follow no single pattern
// (suspension_bridge, basket, to_himera), so they are written out and cannot be derived from level
// names.
const EpisodeRoutes kRoutes[] = {
    {"ep_1",
     "greeks_camp ship troy_day agamemnon_ship agamemnon_ship_inside building_yard",
     {{"greeks_camp", "- to_ship to_troy_day to_troy_day to_troy_day to_building_yard"},
      {"ship", "to_greeks_camp - to_greeks_camp to_greeks_camp to_greeks_camp to_greeks_camp"},
      {"troy_day", "to_greeks_camp to_greeks_camp - to_agamemnon_ship to_agamemnon_ship to_greeks_camp"},
      {"agamemnon_ship", "to_troy_day to_troy_day to_troy_day - to_agamemnon_ship_inside to_troy_day"},
      {"agamemnon_ship_inside",
       "to_agamemnon_ship to_agamemnon_ship to_agamemnon_ship to_agamemnon_ship - to_agamemnon_ship"},
      {"building_yard", "to_greeks_camp to_greeks_camp to_greeks_camp to_greeks_camp to_greeks_camp -"}},
     {{"greeks_camp", "canopy_increase_dialog", "canopy_increase_dialog"},
      {"greeks_camp", "near_tent_increase_dialog", "near_tent_increase_dialog"},
      {"troy_day", "increase_dialog", "to_chest_increase_dialog_ep1"},
      {"agamemnon_ship", "boxes_increase_dialog", "to_boxes_increase"},
      {"agamemnon_ship", "canopy_increase_dialog", "to_canopy_increase"},
      {"ship", "basket_increase_dialog", "to_basket_increase"},
      {"ship", "boiler_increase_dialog", "to_boiler"},
      {"ship", "chest_increase_dialog", "to_ship_chest_ep1"},
      {"ship", "to_luggage_increase_dialog", "to_lattice"},
      {"ship", "amfora_increase_dialog", "to_amfoea_with_water_increase"}}},
    {"ep_2",
     "shipwreck suspension_bridge entrance_to_cave riverside cyclops_cave",
     {{"shipwreck", "- to_suspension_bridge to_suspension_bridge to_suspension_bridge to_suspension_bridge"},
      {"suspension_bridge", "to_shipwreck - to_entrance_to_cave to_entrance_to_cave to_entrance_to_cave"},
      {"entrance_to_cave", "suspension_bridge suspension_bridge - to_riverside to_cyclops_cave"},
      {"riverside", "to_entrance_to_cave to_entrance_to_cave to_entrance_to_cave - to_entrance_to_cave"},
      {"cyclops_cave", "to_entrance_to_cave to_entrance_to_cave to_entrance_to_cave to_entrance_to_cave -"}},
     {{"entrance_to_cave", "bush_increase_dialog", "to_bush_with_hammer"},
      {"shipwreck", "increase_dialog", "to_increase_dialog"},
      {"riverside", "increase_dialog", "to_fish_increase"},
      {"cyclops_cave", "increase_dialog", "to_increase_dialog"}}},
    {"ep_3",
     "camp steps_to_temple fountain before_fontain altar altar_doors enter_to_temple",
     {{"camp",
       "- to_steps_to_temple to_steps_to_temple to_steps_to_temple to_steps_to_temple to_steps_to_temple "
       "to_steps_to_temple"},
      {"steps_to_temple",
       "to_camp - to_before_fountain to_before_fountain to_before_fountain to_before_fountain "
       "to_before_fountain"},
      {"fountain",
       "to_before_fontain to_before_fontain - to_before_fontain to_before_fontain to_before_fontain "
       "to_before_fontain"},
      {"before_fontain", "to_steps_to_temple to_steps_to_temple to_fountain - to_enter_to_temple "
                         "to_enter_to_temple to_enter_to_temple"},
      {"altar",
       "to_enter_to_temple to_enter_to_temple to_enter_to_temple to_enter_to_temple - to_altar_doors "
       "to_enter_to_temple"},
      {"altar_doors", "to_altar to_altar to_altar to_altar to_altar - to_altar"},
      {"enter_to_temple",
       "to_before_fontain to_before_fontain to_before_fontain to_before_fontain to_altar to_altar -"}},
     {{"before_fontain", "increase_dialog", "to_increase_dialog"},
      {"enter_to_temple", "torch_left_increase", "to_torch_left_ep3"},
      {"enter_to_temple", "torch_right_increase", "to_torch_right_ep3"}}},
    {"ep_4",
     "coast palm_glove canyon forest circ_palace palace_inside circ_wall",
     {{"coast", "- to_palm_glove to_palm_glove to_palm_glove to_palm_glove to_palm_glove to_palm_glove"},
      {"palm_glove", "to_coast - to_canyon to_canyon to_canyon to_canyon to_canyon"},
      {"canyon", "to_palm_glove to_palm_glove - to_forest to_forest to_forest to_forest"},
      {"forest", "to_canyon to_canyon to_canyon - to_circ_palace to_circ_palace to_circ_palace"},
      {"circ_palace", "to_forest to_forest to_forest to_forest - to_palace_inside to_palace_inside"},
      {"palace_inside", "to_circ_palace to_circ_palace to_circ_palace to_circ_palace to_circ_palace - "
                        "to_circ_wall"},
      {"circ_wall", "to_palace_inside to_palace_inside to_palace_inside to_palace_inside to_palace_inside "
                    "to_palace_inside -"}},
     {{"coast", "increase_dialog", "to_coast_increase_dialog"},
      {"forest", "increase_dialog", "to_fountain_increase"}}},
    {"ep_5",
     "boat aids_temple aids_temple_doors",
     {{"boat", "- to_aids_temple to_aids_temple"},
      {"aids_temple", "to_boat - to_aids_temple_doors"},
      {"aids_temple_doors", "to_aids_temple to_aids_temple -"}},
     {{"boat", "boat_increase_dialog", "to_boat_increase_dialog"},
      {"aids_temple", "himera_increase_dialog", "to_himera"},
      {"aids_temple", "fire_bowl_increase_dialog", "to_fire_bowl"},
      {"aids_temple", "chest_increase_dialog", "to_chest_ep5"}}},
    {"ep_6",
     "eucalyptus_grove distillery distillery_inside vineyard waterfall hidding_place riverside",
     {{"eucalyptus_grove",
       "- to_distillery to_distillery to_distillery to_distillery to_distillery to_distillery"},
      {"distillery",
       "to_eucalyptus_grove - to_distillery_inside to_vineyard to_vineyard to_vineyard to_vineyard"},
      {"distillery_inside",
       "to_distillery to_distillery - to_distillery to_distillery to_distillery to_distillery"},
      {"vineyard", "to_distillery to_distillery to_distillery - to_waterfall to_waterfall to_riverside"},
      {"waterfall", "to_vineyard to_vineyard to_vineyard to_vineyard - to_hidding_place to_vineyard"},
      {"hidding_place", "to_waterfall to_waterfall to_waterfall to_waterfall to_waterfall - to_vineyard"},
      {"riverside", "to_vineyard to_vineyard to_vineyard to_vineyard to_vineyard to_vineyard -"}},
     {{"distillery", "barrel_increase_dialog", "to_barrel_increase"},
      {"distillery", "behind_baskets_increase_dialog", "to_baskets_increase"},
      {"vineyard", "basket_increase_dialog", "to_basket_increase"}}},
    {"ep_7",
     "itaka_coast kaldoras_house kitchen penelopes_room",
     {{"itaka_coast", "- to_kaldoras_house to_kaldoras_house to_kaldoras_house"},
      {"kaldoras_house", "to_itaka_coast - to_kitchen to_kitchen"},
      {"kitchen", "to_kaldoras_house to_kaldoras_house - to_penelopes_room"},
      {"penelopes_room", "to_kitchen to_kitchen to_kitchen -"}},
     {{"itaka_coast", "boats_increase_dialog", "to_boats_increase"},
      {"itaka_coast", "gates_increase_dialog", "to_gates_increase"},
      {"kaldoras_house", "basket_increase_dialog", "to_basket_increase"},
      {"kaldoras_house", "target_increase_dialog", "to_target_increase"},
      {"kitchen", "door_increase_dialog", "to_door_increase"},
      {"penelopes_room", "increase_dialog", "to_increase_dialog"}}},
    {"",
     "courtyard gatehouse storeroom",
     {{"courtyard", "- to_gatehouse to_gatehouse"},
      {"gatehouse", "to_courtyard - to_storeroom"},
      {"storeroom", "to_gatehouse to_gatehouse -"}},
     {{"courtyard", "basket_increase_dialog", "basket"}}},
};

// Levels outside every episode (the demo's) lie in their own folder.
std::string EpisodeFolder(std::string_view episode) {
    return episode.empty() ? std::string("demo") : std::string(episode);
}

// The level's name is both its folder and its file: "ep_5" and "boat" give
// data/levels/ep_5/boat/boat.xml.
std::string LevelPath(std::string_view episode, std::string_view level) {
    std::string name(level);
    return "data/levels/" + EpisodeFolder(episode) + "/" + name + "/" + name + ".xml";
}

// A close-up's folder lies inside its parent level's folder: "ep_5", "aids_temple" and
// "chest_increase_dialog" give
// data/levels/ep_5/aids_temple/chest_increase_dialog/chest_increase_dialog.xml.
std::string CloseUpPath(std::string_view episode, std::string_view parent, std::string_view closeUp) {
    // Copied to a std::string because a string_view cannot be joined to the path with +.
    std::string name(closeUp);
    return "data/levels/" + EpisodeFolder(episode) + "/" + std::string(parent) + "/" + name + "/" + name +
           ".xml";
}

// The zone of the current level's row toward the target level; empty for "-" or no such row.
std::string ZoneToward(const EpisodeRoutes& routes, const std::string& currentLevel,
                       std::string_view target) {
    std::vector<std::string> levels;
    SplitBySpaces(routes.levels, levels);
    for (const RouteRow& row : routes.rows) {
        // A current level outside this episode, or an empty path when there is no board, matches
        // no row and ends in the empty result at the bottom.
        if (!PathsEqual(currentLevel, LevelPath(routes.episode, row.current))) continue;
        std::vector<std::string> zones;
        SplitBySpaces(row.zones, zones);
        // Stops at the shorter of the two lists, so a row with too few zones gives an empty result
        // for the last levels instead of reading past its end.
        for (size_t i = 0; i < levels.size() && i < zones.size(); ++i)
            if (levels[i] == target) return zones[i] == "-" ? std::string() : zones[i];
        // Each level has one row, so once it is found without the target among the levels, further
        // rows cannot help.
        return {};
    }
    return {};
}

} // namespace

std::string FindWalkHintZone(const std::string& episode, const std::string& targetLevel,
                             const std::string& currentLevel) {
    // Episode names are unique in the table, so the first match decides and every path inside the
    // loop body returns.
    for (const EpisodeRoutes& routes : kRoutes) {
        if (routes.episode != episode) continue;
        for (const CloseUpRoute& closeUp : routes.closeUps) {
            if (!PathsEqual(targetLevel, CloseUpPath(routes.episode, closeUp.parent, closeUp.closeUp)))
                continue;
            // On the parent level the answer is the zone that opens the close-up. The parent's own
            // row could not give it, since it holds "-" for itself.
            if (PathsEqual(currentLevel, LevelPath(routes.episode, closeUp.parent)))
                return std::string(closeUp.zone);
            // From elsewhere the close-up is reached by way of its parent. For the distillery's
            // barrel_increase_dialog in ep_6, waterfall gives to_vineyard, vineyard gives
            // to_distillery, and the distillery itself then gives to_barrel_increase.
            return ZoneToward(routes, currentLevel, closeUp.parent);
        }
        std::vector<std::string> levels;
        SplitBySpaces(routes.levels, levels);
        // Reached only when the target is none of the episode's close-ups. If the target is the
        // current level, its row holds "-" and the result is empty.
        for (const std::string& level : levels)
            if (PathsEqual(targetLevel, LevelPath(routes.episode, level)))
                return ZoneToward(routes, currentLevel, level);
        // The episode is known but the target is not one of its places; a level of another episode
        // ends here too, as no route crosses episodes.
        return {};
    }
    // No entry for this episode. MakeWalkHint treats this like any other empty answer and leaves
    // its zone name alone.
    return {};
}

} // namespace Ember
