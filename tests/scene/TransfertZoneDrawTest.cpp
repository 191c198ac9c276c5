// What zones draw: the mouse-over text on its plate beside the cursor, the blinking cursor image
// at the help point, and the debug rectangle; read back from the software target.
#include "game/HudBars.h"
#include "kit/KWindow.h"
#include "scene/board/TransfertZone.h"
#include "tests/scene/ZoneTestSupport.h"
#include "tests/support/ReadBack.h"

#include <gtest/gtest.h>

#include <cmath>

namespace transfert_zone_draw_test {

using Ember::CTransfertZone;
using scenetest::SolidImage;

constexpr uint32_t kBlack = 0xFF000000u, kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu,
                   kWhite = 0xFFFFFFFFu;

class TransfertZoneDrawTest : public zonetest::ZoneTest {
protected:
    void SetUp() override {
        Ember::Graphics::SetScreenSize(kWidth, kHeight);
        ASSERT_TRUE(window.createOffscreen(kWidth, kHeight)) << window.getLastError();
        frame.Clear();
        // The plate images are fetched once and kept; these tests bring their own.
        Ember::ForgetHudBarImages();
        // The plate: a red left end of 10, green middle pieces of 4, a blue right end of 10.
        host.images["images/interface/hud/text_back_left"] = SolidImage(10, 30, kRed);
        host.images["images/interface/hud/text_back_middle"] = SolidImage(4, 30, kGreen);
        host.images["images/interface/hud/text_back_right"] = SolidImage(10, 30, kBlue);
    }
    void TearDown() override {
        Ember::ForgetHudBarImages();
        Ember::Graphics::SetScreenSize(1024, 768);
    }

