// Episode 6, an item used on a zone that takes it: the burning roof pulled down and put out, the
// dry grass cut and bundled to mend the roof once the barrel stands moved, the wine jug, the
// bellows, the press lever and the juice jug inside the distillery, the tree felled and the way
// to the waterfall freed, the candle lit at the stove, and the six symbols of the hiding place.
// Rows in the order they are tested; the symbol reaction above them.
#include "story/Episode6Levels.h"
#include "story/EpisodeTables.h"

namespace Ember {

using namespace story;
using namespace ep6;

namespace {

const char* const kSymbolCounter = "symbols_ep6_on_right_places";
// The bellows' fire in the stove starts 3.5 seconds after they are used and fades in for about a
// second.
constexpr float kFireUpSeconds = 4.5f;
// The spear's thrust and the trunk's shudder under it are over a little more than a second after
// the spear is used.
constexpr float kSpearDrivenInSeconds = 1.2f;
// The still's words once its coil is fitted.
const char* const kStillReady = "still_ready_text_ep6";

// The items that a symbol of the hiding place takes, in the order they are tested.
const std::pair<const char*, const char*> kSymbolItems[] = {
    {"flower_ep6", "symbol_flower"}, {"candle_burning_ep6", "symbol_fire"}, {"rump_ep6", "symbol_water"},
    {"feather_ep6", "symbol_feather"}, {"shell_ep6", "symbol_shell"},      {"fish_ep6", "symbol_fish"},
};

// The held item sets its symbol, which shrinks from six times its size while it fades in, with
// a burst at its place. Every use counts, also of an item that chooses no symbol; the sixth
// opens the triangles minigame.
std::vector<StoryAction> SymbolReaction() {
    std::vector<StoryAction> choices;
    for (const auto& [item, symbol] : kSymbolItems)
        choices.push_back(When({HeldItemIs({item})},
                               {RemoveItem(item), EnableObject(hidding_place, symbol, true, true, 0, 3),
                                Object(symbol, {obj::SetScale(6), obj::SetAlpha(0), obj::FadeIn(3.5f, 0, true),
                                                obj::ScaleTo(1, 1, 0.05f, 0),
                                                obj::StartParticles("hiden_place_activete", false)})}));
    return {FirstOf(choices), IncrementFlag(kSymbolCounter),
            When({FlagIs(kSymbolCounter, "6")}, {DisableZone(hidding_place, "to_use_symbols_ep6"),
                                                 ChangeLevel(triangles_minigame, 2.5f), BlockInput(4)})};
}

std::vector<StoryAction> GaffReaction() {
    std::vector<StoryAction> steps = {RemoveItem("gaff_ep6"), DisableZone(distillery, "to_use_gaff_ep6"),
                                      EnableZone(distillery, "to_use_sacking_ep6", 0),
                                      DisableObject(distillery_inside, "smoke_inside", false, false, 0, true, 0)};
    for (const char* grove : {"fire_in_bowls_small", "smoke_roof", "satir_left_leg", "satir_right_leg",
                              "satir_right_hand", "satir_left_hand", "satir_body", "satir_shadow", "satir_head_talk"})
        steps.push_back(DisableObject(eucalyptus_grove, grove, false, false, 0, true, 0));
    // The satyr has gone to his house: his zone in the grove goes with him.
    steps.push_back(DisableZone(eucalyptus_grove, "to_satyr_ep6"));
    // The roof lies on the ground for later visits only when this board let it fall.
    return Joined(steps,
                  {PlayObjectCellsOnce("use_gaff", true),
                   When({ObjectExists("roof_burning")},
                        {Object("roof_burning",
                                {obj::SetAnimation("data/animations/ep_6/distillery/roof_burning_falling.anm", false,
                                                   true)}),
                         SetFlag("burning_roof_ep6_on_ground", "yes")}),
                   Object("roof_fire",
                          {obj::SetAnimation("data/animations/ep_6/distillery/roof_fire_falling.anm", false, true)})});
}

std::vector<StoryAction> RoofMended() {
    std::vector<StoryAction> steps = {SetFlag("roof_ep6_was_repaired", "yes"), RemoveItem("pack_of_dry_grass_ep6"),
                                      EnableObject(distillery, "roof", true, true, 0, 3),
                                      DisableZone(distillery, "to_use_pack_of_dry_grass_ep6")};
    for (const char* inside : {"use_wine_jug_ep6", "use_bellows_ep6", "use_lever_for_press_ep6", "use_juice_jug_ep6"})
        steps.push_back(EnableZone(distillery_inside, inside, 0));
    return Joined(steps, {DisableZone(distillery_inside, "distillery_text_ep6"),
                          DisableZone(distillery_inside, "press_text_ep6"),
                          ChangeLevel(cut_scene_after_repair_roof, 2.5f), BlockInput(3.5f), CompleteTask(3761),
                          EraseHint("use_pack_of_dry_grass_ep6", true),
                          PlaySound("sounds/ep_6/distillery/use_pack_of_dry_grass_ep6", false, 100, false)});
}

// The jug waits for the pipes of the distillery minigame, then for the bellows; the
// refrigerant starts that minigame whatever the flags.
std::vector<StoryAction> JuiceJugReaction() {
    return {FirstOf({
        // The coil stands fitted to the still from here on, and the still asks for it no more.
        When({HeldItemIs({"refrigerant_ep6"})},
             {RemoveItem("refrigerant_ep6"), EnableObject(distillery_inside, "pipes", false, true, 0, 3),
              EnableZone(distillery_inside, kStillReady, 0), ChangeLevel(distillery_mini_game, 0)}),
        When({HeldItemIs({"juice_jug_ep6"}), FlagIsNot("pipes_ep6_on_right_place", "yes")},
             {DropHeldItem(true), ShowHelpTextById(4105, 0)}),
        When({HeldItemIs({"juice_jug_ep6"}), FlagIsNot("bellows_ep6_used", "yes")},
             {DropHeldItem(true), ShowHelpTextById(4106, 0)}),
        When({HeldItemIs({"juice_jug_ep6"})},
             {EnableObject(distillery_inside, "vine_drops", false, true, 2.5f, 3),
              StartLevelSound("sounds/ep_6/distillery_inside/vines_drop", 2.5f),
              SetFlag("need_vines_drop_sound_ep6", "yes"), RemoveItem("juice_jug_ep6"),
              DisableZone(distillery_inside, "to_plan_increase_ep6"), DisableZone(distillery_inside, "use_juice_jug_ep6"),
              DisableZone(distillery_inside, kStillReady),
              EnableZone(vineyard, "to_waterfall", 0), DisableObject(vineyard, "secret_road", false, false, 0, true, 0),
              CompleteTask(3762), BlockInput(10), ChangeLevel(cut_scene_after_distillery, 5),
              PlayObjectCellsOnce("use_juice_jug_ep6", true),
              PlaySoundDelayed("sounds/ep_4/palace_inside/to_use_jug_wine_ep4", 1),
              Object("use_juice_jug_wine_pouring", {obj::Show(), obj::SetCellLoop(false), obj::SetUpdateDelay(0.7f),
                                                    obj::HideWhenAnimationEnds()})}),
    })};
}

} // namespace

StoryBlock Episode6UseBlock() {
    return {
        "ep_6",
        {
            // Distillery.
            Row({"to_use_gaff_ep6"}, GaffReaction()),
            Row({"to_use_sacking_ep6"},
                {RemoveItem("sacking_ep6"), SetFlag("fire_not_burning_ep6", "yes"),
                 DisableZone(distillery, "to_use_sacking_ep6"),
                 EnableZone(distillery, "to_use_pack_of_dry_grass_ep6", 0), EnableZone(distillery, "to_vineyard", 0),
                 DisableZone(distillery, "to_vineyard_dummy"),
                 DisableObject(distillery, "roof_burning", false, false, 0, false, 0),
                 DisableObject(distillery, "roof_fire", true, false, 0, true, 0),
                 DisableZone(eucalyptus_grove, "to_dry_glass_text"),
                 EnableZone(eucalyptus_grove, "to_use_sickle_ep6", 0), CompleteTask(3760),
                 ChangeLevel(cut_scene_after_extinguish, 4), BlockInput(5),
                 StopLevelSound("sounds/ep_6/distillery/fire"),
                 Object("use_sacking_ep6", {obj::Show(), obj::SetAlpha(0), obj::FadeIn(3.5f, 0, true)})}),
            // Eucalyptus grove.
            Row({"to_use_sickle_ep6"},
                {RemoveItem("sickle_ep6"), DisableObject(eucalyptus_grove, "dry_grass", true, false, 4, true, 0),
                 EnableObject(eucalyptus_grove, "dry_grass_on_ground", true, true, 4, 3),
                 DisableZone(eucalyptus_grove, "to_use_sickle_ep6"), EnableZone(eucalyptus_grove, "to_use_rope_ep6", 0),
                 PlayObjectCellsOnce("use_sickle", true)}),
            Row({"to_use_rope_ep6"},
                {RemoveItem("rope_ep6"), DisableObject(eucalyptus_grove, "dry_grass_on_ground", true, false, 0, true, 0),
                 EnableObject(eucalyptus_grove, "pack_of_dry_grass_ep6", true, true, 0, 3),
                 DisableZone(eucalyptus_grove, "to_use_rope_ep6"),
                 AddOnGroundItem(eucalyptus_grove, "pack_of_dry_grass_ep6")}),
            // The roof is mended only while the barrel stands moved.
            Row({"to_use_pack_of_dry_grass_ep6"},
                {FirstOf({When({FlagIsNot("barrel_ep6_moved", "yes")}, {ShowHelpText(3854, 0), DropHeldItem(true)}),
                          Otherwise(RoofMended())})}),
            // Inside the distillery.
            Row({"use_wine_jug_ep6"},
                {RemoveItem("wine_jug_ep6"), DisableZone(distillery_inside, "use_wine_jug_ep6"),
                 EnableObject(distillery_inside, "juice_jug_ep6", true, true, 0, 3),
                 SetFlag("juice_jug_ep6_on_right_place", "yes")}),
            Row({"use_bellows_ep6"},
                {RemoveItem("bellows_ep6"), DisableZone(distillery_inside, "use_bellows_ep6"),
                 // The stove is said to burn brightly once its fire has come up, not while the embers glow.
                 EnableZone(distillery_inside, "use_candle_ep6", kFireUpSeconds),
                 EnableObject(distillery_inside, "stove_light", true, true, 3.5f, 3),
                 EnableObject(distillery_inside, "hearth", true, true, 3.5f, 3), SetFlag("bellows_ep6_used", "yes"),
                 PlayObjectCellsOnce("use_bellows", true),
                 StartLevelSound("sounds/ep_6/distillery_inside/roof_fire", 3)}),
            Row({"use_lever_for_press_ep6"},
                {RemoveItem("lever_for_press_ep6"), DisableZone(distillery_inside, "use_lever_for_press_ep6"),
                 EnableObject(distillery_inside, "press_with_lever", true, true, 0, 3),
                 EnableZone(distillery_inside, "use_press_with_lever", 0)}),
            Row({"use_juice_jug_ep6"}, JuiceJugReaction()),
            // The barrel's close-up.
            Row({"use_head_of_axe_ep6"},
                {RemoveItem("head_of_axe_ep6"), EnableObject(barrel_close_up, "ax_ep6", false, true, 0, 3),
                 DisableObject(barrel_close_up, "axe_lever", false, false, 0, true, 0),
                 DisableZone(barrel_close_up, "use_head_of_axe_ep6")}),
            // Riverside.
            Row({"to_use_ax_ep6"},
                {RemoveItem("ax_ep6"), DisableZone(riverside, "to_use_ax_ep6"),
                 EnableZone(riverside, "to_use_spear_ep6", 0),
                 DisableObject(riverside, "tree", true, false, 3.5f, true, 0),
                 EnableObject(riverside, "tree_cut", true, true, 3.5f, 3), PlayObjectCellsOnce("use_axe", true)}),
            Row({"to_use_spear_ep6"},
                {RemoveItem("spear_ep6"), DisableZone(riverside, "to_use_spear_ep6"),
                 DisableZone(riverside, "log_text_ep6"), DisableZone(waterfall, "to_talk_with_god_2"),
                 DisableObject(riverside, "tree_cut", false, false, 0, false, 0), CompleteTask(3763),
                 SetFlag("need_disable_waterfall_ep_6", "yes"), PlayObjectCellsOnce("use_spear", true),
                 // The trunk shudders as the spear is driven in beside it and then lies still, held:
                 // the held trunk shows once the thrust is over, and in place of the loose one, which
                 // goes once the held one is in, as on every later visit.
                 Object("tree_cut",
                        {obj::SetAnimation("data/animations/ep_6/riverside/tree_cut.anm", false, true),
                         obj::FadeOut(3.0f, kSpearDrivenInSeconds + 0.5f, false)}),
                 EnableObject(riverside, "tree_fixed", true, true, kSpearDrivenInSeconds, 3)}),
            // The candle lit at the stove flies from the mouse to its toolbar slot.
            Row({"use_candle_ep6"},
                {RemoveItem("candle_ep6"), DisableZone(distillery_inside, "use_candle_ep6"),
                 FlyImageToToolbarFromMouse("images/ep_6/distillery_inside/candle_burning_ep6", 0, true, true)}),
            // Hiding place.
            Row({"to_use_symbols_ep6"}, SymbolReaction()),
        }};
}

} // namespace Ember
