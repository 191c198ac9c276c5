// Numbers and attributes of data files: what reads as a number, what is damaged and read as
// missing, and the one log line a damaged file gets.
#include "game/DataValues.h"

#include "game/XmlNode.h"
#include "tests/support/TestSupport.h"

#include <gmock/gmock.h>

#include <cmath>
#include <optional>
#include <string>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace data_values_test {

struct NumberCase {
    const char* text;
    std::optional<double> number;
};

TEST(DataValues, ANumberIsDamagedWhenItIsNotFiniteOrOutOfRange) {
    const NumberCase cases[] = {
        {"12.5", 12.5},
        {"-3", -3.0},
        {"abc", 0.0},      // no number at all reads 0, as atof reads it
        {"7 apples", 7.0}, // the number at the front
        {"2147483647", 2147483647.0},
        {"-2147483648", -2147483648.0},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"1e39", std::nullopt},
        {"-1e39", std::nullopt},
        {"1e400", std::nullopt},
        {"nan", std::nullopt},
        {"-nan", std::nullopt},
        {"inf", std::nullopt},
        {"-Infinity", std::nullopt},
        {"1e-400", 0.0}, // too small is 0, not damage
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(Ember::CheckDataNumber(c.text), c.number) << c.text;
    }
    EXPECT_EQ(Ember::CheckDataNumber("600000000", Ember::kDataPixelRange), std::nullopt);
    EXPECT_EQ(Ember::CheckDataNumber("-500000000", Ember::kDataPixelRange), -500000000.0);
}

TEST(DataValues, AnIntegerIsReadAsAtoiReadsItWhenItsNumberIsWithinInt) {
    EXPECT_EQ(Ember::CheckDataInt("42"), 42);
    EXPECT_EQ(Ember::CheckDataInt("12.9"), 12);
    EXPECT_EQ(Ember::CheckDataInt("x"), 0);
    EXPECT_EQ(Ember::CheckDataInt("-2147483648"), -2147483648LL);
    for (const char* damaged : {"2147483648", "-2147483649", "99999999999999999999", "1e39", "nan", "inf"})
        EXPECT_EQ(Ember::CheckDataInt(damaged), std::nullopt) << damaged;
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
    EXPECT_EQ(Ember::ReadDataInt(zone, "layer"), std::nullopt);
    EXPECT_EQ(Ember::ReadDataFlag(zone, "enabled"), true);
    float x = 9.0f, y = 9.0f;
    EXPECT_TRUE(Ember::ReadDataPair(zone, "help_pos", x, y));
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 2.0f);
    EXPECT_FALSE(Ember::ReadDataPair(zone, "rect", x, y));
    EXPECT_EQ(Ember::ReadDataWord(zone, "rect", "nan"), std::nullopt);
    EXPECT_EQ(Ember::RequireDataAttribute(zone, "name"), nullptr);
    // Four faults, one line: the first.
    EXPECT_THAT(lines.lines(), ElementsAre("WARNING : data/levels/yard/zones.xml: element \"rect_zone\", "
                                           "attribute \"speed\": the value \"1e39\" is no number within "
                                           "range; taken as missing"));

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
    Ember::ReportDataValue("data/x.xml", "level", "speed", std::string(100, '9') + "\n");
    ASSERT_EQ(lines.lines().size(), 1u);
    EXPECT_EQ(lines.lines()[0].find('\n'), std::string::npos);
    EXPECT_NE(lines.lines()[0].find("\"" + std::string(40, '9') + "...\""), std::string::npos);
}

} // namespace data_values_test
