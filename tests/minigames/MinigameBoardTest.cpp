// The shared minigame board on a probe board of one kind: what construction writes to the
// profile, the frame buttons, the countdown bar drawn and read back, the dimmer, the skip and
// how-to-play buttons, the updates that run no timer of the frame, the cheat key, and level files
// that are missing, cut short or lead nowhere.
#include "tests/minigames/MinigameTestSupport.h"

#include "framework/Graphics.h"
#include "game/GameGlobals.h"
#include "game/HudBars.h"
#include "game/MyButton.h"
#include "kit/KInputEvent.h"
#include "kit/KWindow.h"
#include "tests/support/ReadBack.h"

#include <gmock/gmock.h>

namespace minigame_board_test {

using minigametest::CountLines;
using minigametest::Kind;
using minigametest::MinigameBoardTest;
using minigametest::ProbeBoard;
using testing::ElementsAre;

TEST_F(MinigameBoardTest, ConstructionRecordsTheLevelAndTheHelpFlag) {
    WriteLevel();
    auto board = Enter();
    EXPECT_EQ(profile.GetActiveLevel(), kLevel);
    // Written at once, even if the player leaves before the help opens.
    EXPECT_EQ(profile.GetFlag("mirrors_help_was_shown_ep3"), "yes");
    EXPECT_TRUE(board->mFrame.mShowHelp);
    EXPECT_EQ(board->GetBoardType(), 11);
    EXPECT_EQ(board->mNextLevelPath, kNextLevel);
    EXPECT_EQ(board->mObjects.size(), 1u);

    // The second visit opens no help by itself.
    auto again = Enter();
    EXPECT_FALSE(again->mFrame.mShowHelp);
}

struct HelpCase {
    int type;
    const char* flag;
    bool showHelp;
};

class MinigameBoardHelp : public MinigameBoardTest, public ::testing::WithParamInterface<HelpCase> {};

// Kinds without a flag open the help on every entry, unless it never opens by itself.
TEST_P(MinigameBoardHelp, HelpRuleOfTheKind) {
    WriteLevel();
    auto first = Enter(Kind(GetParam().type));
    auto second = Enter(Kind(GetParam().type));
    EXPECT_EQ(first->mFrame.mShowHelp, GetParam().showHelp);
    EXPECT_EQ(second->mFrame.mShowHelp, GetParam().showHelp && GetParam().flag[0] == '\0');
    if (GetParam().flag[0] != '\0') {
        EXPECT_EQ(profile.GetFlag(GetParam().flag), "yes");
    }
}

INSTANTIATE_TEST_SUITE_P(, MinigameBoardHelp,
                         ::testing::Values(HelpCase{27, "", true}, HelpCase{15, "", true},
                                           HelpCase{16, "circ_doors_help_was_shown_ep4", false},
                                           HelpCase{19, "", false},
                                           HelpCase{18, "repair_fontain_help_was_shown_ep4", true}));

TEST_F(MinigameBoardTest, FrameButtonsTheirIdsPlacesAndPictures) {
    WriteLevel();
    auto board = Enter(Kind(18)); // skip at (850, 700)
    Ember::CMyButton* menu = board->mMenuButton.get();
    EXPECT_EQ(menu->GetId(), 0);
    EXPECT_EQ(menu->X(), 1024 - 120);
    EXPECT_EQ(menu->Y(), 0);
    EXPECT_EQ(menu->Width(), 120);
    EXPECT_EQ(menu->mButtonImage, hudHost.images["images/interface/hud/button_to_menu_minigame"].get());
    EXPECT_EQ(menu->mOverImage, hudHost.images["images/interface/hud/button_to_menu_minigame_over"].get());
    EXPECT_EQ(menu->mDownImage, menu->mOverImage);
    EXPECT_EQ(menu->mLabel, u"text 30");
    EXPECT_EQ(menu->labelOffsetY, 0);

    Ember::CMyButton* skip = board->GetSkipButton();
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->GetId(), 1);
    EXPECT_EQ(skip->X(), 850);
    EXPECT_EQ(skip->Y(), 700);
    EXPECT_EQ(skip->Width(), 130);
    EXPECT_EQ(skip->mDownImage, hudHost.images["images/interface/hud/button_skip_down"].get());
    EXPECT_EQ(skip->mLabel, u"text 32");
    EXPECT_FALSE(skip->IsVisible());
    EXPECT_TRUE(manager.HasWidget(skip));

    Ember::CMyButton* howTo = board->GetHowToPlayButton();
    ASSERT_NE(howTo, nullptr);
    EXPECT_EQ(howTo->GetId(), 2);
    EXPECT_EQ(howTo->X(), 0);
    EXPECT_EQ(howTo->Y(), 0);
    EXPECT_EQ(howTo->Height(), 36);
    EXPECT_EQ(howTo->mLabel, u"text 31");
    EXPECT_TRUE(howTo->IsVisible());

    manager.RemoveWidget(board.get());
    EXPECT_FALSE(manager.HasWidget(skip));
    EXPECT_FALSE(manager.HasWidget(howTo));
}

