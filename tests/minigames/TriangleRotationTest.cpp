// The triangles puzzle's rules alone: turning order, three turns back to the start, the two
// winning arrangements, the start's one correct place, glows and highlights, and a missing circle.
#include "minigames/TriangleRotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace triangle_rotation_test {

using Ember::TriangleRotation;

// Entry n - 1 stands for circle n, as the rules count circles from 1.
std::array<bool, 10> AllPresent() {
    std::array<bool, 10> present;
    present.fill(true);
    return present;
}

// Reads the circle on each place into an array, place p at index p - 1, so a whole arrangement can
// be compared at once. A place without a circle reads 0.
std::array<int, 10> Layout(const TriangleRotation& rules) {
    std::array<int, 10> layout{};
    for (int p = 1; p <= 10; ++p)
        layout[static_cast<size_t>(p - 1)] = rules.GetPlace(p).circle;
    return layout;
}

// No circle is gliding. In the Step calls below, this comes first, then the hovered triangle with
// 0 for none, whether the puzzle is solved, and the seconds passed. Step returns how many places
// hold a circle they accept.
const std::array<bool, 10> kResting{};

TEST(TriangleRotationTest, ATurnMovesEachCircleOnePlaceOnInTheTrianglesOrder) {
    TriangleRotation rules(AllPresent());
    // Triangle 1 turns places 1, 3, 2: circle 1 to place 3, circle 3 to place 2, circle 2 to place 1.
    ASSERT_TRUE(rules.Turn(1));
    EXPECT_EQ(Layout(rules), (std::array<int, 10>{2, 3, 1, 4, 5, 6, 7, 8, 9, 10}));
    // Triangles are numbered 1 to 9; a number on either side is refused with false.
    EXPECT_FALSE(rules.Turn(0));
    EXPECT_FALSE(rules.Turn(10));
}

TEST(TriangleRotationTest, ThreeTurnsOfATriangleBringItsCirclesBack) {
    for (int t = 1; t <= 9; ++t) {
        TriangleRotation rules(AllPresent());
        const auto start = Layout(rules);
        rules.Turn(t);
        // The first turn has to change something, or a Turn that did nothing would pass the check
        // after the third.
        EXPECT_NE(Layout(rules), start) << t;
        rules.Turn(t);
        rules.Turn(t);
        EXPECT_EQ(Layout(rules), start) << t;
    }
}

TEST(TriangleRotationTest, TheStartHasOneCorrectPlace) {
    TriangleRotation rules(AllPresent());
    // The one match is circle 9 on place 9, so that place starts to glow while place 1, which
    // accepts no circle, stays dark.
    EXPECT_EQ(rules.Step(kResting, 0, false, 0.01f), 1);
    EXPECT_GT(rules.GetPlace(9).glow, 0.0f);
    EXPECT_EQ(rules.GetPlace(1).glow, 0.0f);
}

TEST(TriangleRotationTest, ExactlyTwoArrangementsOfTheCountingCirclesWin) {
    const std::array<int, 6> places = {2, 3, 4, 6, 8, 9};
    // The circles must start in ascending order, because next_permutation stops after the last
    // arrangement in sorted order. That way all 720 are tried, and the winners come out sorted as
    // well.
    std::array<int, 6> circles = {2, 3, 4, 6, 8, 9};
    std::vector<std::array<int, 6>> winning;
    do {
        bool all = true;
        for (size_t i = 0; i < 6; ++i)
            all = all && TriangleRotation::Accepts(places[i], circles[i]);
        if (all) winning.push_back(circles);
    } while (std::next_permutation(circles.begin(), circles.end()));
    // Read against the places above: in the first arrangement circle 3 lies on place 2, 6 on 3, 2
    // on 4, 8 on 6, 4 on 8 and 9 on 9.
    EXPECT_EQ(winning, (std::vector<std::array<int, 6>>{{3, 6, 2, 8, 4, 9}, {6, 8, 3, 9, 2, 4}}));
    for (int place : {1, 5, 7, 10})
        for (int circle = 1; circle <= 10; ++circle)
            EXPECT_FALSE(TriangleRotation::Accepts(place, circle));
}

