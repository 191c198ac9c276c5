// The round table on a table of the test's own: how its buttons shift the lines, what they do
// while tiles slide, the skip layout, the cheat key, when the story hears of the solution and
// what the countdown keeps.
#include "scenes/CircTableMinigame.h"

#include "framework/ButtonWidget.h"
#include "game/MyButton.h"
#include "kit/KInputEvent.h"
#include "scene/board/DrawableObject.h"
#include "tests/scenes/PuzzleCloseUpSupport.h"

#include <gmock/gmock.h>

#include <array>

using namespace scenetest;
using Ember::CCircTableMinigame;
using ::testing::Contains;
using ::testing::Not;

namespace circ_table_minigame_test {

// Plays CCircTableMinigame on a generated 3 by 3 table and checks where its tiles end up, what is
// logged and what the profile keeps. Lay writes the starting layout, which the next Open reads, so
// it must come first. Button presses start slides, Step moves them on, and Cells with Text turn
// the pieces into a string that can be compared. Closing and deleting matter as much as moving:
// they decide when the story is told and whether the countdown is stored. The path below is also
// what the log names when the table is solved.
const char* const kTable = "data/levels/rt/table.xml";
using Layout = std::array<std::array<const char*, 3>, 3>; // by row, then column

// Solved means that each row holds the tiles of its own digit; the order of the letters does not
// matter. The same array supplies the tile names for the fixture's pictures and the starting
// layout.
const Layout kSolved = {{{"digit_1_a", "digit_1_b", "digit_1_c"},
                         {"digit_2_a", "digit_2_b", "digit_2_c"},
                         {"digit_3_a", "digit_3_b", "digit_3_c"}}};

class CircTableMinigameTest : public PuzzleCloseUpTest {
protected:
    CircTableMinigameTest() {
        host.images["images/rt/back"] = SolidImage(kWidth, kHeight);
        for (const auto& row : kSolved)
            for (const char* name : row) {
                host.images[std::string("images/rt/") + name] = SolidImage(96, 96);
                // A tile needs a second picture, the overlay shown when it lies in its right row.
                // It is looked up in the game's own folder under the tile's name, while the tile's
                // picture comes from the scene file's path.
                host.images[std::string("images/ep_4/circ_table_minigame/") + name + "_on_right_place"] =
                    SolidImage(96, 96);
            }
        // Four pictures serve six buttons, one for each direction; their 50 by 40 size is the
        // button size that the placement test expects.
        for (const char* stem : {"button_down", "button_left", "button_up", "button_right"})
            host.images[std::string("images/ep_4/circ_table_minigame/") + stem] = SolidImage(50, 40);
        WriteData(kTable,
                  R"(<level level_type="circ_table_minigame" background="data/levels/rt/objects.xml"/>)");
        // The solved layout is the default; a test that wants another calls Lay again before
        // opening, which overwrites the objects file.
        Lay(kSolved);
    }

