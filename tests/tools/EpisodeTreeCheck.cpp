/*
 * Loads a generated content tree through the game's own readers and returns a line of text for
 * each way it differs from a story's keys. EpisodeTreeFaults points the data root and the world
 * host at the tree, loads the startup tables, then goes through the keys, the hints and the
 * pictures in that order. Levels are read by ReadLevel when first asked for and kept for the rest
 * of the call. The root, the host and the tables are shared with the rest of the program and are
 * reset at the end, so a caller must set its own again afterwards and two calls must not overlap.
 */
#include "tests/tools/EpisodeTreeCheck.h"

#include "tests/tools/GeneratedTree.h"

#include "game/DataPath.h"
#include "game/HintErasure.h"
#include "game/LevelTypes.h"
#include "game/StartupData.h"
#include "game/TextLines.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "kit/KFile.h"
#include "kit/KImageDecoder.h"
#include "scene/animation/AnimationText.h"
#include "scene/board/ObjectList.h"
#include "scene/board/ObjectZone.h"
#include "scene/board/TransfertZone.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace contenttest {

namespace {

using Key = Ember::StoryKey;

// The parameter is an unsigned char because std::tolower is undefined for the negative values a
// plain char may hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    Ember::SplitBySpaces(text, words);
    return words;
}

// A data path's file through the game's resolver, trying the extensions a path may leave out.
std::string FileOf(const std::string& dataPath) {
    // The path as given is tried first, so a full name wins over a guessed ending.
    // "sounds/ep_7/yard/splash" goes on through .png and .jpg before .ogg. Folders are refused
    // because a path without its ending may also name one.
    for (const char* ext : {"", ".png", ".jpg", ".ogg", ".wav"}) {
        std::string file = Ember::ResolveDataPath(dataPath + ext);
        if (!file.empty() && kit::FileExists(file) && !kit::IsDirectory(file)) return file;
    }
    return {};
}

// What the board reads of one level: its objects in their start state, its zones, what lies on
// its ground.
struct LevelView {
    // Tells a level that could not be read from one that has nothing in it.
    bool loaded = false;
    std::map<std::string, Key::Start> objects;
    // Kept beside the states because the picture check needs the image paths.
    std::vector<Ember::BackgroundObjectRecord> records;
    std::map<std::string, bool> zones; // name -> enabled
    // Names in lower case, so look them up through Lower.
    std::set<std::string> onGround;
};

// An unreadable level gives an empty view with loaded still false, so a zone or object looked for
// in it is reported as missing and nothing crashes.
LevelView ReadLevel(const std::string& path) {
    LevelView view;
    const std::unique_ptr<Ember::CXmlNode> root = Ember::LoadLevelFile(path);
    if (!root) return view;
    view.loaded = true;
    if (auto list = Ember::LoadLevelFile(root->GetAttribute("background")))
        view.records = Ember::ReadObjectRecords(*list);
    std::set<std::string> hidden, disabled;
    for (const std::string& name : Words(root->GetAttribute("objects_to_disable")))
        hidden.insert(Lower(name));
    // This table covers many levels; the path is compared as written, so it must be spelled as the
    // table spells it.
    for (const Ember::DisabledObject& d : Ember::gDefaultDisabledObjects)
        if (d.level == path) disabled.insert(Lower(d.image));
    // Being disabled by default wins over being hidden when an object is in both sets. The sets
    // are in lower case and r.name is used as it comes, so a match relies on record names being in
    // lower case. If two records share a name, they share one entry.
    for (const Ember::BackgroundObjectRecord& r : view.records)
        view.objects[r.name] = disabled.count(r.name) ? Key::Start::DisabledByDefault
                               : hidden.count(r.name) ? Key::Start::HiddenAtStart
                                                      : Key::Start::Shown;
    std::vector<std::unique_ptr<Ember::CTransfertZone>> zones;
    Ember::ReadZoneFile(root->GetAttribute("transfert_zones"), nullptr, zones);
    for (const auto& zone : zones)
        view.zones[zone->GetName()] = zone->IsEnabled();
    if (auto items = Ember::LoadLevelFile(root->GetAttribute("on_ground_items")))
        for (unsigned i = 0; i < items->GetChildCount(); ++i)
            view.onGround.insert(Lower(items->ChildAt(static_cast<int>(i))->GetAttribute("name")));
    // The item a level names as its found item counts as lying there as well.
    view.onGround.insert(Lower(root->GetAttribute("found_item_name")));
    return view;
}

