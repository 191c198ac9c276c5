#include "tests/scenes/HOBoardTestSupport.h"

#include "framework/Graphics.h"
#include "game/GameImageCache.h"
#include "game/HudBars.h"
#include "game/StartupData.h"
#include "kit/KWindow.h"
#include "scene/particles/MP_Device_WRAP.h"
#include "tests/support/ReadBack.h"
#include "tests/support/RecordingFont.h"

#include <gmock/gmock.h>

namespace ho_board_draw_test {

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
        ASSERT_TRUE(window.createOffscreen(1024, 768)) << window.getLastError();
        // The HUD line keeps its pieces: those of an earlier test are gone with its host.
        Ember::ForgetHudBarImages();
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

// Once the list is done its panel gives way to the inventory toolbar: the list fades out first and
// the toolbar's items come in after it, never drawn together.
TEST_F(HOBoardDrawTest, TheDoneListIsGoneBeforeTheToolbarShows) {
    constexpr uint32_t kGreen = 0xFF20C040u;
    hudHost.images["images/interface/items_icons/rope"] = scenetest::SolidImage(40, 40, kGreen);
    Ember::gItemCatalogue["rope"] = hudtest::Item("rope");
    Ember::gItemCatalogue["rope"].haveParts.clear();
    Ember::gItemCatalogue["rope"].icon = hudHost.images["images/interface/items_icons/rope"].get();
    profile.TakeItem("rope", nullptr);
    WriteLevel({{"cup", 100, 100}}, R"(<o draw_name="1" need_parts="cup"/>)");
    profile.StoreHOBoardState(Ember::HOBoardState{kLevel, {"cup"}, {}});
    auto board = Enter();
    int listFrames = 0, toolbarFrames = 0, together = 0;
    for (int update = 0; update < 160; ++update) {
        board->Update();
        DrawFrame(*board);
        const bool listShown = !namesFont.drawn.empty() && namesFont.drawn[0].color.alpha > 0;
        const bool toolbarShown = frame.At(255, 726) != kBlack;
        listFrames += listShown;
        toolbarFrames += toolbarShown;
        if (listShown && toolbarShown) {
            ++together;
            if (together == 1) testsupport::SaveScreenshot(window, "kaldoran-ho-list-over-toolbar.png");
        }
    }
    Ember::gItemCatalogue.erase("rope");
    EXPECT_GT(listFrames, 20) << "the done list shows for a while before it fades";
    EXPECT_GT(toolbarFrames, 20) << "the toolbar comes in";
    EXPECT_EQ(together, 0) << "frames with the list drawn over the toolbar";
    EXPECT_EQ(frame.At(255, 726), kGreen) << "the toolbar ends fully in";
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

// An emitter of the pool that tells whether it was drawn into a drawing context.
class DrawnEmitter : public MP_Emitter {
public:
    DrawnEmitter() : MP_Emitter(0, nullptr) {}
    void SetState(int newState) override { state = newState; }
    void SetLoopMode(int mode) override {}
    int Render(float alpha) override {
        auto* device = dynamic_cast<MP_Device_WRAP*>(MP_Device::Current());
        (device != nullptr && device->GetGraphics() != nullptr ? intoContext : outside)++;
        return 0;
    }
    int intoContext = 0;
    int outside = 0;
};

constexpr uint32_t kReady = 0xFF20C040u, kEyes = 0xFF40A0F0u;

// Equal but for the rounding of a colorized draw.
bool Near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16, 24})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2)
            return false;
    return true;
}

// The corner under the helmet: the recharge picture while the hint is charged, the recharge
// frame of the time charged so far while it is not, and the eyes glowing up once charged.
class HOBoardHintDrawTest : public HOBoardDrawTest {
protected:
    void SetUp() override {
        HOBoardDrawTest::SetUp();
        hudHost.images["images/interface/hud/hint_reloading"] = scenetest::SolidImage(10, 10, kReady);
        hudHost.images["images/interface/hud/gorgone_ayes"] = scenetest::SolidImage(10, 10, kEyes);
        // Frame k is coloured by its index, so that the frame drawn can be read back.
        for (int k = 0; k < Ember::CGameImageCache::kHintReloadFrameCount; ++k)
            Ember::gHintReloadFrames.push_back(scenetest::SolidImage(10, 10, 0xFF800000u | (k * 4u)));
        savedHintTime = Ember::gCurrentHintTime;
        Ember::gCurrentHintTime = 1.0f;
        hudShell.pool["help_particles"] = &trail;
        hudShell.pool["ho_particles"] = &burst;
    }
    void TearDown() override {
        Ember::gHintReloadFrames.clear();
        Ember::gCurrentHintTime = savedHintTime;
    }
    void DrawOverlayFrame(TestHOBoard& board) {
        frame.Clear();
        Ember::Graphics g;
        board.DrawOverlay(g);
        frame.Refresh();
    }
    // The index of the recharge frame at the indicator's corner, -1 when none is drawn there.
    int FrameIndexShown() {
        const uint32_t p = frame.At(876, 620);
        return (p & 0xFFFFFF00u) == 0xFF800000u ? static_cast<int>((p & 0xFFu) / 4) : -1;
    }

