// Episode 2, items used on zones: the thicket, the pitcher's falling ring, the lever's two stone
// objects, the cave torch, the spices in either order and the wine before and after the jeroboam.
#include "story/Episode2Levels.h"
#include "tests/story/Episode1Support.h"

namespace episode2_use_test {

using namespace storytest;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;

// The level in which the spices are laid out. It has to stay above kBakedFish, which joins it into
// its lines while the globals of this file are built in order of definition.
const std::string kSpices = Ember::ep2::riverside_close_up;

// Builds an Episode 2 world from flags, items held and objects on the board. The false leaves the
// close-up shut, so no row here gets steps played on one. With no board objects given, the changes
// to zones, items and flags still happen, but steps that need an object on the board are skipped.
World Ep2(std::map<std::string, std::string> flags = {}, std::vector<std::string> items = {},
          std::set<std::string> boardObjects = {}) {
    return World(std::move(flags), std::move(items), {}, std::move(boardObjects), false, {}, "ep_2");
}

// Three of the four spice flags, with basil left out, so that a single use of the basil completes
// the set.
const std::map<std::string, std::string> kThreeSpices = {
    {"pepper_ep2_used", "yes"}, {"garlic_ep2_used", "yes"}, {"salt_ep2_used", "yes"}};

// The fish baked with the four spices.
const std::vector<std::string> kBakedFish = {"zone off to_use_flavoring in " + kSpices,
                                             "on ground baked_fish_ep2 in " + kSpices,
                                             "show baked_fish_ep2 in " + kSpices,
                                             "hide baked_fish_no_spice in " + kSpices,
                                             "hide salt in " + kSpices,
                                             "hide pepper in " + kSpices,
                                             "hide parsley in " + kSpices,
                                             "hide garlic in " + kSpices,
                                             "hide backed_fish_on_ground in riverside",
                                             "show spiced_fish_on_ground in riverside"};

// Joins the lines of one use and the shared lines that follow it into one exact list. The first
// list is taken by value, so it can be extended and returned while kBakedFish stays unchanged for
// other rows. The fourth spice gives 5 + 10 = 15 lines, a non-spice after all four gives 1 + 10 =
// 11.
Log With(std::vector<std::string> first, const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// Takes over the recording fixture unchanged; the world passed in by each case carries the
// episode.
class Episode2UseTest : public Episode1Test {};

// Rows with several uses are judged by the last one's log, so the second oar must not add task
// 3716 while a lone oar must. Every spice use ends with the same check of the four flags. That
// makes the order free, and it also runs for an item that is no spice: the oar is simply removed
// while flags are missing, but sets off the baked fish once all four are there. A spice may be
// used on the common zone to_use_flavoring or on its own; either way its own zone is the one that
// closes.
TEST_F(Episode2UseTest, ItemsUsedOnZones) {
    // Rows that differ only in board objects show which steps hang on them. Without
    // water_from_bottle the pitcher's five steps for the water are left out, with it they run
    // before the rope knot is emptied. The wine reaches the drunk cyclops by two routes whose
    // order differs: on the cyclops the flag jeroboam_ep2_on_right_pace is required, the hint goes
    // before the item and a sound follows the level change; on the jeroboam no flag is asked for,
    // the item goes first and there is no sound. Both routes close both zones.
    Check({
        {"any blade opens the way through the thicket and goes back to the hand's owner",
         Ep2({}, {"ax"}),
         {Use("locked_to_suspension_bridge", "ax")},
         ElementsAre("zone off locked_to_suspension_bridge in shipwreck",
                     "zone on to_suspension_bridge in shipwreck", "fade out thicket_1 in shipwreck after 3.5",
                     "fade out thicket_2 in shipwreck after 3.5", "play cells use_sword looping on ship",
                     "drop held item on ship", "erase hint use_machete_on_shipwreck_ep2")},
        {"the oar adds the bridge's task once ever",
         Ep2({}, {"oar"}),
         {Use("support_place_to_use", "oar"), Use("support_place_to_use", "oar")},
         Not(Contains("add task 3716"))},
        {"the first oar adds the task",
         Ep2({}, {"oar"}),
         {Use("support_place_to_use", "oar")},
         Contains("add task 3716")},
        {"the rope lays four steps at the shipwreck and three at the bridge",
         Ep2({}, {"coil_of_rope"}),
         {Use("broken_bridge_with_oar", "coil_of_rope")},
         AllOf(Contains("on ground bridge_step_4 in shipwreck"),
               Contains("on ground bridge_step_5 in suspension_bridge"),
               Contains("fade in opora_right in suspension_bridge"))},
        {"the steps open the way to the cave and the repair minigame",
         Ep2({}, {"bridge_steps"}),
         {Use("broken_bridge_without_steps", "bridge_steps")},
         ElementsAre("remove bridge_steps", "zone off broken_bridge_without_steps in suspension_bridge",
                     "zone on to_entrance_to_cave in suspension_bridge", "go to repair_bridge on ship")},
        {"the pitcher without the water object: its last five steps are left out",
         Ep2({}, {"pitcher_with_water"}, {"ring_cutting", "wedge_after_pitcher", "connecting_ring"}),
         {Use("to_use_pitcher_with_water", "pitcher_with_water")},
         AllOf(Contains(
                   "connecting_ring: SetAnimation(data/animations/ep_2/suspension_bridge/ring_falling.anm, "
                   "false, true) on ship"),
               Contains("wedge_after_pitcher: FadeOut(2.5, 9, true) on ship"),
               Not(Contains("water_from_bottle: Show on ship")),
               Contains("ring_cutting: HideWhenAnimationEnds on ship"))},
        {"the pitcher with the water object runs its five steps, then leaves the knot empty",
         Ep2({}, {"pitcher_with_water"}, {"water_from_bottle"}),
         {Use("to_use_pitcher_with_water", "pitcher_with_water")},
         ElementsAre("remove pitcher_with_water", "zone off to_use_pitcher_with_water in suspension_bridge",
                     "on ground connecting_ring in suspension_bridge",
                     "play cells pitcher_with_water_use looping on ship",
                     "hide ring_cutting in suspension_bridge", "fade in scar in suspension_bridge",
                     "hide wedge in suspension_bridge", "set connection_ring_ep2_falling = yes",
                     "water_from_bottle: Show on ship", "water_from_bottle: SetAlpha(255) on ship",
                     "water_from_bottle: SetCellLoop(false) on ship",
                     "water_from_bottle: HideWhenAnimationEnds on ship",
                     "water_from_bottle: SetUpdateDelay(1.5) on ship", "hide rope_knot in suspension_bridge",
                     "show rope_knot_empty in suspension_bridge")},
        {"the lever shows the stone rolling aside and rests it opened, as the profile records it",
         Ep2({}, {"lever"}, {"stone_open"}),
         {Use("to_use_lever", "lever")},
         ElementsAre("remove lever", "zone off to_use_lever in entrance_to_cave",
                     "hide stone_close in entrance_to_cave", "show stone_opened in entrance_to_cave",
                     "zone on to_cyclops_cave in entrance_to_cave", "complete task 3718",
                     "stone_open: Show on ship", "stone_open: SetLooped(false) on ship",
                     "stone_open: HideWhenAnimationEnds on ship", "play cells use_lever looping on ship")},
        {"the cave torch flies to the toolbar with the riverside's animation",
         Ep2({}, {"torch_ep2"}, {"burning_torch_ep2"}),
         {Use("open_fire", "torch_ep2")},
         ElementsAre(
             "remove torch_ep2", "zone off open_fire in cyclops_cave",
             "burning_torch_ep2: SetCellLoop(false) on ship", "burning_torch_ep2: Show on ship",
             "burning_torch_ep2: FlyObjectToToolbar(0, true, true) on ship",
             "burning_torch_ep2: SetAnimation(data/animations/ep_2/riverside/use_borning_torch.anm, false, "
             "true) on ship")},
        {"without the burning torch nothing flies",
         Ep2({}, {"torch_ep2"}),
         {Use("open_fire", "torch_ep2")},
         ElementsAre("remove torch_ep2", "zone off open_fire in cyclops_cave")},
        {"the firewood lies in the fireplace of the riverside and of the fishing minigame",
         Ep2({}, {"firewood_ep2"}),
         {Use("campfire_riverside", "firewood_ep2")},
         AllOf(Contains("show woods_6_on_right_place in riverside"),
               Contains("show woods_1_on_right_place in fishing_mini_game"),
               Contains("zone on campfire_riverside_need_fire in riverside"))},
        {"the raw fish on the fire turns baked, its zone waiting 2 s",
         Ep2({}, {"raw_fish_ep2"}, {"baked_fish_on_fire", "raw_fish_on_fire"}),
         {Use("to_use_raw_fish", "raw_fish_ep2")},
         ElementsAre("remove raw_fish_ep2", "zone off to_use_raw_fish in riverside",
                     "zone on to_fish_on_fire in riverside", "show baked_fish_on_fire in riverside",
                     "zone to_fish_on_fire unusable for 2 on ship",
                     "baked_fish_on_fire: ChangeImage(raw_fish_on_fire, 0, false) on ship",
                     "raw_fish_on_fire: ChangeImage(baked_fish_on_fire, 1.5, true) on ship")},
        {"a spice that is not the last",
         Ep2({}, {"salt_ep2"}),
         {Use("to_use_salt_ep2", "salt_ep2")},
         ElementsAre("remove salt_ep2", "zone off to_use_salt_ep2 in " + kSpices,
                     "fade out salt_icon in " + kSpices, "fade in salt in " + kSpices,
                     "set salt_ep2_used = yes")},
        {"the basil shows as parsley, and the fourth spice bakes the fish",
         Ep2(kThreeSpices, {"basil_ep2"}),
         {Use("to_use_flavoring", "basil_ep2")},
         ElementsAreArray(With({"remove basil_ep2", "zone off to_use_basil_ep2 in " + kSpices,
                                "fade out basil_icon in " + kSpices, "fade in parsley in " + kSpices,
                                "set basil_ep2_used = yes"},
                               kBakedFish))},
        {"a non-spice is consumed and only the check runs",
         Ep2({}, {"oar"}),
         {Use("to_use_pepper_ep2", "oar")},
         ElementsAre("remove oar")},
        {"a non-spice after the four spices runs the completion check",
         Ep2({{"pepper_ep2_used", "yes"},
              {"garlic_ep2_used", "yes"},
              {"salt_ep2_used", "yes"},
              {"basil_ep2_used", "yes"}},
             {"oar"}),
         {Use("to_use_garlic_ep2", "oar")},
         ElementsAreArray(With({"remove oar"}, kBakedFish))},
        {"pepper, garlic, salt, basil: the fish after the last",
         Ep2({}, {"pepper_ep2", "garlic_ep2", "salt_ep2", "basil_ep2"}),
         {Use("to_use_flavoring", "pepper_ep2"), Use("to_use_flavoring", "garlic_ep2"),
          Use("to_use_flavoring", "salt_ep2"), Use("to_use_flavoring", "basil_ep2")},
         Contains("on ground baked_fish_ep2 in " + kSpices)},
        {"basil, salt, garlic, pepper: the fish after the last",
         Ep2({}, {"pepper_ep2", "garlic_ep2", "salt_ep2", "basil_ep2"}),
         {Use("to_use_basil_ep2", "basil_ep2"), Use("to_use_salt_ep2", "salt_ep2"),
          Use("to_use_garlic_ep2", "garlic_ep2"), Use("to_use_pepper_ep2", "pepper_ep2")},
         Contains("on ground baked_fish_ep2 in " + kSpices)},
        {"three of the four spices: no fish",
         Ep2({}, {"pepper_ep2", "garlic_ep2", "salt_ep2"}),
         {Use("to_use_flavoring", "pepper_ep2"), Use("to_use_flavoring", "garlic_ep2"),
          Use("to_use_flavoring", "salt_ep2")},
         Not(Contains("on ground baked_fish_ep2 in " + kSpices))},
        {"the rump wine before the jeroboam: text 1057 and the wine back in the toolbar",
         Ep2({}, {"rump_wine"}),
         {Use("to_use_rump_wine_jeroboam_on_cyclop", "rump_wine")},
         ElementsAre("help text 1057 on ship", "drop held item to toolbar on ship")},
        {"the jeroboam in place",
         Ep2({}, {"jeroboam"}),
         {Use("to_use_rump_wine_jeroboam_on_cyclop", "jeroboam")},
         ElementsAre("erase hint use_jeroboam_ep2", "remove jeroboam",
                     "fade in jeroboam_on_right_place in cyclops_cave",
                     "zone on to_use_rump_wine_on_jeroboam in cyclops_cave",
                     "set jeroboam_ep2_on_right_pace = yes")},
        {"the wine on the cyclops after the jeroboam: hint first, the sound after the level change",
         Ep2({{"jeroboam_ep2_on_right_pace", "yes"}}, {"rump_wine"}),
         {Use("to_use_rump_wine_jeroboam_on_cyclop", "rump_wine")},
         ElementsAre("erase hint use_rump_wine_ep2", "remove rump_wine",
                     "zone off to_use_rump_wine_on_jeroboam in cyclops_cave",
                     "zone off to_use_rump_wine_jeroboam_on_cyclop in cyclops_cave",
                     "go to dialog_with_drunk_cyclop on ship",
                     "sound sounds/ep_2/cyclops_cave/use_rump_wine_on_jeroboam")},
        {"the wine on the jeroboam: the item first, no sound",
         Ep2({}, {"rump_wine"}),
         {Use("to_use_rump_wine_on_jeroboam", "rump_wine")},
         ElementsAre("remove rump_wine", "erase hint use_rump_wine_ep2",
                     "zone off to_use_rump_wine_on_jeroboam in cyclops_cave",
                     "zone off to_use_rump_wine_jeroboam_on_cyclop in cyclops_cave",
                     "go to dialog_with_drunk_cyclop on ship")},
        {"another item on the cyclops does nothing",
         Ep2({}, {"oar"}),
         {Use("to_use_rump_wine_jeroboam_on_cyclop", "oar")},
         IsEmpty()},
        {"the cyclops's key ends the episode",
         Ep2({}, {"cyclops_key"}),
         {Use("to_use_key", "cyclops_key")},
         ElementsAre("remove cyclops_key", "complete task 3724", "go to end_cut_scene on ship")},
    });
}

// A blade is dropped after use but not consumed, since other places may need it. The table row
// shows the drop with the ax; this one asks the player about the machete, so a second blade is
// covered too.
TEST_F(Episode2UseTest, TheBladeUsedOnTheThicketStaysInTheInventory) {
    Given(Ep2({}, {"machete"}));
    // The log is ignored here; what counts is the inventory left behind.
    Do(Use("locked_to_suspension_bridge", "machete"));
    EXPECT_TRUE(player->HasItem("machete"));
}

// A refusal must change nothing that lasts. If the wine were consumed or the zone closed here, the
// player could not come back with it once the jeroboam is in place.
TEST_F(Episode2UseTest, TheWineRefusedBeforeTheJeroboamStaysInTheInventory) {
    // The missing flag is what makes the wine refused; the table's row with the flag set goes on
    // to the level change.
    Given(Ep2({}, {"rump_wine"}));
    Do(Use("to_use_rump_wine_jeroboam_on_cyclop", "rump_wine"));
    // The wine is needed later for either route to the cyclops.
    EXPECT_TRUE(player->HasItem("rump_wine"));
    // The zone must stay open too, because the jeroboam is used on this same zone.
    EXPECT_FALSE(player->WasZoneDisabled(Ember::ep2::cyclops_cave, "to_use_rump_wine_jeroboam_on_cyclop"));
}

// The bridge: the oar, the rope and the steps lead to the repair minigame and open the way to
// the cave.
TEST_F(Episode2UseTest, TheBridgeChainEndsInTheRepairMinigameAndTheWayToTheCave) {
    // The name serves as the starting level as well as the key for the player's records, so the
    // level in the log and the level being asked about cannot drift apart.
    const std::string bridge = Ember::ep2::suspension_bridge;
    // The three items are all held at the start. Starting on the bridge makes the log lines end in
    // "on suspension_bridge" where the table has "on ship".
    Given(Ep2({}, {"oar", "coil_of_rope", "bridge_steps"}), bridge);
    Do(Use("support_place_to_use", "oar"));
    // Each use opens the zone for the next one. Checking this between the uses shows which link
    // broke, instead of leaving just a missing level change at the end.
    EXPECT_TRUE(player->WasZoneEnabled(Ember::ObjectRef{bridge, "broken_bridge_with_oar"}));
    Do(Use("broken_bridge_with_oar", "coil_of_rope"));
    // The rope's table row checks the steps it lays in two levels; the zone it opens for the
    // bridge steps is checked here.
    EXPECT_TRUE(player->WasZoneEnabled(Ember::ObjectRef{bridge, "broken_bridge_without_steps"}));
    // Only this log is kept, because the last use is the one that leaves for the minigame.
    const Log last = Do(Use("broken_bridge_without_steps", "bridge_steps"));
    EXPECT_THAT(last, Contains("go to repair_bridge on suspension_bridge"));
    // The way to the cave is already open when the minigame starts, so it does not wait for the
    // minigame's result.
    EXPECT_TRUE(player->WasZoneEnabled(Ember::ObjectRef{bridge, "to_entrance_to_cave"}));
    // Every zone used along the way must end up closed, or an item could be used there a second
    // time. The name is streamed into the message, as the line alone would not tell which of the
    // three failed.
    for (const char* used : {"support_place_to_use", "broken_bridge_with_oar", "broken_bridge_without_steps"})
        EXPECT_TRUE(player->WasZoneDisabled(bridge, used)) << used;
    // Unlike a blade on the thicket, these three items are consumed by their use.
    for (const char* item : {"oar", "coil_of_rope", "bridge_steps"})
        EXPECT_FALSE(player->HasItem(item)) << item;
    // The task came from the oar, the first step, and the record of it must outlast the rest of
    // the chain.
    EXPECT_TRUE(player->WasTaskAdded(3716));
}

} // namespace episode2_use_test
