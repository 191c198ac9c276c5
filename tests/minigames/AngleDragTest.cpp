// Turning by dragging about a centre, and the door rings' own rules: where a ring starts and
// when it clicks upright.
#include "minigames/AngleDrag.h"
#include "minigames/DoorRings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace angle_drag_test {

using Ember::AngleDrag;
using Ember::CVector2;

struct TurnCase {
    const char* name;
    CVector2 from;
    CVector2 to;
    float start;
    float end;
};

class AngleDragTurn : public ::testing::TestWithParam<TurnCase> {};

// The pointer goes from one point to the next about the centre (100, 100); y grows downwards.
TEST_P(AngleDragTurn, TurnsTheAngle) {
    const TurnCase& c = GetParam();
    const CVector2 centre(100, 100);
    AngleDrag drag;
    drag.Begin(centre, c.from, c.start);
    const AngleDrag::Step step = drag.Move(centre, c.to, c.start);
    EXPECT_TRUE(step.moved);
    EXPECT_NEAR(step.angle, c.end, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    , AngleDragTurn,
    ::testing::Values(TurnCase{"QuarterCounterClockwise", {150, 100}, {100, 50}, 0, 90},
                      TurnCase{"QuarterClockwise", {150, 100}, {100, 150}, 100, 10},
                      TurnCase{"ClockwisePastZeroWraps", {150, 100}, {100, 150}, 20, 290},
                      TurnCase{"CounterClockwisePast360Wraps", {150, 100}, {100, 50}, 350, 80},
                      // Straight across: the product of the two directions is -1 or a hair below.
                      TurnCase{"HalfTurn", {103, 104}, {97, 96}, 0, 180},
                      // On the centre the direction is the zero vector: +90 onto it and +90 off it.
                      TurnCase{"OntoTheCentre", {150, 100}, {100, 100}, 0, 90},
                      TurnCase{"OffTheCentre", {100, 100}, {100, 150}, 90, 180}),
    [](const auto& info) { return info.param.name; });

TEST(AngleDrag, StepsUnderTheLeastAreIgnoredAndAddUp) {
    const CVector2 centre(0, 0);
    AngleDrag drag;
    drag.Begin(centre, {100, 0}, 40);
    // 0.5 pixel at 100 pixels: the direction moves by 0.005.
    AngleDrag::Step step = drag.Move(centre, {100, 0.5f}, 40);
    EXPECT_FALSE(step.moved);
    EXPECT_EQ(step.angle, 40);
    EXPECT_EQ(drag.GetDirection(), CVector2(1, 0));
    // The reference stayed, so the next small step counts from it: 1.5 pixels, clockwise.
    step = drag.Move(centre, {100, 1.5f}, 40);
    EXPECT_TRUE(step.moved);
    EXPECT_NEAR(step.angle, 40 - std::atan(0.015f) * 180 / 3.14159265f, 1e-3f);
}

TEST(AngleDrag, ASoundIsDueEveryFiveDegreesPassed) {
    const CVector2 centre(0, 0);
    auto at = [](float degrees) {
        const float r = degrees * 3.14159265f / 180;
        return CVector2(100 * std::cos(r), -100 * std::sin(r));
    };
    AngleDrag drag;
    drag.Begin(centre, at(0), 0);
    float angle = 0;
    std::vector<bool> due;
    for (float d : {4.0f, 5.5f, 9.0f, 11.0f}) {
        const AngleDrag::Step step = drag.Move(centre, at(d), angle);
        angle = step.angle;
        due.push_back(step.soundDue);
    }
    // Over 5 from 0 at 5.5; over 5 from 5.5 at 11 only.
    EXPECT_EQ(due, (std::vector<bool>{false, true, false, true}));
}

struct SnapCase {
    float angle;
    bool snaps;
};

class DoorRingSnap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(DoorRingSnap, StrictlyWithinTheDeviation) {
    EXPECT_EQ(Ember::DoorRings::Snaps(GetParam().angle, Ember::DoorRings::kDefaultDeviation),
              GetParam().snaps)
        << GetParam().angle;
}

INSTANTIATE_TEST_SUITE_P(, DoorRingSnap,
                         ::testing::Values(SnapCase{356.6f, true}, SnapCase{3.4f, true},
                                           SnapCase{356.5f, false}, SnapCase{3.5f, false},
                                           SnapCase{0.0f, true}, SnapCase{360.0f, true},
                                           SnapCase{180.0f, false}));

TEST(DoorRings, StartFarFromUpright) {
    for (int i = 0; i < 2000; ++i) {
        const float angle = Ember::DoorRings::StartAngle();
        ASSERT_GE(angle, 50.0f);
        ASSERT_LE(angle, 310.0f);
    }
}

TEST(DoorRings, TheLightFollowsTheFirstRingWithinAFrame) {
    using Ember::DoorRings::StepLight;
    EXPECT_EQ(StepLight(0, true, false), 1);
    EXPECT_EQ(StepLight(1, true, true), 0);
    EXPECT_EQ(StepLight(1, false, false), 0);
    EXPECT_EQ(Ember::DoorRings::StepPress(0.961f), 0.96f);
    EXPECT_NEAR(Ember::DoorRings::StepPress(1.0f), 0.9985f, 1e-6f);
}

} // namespace angle_drag_test
