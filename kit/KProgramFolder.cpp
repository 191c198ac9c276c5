/*
 * Cuts the last component off the target of /proc/self/exe, so "/opt/game/run" gives "/opt/game",
 * while a program lying directly in the root gives "/".
 */
#include "kit/KProgramFolder.h"

#include <unistd.h>

#include <climits>

namespace kit {

std::string GetProgramFolder() {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    // A full buffer may be a cut path.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer) return {};
    std::string path(buffer, static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace kit
