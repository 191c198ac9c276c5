#include "game/DataPath.h"

#include "framework/LogOnce.h"
#include "kit/KFile.h"

#include <vector>

namespace Ember {

namespace {

// The path with "." and ".." worked out and empty parts dropped ("/" separators); false when it
// is absolute or climbs above its start.
bool CleanRelativePath(std::string_view path, std::string& out) {
    if (path.find('\0') != std::string_view::npos) return false;
    if (!path.empty() && path[0] == '/') return false;
    // A drive letter ("c:") is as absolute as a leading separator.
    if (path.size() >= 2 && path[1] == ':') return false;
    std::vector<std::string_view> parts;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t next = path.find('/', pos);
        if (next == std::string_view::npos) next = path.size();
        std::string_view part = path.substr(pos, next - pos);
        if (part == "..") {
            if (parts.empty()) return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        pos = next + 1;
    }
    out.clear();
    for (std::string_view part : parts) {
        if (!out.empty()) out.push_back('/');
        out.append(part);
    }
    return true;
}

} // namespace

std::string ResolveDataPath(std::string_view path) {
    if (path.empty()) return {};
    std::string clean;
    if (!CleanRelativePath(kit::NormalizeSeparators(path), clean)) {
        // The path may hold any bytes; only its printable part goes to the log.
        std::string shown;
        for (char c : path)
            shown.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
        LogLineOnce("ERROR : data path refused (absolute or outside the data folder): " + shown);
        return {};
    }
    return kit::ResolvePath(clean);
}

bool IsDataPath(std::string_view path) {
    std::string clean;
    return !path.empty() && CleanRelativePath(kit::NormalizeSeparators(path), clean);
}

} // namespace Ember
