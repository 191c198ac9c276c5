#include "framework/DataRoot.h"

#include "kit/KFile.h"

namespace Ember {

namespace {

std::string Join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The folder above; empty above the top.
std::string Parent(const std::string& folder) {
    const size_t slash = folder.rfind('/');
    if (folder == "/" || slash == std::string::npos) return {};
    return slash == 0 ? "/" : folder.substr(0, slash);
}

} // namespace

bool HoldsGameData(const std::string& folder) {
    return kit::IsDirectory(Join(folder, "data")) || kit::FileExists(Join(folder, "main.pak"));
}

std::string FindDataRoot(const std::string& programFolder, const std::string& product) {
    if (programFolder.empty()) return {};
    if (HoldsGameData(programFolder)) return programFolder;
    const std::string prefix = Parent(programFolder);
    if (!prefix.empty() && !product.empty()) {
        const std::string installed = Join(Join(prefix, "share"), product);
        if (HoldsGameData(installed)) return installed;
    }
    for (std::string folder = programFolder; !folder.empty(); folder = Parent(folder)) {
        const std::string content = Join(folder, "content");
        if (HoldsGameData(content)) return content;
    }
    return programFolder;
}

} // namespace Ember
