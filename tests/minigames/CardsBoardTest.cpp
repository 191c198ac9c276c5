// The card piles' board on a level the test writes: the story state and help of the first entry,
// the countdown brought back from the profile, the restart button (idle once the puzzle is
// solved), the dead end, the skip button that fades the cards and the cheat key that does not, and
// a level without cards.
#include "minigames/CardsBoard.h"

#include "game/GameGlobals.h"
#include "game/UserProfile.h"
#include "kit/KInputEvent.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ObjectList.h"
#include "tests/minigames/MinigameTestSupport.h"

#include <gmock/gmock.h>

namespace cards_board_test {

using Ember::CCardsBoard;
using testing::ElementsAre;

const char kCards[] = "data/levels/ep_1/cards_minigame/cards_minigame.xml";
const char kInside[] = "data/levels/ep_1/agamemnon_ship_inside/agamemnon_ship_inside.xml";

// Brings protected members of the base boards into public view, so that a test can set the frame's
// fields and read the pending level path. It adds no behaviour of its own.
class TableBoard : public CCardsBoard {
public:
    using CBaseBoard::mObjects;
    using CBaseBoard::mPendingLevelPath;
    using CCardsBoard::CCardsBoard;
    using CMinigameBoard::mFrame;
};

std::string CardObject(const std::string& picture, int x, int y, int layer) {
    return "<Object image=\"images/ep_1/cards/" + picture + ".png\" pos=\"" + std::to_string(x) + " " +
           std::to_string(y) + "\" render_queue=\"" + std::to_string(layer) + "\"/>";
}

class CardsBoardTest : public minigametest::MinigameBoardTest {
protected:
    CardsBoardTest() {
        // Both pictures are 40 by 60, a size on which the click points of the later tests depend.
        for (const char* name : {"card_owl", "card_ship"})
            hudHost.images[std::string("images/ep_1/cards/") + name] = scenetest::SolidImage(40, 60);
        WriteData(kInside, R"(<level level_type="walking"/>)");
    }
    // Two owls on two piles and a ship: one pair to take, or with `stuck` two owls on one pile.
    void WriteCards(bool stuck = false, bool noCards = false) {
        // With `stuck` both owls lie at x 120 on layers 2 and 1, so the top cards are an owl and
        // the ship and nothing matches. Otherwise the second owl stands at x 450 and the two owls
        // match. `noCards` wins over `stuck`.
        std::string objects;
        if (!noCards)
            objects = CardObject("card_owl", 120, 80, 2) + CardObject("card_owl", stuck ? 120 : 450, 80, 1) +
                      CardObject("card_ship", 815, 95, 1);
        WriteScene(objects);
    }
    void WriteScene(const std::string& objects) {
        // The board reads its scene through the cache of object lists, which outlives a board.
        Ember::ObjectListCache().erase(kCards);
        // The background attribute names this same file, so one file serves both as the level and
        // as its list of objects.
        WriteData(kCards, std::string(R"(<level level_type="cards_mini_game" background=")") + kCards +
                              R"(" next_level=")" + kInside + R"(">)" + objects + "</level>");
    }
    std::unique_ptr<TableBoard> EnterCards() { return EnterBoard<TableBoard>(kCards); }
};

TEST_F(CardsBoardTest, StoryStateAndHelpOnTheFirstEntryOnly) {
    WriteCards();
    // Given beforehand so that the entry has something to take away: the list must be empty
    // afterwards.
    profile.GetItems().push_back(hudtest::Item("athena_roll"));
    {
        auto board = EnterCards();
        EXPECT_EQ(profile.GetFlag("agamemnon_must_give_ring"), "yes");
        EXPECT_TRUE(profile.GetItems().empty());
        EXPECT_THAT(profile.GetTasksCompleted(), ElementsAre(3704));
        EXPECT_EQ(profile.GetEnabledZones().size(), 1u);
        Update(*board, 52);
        EXPECT_EQ(Count("make help dialog 4300"), 1);
        CloseDialog(1);
        // The block's end destroys this board, so the manager has to drop its pointer first,
        // before the second board is entered.
        manager.RemoveWidget(board.get());
    }
    auto again = EnterCards();
    // Longer than the 52 updates within which the first help opened. The count runs over the whole
    // test, so a 1 here means that the second entry opened none.
    Update(*again, 100);
    EXPECT_EQ(Count("make help dialog 4300"), 1);
    EXPECT_EQ(profile.GetTasksCompleted().size(), 1u);
}

TEST_F(CardsBoardTest, TheRestartButtonStandsAtTheTopAndDealsAgainKeepingTheCountdown) {
    WriteCards();
    auto board = EnterCards();
    Ember::CMyButton* restart = board->GetRestartButton();
    ASSERT_NE(restart, nullptr);
    // A button 110 wide centred on x 512 begins at 457.
    EXPECT_EQ(restart->X(), 512 - 110 / 2);
    EXPECT_EQ(restart->Y(), 0);
    EXPECT_EQ(restart->mLabel, u"text 35");
    // The fraction shows that the saved time is cut and not rounded: 57.9 is stored as 57, not 58.
    board->mFrame.mSkipCountdown = 57.9f;
    board->ButtonDepress(CCardsBoard::kRestartButtonId);
    EXPECT_EQ(profile.GetFlag("ep1_cards_minigame_scip_time"), "57");
    // Dealing again means leaving for the level's own file.
    EXPECT_EQ(board->mPendingLevelPath, kCards);
}

TEST_F(CardsBoardTest, TheCountdownComesBackInWholeSecondsAndAtZeroTheSkipButtonShowsAtOnce) {
    WriteCards();
    profile.SetFlag("ep1_cards_minigame_scip_time", "42");
    {
        auto board = EnterCards();
        EXPECT_EQ(board->mFrame.mSkipCountdown, 42.0f);
        EXPECT_FALSE(board->GetSkipButton()->IsVisible());
        manager.RemoveWidget(board.get());
    }
    profile.SetFlag("ep1_cards_minigame_scip_time", "0");
    auto board = EnterCards();
    EXPECT_TRUE(board->GetSkipButton()->IsVisible());
}

TEST_F(CardsBoardTest, ADeadEndSaysSoAfterASecondAndDealsAgainOnceTheNoteIsClosed) {
    WriteCards(true);
    auto board = EnterCards();
    // Switched off so that the help of a first visit does not open, and the dead-end note is the
    // dialog that CloseDialog closes below.
    board->mFrame.mShowHelp = false;
    Update(*board, 100);
    EXPECT_EQ(Count("make help dialog 4301"), 0);
    // No note after 100 updates and one after 102, which pins the delay to within two updates.
    Update(*board, 2);
    EXPECT_EQ(Count("make help dialog 4301"), 1);
    Update(*board, 50);
    EXPECT_TRUE(board->mPendingLevelPath.empty());
    CloseDialog(1);
    Update(*board, 1);
    EXPECT_EQ(board->mPendingLevelPath, kCards);
    // The deal after a dead end saves the countdown too, just as the button does.
    EXPECT_FALSE(profile.GetFlag("ep1_cards_minigame_scip_time").empty());
}

TEST_F(CardsBoardTest, SkippingFadesEveryCardAndTheCheatKeyFadesNone) {
    WriteCards();
    {
        auto board = EnterCards();
        board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
        EXPECT_TRUE(board->mFrame.mSolved);
        for (const auto& object : board->mObjects)
            EXPECT_TRUE(object->fadingOut) << object->GetName();
        manager.RemoveWidget(board.get());
    }
    auto board = EnterCards();
    // Without cheat mode the key must leave the puzzle unsolved.
    board->KeyDown(K_VK_F1);
    EXPECT_FALSE(board->mFrame.mSolved);
    Ember::gCheatMode = true;
    board->KeyDown(K_VK_F1);
    // The flag is global, so it is put back at once and cannot reach later tests.
    Ember::gCheatMode = false;
    EXPECT_TRUE(board->mFrame.mSolved);
    for (const auto& object : board->mObjects)
        EXPECT_FALSE(object->fadingOut) << object->GetName();
    // The cheat leaves the piles as they were, too: the first still holds its card.
    EXPECT_EQ(board->GetPiles().GetPiles()[0].size(), 1u);
}

TEST_F(CardsBoardTest, ALevelWithoutCardsIsSolvedAndLeaves) {
    WriteCards(false, true);
    auto board = EnterCards();
    board->mFrame.mShowHelp = false;
    EXPECT_TRUE(board->mFrame.mSolved);
    Update(*board, 160);
    // An empty table has no matching pair either, yet it must count as solved and not as a dead
    // end.
    EXPECT_EQ(Count("make help dialog 4301"), 0);
    EXPECT_THAT(solvedStory.solved, ElementsAre(kCards));
    EXPECT_EQ(board->mPendingLevelPath, kInside);
}

TEST_F(CardsBoardTest, OnceTheLastPairIsTakenRestartDoesNothingAndTheStoryHearsOfTheSolve) {
    // No ship here, so taking the one pair empties the table.
    WriteScene(CardObject("card_owl", 120, 80, 1) + CardObject("card_owl", 450, 80, 1));
    auto board = EnterCards();
    board->mFrame.mShowHelp = false;
    // The test's pictures have no hit masks: the cards are taken by their rectangles.
    for (const auto& object : board->mObjects)
        object->boundsHitTest = true;
    // The middle of the first card: 120 + 40 / 2 and 80 + 60 / 2. The second card's is 450 + 20,
    // at the same height.
    board->MouseDown(140, 110, 1);
    board->MouseDown(470, 110, 1);
    ASSERT_TRUE(board->mFrame.mSolved);
    // Long enough to be well past the solve but still before the board leaves, which happens
    // within the 60 updates further down. Both ways to restart are tried in that gap.
    Update(*board, 100);
    board->ButtonDepress(CCardsBoard::kRestartButtonId);
    board->Restart();
    EXPECT_TRUE(board->mPendingLevelPath.empty());
    // A refused restart must not save the countdown either.
    EXPECT_TRUE(profile.GetFlag("ep1_cards_minigame_scip_time").empty());
    Update(*board, 60);
    EXPECT_THAT(solvedStory.solved, ElementsAre(kCards));
    EXPECT_EQ(board->mPendingLevelPath, kInside);
}

class CardsBoardBadFile : public CardsBoardTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CardsBoardBadFile, OpensWithWhatWasReadAndLogsOnce) {
    testsupport::LogCapture captured;
    // A null parameter stands for a level file that was never written; any other is the file's
    // whole text.
    if (GetParam() != nullptr) WriteData(kCards, GetParam());
    auto board = EnterCards();
    Update(*board, 10);
    EXPECT_TRUE(board->mObjects.empty());
    EXPECT_EQ(LevelComplaints(captured, kCards), 1);
    // Even with a bad file the entry is recorded in the profile.
    EXPECT_EQ(profile.GetActiveLevel(), kCards);
}

// The second text breaks off inside an attribute's value, so the XML is never closed.
INSTANTIATE_TEST_SUITE_P(, CardsBoardBadFile,
                         ::testing::Values(nullptr,
                                           R"(<level level_type="cards_mini_game" background="data/l)"));

} // namespace cards_board_test
