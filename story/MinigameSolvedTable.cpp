// What solving a puzzle opens elsewhere; most puzzles lead on to their next level by themselves.
#include "story/StoryTables.h"

namespace Ember {

using namespace story;

const StoryTable& MinigameSolvedTable() {
    static const std::string palace = EpisodeLevel("ep_4", "palace_inside");
    static const StoryTable table = {
        {kEveryEpisode,
         {
             Row({"data/levels/ep_1/ship/chest_increase_dialog/chest_increase_dialog.xml"},
                 {EraseHint("pass_ship_chest_puzzle_ep_1")}),
             Row({EpisodeLevel("ep_4", "circ_table_minigame")},
                 {
                     ZoneOn("to_circ_table_puzzle_part", palace),
                     ZoneOff("to_circle_table_minigame", palace),
                     OnGround("puzzle_part_2_ep4", palace),
                     Move("door_puzzle", 148.0f, 480.0f, true, 0.5f, 0.0f, palace),
                     Sound("sounds/ep_3/before_fontain/open_hiding_place"),
                     EraseHint("start_table_minigame_ep4"),
                 }),
             Row({EpisodeLevel("ep_4", "circe_doors_minigame")},
                 {ZoneOn("to_use_sail_ep4", EpisodeLevel("ep_4", "coast"))}),
             Row({EpisodeLevel("ep_4", "tiresius_room_minigame")}, {CompleteTask(3756)}),
             // The ring of signs is what opens the altar: its task is done when the ring is, not only
             // once the ram is offered on the opened altar.
             Row({EpisodeLevel("ep_5", "aids_altar_minigame")}, {CompleteTask(3755)}),
             Row({EpisodeLevel("ep_7", "bow_minigame")},
                 {SetFlag("need_drop_hive_ep7", "yes"), SetFlag("need_bee_sound_coast_ep7", "no")}),
         }},
    };
    return table;
}

} // namespace Ember
