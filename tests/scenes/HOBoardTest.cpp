/*
 * Takes a hidden-object board from reading its wanted-object file, through flying found objects to
 * their lines and striking those lines through, to the found-item dialog or the change of level at
 * the end. A click or ObjectFound starts a flight, and the part counts only when the flight lands,
 * so tests call Land before they expect a line to change. Calls to the shell, host and dialog
 * maker are recorded as lines in log, where CountLogged looks for exact matches.
 */
#include "tests/scenes/HOBoardTestSupport.h"

#include "framework/Log.h"
#include "game/LevelTypes.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

namespace ho_board_test {

using hotest::HOBoardTest;
using hotest::TestHOBoard;
using testing::ElementsAre;

// The found-item dialog as the log records it. It fits levels that set found_item_name to amulet
// and found_item_text_id to 77.
const char* const kFoundDialog = "make found item dialog amulet 77 fly";

TEST_F(HOBoardTest, AnEmptyListCompletesAtTheFirstUpdate) {
    // The dialog is the default, and add_found_item="0" turns it off; the next level is then asked
    // for straight away.
    const struct {
        const char* attributes;
        int dialogs;       // found-item dialogs made over the updates
        bool levelPending; // the next level has been asked for
    } cases[] = {
        {R"(found_item_name="amulet" found_item_text_id="77")", 1, false},
        {R"(found_item_name="amulet" found_item_text_id="77" add_found_item="1")", 1, false},
        {R"(add_found_item="0" next_level="data/levels/walk/walk.xml")", 0, true},
    };
    for (const auto& c : cases) {
        // The counts are per row, so the lines left by the previous board must go first.
        log.clear();
        WriteLevel({}, "", c.attributes);
        auto board = Enter();
        board->Update();
        EXPECT_EQ(CountLogged(kFoundDialog), c.dialogs) << c.attributes;
        EXPECT_EQ(board->mPendingLevelPath, c.levelPending ? kNextLevel : "") << c.attributes;
        // The dialog is closed and the scene goes on: completion is not repeated.
        manager.KillDialog(Ember::CBaseBoard::kFoundItemDialog);
        Update(*board, 10);
        EXPECT_EQ(CountLogged(kFoundDialog), c.dialogs) << c.attributes;
        EXPECT_EQ(CountLogged("fade out 0"), c.levelPending ? 1 : 0) << c.attributes;
    }
}

TEST_F(HOBoardTest, WithoutTheDialogTheNextLevelIsAskedForOncePerBoard) {
    std::vector<std::string> lines;
    // The capture writes into a local vector, so the earlier capture is put back before the test
    // ends and the vector goes away.
    Ember::LogCapture previous =
        Ember::SetLogCapture([&](const std::string& line) { lines.push_back(line); });
    const struct {
        const char* attributes;
        const char* refusal;
    } cases[] = {
        {R"(add_found_item="0")", "ERROR : level change without a level path ignored"},
        {R"(add_found_item="0" next_level="data/levels/later/later.xml")",
         "ERROR : level change refused, no level file: data/levels/later/later.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        lines.clear();
        WriteLevel({}, "", c.attributes);
        auto board = Enter();
        Update(*board, 200);
        EXPECT_EQ(board->mPendingLevelPath, "");
        // Searching backwards from position 0 can match only at the start of the line, so text
        // after the expected refusal does not matter.
        const auto refusals = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.rfind(c.refusal, 0) == 0;
        });
        // One refusal in 200 updates: a board that kept retrying would log many more.
        EXPECT_EQ(refusals, 1);
        // A level that turns up later is not asked for again by this board.
        WriteData("data/levels/later/later.xml", "<level/>");
        Update(*board, 3);
        EXPECT_EQ(board->mPendingLevelPath, "");
        // The form the dialog would take for a level with no item name and no text id, hence the
        // two spaces and the -1.
        EXPECT_EQ(CountLogged("make found item dialog  -1 fly"), 0);
        // Both rows write this file. Left in place after the first, it would let the second row's
        // level change go through instead of being refused.
        std::filesystem::remove(dir.file("data/levels/later/later.xml"));
    }
    Ember::SetLogCapture(std::move(previous));
}

