/*
 * Turns a format and a list of typed arguments into a narrow or wide string. Format copies plain
 * text and lets ParseSpec read each conversion; strings and characters are then built here, while
 * the rest go to snprintf through PrintfNumber. Both entry points share that template and differ
 * only in the string type and the four conversions they pass in. ParseSpec relies on the
 * compile-time check in CheckFormat for matching argument kinds and counts.
 */
#include "framework/StrFormat.h"

#include "kit/KCLocaleScope.h"
#include "kit/KTextEncoding.h"

#include <cstdio>

namespace Ember::fmt_detail {

namespace {

// A width or precision of -1 means not given, which differs from 0: "%.0s" prints nothing, "%s"
// the whole string.
struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
    char conv = 0;
};

// Starts just after the percent sign and leaves i on the conversion letter, with arg past the
// values taken by stars. Returns false when the format ends first. "%-8.3f" gives flags "-", width
// 8, precision 3 and conversion f.
template <class CharT>
bool ParseSpec(std::basic_string_view<CharT> f, size_t& i, const Arg* args, size_t& arg, Spec& s) {
    while (i < f.size() && (f[i] == '-' || f[i] == '+' || f[i] == ' ' || f[i] == '#' || f[i] == '0'))
        s.flags.push_back(static_cast<char>(f[i++]));
    for (int part = 0; part < 2; ++part) {
        int* target = part == 0 ? &s.width : &s.precision;
        if (part == 1) {
            if (i < f.size() && f[i] == '.')
                ++i;
            else
                break;
            s.precision = 0;
        }
        if (i < f.size() && f[i] == '*') {
            const Arg& a = args[arg++];
            long long v = a.kind == Kind::Int ? a.i : static_cast<long long>(a.u);
            // A negative star width means left alignment, so -6 becomes the flag "-" and width 6.
            // A negative star precision ends as -1, as if none were given.
            if (part == 0 && v < 0) {
                s.flags.push_back('-');
                v = -v;
            }
            *target = v < 0 ? -1 : static_cast<int>(v > 1'000'000 ? 1'000'000 : v);
            ++i;
        } else {
            // Without digits the width stays -1, but a bare dot means precision 0.
            int v = part == 0 ? -1 : 0;
            while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
                v = (v < 0 ? 0 : v) * 10 + (f[i++] - '0');
                // The cap is applied after each digit, so a long run of digits cannot overflow the
                // int.
                if (v > 1'000'000) v = 1'000'000;
            }
            *target = v;
        }
    }
    // Size modifiers, including the digits of "I64", are skipped because MakeArg has already
    // widened the integers.
    while (i < f.size() && (f[i] == 'h' || f[i] == 'l' || f[i] == 'L' || f[i] == 'z' || f[i] == 'j' ||
                            f[i] == 't' || f[i] == 'I' || f[i] == '6' || f[i] == '4'))
        ++i;
    if (i >= f.size()) return false;
    s.conv = static_cast<char>(f[i]);
    return true;
}

// Rebuilds a narrow format for one value and lets snprintf do the work. "%05d" with 42 becomes
// "%05lld" and gives "00042".
std::string PrintfNumber(const Spec& s, const Arg& a) {
    std::string spec(1, '%');
    spec += s.flags;
    if (s.width >= 0) spec += std::to_string(s.width);
    if (s.precision >= 0) {
        spec.push_back('.');
        spec += std::to_string(s.precision);
    }
    char conv = s.conv;
    bool floating = conv == 'f' || conv == 'F' || conv == 'e' || conv == 'E' || conv == 'g' || conv == 'G' ||
                    conv == 'a' || conv == 'A';
    if (!floating && conv != 'p') spec += "ll";
    spec.push_back(conv);

    KCLocaleScope cLocale;
    auto run = [&](char* buf, size_t size) -> int {
        if (floating) return std::snprintf(buf, size, spec.c_str(), a.d);
        if (conv == 'p') return std::snprintf(buf, size, spec.c_str(), a.p);
        if (conv == 'd' || conv == 'i') {
            long long v = a.kind == Kind::Int ? a.i : static_cast<long long>(a.u);
            return std::snprintf(buf, size, spec.c_str(), v);
        }
        unsigned long long v = a.kind == Kind::Int ? static_cast<unsigned long long>(a.i) : a.u;
        return std::snprintf(buf, size, spec.c_str(), v);
    };
    char small[64];
    int len = run(small, sizeof small);
    if (len < 0) return {};
    // The returned length leaves out the terminator, so 63 characters still fit in the small
    // buffer. From 64 on, a second run writes into a string one larger, and the resize drops the
    // terminator.
    if (static_cast<size_t>(len) < sizeof small) return std::string(small, static_cast<size_t>(len));
    std::string out(static_cast<size_t>(len) + 1, '\0');
    run(out.data(), out.size());
    out.resize(static_cast<size_t>(len));
    return out;
}

