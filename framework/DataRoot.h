#pragma once
// Finding the data root: the folder where every relative data path of the game starts. It is
// found from where the program file lies, never from the process's current folder, so that the
// program runs from any working folder.
#include <string>

namespace Ember {

// A folder holds the game's data when it has a "data" folder or the "main.pak" archive.
bool HoldsGameData(const std::string& folder);

// The first folder that holds the game's data, of: the program's folder itself (data beside the
// program); "<program folder>/../share/<product>" (an installed data folder; product is the
// lower-case product name); a "content" folder in the program's folder or any folder above it
// (the demo data of a build tree). When none does, the program's folder.
std::string FindDataRoot(const std::string& programFolder, const std::string& product);

} // namespace Ember
