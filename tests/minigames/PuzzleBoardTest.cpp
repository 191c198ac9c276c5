// The torn roll's board on a level the test writes: the story state and the help of the first
// entry, the skip button and cheat key that put every piece in place, the last word before
// leaving, and levels that are missing, cut short or name no puzzles file.
#include "minigames/PuzzleBoard.h"

#include "game/GameGlobals.h"
#include "game/UserProfile.h"
#include "kit/KInputEvent.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ObjectList.h"
#include "tests/minigames/MinigameTestSupport.h"

#include <gmock/gmock.h>

namespace puzzle_board_test {

using Ember::CPuzzleBoard;
using testing::ElementsAre;

const char kRoll[] = "data/levels/ep_1/athena_roll_puzzle/athena_roll_puzzle.xml";
const char kPuzzles[] = "data/levels/ep_1/athena_roll_puzzle/puzzles.xml";
const char kYard[] = "data/levels/ep_1/building_yard/building_yard.xml";

// Makes the board's inner state readable for the tests and takes over its constructors, so
// EnterBoard can build this class in its place.
class RollBoard : public CPuzzleBoard {
public:
    using CBaseBoard::mNextLevelPath;
    using CBaseBoard::mObjects;
    using CBaseBoard::mPendingLevelPath;
    using CMinigameBoard::mFrame;
    using CPuzzleBoard::CPuzzleBoard;
};

// Without puzzles the tolerance is left out too, and the board then has no puzzle at all.
std::string Attributes(bool withPuzzles = true) {
    std::string a = std::string("background=\"") + kRoll + "\" next_level=\"" + kYard + "\"";
    if (withPuzzles) a += std::string(" deviation=\"6.5\" puzzles=\"") + kPuzzles + "\"";
    return a;
}

class PuzzleBoardTest : public minigametest::MinigameBoardTest {
protected:
    PuzzleBoardTest() {
        // Each picture is 60 wide, and the places in the puzzles file lie 60 apart, so the
        // finished pieces stand edge to edge.
        for (const char* name : {"fragment_01", "fragment_02", "fragment_05"})
            hudHost.images[std::string("images/ep_1/roll/") + name] = scenetest::SolidImage(60, 80);
        WriteData(kYard, R"(<level level_type="walking"/>)");
        WriteData(kPuzzles, R"(<puzzles><p image="images/ep_1/roll/fragment_01.png" pos="300 200"/>)"
                            R"(<p image="images/ep_1/roll/fragment_02.png" pos="360 200"/>)"
                            R"(<p image="images/ep_1/roll/fragment_05.png" pos="420 200"/></puzzles>)");
    }
    // Call this before EnterRoll. It writes the same path each time, so the cached list has to go
    // first, or a board could open with the scene of an earlier level.
    void WriteRoll(const std::string& attributes = Attributes()) {
        // The board reads its scene through the cache of object lists, which outlives a board.
        Ember::ObjectListCache().erase(kRoll);
        // The pieces start near y 10 while their places are at y 200, so none is in place merely
        // by where the level puts it.
        WriteData(kRoll,
                  R"(<level level_type="puzzle" )" + attributes +
                      R"(><Object image="images/ep_1/roll/fragment_01.png" pos="10 10" render_queue="5"/>)"
                      R"(<Object image="images/ep_1/roll/fragment_02.png" pos="100 10" render_queue="5"/>)"
                      R"(<Object image="images/ep_1/roll/fragment_05.png" pos="200 10" render_queue="5"/>)"
                      R"(</level>)");
    }
    std::unique_ptr<RollBoard> EnterRoll() { return EnterBoard<RollBoard>(kRoll); }
    // The flag and the picture's left edge must agree, so a piece marked as placed but never moved
    // fails. The board must have a puzzle.
    bool AllPlaced(const RollBoard& board) const {
        for (const auto& f : board.GetPuzzle()->GetFragments())
            if (!f->mPlaced || f->mObject->GetTopLeft().x != f->mTargetX) return false;
        return true;
    }
};

TEST_F(PuzzleBoardTest, TheFirstEntryWritesTheStoryStateAndOpensTheHelpAndLaterOnesDoNot) {
    WriteRoll();
    {
        // The first board lives in a block of its own, so the second entry meets only what the
        // profile remembers.
        auto board = EnterRoll();
        EXPECT_EQ(profile.GetFlag("tools_was_enabled"), "yes");
        EXPECT_EQ(profile.GetFlag("puzzle_help_was_shown_ep1"), "yes");
        EXPECT_THAT(profile.GetTasksCompleted(), ElementsAre(3702));
        EXPECT_THAT(profile.GetTasks(), ElementsAre(3703, 3711));
        EXPECT_EQ(profile.GetEnabledZones().size(), 2u);
        EXPECT_EQ(profile.GetDisabledZones().size(), 2u);
        EXPECT_EQ(profile.GetActiveLevel(), kRoll);
        // The help does not open on entry but after a short wait, and 52 steps are enough to pass
        // it.
        Update(*board, 52);
        EXPECT_EQ(Count("make help dialog 501"), 1);
        CloseDialog(1);
        // The board is destroyed at the end of this block, so the manager has to let go of it
        // first.
        manager.RemoveWidget(board.get());
    }
    auto again = EnterRoll();
    Update(*again, 100);
    // The count runs over the whole test, so still 1 after 100 more steps means that the second
    // entry opened no help.
    EXPECT_EQ(Count("make help dialog 501"), 1);
    // Entering again must neither add the tasks twice nor drop them.
    EXPECT_THAT(profile.GetTasks(), ElementsAre(3703, 3711));
    // The tolerance is read as a whole number; the fifth piece lies in its place.
    ASSERT_EQ(again->GetPuzzle()->GetFragments().size(), 3u);
    // The level says 6.5 and the piece gets 6.
    EXPECT_EQ(again->GetPuzzle()->GetFragments()[0]->mDeviation, 6);
    // The level puts this piece at (200, 10), so it is the board that counts it as placed from the
    // start; the other two are still loose.
    EXPECT_TRUE(again->GetPuzzle()->GetFragments()[2]->mPlaced);
    EXPECT_FALSE(again->IsPuzzleSolved());
}

TEST_F(PuzzleBoardTest, SkippingPlacesEveryPieceAndTheLastWordComesBeforeLeaving) {
    WriteRoll();
    auto board = EnterRoll();
    // With the first help off, the only dialog that can open is the last word.
    board->mFrame.mShowHelp = false;
    board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    EXPECT_TRUE(AllPlaced(*board));
    // The last word waits about 1.5 seconds, or 150 steps: nothing at 149, open by 152.
    Update(*board, 149);
    EXPECT_EQ(Count("make help dialog 500"), 0);
    Update(*board, 3);
    EXPECT_EQ(Count("make help dialog 500"), 1);
    // The board leaves only once the last word is closed.
    Update(*board, 100);
    EXPECT_TRUE(solvedStory.solved.empty());
    CloseDialog(1);
    // One step after closing is enough for the board to report itself solved and name the next
    // level.
    Update(*board, 1);
    EXPECT_THAT(solvedStory.solved, ElementsAre(kRoll));
    EXPECT_EQ(board->mPendingLevelPath, kYard);
    // Placed pieces go back into their layer.
    EXPECT_FALSE(board->GetPuzzle()->GetFragments()[0]->mObject->IsDrawnByOwner());
}

TEST_F(PuzzleBoardTest, F1InCheatModePlacesEveryPiece) {
    WriteRoll();
    auto board = EnterRoll();
    // The same key is pressed first without cheat mode, to show that the mode and not the key
    // alone places the pieces.
    board->KeyDown(K_VK_F1);
    EXPECT_FALSE(board->IsPuzzleSolved());
    Ember::gCheatMode = true;
    board->KeyDown(K_VK_F1);
    // Put back at once, since the flag is global and would reach into later tests.
    Ember::gCheatMode = false;
    EXPECT_TRUE(AllPlaced(*board));
}

TEST_F(PuzzleBoardTest, ACountdownThatStartsAtZeroNeverShowsTheSkipButton) {
    for (float skipTime : {0.0f, -1.0f}) {
        // The time is set before the board is entered, as each board starts its countdown from it.
        Ember::gCurrentSkipTime = skipTime;
        WriteRoll();
        auto board = EnterRoll();
        board->mFrame.mShowHelp = false;
        // Three seconds pass, so a countdown that ran on below zero would have had time to show
        // the button.
        Update(*board, 300);
        EXPECT_FALSE(board->GetSkipButton()->IsVisible()) << skipTime;
        manager.RemoveWidget(board.get());
    }
    // The opposite case: 0.02 seconds is two steps, after which the button must be there. It shows
    // that the loop above did not pass merely because the button never appears.
    Ember::gCurrentSkipTime = 0.02f;
    auto board = EnterRoll();
    Update(*board, 2);
    EXPECT_TRUE(board->GetSkipButton()->IsVisible());
}

TEST_F(PuzzleBoardTest, WithoutAPuzzlesFileTheBoardIsSolvedAndLeaves) {
    WriteRoll(Attributes(false));
    auto board = EnterRoll();
    board->mFrame.mShowHelp = false;
    EXPECT_EQ(board->GetPuzzle(), nullptr);
    // With no puzzle there is nothing to pick up or place, so the press, the release and the skip
    // must all cope with a null puzzle.
    board->MouseDown(30, 30, 1);
    board->MouseUp(30, 30);
    board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    // The way out is the usual one: the wait, the last word, then one step after it is closed.
    Update(*board, 152);
    CloseDialog(1);
    Update(*board, 1);
    EXPECT_THAT(solvedStory.solved, ElementsAre(kRoll));
}

// The base fixture is already a test class, so only the parameter interface is added.
class PuzzleBoardBadFile : public PuzzleBoardTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PuzzleBoardBadFile, OpensWithWhatWasReadAndLogsOnce) {
    // Capturing starts before the board is entered, as the complaint comes while the level is
    // read.
    testsupport::LogCapture captured;
    // A null parameter stands for a level that was never written.
    if (GetParam() != nullptr) WriteData(kRoll, GetParam());
    auto board = EnterRoll();
    Update(*board, 10);
    EXPECT_TRUE(board->mObjects.empty());
    EXPECT_EQ(board->GetPuzzle(), nullptr);
    EXPECT_TRUE(board->mNextLevelPath.empty());
    // The ten steps before this show that the complaint is not repeated while the board runs.
    EXPECT_EQ(LevelComplaints(captured, kRoll), 1);
    // Even an unreadable level becomes the active one in the profile.
    EXPECT_EQ(profile.GetActiveLevel(), kRoll);
}

// The second value breaks off inside an attribute, so even the root element is incomplete.
INSTANTIATE_TEST_SUITE_P(, PuzzleBoardBadFile,
                         ::testing::Values(nullptr, R"(<level level_type="puzzle" puzzles="data/lev)"));

TEST_F(PuzzleBoardTest, APictureLessLevelStillBuildsItsPuzzle) {
    // The constructor has already supplied the pictures, so they are removed before the board is
    // entered.
    hudHost.images.clear();
    WriteRoll();
    testsupport::LogCapture captured;
    auto board = EnterRoll();
    Update(*board, 10);
    EXPECT_EQ(board->GetPuzzle()->GetFragments().size(), 3u);
    board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    // The pieces count as placed although none has a picture, so a missing image cannot leave the
    // player stuck.
    EXPECT_TRUE(board->IsPuzzleSolved());
}

} // namespace puzzle_board_test
