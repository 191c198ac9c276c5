// Episode 2, zone clicks and levels entered, on the recording world: the tasks added once ever,
// the knocker, the table that does nothing, the fish on the fire, a stone zone without its
// stone, and the five levels with a set-up.
#include "story/Episode2Levels.h"
#include "tests/story/Episode1Support.h"

namespace episode2_click_test {

using namespace storytest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds an Episode 2 world from flags and board objects alone, as clicks and entries here need no
// items held. The false leaves the close-up shut, and "ep_2" selects the episode whose reactions
// are to run.
World Ep2(std::map<std::string, std::string> flags = {}, std::set<std::string> boardObjects = {}) {
    return World(std::move(flags), {}, {}, std::move(boardObjects), false, {}, "ep_2");
}

// Takes over the recording fixture unchanged; the episode comes from the world each case passes
// in, not from the class. The own name just keeps these tests apart in the results.
class Episode2ClickTest : public Episode1Test {};

// As the matcher reads the last action's log, entering the shipwreck twice and expecting nothing
// proves that the task is added by the first entry alone. Most rows use ElementsAre or IsEmpty, so
// an extra line or a changed order fails them. A click happens on "ship" here, whereas Enter names
// its own level, which is why the entry rows end in that level's name.
TEST_F(Episode2ClickTest, ZoneClicksAndLevelsEntered) {
    // Steps on an object run only when the world lists it: the riverside with the fire flag and
    // both fish logs four lines for each fish and then the sound, 2 * 4 + 1 = 9, while the
    // riverside with neither logs nothing. The fire flag also starts the sound in the fishing
    // minigame but not at repair_bridge, so the level matters as well as the flag. The stone zone
    // has no stone on this board and therefore stops after its hint.
    Check({
        {"the shipwreck's hidden-object scene opens",
         Ep2(),
         {Click("to_enable_shipwreck_hos")},
         ElementsAre("zone off to_enable_shipwreck_hos in shipwreck", "zone on to_shipwreck_hos in shipwreck",
                     "zone on locked_to_suspension_bridge in shipwreck",
                     "erase hint enable_shipwreck_hos_machete_ep2", "fade out wreck_hatch in shipwreck",
                     "fade in wreck_hatch_open in shipwreck")},
        {"the inaccessible table does nothing", Ep2(), {Click("to_inaccessible_table", "oar")}, IsEmpty()},
        {"the knocker opens the lever's zone 4 s later",
         Ep2({}, {"knocker_hammer"}),
         {Click("to_reconstructed_knocker_hammer")},
         ElementsAre(
             "zone off to_reconstructed_knocker_hammer in entrance_to_cave",
             "zone off door_stone_help_text in entrance_to_cave", "zone on to_use_lever in entrance_to_cave",
             "complete task 3717", "add task 3718", "task notice delay 4.5 on ship",
             "zone to_use_lever unusable for 4 on ship",
             "knocker_hammer: PlayAnimation(data/animations/ep_2/entrance_to_cave/knocker_hammer.anm, false, "
             "true, false) on ship",
             "erase hint click_on_reconstructed_knocker_ep2")},
        {"the fish on the fire flies to the ground",
         Ep2({}, {"baked_fish_on_fire"}),
         {Click("to_fish_on_fire")},
         ElementsAre(
             "zone off to_fish_on_fire in riverside", "zone on to_fish_increase in riverside unusable for 1",
             "fade in backed_fish_on_ground in riverside after 1", "fade out baked_fish_on_fire in riverside",
             "baked_fish_on_fire: FlyObjectImage(505, 525, 1, -1, -1) on ship",
             "erase hint click_on_fish_on_fire")},
        {"a stone zone without its stone only erases its hint",
         Ep2(),
         {Click("stone_3_ep2")},
         ElementsAre("routine StoneReaction", "erase hint click_on_stone_3_ep2")},
        {"the shipwreck adds its task on the first entry",
         Ep2(),
         {Enter(Ember::ep2::shipwreck)},
         ElementsAre("add task 3715")},
        {"and never again", Ep2(), {Enter(Ember::ep2::shipwreck), Enter(Ember::ep2::shipwreck)}, IsEmpty()},
        {"the bridge with the ring fallen: the ring rests at its last frame",
         Ep2({{"connection_ring_ep2_falling", "yes"}}, {"connecting_ring"}),
         {Enter(Ember::ep2::suspension_bridge)},
         ElementsAre(
             "connecting_ring: SetAnimation(data/animations/ep_2/suspension_bridge/ring_falling.anm, false, "
             "true) on suspension_bridge",
             "connecting_ring: SetFrame(last, false) on suspension_bridge",
             "connecting_ring: FreezeAnimationPose on suspension_bridge")},
        {"the bridge before the pitcher",
         Ep2({}, {"connecting_ring"}),
         {Enter(Ember::ep2::suspension_bridge)},
         IsEmpty()},
        {"the riverside hides its fish and starts the fire's sound",
         Ep2({{"need_fire_sound_ep_2", "yes"}}, {"fish_jump_from_water_1", "fish_jump_from_water_2"}),
         {Enter(Ember::ep2::riverside)},
         ElementsAre("fish_jump_from_water_1: SetCellLoop(false) on riverside",
                     "fish_jump_from_water_1: Hide(0) on riverside",
                     "fish_jump_from_water_1: SetReappearInterval(5 + random 15) on riverside",
                     "fish_jump_from_water_1: HideWhenAnimationEnds on riverside",
                     "fish_jump_from_water_2: SetCellLoop(false) on riverside",
                     "fish_jump_from_water_2: Hide(0) on riverside",
                     "fish_jump_from_water_2: SetReappearInterval(5 + random 15) on riverside",
                     "fish_jump_from_water_2: HideWhenAnimationEnds on riverside",
                     "level sound sounds/ep_2/riverside/fire_fireplace on riverside")},
        {"the riverside without fire or fish", Ep2(), {Enter(Ember::ep2::riverside)}, IsEmpty()},
        {"the fishing minigame with the fire burning",
         Ep2({{"need_fire_sound_ep_2", "yes"}}),
         {Enter(Ember::ep2::fishing_mini_game)},
         ElementsAre("level sound sounds/ep_2/riverside/fire_fireplace on fishing_mini_game")},
        {"the cave with the cyclops asleep",
         Ep2({{"need_cyclop_snoring_ep2", "yes"}}),
         {Enter(Ember::ep2::cyclops_cave)},
         ElementsAre("level sound sounds/ep_2/cyclops_cave/snoring on cyclops_cave")},
        {"another level of the episode",
         Ep2({{"need_fire_sound_ep_2", "yes"}}),
         {Enter(Ember::ep2::repair_bridge)},
         IsEmpty()},
    });
}

// A task once added is not added again, even after it was completed.
TEST_F(Episode2ClickTest, TheClickTasksAreAddedOnceEver) {
    // Two zones share task 3716, so either of them can be the one that adds it. The last case also
    // fixes the task's position in the list, before 3719.
    const struct {
        const char* zone;
        int task;
        const char* added;
    } cases[] = {
        {"broken_bridge", 3716, "add task 3716"},
        {"support_place_to_use", 3716, "add task 3716"},
        {"door_stone_help_text", 3717, "add task 3717"},
        {"to_use_fishing_rod", 3720, "add task 3720 before 3719"},
    };
    // Each zone is clicked twice, with the task completed in between. Were the rule to look only
    // at open tasks, the second click would add the task again.
    for (const auto& c : cases) {
        // A fresh world for every case is needed: the second zone with task 3716 would otherwise
        // find it already added by the first and log nothing.
        Given(Ep2());
        // ElementsAre with one line also shows that the first click does nothing besides adding
        // the task.
        EXPECT_THAT(Do(Click(c.zone)), ElementsAre(c.added)) << c.zone;
        player->CompleteTask(c.task);
        // Silence after completion shows that having been added is remembered apart from being
        // finished.
        EXPECT_THAT(Do(Click(c.zone)), IsEmpty()) << c.zone;
    }
}

} // namespace episode2_click_test
