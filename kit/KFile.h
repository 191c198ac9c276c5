#pragma once
// The kit's plain-file layer. Paths may use "\" or "/"; relative paths start at the data root
// (the working folder unless a test sets another). Game data was authored on a case-insensitive
// file system, so when the exact name is missing the file is looked up case-insensitively.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

void SetDataRoot(const std::string& folder);
std::string GetDataRoot();

// "\" becomes "/".
std::string NormalizeSeparators(std::string_view path);

// The path as it stands on disk: separators normalised, relative paths placed under the data
// root, and each missing component replaced by the one that differs only in letter case.
// A path with no match comes back normalised (and rooted) as it is.
std::string ResolvePath(std::string_view path);

bool FileExists(std::string_view path);
bool IsDirectory(std::string_view path);
// Size in bytes and last modification time (nanoseconds since the epoch) of a regular file;
// false when there is none.
bool GetFileInfo(std::string_view path, uint64_t& size, int64_t& modifiedNs);
bool ReadWholeFile(std::string_view path, std::string& out);

// Creates one folder; true when it exists afterwards. Never changes the rights of a folder
// that is there already.
bool MakeDirectory(std::string_view path, unsigned mode = 0755);

// Writes the bytes to a temporary file in the same folder, flushes and syncs it, then renames
// it over the target. On any failure the previous file is untouched and the answer is false.
// A new file gets `mode`; a replaced file keeps its rights.
bool WriteFileAtomic(std::string_view path, std::string_view data, unsigned mode = 0600);

bool RemoveFile(std::string_view path);
bool RenameFile(std::string_view from, std::string_view to);
bool CopyFile(std::string_view from, std::string_view to);
// Names of the entries of a folder (no "." or ".."), sorted.
std::vector<std::string> ListDirectory(std::string_view path);

// Forgets the cached folder scans (the kit forgets a folder's scan itself when it writes there).
void InvalidateDirectoryCache();

} // namespace kit
