/*
 * Feeds XMLParser byte strings written to files in a temporary directory and compares what it
 * delivers. Parse opens such a file, pulls elements until NextElement returns false, and then
 * reads the failure flag, error text and line, which tell a regular end from an error. Describe
 * turns an element into one short line, so a whole document can be compared as a list of strings.
 * The last two tests call AddAttribute, HasAttribute and XmlDecode directly, without a file.
 */
#include "media/XMLParser.h"
#include "framework/StringUtil.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Ember;

namespace xml_parser_test {

// One line per element: "S name a=v b=w", "E name", "T text", "P target|rest".
std::string Describe(const XMLElement& e) {
    std::string out;
    switch (e.kind) {
    case XMLElement::KIND_START:
        out = "S " + WideToNarrow(e.value);
        // Takes the names in source order but the values from the map, so a repeated attribute
        // appears twice with its last value: x given as 1 and then 2 prints as x=2 x=2.
        for (const auto& name : e.attributeOrder)
            out += " " + WideToNarrow(name) + "=" + WideToNarrow(e.attributes.at(name));
        return out;
    case XMLElement::KIND_END:
        return "E " + WideToNarrow(e.value);
    case XMLElement::KIND_TEXT:
        return "T " + WideToNarrow(e.value);
    case XMLElement::KIND_INSTRUCTION:
        return "P " + WideToNarrow(e.value) + "|" + WideToNarrow(e.instruction);
    default:
        return "?";
    }
}

struct Parsed {
    bool opened = false;
    std::vector<std::string> elements;
    bool failed = false;
    std::string error;
    int line = 0;
};

class XMLParserTest : public ::testing::Test {
protected:
    // Returns the path in the wide form that OpenFile takes. Without a name, every document goes
    // to f.xml.
    std::u16string Write(const std::string& bytes, const std::string& name = "f.xml") {
        return NarrowToWide(dir.write(name, bytes));
    }

    Parsed Parse(const std::string& bytes) {
        // A new parser for each document keeps open elements and errors of one case out of the
        // next.
        Parsed p;
        XMLParser parser;
        p.opened = parser.OpenFile(Write(bytes));
        XMLElement e;
        while (parser.NextElement(&e))
            p.elements.push_back(Describe(e));
        // Read after the loop, because NextElement returns false both at the end of the text and
        // on an error.
        p.failed = parser.HasFailed();
        p.error = WideToNarrow(parser.GetErrorText());
        p.line = parser.GetCurrentLineNum();
        return p;
    }

