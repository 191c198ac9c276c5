#pragma once
// Writes the files of the demo content tree below one folder: raw bytes, PNG and JPEG pictures.
// Folders are made as needed; every path written is remembered, so the caller can list the tree
// it made. A failed write (or a refused description) is remembered too and makes `ok()` false.
#include "tools/content/Canvas.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace contentgen {

class ContentWriter {
public:
    explicit ContentWriter(std::string root);

    // `path` is relative to the root, with "/" separators.
    void Write(const std::string& path, std::string_view bytes);
    // A PNG file; with alpha the file keeps the alpha channel.
    void WritePng(const std::string& path, const Canvas& canvas, bool alpha = true);
    void WriteJpeg(const std::string& path, const Canvas& canvas, int quality = 88);

    // A fault in the descriptions the tree is made from: generation fails, naming it.
    void Refuse(const std::string& message) { mFailures.push_back(message); }

    bool ok() const { return mFailures.empty(); }
    const std::vector<std::string>& failures() const { return mFailures; }
    const std::vector<std::string>& written() const { return mWritten; }
    const std::string& root() const { return mRoot; }

private:
    void WriteEncoded(const std::string& path, const std::function<bool(std::string&)>& encode);

    std::string mRoot;
    std::vector<std::string> mWritten;
    std::vector<std::string> mFailures;
};

} // namespace contentgen