// These words are both printed and compared: a zone's or object's state is matched by its word, so
// no two states may share one. None gives "-", which no found state equals, so a zone or object
// key left at None is reported.
const char* StartName(Key::Start start) {
    switch (start) {
    case Key::Start::ZoneOn:
        return "on";
    case Key::Start::ZoneOff:
        return "off";
    case Key::Start::Shown:
        return "shown";
    case Key::Start::HiddenAtStart:
        return "hidden at start";
    case Key::Start::DisabledByDefault:
        return "disabled by default";
    case Key::Start::None:
        break;
    }
    return "-";
}

// Solid where the thing is drawn, transparent around it: some border pixel is clear and a fair
// share of the picture is opaque.
bool SolidShapeInClearSurround(const std::string& file) {
    const std::string bytes = Read(file);
    KPicture picture;
    // A file that cannot be decoded counts as a bad picture.
    if (!kit::DecodeImage(file, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), picture))
        return false;
    const int w = picture.width, h = picture.height;
    // Alpha is the top byte of a pixel, and rows follow each other without padding.
    auto alpha = [&](int x, int y) { return picture.pixels[static_cast<size_t>(y) * w + x] >> 24; };
    // One fully clear pixel on any of the four edges is enough, and the search stops there.
    bool clearBorder = false;
    for (int x = 0; x < w && !clearBorder; ++x)
        clearBorder = alpha(x, 0) == 0 || alpha(x, h - 1) == 0;
    for (int y = 0; y < h && !clearBorder; ++y)
        clearBorder = alpha(0, y) == 0 || alpha(w - 1, y) == 0;
    long solid = 0;
    // Values from 250 to 255 count as opaque, which leaves room for slight softening.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            solid += alpha(x, y) >= 250;
    // At least one pixel in twenty must be opaque: a 100 by 100 picture needs 500, as 500 * 20
    // reaches 10000.
    return clearBorder && solid * 20 >= static_cast<long>(w) * h;
}

} // namespace

