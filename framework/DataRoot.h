#pragma once
// Finding the data root: the folder where every relative data path of the game starts. It is
// found from where the program file lies, never from the process's current folder, so that the
// program runs from any working folder.
#include <string>
#include <vector>

namespace Ember {

// A folder holds the game's data when it has a "data" folder or the "main.pak" archive.
bool HoldsGameData(const std::string& folder);

struct DataRootSearch {
    // Empty when no folder that was tried holds the game's data.
    std::string root;
    // Every folder tried, in the order tried.
    std::vector<std::string> lookedIn;
};

// The first folder that holds the game's data, of: the program's folder itself (data beside the
// program); "<program folder>/../share/<product>" (an installed data folder; product is the
// lower-case product name); a "content" folder in the program's folder or any folder above it
// (the data tree a build generates in its folder); then the build's own data trees (which find
// the data of a build folder made anywhere).
DataRootSearch SearchDataRoot(const std::string& programFolder, const std::string& product,
                              const std::vector<std::string>& buildTrees);

// The data trees the build that made this program recorded: the content tree it generates.
const std::vector<std::string>& BuildDataTrees();

// SearchDataRoot with no build trees; the program's folder when none holds the data.
std::string FindDataRoot(const std::string& programFolder, const std::string& product);

// What a player reads when no data is found: the folders that were tried.
std::string NoGameDataMessage(const DataRootSearch& search);

} // namespace Ember