    // A zone showing "text 42" (7 characters of 8 pixels) fully faded in.
    std::unique_ptr<CTransfertZone> ShownZone(const std::string& attributes) {
        auto zone = ZoneFrom(R"(<rect_zone on_mouse_text="42" )" + attributes + "/>");
        zone->textAlpha = zone->backAlpha = zone->backWidthFactor = 1.0f;
        return zone;
    }

    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;
    KWindow window;
    testsupport::ReadBack frame{window, kBlack};
};

TEST_F(TransfertZoneDrawTest, TheMouseTextGoesBesideTheCursorBySideOrCursorKind) {
    // Mouse at (500, 400); the text is 56 wide, the full plate 104.
    Ember::gLastMouseX = 500;
    Ember::gLastMouseY = 400;
    const struct {
        const char* attributes;
        int textX, textY;
    } cases[] = {
        {R"(on_mouse_text_dir="right")", 534, 407},
        {R"(on_mouse_text_dir="left")", 410, 407},
        {R"(on_mouse_text_dir="up" cursor_type="move_up")", 524, 422},
        {R"(cursor_type="move_up")", 476, 482},
        {R"(cursor_type="move_down")", 476, 327},
        {R"(cursor_type="move_left")", 524, 407},
        {R"(cursor_type="move_left_down")", 524, 407},
        {R"(cursor_type="move_right")", 420, 407},
        {R"(cursor_type="move_right_down")", 420, 407},
        {R"(cursor_type="hand")", 524, 422},
    };
    for (const auto& c : cases) {
        auto zone = ShownZone(c.attributes);
        Ember::Graphics g;
        g.Translate(33, 44);
        zoneShell.font.drawnAt.clear();
        zone->DrawMouseText(g, 1.0f);
        ASSERT_EQ(zoneShell.font.drawnAt.size(), 1u) << c.attributes;
        EXPECT_EQ(zoneShell.font.drawnAt[0], std::make_pair(c.textX, c.textY)) << c.attributes;
        EXPECT_EQ(g.GetTranslateX(), 33.0f) << "the translation is restored";
        EXPECT_FALSE(g.GetColorizeImages());
    }
}

TEST_F(TransfertZoneDrawTest, ThePlateAndTextDrawAtTheirFadeLevels) {
    Ember::gLastMouseX = 20;
    Ember::gLastMouseY = 40;
    auto zone = ShownZone(R"(on_mouse_text_dir="right")");
    Ember::Graphics g;
    zone->DrawMouseText(g, 1.0f);
    frame.Refresh();
    testsupport::SaveScreenshot(window, "kaldoran-zone-mouse-text.png");
    // Plate at (30, 25): left end 30..39, middle pieces from 39 to 123, right end 123..132.
    EXPECT_EQ(frame.At(31, 30), kRed);
    EXPECT_EQ(frame.At(45, 30), kGreen);
    EXPECT_EQ(frame.At(125, 30), kBlue);
    EXPECT_EQ(frame.At(134, 30), kBlack);
    // The text bar, centred on the plate: x 54..109, 10 high above y 47.
    EXPECT_EQ(frame.At(54, 40), kWhite);
    EXPECT_EQ(frame.At(109, 46), kWhite);
    EXPECT_EQ(frame.At(110, 40), kGreen);

    // Half faded: the plate at half alpha and half width, no text yet.
    frame.Clear();
    zone->textAlpha = 0.0f;
    zone->backAlpha = 0.5f;
    zone->backWidthFactor = 0.5f;
    zone->DrawMouseText(g, 1.0f);
    frame.Refresh();
    EXPECT_NEAR(static_cast<int>((frame.At(31, 30) >> 16) & 0xFF), 127, 2);
    EXPECT_EQ(frame.Lit(0, 0, kWidth, kHeight), frame.Lit(30, 25, 30 + 52, 55)) << "53 wide: 10 + 8 × 4 + 10";
    EXPECT_EQ(frame.At(60, 40) & 0xFFFFFFu, 0x007F00u);

    // Nothing at all once both are faded out, or without a text.
    frame.Clear();
    zone->backAlpha = 0.0f;
    zone->DrawMouseText(g, 1.0f);
    auto silent = ZoneFrom("<rect_zone/>");
    silent->backAlpha = 1.0f;
    silent->DrawMouseText(g, 1.0f);
    frame.Refresh();
    EXPECT_EQ(frame.Lit(0, 0, kWidth, kHeight), 0);
}

TEST_F(TransfertZoneDrawTest, TheBlinkDrawsTheCursorImageOnlyInThePositiveHalfOfTheSine) {
    auto cursor = SolidImage(16, 16, kWhite);
    auto zone = ZoneFrom(R"(<rect_zone help_pos="100 50"/>)");
    zone->blinkLevel = 1.0f;
    Ember::Graphics g;
    zone->blinkElapsed = 0.4f;
    zone->DrawBlinkHighlight(g, 1.0f);
    frame.Refresh();
    EXPECT_EQ(frame.Lit(0, 0, kWidth, kHeight), 0) << "no cursor image, no blink";
    zone->cursorImage = cursor.get();
    const float pi = 3.14159265f;
    const struct {
        float elapsed;
        bool lit;
    } cases[] = {
        {pi / 8, true}, {pi / 16, true}, {3 * pi / 8, false}, {pi / 4 + 0.05f, false}, {0.0f, false}};
    for (const auto& c : cases) {
        frame.Clear();
        zone->blinkElapsed = c.elapsed;
        zone->DrawBlinkHighlight(g, 1.0f);
        frame.Refresh();
        const int lit = frame.Lit(80, 30, 120, 70);
        EXPECT_EQ(lit, c.lit ? 256 : 0) << c.elapsed;
        EXPECT_EQ(frame.Lit(0, 0, kWidth, kHeight), lit) << "only near the help point";
    }
    frame.Clear();
    zone->blinkElapsed = pi / 8;
    zone->blinkLevel = 0.0f;
    zone->DrawBlinkHighlight(g, 1.0f);
    frame.Refresh();
    EXPECT_EQ(frame.Lit(0, 0, kWidth, kHeight), 0);
}

TEST_F(TransfertZoneDrawTest, TheDebugRectangleIsGreenWhenEnabledAndRedWhenNot) {
    auto zone = ZoneFrom(R"(<rect_zone rect="10 10 30 20"/>)");
    Ember::Graphics g;
    zone->DrawDebugRect(g);
    frame.Refresh();
    EXPECT_EQ(frame.At(10, 10), 0xFF006400u);
    EXPECT_EQ(frame.At(29, 19), 0xFF006400u);
    EXPECT_EQ(frame.Lit(0, 0, kWidth, kHeight), 200);
    frame.Clear();
    zone->Disable();
    zone->DrawDebugRect(g);
    frame.Refresh();
    EXPECT_EQ(frame.At(20, 15), 0xFF640000u);
}

} // namespace transfert_zone_draw_test
