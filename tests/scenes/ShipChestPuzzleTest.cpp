// The sliding puzzle in the ship chest close-up, on chips of the test's own at the ship chest's
// path: how the grid is set up from the objects, how chips slide, the solution and its changes,
// the skip button and the countdown it keeps.
#include "scenes/IncreaseDialog.h"

#include "game/MyButton.h"
#include "kit/KInputEvent.h"
#include "scene/board/DrawableObject.h"
#include "tests/scenes/PuzzleCloseUpSupport.h"

#include <gmock/gmock.h>

using namespace scenetest;
using Ember::CIncreaseDialog;
using ::testing::Contains;

namespace ship_chest_puzzle_test {

const std::string kShipChest = CIncreaseDialog::kShipChestLevel;
const char* const kShip = "data/levels/ep_1/ship/ship.xml";

// Chip numbers by cell, row by row; 0 leaves the cell empty. The chips of 7, 8 and 11 are turned
// round a 2 x 2 block: four slides put them back.
const int kTurned[12] = {1, 2, 3, 4, 5, 6, 11, 7, 9, 10, 8, 0};

class ShipChestPuzzleTest : public PuzzleCloseUpTest {
protected:
    ShipChestPuzzleTest() {
        host.images["images/sc/back"] = SolidImage(kWidth, kHeight);
        for (int n = 1; n <= 12; ++n)
            host.images["images/sc/chip_" + std::to_string(n)] = SolidImage(80, 80);
        for (const char* name : {"shell", "middle", "herbs"})
            host.images[std::string("images/sc/") + name] = SolidImage(40, 40);
        WriteData(kShipChest,
                  R"(<level level_type="increase_dialog" background="data/levels/sc/objects.xml"/>)");
        player->DisableObject(kShipChest, "chip_12", false, false, 0.0f, false, 0.0f);
    }

