// The ".anm" text parser: every kind of line, the leading compiled mark, numbers in the C locale,
// malformed lines and counts that the text cannot hold.
#include "scene/animation/AnimationText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace animation_text_test {

using Ember::AnimationCacheEntry;
using Ember::AnimationKeyframe;
using Ember::ParseAnimationText;

AnimationCacheEntry Parse(const std::string& text, bool expectOk = true) {
    AnimationCacheEntry e;
    std::string error;
    EXPECT_EQ(ParseAnimationText(text, e, error), expectOk) << text;
    EXPECT_EQ(error.empty(), expectOk) << error;
    return e;
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

struct KeyCase {
    const char* row;
    float x, y, angle, scaleX, scaleY, alpha;
};

TEST(AnimationText, KeyframeRowsReadTheirWordsByCount) {
    const KeyCase cases[] = {
        {"0.1 0.2 90", 0.1f, 0.2f, 270, 1, 1, 1},             // angle stored negated, in 0..360
        {"0.1 0.2", 0.1f, 0.2f, 0, 1, 1, 1},                  // no angle
        {"0.1 0.2 30 2", 0.1f, 0.2f, 330, 1, 1, 1},           // four words: the scale is not read
        {"0.1 0.2 30 2 3", 0.1f, 0.2f, 330, 2, 3, 1},         // five: both scales
        {"0.1 0.2 -30 2 3 0.5", 0.1f, 0.2f, 30, 2, 3, 0.5f},  // six: the alpha
        {"0.1 0.2 0 1 1 0.5 9 9", 0.1f, 0.2f, 0, 1, 1, 0.5f}, // later words are ignored
        {"0.3", 0, 0, 0, 1, 1, 1},                            // one word reads nothing
        {" 0.1 0.2 90", 0, 0.1f, 359.8f, 1, 1, 1},            // a leading blank is an empty first word
        {"abc 0.2x 720", 0, 0.2f, 0, 1, 1, 1},                // leading numbers, 0 without one
        {"1e3 -2.5e-1 -450", 1000, -0.25f, 90, 1, 1, 1},      // exponents; angles far out come back
        {"inf nan 1e99", 0, 0, 0, 1, 1, 1},                   // no finite float: 0
        {"\t0.5 0.5", 0, 0.5f, 359.5f, 1, 1, 1},              // a tab reads as four blanks
    };
    for (const KeyCase& c : cases) {
        AnimationCacheEntry e = Parse(std::string("0\n15\n") + c.row + "\n");
        ASSERT_EQ(e.keyframes.size(), 1u) << c.row;
        const AnimationKeyframe& k = e.keyframes[0];
        EXPECT_FLOAT_EQ(k.x, c.x) << c.row;
        EXPECT_FLOAT_EQ(k.y, c.y) << c.row;
        EXPECT_NEAR(k.angle, c.angle, 1e-3) << c.row;
        EXPECT_FLOAT_EQ(k.scaleX, c.scaleX) << c.row;
        EXPECT_FLOAT_EQ(k.scaleY, c.scaleY) << c.row;
        EXPECT_FLOAT_EQ(k.alpha, c.alpha) << c.row;
        EXPECT_EQ(e.triangleCount, 0) << c.row;
    }
}

TEST(AnimationText, CompiledMarkBlankLinesLineEndsAndTrailingTextReadTheSame) {
    const std::string plain = "3\n12.5\n0 0\n0.1 0\n0.2 0\n0.3 0 45\n";
    const std::string variants[] = {
        "b3\n12.5\n0 0\n0.1 0\n0.2 0\n0.3 0 45\n",                  // the compiled mark
        "\n\n3\r\n\r\n12.5\r\n0 0\r\n0.1 0\r\n\n0.2 0\r\n0.3 0 45", // CR LF, empty lines, no last LF
        "3 keyframes follow\n12.5 per second\n0 0\n0.1 0\n0.2 0\n0.3 0 45\n", // words after numbers
        plain + "0\nanything at all after the mesh count is ignored\n",       // no triangles, then notes
    };
    AnimationCacheEntry expected = Parse(plain);
    ASSERT_EQ(expected.keyframes.size(), 4u);
    EXPECT_FLOAT_EQ(expected.fps, 12.5f);
    for (const std::string& text : variants) {
        AnimationCacheEntry e = Parse(text);
        EXPECT_FLOAT_EQ(e.fps, 12.5f) << text;
        ASSERT_EQ(e.keyframes.size(), 4u) << text;
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(e.keyframes[i].x, expected.keyframes[i].x) << text;
            EXPECT_FLOAT_EQ(e.keyframes[i].angle, expected.keyframes[i].angle) << text;
        }
        EXPECT_EQ(e.triangleCount, 0);
    }
    // Only a leading "b" is the mark: elsewhere the frame line reads as no number.
    EXPECT_EQ(Parse("x3\n15\n0 0\n").keyframes.size(), 1u);
}