    // The tiles lie on their cells as the layout has them.
    void Lay(const Layout& layout) {
        // Positions are top-left corners. A tile of 96 pixels at 100 + 100 * column and 102 + 100
        // * row has its centre at 148 + 100 * column and 150 + 100 * row, which is what
        // GetCellCentre must return.
        std::string objects =
            R"(<objects><Object image="images/rt/back.png" pos="0 0" render_queue="-255"/>)";
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                objects += std::string("<Object image=\"images/rt/") + layout[row][column] + ".png\" pos=\"" +
                           std::to_string(100 + column * 100) + " " + std::to_string(102 + row * 100) +
                           "\" render_queue=\"2\"/>";
        WriteData("data/levels/rt/objects.xml", objects + "</objects>");
    }
    CCircTableMinigame* Open() { return Show(new CCircTableMinigame(kTable), CCircTableMinigame::kDialogId); }
    CCircTableMinigame* OpenFully() {
        CCircTableMinigame* table = Open();
        // The updates take the table past its opening fade, so the steps counted by the tests
        // start from an open table.
        Step(*table, 41);
        return table;
    }
    // The tile names on the cells as the pieces stand now.
    static Layout Cells(const CCircTableMinigame& table) {
        // Cells that no piece claims stay null, so two pieces on one cell show up as a gap
        // elsewhere. Row and column keep their old values during a slide, so the indexes stay in
        // range even when a target lies off the table. The names point into the tiles' objects and
        // last no longer than the table.
        Layout cells{};
        for (const Ember::CircTablePiece& piece : table.GetPieces())
            cells[static_cast<size_t>(piece.row)][static_cast<size_t>(piece.column)] =
                piece.object->GetName().c_str();
        return cells;
    }
    // Comparing two layouts directly would compare the pointers to the names; as text their
    // contents are compared, and a failure prints readable rows.
    static std::string Text(const Layout& layout) {
        std::string text;
        for (const auto& row : layout) {
            for (const char* name : row)
                text += std::string(name != nullptr ? name : "-") + " ";
            text += "/ ";
        }
        return text;
    }
    // The result points into the table's own list, so a test can hold it across updates and see
    // the piece move. It is null when no tile has that name.
    const Ember::CircTablePiece* Piece(const CCircTableMinigame& table, const std::string& name) {
        for (const Ember::CircTablePiece& piece : table.GetPieces())
            if (piece.object->GetName() == name) return &piece;
        return nullptr;
    }
};

TEST_F(CircTableMinigameTest, TheTilesAreFoundColumnByColumnOnTheirCellCentres) {
    CCircTableMinigame* table = Open();
    ASSERT_EQ(table->GetPieces().size(), 9u);
    // The list runs down column 0 first, so index 1 is column 0, row 1. The skip button's layout
    // depends on this order.
    EXPECT_EQ(table->GetPieces()[1].object->GetName(), "digit_2_a") << "column order";
    for (const Ember::CircTablePiece& piece : table->GetPieces()) {
        const Ember::CVector2 centre = CCircTableMinigame::GetCellCentre(piece.column, piece.row);
        EXPECT_EQ(piece.object->GetPosition().x, centre.x);
        EXPECT_EQ(piece.object->GetPosition().y, centre.y);
        // The table draws the tiles itself and they take no clicks, so the mouse cannot pick them
        // up as ordinary scene objects.
        EXPECT_TRUE(piece.object->IsDrawnByOwner());
        EXPECT_FALSE(piece.object->IsHitTestable());
        EXPECT_EQ(piece.overlayAlpha, 1.0f) << "in its row from the start: the overlay at full strength";
    }
    // Worked out from the layout: 148 + 2 * 100 is 348 and 150 + 1 * 100 is 250.
    EXPECT_EQ(CCircTableMinigame::GetCellCentre(2, 1).x, 348.0f);
    EXPECT_EQ(CCircTableMinigame::GetCellCentre(2, 1).y, 250.0f);
}

TEST_F(CircTableMinigameTest, EachButtonShiftsItsLineByOnePlaceIn34Updates) {
    // Buttons 1, 4 and 5 move a column and 2, 3 and 6 a row. The tile pushed off the edge gets a
    // target one cell outside the table, 3 or -1, and takes the free cell at the opposite end on
    // arrival.
    const struct {
        int id;
        Layout after;
        // The tile that slides off the edge, and its target on the way.
        const char* leaving;
        int targetColumn, targetRow;
    } cases[] = {
        {1,
         {{{"digit_1_a", "digit_1_b", "digit_3_c"},
           {"digit_2_a", "digit_2_b", "digit_1_c"},
           {"digit_3_a", "digit_3_b", "digit_2_c"}}},
         "digit_3_c",
         2,
         3},
        {2,
         {{{"digit_1_a", "digit_1_b", "digit_1_c"},
           {"digit_2_b", "digit_2_c", "digit_2_a"},
           {"digit_3_a", "digit_3_b", "digit_3_c"}}},
         "digit_2_a",
         -1,
         1},
        {3,
         {{{"digit_1_a", "digit_1_b", "digit_1_c"},
           {"digit_2_a", "digit_2_b", "digit_2_c"},
           {"digit_3_b", "digit_3_c", "digit_3_a"}}},
         "digit_3_a",
         -1,
         2},
        {4,
         {{{"digit_1_a", "digit_2_b", "digit_1_c"},
           {"digit_2_a", "digit_3_b", "digit_2_c"},
           {"digit_3_a", "digit_1_b", "digit_3_c"}}},
         "digit_1_b",
         1,
         -1},
        {5,
         {{{"digit_2_a", "digit_1_b", "digit_1_c"},
           {"digit_3_a", "digit_2_b", "digit_2_c"},
           {"digit_1_a", "digit_3_b", "digit_3_c"}}},
         "digit_1_a",
         0,
         -1},
        {6,
         {{{"digit_1_c", "digit_1_a", "digit_1_b"},
           {"digit_2_a", "digit_2_b", "digit_2_c"},
           {"digit_3_a", "digit_3_b", "digit_3_c"}}},
         "digit_1_c",
         3,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The table starts in the solved layout and still accepts a press: order is judged when a
        // slide ends, not when the table opens.
        CCircTableMinigame* table = OpenFully();
        log.clear();
        table->ButtonDepress(c.id);
        EXPECT_THAT(log, Contains("sound sounds/game_sounds/button_click once 100"));
        // Either of the two slide sounds will do, but exactly one of them must play.
        EXPECT_TRUE(Count("sound sounds/ep_4/circ_table_minigame/move_1 once 100") +
                        Count("sound sounds/ep_4/circ_table_minigame/move_2 once 100") ==
                    1);
        const Ember::CircTablePiece* leaving = Piece(*table, c.leaving);
        EXPECT_EQ(leaving->targetColumn, c.targetColumn);
        EXPECT_EQ(leaving->targetRow, c.targetRow);
        // A cell is 100 pixels from the next. At 3 pixels an update, 33 updates cover 99, so the
        // tile arrives on the 34th; until then the piece still reports its old cell.
        Step(*table, 33);
        EXPECT_FALSE(table->AllPiecesAtRest()) << "33 steps of 3 pixels";
        EXPECT_EQ(Text(Cells(*table)), Text(kSolved));
        Step(*table, 1);
        EXPECT_TRUE(table->AllPiecesAtRest()) << "the arrival on the 34th";
        EXPECT_EQ(Text(Cells(*table)), Text(c.after));
        const Ember::CVector2 centre = CCircTableMinigame::GetCellCentre(leaving->column, leaving->row);
        EXPECT_EQ(leaving->object->GetPosition().x, centre.x) << "placed at the other end";
        EXPECT_EQ(leaving->object->GetPosition().y, centre.y);
        // A row button only reorders tiles of the same digit, so the table counts as solved. A
        // column button carries digits into other rows and spoils it.
        EXPECT_EQ(table->IsSolvedState(), c.id == 2 || c.id == 3 || c.id == 6)
            << "a row of one digit shifted stays in order";
        Discard();
    }
}

TEST_F(CircTableMinigameTest, APressWhileTilesMoveOnlyClicks) {
    CCircTableMinigame* table = OpenFully();
    table->ButtonDepress(1);
    Step(*table, 5);
    log.clear();
    table->ButtonDepress(6);
    // The whole log is compared, so a slide sound from the refused press would fail here.
    EXPECT_EQ(log, (Log{"sound sounds/game_sounds/button_click once 100"}));
    // 29 updates were left of the first slide. The extra ones would show a press that had been
    // queued, but just button 1's shift is found.
    Step(*table, 40);
    EXPECT_EQ(Text(Cells(*table)), Text({{{"digit_1_a", "digit_1_b", "digit_3_c"},
                                          {"digit_2_a", "digit_2_b", "digit_1_c"},
                                          {"digit_3_a", "digit_3_b", "digit_2_c"}}}));
}

TEST_F(CircTableMinigameTest, TheSkipButtonLaysEveryDigitIntoItsRowInListOrder) {
    // Every row mixes digits here, so the skip button has real sorting to do.
    Lay({{{"digit_3_a", "digit_1_b", "digit_2_c"},
          {"digit_1_a", "digit_3_b", "digit_1_c"},
          {"digit_2_a", "digit_2_b", "digit_3_c"}}});
    CCircTableMinigame* table = OpenFully();
    // Column 0 is caught 10 updates into its slide, so skipping must also stop moving tiles and
    // drop their targets. The pieces still report the old cells, which keeps the list order in the
    // comment below valid.
    table->ButtonDepress(5);
    Step(*table, 10);
    table->ButtonDepress(CCircTableMinigame::kSkipId);
    EXPECT_TRUE(table->IsSolvedState());
    EXPECT_TRUE(table->AllPiecesAtRest());
    // Pieces in list order (column by column from the top): 3a 1a 2a / 1b 3b 2b / 2c 1c 3c.
    EXPECT_EQ(Text(Cells(*table)), Text({{{"digit_1_a", "digit_1_b", "digit_1_c"},
                                          {"digit_2_a", "digit_2_b", "digit_2_c"},
                                          {"digit_3_a", "digit_3_b", "digit_3_c"}}}));
    // The cells alone could be right while the pictures stayed where the slide left them, so the
    // positions are checked too.
    for (const Ember::CircTablePiece& piece : table->GetPieces()) {
        const Ember::CVector2 centre = CCircTableMinigame::GetCellCentre(piece.column, piece.row);
        EXPECT_EQ(piece.object->GetPosition().x, centre.x);
        EXPECT_EQ(piece.object->GetPosition().y, centre.y);
    }
    log.clear();
    table->ButtonDepress(2);
    EXPECT_EQ(log, (Log{"sound sounds/game_sounds/button_click once 100"})) << "a solved table only clicks";
}

// One way of leaving a solved table, with what the profile should hold afterwards.
struct SolvedCase {
    const char* what;
    // Updates after the solution before the player closes (-1: never; -2: the table is deleted).
    int closeAfter;
    // True when the player or a deletion ends the table before the 2 s reaction. When the reaction
    // comes first and closes the table itself, the flag stays empty.
    bool storesCountdown;
};

TEST_F(CircTableMinigameTest, TheStoryHearsOfTheSolutionOnceHoweverTheTableCloses) {
    const SolvedCase cases[] = {
        {"left alone, the reaction after 2 s, then the close", -1, false},
        {"closed by its button within the 2 s", 150, true},
        {"closed by its button at once", 0, true},
        {"deleted within the 2 s", -2, true},
    };
    for (const SolvedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty flag gives the full countdown and removes what the previous case stored, so the
        // check at the end sees this case's result alone.
        player->SetFlag("time_to_skip_circtable_ep5", "");
        // The top row one shift from its order: button 6 solves the table.
        Lay({{{"digit_1_b", "digit_1_c", "digit_1_a"}, kSolved[1], kSolved[2]}});
        CCircTableMinigame* table = OpenFully();
        log.clear();
        table->ButtonDepress(6);
        Step(*table, 33);
        // The top row holds nothing but digit 1 throughout, so it is the arrival of the tiles that
        // this pair of checks times.
        EXPECT_FALSE(table->IsSolvedState());
        Step(*table, 1);
        ASSERT_TRUE(table->IsSolvedState()) << "recognised when the last tile arrives";
        const float countdown = table->GetSkipCountdown();
        if (c.closeAfter >= 0) {
            // At most 150 updates, or 1.5 s, pass here, so the reaction is not yet due and the
            // closing button has to trigger the report itself.
            Step(*table, c.closeAfter);
            EXPECT_EQ(Count(std::string("solved ") + kTable), 0);
            table->ButtonDepress(CCircTableMinigame::kCloseId);
            EXPECT_EQ(Count(std::string("solved ") + kTable), 1) << "before the closing fade";
            EXPECT_TRUE(table->IsClosing());
        } else if (c.closeAfter == -1) {
            // 198 updates are 1.98 s, just short of the reaction; the 4 below bring it to 2.02 s.
            // The small margin on both sides allows for rounding in the added-up time.
            Step(*table, 198);
            EXPECT_EQ(Count(std::string("solved ") + kTable), 0) << "not before 2 s";
            EXPECT_FALSE(table->IsClosing());
            Step(*table, 4);
            EXPECT_EQ(Count(std::string("solved ") + kTable), 1);
            EXPECT_TRUE(table->IsClosing());
        }
        if (c.closeAfter != -2) {
            Step(*table, 41);
            EXPECT_FALSE(IsShown());
        }
        // The table has left the screen in three of the cases but is not deleted until Discard, so
        // it can still be read here.
        EXPECT_EQ(table->GetSkipCountdown(), countdown) << "the countdown stops with the solution";
        // For the case of deletion, this is the moment that reports the solution; for the others
        // it must not report a second time.
        Discard();
        EXPECT_EQ(Count(std::string("solved ") + kTable), 1) << "once, whatever happened";
        EXPECT_EQ(player->GetFlag("time_to_skip_circtable_ep5"),
                  c.storesCountdown ? std::to_string(static_cast<int>(countdown)) : "");
    }
}

TEST_F(CircTableMinigameTest, TheCheatKeySolvesWithoutMovingATile) {
    // The lower rows are exchanged, so the tiles are plainly out of order and a solved state can
    // come only from the key.
    Lay({{{"digit_1_b", "digit_1_c", "digit_1_a"}, kSolved[2], kSolved[1]}});
    CCircTableMinigame* table = OpenFully();
    table->KeyDown(K_VK_F1);
    EXPECT_FALSE(table->IsSolvedState()) << "not without cheat mode";
    Ember::gCheatMode = true;
    table->KeyDown(K_VK_F1 + 1);
    EXPECT_FALSE(table->IsSolvedState());
    table->KeyDown(K_VK_F1);
    EXPECT_TRUE(table->IsSolvedState());
    EXPECT_TRUE(table->AllPiecesAtRest());
    // The tile is still in column 0, where Lay put it: unlike the skip button, the key leaves the
    // layout as it is.
    EXPECT_EQ(Piece(*table, "digit_1_b")->column, 0);
    // The cheat mode is global and would otherwise stay on for the tests that run after this one.
    Ember::gCheatMode = false;
}

TEST_F(CircTableMinigameTest, TheCountdownComesBackInWholeSeconds) {
    const struct {
        const char* saved;
        // An empty flag means the default of 120 s, text that is no number counts as 0, and a
        // negative value is taken as it is.
        float startsAt;
    } cases[] = {{"", 120.0f}, {"37", 37.0f}, {"0", 0.0f}, {"-4", -4.0f}, {"soon", 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        player->SetFlag("time_to_skip_circtable_ep5", c.saved);
        CCircTableMinigame* table = Open();
        EXPECT_EQ(table->GetSkipCountdown(), c.startsAt);
        // Even a countdown already at or below zero leaves the button disabled at first; the
        // change is made by an update, not by opening.
        EXPECT_TRUE(table->GetSkipButton()->IsDisabled());
        table->Update();
        EXPECT_EQ(!table->GetSkipButton()->IsDisabled(), c.startsAt <= 0.0f)
            << "a countdown run out makes the button usable at the first update";
        Discard();
    }
    // Left with 37.9 s, the table starts at 37 the next time.
    player->SetFlag("time_to_skip_circtable_ep5", "38");
    CCircTableMinigame* table = Open();
    Step(*table, 10);
    Discard();
    // 10 updates take 38 s to 37.9 s, and the stored value drops the fraction.
    EXPECT_EQ(player->GetFlag("time_to_skip_circtable_ep5"), "37");
}

TEST_F(CircTableMinigameTest, ButtonsSitBesideTheTableAndShowOnceOpen) {
    CCircTableMinigame* table = Open();
    const struct {
        int id, x, y;
    } cases[] = {{1, 320, 53}, {2, 400, 235}, {3, 400, 330}, {4, 220, 408}, {5, 120, 408}, {6, 45, 120}};
    for (const auto& c : cases) {
        Ember::ButtonWidget* button = table->GetArrowButton(c.id);
        // The buttons are widgets of their own in screen coordinates, so the dialog's origin is
        // added to their places on the table.
        EXPECT_EQ(button->GetRect(), (Ember::Rect{kDialogX + c.x, kDialogY + c.y, 50, 40})) << c.id;
        EXPECT_TRUE(manager.HasWidget(button));
    }
    EXPECT_EQ(table->GetSkipButton()->GetRect(), (Ember::Rect{kDialogX + 240, kDialogY + 425, 120, 26}));
    EXPECT_EQ(table->GetCloseButton()->GetRect(), (Ember::Rect{kDialogX + 561, kDialogY + 10, 30, 30}));
    // The visibility check falls within the opening fade, at 39 updates; by the 42nd the fade is
    // over and the buttons must be there.
    Step(*table, 39);
    EXPECT_FALSE(table->GetSkipButton()->IsVisible()) << "not during the opening";
    Step(*table, 3);
    EXPECT_TRUE(table->GetArrowButton(1)->IsVisible());
    EXPECT_TRUE(table->GetSkipButton()->IsVisible());
    // The point is the centre of the middle cell, 148 + 100 and 150 + 100, so the click does land
    // on a tile and still starts no slide.
    table->MouseDown(248, 250, 1);
    EXPECT_TRUE(table->AllPiecesAtRest()) << "a click on the table does nothing";
}

} // namespace circ_table_minigame_test
