// The names each episode script keys on, listed beside the scripts for the episodes' key audit.
#include "story/EpisodeScripts.h"
#include "story/Episode4Levels.h"
#include "story/EpisodeTables.h"

namespace Ember {

namespace {

using Kind = StoryKey::Kind;

// The paths must match the level files letter for letter, odd spellings included. The last two
// repeat penelopes_room and kaldoras_house of the episode 7 level names, so a moved level has to
// be changed in both places.
const std::string kAgamemnonShip = "data/levels/ep_1/agamemnon_ship/agamemnon_ship.xml";
const std::string kCabin = "data/levels/ep_1/agamemnon_ship_inside/agamemnon_ship_inside.xml";
const std::string kYard = "data/levels/ep_1/building_yard/building_yard.xml";
const std::string kWaterfall = "data/levels/ep_6/waterfall/waterfall.xml";
const std::string kHidingPlace = "data/levels/ep_6/hidding_place/hidding_place.xml";
const std::string kPenelopesRoom = "data/levels/ep_7/penelopes_room/penelopes_room.xml";
const std::string kHouse = "data/levels/ep_7/kaldoras_house/kaldoras_house.xml";

// Returns six keys, two animations and four objects. The symbol set-up starts from this same list,
// so a door added here reaches both routines.
std::vector<StoryKey> HidingPlaceDoorKeys() {
    std::vector<StoryKey> keys = {{Kind::Animation, "data/animations/ep_6/hidding_place/door_left.anm"},
                                  {Kind::Animation, "data/animations/ep_6/hidding_place/door_right.anm"}};
    for (const char* door : {"door_left", "door_left_end", "door_right", "door_right_end"})
        keys.push_back({Kind::Object, door, kHidingPlace});
    return keys;
}

std::vector<StoryKey> HidingPlaceSymbolKeys() {
    std::vector<StoryKey> keys = HidingPlaceDoorKeys();
    // The loop runs over a temporary vector, which the language keeps alive until the loop ends;
    // the references into it are good only inside the loop, and push_back copies each key out.
    for (const StoryKey& key : std::vector<StoryKey>{{Kind::Sound, "sounds/ep_3/altar/open_doors"},
                                                     {Kind::Object, "cockleshell_ep6", kHidingPlace},
                                                     {Kind::Flag, "need_open_doors_hidden_place_ep6"}})
        keys.push_back(key);
    for (const char* symbol :
         {"symbol_feather", "symbol_fire", "symbol_fish", "symbol_flower", "symbol_shell", "symbol_water"}) {
        keys.push_back({Kind::Object, symbol, kHidingPlace});
        // Each symbol counts twice, as symbol_fire and symbol_fire_grey. With the 6 door keys and
        // the 3 above, the six symbols bring the list to 21. The std::string is needed because two
        // plain character pointers can't be joined with +.
        keys.push_back({Kind::Object, std::string(symbol) + "_grey", kHidingPlace});
    }
    return keys;
}

// One list of eight keys, seven objects and an animation, answers for both of Penelope's routines.
// The object is spelled medalion, as in the row that shows it when the item is handed over.
std::vector<StoryKey> PenelopeKeys() {
    std::vector<StoryKey> keys;
    for (const char* object : {"penelope_profile", "penelopes_left_hand_profile", "penelope", "penelopes_left_hand",
                               "penelopes_mouth", "medalion", "penelope_crying"})
        keys.push_back({Kind::Object, object, kPenelopesRoom});
    keys.push_back({Kind::Animation, "data/animations/ep_7/penelopes_room/penelope_mouth_talk.anm"});
    return keys;
}

std::vector<StoryKey> BuildHorseKeys() {
    std::vector<StoryKey> keys = {{Kind::Level, "data/levels/ep_1/build_horse/build_horse.xml"},
                                  {Kind::Sound, "sounds/ep_1/building_yard/build_horse_parts"}};
    // The spellings differ on purpose of matching: tool_axe stands beside ax, so neither name can
    // be derived from the other. These 13 objects with the level and the sound make 15 keys.
    for (const char* object : {"tool_saw", "tool_hammer", "tool_axe", "tool_plane", "saw", "hammer", "ax", "plane",
                               "carpenter", "carpenters_hand", "carpenter_head_profile", "carpenter_head_unface",
                               "carpenter_head_unface_silent"})
        keys.push_back({Kind::Object, object, kYard});
    return keys;
}

// Builds the names from the tool's own: "saw" gives the item saw, the zone use_saw_place and the
// object saw_place. The flags and the task are the same for each tool. The result has 21 keys, or
// 22 with the hint.
std::vector<StoryKey> PlaceToolKeys(const std::string& tool, bool ownHint) {
    std::vector<StoryKey> keys = {{Kind::Item, tool},
                                  {Kind::Zone, "use_" + tool + "_place", kYard},
                                  {Kind::Object, tool + "_place", kYard},
                                  {Kind::Flag, "tools_ep1_on_right_place"},
                                  {Kind::Flag, "woodwarker_have_nails"},
                                  {Kind::Task, "3709"}};
    // For "ax" this makes use_ax_place_ep1; the other three tools pass false and get no hint key.
    if (ownHint) keys.push_back({Kind::Hint, "use_" + tool + "_place_ep1"});
    // The fifth thing placed builds the horse.
    for (const StoryKey& key : BuildHorseKeys())
        keys.push_back(key);
    return keys;
}

} // namespace

// Looks a routine up by the exact name a row gives to Call; the call's argument plays no part, so
// TalkPenelope with 0 or 1 gets the same list. Each call builds a new vector that the caller owns.
// A new script needs its own branch here, and a name changed in a row has to be changed here too.
std::vector<StoryKey> EpisodeScripts::KeysOf(const std::string& routine) {
    if (routine == "TalkHoplite")
        return {{Kind::Object, "hoplite", kAgamemnonShip},
                {Kind::Object, "hoplite_head", kAgamemnonShip},
                {Kind::Animation, "data/animations/ep_1/agamemnon_ship/hoplite_talk.anm"},
                {Kind::Animation, "data/animations/ep_1/agamemnon_ship/hoplite_head_talk.anm"}};
    if (routine == "TalkAgamemnon")
        return {{Kind::Object, "agamemnon", kCabin},
                {Kind::Object, "agamemnon_hand_right", kCabin},
                {Kind::Object, "agamemnon_hand_left", kCabin},
                {Kind::Object, "agamemnon_ring", kCabin},
                {Kind::Animation, "data/animations/ep_1/agamemnon_ship_inside/agamemnon_talk.anm"},
                {Kind::Animation, "data/animations/ep_1/agamemnon_ship_inside/agamemnon_hand_right_talk.anm"},
                {Kind::Animation, "data/animations/ep_1/agamemnon_ship_inside/agamemnon_hand_left_talk.anm"},
                {Kind::Animation, "data/animations/ep_1/agamemnon_ship_inside/agamemnon_ring_talk.anm"}};
    if (routine == "TalkCarpenter")
        return {{Kind::Object, "carpenter_head_profile", kYard},
                {Kind::Object, "carpenter_head_unface", kYard},
                {Kind::Object, "carpenter_head_unface_silent", kYard}};
    if (routine == "SetUpBuildHorse") return BuildHorseKeys();
    // The string passed is the stem of the item, zone and object names, so it must be "ax" and not
    // "axe".
    if (routine == "PlaceToolAx") return PlaceToolKeys("ax", true);
    if (routine == "PlaceToolSaw") return PlaceToolKeys("saw", false);
    if (routine == "PlaceToolPlane") return PlaceToolKeys("plane", false);
    if (routine == "PlaceToolHammer") return PlaceToolKeys("hammer", false);
    if (routine == "StoneReaction") return StoneReactionKeys();
    if (routine == "MirrorReaction") return MirrorReactionKeys();
    if (routine == "TalkCirce")
        return {{Kind::Object, "circ_face_talk", ep4::palace_inside},
                {Kind::Animation, "data/animations/ep_4/dialog_with_circ_on_enter/circ_face_talk.anm"}};
    if (routine == "LetterReaction") return LetterReactionKeys();
    if (routine == "TalkGod")
        return {{Kind::Object, "god", kWaterfall}, {Kind::Animation, "data/animations/ep_6/waterfall/god_speak.anm"}};
    if (routine == "AnimateHidingPlaceDoors") return HidingPlaceDoorKeys();
    // Holds the door keys as well, so the same names come back from both hiding place routines and
    // a caller joining the lists meets duplicates.
    if (routine == "SetUpHidingPlaceSymbols") return HidingPlaceSymbolKeys();
    if (routine == "GrowlDog")
        return {{Kind::Object, "dog_head", kHouse}, {Kind::Sound, "sounds/ep_7/kaldoras_house/dog_growl"}};
    if (routine == "SetUpPenelope" || routine == "TalkPenelope") return PenelopeKeys();
    // An unknown or misspelled name ends here with an empty list and no error, so it looks just
    // like a script that keys on nothing.
    return {};
}

} // namespace Ember
