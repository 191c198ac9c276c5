// The help and found-item dialogs opened from a walking board of the demo: they fade (and the
// help dialog grows) in, ignore presses until shown, close on OK or a press on them, and the
// found item's icon flies to the toolbar once. Each is drawn once and read back.
#include "game/FoundItemDialog.h"
#include "game/HelpDialog.h"
#include "game/MyButton.h"
#include "kit/KInputEvent.h"
#include "media/EmberImage.h"
#include "scene/board/BaseBoard.h"
#include "tests/scene/DialogTestSupport.h"

namespace board_dialogs_test {

using Ember::CFoundItemDialog;
using Ember::CHelpDialog;

const char* const kCourtyard = "data/levels/demo/courtyard/courtyard.xml";

class BoardDialogsTest : public dialogtest::DialogTest {
protected:
    // Starts with one profile directly on the courtyard level. A failed assertion in SetUp keeps
    // the test body from running, so the tests use the board without checking it again.
    void SetUp() override {
        Start({u"Ann"}, kCourtyard);
        Steps(5);
        board = dynamic_cast<Ember::CBaseBoard*>(app->GetCurrentBoard());
        ASSERT_NE(board, nullptr);
    }
    // Borrowed from the app, and valid only while the courtyard stays its current board.
    Ember::CBaseBoard* board = nullptr;
};

TEST_F(BoardDialogsTest, TheHelpDialogGrowsInClosesOnAPressAndShrinksAway) {
    ASSERT_NE(board->ShowHelpDialog(8305, 0.0f, 0.0f, 0.0f, false), nullptr);
    auto* help = Open<CHelpDialog>(CHelpDialog::kDialogId);
    ASSERT_NE(help, nullptr);
    // 384 is half the screen height of 768, so with zero offsets the dialog is centred vertically.
    EXPECT_EQ(help->Y(), 384 - help->Height() / 2);
    EXPECT_FALSE(help->GetOkButton()->IsVisible());
    ASSERT_NE(help->GetSnapshot().GetImage(), nullptr);
    EXPECT_EQ(help->GetSnapshot().GetImage()->GetWidth(), help->Width());

    // Half grown: the snapshot covers the middle, not the corners.
    Steps(20);
    Screenshot("kaldoran_dialog_help_growing.png");
    // Kept until the dialog is fully shown, to compare the same corner pixel in both states.
    testsupport::ReadBack half = Frame();
    const int cx = help->X() + help->Width() / 2, cy = help->Y() + help->Height() / 2;
    // The very same press closes the dialog further down, so it is ignored here because of the
    // moment and not the place.
    Click(cx, cy);
    EXPECT_TRUE(help->IsActive()) << "a press while growing does nothing";

    Settle();
    EXPECT_TRUE(help->GetOkButton()->IsVisible());
    Screenshot("kaldoran_dialog_help.png");
    testsupport::ReadBack frame = Frame();
    // Counts white pixels in a strip below the top edge, 45 pixels in from either side, where the
    // text begins.
    EXPECT_GT(dialogtest::WhitePixels(frame, help->X() + 45, help->Y() + 40, help->X() + help->Width() - 45,
                                      help->Y() + 100),
              100)
        << "the text";
    const uint32_t corner = frame.At(help->X() + 15, help->Y() + 15);
    // Part way through, the grown picture has not reached this pixel, so it still shows something
    // else.
    EXPECT_NE(half.At(help->X() + 15, help->Y() + 15), corner) << "the corner only once fully grown";

    // The press lands in the middle and not on the button. Input and button go at once, but the
    // dialog can still be found until the shrinking has run out, hence the Settle before the last
    // check.
    Click(cx, cy);
    EXPECT_FALSE(help->IsActive());
    EXPECT_FALSE(help->GetOkButton()->IsVisible());
    Settle();
    EXPECT_EQ(Open<CHelpDialog>(CHelpDialog::kDialogId), nullptr);
}

TEST_F(BoardDialogsTest, TheBigHelpDialogUsesItsOwnFrame) {
    board->ShowHelpDialog(8305, 0.0f, 10.0f, -20.0f, true);
    auto* help = Open<CHelpDialog>(CHelpDialog::kDialogId);
    ASSERT_NE(help, nullptr);
    Ember::EmberImage* big = app->GetImage("images/interface/dialogs/help/help_big", true, false);
    EXPECT_EQ(help->Width(), big->GetWidth());
    // The third and fourth arguments shift the dialog from the centre (512, 384). A frame 600
    // wide, for example, would stand at 512 - 300 + 10 = 222.
    EXPECT_EQ(help->X(), 512 - big->GetWidth() / 2 + 10);
    EXPECT_EQ(help->Y(), 384 - big->GetHeight() / 2 - 20);
    Settle();
    ClickCentre(help->GetOkButton());
    EXPECT_FALSE(help->IsActive());
}

TEST_F(BoardDialogsTest, TheFoundItemDialogSendsItsIconToTheToolbarOnceOnOk) {
    ASSERT_NE(board->ShowFoundItemDialog("key", 8200, true), nullptr);
    auto* found = Open<CFoundItemDialog>(CFoundItemDialog::kDialogId);
    ASSERT_NE(found, nullptr);
    // The item's name completes the icon's path, so "key" needs a picture of that name in
    // items_icons.
    EXPECT_EQ(found->GetIcon(), app->GetImage("images/interface/items_icons/key", true, true));
    EXPECT_EQ(found->GetOkButton()->Y(), found->Y() + found->Height() - 38);
    Steps(10);
    // This point lies on the frame, away from the button; once shown, a press here closes the
    // dialog.
    Click(found->X() + 20, found->Y() + 20);
    EXPECT_TRUE(found->IsActive()) << "a press while fading in does nothing";

    Settle();
    Screenshot("kaldoran_dialog_found_item.png");
    testsupport::ReadBack frame = Frame();
    EXPECT_GT(
        dialogtest::WhitePixels(frame, found->X() + 180, found->Y() + 30, found->X() + 505, found->Y() + 80),
        50)
        << "the item's text";
    // Compares the icon's centre with a pixel on the same row at 40, left of the icon's edge at
    // 54. A difference means the icon was drawn.
    EXPECT_NE(frame.At(found->X() + 54 + found->GetIcon()->GetWidth() / 2,
                       found->Y() + 37 + found->GetIcon()->GetHeight() / 2),
              frame.At(found->X() + 40, found->Y() + 37 + found->GetIcon()->GetHeight() / 2))
        << "the icon";

    EXPECT_EQ(board->CountNewItemsInFlight(), 0);
    ClickCentre(found->GetOkButton());
    EXPECT_EQ(board->CountNewItemsInFlight(), 1);
    // Further presses on the frame and the button while the dialog is closing must not send a
    // second icon. The step between them lets the second press arrive in a later update.
    Click(found->X() + 20, found->Y() + 20);
    Steps(1);
    ClickCentre(found->GetOkButton());
    EXPECT_EQ(board->CountNewItemsInFlight(), 1) << "one flight only";
    Settle();
    EXPECT_EQ(Open<CFoundItemDialog>(CFoundItemDialog::kDialogId), nullptr);
}

TEST_F(BoardDialogsTest, AFoundItemWithoutAnIconShowsTheFallbackImage) {
    board->ShowFoundItemDialog("no_such_item", -1, true);
    auto* found = Open<CFoundItemDialog>(CFoundItemDialog::kDialogId);
    ASSERT_NE(found, nullptr);
    // An unknown name gives the app's fallback image rather than null, so the dialog has something
    // to draw.
    EXPECT_EQ(found->GetIcon(), app->GetFallbackImage());
}

TEST_F(BoardDialogsTest, AFoundItemWithoutTextOrFlightClosesOnAPressOnTheFrame) {
    // Here -1 stands for no text and false for no flight to the toolbar.
    board->ShowFoundItemDialog("rope", -1, false);
    auto* found = Open<CFoundItemDialog>(CFoundItemDialog::kDialogId);
    ASSERT_NE(found, nullptr);
    Settle();
    testsupport::ReadBack frame = Frame();
    // The same rectangle as in the key test. Zero here shows that the frame has no white of its
    // own there, so the pixels counted in that test do come from the text.
    EXPECT_EQ(
        dialogtest::WhitePixels(frame, found->X() + 180, found->Y() + 30, found->X() + 505, found->Y() + 80),
        0)
        << "no text";
    Click(found->X() + 20, found->Y() + 20);
    EXPECT_FALSE(found->IsActive());
    EXPECT_EQ(board->CountNewItemsInFlight(), 0);
}

} // namespace board_dialogs_test
