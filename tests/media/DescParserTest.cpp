// The descriptor reader: cutting a file into commands, splitting commands into values, reading
// parameter values, and the file's encodings.
#include "media/DescParserW.h"

#include "kit/KFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ember {
namespace desc_parser_test {

// Keeps every command it is handed: its text, its line and its values as text.
class RecordingParser : public DescParserW {
public:
    // Records before it decides, so the failing command is in the lists too. The first element is
    // the command's name; returning false for "Fail" is what lets a test stop the file partway.
    bool HandleCommand(ListDataElement* command) override {
        texts.push_back(GetCurrentCommand());
        lines.push_back(GetCurrentLine());
        values.push_back(ValueToText(command));
        return ValueToText(command->mElements[0].get()) != u"Fail";
    }
    // Passes the message on to the base class so that GetErrorText keeps working, and returns the
    // base's verdict.
    bool ReportError(const std::u16string& message) override {
        errors.push_back(message);
        return DescParserW::ReportError(message);
    }
    using DescParserW::SetDefine;

    // The texts, values and lines get one entry per handled command and share an index; the errors
    // are filled independently.
    std::vector<std::u16string> texts, values, errors;
    std::vector<int> lines;
};

struct CutCase {
    const char* name;
    std::string file;
    std::vector<std::u16string> commands;
};

TEST(DescParserCut, CommandsAreCutAsTheRulesSay) {
    // Cutting leaves quotes and backslashes in the text as they stand, because splitting
    // interprets them later. It does drop the blanks at the start of a continued line, inside
    // quotes as well: "A 1", a newline and "  2" become "A 1", a newline and "2".
    const CutCase cases[] = {
        {"last command needs no semicolon", "A 1;B 2", {u"A 1", u"B 2"}},
        {"semicolon inside quotes is text", "A 'x;y' \"p;q\";", {u"A 'x;y' \"p;q\""}},
        {"comment line", "  # note; not a command\nA 1;", {u"A 1"}},
        {"comment after a semicolon", "A 1; # B 2;\nC 3;", {u"A 1", u"C 3"}},
        {"hash inside a command is text", "A b#c;", {u"A b#c"}},
        {"carriage returns dropped", "A 1;\r\nB\r 2;", {u"A 1", u"B 2"}},
        {"newline kept inside a command", "A 1\n  2;", {u"A 1\n2"}},
        {"quotes over lines drop leading blanks and comments",
         "A 'one\n    # hidden\n    two';",
         {u"A 'one\ntwo'"}},
        {"escaped quote inside quotes", "A 'it\\'s';", {u"A 'it\\'s'"}},
        {"double backslash inside quotes", "A 'a\\\\b';", {u"A 'a\\\\b'"}},
        {"backslash outside quotes is plain", "A a\\b;", {u"A a\\b"}},
        {"other quote kind is plain", "A \"it's\";", {u"A \"it's\""}},
        {"empty commands are skipped", ";;  ;A;", {u"A"}},
    };
    for (const CutCase& c : cases) {
        RecordingParser p;
        EXPECT_TRUE(p.LoadDescriptorBytes(c.file)) << c.name;
        EXPECT_EQ(p.texts, c.commands) << c.name;
    }
}

TEST(DescParserCut, LineOfACommandIsWhereItsFirstCharacterStands) {
    RecordingParser p;
    ASSERT_TRUE(p.LoadDescriptorBytes("\n\nA 1\n;B 2;\n# c\n\n  C 3;"));
    EXPECT_EQ(p.lines, (std::vector<int>{3, 4, 7}));
    // The current line and command hold only while a command is being handled; a handler that
    // needs them later has to copy them.
    EXPECT_EQ(p.GetCurrentLine(), 0);
    EXPECT_TRUE(p.GetCurrentCommand().empty());
}

TEST(DescParserCut, AFailingCommandStopsTheFile) {
    RecordingParser p;
    EXPECT_FALSE(p.LoadDescriptorBytes("A;Fail 1;B;"));
    EXPECT_EQ(p.texts, (std::vector<std::u16string>{u"A", u"Fail 1"}));
}

TEST(DescParserCut, Utf16EitherOrderReadsLikeSingleBytes) {
    const std::string text = "Define X 'a;b'; # c\r\nCmd (1, X) \"\xE9\";";
    // Puts the byte order mark first and widens each byte to a 16-bit unit: 'D' (0x44) becomes 44
    // 00 in little-endian order and 00 44 in big-endian order. This suits only characters below
    // 256, such as the 0xE9 in the text.
    auto utf16 = [&](bool little) {
        std::string out = little ? std::string("\xFF\xFE") : std::string("\xFE\xFF");
        for (unsigned char ch : text) {
            out.push_back(static_cast<char>(little ? ch : 0));
            out.push_back(static_cast<char>(little ? 0 : ch));
        }
        return out;
    };
    RecordingParser bytes, le, be;
    ASSERT_TRUE(bytes.LoadDescriptorBytes(text));
    ASSERT_TRUE(le.LoadDescriptorBytes(utf16(true)));
    ASSERT_TRUE(be.LoadDescriptorBytes(utf16(false)));
    EXPECT_EQ(bytes.values, le.values);
    EXPECT_EQ(bytes.values, be.values);
    ASSERT_EQ(bytes.values.size(), 2u);
    // The recording handler also receives the Define and does not carry it out, so X appears here
    // as a plain name.
    EXPECT_EQ(bytes.values[1], u"(Cmd, (1, X), \"\u00E9\")");
}

TEST(DescParserCut, UnitFFFFEndsAUtf16File) {
    RecordingParser p;
    // The explicit length of 12 is needed because the text contains zero bytes, at which a plain C
    // string would end. The literal is cut into pieces so that the hexadecimal escapes do not
    // swallow the letters A and B as further digits.
    std::string file("\xFF\xFE"
                     "A\0;\0\xFF\xFF"
                     "B\0;\0",
                     12);
    ASSERT_TRUE(p.LoadDescriptorBytes(file));
    EXPECT_EQ(p.texts, (std::vector<std::u16string>{u"A"}));
}

TEST(DescParserCut, MissingFileIsNotLoaded) {
    testsupport::TempDir tmp;
    RecordingParser p;
    EXPECT_FALSE(p.LoadDescriptor(tmp.file("none.txt")));
}

struct SplitCase {
    std::u16string text;
    std::u16string values; // or the error
    bool ok;
};

TEST(DescParserSplit, ValuesAndErrors) {
    // Both strings are balanced: the first nests exactly as deep as allowed, the second one level
    // deeper. The limit has no message of its own; going past it reports "Unterminated List".
    std::u16string deep = u"A ", deeper = u"A ";
    for (int i = 0; i < DescParserW::kMaxListDepth; ++i)
        deep += u"(";
    for (int i = 0; i < DescParserW::kMaxListDepth; ++i)
        deep += u")";
    for (int i = 0; i < DescParserW::kMaxListDepth + 1; ++i)
        deeper += u"(";
    for (int i = 0; i < DescParserW::kMaxListDepth + 1; ++i)
        deeper += u")";
    const SplitCase cases[] = {
        {u"A b, (c d)", u"(A, b, (c, d))", true},
        {u"A\tb\nc,,d", u"(A, b, c, d)", true},
        {u"A (b (c)) d", u"(A, (b, (c)), d)", true},
        {u"A 'a b' \"c, d\"", u"(A, 'a b', \"c, d\")", true},
        {u"A '(x)' \"it's\"", u"(A, '(x)', \"it's\")", true},
        {u"A a\\ b \\(", u"(A, a b, ()", true},
        {u"A 'it\\'s'", u"(A, 'it's')", true},
        {u"A x'y z'", u"(A, x'y z')", true},
        {u"A ()", u"(A, ())", true},
        {u"A b(c)", u"Unexpected List Start", false},
        {u"A )", u"Unexpected List End", false},
        {u"A 'x", u"Unterminated Single Quotes", false},
        {u"A \"x", u"Unterminated Double Quotes", false},
        {u"A (x", u"Unterminated List", false},
        {u"A ((x)", u"Unterminated List", false},
        {deeper, u"Unterminated List", false},
    };
    for (const SplitCase& c : cases) {
        RecordingParser p;
        ListDataElement list;
        std::u16string error;
        bool ok = p.SplitIntoList(c.text, list, error);
        EXPECT_EQ(ok, c.ok) << std::string(c.text.begin(), c.text.end());
        // On success the list is compared in its text form, on failure the error message is.
        EXPECT_EQ(ok ? DescParserW::ValueToText(&list) : error, c.values)
            << std::string(c.text.begin(), c.text.end());
    }
    RecordingParser p;
    ListDataElement list;
    std::u16string error;
    EXPECT_TRUE(p.SplitIntoList(deep, list, error));
}

TEST(DescParserSplit, CommandTextOutcomes) {
    RecordingParser p;
    // Text of blanks alone counts as success and never reaches the handler.
    EXPECT_TRUE(p.RunCommandText(u"   "));
    EXPECT_TRUE(p.values.empty());
    // A command must start with a word; a list in that place is reported as a missing command.
    EXPECT_FALSE(p.RunCommandText(u"(x) y"));
    EXPECT_FALSE(p.RunCommandText(u"A )"));
    EXPECT_EQ(p.errors, (std::vector<std::u16string>{u"Missing Command", u"Unexpected List End"}));
    // Only the latest message is kept here, while the recorder above has both.
    EXPECT_EQ(p.GetErrorText(), u"Unexpected List End");
}

TEST(DescParserValues, LiteralsAndQuotes) {
    // The first character decides: a digit, a sign or a quote makes a literal, so "9x" is one and
    // "a1" is not.
    for (const char16_t* literal : {u"0", u"9x", u"-a", u"+1", u"'q'", u"\"q\""})
        EXPECT_TRUE(DescParserW::IsLiteral(literal));
    for (const char16_t* name : {u"", u"a1", u"_x", u"#"})
        EXPECT_FALSE(DescParserW::IsLiteral(name));
    // A doubled quote of the enclosing kind becomes a single one, and the other kind inside is
    // left alone. Text without enclosing quotes passes through unchanged.
    const std::pair<std::u16string, std::u16string> strips[] = {
        {u"'it''s'", u"it's"}, {u"''", u"'"},        {u"\"a\"\"b\"", u"a\"b"},
        {u"abc", u"abc"},      {u"'a\"b'", u"a\"b"}, {u"'''", u"''"},
    };
    for (const auto& [in, out] : strips)
        EXPECT_EQ(DescParserW::StripQuotes(in), out);
}

TEST(DescParserValues, DefinesResolveIntoValues) {
    RecordingParser p;
    p.SetDefine(u"pair", std::make_unique<ListDataElement>());
    // The name is looked up without regard to case. The pointer leads to the stored value itself,
    // so the list can be filled after it was defined; the parser keeps ownership.
    auto pair = static_cast<ListDataElement*>(p.Dereference(u"PAIR"));
    pair->mElements.push_back(std::make_unique<SingleDataElementW>(u"2"));
    pair->mElements.push_back(std::make_unique<SingleDataElementW>(u"3"));
    p.SetDefine(u"Word", std::make_unique<SingleDataElementW>(u"'hi'"));

    ListDataElement list;
    std::u16string error;
    // The elements used below by index are 0 the list, 1 word, 2 Pair, 3 the literal 7 and 4 the
    // undefined name nope.
    ASSERT_TRUE(p.SplitIntoList(u"(1 'x''y' pair word) word Pair 7 nope", list, error));
    auto resolved = p.ResolveList(static_cast<ListDataElement*>(list.mElements[0].get()));
    ASSERT_TRUE(resolved);
    // A literal written in the list loses its quotes, whereas a value that comes from a define is
    // put in as stored, quotes included. A defined list becomes a nested list.
    EXPECT_EQ(DescParserW::ValueToText(resolved.get()), u"(1, x'y, (2, 3), 'hi')");

    std::u16string s;
    // Here the define is followed and its quotes are stripped as well; a list, whether defined or
    // written out, is no string.
    EXPECT_TRUE(p.GetStringValue(list.mElements[1].get(), s));
    EXPECT_EQ(s, u"hi");
    EXPECT_FALSE(p.GetStringValue(list.mElements[2].get(), s));
    EXPECT_FALSE(p.GetStringValue(list.mElements[0].get(), s));

    std::vector<int> ints;
    EXPECT_TRUE(p.GetIntList(list.mElements[2].get(), ints));
    EXPECT_EQ(ints, (std::vector<int>{2, 3}));
    EXPECT_FALSE(p.GetIntList(list.mElements[0].get(), ints)); // (1 x'y ...) is not all numbers
    EXPECT_TRUE(p.GetListValue(list.mElements[2].get()));
    EXPECT_FALSE(p.GetListValue(list.mElements[3].get()));

    // Earlier calls may have reported something, so the record is emptied to count only what
    // follows.
    p.errors.clear();
    std::vector<std::u16string> strings;
    EXPECT_FALSE(p.GetStringList(list.mElements[1].get(), strings)); // a single define: no report
    EXPECT_TRUE(p.errors.empty());
    EXPECT_FALSE(p.GetStringList(list.mElements[4].get(), strings));
    EXPECT_EQ(p.errors, (std::vector<std::u16string>{u"Unable to Dereference \"nope\""}));
}

} // namespace desc_parser_test
} // namespace Ember
