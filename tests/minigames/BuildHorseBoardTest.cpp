// The wooden horse's board on a level the test writes: the story task and the help of the first
// entry, the skip button that shows only when the countdown runs out, skip and cheat key that put
// every part in its place, the overlay pass asked for twice, and levels that are missing, cut
// short, picture-less or without a stage.
#include "minigames/BuildHorseBoard.h"

#include "game/UserProfile.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ObjectList.h"
#include "tests/minigames/MinigameTestSupport.h"

#include <gmock/gmock.h>

namespace build_horse_board_test {

using Ember::CBuildHorseBoard;
using testing::ElementsAre;

const char kHorse[] = "data/levels/ep_1/build_horse/build_horse.xml";
const char kEnd[] = "data/levels/ep_1/end_cut_scene/end_cut_scene_01.xml";
const char kImages[] = "images/ep_1/build_horse/";

// Opens protected members of the board to the tests through using-declarations. DrawDimmer is
// replaced by a counter, so a test can see how often the overlay pass is asked for without
// anything being drawn.
class HorseBoard : public CBuildHorseBoard {
public:
    using CBaseBoard::mNextLevelPath;
    using CBaseBoard::mObjects;
    using CBaseBoard::mPendingLevelPath;
    using CBuildHorseBoard::CBuildHorseBoard;
    using CMinigameBoard::mFrame;
    void DrawDimmer(Ember::Graphics& g) override { ++dimmers; }
    int dimmers = 0;
};

// One scene object of the level file. The name is appended to kImages, so an object named
// part_11_contour gets the image images/ep_1/build_horse/part_11_contour.png; the tests look
// objects up by that short name.
std::string Object(const std::string& name, int x, int y, int layer) {
    return "<Object image=\"" + std::string(kImages) + name + ".png\" pos=\"" + std::to_string(x) + " " +
           std::to_string(y) + "\" render_queue=\"" + std::to_string(layer) + "\"/>";
}

class BuildHorseBoardTest : public minigametest::MinigameBoardTest {
protected:
    // Registers a 40 by 40 picture for each of the three looks of both parts, under keys without
    // the .png ending. The closing scene is written too, so that next_level names a level that
    // exists.
    BuildHorseBoardTest() {
        for (const char* part : {"part_11", "part_13"})
            for (const char* look : {"_contour", "_to_take", "_on_right_place"})
                hudHost.images[kImages + std::string(part) + look] = scenetest::SolidImage(40, 40);
        WriteData(kEnd, R"(<level level_type="cut_scene"/>)");
    }
    // The cache of object lists outlives the test; the demo's own level is read afresh after it.
    ~BuildHorseBoardTest() override { Ember::ObjectListCache().erase(kHorse); }
    // Two stages of one part each.
    void WriteHorse(const std::string& contours =
                        R"(<contours><a x="part_11_contour 6"/><b x="part_13_contour"/></contours>)") {
        // The board reads its scene through the cache of object lists, which outlives a board.
        Ember::ObjectListCache().erase(kHorse);
        // Only the outlines (layer 2) and the loose parts (layer 10) are in the file. The
        // _on_right_place objects are left out on purpose: finding one later proves that the board
        // created it.
        WriteData(kHorse, std::string(R"(<level level_type="build_horse" background=")") + kHorse +
                              "\" next_level=\"" + kEnd + "\">" + Object("part_11_contour", 100, 100, 2) +
                              Object("part_13_contour", 200, 100, 2) +
                              Object("part_11_to_take", 100, 500, 10) +
                              Object("part_13_to_take", 200, 500, 10) + contours + "</level>");
    }
    std::unique_ptr<HorseBoard> EnterHorse() { return EnterBoard<HorseBoard>(kHorse); }
    // True only if both placed parts exist and the stages agree that nothing is left to do, so a
    // board that merely sets its solved state does not pass.
    static bool AllPlaced(const HorseBoard& board) {
        return board.FindObject("part_11_on_right_place") != nullptr &&
               board.FindObject("part_13_on_right_place") != nullptr && board.GetStages().IsSolved();
    }
};

TEST_F(BuildHorseBoardTest, EnteringCompletesTheActiveTaskAndTheFirstEntryOpensTheHelp) {
    WriteHorse();
    // The task has to be active before the board is entered, since entering is what completes it.
    profile.AddTask(CBuildHorseBoard::kStoryTask, -1);
    {
        auto board = EnterHorse();
        EXPECT_THAT(profile.GetTasksCompleted(), ElementsAre(3703));
        EXPECT_EQ(profile.GetFlag("buildhorse_help_was_shown_ep1"), "yes");
        EXPECT_EQ(profile.GetActiveLevel(), kHorse);
        EXPECT_THAT(board->GetStages().GetStage(), ElementsAre("part_11_contour"));
        Update(*board, 52);
        EXPECT_EQ(Count("make help dialog 510"), 1);
        CloseDialog(1);
        // The board is destroyed at the end of this block, so it leaves the manager first.
        manager.RemoveWidget(board.get());
    }
    // The second entry uses the same profile, where the help flag is already "yes": even after 100
    // updates the dialog count stays at 1, and the task is not listed a second time.
    auto again = EnterHorse();
    Update(*again, 100);
    EXPECT_EQ(Count("make help dialog 510"), 1);
    EXPECT_THAT(profile.GetTasksCompleted(), ElementsAre(3703));
}

TEST_F(BuildHorseBoardTest, ACountdownThatStartsAtZeroNeverShowsTheSkipButton) {
    WriteHorse();
    for (float skipTime : {0.0f, -1.0f}) {
        // Set before the board is entered, so that the countdown starts from this value.
        Ember::gCurrentSkipTime = skipTime;
        auto board = EnterHorse();
        board->mFrame.mShowHelp = false;
        Update(*board, 300);
        EXPECT_FALSE(board->GetSkipButton()->IsVisible()) << skipTime;
        manager.RemoveWidget(board.get());
    }
    // A countdown that starts just above zero is the counterpart: it runs out within two updates
    // and the button appears.
    Ember::gCurrentSkipTime = 0.02f;
    auto board = EnterHorse();
    Update(*board, 2);
    EXPECT_TRUE(board->GetSkipButton()->IsVisible());
}

TEST_F(BuildHorseBoardTest, SkippingPlacesEveryPartAndTheBoardLeavesAfterTheWait) {
    WriteHorse();
    auto board = EnterHorse();
    board->mFrame.mShowHelp = false;
    board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    EXPECT_TRUE(AllPlaced(*board));
    // The 6 comes from the stage entry "part_11_contour 6", not from the outline's own layer 2 or
    // the loose part's layer 10.
    EXPECT_EQ(board->FindObject("part_11_on_right_place")->GetRenderQueue(), 6);
    // The loose part is not removed at once; it is still in the scene, fading out, while the
    // placed one already stands.
    EXPECT_TRUE(board->FindObject("part_11_to_take")->fadingOut);
    // Enough updates to get past the wait after solving; only then is the level reported as solved
    // and the next one pending.
    Update(*board, 152);
    EXPECT_THAT(solvedStory.solved, ElementsAre(kHorse));
    EXPECT_EQ(board->mPendingLevelPath, kEnd);
}

TEST_F(BuildHorseBoardTest, F1FinishesTheHorseOnlyInTheCheatMode) {
    WriteHorse();
    auto board = EnterHorse();
    minigametest::ExpectF1FinishesOnlyInTheCheatMode(*board);
    EXPECT_TRUE(AllPlaced(*board));
}

TEST_F(BuildHorseBoardTest, WithoutAStageSkipAndCheatStillFinish) {
    // Three ways to have no usable stage: no contours element, an empty one, and a stage whose
    // entry names no outline.
    for (const char* contours : {"", "<contours/>", "<contours><a/></contours>"}) {
        WriteHorse(contours);
        // Each level is entered twice, since a board solved by skipping could not show what the
        // cheat key does.
        for (bool cheat : {false, true}) {
            auto board = EnterHorse();
            if (cheat)
                minigametest::ExpectF1FinishesOnlyInTheCheatMode(*board);
            else
                board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
            EXPECT_TRUE(board->GetFrame().mSolved) << contours;
            manager.RemoveWidget(board.get());
        }
    }
}

TEST_F(BuildHorseBoardTest, TheOverlayPassIsDrawnTwiceInEveryFrame) {
    WriteHorse();
    auto board = EnterHorse();
    Update(*board, 1);
    Ember::Graphics g;
    manager.DrawScreen(g);
    // A single DrawScreen call has to reach DrawDimmer twice.
    EXPECT_EQ(board->dimmers, 2);
}

TEST_F(BuildHorseBoardTest, RightAndMiddlePressesDoNothing) {
    WriteHorse();
    auto board = EnterHorse();
    // The sign and size of the click count tell the buttons apart: -1 stands for a right press and
    // 3 for a middle one, while 1 and 2 are left presses.
    for (int clicks : {-1, 3})
        board->MouseDown(220, 520, clicks);
    EXPECT_EQ(Count("sound sounds/game_sounds/game_click"), 0);
    for (int clicks : {1, 2})
        board->MouseDown(220, 520, clicks);
    // The count runs over the whole test, so 2 means one sound for each left press and still none
    // from the earlier ones.
    EXPECT_EQ(Count("sound sounds/game_sounds/game_click"), 2);
}

// The parameter is the text of the level file; nullptr means that no file is written.
class BuildHorseBadFile : public BuildHorseBoardTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BuildHorseBadFile, OpensWithWhatWasReadAndLogsOnce) {
    testsupport::LogCapture captured;
    // WriteHorse is not called here, so the cached list has to be dropped by hand, or an earlier
    // level could be served instead of the bad one.
    Ember::ObjectListCache().erase(kHorse);
    if (GetParam() != nullptr) WriteData(kHorse, GetParam());
    auto board = EnterHorse();
    Update(*board, 10);
    EXPECT_TRUE(board->mObjects.empty());
    EXPECT_TRUE(board->GetStages().GetStage().empty());
    EXPECT_TRUE(board->mNextLevelPath.empty());
    // Exactly one complaint, even though the board has also been updated ten times since it was
    // entered.
    EXPECT_EQ(LevelComplaints(captured, kHorse), 1);
    EXPECT_EQ(profile.GetActiveLevel(), kHorse);
    board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    EXPECT_TRUE(board->GetFrame().mSolved);
}

// The second text breaks off inside an attribute value, so it is not well-formed XML. The empty
// first argument leaves the test names without a prefix.
INSTANTIATE_TEST_SUITE_P(, BuildHorseBadFile,
                         ::testing::Values(nullptr,
                                           R"(<level level_type="build_horse"><contours><a x="part)"));

TEST_F(BuildHorseBoardTest, APictureLessLevelStillBuildsItsStages) {
    // Has to come before the board is entered, because the fixture's constructor has already
    // registered the pictures. The stages are still built, as they come from the names in the
    // level file.
    hudHost.images.clear();
    WriteHorse();
    auto board = EnterHorse();
    Update(*board, 10);
    EXPECT_THAT(board->GetStages().GetStage(), ElementsAre("part_11_contour"));
    board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    EXPECT_TRUE(board->GetFrame().mSolved);
}

} // namespace build_horse_board_test
