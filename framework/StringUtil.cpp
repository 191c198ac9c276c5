/*
 * Converts, maps, parses, escapes and splits strings without any shared state. Case mapping runs
 * each UTF-16 unit through a small function by way of MapUnits, so a result has as many units as
 * its input. The number parsers clear their output first and return false at the first character
 * they do not accept. Encoding conversions are left to the kit functions.
 */
#include "framework/StringUtil.h"

#include "kit/KTextEncoding.h"

#include <charconv>
#include <cstdint>

namespace Ember {

std::string WideToNarrow(std::u16string_view wide) {
    bool ok = true;
    std::string out = kit::Utf16ToUtf8(wide, &ok);
    // A failed conversion drops the partial text rather than returning it.
    return ok ? out : std::string();
}

std::u16string NarrowToWide(std::string_view narrow) { return kit::Utf8ToUtf16(narrow); }
std::u16string WidenString(std::string_view narrow) { return kit::Utf8ToUtf16(narrow); }

namespace {

// Works by ranges of code units, where a capital lies at a fixed distance from its small letter.
// Units outside the ranges, surrogates among them, come back unchanged.
char16_t UpperUnit(char16_t c) {
    if (c >= u'a' && c <= u'z') return c - 32;
    if (c < 0x80) return c;
    // 0xF7 is the division sign, which lies among the letters but has no case.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;               // Latin-1
    // The capital of this letter lies outside Latin-1, so the fixed distance does not apply.
    if (c == 0xFF) return 0x178;
    // The excluded units have no partner in the neighbouring code.
    if (c >= 0x100 && c <= 0x17E && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149) {
        // In these two ranges the capital has the odd code and the small letter the even one;
        // elsewhere in the block it is the reverse. So 0x13A goes to 0x139, and 0x101 to 0x100.
        bool oddLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddLower ? (c % 2 == 0) : (c % 2 == 1)) return c - 1;           // Latin Extended-A
        return c;
    }
    // 0x3C2 is the final sigma; 32 below it there is no letter.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;               // Greek
    if (c >= 0x430 && c <= 0x44F) return c - 32;                              // Cyrillic
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

char16_t LowerUnit(char16_t c) {
    if (c >= u'A' && c <= u'Z') return c + 32;
    if (c < 0x80) return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    // Must come before the block below, which would treat this even code as a capital and move it
    // to 0x179.
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149) {
        bool oddLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddLower ? (c % 2 == 1) : (c % 2 == 0)) return c + 1;
        return c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

template <class F> std::u16string MapUnits(std::u16string_view text, F f) {
    std::u16string out(text);
    for (char16_t& c : out) c = f(c);
    return out;
}

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v'; }

} // namespace

std::u16string ToUpper(std::u16string_view text) { return MapUnits(text, UpperUnit); }
std::u16string ToUpperWide(std::u16string_view text) { return MapUnits(text, UpperUnit); }
std::u16string ToLowerWide(std::u16string_view text) { return MapUnits(text, LowerUnit); }

std::u16string ToLower(std::u16string_view text) {
    return MapUnits(text, [](char16_t c) -> char16_t { return c >= u'A' && c <= u'Z' ? c + 32 : c; });
}

// Bytes above 0x7F are left alone, so multi-byte UTF-8 sequences survive.
void ToLowerNarrow(std::string& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
}

std::string ToLowerNarrowCopy(std::string_view text) {
    std::string out(text);
    ToLowerNarrow(out);
    return out;
}

bool StringToInt(std::u16string_view text, int& out) {
    out = 0;
    if (text.empty()) return false;
    size_t i = 0;
    bool negative = false;
    if (text[0] == u'-') {
        negative = true;
        i = 1;
    }
    // The value is built unsigned so that overflow wraps in a defined way: "4294967295" gives -1.
    uint32_t value = 0, base = 10;
    for (; i < text.size(); ++i) {
        char16_t c = text[i];
        if (base == 10 && c >= u'0' && c <= u'9') {
            value = value * 10u + static_cast<uint32_t>(c - u'0');
        } else if ((c == u'x' || c == u'X') && i == 1 && value == 0 && base == 10) {
            base = 16;
        } else if (base == 16 && HexValue(c) >= 0) {
            value = value * 16u + static_cast<uint32_t>(HexValue(c));
        } else {
            out = 0;
            return false;
        }
    }
    if (negative) value = 0u - value;
    out = static_cast<int>(value);
    return true;
}

bool StringToDouble(std::u16string_view text, double& out) {
    out = 0;
    if (text.empty()) return false;
    size_t i = 0;
    bool negative = false;
    if (text[0] == u'-') {
        negative = true;
        i = 1;
    }
    double value = 0;
    for (; i < text.size() && text[i] != u'.'; ++i) {
        if (text[i] < u'0' || text[i] > u'9') {
            out = 0;
            return false;
        }
        value = value * 10 + (text[i] - u'0');
    }
    if (i < text.size()) {
        double weight = 0.1;
        for (++i; i < text.size(); ++i) {
            if (text[i] < u'0' || text[i] > u'9') {
                out = 0;
                return false;
            }
            value += weight * (text[i] - u'0');
            weight /= 10;
        }
    }
    out = negative ? -value : value;
    // The digits are checked; the nearest double to them comes from the C library's
    // locale-independent conversion, so that written values read back exactly.
    std::string ascii(text.begin(), text.end());
    // The sum built above stays in out when from_chars reports an error, as it does for a number
    // too large for a double.
    double exact = 0;
    auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), exact);
    if (ec == std::errc() && end == ascii.data() + ascii.size()) out = exact;
    return true;
}

std::u16string XmlEncode(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        switch (c) {
        // Looks at the source text, not the output, so three blanks become one plain blank and two
        // "&nbsp;".
        case u' ':
            out += (i > 0 && text[i - 1] == u' ') ? u"&nbsp;" : u" ";
            break;
        case u'\n': out += u"&cr;"; break;
        case u'"': out += u"&quot;"; break;
        case u'&': out += u"&amp;"; break;
        case u'\'': out += u"&apos;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

// Tokens are added behind what out already holds. With "," as delimiter ",a,,b" gives "a" and "b".
void Tokenize(std::u16string_view text, std::vector<std::u16string>& out, std::u16string_view delimiters) {
    auto isDelim = [&](char16_t c) {
        return delimiters.empty() ? IsBlank(c) : delimiters.find(c) != std::u16string_view::npos;
    };
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isDelim(text[i])) ++i;
        size_t start = i;
        while (i < text.size() && !isDelim(text[i])) ++i;
        // After trailing delimiters the start is the end of the text, and this test keeps out an
        // empty token.
        if (i > start) out.emplace_back(text.substr(start, i - start));
    }
}

} // namespace Ember
