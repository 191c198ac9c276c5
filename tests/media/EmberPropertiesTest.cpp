/*
 * Checks that typed key-value properties survive being written to disk and read back, in an XML
 * form and in a binary form that opens with "skbp". Tests fill a store, have a writer save it into
 * the fixture's temporary directory, then compare the raw bytes or parse the file into a second
 * store. Others feed handmade files to the parser and check which records were kept, what was
 * returned and what was logged. Byte layouts and message texts are compared exactly, so a change
 * to either form or to the wording shows up here. The tests that touch the process-wide locale,
 * data root or mounted archives put them back before they end.
 */
#include "media/EmberProperties.h"
#include "framework/StringUtil.h"
#include "kit/KFile.h"
#include "kit/KResource.h"
#include "media/EmberPropertiesParser.h"
#include "media/EmberPropertiesWriter.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace Ember;

namespace ember_properties_test {

// Builds a four-byte field with the lowest byte first, whatever the host's byte order: 258 gives
// 02 01 00 00. The cast to unsigned makes the shift well defined for negative values too.
std::string Le32(int32_t v) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return out;
}

// A binary string: 16-bit unit count, then the units as UTF-8 (ASCII here).
std::string Str(const std::string& ascii) {
    // The high byte of the count is fixed at zero, so the text must stay under 256 characters. It
    // must also be ASCII, because only then does the byte length equal the unit count.
    return std::string(1, static_cast<char>(ascii.size())) + std::string(1, '\0') + ascii;
}

// After the signature come five blocks, each a kind number and a record count: integers (2),
// booleans (1), doubles (3), strings (0) and string vectors (4). The writer emits a block even
// when its count is zero, which gives 4 + 10 * 4 = 44 bytes.
const std::string kEmptyBinary = "skbp" + Le32(2) + Le32(0) + Le32(1) + Le32(0) + Le32(3) + Le32(0) +
                                 Le32(0) + Le32(0) + Le32(4) + Le32(0);

// Values that a careless writer or reader would change on the way.
const std::vector<std::u16string> kAwkward = {
    u"",
    u"&",
    u"<",
    u"a & b < c > d",
    u"&amp;",
    u"&lt;tag&gt;",
    u"\"quoted\" 'single'",
    u"caf\u00e9 \u0420\u0443\u0441 \u4e2d",
    u"\U0001F600 and \U00010348",
    u"  lead and trail  ",
    u" ",
    u"inner   blanks",
    u"line\nfeed",
    u"100% %s %d",
    u"&nbsp;",
    u"a/",
};

// Gives each test its own directory and converts between the narrow paths of the test helpers and
// the UTF-16 paths that the parser and writer take.
class PropertiesTest : public ::testing::Test {
protected:
    // Only builds the name and creates nothing, so it also serves for output files and for files
    // that are meant to be missing.
    std::u16string Path(const std::string& name) { return NarrowToWide(dir.file(name)); }
    std::u16string Write(const std::string& name, const std::string& bytes) {
        return NarrowToWide(dir.write(name, bytes));
    }
    // Returns a marker text when the file can't be read, so that a comparison fails visibly
    // instead of mistaking a missing file for an empty one.
    std::string Read(const std::u16string& path) {
        std::string bytes;
        return kit::ReadWholeFile(WideToNarrow(path), bytes) ? bytes : "<no file>";
    }

    // Builds a store with all five kinds in it. Its doubles all fit in six decimals, because the
    // same store must come back equal from the XML form, which rounds to that.
    EmberProperties Filled() {
        EmberProperties p;
        // Each awkward text is used both as a value and as a key, since in XML a key sits inside a
        // quoted attribute and a value between tags. The index keeps the "k" keys distinct, and
        // the first text also makes the empty string a key.
        for (size_t i = 0; i < kAwkward.size(); ++i) {
            std::u16string key = u"k" + NarrowToWide(std::to_string(i)) + kAwkward[i];
            p.SetString(key, kAwkward[i]);
            p.SetString(kAwkward[i], u"keyed");
        }
        p.SetStringVector(u"all", kAwkward);
        // A vector with no elements and a vector holding one empty string are different values,
        // and both forms must keep them apart.
        p.SetStringVector(u"none", {});
        p.SetStringVector(u"one", {u""});
        p.SetBoolean(u"yes", true);
        p.SetBoolean(u"no", false);
        p.SetBoolean(u"&<\u00e9", true);
        p.SetInteger(u"max", std::numeric_limits<int32_t>::max());
        // The lowest value has no positive counterpart in 32 bits, so a reader that parsed the
        // digits first and negated afterwards would overflow on it.
        p.SetInteger(u"min", std::numeric_limits<int32_t>::min());
        p.SetInteger(u"zero", 0);
        p.SetInteger(u"\U0001F600", -5);
        p.SetDouble(u"half", -2.5);
        p.SetDouble(u"big", 123456789.125);
        p.SetDouble(u"< &", 0.000001);
        // One key in two kinds at once.
        p.SetInteger(u"both", 7);
        // Each kind has its own map, so this must not replace the integer stored under the same
        // key.
        p.SetString(u"both", u"seven");
        return p;
    }