// Pads a piece to the field width; precision has already cut strings.
template <class Str> void AppendPadded(Str& out, const Str& piece, const Spec& s) {
    size_t width = s.width < 0 ? 0 : static_cast<size_t>(s.width);
    bool left = s.flags.find('-') != std::string::npos;
    size_t pad = piece.size() < width ? width - piece.size() : 0;
    if (!left) out.append(pad, ' ');
    out += piece;
    if (left) out.append(pad, ' ');
}

template <class CharT, class ToOut, class FromWide, class FromNarrow, class FromCode>
std::basic_string<CharT> Format(std::basic_string_view<CharT> f, const Arg* args, size_t n, ToOut widen,
                                FromWide fromWide, FromNarrow fromNarrow, FromCode fromCode) {
    using Str = std::basic_string<CharT>;
    Str out;
    out.reserve(f.size() + 16 * n);
    size_t arg = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') {
            out.push_back(f[i]);
            continue;
        }
        ++i;
        if (i < f.size() && f[i] == '%') {
            out.push_back(f[i]);
            continue;
        }
        Spec s;
        // On a conversion that cannot be served the output ends here and keeps what was written so
        // far.
        if (!ParseSpec<CharT>(f, i, args, arg, s) || arg >= n) break;
        const Arg& a = args[arg++];
        if (s.conv == 's' || s.conv == 'S') {
            Str piece = a.kind == Kind::WideStr ? fromWide(a.ws) : fromNarrow(a.ns);
            // Precision counts units of the output string: bytes in the narrow form, UTF-16 units
            // in the wide one.
            if (s.precision >= 0 && piece.size() > static_cast<size_t>(s.precision))
                piece.resize(s.precision);
            AppendPadded(out, piece, s);
        } else if (s.conv == 'c') {
            // The mask keeps 21 bits, enough for the whole Unicode range. A value of -1 becomes
            // 0x1FFFFF, which is above 0x10FFFF, so both entry points write "?" for it.
            unsigned long long code = a.kind == Kind::Int ? static_cast<unsigned long long>(a.i) : a.u;
            AppendPadded(out, fromCode(static_cast<char32_t>(code & 0x1FFFFF)), s);
        } else {
            // snprintf has already applied the width, so no padding is added.
            out += widen(PrintfNumber(s, a));
        }
    }
    return out;
}

} // namespace

std::string FormatNarrow(std::string_view fmt, const Arg* args, size_t n) {
    return Format<char>(
        fmt, args, n, [](std::string s) { return s; },
        [](std::u16string_view w) { return kit::Utf16ToUtf8(w); },
        [](std::string_view s) { return std::string(s); },
        [](char32_t c) {
            std::string s;
            kit::AppendUtf8(s, c > 0x10FFFF ? U'?' : c);
            return s;
        });
}

std::u16string FormatWide(std::u16string_view fmt, const Arg* args, size_t n) {
    return Format<char16_t>(
        fmt, args, n, [](const std::string& s) { return std::u16string(s.begin(), s.end()); },
        [](std::u16string_view w) { return std::u16string(w); },
        [](std::string_view s) { return kit::Utf8ToUtf16(s); },
        [](char32_t c) {
            // Codes below 0x10000 are one unit. Higher ones need a surrogate pair, which the way
            // through UTF-8 produces.
            if (c < 0x10000) return std::u16string(1, static_cast<char16_t>(c));
            std::string s;
            kit::AppendUtf8(s, c > 0x10FFFF ? U'?' : c);
            return kit::Utf8ToUtf16(s);
        });
}

} // namespace Ember::fmt_detail