TEST_F(MinigameBoardTest, BoardsWithTheHudHaveNoFrameButtons) {
    WriteLevel();
    auto board = Enter(Kind(15));
    EXPECT_EQ(board->GetSkipButton(), nullptr);
    EXPECT_EQ(board->GetHowToPlayButton(), nullptr);
    // The base board's menu button stays where the base puts it.
    EXPECT_EQ(board->mMenuButton->Y(), 595);
}

class MinigameBoardDraw : public MinigameBoardTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.createOffscreen(1024, 768)) << window.getLastError();
        Ember::ForgetHudBarImages();
    }
    void TearDown() override { Ember::ForgetHudBarImages(); }
    void DrawFrame(ProbeBoard& board) {
        frame.Clear();
        Ember::Graphics g;
        board.Draw(g);
        frame.Refresh();
    }
    KWindow window;
    testsupport::ReadBack frame{window, 0xFF000000u};
};

// The red bar, read back: its right end follows the countdown.
TEST_F(MinigameBoardDraw, TheBarIsHalfFullAtHalfTheCountdown) {
    WriteLevel(R"(next_level="data/levels/ep_3/next/next.xml")");
    Ember::gCurrentSkipTime = 2.0f;
    auto board = Enter();
    profile.SetFlag("mirrors_help_was_shown_ep3", "yes");
    board->mFrame.mShowHelp = false;
    Update(*board, 100);
    EXPECT_NEAR(board->mFrame.SkipBarWidth(), 57.5f, 0.01f);

    DrawFrame(*board);
    testsupport::SaveScreenshot(window, "kaldoran-minigame-bar-half.png");
    // The back at (447, 700); the bar from (455, 708): left end, 12 middle pieces, right end.
    EXPECT_EQ(frame.At(447, 700), 0xFF202080u);
    EXPECT_EQ(frame.At(455, 720), 0xFFE02020u);
    EXPECT_EQ(frame.At(455 + 55, 720), 0xFFE02020u);
    EXPECT_EQ(frame.At(455 + 56, 720), 0xFF202080u);

    // Once the countdown is out, the button shows and the bar is gone; the back stays.
    Update(*board, 110);
    EXPECT_TRUE(board->GetSkipButton()->IsVisible());
    DrawFrame(*board);
    EXPECT_EQ(frame.At(455, 720), 0xFF202080u);
    EXPECT_EQ(frame.At(447, 700), 0xFF202080u);
}

TEST_F(MinigameBoardTest, NoDimmerUnderTheCloseUp) {
    WriteLevel();
    auto board = Enter();
    Ember::Graphics g;
    board->DrawOverlay(g);
    EXPECT_EQ(Count("fader alpha"), 1);
    OpenDialog(2);
    board->DrawOverlay(g);
    EXPECT_EQ(Count("fader alpha"), 1);
}

TEST_F(MinigameBoardTest, SkipButtonSolvesAndLeavesForTheNextLevel) {
    WriteLevel();
    auto board = Enter();
    board->mFrame.mShowHelp = false;
    board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    EXPECT_TRUE(board->mFrame.mSolved);
    // The mirrors board waits 3 s.
    Update(*board, 300);
    EXPECT_TRUE(solvedStory.solved.empty());
    Update(*board, 3);
    EXPECT_THAT(solvedStory.solved, ElementsAre(kLevel));
    EXPECT_EQ(board->mPendingLevelPath, kNextLevel);
    Update(*board, 50);
    EXPECT_EQ(solvedStory.solved.size(), 1u);
    EXPECT_TRUE(Logged("shell change level data/levels/ep_3/next/next.xml"));
}

TEST_F(MinigameBoardTest, HowToPlayOpensTheHelpAtOnceAndOnlyOnce) {
    WriteLevel();
    auto board = Enter();
    board->ButtonDepress(Ember::CMinigameBoard::kHowToPlayButtonId);
    EXPECT_EQ(Count("make help dialog 2150"), 1);
    CloseDialog(1);
    Update(*board, 200);
    EXPECT_EQ(Count("make help dialog 2150"), 1);
}

TEST_F(MinigameBoardTest, HelpOpensByItselfAndStopsTheTimers) {
    WriteLevel();
    auto board = Enter();
    Update(*board, 52);
    EXPECT_EQ(Count("make help dialog 2150"), 1);
    const float countdown = board->mFrame.mSkipCountdown;
    Update(*board, 100);
    EXPECT_EQ(board->mFrame.mSkipCountdown, countdown);
    CloseDialog(1);
    Update(*board, 1);
    EXPECT_LT(board->mFrame.mSkipCountdown, countdown);
}

struct PauseCase {
    const char* name;
    bool focus;
    // The dialog open during the pause, or -1.
    int dialog;
};

class MinigameBoardPause : public MinigameBoardTest, public ::testing::WithParamInterface<PauseCase> {};