    testsupport::TempDir dir;
};

// Compares kind by kind, so that a failure names the map that differs. It relies on ordinary
// equality, so a store holding a NaN would never match, not even against itself.
void ExpectSameStore(const EmberProperties& a, const EmberProperties& b) {
    EXPECT_EQ(a.Strings(), b.Strings());
    EXPECT_EQ(a.StringVectors(), b.StringVectors());
    EXPECT_EQ(a.Booleans(), b.Booleans());
    EXPECT_EQ(a.Integers(), b.Integers());
    EXPECT_EQ(a.Doubles(), b.Doubles());
}

TEST(EmberProperties, GettersDefaultsAndWarnings) {
    EmberProperties p;
    // Collects the log lines from here on, so the list below must match the calls in number and in
    // order.
    testsupport::LogCapture log;
    EXPECT_FALSE(p.GetBoolean(u"b\u00e9"));
    EXPECT_EQ(p.GetInteger(u"i"), 0);
    EXPECT_EQ(p.GetDouble(u"d"), 0.0);
    EXPECT_EQ(p.GetString(u"s"), u"");
    EXPECT_TRUE(p.GetStringVector(u"v").empty());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "Warning: b\u00e9 Boolean Variable not found. {Default = false;}",
                               "Warning: i Integer Variable not found. {Default = 0;}",
                               "Warning: d Double Variable not found. {Default = 0.0;}",
                               "Warning: s String Variable not found. {Default = ;}",
                               "Warning: v String Vector not found. Default = {}",
                           }));
    EXPECT_TRUE(p.GetBooleanOr(u"b", true));
    EXPECT_EQ(p.GetIntegerOr(u"i", 4), 4);
    EXPECT_EQ(p.GetDoubleOr(u"d", 1.5), 1.5);
    EXPECT_EQ(p.GetStringOr(u"s", u"x"), u"x");
    // Still five lines: the getters that take a fallback return it without logging a warning.
    EXPECT_EQ(log.lines().size(), 5u);

    p.SetInteger(u"k", 1);
    p.SetInteger(u"k", 2);
    p.SetStringVector(u"k", {u"a", u"b"});
    p.SetStringVector(u"k", {u"c"});
    // Setting a key again replaces the value within its kind, and a vector is replaced as a whole
    // rather than extended. The integer and the vector under "k" do not disturb each other.
    EXPECT_EQ(p.GetInteger(u"k"), 2);
    EXPECT_EQ(p.GetStringVector(u"k"), std::vector<std::u16string>{u"c"});
    EXPECT_TRUE(p.HasInteger(u"k"));
    EXPECT_TRUE(p.HasStringVector(u"k"));
    EXPECT_FALSE(p.HasString(u"k"));
    EXPECT_FALSE(p.HasBoolean(u"k"));
    EXPECT_FALSE(p.HasDouble(u"k"));
    p.Clear();
    EXPECT_FALSE(p.HasInteger(u"k"));
    EXPECT_FALSE(p.HasStringVector(u"k"));
}

TEST_F(PropertiesTest, EmptyStoreInTheBinaryFormIs44Bytes) {
    EmberProperties p;
    EmberPropertiesWriter writer(&p);
    ASSERT_TRUE(writer.WritePropertiesFile(Path("empty.bin")));
    EXPECT_EQ(Read(Path("empty.bin")), kEmptyBinary);
    EXPECT_EQ(kEmptyBinary.size(), 44u);
}

