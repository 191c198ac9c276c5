// Writes the game's data tree: `kaldoran_contentgen <folder>` (the build runs it into
// <build>/content).
#include "tools/content/ContentTree.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string root = argc > 1 ? argv[1] : "content";
    std::vector<std::string> written;
    std::string error;
    bool ok = contentgen::GenerateContentTree(root, &written, &error);
    std::printf("kaldoran_contentgen: %zu files written to %s\n", written.size(), root.c_str());
    if (!ok) std::fprintf(stderr, "kaldoran_contentgen: failed: %s\n", error.c_str());
    return ok ? 0 : 1;
}
