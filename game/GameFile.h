#pragma once
// Saving of the game's own files (settings.xml, profiles.xml): the bytes go to a temporary file
// in the same folder, which is flushed and synced; the file that was there is kept beside it as
// "<name>.bak"; then the temporary file is renamed over the target. A crash or a full disk
// therefore never leaves a half-written file, and the last good one survives as the backup.
// The temporary files that a run stopped in the middle of a save left behind (for the file and
// for its backup) are removed before the first save of the next run.
#include <cstddef>
#include <string>
#include <string_view>

namespace Ember {

// settings.xml and profiles.xml are small; a larger one is not ours and is refused as unreadable.
constexpr size_t kMaxUserFileBytes = 16u * 1024u * 1024u;

// True only when the new file is in place.
bool SaveGameFile(std::string_view path, std::string_view bytes);

// The name under which SaveGameFile keeps the previous file.
std::string BackupPathOf(std::string_view path);

} // namespace Ember
