/*
 * Reads the shipped data files into process-wide tables and answers look-ups on them. Settings are
 * loaded first, because ApplyDifficulty copies the hint and skip times out of them for the
 * selected player. Image lists and hints are filed under episode keys "ep_1" to "ep_7", which are
 * taken from the file paths. The hint objects belong to one list, and a second table of their
 * names by episode decides which of them count at the moment. ResetStartupData returns all these
 * tables to their starting state.
 */
#include "game/StartupData.h"

#include <algorithm>

#include "framework/StrFormat.h"
#include "framework/StringUtil.h"
#include "game/GameGlobals.h"
#include "game/GameUtil.h"
#include "game/HintErasure.h"
#include "game/PassLevelMoveHint.h"
#include "game/PassLevelTakeHint.h"
#include "game/PassLevelUseHint.h"
#include "game/TextLines.h"
#include "game/UserProfile.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "kit/KFile.h"

namespace Ember {

GameSettings gGameSettings;
std::vector<DisabledObject> gDefaultDisabledObjects;
std::map<std::string, InventoryItem> gItemCatalogue;
std::map<std::string, std::set<std::string>> gEpisodeImageLists;
std::vector<std::string> gEpisodeAnimationFiles;
std::vector<std::unique_ptr<CPassLevelBaseHint>> gPassLevelHints;
std::map<std::string, std::set<std::string>> gEpisodeHintNames;
// These two start at the casual defaults of GameSettings. Loading the settings does not change
// them; ApplyDifficulty does, so it has to run afterwards. ResetStartupData repeats the same two
// numbers.
float gCurrentHintTime = 10.0f;
float gCurrentSkipTime = 120.0f;

namespace {

// The record of a "use", "take" or "move" element; null for any other element name.
std::unique_ptr<CPassLevelBaseHint> MakeHint(const std::string& kind, const CXmlNode& element) {
    if (kind == "use") return std::make_unique<CPassLevelUseHint>(element);
    if (kind == "take") return std::make_unique<CPassLevelTakeHint>(element);
    if (kind == "move") return std::make_unique<CPassLevelMoveHint>(element);
    return nullptr;
}

// Symbolic links can make a folder its own descendant; the walk stops this deep.
constexpr int kMaxScanDepth = 32;

// Depth 0 is the folder first asked for, so folders down to 32 levels below it are listed and
// deeper ones are left out.
void ScanFolder(const std::string& folder, bool preloadOnly, int depth) {
    if (depth > kMaxScanDepth) return;
    for (const std::string& name : kit::ListDirectory(folder)) {
        // The leading dot covers hidden files as well as "." and "..", which would send the walk
        // back to where it came from.
        if (name.empty() || name[0] == '.') continue;
        std::string path = folder + "/" + name;
        if (kit::IsDirectory(path)) {
            ScanFolder(path, preloadOnly, depth + 1);
        } else if (name.find(".anm") != std::string::npos) {
            if (preloadOnly)
                gEpisodeAnimationFiles.push_back(path);
            else
                GetWorldHost().PreloadAnimation(path);
        }
    }
}

} // namespace

// Each table pairs an attribute name with the address of its field, so a new setting needs a field
// and one row here. An absent attribute leaves its field as it was. The disabled objects are
// appended, not replaced, so a second load without ResetStartupData lists them twice.
void LoadGameSettings() {
    auto root = CXmlNode::Load("data/game_settings.xml");
    if (!root) return;
    GameSettings& s = gGameSettings;
    struct IntField {
        const char* name;
        int* value;
    };
    struct SwitchField {
        const char* name;
        bool* value;
    };
    struct FloatField {
        const char* name;
        float* value;
    };
    const IntField ints[] = {{"ambient_sounds_volume", &s.ambient_sounds_volume},
                             {"options_checker_x_shift", &s.options_checker_x_shift},
                             {"ho_names_start_draw_y", &s.ho_names_start_draw_y},
                             {"ho_names_draw_y_step", &s.ho_names_draw_y_step}};
    const SwitchField switches[] = {{"cheats_can_be_enabled", &s.cheats_can_be_enabled},
                                    {"load_all_resources", &s.load_all_resources},
                                    {"show_splashes", &s.show_splashes},
                                    {"have_more_games", &s.have_more_games},
                                    {"can_enable_f5", &s.can_enable_f5}};
    const FloatField floats[] = {{"hint_time_casual", &s.hint_time_casual},
                                 {"hint_time_advanced", &s.hint_time_advanced},
                                 {"time_from_active_zones_blink", &s.time_from_active_zones_blink},
                                 {"fly_hint_speed", &s.fly_hint_speed},
                                 {"scip_mini_game_time_casual", &s.scip_mini_game_time_casual},
                                 {"scip_mini_game_time_advanced", &s.scip_mini_game_time_advanced}};
    for (const auto& f : ints)
        if (const CXmlAttribute* a = root->FindAttribute(f.name)) *f.value = TextToInt(a->value);
    for (const auto& f : switches)
        if (const CXmlAttribute* a = root->FindAttribute(f.name)) *f.value = TextToInt(a->value) != 0;
    for (const auto& f : floats)
        if (const CXmlAttribute* a = root->FindAttribute(f.name))
            *f.value = static_cast<float>(TextToDouble(a->value));
    if (const CXmlAttribute* a = root->FindAttribute("cheats_player_name")) s.cheats_player_name = a->value;

    if (CXmlNode* list = root->FindChild("disabled_objects")) {
        for (unsigned i = 0; i < list->GetChildCount(); ++i) {
            const CXmlNode* child = list->ChildAt(static_cast<int>(i));
            std::string level = child->GetAttribute("level_xml");
            bool skip = TextToInt(child->GetAttribute("skip_from_draw")) != 0;
            std::vector<std::string> images;
            SplitBySpaces(child->GetAttribute("image"), images);
            // One element may name several images: "lamp door" gives two entries with the same
            // level and skip flag.
            for (const std::string& image : images)
                gDefaultDisabledObjects.push_back({level, image, skip});
        }
    }
}

void ApplyDifficulty(const CUserProfile* user) {
    if (!user) return;
    // Any difficulty other than "casual", even an empty one, gets the advanced times.
    if (user->GetDifficulty() == "casual") {
        gCurrentHintTime = gGameSettings.hint_time_casual;
        gCurrentSkipTime = gGameSettings.scip_mini_game_time_casual;
    } else {
        gCurrentHintTime = gGameSettings.hint_time_advanced;
        gCurrentSkipTime = gGameSettings.scip_mini_game_time_advanced;
    }
}

// The comparison is exact and the catalogue holds its parts in lower case, so the part must be
// passed in lower case.
std::string FindItemNameByPart(const std::string& part) {
    for (const auto& [name, item] : gItemCatalogue)
        if (std::find(item.needParts.begin(), item.needParts.end(), part) != item.needParts.end())
            return name;
    return {};
}

// Goes over the elements twice: first to gather the icon files and have them decoded ahead as a
// batch, then to build the items and fetch each icon.
void LoadItemDescriptions() {
    auto root = CXmlNode::Load("data/items_descs.xml");
    if (!root) return;
    std::vector<std::string> icons;
    for (unsigned i = 0; i < root->GetChildCount(); ++i)
        if (const CXmlAttribute* icon = root->ChildAt(static_cast<int>(i))->FindAttribute("icon_file"))
            icons.push_back(icon->value);
    // The hold is a named local so that it lasts until the second loop has fetched the icons.
    const kit::DecodeAheadHold decodedIcons = GetWorldHost().DecodeImagesAhead(icons);
    for (unsigned i = 0; i < root->GetChildCount(); ++i) {
        const CXmlNode* element = root->ChildAt(static_cast<int>(i));
        InventoryItem item;
        item.name = ToLowerNarrowCopy(element->GetName());
        for (unsigned k = 0; k < element->GetAttributeCount(); ++k) {
            const CXmlAttribute* a = element->AttributeAt(k);
            if (a->name == "icon_file") {
                item.iconFile = a->value;
                item.icon = GetWorldHost().GetImage(a->value, true, false);
            } else if (a->name == "on_mouse_text") {
                item.caption = GetWorldHost().GetText(TextToInt(a->value));
            } else if (a->name.find("collect_part") != std::string::npos) {
                // An item may have several such attributes, since any name containing
                // "collect_part" counts; the parts keep the order of the attributes.
                item.needParts.push_back(ToLowerNarrowCopy(a->value));
            }
        }
        // When two elements have the same lower-case name, the later one replaces the earlier.
        gItemCatalogue[item.name] = item;
    }
}

void LoadEpisodeImageLists() {
    for (int n = 1; n <= 7; ++n)
        LoadImageList(StrFormat("images/ep_%i/images_list.xml", n));
}

// The image names are the values of the root's attributes; the attribute names are ignored. The
// old list is cleared only after the file has loaded, so a failed load keeps it. A path without an
// episode is not read at all.
void LoadImageList(std::string_view path) {
    std::string episode = GetEpisodeOfPath(path);
    if (episode.empty()) return;
    auto root = CXmlNode::Load(path);
    if (!root) return;
    std::set<std::string>& names = gEpisodeImageLists[episode];
    names.clear();
    for (unsigned i = 0; i < root->GetAttributeCount(); ++i)
        names.insert(root->AttributeAt(i)->value);
}

// The list itself stays, so the episode can be unloaded again after its images have been loaded
// anew.
void UnloadEpisodeImages(const std::string& episode) {
    auto it = gEpisodeImageLists.find(episode);
    if (it == gEpisodeImageLists.end()) return;
    for (const std::string& name : it->second)
        GetWorldHost().UnloadImage(name);
}

void ScanAnimations(const std::string& folder, bool preloadOnly) {
    ScanFolder(folder, preloadOnly, 0);
}

// Destroys the old hints, so pointers from FindFirstEnabledHint must not be kept across this call.
// The player's used hints are erased last, when all seven files have filled the lists.
void LoadHints(const CUserProfile* user) {
    gPassLevelHints.clear();
    gEpisodeHintNames.clear();
    for (int n = 1; n <= 7; ++n)
        LoadHintFile(StrFormat("data/hints_ep%i.xml", n));
    if (!user) return;
    for (const std::string& name : user->GetErasedHints())
        EraseHint(name, false);
}

void LoadHintFile(std::string_view path) {
    auto root = CXmlNode::Load(path);
    // The episode's entry is made even when the file did not load. The empty set then makes
    // IsHintInCurrentEpisode answer false, where a missing entry would answer true.
    std::set<std::string>& names = gEpisodeHintNames[GetEpisodeOfHintFile(path)];
    if (!root) return;
    for (unsigned i = 0; i < root->GetChildCount(); ++i) {
        const CXmlNode* element = root->ChildAt(static_cast<int>(i));
        std::unique_ptr<CPassLevelBaseHint> hint = MakeHint(element->GetName(), *element);
        if (!hint) continue;
        // The name has to be read before the hint is moved into the list, which leaves the local
        // pointer null.
        names.insert(hint->name);
        gPassLevelHints.push_back(std::move(hint));
    }
}

// Hint files are named without the underscore that the keys have: "data/hints_ep3.xml" gives
// "ep_3".
std::string GetEpisodeOfHintFile(std::string_view path) {
    for (char n = '1'; n <= '7'; ++n)
        if (path.find(std::string("ep") + n) != std::string_view::npos) return std::string("ep_") + n;
    return {};
}

// An episode with no entry in the table restricts nothing, so each hint passes there.
bool IsHintInCurrentEpisode(const std::string& hintName) {
    auto it = gEpisodeHintNames.find(gCurrentEpisode);
    if (it == gEpisodeHintNames.end()) return true;
    return it->second.count(hintName) != 0;
}

// The list keeps ownership of the returned hint.
CPassLevelBaseHint* FindFirstEnabledHint() {
    for (const std::unique_ptr<CPassLevelBaseHint>& hint : gPassLevelHints)
        if (IsHintInCurrentEpisode(hint->GetName()) && hint->IsEnabled()) return hint.get();
    return nullptr;
}

// "images/ep_3/images_list.xml" gives "ep_3". The lowest number wins when a path holds several.
std::string GetEpisodeOfPath(std::string_view path) {
    for (char n = '1'; n <= '7'; ++n) {
        std::string episode = std::string("ep_") + n;
        if (path.find(episode) != std::string_view::npos) return episode;
    }
    return {};
}

// Clearing the hint list destroys the hints, so pointers to them end here.
void ResetStartupData() {
    gGameSettings = GameSettings();
    gDefaultDisabledObjects.clear();
    gItemCatalogue.clear();
    gEpisodeImageLists.clear();
    gEpisodeAnimationFiles.clear();
    gPassLevelHints.clear();
    gEpisodeHintNames.clear();
    gCurrentHintTime = 10.0f;
    gCurrentSkipTime = 120.0f;
}

} // namespace Ember
