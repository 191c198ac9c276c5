/*
 * Tries candidate folders in a fixed order through one check, HoldsGameData, and stops at the
 * first that passes. SearchDataRoot records each folder as it goes, and that record serves both to
 * skip repeats and to tell the player, through NoGameDataMessage, where the search went.
 */
#include "framework/DataRoot.h"

#include "kit/KFile.h"

#include <algorithm>

namespace Ember {

namespace {

// The top folder is its own slash, so "/" and "data" give "/data", not "//data".
std::string Join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The folder above; empty above the top.
std::string Parent(const std::string& folder) {
    // "/opt/game" gives "/opt", then "/", then empty, which ends the upward walk in
    // SearchDataRoot; a name without a slash gives empty at once.
    const size_t slash = folder.rfind('/');
    if (folder == "/" || slash == std::string::npos) return {};
    return slash == 0 ? "/" : folder.substr(0, slash);
}

} // namespace

bool HoldsGameData(const std::string& folder) {
    return kit::IsDirectory(Join(folder, "data")) || kit::FileExists(Join(folder, "main.pak"));
}

DataRootSearch SearchDataRoot(const std::string& programFolder, const std::string& product,
                              const std::vector<std::string>& buildTrees) {
    DataRootSearch search;
    auto tried = [&search](const std::string& folder) {
        // A folder met again has failed before, or the search would have ended there.
        if (std::find(search.lookedIn.begin(), search.lookedIn.end(), folder) != search.lookedIn.end())
            return false;
        search.lookedIn.push_back(folder);
        if (!HoldsGameData(folder)) return false;
        search.root = folder;
        return true;
    };
    if (!programFolder.empty()) {
        if (tried(programFolder)) return search;
        const std::string prefix = Parent(programFolder);
        if (!prefix.empty() && !product.empty() && tried(Join(Join(prefix, "share"), product))) return search;
        // From "/opt/game" this tries "/opt/game/content", "/opt/content" and "/content".
        for (std::string folder = programFolder; !folder.empty(); folder = Parent(folder))
            if (tried(Join(folder, "content"))) return search;
    }
    for (const std::string& tree : buildTrees)
        if (!tree.empty() && tried(tree)) return search;
    return search;
}

const std::vector<std::string>& BuildDataTrees() {
    // The list stays empty when the build defines no content tree.
    static const std::vector<std::string> trees = {
#ifdef KALDORAN_BUILD_CONTENT
        KALDORAN_BUILD_CONTENT,
#endif
    };
    return trees;
}

std::string FindDataRoot(const std::string& programFolder, const std::string& product) {
    DataRootSearch search = SearchDataRoot(programFolder, product, {});
    return search.root.empty() ? programFolder : search.root;
}

std::string NoGameDataMessage(const DataRootSearch& search) {
    std::string text =
        "The game's data (a \"data\" folder or the \"main.pak\" archive) was not found. Looked in:";
    for (const std::string& folder : search.lookedIn)
        text += "\n" + folder;
    if (search.lookedIn.empty()) text += "\n(nowhere: the program's own folder is not known)";
    return text;
}

} // namespace Ember