// Pins the byte layout of one record of each kind, so that a mistake made alike in writer and
// parser, which a round trip would hide, is still caught.
TEST_F(PropertiesTest, BinaryRecordLayout) {
    EmberProperties p;
    p.SetInteger(u"i", 258);
    p.SetBoolean(u"b", true);
    p.SetDouble(u"d", 1.0);
    p.SetString(u"s", u"<\u00e9");
    p.SetStringVector(u"v", {u"&", u""});
    EmberPropertiesWriter writer(&p);
    ASSERT_TRUE(writer.WriteBinaryProperties(Path("p.dat")));
    // Texts are escaped in the binary form too, and their count is taken after escaping and in
    // UTF-16 units, not bytes. The value "<é" becomes "&lt;é": 5 units, but 6 bytes of UTF-8 after
    // the two count bytes. A boolean takes one byte and a double eight, lowest byte first. The
    // explicit lengths are needed because the literals contain zero bytes.
    std::string expected = "skbp" + Le32(2) + Le32(1) + Str("i") + Le32(258) + Le32(1) + Le32(1) + Str("b") +
                           "\x01" + Le32(3) + Le32(1) + Str("d") + std::string("\0\0\0\0\0\0\xF0\x3F", 8) +
                           Le32(0) + Le32(1) + Str("s") + std::string("\x05\x00&lt;\xC3\xA9", 8) + Le32(4) +
                           Le32(1) + Str("v") + Le32(2) + Str("&amp;") + Str("");
    EXPECT_EQ(Read(Path("p.dat")), std::string(expected.data(), expected.size()));
}

// Elements follow the same order of kinds as the binary blocks, not the order of the setter calls.
TEST_F(PropertiesTest, XmlLayout) {
    EmberProperties p;
    p.SetString(u"s", u"a<b");
    p.SetInteger(u"i", -3);
    p.SetStringVector(u"v", {u"x", u" y"});
    p.SetStringVector(u"w", {});
    p.SetDouble(u"d", 0.1234567);
    p.SetBoolean(u"b", false);
    EmberPropertiesWriter writer(&p);
    ASSERT_TRUE(writer.WritePropertiesFile(Path("p.xml")));
    // The file starts with a UTF-8 byte order mark. A leading blank is written as "&nbsp;" so that
    // it isn't lost as white space on reading, 0.1234567 is rounded to six decimals, and an empty
    // vector becomes a self-closing element.
    EXPECT_EQ(Read(Path("p.xml")), "\xEF\xBB\xBF<Properties>\n"
                                   "\t<Integer id=\"i\">-3</Integer>\n"
                                   "\t<Boolean id=\"b\">false</Boolean>\n"
                                   "\t<Double id=\"d\">0.123457</Double>\n"
                                   "\t<String id=\"s\">a&lt;b</String>\n"
                                   "\t<StringArray id=\"v\">\n"
                                   "\t\t<String>x</String>\n"
                                   "\t\t<String>&nbsp;y</String>\n"
                                   "\t</StringArray>\n"
                                   "\t<StringArray id=\"w\"/>\n"
                                   "</Properties>\n");
}

TEST_F(PropertiesTest, AllKindsRoundTripInBothForms) {
    EmberProperties original = Filled();
    // The extension alone switches the form, so both passes run the same code on the same store. A
    // fresh store and parser each time keep the second pass from succeeding on values left by the
    // first.
    for (std::string name : {"r.xml", "r.bin"}) {
        EmberPropertiesWriter writer(&original);
        ASSERT_TRUE(writer.WritePropertiesFile(Path(name))) << name;
        EmberProperties back;
        EmberPropertiesParser parser(&back);
        EXPECT_TRUE(parser.ParsePropertiesFile(Path(name))) << WideToNarrow(parser.GetErrorText());
        ExpectSameStore(back, original);
    }
}

