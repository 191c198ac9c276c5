// Episode 2, an item used on a zone that takes it: the thicket at the shipwreck, the suspension
// bridge, the knocker and the lever at the cave, the fishing rod, the fire and the spiced fish at
// the riverside, the cyclops fed and made drunk, and his key. Rows in the order they are tested;
// the shared reactions above them by their names.
#include "story/Episode2Levels.h"
#include "story/EpisodeTables.h"

namespace Ember {

using namespace story;
using namespace ep2;

namespace {

// A spice of the close-up, put on the fish.
StoryAction Spice(const std::string& item, const std::string& zone, const std::string& icon,
                  const std::string& shown, const std::string& flag) {
    return When({HeldItemIs({item})},
                {DisableZone(riverside_close_up, zone),
                 DisableObject(riverside_close_up, icon, true, false, 0, true, 0),
                 EnableObject(riverside_close_up, shown, true, true, 0, 3), SetFlag(flag, "yes")});
}

// With the four spices on it, the fish is baked and lies ready in the close-up. The riverside
// behind the close-up shows the same fish: spiced where it lay plain.
StoryAction SpiceCompletionCheck() {
    std::vector<StoryAction> done = {
        DisableZone(riverside_close_up, "to_use_flavoring"),
        AddOnGroundItem(riverside_close_up, "baked_fish_ep2"),
        EnableObject(riverside_close_up, "baked_fish_ep2", false, true, 0, 3),
        DisableObject(riverside_close_up, "baked_fish_no_spice", false, false, 0, true, 0)};
    for (const char* spice : {"salt", "pepper", "parsley", "garlic"})
        done.push_back(DisableObject(riverside_close_up, spice, false, false, 0, true, 0));
    done.push_back(DisableObject(riverside, "backed_fish_on_ground", false, false, 0, true, 0));
    done.push_back(EnableObject(riverside, "spiced_fish_on_ground", false, true, 0, 3));
    return When({FlagIs("pepper_ep2_used", "yes"), FlagIs("garlic_ep2_used", "yes"),
                 FlagIs("salt_ep2_used", "yes"), FlagIs("basil_ep2_used", "yes")},
                std::move(done));
}

// Whatever the player holds goes into the pot; the basil shows as the object "parsley".
std::vector<StoryAction> SpiceReaction() {
    return {RemoveHeldItem(),
            FirstOf({Spice("pepper_ep2", "to_use_pepper_ep2", "pepper_icon", "pepper", "pepper_ep2_used"),
                     Spice("garlic_ep2", "to_use_garlic_ep2", "garlic_icon", "garlic", "garlic_ep2_used"),
                     Spice("salt_ep2", "to_use_salt_ep2", "salt_icon", "salt", "salt_ep2_used"),
                     Spice("basil_ep2", "to_use_basil_ep2", "basil_icon", "parsley", "basil_ep2_used")}),
            SpiceCompletionCheck()};
}

// Both ways of pouring the wine close the jeroboam's zones and make the cyclops drunk.
std::vector<StoryAction> WineToCyclops() {
    return {DisableZone(cyclops_cave, "to_use_rump_wine_on_jeroboam"),
            DisableZone(cyclops_cave, "to_use_rump_wine_jeroboam_on_cyclop"),
            ChangeLevel(dialog_with_drunk_cyclop, 0)};
}

} // namespace

StoryBlock Episode2UseBlock() {
    std::vector<StoryAction> woods = {RemoveItem("firewood_ep2")};
    for (const std::string& level : {riverside, fishing_mini_game})
        for (int i = 1; i <= 6; ++i)
            woods.push_back(
                EnableObject(level, "woods_" + std::to_string(i) + "_on_right_place", false, true, 0, 3));
    woods.push_back(DisableZone(riverside, "campfire_riverside"));
    woods.push_back(EnableZone(riverside, "campfire_riverside_need_fire", 0));

    std::vector<StoryAction> ropeAndSteps = {RemoveItem("coil_of_rope"),
                                             DisableZone(suspension_bridge, "broken_bridge_with_oar"),
                                             EnableZone(suspension_bridge, "broken_bridge_without_steps", 0)};
    for (int i = 1; i <= 7; ++i)
        ropeAndSteps.push_back(
            AddOnGroundItem(i <= 4 ? shipwreck : suspension_bridge, "bridge_step_" + std::to_string(i)));
    for (StoryAction& step :
         std::vector<StoryAction>{DisableObject(suspension_bridge, "bridge_1", true, false, 0, true, 0),
                                  EnableObject(suspension_bridge, "bridge_2", true, true, 0, 3),
                                  EnableObject(suspension_bridge, "opora_right", true, true, 0, 3)})
        ropeAndSteps.push_back(std::move(step));

    return {
        "ep_2",
        {
            // Shipwreck: the held blade cuts the thicket and stays in the inventory.
            Row({"locked_to_suspension_bridge"},
                {DisableZone(shipwreck, "locked_to_suspension_bridge"),
                 EnableZone(shipwreck, "to_suspension_bridge", 0),
                 DisableObject(shipwreck, "thicket_1", true, false, 3.5f, true, 0),
                 DisableObject(shipwreck, "thicket_2", true, false, 3.5f, true, 0),
                 PlayObjectCellsOnce("use_sword", true), DropHeldItem(false),
                 EraseHint("use_machete_on_shipwreck_ep2", true)}),

            // Suspension bridge.
            Row({"support_place_to_use"},
                {RemoveItem("oar"), EnableObject(suspension_bridge, "oar", true, true, 0, 3),
                 DisableZone(suspension_bridge, "support_place_to_use"),
                 DisableZone(suspension_bridge, "broken_bridge"),
                 EnableZone(suspension_bridge, "broken_bridge_with_oar", 0),
                 When({TaskNeverAdded(3716)}, {AddTask(3716, -1)})}),
            Row({"broken_bridge_with_oar"}, ropeAndSteps),
            Row({"broken_bridge_without_steps"},
                {RemoveItem("bridge_steps"), DisableZone(suspension_bridge, "broken_bridge_without_steps"),
                 EnableZone(suspension_bridge, "to_entrance_to_cave", 0), ChangeLevel(repair_bridge, 0)}),
            Row({"to_use_wedge"}, {RemoveItem("wedge"), DisableZone(suspension_bridge, "to_use_wedge"),
                                   EnableObject(suspension_bridge, "wedge", true, true, 0, 3),
                                   EnableZone(suspension_bridge, "to_use_pitcher_with_water", 0)}),
            Row({"to_use_pitcher_with_water"},
                {RemoveItem("pitcher_with_water"),
                 DisableZone(suspension_bridge, "to_use_pitcher_with_water"),
                 AddOnGroundItem(suspension_bridge, "connecting_ring"),
                 PlayObjectCellsOnce("pitcher_with_water_use", true),
                 DisableObject(suspension_bridge, "ring_cutting", false, false, 0, true, 0),
                 Object("ring_cutting",
                        {obj::Show(),
                         obj::SetAnimation("data/animations/ep_2/suspension_bridge/ring_cutting.anm", false,
                                           true)}),
                 EnableObject(suspension_bridge, "scar", true, true, 0, 3),
                 DisableObject(suspension_bridge, "wedge", false, false, 0, true, 0),
                 Object("wedge_after_pitcher",
                        {obj::Show(), obj::SetAlpha(255), obj::FadeOut(2.5f, 9, true)}),
                 SetFlag("connection_ring_ep2_falling", "yes"),
                 Object("connecting_ring",
                        {obj::SetAnimation("data/animations/ep_2/suspension_bridge/ring_falling.anm", false,
                                           true)}),
                 Object("water_from_bottle", {obj::Show(), obj::SetAlpha(255), obj::SetCellLoop(false),
                                              obj::HideWhenAnimationEnds(), obj::SetUpdateDelay(1.5f)}),
                 // The ring shakes loose and falls: the knot is left holding nothing.
                 Object("ring_cutting", {obj::HideWhenAnimationEnds()}),
                 DisableObject(suspension_bridge, "rope_knot", false, false, 0, true, 0),
                 EnableObject(suspension_bridge, "rope_knot_empty", false, true, 0, 3)}),

            // Entrance to the cave.
            Row({"to_use_connecting_ring"},
                {SetFlag("connecting_on_right_pace", "yes"), RemoveItem("connecting_ring"),
                 EnableObject(entrance_to_cave, "connecting_ring", true, true, 0, 3),
                 EnableZone(entrance_to_cave, "to_use_knocker_hammer", 0),
                 DisableZone(entrance_to_cave, "to_use_connecting_ring")}),
            Row({"to_use_knocker_hammer"},
                {RemoveItem("knocker_hammer"), DisableZone(entrance_to_cave, "to_use_knocker_hammer"),
                 EnableObject(entrance_to_cave, "knocker_hammer", true, true, 0, 3),
                 EnableZone(entrance_to_cave, "to_reconstructed_knocker_hammer", 0)}),
            // The stone rolls aside as "stone_open" and rests as "stone_opened", which the profile
            // records: the door looks the same on every later visit.
            Row({"to_use_lever"}, {RemoveItem("lever"), DisableZone(entrance_to_cave, "to_use_lever"),
                                   DisableObject(entrance_to_cave, "stone_close", false, false, 0, true, 0),
                                   EnableObject(entrance_to_cave, "stone_opened", false, true, 0, 3),
                                   EnableZone(entrance_to_cave, "to_cyclops_cave", 0), CompleteTask(3718),
                                   Object("stone_open",
                                          {obj::Show(), obj::SetLooped(false), obj::HideWhenAnimationEnds()}),
                                   PlayObjectCellsOnce("use_lever", true)}),

            // Riverside and its spice close-up; the torch of the cave is lit here in the order of tests.
            Row({"to_use_machete_on_osier"},
                {RemoveItem("machete"), DisableZone(riverside, "to_use_machete_on_osier"),
                 DisableObject(riverside, "osier", true, false, 3.2f, true, 0),
                 EnableObject(riverside, "osier_on_ground", true, true, 2.5f, 3),
                 EnableZone(riverside, "to_use_fishhook", 0), PlayObjectCellsOnce("use_sword", true),
                 Object("osier",
                        {obj::SetRenderQueue(3),
                         obj::SetAnimation("data/animations/ep_2/riverside/osier_falling.anm", false, true)}),
                 EraseHint("use_machete_on_osier_ep2", true)}),
            Row({"to_use_fishhook"}, {RemoveItem("fishhook_ep2"), DisableZone(riverside, "to_use_fishhook"),
                                      DisableObject(riverside, "osier_on_ground", true, false, 0, true, 0),
                                      EnableObject(riverside, "fishing_rod_ep2", true, true, 0, 3),
                                      AddOnGroundItem(riverside, "fishing_rod_ep2")}),
            Row({"to_use_fishing_rod"},
                {RemoveItem("fishing_rod_ep2"), DisableZone(riverside, "to_use_fishing_rod"),
                 ChangeLevel(fishing_mini_game, 0)}),
            // The torch's animation lies in the riverside's folder.
            Row({"open_fire"},
                {RemoveItem("torch_ep2"), DisableZone(cyclops_cave, "open_fire"),
                 Object("burning_torch_ep2",
                        {obj::SetCellLoop(false), obj::Show(), obj::FlyObjectToToolbar(0, true, true),
                         obj::SetAnimation("data/animations/ep_2/riverside/use_borning_torch.anm", false,
                                           true)})}),
            Row({"campfire_riverside"}, woods),
            Row({"campfire_riverside_need_fire"},
                {RemoveItem("burning_torch_ep2"), DisableZone(riverside, "campfire_riverside_need_fire"),
                 EnableZone(riverside, "to_use_raw_fish", 0),
                 EnableObject(riverside, "fireplace_fire", true, true, 1.5f, 3),
                 PlayObjectCellsOnce("use_burning_torch", true), CompleteTask(3721),
                 EnableObject(fishing_mini_game, "fireplace_fire", true, true, 1.5f, 3),
                 SetFlag("need_fire_sound_ep_2", "yes"),
                 StartLevelSound("sounds/ep_2/riverside/fire_fireplace", 2.5f)}),
            Row({"to_use_raw_fish"},
                {RemoveItem("raw_fish_ep2"), DisableZone(riverside, "to_use_raw_fish"),
                 EnableZone(riverside, "to_fish_on_fire", 0),
                 EnableObject(riverside, "baked_fish_on_fire", false, true, 0, 3),
                 SetZoneEnableDelay("to_fish_on_fire", 2),
                 // An object goes by its picture's name: once the raw picture is on, the fish is found
                 // as "raw_fish_on_fire" (the first of that name, before the picture's own hidden object),
                 // so it bakes and, named as baked again, goes from the fire at the click.
                 Object("baked_fish_on_fire", {obj::ChangeImage("raw_fish_on_fire", 0, false)}),
                 Object("raw_fish_on_fire", {obj::ChangeImage("baked_fish_on_fire", 1.5f, true)})}),
            Row({"to_use_flavoring", "to_use_pepper_ep2", "to_use_salt_ep2", "to_use_basil_ep2",
                 "to_use_garlic_ep2"},
                SpiceReaction()),

            // Cyclops cave: the two ways to the drunk cyclops keep their own orders.
            Row({"to_use_fish_on_cyclop"},
                {RemoveItem("baked_fish_ep2"), DisableZone(cyclops_cave, "to_use_fish_on_cyclop"),
                 EnableZone(shipwreck, "to_shipwreck_rump_wine", 0),
                 EnableObject(cyclops_cave, "fish_finished", true, true, 0, 3), CompleteTask(3719),
                 ChangeLevel(dialog_with_cyclop_after_fish, 0)}),
            Row({"to_use_rump_wine_on_jeroboam"},
                Joined({RemoveItem("rump_wine"), EraseHint("use_rump_wine_ep2", true)}, WineToCyclops())),
            Row({"to_use_rump_wine_jeroboam_on_cyclop"},
                {FirstOf({
                    When({HeldItemIs({"jeroboam"})},
                         {EraseHint("use_jeroboam_ep2", true), RemoveItem("jeroboam"),
                          EnableObject(cyclops_cave, "jeroboam_on_right_place", true, true, 0, 3),
                          EnableZone(cyclops_cave, "to_use_rump_wine_on_jeroboam", 0),
                          SetFlag("jeroboam_ep2_on_right_pace", "yes")}),
                    When({HeldItemIs({"rump_wine"}), FlagIsNot("jeroboam_ep2_on_right_pace", "yes")},
                         {ShowHelpTextById(1057, 0), DropHeldItem(true)}),
                    When({HeldItemIs({"rump_wine"})},
                         Joined(Joined({EraseHint("use_rump_wine_ep2", true), RemoveItem("rump_wine")},
                                       WineToCyclops()),
                                {PlaySound("sounds/ep_2/cyclops_cave/use_rump_wine_on_jeroboam", false, 100,
                                           false)})),
                })}),

            // The cyclops's key, wherever its zone lies.
            Row({"to_use_key"},
                {RemoveItem("cyclops_key"), CompleteTask(3724), ChangeLevel(end_cut_scene, 0)}),
        }};
}

} // namespace Ember
