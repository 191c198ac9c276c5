// Episode 1, a click on a zone without an item it takes: comments and small changes in the camp,
// on the ship, at the carpenter's, in Troy and on Agamemnon's ship; and the set-up of three levels
// when they are entered. Rows in the order they are tested.
#include "story/Episode1Levels.h"
#include "story/EpisodeTables.h"

namespace Ember {

using namespace story;
using namespace ep1;

namespace {

// The scroll with the code flies from the close-up near the tent to the task list.
StoryAction ScrollFlight() {
    // Bundles three close-up steps into one action so the to_code_helper row can list them as a
    // single entry. In that row it stands after the scroll and its zone are disabled in the level,
    // and before AddTask(3705, -1), so the notice delay of 1 is already set when the task is
    // added. Keep that order if the row is edited. The level's scroll is disabled by the row while
    // the flight is drawn with the close-up's own object of the same name, symbols_scroll, so both
    // names have to stay alike.
    return Steps({closeup::ClearMoveRect(), closeup::Object("symbols_scroll", {obj::FlyObjectImage(100, 700, 1)}),
                  TaskNoticeDelay(1)});
}

} // namespace

// Within a row, FirstOf takes the first branch whose conditions hold, so the branches run from the
// earliest stage to the latest: on use_fireplace with the firewood placed but no vat, the first
// test fails and text 412 appears; with both placed it is 413. Most rows that change a level
// disable their own zone, and the others guard themselves with a flag they set, as to_lattice
// does. For to_woodworker, before chest_ep_1_was_found is "yes" the answer is 607; after it the
// chest is unlocked and 608 is given until chest_ep_1_was_opened is "yes", then 607 again.
StoryBlock Episode1ClickBlock() {
    return {
        "ep_1",
        {
            // Camp and ship.
            Row({"use_fireplace"}, {NoItemHeld()},
                {FirstOf({
                    When({FlagIsNot("firewood_ep1_on_right_place", "yes")}, {ShowHelpTextById(400, 0)}),
                    When({FlagIsNot("copper_vat_ep1_on_right_place", "yes")}, {ShowHelpTextById(412, 0)}),
                    Otherwise({ShowHelpTextById(413, 0)}),
                })}),
            Row({"to_use_oiler_ep1"},
                {PlaySound("sounds/ep_1/ship/to_luggage_increase_dialog/rusted_lock", false, 100, false)}),
            Row({"to_lattice"}, {FlagIsNot("enabled_kaldora_tent_key", "enabled")},
                {SetFlag("enabled_kaldora_tent_key", "enabled"), EnableZone(greeks_camp, "to_kaldoras_tent_key", 0)}),
            Row({"to_code_helper"},
                {FlagIsNot("chest_ep1_was_opened", "yes"), FlagIsNot("chest_code_task_was_added", "yes")},
                {DisableObject(near_tent_increase_dialog, "symbols_scroll", false, false, 0, true, 0),
                 DisableZone(near_tent_increase_dialog, "to_code_helper"), ScrollFlight(),
                 SetFlag("chest_code_task_was_added", "yes"), SetFlag("not_move_objects_near_tent_inc_ep1", "yes"),
                 AddTask(3705, -1)}),
            Row({"to_use_key_after_oiler_ep1"},
                {DisableObject(ship, "lattice", true, false, 3.5f, true, 0),
                 EnableZone(ship, "to_luggage_space_puzzle_part", 3.5f), DisableZone(ship, "to_lattice"),
                 DisableZone(to_luggage_increase_dialog, "to_use_key_after_oiler_ep1"),
                 DisableObject(to_luggage_increase_dialog, "key", true, false, 0, true, 0),
                 DisableObject(to_luggage_increase_dialog, "lock", true, true, 2, true, 0), closeup::Close(2.5f),
                 closeup::Object("key_turn", {obj::Show(), obj::SetAlpha(0), obj::FadeIn(1.5f, 0, true),
                                              obj::SetFadeOutAfterFadeIn(true, 0.1f)})}),
            Row({"to_basket_lid"},
                {DisableZone(ship, "to_basket_lid"), DisableZone(ship, "to_basket_increase_text"),
                 EnableZone(ship, "to_basket_increase", 0), DisableObject(ship, "basket_lid", true, false, 0, true, 0),
                 EnableObject(ship, "basket_lid_on_ground", true, true, 0, 3)}),
            Row({"use_tent_close"},
                {DisableObject(ship, "tent_close", true, false, 0, true, 0),
                 EnableObject(ship, "tent_open", true, true, 0, 3), AddOnGroundItem(ship, "saw"),
                 DisableZone(ship, "use_tent_close"), EnableZone(ship, "to_amfoea_with_water_increase", 0),
                 EraseHint("click_on_closed_tent", true)}),

            // Carpenter.
            Row({"to_woodworker_show_roll"},
                {FirstOf({
                    When({Holds("agamemnon_ring_ep1")}, {Call("TalkCarpenter"), ShowHelpTextById(615, 0)}),
                    Otherwise({Call("TalkCarpenter"), ShowHelpTextById(609, 0)}),
                })}),
            Row({"to_woodworker_wait_nails"}, {Call("TalkCarpenter")}),
            Row({"to_woodworker"},
                {FirstOf({
                    When({FlagIsNot("chest_ep_1_was_found", "yes")}, {ShowHelpText(607, 0), Call("TalkCarpenter")}),
                    Otherwise({SetFlag("chest_ep_1_can_be_opened", "yes"),
                               When({HintNotErased("talk_with_woodworker_about_chest_ep1")},
                                    {EraseHint("talk_with_woodworker_about_chest_ep1", true)}),
                               FirstOf({When({FlagIsNot("chest_ep_1_was_opened", "yes")}, {ShowHelpText(608, 0)}),
                                        Otherwise({ShowHelpText(607, 0)})}),
                               Call("TalkCarpenter")}),
                })}),
            Row({"to_chest_increase_dialog_ep1"}, {FlagIsNot("chest_ep_1_was_found", "yes")},
                {SetFlag("chest_ep_1_was_found", "yes"), ShowHelpTextById(373, 0),
                 EraseHint("look_at_woodworker_chest_ep1", true)}),
            // The yard's box holds timber ends, not the chest's lock: it answers with words of its own.
            Row({"to_chest"}, {FirstOf({When({FlagIs("chest_ep_1_can_be_opened", "yes")}, {ShowHelpText(370, 0)}),
                                        Otherwise({ShowHelpText(374, 0)})})}),
            Row({"to_woodworker_wait_instruments"}, {Call("TalkCarpenter")}),

            // Troy and Agamemnon's ship.
            Row({"to_take_roll_part_on_troy_day"},
                {DisableZone(troy_day, "to_take_roll_part_on_troy_day"),
                 FlyObjectToToolbar("athena_roll_part_1", 0, true, true)}),
            Row({"to_open_boxes"},
                {DisableZone(agamemnon_ship, "to_open_boxes"), EnableZone(agamemnon_ship, "to_boxes_increase", 0),
                 DisableObject(agamemnon_ship, "box_cover", true, false, 0, true, 0),
                 EnableObject(agamemnon_ship, "box_cover_on_ground", true, true, 0, 3),
                 EraseHint("enable_wooden_box_inc_dialog_ep1", true)}),
            Row({"to_open_canopy"},
                {DisableZone(agamemnon_ship, "to_open_canopy"), EnableZone(agamemnon_ship, "to_canopy_ho", 0),
                 DisableObject(agamemnon_ship, "blinds_closed", true, false, 0, true, 0),
                 EraseHint("open_canopy_ho_ep1", true)}),
            Row({"to_agamemnon_show_roll", "to_agamemnon_after_cards"}, {Call("TalkAgamemnon")}),
            Row({"to_agamemnon_ship_inside_fake"}, {Call("TalkHoplite")}),
        }};
}

// These rows are keyed by level path, not by zone, and each waits for a flag to read "yes". The
// fire's flag is left as it is, so the sound starts at each entry between the flint row of the use
// block, which sets it, and the wine bottle row, which empties it. The other two reset their flag,
// to "no" or to "", so that entering again does not replay the scene. The falling roll part is
// both enabled in the level and faded in on the board: the first keeps it there, the second is the
// show, during which BlockInput(4) holds the player.
StoryBlock Episode1EntryBlock() {
    return {
        "ep_1",
        {
            Row({greeks_camp}, {FlagIs("need_fire_sound_ep_1", "yes")},
                {StartLevelSound("sounds/ep_1/greeks_camp/fire_fireplace", 0)}),
            Row({building_yard}, {FlagIs("need_foll_rool_rart_on_building_yard", "yes")},
                {EnableObject(building_yard, "athena_roll_part_4", false, true, 0, 3),
                 SetFlag("need_foll_rool_rart_on_building_yard", "no"), BlockInput(4),
                 Object("falling_roll_part", {obj::Show(), obj::SetAlpha(255), obj::HideWhenAnimationEnds()}),
                 Object("athena_roll_part_4", {obj::Show(), obj::FadeIn(3, 3.5f, true)})}),
            Row({agamemnon_ship_inside}, {FlagIs("agamemnon_must_give_ring", "yes")},
                {Object("agamemnon_ring_ep1",
                        {obj::Show(), obj::SetAlpha(255), obj::FlyObjectToToolbar(0, true, true), obj::SetScale(1),
                         obj::SetUpdateDelay(3),
                         obj::SetAnimation("data/animations/ep_1/agamemnon_ship_inside/get_agamemnon_ring.anm", false,
                                           true)}),
                 // The ring leaves his hand as it flies to the toolbar.
                 DisableObject(agamemnon_ship_inside, "agamemnon_ring", false, false, 0, true, 0),
                 // The entry runs before the cabin is the board on screen, which the profile's hiding
                 // waits for: the board's own ring goes at once.
                 Object("agamemnon_ring", {obj::Hide(0)}),
                 SetFlag("agamemnon_must_give_ring", ""), BlockInput(6), ShowHelpTextById(4402, 1)}),
        }};
}

} // namespace Ember