    // A found object in flight to its line and a hint trail on its way, three updates along.
    std::unique_ptr<TestHOBoard> EnterWithAFlightAndATrail() {
        WriteLevel({{"cup", 100, 100}, {"coin", 300, 100}},
                   R"(<o draw_name="1" need_parts="cup"/><o draw_name="2" need_parts="coin"/>)");
        auto board = Enter();
        board->UseHint();
        Click(*board, 310, 110);
        Update(*board, 3);
        return board;
    }

    MP_Device_WRAP device{1024, 768, nullptr};
    DrawnEmitter trail, burst;
    float savedHintTime = 0.0f;
};

TEST_F(HOBoardHintDrawTest, TheIndicatorShowsTheChargeAndTheEyesGlowOnceCharged) {
    WriteLevel({{"cup", 100, 100}}, R"(<o draw_name="1" need_parts="cup"/>)");
    auto board = Enter();

    // Charged from the start; the glow comes up by a fiftieth an update.
    DrawOverlayFrame(*board);
    EXPECT_EQ(frame.At(876, 620), kReady);
    EXPECT_EQ(frame.At(898, 666), kBlack) << "no glow yet";
    Update(*board, 25);
    DrawOverlayFrame(*board);
    const uint32_t half = frame.At(898, 666);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 0xF0 / 2, 8) << std::hex << half;
    EXPECT_NEAR(static_cast<int>((half >> 8) & 0xFF), 0xA0 / 2, 8) << std::hex << half;
    Update(*board, 25);
    DrawOverlayFrame(*board);
    EXPECT_TRUE(Near(frame.At(898, 666), kEyes)) << std::hex << frame.At(898, 666);
    EXPECT_EQ(frame.At(876, 620), kReady);

    // A hint spent: the frames count the charge up again, the glow dies away.
    board->UseHint();
    const struct {
        int updates; // since the hint was used
        int frameIndex;
    } cases[] = {{0, -1}, {10, 5}, {50, 25}, {98, 49}};
    int done = 0;
    for (const auto& c : cases) {
        Update(*board, c.updates - done);
        done = c.updates;
        DrawOverlayFrame(*board);
        const int shown = FrameIndexShown();
        if (c.frameIndex < 0) {
            EXPECT_EQ(shown, -1) << c.updates;
            EXPECT_NE(frame.At(876, 620), kReady) << c.updates;
        } else {
            // The time step adds up in floats: the frame may be the one before.
            EXPECT_TRUE(shown == c.frameIndex || shown == c.frameIndex - 1) << c.updates << ": " << shown;
        }
        if (c.updates >= 50) {
            EXPECT_EQ(frame.At(898, 666), kBlack) << c.updates << ": the glow has died away";
        }
    }
    Update(*board, 5);
    DrawOverlayFrame(*board);
    EXPECT_EQ(frame.At(876, 620), kReady) << "charged again";
}

TEST_F(HOBoardHintDrawTest, TrailAndFlightParticlesDrawIntoTheBoardsDrawing) {
    auto board = EnterWithAFlightAndATrail();
    ASSERT_EQ(board->CountFlyingItems(), 1);
    ASSERT_FALSE(board->GetHintFlights().empty());
    DrawOverlayFrame(*board);
    EXPECT_GT(trail.intoContext, 0);
    EXPECT_GT(burst.intoContext, 0);
    EXPECT_EQ(trail.outside + burst.outside, 0) << "particles drawn outside a drawing are lost";

    // A close-up above the board draws the flights itself.
    trail.intoContext = burst.intoContext = 0;
    Ember::Graphics g;
    board->DrawFoundFlights(g);
    board->DrawHintFlights(g);
    EXPECT_GT(trail.intoContext, 0);
    EXPECT_GT(burst.intoContext, 0);
    EXPECT_EQ(trail.outside + burst.outside, 0);
}

TEST_F(HOBoardHintDrawTest, UnderAnOpenCloseUpOrChestTheBoardLeavesItsFlightsAndTrailsToIt) {
    auto board = EnterWithAFlightAndATrail();
    ASSERT_EQ(board->CountFlyingItems(), 1);
    ASSERT_FALSE(board->GetHintFlights().empty());
    for (int id : {-1, int(Ember::CBaseBoard::kCloseUpDialog), int(Ember::CBaseBoard::kChestDialog)}) {
        SCOPED_TRACE(id);
        if (id >= 0) OpenDialog(id);
        trail.intoContext = burst.intoContext = 0;
        DrawOverlayFrame(*board);
        EXPECT_EQ(trail.intoContext > 0, id < 0);
        EXPECT_EQ(burst.intoContext > 0, id < 0);
        if (id >= 0) CloseDialog(id);
    }
}

} // namespace ho_board_draw_test
