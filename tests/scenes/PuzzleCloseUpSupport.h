#pragma once
// What the tests of the chest, the round table and the ship chest share: a board below the
// close-up that logs what is asked of it, a story that logs the solved puzzles, a fresh player
// and the close-up placed and registered as the board opens it.
#include "game/GameGlobals.h"
#include "game/StartupData.h"
#include "game/UserProfile.h"
#include "scene/board/BoardStory.h"
#include "scene/board/TransfertZone.h"
#include "tests/scene/BoardTestSupport.h"

#include <memory>
#include <string>

namespace scenetest {

class PuzzleStory : public RecordingStory {
public:
    explicit PuzzleStory(Log& log) : RecordingStory(log) {}
    void QuestMinigameSolved(const std::string& levelPath) override { log.push_back("solved " + levelPath); }
    void QuestClickZone(Ember::CTransfertZone& zone, std::string& item) override {
        log.push_back("quest click " + zone.GetName() + " [" + item + "]");
    }
    void QuestUseItemOnZone(Ember::CTransfertZone& zone, std::string item) override {
        log.push_back("quest use " + item + " on " + zone.GetName());
    }
};

class PuzzleBoard : public TestBoard {
public:
    PuzzleBoard(Log& log, const std::string& level) : TestBoard(log, level) {}
    void DropHeldItem(bool toToolbar) override {
        log.push_back("drop held");
        held.clear();
    }
    const std::string& GetHeldItemName() override { return held; }
    std::string held;
    using CBaseBoard::mHelpLine;
};

class PuzzleCloseUpTest : public BoardTest {
protected:
    static constexpr int kDialogX = 212;
    static constexpr int kDialogY = 148;
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 460;

    PuzzleCloseUpTest() : puzzleStory(log) {
        Ember::SetBoardStory(&puzzleStory);
        player = std::make_unique<Ember::CUserProfile>(nullptr, u"Ann");
        shell.user = player.get();
        Ember::gWrongClickCount = 0;
        Ember::gCurrentSkipTime = 120.0f;
        host.images["images/interface/dialogs/increase/over"] = SolidImage(kWidth, kHeight, 0x00000000u);
        host.images["images/interface/dialogs/increase/button_close"] = SolidImage(30, 30);
        host.images["images/interface/dialogs/increase/button_skip"] = SolidImage(120, 26);
        board = std::make_unique<PuzzleBoard>(log, WriteData("data/levels/walk/hall.xml", "<level/>"));
        board->Resize(0, 0, 1024, 768);
        manager.AddWidget(board.get());
        host.board = board.get();
    }
    ~PuzzleCloseUpTest() override {
        manager.KillDialog(dialogId);
        widgetHost.DeleteQueued();
        manager.RemoveWidget(board.get());
        host.board = nullptr;
        host.chest = nullptr;
        host.closeUp = nullptr;
        Ember::SetBoardStory(nullptr);
    }

    // The dialog placed as the board places it, registered under its id; the test's pictures
    // have no hit masks, so their rectangles are hit.
    template <class T> T* Show(T* dialog, int id) {
        for (const auto& object : dialog->GetObjects())
            object->boundsHitTest = true;
        dialog->Resize(kDialogX, kDialogY, kWidth, kHeight);
        manager.AddDialog(id, dialog);
        dialogId = id;
        return dialog;
    }
    template <class T> void Step(T& dialog, int count) {
        for (int i = 0; i < count; ++i)
            dialog.Update();
    }
    // Takes the dialog off the screen and deletes it, as the manager does after a frame.
    void Discard() {
        manager.KillDialog(dialogId);
        widgetHost.DeleteQueued();
        host.chest = nullptr;
        host.closeUp = nullptr;
    }
    bool IsShown() const { return manager.GetDialog(dialogId) != nullptr; }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }

    PuzzleStory puzzleStory;
    std::unique_ptr<Ember::CUserProfile> player;
    std::unique_ptr<PuzzleBoard> board;
    int dialogId = 0;
};

} // namespace scenetest
