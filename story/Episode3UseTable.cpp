// Episode 3, an item used on a zone that takes it: the steps to the temple and their leaves, the
// web before the fountain and the sun key, the burning branch at the camp, the two torches, the
// door puzzle, the goat and the snake, and at the altar the oblation, the shield, the key, the
// sickle and the two dusters. Rows in the order they are tested; the shared reactions above them.
#include "story/Episode3Levels.h"
#include "story/EpisodeTables.h"

namespace Ember {

using namespace story;
using namespace ep3;

namespace {

const char* const kLeafCounter = "leaves_on_bag_count_ep3";
const char* const kShieldFlag = "shield_on_right_pace_ep3";
const char* const kBranchCutFlag = "altar_after_brunch_cut_enabled_ep3";
// Where the hiding place's slab stands once slid open: its centre, one slab's width to the left of
// where it covers the key.
constexpr float kSlabOpenX = 487, kSlabOpenY = 535;

// The held sack of leaves gives way to the next, fuller one, held at once.
std::vector<StoryAction> SackSwap(const std::string& sack) {
    return {RemoveHeldItem(), Give(sack), TakeItemInHand(sack)};
}

// The leaves of one zone swept into the sack: the hint by the zone's digit, the object named
// from the zone ("to_leaves_3_ep3" gives "leaves_3"), and the sack filling at 1, 3, 5 and 6.
std::vector<StoryAction> LeafReaction(const std::string& zone) {
    const std::string digit = zone.substr(10, 1);
    return {EraseHint("use_sax_on_leaves_" + digit + "_ep3", true), IncrementFlag(kLeafCounter),
            DisableZone(steps_to_temple, zone),
            DisableObject(steps_to_temple, zone.substr(3).substr(0, 8), true, false, 0, true, 0),
            FirstOf({When({FlagIs(kLeafCounter, "1")}, SackSwap("sack_leaves_1_ep3")),
                     When({FlagIs(kLeafCounter, "3")}, SackSwap("sack_leaves_2_ep3")),
                     When({FlagIs(kLeafCounter, "5")}, SackSwap("sack_leaves_3_ep3")),
                     // The full sack is emptied out of sight, and the player is told so.
                     When({FlagIs(kLeafCounter, "6")},
                          {RemoveHeldItem(), ShowHelpTextById(1459, 0),
                           DisableZone(steps_to_temple, "to_steps_with_leaves"),
                           EnableZone(steps_to_temple, "to_before_fountain", 0), CompleteTask(3731)})})};
}

// One of the temple's torches and its close-up.
struct Torch {
    std::string closeUp;
    std::string zone;
    std::vector<std::string> flames;
    std::string templeTorch;
    std::string templeZone;
    std::string flag;
    std::string otherFlag;
    std::string light;
    std::string otherLight;
    std::string hint;
    // The left torch shows its text before adding the task, and holds the task notice back.
    bool textFirst;
};

// The first torch lights one side of the temple; the second takes the burning branch, lights it
// all and opens the door puzzle.
std::vector<StoryAction> TorchReaction(const Torch& t) {
    std::vector<StoryAction> steps = {DisableZone(t.closeUp, t.zone)};
    for (const std::string& flame : t.flames)
        steps.push_back(EnableObject(t.closeUp, flame, true, true, 0, 3));
    std::vector<StoryAction> both = {RemoveItem("fire_branch_ep3"),
                                     DisableObject(enter_to_temple, t.otherLight, false, false, 0, true, 0),
                                     EnableZone(enter_to_temple, "to_use_door_puzzle", 0),
                                     DisableZone(enter_to_temple, "to_altar_dark_ep3")};
    if (t.textFirst)
        both = Joined(both, {ShowHelpTextById(1506, 1), AddTask(3732, 3730), TaskNoticeDelay(1.5f)});
    else
        both = Joined(both, {AddTask(3732, 3730), ShowHelpTextById(1506, 1)});
    return Joined(
        steps, {EnableObject(enter_to_temple, t.templeTorch, false, true, 0, 3),
                DisableZone(enter_to_temple, t.templeZone), SetFlag(t.flag, "yes"), CloseCloseUpDialogs(1.5f),
                FirstOf({When({FlagIsNot(t.otherFlag, "yes")},
                              {EnableObject(enter_to_temple, t.light, true, true, 0, 3),
                               DisableObject(enter_to_temple, "temple_dark", true, false, 0, true, 0)}),
                         Otherwise(both)}),
                EraseHint(t.hint, true)});
}

const Torch kRightTorch = {
    right_torch_close_up,
    "to_use_fire_branch_right_ep3",
    {"torch_2_back_on", "torch_2_on", "torch_2_on_cutting", "cutting_on", "enter_to_temple_increase_torch"},
    "enter_to_temple_torch_right",
    "to_torch_right_ep3",
    "torch_right_ep3_enabled",
    "torch_left_ep3_enabled",
    "temple_light_right",
    "temple_light_left",
    "use_fire_on_right_torch_ep3",
    false};

const Torch kLeftTorch = {left_torch_close_up,
                          "to_use_fire_branch_left_ep3",
                          {"torch_1_back_on", "torch_left_on", "torch_left_on_cutting", "cutting_on",
                           "enter_to_temple_increase_torch"},
                          "enter_to_temple_torch_left",
                          "to_torch_left_ep3",
                          "torch_left_ep3_enabled",
                          "torch_right_ep3_enabled",
                          "temple_light_left",
                          "temple_light_right",
                          "use_fire_on_left_torch_ep3",
                          true};

// A part of the door puzzle set in the door; with both, the door minigame. Whatever the part,
// the fountain's zone of the second part opens once.
std::vector<StoryAction> DoorPuzzleReaction() {
    return {
        RemoveHeldItem(),
        FirstOf({When({HeldItemIs({"part_1_door_puzzle"})},
                      {EnableObject(enter_to_temple, "door_puzle_right_1", true, true, 0, 3),
                       SetFlag("door_puzzle_part_1_installed", "yes")}),
                 When({HeldItemIs({"part_2_door_puzzle"})},
                      {EnableObject(enter_to_temple, "door_puzle_right_2", true, true, 0, 3),
                       SetFlag("door_puzzle_part_2_installed", "yes")})}),
        When({FlagIs("door_puzzle_part_1_installed", "yes"), FlagIs("door_puzzle_part_2_installed", "yes")},
             {DisableZone(enter_to_temple, "to_use_door_puzzle"), EnableZone(enter_to_temple, "to_altar", 0),
              ChangeLevel(open_doors_minigame, 0), CompleteTask(3732)}),
        Episode3FountainDoorPart()};
}

// The mirrors that show once the branch is cut and the shield stands.
std::vector<StoryAction> MirrorsAfterBranchCut(float delay) {
    std::vector<StoryAction> steps;
    for (const char* mirror :
         {"mirror_7_after_brunch_cut", "mirrors_after_brunch_cut", "mirrors_after_brunch_cut_f"})
        steps.push_back(EnableObject(altar, mirror, true, true, delay, 3));
    return steps;
}

std::vector<StoryAction> DusterZones() {
    return {EnableZone(altar, "to_use_duster_1", 0), EnableZone(altar, "to_use_duster_2", 0)};
}

std::vector<StoryAction> SickleReaction() {
    return {RemoveHeldItem(),
            DisableZone(altar, "to_use_sickle"),
            DisableObject(altar, "brunch", true, false, 6, true, 0),
            EnableObject(altar, "light_after_brunch_cut", true, true, 6, 3),
            EnableObject(altar, "altar_after_brunch_cut", true, true, 6, 3),
            SetFlag(kBranchCutFlag, "yes"),
            When({FlagIs(kShieldFlag, "yes")},
                 Joined(Joined(DusterZones(), MirrorsAfterBranchCut(6)),
                        {DisableObject(altar, "mirror_7", true, false, 6, true, 0)})),
            PlayObjectCellsOnce("use_axe", true)};
}

// A duster cleans its dirt; the second of the two takes the duster and opens the mirrors
// minigame.
std::vector<StoryAction> DusterReaction(const std::string& zone, const std::string& dirt,
                                        const std::string& flag, const std::string& otherFlag,
                                        const std::string& hint) {
    return {DisableZone(altar, zone), DisableObject(altar, dirt, true, false, 0, true, 0),
            SetFlag(flag, "yes"),
            When({FlagIs(otherFlag, "yes")}, {RemoveHeldItem(), ChangeLevel(mirrors_minigame, 0)}),
            EraseHint(hint, true)};
}

} // namespace

StoryAction Episode3FountainDoorPart() {
    return When({FlagIsNot("to_fountain_door_part_enabled", "yes")},
                {SetFlag("to_fountain_door_part_enabled", "yes"),
                 EnableZone(fountain, "to_door_puzzle_part", 0),
                 EnableObject(fountain, "fallen_column_glow", true, true, 0, 3)});
}

StoryBlock Episode3UseBlock() {
    std::vector<StoryAction> tree = {
        RemoveHeldItem(), DisableZone(steps_to_temple, "to_use_tree"),
        DisableZone(steps_to_temple, "to_broken_steps"),
        EnableZone(steps_to_temple, "to_steps_with_leaves", 0),
        DisableObject(steps_to_temple, "broken_steps", true, false, 4.5f, true, 0),
        // The felled tree lies across the steps now, drawn with them: it stands no more.
        DisableObject(steps_to_temple, "tree", true, false, 4.5f, true, 0),
        EnableObject(steps_to_temple, "repaired_steps", true, true, 4.5f, 3),
        PlayObjectCellsOnce("use_axe", true), ShowObjects("steps_down_dust", false, true, 4.2f),
        // The dust of the fall settles: a later visit finds the steps clear.
        Object("steps_down_dust", {obj::FadeOut(3.0f, 2.0f, true)}),
        PlaySoundDelayed("sounds/ep_3/steps_to_temple/falling_steps", 2)};
    for (int n = 0; n <= 5; ++n) {
        tree.push_back(DisableZone(steps_to_temple, "to_leaves_dummy_" + std::to_string(n) + "_ep3"));
        tree.push_back(EnableZone(steps_to_temple, "to_leaves_" + std::to_string(n) + "_ep3", 0));
    }

    std::vector<StoryAction> oblation = {RemoveItem("oblation"), DisableZone(altar, "to_use_oblation"),
                                         EnableObject(altar, "oblation", true, true, 0, 3)};
    for (const char* zone : {"to_altar_without_mirrors", "mirror_6_from_ground", "mirror_2_from_ground",
                             "mirror_3_from_ground", "mirror_4_from_ground", "mirror_5_from_ground"})
        oblation.push_back(EnableZone(altar, zone, 0));
    oblation = Joined(oblation, {AddTask(3736, 3735), TaskNoticeDelay(1.5f), ShowHelpTextById(2011, 1)});

    std::vector<StoryAction> clover = {RemoveHeldItem(), DisableZone(fountain, "to_use_clover"),
                                       EnableZone(fountain, "to_use_saucer", 0),
                                       DisableObject(fountain, "goat", true, false, 0, true, 0)};
    for (const char* near : {"goat_near", "goat_shadow", "goat_leg", "udder_left", "udder_right"})
        clover.push_back(EnableObject(fountain, near, true, true, 0, 3));

    std::vector<StoryRow> rows = {
        // Steps to the temple: without the stones the tree only goes back to the toolbar.
        Row({"to_use_tree_no_stones"}, {DropHeldItem(true)}),
        Row({"to_use_stones_ep3"},
            {RemoveItem("stone_ep3"), DisableZone(steps_to_temple, "to_use_stones_ep3"),
             EnableObject(steps_to_temple, "stone_2_right", true, true, 0, 3),
             EnableObject(steps_to_temple, "stone_1_right", true, true, 0, 3),
             DisableZone(steps_to_temple, "to_use_tree_no_stones"),
             EnableZone(steps_to_temple, "to_use_tree", 0)}),
        Row({"to_use_tree"}, tree),
    };
    for (int n = 0; n <= 5; ++n) {
        const std::string zone = "to_leaves_" + std::to_string(n) + "_ep3";
        rows.push_back(Row({zone}, LeafReaction(zone)));
    }
    for (StoryRow& row : std::vector<StoryRow>{
             // Before the fountain: the web torn leaves the branch with the web at full alpha 4.7 s later.
             Row({"to_use_branch_ep3"},
                 {RemoveItem("branch_ep3"), DisableZone(before_fontain, "to_use_branch_ep3"),
                  EnableZone(before_fontain, "to_increase_dialog", 0),
                  EnableObject(before_fontain, "sun_sign_glow", true, true, 1, 3),
                  DisableObject(before_fontain, "web", false, false, 0, false, 0),
                  AddOnGroundItem(before_fontain, "oiler_ep3"), AddOnGroundItem(before_fontain, "torch_ep3"),
                  AddOnGroundItem(before_fontain, "duster"),
                  AddOnGroundItem(before_fontain, "branch_with_spiderweb_ep3"),
                  EnableObject(before_fontain, "branch_with_spiderweb_ep3", false, true, 4.7f, 3),
                  PlayObjectCellsOnce("use_branch_ep3", true),
                  Object("web", {obj::SetAnimation("data/animations/ep_3/before_fountain/take_web.anm", false,
                                                   false),
                                 obj::HideWhenAnimationEnds()})}),
             // The torches' close-ups made ready.
             Row({"to_use_oiler_ep3"},
                 {RemoveItem("oiler_ep3"), DisableZone(right_torch_close_up, "to_use_oiler_ep3"),
                  EnableZone(right_torch_close_up, "to_use_fire_branch_right_ep3", 0),
                  EnableObject(right_torch_close_up, "torch_2_oil", true, true, 0, 3)}),
             Row({"to_use_torch_ep3"},
                 {RemoveItem("torch_ep3"), DisableZone(left_torch_close_up, "to_use_torch_ep3"),
                  EnableZone(left_torch_close_up, "to_use_fire_branch_left_ep3", 0),
                  EnableObject(left_torch_close_up, "torch_left", false, true, 0, 3),
                  EnableObject(enter_to_temple, "enter_to_temple_torch_left_set", false, true, 0, 3)}),
             // The camp's fire lights the branch.
             Row({"to_use_branch_on_fire_ep3"},
                 {RemoveItem("branch_with_spiderweb_ep3"), DisableZone(camp, "to_use_branch_on_fire_ep3"),
                  Object("fire_branch_ep3",
                         {obj::Show(), obj::SetAlpha(255), obj::FlyObjectToToolbar(0, true, true)})}),
             Row({"to_use_fire_branch_right_ep3"}, TorchReaction(kRightTorch)),
             Row({"to_use_fire_branch_left_ep3"}, TorchReaction(kLeftTorch)),
             Row({"to_use_door_puzzle"}, DoorPuzzleReaction()),
             // Fountain.
             Row({"to_use_clover"}, clover),
             Row({"to_use_saucer"},
                 {RemoveHeldItem(), EnableObject(fountain, "saucer_without_milk", true, true, 0, 3),
                  DisableZone(fountain, "to_use_saucer"),
                  EnableZone(fountain, "to_use_goat_with_saucer", 0)}),
             // The snake drinks and slides off with the emptied saucer: the profile has them gone, and
             // so has the screen once they have faded.
             Row({"to_use_saucer_with_milk"},
                 {RemoveItem("saucer_with_milk"), DisableZone(enter_to_temple, "to_use_saucer_with_milk"),
                  DisableObject(enter_to_temple, "snake_lies", true, false, 0.5f, true, 0),
                  EnableObject(enter_to_temple, "snake_drink", true, true, 0.5f, 3),
                  EnableObject(enter_to_temple, "saucer", true, true, 0, 3),
                  AddOnGroundItem(enter_to_temple, "part_2_door_puzzle"),
                  DisableObject(enter_to_temple, "snake_drink", false, false, 0, false, 0),
                  DisableObject(enter_to_temple, "saucer", false, false, 0, false, 0),
                  Object("snake_drink", {obj::SetFadeOutAfterFadeIn(true, 3.0f)}),
                  Object("saucer", {obj::SetFadeOutAfterFadeIn(true, 3.5f)}),
                  Object("snake_attack", {obj::FadeOut(3, 0.5f, true)})}),
             // Altar.
             Row({"to_use_oblation"}, oblation),
             // The branch's state is read after the shield is set.
             Row({"to_use_shield"}, {RemoveHeldItem(), SetFlag(kShieldFlag, "yes"),
                                     DisableObject(altar, "shield_bracket_glow", false, false, 0, true, 0),
                                     FirstOf({When({FlagIs(kBranchCutFlag, "yes")},
                                                   Joined(Joined(MirrorsAfterBranchCut(0), DusterZones()),
                                                          {DisableZone(altar, "to_use_shield")})),
                                              Otherwise({EnableObject(altar, "mirror_7", true, true, 0, 3),
                                                         DisableZone(altar, "to_use_shield")})})}),
             // The sun key opens the hiding place before the fountain.
             Row({"to_use_sun_key_ep3"},
                 {RemoveItem("sun_key_ep3"), EnableObject(before_fontain_close_up, "sun", true, true, 0, 3),
                  // The terrace shows the sun set in its sign, as the close-up does.
                  EnableObject(before_fontain, "sun_disc", true, true, 0, 3),
                  DisableZone(before_fontain, "to_increase_dialog"),
                  DisableObject(before_fontain, "sun_sign_glow", true, false, 0, true, 0),
                  AddOnGroundItem(before_fontain, "key_ep3"),
                  // The slab slides aside along the wall, off the key and clear of the toolbar below.
                  MoveObject(before_fontain, "secret_door", kSlabOpenX, kSlabOpenY, true, true, 0.3f, 1.5f),
                  PlaySoundDelayed("sounds/ep_3/before_fontain/open_hiding_place", 1.5f),
                  CloseCloseUpDialogs(1)}),
             // The doors' zone closes with the key: open, they are no longer said to be locked.
             Row({"to_use_key_ep3"},
                 {RemoveItem("key_ep3"), DisableZone(altar, "to_use_key_ep3"),
                  DisableZone(altar, "to_altar_doors"), EnableZone(altar, "to_use_sickle", 0),
                  EnableZone(altar, "to_sickle", 0),
                  EnableObject(altar, "temple_chests_glow", true, true, 0, 3),
                  ChangeLevel(helios_keys_minigame, 0)}),
             Row({"to_use_sickle"}, SickleReaction()),
             Row({"to_use_duster_1"}, DusterReaction("to_use_duster_1", "dirt_front", "dirt_front_disabled",
                                                     "dirt_left_disabled", "use_duster_1")),
             Row({"to_use_duster_2"}, DusterReaction("to_use_duster_2", "dirt_left", "dirt_left_disabled",
                                                     "dirt_front_disabled", "use_duster_2")),
         })
        rows.push_back(std::move(row));
    return {"ep_3", std::move(rows)};
}

} // namespace Ember
