// The fishing's rules alone: the bite and a press that hooks only while the float sinks, the three
// ways the line breaks (a hold of 167 frames, the 20th press, 30 s of reeling) with their help
// texts, a reeling that lands the fish, and the catch count that solves the board.
#include "minigames/FishingLine.h"

#include "framework/TwisterRandom.h"

#include <gtest/gtest.h>

namespace fishing_line_test {

using Ember::FishingLine;

// The rules with their state open, so that a test can start from any phase.
class Line : public FishingLine {
public:
    using FishingLine::FishingLine;
    using FishingLine::mBiteDelay;
    using FishingLine::mFloatPoint;
    using FishingLine::mPhase;
    using FishingLine::mStrain;
    using FishingLine::mTension;
    using FishingLine::mWaveAmplitude;
};

const FishingLine::FloatCells kSinking{1, false};
const FishingLine::FloatCells kSunk{1, true};
const FishingLine::FloatCells kRisen{-1, true};

// A line whose fish has just been hooked.
Line Hooked(int caught = 0) {
    Line line(caught);
    line.mPhase = FishingLine::kBite;
    EXPECT_TRUE(line.Press(kSinking));
    EXPECT_EQ(line.mPhase, FishingLine::kReeling);
    return line;
}

// Updates until the line breaks; the number of updates it took, or -1.
int UpdatesToBreak(Line& line, bool held, int most) {
    for (int i = 1; i <= most; ++i) {
        const FishingLine::Events events = line.StepPhase(held, kSunk, false);
        if (events.lineBreaks) return i;
    }
    return -1;
}

TEST(FishingLineTest, AFishBitesAfterThreeToEightSecondsAndLetsGoAfterTwo) {
    Ember::gRandom.Seed(7);
    Line line(0);
    EXPECT_GE(line.mBiteDelay, 3.0f);
    EXPECT_LE(line.mBiteDelay, 8.0f);
    const int expected = static_cast<int>(line.mBiteDelay * 100);
    int updates = 0;
    FishingLine::Events events;
    while (!events.biteBegins && updates < 1000) {
        events = line.StepPhase(false, kSinking, false);
        ++updates;
    }
    EXPECT_NEAR(updates, expected, 2);
    EXPECT_EQ(line.mPhase, FishingLine::kBite);
    int bite = 1;
    while (!line.StepPhase(false, kSunk, false).floatRises && bite < 1000)
        ++bite;
    EXPECT_NEAR(bite, 201, 1);
    // A press once the float rises hooks nothing and costs nothing.
    EXPECT_FALSE(line.Press(kRisen));
    EXPECT_EQ(line.mPhase, FishingLine::kBite);
    EXPECT_FALSE(line.StepPhase(false, {-1, false}, false).biteEnds);
    EXPECT_TRUE(line.StepPhase(false, kRisen, false).biteEnds);
    EXPECT_EQ(line.mPhase, FishingLine::kWaiting);
    EXPECT_EQ(line.GetBiteTimer(), 0.0f);
    EXPECT_GE(line.mBiteDelay, 3.0f);
    // Before the bite a press does nothing either.
    EXPECT_FALSE(line.Press(kSinking));
    EXPECT_EQ(line.GetPressCount(), 0);
}

TEST(FishingLineTest, TheLineBreaksByStrainByPressesOrByTimeAndSaysWhy) {
    struct Case {
        const char* name;
        bool held;
        int presses;
        int breakAfter;
        float strain;
    };
    const Case cases[] = {
        {"a hold from no strain", true, 0, 167, 1.0f},
        {"the 20th press", false, 20, 1, 0.0f},
        {"19 presses and 30 s", false, 19, 3000, 0.0f},
    };
    for (const Case& c : cases) {
        Line line = Hooked();
        for (int i = 0; i < c.presses; ++i)
            line.Press(kSunk);
        const int updates = UpdatesToBreak(line, c.held, 4000);
        EXPECT_NEAR(updates, c.breakAfter, c.breakAfter >= 3000 ? 1 : 0) << c.name;
        EXPECT_EQ(line.mPhase, FishingLine::kBroken) << c.name;
        EXPECT_EQ(line.mStrain, c.strain) << c.name;
    }
    // The hooking press does not count: nineteen more do not break the line.
    Line line = Hooked();
    for (int i = 0; i < 19; ++i)
        line.Press(kSunk);
    EXPECT_FALSE(line.StepPhase(false, kSunk, false).lineBreaks);
}

TEST(FishingLineTest, TheStrainHelpComesOncePerVisitAndTheOthersOnEveryBreak) {
    struct Break {
        bool held;
        int presses;
        int help;
    };
    const Break breaks[] = {{true, 0, 1211},   {true, 0, 0},     {false, 20, 1213},
                            {false, 20, 1213}, {false, 0, 1212}, {false, 0, 1212}};
    Line line(0);
    for (const Break& b : breaks) {
        // The black of the last break falls back while the next bite is awaited.
        for (int i = 0; i < 101; ++i)
            line.StepFades();
        line.mPhase = FishingLine::kBite;
        line.Press(kSinking);
        for (int i = 0; i < b.presses; ++i)
            line.Press(kSunk);
        ASSERT_GT(UpdatesToBreak(line, b.held, 4000), 0);
        int help = 0, updates = 0;
        FishingLine::Events events;
        while (!events.reset && updates < 500) {
            // While the rod plays its break animation the line is hidden at once.
            line.StepLineAlpha(false);
            events = line.StepPhase(false, kSunk, false);
            if (events.helpText != 0) {
                EXPECT_EQ(help, 0) << "a second help in one break";
                help = events.helpText;
            }
            ++updates;
        }
        EXPECT_EQ(help, b.help);
        EXPECT_NEAR(updates, 100, 1);
        EXPECT_EQ(line.mPhase, FishingLine::kWaiting);
        EXPECT_EQ(line.mTension, FishingLine::kTensionMin);
        EXPECT_EQ(line.GetLineAlpha(), 1.0f);
    }
}

TEST(FishingLineTest, HoldingAndLettingGoInTurnsLandsTheFish) {
    Line line = Hooked();
    int updates = 0;
    FishingLine::Events events;
    while (!events.caught && !events.lineBreaks && updates < 3000) {
        const bool held = updates % 160 < 120;
        if (updates % 160 == 0) line.Press(kSunk);
        events = line.StepPhase(held, kSunk, false);
        ++updates;
    }
    EXPECT_TRUE(events.caught);
    EXPECT_EQ(line.mPhase, FishingLine::kCaught);
    EXPECT_NEAR(line.mFloatPoint.x, line.GetCatchPoint().x, 0.1f);
    EXPECT_NEAR(line.mFloatPoint.y, line.GetCatchPoint().y, 0.1f);
    EXPECT_GT(line.mTension, FishingLine::kTensionMin);
}

TEST(FishingLineTest, TheThirdFishSolvesAndEarlierOnesGoOnAfterTheFade) {
    struct Case {
        int countAfterCatch;
        bool solved;
    };
    for (const Case& c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{5, true}}) {
        Line line(c.countAfterCatch - 1);
        line.mPhase = FishingLine::kCaught;
        line.SetFishCaught(c.countAfterCatch);
        // Nothing happens while the fish still flies.
        line.StepPhase(false, kSunk, true);
        EXPECT_FALSE(line.IsSolved());
        EXPECT_EQ(line.GetCatchFade(), 0.0f);
        FishingLine::Events events;
        for (int i = 0; i < 150 && !events.reset; ++i)
            events = line.StepPhase(false, kSunk, false);
        EXPECT_EQ(line.IsSolved(), c.solved) << c.countAfterCatch;
        EXPECT_EQ(events.reset, !c.solved) << c.countAfterCatch;
        if (!c.solved) {
            EXPECT_EQ(line.mPhase, FishingLine::kWaiting);
            EXPECT_EQ(line.GetLineAlpha(), 0.0f);
        }
    }
}

TEST(FishingLineTest, TheWavesTheReelAndTheRodFollowThePhase) {
    Line line = Hooked();
    line.mStrain = 0.5f;
    EXPECT_EQ(line.StepReelVolume(), 2);
    line.StepWaves(false);
    EXPECT_FLOAT_EQ(line.mWaveAmplitude, 0.05f);
    line.StepWaves(true);
    EXPECT_FLOAT_EQ(line.mWaveAmplitude, 0.05f);
    line.mPhase = FishingLine::kWaiting;
    line.StepWaves(false);
    EXPECT_EQ(line.mWaveAmplitude, 0.0f);
    EXPECT_EQ(line.StepReelVolume(), 1);
    line.mTension = FishingLine::kTensionMax;
    EXPECT_FLOAT_EQ(line.RodFrame(11), 10.0f);
    line.mTension = 0.0f;
    EXPECT_FLOAT_EQ(line.RodFrame(11), 5.0f);
}

} // namespace fishing_line_test
