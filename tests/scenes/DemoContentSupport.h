#pragma once
// A walking board of the demo content played headless through the widget manager: the game's
// image cache over the content tree, the close-up makers installed, a player who has seen the
// tutorial, an offscreen window to draw into, and the mouse as a hand moves it.
#include "scenes/CloseUpDialogMaker.h"
#include "scenes/WalkBoard.h"

#include "game/GameImageCache.h"
#include "game/StartupData.h"
#include "kit/KWindow.h"
#include "scene/board/ObjectList.h"
#include "tests/scene/BoardTestSupport.h"
#include "tests/support/ReadBack.h"
#include "tests/support/TestSupport.h"

#include <string>
#include <vector>

namespace scenetest {

// The content tree's pictures; the close-up and the chest as the application finds them: dialogs
// 2 and 7 of the widget manager.
class DemoContentHost : public RecordingHost {
public:
    DemoContentHost(Log& log, Ember::WidgetManager& manager) : RecordingHost(log), manager(manager) {}
    Ember::EmberImage* GetImage(const std::string& path, bool fallback, bool hitMask) override {
        Ember::EmberImage* image = cache.GetImage(path, fallback, hitMask);
        // Companion pictures (over, opened, hit masks) are asked for without a fallback and may
        // well be missing; a picture asked for with one must be there.
        if (fallback && (image == nullptr || image == cache.GetFallbackImage())) missing.push_back(path);
        return image;
    }
    const Ember::HitMask* GetHitMask(const std::string& key) override { return cache.GetHitMask(key); }
    Ember::WorldCloseUp* GetCloseUp() override {
        return dynamic_cast<Ember::WorldCloseUp*>(manager.GetDialog(Ember::CBaseBoard::kCloseUpDialog));
    }
    Ember::WorldCloseUp* GetChestCloseUp() override {
        return dynamic_cast<Ember::WorldCloseUp*>(manager.GetDialog(Ember::CBaseBoard::kChestDialog));
    }
    Ember::WidgetManager& manager;
    Ember::CGameImageCache cache;
    std::vector<std::string> missing;
};

class DemoContentTest : public BoardTest {
protected:
    DemoContentTest() : content(log, manager), profile(nullptr, u"Ann"), maker(&Ember::GetSceneDialogs()) {
        kit::SetDataRoot(testsupport::ContentRoot());
        Ember::SetWorldHost(&content);
        previousMaker = Ember::SetSceneDialogs(&maker);
        shell.user = &profile;
        profile.SetFlag("tutorial_was_shown", "yes");
        Ember::ObjectListCache().clear();
        Ember::gGameSettings = Ember::GameSettings();
        Ember::gCurrentSkipTime = 120.0f;
        Ember::gItemCatalogue.clear();
        Ember::LoadItemDescriptions();
    }
    ~DemoContentTest() override {
        for (int id : {Ember::CBaseBoard::kCloseUpDialog, Ember::CBaseBoard::kChestDialog,
                       Ember::CBaseBoard::kRoundTableDialog})
            manager.KillDialog(id);
        widgetHost.DeleteQueued();
        if (board) manager.RemoveWidget(board.get());
        board.reset();
        Ember::gItemCatalogue.clear();
        Ember::SetSceneDialogs(previousMaker);
        Ember::SetWorldHost(nullptr);
    }
    void SetUp() override { ASSERT_TRUE(window.createOffscreen(1024, 768)) << window.getLastError(); }

    // The walking board of the level, on screen.
    void Enter(const std::string& level) {
        board = std::make_unique<Ember::CWalkBoard>(level);
        board->Resize(0, 0, 1024, 768);
        manager.AddWidget(board.get());
        content.board = board.get();
        Frames(2);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            manager.UpdateFrame();
    }
    // The mouse rests at the point until the boards have picked what lies under it again, then
    // the left button clicks there.
    void ClickAt(int x, int y) {
        manager.OnMouseMove(x, y);
        Frames(55);
        manager.OnMouseDown(x, y, 1);
        manager.OnMouseUp(x, y, 1);
    }
    void Screenshot(const std::string& name) {
        frame.Clear();
        Ember::Graphics g;
        manager.DrawScreen(g);
        frame.Refresh();
        testsupport::SaveScreenshot(window, name);
    }

    KWindow window;
    testsupport::ReadBack frame{window, 0xFF000000u};
    DemoContentHost content;
    Ember::CUserProfile profile;
    Ember::CloseUpDialogMaker maker;
    Ember::SceneDialogs* previousMaker = nullptr;
    std::unique_ptr<Ember::CWalkBoard> board;
};

} // namespace scenetest
