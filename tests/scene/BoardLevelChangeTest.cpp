// Level-change requests: accepted once, delayed, pending behind the fader and dialogs, refused,
// redirected, and the level the player goes on at.
#include "scene/board/BaseBoard.h"

#include "game/GameUtil.h"
#include "game/UserProfile.h"
#include "tests/scene/BoardTestSupport.h"

#include <gmock/gmock.h>

using namespace scenetest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace board_level_change_test {

// Both files are written by the fixture, because a request for a level without a readable file is
// refused.
const char* const kNext = "data/levels/ep_1/next/next.xml";
const char* const kOther = "data/levels/ep_1/other/other.xml";

// A close-up that records being asked to close.
class FakeCloseUp : public Ember::WorldCloseUp {
public:
    // The log is held by reference and has to outlive the close-up.
    FakeCloseUp(Log& log, std::string name) : log(log), name(std::move(name)) {}
    std::string GetLevelXml() const override { return "data/levels/closeup.xml"; }
    // Only records the call and its delay; the close-up stays set in the host until the test takes
    // it out.
    void Close(float delay) override { log.push_back("close " + name + " " + Num(delay)); }
    Log& log;
    std::string name;
};

class BoardLevelChangeTest : public BoardTest {
protected:
    // The profile is made the shell's user, so that the tests can read the active level a request
    // records. An empty level element is enough for a target to count as readable.
    BoardLevelChangeTest() : player(nullptr, u"p") {
        shell.user = &player;
        WriteData(kNext, "<level/>");
        WriteData(kOther, "<level/>");
    }
    // player is destroyed before the base fixture, so the shell must not go on pointing at it.
    ~BoardLevelChangeTest() override { shell.user = nullptr; }

    // The manager and the host get plain pointers while the caller owns the board. The loops below
    // therefore take each board out of the manager before it goes out of scope. Clearing the log
    // last leaves only what a test causes itself.
    std::unique_ptr<TestBoard> Board(const std::string& level = "data/levels/ep_1/here/here.xml") {
        auto board = std::make_unique<TestBoard>(log, level);
        board->realLevelChange = true;
        manager.AddWidget(board.get());
        host.board = board.get();
        log.clear();
        return board;
    }
    // Updates the board until the shell is asked to switch (the shell would replace the board
    // there): the number of that update, from 1; 0 when it is not asked within the limit.
    int UpdatesToSwitch(Ember::CBaseBoard& board, int limit) {
        // Runs one update at a time and stops at the first switch, so the log holds no repeats
        // from later updates.
        for (int step = 1; step <= limit; ++step)
            if (!Timeline(log, 1, "shell change level", [&] { board.Update(); }).empty()) return step;
        return 0;
    }
    std::vector<std::string> Switches() const {
        std::vector<std::string> found;
        for (const std::string& line : log)
            if (line.rfind("shell change level ", 0) == 0) found.push_back(line.substr(19));
        return found;
    }

    Ember::CUserProfile player;
};

TEST_F(BoardLevelChangeTest, AnImmediateRequestFadesOutThenSwitchesOnceTheFaderIsIdle) {
    auto board = Board();
    // A busy fader lets the request be accepted but holds back the switch.
    shell.faderIdle = false;
    board->ChangeLevel(kNext, 0.0f);
    EXPECT_THAT(log, ElementsAre("fade out 0"));
    EXPECT_EQ(board->mPendingLevelPath, kNext);
    // The active level is recorded with the request, before any switch has happened.
    EXPECT_EQ(player.GetActiveLevel(), kNext);

    EXPECT_EQ(UpdatesToSwitch(*board, 50), 0);
    shell.faderIdle = true;
    // Cleared so that the tail below is taken from the single update after the fader has become
    // idle.
    log.clear();
    board->Update();
    // The board hears it is leaving just before the shell switches.
    const Log tail(std::find(log.begin(), log.end(), "leaving level"), log.end());
    EXPECT_THAT(tail, ElementsAre("leaving level", "shell change level data/levels/ep_1/next/next.xml"));
    // The request stays until the shell replaces the board.
    EXPECT_EQ(board->mPendingLevelPath, kNext);
}

TEST_F(BoardLevelChangeTest, TheFirstAcceptedRequestWins) {
    struct Case {
        // The pairs mix immediate and delayed requests. In {3, 0} the second could leave at once,
        // yet the first still wins and the switch comes after 300 updates.
        float firstDelay, secondDelay;
    } cases[] = {{0.0f, 0.0f}, {3.0f, 0.0f}, {0.0f, 2.0f}, {1.0f, 1.0f}};
    for (const Case& c : cases) {
        auto board = Board();
        board->ChangeLevel(kNext, c.firstDelay);
        board->ChangeLevel(kOther, c.secondDelay);
        EXPECT_EQ(player.GetActiveLevel(), kNext);
        const int at = UpdatesToSwitch(*board, 400);
        // An update counts as a hundredth of a second, with one update of slack for rounding: 3.0
        // gives 300 or 301. For a delay of 0 the lower bound also admits 0, the answer for no
        // switch at all, so the check of Switches() is what proves that one came.
        EXPECT_GE(at, static_cast<int>(c.firstDelay * 100)) << c.firstDelay;
        EXPECT_LE(at, static_cast<int>(c.firstDelay * 100) + 1) << c.firstDelay;
        EXPECT_EQ(Switches(), std::vector<std::string>{kNext}) << c.firstDelay << " " << c.secondDelay;
        EXPECT_EQ(std::count(log.begin(), log.end(), "fade out 0"), 1);
        manager.RemoveWidget(board.get());
    }
}

TEST_F(BoardLevelChangeTest, TwoRequestsInOneUpdateMakeOneChange) {
    auto board = Board();
    // The story asks twice in the same frame, and the scene once more after it.
    struct TwiceStory : RecordingStory {
        using RecordingStory::RecordingStory;
        // Called from within the board's Update, so both requests arrive before that update is
        // over.
        void QuestUpdateLevel(Ember::CBaseBoard& board) override {
            board.ChangeLevel(kOther, 0.0f);
            board.ChangeLevel(kNext, 0.0f);
        }
    } twice(log);
    Ember::SetBoardStory(&twice);
    board->Update();
    // The fixture's story goes back in before the local one is destroyed.
    Ember::SetBoardStory(&story);
    // The scene's request comes when the switch has already been asked for, and must not start
    // another fade.
    board->ChangeLevel(kNext, 0.0f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "fade out 0"), 1);
    // One update is enough both to take the request and to ask for the switch, as the fader is
    // idle.
    EXPECT_EQ(Switches(), std::vector<std::string>{kOther});
    EXPECT_EQ(board->mPendingLevelPath, kOther);
    EXPECT_EQ(player.GetActiveLevel(), kOther);
}