TEST(AnimationText, MeshPartGivesSharedTextureCoordinatesAndCornersPerKeyframe) {
    const std::string text = "1\n15\n0 0\n0.5 0.5\n"
                             "1\n"
                             "0 0\n1 0\n0 1\n"                   // u v per corner
                             "0.1 0.1\n0.2 0.1\n0.1 0.2\n"       // keyframe 0
                             "0.3 0.3\n0.4 0.3 extra\n0.3 0.4\n" // keyframe 1, one bad line
                             "trailing lines are ignored\n";
    AnimationCacheEntry e = Parse(text);
    ASSERT_EQ(e.triangleCount, 1);
    ASSERT_EQ(e.uvs.size(), 3u);
    EXPECT_FLOAT_EQ(e.uvs[1].x, 1);
    EXPECT_FLOAT_EQ(e.uvs[2].y, 1);
    ASSERT_EQ(e.keyframes.size(), 2u);
    ASSERT_EQ(e.keyframes[0].points.size(), 3u);
    ASSERT_EQ(e.keyframes[1].points.size(), 3u);
    EXPECT_FLOAT_EQ(e.keyframes[0].points[1].x, 0.2f);
    EXPECT_FLOAT_EQ(e.keyframes[1].points[0].y, 0.3f);
    // A corner line of three words is malformed and reads (0, 0).
    EXPECT_FLOAT_EQ(e.keyframes[1].points[1].x, 0);
    EXPECT_FLOAT_EQ(e.keyframes[1].points[1].y, 0);
}

TEST(AnimationText, MissingLinesKeepTheirDefaults) {
    struct Case {
        const char* text;
        size_t keyframes;
        float fps;
        int triangles;
    } cases[] = {
        {"-1\n15\n", 0, 15, 0}, // a negative last index: no keyframes
        {"-7\n15\n", 0, 15, 0},
        {"2\n15\n0.5 0.5\n0.5 0.5\n0.5 0.5\n", 3, 15, 0},
        {"2\n15\n0.5 0.5\n0.5 0.5 0 2 2 0.5\n", 3, 15, 0},             // the third keyframe is missing
        {"0\n15\n0 0\n-3\n", 1, 15, 0},                                // a negative triangle count: no mesh
        {"0\n15\n0 0\n1\n0 0\n1 0 bad\n0 1\n0.1 0.1 bad\n", 1, 15, 1}, // bad lines, two corners missing
    };
    for (const Case& c : cases) {
        AnimationCacheEntry e = Parse(c.text);
        EXPECT_EQ(e.keyframes.size(), c.keyframes) << c.text;
        EXPECT_FLOAT_EQ(e.fps, c.fps) << c.text;
        EXPECT_EQ(e.triangleCount, c.triangles) << c.text;
        for (const AnimationKeyframe& k : e.keyframes)
            EXPECT_EQ(k.points.size(), static_cast<size_t>(3 * c.triangles)) << c.text;
        EXPECT_EQ(e.uvs.size(), static_cast<size_t>(3 * c.triangles)) << c.text;
    }
    AnimationCacheEntry partial = Parse("2\n15\n0.5 0.5\n0.5 0.5 0 2 2 0.5\n");
    EXPECT_FLOAT_EQ(partial.keyframes[2].x, 0);
    EXPECT_FLOAT_EQ(partial.keyframes[2].scaleX, 1);
    EXPECT_FLOAT_EQ(partial.keyframes[2].alpha, 1);
    AnimationCacheEntry fewCorners = Parse("0\n15\n0 0\n1\n0.25 0.75\n1 0\n0 1\n0.5 0.5\n0.5 0.5 padding\n");
    EXPECT_FLOAT_EQ(fewCorners.uvs[0].y, 0.75f);
    EXPECT_FLOAT_EQ(fewCorners.uvs[1].x, 1);
    EXPECT_FLOAT_EQ(fewCorners.keyframes[0].points[0].x, 0.5f);
    EXPECT_FLOAT_EQ(fewCorners.keyframes[0].points[1].x, 0); // three words: malformed
    EXPECT_FLOAT_EQ(fewCorners.keyframes[0].points[2].x, 0); // missing
}

