#pragma once
// The kit's plain-file layer. Paths may use "\" or "/"; relative paths start at the data root
// (the working folder unless a test sets another). Game data was authored on a case-insensitive
// file system, so when the exact name is missing the file is looked up case-insensitively.
#include <cstddef>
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
// A path with no match comes back normalised (and rooted) as it is. Every look-up asks the disk
// again, so a file put in place by other means after a miss is found, except while a LookupHold
// lives (see there).
std::string ResolvePath(std::string_view path);

// While a hold lives, the file layer trusts what it has seen under the data root: a name found
// missing is not looked for on disk again, and a folder listed already answers for its files
// without the disk. Taken around a burst of look-ups over data that does not change meanwhile
// (a start-up's pictures, each looked for under a dozen names, most of them missing); when the
// last hold ends the misses are forgotten. Outside any hold a listed folder still answers, but
// only after one look at the folder shows it unchanged since it was listed.
class LookupHold {
public:
    LookupHold();
    LookupHold(LookupHold&& other) noexcept : mHeld(other.mHeld) { other.mHeld = false; }
    LookupHold& operator=(LookupHold&& other) noexcept;
    LookupHold(const LookupHold&) = delete;
    LookupHold& operator=(const LookupHold&) = delete;
    ~LookupHold();

private:
    void Release() noexcept;
    bool mHeld = true;
};

bool FileExists(std::string_view path);
bool IsDirectory(std::string_view path);
// Size in bytes and last modification time (nanoseconds since the epoch) of a regular file;
// false when there is none.
bool GetFileInfo(std::string_view path, uint64_t& size, int64_t& modifiedNs);
// Reads a regular file whole. Anything else (a folder, a FIFO, a device, a socket) cannot be
// read: it is opened without blocking and refused before any byte is read. A file larger than
// maxBytes, or one whose buffer cannot be allocated, cannot be read either.
bool ReadWholeFile(std::string_view path, std::string& out, size_t maxBytes = static_cast<size_t>(-1));

// Opens a regular file for reading (never blocking on a FIFO or a device); -1 for anything else.
// The descriptor is in blocking mode and closes on exec.
int OpenRegularFile(std::string_view path);

// Creates one folder; true when it exists afterwards. Never changes the rights of a folder
// that is there already.
bool MakeDirectory(std::string_view path, unsigned mode = 0755);

// Writes the bytes to a temporary file in the same folder, flushes and syncs it, then renames
// it over the target. On any failure the previous file is untouched and the answer is false.
// A new file gets `mode`; a replaced file keeps its rights. Before its first write of a target
// in a run, it removes the temporary files that an earlier run left for that target.
bool WriteFileAtomic(std::string_view path, std::string_view data, unsigned mode = 0600);

// Removes the temporary files of WriteFileAtomic for this target that a run stopped in the
// middle of a write left behind (only ours: hidden regular files of our naming, of this user).
// Done once per target and run; later calls do nothing, so a write in progress is never hit.
void RemoveStaleTemporaries(std::string_view path);

bool RemoveFile(std::string_view path);
bool RenameFile(std::string_view from, std::string_view to);
bool CopyFile(std::string_view from, std::string_view to);
// Names of the entries of a folder (no "." or ".."), sorted.
std::vector<std::string> ListDirectory(std::string_view path);

// Forgets the cached folder scans and the names under the data root known to be missing (the kit
// forgets them itself when it writes a file or a folder, and when the data root changes): what a
// LookupHold trusts is looked for again.
void InvalidateDirectoryCache();

// How often the file layer has asked the disk about a name (a stat, an open or a folder scan made
// to find a file), so that tests and benchmarks can see what the caches spare.
uint64_t DiskLookupCount();

} // namespace kit
