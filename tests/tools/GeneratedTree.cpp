#include "tests/tools/GeneratedTree.h"

#include "tests/support/TestSupport.h"
#include "tools/content/ContentTree.h"

#include "kit/KFile.h"

namespace contenttest {

const GeneratedTree& Tree() {
    static testsupport::TempDir folder;
    static const GeneratedTree tree = [] {
        GeneratedTree t;
        t.root = folder.path();
        t.ok = contentgen::GenerateContentTree(t.root, &t.files, &t.error);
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
