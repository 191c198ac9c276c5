#pragma once
// The kit's archive search list: files are looked up in the mounted ZIP archives first (in the
// order they were added), then as plain files. Entry names match ignoring letter case and the
// separator kind, like the plain-file layer.
#include <string>
#include <string_view>

class KResource {
public:
    // Mounts a ZIP archive; false when the file is missing or is not a ZIP archive.
    static bool addArchive(const std::string& path);
    static void removeAllArchives();

    // The whole content of a file, from the first archive that has it, else from the folders.
    static bool loadFile(std::string_view path, std::string& out);
    static bool exists(std::string_view path);
    // True when the file comes from an archive (tests use it to tell the two sources apart).
    static bool isInArchive(std::string_view path);
};
