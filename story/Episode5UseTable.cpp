// Episode 5, an item used on a zone that takes it: the chimera's eye broken and the ruby set in
// it, the hot door detail cooled, the three door details counted, the pitcher filled on the boat,
// the sail and the rope cut in either order, needle and thread sewing the shroud, the potion
// against the web and the ram on the altar. Rows in the order they are tested; the shared
// reactions above them.
#include "story/Episode5Levels.h"
#include "story/EpisodeTables.h"

namespace Ember {

using namespace story;
using namespace ep5;

namespace {

const char* const kDoorCounter = "details_count_aids_temple_doors";
const char* const kSailCut = "scissors_ep5_on_sail_used";
const char* const kRopeCut = "scissors_ep5_on_rope_used";
const char* const kNeedleOn = "needle_on_sail_used";
const char* const kThreadOn = "thread_on_sail_used";

// Any accepted item counts; the third opens the door puzzle 1.5 s later.
StoryAction DoorCount() {
    return FirstOf({When({FlagIs(kDoorCounter, "")}, {SetFlag(kDoorCounter, "1")}),
                    When({FlagIs(kDoorCounter, "1")}, {SetFlag(kDoorCounter, "2")}),
                    When({FlagIs(kDoorCounter, "2")},
                         {SetFlag(kDoorCounter, "3"), DisableZone(aids_temple_doors, "to_use_door_details"),
                          EnableZone(aids_temple_doors, "to_path_to_altar_dummy", 5),
                          ChangeLevel(aids_temple_doors_minigame, 1.5f)})});
}

std::vector<StoryAction> DoorDetailPlaced() {
    std::vector<StoryAction> details;
    for (const char* detail : {"aid_door_detail1", "aid_door_detail2", "aid_door_detail3"})
        details.push_back(When({HeldItemIs({detail})}, {EnableObject(aids_temple_doors, detail, true, true, 0, 3)}));
    return {RemoveHeldItem(), FirstOf(details), DoorCount()};
}

// Needle and thread both on the cut sail: the shroud lies there to be taken.
StoryAction SailCheck() {
    return When({FlagIs(kThreadOn, "yes"), FlagIs(kNeedleOn, "yes")},
                {DisableZone(boat, "to_use_needle"),
                 DisableObject(boat, "sail_on_boat_scissors", true, false, 0, true, 0),
                 EnableObject(boat, "shroud", true, true, 0, 3), AddOnGroundItem(boat, "shroud"),
                 DisableObject(boat, "threads_on_boat", true, false, 0, true, 0),
                 DisableObject(boat, "needle", true, false, 0, true, 0)});
}

std::vector<StoryAction> Sewing() {
    return {RemoveHeldItem(),
            FirstOf({When({HeldItemIs({"needle"})},
                          {SetFlag(kNeedleOn, "yes"), EnableObject(boat, "needle", true, true, 0, 3)}),
                     When({HeldItemIs({"thread"})},
                          {SetFlag(kThreadOn, "yes"), EnableObject(boat, "threads_on_boat", true, true, 0, 3)})}),
            SailCheck()};
}

// The potion opens the way to the untangling; the web, when hidden, fades in from nothing.
std::vector<StoryAction> PotionUsed() {
    return {RemoveItem("circe_potion"),
            DisableZone(path_to_altar, "to_aids_altar_dummy"),
            EnableZone(path_to_altar, "to_aids_altar", 0),
            DisableZone(path_to_altar, "to_use_circe_potion"),
            ChangeLevel(untangle_minigame, 3),
            ShowObject("web_appearing", true, true),
            BlockInput(5),
            When({ObjectHidden("web")},
                 {Object("web", {obj::Show()}), When({ObjectHasAnimation("web")}, {Object("web", {obj::RemoveAnimation()})}),
                  Object("web", {obj::SetAlpha(0), obj::FadeIn(0.5f, 0, true)})})};
}

} // namespace

StoryBlock Episode5UseBlock() {
    return {
        "ep_5",
        {
            // The temple and its close-ups.
            Row({"to_use_chisel"},
                {RemoveHeldItem(), DisableZone(himera_increase_dialog, "to_use_chisel"),
                 EnableZone(himera_increase_dialog, "to_use_ruby", 0),
                 EnableZone(aids_temple, "to_aids_temple_hidden_ruby", 0),
                 DisableObject(himera_increase_dialog, "broken_aye", false, false, 0, false, 0),
                 // The chimera in the temple loses the broken eye with its close-up.
                 DisableObject(aids_temple, "himera_left_aye_broken", true, false, 0, true, 0),
                 closeup::PlayUseObject("chisel"),
                 closeup::Object("broken_aye",
                                 {obj::SetAnimation("data/animations/ep_5/aids_temple/broken_eye.anm", false, true),
                                  obj::HideWhenAnimationEnds()})}),
            // The close-up closes after every change of the player's world is made.
            Row({"to_use_ruby"},
                {RemoveHeldItem(), DisableZone(himera_increase_dialog, "to_use_ruby"),
                 DisableZone(aids_temple, "to_cerberus"), DisableZone(aids_temple, "to_himera"),
                 EnableZone(aids_temple, "to_aids_temple_doors", 0),
                 EnableObject(himera_increase_dialog, "aye", true, true, 0, 3),
                 DisableObject(aids_temple, "cerberus", true, false, 6, true, 2.5f),
                 EnableZone(aids_temple, "to_chest_ep5", 0), CompleteTask(3752),
                 DisableObject(aids_temple, "himera_left_aye_broken", true, false, 2.5f, true, 0),
                 // The chimera in the temple shows the ruby where the close-up set it.
                 EnableObject(aids_temple, "himera_left_aye", true, true, 2.5f, 3),
                 DisableObject(aids_temple, "himera_left_aye_broken_light", true, false, 2.5f, true, 0),
                 ShowObject("himera_on", false, false), BlockInput(8.5f),
                 Object("cerberus_off", {obj::Show(), obj::SetAlpha(255), obj::SetAppearDelay(2.5f)}),
                 // The chimera's wakening and the dog's going last while the player waits: then the
                 // temple stands as a later visit finds it.
                 Object("himera_on", {obj::FadeOut(4.0f, 6.5f, true)}),
                 Object("cerberus_off", {obj::FadeOut(4.0f, 4.0f, true)}),
                 CloseCloseUpDialogs(1.5f)}),
            Row({"to_use_pitcher_with_water_ep5"},
                {RemoveHeldItem(), DisableZone(fire_bowl_increase_dialog, "to_use_pitcher_with_water_ep5"),
                 DisableObject(fire_bowl_increase_dialog, "aid_door_detail3_hot", true, true, 3, true, 0),
                 EnableObject(fire_bowl_increase_dialog, "aid_door_detail3", true, true, 3, 3),
                 AddOnGroundItem(fire_bowl_increase_dialog, "aid_door_detail3"),
                 DisableObject(aids_temple, "detail_hot", true, false, 3, true, 0),
                 EnableObject(aids_temple, "detail", true, true, 3, 3),
                 closeup::PlayUseObject("pitcher_with_water_ep5"), closeup::ShowObject("water_on_sign", false),
                 closeup::Object("water_from_bottle", {obj::Show(), obj::SetCellLoop(false), obj::SetAlpha(255),
                                                       obj::HideWhenAnimationEnds(), obj::SetUpdateDelay(1)})}),
            Row({"to_use_door_details"}, DoorDetailPlaced()),
            // The boat: the scissors leave at the second cut, whichever it is.
            Row({"to_use_pitcher_ep5"},
                {RemoveHeldItem(), DisableZone(boat, "to_use_pitcher_ep5"),
                 EnableObject(boat, "pitcher_with_water_ep5", true, true, 0, 3),
                 Object("pitcher_with_water_ep5", {obj::FlyObjectToToolbar(0, true, true)})}),
            Row({"to_use_scissors"},
                {DisableZone(boat, "to_use_scissors"), EnableZone(boat, "to_use_needle", 0),
                 DisableObject(boat, "sail_on_boat", true, false, 0, true, 0),
                 EnableObject(boat, "sail_on_boat_scissors", true, true, 0, 3), SetFlag(kSailCut, "yes"),
                 When({FlagIs(kRopeCut, "yes")}, {RemoveItem("scissors")}),
                 EraseHint("use_scissors_on_sail_ep5", true)}),
            Row({"to_use_scissors_on_rope"},
                {DisableZone(boat, "to_use_scissors_on_rope"), DisableObject(boat, "rope", false, false, 0, true, 0),
                 EnableObject(boat, "thread", true, true, 0, 3), SetFlag(kRopeCut, "yes"),
                 When({FlagIs(kSailCut, "yes")}, {RemoveItem("scissors")}),
                 Object("thread", {obj::FlyObjectToToolbar(0, true, true)}),
                 EraseHint("use_scissors_on_ropel_ep5", true)}),
            Row({"to_use_needle"}, Sewing()),
            // The path to the altar and the altar.
            Row({"to_use_circe_potion"}, PotionUsed()),
            Row({"to_use_ram_on_altar"},
                {RemoveItem("ram"), EnableObject(aids_altar_after_minigame, "ram", true, true, 0, 3),
                 DisableZone(aids_altar_after_minigame, "to_use_ram_on_altar"),
                 Object("ram", {obj::FadeOut(1.5f, 2.5f, false)}), ShowObject("hades_sacriface", false, true),
                 ChangeLevel(dialog_with_tiresiy, 6.5f), BlockInput(10.5f), CompleteTask(3755),
                 CompleteTask(3750), AddTask(3756, -1)}),
        }};
}

} // namespace Ember
