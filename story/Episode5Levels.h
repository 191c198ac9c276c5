/*
 * Gives each level path of the episode one shared constant, so that the row matching an entered
 * level and the actions that change its zones and objects, or switch to it, work from the same
 * string.
 */
#pragma once
// The levels of episode 5 by the short names the episode's tables use.
#include <string>

namespace Ember::ep5 {

inline const std::string aids_temple = "data/levels/ep_5/aids_temple/aids_temple.xml";
inline const std::string himera_increase_dialog =
    "data/levels/ep_5/aids_temple/himera_increase_dialog/himera_increase_dialog.xml";
// The hot detail stands both here and in the temple, under different object names, so cooling it
// has to change both levels.
inline const std::string fire_bowl_increase_dialog =
    "data/levels/ep_5/aids_temple/fire_bowl_increase_dialog/fire_bowl_increase_dialog.xml";
inline const std::string aids_temple_doors = "data/levels/ep_5/aids_temple_doors/aids_temple_doors.xml";
inline const std::string aids_temple_doors_minigame =
    "data/levels/ep_5/aids_temple_doors_minigame/aids_temple_doors_minigame.xml";
inline const std::string boat = "data/levels/ep_5/boat/boat.xml";
inline const std::string path_to_altar = "data/levels/ep_5/path_to_altar/path_to_altar.xml";
inline const std::string untangle_minigame = "data/levels/ep_5/untangle_minigame/untangle_minigame.xml";
// A separate level from aids_altar: the letters and the tomb change there, while the ram is placed
// here.
inline const std::string aids_altar_after_minigame =
    "data/levels/ep_5/aids_altar_after_minigame/aids_altar_after_minigame.xml";
inline const std::string dialog_with_tiresiy = "data/levels/ep_5/dialog_with_tiresiy/dialog_with_tiresiy.xml";
inline const std::string aids_altar = "data/levels/ep_5/aids_altar/aids_altar.xml";
inline const std::string aids_altar_minigame = "data/levels/ep_5/aids_altar_minigame/aids_altar_minigame.xml";
inline const std::string dialog_with_tiresiy_after_minigame =
    "data/levels/ep_5/dialog_with_tiresiy_after_minigame/dialog_with_tiresiy_after_minigame.xml";

} // namespace Ember::ep5
