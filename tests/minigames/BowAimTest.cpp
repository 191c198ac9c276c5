// The bow's rules alone: the drop of a shot from a bow not fully drawn, the offset that follows the
// aim, the hive and its three hits, the flying arrow's scale (a shot of no length included), what a
// release does outside the aim area or while an arrow is out, the start of the tension sound, and
// the zoom, wobble and tension volume as the bow is drawn and let go.
#include "minigames/BowAim.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bow_aim_test {

using Ember::BowAim;
using Ember::CVector2;

constexpr int kSight = 64;
// With the sight's picture 64 pixels wide, aiming here keeps the sight's wobble about the hive.
constexpr int kOnHiveX = 424, kOnHiveY = 199;
const CVector2 kArrowAt{773.0f, 516.0f};

void Step(BowAim& aim, int frames, int x = kOnHiveX, int y = kOnHiveY) {
    for (int i = 0; i < frames; ++i)
        aim.Update(x, y, kSight, kSight);
}

// Holds the bow drawn until the sight lies inside the hive area with a few pixels to spare.
bool DrawOntoTheHive(BowAim& aim) {
    aim.Press();
    for (int i = 0; i < 2000; ++i) {
        aim.Update(kOnHiveX, kOnHiveY, kSight, kSight);
        const CVector2 s = aim.GetSight();
        if (aim.IsFullTension() && BowAim::InHiveArea({s.x - 3, s.y - 3}) &&
            BowAim::InHiveArea({s.x + 3, s.y + 3}))
            return true;
    }
    return false;
}

struct DrawCase {
    int framesHeld;
    float drop;
};

TEST(BowAimTest, AReleaseBeforeFullTensionLandsLowAndAFullOneOnTheSight) {
    for (const DrawCase& c : {DrawCase{1, 75.0f}, {50, 75.0f}, {99, 75.0f}, {100, 0.0f}, {180, 0.0f}}) {
        BowAim aim({500.0f, 200.0f});
        Step(aim, 5, 500, 200);
        aim.Press();
        Step(aim, c.framesHeld, 500, 200);
        EXPECT_EQ(aim.IsFullTension(), c.framesHeld >= 100) << c.framesHeld;
        const CVector2 sight = aim.GetSight();
        const BowAim::Shot shot = aim.Release(500, 200, true, kArrowAt);
        ASSERT_TRUE(shot.leaves) << c.framesHeld;
        EXPECT_FLOAT_EQ(shot.target.x, sight.x) << c.framesHeld;
        EXPECT_FLOAT_EQ(shot.target.y, sight.y + c.drop) << c.framesHeld;
        EXPECT_TRUE(aim.IsArrowFlying());
        EXPECT_EQ(aim.GetShotStart(), kArrowAt);
        EXPECT_EQ(aim.GetTension(), CVector2());
        EXPECT_FALSE(aim.IsFullTension());
    }
}

TEST(BowAimTest, TheBowsHorizontalOffsetIsAlwaysMinus30OnScreenAndOnlyTheVerticalFollowsTheMouse) {
    for (int y : {0, 210, 419})
        for (int x = 200; x <= 1023; ++x) {
            BowAim aim({static_cast<float>(x), static_cast<float>(y)});
            Step(aim, 1, x, y);
            EXPECT_FLOAT_EQ(BowAim::AimOffset(aim.GetAim()).x, -30.0f) << x;
            EXPECT_NEAR(aim.GetOffset().x - aim.GetWobble() * std::sin(aim.GetPhaseX()), -30.0f, 1e-4f) << x;
        }
    for (auto [y, offset] :
         {std::pair{0, -30.0f}, {60, -30.0f}, {160, -10.0f}, {210, 0.0f}, {260, 10.0f}, {419, 30.0f}}) {
        BowAim aim({600.0f, static_cast<float>(y)});
        Step(aim, 1, 600, y);
        EXPECT_NEAR(aim.GetOffset().y - aim.GetWobble() * std::sin(aim.GetPhaseY()), offset, 1e-4f) << y;
    }
}

TEST(BowAimTest, TheAimFollowsTheMouseAPixelAStepWithinTheAimArea) {
    BowAim aim({500.0f, 200.0f});
    Step(aim, 10, 520, 100);
    EXPECT_EQ(aim.GetAim(), CVector2(510.0f, 190.0f));
    BowAim outside({100.0f, 700.0f});
    Step(outside, 1, 100, 700);
    EXPECT_EQ(outside.GetAim(), CVector2(200.0f, 420.0f));
    // The sight stays within the aim area, whatever its wobble.
    EXPECT_GE(outside.GetSight().x, 200.0f);
    EXPECT_LE(outside.GetSight().y, 420.0f);
}