TEST(AnimationText, CountsPastTheLimitsOrTheTextAreRefused) {
    const std::string rows(20000, '\n');
    const std::string tenThousandRows = Repeat("0 0\n", 10001);
    const std::string cases[] = {
        "10000\n15\n" + tenThousandRows, // 10,001 keyframes
        "2147483647\n15\n",              // the index overflows no int: still refused
        "99\n15\n0 0\n",                 // 100 keyframes announced in 4 bytes
        "0\n15\n0 0\n3334\n" + rows,     // 10,002 corners per keyframe
        "0\n15\n0 0\n1000\n0 0\n",       // 3,000 texture lines in 4 bytes
        "1\n15\n0 0\n0 0\n100\n" + Repeat("0 0\n", 300) +
            Repeat("0 0\n", 100), // 600 corner lines in 400 bytes
        "",                       // one keyframe announced, nothing left for it
    };
    for (const std::string& text : cases) {
        AnimationCacheEntry e;
        std::string error;
        EXPECT_FALSE(ParseAnimationText(text, e, error)) << text.substr(0, 40);
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(e.keyframes.empty());
        EXPECT_TRUE(e.uvs.empty());
        EXPECT_EQ(e.triangleCount, 0);
    }
    // Exactly at the limit is accepted.
    EXPECT_EQ(Parse("9999\n15\n" + Repeat("0 0\n", 10000)).keyframes.size(), 10000u);
    EXPECT_EQ(Parse("0\n15\n0 0\n3333\n" + Repeat("0 0\n", 2 * 9999)).triangleCount, 3333);
}

TEST(AnimationText, NumbersIgnoreTheUserLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    bool comma = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_ALL, name)) {
            comma = true;
            break;
        }
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
    AnimationCacheEntry e;
    std::string error;
    const bool ok = ParseAnimationText("0\n12.5\n0.25 0.5 -45.5 1.5 2.5 0.75\n", e, error);
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_TRUE(ok);
    EXPECT_FLOAT_EQ(e.fps, 12.5f);
    EXPECT_FLOAT_EQ(e.keyframes[0].x, 0.25f);
    EXPECT_FLOAT_EQ(e.keyframes[0].angle, 45.5f);
    EXPECT_FLOAT_EQ(e.keyframes[0].scaleY, 2.5f);
    EXPECT_FLOAT_EQ(e.keyframes[0].alpha, 0.75f);
}

struct FaultCase {
    std::string text;
    const char* element;
    const char* attribute;
    const char* value;
    bool cutShort;
};

// The first damaged place of a text that reads.
Ember::AnimationTextFault FaultOf(const std::string& text) {
    AnimationCacheEntry e;
    std::string error;
    Ember::AnimationTextFault fault;
    EXPECT_TRUE(ParseAnimationText(text, e, error, &fault)) << text << error;
    return fault;
}

