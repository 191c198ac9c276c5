#pragma once
// The level-type table: the "level_type" word of a level file, its board type number (0 to 28)
// and the factory that builds its board from the level path. Each board kind's own layer
// registers its factory; a kind not registered yet is built by the stand-in factory, which the
// layer above installs. Also the small lookups in level files that the level change needs.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ember {

class CXmlNode;
class Widget;
class WorldBoard;

// A board just built: the same object as the widget the manager holds and as the board the game
// data layer talks to.
struct MadeBoard {
    Widget* widget = nullptr;
    WorldBoard* board = nullptr;
};

using BoardFactory = std::function<MadeBoard(const std::string& levelPath)>;
// Builds a stand-in for a kind that has no factory yet.
using StandInBoardFactory = std::function<MadeBoard(const std::string& levelPath, int boardType)>;

struct LevelTypeRow {
    int type;
    const char* word;
    BoardFactory factory;
};

constexpr int kBoardTypeHiddenObject = 0;
constexpr int kBoardTypeWalking = 1;
constexpr int kBoardTypeEpisodeLoadScreen = 3;
constexpr int kBoardTypeMainMenu = 5;
constexpr int kBoardTypeEpisodeStarter = 17;
constexpr int kBoardTypeCount = 29;

// Every row, by type number.
const std::vector<LevelTypeRow>& GetLevelTypeTable();
// The type of the word (exact comparison, letter case matters); 0 for a word the table lacks.
int GetLevelTypeOfWord(std::string_view word);
// The level file's type: 0 for a missing file, a file without "level_type" or an unknown word.
int GetLevelType(const std::string& levelPath);

// Replaces the factory of a type (the episode starter has none); returns the one it replaces.
BoardFactory RegisterBoardKind(int type, BoardFactory factory);
StandInBoardFactory SetStandInBoardFactory(StandInBoardFactory factory);
// The board of the type for the level; an empty result when neither the type nor the stand-in
// has a factory.
MadeBoard MakeBoard(int type, const std::string& levelPath);

// The level file's "sounds" attribute; empty when the file or the attribute is missing.
std::string GetLevelSoundsPath(const std::string& levelPath);
// The "path" of every child of the sounds file's root that has a "looped" other than "0".
std::vector<std::string> ReadLoopedSounds(const std::string& soundsPath);
// A level file or another XML file that a level names (object and zone lists, sounds files, scene
// files), as an XML tree; null when refused, missing or unreadable. A missing or unreadable file is
// logged once with its path and why; an empty path is no file and no fault.
std::unique_ptr<CXmlNode> LoadLevelFile(const std::string& levelPath);
// Whether the level can be entered: its file is there and reads as XML. A level that cannot would
// open an empty board and become the player's active level; it is refused, and the refusal is
// logged once with the path and why.
bool CanEnterLevel(const std::string& levelPath);

} // namespace Ember
