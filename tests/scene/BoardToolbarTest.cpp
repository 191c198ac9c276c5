// The board's inventory toolbar: scroll bounds, slot places and gliding, the arrows and the HUD
// buttons, and the toolbar drawn and read back from the software target.
#include "scene/board/BaseBoard.h"

#include "framework/Graphics.h"
#include "game/HudBars.h"
#include "game/MyButton.h"
#include "kit/KWindow.h"
#include "media/ImageFont.h"
#include "scene/animation/MeshAnimation.h"
#include "tests/scene/HudTestSupport.h"
#include "tests/support/ReadBack.h"
#include "tests/support/TestSupport.h"

#include <gmock/gmock.h>

#include <filesystem>

using namespace hudtest;
using Ember::CBaseBoard;
using Ember::CVector2;

namespace board_toolbar_test {

float PlaceX(int place) {
    return static_cast<float>(place) * 102.5f + 255.0f;
}

// ---- scrolling and slot places

TEST_F(HudTest, ScrollBoundsAndSlotPlacesByItemCount) {
    struct Case {
        int items;
        int scroll; // after the first update, from a kept scroll of -5
    };
    // No items, one, a full page of six, more than a page.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{6, 0}, Case{9, -3}}) {
        profile.GetItems().clear();
        GiveItems(c.items);
        Ember::gToolbarScroll = -5;
        auto board = MakeHudBoard();
        EXPECT_EQ(board->mToolbarScroll, -5) << "a new board starts with the kept scroll";
        board->Update();
        EXPECT_EQ(board->mToolbarScroll, c.scroll) << c.items;
        // Never placed slots jump straight to their places.
        for (int k = 0; k < CBaseBoard::kToolbarSlotCount; ++k) {
            EXPECT_FLOAT_EQ(board->GetToolbarSlotPosition(k).x, PlaceX(c.scroll + k))
                << c.items << " slot " << k;
            EXPECT_FLOAT_EQ(board->GetToolbarSlotPosition(k).y, 726.0f);
        }
        board->Update();
        EXPECT_EQ(Ember::gToolbarScroll, c.scroll) << "the next board starts here";

        // At the end of the items the right arrow cannot scroll and lets go.
        board->ButtonPress(CBaseBoard::kRightArrowId);
        EXPECT_EQ(board->mToolbarScroll, c.scroll) << c.items;
        EXPECT_FALSE(board->mRightArrowHeld) << c.items;
        manager.RemoveWidget(board.get());
    }
}

TEST_F(HudTest, HoldingTheRightArrowScrollsOnePlaceEachTimeTheSlotsComeToRest) {
    GiveItems(9);
    auto board = MakeHudBoard();
    board->Update();
    log.clear();
    board->ButtonPress(CBaseBoard::kRightArrowId);
    EXPECT_THAT(log, testing::ElementsAre("sound sounds/game_sounds/button_click once 100"));
    EXPECT_EQ(board->mToolbarScroll, -1);
    EXPECT_TRUE(board->mRightArrowHeld);

    // 102.5 pixels at 3 pixels per update: the slots arrive in the 35th update.
    Update(*board, 34);
    EXPECT_EQ(board->mToolbarScroll, -1);
    EXPECT_FLOAT_EQ(board->GetToolbarSlotPosition(0).x, 255.0f - 34 * 3.0f);
    Update(*board);
    EXPECT_EQ(board->mToolbarScroll, -2);
    EXPECT_FLOAT_EQ(board->GetToolbarSlotPosition(0).x, PlaceX(-1));
    Update(*board, 35);
    EXPECT_EQ(board->mToolbarScroll, -3);
    EXPECT_TRUE(board->mRightArrowHeld);
    // The next rest would pass the last item: the scroll stays and the arrow lets go.
    Update(*board, 35);
    EXPECT_EQ(board->mToolbarScroll, -3);
    EXPECT_FALSE(board->mRightArrowHeld);
    Update(*board, 50);
    EXPECT_EQ(board->mToolbarScroll, -3);
}

