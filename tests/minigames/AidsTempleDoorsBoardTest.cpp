// The temple doors: the stages' rules (row sizes, distinct names, found and wrong clicks, the
// nearest symbol under a click) alone, and the board on a door of 24 symbols with the altar's
// fire: the story state on entering, lit symbols with their flash and sounds, wrong clicks
// towards the penalty, the fire of the later stages, and the closing help before leaving.
#include "minigames/AidsTempleDoorsBoard.h"

#include "framework/TwisterRandom.h"
#include "game/GameGlobals.h"
#include "kit/KInputEvent.h"
#include "scene/board/DrawableObject.h"
#include "tests/minigames/Ep34TestSupport.h"
#include "tests/scene/ZoneTestSupport.h"

#include <gmock/gmock.h>

#include <set>

namespace aids_temple_doors_board_test {

using Ember::SymbolStages;
using Outcome = Ember::SymbolStages::Outcome;
using testing::ElementsAre;

// The returned function holds the generator by shared pointer, so it outlives this call, and
// copies of the function go on drawing from one sequence and do not each start over.
SymbolStages::Random Seeded(uint32_t seed) {
    auto random = std::make_shared<Ember::TwisterRandom>(seed);
    return [random](int32_t n) { return random->NextInt(n); };
}

class StageSizes : public ::testing::TestWithParam<uint32_t> {};

TEST_P(StageSizes, FourRowsOfDistinctSymbolsThenSolved) {
    SymbolStages stages(Seeded(GetParam()));
    EXPECT_EQ(stages.GetStage(), 0);
    // Each call of StartStage moves on by one stage and returns its row. Starting the fourth row
    // does not yet count as solved; only the fifth call, which returns an empty row, does.
    for (int stage = 1; stage <= 4; ++stage) {
        const std::vector<std::string> row = stages.StartStage();
        EXPECT_EQ(stages.GetStage(), stage);
        EXPECT_EQ(row.size(), static_cast<size_t>(SymbolStages::StageSize(stage)));
        EXPECT_EQ(std::set<std::string>(row.begin(), row.end()).size(), row.size()) << "distinct";
        for (const std::string& name : row) {
            // The prefix takes 11 characters and the number two, with a leading zero below ten.
            // That fixed width is what lets substr(11) pick out the number.
            ASSERT_EQ(name.size(), 13u) << name;
            EXPECT_EQ(name.rfind("symbol_sub_", 0), 0u);
            const int number = std::stoi(name.substr(11));
            EXPECT_TRUE(number >= 1 && number <= 24) << name;
        }
        // At the start of a stage nothing has been found, so the wanted names are the whole row in
        // the same order.
        EXPECT_EQ(stages.GetWanted(), row);
        EXPECT_FALSE(stages.IsSolved());
    }
    EXPECT_TRUE(stages.StartStage().empty());
    EXPECT_TRUE(stages.IsSolved());
}

INSTANTIATE_TEST_SUITE_P(, StageSizes, ::testing::Values(1u, 4357u, 77u, 2026u));

TEST(SymbolStages, ADrawnNameAlreadyInTheRowIsDrawnAgain) {
    // A draw d stands for symbol d + 1. 2 gives 03, the next two 2s are dropped, 0 gives 01, the
    // second 0 is dropped, 23 gives 24, then 2 is dropped, 5 gives 06, the second 5 is dropped and
    // 9 gives 10. Ten draws make five names.
    std::vector<int32_t> draws = {2, 2, 2, 0, 0, 23, 2, 5, 5, 9};
    size_t next = 0;
    SymbolStages stages([&](int32_t n) {
        EXPECT_EQ(n, 24);
        // The index wraps around, so an extra draw would show up as a wrong row and not as a read
        // past the end of the list.
        return draws[next++ % draws.size()];
    });
    EXPECT_THAT(stages.StartStage(), ElementsAre("symbol_sub_03", "symbol_sub_01", "symbol_sub_24",
                                                 "symbol_sub_06", "symbol_sub_10"));
}

TEST(SymbolStages, NamesOfASymbol) {
    EXPECT_EQ(SymbolStages::SymbolName(7), "symbol_sub_07");
    EXPECT_EQ(SymbolStages::SymbolName(24), "symbol_sub_24");
    EXPECT_EQ(SymbolStages::LitName("symbol_sub_07"), "symbol_07");
    EXPECT_EQ(SymbolStages::FlashName("symbol_sub_07"), "symbol_over_07");
    EXPECT_EQ(SymbolStages::FlashName("symbol_sub_19"), "symbol_over_19");
    // Stages outside 1 to 4 have size 0 and so no row.
    EXPECT_EQ(SymbolStages::StageSize(0), 0);
    EXPECT_EQ(SymbolStages::StageSize(5), 0);
}

struct ClickCase {
    const char* name;
    // "row" for the first name of the row, "" for no symbol, else that name.
    const char* symbol;
    // 1 is a single left click, 2 a double click and -1 a right click.
    int clickCount;
    // Clicks symbol 01 once before the click under test, so that it is no longer wanted.
    bool clickFoundFirst;
    Outcome outcome;
    // Whether the click goes towards the penalty. That takes a single left click that finds
    // nothing, on a symbol or beside one; other clicks can be wrong without counting.
    bool countsAsWrong;
};

class SymbolClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(SymbolClicks, FoundOrWrongAndWhatCounts) {
    // The row is always 01, 02, 03, 04, 05.
    int32_t next = 0;
    SymbolStages stages([&](int32_t) { return next++; });
    stages.StartStage();
    const std::string first = "symbol_sub_01";
    if (GetParam().clickFoundFirst) {
        EXPECT_EQ(stages.ClickSymbol(first, 1).outcome, Outcome::Found);
    }
    const std::string symbol = std::string(GetParam().symbol) == "row" ? first : GetParam().symbol;
    const SymbolStages::Click click = stages.ClickSymbol(symbol, GetParam().clickCount);
    EXPECT_EQ(click.outcome, GetParam().outcome);
    EXPECT_EQ(click.countsAsWrong, GetParam().countsAsWrong);
    EXPECT_FALSE(click.rowCleared);
    // A found symbol leaves the wanted list. When it is clicked a second time the result is Wrong
    // and nothing more is removed, so four names remain there too.
    EXPECT_EQ(stages.GetWanted().size(),
              GetParam().outcome == Outcome::Found || GetParam().clickFoundFirst ? 4u : 5u);
}

INSTANTIATE_TEST_SUITE_P(
    , SymbolClicks,
    ::testing::Values(ClickCase{"RowSymbol", "row", 1, false, Outcome::Found, false},
                      ClickCase{"RowSymbolByRightClick", "row", -1, false, Outcome::Found, false},
                      ClickCase{"LastOfTheRowFirst", "symbol_sub_05", 1, false, Outcome::Found, false},
                      ClickCase{"OtherSymbol", "symbol_sub_06", 1, false, Outcome::Wrong, true},
                      ClickCase{"OtherSymbolDoubleClick", "symbol_sub_06", 2, false, Outcome::Wrong, false},
                      ClickCase{"OtherSymbolRightClick", "symbol_sub_06", -1, false, Outcome::Wrong, false},
                      ClickCase{"Nothing", "", 1, false, Outcome::Missed, true},
                      ClickCase{"NothingRightClick", "", -1, false, Outcome::Missed, false},
                      ClickCase{"FoundSymbolAgain", "row", 1, true, Outcome::Wrong, true}),
    [](const auto& info) { return info.param.name; });

TEST(SymbolStages, TheClearedRowStartsTheNextStageAfterTheDelay) {
    int32_t next = 0;
    SymbolStages stages([&](int32_t) { return next++ % 24; });
    const std::vector<std::string> row = stages.StartStage();
    // With symbols still wanted no delay is running, so a step reports nothing.
    EXPECT_FALSE(stages.Step(0.01f));
    // Clicks from the last name down to the second: for five names i is 4, 3, 2, 1. The first name
    // is left for the click that clears the row, and the backward order shows that any order is
    // accepted.
    for (size_t i = row.size(); i-- > 1;)
        EXPECT_FALSE(stages.ClickSymbol(row[i], 1).rowCleared);
    EXPECT_TRUE(stages.ClickSymbol(row[0], 1).rowCleared);
    EXPECT_FLOAT_EQ(stages.GetStageDelay(), 0.7f);
    // 0.7 seconds in steps of 0.01 is 70 steps. The tolerance of one allows for rounding in the
    // float sum.
    int steps = 1;
    while (!stages.Step(0.01f))
        ++steps;
    EXPECT_NEAR(steps, 70, 1);
    EXPECT_FALSE(stages.Step(0.01f)) << "once";
}

// A candidate is a symbol's bounds followed by its centre. The expected value is an index into the
// candidates, or -1 when none is taken.
struct NearestCase {
    const char* name;
    std::vector<SymbolStages::Candidate> candidates;
    int x, y;
    int expected;
};

class NearestSymbol : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestSymbol, AmongBoundsHitsByCentre) {
    EXPECT_EQ(SymbolStages::Nearest(GetParam().candidates, GetParam().x, GetParam().y), GetParam().expected);
}

