/*
 * Holds the level file paths that the story actions take to say which level a zone or object
 * belongs to, or which to change to; being inline, each is one object shared by the files that
 * include it.
 */
#pragma once
// The levels of episode 3 by the short names the episode's tables use.
#include <string>

namespace Ember::ep3 {

inline const std::string steps_to_temple = "data/levels/ep_3/steps_to_temple/steps_to_temple.xml";
inline const std::string before_fontain = "data/levels/ep_3/before_fontain/before_fontain.xml";
// A level of its own: the sun key's row sets the sun both here and in before_fontain, so the two
// stay in step.
inline const std::string before_fontain_close_up =
    "data/levels/ep_3/before_fontain/increase_dialog/increase_dialog.xml";
inline const std::string camp = "data/levels/ep_3/camp/camp.xml";
inline const std::string enter_to_temple = "data/levels/ep_3/enter_to_temple/enter_to_temple.xml";
// Copied into a namespace-scope Torch during static initialization, so this definition must come
// above that constant.
inline const std::string right_torch_close_up =
    "data/levels/ep_3/enter_to_temple/torch_right_increase/torch_right_increase.xml";
inline const std::string left_torch_close_up =
    "data/levels/ep_3/enter_to_temple/torch_left_increase/torch_left_increase.xml";
inline const std::string fountain = "data/levels/ep_3/fountain/fountain.xml";
inline const std::string altar = "data/levels/ep_3/altar/altar.xml";
inline const std::string altar_doors = "data/levels/ep_3/altar_doors/altar_doors.xml";
inline const std::string open_doors_minigame = "data/levels/ep_3/open_doors_minigame/open_doors.xml";
inline const std::string helios_keys_minigame =
    "data/levels/ep_3/helios_keys_minigame/helios_keys_minigame.xml";
inline const std::string mirrors_minigame = "data/levels/ep_3/mirrors_minigame/mirrors_minigame.xml";

} // namespace Ember::ep3
