/*
 * Holds the episode's level paths as inline constants, one object each for the whole program
 * however many files include them. The tables pass them as row subjects on entry and as targets of
 * zone, object and level changes, so a step in one scene can alter another.
 */
#pragma once
// The levels of episode 6 by the short names the episode's tables use.
#include <string>

namespace Ember::ep6 {

inline const std::string distillery = "data/levels/ep_6/distillery/distillery.xml";
inline const std::string barrel_close_up =
    "data/levels/ep_6/distillery/barrel_increase_dialog/barrel_increase_dialog.xml";
inline const std::string distillery_inside = "data/levels/ep_6/distillery_inside/distillery_inside.xml";
inline const std::string eucalyptus_grove = "data/levels/ep_6/eucalyptus_grove/eucalyptus_grove.xml";
inline const std::string vineyard = "data/levels/ep_6/vineyard/vineyard.xml";
inline const std::string vineyard_hidden_candle = "data/levels/ep_6/vineyard_hidden/vineyard_hidden_candle.xml";
inline const std::string vineyard_hidden_sickle = "data/levels/ep_6/vineyard_hidden/vineyard_hidden_sickle.xml";
inline const std::string riverside = "data/levels/ep_6/riverside/riverside.xml";
inline const std::string waterfall = "data/levels/ep_6/waterfall/waterfall.xml";
// The spelling follows the folder and the file, so changing it in the path alone would point to a
// different file.
inline const std::string hidding_place = "data/levels/ep_6/hidding_place/hidding_place.xml";

inline const std::string cut_scene_after_extinguish =
    "data/levels/ep_6/cut_scene_after_extinguish/cut_scene_after_extinguish.xml";
inline const std::string cut_scene_after_repair_roof =
    "data/levels/ep_6/cut_scene_after_repair_roof/cut_scene_after_repair_roof.xml";
inline const std::string distillery_mini_game = "data/levels/ep_6/distillery_mini_game/distillery_mini_game.xml";
inline const std::string cut_scene_after_distillery =
    "data/levels/ep_6/cut_scene_after_distillery/cut_scene_after_distillery.xml";
// Opened 2.5 seconds after the use that brings the symbol counter to 6.
inline const std::string triangles_minigame = "data/levels/ep_6/trianglesMinigame/triangles_minigame.xml";

} // namespace Ember::ep6