TEST_F(BoardLevelChangeTest, ADelayedRequestRecordsTheActiveLevelAtOnceAndLeavesLater) {
    auto board = Board();
    board->ChangeLevel(kNext, 3.0f);
    EXPECT_EQ(player.GetActiveLevel(), kNext);
    EXPECT_THAT(log, IsEmpty());
    // While the delay runs, the target waits in mDelayedLevelPath. It becomes the pending path,
    // and the fade begins, only when the time is up.
    EXPECT_TRUE(board->mPendingLevelPath.empty());
    // Three seconds are 300 updates; the limit of 400 leaves room to see a late switch.
    const int at = UpdatesToSwitch(*board, 400);
    EXPECT_GE(at, 300);
    EXPECT_LE(at, 301);
    EXPECT_TRUE(board->mDelayedLevelPath.empty());
    EXPECT_EQ(board->mPendingLevelPath, kNext);
}

TEST_F(BoardLevelChangeTest, TheShellsOwnScreensAreNoPlaceToGoOnAt) {
    // The second entry is the first in other letter case and with backslashes, so the screens have
    // to be recognised by path comparison and not by equal strings.
    const std::vector<std::string> screens = {
        "data/levels/main_menu/mainmenu.xml", "DATA\\levels\\Main_Menu\\MainMenu.xml",
        "data/levels/load_screen/loadScreen.xml", "data/levels/episode_load_screen/episode_load_screen.xml"};
    for (const std::string& screen : screens)
        if (screen.find('\\') == std::string::npos) WriteData(screen, "<level/>");
    for (const std::string& screen : screens) {
        // Set anew each round, so that a screen wrongly recorded shows up in its own round.
        player.SetActiveLevel(kOther);
        auto board = Board();
        board->ChangeLevel(screen, 0.0f);
        EXPECT_EQ(player.GetActiveLevel(), kOther) << screen;
        EXPECT_EQ(board->mPendingLevelPath, screen) << screen;
        manager.RemoveWidget(board.get());
    }
}

