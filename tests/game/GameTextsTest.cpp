/*
 * Checks how the table of numbered texts is read from raw bytes and how the helpers for lines and
 * words cut text up. One sample text is encoded in several ways, written below the fixture's data
 * root and loaded, and must give the same table each time. The remaining cases feed bytes or
 * strings in directly and pin the edge rules: missing files, a stray byte, blank lines, and
 * leading or repeated spaces.
 */
#include "game/GameTexts.h"
#include "game/TextLines.h"
#include "tests/game/GameTestSupport.h"

#include <gtest/gtest.h>

using namespace Ember;

namespace game_texts_test {

// Works on code units, so a character outside the basic plane is written as its two surrogates,
// four bytes in all.
std::string Utf16(std::u16string_view text, bool bigEndian, bool signature) {
    std::string out;
    auto put = [&](char16_t u) {
        char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    };
    // The signature goes through the same byte order as the text: FF FE for little endian, FE FF
    // for big endian.
    if (signature) put(0xFEFF);
    for (char16_t u : text)
        put(u);
    return out;
}

// The lines each probe a rule: a heading without an id, negative ids, ids without text, an escaped
// line feed, a tab, a repeated id, a surrogate pair, and an end without a line feed.
const std::u16string kFile = u"// heading line\r\n"
                             u"-1 Kaldoran\r\n"
                             u"\r\n"
                             u"-5 Hello\r\n"
                             u"  7 x\r\n"
                             u"7\r\n"
                             u"8 \r\n"
                             u"3 a\\nb\r\n"
                             u"4 tab\there  two\r\n"
                             u"12 first\r\n"
                             u"12 second\r\n"
                             u"12abc word\r\n"
                             u"20 caf\u00e9 \U0001F40D\r\n"
                             u"21 no final line feed";

void ExpectTable(const CGameTexts& t) {
    EXPECT_EQ(t.Get(-1), u"Kaldoran");
    EXPECT_EQ(t.Get(-5), u"Hello");
    EXPECT_EQ(t.Get(7), u"");
    // An empty text alone would not prove the line was read, since a missing id gives the same;
    // Has tells them apart.
    EXPECT_TRUE(t.Has(7));
    EXPECT_EQ(t.Get(8), u"");
    EXPECT_EQ(t.Get(3), u"a\nb");
    EXPECT_EQ(t.Get(4), u"tab    here  two");
    EXPECT_EQ(t.Get(12), u"word") << "12abc is id 12 and replaces the earlier lines";
    EXPECT_EQ(t.Get(20), u"caf\u00e9 \U0001F40D");
    EXPECT_EQ(t.Get(21), u"no final line feed");
    // The ids are -1, -5, 7, 8, 3, 4, 12, 20 and 21. The heading and the blank line add nothing,
    // and repeats of 7 and 12 count once.
    EXPECT_EQ(t.GetCount(), 9u);
}

class GameTextsFiles : public gametest::GameDataTest {};

TEST_F(GameTextsFiles, LoadsEveryEncodingTheSame) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"UTF-16 LE with signature", Utf16(kFile, false, true)},
        {"UTF-16 LE without signature", Utf16(kFile, false, false)},
        {"UTF-16 BE with signature", Utf16(kFile, true, true)},
        {"UTF-8 with signature", "\xEF\xBB\xBF" + WideToNarrow(kFile)},
    };
    for (const Case& c : cases) {
        // Names the encoding in failures raised inside ExpectTable, whose own lines are the same
        // for all cases.
        SCOPED_TRACE(c.what);
        WriteData("data/gametexts.txt", c.bytes);
        // A fresh table per pass, so entries from the previous encoding cannot hide a failed load.
        CGameTexts texts;
        texts.Load();
        ExpectTable(texts);
    }
}

TEST_F(GameTextsFiles, MissingFileAndMissingIdsGiveEmptyTexts) {
    CGameTexts texts;
    texts.Load();
    EXPECT_EQ(texts.GetCount(), 0u);
    EXPECT_EQ(texts.Get(-1), u"");
    EXPECT_EQ(texts.Get(5), u"");
    EXPECT_FALSE(texts.Has(5));
    EXPECT_EQ(texts.GetCount(), 0u) << "a lookup creates no entry";
}

TEST(GameTexts, OddByteCountIsReportedAndTheRestLoads) {
    testsupport::LogCapture log;
    CGameTexts texts;
    // Seven code units make 14 bytes and the "x" a fifteenth, which has no partner to form a unit.
    texts.LoadFromBytes(Utf16(u"5 five\n", false, true) + "x");
    EXPECT_EQ(texts.Get(5), u"five");
    EXPECT_TRUE(log.contains("ERROR"));
}

TEST(TextLines, LineReaderRules) {
    std::u16string text = u"\n\nfirst\\n line\n\n  lead\tx\r\nback\\slash\nlast";
    // The reader moves this position past the line it returns, so successive calls walk the text.
    // Blank lines are skipped, and an empty result marks the end.
    size_t pos = 0;
    EXPECT_EQ(ReadWideTextLine(text, pos), u"first\n line");
    EXPECT_EQ(ReadWideTextLine(text, pos), u"  lead    x\r") << "the wide reader keeps a CR";
    EXPECT_EQ(ReadWideTextLine(text, pos), u"back\\slash");
    EXPECT_EQ(ReadWideTextLine(text, pos), u"last");
    EXPECT_EQ(ReadWideTextLine(text, pos), u"");

    std::string narrow = "a\r\nb\\n\tc\r\n\r\n";
    pos = 0;
    EXPECT_EQ(ReadTextLine(narrow, pos), "a");
    EXPECT_EQ(ReadTextLine(narrow, pos), "b\n    c");
    // Only a line holding a lone CR LF is left, which counts as blank, so the end is reported.
    EXPECT_EQ(ReadTextLine(narrow, pos), "");
}

TEST(TextLines, SplittingAndJoining) {
    // A run of leading spaces yields one empty word, inner runs separate just once, and trailing
    // spaces add nothing: "   a  b" gives "", "a", "b".
    struct Case {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        {"12 34 ", {"12", "34"}}, {" a", {"", "a"}}, {"   a  b", {"", "a", "b"}}, {"", {}}, {"   ", {""}},
        {"one", {"one"}},
    };
    for (const Case& c : cases) {
        // The word already present shows that splitting appends; it is removed again before the
        // comparison.
        std::vector<std::string> words{"kept"};
        SplitBySpaces(c.text, words);
        words.erase(words.begin());
        EXPECT_EQ(words, c.words) << '"' << c.text << '"';
    }
    std::vector<std::u16string> wide;
    SplitWideBySpaces(u" x  y ", wide);
    EXPECT_EQ(wide, (std::vector<std::u16string>{u"", u"x", u"y"}));
    std::set<std::string> set;
    SplitBySpacesToSet("b a b", set);
    EXPECT_EQ(set, (std::set<std::string>{"a", "b"}));

    EXPECT_EQ(JoinWithSpaces({}), "");
    EXPECT_EQ(JoinWithSpaces({"one"}), "one");
    EXPECT_EQ(JoinWithSpaces({"a", "b", "c"}), "a b c");
    EXPECT_EQ(GetFirstWord(u"12 rest of it"), u"12");
    EXPECT_EQ(GetFirstWord(u"alone"), u"alone");
    // Agrees with the splitter: a leading space means the first word is empty.
    EXPECT_EQ(GetFirstWord(u" lead"), u"");
}

} // namespace game_texts_test