    // The chips on their cells as the layout has them (the first one 13.5 pixels off its centre),
    // chip 12 aside unless `chip12Last`, and a shell 3 pixels off the last cell's centre.
    void Lay(const int (&cells)[12], bool chip12Last = false) {
        std::string objects =
            R"(<objects><Object image="images/sc/back.png" pos="0 0" render_queue="-255"/>)";
        auto object = [&](const std::string& name, int x, int y) {
            objects += "<Object image=\"images/sc/" + name + ".png\" pos=\"" + std::to_string(x) + " " +
                       std::to_string(y) + "\" render_queue=\"2\"/>";
        };
        for (int i = 0; i < 12; ++i)
            if (cells[i] != 0)
                object("chip_" + std::to_string(cells[i]), 70 + 93 * (i % 4) + (i == 0 ? 14 : 0),
                       50 + 93 * (i / 4));
        if (chip12Last)
            object("chip_12", 70 + 93 * 3, 50 + 93 * 2);
        else
            object("chip_12", 500, 380);
        object("shell", 372, 256);
        object("middle", 200, 380);
        object("herbs", 300, 380);
        WriteData("data/levels/sc/objects.xml", objects + "</objects>");
    }
    CIncreaseDialog* OpenFully() {
        auto* dialog = new CIncreaseDialog(kShipChest, false);
        host.closeUp = dialog;
        Show(dialog, CIncreaseDialog::kDialogId);
        Step(*dialog, 41);
        return dialog;
    }
    // A click on the top-left part of the chip of that number, away from the shell.
    void ClickChip(CIncreaseDialog& dialog, int number) {
        Ember::CVector2 at = dialog.FindObject("chip_" + std::to_string(number))->GetPosition();
        at.x -= 30.0f;
        at.y -= 30.0f;
        Ember::gLastMouseX = kDialogX + static_cast<int>(at.x);
        Ember::gLastMouseY = kDialogY + static_cast<int>(at.y);
        dialog.MouseMove(static_cast<int>(at.x), static_cast<int>(at.y));
        dialog.MouseDown(static_cast<int>(at.x), static_cast<int>(at.y), 1);
    }
    // The chip numbers in the grid, row by row (0: free).
    std::vector<int> Grid(const CIncreaseDialog& dialog) {
        std::vector<int> numbers;
        for (const Ember::CDrawableObject* chip : *dialog.GetChipGrid())
            numbers.push_back(chip != nullptr ? std::stoi(chip->GetName().substr(5)) : 0);
        return numbers;
    }
    static Ember::CVector2 Centre(int cell) { return CIncreaseDialog::GetCellPosition(cell % 4, cell / 4); }
};

TEST_F(ShipChestPuzzleTest, TheGridIsSetUpFromTheObjectsAndTheFlags) {
    EXPECT_EQ(Centre(0).x, 110.5f);
    EXPECT_EQ(Centre(0).y, 90.5f);
    EXPECT_EQ(Centre(11).x, 389.5f);
    EXPECT_EQ(Centre(11).y, 276.5f);
    const struct {
        const char* what;
        const char* enabled;
        const char* complete;
        const char* timeLeft;
        bool active;
        float countdown;
    } cases[] = {
        {"not yet playable", "", "", "", false, 120.0f},
        {"playable, the countdown from the flag", "yes", "", "75", true, 75.0f},
        {"playable, the countdown from the skip time", "yes", "", "", true, 120.0f},
        {"solved", "yes", "yes", "75", false, 120.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player->SetFlag("ship_chest_minigame_enabled", c.enabled);
        player->SetFlag("ship_chest_ep_1_complete", c.complete);
        player->SetFlag("time_to_skip_ship_chest_ep1", c.timeLeft);
        Lay(kTurned);
        CIncreaseDialog* dialog = OpenFully();
        ASSERT_NE(dialog->GetChipGrid(), nullptr);
        EXPECT_EQ(dialog->IsPuzzleActive(), c.active);
        EXPECT_EQ(dialog->GetSkipButton()->IsDisabled(), true);
        EXPECT_EQ(dialog->GetSkipCountdown(), c.countdown) << "the countdown runs once the close-up is open";
        const bool solved = std::string(c.complete) == "yes";
        // A solved puzzle lays every chip on its own cell before the grid is read.
        const std::vector<int> expected = solved ? std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}
                                                 : std::vector<int>{1, 2, 3, 4, 5, 6, 11, 7, 9, 10, 8, 0};
        EXPECT_EQ(Grid(*dialog), expected);
        // The first chip, 13.5 pixels off, is snapped; the shell near the free cell is no chip.
        const Ember::CVector2 chip1 = dialog->FindObject("chip_1")->GetPosition();
        EXPECT_EQ(chip1.x, Centre(0).x);
        EXPECT_EQ(chip1.y, Centre(0).y);
        EXPECT_EQ(dialog->FindObject("shell")->GetPosition().x, 392.0f);
        const Ember::CVector2 chip11 = dialog->FindObject("chip_11")->GetPosition();
        EXPECT_EQ(chip11.x, Centre(solved ? 10 : 6).x);
        EXPECT_EQ(chip11.y, Centre(solved ? 10 : 6).y);
        Discard();
    }

    // Elsewhere there is no puzzle.
    WriteData("data/levels/sc/other.xml", R"(<level background="data/levels/sc/objects.xml"/>)");
    auto* other = new CIncreaseDialog("data/levels/sc/other.xml", false);
    Show(other, CIncreaseDialog::kDialogId);
    EXPECT_EQ(other->GetChipGrid(), nullptr);
    EXPECT_FALSE(other->CanSlideChip(other->FindObject("chip_8"), nullptr));
    Discard();
}

TEST_F(ShipChestPuzzleTest, AChipInTheLastCellIsSnappedButTheCellStartsFree) {
    const int cells[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0};
    Lay(cells, true);
    CIncreaseDialog* dialog = OpenFully();
    EXPECT_EQ(dialog->FindObject("chip_12")->GetPosition().x, Centre(11).x);
    EXPECT_EQ(Grid(*dialog).back(), 0);
    Ember::ChipCell target;
    EXPECT_TRUE(dialog->CanSlideChip(dialog->FindObject("chip_8"), &target));
    EXPECT_EQ(target.column, 3);
    EXPECT_EQ(target.row, 2);
    EXPECT_EQ(dialog->FindChipCell(dialog->FindObject("chip_12")).column, -1);
}

TEST_F(ShipChestPuzzleTest, ChipsSlideAtOnceInTheGridAndTheLastSlideSolvesThePuzzle) {
    player->SetFlag("ship_chest_minigame_enabled", "yes");
    Lay(kTurned);
    CIncreaseDialog* dialog = OpenFully();

    // A chip with no free neighbour stays, and the click is no wrong click.
    log.clear();
    ClickChip(*dialog, 1);
    EXPECT_EQ(Grid(*dialog), (std::vector<int>{1, 2, 3, 4, 5, 6, 11, 7, 9, 10, 8, 0}));
    EXPECT_EQ(Ember::gWrongClickCount, 0);
    EXPECT_FALSE(dialog->FindObject("chip_1")->IsMoving());

    // Chip 8 slides right at once in the grid; clicked again before its glide ends it slides back.
    ClickChip(*dialog, 8);
    EXPECT_EQ(Grid(*dialog), (std::vector<int>{1, 2, 3, 4, 5, 6, 11, 7, 9, 10, 0, 8}));
    EXPECT_TRUE(dialog->FindObject("chip_8")->IsMoving());
    EXPECT_EQ(dialog->FindObject("chip_8")->GetMoveTarget().x, Centre(11).x);
    EXPECT_EQ(Count("sound sounds/ep_1/greeks_camp/move_objects_1 once 100") +
                  Count("sound sounds/ep_1/greeks_camp/move_objects_2 once 100"),
              1);
    Step(*dialog, 5);
    ClickChip(*dialog, 8);
    EXPECT_EQ(Grid(*dialog), (std::vector<int>{1, 2, 3, 4, 5, 6, 11, 7, 9, 10, 8, 0}));
    Step(*dialog, 40);

    // Four slides turn the block back; the last one solves the puzzle.
    for (int number : {8, 11, 7}) {
        ClickChip(*dialog, number);
        Step(*dialog, 40);
        EXPECT_TRUE(dialog->IsPuzzleActive());
    }
    log.clear();
    ClickChip(*dialog, 8);
    EXPECT_EQ(Grid(*dialog), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}));
    EXPECT_FALSE(dialog->IsPuzzleActive());
    EXPECT_EQ(player->GetFlag("ship_chest_ep_1_complete"), "yes");
    EXPECT_EQ(dialog->FindObject("chip_8")->GetPosition().x, Centre(7).x)
        << "a gliding chip jumps into place";
    EXPECT_EQ(dialog->FindObject("chip_12")->GetPosition().x, Centre(11).x);
    EXPECT_TRUE(dialog->FindObject("chip_12")->IsVisible()) << "the twelfth chip fades in";
    EXPECT_FALSE(player->IsObjectDisabled(kShipChest, "chip_12"));
    EXPECT_TRUE(player->IsObjectDisabled(kShip, "kaldora_box"));
    EXPECT_TRUE(dialog->GetSkipButton()->fadingOut);
    EXPECT_FALSE(dialog->GetSkipButton()->IsMouseVisible());
    EXPECT_THAT(log, Contains("solved " + kShipChest));
    bool middleMoved = false, herbsMoved = false;
    for (const Ember::MovedObject& moved : player->GetMovedObjects()) {
        middleMoved |= moved.name == "middle" && moved.x == 259.0f && moved.y == 340.0f;
        herbsMoved |= moved.name == "herbs" && moved.x == 315.0f && moved.y == 440.0f;
    }
    EXPECT_TRUE(middleMoved);
    EXPECT_TRUE(herbsMoved);
    EXPECT_EQ(dialog->GetOnGroundItems(), (std::set<std::string>{"herbs"})) << "the herbs can be taken";
    // The two objects wait a second before they glide.
    Ember::CDrawableObject* middle = dialog->FindObject("middle");
    const Ember::CVector2 before = middle->GetPosition();
    Step(*dialog, 99);
    EXPECT_EQ(middle->GetPosition().x, before.x);
    Step(*dialog, 3);
    EXPECT_NE(middle->GetPosition().y, before.y);
    Discard();
    EXPECT_EQ(player->GetFlag("time_to_skip_ship_chest_ep1"), "") << "a solved puzzle keeps no countdown";
}

