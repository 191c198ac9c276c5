/*
 * Checks number parsing, XML encoding, splitting, UTF-8 conversion, case mapping and typed
 * formatting. The parsers return success and write the value through a reference. The formatter
 * takes narrow and wide text alike and must not follow the process locale.
 */
#include "framework/StrFormat.h"
#include "framework/StringUtil.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace Ember;

// A hex prefix is "0x", or "x" after a minus, so "-x1F" is -31 but "-0x1F" is refused. A lone
// minus counts as 0.
TEST(StringUtil, StringToInt) {
    struct Case { std::u16string text; bool ok; int value; } cases[] = {
        {u"0x10", true, 16},  {u"0X1f", true, 31},    {u"-x1F", true, -31}, {u"-0x1F", false, 0},
        {u"12a", false, 0},   {u"", false, 0},        {u"-", true, 0},      {u"-42", true, -42},
        {u"007", true, 7},    {u" 1", false, 0},      {u"+1", false, 0},    {u"2147483647", true, 2147483647},
        {u"4294967297", true, 1}, // wraps modulo 2^32
    };
    for (const auto& c : cases) {
        // Starting from 99 proves that a failed parse writes 0 rather than leaving the old value.
        int v = 99;
        EXPECT_EQ(StringToInt(c.text, v), c.ok) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(v, c.value) << std::string(c.text.begin(), c.text.end());
    }
}

// Exponents, a leading plus and a second decimal point are refused.
TEST(StringUtil, StringToDouble) {
    struct Case { std::u16string text; bool ok; double value; } cases[] = {
        {u"3.25", true, 3.25}, {u"-0.5", true, -0.5}, {u"1e3", false, 0}, {u"", false, 0},
        {u"10", true, 10},     {u".5", true, 0.5},    {u"+1", false, 0},  {u"1.2.3", false, 0},
    };
    for (const auto& c : cases) {
        double v = 99;
        EXPECT_EQ(StringToDouble(c.text, v), c.ok);
        EXPECT_DOUBLE_EQ(v, c.value);
    }
}

TEST(StringUtil, StringToDoubleGivesTheNearestDouble) {
    for (const char16_t* text : {u"0.000001", u"0.123457", u"123456789.125000", u"-2.300000"}) {
        double v = 0;
        ASSERT_TRUE(StringToDouble(text, v));
        std::string narrow(text, text + std::char_traits<char16_t>::length(text));
        // The comparison is exact, so an error in the last bit fails.
        EXPECT_EQ(v, std::stod(narrow)) << narrow;
    }
}

TEST(StringUtil, XmlEncode) {
    // The first space of a run stays plain and each further one becomes &nbsp;, so three spaces
    // give one plus two.
    EXPECT_EQ(XmlEncode(u"   "), u" &nbsp;&nbsp;");
    EXPECT_EQ(XmlEncode(u"a<b>&\"'\nc"), u"a&lt;b&gt;&amp;&quot;&apos;&cr;c");
    EXPECT_EQ(XmlEncode(u"a b"), u"a b");
}

TEST(StringUtil, Tokenize) {
    std::vector<std::u16string> out;
    Tokenize(u"a,,b,", out, u",");
    EXPECT_EQ(out, (std::vector<std::u16string>{u"a", u"b"}));
    // Tokenize appends to the list, so it must be emptied between cases; the "kept" entry below
    // relies on the same rule.
    out.clear();
    Tokenize(u"  one \t two\n ", out, u"");
    EXPECT_EQ(out, (std::vector<std::u16string>{u"one", u"two"}));
    out = {u"kept"};
    // Each character of the last argument separates on its own, and empty pieces are dropped.
    Tokenize(u";x;y z;", out, u"; ");
    EXPECT_EQ(out, (std::vector<std::u16string>{u"kept", u"x", u"y", u"z"}));
}

TEST(StringUtil, WideNarrowConversionIsUtf8) {
    std::u16string name = u"J\u00e9r\u00f4me \U0001F600";
    EXPECT_EQ(WideToNarrow(name), "J\xc3\xa9r\xc3\xb4me \xf0\x9f\x98\x80");
    EXPECT_EQ(NarrowToWide(WideToNarrow(name)), name);
    // A lone surrogate cannot be converted: the whole result is empty.
    EXPECT_EQ(WideToNarrow(std::u16string(u"ab") + char16_t(0xD800)), "");
    // Bytes that are not UTF-8 widen one by one.
    EXPECT_EQ(NarrowToWide("a\xe9z"), u"a\u00e9z");
}

TEST(StringUtil, CaseMapping) {
    EXPECT_EQ(ToLower(u"ABC\u00c9"), u"abc\u00c9");
    EXPECT_EQ(ToLowerWide(u"ABC\u00c9\u0416"), u"abc\u00e9\u0436");
    EXPECT_EQ(ToUpperWide(u"abc\u00e9\u0436\u00ff\u0101"), u"ABC\u00c9\u0416\u0178\u0100");
    EXPECT_EQ(ToLowerNarrowCopy("MiXeD\xc3\x89"), "mixed\xc3\x89");
}

TEST(StrFormat, FormatsTypedArguments) {
    EXPECT_EQ(StrFormat("%d-%u-%x-%X-%05d", -3, 7u, 255, 255, 42), "-3-7-ff-FF-00042");
    EXPECT_EQ(StrFormat("%s_screenshots/image%d.png", std::u16string(u"K\u00e9"), 3), "K\xc3\xa9_screenshots/image3.png");
    EXPECT_EQ(StrFormat("[%-4s|%4s|%.2s]", "ab", std::string("cd"), u"wxyz"), "[ab  |  cd|wx]");
    EXPECT_EQ(StrFormat("%.2f %g %c%%", 3.14159, 0.5, 'x'), "3.14 0.5 x%");
    // A star takes its width from the argument before the value: 4 and 1 give three spaces and a
    // 1.
    EXPECT_EQ(StrFormat("%*d|%-*d|", 4, 1, 3, 2), "   1|2  |");
    EXPECT_EQ(StrFormatW(u"%s=%d %c", u"\u0416", 5, char16_t(0x416)), u"\u0416=5 \u0416");
    std::string longText(5000, 'q');
    EXPECT_EQ(StrFormat("<%s>", longText).size(), 5002u);
}

TEST(StrFormat, NumbersUseTheCLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the text behind the returned pointer.
    std::string saved = old ? old : "C";
    // Any locale with a comma decimal point, when the machine has one.
    bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    EXPECT_EQ(StrFormat("%.1f", 2.5), "2.5");
    std::setlocale(LC_NUMERIC, saved.c_str());
    // The skip comes last, so the check has run and the locale is restored either way.
    if (!switched) GTEST_SKIP() << "no comma-decimal locale on this machine";
}
