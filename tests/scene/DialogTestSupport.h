#pragma once
// The fixture of the shell dialog tests: the game application started headless on a copy of the
// demo content (so a test may change a file of it), on its main menu or another level, with
// helpers that step updates, click, type and draw one frame to read back. The system shell is a
// recording stand-in, so that no browser starts.
#include "framework/PathUtil.h"
#include "framework/WidgetManager.h"
#include "game/GameApp.h"
#include "game/ProfileManager.h"
#include "game/StartupData.h"
#include "game/SystemShell.h"
#include "kit/KFile.h"
#include "kit/KWindow.h"
#include "media/AppMediaServices.h"
#include "scenes/shell/GameSceneServices.h"
#include "tests/support/ReadBack.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace dialogtest {

class RecordingSystemShell : public Ember::SystemShell {
public:
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

inline std::string DemoContent() {
    return testsupport::ContentRoot();
}

// Near-white pixels (the dialogs' texts) in x1 <= x < x2, y1 <= y < y2.
inline int WhitePixels(testsupport::ReadBack& frame, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) {
            const uint32_t p = frame.At(x, y);
            n += ((p >> 16) & 0xFF) >= 200 && ((p >> 8) & 0xFF) >= 200 && (p & 0xFF) >= 200;
        }
    return n;
}

class DialogTest : public ::testing::Test, protected testsupport::HeadlessHome {
protected:
    DialogTest() {
        Ember::ResetFolderCachesForTesting();
        Ember::ResetStartupData();
        std::filesystem::copy(DemoContent(), root.path(), std::filesystem::copy_options::recursive);
        kit::SetDataRoot(root.path());
        previousMedia = Ember::SetAppMediaFactory([] { return std::make_unique<Ember::AppMediaServices>(); });
        previousShell = Ember::SetSystemShell(&shell);
        Ember::InstallGameSceneServices();
    }
    ~DialogTest() override {
        Stop();
        Ember::SetSystemShell(previousShell);
        Ember::SetAppMediaFactory(std::move(previousMedia));
        Ember::ResetStartupData();
        kit::SetDataRoot(savedRoot);
        Ember::ResetFolderCachesForTesting();
    }

    // Starts the game on the level with new profiles: the players named, the first of them current.
    void Start(const std::vector<std::u16string>& players = {u"Ann"},
               const std::string& level = Ember::CGameApp::kMainMenuLevel) {
        std::filesystem::remove(home.path() + "/data/Morvale/Kaldoran/profiles.xml");
        Restart(level);
        for (const std::u16string& name : players)
            Profiles().CreateUser(name);
        if (!players.empty()) Profiles().SelectUser(players.front());
    }
    // Starts the game on the level with the per-user files as the last run left them.
    void Restart(const std::string& level = Ember::CGameApp::kMainMenuLevel) {
        Stop();
        app = MakeApp();
        ASSERT_TRUE(app->Init());
        app->ChangeLevel(level);
    }
    virtual std::unique_ptr<Ember::CGameApp> MakeApp() { return std::make_unique<Ember::CGameApp>(); }
    // Ends the game as the main loop does (the profile is saved), keeping the per-user folder.
    void Stop() {
        if (!app) return;
        app->ReleaseGameResources();
        app->DeleteQueuedWidgets();
        app.reset();
    }

    Ember::WidgetManager& Manager() { return *app->GetWidgetManager(); }
    Ember::CProfileManager& Profiles() { return *app->GetProfileManager(); }
    template <class D> D* Open(int id) { return dynamic_cast<D*>(Manager().GetDialog(id)); }

    // Updates, each followed by a drawing as in the main loop (some dialogs settle their
    // children's mouse visibility while drawing).
    void Steps(int updates) {
        for (int i = 0; i < updates; ++i) {
            app->UpdateApp();
            app->DrawApp(*app->GetGraphics());
            app->DeleteQueuedWidgets();
        }
    }
    // Long enough for a dialog to fade in or out.
    void Settle() { Steps(45); }
    void MoveTo(int x, int y) { Manager().OnMouseMove(x, y); }
    void Click(int x, int y, int clickCount = 1) {
        Manager().OnMouseMove(x, y);
        Manager().OnMouseDown(x, y, clickCount);
        Manager().OnMouseUp(x, y, clickCount);
        app->DeleteQueuedWidgets();
    }
    template <class W> void ClickCentre(W* widget) {
        ASSERT_NE(widget, nullptr);
        Click(widget->X() + widget->Width() / 2, widget->Y() + widget->Height() / 2);
    }
    void Key(int keyCode) {
        Manager().OnKeyDown(keyCode);
        Manager().OnKeyUp(keyCode);
    }
    void Type(const std::u16string& text) {
        for (char16_t c : text)
            Manager().OnKeyChar(c);
    }
    // Draws one whole frame onto the window and reads it back at once.
    testsupport::ReadBack Frame() {
        Manager().MarkAllDirty();
        app->DrawApp(*app->GetGraphics());
        int lastTime = 0;
        double accumulator = 0;
        app->PresentFrame(lastTime, accumulator);
        testsupport::ReadBack frame(*app->GetWindow());
        // Read now: later frames go to the same window.
        frame.At(0, 0);
        return frame;
    }
    void Screenshot(const std::string& name) {
        Frame();
        testsupport::SaveScreenshot(*app->GetWindow(), name);
    }

    testsupport::TempDir root;
    testsupport::FakeClock clock;
    std::string savedRoot = kit::GetDataRoot();
    Ember::AppMediaFactory previousMedia;
    RecordingSystemShell shell;
    Ember::SystemShell* previousShell = nullptr;
    std::unique_ptr<Ember::CGameApp> app;
};

} // namespace dialogtest
