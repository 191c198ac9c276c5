// The basket close-up of the demo courtyard, played headless through the widget manager with the
// game's own content: it opens from the walking board, the coin is dug out of the straw and taken
// to the toolbar, and the close-up closes. The opening and the open close-up are drawn and saved
// as screenshots.
#include "scenes/IncreaseDialog.h"

#include "game/MyButton.h"
#include "tests/scenes/DemoContentSupport.h"

#include <gmock/gmock.h>

using namespace scenetest;
using Ember::CIncreaseDialog;
using ::testing::Contains;

namespace close_up_demo_test {

const char* const kCourtyard = "data/levels/demo/courtyard/courtyard.xml";
const char* const kBasket = "data/levels/demo/courtyard/basket_increase_dialog/basket_increase_dialog.xml";

class CloseUpDemoTest : public DemoContentTest {
protected:
    // Pixels of the frame's gold in the row between x1 and x2; the courtyard's stone is grey.
    int GoldPixels(int y, int x1, int x2) {
        int n = 0;
        for (int x = x1; x < x2; ++x) {
            const uint32_t p = frame.At(x, y);
            const int r = (p >> 16) & 0xFF, gr = (p >> 8) & 0xFF, b = p & 0xFF;
            n += r > 150 && gr > 110 && r > b + 60;
        }
        return n;
    }
    CIncreaseDialog* CloseUp() {
        return dynamic_cast<CIncreaseDialog*>(manager.GetDialog(CIncreaseDialog::kDialogId));
    }
};

TEST_F(CloseUpDemoTest, TheBasketOpensGivesItsCoinAndCloses) {
    Enter(kCourtyard);

    // The basket by the wall opens its close-up, centred on the close-up frame.
    ClickAt(85, 590);
    CIncreaseDialog* closeUp = CloseUp();
    ASSERT_NE(closeUp, nullptr);
    EXPECT_EQ(closeUp->GetLevelXml(), kBasket);
    EXPECT_EQ(closeUp->GetRect(), (Ember::Rect{212, 128, 600, 500}));
    EXPECT_EQ(closeUp->GetOnGroundItems(), (std::set<std::string>{"silver_coin"}));
    ASSERT_NE(closeUp->GetSnapshot(), nullptr);

    // Halfway through the opening the picture has grown to half its size about the centre: the
    // frame's gold rim runs along y = 128 + 125 + 1 and not yet along the dialog's own top edge.
    Frames(20);
    Screenshot("kaldoran-close-up-opening.png");
    EXPECT_EQ(GoldPixels(130, 240, 780), 0);
    EXPECT_GT(GoldPixels(253, 380, 640) + GoldPixels(254, 380, 640) + GoldPixels(255, 380, 640), 100);
    Frames(25);
    ASSERT_TRUE(closeUp->IsFullyOpen());
    Screenshot("kaldoran-close-up-open.png");
    EXPECT_TRUE(closeUp->GetCloseButton()->IsVisible());
    EXPECT_GT(GoldPixels(130, 240, 780), 500);

    // The straw over the coin is dug away.
    const int strawX = 212 + 230 + 85, strawY = 148 + 210 + 62;
    ClickAt(strawX, strawY);
    EXPECT_TRUE(profile.IsObjectDisabled(kBasket, "straw")) << "the straw is dug away";
    Frames(60);
    EXPECT_FALSE(closeUp->FindObject("straw")->IsVisible());

    // The coin goes to the toolbar; the basket's zone below is disabled for good.
    const int coinX = 212 + 290 + 24, coinY = 148 + 250 + 24;
    ClickAt(coinX, coinY);
    EXPECT_TRUE(closeUp->GetOnGroundItems().empty());
    EXPECT_FALSE(closeUp->FindObject("silver_coin")->IsVisible());
    EXPECT_TRUE(profile.WasZoneDisabled(kCourtyard, "basket"));
    EXPECT_FALSE(board->FindZone("basket")->IsEnabled());
    EXPECT_EQ(board->CountFlyingItems(), 1);
    Frames(600);
    EXPECT_EQ(board->CountFlyingItems(), 0);
    EXPECT_TRUE(profile.IsItemComplete("silver_coin"));
    EXPECT_FALSE(closeUp->IsClosing()) << "over a walking board the close-up stays open";

    // The close button closes it; the board has the mouse and the focus again.
    Ember::CMyButton* close = closeUp->GetCloseButton();
    ClickAt(close->X() + close->Width() / 2, close->Y() + close->Height() / 2);
    EXPECT_TRUE(closeUp->IsClosing());
    Frames(45);
    EXPECT_EQ(CloseUp(), nullptr);
    EXPECT_TRUE(board->HasFocus());
    widgetHost.DeleteQueued();
}

} // namespace close_up_demo_test
