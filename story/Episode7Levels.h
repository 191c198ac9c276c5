/*
 * Gives the level paths of the episode one shared spelling, so that a row acting on a level and an
 * entry row matching it use the same string; being inline, each constant is a single object
 * however many files include it.
 */
#pragma once
// The levels of episode 7 by the short names the episode's tables use.
#include <string>

namespace Ember::ep7 {

inline const std::string kitchen = "data/levels/ep_7/kitchen/kitchen.xml";
// A close-up is a level with its own path, so a thing seen in both views is changed twice: the
// moved tray goes to 290, 407 here and to 121, 588 in the kitchen.
inline const std::string door_close_up = "data/levels/ep_7/kitchen/door_increase_dialog/door_increase_dialog.xml";
inline const std::string itaka_coast = "data/levels/ep_7/itaka_coast/itaka_coast.xml";
inline const std::string boats_close_up =
    "data/levels/ep_7/itaka_coast/boats_increase_dialog/boats_increase_dialog.xml";
inline const std::string gates_close_up =
    "data/levels/ep_7/itaka_coast/gates_increase_dialog/gates_increase_dialog.xml";
inline const std::string penelopes_room = "data/levels/ep_7/penelopes_room/penelopes_room.xml";
inline const std::string kaldoras_house = "data/levels/ep_7/kaldoras_house/kaldoras_house.xml";
inline const std::string target_close_up =
    "data/levels/ep_7/kaldoras_house/target_increase_dialog/target_increase_dialog.xml";

inline const std::string penelopes_room_keys_minigame =
    "data/levels/ep_7/penelopes_room_keys_minigame/keys_minigame.xml";
inline const std::string gates_keys_minigame = "data/levels/ep_7/gates_keys_minigame/keys_minigame.xml";
inline const std::string bow_minigame = "data/levels/ep_7/bow_minigame/bow_minigame.xml";
inline const std::string end_cut_scene = "data/levels/ep_7/end_cut_scene/end_cut_scene_01.xml";

} // namespace Ember::ep7
