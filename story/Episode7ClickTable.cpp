// Episode 7, a click on a zone without an item it takes: the kitchen door and its tray, key and
// cupboard, the boat's lid, the gates' key, the sack while the bow is held, Penelope, her chest
// and its key, the growling dog and the house doors; and the set-up of the coast and of
// Penelope's room when they are entered. Rows in the order they are tested.
#include "story/Episode7Levels.h"
#include "story/EpisodeTables.h"

namespace Ember {

using namespace story;
using namespace ep7;

StoryBlock Episode7ClickBlock() {
    return {
        "ep_7",
        {
            // Kitchen and its door close-up.
            Row({"to_door_increase"}, {FlagIsNot("tray_ho_was_enabled_ep7", "yes")},
                {SetFlag("tray_ho_was_enabled_ep7", "yes"), EnableZone(kitchen, "to_hidden_tray", 0),
                 EraseHint("look_on_kitchen_door_ep7", true)}),
            Row({"to_move_tray_ep7"},
                {DisableZone(door_close_up, "to_move_tray_ep7"),
                 MoveObject(door_close_up, "tray_on_ground", 290, 407, true, true, 1, 0),
                 MoveObject(door_close_up, "kitchen_key_ep7", 291, 398, true, true, 1, 0),
                 AddOnGroundItem(door_close_up, "kitchen_key_ep7"),
                 MoveObject(kitchen, "tray_on_ground", 121, 588, true, true, 1, 0), EraseHint("move_tray_ep7", true)}),
            Row({"to_chest_cover_ep7"},
                {DisableZone(penelopes_room, "to_chest_cover_ep7"), EnableZone(penelopes_room, "to_rusty_lock_ep7", 0),
                 EnableZone(penelopes_room, "chest_lid_text_ep7", 0),
                 DisableObject(penelopes_room, "cover_on", true, false, 0, true, 0),
                 EnableObject(penelopes_room, "cover_off", true, true, 0, 3), EraseHint("drop_cover_ep7", true)}),
            Row({"to_ambry_ep7"},
                {DisableZone(kitchen, "to_ambry_ep7"), DisableObject(kitchen, "ambry_door", true, false, 0, true, 0),
                 EnableObject(kitchen, "ambry_door_open", true, true, 0, 3),
                 EnableObject(kitchen, "rope_for_arrows_ep7", true, true, 0, 3), EraseHint("open_ambry_ep7", true)}),
            // Coast.
            Row({"to_use_boat_lid_ep7"},
                {DisableZone(boats_close_up, "to_use_boat_lid_ep7"), AddOnGroundItem(boats_close_up, "awl_ep7"),
                 DisableObject(boats_close_up, "box_lid", true, false, 0, true, 0),
                 EnableObject(itaka_coast, "boat_right_open", false, true, 0, 3),
                 DisableObject(itaka_coast, "boat_right", false, false, 0, true, 0),
                 EraseHint("open_boat_lid_ep7", true)}),
            Row({"to_click_on_kitchen_key_ep7"},
                {DisableObject(door_close_up, "key2", true, false, 0, true, 0),
                 EnableObject(door_close_up, "key2_open", true, true, 0, 3),
                 DisableZone(door_close_up, "to_click_on_kitchen_key_ep7"), DisableZone(kitchen, "to_door_increase"),
                 EnableZone(kitchen, "to_penelopes_room", 0), DisableObject(kitchen, "door", true, false, 1.7f, true, 0),
                 EraseHint("open_kitchen_door_ep7", true), CloseCloseUpDialogs(1.7f)}),
            // The house: without the bone the dog only growls.
            Row({"to_use_bone_ep7", "to_house_doors_fake_ep7"}, {Call("GrowlDog")}),
            // Penelope's room.
            Row({"to_penelope_ep7"}, {Call("TalkPenelope", 0)}),
            Row({"to_click_on_key_ep7"},
                {DisableZone(penelopes_room, "to_click_on_key_ep7"), EnableZone(penelopes_room, "to_use_pliers_ep7", 0),
                 DisableObject(penelopes_room, "key", false, false, 0, false, 0),
                 Object("key", {obj::SetAnimation("data/animations/ep_7/penelopes_room/key_broken.anm", false, true),
                                obj::HideWhenAnimationEnds()}),
                 BlockInput(2), EraseHint("click_in_room_on_key_ep7", true)}),
            Row({"to_click_on_gates_key_ep7"},
                {CloseCloseUpDialogs(2), EnableObject(gates_close_up, "house_lock_open", true, true, 0, 3),
                 DisableObject(gates_close_up, "house_lock_key", true, false, 0, true, 0),
                 DisableZone(itaka_coast, "to_gates_increase"), DisableZone(gates_close_up, "to_click_on_gates_key_ep7"),
                 EnableZone(itaka_coast, "to_pliers_ho", 0), EnableObject(itaka_coast, "store_open", false, true, 0, 3),
                 EraseHint("click_in_gates_on_key_ep7", true)}),
            Row({"to_house_doors_ep7"},
                {DisableZone(kaldoras_house, "to_house_doors_ep7"),
                 EnableZone(kaldoras_house, "to_use_bag_with_hive_ep7", 0),
                 EnableObject(kaldoras_house, "door_opened", false, true, 0, 3), AddTask(3769, 3766),
                 TaskNoticeDelay(3), ShowHelpTextById(5204, 1), EraseHint("open_house_doors_ep7", true)}),
            // The sack's hidden-object scene opens once, while the bow with arrows is held.
            Row({"to_use_sack_ep7"},
                {HeldItemIs({"bow_with_arrows_ep7"}), FlagIsNot("to_sack_ho_was_enabled_ep7", "yes")},
                {EraseHint("use_bow_with_arrows_without_sack_ep7", true), EnableZone(itaka_coast, "to_sack_ho", 0),
                 SetFlag("to_sack_ho_was_enabled_ep7", "yes")}),
        }};
}

StoryBlock Episode7EntryBlock() {
    return {
        "ep_7",
        {
            // Back from the gates keys minigame the gates' close-up is open; back from the bow
            // minigame the hive falls into the bag and the swarm's words go; the bees hum unless that minigame
            // silenced them.
            Row({itaka_coast},
                {When({FlagIs("need_open_gates_inc_dialog_ep7", "yes")},
                      {SetFlag("need_open_gates_inc_dialog_ep7", ""), OpenCloseUpDialog(gates_close_up, false)}),
                 When({FlagIs("need_drop_hive_ep7", "yes")},
                      {SetFlag("need_drop_hive_ep7", ""),
                       EnableObject(itaka_coast, "bag_with_hive_ep7", true, true, 1.5f, 3),
                       DisableObject(itaka_coast, "bag_for_hive", true, false, 1.5f, true, 0),
                       DisableObject(itaka_coast, "bees", false, false, 0, true, 0),
                       DisableObject(itaka_coast, "beehive", false, false, 1.5f, true, 0),
                       // The swarm's words go with the swarm: nothing buzzes round the bare branch.
                       DisableZone(itaka_coast, "bees_text_ep7"),
                       AddOnGroundItem(itaka_coast, "bag_with_hive_ep7"), BlockInput(2.5f),
                       Object("beehive",
                              {obj::SetAnimation("data/animations/ep_7/itaka_coast/beehive_falling.anm", false, true)})}),
                 When({FlagIsNot("need_bee_sound_coast_ep7", "no")},
                      {StartLevelSound("sounds/ep_7/itaka_coast/bees", 0)})}),
            // Penelope turns to the player until she has her medallion; the task comes once.
            Row({penelopes_room},
                {When({FlagIsNot("peneloper_disabled_ep7", "yes")},
                      {Call("SetUpPenelope"), Call("TalkPenelope", 0), ShowHelpTextById(5050, 2.5f)}),
                 When({TaskNeverAdded(3770)}, {AddTask(3770, -1), TaskNoticeDelay(6)})}),
        }};
}

} // namespace Ember
