#include "game/LevelTypes.h"

#include "framework/LogOnce.h"
#include "game/DataPath.h"
#include "game/DataValues.h"
#include "game/XmlNode.h"
#include "kit/KFile.h"

namespace Ember {

namespace {

// A row's position must equal its type number, without gaps, because RegisterBoardKind and
// MakeBoard index the table by type. Being a local static it is built on first use, so a
// registration made during static initialisation finds it ready.
std::vector<LevelTypeRow>& Table() {
    static std::vector<LevelTypeRow> table = {
        {0, "ho", {}},
        {1, "walking", {}},
        {2, "load_screen", {}},
        {3, "episode_load_screen", {}},
        {4, "cut_scene", {}},
        {5, "main_menu", {}},
        {6, "puzzle", {}},
        {7, "build_horse", {}},
        {8, "repair_bridge", {}},
        {9, "flute_mini_game", {}},
        {10, "open_doors_minigame", {}},
        {11, "mirrors_minigame", {}},
        {12, "aids_temple_doors_minigame", {}},
        {13, "aids_altar_minigame", {}},
        {14, "repair_ship_minigame", {}},
        {15, "tiresius_room_minigame", {}},
        {16, "circe_doors_minigame", {}},
        {17, "episode_starter", {}},
        {18, "repair_fountain_minigame", {}},
        {19, "identification_minigame", {}},
        {20, "untangle_minigame", {}},
        {21, "fishing_minigame", {}},
        {22, "distillery_mini_game", {}},
        {23, "triangles_mini_game", {}},
        {24, "cards_mini_game", {}},
        {25, "keys_mini_game", {}},
        {26, "helios_keys_mini_game", {}},
        {27, "bow_minigame", {}},
        {28, "splash_screens_board", {}},
    };
    return table;
}

StandInBoardFactory& StandIn() {
    static StandInBoardFactory factory;
    return factory;
}

} // namespace

const std::vector<LevelTypeRow>& GetLevelTypeTable() {
    return Table();
}

int GetLevelTypeOfWord(std::string_view word) {
    for (const LevelTypeRow& row : Table())
        if (word == row.word) return row.type;
    return kBoardTypeHiddenObject;
}

std::unique_ptr<CXmlNode> LoadLevelFile(const std::string& levelPath) {
    const std::string disk = ResolveDataPath(levelPath);
    // Nothing is logged here for a path that resolves to nothing, unlike for a missing file below.
    if (disk.empty()) return nullptr;
    if (!kit::FileExists(disk)) {
        LogLineOnce("ERROR : " + levelPath + " is missing");
        return nullptr;
    }
    std::unique_ptr<CXmlNode> root = CXmlNode::Load(disk);
    // Faults in its values are told under the path the level names.
    if (root) root->SetSourceName(levelPath);
    return root;
}

// Makes its own checks instead of calling LoadLevelFile, so that the log can tell a missing file
// or a directory from one that does not parse. The parsed tree is thrown away, so later lookups
// read the file again.
bool CanEnterLevel(const std::string& levelPath) {
    const std::string disk = ResolveDataPath(levelPath);
    const char* why = nullptr;
    if (disk.empty() || !kit::FileExists(disk) || kit::IsDirectory(disk))
        why = "no level file";
    else if (!CXmlNode::Load(disk))
        why = "the level file cannot be read";
    if (why == nullptr) return true;
    LogLineOnce("ERROR : level change refused, " + std::string(why) + ": " + levelPath);
    return false;
}

int GetLevelType(const std::string& levelPath) {
    std::unique_ptr<CXmlNode> root = LoadLevelFile(levelPath);
    if (!root) return kBoardTypeHiddenObject;
    const CXmlAttribute* word = RequireDataAttribute(*root, "level_type");
    // A missing file, attribute or word all end as type 0, so a caller cannot tell these cases
    // from a real "ho" level.
    return word != nullptr ? GetLevelTypeOfWord(word->value) : kBoardTypeHiddenObject;
}

// A type out of range or the episode starter is refused with an empty factory, which looks the
// same as a first registration. The returned factory lets the caller put the old one back.
BoardFactory RegisterBoardKind(int type, BoardFactory factory) {
    if (type < 0 || type >= kBoardTypeCount || type == kBoardTypeEpisodeStarter) return {};
    BoardFactory old = std::move(Table()[static_cast<size_t>(type)].factory);
    Table()[static_cast<size_t>(type)].factory = std::move(factory);
    return old;
}

StandInBoardFactory SetStandInBoardFactory(StandInBoardFactory factory) {
    StandInBoardFactory old = std::move(StandIn());
    StandIn() = std::move(factory);
    return old;
}

MadeBoard MakeBoard(int type, const std::string& levelPath) {
    if (type >= 0 && type < kBoardTypeCount) {
        const BoardFactory& factory = Table()[static_cast<size_t>(type)].factory;
        if (factory) return factory(levelPath);
    }
    return StandIn() ? StandIn()(levelPath, type) : MadeBoard{};
}

std::string GetLevelSoundsPath(const std::string& levelPath) {
    std::unique_ptr<CXmlNode> root = LoadLevelFile(levelPath);
    if (!root) return {};
    const CXmlAttribute* sounds = root->FindAttribute("sounds");
    return sounds != nullptr ? sounds->value : std::string();
}

std::vector<std::string> ReadLoopedSounds(const std::string& soundsPath) {
    std::vector<std::string> paths;
    if (soundsPath.empty()) return paths;
    std::unique_ptr<CXmlNode> root = LoadLevelFile(soundsPath);
    if (!root) return paths;
    for (unsigned i = 0; i < root->GetChildCount(); ++i) {
        const CXmlNode* child = root->ChildAt(static_cast<int>(i));
        const CXmlAttribute* looped = child->FindAttribute("looped");
        const CXmlAttribute* path = child->FindAttribute("path");
        // The value is compared as text: "0" is the one value that means not looped, so "false" or
        // an empty value counts as looped. Paths keep the file's order, and duplicates stay.
        if (looped != nullptr && looped->value != "0" && path != nullptr) paths.push_back(path->value);
    }
    return paths;
}

} // namespace Ember