TEST(BowAimTest, ThreeArrowsInTheHiveSolveThePuzzleAndAMissCountsNothing) {
    BowAim aim({static_cast<float>(kOnHiveX), static_cast<float>(kOnHiveY)});
    // Not fully drawn: 75 pixels under the hive.
    aim.Press();
    Step(aim, 20);
    const BowAim::Shot low = aim.Release(kOnHiveX, kOnHiveY, true, kArrowAt);
    ASSERT_TRUE(low.leaves);
    EXPECT_FALSE(aim.Land());
    EXPECT_EQ(aim.GetHits(), 0);
    for (int hit = 1; hit <= 3; ++hit) {
        ASSERT_TRUE(DrawOntoTheHive(aim)) << hit;
        const BowAim::Shot shot = aim.Release(kOnHiveX, kOnHiveY, true, kArrowAt);
        ASSERT_TRUE(shot.leaves);
        EXPECT_TRUE(shot.hit);
        EXPECT_EQ(aim.IsSolved(), false);
        EXPECT_TRUE(aim.Land());
        EXPECT_FALSE(aim.IsArrowFlying());
        EXPECT_EQ(aim.GetHits(), hit);
    }
    EXPECT_TRUE(aim.IsSolved());
}

TEST(BowAimTest, TheHiveAreaTakesTheTargetTruncated) {
    for (auto [point, inside] : {std::pair{CVector2(375.0f, 145.0f), true},
                                 {CVector2(374.9f, 150.0f), false},
                                 {CVector2(409.9f, 189.9f), true},
                                 {CVector2(410.0f, 150.0f), false},
                                 {CVector2(380.0f, 190.0f), false}})
        EXPECT_EQ(BowAim::InHiveArea(point), inside) << point.x << "," << point.y;
}

struct ScaleCase {
    CVector2 position, target, start;
    float scale;
};

TEST(BowAimTest, TheFlyingArrowShrinksToATenthAndAShotOfNoLengthIsThereAtOnce) {
    const CVector2 target(400.0f, 160.0f);
    for (const ScaleCase& c : {ScaleCase{{800.0f, 160.0f}, target, {800.0f, 160.0f}, 1.0f},
                               {{600.0f, 160.0f}, target, {800.0f, 160.0f}, 0.55f},
                               {target, target, {800.0f, 160.0f}, 0.1f},
                               // Under a pixel between the start and the target: no division by it.
                               {target, target, target, 0.1f},
                               {{400.5f, 160.0f}, target, {400.5f, 160.0f}, 0.1f},
                               {{401.0f, 160.0f}, target, {401.0f, 160.0f}, 1.0f}}) {
        const float scale = BowAim::FlightScale(c.position, c.target, c.start);
        EXPECT_TRUE(std::isfinite(scale));
        EXPECT_NEAR(scale, c.scale, 1e-5f) << c.start.x;
    }
    EXPECT_TRUE(BowAim::IsShotTooShort(target, {400.6f, 160.6f}));
    EXPECT_FALSE(BowAim::IsShotTooShort(target, {400.0f, 161.0f}));
}

TEST(BowAimTest, AReleaseOutsideTheAimAreaEndsTheDrawWithoutAShot) {
    for (auto [x, y] : {std::pair{199, 100}, {500, 420}, {500, 700}, {0, 0}}) {
        BowAim aim({500.0f, 200.0f});
        aim.Press();
        Step(aim, 120, 500, 200);
        ASSERT_TRUE(aim.IsFullTension());
        const BowAim::Shot shot = aim.Release(x, y, true, kArrowAt);
        EXPECT_FALSE(shot.leaves) << x << "," << y;
        EXPECT_FALSE(aim.IsArrowFlying());
        EXPECT_FALSE(aim.IsPressed());
        EXPECT_FALSE(aim.IsFullTension());
        // Let go, the bow slackens.
        Step(aim, 1, 500, 200);
        EXPECT_EQ(aim.GetTension(), CVector2(99.0f, 99.0f));
    }
}