using C = SymbolStages::Candidate;
using R = Ember::Rect;
// The edges matter: x = 10 is outside a rectangle that starts at 0 and is 10 wide, while (20, 0)
// is inside one that starts there. In the tie both centres are 10 away and the earlier stays. In
// the last case the point is inside the bounds but some 2,121 pixels from the centre, and nothing
// is hit.
INSTANTIATE_TEST_SUITE_P(
    , NearestSymbol,
    ::testing::Values(
        NearestCase{"NoneHolds", {C{R(0, 0, 10, 10), 5, 5}}, 10, 5, -1},
        NearestCase{"OneHolds", {C{R(0, 0, 10, 10), 5, 5}, C{R(20, 0, 10, 10), 25, 5}}, 20, 0, 1},
        NearestCase{
            "LaterStrictlyNearer", {C{R(0, 0, 100, 100), 10, 10}, C{R(0, 0, 100, 100), 50, 50}}, 45, 45, 1},
        NearestCase{
            "TieKeepsTheEarlier", {C{R(0, 0, 100, 100), 40, 50}, C{R(0, 0, 100, 100), 60, 50}}, 50, 50, 0},
        NearestCase{
            "LaterFartherLoses", {C{R(0, 0, 100, 100), 50, 50}, C{R(0, 0, 100, 100), 90, 90}}, 45, 45, 0},
        NearestCase{"CentreTooFarAway", {C{R(0, 0, 2000, 2000), 1500, 1500}}, 0, 0, -1}),
    [](const auto& info) { return info.param.name; });

