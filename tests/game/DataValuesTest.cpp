// Numbers and attributes of data files: what reads as a number, what is damaged and read as
// missing, and the one log line a damaged file gets.
#include "game/DataValues.h"

#include "game/XmlNode.h"
#include "kit/KTextEncoding.h"
#include "tests/support/TestSupport.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace data_values_test {

struct NumberCase {
    const char* text;
    std::optional<double> number;
    bool damaged;
};

TEST(DataValues, ANumberNotFiniteIsMissingAndOneOutOfRangeIsHeldAtItsEnd) {
    const NumberCase cases[] = {
        {"12.5", 12.5, false},
        {"-3", -3.0, false},
        {"abc", 0.0, false},      // no number at all reads 0, as atof reads it
        {"7 apples", 7.0, false}, // the number at the front
        {"1e-400", 0.0, false},   // too small is 0
        {"2147483647", 2147483647.0, false},
        {"-2147483648", -2147483648.0, false},
        {"2147483648", 2147483647.0, true},
        {"-2147483649", -2147483648.0, true},
        {"99999999999999999999", 2147483647.0, true},
        {"3e38", 2147483647.0, true},
        {"1e39", std::nullopt, true}, // beyond float
        {"-1e39", std::nullopt, true},
        {"1e400", std::nullopt, true},
        {"nan", std::nullopt, true},
        {"-nan", std::nullopt, true},
        {"inf", std::nullopt, true},
        {"-Infinity", std::nullopt, true},
    };
    for (const NumberCase& c : cases) {
        bool damaged = !c.damaged;
        EXPECT_EQ(Ember::CheckDataNumber(c.text, Ember::kDataNumberRange, &damaged), c.number) << c.text;
        EXPECT_EQ(damaged, c.damaged) << c.text;
    }
    EXPECT_EQ(Ember::CheckDataNumber("600000000", Ember::kDataPixelRange), 536870912.0);
    EXPECT_EQ(Ember::CheckDataNumber("-500000000", Ember::kDataPixelRange), -500000000.0);
}

TEST(DataValues, AnIntegerIsReadAsAtoiReadsItWithinItsRangeAndHeldOutside) {
    EXPECT_EQ(Ember::CheckDataInt("42"), 42);
    EXPECT_EQ(Ember::CheckDataInt("12.9"), 12);
    EXPECT_EQ(Ember::CheckDataInt("x"), 0);
    EXPECT_EQ(Ember::CheckDataInt("-2147483648"), std::numeric_limits<int>::min());
    EXPECT_EQ(Ember::CheckDataInt("99999999999999999999"), std::numeric_limits<int>::max());
    EXPECT_EQ(Ember::CheckDataInt("-2147483649"), std::numeric_limits<int>::min());
    EXPECT_EQ(Ember::CheckDataInt("-2147483649", Ember::kDataPixelRange), -Ember::kMaxPixelCoordinate);
    for (const char* missing : {"1e39", "nan", "inf"})
        EXPECT_EQ(Ember::CheckDataInt(missing), std::nullopt) << missing;
}

std::unique_ptr<Ember::CXmlNode> File(const std::string& text, const std::string& name) {
    auto root = Ember::CXmlNode::Parse(text, name);
    EXPECT_NE(root, nullptr);
    return root;
}