TEST_F(HudTest, TheLeftArrowStopsAtTheFirstItemAndLeavingAButtonLetsGo) {
    GiveItems(9);
    Ember::gToolbarScroll = -2;
    auto board = MakeHudBoard();
    board->Update();
    board->ButtonPress(CBaseBoard::kLeftArrowId);
    EXPECT_EQ(board->mToolbarScroll, -1);
    board->ButtonMouseLeave(CBaseBoard::kLeftArrowId);
    EXPECT_FALSE(board->mLeftArrowHeld);
    board->ButtonPress(CBaseBoard::kLeftArrowId);
    EXPECT_EQ(board->mToolbarScroll, 0);
    EXPECT_TRUE(board->mLeftArrowHeld);
    board->ButtonPress(CBaseBoard::kLeftArrowId);
    EXPECT_EQ(board->mToolbarScroll, 0);
    EXPECT_FALSE(board->mLeftArrowHeld);
    board->ButtonPress(CBaseBoard::kRightArrowId);
    board->ButtonDepress(CBaseBoard::kRightArrowId);
    EXPECT_FALSE(board->mRightArrowHeld);
}

TEST_F(HudTest, ItemsThatLeaveTheInventoryBringTheScrollBack) {
    GiveItems(9);
    Ember::gToolbarScroll = -3;
    auto board = MakeHudBoard();
    board->Update();
    EXPECT_EQ(board->mToolbarScroll, -3);
    profile.GetItems().resize(7);
    board->Update();
    EXPECT_EQ(board->mToolbarScroll, -1);
    profile.GetItems().resize(6);
    board->Update();
    EXPECT_EQ(board->mToolbarScroll, 0);
    // The slots glide to their new places.
    EXPECT_FLOAT_EQ(board->GetToolbarSlotPosition(0).x, PlaceX(-3) + 6.0f);
}

TEST_F(HudTest, SlotPositionsOutsideTheSlotsAreTheOrigin) {
    auto board = MakeHudBoard();
    board->Update();
    EXPECT_EQ(board->GetToolbarSlotPosition(0), CVector2(255.0f, 726.0f));
    EXPECT_EQ(board->GetToolbarSlotPosition(24), CVector2(PlaceX(24), 726.0f));
    EXPECT_EQ(board->GetToolbarSlotPosition(25), CVector2(0.0f, 0.0f));
    EXPECT_EQ(board->GetToolbarSlotPosition(-1), CVector2(0.0f, 0.0f));
}

TEST_F(HudTest, WithoutAPlayerTheSlotsStayUnplaced) {
    hudShell.user = nullptr;
    auto board = MakeHudBoard();
    board->Update();
    EXPECT_EQ(board->GetToolbarSlotPosition(3), CVector2(0.0f, 0.0f));
}

TEST_F(HudTest, TheMenuButtonOpensTheOptionsAndHoveringAButtonClearsTheHover) {
    auto board = MakeHudBoard();
    board->mHoveredObject =
        board->Add(std::make_unique<scenetest::FakeObject>(log, "vase", 1, Ember::Rect{0, 0, 4, 4}));
    log.clear();
    board->ButtonMouseEnter(CBaseBoard::kMenuButtonId);
    board->ButtonDepress(CBaseBoard::kMenuButtonId);
    EXPECT_THAT(log, testing::ElementsAre("sound sounds/game_sounds/button_enter once 100",
                                          "sound sounds/game_sounds/button_click once 100",
                                          "options dialog over board"));
    EXPECT_EQ(board->mHoveredObject, nullptr);
}

// ---- drawing

constexpr uint32_t kBlack = 0xFF000000u, kPanel = 0xFF404850u, kBack = 0xFF806040u, kUnlocked = 0xFF20C020u,
                   kLocked = 0xFFC02020u, kArrow = 0xFF2060E0u;