TEST_F(PropertiesTest, DoublesKeepSixDecimalsInXmlAndEveryBitInBinary) {
    // Apart from the first, these are values that a detour through decimal text could lose or
    // alter: a signed zero, very small and very large magnitudes, the smallest subnormal, an
    // infinity and a NaN.
    const double values[] = {0.1234567,
                             -0.0,
                             1e-300,
                             1e300,
                             std::numeric_limits<double>::denorm_min(),
                             -std::numeric_limits<double>::infinity(),
                             std::nan("")};
    EmberProperties p;
    for (size_t i = 0; i < std::size(values); ++i)
        p.SetDouble(NarrowToWide(std::to_string(i)), values[i]);
    EmberPropertiesWriter writer(&p);
    ASSERT_TRUE(writer.WritePropertiesFile(Path("d.bin")));
    EmberProperties back;
    ASSERT_TRUE(EmberPropertiesParser(&back).ParsePropertiesFile(Path("d.bin")));
    for (size_t i = 0; i < std::size(values); ++i) {
        double v = back.GetDouble(NarrowToWide(std::to_string(i)));
        // The bytes are compared because equality would mislead in both directions: -0.0 equals
        // 0.0, and a NaN doesn't equal itself.
        EXPECT_EQ(std::memcmp(&v, &values[i], sizeof v), 0) << i;
    }

    EmberProperties x;
    x.SetDouble(u"d", 0.1234567);
    ASSERT_TRUE(EmberPropertiesWriter(&x).WritePropertiesFile(Path("d.xml")));
    EmberProperties xb;
    ASSERT_TRUE(EmberPropertiesParser(&xb).ParsePropertiesFile(Path("d.xml")));
    // The XML text holds 0.123457, so the seventh decimal is gone for good. The comparison leaves
    // a few units in the last place for the conversion back from text.
    EXPECT_DOUBLE_EQ(xb.GetDouble(u"d"), 0.123457);
}

TEST_F(PropertiesTest, NumbersIgnoreTheUserLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    // The text is copied because a later call to setlocale may overwrite the buffer that the
    // pointer refers to.
    std::string saved = old ? old : "C";
    bool comma = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_ALL, name)) {
            comma = true;
            break;
        }
    // Skipping here needs no restoring, since a failed setlocale call leaves the locale as it was.
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
    EmberProperties p;
    p.SetDouble(u"d", 2.5);
    // The results are kept in variables and checked later. An ASSERT at this point would leave the
    // test before the locale is put back and so affect the tests that follow.
    bool written = EmberPropertiesWriter(&p).WritePropertiesFile(Path("l.xml"));
    EmberProperties back;
    bool read = EmberPropertiesParser(&back).ParsePropertiesFile(Path("l.xml"));
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_TRUE(written && read);
    // The text itself is checked as well, because a writer and a reader that both used a decimal
    // comma would still agree with each other.
    EXPECT_NE(Read(Path("l.xml")).find(">2.500000<"), std::string::npos);
    EXPECT_EQ(back.GetDouble(u"d"), 2.5);
}

// Only the last extension counts, in any letter case: "b.XML" is XML, while "f.xml.bak", "g.xmlx"
// and a name without an extension are binary.
TEST_F(PropertiesTest, FormIsChosenByTheExtension) {
    struct Case {
        std::string name;
        bool xml;
    } cases[] = {{"a.xml", true},  {"b.XML", true},      {"c.XmL", true},   {"d", false},
                 {"e.bin", false}, {"f.xml.bak", false}, {"g.xmlx", false}, {"h.txt", false}};
    EmberProperties p;
    p.SetInteger(u"n", 1);
    for (const auto& c : cases) {
        ASSERT_TRUE(EmberPropertiesWriter(&p).WritePropertiesFile(Path(c.name)));
        std::string bytes = Read(Path(c.name));
        // Four bytes tell the forms apart: the three-byte mark plus "<" for XML, or the binary
        // signature.
        EXPECT_EQ(bytes.substr(0, 4), c.xml ? "\xEF\xBB\xBF<" : "skbp") << c.name;
        EmberProperties back;
        EXPECT_TRUE(EmberPropertiesParser(&back).ParsePropertiesFile(Path(c.name))) << c.name;
        EXPECT_EQ(back.GetInteger(u"n"), 1) << c.name;
    }
}

