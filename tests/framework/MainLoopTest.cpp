#include "tests/support/AppTestSupport.h"

#include "framework/Log.h"
#include "framework/RateCounter.h"
#include "framework/Widget.h"
#include "framework/WidgetManager.h"
#include "kit/KCrash.h"
#include "kit/KWindow.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace main_loop_test {

using apptest::AppFixture;
using apptest::SteppedApp;

TEST_F(AppFixture, AppTimeNeverJumpsBackNorMoreThan250) {
    Ember::EmberAppBase app;
    EXPECT_EQ(app.AppTime(), 0); // starts the clock
    clock.advance(10);
    EXPECT_EQ(app.AppTime(), 10);
    EXPECT_EQ(app.AppTime(), 10); // same millisecond: nothing added
    clock.advance(30);
    EXPECT_EQ(app.AppTime(), 40); // average step now (10 + 30) / 2 = 20
    clock.advance(1000);
    EXPECT_EQ(app.AppTime(), 290); // a jump counts as 250
    // The clock stepping back adds the average step instead.
    testsupport::FakeClock earlier(500);
    EXPECT_EQ(app.AppTime(), 310);
}

struct PacingCase {
    const char* name;
    bool vsync;
    int refresh;
    uint64_t drawCost;
};

TEST_F(AppFixture, GameTimeRunsAtOneHundredUpdatesPerSecond) {
    const PacingCase cases[] = {
        {"timer, 60 Hz display", false, 60, 0}, {"timer, 40 ms frames", false, 60, 40},
        {"vsync 60 Hz", true, 60, 0},           {"vsync 60 Hz, 40 ms frames", true, 60, 40},
        {"vsync 75 Hz", true, 75, 0},           {"vsync 120 Hz", true, 120, 0},
        {"vsync 144 Hz", true, 144, 0},         {"vsync 240 Hz", true, 240, 0},
    };
    for (const auto& c : cases) {
        SteppedApp app(clock);
        ASSERT_TRUE(app.Init()) << c.name;
        app.SetLoopOptions(c.vsync);
        app.refresh = c.refresh;
        app.drawCost = c.drawCost;
        uint64_t start = clock.now();
        app.stopAt = start + 7000;
        app.Start();
        // Skip the first two seconds; then 100 updates per simulated second.
        EXPECT_NEAR(app.UpdatesBetween(start + 2000, start + 7000), 500, 5) << c.name;
        EXPECT_GT(app.frames, 0) << c.name;
        if (c.drawCost == 40) {
            // About four updates between frames.
            int most = *std::max_element(app.updatesPerFrame.begin() + 10, app.updatesPerFrame.end());
            EXPECT_GE(most, 4) << c.name;
            EXPECT_LE(most, 6) << c.name;
        }
    }
}

TEST_F(AppFixture, VSyncAt60HzCarriesOneOrTwoUpdatesPerFrame) {
    SteppedApp app(clock);
    ASSERT_TRUE(app.Init());
    app.refresh = 60;
    app.stopAt = clock.now() + 5000;
    app.Start();
    EXPECT_FLOAT_EQ(app.lastStep, 1.6666666f);
    std::vector<int> tail(app.updatesPerFrame.begin() + 30, app.updatesPerFrame.end() - 1);
    for (int n : tail) {
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 2);
    }
    int total = 0;
    for (int n : tail)
        total += n;
    EXPECT_NEAR(static_cast<double>(total) / tail.size(), 5.0 / 3.0, 0.05);
    EXPECT_TRUE(app.IsVSyncActive());
}

TEST_F(AppFixture, AStallOfOneSecondIsCaughtUpWithTwentyUpdatesAtMost) {
    SteppedApp app(clock);
    ASSERT_TRUE(app.Init());
    app.SetLoopOptions(false);
    uint64_t start = clock.now();
    app.stopAt = start + 3000;
    bool stalled = false;
    app.onUpdate = [&] {
        if (!stalled && clock.now() >= start + 1000) {
            stalled = true;
            clock.advance(1000);
        }
    };
    app.Start();
    ASSERT_TRUE(stalled);
    int most = *std::max_element(app.updatesPerFrame.begin(), app.updatesPerFrame.end());
    EXPECT_GE(most, 20);
    EXPECT_LE(most, 21);
    // 3 s of wall time lost 800 ms of game time: 250 ms counted of the jump, 200 ms of that owed.
    EXPECT_NEAR(app.updates, 220, 5);
}

