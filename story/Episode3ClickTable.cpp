// Episode 3, a click on a zone without an item it takes: the snake's attack, the goat milked into
// the saucer, the zone of the second door-puzzle part, the five mirrors of the altar; and the
// set-up of the altar, its doors and the steps when they are entered. Rows in the order they
// are tested; the mirror reaction beside them.
#include "scene/board/BaseBoard.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/TransfertZone.h"
#include "story/Episode3Levels.h"
#include "story/EpisodeTables.h"
#include "story/StoryEngine.h"

namespace Ember {

using namespace story;
using namespace ep3;

namespace {

// The counter keeps the name it was given, "ep6" although it counts the mirrors of episode 3.
const char* const kMirrorCounter = "mirrors_ep6_on_righ_place_count";

} // namespace

void MirrorReaction(StoryEngine& engine, StoryWorld&, const StoryEvent& event) {
    const std::string& zone = event.subject;
    engine.Perform(EraseHint("click_" + zone, true), event);
    // "mirror_6_from_ground" gives the mirror "mirror_6".
    const std::string mirror = zone.substr(0, 8);
    auto* board = dynamic_cast<CBaseBoard*>(event.currentBoard);
    CDrawableObject* place = board ? board->FindObject(mirror) : nullptr;
    CDrawableObject* lying = event.zone ? event.zone->GetFirstObject() : nullptr;
    float seconds = 1.0f;
    std::vector<StoryAction> steps;
    if (place && lying) {
        seconds = FlightSeconds(*lying, *place);
        const CVector2 to = place->GetPosition();
        steps.push_back(FlyObjectImage(lying->GetName(), to.x, to.y, seconds, -1, -1));
    }
    engine.RunSteps(Joined(steps, {EnableObject(altar, mirror, true, true, seconds, 3),
                                   DisableObject(altar, zone, false, false, 0, true, 0),
                                   DisableZone(altar, zone), IncrementFlag(kMirrorCounter)}),
                    event);
}

std::vector<StoryKey> MirrorReactionKeys() {
    using K = StoryKey::Kind;
    std::vector<StoryKey> keys = {{K::Zone, "to_use_shield", altar},
                                  {K::Zone, "to_camp_ho_shield", camp},
                                  {K::Zone, "to_altar_without_mirrors", altar},
                                  {K::Flag, kMirrorCounter}};
    for (const char* n : {"6", "2", "3", "4", "5"}) {
        const std::string zone = std::string("mirror_") + n + "_from_ground";
        keys.push_back({K::Zone, zone, altar});
        keys.push_back({K::Hint, "click_" + zone});
        keys.push_back({K::Object, zone, altar});
        keys.push_back({K::Object, std::string("mirror_") + n, altar});
    }
    return keys;
}

StoryBlock Episode3ClickBlock() {
    std::vector<StoryAction> milking = {
        EnableObject(fountain, "saucer_with_milk", true, true, 3, 3),
        DisableObject(fountain, "saucer_without_milk", true, false, 3, true, 0),
        AddOnGroundItem(fountain, "saucer_with_milk"), DisableZone(fountain, "to_use_goat_with_saucer"),
        EnableObject(fountain, "goat", true, true, 3.5f, 3)};
    // Milked, the goat wanders back off as the saucer fills: the scene then stands as the next
    // visit shows it, with the far goat.
    for (const char* near : {"goat_near", "goat_shadow", "goat_leg", "udder_left", "udder_right"})
        milking.push_back(DisableObject(fountain, near, true, false, 3.5f, true, 0));
    milking = Joined(milking,
                     {PlayObjectCellsOnce("hand_left", true), PlayObjectCellsOnce("hand_left_finger", true),
                      PlayObjectCellsOnce("hand_right", true),
                      PlaySound("sounds/ep_3/fountain/use_goat", false, 100, false),
                      EraseHint("to_click_on_goat_ep3", true)});
    return {
        "ep_3",
        {
            // The snake, whatever the player holds, attacks and lies down again.
            Row({"to_use_saucer_with_milk"}, {ObjectExists("snake_lies")},
                {Object("snake_lies", {obj::ChangeImage("snake_attack", 0, false), obj::SetFrame(0, false),
                                       obj::SetCellLoop(false), obj::QueueImageAfterCells("snake_lies")}),
                 PlaySound("sounds/ep_3/enter_to_temple/snake", false, 100, false)}),
            Row({"to_use_goat_with_saucer"}, milking),
            Row({"to_use_door_puzzle"}, {Episode3FountainDoorPart()}),
            Row({"mirror_6_from_ground", "mirror_2_from_ground", "mirror_3_from_ground",
                 "mirror_4_from_ground", "mirror_5_from_ground"},
                {Call("MirrorReaction"),
                 When({FlagIs(kMirrorCounter, "5")},
                      {EnableZone(altar, "to_use_shield", 0), EnableZone(camp, "to_camp_ho_shield", 0),
                       EnableObject(altar, "shield_bracket_glow", true, true, 0, 3),
                       EnableObject(camp, "armour_pile_glow", true, true, 0, 3),
                       DisableZone(altar, "to_altar_without_mirrors")})}),
        }};
}

StoryBlock Episode3EntryBlock() {
    return {
        "ep_3",
        {
            // The doors open once, after the keys minigame; the task goes on every entry while active.
            Row({altar}, {When({FlagIs("need_open_heliso_altar_doors", "yes")},
                               {SetFlag("need_open_heliso_altar_doors", ""),
                                MoveObject(altar, "door_left", 358, 213, true, true, 0.5f, 0),
                                MoveObject(altar, "door_right", 670, 213, true, true, 0.5f, 0),
                                EnableObject(altar, "light_before_brunch_cut", true, true, 3.5f, 3),
                                Object("door_left", {obj::SetUpdateDelay(1)}),
                                Object("door_right", {obj::SetUpdateDelay(1)}), BlockInput(4),
                                PlaySoundDelayed("sounds/ep_3/altar/open_doors", 1),
                                PlaySound("sounds/ep_3/enter_to_temple/open_door", false, 100, false)}),
                          When({TaskActive(3730)}, {CompleteTask(3730)})}),
            Row({altar_doors}, {FlagIsNot("to_sun_key_was_enabled_ep3", "yes")},
                {EraseHint("move_to_altar_doors_ep3", true), SetFlag("to_sun_key_was_enabled_ep3", "yes"),
                 EnableZone(altar, "to_sun_key_ep3", 0),
                 EnableObject(altar, "offerings_glow", true, true, 0, 3)}),
            Row({steps_to_temple}, {TaskNeverAdded(3731)}, {AddTask(3731, 3730), ShowHelpTextById(1458, 1)}),
        }};
}

} // namespace Ember
