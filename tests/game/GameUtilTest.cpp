/*
 * Holds the small number, path, angle and motion helpers to worked values, chiefly at their edges:
 * text that is no number, values out of range, infinities, angles that wrap and steps that would
 * overshoot. The tests need no fixture and are independent of one another. The number test
 * switches the process-wide locale and puts it back before it ends.
 */
#include "game/GameUtil.h"
#include "game/Vector2.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

using namespace Ember;

TEST(GameUtil, NumbersReadLikeTheCLibraryInTheCLocale) {
    // Reading skips leading blanks, takes a sign and digits, and stops at the first other
    // character; with no digits the result is 0. Values out of range stick at the int limits. The
    // lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus applies.
    struct IntCase {
        const char* text;
        int value;
    } ints[] = {{"42", 42},
                {"  -7x", -7},
                {"+3", 3},
                {"12abc", 12},
                {"abc", 0},
                {"", 0},
                {"99999999999", 2147483647},
                {"-99999999999", -2147483647 - 1},
                {"1.9", 1}};
    for (const IntCase& c : ints)
        EXPECT_EQ(TextToInt(std::string_view(c.text)), c.value) << c.text;
    EXPECT_EQ(TextToInt(std::u16string_view(u"-12 x")), -12);

    // Under a decimal comma "3,5" would read as 3.5 and "12.5" as 12, so these rows reveal a
    // locale leaking in. Hexadecimal is accepted, while too small and too large exponents end at 0
    // and HUGE_VAL.
    struct DoubleCase {
        const char* text;
        double value;
    } doubles[] = {{"12.5", 12.5},  {"12.5abc", 12.5}, {" -0.25", -0.25}, {"+2", 2.0},
                   {"1e3", 1000.0}, {"abc", 0.0},      {"", 0.0},         {"--1", 0.0},
                   {"0x10", 16.0},  {"3,5", 3.0},      {"1e-400", 0.0},   {"-1e400", -HUGE_VAL}};
    // A user locale with a decimal comma must change nothing.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because the string setlocale returns may be overwritten by the next call.
    std::string saved = old ? old : "C";
    // If this locale is not installed, the call changes nothing and the cases run under the
    // current one.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const DoubleCase& c : doubles)
        EXPECT_DOUBLE_EQ(TextToDouble(c.text), c.value) << c.text;
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(GameUtil, PathsEqual) {
    // Letter case and the kind of slash do not matter, but a trailing space does.
    EXPECT_TRUE(PathsEqual("Data/Levels/EP_1/a.xml", "data\\levels\\ep_1\\a.xml"));
    EXPECT_FALSE(PathsEqual("data/a.xml", "data/a.xml "));
    EXPECT_FALSE(PathsEqual("data/a.xml", "data/b.xml"));
    EXPECT_TRUE(PathsEqual("", ""));
}

TEST(GameUtil, ClampAndAngles) {
    EXPECT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_EQ(Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Clamp(2, 0, 3), 2);
    EXPECT_EQ(Min(1, 2), 1);
    EXPECT_EQ(Max(1, 2), 2);

    EXPECT_FLOAT_EQ(NormalizeAngle(-30), 330);
    // 360 stays as it is instead of becoming 0, while 725 loses two turns and gives 5.
    EXPECT_FLOAT_EQ(NormalizeAngle(360), 360);
    EXPECT_FLOAT_EQ(NormalizeAngle(725), 5);
    // Near 1e12 neighbouring floats lie 65536 apart, so taking off 360 at a time would never
    // change the value.
    EXPECT_FLOAT_EQ(NormalizeAngle(1e12f), std::fmod(1e12f, 360.0f)) << "large values end";
    EXPECT_FLOAT_EQ(NormalizeAngle(INFINITY), 0) << "an infinite angle does not hang";
    // The way from 350 to 10 leads through 0, hence +20, and back it is -20. An exact half turn
    // counts as positive.
    EXPECT_FLOAT_EQ(ShortestAngleDifference(350, 10), 20);
    EXPECT_FLOAT_EQ(ShortestAngleDifference(10, 350), -20);
    EXPECT_FLOAT_EQ(ShortestAngleDifference(0, 180), 180);
    // The short way is 20, so the long way round is 360 - 20 = 340.
    EXPECT_FLOAT_EQ(ComplementAngleDifference(10, 30), 340);

    float angle = 350;
    EXPECT_FALSE(RotateTowards(&angle, 10, 5));
    EXPECT_FLOAT_EQ(angle, 355);
    angle = 350;
    // 370 is the same direction as 10, just 20 away from 350, so a step of 30 arrives.
    EXPECT_TRUE(RotateTowards(&angle, 370, 30));
    EXPECT_FLOAT_EQ(angle, 370) << "the target as passed, not normalised";
}

// Converting a float outside the int range is undefined in C++, so such values are held at the
// limit and NaN becomes 0. Ordinary values are cut towards zero, on both sides.
TEST(GameUtil, TruncateToPixelHoldsWildCoordinates) {
    const struct {
        float value;
        int pixel;
    } cases[] = {{12.9f, 12},
                 {-12.9f, -12},
                 {0.0f, 0},
                 {1e20f, kMaxPixelCoordinate},
                 {-INFINITY, -kMaxPixelCoordinate},
                 {NAN, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TruncateToPixel(c.value), c.pixel) << c.value;
}

TEST(GameUtil, MotionSteps) {
    float v = 0;
    EXPECT_FALSE(MoveTowards(&v, 10, 4));
    EXPECT_FLOAT_EQ(v, 4);
    EXPECT_FALSE(MoveTowards(&v, -10, 4));
    EXPECT_FLOAT_EQ(v, 0);
    // The target is 3 away and the step 4: the value lands on the target without overshooting, and
    // true reports the arrival.
    EXPECT_TRUE(MoveTowards(&v, 3, 4));
    EXPECT_FLOAT_EQ(v, 3);

    CVector2 p(0, 0);
    // The target is 50 away, so a step of 10 covers a fifth of each axis: (6, 8).
    EXPECT_FALSE(MovePointTowards(&p, 30, 40, 10));
    EXPECT_FLOAT_EQ(p.x, 6);
    EXPECT_FLOAT_EQ(p.y, 8);
    EXPECT_TRUE(MovePointTowards(&p, 30, 40, 100));
    EXPECT_EQ(p, CVector2(30, 40));

    CVector2 slot = GetToolbarSlotPosition(2, -4);
    EXPECT_FLOAT_EQ(slot.x, 460);
    EXPECT_FLOAT_EQ(slot.y, 722);
}

TEST(GameUtil, PointInSector) {
    // Directions: left 0, up 90, right 180, down 270.
    EXPECT_TRUE(IsPointInSector(0, 50, 50, 50, 0, 10, 0));
    // The point (50, 0) lies above the centre (50, 50) because y grows downwards, which makes its
    // direction 90.
    EXPECT_TRUE(IsPointInSector(50, 0, 50, 50, 80, 100, 0));
    EXPECT_TRUE(IsPointInSector(100, 50, 50, 50, 170, 190, 0));
    EXPECT_TRUE(IsPointInSector(50, 100, 50, 50, 260, 280, 0));
    EXPECT_FALSE(IsPointInSector(50, 100, 50, 50, 80, 100, 0));
    // The point lies at 270, and a half turn carries the sector from 80..100 to 260..280.
    EXPECT_TRUE(IsPointInSector(50, 100, 50, 50, 80, 100, 180)) << "turned by the rotation";
}

TEST(Vector2, Arithmetic) {
    CVector2 a(3, 4), b(1, 2);
    EXPECT_EQ(a + b, CVector2(4, 6));
    EXPECT_EQ(a - b, CVector2(2, 2));
    EXPECT_TRUE(a != b);
    EXPECT_FALSE(a != CVector2(3, 4));
    EXPECT_FLOAT_EQ(a.GetLength(), 5);
    EXPECT_FLOAT_EQ(a.GetNormalized().x, 0.6f);
    EXPECT_FLOAT_EQ(a.GetNormalized().y, 0.8f);
    // A zero vector has no length to divide by and must come back unchanged.
    EXPECT_EQ(CVector2(0, 0).GetNormalized(), CVector2(0, 0));
}
