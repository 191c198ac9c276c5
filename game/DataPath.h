#pragma once
// The one way from a path that the game's data names (a level file, an object list, a zone file,
// a sound, an animation) to a file on disk. Data paths were written with "\" or "/" on a
// case-insensitive file system, so both separators are taken and letter case is found as it lies
// on disk. Data never names a file outside its own tree: an absolute path, or one that climbs
// out of the data root through "..", is refused with a logged error.
#include <string>
#include <string_view>

namespace Ember {

// The file on disk for a data path, under the data root; empty when the path is refused (or
// empty). The file need not exist.
std::string ResolveDataPath(std::string_view path);
// Whether ResolveDataPath takes the path; nothing is logged.
bool IsDataPath(std::string_view path);

} // namespace Ember
