#pragma once
// The table of numbered texts that the player reads (captions, task names, hints, help lines,
// cut-scene phrases, dialog labels, the window title), loaded once from "data/gametexts.txt".
// Level files, tasks, hints and the story refer to texts by number only. Id -1 is the window
// title, -2 the characters a player name may hold.
//
// The file is Unicode text: UTF-16 of either byte order (little-endian when it has no
// signature) or UTF-8 with its signature. One entry per line: the id, one blank, the text.
#include <map>
#include <string>
#include <string_view>

namespace Ember {

class CGameTexts {
public:
    CGameTexts() = default;

    // Reads "data/gametexts.txt"; a missing file leaves the table empty.
    void Load();
    void LoadFromFile(std::string_view path);
    // Decodes and reads the bytes of a texts file into the table.
    void LoadFromBytes(std::string_view bytes);

    // A copy of the text, empty when the id has none.
    std::u16string Get(int id) const;
    bool Has(int id) const { return mTexts.count(id) != 0; }
    size_t GetCount() const { return mTexts.size(); }

    // UTF-16 units of a texts file: the signature picks the encoding (UTF-8, UTF-16 big- or
    // little-endian, little-endian without one); CR LF becomes one line feed.
    static std::u16string DecodeFile(std::string_view bytes);

private:
    std::map<int, std::u16string> mTexts;
};

} // namespace Ember
