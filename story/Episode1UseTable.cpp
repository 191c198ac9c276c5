// Episode 1, an item used on a zone that takes it: the fire and the brew in the camp, the chest,
// the luggage and the amphora on the ship, the carpenter's tools, and the boxes on Agamemnon's
// ship. Rows in the order they are tested; the shared reactions below them by their names.
#include "story/Episode1Levels.h"
#include "story/EpisodeTables.h"

namespace Ember {

using namespace story;
using namespace ep1;

namespace {

// Once fire and vat are in place, the fireplace zone gives way to the vat's.
StoryAction FireplaceCheck() {
    // Firewood is not tested because it is implied: the flint branch sets its flag only when the
    // firewood flag is already "yes". The check ends the wood, vat and flint branches, after their
    // SetFlag, so the order of vat and fire is free. With wood, flint, vat, the check fails after
    // the flint and passes after the vat; with vat, wood, flint, it passes after the flint. Once
    // it passes, use_fireplace is disabled and the swap is not repeated.
    return When({FlagIs("flint_ep1_on_right_place", "yes"), FlagIs("copper_vat_ep1_on_right_place", "yes")},
                {DisableZone(greeks_camp, "use_fireplace"), EnableZone(greeks_camp, "use_copper_vat_on_fire", 0)});
}

// Both ingredients in the vat lead to the talk with Athena.
StoryAction VatCheck() {
    // Herbs and incense may come in either order: each branch sets its own flag before this check,
    // so the first ingredient fails it and the second passes. The zone to disable is given with
    // its level, greeks_camp, so that step does not lean on which level is current after
    // ChangeLevel.
    return When({FlagIs("herbs_in_vat_ep1", "yes"), FlagIs("incense_in_vat_ep1", "yes")},
                {ChangeLevel(dialog_with_athena, 5), DisableZone(greeks_camp, "use_copper_vat_on_fire"),
                 CompleteTask(3708)});
}

// The filled bottle flies from the close-up to the toolbar in its last pose.
StoryAction BottleFlight() {
    // The steps depend on their order. The to_water_in_amfora row has just played this same object
    // as its use animation, so the last frame is set first for the flight to start from the filled
    // pose, and frame 0 is put back only after the flight step. The item taken from the player
    // there is vine_bottle_ep1, a different name from the bottle that flies in.
    return closeup::Object("vine_bottle_with_water_ep1",
                           {obj::AnimationFrame(ObjectStep::kLastFrame), obj::FlyImageToToolbar(3, false, true),
                            obj::AnimationFrame(0)});
}

// The places of the four tools blink and show their outlines.
StoryAction ToolOutlines() {
    // Runs in the ring branch of to_woodworker_show_roll, after that branch has enabled the four
    // places in building_yard. Keep it below those calls, since it works on the same objects by
    // name.
    std::vector<StoryAction> steps;
    // One step per place, each with the same blink and outline animation. A place added here also
    // needs its EnableObject and EnableZone in the ring branch, its zone in the row of places and
    // a branch in PlaceTools.
    for (const char* place : {"hammer_place", "ax_place", "saw_place", "plane_place"})
        steps.push_back(Object(
            place, {obj::Blink(0, 5),
                    obj::PlayAnimation("data/animations/ep_1/building_yard/instruments_contours.anm", false, true,
                                       false)}));
    // Joining the four steps into one action lets the ring branch list them as a single entry
    // between its EnableZone and AddTask calls. The vector is moved from and must not be used
    // afterwards.
    return Steps(std::move(steps));
}

// A tool given to the carpenter goes to its place.
std::vector<StoryAction> PlaceTools() {
    // The branches look only at the held item, never at the zone, so the saw used on use_ax_place
    // still runs PlaceToolSaw. Their order does not matter, as each tests a different item. There
    // is no Otherwise, so for another item no branch matches. Each call builds a new list, which
    // its caller may take apart.
    return {When({HeldItemIs({"ax"})}, {Call("PlaceToolAx")}), When({HeldItemIs({"saw"})}, {Call("PlaceToolSaw")}),
            When({HeldItemIs({"plane"})}, {Call("PlaceToolPlane")}),
            When({HeldItemIs({"hammer"})}, {Call("PlaceToolHammer")})};
}

// The nails given to the carpenter, the fifth of his five things when the tools are all in place;
// or a tool.
std::vector<StoryAction> NailsOrTool() {
    // The counter must go up before FirstOf reads it. If tools_ep1_on_right_place stands at "4",
    // the nails make it "5" and SetUpBuildHorse is called; if it stands at "2" it becomes "3" and
    // text 614 is shown instead. Task 3710 is completed either way, since it concerns the nails
    // alone. The waiting zone is changed in both cases too: to_woodworker_wait_instruments takes
    // over, and its row accepts tools but no nails.
    std::vector<StoryAction> alternatives = {When(
        {HeldItemIs({"box_nail_ep1"})},
        {RemoveItem("box_nail_ep1"), IncrementFlag("tools_ep1_on_right_place"), SetFlag("woodwarker_have_nails", "yes"),
         DisableZone(building_yard, "to_woodworker_wait_nails"),
         EnableZone(building_yard, "to_woodworker_wait_instruments", 0),
         FirstOf({When({FlagIs("tools_ep1_on_right_place", "5")}, {Call("SetUpBuildHorse"), CompleteTask(3710)}),
                  Otherwise({ShowHelpTextById(614, 0), CompleteTask(3710)})})})};
    // The list returned by PlaceTools lives until the loop ends and belongs to nobody else, so its
    // branches can be moved out rather than copied. The reference is non-const for that reason.
    for (StoryAction& tool : PlaceTools())
        alternatives.push_back(std::move(tool));
    // Five alternatives for one FirstOf: the nails, then ax, saw, plane and hammer. At most one
    // matches the held item, so tools can be handed over while the carpenter still waits for his
    // nails.
    return alternatives;
}

// The chisel on a lid of the close-up, then the lid opens once and hides.
StoryAction LidOpening(const std::string& tool, const std::string& lid) {
    // The lid's name serves twice, as the close-up object and as part of the animation's path:
    // "lid_2" plays the file ending in "boxes_increase_dialog/lid_2_opening.anm". Renaming a lid
    // therefore means renaming its file as well, and a mismatch is not caught when compiling. The
    // calling row has already disabled the lid in the level; this only drives the pictures in the
    // open close-up.
    return Steps({closeup::PlayUseObject(tool),
                  closeup::SetObjectAnimation(
                      lid, "data/animations/ep_1/agamemnon_ship/boxes_increase_dialog/" + lid + "_opening.anm", false,
                      true)});
}

// The chisel goes with the third box opened.
StoryAction ChiselCheck() {
    // Must come after IncrementFlag in the row, or the third lid would be read as the second. The
    // lids may be opened in any order: 3, 1, 2 counts 1, 2, 3 and the chisel goes at the last.
    // Each row disables its own lid's zone, so a lid is not counted twice. The counter is then
    // emptied.
    return When({FlagIs("boxes_ep1_opened_count", "3")},
                {RemoveItem("chisel_ep1"), SetFlag("boxes_ep1_opened_count", "")});
}

} // namespace

// Branch order matters in use_fireplace: flint with the firewood in place is tested before flint
// alone, because the plain test would match both and the fire would never be lit. Flint without
// wood is dropped from the hand, not removed, so it can be tried again after text 401. Putting out
// the fire with the bottle takes two steps: StopLevelSound ends the sound now, and emptying
// need_fire_sound_ep_1 keeps the entry row from starting it at the next visit.
StoryBlock Episode1UseBlock() {
    // Several rows form chains in which each disables its zone and enables the next, so a zone
    // name must match in both places. In the luggage close-up, to_use_key_ep1 enables
    // to_use_oiler_ep1, which enables to_use_key_after_oiler_ep1, and that one is answered by the
    // click block. The rows for a single item do not test what is held; they count on the zone
    // accepting only that item. Showing the roll to the carpenter can be repeated, so task 3704 is
    // added only while it is not active, whereas the ring's branch closes its zone and runs once.
    return {
        "ep_1",
        {
            // Camp.
            Row({"use_fireplace"},
                {FirstOf({
                    When({HeldItemIs({"firewood"})},
                         {EraseHint("use_firewood_ep1", true), RemoveItem("firewood"),
                          EnableObject(greeks_camp, "woods_on_fireplace", true, true, 0, 3),
                          SetFlag("firewood_ep1_on_right_place", "yes"), FireplaceCheck()}),
                    When({HeldItemIs({"copper_vat"})},
                         {RemoveItem("copper_vat"), EnableObject(greeks_camp, "copper_vat_on_fire", true, true, 0, 3),
                          SetFlag("copper_vat_ep1_on_right_place", "yes"), CompleteTask(3707),
                          EraseHint("use_copper_vat_ep1", true), FireplaceCheck()}),
                    When({HeldItemIs({"flint"}), FlagIs("firewood_ep1_on_right_place", "yes")},
                         {RemoveItem("flint"), EnableObject(greeks_camp, "fireplace_fire", true, true, 3.5f, 3),
                          SetFlag("need_fire_sound_ep_1", "yes"),
                          StartLevelSound("sounds/ep_1/greeks_camp/fire_fireplace", 3.5f),
                          SetFlag("flint_ep1_on_right_place", "yes"), PlayObjectCellsOnce("flint_kremen", true),
                          ShowObject("flint_kresalo", true, false), ShowObject("flint_trut", true, false),
                          ShowObject("sparks_to_fire", true, true), CompleteTask(3706),
                          EraseHint("use_flint_ep1", true),
                          PlaySoundDelayed("sounds/ep_1/greeks_camp/use_flint", 1.5f), FireplaceCheck()}),
                    When({HeldItemIs({"flint"})}, {DropHeldItem(true), ShowHelpText(401, 0), FireplaceCheck()}),
                    Otherwise({FireplaceCheck()}),
                })}),
            Row({"use_copper_vat_on_fire"},
                {FirstOf({
                    When({HeldItemIs({"herbs"})},
                         {SetFlag("herbs_in_vat_ep1", "yes"), RemoveItem("herbs"),
                          PlayObjectCellsOnce("use_herbs", true), ShowObject("use_herbs_pt", false, true),
                          Object("use_herbs_pt", {obj::FadeOut(3.0f, 2.0f, true)}),
                          EraseHint("use_herbs_ep1", true), VatCheck()}),
                    When({HeldItemIs({"incense"})},
                         {PlayObjectCellsOnce("use_incense_1", true),
                          Object("use_incense_2", {obj::Show(), obj::SetLooped(false), obj::HideWhenAnimationEnds()}),
                          Object("water_from_two_bottles", {obj::Show(), obj::SetCellLoop(false),
                                                            obj::SetAppearDelay(0.75f), obj::HideWhenAnimationEnds()}),
                          RemoveItem("incense"), SetFlag("incense_in_vat_ep1", "yes"), VatCheck()}),
                    Otherwise({VatCheck()}),
                })}),
            Row({"use_vine_bottle_with_water_ep1"},
                {RemoveItem("vine_bottle_with_water_ep1"), DisableZone(greeks_camp, "use_vine_bottle_with_water_ep1"),
                 AddOnGroundItem(greeks_camp, "athena_roll_part_5"), SetFlag("need_fire_sound_ep_1", ""),
                 StopLevelSound("sounds/ep_1/greeks_camp/fire_fireplace"),
                 DisableObject(greeks_camp, "fireplace_fire", true, false, 3.5f, true, 0),
                 PlayObjectCellsOnce("use_bottle", true), ShowObject("wine_on_fire", false, true),
                 Object("wine_on_fire", {obj::FadeOut(3.0f, 3.5f, true)}),
                 Object("water_from_bottle", {obj::Show(), obj::SetCellLoop(false), obj::SetAppearDelay(1.3f),
                                              obj::HideWhenAnimationEnds()})}),
            Row({"to_use_ax_on_woods"},
                {DisableObject(canopy_increase_dialog, "woods", true, true, 3.5f, true, 0),
                 DisableZone(canopy_increase_dialog, "to_use_ax_on_woods"),
                 EnableObject(canopy_increase_dialog, "firewood", true, true, 3.5f, 3), DropHeldItem(false),
                 EraseHint("use_ax_on_woods_ep1", true), closeup::PlayUseObject("use_axe"),
                 // Pictures only: the camp's woodpile under the canopy is split as the close-up's logs.
                 DisableObject(greeks_camp, "woodpile", true, false, 3.5f, true, 0),
                 EnableObject(greeks_camp, "woodpile_split", true, true, 3.5f, 3)}),

            // Ship.
            Row({"to_use_puzzle_part_ep1"},
                {RemoveItem("puzzle_part_ep1"), EnableObject(chest_increase_dialog, "chip_11", true, true, 0, 3),
                 DisableZone(chest_increase_dialog, "to_use_puzzle_part_ep1"),
                 SetFlag("ship_chest_minigame_enabled", "yes"),
                 // The hint does not depend on the close-up: only the countdown goes without it.
                 Steps({closeup::StartSkipCountdown()}), ShowHelpText(311, 0)}),
            Row({"to_use_key_ep1"},
                {RemoveItem("key_ep1"), DisableZone(to_luggage_increase_dialog, "to_use_key_ep1"),
                 EnableZone(to_luggage_increase_dialog, "to_use_oiler_ep1", 0),
                 EnableObject(to_luggage_increase_dialog, "key", true, true, 0, 3)}),
            Row({"to_use_oiler_ep1"},
                {RemoveItem("oiler_ep1"), DisableZone(to_luggage_increase_dialog, "to_use_oiler_ep1"),
                 EnableZone(to_luggage_increase_dialog, "to_use_key_after_oiler_ep1", 0),
                 closeup::PlayUseObject("oiler"),
                 closeup::Object("oil", {obj::Show(), obj::SetCellLoop(false), obj::HideWhenAnimationEnds(),
                                         obj::SetUpdateDelay(1)})}),
            Row({"to_water_in_amfora"},
                {DisableZone(amfora_increase_dialog, "to_water_in_amfora"), RemoveItem("vine_bottle_ep1"),
                 closeup::PlayUseObject("vine_bottle_with_water_ep1"), BottleFlight()}),

            // Carpenter's yard.
            Row({"use_spoon_ep1"},
                {RemoveItem("spoon_ep1"), DisableZone(building_yard, "use_spoon_ep1"),
                 EnableZone(building_yard, "soup_text", 0), FlyObjectToToolbar("athena_roll_part_4", 3, true, true),
                 PlayObjectCellsOnce("use_spoon", true)}),
            Row({"to_woodworker_show_roll"},
                {FirstOf({
                    When({HeldItemIs({"athena_roll"})},
                         {Call("TalkCarpenter"), ShowHelpTextById(610, 0),
                          When({TaskNotActive(3704)}, {AddTask(3704, -1)})}),
                    When({HeldItemIs({"agamemnon_ring_ep1"})},
                         {Call("TalkCarpenter"), EraseHint("use_agamemnon_ring_ep1", true),
                          RemoveItem("agamemnon_ring_ep1"), ShowHelpTextById(611, 0),
                          DisableZone(building_yard, "to_woodworker_show_roll"),
                          EnableZone(building_yard, "to_woodworker_wait_nails", 0),
                          EnableZone(ship, "to_luggage_space_hammer", 0),
                          EnableObject(building_yard, "hammer_place", true, true, 2, 3),
                          EnableZone(building_yard, "use_hammer_place", 0),
                          EnableObject(building_yard, "ax_place", true, true, 2, 3),
                          EnableZone(building_yard, "use_ax_place", 0),
                          EnableObject(building_yard, "saw_place", true, true, 2, 3),
                          EnableZone(building_yard, "use_saw_place", 0),
                          EnableObject(building_yard, "plane_place", true, true, 2, 3),
                          EnableZone(building_yard, "use_plane_place", 0),
                          EnableZone(greeks_camp, "to_kaldoras_tent_chisel", 0), ToolOutlines(), AddTask(3709, -1),
                          AddTask(3710, -1)}),
                })}),
            // Each place takes each tool: the held one goes to its own outline.
            Row({"use_hammer_place", "use_saw_place", "use_plane_place", "use_ax_place"}, {FirstOf(PlaceTools())}),
            Row({"to_woodworker_wait_nails"}, {FirstOf(NailsOrTool())}),
            Row({"to_woodworker_wait_instruments"}, {FirstOf(PlaceTools())}),

            // Agamemnon's ship.
            Row({"to_agamemnon_show_roll"},
                {DisableZone(agamemnon_ship_inside, "to_agamemnon_show_roll"), DropHeldItem(false),
                 ShowHelpTextById(4401, 0), BlockInput(15), ChangeLevel(cards_minigame, 9), CompleteTask(3711),
                 Call("TalkAgamemnon"), EraseHint("use_athena_roll_ep1", true)}),
            Row({"to_boxes_lid_1_ep1"},
                {DisableZone(boxes_increase_dialog, "to_boxes_lid_1_ep1"),
                 EnableZone(boxes_increase_dialog, "to_box_feathers_ep1", 0),
                 DisableObject(boxes_increase_dialog, "lid_1", false, false, 0, false, 0),
                 EnableObject(agamemnon_ship, "box_02_open", true, true, 0, 3),
                 IncrementFlag("boxes_ep1_opened_count"), LidOpening("use_chisel_1", "lid_1"), ChiselCheck()}),
            Row({"to_boxes_lid_2_ep1"},
                {DisableZone(boxes_increase_dialog, "to_boxes_lid_2_ep1"),
                 EnableZone(boxes_increase_dialog, "to_box_crockery_ep1", 0),
                 DisableObject(boxes_increase_dialog, "lid_2", false, false, 0, false, 0),
                 EnableObject(agamemnon_ship, "box_01_open", true, true, 0, 3),
                 IncrementFlag("boxes_ep1_opened_count"), LidOpening("use_chisel_2", "lid_2"), ChiselCheck()}),
            Row({"to_boxes_lid_3_ep1"},
                {DisableZone(boxes_increase_dialog, "to_boxes_lid_3_ep1"),
                 DisableObject(boxes_increase_dialog, "lid_3", false, false, 0, false, 0),
                 EnableObject(agamemnon_ship, "nails_box_open", true, true, 0, 3),
                 AddOnGroundItem(boxes_increase_dialog, "box_nail_1_ep1"), IncrementFlag("boxes_ep1_opened_count"),
                 EraseHint("use_chisel_nails_box_1_ep1", true), LidOpening("use_chisel_3", "lid_3"),
                 ChiselCheck()}),
        }};
}

} // namespace Ember
