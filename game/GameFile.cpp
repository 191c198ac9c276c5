#include "game/GameFile.h"

#include "framework/Log.h"
#include "kit/KFile.h"

namespace Ember {

std::string BackupPathOf(std::string_view path) {
    return std::string(path) + ".bak";
}

bool SaveGameFile(std::string_view path, std::string_view bytes) {
    // Every level change saves the players, and most change nothing in them: a file that already
    // holds these bytes is left as it is, with its backup, and costs no sync of the disk.
    // The bytes read for that are also the ones the backup keeps.
    std::string onDisk;
    const bool read = kit::ReadWholeFile(path, onDisk);
    if (read && onDisk == bytes) return true;
    // Both before anything is written, so that a run stopped while keeping the backup never
    // leaves its temporary file beside one of an earlier run.
    kit::RemoveStaleTemporaries(path);
    kit::RemoveStaleTemporaries(BackupPathOf(path));
    if (kit::FileExists(path) && !(read && kit::WriteFileAtomic(BackupPathOf(path), onDisk))) {
        // The new file is still written atomically; only the extra copy of the old one is missing.
        LogLine("WARNING : could not keep a backup of " + std::string(path));
    }
    if (!kit::WriteFileAtomic(path, bytes)) {
        LogLine("ERROR : could not save " + std::string(path));
        return false;
    }
    return true;
}

} // namespace Ember
