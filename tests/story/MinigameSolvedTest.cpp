// What solving a puzzle opens: by its level path, in any episode.
#include "tests/story/StoryTestSupport.h"

#include <gmock/gmock.h>

namespace minigame_solved_test {

using storytest::Log;
using ::testing::ElementsAreArray;

// Checks what a solved puzzle changes, going only by the path of the puzzle's level. Solve hands a
// path to the board story and returns the world steps that came of it. One test compares those
// steps for a table of paths, and the other reads the player's profile afterwards, so both the
// calls and their lasting effect are covered.
class MinigameSolvedTest : public storytest::StoryTest {
protected:
    Log Solve(const std::string& path) {
        return Steps([&] { Ember::GetBoardStory().QuestMinigameSolved(path); });
    }
};

TEST_F(MinigameSolvedTest, SixPuzzlesOpenTheWayElsewhere) {
    // An empty list of steps means the path must do nothing. That holds for a puzzle level outside
    // the six as well as for an empty path.
    struct Case {
        std::string path;
        Log steps;
    } cases[] = {
        {"data/levels/ep_1/ship/chest_increase_dialog/chest_increase_dialog.xml",
         {"erase hint pass_ship_chest_puzzle_ep_1"}},
        {"data/levels/ep_4/circ_table_minigame/circ_table_minigame.xml",
         {"zone on to_circ_table_puzzle_part in palace_inside",
          "zone off to_circle_table_minigame in palace_inside",
          "on ground puzzle_part_2_ep4 in palace_inside",
          "move door_puzzle in palace_inside to 148 480 animated 0.5",
          "sound sounds/ep_3/before_fontain/open_hiding_place", "erase hint start_table_minigame_ep4"}},
        {"data/levels/ep_4/circe_doors_minigame/circe_doors_minigame.xml",
         {"zone on to_use_sail_ep4 in coast"}},
        {"data/levels/ep_4/tiresius_room_minigame/tiresius_room_minigame.xml", {"complete task 3756"}},
        {"data/levels/ep_5/aids_altar_minigame/aids_altar_minigame.xml", {"complete task 3755"}},
        {"data/levels/ep_7/bow_minigame/bow_minigame.xml",
         {"set need_drop_hive_ep7 = yes", "set need_bee_sound_coast_ep7 = no"}},
        // Either slash and any case.
        {"Data\\Levels\\EP_4\\Tiresius_Room_Minigame\\tiresius_room_minigame.XML", {"complete task 3756"}},
        {"data/levels/ep_4/keys_minigame/keys_minigame.xml", {}},
        {"", {}},
    };
    // Neither episode owns any of these levels, so the steps can't depend on the current one. The
    // second pass also repeats every solve on the same profile and still expects the full list.
    for (const std::string episode : {"", "ep_2"}) {
        Ember::gCurrentEpisode = episode;
        for (const Case& c : cases)
            EXPECT_THAT(Solve(c.path), ElementsAreArray(c.steps)) << c.path;
    }
}

TEST_F(MinigameSolvedTest, TheRoundTableOpensThePalaceInTheProfileAndTheBowSetsItsFlagsAgain) {
    const std::string palace = "data/levels/ep_4/palace_inside/palace_inside.xml";
    // Starts from a zone already disabled, so the solve has to overturn an earlier entry.
    profile.DisableZone(palace, "to_circ_table_puzzle_part");
    Solve("data/levels/ep_4/circ_table_minigame/circ_table_minigame.xml");
    EXPECT_TRUE(profile.WasZoneEnabled({palace, "to_circ_table_puzzle_part"}));
    EXPECT_TRUE(profile.WasZoneDisabled(palace, "to_circle_table_minigame"));
    ASSERT_EQ(profile.GetOnGroundItems().size(), 1u);
    EXPECT_EQ(profile.GetOnGroundItems()[0].name, "puzzle_part_2_ep4");
    ASSERT_EQ(profile.GetMovedObjects().size(), 1u);
    EXPECT_EQ(profile.GetMovedObjects()[0].x, 148.0f);
    EXPECT_EQ(profile.GetMovedObjects()[0].y, 480.0f);

    // Both flags already hold their final values, yet the steps must still be issued.
    profile.SetFlag("need_drop_hive_ep7", "yes");
    profile.SetFlag("need_bee_sound_coast_ep7", "no");
    EXPECT_THAT(Solve("data/levels/ep_7/bow_minigame/bow_minigame.xml"),
                ElementsAreArray({"set need_drop_hive_ep7 = yes", "set need_bee_sound_coast_ep7 = no"}));
    EXPECT_EQ(profile.GetFlag("need_drop_hive_ep7"), "yes");
}

} // namespace minigame_solved_test