std::vector<std::string> EpisodeTreeFaults(const std::string& root, int episode, const std::vector<Key>& keys,
                                           const std::vector<std::string>& levels) {
    std::vector<std::string> faults;
    // The root comes first because the loads below read from the tree.
    kit::SetDataRoot(root);
    TreeHost host(root + "/data/gametexts.txt");
    Ember::SetWorldHost(&host);
    // Clears what an earlier caller loaded; otherwise its items and hints could hide a gap in this
    // tree.
    Ember::ResetStartupData();
    Ember::LoadGameSettings();
    Ember::LoadItemDescriptions();
    const std::string hintFile = "data/hints_ep" + std::to_string(episode) + ".xml";
    Ember::LoadHintFile(hintFile);

    // Entries of a std::map stay where they are when others are added, so a reference from view
    // remains good while more levels are read.
    std::map<std::string, LevelView> views;
    auto view = [&](const std::string& path) -> const LevelView& {
        auto it = views.find(path);
        if (it == views.end()) it = views.emplace(path, ReadLevel(path)).first;
        return it->second;
    };
    // The levels a key stands in: its own, or every level of the episode when it names none.
    auto placesOf = [&](const Key& key) {
        return key.level.empty() ? levels : std::vector<std::string>{key.level};
    };

    // On the ground from the start, or a picture of the level the story lays on the ground later.
    auto liesIn = [&](const std::string& level, const std::vector<std::string>& names) {
        const LevelView& v = view(level);
        for (const std::string& name : names)
            if (v.onGround.count(Lower(name)) != 0 || v.objects.count(Lower(name)) != 0) return true;
        return false;
    };
    // Despite its name this holds the parts, that is, whatever some catalogue row lists in
    // needParts.
    std::set<std::string> wholeOf;
    for (const auto& [item, row] : Ember::gItemCatalogue)
        wholeOf.insert(row.needParts.begin(), row.needParts.end());

    // Begins with the hints the board erases itself. Keys, items and zones add to it below, so the
    // hints can be compared only after all of that.
    std::set<std::string> erasable(std::begin(Ember::kBoardErasedHints), std::end(Ember::kBoardErasedHints));
    for (const Key& key : keys) {
        const std::string what = key.name + (key.level.empty() ? "" : " in " + key.level);
        switch (key.kind) {
        case Key::Kind::Level:
            if (!view(key.name).loaded) faults.push_back("level " + key.name + " is missing");
            break;
        case Key::Kind::Zone:
        case Key::Kind::Object: {
            const bool zone = key.kind == Key::Kind::Zone;
            std::string found;
            // Stops at the first level that has the thing in the wanted state, so a key without a
            // level passes if one level fits. If none does, found keeps the state from the last
            // level that has it, and the fault names that one.
            for (const std::string& place : placesOf(key)) {
                const LevelView& v = view(place);
                // Zone names are matched exactly, object names in lower case.
                if (zone && v.zones.count(key.name))
                    found = v.zones.at(key.name) ? "on" : "off";
                else if (!zone && v.objects.count(Lower(key.name)))
                    found = StartName(v.objects.at(Lower(key.name)));
                if (found == StartName(key.start)) break;
            }
            if (found.empty())
                faults.push_back(std::string(zone ? "zone " : "object ") + what + " is missing");
            else if (found != StartName(key.start))
                faults.push_back(std::string(zone ? "zone " : "object ") + what + " is " + found + ", not " +
                                 StartName(key.start));
            break;
        }
        case Key::Kind::Item: {
            auto it = Ember::gItemCatalogue.find(key.name);
            if (it == Ember::gItemCatalogue.end()) {
                // A part goes into its whole item's row, and only the whole is shown in the bag.
                if (wholeOf.count(key.name) == 0) faults.push_back("item " + key.name + " has no catalogue row");
                else if (!key.level.empty() && !liesIn(key.level, {key.name}))
                    faults.push_back("item " + what + " does not lie there");
                break;
            }
            if (it->second.icon == nullptr) faults.push_back("item " + key.name + " has no icon");
            if (it->second.caption.empty()) faults.push_back("item " + key.name + " has no caption");
            // Without a level the catalogue row is all that is asked of an item.
            if (key.level.empty()) break;
            // One part on the ground is enough: an item made of two parts passes when either part,
            // or the whole, lies in the level.
            std::vector<std::string> names = it->second.needParts;
            names.push_back(key.name);
            if (!liesIn(key.level, names)) faults.push_back("item " + what + " does not lie there");
            break;
        }
        case Key::Kind::Task:
        case Key::Kind::Text:
            // The key's name is the text's number in digits, such as "27999".
            if (host.texts.Get(std::atoi(key.name.c_str())).empty())
                faults.push_back("text " + key.name + " has no line");
            break;
        case Key::Kind::Sound:
            if (FileOf(key.name).empty()) faults.push_back("sound " + key.name + " is missing");
            break;
        case Key::Kind::Animation: {
            const std::string file = FileOf(key.name);
            Ember::AnimationCacheEntry entry;
            std::string error;
            // With no file the parser is not run and error stays empty; otherwise its message ends
            // the fault.
            if (file.empty() || !Ember::ParseAnimationText(Read(file), entry, error))
                faults.push_back("animation " + key.name + " is missing or unreadable " + error);
            break;
        }
        case Key::Kind::Hint:
            // Gives no fault itself; it only marks the hint as erased by the story.
            erasable.insert(key.name);
            break;
        case Key::Kind::Flag:
            break;
        }
    }

    // Taking or using an item, part or whole, and clicking a zone erase the hints the rules name.
    const std::string episodeName = "ep_" + std::to_string(episode);
    // Joins parts, catalogue items and the story's item keys, as a hint may belong to a part that
    // has no row of its own.
    std::set<std::string> items(wholeOf);
    for (const auto& [item, row] : Ember::gItemCatalogue) items.insert(item);
    for (const Key& key : keys)
        if (key.kind == Key::Kind::Item) items.insert(key.name);
    // Taking and using have separate hint names, so both are added.
    for (const std::string& item : items)
        for (bool use : {false, true})
            erasable.insert(Ember::GetItemHintName(episodeName, item, use));
    // Zones that start switched off count too.
    for (const std::string& level : levels)
        for (const auto& [zone, on] : view(level).zones) erasable.insert(Ember::GetClickHintName(zone));
    // Checked in one direction: a hint read from the file must be erasable, while an erasable name
    // the file lacks is ignored.
    for (const std::string& hint : Ember::gEpisodeHintNames[episodeName])
        if (erasable.count(hint) == 0)
            faults.push_back("hint " + hint + " of " + hintFile +
                             " is erased by neither the story nor the rules");

    const std::string ownPictures = "images/" + episodeName + "/";
    for (const std::string& level : levels)
        for (const Ember::BackgroundObjectRecord& r : view(level).records) {
            // Separators are made uniform first, or the folder test below could miss a path
            // written with backslashes.
            const std::string image = kit::NormalizeSeparators(r.image);
            // Looks only at .png pictures in the episode's own folder; shared pictures and other
            // formats are passed over.
            if (image.rfind(ownPictures, 0) != 0 || image.size() < 4 ||
                image.substr(image.size() - 4) != ".png")
                continue;
            const std::string file = FileOf(image);
            // A picture that cannot be found is reported with the same words as one of the wrong
            // shape.
            if (file.empty() || !SolidShapeInClearSurround(file))
                faults.push_back("picture " + image + " of " + level +
                                 " is not a solid shape in a clear surround");
        }

    // The host is a local object, so the game's pointer to it must be cleared before returning.
    // The function has no earlier return that would skip these resets.
    Ember::SetWorldHost(nullptr);
    Ember::ResetStartupData();
    kit::SetDataRoot("");
    return faults;
}

} // namespace contenttest
