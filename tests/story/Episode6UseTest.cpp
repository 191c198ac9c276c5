// Episode 6, items used on zones, on the recording world: the roof pulled down with and without
// its burning object on the board, the grass bundle before and after the barrel moved, the juice
// jug before the pipes, before the bellows and then, the refrigerant whatever the flags, the six
// symbols in any order and an item that chooses no symbol; and the distillery's chain from the
// gaff to the cut scene after the distillery.
#include "story/Episode6Levels.h"
#include "tests/story/Episode1Support.h"

namespace episode6_use_test {

using namespace storytest;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Held as a std::string so that the expected lines can be built with +. Two rows need it, both at
// the moment the symbols' count reaches six: once after six uses from an unset count, once from a
// stored count of 5 plus the stone, which places no symbol.
const std::string kTriangles = Ember::ep6::triangles_minigame;

// Builds the starting state of a row: flags and their text values, items held, and objects present
// on the board. A reaction that animates a board object logs its line when that object's name is
// in boardObjects, so leaving the set empty tests the branch where the object is missing.
World Ep6(std::map<std::string, std::string> flags = {}, std::vector<std::string> items = {},
          std::set<std::string> boardObjects = {}) {
    // The false stands for a close-up that isn't open, and the set after it would hold that
    // close-up's objects. The episode name at the end decides which reactions apply: the table's
    // last row gives the same gaff and zone with ep_7 and expects an empty log.
    return World(std::move(flags), std::move(items), {}, std::move(boardObjects), false, {}, "ep_6");
}

// What the gaff does whether or not the burning roof is on the board, in the order it must be
// logged. Lines ending in "in" and a level change that named level, which need not be the one
// being played; lines ending in "on ship" act on the current board. The row with the roof adds its
// two animations and the burning_roof_ep6_on_ground flag through With, and the row without it
// expects exactly this list, which proves the flag stays unset there.
const std::vector<std::string> kGaffSteps = {"remove gaff_ep6",
                                             "zone off to_use_gaff_ep6 in distillery",
                                             "zone on to_use_sacking_ep6 in distillery",
                                             "hide smoke_inside in distillery_inside",
                                             "hide fire_in_bowls_small in eucalyptus_grove",
                                             "hide smoke_roof in eucalyptus_grove",
                                             "hide satir_left_leg in eucalyptus_grove",
                                             "hide satir_right_leg in eucalyptus_grove",
                                             "hide satir_right_hand in eucalyptus_grove",
                                             "hide satir_left_hand in eucalyptus_grove",
                                             "hide satir_body in eucalyptus_grove",
                                             "hide satir_shadow in eucalyptus_grove",
                                             "hide satir_head_talk in eucalyptus_grove",
                                             "zone off to_satyr_ep6 in eucalyptus_grove",
                                             "play cells use_gaff looping on ship"};

// Pins the mouse position for the tests below, because the reaction to the burning candle reads it
// and the position ends up in the logged text.
class Episode6UseTest : public Episode1Test {
protected:
    // GoogleTest makes a new fixture for each test, but one fixture serves the whole table in
    // ItemsUsedOnZones, so all its rows see the same mouse position.
    Episode6UseTest() {
        // The candle's row expects "from 300 200 to toolbar". The two coordinates differ from each
        // other and from zero, so swapped axes or an unread mouse would show in the log. Change
        // them here and that expected line must change too.
        Ember::gLastMouseX = 300;
        Ember::gLastMouseY = 200;
    }
    // The mouse position is global and outlives the fixture, so it is put back to zero; otherwise
    // tests run later in the same process would start with 300 and 200.
    ~Episode6UseTest() override {
        Ember::gLastMouseX = 0;
        Ember::gLastMouseY = 0;
    }
};

// The juice jug's rows walk through both flags. With neither, or with the bellows alone, text 4105
// comes; with the pipes alone, 4106; with both, the distillery runs. So the pipes are tested
// before the bellows, and swapping those tests would break the bellows-only row. The symbols' rows
// do the same for the count: 5 and one more use gives 6 and opens the triangles, 4 and one more
// gives 5 and logs no "go to". The stone shows that a use is counted even when no symbol appears.
TEST_F(Episode6UseTest, ItemsUsedOnZones) {
    // Each row holds a title, a starting world, the steps and a matcher for the log of the last
    // step: the row with six symbols lists just the feather's lines, not those of the five before
    // it. ElementsAre and ElementsAreArray fix the whole log and its order, so a new or moved step
    // in a reaction fails the row. Rows with Contains, such as the bellows and the spear, check
    // the named lines and let others pass. Zones are used here without an earlier step that
    // switches them on, so their order is left to the chain test below.
    Check({
        {"the gaff lets the burning roof fall and the board remembers it",
         Ep6({}, {"gaff_ep6"}, {"roof_burning", "roof_fire"}),
         {Use("to_use_gaff_ep6", "gaff_ep6")},
         ::testing::ElementsAreArray(
             With(kGaffSteps,
                  {"roof_burning: SetAnimation(data/animations/ep_6/distillery/roof_burning_falling.anm, "
                   "false, true) on ship",
                   "set burning_roof_ep6_on_ground = yes",
                   "roof_fire: SetAnimation(data/animations/ep_6/distillery/roof_fire_falling.anm, false, "
                   "true) on ship"}))},
        {"without the burning roof on the board the flag stays unset",
         Ep6({}, {"gaff_ep6"}),
         {Use("to_use_gaff_ep6", "gaff_ep6")},
         ::testing::ElementsAreArray(kGaffSteps)},
        {"the sacking puts the fire out",
         Ep6({}, {"sacking_ep6"}, {"use_sacking_ep6"}),
         {Use("to_use_sacking_ep6", "sacking_ep6")},
         ElementsAre(
             "remove sacking_ep6", "set fire_not_burning_ep6 = yes",
             "zone off to_use_sacking_ep6 in distillery",
             "zone on to_use_pack_of_dry_grass_ep6 in distillery", "zone on to_vineyard in distillery",
             "zone off to_vineyard_dummy in distillery", "forget roof_burning in distillery",
             "fade out roof_fire in distillery", "zone off to_dry_glass_text in eucalyptus_grove",
             "zone on to_use_sickle_ep6 in eucalyptus_grove", "complete task 3760",
             "go to cut_scene_after_extinguish after 4 on ship", "block input 5 on ship",
             "stop level sound sounds/ep_6/distillery/fire on ship", "use_sacking_ep6: Show on ship",
             "use_sacking_ep6: SetAlpha(0) on ship", "use_sacking_ep6: FadeIn(3.5, 0, true) on ship")},
        {"the grass bundle before the barrel moved goes back with text 3854",
         Ep6({}, {"pack_of_dry_grass_ep6"}),
         {Use("to_use_pack_of_dry_grass_ep6", "pack_of_dry_grass_ep6")},
         ElementsAre("help line game text 3854 on ship", "drop held item to toolbar on ship")},
        {"after the barrel moved it mends the roof and opens the four zones inside",
         Ep6({{"barrel_ep6_moved", "yes"}}, {"pack_of_dry_grass_ep6"}),
         {Use("to_use_pack_of_dry_grass_ep6", "pack_of_dry_grass_ep6")},
         ElementsAre("set roof_ep6_was_repaired = yes", "remove pack_of_dry_grass_ep6",
                     "fade in roof in distillery", "zone off to_use_pack_of_dry_grass_ep6 in distillery",
                     "zone on use_wine_jug_ep6 in distillery_inside",
                     "zone on use_bellows_ep6 in distillery_inside",
                     "zone on use_lever_for_press_ep6 in distillery_inside",
                     "zone on use_juice_jug_ep6 in distillery_inside",
                     "zone off distillery_text_ep6 in distillery_inside",
                     "zone off press_text_ep6 in distillery_inside",
                     "go to cut_scene_after_repair_roof after 2.5 on ship", "block input 3.5 on ship",
                     "complete task 3761", "erase hint use_pack_of_dry_grass_ep6",
                     "sound sounds/ep_6/distillery/use_pack_of_dry_grass_ep6")},
        {"the juice jug with neither flag: the pipes first, text 4105",
         Ep6({}, {"juice_jug_ep6"}),
         {Use("use_juice_jug_ep6", "juice_jug_ep6")},
         ElementsAre("drop held item to toolbar on ship", "help text 4105 on ship")},
        {"with the bellows used but no pipes still text 4105",
         Ep6({{"bellows_ep6_used", "yes"}}, {"juice_jug_ep6"}),
         {Use("use_juice_jug_ep6", "juice_jug_ep6")},
         ElementsAre("drop held item to toolbar on ship", "help text 4105 on ship")},
        {"with the pipes but before the bellows text 4106",
         Ep6({{"pipes_ep6_on_right_place", "yes"}}, {"juice_jug_ep6"}),
         {Use("use_juice_jug_ep6", "juice_jug_ep6")},
         ElementsAre("drop held item to toolbar on ship", "help text 4106 on ship")},
        {"with both the distillery runs: the vine drops after 2.5 s with their sound, the cut scene after 5 "
         "s",
         Ep6({{"pipes_ep6_on_right_place", "yes"}, {"bellows_ep6_used", "yes"}}, {"juice_jug_ep6"},
             {"use_juice_jug_wine_pouring"}),
         {Use("use_juice_jug_ep6", "juice_jug_ep6")},
         ElementsAre("show vine_drops in distillery_inside after 2.5",
                     "level sound sounds/ep_6/distillery_inside/vines_drop after 2.5 on ship",
                     "set need_vines_drop_sound_ep6 = yes", "remove juice_jug_ep6",
                     "zone off to_plan_increase_ep6 in distillery_inside",
                     "zone off use_juice_jug_ep6 in distillery_inside",
                     "zone off still_ready_text_ep6 in distillery_inside", "zone on to_waterfall in vineyard",
                     "hide secret_road in vineyard", "complete task 3762", "block input 10 on ship",
                     "go to cut_scene_after_distillery after 5 on ship",
                     "play cells use_juice_jug_ep6 looping on ship",
                     "sound sounds/ep_4/palace_inside/to_use_jug_wine_ep4 after 1 on ship",
                     "use_juice_jug_wine_pouring: Show on ship",
                     "use_juice_jug_wine_pouring: SetCellLoop(false) on ship",
                     "use_juice_jug_wine_pouring: SetUpdateDelay(0.7) on ship",
                     "use_juice_jug_wine_pouring: HideWhenAnimationEnds on ship")},
        {"the refrigerant shows the coil on the still and starts the distillery minigame whatever the flags",
         Ep6({}, {"refrigerant_ep6"}),
         {Use("use_juice_jug_ep6", "refrigerant_ep6")},
         ElementsAre("remove refrigerant_ep6", "show pipes in distillery_inside",
                     "zone on still_ready_text_ep6 in distillery_inside",
                     "go to distillery_mini_game on ship")},
        {"any other item on the jug's zone does nothing",
         Ep6({{"pipes_ep6_on_right_place", "yes"}, {"bellows_ep6_used", "yes"}}, {"wine_jug_ep6"}),
         {Use("use_juice_jug_ep6", "wine_jug_ep6")},
         IsEmpty()},
        {"the bellows light the stove and start its sound after 3 s",
         Ep6({}, {"bellows_ep6"}),
         {Use("use_bellows_ep6", "bellows_ep6")},
         AllOf(Contains("fade in stove_light in distillery_inside after 3.5"),
               // The stove says it burns brightly once the fire is up.
               Contains("zone on use_candle_ep6 in distillery_inside unusable for 4.5"),
               Contains("set bellows_ep6_used = yes"),
               Contains("level sound sounds/ep_6/distillery_inside/roof_fire after 3 on ship"))},
        {"the burning candle flies from the mouse to the toolbar",
         Ep6({}, {"candle_ep6"}),
         {Use("use_candle_ep6", "candle_ep6")},
         ElementsAre("remove candle_ep6", "zone off use_candle_ep6 in distillery_inside",
                     "fly image images/ep_6/distillery_inside/candle_burning_ep6 from 300 200 to toolbar "
                     "disabling it "
                     "taking it on ship")},
        {"the spear frees the way to the waterfall and holds the trunk from then on",
         Ep6({}, {"spear_ep6"}, {"tree_cut"}),
         {Use("to_use_spear_ep6", "spear_ep6")},
         AllOf(Contains("zone off to_talk_with_god_2 in waterfall"), Contains("forget tree_cut in riverside"),
               Contains("fade in tree_fixed in riverside after 1.2"),
               Contains("set need_disable_waterfall_ep_6 = yes"),
               Contains("tree_cut: SetAnimation(data/animations/ep_6/riverside/tree_cut.anm, false, true) on "
                        "ship"))},
        {"the head of the axe in the barrel's close-up",
         Ep6({}, {"head_of_axe_ep6"}),
         {Use("use_head_of_axe_ep6", "head_of_axe_ep6")},
         ElementsAre("remove head_of_axe_ep6", "show ax_ep6 in " + Ember::ep6::barrel_close_up,
                     "hide axe_lever in " + Ember::ep6::barrel_close_up,
                     "zone off use_head_of_axe_ep6 in " + Ember::ep6::barrel_close_up)},
        {"a symbol shrinks from six times its size while it fades in, with a burst at its place",
         Ep6({}, {"candle_burning_ep6"}, {"symbol_fire"}),
         {Use("to_use_symbols_ep6", "candle_burning_ep6")},
         ElementsAre("remove candle_burning_ep6", "fade in symbol_fire in hidding_place",
                     "symbol_fire: SetScale(6) on ship", "symbol_fire: SetAlpha(0) on ship",
                     "symbol_fire: FadeIn(3.5, 0, true) on ship",
                     "symbol_fire: ScaleTo(1, 1, 0.05, 0) on ship",
                     "symbol_fire: StartParticles(hiden_place_activete, false) on ship",
                     "count symbols_ep6_on_right_places")},
        {"an item that chooses no symbol is counted all the same",
         Ep6({}, {"stone_ep6"}),
         {Use("to_use_symbols_ep6", "stone_ep6")},
         ElementsAre("count symbols_ep6_on_right_places")},
        {"six symbols in a shuffled order: the sixth opens the triangles 2.5 s later, input blocked 4 s",
         Ep6({}, {"fish_ep6", "shell_ep6", "flower_ep6", "rump_ep6", "candle_burning_ep6", "feather_ep6"}),
         {Use("to_use_symbols_ep6", "fish_ep6"), Use("to_use_symbols_ep6", "shell_ep6"),
          Use("to_use_symbols_ep6", "flower_ep6"), Use("to_use_symbols_ep6", "rump_ep6"),
          Use("to_use_symbols_ep6", "candle_burning_ep6"), Use("to_use_symbols_ep6", "feather_ep6")},
         ElementsAre("remove feather_ep6", "fade in symbol_feather in hidding_place",
                     "count symbols_ep6_on_right_places", "zone off to_use_symbols_ep6 in hidding_place",
                     "go to " + kTriangles + " after 2.5 on ship", "block input 4 on ship")},
        {"five symbols and an item of no symbol make six as well",
         Ep6({{"symbols_ep6_on_right_places", "5"}}, {"stone_ep6"}),
         {Use("to_use_symbols_ep6", "stone_ep6")},
         Contains("go to " + kTriangles + " after 2.5 on ship")},
        {"the fifth opens nothing",
         Ep6({{"symbols_ep6_on_right_places", "4"}}, {"fish_ep6"}),
         {Use("to_use_symbols_ep6", "fish_ep6")},
         Not(Contains(HasSubstr("go to")))},
        {"the same zone name in episode 7 does not react",
         World({}, {"gaff_ep6"}, {}, {}, false, {}, "ep_7"),
         {Use("to_use_gaff_ep6", "gaff_ep6")},
         IsEmpty()},
    });
}

// The table shows that a refused jug logs "drop held item to toolbar"; this test looks at the
// inventory itself, since the player must be able to try again once the bellows are done.
TEST_F(Episode6UseTest, TheJugTurnedAwayStaysInTheInventory) {
    // Pipes set and bellows unset takes the refusal with text 4106, the later of the two checks
    // and so the last one before the jug would be used up.
    Given(Ep6({{"pipes_ep6_on_right_place", "yes"}}, {"juice_jug_ep6"}));
    Do(Use("use_juice_jug_ep6", "juice_jug_ep6"));
    EXPECT_TRUE(player->HasItem("juice_jug_ep6"));
}

// The distillery from the gaff to the cut scene after the distillery: the fire, the grass cut
// and bundled, the barrel moved, the roof mended, the jug, the bellows, the minigame's pipes.
TEST_F(Episode6UseTest, TheDistilleryChainEndsInTheCutSceneAfterTheDistillery) {
    using namespace Ember::ep6;
    // All the items are handed over at the start, so no step depends on picking something up or on
    // the sickle and the rope producing the bundle. Given is called once and the flags, zones and
    // items then carry over from step to step. Naming the distillery as the level makes the log
    // lines end in "on distillery" instead of the table's "on ship".
    Given(Ep6({}, {"gaff_ep6", "sacking_ep6", "sickle_ep6", "rope_ep6", "pack_of_dry_grass_ep6",
                   "wine_jug_ep6", "bellows_ep6", "lever_for_press_ep6", "juice_jug_ep6", "refrigerant_ep6"}),
          distillery);
    // No board objects were given, so this takes the branch without the burning roof: the satyr's
    // parts are hidden and the sacking's zone is switched on, but burning_roof_ep6_on_ground is
    // not set.
    Do(Use("to_use_gaff_ep6", "gaff_ep6"));
    Do(Use("to_use_sacking_ep6", "sacking_ep6"));
    EXPECT_EQ(player->GetFlag("fire_not_burning_ep6"), "yes");
    // The sacking is used in the distillery but opens a zone in the grove, so the check needs an
    // ObjectRef, which pairs the level with the zone's name.
    EXPECT_TRUE(player->WasZoneEnabled(Ember::ObjectRef{eucalyptus_grove, "to_use_sickle_ep6"}));
    Do(Use("to_use_sickle_ep6", "sickle_ep6"));
    Do(Use("to_use_rope_ep6", "rope_ep6"));
    // The barrel has not been moved yet, so the bundle is refused. It has to stay with the player,
    // because the same bundle is used again after the barrel is clicked.
    EXPECT_THAT(
        Do(Use("to_use_pack_of_dry_grass_ep6", "pack_of_dry_grass_ep6")),
        ElementsAre("help line game text 3854 on distillery", "drop held item to toolbar on distillery"));
    // Mending the roof depends on barrel_ep6_moved, and this click is what sets it. Without it the
    // next use would be refused with text 3854 again and the jug's zone would stay off.
    Do(Click("barrel_ep6_zone"));
    Do(Use("to_use_pack_of_dry_grass_ep6", "pack_of_dry_grass_ep6"));
    // Proof that the second try went through: of the steps so far, mending the roof is the one
    // known to open the jug's zone. The zone lies in distillery_inside although the test never
    // leaves the distillery.
    EXPECT_TRUE(player->WasZoneEnabled(Ember::ObjectRef{distillery_inside, "use_juice_jug_ep6"}));
    Do(Use("use_wine_jug_ep6", "wine_jug_ep6"));
    Do(Use("use_lever_for_press_ep6", "lever_for_press_ep6"));
    Do(Click("use_press_with_lever"));
    // Sets bellows_ep6_used, one of the two flags the juice jug asks for. It comes before the
    // pipes on purpose, so that the next check meets the state with the bellows done and the pipes
    // missing.
    Do(Use("use_bellows_ep6", "bellows_ep6"));
    // Text 4105 and not 4106, because the pipes are checked first and are still missing; the
    // finished bellows make no difference yet. The jug is kept for the last try.
    EXPECT_THAT(Do(Use("use_juice_jug_ep6", "juice_jug_ep6")), Contains("help text 4105 on distillery"));
    // Used on the same zone as the jug, where the item decides the reaction. It shows the pipes
    // and goes to the minigame but does not set pipes_ep6_on_right_place, so the flag has to be
    // set by hand before the jug is tried again.
    Do(Use("use_juice_jug_ep6", "refrigerant_ep6"));
    // The distillery minigame's board sets the pipes when it is made.
    player->SetFlag("pipes_ep6_on_right_place", "yes");
    // The same zone and item as the refused try, now with both flags set, so the difference in the
    // log comes from the pipes' flag alone.
    EXPECT_THAT(Do(Use("use_juice_jug_ep6", "juice_jug_ep6")),
                Contains("go to cut_scene_after_distillery after 5 on distillery"));
    // The jug goes only on the successful use; had the refusal removed it, there would have been
    // nothing left to pour here.
    EXPECT_FALSE(player->HasItem("juice_jug_ep6"));
    // The way onward lies in a third level, the vineyard, and opens with the jug itself rather
    // than with the cut scene, which is still 5 s away.
    EXPECT_TRUE(player->WasZoneEnabled(Ember::ObjectRef{vineyard, "to_waterfall"}));
}

} // namespace episode6_use_test