TEST(BowAimTest, NoShotLeavesWhileAnArrowFliesOrFadesIn) {
    BowAim aim({500.0f, 200.0f});
    aim.Press();
    Step(aim, 10, 500, 200);
    ASSERT_TRUE(aim.Release(500, 200, true, kArrowAt).leaves);
    const CVector2 target = aim.GetTarget();
    aim.Press();
    Step(aim, 10, 500, 200);
    EXPECT_FALSE(aim.Release(500, 200, true, kArrowAt).leaves);
    EXPECT_EQ(aim.GetTarget(), target);
    aim.Land();
    // Landed, the arrow fades back in on the bow before it can leave again.
    aim.Press();
    Step(aim, 10, 500, 200);
    EXPECT_FALSE(aim.Release(500, 200, false, kArrowAt).leaves);
    EXPECT_FALSE(aim.IsArrowFlying());
}

TEST(BowAimTest, TheStartSoundPlaysOnlyWhenADrawBeginsFromASlackBow) {
    BowAim aim({500.0f, 200.0f});
    aim.Press();
    EXPECT_TRUE(aim.Update(500, 200, kSight, kSight));
    EXPECT_FALSE(aim.Update(500, 200, kSight, kSight));
    Step(aim, 28, 500, 200);
    // Let go outside the aim area, then drawn again before the tension is back to zero.
    aim.Release(100, 200, true, kArrowAt);
    Step(aim, 10, 500, 200);
    EXPECT_EQ(aim.GetTension(), CVector2(20.0f, 20.0f));
    aim.Press();
    EXPECT_FALSE(aim.Update(500, 200, kSight, kSight));
    // Held outside the aim area, nothing is drawn and no sound starts.
    aim.Release(100, 200, true, kArrowAt);
    Step(aim, 40, 500, 200);
    aim.Press();
    EXPECT_FALSE(aim.Update(100, 200, kSight, kSight));
    EXPECT_TRUE(aim.Update(500, 200, kSight, kSight));
}

TEST(BowAimTest, DrawingZoomsInWobblesMoreAndSwellsTheTensionSoundWhichNeverFallsSilent) {
    BowAim aim({500.0f, 200.0f});
    Step(aim, 50, 500, 200);
    EXPECT_EQ(aim.GetZoom(), CVector2(1.0f, 1.0f));
    EXPECT_FLOAT_EQ(aim.GetWobble(), 10.0f);
    EXPECT_FLOAT_EQ(aim.GetTensionVolume(), 1.0f);
    aim.Press();
    Step(aim, 10, 500, 200);
    // The zoom moves 0.01 a step along the diagonal.
    EXPECT_NEAR(aim.GetZoom().x, 1.0f + 0.1f / std::sqrt(2.0f), 1e-4f);
    EXPECT_FLOAT_EQ(aim.GetZoom().y, aim.GetZoom().x);
    EXPECT_FLOAT_EQ(aim.GetWobble(), 20.0f);
    Step(aim, 90, 500, 200);
    EXPECT_TRUE(aim.IsFullTension());
    EXPECT_FLOAT_EQ(aim.GetZoom().x, 1.3f);
    EXPECT_FLOAT_EQ(aim.GetWobble(), 40.0f);
    EXPECT_FLOAT_EQ(aim.GetTensionVolume(), 1.0f + 2.5f);
    Step(aim, 10, 500, 200);
    EXPECT_FLOAT_EQ(aim.GetTensionVolume(), 1.0f + 11 * 2.5f);
    Step(aim, 40, 500, 200);
    EXPECT_FLOAT_EQ(aim.GetTensionVolume(), 100.0f);
    // Let go outside: the zoom returns twice as fast and the sound falls back to volume 1, not 0.
    aim.Release(100, 600, true, kArrowAt);
    Step(aim, 10, 500, 200);
    EXPECT_NEAR(aim.GetZoom().x, 1.3f - 0.2f / std::sqrt(2.0f), 1e-4f);
    Step(aim, 100, 500, 200);
    EXPECT_EQ(aim.GetZoom(), CVector2(1.0f, 1.0f));
    EXPECT_FLOAT_EQ(aim.GetTensionVolume(), 1.0f);
    EXPECT_FLOAT_EQ(aim.GetWobble(), 10.0f);
}

TEST(BowAimTest, TheWobblePhasesRunAtTwoSpeedsAndStartOverPastAFullTurn) {
    BowAim aim({500.0f, 200.0f});
    Step(aim, 100, 500, 200);
    EXPECT_NEAR(aim.GetPhaseX(), 2.0f, 1e-4f);
    EXPECT_NEAR(aim.GetPhaseY(), 1.0f, 1e-4f);
    Step(aim, 216, 500, 200);
    // Past 2π the next step puts it back to 0 instead of adding.
    EXPECT_NEAR(aim.GetPhaseX(), 0.0f, 0.03f);
}

} // namespace bow_aim_test