TEST_F(BoardLevelChangeTest, EmptyMissingUnreadableAndOutsideRequestsAreRefused) {
    // Writing a file inside it makes data/levels/ep_1/folder an existing directory, so that case
    // tests a folder and not a missing path.
    WriteData("data/levels/ep_1/folder/inner.xml", "<level/>");
    dir.write("outside.xml", "<level/>");
    // The text breaks off inside an attribute value, so the file exists but is not well-formed.
    WriteData("data/levels/ep_1/cut/cut.xml", "<level level_type=\"walking\" background=\"data/lev");
    // The length is given because the data contains zero bytes; without it the string would end at
    // the first one.
    WriteData("data/levels/ep_1/binary/binary.xml", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    WriteData("data/levels/ep_1/empty/empty.xml", "");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "ERROR : level change without a level path ignored (level data/levels/ep_1/here/here.xml)"},
        {"data/levels/ep_1/missing/missing.xml",
         "ERROR : level change refused, no level file: data/levels/ep_1/missing/missing.xml"},
        {"data/levels/ep_1/folder", "ERROR : level change refused, no level file: data/levels/ep_1/folder"},
        {"../outside.xml", "ERROR : level change refused, no level file: ../outside.xml"},
        {"data/levels/ep_1/cut/cut.xml",
         "ERROR : level change refused, the level file cannot be read: data/levels/ep_1/cut/cut.xml"},
        {"data/levels/ep_1/binary/binary.xml",
         "ERROR : level change refused, the level file cannot be read: data/levels/ep_1/binary/binary.xml"},
        {"data/levels/ep_1/empty/empty.xml",
         "ERROR : level change refused, the level file cannot be read: data/levels/ep_1/empty/empty.xml"},
    };
    for (const auto& [path, message] : cases) {
        // With a delay too, the refusal must come from the request itself: the message is looked
        // for before any update has run.
        for (float delay : {0.0f, 2.0f}) {
            player.SetActiveLevel(kOther);
            auto board = Board();
            testsupport::LogCapture lines;
            board->ChangeLevel(path, delay);
            EXPECT_TRUE(lines.contains(message)) << path;
            EXPECT_THAT(log, IsEmpty()) << path;
            EXPECT_EQ(player.GetActiveLevel(), kOther) << path;
            // 300 updates reach past the longer delay of two seconds, so a refused request left
            // waiting would show here.
            EXPECT_EQ(UpdatesToSwitch(*board, 300), 0) << path;
            // A refused request holds nothing up.
            board->ChangeLevel(kNext, 0.0f);
            EXPECT_EQ(board->mPendingLevelPath, kNext) << path;
            manager.RemoveWidget(board.get());
        }
    }
}

TEST_F(BoardLevelChangeTest, TheNextLevelOfABoardWithoutOneGoesNowhere) {
    auto board = Board();
    testsupport::LogCapture lines;
    board->GoToNextLevel();
    EXPECT_THAT(log, IsEmpty());
    // The same call now has a target, which shows that the empty next level path was what held it
    // back.
    board->mNextLevelPath = kNext;
    board->GoToNextLevel();
    EXPECT_EQ(board->mPendingLevelPath, kNext);
}

TEST_F(BoardLevelChangeTest, ADelayedRequestWaitsWhileTheFoundItemOrHelpDialogIsOpen) {
    for (int id : {Ember::CBaseBoard::kFoundItemDialog, Ember::CBaseBoard::kHelpDialog}) {
        auto board = Board();
        board->ChangeLevel(kNext, 2.0f);
        // Opened before the first update, so none of the two seconds has run yet.
        OpenDialog(id);
        EXPECT_EQ(UpdatesToSwitch(*board, 500), 0) << id;
        CloseDialog(id);
        // The 500 updates behind the dialog do not count towards the delay: the full 200 are still
        // to come after it closes.
        const int at = UpdatesToSwitch(*board, 300);
        EXPECT_GE(at, 200) << id;
        EXPECT_LE(at, 201) << id;
        manager.RemoveWidget(board.get());
    }
}

TEST_F(BoardLevelChangeTest, APendingChangeWaitsBehindDialogs) {
    for (int id : {0, 1, 8, 2, 7}) {
        auto board = Board();
        OpenDialog(id);
        // An immediate request is accepted although the dialog is open; only the switch waits.
        board->ChangeLevel(kNext, 0.0f);
        EXPECT_EQ(UpdatesToSwitch(*board, 100), 0) << id;
        CloseDialog(id);
        // Nothing is left to count down, so the first update after closing already switches.
        EXPECT_EQ(UpdatesToSwitch(*board, 1), 1) << id;
        manager.RemoveWidget(board.get());
    }
}

TEST_F(BoardLevelChangeTest, AnImmediateChangeClosesTheOpenCloseUps) {
    FakeCloseUp closeUp(log, "close-up"), chest(log, "chest");
    // Both stand on the stack of this test, so the host's pointers to them are set back to null at
    // the end.
    host.closeUp = &closeUp;
    host.chest = &chest;
    auto board = Board();
    board->ChangeLevel(kNext, 1.0f);
    // The request alone leaves the close-ups open; they are closed when its second has passed,
    // after about 100 updates.
    EXPECT_THAT(log, IsEmpty());
    const auto closes = Timeline(log, 150, "close", [&] { board->Update(); });
    ASSERT_EQ(closes.size(), 2u);
    EXPECT_EQ(closes[0].second, "close close-up 0");
    EXPECT_EQ(closes[1].second, "close chest 0");
    EXPECT_GE(closes[0].first, 100);
    host.closeUp = host.chest = nullptr;
}

