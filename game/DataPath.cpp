#include "game/DataPath.h"

#include "framework/Log.h"
#include "kit/KFile.h"

namespace Ember {

namespace {

bool StaysInsideDataRoot(std::string_view path) {
    if (path.find('\0') != std::string_view::npos) return false;
    if (!path.empty() && path[0] == '/') return false;
    // A drive letter ("c:") is as absolute as a leading separator.
    if (path.size() >= 2 && path[1] == ':') return false;
    int depth = 0;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t next = path.find('/', pos);
        if (next == std::string_view::npos) next = path.size();
        std::string_view part = path.substr(pos, next - pos);
        if (part == "..") {
            if (--depth < 0) return false;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        pos = next + 1;
    }
    return true;
}

} // namespace

std::string ResolveDataPath(std::string_view path) {
    if (path.empty()) return {};
    std::string normalised = kit::NormalizeSeparators(path);
    if (!StaysInsideDataRoot(normalised)) {
        // The path may hold any bytes; only its printable part goes to the log.
        std::string shown;
        for (char c : path)
            shown.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
        LogLine("ERROR : data path refused (absolute or outside the data folder): " + shown);
        return {};
    }
    return kit::ResolvePath(normalised);
}

} // namespace Ember
