/*
 * Converts text between UTF-8 and UTF-16 and turns outside text into printable log text. Both
 * readers of UTF-8 walk their input through DecodeUtf8, whose result of 0 makes them take one byte
 * by itself, so bad input still moves them forward. UTF-8 is written through AppendUtf8, which
 * does not check its argument, so Utf16ToUtf8 replaces lone surrogates first. The declared default
 * encoding is one atomic number that the conversions do not consult.
 */
#include "kit/KTextEncoding.h"

#include <algorithm>
#include <atomic>

namespace kit {

// The lead byte carries the length and the top bits, and each following byte six more. U+20AC
// takes the three-byte branch: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C give E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

namespace {

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when it is not valid.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    size_t len;
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop, so a sequence cut off by the end of the text is refused without
    // reading past it.
    if (i + len > text.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // min refuses overlong forms: C0 80 decodes to 0, below the 0x80 that a two-byte sequence must
    // reach.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        size_t len = DecodeUtf8(text, i, cp);
        if (len == 0) {
            // The cast keeps a byte such as 0xE9 at U+00E9; where char is signed, it would
            // otherwise widen to 0xFFE9.
            out.push_back(static_cast<unsigned char>(text[i]));
            ++i;
            continue;
        }
        i += len;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper ten bits 0x3D and lower ten 0x200 make the pair
            // D83D DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text, bool* ok) {
    std::string out;
    out.reserve(text.size());
    bool good = true;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            good = false;
            cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
    }
    if (ok) *ok = good;
    return out;
}

std::string EscapeForLog(std::string_view text, size_t most) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(std::min(text.size(), most) + 3);
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp;
        const size_t len = DecodeUtf8(text, i, cp);
        const size_t taken = len == 0 ? 1 : len;
        // The limit counts bytes of the source, not of the output, where an escaped byte takes
        // four. With most at 4, "abc" followed by a three-byte character stops at i = 3 and gives
        // "abc...".
        if (i + taken > most) break;
        // C0 and C1 controls and DEL would break the line or move a terminal's cursor.
        const bool shown = len != 0 && cp >= 0x20 && !(cp >= 0x7F && cp <= 0x9F);
        if (shown) {
            out.append(text.substr(i, len));
        } else {
            for (size_t k = i; k < i + taken; ++k) {
                const auto b = static_cast<unsigned char>(text[k]);
                out += "\\x";
                out.push_back(kHex[b >> 4]);
                out.push_back(kHex[b & 0x0F]);
            }
        }
        i += taken;
    }
    if (i < text.size()) out += "...";
    return out;
}

namespace {
std::atomic<int> gDefaultTextEncoding{0};
} // namespace

void SetDefaultTextEncoding(int code) {
    gDefaultTextEncoding = code;
}

int GetDefaultTextEncoding() {
    return gDefaultTextEncoding;
}

} // namespace kit