const uint32_t kIcons[] = {0xFFE03030u, 0xFF30E030u, 0xFF3030E0u, 0xFFE0E030u,
                           0xFFE030E0u, 0xFF30E0E0u, 0xFFF08020u};

class ToolbarDrawTest : public HudTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.createOffscreen(1024, 768)) << window.getLastError();
        Ember::ForgetHudBarImages();
        // Bitmap fonts of the demo content, for the parts counter and the captions.
        const std::filesystem::path fonts = std::filesystem::path(testsupport::ContentRoot()) / "fonts";
        std::filesystem::create_directories(dir.file("fonts"));
        for (const char* file :
             {"foundItemsFont.txt", "founditemsfont.png", "itemsTextFont.txt", "itemstextfont.png"})
            std::filesystem::copy_file(fonts / file, dir.file(std::string("fonts/") + file));
        counterFont = std::make_unique<Ember::ImageFont>(nullptr, "fonts/foundItemsFont.txt");
        captionFont = std::make_unique<Ember::ImageFont>(nullptr, "fonts/itemsTextFont.txt");
        hudShell.fonts["fonts/foundItemsFont.txt"] = counterFont.get();
        hudShell.fonts["fonts/itemsTextFont.txt"] = captionFont.get();

        auto& images = hudHost.images;
        images["images/interface/hud/hud_back_walk_board_items_panel"] =
            scenetest::SolidImage(1024, 128, kPanel);
        images["images/interface/hud/item_back"] = scenetest::SolidImage(80, 80, kBack);
        images["images/interface/hud/unlocked"] = scenetest::SolidImage(32, 32, kUnlocked);
        images["images/interface/hud/locked"] = scenetest::SolidImage(32, 32, kLocked);
        for (const char* arrow : {"button_right", "button_right_over", "button_right_down", "button_left",
                                  "button_left_over", "button_left_down"})
            images[std::string("images/interface/hud/") + arrow] = scenetest::SolidImage(20, 40, kArrow);
        images["images/interface/hud/text_back_left"] = scenetest::SolidImage(10, 30, 0xFF202020u);
        images["images/interface/hud/text_back_middle"] = scenetest::SolidImage(4, 30, 0xFF202020u);
        images["images/interface/hud/text_back_right"] = scenetest::SolidImage(10, 30, 0xFF202020u);
        for (int i = 0; i < 7; ++i)
            icons.push_back(scenetest::SolidImage(64, 64, kIcons[i]));
        GiveItems(7);
        for (int i = 0; i < 7; ++i)
            profile.GetItems()[static_cast<size_t>(i)].icon = icons[static_cast<size_t>(i)].get();
        // One part of three owned.
        profile.GetItems()[2].needParts = {"bead_1", "bead_2", "bead_3"};
        profile.GetItems()[2].haveParts = {"bead_1"};
        profile.GetItems()[1].caption = u"Amphora";
        profile.GetItems()[1].captionFade = 255.0f;

        board = MakeHudBoard();
        board->Update();
        // Where the walking scene puts the arrows.
        board->mLeftArrowButton->Resize(181, 690, 20, 40);
        board->mRightArrowButton->Resize(816, 690, 20, 40);
    }
    void TearDown() override { Ember::ForgetHudBarImages(); }

    void Draw(float yOffset, float alpha, const Ember::AnimatedToolbarItem* animated = nullptr) {
        frame.Clear();
        Ember::Graphics g;
        board->DrawToolbar(g, yOffset, animated, nullptr, alpha);
        filtering = g.GetImageFiltering();
        frame.Refresh();
    }
    // Pixels that are nearly white: glyphs of the fonts.
    int WhitePixels(int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) {
                const uint32_t p = frame.At(x, y);
                n += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200;
            }
        return n;
    }

    KWindow window;
    testsupport::ReadBack frame{window, kBlack};
    std::unique_ptr<Ember::ImageFont> counterFont;
    std::unique_ptr<Ember::ImageFont> captionFont;
    std::vector<std::unique_ptr<Ember::EmberImage>> icons;
    std::unique_ptr<HudBoard> board;
    bool filtering = false;
};

