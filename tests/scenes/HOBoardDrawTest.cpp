#include "tests/scenes/HOBoardTestSupport.h"

#include "framework/Graphics.h"
#include "game/HudBars.h"
#include "kit/KWindow.h"
#include "tests/support/ReadBack.h"
#include "tests/support/RecordingFont.h"

#include <gmock/gmock.h>

namespace {

using hotest::HOBoardTest;
using hotest::TestHOBoard;
using testing::ElementsAre;
using testsupport::DrawnText;
using testsupport::RecordingFont;

constexpr uint32_t kBlack = 0xFF000000u, kRed = 0xFFE02020u, kClear = 0x00000000u;

// The strike's pieces through the colorizing (which may round a unit off).
bool IsRed(uint32_t argb) {
    return ((argb >> 16) & 0xFF) >= 0xD0 && ((argb >> 8) & 0xFF) < 0x40 && (argb & 0xFF) < 0x40;
}

class HOBoardDrawTest : public HOBoardTest {
protected:
    void SetUp() override {
        // The HUD line's pieces are kept across draws: an earlier test's pictures are gone.
        Ember::ForgetHudBarImages();
        ASSERT_TRUE(window.createOffscreen(1024, 768)) << window.getLastError();
        for (const char* piece : {"line_left", "line_middle", "line_right"})
            hudHost.images[std::string("images/interface/hud/") + piece] = scenetest::SolidImage(4, 6, kRed);
        // The panel pictures are out of the way: only the list and its strikes show.
        for (const char* hud : {"hud_back", "hud_back_hiddenobjscenes_panel", "scroll", "helmet"})
            hudHost.images[std::string("images/interface/hud/") + hud] = scenetest::SolidImage(1, 1, kClear);
        hudShell.fonts["fonts/honamesFont.txt"] = &namesFont;
        hudShell.fonts["fonts/honamesFontHide.txt"] = &hiddenFont;
    }
    void TearDown() override { Ember::ForgetHudBarImages(); }
    void DrawFrame(TestHOBoard& board) {
        namesFont.drawn.clear();
        hiddenFont.drawn.clear();
        frame.Clear();
        Ember::Graphics g;
        board.Draw(g);
        frame.Refresh();
    }

    KWindow window;
    testsupport::ReadBack frame{window, kBlack};
    RecordingFont namesFont, hiddenFont;
};

TEST_F(HOBoardDrawTest, TheListGreysAndStrikesCompletedLinesInThreeColumns) {
    WriteLevel({{"cup", 100, 100}, {"coin", 200, 100}},
               R"(<o draw_name="1" need_parts="cup"/><o draw_name="2" need_parts="coin ring"/>
                  <o draw_name="3" need_parts="gem" over_object_name="lid"/><o draw_name="4" need_parts="pin"/>)");
    profile.StoreHOBoardState(Ember::HOBoardState{kLevel, {"cup"}, {}});
    auto board = Enter();
    Update(*board, 50); // the cup's line struck 0.5 s ago

    DrawFrame(*board);
    testsupport::SaveScreenshot(window, "kaldoran-ho-list.png");
    ASSERT_EQ(namesFont.drawn.size(), 3u);
    const DrawnText& done = namesFont.drawn[0];
    EXPECT_EQ(done.text, u"text 1");
    EXPECT_EQ(done.x, 304 - 30);
    EXPECT_EQ(done.y, 671);
    EXPECT_EQ(done.color, (Ember::Color{205, 205, 205, 255}));
    // Two parts open: the count follows the text.
    EXPECT_EQ(namesFont.drawn[1].text, u"text 2 ( 2 )");
    EXPECT_EQ(namesFont.drawn[1].x, 516 - 60);
    EXPECT_EQ(namesFont.drawn[1].color, (Ember::Color{255, 255, 255, 255}));
    // The fourth line starts the second row.
    EXPECT_EQ(namesFont.drawn[2].text, u"text 4");
    EXPECT_EQ(namesFont.drawn[2].x, 304 - 30);
    EXPECT_EQ(namesFont.drawn[2].y, 671 + 30);
    // A line hidden in a container has its own font.
    ASSERT_EQ(hiddenFont.drawn.size(), 1u);
    EXPECT_EQ(hiddenFont.drawn[0].text, u"text 3");

    // The strike over "text 1": from 10 pixels left of the text, (60 + 30) wide, 8 above the
    // baseline: left cap, 20 middle pieces, right cap.
    for (auto [x, y] : {std::pair{264, 663}, std::pair{351, 668}, std::pair{300, 665}})
        EXPECT_TRUE(IsRed(frame.At(x, y))) << x << "," << y;
    frame.Expect({{263, 665, kBlack}, {352, 665, kBlack}, {300, 662, kBlack}});
    // Open lines are not struck.
    EXPECT_EQ(frame.Lit(400, 650, 1024, 768), 0);

    // The grey stops at 150.
    Update(*board, 100);
    DrawFrame(*board);
    EXPECT_EQ(namesFont.drawn[0].color, (Ember::Color{150, 150, 150, 255}));
}

TEST_F(HOBoardDrawTest, TheStrikeGrowsWithItsTime) {
    WriteLevel({{"cup", 100, 100}}, R"(<o draw_name="1" need_parts="cup"/><o need_parts="x"/>)");
    profile.StoreHOBoardState(Ember::HOBoardState{kLevel, {"cup"}, {}});
    auto board = Enter();
    const struct {
        int updates;
        int lastLit; // the last red column of the strike, -1 for none
    } cases[] = {
        {0, -1},
        {10, 264 + 4 + 2 * 4 + 3},
        {25, 264 + 4 + 9 * 4 + 3},
        {50, 351},
    };
    int done = 0;
    for (const auto& c : cases) {
        Update(*board, c.updates - done);
        done = c.updates;
        DrawFrame(*board);
        EXPECT_EQ(frame.Lit(0, 663, 1024, 669) > 0, c.lastLit >= 0) << c.updates;
        if (c.lastLit < 0) continue;
        EXPECT_NE(frame.At(c.lastLit, 665), kBlack) << c.updates;
        EXPECT_EQ(frame.At(c.lastLit + 1, 665), kBlack) << c.updates;
    }
}

TEST_F(HOBoardDrawTest, WithAListTextOneCentredLineCountsTheOpenLines) {
    hudHost.texts[12] = u"Find:";
    WriteLevel({{"cup", 100, 100}},
               R"(<o draw_name="1" need_parts="cup"/><o need_parts="a"/><o need_parts="b"/>)",
               R"(ho_text="12")");
    profile.StoreHOBoardState(Ember::HOBoardState{kLevel, {"cup"}, {}});
    auto board = Enter();
    DrawFrame(*board);
    ASSERT_EQ(namesFont.drawn.size(), 1u);
    EXPECT_EQ(namesFont.drawn[0].text, u"Find:( 2 )");
    EXPECT_EQ(namesFont.drawn[0].x, 512 - 50);
    EXPECT_EQ(namesFont.drawn[0].y, 710);
    EXPECT_EQ(frame.Lit(0, 600, 1024, 768), 0);
}

} // namespace
