/*
 * Cuts text into lines and words for the game's text files, for narrow and wide strings alike
 * through two templates. A caller reads line by line, handing the same `pos` back in, and may then
 * split a line into words; apart from that position nothing is kept between calls.
 */
#include "game/TextLines.h"

namespace Ember {

namespace {

template <class CharT>
std::basic_string<CharT> ReadLine(std::basic_string_view<CharT> text, size_t& pos, bool dropCR) {
    std::basic_string<CharT> line;
    while (pos < text.size()) {
        CharT c = text[pos++];
        // A line feed with nothing gathered is passed over, which lets callers take an empty
        // result as the end of the text.
        if (c == '\n') {
            if (!line.empty()) break;
            continue;
        }
        if (dropCR && c == '\r') continue;
        // `pos` already stands on the unit after the backslash. A backslash before anything else
        // is kept as it is.
        if (c == '\\' && pos < text.size() && text[pos] == 'n') {
            ++pos;
            line.push_back('\n');
        } else if (c == '\t') {
            line.append(4, ' ');
        } else {
            line.push_back(c);
        }
    }
    return line;
}

template <class CharT>
void Split(std::basic_string_view<CharT> text, std::vector<std::basic_string<CharT>>& out) {
    std::basic_string<CharT> word;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') {
            word.push_back(text[i]);
            continue;
        }
        // A word is closed at the first blank after it; further blanks of a run find a blank
        // before them and add nothing.
        if (i == 0 || text[i - 1] != ' ') out.push_back(word);
        word.clear();
    }
    if (!word.empty()) out.push_back(word);
}

} // namespace

std::u16string ReadWideTextLine(std::u16string_view text, size_t& pos) {
    return ReadLine(text, pos, false);
}

std::string ReadTextLine(std::string_view text, size_t& pos) {
    return ReadLine(text, pos, true);
}

std::u16string GetFirstWord(std::u16string_view text) {
    return std::u16string(text.substr(0, text.find(u' ')));
}

void SplitBySpaces(std::string_view text, std::vector<std::string>& out) {
    Split(text, out);
}

void SplitWideBySpaces(std::u16string_view text, std::vector<std::u16string>& out) {
    Split(text, out);
}

// Goes through a list, so repeated words fall together; entries already in the set stay.
void SplitBySpacesToSet(std::string_view text, std::set<std::string>& out) {
    std::vector<std::string> words;
    Split(text, words);
    out.insert(words.begin(), words.end());
}

std::string JoinWithSpaces(const std::vector<std::string>& items) {
    std::string joined;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) joined.push_back(' ');
        joined += items[i];
    }
    return joined;
}

} // namespace Ember
