// Episode 4, an item used on a zone that takes it: the meal on the coast (the boiler, the crabs,
// the coconut knocked down and opened), the palms felled and sawn into boards for the ship, the
// bamboo turned into a ladder in the canyon, the forest fountain, the bone for the lion, Circe's
// wine, the three parts of the wall puzzle, and the sail that ends the episode. Rows in the order
// they are tested; the shared reactions above them.
#include "story/Episode4Levels.h"
#include "story/EpisodeTables.h"

namespace Ember {

using namespace story;
using namespace ep4;

namespace {

const char* const kPuzzleCounter = "puzzle_part_ep4_count";

// The coconut on the ground cut open. Nothing leaves the inventory: the item only leaves the hand.
std::vector<StoryAction> CoconutReaction(const std::string& cells) {
    return {DisableZone(coast, "to_use_sword_ep4"),
            DisableObject(coast, "coconut_on_ground", true, false, 2.5f, true, 0),
            EnableObject(coast, "coconut_after_knife", true, true, 2.5f, 3),
            EnableZone(coast, "to_take_coconut", 0),
            EraseHint("use_sword_on_coconut_ep4", true),
            PlayObjectCellsOnce(cells, true),
            DropHeldItem(false)};
}

std::vector<StoryAction> PalmsFelled() {
    std::vector<StoryAction> steps = {RemoveItem("ax_ep4"), DisableZone(palm_glove, "to_use_ax_ep4"),
                                      EnableObject(palm_glove, "logs", true, true, 7, 3),
                                      EnableZone(palm_glove, "to_use_saw_ep4", 0),
                                      DisableObject(palm_glove, "palms", true, false, 7, true, 0)};
    for (const char* leaves : {"frontpalm_1_list_1", "frontpalm_1_list_2", "frontpalm_2_list_1",
                               "frontpalm_2_list_2", "frontpalm_2_list_3"})
        steps.push_back(DisableObject(palm_glove, leaves, true, false, 10.5f, true, 0));
    return Joined(steps, {PlayObjectCellsOnce("use_axe", true), EraseHint("use_ax_ep4", true)});
}

// The bamboo falls, each stalk with its shadow.
std::vector<StoryAction> BambooCut() {
    std::vector<StoryAction> steps = {RemoveHeldItem(), DisableZone(canyon, "to_use_sword_bamboo"),
                                      EnableZone(canyon, "to_use_rope_ep_4", 0),
                                      EnableObject(canyon, "bamboo_on_ground", true, true, 3.5f, 3)};
    for (const char* stalk : {"bamboo_2", "bamboo_1", "yang_bamboo"})
        steps.push_back(DisableObject(canyon, stalk, true, true, 3.5f, true, 0));
    return Joined(steps,
                  {PlayObjectCellsOnce("use_sword_bamboo", true), EraseHint("use_sword_on_bamboo_ep4", true)});
}

// The lion's head goes at once; whether or not the task was still open, the lion walks away.
std::vector<StoryAction> LionFed() {
    return {RemoveHeldItem(),
            DisableZone(circ_palace, "to_use_bone_ep4"),
            DisableZone(circ_palace, "to_locked_doors"),
            EnableZone(circ_palace, "to_dialog_before_circ_doors", 0),
            DisableObject(circ_palace, "lion_roar", true, false, 0, true, 0),
            DisableObject(circ_palace, "lion_head", true, false, 0, true, 0),
            When({TaskActive(3744)}, {CompleteTask(3744)}),
            BlockInput(4.5f),
            Object("lion_walk_away", {obj::Show(), obj::FadeIn(2.5f, 0.5f, true),
                                      obj::SetFadeOutAfterFadeIn(true, 1.5f)})};
}

// The puzzle-part counter: the first two parts show on the wall; the third asks for the doors
// minigame before it is recorded, so the wall shows it when the player comes back; a fourth only
// counts.
std::vector<StoryAction> PuzzlePartPlaced() {
    return {RemoveHeldItem(), IncrementFlag(kPuzzleCounter),
            FirstOf({When({FlagIs(kPuzzleCounter, "1")},
                          {EnableObject(circ_wall, "puzzle_part_1", false, true, 0, 3)}),
                     When({FlagIs(kPuzzleCounter, "2")},
                          {EnableObject(circ_wall, "puzzle_part_2", false, true, 0, 3)}),
                     When({FlagIs(kPuzzleCounter, "3")},
                          {ChangeLevel(circe_doors_minigame, 0),
                           EnableObject(circ_wall, "puzzle_part_3", false, true, 0, 3)})})};
}

} // namespace

StoryBlock Episode4UseBlock() {
    return {
        "ep_4",
        {
            // Coast.
            Row({"to_use_boiler"},
                {RemoveItem("boiler"), DisableZone(coast, "to_use_boiler"), EnableZone(coast, "to_use_crabs", 0),
                 EnableObject(coast, "boiler_on_right_place", true, true, 0, 3)}),
            Row({"to_use_crabs"},
                {RemoveItem("crabs"), DisableZone(coast, "to_use_crabs"),
                 EnableObject(coast, "boiled_crabs", true, true, 0, 3), EnableZone(coast, "to_take_boiled_crabs", 0)}),
            Row({"to_use_oar_ep4"},
                {RemoveItem("oar_ep4"), DisableZone(coast, "to_use_oar_ep4"), EnableZone(coast, "to_use_sword_ep4", 0),
                 DisableObject(coast, "coconut", false, false, 0, true, 0),
                 EnableObject(coast, "coconut_on_ground", true, true, 1.7f, 3), PlayObjectCellsOnce("use_oar", true),
                 // The struck coconut drops out of sight as the fallen one shows on the ground.
                 Object("coconut_in_hit_by_oar", {obj::Show(), obj::FadeOut(8.0f, 1.5f, true)})}),
            Row({"to_use_sword_ep4"}, {FirstOf({When({HeldItemIs({"sword_ep4"})}, CoconutReaction("sword_open_coconut")),
                                                Otherwise(CoconutReaction("use_axe"))})}),
            // Palm grove.
            Row({"to_use_ax_ep4"}, PalmsFelled()),
            Row({"to_use_saw_ep4"},
                {RemoveItem("saw_ep4"), DisableZone(palm_glove, "to_use_saw_ep4"),
                 DisableObject(palm_glove, "logs", true, false, 5.5f, true, 0),
                 EnableObject(palm_glove, "boards_ep4", true, true, 5.5f, 3), AddOnGroundItem(palm_glove, "boards_ep4"),
                 PlayObjectCellsOnce("use_saw", true)}),
            Row({"to_repair_ship"},
                {RemoveItem("boards_ep4"), DisableZone(coast, "to_repair_ship"),
                 EnableZone(coast, "to_repaired_ship", 0), ChangeLevel(repair_ship_minigame, 0)}),
            // Canyon: the ladder lies on the ground before the rope leaves the inventory.
            Row({"to_use_sword_bamboo"}, BambooCut()),
            Row({"to_use_rope_ep_4"},
                {DisableZone(canyon, "to_use_rope_ep_4"), EnableObject(canyon, "ladder_ep4", true, true, 0, 3),
                 DisableObject(canyon, "bamboo_on_ground", true, false, 0, true, 0),
                 AddOnGroundItem(canyon, "ladder_ep4"), RemoveHeldItem()}),
            Row({"to_use_ladder_ep4"},
                {RemoveHeldItem(), DisableZone(canyon, "to_use_ladder_ep4"),
                 EnableObject(canyon, "ladder", true, true, 0, 3), EnableZone(canyon, "to_forest", 0)}),
            // The forest fountain, from its close-up.
            Row({"to_repair_fountain"},
                {RemoveHeldItem(), DisableZone(forest, "to_fountain_increase"),
                 DisableZone(forest_close_up, "to_repair_fountain"),
                 EnableObject(forest, "fragment_fountain", true, true, 0, 3),
                 EnableObject(forest_close_up, "fragment", true, true, 0, 3),
                 ChangeLevel(repair_fountain_minigame, 1.5f), CloseCloseUpDialogs(1)}),
            // The palace courtyard, inside and the wall.
            Row({"to_use_bone_ep4"}, LionFed()),
            Row({"to_use_jug_wine_ep4"},
                {RemoveHeldItem(), DisableZone(palace_inside, "to_use_jug_wine_ep4"),
                 AddOnGroundItem(palace_inside, "glass_wine_ep4"), PlayObjectCellsOnce("use_jug_wine_ep4", true),
                 Object("use_jug_wine_pouring", {obj::Show(), obj::SetUpdateDelay(1), obj::SetCellLoop(false),
                                                 obj::HideWhenAnimationEnds()})}),
            Row({"to_use_glass_wine_ep4"},
                {RemoveHeldItem(), DisableZone(palace_inside, "to_use_glass_wine_ep4"),
                 EnableZone(palace_inside, "to_circ_table", 0), Call("TalkCirce"), ShowHelpText(3503, 0)}),
            Row({"to_use_puzzle_parts_ep4"}, PuzzlePartPlaced()),
            // The sail ends the episode.
            Row({"to_use_sail_ep4"},
                {RemoveHeldItem(), EnableObject(coast, "sail_2", true, true, 0, 3), CompleteTask(3742),
                 BlockInput(4.5f), ChangeLevel(end_cut_scene, 3.5f)}),
        }};
}

} // namespace Ember
