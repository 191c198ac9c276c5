#include "tests/support/ContentCopy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace testsupport {

namespace fs = std::filesystem;

ContentCopy::ContentCopy(const std::string& sourceRoot) {
    std::string tmpl = (fs::temp_directory_path() / "kaldoran-content-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) {
        ADD_FAILURE() << "no temporary folder for a copy of " << sourceRoot;
        return;
    }
    mRoot = tmpl;
    std::error_code error;
    fs::recursive_directory_iterator it(sourceRoot, error), end;
    for (; !error && it != end; it.increment(error)) {
        const fs::path to = fs::path(mRoot) / it->path().lexically_relative(sourceRoot);
        if (it->is_directory()) {
            fs::create_directories(to, error);
        } else {
            fs::create_hard_link(it->path(), to, error);
            // Another file system, or one without links: a plain copy does as well.
            if (error) fs::copy_file(it->path(), to, error);
        }
    }
    if (error) ADD_FAILURE() << "could not copy " << sourceRoot << " to " << mRoot << ": " << error.message();
}

ContentCopy::~ContentCopy() {
    // Only the links go; the files they share with the source stay as they were.
    std::error_code error;
    if (!mRoot.empty()) fs::remove_all(mRoot, error);
}

void ContentCopy::Write(const std::string& relPath, const std::string& bytes) {
    const fs::path path = fs::path(mRoot) / relPath;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    // Unlinked first: writing into a linked file would change the source's too.
    fs::remove(path, error);
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    out.close();
    if (!out) ADD_FAILURE() << "could not write " << path;
}

std::string ContentCopy::Read(const std::string& relPath) const {
    std::ifstream in(fs::path(mRoot) / relPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace testsupport
