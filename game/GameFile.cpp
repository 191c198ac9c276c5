#include "game/GameFile.h"

#include "framework/Log.h"
#include "kit/KFile.h"

namespace Ember {

std::string BackupPathOf(std::string_view path) {
    return std::string(path) + ".bak";
}

bool SaveGameFile(std::string_view path, std::string_view bytes) {
    if (kit::FileExists(path) && !kit::CopyFile(path, BackupPathOf(path))) {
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
