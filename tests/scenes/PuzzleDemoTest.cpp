// The demo gatehouse's sea chest and round table, played headless through the widget manager
// with the game's own content: each opens from its zone, is solved by clicks on its wheels or
// its arrow buttons, and closes. Each is drawn open, while being solved and solved, and saved
// as screenshots.
#include "scenes/ChestMinigame.h"
#include "scenes/CircTableMinigame.h"

#include "framework/ButtonWidget.h"
#include "game/MyButton.h"
#include "scene/board/DrawableObject.h"
#include "tests/scenes/DemoContentCopy.h"
#include "tests/scenes/DemoContentSupport.h"

#include <gmock/gmock.h>

using namespace scenetest;
using Ember::CChestMinigame;
using Ember::CCircTableMinigame;

namespace puzzle_demo_test {

const char* const kGatehouse = "data/levels/demo/gatehouse/gatehouse.xml";
const char* const kChestLevel = "data/levels/demo/gatehouse/sea_chest_close_up/sea_chest_close_up.xml";
const char* const kTableLevel = "data/levels/demo/gatehouse/round_table_close_up/round_table_close_up.xml";
constexpr int kDialogX = 212;
constexpr int kDialogY = 128;

class PuzzleDemoTest : public DemoContentTest {
protected:
    void SetUp() override {
        // The demo's fixture: a copy of the tree where new game opens the demo.
        kit::SetDataRoot(demoContent.root());
        DemoContentTest::SetUp();
        Enter(kGatehouse);
    }
    scenetest::DemoContentCopy demoContent;
    void Press(Ember::Widget* button) {
        const int x = button->X() + button->Width() / 2, y = button->Y() + button->Height() / 2;
        manager.OnMouseMove(x, y);
        Frames(2);
        manager.OnMouseDown(x, y, 1);
        manager.OnMouseUp(x, y, 1);
    }
    // The pixel as red, green and blue, each 0 to 255.
    std::array<int, 3> Rgb(int x, int y) {
        const uint32_t p = frame.At(x, y);
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                static_cast<int>(p & 0xFF)};
    }
    // The main colour of the tile face on a cell of the round table: 0 red (ones), 1 green (twos),
    // 2 blue (threes), -1 none of them.
    int TileColour(int column, int row) {
        const Ember::CVector2 centre = CCircTableMinigame::GetCellCentre(column, row);
        const auto [r, g, b] =
            Rgb(kDialogX + static_cast<int>(centre.x) - 32, kDialogY + static_cast<int>(centre.y) - 32);
        if (r > 180 && g < 130 && b < 110) return 0;
        if (g > 140 && r < 120 && b < 120) return 1;
        if (b > 170 && r < 110) return 2;
        return -1;
    }
    template <class T> T* Dialog(int id) { return dynamic_cast<T*>(manager.GetDialog(id)); }
};

