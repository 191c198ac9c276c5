// The flute's board on a level the test writes: the story state of the first entry, the help that
// sends the melody back to its start, the how-to-play button that keeps the progress, the note
// buttons, the menu button that is no note, a note outside the four colours, and levels that are
// missing, cut short or hold no melody.
#include "minigames/FluteMiniGameBoard.h"

#include "framework/ButtonWidget.h"
#include "game/GameGlobals.h"
#include "game/UserProfile.h"
#include "kit/KInputEvent.h"
#include "scene/board/ObjectList.h"
#include "tests/minigames/MinigameTestSupport.h"

#include <gmock/gmock.h>

namespace flute_mini_game_board_test {

using Ember::CFluteMiniGameBoard;
using testing::ElementsAre;

const char kFlute[] = "data/levels/ep_2/flute_mini_game/flute_mini_game.xml";
const char kCave[] = "data/levels/ep_2/cyclops_cave/cyclops_cave.xml";

// Adds no behaviour: the using-declarations only make inherited members public, and the inherited
// constructors let EnterBoard build it like the real board.
class FluteBoard : public CFluteMiniGameBoard {
public:
    using CBaseBoard::mObjects;
    using CBaseBoard::mPendingLevelPath;
    using CFluteMiniGameBoard::CFluteMiniGameBoard;
    using CMinigameBoard::mFrame;
};

class FluteBoardTest : public minigametest::MinigameBoardTest {
protected:
    // Every level written by WriteFlute names the cave as its next level, so a readable walking
    // level has to stand there before a board is entered.
    FluteBoardTest() { WriteData(kCave, R"(<level level_type="walking"/>)"); }
    // The default holds two melodies, so playing blue and red right does not yet solve the board.
    void WriteFlute(const std::string& notes =
                        R"(<notes><m time_between_notes="0.1"><n name="blue"/><n name="red"/></m>)"
                        R"(<m><n name="violet"/></m></notes>)") {
        WriteData(kFlute, std::string(R"(<level level_type="flute_mini_game" next_level=")") + kCave +
                              R"(">)" + notes + "</level>");
    }
    std::unique_ptr<FluteBoard> EnterFlute() { return EnterBoard<FluteBoard>(kFlute); }
    // Updates until the player's turn, with the help closed as soon as it opens.
    void ToPlayersTurn(FluteBoard& board) {
        // The bound of 1000 updates ends the loop even if phase 2 never comes, so a broken board
        // fails at the test's next expectation instead of hanging.
        for (int i = 0; i < 1000 && board.GetSequencer().GetPhase() != 2; ++i) {
            Update(board, 1);
            CloseDialog(1);
        }
    }
};

TEST_F(FluteBoardTest, TheFirstEntryPutsTheCyclopsToSleepAndTheHelpRestartsTheMelody) {
    WriteFlute();
    auto board = EnterFlute();
    EXPECT_EQ(profile.GetFlag("cyclops_cave_lock_enabled"), "yes");
    EXPECT_EQ(profile.GetFlag("need_cyclop_snoring_ep2"), "yes");
    EXPECT_EQ(profile.GetEnabledZones().size(), 3u);
    EXPECT_EQ(profile.GetDisabledZones().size(), 2u);
    // By the 51st update the help has been asked for once. Phase 1 with both notes still queued
    // shows the melody waiting at its beginning.
    Update(*board, 51);
    EXPECT_EQ(Count("make help dialog 1200"), 1);
    EXPECT_EQ(board->GetSequencer().GetPhase(), 1);
    EXPECT_THAT(board->GetSequencer().GetNoteQueue(), ElementsAre("blue", "red"));
    // The note buttons are off while the melody is shown.
    EXPECT_TRUE(board->GetNoteButton(0)->IsDisabled());
    CloseDialog(1);
    manager.RemoveWidget(board.get());
    // Clearing the flag makes a second write visible: if a later entry set the story state again,
    // the value would be "yes" at the end. The profile outlives the first board, which is how the
    // second one knows that the help was shown.
    profile.SetFlag("need_cyclop_snoring_ep2", "");
    auto again = EnterFlute();
    Update(*again, 100);
    EXPECT_EQ(Count("make help dialog 1200"), 1);
    EXPECT_EQ(profile.GetFlag("need_cyclop_snoring_ep2"), "");
}

TEST_F(FluteBoardTest, NotesPlayTheirSoundsAndTheMenuButtonIsNoWrongNote) {
    WriteFlute();
    auto board = EnterFlute();
    ToPlayersTurn(*board);
    EXPECT_FALSE(board->GetNoteButton(0)->IsDisabled());
    // Button 3 is blue, the first note due. Its sound counts two: once when the melody showed
    // blue, once for this press.
    board->ButtonDepress(3);
    EXPECT_EQ(Count("sound sounds/ep_2/flute_mini_game/flute_mini_game_2"), 2);
    board->ButtonDepress(Ember::CBaseBoard::kMenuButtonId);
    EXPECT_EQ(board->GetSequencer().GetPhase(), 2);
    EXPECT_EQ(Count("sound sounds/ep_2/flute_mini_game/flute_mini_game_5"), 0);
    // How to play keeps the progress.
    board->ButtonDepress(Ember::CMinigameBoard::kHowToPlayButtonId);
    EXPECT_THAT(board->GetSequencer().GetNoteQueue(), ElementsAre("red"));
    CloseDialog(1);
    CloseDialog(8);
    // Blue was already played right, so red is due and button 6, green, is wrong. That plays the
    // wrong-note sound, returns to phase 1 and switches the note buttons off again.
    board->ButtonDepress(6);
    EXPECT_EQ(Count("sound sounds/ep_2/flute_mini_game/flute_mini_game_5"), 1);
    EXPECT_EQ(board->GetSequencer().GetPhase(), 1);
    EXPECT_TRUE(board->GetNoteButton(0)->IsDisabled());
}

TEST_F(FluteBoardTest, ANoteOutsideTheFourColoursShowsWithoutASound) {
    WriteFlute(R"(<notes><m time_between_notes="0.1"><n name="violet"/></m></notes>)");
    // The shown note becomes an object on the board, and the test looks for it in mObjects, so its
    // animation has to exist.
    WriteAnimation(CFluteMiniGameBoard::kNoteAnimation, 500);
    auto board = EnterFlute();
    // With the help off nothing restarts the melody. The note is due after one second of delay
    // plus 0.1 s, roughly 110 steps of 0.01 s, so 120 updates reach it.
    board->mFrame.mShowHelp = false;
    Update(*board, 120);
    EXPECT_EQ(board->mObjects.size(), 1u);
    EXPECT_EQ(board->mObjects.front()->GetName(), "note_violet");
    EXPECT_EQ(Count("sound "), 0);
    EXPECT_EQ(CFluteMiniGameBoard::NoteSound("violet"), "");
    EXPECT_EQ(CFluteMiniGameBoard::NoteSound("green"), "sounds/ep_2/flute_mini_game/flute_mini_game_1");
}

TEST_F(FluteBoardTest, PlayingEveryMelodyBackSolvesAndLeaves) {
    // The second melody has no notes and completes without a press, so the single yellow, button
    // 5, is all the player has to play.
    WriteFlute(R"(<notes><m time_between_notes="0.1"><n name="yellow"/></m><m/></notes>)");
    auto board = EnterFlute();
    ToPlayersTurn(*board);
    board->ButtonDepress(5);
    ToPlayersTurn(*board);
    // Solving and leaving are separate steps: the extra updates give the solved board time to set
    // its pending level.
    Update(*board, 160);
    EXPECT_THAT(solvedStory.solved, ElementsAre(kFlute));
    EXPECT_EQ(board->mPendingLevelPath, kCave);
}

TEST_F(FluteBoardTest, SkipAndTheCheatKeySolveInAnyPhase) {
    WriteFlute();
    {
        auto board = EnterFlute();
        // No update has run yet, so skip has to work while the first melody is still waiting to be
        // shown.
        board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
        EXPECT_TRUE(board->mFrame.mSolved);
        manager.RemoveWidget(board.get());
    }
    auto board = EnterFlute();
    board->KeyDown(K_VK_F1);
    EXPECT_FALSE(board->mFrame.mSolved);
    Ember::gCheatMode = true;
    board->KeyDown(K_VK_F1);
    // The cheat switch is a global, so it is put back before other tests run.
    Ember::gCheatMode = false;
    EXPECT_TRUE(board->mFrame.mSolved);
}

class FluteBoardBadFile : public FluteBoardTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FluteBoardBadFile, OpensWithWhatWasReadLogsOnceAndWithoutMelodiesIsSolved) {
    testsupport::LogCapture captured;
    // A null parameter writes no file at all. The other one breaks off inside a note's name, so no
    // melody can be taken from it.
    if (GetParam() != nullptr) WriteData(kFlute, GetParam());
    auto board = EnterFlute();
    Update(*board, 10);
    EXPECT_TRUE(board->GetSequencer().IsEmpty());
    EXPECT_TRUE(board->mFrame.mSolved);
    // The count is taken after ten updates, so a complaint repeated on each update would fail
    // here.
    EXPECT_EQ(LevelComplaints(captured, kFlute), 1);
}

INSTANTIATE_TEST_SUITE_P(, FluteBoardBadFile,
                         ::testing::Values(nullptr,
                                           R"(<level level_type="flute_mini_game"><notes><m><n name="bl)"));

} // namespace flute_mini_game_board_test