// A text that reads tells its first damaged place; the damaged value reads as if it were missing.
TEST(AnimationText, TheFirstDamagedPlaceIsTold) {
    const std::string mesh = "1\n0 0\n1 0\n0 1\n";
    const FaultCase cases[] = {
        {"1\n15\n0 0\n0.1 0.2 30 2 3 0.5\n", "", "", "", false},
        {"1\n15\n0 0\n0.1 0.2 30 2 3 0.5\n" + mesh + "0 0\n1 0\n0 1\n0 0\n1 0\n0 1\n", "", "", "", false},
        {"1\n15\n0 0\n0.1 nan 30 2 3 0.5\n", "keyframe 1", "y", "nan", false},
        {"1\n15\n0 0\n0.1 0.2 1e39 2 3 0.5\n", "keyframe 1", "angle", "1e39", false},
        {"1\n15\n0 0\n0.1 0.2 30 -2147483649 3 0.5\n", "keyframe 1", "scale x", "-2147483649", false},
        {"1\n15\n0 0\n0.1 0.2 30 2 3 99999999999999999999\n", "keyframe 1", "alpha", "99999999999999999999",
         false},
        {"1\ninf\n0 0\n0 0\n", "fps line", "fps", "inf", false},
        {"1e39\n15\n0 0\n0 0\n", "frame line", "last keyframe", "1e39", false},
        {"1\n15\n0.5\n0 0\n", "keyframe 0", "y", "", false},
        {"3\n15\n0 0\n0.1 0\n0.2", "keyframe 2", "y", "", true},
        {"3\n15\n0 0\n0.1 0\n0.2 0 4", "keyframe 3", "x", "", true},
        {"1\n15\n0 0\n0 0\n" + mesh + "0 0\n1 nan\n0 1\n0 0\n1 0\n0 1\n", "keyframe 0 corner 1", "y", "nan",
         false},
        {"1\n15\n0 0\n0 0\n1\n0 0\n1 0\nnan 1\n0 0\n1 0\n0 1\n0 0\n1 0\n0 1\n", "texture corner 2", "u",
         "nan", false},
        {"1\n15\n0 0\n0 0\n" + mesh + "0 0\n1 0\n0 1\n0 0\n1 0\n", "keyframe 1 corner 2", "x", "", true},
    };
    for (const FaultCase& c : cases) {
        const Ember::AnimationTextFault fault = FaultOf(c.text);
        EXPECT_EQ(fault.element, c.element) << c.text;
        EXPECT_EQ(fault.attribute, c.attribute) << c.text;
        EXPECT_EQ(fault.value, c.value) << c.text;
        EXPECT_EQ(fault.cutShort, c.cutShort) << c.text;
        EXPECT_FALSE(fault.noNumber) << c.text;
    }
    // Missing values keep their defaults.
    AnimationCacheEntry e = Parse("1\n15\n0 0\nnan 0.5 1e39 inf 2 -nan\n");
    ASSERT_EQ(e.keyframes.size(), 2u);
    EXPECT_FLOAT_EQ(e.keyframes[1].x, 0.0f);
    EXPECT_FLOAT_EQ(e.keyframes[1].y, 0.5f);
    EXPECT_FLOAT_EQ(e.keyframes[1].angle, 0.0f);
    EXPECT_FLOAT_EQ(e.keyframes[1].scaleX, 1.0f);
    EXPECT_FLOAT_EQ(e.keyframes[1].scaleY, 2.0f);
    EXPECT_FLOAT_EQ(e.keyframes[1].alpha, 1.0f);
}

// Bytes that are no animation read as one keyframe of zeros: the first word that holds no number
// is told, and read as 0 as before. Words after a number, signs and a leading point are numbers.
TEST(AnimationText, AWordWithoutANumberIsTold) {
    struct Case {
        std::string text;
        const char* element;
        const char* attribute;
        const char* value;
    } cases[] = {
        {"\x93\xc1Z\xfe k\n\xc4\x9d\x07\n\xf1\x02 \xbb\x9e\n\x8a\xd0\n", "frame line", "last keyframe",
         "\x93\xc1Z\xfe k"},
        {"1\nfast\n0 0\n0 0\n", "fps line", "fps", "fast"},
        {"1\n15\n0 0\n0.5 zero\n", "keyframe 1", "y", "zero"},
        {"1\n15\n0 0\n0 0\n?\n", "triangle line", "triangle count", "?"},
        {"b1 keyframes\n15 fps\n-.5 +3 -0 1 1 1 and a note\n.25 0\n0\n", "", "", ""},
    };
    for (const Case& c : cases) {
        const Ember::AnimationTextFault fault = FaultOf(c.text);
        EXPECT_EQ(fault.element, c.element) << c.text;
        EXPECT_EQ(fault.attribute, c.attribute) << c.text;
        EXPECT_EQ(fault.value, c.value) << c.text;
        EXPECT_EQ(fault.noNumber, *c.element != '\0') << c.text;
    }
    EXPECT_EQ(Parse("\x93\xc1Z\xfe k\n\xc4\x9d\x07\n\xf1\x02 \xbb\x9e\n\x8a\xd0\n").keyframes.size(), 1u);
}

} // namespace animation_text_test
