#pragma once
// An application whose loop is stepped by a fake clock: the flip waits for the next refresh of a
// simulated display, drawing may cost time, and every update, frame and fractional update is
// counted. The fixture gives each test its own per-user and runtime folders.
#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/PathUtil.h"
#include "kit/KFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace apptest {

class SteppedApp : public Ember::EmberAppBase {
public:
    // A small screen keeps the software renderer's work per frame small. As in the game, no
    // loading thread unless a test asks for one.
    explicit SteppedApp(testsupport::FakeClock& clock) : clock(clock) {
        SetSize(64, 48);
        mIsWindowed = true;
        mAutoStartLoadingThread = false;
    }

    void UpdateApp() override {
        Ember::EmberAppBase::UpdateApp();
        ++updates;
        ++updatesSinceFrame;
        updateTimes.push_back(clock.now());
        if (onUpdate) onUpdate();
        if (clock.now() >= stopAt) Shutdown();
    }
    void UpdateAppFraction(float step) override {
        Ember::EmberAppBase::UpdateAppFraction(step);
        lastStep = step;
        ++fractions;
    }
    void DrawApp(Ember::Graphics& g) override {
        Ember::EmberAppBase::DrawApp(g);
        clock.advance(drawCost);
    }
    int GetRefreshRate() override { return refresh; }
    void FlipScreen() override {
        Ember::EmberAppBase::FlipScreen();
        ++frames;
        updatesPerFrame.push_back(updatesSinceFrame);
        updatesSinceFrame = 0;
        if (flipWaitsForRefresh && refresh > 0) {
            // The display refreshes at k × period from 0; the flip returns at the next refresh.
            double period = 1000.0 / refresh;
            double next = std::ceil((clock.now() + 0.5) / period) * period;
            clock.advance(static_cast<uint64_t>(std::ceil(next)) - clock.now());
        }
    }
    // Updates whose time lies in [from, to).
    int UpdatesBetween(uint64_t from, uint64_t to) const {
        int n = 0;
        for (uint64_t t : updateTimes)
            n += (t >= from && t < to) ? 1 : 0;
        return n;
    }
    void SetLoopOptions(bool vsync) { mWaitForVSync = vsync; }
    void SetWindowedForTest(bool windowed) { mIsWindowed = windowed; }
    void autoLoadingThread(bool on) { mAutoStartLoadingThread = on; }

    testsupport::FakeClock& clock;
    int refresh = 60;
    bool flipWaitsForRefresh = true;
    uint64_t drawCost = 0;
    uint64_t stopAt = UINT64_MAX;
    int updates = 0;
    int frames = 0;
    int fractions = 0;
    float lastStep = 0;
    int updatesSinceFrame = 0;
    std::vector<int> updatesPerFrame;
    std::vector<uint64_t> updateTimes;
    std::function<void()> onUpdate;
};

class AppFixture : public ::testing::Test {
protected:
    AppFixture()
        : video("SDL_VIDEODRIVER", "dummy"), audio("SDL_AUDIODRIVER", "dummy"),
          data("XDG_DATA_HOME", home.path() + "/data"), runtime("XDG_RUNTIME_DIR", home.path()) {
        Ember::ResetFolderCachesForTesting();
    }
    ~AppFixture() override {
        Ember::ResetFolderCachesForTesting();
        // The applications of these tests set their own small screen; the next test gets the default.
        Ember::Graphics::SetScreenSize(1024, 768);
        // Init finds a data root when none is set; the next test gets the one it had.
        kit::SetDataRoot(savedDataRoot);
    }

    testsupport::TempDir home;
    testsupport::ScopedEnv video;
    testsupport::ScopedEnv audio;
    testsupport::ScopedEnv data;
    testsupport::ScopedEnv runtime;
    testsupport::FakeClock clock{1000};
    std::string savedDataRoot = kit::GetDataRoot();
};

} // namespace apptest
