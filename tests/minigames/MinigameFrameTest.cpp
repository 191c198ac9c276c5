// The shared frame's rules alone, its steps run as the usual board runs them: the skip countdown
// under both rules, the help that opens once, the wait after solving with its one story call, the
// cheat key and the countdown bar's width.
#include "minigames/MinigameFrame.h"
#include "kit/KInputEvent.h"

#include <gtest/gtest.h>

namespace minigame_frame_test {

using Ember::MinigameFrame;
using Rule = MinigameFrame::SkipRule;

// What one active update of the usual board asks for.
struct Asked {
    bool showSkip = false;
    bool openHelp = false;
    bool callStoryAndLeave = false;
};

// The frame's steps of one active update, in the usual board's order, with no level switch pending.
Asked Step(MinigameFrame& frame) {
    Asked asked;
    asked.showSkip = frame.StepSkipCountdown();
    asked.openHelp = frame.StepHelp();
    asked.callStoryAndLeave = frame.StepCompletion(false) == MinigameFrame::Completion::Leave;
    return asked;
}

// The number (from 1) of the first update that asks for the skip button; 0 when none of `limit`
// does.
int FirstSkipFrame(MinigameFrame& frame, int limit) {
    for (int i = 1; i <= limit; ++i)
        if (Step(frame).showSkip) return i;
    return 0;
}

TEST(MinigameFrame, SkipShowsAfterExactlyTwelveThousandActiveFramesAtTwoMinutes) {
    MinigameFrame frame(120.0f, 1.5f);
    EXPECT_EQ(FirstSkipFrame(frame, 20000), 12000);
    EXPECT_EQ(frame.mSkipCountdown, 0.0f);
}

struct StartCase {
    const char* name;
    float skipTime;
    Rule rule;
    // The skip request in each of the first three active frames.
    bool shows[3];
};

class MinigameFrameStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(MinigameFrameStart, CountdownThatStartsAtOrBelowZero) {
    MinigameFrame frame(GetParam().skipTime, 1.5f, GetParam().rule);
    for (bool expected : GetParam().shows)
        EXPECT_EQ(Step(frame).showSkip, expected);
}

INSTANTIATE_TEST_SUITE_P(
    , MinigameFrameStart,
    ::testing::Values(StartCase{"ZeroBothRules", 0.0f, Rule::CountdownAndAfter, {true, true, true}},
                      StartCase{"NegativeBothRules", -3.0f, Rule::CountdownAndAfter, {true, true, true}},
                      StartCase{"ZeroFirstRuleOnly", 0.0f, Rule::CountdownOnly, {false, false, false}},
                      StartCase{"NegativeFirstRuleOnly", -3.0f, Rule::CountdownOnly, {false, false, false}},
                      // A countdown that runs out shows the button under both.
                      StartCase{"RunsOutFirstRuleOnly", 0.02f, Rule::CountdownOnly, {false, true, false}},
                      StartCase{"RunsOutBothRules", 0.02f, Rule::CountdownAndAfter, {false, true, true}}),
    [](const auto& info) { return info.param.name; });

TEST(MinigameFrame, HelpOpensOnceJustAfterHalfASecond) {
    MinigameFrame frame(120.0f, 1.5f);
    std::vector<int> opened;
    for (int i = 1; i <= 300; ++i)
        if (Step(frame).openHelp) opened.push_back(i);
    ASSERT_EQ(opened.size(), 1u);
    // The first frame whose timer is above 0.5 s.
    EXPECT_GE(opened[0], 50);
    EXPECT_LE(opened[0], 51);
    EXPECT_FALSE(frame.mShowHelp);
}

TEST(MinigameFrame, HelpAskedForFirstNeverOpensByItself) {
    MinigameFrame frame(120.0f, 1.5f);
    Step(frame);
    frame.HelpAsked();
    for (int i = 0; i < 300; ++i)
        EXPECT_FALSE(Step(frame).openHelp);
}

// The frame the wait is first exceeded in only sets the done flag; the story call comes one frame
// later, once.
TEST(MinigameFrame, DoneFrameThenOneStoryCall) {
    MinigameFrame frame(120.0f, 1.5f);
    frame.Solve();
    int doneAt = 0, leaveAt = 0, leaves = 0;
    for (int i = 1; i <= 400; ++i) {
        const bool wasDone = frame.mDone;
        if (Step(frame).callStoryAndLeave) {
            ++leaves;
            if (leaveAt == 0) leaveAt = i;
        }
        if (!wasDone && frame.mDone) doneAt = i;
    }
    // 1.5 s of 0.01 s steps: the first timer value above the wait.
    EXPECT_GE(doneAt, 150);
    EXPECT_LE(doneAt, 151);
    EXPECT_EQ(leaveAt, doneAt + 1);
    // No switch came (the next level was refused): the story is not asked again.
    EXPECT_EQ(leaves, 1);
}

TEST(MinigameFrame, StepsOneByOne) {
    MinigameFrame frame(120.0f, 0.0f);
    EXPECT_EQ(frame.StepCompletion(false), MinigameFrame::Completion::Waiting);
    frame.Solve();
    EXPECT_EQ(frame.StepCompletion(false), MinigameFrame::Completion::Done);
    // A switch already under way: nothing to do until it is gone.
    EXPECT_EQ(frame.StepCompletion(true), MinigameFrame::Completion::Waiting);
    EXPECT_EQ(frame.StepCompletion(false), MinigameFrame::Completion::Leave);
    EXPECT_EQ(frame.StepCompletion(false), MinigameFrame::Completion::Waiting);
}

struct KeyCase {
    int keyCode;
    bool cheatMode;
    bool solves;
};

class MinigameFrameKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MinigameFrameKey, OnlyF1InCheatModeSolves) {
    EXPECT_EQ(MinigameFrame::IsCheatKey(GetParam().keyCode, GetParam().cheatMode), GetParam().solves);
}

INSTANTIATE_TEST_SUITE_P(, MinigameFrameKey,
                         ::testing::Values(KeyCase{K_VK_F1, true, true}, KeyCase{K_VK_F1, false, false},
                                           KeyCase{K_VK_F1 + 1, true, false}, KeyCase{K_VK_TAB, true, false},
                                           KeyCase{K_VK_ESCAPE, true, false}));

struct BarCase {
    float skipTime;
    float countdown;
    float width;
};

class MinigameFrameBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(MinigameFrameBar, WidthGrowsAsTheCountdownRunsOut) {
    MinigameFrame frame(GetParam().skipTime, 1.5f);
    frame.mSkipCountdown = GetParam().countdown;
    EXPECT_FLOAT_EQ(frame.SkipBarWidth(), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(, MinigameFrameBar,
                         ::testing::Values(BarCase{120.0f, 120.0f, 0.0f}, BarCase{120.0f, 60.0f, 57.5f},
                                           BarCase{120.0f, 0.0f, 115.0f},
                                           // No countdown at all: the bar is full, never a division by 0.
                                           BarCase{0.0f, 0.0f, 115.0f}, BarCase{-5.0f, -5.0f, 115.0f}));

} // namespace minigame_frame_test