// ---- The board --------------------------------------------------------------------------

const std::string kImages = "images/ep_5/aids_temple_doors_minigame/";
const std::string kSounds = "sounds/ep_5/aids_temple_doors_minigame/";
// The two escaped bytes belong to the sound's name. Retyped with a plain letter, the name would no
// longer match and Played would find nothing.
const std::string kRight = kSounds + "right_cli\xD1\x81k";
const std::string kWrong = kSounds + "wrong_click";
const std::string kFire = kSounds + "doors_mini_game_fire";

// Writes restarts and loop modes to the shared log, where FireLines counts them.
class FireEmitter : public zonetest::FakeEmitter {
public:
    using FakeEmitter::FakeEmitter;
    void Restart() override { log.push_back("emitter " + name + " restart"); }
    void SetLoopMode(int mode) override {
        log.push_back("emitter " + name + " loop " + std::to_string(mode));
    }
};

// Opens the penalty state to the tests, which have no other view of it here.
class Board : public ep34test::Open<Ember::CAidsTempleDoorsBoard> {
public:
    using Ember::CBaseBoard::mPenaltyRunning;
    using Open::Open;
};

class AidsTempleDoorsBoardTest : public ep34test::Ep34BoardTest {
protected:
    AidsTempleDoorsBoardTest() : fire(log, "aids_altar_minigame") {
        // The fixture owns the emitter and the pool only points to it, so tests can compare the
        // board's emitter with this one by address. It must be in the pool before a board is
        // entered.
        hudShell.pool["aids_altar_minigame"] = &fire;
        // Each symbol needs three pictures: the plain one on the door, the lit one for the row and
        // the flash.
        for (int n = 1; n <= 24; ++n) {
            const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
            Picture(kImages + "symbol_sub_" + number, 60, 60);
            Picture(kImages + "symbol_" + number, 60, 60);
            Picture(kImages + "symbol_over_" + number, 60, 60);
        }
        WriteScene(true);
        WriteAnimation("data/animations/ep_5/aids_temple_doors_minigame/sybol_scale.anm", 20);
    }
    // The door symbol n has its top-left corner at (150 + 110 c, 250 + 110 r) for c = (n - 1) % 6.
    static Ember::CVector2 Centre(int n) {
        // The corner plus half of the 60 pixel picture. Symbol 8 is in column 1 and row 1, so its
        // corner is (260, 360) and its centre (290, 390). The row relies on whole number division.
        return {180.0f + 110.0f * ((n - 1) % 6), 280.0f + 110.0f * ((n - 1) / 6)};
    }
    void WriteScene(bool withFire) {
        std::string objects;
        for (int n = 1; n <= 24; ++n)
            objects += Obj(kImages + "symbol_sub_" + (n < 10 ? "0" : "") + std::to_string(n),
                           150 + 110 * ((n - 1) % 6), 250 + 110 * ((n - 1) / 6));
        // Leaving the object out is how a test gets a door without fire. Writing the scene again
        // before entering replaces the one from the constructor.
        if (withFire) objects += "<Object image=\"" + kImages + "aids_altar_minigame.emt\" pos=\"500 700\"/>";
        WriteBoardLevel("aids_temple_doors_minigame", objects);
    }
    std::unique_ptr<Board> Enter() {
        auto board = EnterBoard<Ember::CAidsTempleDoorsBoard, Board>();
        board->mFrame.mShowHelp = false;
        return board;
    }
    // Relies on the number being the last two characters, which holds for the plain, lit and flash
    // names alike.
    static int Number(const std::string& symbol) { return std::stoi(symbol.substr(symbol.size() - 2)); }
    static void ClickSymbol(Board& board, const std::string& symbol, int clickCount = 1) {
        const Ember::CVector2 c = Centre(Number(symbol));
        board.MouseDown(static_cast<int>(c.x), static_cast<int>(c.y), clickCount);
    }
    // A door symbol the current row does not ask for.
    static std::string NotWanted(const Board& board) {
        // Takes the first free number. The empty name would come back only if the row asked for
        // all 24 symbols.
        for (int n = 1; n <= 24; ++n) {
            const std::string name = SymbolStages::SymbolName(n);
            const auto& wanted = board.GetStages().GetWanted();
            if (std::find(wanted.begin(), wanted.end(), name) == wanted.end()) return name;
        }
        return {};
    }
    // Finds every symbol of the row and waits for the next.
    void ClearRow(Board& board) {
        // A copy, because each click takes a name off the board's own list while this loop runs.
        const std::vector<std::string> wanted = board.GetStages().GetWanted();
        for (const std::string& symbol : wanted)
            ClickSymbol(board, symbol);
        // Enough updates to outlast the 0.7 second delay, so on return the next row is in place,
        // or the board is solved after the fourth.
        Update(board, 71);
    }
    int FireLines(const std::string& what) const { return Count("emitter aids_altar_minigame " + what); }

