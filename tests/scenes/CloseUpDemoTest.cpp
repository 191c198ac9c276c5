// The basket close-up of the demo courtyard, played headless through the widget manager with the
// game's own content: it opens from the walking board, the coin is dug out of the straw and taken
// to the toolbar, and the close-up closes. The opening and the open close-up are drawn and saved
// as screenshots.
#include "scenes/CloseUpDialogMaker.h"
#include "scenes/IncreaseDialog.h"
#include "scenes/WalkBoard.h"

#include "game/GameImageCache.h"
#include "game/MyButton.h"
#include "game/StartupData.h"
#include "kit/KWindow.h"
#include "scene/ObjectList.h"
#include "tests/scene/BoardTestSupport.h"
#include "tests/support/ReadBack.h"

#include <gmock/gmock.h>

#include <filesystem>

using namespace scenetest;
using Ember::CIncreaseDialog;
using ::testing::Contains;

namespace {

const char* const kCourtyard = "data/levels/demo/courtyard/courtyard.xml";
const char* const kBasket = "data/levels/demo/courtyard/basket_increase_dialog/basket_increase_dialog.xml";
constexpr uint32_t kBlack = 0xFF000000u;

// The game's image cache over the content tree, and the close-up as the application finds it:
// dialog 2 of the widget manager.
class ContentHost : public RecordingHost {
public:
    ContentHost(Log& log, Ember::WidgetManager& manager) : RecordingHost(log), manager(manager) {}
    Ember::EmberImage* GetImage(const std::string& path, bool fallback, bool hitMask) override {
        return cache.GetImage(path, fallback, hitMask);
    }
    const Ember::HitMask* GetHitMask(const std::string& key) override { return cache.GetHitMask(key); }
    Ember::WorldCloseUp* GetCloseUp() override {
        return dynamic_cast<Ember::WorldCloseUp*>(manager.GetDialog(CIncreaseDialog::kDialogId));
    }
    Ember::WidgetManager& manager;
    Ember::CGameImageCache cache;
};

class CloseUpDemoTest : public BoardTest {
protected:
    CloseUpDemoTest() : content(log, manager), profile(nullptr, u"Ann"), maker(&Ember::GetSceneDialogs()) {
        kit::SetDataRoot((std::filesystem::path(KALDORAN_TEST_DATA).parent_path().parent_path() / "content")
                             .lexically_normal()
                             .string());
        Ember::SetWorldHost(&content);
        previousMaker = Ember::SetSceneDialogs(&maker);
        shell.user = &profile;
        profile.SetFlag("tutorial_was_shown", "yes");
        Ember::ObjectListCache().clear();
        Ember::gGameSettings = Ember::GameSettings();
        Ember::gItemCatalogue.clear();
        Ember::LoadItemDescriptions();
    }
    ~CloseUpDemoTest() override {
        manager.KillDialog(CIncreaseDialog::kDialogId);
        widgetHost.DeleteQueued();
        if (board) manager.RemoveWidget(board.get());
        board.reset();
        Ember::gItemCatalogue.clear();
        Ember::SetSceneDialogs(previousMaker);
        Ember::SetWorldHost(nullptr);
    }
    void SetUp() override { ASSERT_TRUE(window.createOffscreen(1024, 768)) << window.getLastError(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            manager.UpdateFrame();
    }
    // The mouse rests at the point until the boards have picked what lies under it again, then
    // the left button clicks there.
    void ClickAt(int x, int y) {
        manager.OnMouseMove(x, y);
        Frames(55);
        manager.OnMouseDown(x, y, 1);
        manager.OnMouseUp(x, y, 1);
    }
    void Screenshot(const std::string& name) {
        frame.Clear();
        Ember::Graphics g;
        manager.DrawScreen(g);
        frame.Refresh();
        testsupport::SaveScreenshot(window, name);
    }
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

    KWindow window;
    testsupport::ReadBack frame{window, kBlack};
    ContentHost content;
    Ember::CUserProfile profile;
    Ember::CloseUpDialogMaker maker;
    Ember::SceneDialogs* previousMaker = nullptr;
    std::unique_ptr<Ember::CWalkBoard> board;
};

TEST_F(CloseUpDemoTest, TheBasketOpensGivesItsCoinAndCloses) {
    board = std::make_unique<Ember::CWalkBoard>(kCourtyard);
    board->Resize(0, 0, 1024, 768);
    manager.AddWidget(board.get());
    content.board = board.get();
    Frames(2);

    // The basket by the wall opens its close-up, centred on the close-up frame.
    ClickAt(85, 590);
    CIncreaseDialog* closeUp = CloseUp();
    ASSERT_NE(closeUp, nullptr);
    EXPECT_EQ(closeUp->GetLevelXml(), kBasket);
    EXPECT_EQ(closeUp->GetRect(), (Ember::Rect{212, 148, 600, 460}));
    EXPECT_EQ(closeUp->GetOnGroundItems(), (std::set<std::string>{"silver_coin"}));
    ASSERT_NE(closeUp->GetSnapshot(), nullptr);

    // Halfway through the opening the picture has grown to half its size about the centre: the
    // frame's gold rim runs along y = 148 + 115 + 2 and not yet along the dialog's own top edge.
    Frames(20);
    Screenshot("kaldoran-close-up-opening.png");
    EXPECT_EQ(GoldPixels(151, 240, 780), 0);
    EXPECT_GT(GoldPixels(265, 380, 640), 100);
    Frames(25);
    ASSERT_TRUE(closeUp->IsFullyOpen());
    Screenshot("kaldoran-close-up-open.png");
    EXPECT_TRUE(closeUp->GetCloseButton()->IsVisible());
    EXPECT_GT(GoldPixels(151, 240, 780), 500);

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

} // namespace
