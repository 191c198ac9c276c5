/*
 * Checks an XML writer by what lands on disk: each test drives a fresh writer through element,
 * attribute and text calls, closes it and compares the saved bytes or the stored error. Most tests
 * go through one helper that opens the file, runs the calls and reads the result after the writer
 * is gone. A refused call makes the writer fail for good, so closing returns false and no file
 * appears. One test feeds the output to the parser to show that both sides agree on long text.
 */
#include "media/XMLWriter.h"
#include "framework/StringUtil.h"
#include "kit/KFile.h"
#include "media/XMLParser.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Ember;

namespace xml_writer_test {

// The UTF-8 byte order mark, which the writer puts in front of the first tag, so every expected
// file content starts with it.
const std::string kBom = "\xEF\xBB\xBF";

class XMLWriterTest : public ::testing::Test {
protected:
    // Runs the calls on a writer opened on a fresh file, closes it and returns the file's bytes
    // (or "<no file>").
    std::string Write(const std::function<void(XMLWriter&)>& calls, bool expectClose = true) {
        // The counter gives each call its own file, so several writes in one test cannot mix. The
        // first is out1.xml, a name the large output test relies on.
        std::string path = dir.file("out" + std::to_string(++count) + ".xml");
        {
            // The inner block ends the writer's life before the file is read, so nothing it still
            // holds open can affect the bytes.
            XMLWriter writer;
            EXPECT_TRUE(writer.OpenFile(NarrowToWide(path)));
            calls(writer);
            EXPECT_EQ(writer.CloseFile(), expectClose) << WideToNarrow(writer.GetErrorText());
        }
        std::string bytes;
        return kit::ReadWholeFile(path, bytes) ? bytes : "<no file>";
    }