    FireEmitter fire;
};

TEST_F(AidsTempleDoorsBoardTest, EnteringShowsTheFirstRowAndSetsTheStoryStateOnce) {
    profile.AddTask(3751);
    auto board = Enter();
    EXPECT_EQ(board->GetStages().GetStage(), 1);
    ASSERT_EQ(board->GetWantedRow().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const Ember::CDrawableObject* symbol = board->GetWantedRow()[i];
        EXPECT_EQ(symbol->GetName(), board->GetStages().GetRow()[i]);
        // The five symbols stand at 296, 404, 512, 620 and 728, evenly around x = 512.
        EXPECT_FLOAT_EQ(symbol->GetPosition().x, 296.0f + 108.0f * i);
        EXPECT_FLOAT_EQ(symbol->GetPosition().y, 124.0f);
        // The row only shows what to look for. Its pictures take no hits, so clicks go to the
        // door's symbols.
        EXPECT_FALSE(symbol->IsHitTestable());
        EXPECT_EQ(symbol->GetRenderQueue(), 10);
    }
    EXPECT_EQ(profile.GetFlag("to_click_on_sail_enabled_ep5"), "yes");
    // The new task goes in front of the one added above.
    EXPECT_THAT(profile.GetTasks(), ElementsAre(3753, 3751));
    ASSERT_EQ(profile.GetEnabledZones().size(), 1u);
    EXPECT_EQ(profile.GetEnabledZones()[0].name, "to_sail");
    EXPECT_EQ(board->GetFireEmitter(), &fire);
    // The fire is found and its loop mode set on entering, but it stays off and silent during the
    // first row.
    EXPECT_EQ(fire.state, 0);
    EXPECT_EQ(FireLines("loop 2"), 1);
    EXPECT_EQ(Played(kFire), 0);

    // Again: the sail and the task are not repeated.
    profile.CompleteTask(3753);
    auto again = Enter();
    EXPECT_EQ(profile.GetEnabledZones().size(), 1u);
    EXPECT_THAT(profile.GetTasks(), ElementsAre(3751));
}

