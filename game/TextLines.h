#pragma once
// The line and word functions that the game's text-based files share: the line reader with its
// escape rules ("\n" in the file is a line break inside a text, a tab is four blanks, empty lines
// never come out), the first word of a line, splitting at blanks and joining with blanks.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Ember {

// The next line of `text` from `pos` (which moves past it), escape rules applied; empty only
// when the text is used up.
std::u16string ReadWideTextLine(std::u16string_view text, size_t& pos);
// The same rules on single bytes; CR bytes are dropped.
std::string ReadTextLine(std::string_view text, size_t& pos);

// The units before the first blank; the whole text when it has none.
std::u16string GetFirstWord(std::u16string_view text);

// Appends the words of the text. A run of blanks separates like one; a blank at the very start
// yields one empty first word; trailing blanks add nothing.
void SplitBySpaces(std::string_view text, std::vector<std::string>& out);
void SplitWideBySpaces(std::u16string_view text, std::vector<std::u16string>& out);
void SplitBySpacesToSet(std::string_view text, std::set<std::string>& out);
std::string JoinWithSpaces(const std::vector<std::string>& items);

} // namespace Ember