TEST_F(PropertiesTest, BinaryHeaderAndUnknownKinds) {
    testsupport::LogCapture log;
    EmberProperties p;
    EmberPropertiesParser parser(&p);
    // A signature with nothing after it is a valid file without records.
    EXPECT_TRUE(parser.ParsePropertiesFile(Write("sig.bin", "skbp")));
    EXPECT_TRUE(p.Integers().empty());

    // One file is too short for the signature and the other has it in the wrong letter case. Both
    // are refused with one log line each.
    std::u16string shortPath = Write("short.bin", "skb");
    EXPECT_FALSE(parser.ParsePropertiesFile(shortPath));
    EXPECT_FALSE(parser.ParsePropertiesFile(Write("bad.bin", "SKBP" + Le32(0))));
    EXPECT_EQ(log.lines().at(0),
              "ParsePropertiesFileBinary :Error: Failed to Parse Binary Properties File \"" +
                  WideToNarrow(shortPath) + "\" with Bad Header.");
    EXPECT_EQ(log.lines().size(), 2u);

    // Kind 7 is a bare four-byte field: the next four bytes are the next kind.
    EXPECT_TRUE(parser.ParsePropertiesFile(
        Write("k7.bin", "skbp" + Le32(7) + Le32(2) + Le32(1) + Str("a") + Le32(5) + kEmptyBinary.substr(4))));
    // The field 7 is skipped, and the following 2 is read as an integer block with one record, a =
    // 5. The empty blocks after it change nothing. The parse succeeds although the same parser has
    // just refused two files, so a bad header, unlike an XML error, does not stick.
    EXPECT_EQ(p.GetInteger(u"a"), 5);

    // A missing binary file says nothing.
    EXPECT_FALSE(parser.ParsePropertiesFile(Path("missing.bin")));
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(PropertiesTest, DamagedBinaryFilesKeepTheirCompleteRecords) {
    // Two whole integer records go in front of the damage in each case, so the test can show that
    // what was read before the damage stays in the store.
    const std::string good = Le32(2) + Le32(2) + Str("a") + Le32(1) + Str("b") + Le32(2);
    struct Case {
        std::string what, bytes;
    } cases[] = {
        {"integer cut short", good + Le32(2) + Le32(1) + Str("c") + "\x03\x00"},
        {"key cut short", good + Le32(2) + Le32(1) +
                              "\x05\x00"
                              "ab"},
        {"vector count beyond the data", good + Le32(4) + Le32(1) + Str("v") + Le32(0x7FFFFFFF) + Str("x")},
        {"vector cut short", good + Le32(4) + Le32(1) + Str("v") + Le32(2) + Str("x")},
        {"double cut short", good + Le32(3) + Le32(1) + Str("d") + "\x01\x02\x03"},
        {"kind cut short", good + "\x02\x00"},
        {"bad character in a value", good + Le32(0) + Le32(1) + Str("s") +
                                         "\x02\x00"
                                         "a\xFF"},
    };
    for (const auto& c : cases) {
        testsupport::LogCapture log;
        EmberProperties p;
        std::u16string path = Write("damaged.bin", "skbp" + c.bytes);
        EXPECT_FALSE(EmberPropertiesParser(&p).ParsePropertiesFile(path)) << c.what;
        EXPECT_EQ(p.Integers(), (std::map<std::u16string, int32_t>{{u"a", 1}, {u"b", 2}})) << c.what;
        // A record is stored only once it is complete. In the case with a vector count of 2 and a
        // single "x", the element that could be read is dropped along with its vector.
        EXPECT_TRUE(p.Strings().empty() && p.StringVectors().empty() && p.Doubles().empty()) << c.what;
        EXPECT_TRUE(log.contains("ParsePropertiesFileBinary :Error:")) << c.what;
    }
}

TEST_F(PropertiesTest, BlocksWithMoreRecordsThanDataStopEarlyWithSuccess) {
    // Here the data ends exactly between two records, which counts as the end of the file. Data
    // that ends inside a field is an error instead.
    const std::string good = Le32(2) + Le32(2) + Str("a") + Le32(1) + Str("b") + Le32(2);
    struct Case {
        std::string what, bytes;
        std::map<std::u16string, int32_t> integers;
        std::map<std::u16string, std::u16string> strings;
    } cases[] = {
        {"fewer records than counted",
         good + Le32(2) + Le32(3) + Str("c") + Le32(3),
         {{u"a", 1}, {u"b", 2}, {u"c", 3}},
         {}},
        {"record count beyond the data",
         good + Le32(0) + Le32(0x7FFFFFFF) + Str("c") + Str("x"),
         {{u"a", 1}, {u"b", 2}},
         {{u"c", u"x"}}},
        {"first block counts more than the file holds",
         Le32(2) + Le32(1000) + Str("a") + Le32(1),
         {{u"a", 1}},
         {}},
    };
    // The parser stops at the end of the data whatever the count says: a block that announces 1000
    // records but holds only a = 1 yields that one record, returns true and logs nothing.
    for (const auto& c : cases) {
        testsupport::LogCapture log;
        EmberProperties p;
        std::u16string path = Write("short.bin", "skbp" + c.bytes);
        EXPECT_TRUE(EmberPropertiesParser(&p).ParsePropertiesFile(path)) << c.what;
        EXPECT_EQ(p.Integers(), c.integers) << c.what;
        EXPECT_EQ(p.Strings(), c.strings) << c.what;
        EXPECT_TRUE(log.lines().empty()) << c.what;
    }
}

TEST_F(PropertiesTest, XmlValueTexts) {
    EmberProperties p;
    EmberPropertiesParser parser(&p);
    // The sample covers the accepted spellings of booleans, a hexadecimal integer, an element
    // without an id, a repeated id and a second top-level "Properties" section, all read in one
    // pass.
    ASSERT_TRUE(parser.ParsePropertiesFile(Write("v.xml", R"(<?xml version="1.0"?>
<Properties>
  <!-- settings -->
  <Boolean id="b1">yes</Boolean><Boolean id="b2">On</Boolean><Boolean id="b3">tRuE</Boolean>
  <Boolean id="b4">1</Boolean><Boolean id="b5">no</Boolean><Boolean id="b6">OFF</Boolean>
  <Boolean id="b7">False</Boolean><Boolean id="b8">0</Boolean>
  <Integer id="hex">0x1F</Integer><Integer id="neg">-12</Integer>
  <Double id="d">-1.25</Double>
  <Integer>9</Integer>
  <String id="twice">first</String><String id="twice">second</String>
  <String id="x">a &amp;lt; b</String>
  <StringArray id="list"><String>one</String><String/><String>three</String></StringArray>
</Properties>
<Properties><Integer id="neg">4</Integer></Properties>
)")));
    const std::pair<const char16_t*, bool> booleans[] = {{u"b1", true},  {u"b2", true},  {u"b3", true},
                                                         {u"b4", true},  {u"b5", false}, {u"b6", false},
                                                         {u"b7", false}, {u"b8", false}};
    for (const auto& [key, value] : booleans)
        EXPECT_EQ(p.GetBoolean(key), value);
    EXPECT_EQ(p.GetInteger(u"hex"), 31);
    EXPECT_EQ(p.GetInteger(u"neg"), 4); // later values overwrite earlier ones
    EXPECT_EQ(p.GetDouble(u"d"), -1.25);
    // An element without an id is stored under the empty key.
    EXPECT_EQ(p.GetInteger(u""), 9);
    EXPECT_EQ(p.GetString(u"twice"), u"second");
    EXPECT_EQ(p.GetString(u"x"), u"a &lt; b"); // decoded once only
    // The self-closing "String" counts as an empty element. Dropping it would shift "three" to the
    // second position.
    EXPECT_EQ(p.GetStringVector(u"list"), (std::vector<std::u16string>{u"one", u"", u"three"}));
}

TEST_F(PropertiesTest, XmlErrorsAreRecordedOnceWithLineAndFile) {
    struct Case {
        std::string xml, message;
    } cases[] = {
        {"<Properties>\n<Integer id=\"a\">1</Integer>\n\n<Integer id=\"b\">12ab</Integer>",
         "Invalid Integer Value: '12ab' on Line 4"},
        {"<Properties>\n<Integer id=\"a\">1</Integer>\n<Boolean id=\"b\">2</Boolean>",
         "Invalid Boolean Value: '2' on Line 3"},
        {"<Properties>\n<Integer id=\"a\">1</Integer>\n<Boolean id=\"b\">maybe</Boolean>",
         "Invalid Boolean Value: 'MAYBE' on Line 3"},
        {"<Properties>\n<Integer id=\"a\">1</Integer>\n<Double id=\"d\">1e5</Double>",
         "Invalid Double Value: '1e5' on Line 3"},
        {"<Properties>\n<Integer id=\"a\">1</Integer>\n<String id=\"s\">x<b/></String>",
         "Unexpected Section: 'b' on Line 3"},
        {"<Properties>\n<Integer id=\"a\">1</Integer>\n<Float id=\"f\">1</Float>",
         "Invalid Section 'Float' on Line 3"},
        {"<Properties>\n<Integer id=\"a\">1</Integer>\nloose text<Integer/>",
         "Element Not Expected 'loose text' on Line 3"},
        {"<Properties>\n<Integer id=\"a\">1</Integer>\n<StringArray><Str/></StringArray>",
         "Invalid Section 'Str' on Line 3"},
        {"<Properties>\n<Integer id=\"a\">1</Integer>\n<StringArray>t<String/></StringArray>",
         "Element Not Expected 't' on Line 3"},
        {"<Properties>\n<Integer id=\"a\">1</Integer>\n<Integer id=\"b\">2<</Integer>",
         "Unexpected '<' on Line 3"},
        {"<Properties>\n<Integer id=\"a\">1</Integer>\n<Integer id=\"b\">2",
         "Unexpected End of File on Line 3"},
        // A file cut short inside "Properties" is not a whole file.
        {"<Properties>\n<Integer id=\"a\">1</Integer>\n", "Unexpected End of File on Line 3"},
        {"<Integer id=\"a\">1</Integer>", "Invalid Section 'Integer' on Line 1"},
        {"text<Properties/>", "Element Not Expected 'text' on Line 1"},
    };
    for (const auto& c : cases) {
        testsupport::LogCapture log;
        EmberProperties p;
        // Each case needs its own parser, because a recorded error stays with the parser that met
        // it.
        EmberPropertiesParser parser(&p);
        std::u16string path = Write("e.xml", c.xml);
        const std::string full = c.message + " in File '" + WideToNarrow(path) + "'";
        EXPECT_FALSE(parser.ParsePropertiesFile(path)) << c.xml;
        EXPECT_EQ(WideToNarrow(parser.GetErrorText()), full);
        // Comparing the whole log proves that the error is reported a single time, not once more
        // for each level of nesting.
        EXPECT_EQ(log.lines(), std::vector<std::string>{"Error: " + full});
        // Only the cases that open a "Properties" section have an element "a" before the fault.
        // That value must survive, as values read before an error are not rolled back.
        if (c.xml.rfind("<Properties>", 0) == 0) {
            EXPECT_EQ(p.GetInteger(u"a"), 1) << c.xml;
        }

        // The first error stays: a later good file is still read but reports false.
        EXPECT_FALSE(parser.ParsePropertiesFile(
            Write("good.xml", "<Properties><Integer id=\"g\">3</Integer></Properties>")));
        EXPECT_EQ(p.GetInteger(u"g"), 3);
        EXPECT_EQ(WideToNarrow(parser.GetErrorText()), full);
    }
}

TEST_F(PropertiesTest, MissingFilesAndMissingStores) {
    testsupport::LogCapture log;
    EmberProperties p;
    EmberPropertiesParser parser(&p);
    std::u16string missing = Path("none.xml");
    // A missing XML file makes the parse return false and logs a warning, but isn't recorded as an
    // error. A missing binary file, by contrast, logs nothing.
    EXPECT_FALSE(parser.ParsePropertiesFile(missing));
    EXPECT_FALSE(parser.HadError());

    EmberPropertiesParser noStore(nullptr);
    std::u16string xml = Write("n.xml", "<Properties><Integer id=\"a\">1</Integer></Properties>");
    // Parsing without a store succeeds with only a warning, whereas writing without one is an
    // error.
    EXPECT_TRUE(noStore.ParsePropertiesFile(xml));
    std::u16string bin = Write("n.bin", "skbp" + Le32(2) + Le32(1) + Str("a") + Le32(1));
    EXPECT_TRUE(noStore.ParsePropertiesFile(bin));

    EmberPropertiesWriter writer(nullptr);
    EXPECT_FALSE(writer.WritePropertiesFile(Path("w.xml")));
    EXPECT_FALSE(writer.WriteBinaryProperties(Path("w.bin")));
    EXPECT_TRUE(writer.HadError());
    EXPECT_EQ(writer.GetErrorText(), u"Error: Cannot write NULL Properties Pointer.");
    // The writer must notice the null store before it creates any output file.
    EXPECT_FALSE(kit::FileExists(dir.file("w.xml")) || kit::FileExists(dir.file("w.bin")));

    // The writer was called twice but appears once, so the repeated error isn't logged again. The
    // doubled "Error:" is expected: the log adds its prefix to a text that already begins with
    // that word.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "ParsePropertiesFile :Warning: Properties File not found: \"" +
                                   WideToNarrow(missing) + "\".",
                               "ParsePropertiesFile :Warning: Attempting to Parse Properties File \"" +
                                   WideToNarrow(xml) + "\" with NULL Properties Pointer.",
                               "ParsePropertiesFileBinary :Warning: Attempting to Parse Properties File \"" +
                                   WideToNarrow(bin) + "\" with NULL Properties Pointer.",
                               "Error: Error: Cannot write NULL Properties Pointer.",
                           }));
}

