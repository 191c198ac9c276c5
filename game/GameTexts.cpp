/*
 * Turns the bytes of a texts file into a map from number to text. Control runs from path to bytes,
 * from bytes to UTF-16 units, then line by line into mTexts, where a line's first word is the key
 * and the rest the value. Loading does not clear the map first: a repeated id, in the same file or
 * a later one, replaces the earlier text.
 */
#include "game/GameTexts.h"

#include "framework/Log.h"
#include "game/GameUtil.h"
#include "game/TextLines.h"
#include "kit/KFile.h"
#include "kit/KTextEncoding.h"

namespace Ember {

std::u16string CGameTexts::DecodeFile(std::string_view bytes) {
    std::u16string units;
    auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 3 && b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) {
        units = kit::Utf8ToUtf16(bytes.substr(3));
    } else {
        bool bigEndian = bytes.size() >= 2 && b(0) == 0xFE && b(1) == 0xFF;
        size_t start = (bytes.size() >= 2 && ((b(0) == 0xFF && b(1) == 0xFE) || bigEndian)) ? 2 : 0;
        if ((bytes.size() - start) % 2 != 0)
            LogLine("ERROR : game texts file ends in the middle of a character; the last byte is ignored");
        units.reserve((bytes.size() - start) / 2);
        for (size_t i = start; i + 1 < bytes.size(); i += 2)
            units.push_back(
                static_cast<char16_t>(bigEndian ? (b(i) << 8) | b(i + 1) : b(i) | (b(i + 1) << 8)));
    }
    // Read as text: a CR LF pair is one line feed.
    std::u16string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i] == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n') continue;
        out.push_back(units[i]);
    }
    return out;
}

void CGameTexts::Load() {
    LoadFromFile("data/gametexts.txt");
}

void CGameTexts::LoadFromFile(std::string_view path) {
    std::string bytes;
    if (!kit::ReadWholeFile(path, bytes)) return;
    LoadFromBytes(bytes);
}

void CGameTexts::LoadFromBytes(std::string_view bytes) {
    std::u16string text = DecodeFile(bytes);
    size_t pos = 0;
    for (;;) {
        std::u16string line = ReadWideTextLine(text, pos);
        // The first empty line ends the table, so entries below a blank line are not read.
        if (line.empty()) break;
        std::u16string word = GetFirstWord(line);
        int id = TextToInt(std::u16string_view(word));
        // A word with no leading number also gives 0, so such lines are skipped and 0 cannot serve
        // as an id.
        if (id == 0) continue;
        // For "7 Hello" the word is one unit long and the text starts at index 2; a line of just
        // "7" stores an empty text, so Has(7) is still true.
        mTexts[id] = line.size() > word.size() + 1 ? line.substr(word.size() + 1) : std::u16string();
    }
}

std::u16string CGameTexts::Get(int id) const {
    auto it = mTexts.find(id);
    return it == mTexts.end() ? std::u16string() : it->second;
}

} // namespace Ember
