// Episode 2, a click on a zone without an item it takes: the hidden-object scene of the shipwreck,
// the crow, the tasks of the bridge and the cave door, the knocker, the five stones of the
// cyclops's cave, the fish on the fire; and the set-up of five levels when they are entered.
// Rows in the order they are tested; the stone reaction beside them.
#include "scene/board/BaseBoard.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/TransfertZone.h"
#include "story/Episode2Levels.h"
#include "story/EpisodeTables.h"
#include "story/StoryEngine.h"
#include "story/StoryWorld.h"

namespace Ember {

using namespace story;
using namespace ep2;

namespace {

const char* const kFireSound = "sounds/ep_2/riverside/fire_fireplace";

} // namespace

void StoneReaction(StoryEngine& engine, StoryWorld& world, const StoryEvent& event) {
    const std::string& zone = event.subject;
    CDrawableObject* stone = event.zone ? event.zone->GetFirstObject() : nullptr;
    engine.Perform(EraseHint("click_on_" + zone, true), event);
    if (!stone) return;
    std::string place;
    for (int i = 1; i <= 5 && place.empty(); ++i) {
        const std::string name = "stone_" + std::to_string(i) + "_on_right_place";
        if (world.IsObjectDisabled(cyclops_cave, name)) place = name;
    }
    // Five stones fill five places, each zone once; a sixth stone would have nowhere to fly.
    if (place.empty()) return;
    auto* board = dynamic_cast<CBaseBoard*>(event.currentBoard);
    CDrawableObject* target = board ? board->FindObject(place) : nullptr;
    const float seconds = target ? FlightSeconds(*stone, *target) : 0.6f;
    const std::string stoneName = stone->GetName();
    const CVector2 to = target ? target->GetPosition() : CVector2();
    std::vector<StoryAction> steps = {DisableObject(cyclops_cave, stoneName, false, false, 0, true, 0),
                                      EnableObject(cyclops_cave, place, true, true, seconds, 3),
                                      DisableZone(cyclops_cave, zone)};
    // Without the place on the board the flight has no target; the place still fades in.
    if (target) steps.push_back(FlyObjectImage(stoneName, to.x, to.y, seconds, -1, -1));
    engine.RunSteps(steps, event);
    if (!world.WasZoneDisabled(cyclops_cave, "to_inaccessible_table"))
        engine.RunSteps({DisableZone(cyclops_cave, "to_inaccessible_table"),
                         EnableZone(cyclops_cave, "to_inaccessible_table_have_stone", 0)},
                        event);
    engine.Perform(When({ObjectDisabled("stone_1", cyclops_cave), ObjectDisabled("stone_2", cyclops_cave),
                         ObjectDisabled("stone_3", cyclops_cave), ObjectDisabled("stone_4", cyclops_cave),
                         ObjectDisabled("stone_5", cyclops_cave)},
                        {DisableZone(cyclops_cave, "to_inaccessible_table_have_stone"),
                         EnableZone(cyclops_cave, "to_table_food_stocks", 0),
                         SetZoneEnableDelay("to_table_food_stocks", 2)}),
                   event);
}

std::vector<StoryKey> StoneReactionKeys() {
    using K = StoryKey::Kind;
    std::vector<StoryKey> keys = {{K::Zone, "to_inaccessible_table", cyclops_cave},
                                  {K::Zone, "to_inaccessible_table_have_stone", cyclops_cave},
                                  {K::Zone, "to_table_food_stocks", cyclops_cave}};
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        keys.push_back({K::Zone, "stone_" + n + "_ep2", cyclops_cave});
        keys.push_back({K::Hint, "click_on_stone_" + n + "_ep2"});
        keys.push_back({K::Object, "stone_" + n, cyclops_cave});
        keys.push_back({K::Object, "stone_" + n + "_on_right_place", cyclops_cave});
    }
    return keys;
}