TEST_F(ToolbarDrawTest, PanelLockSlotsIconsAndCounterInTheirPlaces) {
    Draw(0.0f, 1.0f);
    {
        Ember::Graphics g;
        board->DrawToolbarCaptions(g, 0.0f);
    }
    frame.Refresh();
    testsupport::SaveScreenshot(window, "kaldoran-toolbar.png");

    frame.Expect({
        {10, 630, kBlack},     // above the panel
        {10, 700, kPanel},     // the panel from y 640
        {500, 650, kUnlocked}, // the lock at (492, 640)
        {190, 700, kArrow},    // the left arrow at its own place
        {820, 700, kArrow},    // the right arrow
        {220, 690, kBack},     // the first slot's back around its centre (255, 726)
        {255, 726, kIcons[0]}, // each icon on its slot's centre
        {358, 726, kIcons[1]},
        {460, 740, kIcons[2]},
        {767, 726, kIcons[5]},
        {805, 690, kBack},  // the sixth place's back, up to the window's edge
        {850, 690, kPanel}, // the seventh place's back is clipped at x 821
        {870, 726, kPanel}, // the seventh item lies beyond the window
        {207, 700, kPanel}, // the place before the first is outside the window too
    });
    // The parts counter "1/3" under the third icon, and none for the complete items.
    EXPECT_GT(WhitePixels(420, 735, 470, 760), 20);
    EXPECT_EQ(WhitePixels(215, 735, 300, 760), 0);
    // The caption over the second slot, on its back.
    EXPECT_GT(WhitePixels(300, 640, 420, 680), 20);

    profile.ToggleToolbarLock();
    Draw(0.0f, 1.0f);
    frame.Expect({{500, 650, kLocked}});
}

TEST_F(ToolbarDrawTest, SlidingOffsetFilteringAndFading) {
    // Text drawing sets filtering of its own: no counter here.
    profile.GetItems()[2].haveParts = profile.GetItems()[2].needParts;
    for (const auto& [offset, filtered] :
         std::vector<std::pair<float, bool>>{{0.0f, false}, {40.0f, true}, {80.0f, false}}) {
        Draw(offset, 1.0f);
        EXPECT_EQ(filtering, filtered) << offset;
        // The panel's top edge moves down with the offset.
        EXPECT_EQ(frame.At(10, 639 + static_cast<int>(offset)), kBlack) << offset;
        EXPECT_EQ(frame.At(10, 640 + static_cast<int>(offset)), kPanel) << offset;
    }
    Draw(0.0f, 0.0f);
    EXPECT_EQ(frame.Lit(0, 0, 1024, 768), 0) << "alpha 0 draws nothing";
    Draw(0.0f, 0.5f);
    const uint32_t faded = frame.At(255, 726);
    EXPECT_NE(faded, kIcons[0]);
    EXPECT_NE(faded, kBack);
    EXPECT_NE(frame.At(10, 700), kPanel);
}

TEST_F(ToolbarDrawTest, TheAnimatedItemsIconFollowsItsAnimationsScale) {
    profile.GetItems()[2].haveParts = profile.GetItems()[2].needParts;
    WriteData("data/animations/level_pass_item.anm", "1\n15\n0 0 0 2 2 1\n0 0 0 2 2 1\n");
    Ember::CMeshAnimation animation("data/animations/level_pass_item.anm");
    const Ember::AnimatedToolbarItem animated{"item_0", &animation};
    Draw(0.0f, 1.0f, &animated);
    EXPECT_TRUE(filtering);
    // Twice as large about the slot's centre: it covers its neighbour's edge.
    frame.Expect({{255 + 60, 726, kIcons[0]}, {255 + 60, 726 - 60, kIcons[0]}, {358, 726, kIcons[1]}});
}

} // namespace board_toolbar_test