TEST_F(PuzzleDemoTest, TheSeaChestOpensToItsCombination) {
    // What the story would have said by now: the wheels may turn.
    profile.SetFlag("chest_ep_1_can_be_opened", "yes");
    ClickAt(115, 490);
    CChestMinigame* chest = Dialog<CChestMinigame>(CChestMinigame::kDialogId);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->GetLevelXml(), kChestLevel);
    EXPECT_EQ(chest->GetRect(), (Ember::Rect{kDialogX, kDialogY, 600, 500}));
    EXPECT_EQ(chest->GetCode(), (std::array<std::string, 3>{"sign_1_4", "sign_2_2", "sign_3_3"}));
    Frames(45);
    ASSERT_TRUE(chest->IsFullyOpen());
    Screenshot("kaldoran-chest-open.png");
    EXPECT_TRUE(chest->GetSkipButton()->IsVisible());

    // Two turns of each wheel: 2 to 4, 4 to 2, 1 to 3.
    auto turn = [&](int wheel) { ClickAt(kDialogX + 80 + 110 * wheel, kDialogY + 315); };
    turn(1);
    turn(1);
    turn(2);
    Frames(20);
    Screenshot("kaldoran-chest-solving.png");
    EXPECT_EQ(chest->GetSign(0)->GetName(), "sign_1_4");
    EXPECT_EQ(chest->GetSign(1)->GetName(), "sign_2_1");
    turn(2);
    turn(3);
    EXPECT_FALSE(chest->IsChestOpened());
    turn(3);
    EXPECT_TRUE(chest->IsChestOpened());
    EXPECT_EQ(profile.GetFlag("chest_ep_1_was_opened"), "yes");
    EXPECT_EQ(profile.GetFlag("chest_ep1_was_opened"), "yes");
    Frames(120);
    Screenshot("kaldoran-chest-solved.png");
    EXPECT_EQ(chest->GetSkipButton()->alphaMultiplier, 0.0f) << "the skip button has faded away";

    Ember::CMyButton* close = chest->GetCloseButton();
    ClickAt(close->X() + close->Width() / 2, close->Y() + close->Height() / 2);
    Frames(45);
    EXPECT_EQ(manager.GetDialog(CChestMinigame::kDialogId), nullptr);
    widgetHost.DeleteQueued();
    EXPECT_EQ(profile.GetFlag("chest_sign_3_image"), "sign_3_3");
    EXPECT_EQ(profile.GetFlag("time_to_skip_chest_ep1"), "") << "an unlocked chest keeps no countdown";
    EXPECT_THAT(content.missing, ::testing::IsEmpty());
}

TEST_F(PuzzleDemoTest, TheRoundTableIsSolvedByThreeShifts) {
    // The tiles lie: 1 1 2 / 1 2 2 / 3 3 1 (the threes and ones of the left column turned up).
    ClickAt(450, 470);
    CCircTableMinigame* table = Dialog<CCircTableMinigame>(CCircTableMinigame::kDialogId);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetLevelXml(), kTableLevel);
    ASSERT_EQ(table->GetPieces().size(), 9u);
    Frames(45);
    Screenshot("kaldoran-round-table-open.png");
    EXPECT_EQ(TileColour(2, 0), 1) << "a two lies in the top row";
    EXPECT_EQ(TileColour(0, 1), 0);

    // The left column up, the middle row left, the right column down (seen halfway, its bottom
    // tile entering at the top).
    Press(table->GetArrowButton(5));
    Frames(40);
    Press(table->GetArrowButton(2));
    Frames(40);
    EXPECT_FALSE(table->IsSolvedState());
    Press(table->GetArrowButton(1));
    Frames(15);
    Screenshot("kaldoran-round-table-solving.png");
    EXPECT_FALSE(table->AllPiecesAtRest());
    // The one leaving the bottom of the right column is seen entering at its top, inside the
    // table only.
    auto red = [&](int x, int y) {
        const auto [r, g, b] = Rgb(kDialogX + x, kDialogY + y);
        return r > 180 && g < 130 && b < 110;
    };
    EXPECT_TRUE(red(316, 110));
    EXPECT_FALSE(red(316, 80));
    EXPECT_FALSE(table->IsSolvedState());
    Frames(30);
    ASSERT_TRUE(table->IsSolvedState());
    Screenshot("kaldoran-round-table-solved.png");
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(TileColour(column, row), row) << column << ", " << row;

    // Two seconds later the table closes by itself.
    Frames(200);
    EXPECT_TRUE(table->IsClosing());
    Frames(45);
    EXPECT_EQ(manager.GetDialog(CCircTableMinigame::kDialogId), nullptr);
    widgetHost.DeleteQueued();
    EXPECT_TRUE(board->HasFocus());
    EXPECT_EQ(profile.GetFlag("time_to_skip_circtable_ep5"), "") << "a solved table keeps no countdown";
    EXPECT_THAT(content.missing, ::testing::IsEmpty());
}

} // namespace puzzle_demo_test