TEST(DataValues, AttributesReadAsMissingWhenDamagedAndTheFileIsNamedOnce) {
    testsupport::LogCapture lines;
    auto root = File("<zones><rect_zone rect='0 0 nan 4' help_pos='1 2' speed='1e39' enabled='1' "
                     "layer='-2147483649' delay='0.5'/></zones>",
                     "data/levels/yard/zones.xml");
    const Ember::CXmlNode& zone = *root->ChildAt(0);
    EXPECT_EQ(Ember::ReadDataFloat(zone, "speed"), std::nullopt);
    EXPECT_EQ(Ember::ReadDataFloat(zone, "delay"), 0.5f);
    EXPECT_EQ(Ember::ReadDataFloat(zone, "absent"), std::nullopt);
    EXPECT_EQ(Ember::ReadDataInt(zone, "layer"), std::numeric_limits<int>::min());
    EXPECT_EQ(Ember::ReadDataFlag(zone, "enabled"), true);
    float x = 9.0f, y = 9.0f;
    EXPECT_TRUE(Ember::ReadDataPair(zone, "help_pos", x, y));
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 2.0f);
    EXPECT_FALSE(Ember::ReadDataPair(zone, "rect", x, y));
    EXPECT_EQ(Ember::ReadDataWord(zone, "rect", "nan"), std::nullopt);
    EXPECT_EQ(Ember::RequireDataAttribute(zone, "name"), nullptr);
    // Five faults, one line: the first.
    EXPECT_THAT(lines.lines(), ElementsAre("WARNING : data/levels/yard/zones.xml: element \"rect_zone\", "
                                           "attribute \"speed\": the value \"1e39\" is no finite number; "
                                           "taken as missing"));

    // Another file has a line of its own, here for an attribute it lacks.
    auto other = File("<sounds><wind looped='1'/></sounds>", "data/levels/yard/sounds.xml");
    EXPECT_EQ(Ember::RequireDataAttribute(*other->ChildAt(0), "path"), nullptr);
    ASSERT_EQ(lines.lines().size(), 2u);
    EXPECT_EQ(lines.lines()[1],
              "WARNING : data/levels/yard/sounds.xml: element \"wind\", attribute \"path\": missing");
}

TEST(DataValues, SoundValuesAreNotNamed) {
    testsupport::LogCapture lines;
    auto root = File("<objects><Object image='a.png' pos='3 4' scale='1 1' angle='-720' render_queue='2'/>"
                     "</objects>",
                     "data/levels/yard/objects.xml");
    const Ember::CXmlNode& object = *root->ChildAt(0);
    float x = 0, y = 0;
    EXPECT_TRUE(Ember::ReadDataPair(object, "pos", x, y, Ember::kDataPixelRange));
    EXPECT_TRUE(Ember::ReadDataPair(object, "scale", x, y));
    EXPECT_EQ(Ember::ReadDataFloat(object, "angle"), -720.0f);
    EXPECT_EQ(Ember::ReadDataInt(object, "render_queue"), 2);
    EXPECT_NE(Ember::RequireDataAttribute(object, "image"), nullptr);
    EXPECT_THAT(lines.lines(), IsEmpty());
}

TEST(DataValues, AQuotedValueIsShortAndOnOneLine) {
    testsupport::LogCapture lines;
    Ember::ReportDataValue("data/x.xml", "level", "speed", std::string(100, '9') + "\n", 2147483647.0);
    ASSERT_EQ(lines.lines().size(), 1u);
    EXPECT_EQ(lines.lines()[0].find('\n'), std::string::npos);
    EXPECT_NE(
        lines.lines()[0].find("\"" + std::string(40, '9') + "...\" is out of range; held at 2147483647"),
        std::string::npos);
}

struct QuotedCase {
    const char* what;
    std::string value;
    // How the line quotes it.
    std::string quoted;
};

// A value of any bytes is quoted on one line of valid UTF-8.
TEST(DataValues, AQuotedValueShowsWhatItCannotPrintAsEscapes) {
    const QuotedCase cases[] = {
        {"a byte that starts no character", "1e39\xFF", R"("1e39\xFF")"},
        {"a character cut short", "1e39\xC3", R"("1e39\xC3")"},
        {"an overlong slash", "1e39\xC0\xAF", R"("1e39\xC0\xAF")"},
        {"a tab and a bell", "1e39\t\a", R"("1e39\x09\x07")"},
        {"a C1 control", "1e39\xC2\x85", R"("1e39\xC2\x85")"},
        {"letters of other scripts stay", "1e39 \xC3\xA9\xD0\x96", "\"1e39 \xC3\xA9\xD0\x96\""},
        {"cut short before a character that does not fit", std::string(39, '9') + "\xC3\xA9",
         "\"" + std::string(39, '9') + "...\""},
    };
    for (const QuotedCase& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::LogCapture lines;
        Ember::ReportDataValue("data/levels/yard/yard.xml", "level", "speed", c.value);
        ASSERT_EQ(lines.lines().size(), 1u);
        const std::string& line = lines.lines()[0];
        EXPECT_NE(line.find("the value " + c.quoted + " is "), std::string::npos) << line;
        EXPECT_EQ(kit::Utf16ToUtf8(kit::Utf8ToUtf16(line)), line) << "the line is valid UTF-8";
    }
}

} // namespace data_values_test
