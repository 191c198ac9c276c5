#pragma once
// Conversions between wide (UTF-16) and narrow (UTF-8) strings, case mapping, number parsing,
// XML escaping and splitting: the string helpers every layer shares.
#include <string>
#include <string_view>
#include <vector>

namespace Ember {

// UTF-16 to UTF-8; empty when the text holds a unit that cannot be converted (a lone surrogate).
std::string WideToNarrow(std::u16string_view wide);
// UTF-8 to UTF-16; bytes that are not valid UTF-8 become U+0080..U+00FF one by one, so plain
// ASCII and single-byte text widen unit for unit as before.
std::u16string NarrowToWide(std::string_view narrow);
std::u16string WidenString(std::string_view narrow);

// Upper and lower case of the Latin, Greek and Cyrillic letters; other units are unchanged.
std::u16string ToUpper(std::u16string_view text);
std::u16string ToUpperWide(std::u16string_view text);
std::u16string ToLowerWide(std::u16string_view text);
// Only A..Z change.
std::u16string ToLower(std::u16string_view text);
void ToLowerNarrow(std::string& text);
std::string ToLowerNarrowCopy(std::string_view text);

// Decimal, or hexadecimal after an "x" in the second place; false with out = 0 on any other
// character. Overflow wraps modulo 2^32.
bool StringToInt(std::u16string_view text, int& out);
// Digits with an optional "-" and fraction; no exponent, sign "+" or blanks.
bool StringToDouble(std::u16string_view text, double& out);

// Escapes the five XML specials, writes a line feed as "&cr;" and every blank after a blank as
// "&nbsp;".
std::u16string XmlEncode(std::u16string_view text);

// Appends the tokens of text between delimiters (white space when the set is empty); runs of
// delimiters give no empty tokens.
void Tokenize(std::u16string_view text, std::vector<std::u16string>& out, std::u16string_view delimiters);

} // namespace Ember
