// Episode 7, an item used on a zone that takes it: the kitchen door's key pushed out with the
// awl and the tray under it, the kitchen doors locked, the boats' lock, the medallion given to
// Penelope, the bow strung, the chest and the gates opened through the keys minigames, the
// arrows mended, the dog quieted with the bone, the beehive bagged through the bow minigame and
// brought into the house. Rows in the order they are tested.
#include "story/Episode7Levels.h"
#include "story/EpisodeTables.h"

namespace Ember {

using namespace story;
using namespace ep7;

StoryBlock Episode7UseBlock() {
    return {
        "ep_7",
        {
            Row({"to_use_tray_ep7"},
                {RemoveItem("tray_ep7"), EnableObject(kitchen, "tray_on_ground", true, true, 0, 3),
                 EnableObject(door_close_up, "tray_on_ground", true, true, 0, 3),
                 DisableZone(door_close_up, "to_use_tray_ep7"), DisableZone(door_close_up, "to_use_awl_dummy_ep7"),
                 EnableZone(door_close_up, "to_use_awl_ep7", 0)}),
            Row({"to_use_poker_ep7"},
                {RemoveItem("poker_ep7"), DisableZone(boats_close_up, "to_use_poker_ep7"),
                 EnableZone(boats_close_up, "to_use_boat_lid_ep7", 0),
                 DisableObject(boats_close_up, "boats_lock", false, false, 0, false, 0),
                 DisableObject(itaka_coast, "boat_lock", true, false, 0, true, 0), closeup::PlayUseObject("use_poker"),
                 closeup::Object("boats_lock",
                                 {obj::SetAnimation("data/animations/ep_7/itaka_coast/boats_increase_dialog/boats_lock.anm",
                                                    false, true),
                                  obj::HideWhenAnimationEnds()})}),
            Row({"to_use_board_lock_ep7"},
                {RemoveItem("board_lock_ep7"), DisableZone(kitchen, "to_use_board_lock_ep7"),
                 EnableObject(kitchen, "board_lock", true, true, 0, 3), SetFlag("doors_was_locked_ep7", "yes")}),
            // The key falls out of the lock in the close-up; with it closed only the profile changes.
            Row({"to_use_awl_ep7"},
                {RemoveItem("awl_ep7"), EnableObject(door_close_up, "kitchen_key_ep7", false, true, 0, 3),
                 DisableObject(door_close_up, "key", false, false, 0, false, 0),
                 DisableZone(door_close_up, "to_use_awl_ep7"), EnableZone(door_close_up, "to_move_tray_ep7", 0),
                 EnableZone(door_close_up, "to_use_kitchen_key_ep7", 0), closeup::PlayUseObject("use_awl_ep7"),
                 closeup::Object(
                     "key", {obj::BlockBoardInput(2.5f),
                             obj::SetAnimation("data/animations/ep_7/kitchen/door_increase_dialog/key.anm", false, true),
                             obj::HideWhenAnimationEnds()})}),
            Row({"to_use_kitchen_key_ep7"},
                {RemoveItem("kitchen_key_ep7"), DisableZone(door_close_up, "to_use_kitchen_key_ep7"),
                 EnableObject(door_close_up, "key2", true, true, 0, 3),
                 EnableZone(door_close_up, "to_click_on_kitchen_key_ep7", 0)}),
            // Penelope takes her medallion and cries; the next entries leave her set-up out.
            Row({"to_penelope_ep7"},
                {RemoveItem("medalion_ep7"), DisableZone(penelopes_room, "to_penelope_ep7"),
                 EnableZone(penelopes_room, "to_increase_dialog", 0), EnableZone(penelopes_room, "to_chest_cover_ep7", 0),
                 AddOnGroundItem(penelopes_room, "bunch_of_keys_ep7"), Call("TalkPenelope", 1),
                 DisableObject(penelopes_room, "penelope_profile", false, false, 0, false, 0),
                 DisableObject(penelopes_room, "penelopes_left_hand_profile", false, false, 0, false, 0),
                 SetFlag("peneloper_disabled_ep7", "yes"), CompleteTask(3770), ShowHelpTextById(5055, 0),
                 ShowHelpTextById(5056, 4), ShowHelpTextById(5057, 8), BlockInput(10),
                 Object("medalion", {obj::Show()})}),
            Row({"to_use_bowstring_ep7"},
                {RemoveItem("bowstring_ep7"), DisableZone(penelopes_room, "to_use_bowstring_ep7"),
                 AddOnGroundItem(penelopes_room, "bow_ep7"), EnableObject(penelopes_room, "bow_ep7", false, true, 0, 3),
                 DisableObject(penelopes_room, "bow_ep7_no_string", false, false, 0, true, 0)}),
            Row({"to_closed_ambry_ep7"},
                {RemoveItem("cupboard_handle_ep7"), DisableZone(kitchen, "to_closed_ambry_ep7"),
                 EnableZone(kitchen, "to_ambry_ep7", 0),
                 DisableObject(kitchen, "ambry_door_no_handle", false, false, 0, true, 0),
                 EnableObject(kitchen, "ambry_door", false, true, 0, 3), AddOnGroundItem(kitchen, "vinegar_ep7"),
                 AddOnGroundItem(kitchen, "rope_for_arrows_ep7")}),
            Row({"to_rusty_lock_ep7"},
                {RemoveItem("vinegar_ep7"), DisableZone(penelopes_room, "to_rusty_lock_ep7"),
                 EnableZone(penelopes_room, "to_chest_lock_ep7", 0),
                 DisableObject(penelopes_room, "key_hole_closed_rusted", true, false, 1.5f, true, 0),
                 EnableObject(penelopes_room, "key_hole_opened", true, true, 1.5f, 3),
                 PlayObjectCellsOnce("use_vinegar_ep7", true),
                 Object("use_vinegar_ep7_pouring",
                        {obj::Show(), obj::SetAlpha(255), obj::SetCellLoop(false), obj::SetUpdateDelay(1),
                         // The vinegar runs into the lock and is gone.
                         obj::HideWhenAnimationEnds()})}),
            // The keys minigames take the bunch of keys themselves.
            Row({"to_chest_lock_ep7"},
                {DisableZone(penelopes_room, "to_chest_lock_ep7"), ChangeLevel(penelopes_room_keys_minigame, 0),
                 EraseHint("use_bunch_of_keys_in_room_ep7", true)}),
            Row({"to_gates_lock_ep7"},
                {DisableZone(gates_close_up, "to_gates_lock_ep7"), ChangeLevel(gates_keys_minigame, 0),
                 EraseHint("use_bunch_of_keys_on_gates_ep7", true)}),
            Row({"to_use_pliers_ep7"},
                {RemoveItem("pliers_ep7"), DisableZone(penelopes_room, "to_use_pliers_ep7"),
                 DisableZone(penelopes_room, "chest_lid_text_ep7"),
                 DisableObject(penelopes_room, "armour_chest_lid_locked", false, false, 3.5f, true, 0),
                 EnableObject(penelopes_room, "armour_chest_lid", false, true, 3.4f, 3),
                 AddOnGroundItem(penelopes_room, "armour_ep7"), PlayObjectCellsOnce("use_nippers", false)}),
            // The target's close-up in the house.
            Row({"to_use_feathers_ep7"},
                {RemoveItem("feathers_ep7"), DisableZone(target_close_up, "to_use_feathers_ep7"),
                 EnableZone(target_close_up, "to_use_rope_for_arrows_ep7", 0),
                 DisableObject(target_close_up, "old_arrows", false, false, 0, true, 0),
                 EnableObject(target_close_up, "new_arrows", false, true, 0, 3)}),
            Row({"to_use_rope_for_arrows_ep7"},
                {RemoveItem("rope_for_arrows_ep7"), DisableZone(target_close_up, "to_use_rope_for_arrows_ep7"),
                 AddOnGroundItem(target_close_up, "arrows_ep7"),
                 DisableObject(target_close_up, "new_arrows", false, false, 0, true, 0),
                 EnableObject(target_close_up, "arrows_ep7", false, true, 0, 3)}),
            // The dog's head fades only while it shows; the dog with the bone comes whatever.
            Row({"to_use_bone_ep7"},
                {RemoveItem("bone_ep7"), DisableZone(kaldoras_house, "to_use_bone_ep7"),
                 DisableZone(kaldoras_house, "to_house_doors_fake_ep7"),
                 EnableZone(kaldoras_house, "to_house_doors_ep7", 0),
                 DisableObject(kaldoras_house, "dog_01", true, false, 2, true, 0),
                 When({ObjectShowing("dog_head")}, {Object("dog_head", {obj::FadeOut(5.5f, 0, true)})}),
                 Object("dog_hed_with_bone",
                        {obj::Show(), obj::FadeIn(5.5f, 0, true), obj::FadeOut(3.5f, 2, false)})}),
            // Coast.
            Row({"to_use_sack_ep7"},
                {RemoveItem("sack_ep7"), EnableObject(itaka_coast, "bag_for_hive", true, true, 0, 3),
                 DisableZone(itaka_coast, "to_use_sack_ep7"), EnableZone(itaka_coast, "to_use_bow_with_arrows_ep7", 0)}),
            Row({"to_use_bow_with_arrows_ep7"},
                {DisableZone(itaka_coast, "to_use_bow_with_arrows_ep7"), ChangeLevel(bow_minigame, 0),
                 EraseHint("use_bow_with_arrows_ep7", true)}),
            // The hive goes into the house only once its doors are locked.
            Row({"to_use_bag_with_hive_ep7"},
                {FirstOf({When({FlagIsNot("doors_was_locked_ep7", "yes")},
                               {DropHeldItem(true), ShowHelpTextById(5208, 0)}),
                          Otherwise({RemoveItem("bag_with_hive_ep7"), ChangeLevel(end_cut_scene, 0),
                                     CompleteTask(3769), CompleteTask(3766)})})}),
        }};
}

} // namespace Ember
