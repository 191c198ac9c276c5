/*
 * Gives the episode's tables one spelling of each level path, used both as the target of zone and
 * object actions and as the subject of entry rows.
 */
#pragma once
// The levels of episode 2 by the short names the episode's tables use.
#include <string>

namespace Ember::ep2 {

inline const std::string shipwreck = "data/levels/ep_2/shipwreck/shipwreck.xml";
inline const std::string suspension_bridge = "data/levels/ep_2/suspension_bridge/suspension_bridge.xml";
inline const std::string entrance_to_cave = "data/levels/ep_2/entrance_to_cave/entrance_to_cave.xml";
inline const std::string riverside = "data/levels/ep_2/riverside/riverside.xml";
// A separate level despite its folder, so finishing the spices must change the fish here and on
// the riverside.
inline const std::string riverside_close_up =
    "data/levels/ep_2/riverside/increase_dialog/increase_dialog.xml";
inline const std::string cyclops_cave = "data/levels/ep_2/cyclops_cave/cyclops_cave.xml";
// Repeats the riverside's campfire: wood, flames and fire sound are set for both levels.
inline const std::string fishing_mini_game = "data/levels/ep_2/fishing_mini_game/fishing_mini_game.xml";
inline const std::string repair_bridge = "data/levels/ep_2/repair_bridge/repair_bridge.xml";
inline const std::string dialog_with_cyclop_after_fish =
    "data/levels/ep_2/dialog_with_cyclop_after_fish/dialog_with_cyclop_after_fish.xml";
inline const std::string dialog_with_drunk_cyclop =
    "data/levels/ep_2/dialog_with_drunk_cyclop/dialog_with_drunk_cyclop.xml";
inline const std::string end_cut_scene = "data/levels/ep_2/end_cut_scene/end_cut_scene.xml";

} // namespace Ember::ep2