TEST_F(ShipChestPuzzleTest, TheSkipButtonOrTheCheatKeySolvesAndClosingKeepsTheWholeSeconds) {
    player->SetFlag("ship_chest_minigame_enabled", "yes");
    player->SetFlag("time_to_skip_ship_chest_ep1", "76");
    Lay(kTurned);
    CIncreaseDialog* dialog = OpenFully();
    Step(*dialog, 40);
    ASSERT_NEAR(dialog->GetSkipCountdown(), 75.6f, 0.001f);
    Discard();
    EXPECT_EQ(player->GetFlag("time_to_skip_ship_chest_ep1"), "75");

    for (bool cheat : {false, true}) {
        SCOPED_TRACE(cheat);
        dialog = OpenFully();
        EXPECT_EQ(dialog->GetSkipCountdown(), 75.0f) << "the countdown goes on from 75";
        log.clear();
        if (cheat) {
            Ember::gCheatMode = true;
            dialog->KeyDown(K_VK_F1);
            Ember::gCheatMode = false;
        } else {
            dialog->ButtonDepress(CIncreaseDialog::kSkipButtonId);
        }
        EXPECT_FALSE(dialog->IsPuzzleActive());
        EXPECT_THAT(log, Contains("solved " + kShipChest));
        EXPECT_EQ(dialog->FindObject("chip_11")->GetPosition().x, Centre(10).x);
        Discard();
        player->SetFlag("ship_chest_ep_1_complete", "");
    }
}

} // namespace ship_chest_puzzle_test
