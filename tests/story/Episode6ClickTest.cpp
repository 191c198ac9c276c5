// Episode 6, zone clicks and levels entered, on the recording world: the press before and after
// the wine jug, the barrel moved and back, the god's two talks, the distillery's entries over the
// flags of the roof, the fire, the bellows and the vines, the sparrow of both vineyard scenes, the
// waterfall opened once and the hiding place with each of its flags.
#include "story/Episode6Levels.h"
#include "tests/story/Episode1Support.h"

namespace episode6_click_test {

using namespace storytest;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Takes no items, since clicks and level entries are tested with none in hand. Board objects still
// matter: the sparrow's delay is logged on an object the case has to list, and the frog is listed
// without an animation to show that its presence alone is not enough for a reaction.
World Ep6(std::map<std::string, std::string> flags = {}, std::set<std::string> boardObjects = {}) {
    // The items and the close-up stay empty, and "ep_6" selects this episode's reactions.
    return World(std::move(flags), {}, {}, std::move(boardObjects), false, {}, "ep_6");
}

// Expected outside until fire_not_burning_ep6 is yes, whether or not the roof has fallen. It names
// the level instead of "ship" because the entered level is the board here.
const std::string kFire = "level sound sounds/ep_6/distillery/fire on distillery";
// Asked for once while the fire burns and once more when bellows_ep6_used is yes. Neither cause
// gives no line, one gives one line and both give two; the cases for the inside level go through
// all four combinations.
const std::string kRoofFire = "level sound sounds/ep_6/distillery_inside/roof_fire on distillery_inside";
// Comes after the roof fire's line when need_vines_drop_sound_ep6 is yes.
const std::string kVines = "level sound sounds/ep_6/distillery_inside/vines_drop on distillery_inside";
// For both objects the animation is set first and then sent to its end, since the jump needs an
// animation to act on. Without the jump, the roof would be seen falling again on entering after it
// is already down. When the fire still burns, its sound follows these lines.
const std::vector<std::string> kFallenRoof = {
    "roof_burning: SetAnimation(data/animations/ep_6/distillery/roof_burning_falling.anm, false, true) on "
    "distillery",
    "roof_burning: JumpToEnd on distillery",
    "roof_fire: SetAnimation(data/animations/ep_6/distillery/roof_fire_falling.anm, false, true) on "
    "distillery",
    "roof_fire: JumpToEnd on distillery"};
// The objects that the lines above act on. The case with the fire out and no roof flag lists them
// too, so its empty log is due to the flag and not to missing objects.
const std::set<std::string> kRoofs = {"roof_burning", "roof_fire"};

// Empty on purpose: it only gives these tests their own gtest suite name.
class Episode6ClickTest : public Episode1Test {};

// The matcher gets the log of the last click, so the case that moves the barrel back lists the
// second click's four lines and none of the first's.
TEST_F(Episode6ClickTest, ZoneClicks) {
    using Ember::ep6::distillery;
    // The press cases differ in juice_jug_ep6_on_right_place. With it set, lever and screw are
    // each told to hide in two ways, at the end of their own animation and at the end of the
    // juice's cells. The barrel's clicks switch one way inside on and the other off, so the two
    // zones are not left open together.
    Check({
        {"the press before the wine jug only shows text 4104",
         Ep6({}, {"vine_juice"}),
         {Click("use_press_with_lever")},
         ElementsAre("help text 4104 on ship")},
        {"after the jug the juice runs, the lever and screw go when it has run and the press stands again",
         Ep6({{"juice_jug_ep6_on_right_place", "yes"}},
             {"vine_juice", "press_with_lever", "lever_pressing", "vint_pressing"}),
         {Click("use_press_with_lever")},
         ElementsAre(
             "play cells vine_juice on ship", "show object vint_pressing at full alpha on ship",
             "show object lever_pressing at full alpha on ship", "press_with_lever: SetAlpha(0) on ship",
             "press_with_lever: FadeIn(6, 1, true) on ship", "lever_pressing: HideWhenAnimationEnds on ship",
             "vint_pressing: HideWhenAnimationEnds on ship",
             "vine_juice: HideOnCellsEnd(lever_pressing) on ship",
             "vine_juice: HideOnCellsEnd(vint_pressing) on ship",
             "on ground juice_jug_ep6 in distillery_inside",
             "zone off use_press_with_lever in distillery_inside", "erase hint use_press_with_lever_ep6",
             "sound sounds/ep_6/distillery_inside/use_press_with_lever")},
        {"the barrel moved",
         Ep6(),
         {Click("barrel_ep6_zone")},
         ElementsAre("move barrel in distillery to 265 490 animated 1.5", "set barrel_ep6_moved = yes",
                     "zone off to_distillery_inside in distillery",
                     "zone on to_distillery_inside_barrel in distillery")},
        {"and back: the ways swap and the flag is erased",
         Ep6(),
         {Click("barrel_ep6_zone"), Click("barrel_ep6_zone")},
         ElementsAre("move barrel in distillery to 209 582 animated 1.5",
                     "set barrel_ep6_moved = ", "zone on to_distillery_inside in distillery",
                     "zone off to_distillery_inside_barrel in distillery")},
        {"the first talk with the god",
         Ep6(),
         {Click("to_talk_with_god")},
         ElementsAre("zone off to_talk_with_god in waterfall", "zone on to_talk_with_god_2 in waterfall",
                     "fade in god in waterfall", "zone on to_use_ax_ep6 in riverside", "complete task 3765",
                     "add task 3763", "task notice delay 10 on ship", "help text 4553 on ship",
                     "help text 4554 after 8 on ship", "routine TalkGod", "erase hint click_on_water_god_ep6",
                     "block input 13 on ship")},
        {"the second zone only lets the god speak",
         Ep6(),
         {Click("to_talk_with_god_2")},
         ElementsAre("routine TalkGod")},
        {"a frog without an animation does not react", Ep6({}, {"frog"}), {Click("to_frog")}, IsEmpty()},
    });
    // Three clicks take the flag through yes, erased and yes again. The third shows that an erased
    // flag counts as not moved, and the checks read the player's final state, which the table's
    // logs do not cover.
    Given(Ep6());
    Do(Click("barrel_ep6_zone"));
    Do(Click("barrel_ep6_zone"));
    Do(Click("barrel_ep6_zone"));
    EXPECT_EQ(player->GetFlag("barrel_ep6_moved"), "yes");
    // The zone has to agree with the flag: with the barrel moved, the way in is the barrel's own
    // zone.
    EXPECT_TRUE(player->WasZoneEnabled(Ember::ObjectRef{distillery, "to_distillery_inside_barrel"}));
}

// Same table form as the clicks, with entering a level as the action. Flags stand for what the
// player did earlier, so a case can start late in the episode without playing up to it.
TEST_F(Episode6ClickTest, LevelsEntered) {
    using namespace Ember::ep6;
    // One-time flags are erased by the entry that uses them, so a second entry to the waterfall
    // logs nothing. In the hiding place need_open_hidden_doors_ep6 takes precedence: with both
    // flags set, the entry sets up the symbols and does not run AnimateHidingPlaceDoors. It erases
    // the first flag and leaves the second at yes, which is the state the next case starts from,
    // where the doors' routine is the whole log.
    Check({
        {"the distillery with the fire burning", Ep6(), {Enter(distillery)}, ElementsAre(kFire)},
        {"the roof fallen, the fire still burning: the roof lies and the fire sounds",
         Ep6({{"burning_roof_ep6_on_ground", "yes"}}, kRoofs),
         {Enter(distillery)},
         ::testing::ElementsAreArray(With(kFallenRoof, {kFire}))},
        {"the roof fallen and the fire out",
         Ep6({{"burning_roof_ep6_on_ground", "yes"}, {"fire_not_burning_ep6", "yes"}}, kRoofs),
         {Enter(distillery)},
         ::testing::ElementsAreArray(kFallenRoof)},
        {"the fire out without the roof flag",
         Ep6({{"fire_not_burning_ep6", "yes"}}, kRoofs),
         {Enter(distillery)},
         IsEmpty()},
        {"inside with the roof burning", Ep6(), {Enter(distillery_inside)}, ElementsAre(kRoofFire)},
        {"inside with the fire out",
         Ep6({{"fire_not_burning_ep6", "yes"}}),
         {Enter(distillery_inside)},
         IsEmpty()},
        {"inside with the stove lit after the fire: the same sound",
         Ep6({{"fire_not_burning_ep6", "yes"}, {"bellows_ep6_used", "yes"}}),
         {Enter(distillery_inside)},
         ElementsAre(kRoofFire)},
        // The board starts only one of the two; the board test shows it.
        {"the fire burning and the stove lit ask for the sound twice",
         Ep6({{"bellows_ep6_used", "yes"}}),
         {Enter(distillery_inside)},
         ElementsAre(kRoofFire, kRoofFire)},
        {"the vines drop again once the distillery ran",
         Ep6({{"fire_not_burning_ep6", "yes"},
              {"bellows_ep6_used", "yes"},
              {"need_vines_drop_sound_ep6", "yes"}}),
         {Enter(distillery_inside)},
         ElementsAre(kRoofFire, kVines)},
        {"the sparrow of the candle scene waits 15 s",
         Ep6({}, {"sparrow"}),
         {Enter(vineyard_hidden_candle)},
         ElementsAre("sparrow: SetCellStartDelay(15) on " + vineyard_hidden_candle)},
        {"and of the sickle scene",
         Ep6({}, {"sparrow"}),
         {Enter(vineyard_hidden_sickle)},
         ElementsAre("sparrow: SetCellStartDelay(15) on " + vineyard_hidden_sickle)},
        {"the waterfall after the spear opens the hiding place",
         Ep6({{"need_disable_waterfall_ep_6", "yes"}}),
         {Enter(waterfall)},
         ElementsAre("set need_disable_waterfall_ep_6 = ", "fade out hiding_place_water in waterfall after 4",
                     "fade out hiding_place_water_1 in waterfall after 4",
                     "fade out god in waterfall after 4", "zone on to_hidding_place in waterfall",
                     "zone on to_vineyard_candle in vineyard",
                     "zone on to_distillery_ho_fish in distillery_inside", "fade in shrine_glow in vineyard",
                     "fade in fish_baskets_glow in distillery_inside", "routine TalkGod",
                     "help text 4552 on waterfall", "block input 5 on waterfall",
                     "erase hint move_to_water_good_ep6")},
        {"only once",
         Ep6({{"need_disable_waterfall_ep_6", "yes"}}),
         {Enter(waterfall), Enter(waterfall)},
         IsEmpty()},
        {"the hiding place after the triangles sets up its symbols",
         Ep6({{"need_open_hidden_doors_ep6", "yes"}, {"need_open_doors_hidden_place_ep6", "yes"}}),
         {Enter(hidding_place)},
         AllOf(Contains("set need_open_hidden_doors_ep6 = "), Contains("routine SetUpHidingPlaceSymbols"),
               Contains("set need_open_doors_hidden_place_ep6 = yes"),
               Contains("hide symbol_fish_grey in hidding_place"),
               Not(Contains("routine AnimateHidingPlaceDoors")))},
        {"later entries stand its doors open",
         Ep6({{"need_open_doors_hidden_place_ep6", "yes"}}),
         {Enter(hidding_place)},
         ElementsAre("routine AnimateHidingPlaceDoors")},
        {"before either flag nothing", Ep6(), {Enter(hidding_place)}, IsEmpty()},
    });
}

} // namespace episode6_click_test
