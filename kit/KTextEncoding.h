#pragma once
// UTF-8 <-> UTF-16 conversion at the kit boundary. Every narrow string the kit takes or gives
// (paths, clipboard, window title) is UTF-8; the program's wide strings are UTF-16. The log is
// UTF-8 too, and every layer quotes outside text in it through EscapeForLog.
#include <string>
#include <string_view>

namespace kit {

// Bytes that do not form valid UTF-8 are taken one by one as U+0080..U+00FF (Latin-1), so
// text of an older single-byte origin still arrives readable.
std::u16string Utf8ToUtf16(std::string_view text);

// A lone surrogate cannot be written as UTF-8: the conversion then sets *ok to false and the
// unit is written as U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text, bool* ok = nullptr);

// Appends the UTF-8 form of one code point (U+0000..U+10FFFF).
void AppendUtf8(std::string& out, char32_t cp);

// Text taken from a file, as a log line shows it: a control character and every byte that is not
// part of valid UTF-8 is written as "\xNN", so that the log stays valid UTF-8 on one line whatever
// the file holds. At most `most` bytes of the text are shown, never a character cut in two, and
// "..." follows a text cut short.
std::string EscapeForLog(std::string_view text, size_t most = std::string_view::npos);

// The kit's code for UTF-16 text.
constexpr int K_ENCODING_UTF16 = 2;
// The encoding the application declares for the text it hands to the kit: 0 (none declared) until
// set. The text faces take UTF-16 and narrow strings are UTF-8 whatever is declared.
void SetDefaultTextEncoding(int code);
int GetDefaultTextEncoding();

} // namespace kit
