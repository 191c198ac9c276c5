/*
 * Packs each argument into a tagged Arg and checks the format against the argument types while
 * compiling. KindOf gives the type's tag, which CheckFormat compares with the conversions when a
 * BasicFormatString is constructed. At run time MakeArg stores the values under the same tags, and
 * StrFormat or StrFormatW hands the array to the formatter behind FormatNarrow or FormatWide.
 * KindOf and MakeArg must sort types alike, or the formatter would read a field that was not
 * filled.
 */
#pragma once
// Printf-style formatting into strings, typed and checked at compile time: the format must be
// a literal whose conversions match the argument types, so a text from data can never act as
// a format. "%s" takes a wide (UTF-16) or a narrow (UTF-8) string; "%c" a character or integer;
// the integer conversions any integer; the floating ones a float or double. Numbers are written
// in the C locale whatever the user's locale.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Ember {

namespace fmt_detail {

enum class Kind : uint8_t { Int, UInt, Double, NarrowStr, WideStr, Pointer };

// One argument with its tag; only the field belonging to kind is set, the others keep their
// defaults. The string views own nothing, so an Arg must not outlive the argument it was made
// from. In StrFormat it lives only for the call.
struct Arg {
    explicit Arg(Kind k = Kind::Int) : kind(k) {}
    Kind kind;
    long long i = 0;
    unsigned long long u = 0;
    double d = 0;
    const void* p = nullptr;
    std::string_view ns;
    std::u16string_view ws;
};

template <class T> constexpr Kind KindOf() {
    using D = std::remove_cvref_t<T>;
    // The order of the tests matters. bool is named because it does not count as a signed type,
    // and strings come before pointers, so a char pointer is text for "%s" and is refused by "%p".
    if constexpr (std::is_same_v<D, bool>) return Kind::Int;
    else if constexpr (std::is_enum_v<D>) return Kind::Int;
    else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>) return Kind::Int;
    else if constexpr (std::is_integral_v<D>) return Kind::UInt;
    else if constexpr (std::is_floating_point_v<D>) return Kind::Double;
    else if constexpr (std::is_convertible_v<const D&, std::string_view>) return Kind::NarrowStr;
    else if constexpr (std::is_convertible_v<const D&, std::u16string_view>) return Kind::WideStr;
    else if constexpr (std::is_pointer_v<std::decay_t<D>>) return Kind::Pointer;
    else static_assert(sizeof(D) == 0, "StrFormat: argument type has no conversion");
}

template <class T> Arg MakeArg(const T& v) {
    Arg a(KindOf<T>());
    using D = std::remove_cvref_t<T>;
    // Values are widened to 64 bits here, which is why the formatter can ignore size modifiers.
    if constexpr (std::is_enum_v<D>) a.i = static_cast<long long>(v);
    else if constexpr (std::is_integral_v<D> && (std::is_signed_v<D> || std::is_same_v<D, bool>))
        a.i = static_cast<long long>(v);
    else if constexpr (std::is_integral_v<D>) a.u = static_cast<unsigned long long>(v);
    else if constexpr (std::is_floating_point_v<D>) a.d = static_cast<double>(v);
    else if constexpr (std::is_convertible_v<const D&, std::string_view>) a.ns = std::string_view(v);
    else if constexpr (std::is_convertible_v<const D&, std::u16string_view>) a.ws = std::u16string_view(v);
    else a.p = static_cast<const void*>(v);
    return a;
}