TEST_F(AidsTempleDoorsBoardTest, AFoundSymbolLightsInTheRowWithAFlashOnTheDoor) {
    auto board = Enter();
    const std::string symbol = board->GetStages().GetRow()[2];
    // Taken before the click, because the click moves this object from the wanted row to the lit
    // row and shifts those behind it.
    Ember::CDrawableObject* inRow = board->GetWantedRow()[2];
    ClickSymbol(*board, symbol);
    EXPECT_EQ(Played(kRight), 1);
    EXPECT_EQ(Played(kWrong), 0);
    EXPECT_THAT(board->GetLitRow(), ElementsAre(inRow));
    EXPECT_EQ(board->GetWantedRow().size(), 4u);
    Ember::CDrawableObject* flash = board->FindObject(SymbolStages::FlashName(symbol));
    ASSERT_NE(flash, nullptr);
    // The flash sits on the door symbol that was clicked, not on the one in the row.
    EXPECT_EQ(flash->GetPosition().x, Centre(Number(symbol)).x);
    EXPECT_FALSE(flash->IsHitTestable());
    // One above the row's render queue of 10.
    EXPECT_EQ(flash->GetRenderQueue(), 11);
    // The lit picture is not expected at once. After these updates the same object in the row
    // carries the lit name.
    Update(*board, 30);
    EXPECT_EQ(inRow->GetName(), SymbolStages::LitName(symbol));
    // Clicked again, it is wrong.
    ClickSymbol(*board, symbol);
    EXPECT_EQ(Played(kWrong), 1);
}

TEST_F(AidsTempleDoorsBoardTest, WrongClicksCountOnlyAsSingleLeftClicksAndRunThePenalty) {
    // Set before entering, so the board runs under this difficulty from its start.
    profile.SetDifficulty("advanced");
    auto board = Enter();
    const std::string wrong = NotWanted(*board);
    // A double click and a right click on a wrong symbol both sound but do not count, and the
    // right click beside the symbols does neither. That leaves two sounds and no penalty.
    ClickSymbol(*board, wrong, 2);
    ClickSymbol(*board, wrong, -1);
    board->MouseDown(5, 740, -1);
    EXPECT_EQ(Played(kWrong), 2);
    Update(*board);
    EXPECT_FALSE(board->mPenaltyRunning);
    // A click between the symbols has no sound; three single clicks within a second start it.
    board->MouseDown(5, 740, 1);
    // With the click beside the symbols these make three counted clicks. Only the two on a symbol
    // sound, which brings the total from 2 to 4.
    ClickSymbol(*board, wrong);
    ClickSymbol(*board, wrong);
    EXPECT_EQ(Played(kWrong), 4);
    Update(*board);
    EXPECT_TRUE(board->mPenaltyRunning);
    // During the penalty even a right symbol is ignored.
    ClickSymbol(*board, board->GetStages().GetWanted()[0]);
    EXPECT_EQ(Played(kRight), 0);
    EXPECT_EQ(board->GetStages().GetWanted().size(), 5u);
}

