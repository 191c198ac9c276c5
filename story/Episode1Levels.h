/*
 * Gives each episode 1 level one shared string, its XML path, which the click and use tables pass
 * to say which level's zones and objects to change, and which the entry rows use as their key. The
 * strings are inline, so all units share one object. They are built at run time, so a static
 * initialiser elsewhere must not call the table functions before they exist.
 */
#pragma once
// The levels of episode 1 by the short names the episode's tables use.
#include <string>

namespace Ember::ep1 {

inline const std::string greeks_camp = "data/levels/ep_1/greeks_camp/greeks_camp.xml";
inline const std::string canopy_increase_dialog =
    "data/levels/ep_1/greeks_camp/canopy_increase_dialog/canopy_increase_dialog.xml";
inline const std::string near_tent_increase_dialog =
    "data/levels/ep_1/greeks_camp/near_tent_increase_dialog/near_tent_increase_dialog.xml";
inline const std::string dialog_with_athena = "data/levels/ep_1/dialog_with_athena/dialog_with_athena.xml";
inline const std::string ship = "data/levels/ep_1/ship/ship.xml";
inline const std::string chest_increase_dialog =
    "data/levels/ep_1/ship/chest_increase_dialog/chest_increase_dialog.xml";
// A close-up has a path apart from its parent's, so a reaction touching both must name both: the
// to_use_key_after_oiler_ep1 row changes ship and this level.
inline const std::string to_luggage_increase_dialog =
    "data/levels/ep_1/ship/to_luggage_increase_dialog/to_luggage_increase_dialog.xml";
inline const std::string amfora_increase_dialog =
    "data/levels/ep_1/ship/amfora_increase_dialog/amfora_increase_dialog.xml";
inline const std::string building_yard = "data/levels/ep_1/building_yard/building_yard.xml";
inline const std::string build_horse = "data/levels/ep_1/build_horse/build_horse.xml";
inline const std::string troy_day = "data/levels/ep_1/troy_day/troy_day.xml";
inline const std::string agamemnon_ship = "data/levels/ep_1/agamemnon_ship/agamemnon_ship.xml";
inline const std::string boxes_increase_dialog =
    "data/levels/ep_1/agamemnon_ship/boxes_increase_dialog/boxes_increase_dialog.xml";
inline const std::string agamemnon_ship_inside =
    "data/levels/ep_1/agamemnon_ship_inside/agamemnon_ship_inside.xml";
inline const std::string cards_minigame = "data/levels/ep_1/cards_minigame/cards_minigame.xml";

} // namespace Ember::ep1