TEST(TriangleRotationTest, TheSkipLayoutAndSixTurnsWin) {
    TriangleRotation laid(AllPresent());
    ASSERT_TRUE(laid.LayOutSolution());
    // The first winning arrangement. Places 1, 5, 7 and 10 do not count and keep their own
    // circles.
    EXPECT_EQ(Layout(laid), (std::array<int, 10>{1, 3, 6, 2, 5, 8, 7, 4, 9, 10}));
    EXPECT_EQ(laid.Step(kResting, 0, false, 0.01f), 6);

    TriangleRotation played(AllPresent());
    // Since three turns change nothing, turning a triangle twice equals one turn the other way. So
    // these are three backward turns, of triangles 3, 6 and 4.
    for (int t : {3, 3, 6, 6, 4, 4})
        ASSERT_TRUE(played.Turn(t));
    EXPECT_EQ(played.Step(kResting, 0, false, 0.01f), 6);
}

TEST(TriangleRotationTest, AGlidingCircleOnAnAcceptingPlaceKeepsItsGlow) {
    TriangleRotation rules(AllPresent());
    for (int i = 0; i < 20; ++i)
        rules.Step(kResting, 0, false, 0.01f);
    const float glow = rules.GetPlace(9).glow;
    std::array<bool, 10> moving{};
    // Marks circle 9, still on place 9, as gliding. Step then neither raises nor fades the glow,
    // so the value read before must come back unchanged.
    moving[8] = true;
    rules.Step(moving, 0, false, 0.01f);
    EXPECT_FLOAT_EQ(rules.GetPlace(9).glow, glow);
    // Resting again, it rises to full and no further.
    for (int i = 0; i < 200; ++i)
        rules.Step(kResting, 0, false, 0.01f);
    EXPECT_FLOAT_EQ(rules.GetPlace(9).glow, 1.0f);
}

TEST(TriangleRotationTest, HighlightsFollowTheHoverUntilSolved) {
    TriangleRotation rules(AllPresent());
    for (int i = 0; i < 10; ++i)
        rules.Step(kResting, 4, false, 0.01f);
    // Ten steps of 0.01 s give 0.3, so the highlight rises by 3 a second. Once solved it falls at
    // the same rate, 0.03 in one step, even with the mouse still over the triangle.
    EXPECT_NEAR(rules.GetTriangle(4).highlight, 0.3f, 1e-5f);
    EXPECT_EQ(rules.GetTriangle(5).highlight, 0.0f);
    rules.Step(kResting, 4, true, 0.01f);
    EXPECT_NEAR(rules.GetTriangle(4).highlight, 0.27f, 1e-5f);
}

TEST(TriangleRotationTest, AMissingCircleLeavesItsPlaceEmptyAndItsTrianglesStill) {
    std::array<bool, 10> present = AllPresent();
    present[4] = false; // circle 5
    TriangleRotation rules(present);
    EXPECT_EQ(rules.GetPlace(5).circle, 0);
    EXPECT_EQ(rules.GetPlace(6).circle, 6);
    // Triangle 2 touches place 5; triangle 1 does not.
    EXPECT_FALSE(rules.Turn(2));
    EXPECT_EQ(rules.GetPlace(4).circle, 4);
    EXPECT_TRUE(rules.Turn(1));
    // Circle 3 on place 2, circle 9 on place 9; the empty place counts for nothing.
    EXPECT_EQ(rules.Step(kResting, 0, false, 0.01f), 2);
    // The solution is refused as soon as a circle is missing, even one like circle 5 that is not
    // among the six that count.
    EXPECT_FALSE(rules.LayOutSolution());
    EXPECT_EQ(rules.GetPlace(5).circle, 0);
}

} // namespace triangle_rotation_test