TEST_F(AidsTempleDoorsBoardTest, FourRowsWithTheFireFromTheSecondThenTheClosingHelpBeforeLeaving) {
    auto board = Enter();
    // The scene's loading starts the emitter once of its own.
    const int restarts = FireLines("restart");
    ClearRow(*board);
    EXPECT_EQ(board->GetStages().GetStage(), 2);
    EXPECT_EQ(board->GetWantedRow().size(), 7u);
    EXPECT_EQ(fire.state, 1);
    EXPECT_EQ(FireLines("restart"), restarts + 1);
    EXPECT_EQ(Played(kFire), 1);
    // The lit row fades out while the new row fades in.
    EXPECT_EQ(board->GetLitRow().size(), 0u);
    ClearRow(*board);
    ClearRow(*board);
    EXPECT_EQ(board->GetStages().GetStage(), 4);
    // Once for each of rows two, three and four; the first row has no fire.
    EXPECT_EQ(Played(kFire), 3);
    EXPECT_FALSE(board->mFrame.mSolved);
    ClearRow(*board);
    EXPECT_TRUE(board->mFrame.mSolved);
    // The sizes of the four rows together, 5 and 7 for the first two and 15 for the others, with
    // one sound per found symbol.
    EXPECT_EQ(Played(kRight), 27);
    // Solving does not end the board at once. These updates bring up the closing help, and the
    // story hears of the win only after the dialog is closed and one more update has run.
    Update(*board, 160);
    EXPECT_EQ(Count("make help dialog 2201"), 1);
    EXPECT_TRUE(solvedStory.solved.empty()) << "waits for the help";
    Update(*board, 5);
    EXPECT_TRUE(solvedStory.solved.empty());
    CloseDialog(1);
    Update(*board);
    EXPECT_THAT(solvedStory.solved, ElementsAre(kLevel));
    // Either sign of leaving is accepted: the level change already made, or its path still waiting
    // on the board.
    EXPECT_TRUE(Logged(std::string("shell change level ") + kNextLevel) || !board->mPendingLevelPath.empty());
}

TEST_F(AidsTempleDoorsBoardTest, SkipAndCheatKeyOpenTheClosingHelpToo) {
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skip" : "cheat");
        // Empties the log, so that each pass counts its own dialog and sounds from zero.
        log.clear();
        auto board = Enter();
        minigametest::FinishBy(*board, skip);
        EXPECT_TRUE(board->mFrame.mSolved);
        // Skip and cheat key leave the row uncleared, so there is still a wanted symbol to click.
        ClickSymbol(*board, board->GetStages().GetWanted()[0]);
        EXPECT_EQ(Played(kRight), 0) << "solved: clicks are ignored";
        Update(*board, 160);
        EXPECT_EQ(Count("make help dialog 2201"), 1);
        CloseDialog(1);
        // Takes the board out of the manager before the pointer destroys it at the end of the
        // pass.
        manager.RemoveWidget(board.get());
    }
}

TEST_F(AidsTempleDoorsBoardTest, WithoutTheFireObjectTheRowsComeWithoutFire) {
    WriteScene(false);
    auto board = Enter();
    EXPECT_EQ(board->GetFireEmitter(), nullptr);
    ClearRow(*board);
    EXPECT_EQ(board->GetStages().GetStage(), 2);
    EXPECT_EQ(Played(kFire), 0);
}

TEST_F(AidsTempleDoorsBoardTest, EnteringAgainStartsOverWithNewSymbols) {
    // Fixes the draws, so that the two rows differ in each run and the last check cannot fail by
    // chance.
    Ember::gRandom.Seed(99);
    auto first = Enter();
    // Kept as a copy, because clearing the row replaces it on the board with the second stage's.
    const std::vector<std::string> firstRow = first->GetStages().GetRow();
    ClearRow(*first);
    auto again = Enter();
    EXPECT_EQ(again->GetStages().GetStage(), 1);
    EXPECT_EQ(again->GetWantedRow().size(), 5u);
    EXPECT_NE(again->GetStages().GetRow(), firstRow);
}

} // namespace aids_temple_doors_board_test