TEST_F(AppFixture, AVSyncThatDoesNotPaceIsJudgedBrokenAfterThreeFastPeriods) {
    SteppedApp app(clock);
    ASSERT_TRUE(app.Init());
    app.refresh = 60;
    app.flipWaitsForRefresh = false; // the driver ignores the sync
    app.drawCost = 2;
    app.stopAt = clock.now() + 3000;
    app.Start();
    EXPECT_TRUE(app.IsVSyncBroken());
    EXPECT_FALSE(app.IsVSyncActive());
}

// Counts its deletions.
class CountedWidget : public Ember::Widget {
public:
    explicit CountedWidget(int& deleted) : deleted(deleted) {}
    ~CountedWidget() override { ++deleted; }
    int& deleted;
};

TEST_F(AppFixture, DeferredDeletesWaitForTheEndOfThePass) {
    SteppedApp app(clock);
    ASSERT_TRUE(app.Init());
    int deleted = 0;
    bool checkedInPass = false;
    app.onUpdate = [&] {
        if (app.updates == 5) {
            auto* w = new CountedWidget(deleted);
            app.DeferredDelete(w);
            app.DeferredDelete(w);
            app.DeleteQueuedWidgets();
            checkedInPass = deleted == 0;
        }
        if (app.updates == 6) app.Shutdown();
    };
    app.Start();
    EXPECT_TRUE(checkedInPass);
    EXPECT_EQ(deleted, 1);
}

TEST_F(AppFixture, StartAfterShutdownOpensNoLoop) {
    SteppedApp app(clock);
    ASSERT_TRUE(app.Init());
    app.Shutdown();
    app.Start();
    EXPECT_EQ(app.updates, 0);
    EXPECT_FALSE(app.IsMainLoopRunning());
    // No shut-down sequence: the window is still open.
    ASSERT_NE(app.GetWindow(), nullptr);
    EXPECT_TRUE(app.GetWindow()->isOpen());
}

class LoadingApp : public SteppedApp {
public:
    using SteppedApp::SteppedApp;
    void LoadingThreadProc() override {
        mLoadingTotal = 4;
        mLoadingDone = 4;
        worked = true;
    }
    void LoadingThreadCompleted() override { ++completions; }
    // The thread is real; the loop's clock is not, so the test waits for the thread's end.
    void WaitUntilThreadDone() {
        while (!mLoadingThreadDone)
            std::this_thread::yield();
    }
    bool worked = false;
    int completions = 0;
};

TEST_F(AppFixture, TheLoadingThreadRunsAndIsNoticedByAnUpdate) {
    LoadingApp app(clock);
    app.autoLoadingThread(true);
    EXPECT_FLOAT_EQ(app.GetLoadingProgress(), 0.0f);
    ASSERT_TRUE(app.Init());
    app.SetLoopOptions(false);
    app.stopAt = clock.now() + 1000;
    app.onUpdate = [&] {
        if (app.updates == 1) app.WaitUntilThreadDone();
    };
    app.Start();
    EXPECT_TRUE(app.worked);
    EXPECT_EQ(app.completions, 1);
    EXPECT_FLOAT_EQ(app.GetLoadingProgress(), 1.0f);
    // After the thread completed, a frame comes after at most nine updates in a row.
    EXPECT_LE(*std::max_element(app.updatesPerFrame.begin(), app.updatesPerFrame.end()), 10);
}

TEST_F(AppFixture, RateCounterMeasuresPerSecondOfAppTime) {
    Ember::EmberAppBase app;
    app.AppTime();
    Ember::RateCounter counter(u"Test");
    EXPECT_EQ(counter.GetText(), u"Test: - Hz");
    clock.advance(1);
    app.AppTime();
    counter.Tick(); // the period starts at 1 ms
    for (int i = 0; i < 41; ++i) {
        clock.advance(25);
        app.AppTime();
        counter.Tick();
    }
    // The period ended at 1026 ms with 40 ticks: 1000 / 1025 × 40, cut to 39.
    EXPECT_EQ(counter.GetText(), u"Test:  39 Hz");
}

} // namespace main_loop_test

namespace main_loop_test {

TEST(CrashCallbackDeathTest, AnUnhandledExceptionIsLoggedAndEndsTheProcessWithAFailure) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Ember::SetLogCapture([](const std::string& line) { fprintf(stderr, "%s", line.c_str()); });
            Ember::EmberAppBase app;
            app.Start(); // no window: the loop does not run, but the crash callback is in place
            std::thread([] { throw std::runtime_error("boom"); }).join();
        },
        ::testing::ExitedWithCode(kit::kCrashExitStatus),
        "EXCEPTION CAUGHT: (.|\n)*unhandled exception: boom");
}

} // namespace main_loop_test