TEST_F(PropertiesTest, WritesThatCannotBeDoneLeaveTheOldFile) {
    std::u16string bin = Write("old.bin", "old");
    std::u16string xml = Write("old.xml", "old");
    EmberProperties p;
    // Unescaped, 20,000 units would fit the 16-bit count, whose limit is 65,535. As "&amp;" each
    // one takes five units, so the limit has to be checked after escaping.
    p.SetString(u"long", std::u16string(20000, u'&')); // 100,000 units once escaped
    EmberPropertiesWriter writer(&p);
    EXPECT_FALSE(writer.WritePropertiesFile(bin));
    EXPECT_EQ(writer.GetErrorText(), u"String too long for the binary Properties form under the key 'long'");
    EXPECT_EQ(Read(bin), "old");

    EmberProperties control;
    control.SetString(u"c", u"bell\x07");
    EmberPropertiesWriter xmlWriter(&control);
    EXPECT_FALSE(xmlWriter.WritePropertiesFile(xml));
    EXPECT_EQ(xmlWriter.GetErrorText(), u"Text of String holds a Control Character.");
    // The failure surfaces while the content is being produced, yet the earlier file is intact, so
    // a writer must not truncate its target before it knows that the content can be written.
    EXPECT_EQ(Read(xml), "old");

    // The long string itself is fine in the XML form.
    EmberPropertiesWriter longXml(&p);
    // A new writer is used because the first one still holds its error. XML texts carry no 16-bit
    // count, so the same store can be written here.
    ASSERT_TRUE(longXml.WritePropertiesFile(xml));
    EmberProperties back;
    ASSERT_TRUE(EmberPropertiesParser(&back).ParsePropertiesFile(xml));
    EXPECT_EQ(back.GetString(u"long"), p.GetString(u"long"));
    // No partial or temporary file may remain beside the two targets, after the failed writes or
    // after the successful one.
    EXPECT_EQ(kit::ListDirectory(dir.path()), (std::vector<std::string>{"old.bin", "old.xml"}));
}

