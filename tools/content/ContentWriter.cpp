/*
 * Puts bytes and encoded pictures on disk below one root, filing each path as written or failed
 * rather than stopping at an error.
 */
#include "tools/content/ContentWriter.h"

#include "kit/KFile.h"
#include "kit/KImageEncoder.h"

namespace contentgen {

ContentWriter::ContentWriter(std::string root) : mRoot(std::move(root)) {}

void ContentWriter::Write(const std::string& path, std::string_view bytes) {
    std::string full = mRoot + "/" + path;
    bool made = true;
    // Makes each parent in turn: "out/fonts/a.png" gives "out", then "out/fonts". Starting at 1
    // skips a leading slash, which would give an empty name.
    for (size_t slash = full.find('/', 1); slash != std::string::npos; slash = full.find('/', slash + 1))
        made = kit::MakeDirectory(full.substr(0, slash)) && made;
    if (made && kit::WriteFileAtomic(full, bytes, 0644))
        mWritten.push_back(path);
    else
        mFailures.push_back(path);
}

void ContentWriter::WritePng(const std::string& path, const Canvas& canvas, bool alpha) {
    WriteEncoded(path, [&](std::string& bytes) { return kit::EncodePng(canvas.ToPicture(), alpha, bytes); });
}

void ContentWriter::WriteJpeg(const std::string& path, const Canvas& canvas, int quality) {
    WriteEncoded(path,
                 [&](std::string& bytes) { return kit::EncodeJpeg(canvas.ToPicture(), quality, bytes); });
}

// When encoding fails no file is touched and the path is filed as failed; otherwise Write does the
// filing.
void ContentWriter::WriteEncoded(const std::string& path, const std::function<bool(std::string&)>& encode) {
    std::string bytes;
    if (encode(bytes))
        Write(path, bytes);
    else
        mFailures.push_back(path);
}

} // namespace contentgen