TEST_F(BoardLevelChangeTest, LeavingTheRepairedShipsCoastGoesThroughTheTalkOnce) {
    const std::string coast = "data/levels/ep_4/coast/coast.xml";
    const std::string palm = "data/levels/ep_4/palm_glove/palm_glove.xml";
    WriteData(palm, "<level/>");
    // The flag, together with leaving from the coast, turns the request for the palm level into a
    // visit to the talk.
    player.SetFlag("need_dialog_after_repair_ship", "yes");
    player.EnableZone(coast, "to_repaired_ship", 0.0f);
    player.EnableZone(palm, "to_canyon_dummy", 0.0f);

    auto board = Board(coast);
    auto door = std::make_unique<FakeZone>(log, "to_repaired_ship");
    // A plain pointer kept for the check below; the board owns the zone after the move and must
    // stay alive until then.
    FakeZone* coastZone = door.get();
    board->mZones.push_back(std::move(door));
    board->ChangeLevel(palm, 0.0f);

    EXPECT_EQ(board->mPendingLevelPath,
              "data/levels/ep_4/dialog_after_repair_ship/dialog_after_repair_ship.xml");
    // The request goes to the talk, but the player goes on at the level first asked for.
    EXPECT_EQ(player.GetActiveLevel(), palm);
    // Setting the flag to "no" is what makes the redirection happen once.
    EXPECT_EQ(player.GetFlag("need_dialog_after_repair_ship"), "no");
    auto has = [](const std::vector<Ember::ObjectRef>& list, const std::string& level,
                  const std::string& zone) {
        // Levels are compared as paths, so spelling does not matter, while zone names must match
        // exactly.
        return std::any_of(list.begin(), list.end(), [&](const Ember::ObjectRef& r) {
            return Ember::PathsEqual(r.level, level) && r.name == zone;
        });
    };
    EXPECT_TRUE(has(player.GetDisabledZones(), coast, "to_repaired_ship"));
    // On the palm level to_canyon takes the place of to_canyon_dummy, which has to leave the
    // enabled list as well as enter the disabled one.
    EXPECT_TRUE(has(player.GetEnabledZones(), palm, "to_canyon"));
    EXPECT_TRUE(has(player.GetDisabledZones(), palm, "to_canyon_dummy"));
    EXPECT_FALSE(has(player.GetEnabledZones(), palm, "to_canyon_dummy"));
    // The coast on screen loses its zone at once.
    EXPECT_FALSE(coastZone->enabled);
    EXPECT_THAT(log, Contains("erase hint move_to_palm_glove_ep4 for good"));
    manager.RemoveWidget(board.get());

    // The next departure from the coast goes where it is asked to.
    board = Board(coast);
    board->ChangeLevel(palm, 0.0f);
    EXPECT_EQ(board->mPendingLevelPath, palm);
    // A hint erased again would mean that the redirection's side effects ran a second time.
    EXPECT_THAT(log, Not(Contains(testing::StartsWith("erase hint"))));
}

TEST_F(BoardLevelChangeTest, OtherLevelsAndUnsetFlagsAreNotRedirected) {
    const std::string palm = "data/levels/ep_4/palm_glove/palm_glove.xml";
    WriteData(palm, "<level/>");
    // Each case misses one condition: no flag, a flag that differs from "yes" by its capital
    // letter, and the right flag on another level.
    struct Case {
        std::string level, flag;
    } cases[] = {{"data/levels/ep_4/coast/coast.xml", ""},
                 {"data/levels/ep_4/coast/coast.xml", "Yes"},
                 {"data/levels/ep_4/other/other.xml", "yes"}};
    for (const Case& c : cases) {
        player.SetFlag("need_dialog_after_repair_ship", c.flag);
        auto board = Board(c.level);
        board->ChangeLevel(palm, 0.0f);
        EXPECT_EQ(board->mPendingLevelPath, palm) << c.level << " " << c.flag;
        // A departure that is not redirected must not use up the flag, or the talk would be lost
        // for later.
        EXPECT_EQ(player.GetFlag("need_dialog_after_repair_ship"), c.flag);
        manager.RemoveWidget(board.get());
    }
    // The board's own path is compared as paths are.
    player.SetFlag("need_dialog_after_repair_ship", "yes");
    auto board = Board("DATA\\Levels\\ep_4\\coast\\coast.xml");
    board->ChangeLevel(palm, 0.0f);
    EXPECT_EQ(board->mPendingLevelPath,
              "data/levels/ep_4/dialog_after_repair_ship/dialog_after_repair_ship.xml");
}

} // namespace board_level_change_test
