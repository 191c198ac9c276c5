// The fishing board on a level the test writes: the story state and the help of the first entry,
// the catch count brought from the profile, the reel sound from entry to leaving and its volume on
// its own channel, the skip button at the top, skip and cheat key in any phase, and levels that are
// missing, cut short, picture-less or without rod and float.
#include "minigames/FishingBoard.h"

#include "game/GameUtil.h"
#include "game/UserProfile.h"
#include "scene/board/ObjectList.h"
#include "tests/minigames/MinigameTestSupport.h"

#include <gmock/gmock.h>

namespace fishing_board_test {

using Ember::CFishingBoard;
using testing::ElementsAre;

// Drives a real fishing board through the widget manager and checks what it leaves in the profile,
// the host's log, the solved story and its own fields. The fixture writes a scene and a next
// level, each test writes or withholds the level file, and entering the board reads them. Since
// state outlives a board in the profile and in the shared object list cache, the tests can enter
// twice, and the fixture clears its cache entry at both ends. Most tests clear the help flag right
// after entry so that updates reach the fishing itself.
const char kScene[] = "data/levels/ep_2/fishing_mini_game/fishing_mini_game_background.xml";
const char kRiverside[] = "data/levels/ep_2/riverside/riverside.xml";
const char kImages[] = "images/ep_2/fishing_mini_game/";

// Public using-declarations widen access to the inherited fields, so tests can set the help flag
// and read the level paths directly on the board under test.
class FishingBoard : public CFishingBoard {
public:
    using CBaseBoard::mNextLevelPath;
    using CBaseBoard::mObjects;
    using CBaseBoard::mPendingLevelPath;
    using CFishingBoard::CFishingBoard;
    using CMinigameBoard::mFrame;
};

class FishingBoardTest : public minigametest::MinigameBoardTest {
protected:
    FishingBoardTest() {
        // The keys carry no extension, although the scene's objects name the same pictures with
        // .png.
        for (const char* name : {"fishing_rod", "float", "raw_fish_1_ep2"})
            hudHost.images[kImages + std::string(name)] = scenetest::SolidImage(40, 60);
        WriteData(kRiverside, R"(<level level_type="walking"/>)");
        // A list already read under this path would be served from the cache instead of the file
        // written below.
        Ember::ObjectListCache().erase(kScene);
        auto object = [](const std::string& name, int x, int y) {
            return "<Object image=\"" + std::string(kImages) + name + ".png\" pos=\"" + std::to_string(x) +
                   " " + std::to_string(y) + "\"/>";
        };
        WriteData(kScene, "<objects>" + object("fishing_rod", 516, 250) + object("float", 810, 258) +
                              object("raw_fish_1_ep2", 60, 640) + "</objects>");
    }
    // Keeps a later test that uses the same path from getting this fixture's objects.
    ~FishingBoardTest() override { Ember::ObjectListCache().erase(kScene); }
    // Not called by the constructor, so a test can leave the level missing or write a broken one
    // in its place.
    void WriteFishing() {
        WriteData(kLevel, std::string(R"(<level level_type="fishing_minigame" background=")") + kScene +
                              "\" next_level=\"" + kRiverside + "\"/>");
    }
    // The caller owns the board, so a test that enters another one first takes the old one off the
    // manager, before it is destroyed.
    std::unique_ptr<FishingBoard> EnterFishing() { return EnterBoard<FishingBoard>(kLevel); }
};

TEST_F(FishingBoardTest, TheFirstEntryLaysTheFishOnTheRiversideAndOpensTheHelp) {
    WriteFishing();
    // A task held beforehand shows that entry keeps it and puts the new ones ahead of it.
    profile.AddTask(3719, -1);
    {
        auto board = EnterFishing();
        EXPECT_EQ(profile.GetFlag("raw_fish_ep2_enabled"), "yes");
        EXPECT_EQ(profile.GetOnGroundItems().size(), 3u);
        EXPECT_THAT(profile.GetTasksCompleted(), ElementsAre(3720));
        EXPECT_THAT(profile.GetTasks(), ElementsAre(3721, 3722, 3719));
        EXPECT_EQ(Count("sound sounds/ep_2/fishing_minigame/fishing_minigame_1 looped 1"), 1);
        Update(*board, 52);
        EXPECT_EQ(Count("make help dialog 1210"), 1);
        CloseDialog(1);
        manager.RemoveWidget(board.get());
    }
    EXPECT_EQ(Count("stop channel"), 1);
    auto again = EnterFishing();
    // Nearly twice the 52 updates that sufficed for the help the first time, so a second opening
    // would show in the count.
    Update(*again, 100);
    EXPECT_EQ(Count("make help dialog 1210"), 1);
    EXPECT_EQ(profile.GetOnGroundItems().size(), 3u);
    EXPECT_THAT(profile.GetTasks(), ElementsAre(3721, 3722, 3719));
}

TEST_F(FishingBoardTest, TheReelsVolumeIsSetOnItsOwnChannel) {
    WriteFishing();
    auto board = EnterFishing();
    board->mFrame.mShowHelp = false;
    int reel = -1;
    for (const auto& [channel, path] : hudHost.channelSounds)
        if (path == CFishingBoard::kReelSound) reel = channel;
    ASSERT_NE(reel, -1);
    // Drops the lines logged during entry, leaving one volume line for each of the three updates.
    log.clear();
    Update(*board, 3);
    std::vector<std::string> volumes;
    for (const std::string& line : log)
        if (line.rfind("volume ", 0) == 0) volumes.push_back(line);
    const std::string quiet = "volume channel " + std::to_string(reel) + " 1";
    EXPECT_THAT(volumes, ElementsAre(quiet, quiet, quiet));
}

TEST_F(FishingBoardTest, TheCatchCountComesFromTheProfile) {
    WriteFishing();
    for (const char* count : {"", "2", "3"}) {
        profile.SetFlag("fishes_ep2_catching", count);
        auto board = EnterFishing();
        EXPECT_EQ(board->GetLine().GetFishCaught(), Ember::TextToInt(count)) << count;
        manager.RemoveWidget(board.get());
    }
}

TEST_F(FishingBoardTest, TheSkipButtonStandsAtTheTopAndFinishesInAnyPhase) {
    WriteFishing();
    // A short skip time lets the button appear within the three updates below.
    Ember::gCurrentSkipTime = 0.02f;
    auto board = EnterFishing();
    board->mFrame.mShowHelp = false;
    Update(*board, 3);
    EXPECT_TRUE(board->GetSkipButton()->IsVisible());
    EXPECT_EQ(board->GetSkipButton()->Y(), 10);
    EXPECT_EQ(board->GetSkipButton()->X(), 447);
    board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    EXPECT_EQ(board->GetLine().GetPhase(), Ember::FishingLine::kWaiting);
    Update(*board, 152);
    EXPECT_THAT(solvedStory.solved, ElementsAre(kLevel));
    EXPECT_EQ(board->mPendingLevelPath, kRiverside);
    manager.RemoveWidget(board.get());
    auto cheat = EnterFishing();
    minigametest::ExpectF1FinishesOnlyInTheCheatMode(*cheat);
}

TEST_F(FishingBoardTest, APressBeforeTheBiteCostsNothing) {
    WriteFishing();
    auto board = EnterFishing();
    board->mFrame.mShowHelp = false;
    for (int i = 0; i < 5; ++i)
        board->MouseDown(500, 400, 1);
    Update(*board, 10);
    // A bite takes at least 3 s, or 300 updates at 100 a second, so none can have begun after 10.
    EXPECT_EQ(board->GetLine().GetPhase(), Ember::FishingLine::kWaiting);
    EXPECT_EQ(board->GetLine().GetPressCount(), 0);
}

class FishingBadFile : public FishingBoardTest, public ::testing::WithParamInterface<const char*> {};

// A null parameter leaves the level file unwritten; otherwise the parameter is its whole text.
TEST_P(FishingBadFile, OpensWithWhatWasReadAndLogsOnce) {
    testsupport::LogCapture captured;
    if (GetParam() != nullptr) WriteData(kLevel, GetParam());
    auto board = EnterFishing();
    board->mFrame.mShowHelp = false;
    // Without rod and float the bites still come and go.
    for (int i = 0; i < 1200; ++i) {
        if (i % 50 == 0) board->MouseDown(500, 400, 1);
        board->Update();
    }
    Ember::Graphics g;
    manager.DrawScreen(g);
    // The scene file does exist, but without a readable level nothing leads the board to it.
    EXPECT_TRUE(board->mObjects.empty());
    EXPECT_TRUE(board->mNextLevelPath.empty());
    EXPECT_EQ(LevelComplaints(captured, kLevel), 1);
    EXPECT_EQ(profile.GetActiveLevel(), kLevel);
}

INSTANTIATE_TEST_SUITE_P(, FishingBadFile,
                         ::testing::Values(nullptr, R"(<level level_type="fishing_minigame" backg)"));

TEST_F(FishingBoardTest, APictureLessLevelStillPlays) {
    // Must come before entry, as it takes away the pictures the constructor registered.
    hudHost.images.clear();
    WriteFishing();
    auto board = EnterFishing();
    board->mFrame.mShowHelp = false;
    Update(*board, 300);
    Ember::Graphics g;
    manager.DrawScreen(g);
    board->ButtonDepress(Ember::CMinigameBoard::kSkipButtonId);
    // The press itself marks the frame solved; no update runs in between.
    EXPECT_TRUE(board->GetFrame().mSolved);
}

} // namespace fishing_board_test