    testsupport::TempDir dir;
    int count = 0;
};

TEST_F(XMLWriterTest, WritesTheDocumentByteForByte) {
    std::string bytes = Write([](XMLWriter& w) {
        EXPECT_TRUE(w.StartElement(u"Properties"));
        EXPECT_TRUE(w.StartElement(u"Integer"));
        EXPECT_TRUE(w.WriteAttribute(u"id", u"x"));
        EXPECT_TRUE(w.WriteElementText(u"5"));
        EXPECT_TRUE(w.StopElement());
    });
    // One tab is added per level, but an element that holds text keeps text and end tag on its own
    // line. Properties is never stopped by the calls; closing the file ends it.
    EXPECT_EQ(bytes, kBom + "<Properties>\n\t<Integer id=\"x\">5</Integer>\n</Properties>\n");
}

TEST_F(XMLWriterTest, LayoutOfNestedEmptyAndOpenElements) {
    EXPECT_EQ(Write([](XMLWriter& w) {
                  w.StartElement(u"a");
                  w.StartElement(u"b");
                  w.StartElement(u"c");
                  w.StopElement();
                  w.StartElement(u"d");
                  w.WriteAttribute(u"k", u"v");
                  w.StopElement();
                  // b and a are still open: closing the file closes them.
              }),
              kBom + "<a>\n\t<b>\n\t\t<c/>\n\t\t<d k=\"v\"/>\n\t</b>\n</a>\n");
}

TEST_F(XMLWriterTest, TextAndAttributeValuesAreEscaped) {
    std::string bytes = Write([](XMLWriter& w) {
        w.StartElement(u"r");
        // Covers the five special characters, a line break, which becomes &cr;, and two blanks in
        // a row, of which the second becomes &nbsp;.
        w.WriteAttribute(u"v", u"a\"b<c>&d'e\nf  g");
        w.WriteElementText(u"100% %s <b> & \"q\" \u00e9\U0001F600");
    });
    // The percent signs come out unchanged, so text is not taken as a format string. The last two
    // characters are outside ASCII and take two and four bytes in UTF-8.
    EXPECT_EQ(bytes, kBom + "<r v=\"a&quot;b&lt;c&gt;&amp;d&apos;e&cr;f &nbsp;g\">100% %s &lt;b&gt; &amp; "
                            "&quot;q&quot; \xC3\xA9\xF0\x9F\x98\x80</r>\n");
    // Blanks at either end of a text are written so that the reader keeps them.
    EXPECT_EQ(Write([](XMLWriter& w) {
                  // Both leading blanks become &nbsp;. Of the two trailing ones the first stays
                  // plain because it follows a letter, and the last is encoded because it ends the
                  // text.
                  w.StartElement(u"r");
                  w.WriteElementText(u"  a  ");
              }),
              kBom + "<r>&nbsp;&nbsp;a &nbsp;</r>\n");
    EXPECT_EQ(Write([](XMLWriter& w) {
                  w.StartElement(u"r");
                  w.WriteElementText(u" ");
              }),
              kBom + "<r>&nbsp;</r>\n");
}

TEST_F(XMLWriterTest, DoubtfulNamesAreWrittenWithWarningComments) {
    // Warnings of one start tag follow its end tag, newest first.
    EXPECT_EQ(Write([](XMLWriter& w) {
                  w.StartElement(u"e");
                  EXPECT_TRUE(w.WriteAttribute(u"a-b", u"1"));
                  EXPECT_TRUE(w.WriteAttribute(u"c.d", u"2"));
                  w.StopElement();
              }),
              kBom + "<e a-b=\"1\" c.d=\"2\"/>\n<!--  WARNING: c.d is an invalid Attribute Name. -->\n"
                     "<!--  WARNING: a-b is an invalid Attribute Name. -->\n");
    // ... or come before the next start tag, whichever is first.
    EXPECT_EQ(Write([](XMLWriter& w) {
                  w.StartElement(u"e");
                  w.WriteAttribute(u"a-b", u"1");
                  w.StartElement(u"f");
              }),
              kBom + "<e a-b=\"1\">\n<!--  WARNING: a-b is an invalid Attribute Name. -->\n\t<f/>\n</e>\n");
    // A comment never holds "--".
    EXPECT_EQ(Write([](XMLWriter& w) {
                  // A doubtful element name is still accepted, and its warning stands before the
                  // start tag, unlike an attribute's. A blank goes between neighbouring dashes:
                  // "a--->" has three of them and becomes "a- - ->".
                  EXPECT_TRUE(w.StartElement(u"x--y"));
                  w.AddWarning(u"a--->");
              }),
              kBom + "<!--  WARNING: x- -y is an Invalid Node Name. -->\n<x--y/>\n"
                     "<!--  WARNING: a- - -> -->\n");
}

TEST_F(XMLWriterTest, NamesThatAreNotXmlNamesAreRefused) {
    // Covers the empty name, a digit or dash in front, and a blank, quote or angle bracket inside.
    // Unlike a doubtful name, each of these stops the writer.
    for (std::u16string name : {u"", u"1a", u"a b", u"a<b", u"a\"b", u"-a", u"a>"}) {
        std::string bytes = Write(
            [&](XMLWriter& w) {
                w.StartElement(u"r");
                EXPECT_FALSE(w.StartElement(name));
                EXPECT_TRUE(w.HasFailed());
            },
            false);
        EXPECT_EQ(bytes, "<no file>");
        Write(
            [&](XMLWriter& w) {
                w.StartElement(u"r");
                EXPECT_FALSE(w.WriteAttribute(name, u"v"));
            },
            false);
    }
    // IsXmlName is the wider rule, with accented letters, colon, dot and dash. ValidateName turns
    // the accented letter down but lets the empty name pass, so it cannot stand in for IsXmlName.
    EXPECT_TRUE(XMLWriter::IsXmlName(u"\u00e9t\u00e9:x_1.2-3"));
    EXPECT_TRUE(XMLWriter::ValidateName(u""));
    EXPECT_TRUE(XMLWriter::ValidateName(u"Ab_9"));
    EXPECT_FALSE(XMLWriter::ValidateName(u"\u00e9"));
}

TEST_F(XMLWriterTest, TextTheReaderCannotTakeIsRefused) {
    // The explicit length 3 keeps the zero character inside the string; built from the bare
    // literal it would end after "a" and test nothing.
    for (std::u16string text :
         {std::u16string(u"a\x01"), std::u16string(u"a\0b", 3), std::u16string(u"\x1F")}) {
        EXPECT_EQ(Write(
                      [&](XMLWriter& w) {
                          w.StartElement(u"r");
                          EXPECT_FALSE(w.WriteElementText(text));
                      },
                      false),
                  "<no file>");
    }
}

TEST_F(XMLWriterTest, ErrorTexts) {
    struct Case {
        std::function<bool(XMLWriter&)> call;
        std::u16string error;
    } cases[] = {
        {[](XMLWriter& w) { return w.WriteAttribute(u"a", u"b"); },
         u"No Element Nodes Open for Writing Attributes."},
        {[](XMLWriter& w) {
             w.StartElement(u"r");
             w.StartElement(u"s");
             w.WriteElementText(u"t");
             return w.WriteAttribute(u"a", u"b");
         },
         u"Attributes Section already closed for r"},
        {[](XMLWriter& w) { return w.StopElement(); },
         u"Stop Element Calls do not match StartElement Calls."},
    };
    // The cases can share e.xml because a failed writer leaves no file behind, which the last
    // check of each round confirms.
    for (const auto& c : cases) {
        XMLWriter writer;
        writer.OpenFile(NarrowToWide(dir.file("e.xml")));
        EXPECT_FALSE(c.call(writer));
        EXPECT_TRUE(writer.HasFailed());
        EXPECT_EQ(writer.GetErrorText(), c.error);
        // Once failed, nothing more is written, and no file is saved.
        EXPECT_FALSE(writer.StartElement(u"x"));
        EXPECT_FALSE(writer.StopElement());
        EXPECT_FALSE(writer.CloseFile());
        EXPECT_FALSE(kit::FileExists(dir.file("e.xml")));
    }

    // A writer that was never opened fails too, and the text still reads "File not Open" after the
    // calls.
    XMLWriter never;
    never.StartElement(u"r");
    EXPECT_FALSE(never.CloseFile());
    EXPECT_EQ(never.GetErrorText(), u"File not Open");
    EXPECT_FALSE(never.CloseFile()); // a second close does not turn it into success
}

TEST_F(XMLWriterTest, LargeOutputAndTheReaderAgree) {
    // Each of these letters takes two bytes in UTF-8, so a text is 6,000 bytes and the 50 together
    // about 300,000.
    std::u16string long1(3000, u'\u0436');
    std::string bytes = Write([&](XMLWriter& w) {
        w.StartElement(u"r");
        for (int i = 0; i < 50; ++i) {
            // No element is stopped, so each s nests in the one before and closing the file has to
            // end 51 elements.
            w.StartElement(u"s");
            w.WriteAttribute(u"i", NarrowToWide(std::to_string(i)));
            w.WriteElementText(long1);
        }
    });
    XMLParser parser;
    ASSERT_TRUE(parser.OpenFile(NarrowToWide(dir.file("out1.xml"))));
    XMLElement e;
    int texts = 0;
    // A text adds one only if it equals the long string exactly, so a cut or split text would
    // leave the count below 50.
    while (parser.NextElement(&e))
        if (e.kind == XMLElement::KIND_TEXT) texts += e.value == long1;
    EXPECT_FALSE(parser.HasFailed());
    EXPECT_EQ(texts, 50);
}

TEST_F(XMLWriterTest, CloseFileReplacesAnExistingFileWhole) {
    std::string path = dir.write("keep.xml", "old");
    {
        XMLWriter writer;
        writer.OpenFile(NarrowToWide(path));
        writer.StartElement(u"r");
        EXPECT_TRUE(writer.CloseFile());
    }
    std::string bytes;
    ASSERT_TRUE(kit::ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, kBom + "<r/>\n");
    // Only the target is left in the folder, so saving must not leave a helper file beside it.
    EXPECT_EQ(kit::ListDirectory(dir.path()), std::vector<std::string>{"keep.xml"});
    // The path of a folder cannot be written; the writer says so.
    XMLWriter writer;
    // The result of opening is not checked here; what matters is that the failure is known by the
    // time the file is closed.
    writer.OpenFile(NarrowToWide(dir.path()));
    writer.StartElement(u"r");
    EXPECT_FALSE(writer.CloseFile());
    EXPECT_TRUE(writer.HasFailed());
}

} // namespace xml_writer_test