TEST_F(PropertiesTest, FilesInAMountedArchiveComeFirst) {
    std::string xml = "<Properties><Integer id=\"n\">2</Integer></Properties>";
    std::string bin = "skbp" + Le32(2) + Le32(1) + Str("n") + Le32(2);
    std::string zipPath = dir.file("main.pak");
    zipFile zf = zipOpen64(zipPath.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zf, nullptr);
    // The archive copies hold 2 and the loose files written below hold 1, so the value read back
    // tells which copy the parser opened.
    for (const auto& [name, data] :
         {std::pair{"properties/default.xml", xml}, std::pair{"properties/p.bin", bin}}) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip(zf, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6),
                  ZIP_OK);
        zipWriteInFileInZip(zf, data.data(), static_cast<unsigned>(data.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
    dir.write("properties/default.xml", "<Properties><Integer id=\"n\">1</Integer></Properties>");
    dir.write("properties/p.bin", "skbp" + Le32(2) + Le32(1) + Str("n") + Le32(1));

    // The data root and the mounted archives are shared by the whole process. A destructor resets
    // them even when a failed ASSERT leaves the test early.
    struct Restore {
        ~Restore() {
            KResource::removeAllArchives();
            kit::SetDataRoot("");
        }
    } restore;
    // The root has to be set first, since the archive is then named relative to it.
    kit::SetDataRoot(dir.path());
    ASSERT_TRUE(KResource::addArchive("main.pak"));
    // The second path differs from the stored name in letter case and in its separator. It must
    // still find the archive entry, which a result of 2 confirms.
    for (const char16_t* path : {u"properties/default.xml", u"Properties\\P.bin"}) {
        EmberProperties p;
        EXPECT_TRUE(EmberPropertiesParser(&p).ParsePropertiesFile(path));
        EXPECT_EQ(p.GetInteger(u"n"), 2);
    }
    // With the archive gone, the same path falls back to the loose file under the data root, hence
    // 1.
    KResource::removeAllArchives();
    EmberProperties plain;
    EXPECT_TRUE(EmberPropertiesParser(&plain).ParsePropertiesFile(u"properties/default.xml"));
    EXPECT_EQ(plain.GetInteger(u"n"), 1);
}

} // namespace ember_properties_test
