#pragma once
// The names of `Look`'s enumerators, in their order, for the tests that go over every look.
#include "kit/KFile.h"

#include <cctype>
#include <string>
#include <vector>

namespace looknames {

// The enumerators of `Look` as they are written, read from the header so a new look is named too.
inline const std::vector<std::string>& LookNames() {
    static const std::vector<std::string> names = [] {
        std::string header;
        kit::ReadWholeFile(std::string(KALDORAN_SOURCE_DIR) + "/tools/content/EpisodeDescription.h", header);
        std::vector<std::string> out;
        const size_t begin = header.find("enum class Look {");
        if (begin == std::string::npos) return out;
        const size_t end = header.find("};", begin);
        std::string word;
        bool comment = false;
        for (size_t i = header.find('{', begin) + 1; i < end; ++i) {
            const char c = header[i];
            if (comment) {
                comment = c != '\n';
                continue;
            }
            if (c == '/' && header[i + 1] == '/') {
                comment = true;
            } else if (std::isalnum(static_cast<unsigned char>(c))) {
                word += c;
            } else if (c == ',' && !word.empty()) {
                out.push_back(word);
                word.clear();
            }
        }
        if (!word.empty()) out.push_back(word);
        return out;
    }();
    return names;
}

} // namespace looknames