    testsupport::TempDir dir;
};

using Lines = std::vector<std::string>;

TEST_F(XMLParserTest, WellFormedInputs) {
    // A self-closed element yields a start and an end, so callers need no special case for it. An
    // element still open at the end of the text is no failure by itself, as the row with
    // attributes b, c, e and f shows. Blanks in text are trimmed at the ends and joined to one
    // space inside.
    struct Case {
        std::string xml;
        Lines elements;
    } cases[] = {
        // Only the double quote quotes.
        {"<a x='1'></a>", {"S a x='1'", "E a"}},
        {"<a/>", {"S a", "E a"}},
        {"<a b=\"c\"/>", {"S a b=c", "E a"}},
        {"<a b=\"c\" />", {"S a b=c", "E a"}},
        {"<a b=c/>", {"S a b=c", "E a"}},
        // A lone "/" as the last attribute name closes the element too.
        {"<a b=\"1\" / >", {"S a b=1", "E a"}},
        {"<a / >", {"S a", "E a"}},
        // A slash inside quotes belongs to the value and closes nothing.
        {"<a href=\"images/\"></a>", {"S a href=images/", "E a"}},
        {"<a b c=\"d\" e=\"\" f = \"g h\">", {"S a b= c=d e= f=g h"}},
        {"<a x=\"1\" x=\"2\"/>", {"S a x=2 x=2", "E a"}},
        {"<a x=\"&lt;&amp;&quot;\" >", {"S a x=<&\""}},
        // Comments, with or without blanks after the opening dashes, are skipped.
        {"<r><!-- one --><!--two--><!----></r>", {"S r", "E r"}},
        {"<r>  two   \t words\n </r>", {"S r", "T two words", "E r"}},
        {"<r>&lt;b&gt;</r>", {"S r", "T <b>", "E r"}},
        {"<r>a \"quoted <b>\" c</r>", {"S r", "T a \"quoted <b>\" c", "E r"}},
        {"<?xml version=\"1.0\"?><r/>", {"P xml| version=\"1.0\"", "S r", "E r"}},
        {"<?pi?>", {"P pi|"}},
        {"\n\t <r>\n</r >\n", {"S r", "E r"}},
        {"<a><b>t</b></a>", {"S a", "S b", "T t", "E b", "E a"}},
    };
    for (const auto& c : cases) {
        Parsed p = Parse(c.xml);
        EXPECT_TRUE(p.opened) << c.xml;
        EXPECT_EQ(p.elements, c.elements) << c.xml;
        EXPECT_FALSE(p.failed) << c.xml << ": " << p.error;
    }
}

TEST_F(XMLParserTest, ErrorsStopWithTheirTextAndLine) {
    struct Case {
        std::string xml;
        Lines before;
        std::string error;
        int line;
    } cases[] = {
        {"<r>a > b</r>", {"S r"}, "Unexpected '>'", 1},
        {"<r>\n\n<a<", {"S r"}, "Unexpected '<'", 3},
        {"<r>\n\x01</r>", {"S r"}, "Illegal Character", 2},
        {"</r>", {}, "Unexpected End", 1},
        {"<r><a>\n</b>", {"S r", "S a"}, "End 'b' Doesn't Match Start 'a'", 2},
        {"<r", {}, "Unexpected End of File", 1},
        {"<r>text", {"S r"}, "Unexpected End of File", 1},
        {"<!-- open", {}, "Unexpected End of File", 1},
    };
    for (const auto& c : cases) {
        Parsed p = Parse(c.xml);
        EXPECT_EQ(p.elements, c.before) << c.xml;
        EXPECT_TRUE(p.failed) << c.xml;
        EXPECT_EQ(p.error, c.error) << c.xml;
        EXPECT_EQ(p.line, c.line) << c.xml;
    }
}

// A start carries the path of its parents, an end the path including itself: c starts in a/b and
// ends in a/b/c.
TEST_F(XMLParserTest, SectionsTrackTheOpenElements) {
    XMLParser parser;
    ASSERT_TRUE(parser.OpenFile(Write("<a><b><c/></b></a>")));
    XMLElement e;
    std::vector<std::string> sections;
    while (parser.NextElement(&e))
        sections.push_back(Describe(e) + " @" + WideToNarrow(e.section));
    EXPECT_EQ(sections, (Lines{"S a @", "S b @a", "S c @a/b", "E c @a/b/c", "E b @a/b", "E a @a"}));
}

TEST_F(XMLParserTest, EncodingsByByteOrderMark) {
    const std::u16string text = u"<r v=\"\u00e9\u0420\">\u0420\u0420 \U0001F600</r>";
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    // Goes by UTF-16 units, so the character beyond U+FFFF is written as its two surrogates, which
    // the parser must put back together.
    for (char16_t u : text) {
        le += static_cast<char>(u & 0xFF), le += static_cast<char>(u >> 8);
        be += static_cast<char>(u >> 8), be += static_cast<char>(u & 0xFF);
    }
    const std::string utf8 = "\xEF\xBB\xBF" + WideToNarrow(text);
    // U+0420 has the low byte of a blank: it must stay a letter.
    const Lines expected = {"S r v=\u00e9\u0420", "T \u0420\u0420 \U0001F600", "E r"};
    for (const std::string& bytes : {le, be, utf8})
        EXPECT_EQ(Parse(bytes).elements, expected);

    // Without a mark every byte is a character of its own value.
    EXPECT_EQ(Parse("<r>\xE9\xEF\xBB</r>").elements, (Lines{"S r", "T \u00e9\u00ef\u00bb", "E r"}));
    // U+FEFF is dropped anywhere; a character 0 ends the text.
    EXPECT_EQ(Parse("\xEF\xBB\xBF<r>a\xEF\xBB\xBF"
                    "b</r>")
                  .elements,
              (Lines{"S r", "T ab", "E r"}));
    // The explicit length of 8 keeps the bytes after the 0 in the file; without it the string
    // would end there and the test would prove nothing.
    EXPECT_EQ(Parse(std::string("<r/>\0<x>", 8)).elements, (Lines{"S r", "E r"}));
}

TEST_F(XMLParserTest, OpeningMissingEmptyAndBlankFiles) {
    for (const std::string& bytes : {std::string(), std::string("missing")}) {
        XMLParser parser;
        // The loop value just picks the case: an empty string creates an empty file, the other
        // names a file that was never written. Both fail with the same text.
        std::u16string path = bytes.empty() ? Write("") : NarrowToWide(dir.file("missing.xml"));
        EXPECT_FALSE(parser.OpenFile(path));
        EXPECT_TRUE(parser.HasFailed());
        EXPECT_EQ(parser.GetErrorText(), u"Unable to open file " + path);
        EXPECT_EQ(parser.GetCurrentLineNum(), 0);
    }
    // Nothing to read is not an error.
    for (const std::string& bytes :
         {std::string("\xFF\xFE"), std::string("\xEF\xBB\xBF"), std::string("\0<r/>", 5)}) {
        XMLParser parser;
        // False from OpenFile has two meanings, and HasFailed tells them apart: here the file was
        // opened but holds only a mark, or starts with a character 0.
        EXPECT_FALSE(parser.OpenFile(Write(bytes)));
        EXPECT_FALSE(parser.HasFailed());
        EXPECT_EQ(parser.GetErrorText(), u"");
        XMLElement e;
        EXPECT_FALSE(parser.NextElement(&e));
    }
    // A good open clears an earlier failure.
    XMLParser parser;
    EXPECT_FALSE(parser.OpenFile(u"/nonexistent/x.xml"));
    EXPECT_TRUE(parser.OpenFile(Write("<r/>")));
    EXPECT_FALSE(parser.HasFailed());
    // The line is 0 after a failed open and 1 once a file with content is open.
    EXPECT_EQ(parser.GetCurrentLineNum(), 1);
    EXPECT_EQ(parser.GetFileName(), dir.file("f.xml"));
}

TEST(XMLParser, AddAttributeAndHasAttribute) {
    XMLParser parser;
    XMLElement e;
    EXPECT_TRUE(parser.AddAttribute(&e, u"a", u"1"));
    // False means that the name was already there, not that the call was refused: the value
    // becomes 2 and the name enters the order a second time.
    EXPECT_FALSE(parser.AddAttribute(&e, u"a", u"2"));
    // The slash is accepted but not added to the order, as it marks a self-closed element.
    EXPECT_TRUE(parser.AddAttribute(&e, u"/", u""));
    EXPECT_EQ(e.attributes.at(u"a"), u"2");
    EXPECT_EQ(e.attributeOrder, (std::vector<std::u16string>{u"a", u"a"}));
    EXPECT_TRUE(XMLElement::HasAttribute(&e, u"a"));
    EXPECT_FALSE(e.HasAttribute(u"b"));
    EXPECT_FALSE(XMLElement::HasAttribute(nullptr, u"a"));
    EXPECT_FALSE(parser.AddAttribute(nullptr, u"a", u"1"));
}

TEST(XMLParser, XmlDecode) {
    // A name of one to eight characters between "&" and ";" counts as an entity, and an unknown
    // one shrinks to a bare "&". That covers numeric references and upper-case names too. Nine
    // characters are too many, so that text stays as it is.
    struct Case {
        std::u16string in, out;
    } cases[] = {
        {u"&lt;&amp;&gt;&quot;&apos;&nbsp;&cr;", u"<&>\"' \n"},
        {u"&lt;b&gt;", u"<b>"},
        {u"x&unknown;y", u"x&y"},
        {u"&#65;", u"&"},
        {u"&LT;", u"&"},
        // Not an entity: the "&" stays.
        {u"a & b; c", u"a & b; c"},
        {u"AT&T", u"AT&T"},
        {u"&;", u"&;"},
        {u"&abcdefghi;", u"&abcdefghi;"},
        {u"&abcdefgh;", u"&"},
        {u"&lt", u"&lt"},
        // Decoding runs once, left to right.
        {u"&amp;lt;", u"&lt;"},
        {u"&&amp;", u"&&"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlDecode(c.in), c.out) << WideToNarrow(c.in);
}

} // namespace xml_parser_test