// Walks a format and checks each conversion against the argument kinds. Returns false on an
// unknown conversion, a wrong type or a wrong number of arguments.
template <class CharT> constexpr bool CheckFormat(std::basic_string_view<CharT> f, const Kind* kinds, size_t n) {
    // Follows the same grammar as ParseSpec, so a flag, modifier or star rule changed in one must
    // be changed in the other. For "%*d" with two ints the star takes argument 0 and the d
    // argument 1, so arg ends at 2 and equals n.
    size_t arg = 0;
    auto isInt = [](Kind k) { return k == Kind::Int || k == Kind::UInt; };
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') continue;
        // A lone percent sign at the end is an error, while a doubled one takes no argument.
        if (++i >= f.size()) return false;
        if (f[i] == '%') continue;
        while (i < f.size() && (f[i] == '-' || f[i] == '+' || f[i] == ' ' || f[i] == '#' || f[i] == '0')) ++i;
        for (int part = 0; part < 2; ++part) {
            if (part == 1) {
                if (i < f.size() && f[i] == '.') ++i;
                else break;
            }
            if (i < f.size() && f[i] == '*') {
                // A star takes an argument of its own, which must be an integer and comes before
                // the value to print.
                if (arg >= n || !isInt(kinds[arg])) return false;
                ++arg, ++i;
            } else {
                while (i < f.size() && f[i] >= '0' && f[i] <= '9') ++i;
            }
        }
        while (i < f.size() && (f[i] == 'h' || f[i] == 'l' || f[i] == 'L' || f[i] == 'z' || f[i] == 'j' ||
                                f[i] == 't' || f[i] == 'I' || f[i] == '6' || f[i] == '4'))
            ++i;
        if (i >= f.size() || arg >= n) return false;
        Kind k = kinds[arg++];
        switch (f[i]) {
        case 'd': case 'i': case 'u': case 'x': case 'X': case 'o': case 'c':
            if (!isInt(k)) return false;
            break;
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
            // A float passes as well, since KindOf gives every floating type the tag Double. An
            // integer is refused rather than converted.
            if (k != Kind::Double) return false;
            break;
        case 's': case 'S':
            if (k != Kind::NarrowStr && k != Kind::WideStr) return false;
            break;
        case 'p':
            if (k != Kind::Pointer) return false;
            break;
        default:
            return false;
        }
    }
    // Arguments left over are an error too, not only missing ones.
    return arg == n;
}

// The constructor is consteval, so it runs in the compiler, and reaching the throw stops the build
// instead of raising an exception. The extra Kind::Int keeps the array from having zero length
// when there are no arguments; the count passed on leaves it out.
template <class CharT, class... Args> struct BasicFormatString {
    std::basic_string_view<CharT> str;
    template <class S>
        requires std::is_convertible_v<const S&, std::basic_string_view<CharT>>
    consteval BasicFormatString(const S& s) : str(s) {
        constexpr Kind kinds[] = {KindOf<Args>()..., Kind::Int};
        if (!CheckFormat<CharT>(str, kinds, sizeof...(Args)))
            throw "StrFormat: the format does not match its arguments";
    }
};

std::string FormatNarrow(std::string_view fmt, const Arg* args, size_t n);
std::u16string FormatWide(std::u16string_view fmt, const Arg* args, size_t n);

} // namespace fmt_detail

// type_identity_t keeps the format parameter out of deduction, so Args comes from the arguments
// alone and the literal is then converted to match.
template <class... Args>
using FormatString = fmt_detail::BasicFormatString<char, std::type_identity_t<Args>...>;
template <class... Args>
using WFormatString = fmt_detail::BasicFormatString<char16_t, std::type_identity_t<Args>...>;

template <class... Args> std::string StrFormat(FormatString<Args...> fmt, const Args&... args) {
    // The trailing empty Arg keeps the array valid for a call without arguments and is not counted
    // in the size passed on.
    const fmt_detail::Arg list[] = {fmt_detail::MakeArg(args)..., fmt_detail::Arg()};
    return fmt_detail::FormatNarrow(fmt.str, list, sizeof...(Args));
}

template <class... Args> std::u16string StrFormatW(WFormatString<Args...> fmt, const Args&... args) {
    const fmt_detail::Arg list[] = {fmt_detail::MakeArg(args)..., fmt_detail::Arg()};
    return fmt_detail::FormatWide(fmt.str, list, sizeof...(Args));
}

} // namespace Ember