TEST_F(HOBoardTest, AFoundObjectCountsWhenItLandsAndTheListWaitsForTheStrike) {
    WriteLevel({{"cup", 100, 100}, {"rock", 300, 300}}, R"(<o draw_name="5" need_parts="cup"/>)",
               R"(found_item_name="amulet" found_item_text_id="77")");
    auto board = Enter();
    Ember::CDrawableObject* cup = board->FindObject("cup");
    ASSERT_NE(cup, nullptr);
    Click(*board, 110, 110);
    EXPECT_EQ(CountLogged("sound sounds/game_sounds/ho_click_right once 100"), 1);
    EXPECT_EQ(board->CountFlyingItems(), 1);
    EXPECT_TRUE(board->GetWantedObjects()[0].foundParts.empty());
    // In flight it can no longer be clicked.
    Click(*board, 110, 110);
    EXPECT_EQ(board->CountFlyingItems(), 1);
    EXPECT_TRUE(cup->IsDrawnByOwner());

    // Without a collect animation file the flight starts at once and still ends.
    const int steps = Land(*board);
    // Land gives up at 2000 updates, so a smaller number proves that the cup arrived.
    EXPECT_LT(steps, 2000);
    EXPECT_EQ(CountLogged("sound sounds/game_sounds/xo_end_fly once 100"), 1);
    EXPECT_FALSE(cup->IsVisible());
    const Ember::WantedObject& line = board->GetWantedObjects()[0];
    EXPECT_TRUE(line.completed);
    EXPECT_EQ(line.foundParts, std::set<std::string>{"cup"});
    EXPECT_FALSE(board->IsListDone());

    // The strike-through shows for a quarter second before the dialog: 25 updates counting the
    // landing one.
    const auto opened = scenetest::Timeline(log, 40, "make found item dialog", [&] { board->Update(); });
    ASSERT_EQ(opened.size(), 1u);
    // Land has already used the landing update, so the 24th update here is the 25th of the
    // strike-through.
    EXPECT_EQ(opened[0].first, 24);
    EXPECT_EQ(opened[0].second, kFoundDialog);
}

TEST_F(HOBoardTest, TheFlightShrinksALargeObjectOnTheWayToItsLine) {
    hudHost.images["images/ho/vase"] = scenetest::SolidImage(100, 40);
    WriteLevel({{"vase", 400, 300}}, R"(<o need_parts="x"/><o need_parts="vase"/>)");
    auto board = Enter();
    Ember::CDrawableObject* vase = board->FindObject("vase");
    board->ObjectFound(vase);
    float lastScale = 1.0f;
    while (board->CountFlyingItems() > 0) {
        board->Update();
        const float scale = vase->GetScale().x;
        // The scale may only fall, with 1e-4 allowed for rounding. It ends near 0.5, which makes
        // the 100 x 40 vase about 50 x 20.
        EXPECT_LE(scale, lastScale + 1e-4f);
        lastScale = scale;
    }
    // Line 1: the second column of the first row. The object keeps the place of its last step
    // before arrival, one step short of the line.
    EXPECT_NEAR(vase->GetPosition().x, 516.0f, 6.0f);
    EXPECT_NEAR(vase->GetPosition().y, 671.0f, 6.0f);
    EXPECT_NEAR(lastScale, 0.5f, 0.03f);
}

TEST_F(HOBoardTest, APartNamedByTwoOpenLinesCountsForTheFirst) {
    WriteLevel({{"coin", 100, 100}, {"ring", 200, 100}},
               R"(<o need_parts="ring coin"/><o need_parts="coin"/><o need_parts="coin"/>)");
    auto board = Enter();
    EXPECT_EQ(board->GetFlightTarget("coin"), Ember::CVector2(304, 671));
    EXPECT_EQ(board->GetFlightTarget("nothing"), Ember::CVector2(304, 671));
    Click(*board, 110, 110);
    Land(*board);
    // A reference to the board's own lines, so the checks after the second landing see the new
    // state.
    const auto& lines = board->GetWantedObjects();
    EXPECT_EQ(lines[0].foundParts, std::set<std::string>{"coin"});
    EXPECT_FALSE(lines[0].completed);
    EXPECT_TRUE(lines[1].foundParts.empty());
    Click(*board, 210, 110);
    Land(*board);
    EXPECT_TRUE(lines[0].completed);
    EXPECT_EQ(board->GetFlightTarget("coin"), Ember::CVector2(516, 671));
    EXPECT_EQ(board->CountOpenLines(), 2);
}

TEST_F(HOBoardTest, LinePositionsFollowTheColumnsOrTheSingleText) {
    Ember::gGameSettings.ho_names_start_draw_y = 660;
    Ember::gGameSettings.ho_names_draw_y_step = 25;
    WriteLevel({}, "");
    auto board = Enter();
    EXPECT_EQ(board->GetLinePosition(0), Ember::CVector2(304, 660));
    EXPECT_EQ(board->GetLinePosition(2), Ember::CVector2(728, 660));
    EXPECT_EQ(board->GetLinePosition(4), Ember::CVector2(516, 685));
    board.reset();
    WriteLevel({}, "", R"(ho_text="12")");
    board = Enter();
    EXPECT_EQ(board->GetLinePosition(4), Ember::CVector2(512, 710));
}

