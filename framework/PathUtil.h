#pragma once
// Path helpers. A separator is either "\" or "/": game data names files both ways.
#include <string>
#include <string_view>

namespace Ember {

// The part after the last separator (all of it when there is none); with noExtension and a
// "." in that part, only what comes before the last ".".
std::string GetFileName(std::string_view path, bool noExtension = false);
std::u16string GetFileNameW(std::u16string_view path, bool noExtension = false);
// The part before the last separator, with it when withSeparator; empty when there is none.
std::string GetFileDir(std::string_view path, bool withSeparator = false);
std::u16string GetFileDirW(std::u16string_view path, bool withSeparator = false);
std::string RemoveTrailingSlash(std::string_view path);
// The extension without its dot; empty when the file name has no ".".
std::u16string GetFileExtension(std::u16string_view path);
// Joins a relative path to a base folder, resolving leading "." and ".." components.
std::string GetFullPath(std::string_view relative, std::string_view base);

bool FileExists(std::u16string_view path);
// Creates every folder along the path, shortest first; folders that exist are left as they are.
void MakeDirectories(std::string_view path, unsigned mode = 0755);
void MakeDirectoriesW(std::u16string_view path, unsigned mode = 0755);

// The per-user data folder, "<data home>/Morvale/Kaldoran/", made private (0700) on first use
// and cached. Empty (logged once) when the system names no home folder: no per-user file is then
// read or written, since a bare file name would land in the game's data folder.
std::u16string GetAppDataFolder();
// The system's TrueType folder, ending in a separator.
std::u16string GetFontsFolder();
// The per-user folder stays private to its owner: nothing is granted, and the answer is false.
bool GrantEveryoneAccess(std::u16string_view path);

// Forgets the cached folders, for tests that change the environment.
void ResetFolderCachesForTesting();

} // namespace Ember
