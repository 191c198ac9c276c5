// Episode 6, a click on a zone without an item it takes: the wine press, the barrel that moves
// back and forth, the talks with the water god and the frog at the waterfall; and the set-up of
// the distillery (the burnt roof and the fire, stove and vine sounds), the two vineyard scenes,
// the waterfall and the hiding place when they are entered. Rows in the order they are tested.
#include "story/Episode6Levels.h"
#include "story/EpisodeTables.h"

namespace Ember {

using namespace story;
using namespace ep6;

namespace {

const char* const kRoofFire = "sounds/ep_6/distillery_inside/roof_fire";

// The barrel's centre stands at (209, 582), where the level draws it, or, rolled onto the flat stone
// before the door under the roof, at (265, 490); each place has its way inside.
std::vector<StoryAction> BarrelToggle() {
    return {FirstOf({
        When({FlagIsNot("barrel_ep6_moved", "yes")},
             {MoveObject(distillery, "barrel", 265, 490, true, true, 1.5f, 0), SetFlag("barrel_ep6_moved", "yes"),
              DisableZone(distillery, "to_distillery_inside"),
              EnableZone(distillery, "to_distillery_inside_barrel", 0)}),
        Otherwise({MoveObject(distillery, "barrel", 209, 582, true, true, 1.5f, 0), SetFlag("barrel_ep6_moved", ""),
                   EnableZone(distillery, "to_distillery_inside", 0),
                   DisableZone(distillery, "to_distillery_inside_barrel")}),
    })};
}

// The frog croaks only from its resting pose.
std::vector<StoryAction> FrogReaction() {
    return {When({ObjectAnimationIs("frog", "frog_stay")},
                 {Object("frog", {obj::PlayAnimation("data/animations/ep_6/waterfall/frog_click.anm", false, true, true)}),
                  PlaySound("sounds/ep_6/waterfall/frog1", false, 100, false),
                  Object("frog_zob",
                         {obj::PlayAnimation("data/animations/ep_6/waterfall/frog_zob_click.anm", false, true, true)}),
                  Object("frog_lips", {obj::PlayAnimation("data/animations/ep_6/waterfall/frog_lips_click.anm", false,
                                                          true, true)})})};
}

// The roof lies where its fall ended.
StoryAction FallenRoof(const std::string& object, const std::string& fall) {
    return Object(object, {obj::SetAnimation(fall, false, true), obj::JumpToEnd()});
}

} // namespace

StoryBlock Episode6ClickBlock() {
    return {
        "ep_6",
        {
            // The press runs once the wine jug stands under it.
            Row({"use_press_with_lever"},
                {FirstOf({When({FlagIsNot("juice_jug_ep6_on_right_place", "yes")}, {ShowHelpTextById(4104, 0)}),
                          Otherwise({PlayObjectCellsOnce("vine_juice", false), ShowObject("vint_pressing", false, true),
                                     ShowObject("lever_pressing", false, true),
                                     // The lever comes down on the grapes and goes back up: once
                                     // the juice has run the press stands as a later visit finds it.
                                     Object("press_with_lever",
                                            {obj::SetAlpha(0), obj::FadeIn(6.0f, 1.0f, true)}),
                                     Object("lever_pressing", {obj::HideWhenAnimationEnds()}),
                                     Object("vint_pressing", {obj::HideWhenAnimationEnds()}),
                                     Object("vine_juice", {obj::HideOnCellsEnd("lever_pressing"),
                                                           obj::HideOnCellsEnd("vint_pressing")}),
                                     AddOnGroundItem(distillery_inside, "juice_jug_ep6"),
                                     DisableZone(distillery_inside, "use_press_with_lever"),
                                     EraseHint("use_press_with_lever_ep6", true),
                                     PlaySound("sounds/ep_6/distillery_inside/use_press_with_lever", false, 100,
                                               false)})})}),
            Row({"barrel_ep6_zone"}, BarrelToggle()),
            // Waterfall.
            Row({"to_talk_with_god"},
                {DisableZone(waterfall, "to_talk_with_god"), EnableZone(waterfall, "to_talk_with_god_2", 0),
                 EnableObject(waterfall, "god", true, true, 0, 3), EnableZone(riverside, "to_use_ax_ep6", 0),
                 CompleteTask(3765), AddTask(3763, -1), TaskNoticeDelay(10), ShowHelpTextById(4553, 0),
                 ShowHelpTextById(4554, 8), Call("TalkGod", 3), EraseHint("click_on_water_god_ep6", true),
                 BlockInput(13)}),
            Row({"to_talk_with_god_2"}, {Call("TalkGod", 1)}),
            Row({"to_frog"}, FrogReaction()),
        }};
}

StoryBlock Episode6EntryBlock() {
    std::vector<StoryAction> waterfallOpens = {SetFlag("need_disable_waterfall_ep_6", "")};
    for (const char* curtain : {"hiding_place_water", "hiding_place_water_1", "god"})
        waterfallOpens.push_back(DisableObject(waterfall, curtain, true, false, 4, true, 0));
    waterfallOpens =
        Joined(waterfallOpens,
               {EnableZone(waterfall, "to_hidding_place", 0), EnableZone(vineyard, "to_vineyard_candle", 0),
                EnableZone(distillery_inside, "to_distillery_ho_fish", 0),
                EnableObject(vineyard, "shrine_glow", true, true, 0, 3),
                EnableObject(distillery_inside, "fish_baskets_glow", true, true, 0, 3), Call("TalkGod", 1),
                ShowHelpTextById(4552, 0), BlockInput(5), EraseHint("move_to_water_good_ep6", true)});
    return {
        "ep_6",
        {
            // Each condition is tested whatever the one before did; the board's level sounds keep
            // a sound already playing from starting a second time.
            Row({distillery},
                {When({FlagIs("burning_roof_ep6_on_ground", "yes")},
                      {FallenRoof("roof_burning", "data/animations/ep_6/distillery/roof_burning_falling.anm"),
                       FallenRoof("roof_fire", "data/animations/ep_6/distillery/roof_fire_falling.anm")}),
                 When({FlagIsNot("fire_not_burning_ep6", "yes")},
                      {StartLevelSound("sounds/ep_6/distillery/fire", 0)})}),
            Row({distillery_inside},
                {When({FlagIsNot("fire_not_burning_ep6", "yes")}, {StartLevelSound(kRoofFire, 0)}),
                 When({FlagIs("bellows_ep6_used", "yes")}, {StartLevelSound(kRoofFire, 0)}),
                 When({FlagIs("need_vines_drop_sound_ep6", "yes")},
                      {StartLevelSound("sounds/ep_6/distillery_inside/vines_drop", 0)})}),
            Row({vineyard_hidden_candle, vineyard_hidden_sickle}, {Object("sparrow", {obj::SetCellStartDelay(15)})}),
            Row({waterfall}, {When({FlagIs("need_disable_waterfall_ep_6", "yes")}, waterfallOpens)}),
            Row({hidding_place},
                {FirstOf({When({FlagIs("need_open_hidden_doors_ep6", "yes")},
                               {SetFlag("need_open_hidden_doors_ep6", ""), Call("SetUpHidingPlaceSymbols")}),
                          When({FlagIs("need_open_doors_hidden_place_ep6", "yes")},
                               {Call("AnimateHidingPlaceDoors")})})}),
        }};
}

} // namespace Ember
