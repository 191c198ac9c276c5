#pragma once
// A whole content tree copied into a fresh temporary folder, for a test that plays the game on
// data of its own: it replaces a few files and leaves the build's tree as it was. The files are
// hard links to the source's where the file system allows, so making the copy costs little; a file
// is only ever replaced whole (Write), never written into, so the source never changes. Nothing
// else may write into root().
#include <string>

namespace testsupport {

class ContentCopy {
public:
    explicit ContentCopy(const std::string& sourceRoot);
    ~ContentCopy(); // removes the folder
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    const std::string& root() const { return mRoot; }
    // Replaces one file (relative to root(), folders made as needed) with these bytes.
    void Write(const std::string& relPath, const std::string& bytes);
    // The bytes of one file of the copy; empty when there is none.
    std::string Read(const std::string& relPath) const;

private:
    std::string mRoot;
};

} // namespace testsupport