StoryBlock Episode2ClickBlock() {
    return {"ep_2",
            {
                Row({"to_enable_shipwreck_hos"},
                    {DisableZone(shipwreck, "to_enable_shipwreck_hos"),
                     EnableZone(shipwreck, "to_shipwreck_hos", 0),
                     EnableZone(shipwreck, "locked_to_suspension_bridge", 0),
                     EraseHint("enable_shipwreck_hos_machete_ep2", true),
                     // The loose hatch comes away: the scene shows it open on the hold it leads to.
                     DisableObject(shipwreck, "wreck_hatch", true, false, 0, true, 0),
                     EnableObject(shipwreck, "wreck_hatch_open", true, true, 0, 3)}),
                // The crow's sound lies in the cave entrance's folder.
                Row({"to_bird"}, {ObjectVisible("crow_stay")},
                    {Object("crow_stay", {obj::Hide(0)}),
                     PlaySound("sounds/ep_2/entrance_to_cave/crow1", false, 100, false),
                     Object("crow_fly", {obj::Show(), obj::SetFrame(0, false), obj::SetCellLoop(true)})}),
                Row({"broken_bridge"}, {TaskNeverAdded(3716)}, {AddTask(3716, -1)}),
                Row({"support_place_to_use"}, {TaskNeverAdded(3716)}, {AddTask(3716, -1)}),
                Row({"door_stone_help_text"}, {TaskNeverAdded(3717)}, {AddTask(3717, -1)}),
                Row({"to_reconstructed_knocker_hammer"},
                    {DisableZone(entrance_to_cave, "to_reconstructed_knocker_hammer"),
                     DisableZone(entrance_to_cave, "door_stone_help_text"),
                     EnableZone(entrance_to_cave, "to_use_lever", 0), CompleteTask(3717), AddTask(3718, -1),
                     TaskNoticeDelay(4.5f), SetZoneEnableDelay("to_use_lever", 4),
                     Object("knocker_hammer",
                            {obj::PlayAnimation("data/animations/ep_2/entrance_to_cave/knocker_hammer.anm",
                                                false, true, false)}),
                     EraseHint("click_on_reconstructed_knocker_ep2", true)}),
                // Clicked, the table ends the block and does nothing.
                Row({"to_inaccessible_table"}, std::vector<StoryAction>{}),
                Row({"stone_1_ep2", "stone_2_ep2", "stone_3_ep2", "stone_4_ep2", "stone_5_ep2"},
                    {Call("StoneReaction")}),
                Row({"to_use_fishing_rod"}, {TaskNeverAdded(3720)}, {AddTask(3720, 3719)}),
                Row({"to_fish_on_fire"},
                    {DisableZone(riverside, "to_fish_on_fire"), EnableZone(riverside, "to_fish_increase", 1),
                     EnableObject(riverside, "backed_fish_on_ground", true, true, 1, 3),
                     DisableObject(riverside, "baked_fish_on_fire", true, false, 0, true, 0),
                     FlyObjectImage("baked_fish_on_fire", 505, 525, 1, -1, -1),
                     EraseHint("click_on_fish_on_fire", true)}),
            }};
}

StoryBlock Episode2EntryBlock() {
    std::vector<StoryAction> riversideSetUp;
    // The fish first jump 5 to 20 seconds after the entry.
    for (const char* fish : {"fish_jump_from_water_1", "fish_jump_from_water_2"})
        riversideSetUp.push_back(
            Object(fish, {obj::SetCellLoop(false), obj::Hide(0), obj::SetReappearInterval(5, 15),
                          obj::HideWhenAnimationEnds()}));
    riversideSetUp.push_back(When({FlagIs("need_fire_sound_ep_2", "yes")}, {StartLevelSound(kFireSound, 0)}));
    return {"ep_2",
            {
                Row({shipwreck}, {TaskNeverAdded(3715)}, {AddTask(3715, -1)}),
                // The ring rests where its fall ended.
                Row({suspension_bridge}, {FlagIs("connection_ring_ep2_falling", "yes")},
                    {Object("connecting_ring",
                            {obj::SetAnimation("data/animations/ep_2/suspension_bridge/ring_falling.anm",
                                               false, true),
                             obj::SetFrame(ObjectStep::kLastFrame, false), obj::FreezeAnimationPose()})}),
                Row({riverside}, riversideSetUp),
                Row({fishing_mini_game}, {FlagIs("need_fire_sound_ep_2", "yes")},
                    {StartLevelSound(kFireSound, 0)}),
                Row({cyclops_cave}, {FlagIs("need_cyclop_snoring_ep2", "yes")},
                    {StartLevelSound("sounds/ep_2/cyclops_cave/snoring", 0)}),
            }};
}

} // namespace Ember
