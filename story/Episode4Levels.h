/*
 * Holds the level paths that the episode's click, entry and use tables pass to their actions, so a
 * path is spelled in one place.
 */
#pragma once
// The levels of episode 4 by the short names the episode's tables use.
#include <string>

namespace Ember::ep4 {

inline const std::string coast = "data/levels/ep_4/coast/coast.xml";
inline const std::string palm_glove = "data/levels/ep_4/palm_glove/palm_glove.xml";
inline const std::string canyon = "data/levels/ep_4/canyon/canyon.xml";
// Doubles as a row key: Episode4EntryBlock tests it when a level is entered, to start the creek
// sound.
inline const std::string forest = "data/levels/ep_4/forest/forest.xml";
inline const std::string forest_close_up = "data/levels/ep_4/forest/increase_dialog/increase_dialog.xml";
inline const std::string circ_palace = "data/levels/ep_4/circ_palace/circ_palace.xml";
inline const std::string palace_inside = "data/levels/ep_4/palace_inside/palace_inside.xml";
inline const std::string circ_wall = "data/levels/ep_4/circ_wall/circ_wall.xml";
inline const std::string repair_ship_minigame =
    "data/levels/ep_4/repair_ship_minigame/repair_ship_minigame.xml";
inline const std::string repair_fountain_minigame =
    "data/levels/ep_4/repair_fountain_minigame/repair_fountain_minigame.xml";
// Asked for when the puzzle-part counter reads 3, before circ_wall records the third part.
inline const std::string circe_doors_minigame =
    "data/levels/ep_4/circe_doors_minigame/circe_doors_minigame.xml";
// Entered 3.5 after the sail is used, within the 4.5 input block.
inline const std::string end_cut_scene = "data/levels/ep_4/end_cut_scene/end_cut_scene.xml";

} // namespace Ember::ep4