TEST_F(HOBoardTest, TheWantedObjectFileIsReadLineByLine) {
    // Every element makes a line, whatever its name and even without parts, so six come out. A
    // zone name on a plain o is dropped.
    WriteLevel({}, R"(<o draw_name="5" need_parts="b a b" over_object_name="lid" use_objects="z y"/>
        <object_in_container draw_name="-1" need_parts="gem pearl" zone_name="chest"/>
        <anything need_parts="gem"/>
        <object_in_container need_parts="gem" zone_name="urn"/>
        <object_in_container zone_name="empty"/>
        <o need_parts="x" zone_name="ignored"/>)");
    auto board = Enter();
    const auto& lines = board->GetWantedObjects();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].text, u"text 5");
    // The needed parts are a set, so the second b disappears and file order is lost. The use
    // objects keep file order, which decides which of them a hint shows first.
    EXPECT_EQ(lines[0].neededParts, (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(lines[0].overObjectName, "lid");
    EXPECT_THAT(lines[0].useObjects, ElementsAre("z", "y"));
    EXPECT_EQ(lines[1].text, u"");
    EXPECT_EQ(lines[1].zoneName, "chest");
    EXPECT_EQ(lines[5].zoneName, "");
    // An unfinished line starts at 60. A completed line restored from the profile starts at 0
    // instead, so that its strike-through runs again on entry.
    EXPECT_EQ(lines[0].strikeTime, 60.0f);
    // The later container line for the same first part wins.
    EXPECT_EQ(board->GetContainerMap(), (std::map<std::string, std::string>{{"gem", "urn"}}));
}

TEST_F(HOBoardTest, RegisteredForTypeZero) {
    // With the entry cleared, a board made below can only come from RegisterHOBoard. The factory
    // returned here is put back at the end, so other tests keep theirs.
    const Ember::BoardFactory before = Ember::RegisterBoardKind(Ember::kBoardTypeHiddenObject, nullptr);
    Ember::RegisterHOBoard();
    WriteLevel({}, "");
    // Replaces the level file just written. An unknown level_type falls back to type 0.
    WriteData(kLevel, R"(<level level_type="some_unknown_word"/>)");
    const int type = Ember::GetLevelType(kLevel);
    EXPECT_EQ(type, 0);
    Ember::MadeBoard made = Ember::MakeBoard(type, kLevel);
    EXPECT_NE(dynamic_cast<Ember::CHOBoard*>(made.widget), nullptr);
    // This board never goes to the manager or a smart pointer, so the test deletes it itself.
    delete made.widget;
    Ember::RegisterBoardKind(Ember::kBoardTypeHiddenObject, before);
}

TEST_F(HOBoardTest, TheFirstVisitShowsTheHelpOnce) {
    // Undoes the "yes" set by the fixture, which keeps the first-visit help out of the other
    // tests.
    profile.SetFlag("ho_help_was_found", "");
    WriteLevel({}, R"(<o need_parts="x"/>)");
    auto board = Enter();
    // The flag is stored on entry, well before the dialog opens.
    EXPECT_EQ(profile.GetFlag("ho_help_was_found"), "yes");
    Update(*board, 99);
    EXPECT_EQ(CountLogged("make help dialog 4509"), 0);
    // The help comes about one second after entry; checking at 99 and at 101 updates leaves room
    // for the timer's rounding.
    Update(*board, 2);
    EXPECT_EQ(CountLogged("make help dialog 4509"), 1);
    manager.KillDialog(Ember::CBaseBoard::kHelpDialog);
    board.reset();
    board = Enter();
    // Twice the delay passes without a second dialog, because the flag was already "yes" on this
    // entry.
    Update(*board, 200);
    EXPECT_EQ(CountLogged("make help dialog 4509"), 1);
}

TEST_F(HOBoardTest, EveryMissingEmitterGivesNoEffectAndTheFlightsStillEnd) {
    WriteLevel({{"cup", 100, 100}}, R"(<o need_parts="cup"/>)");
    auto board = Enter();
    // Two emitters are asked for on entry and another by the click. Neither the flight nor the
    // completion of the line may depend on getting one.
    EXPECT_EQ(CountLogged("acquire emitter help_particles"), 2);
    Click(*board, 110, 110);
    EXPECT_EQ(CountLogged("acquire emitter ho_particles"), 1);
    Land(*board);
    EXPECT_TRUE(board->GetWantedObjects()[0].completed);
}

} // namespace ho_board_test
