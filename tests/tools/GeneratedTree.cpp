/*
 * Lists the files of the generated content tree, once per process, and reads single files as raw
 * bytes; later callers share the first result.
 */
#include "tests/tools/GeneratedTree.h"

#include "tests/support/TestSupport.h"

#include "kit/KFile.h"

#include <algorithm>
#include <filesystem>

namespace contenttest {

const GeneratedTree& Tree() {
    static const GeneratedTree tree = [] {
        namespace fs = std::filesystem;
        GeneratedTree t;
        t.root = testsupport::ContentRoot();
        std::error_code error;
        // Paths are kept relative to the root with forward slashes, then sorted, since the walk's
        // own order is unspecified.
        for (fs::recursive_directory_iterator it(t.root, error), end; !error && it != end; it.increment(error))
            if (it->is_regular_file()) t.files.push_back(it->path().lexically_relative(t.root).generic_string());
        std::sort(t.files.begin(), t.files.end());
        t.ok = !error && kit::IsDirectory(t.root + "/data");
        if (!t.ok) t.error = t.root + " holds no generated tree: build the content target";
        return t;
    }();
    return tree;
}

std::string Read(const std::string& path) {
    std::string bytes;
    kit::ReadWholeFile(path, bytes);
    return bytes;
}

} // namespace contenttest
