#pragma once
// Fixtures of the minigame board tests: a probe board of one kind with the frame's fields open to
// the test, a story that records the solved puzzles, the frame pictures at known sizes and a level
// file written by the test, on the HUD fixture's recording shell, host, dialog maker and player.
#include "game/GameGlobals.h"
#include "kit/KInputEvent.h"
#include "minigames/MinigameBoard.h"
#include "tests/scene/HudTestSupport.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace minigametest {

using scenetest::Log;

// The logged lines that contain the text.
inline int CountLines(const testsupport::LogCapture& log, const std::string& text) {
    int n = 0;
    for (const std::string& line : log.lines())
        n += line.find(text) != std::string::npos;
    return n;
}

// F1 solves the board only in the cheat mode, and no other key does. `solved` tells whether the
// board is solved, for a board whose puzzle, not its frame, knows it; by default the frame's flag.
inline void ExpectF1FinishesOnlyInTheCheatMode(Ember::CMinigameBoard& board,
                                               const std::function<bool()>& solved = {}) {
    const auto isSolved = [&] { return solved ? solved() : board.GetFrame().mSolved; };
    Ember::gCheatMode = false;
    board.KeyDown(K_VK_F1);
    EXPECT_FALSE(isSolved());
    Ember::gCheatMode = true;
    board.KeyDown(K_VK_F1 + 1);
    EXPECT_FALSE(isSolved());
    board.KeyDown(K_VK_F1);
    Ember::gCheatMode = false;
    EXPECT_TRUE(isSolved());
}

// The cheat key pressed in the cheat mode.
inline void PressCheatKey(Ember::CMinigameBoard& board) {
    Ember::gCheatMode = true;
    board.KeyDown(K_VK_F1);
    Ember::gCheatMode = false;
}

// Finished by the skip button, or else by the cheat key.
inline void FinishBy(Ember::CMinigameBoard& board, bool skip) {
    if (skip)
        board.ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    else
        PressCheatKey(board);
}

// A minigame board with no puzzle of its own: the frame alone, as the kind's row sets it up.
class ProbeBoard : public Ember::CMinigameBoard {
public:
    using CBaseBoard::mMenuButton;
    using CBaseBoard::mNextLevelPath;
    using CBaseBoard::mObjects;
    using CBaseBoard::mPendingLevelPath;
    using CMinigameBoard::CMinigameBoard;
    using CMinigameBoard::mFrame;
    using CMinigameBoard::mSkipButton;
};

class SolvedStory : public scenetest::RecordingStory {
public:
    explicit SolvedStory(Log& log) : RecordingStory(log) {}
    void QuestMinigameSolved(const std::string& levelPath) override {
        log.push_back("minigame solved " + levelPath);
        solved.push_back(levelPath);
    }
    std::vector<std::string> solved;
};

// The kind of the mirrors board (shared reader, skip at (447, 700), 3 s wait), or another.
inline const Ember::MinigameKind& Kind(int type = 11) {
    return *Ember::FindMinigameKind(type);
}

class MinigameBoardTest : public hudtest::HudTest {
protected:
    static constexpr const char* kLevel = "data/levels/ep_3/mirrors/mirrors.xml";
    static constexpr const char* kNextLevel = "data/levels/ep_3/next/next.xml";

    MinigameBoardTest() : solvedStory(log) {
        Ember::SetBoardStory(&solvedStory);
        Ember::gCurrentSkipTime = 120.0f;
        const char* const hud = "images/interface/hud/";
        auto image = [&](const std::string& name, int w, int h, uint32_t argb = 0xFFFFFFFFu) {
            hudHost.images[hud + name] = scenetest::SolidImage(w, h, argb);
        };
        image("button_to_menu_minigame", 120, 40);
        image("button_to_menu_minigame_over", 120, 40);
        image("button_skip", 130, 40);
        image("button_skip_over", 130, 40);
        image("button_skip_down", 130, 40);
        image("button_how_play", 110, 36);
        image("button_how_play_over", 110, 36);
        image("button_skip_back", 131, 41, 0xFF202080u);
        image("button_skip_left", 4, 24, 0xFFE02020u);
        image("button_skip_center", 4, 24, 0xFFE02020u);
        image("button_skip_right", 4, 24, 0xFFE02020u);
        WriteData(kNextLevel, R"(<level level_type="walking"/>)");
        WriteData("data/levels/ep_3/mirrors/background.xml",
                  R"(<objects><Object image="images/ep_3/mirrors/frame.png" pos="10 10"/></objects>)");
    }
    ~MinigameBoardTest() override { Ember::SetBoardStory(nullptr); }

    void WriteLevel(
        const std::string& rootAttributes =
            R"(background="data/levels/ep_3/mirrors/background.xml" next_level="data/levels/ep_3/next/next.xml")") {
        WriteData(kLevel, R"(<level level_type="mirrors_minigame" )" + rootAttributes + "/>");
    }
    std::unique_ptr<ProbeBoard> Enter(const Ember::MinigameKind& kind = Kind()) {
        auto board = std::make_unique<ProbeBoard>(kLevel, kind);
        board->Resize(0, 0, 1024, 768);
        manager.AddWidget(board.get());
        hudHost.board = board.get();
        return board;
    }
    // A built board of a kind entered on the widget manager.
    template <class Board> std::unique_ptr<Board> EnterBoard(const std::string& level) {
        auto board = std::make_unique<Board>(level);
        board->Resize(0, 0, 1024, 768);
        manager.AddWidget(board.get());
        hudHost.board = board.get();
        return board;
    }
    // The board of a kind made by the kind's factory, as the level change makes it, entered on the
    // widget manager.
    std::unique_ptr<Ember::CMinigameBoard> EnterKind(int type, const std::string& level) {
        Ember::MadeBoard made = Ember::FindMinigameKind(type)->factory(level);
        std::unique_ptr<Ember::CMinigameBoard> board(dynamic_cast<Ember::CMinigameBoard*>(made.widget));
        board->Resize(0, 0, 1024, 768);
        manager.AddWidget(board.get());
        hudHost.board = board.get();
        return board;
    }
    // The lines logged for a level file that the board could not read.
    static long LevelComplaints(const testsupport::LogCapture& captured, const std::string& level) {
        const std::string complaint = "Minigame level file missing or unreadable: " + level;
        return std::count(captured.lines().begin(), captured.lines().end(), complaint);
    }
    int Count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(log.begin(), log.end(),
                                              [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }

    SolvedStory solvedStory;
};

} // namespace minigametest