// Updates without the focus or under the found-item, options or help dialog run no timer of the
// frame; afterwards the wait after solving goes on where it stood.
TEST_P(MinigameBoardPause, UpdatesDoNotCount) {
    WriteLevel();
    auto board = Enter();
    board->mFrame.mShowHelp = false;
    board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    Update(*board, 100);
    const Ember::MinigameFrame before = board->mFrame;
    hudShell.focus = GetParam().focus;
    if (GetParam().dialog >= 0) OpenDialog(GetParam().dialog);
    Update(*board, 1000);
    EXPECT_EQ(board->mFrame.mSkipCountdown, before.mSkipCountdown);
    EXPECT_EQ(board->mFrame.mHelpTimer, before.mHelpTimer);
    EXPECT_EQ(board->mFrame.mSolvedTimer, before.mSolvedTimer);
    EXPECT_FALSE(board->mFrame.mDone);
    hudShell.focus = true;
    if (GetParam().dialog >= 0) CloseDialog(GetParam().dialog);
    int more = 0;
    for (; solvedStory.solved.empty() && more < 1000; ++more)
        board->Update();
    // The rest of the mirrors board's 3 s wait, the done frame and the leaving frame.
    EXPECT_GE(more, 201);
    EXPECT_LE(more, 203);
    EXPECT_LT(board->mFrame.mSkipCountdown, before.mSkipCountdown);
}

INSTANTIATE_TEST_SUITE_P(, MinigameBoardPause,
                         ::testing::Values(PauseCase{"NoFocus", false, -1}, PauseCase{"FoundItem", true, 0},
                                           PauseCase{"Options", true, 8}, PauseCase{"Help", true, 1},
                                           PauseCase{"HelpWithoutFocus", false, 1}),
                         [](const auto& info) { return info.param.name; });

struct CheatCase {
    bool cheatMode;
    int key;
    bool solves;
};

class MinigameBoardCheat : public MinigameBoardTest, public ::testing::WithParamInterface<CheatCase> {};

TEST_P(MinigameBoardCheat, F1SolvesOnlyInCheatMode) {
    WriteLevel();
    auto board = Enter();
    Ember::gCheatMode = GetParam().cheatMode;
    Ember::Widget* focused = manager.GetFocusWidget();
    board->KeyDown(GetParam().key);
    Ember::gCheatMode = false;
    EXPECT_EQ(board->mFrame.mSolved, GetParam().solves);
    // Tab moves no focus on a minigame.
    EXPECT_EQ(manager.GetFocusWidget(), focused);
}

INSTANTIATE_TEST_SUITE_P(, MinigameBoardCheat,
                         ::testing::Values(CheatCase{true, K_VK_F1, true}, CheatCase{false, K_VK_F1, false},
                                           CheatCase{true, K_VK_F1 + 1, false},
                                           CheatCase{true, K_VK_TAB, false}));

struct NoWayOutCase {
    const char* name;
    const char* rootAttributes;
    const char* logged;
};

class MinigameBoardNoWayOut : public MinigameBoardTest, public ::testing::WithParamInterface<NoWayOutCase> {};

// Without a usable next level the story runs once, the refusal is logged once, the board stays and
// its menu button still opens the options.
TEST_P(MinigameBoardNoWayOut, StoryOnceAndTheBoardStays) {
    testsupport::LogCapture captured;
    WriteLevel(GetParam().rootAttributes);
    auto board = Enter();
    board->mFrame.mShowHelp = false;
    board->mFrame.Solve();
    Update(*board, 1000);
    EXPECT_THAT(solvedStory.solved, ElementsAre(kLevel));
    EXPECT_EQ(CountLines(captured, GetParam().logged), 1);
    EXPECT_FALSE(board->IsLevelChangePending());
    board->ButtonDepress(Ember::CBaseBoard::kMenuButtonId);
    EXPECT_EQ(Count("options dialog"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    , MinigameBoardNoWayOut,
    ::testing::Values(NoWayOutCase{"NoNextLevel", "", "level change without a level path"},
                      NoWayOutCase{"NoFileThere", R"(next_level="data/levels/ep_3/gone/gone.xml")",
                                   "no level file: data/levels/ep_3/gone/gone.xml"}),
    [](const auto& info) { return info.param.name; });

struct BadFileCase {
    const char* name;
    const char* bytes; // null: no file at all
};

class MinigameBoardBadFile : public MinigameBoardTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(MinigameBoardBadFile, OpensWithNothingAndLogsThePathOnce) {
    testsupport::LogCapture captured;
    if (GetParam().bytes != nullptr) WriteData(kLevel, GetParam().bytes);
    auto board = Enter();
    Update(*board, 10);
    EXPECT_TRUE(board->mObjects.empty());
    EXPECT_TRUE(board->mNextLevelPath.empty());
    EXPECT_EQ(CountLines(captured, std::string("Minigame level file missing or unreadable: ") + kLevel), 1);
    EXPECT_EQ(profile.GetActiveLevel(), kLevel);
}

INSTANTIATE_TEST_SUITE_P(
    , MinigameBoardBadFile,
    ::testing::Values(BadFileCase{"Missing", nullptr},
                      BadFileCase{"CutShort", R"(<level level_type="mirrors_minigame" background="data/lev)"},
                      BadFileCase{"NotXml", "\x01\x02 not a level"}),
    [](const auto& info) { return info.param.name; });

} // namespace minigame_board_test
