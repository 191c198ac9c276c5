// Episode 4, a click on a zone without an item it takes: the crabs eaten and the coconut drunk
// in either order, the landslide in the canyon, the lion at the palace doors, the way inside,
// Circe's talk and the table moved aside; and the forest's creek when it is entered. Rows in the
// order they are tested; the shared steps above them.
#include "story/Episode4Levels.h"
#include "story/EpisodeTables.h"

namespace Ember {

using namespace story;
using namespace ep4;

namespace {

const char* const kCrabsFlag = "crabs_was_eated_ep4";
const char* const kCoconutFlag = "coconut_was_drink";

// Whichever of the crabs and the coconut comes second opens the palm grove and the ship.
std::vector<StoryAction> MealDone() {
    return {EnableZone(palm_glove, "to_use_ax_ep4", 0), DisableZone(coast, "to_repair_ship_dummy"),
            EnableZone(coast, "to_repair_ship", 0), CompleteTask(3740), AddTask(3741, -1)};
}

// One half of the meal: its own flag, then the text of the first half or the meal done.
std::vector<StoryAction> MealHalf(const std::string& flag, const std::string& zone, const std::string& object,
                                  const std::string& otherFlag, int firstText, const std::string& hint) {
    return {SetFlag(flag, "yes"), DisableZone(coast, zone), DisableObject(coast, object, true, false, 0, true, 0),
            FirstOf({When({FlagIs(otherFlag, "yes")}, Joined(MealDone(), {ShowHelpTextById(2513, 0)})),
                     Otherwise({ShowHelpTextById(firstText, 0)})}),
            EraseHint(hint, true)};
}

std::vector<StoryAction> Landslide() {
    std::vector<StoryAction> steps = {DisableZone(canyon, "to_start_landslide"),
                                      EnableObject(canyon, "landslide_stones", true, true, 6, 3),
                                      EnableZone(canyon, "to_landslide_stones", 0),
                                      StartCameraAnimation("data/animations/ep_4/canyon/camera.anm"),
                                      PlaySound("sounds/ep_4/canyon/rockfall", false, 100, false),
                                      EraseHint("move_to_start_landslide_ep4", true)};
    for (const char* rock : {"falling_rock", "falling_rock2", "falling_rock3", "falling_rock4", "falling_rock5",
                             "falling_rock6", "falling_rock7"}) {
        steps.push_back(ShowObject(rock, false, false));
        // The rocks come down and are gone into the heap of stones fading in where they land.
        steps.push_back(Object(rock, {obj::FadeOut(5.0f, 5.5f, true)}));
    }
    return Joined(steps, {BlockInput(7), EnableZone(canyon, "to_use_ladder_ep4", 0),
                          EnableZone(canyon, "to_use_sword_bamboo", 0)});
}

// The lion's head roars and ducks away for a moment; while it fades (alpha not exactly 255) a
// click does nothing, so clicks cannot stack roars. The draw gives "lion" for 51 to 99.
StoryAction LionRoar() {
    return When({ObjectAlphaIs("lion_head", 255)},
                {FirstOf({When({DrawAbove(100, 50)}, {PlaySound("sounds/ep_4/circ_palace/lion", false, 100, false)}),
                          Otherwise({PlaySound("sounds/ep_4/circ_palace/lion_1", false, 100, false)})}),
                 Object("lion_head", {obj::FadeOut(4.5f, 0, true), obj::SetFadeInAfterFadeOut(true, 1.5f)})});
}

} // namespace

StoryBlock Episode4ClickBlock() {
    return {
        "ep_4",
        {
            Row({"to_take_boiled_crabs"},
                MealHalf(kCrabsFlag, "to_take_boiled_crabs", "boiled_crabs", kCoconutFlag, 2504,
                         "take_boiled_crabs_ep4")),
            Row({"to_take_coconut"},
                MealHalf(kCoconutFlag, "to_take_coconut", "coconut_after_knife", kCrabsFlag, 2509, "take_coconut_ep4")),
            Row({"to_start_landslide"}, Landslide()),
            Row({"to_locked_doors"}, {When({TaskNotActive(3744)}, {AddTask(3744, -1)}), LionRoar()}),
            // Clicked without the bone that the zone takes.
            Row({"to_use_bone_ep4"}, {LionRoar()}),
            Row({"to_dialog_before_circ_doors"},
                {DisableZone(circ_palace, "to_dialog_before_circ_doors"), EnableZone(circ_palace, "to_palace_inside", 0),
                 EraseHint("move_to_circ_dialog_ep4", true)}),
            Row({"to_use_glass_wine_ep4"}, {Call("TalkCirce")}),
            Row({"to_move_table_ep4"},
                {DisableZone(palace_inside, "to_move_table_ep4"), EnableZone(palace_inside, "to_circle_table_minigame", 0),
                 SetFlag("palace_inside_table_pos", "365 490"),
                 MoveObject(palace_inside, "table", 365, 490, true, true, 1, 0), EraseHint("move_table_ep4", true)}),
            Row({"to_circ_palace_fake"}, {Call("TalkCirce")}),
            Row({"to_circ_table"}, {DisableZone(palace_inside, "to_circ_table")}),
        }};
}

StoryBlock Episode4EntryBlock() {
    return {"ep_4",
            {
                Row({forest}, {FlagIs("need_work_fountain_sound_ep4", "yes")},
                    {StartLevelSound("sounds/ep_4/forest/creek", 0)}),
            }};
}

} // namespace Ember
