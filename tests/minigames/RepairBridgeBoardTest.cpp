// The bridge's board on a level the test writes: the story state and the help of the first entry,
// skip and cheat key that finish in any section, the scenery tied to the panning background, and
// levels that are missing, cut short, picture-less or without groups.
#include "minigames/RepairBridgeBoard.h"

#include "game/UserProfile.h"
#include "scene/board/DrawableObject.h"
#include "scene/board/ObjectList.h"
#include "tests/minigames/MinigameTestSupport.h"

#include <gmock/gmock.h>

namespace repair_bridge_board_test {

using Ember::CRepairBridgeBoard;
using testing::ElementsAre;

// These paths are shared by the fixture and the tests: the scene path is also the key under which
// the object list is cached, and the image prefix is joined with a bare picture name.
const char kScene[] = "data/levels/ep_2/repair_bridge/repair_bridge_background.xml";
const char kNext[] = "data/levels/ep_2/suspension_bridge/suspension_bridge.xml";
const char kImages[] = "images/ep_2/repair_bridge/";

// Reopens inherited members as public so the tests can read the loaded objects and level paths and
// change the frame state directly.
class BridgeBoard : public CRepairBridgeBoard {
public:
    using CBaseBoard::mNextLevelPath;
    using CBaseBoard::mObjects;
    using CBaseBoard::mPendingLevelPath;
    using CMinigameBoard::mFrame;
    using CRepairBridgeBoard::CRepairBridgeBoard;
};

// Each test gets a small scene of three objects from the constructor, then normally calls
// WriteBridge for the level file and EnterBridge to open it. The constructor does not write the
// level, so a test can also enter without one.
class RepairBridgeBoardTest : public minigametest::MinigameBoardTest {
protected:
    RepairBridgeBoardTest() {
        // At 3072 pixels the background is three 1024-pixel screens wide, which leaves it room to
        // pan.
        hudHost.images[kImages + std::string("reapir_bridge_back")] = scenetest::SolidImage(3072, 768);
        hudHost.images[kImages + std::string("water_01")] = scenetest::SolidImage(1024, 90);
        hudHost.images[kImages + std::string("plank_a")] = scenetest::SolidImage(140, 60);
        WriteData(kNext, R"(<level level_type="walking"/>)");
        // Object lists are cached by path, so an entry left from an earlier scene at this path
        // must go before the new file is written.
        Ember::ObjectListCache().erase(kScene);
        // The picture map uses names without an extension, while the scene XML adds ".png". For
        // example, plank_a at 100, 500 gets pos="100 500".
        auto object = [](const std::string& name, int x, int y) {
            return "<Object image=\"" + std::string(kImages) + name + ".png\" pos=\"" + std::to_string(x) +
                   " " + std::to_string(y) + "\"/>";
        };
        WriteData(kScene, "<objects>" + object("reapir_bridge_back", 0, 0) + object("water_01", 200, 300) +
                              object("plank_a", 100, 500) + "</objects>");
    }
    // Drops the test's scene again so that later tests in the same process do not get it from the
    // cache.
    ~RepairBridgeBoardTest() override { Ember::ObjectListCache().erase(kScene); }
    // The groups text goes into the level unchanged. The default is one group with one piece,
    // named after the plank_a picture; an empty string gives a level with no groups.
    void WriteBridge(const std::string& groups =
                         R"(<details_group_1><d name="plank_a" collisions="1 1"/></details_group_1>)") {
        WriteData(kLevel, std::string(R"(<level level_type="repair_bridge" background=")") + kScene +
                              "\" next_level=\"" + kNext + "\">" + groups + "</level>");
    }
    std::unique_ptr<BridgeBoard> EnterBridge() { return EnterBoard<BridgeBoard>(kLevel); }
};

TEST_F(RepairBridgeBoardTest, TheFirstEntryWritesTheStoryStateAndOpensTheHelpAndLaterOnesDoNot) {
    WriteBridge();
    {
        auto board = EnterBridge();
        EXPECT_EQ(profile.GetFlag("bridge_enabled"), "yes");
        EXPECT_EQ(profile.GetFlag("repair_bridge_help_was_shown_ep2"), "yes");
        EXPECT_THAT(profile.GetTasksCompleted(), ElementsAre(3716));
        EXPECT_EQ(profile.GetDisabledZones().size(), 1u);
        EXPECT_EQ(profile.GetActiveLevel(), kLevel);
        EXPECT_EQ(board->GetSections().GetGroupIndex(), 0);
        Update(*board, 52);
        EXPECT_EQ(Count("make help dialog 1000"), 1);
        CloseDialog(1);
        // The manager must let go of the board before the block ends, because the unique_ptr then
        // destroys it.
        manager.RemoveWidget(board.get());
        // The board leaves the screen with the block, so the host must not hand it out after.
        hudHost.board = nullptr;
    }
    // Enabling the zone that the first entry disabled empties the list, so the last check would
    // catch a second entry that disabled it again.
    profile.EnableZone(kNext, "another_side_text", 0.0f);
    auto again = EnterBridge();
    Update(*again, 100);
    // The count covers both entries, so 1 means that no second help opened, even after 100 updates
    // where 52 were enough before.
    EXPECT_EQ(Count("make help dialog 1000"), 1);
    EXPECT_TRUE(profile.GetDisabledZones().empty());
}

TEST_F(RepairBridgeBoardTest, SkipAndCheatFinishInTheFirstSectionAndTheBoardLeavesAfterTheWait) {
    WriteBridge();
    auto board = EnterBridge();
    // With the help turned off, no dialog stands between solving and leaving.
    board->mFrame.mShowHelp = false;
    board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    EXPECT_TRUE(board->GetFrame().mSolved);
    EXPECT_EQ(board->GetSections().GetGroupIndex(), 0);
    Update(*board, 152);
    EXPECT_THAT(solvedStory.solved, ElementsAre(kLevel));
    EXPECT_EQ(board->mPendingLevelPath, kNext);
    manager.RemoveWidget(board.get());
    auto cheat = EnterBridge();
    minigametest::ExpectF1FinishesOnlyInTheCheatMode(*cheat);
}

TEST_F(RepairBridgeBoardTest, TheWaterStaysWithTheBackgroundWhileTheFirstSectionShows) {
    WriteBridge();
    auto board = EnterBridge();
    board->mFrame.mShowHelp = false;
    Ember::CDrawableObject* water = board->FindObject("water_01");
    const float x = water->GetTopLeft().x;
    Update(*board, 50);
    EXPECT_EQ(water->GetTopLeft().x, x);
    EXPECT_EQ(board->FindObject("reapir_bridge_back")->GetTopLeft().x, 0.0f);
}

TEST_F(RepairBridgeBoardTest, ALevelWithoutGroupsIsSolvedAtOnceAndLeaves) {
    WriteBridge("");
    auto board = EnterBridge();
    board->mFrame.mShowHelp = false;
    EXPECT_TRUE(board->GetFrame().mSolved);
    // This is the centre of plank_a: 100 + 140 / 2 = 170 and 500 + 60 / 2 = 530. The click must do
    // no harm when there is no current group.
    board->MouseDown(170, 530, 1);
    Update(*board, 152);
    EXPECT_THAT(solvedStory.solved, ElementsAre(kLevel));
}

class RepairBridgeBadFile : public RepairBridgeBoardTest,
                            public ::testing::WithParamInterface<const char*> {};

// A null parameter leaves the level file unwritten; the other text breaks off inside an attribute.
// The capture starts before entry so that it sees the complaint, and the updates show that it is
// not repeated.
TEST_P(RepairBridgeBadFile, OpensWithWhatWasReadAndLogsOnce) {
    testsupport::LogCapture captured;
    if (GetParam() != nullptr) WriteData(kLevel, GetParam());
    auto board = EnterBridge();
    Update(*board, 10);
    EXPECT_TRUE(board->mObjects.empty());
    EXPECT_TRUE(board->GetSections().GetGroups().empty());
    EXPECT_TRUE(board->mNextLevelPath.empty());
    EXPECT_EQ(LevelComplaints(captured, kLevel), 1);
    EXPECT_EQ(profile.GetActiveLevel(), kLevel);
}

INSTANTIATE_TEST_SUITE_P(
    , RepairBridgeBadFile,
    ::testing::Values(nullptr, R"(<level level_type="repair_bridge"><details_group_1><d name="pl)"));

TEST_F(RepairBridgeBoardTest, APictureLessLevelStillReadsItsPieces) {
    // The constructor has already registered the pictures, so they are removed before entry. The
    // scene and level files stay, which separates reading the pieces from finding their images.
    hudHost.images.clear();
    WriteBridge();
    auto board = EnterBridge();
    Update(*board, 10);
    ASSERT_EQ(board->GetSections().GetGroups().size(), 1u);
    EXPECT_EQ(board->GetSections().GetGroups()[0].size(), 1u);
    board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    EXPECT_TRUE(board->GetFrame().mSolved);
}

} // namespace repair_bridge_board_test
