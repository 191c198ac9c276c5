// What a button, an edit field and a dialog draw, read back from a software target.
#include "ControlsTestSupport.h"

#include "framework/ButtonWidget.h"
#include "framework/Dialog.h"
#include "framework/EditWidget.h"
#include "framework/Graphics.h"
#include "framework/PathUtil.h"
#include "kit/KWindow.h"
#include "media/EmberFont.h"

#include "tests/support/ReadBack.h"

#include <algorithm>
#include <cstdlib>

using namespace controlstest;
using Ember::Graphics;
using Ember::Rect;
using testsupport::ExpectedPixel;

namespace controls_draw_test {

constexpr uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u, kFace = 0xFFD4D4D4u, kMid = 0xFF848484u;

using ControlsDraw = DrawFixture;

// The button covers x 10 to 49 and y 10 to 29 (10 + 40 - 1 and 10 + 20 - 1), so (9, 9) and (50,
// 30) lie just outside. Raised, it has a light edge at the top left and a black one with a grey
// line inside it at the bottom right.
TEST_F(ControlsDraw, ButtonBevelRaisedAndPressed) {
    Ember::ButtonWidget button(1, &listener);
    button.Resize(10, 10, 40, 20);
    manager.AddWidget(&button);
    Draw();
    frame.Expect({{20, 20, kFace},
                  {10, 10, kWhite},
                  {10, 28, kWhite},
                  {49, 15, kBlack},
                  {20, 29, kBlack},
                  {48, 15, kMid},
                  {20, 28, kMid},
                  {9, 9, kBackground},
                  {50, 30, kBackground}});
    // The frame is drawn between Down and Up because the pressed look lasts only while the button
    // is held. The black and grey lines are then at the top left, and (48, 15) turns to plain
    // face.
    Down(20, 20);
    Draw();
    frame.Expect({{20, 20, kFace},
                  {10, 10, kBlack},
                  {20, 10, kBlack},
                  {11, 11, kMid},
                  {20, 11, kMid},
                  {49, 15, kWhite},
                  {20, 29, kWhite},
                  {48, 15, kFace}});
    Up(20, 20);
    manager.RemoveWidget(&button);
}

TEST_F(ControlsDraw, ButtonLabelInItsColours) {
    Ember::EmberFont font(Ember::GetFontsFolder() + u"arial.ttf");
    font.SetTrueTypeHeight(12);
    Ember::ButtonWidget button(1, &listener);
    button.SetFont(&font);
    button.mLabel = u"HH";
    button.SetColor(Ember::ButtonWidget::kColorLabel, Ember::Color::FromRGB(255, 0, 0));
    button.SetColor(Ember::ButtonWidget::kColorLabelOver, Ember::Color::FromRGB(0, 0, 255));
    button.Resize(10, 10, 60, 24);
    manager.AddWidget(&button);
    // Only exact matches count, so pixels blended between label and face are left out.
    auto count = [&](uint32_t argb) {
        int n = 0;
        for (int y = 10; y < 34; ++y)
            for (int x = 10; x < 70; ++x)
                n += frame.At(x, y) == argb;
        return n;
    };
    Draw();
    const int red = count(0xFFFF0000u);
    // Without this floor, the comparison with the blue count below would also pass if no label
    // were drawn at all.
    EXPECT_GT(red, 10);
    // Centred: as much room on the left of the label as on its right.
    int first = 1000, last = -1;
    // The scan stays two pixels inside the button, since the bevel lines differ from the face
    // colour too and would be taken for the label.
    for (int y = 12; y < 32; ++y)
        for (int x = 12; x < 68; ++x)
            if (frame.At(x, y) != kFace) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    // The button ends at x 69. A label from x 30 to 49 would leave 20 on both sides; up to 3
    // pixels of difference are accepted.
    EXPECT_NEAR(first - 10, 69 - last, 3);
    EXPECT_EQ(count(0xFF0000FFu), 0);
    Move(20, 20);
    Draw();
    EXPECT_EQ(count(0xFFFF0000u), 0);
    // The same glyphs in the same place must give the same number of pixels, so only the colour
    // may change under the mouse.
    EXPECT_EQ(count(0xFF0000FFu), red);
    manager.RemoveWidget(&button);
}

// PitchFont draws no glyphs, so inside the outline only the caret and the selection band can
// darken the field.
TEST_F(ControlsDraw, EditFieldCaretSelectionAndOutline) {
    PitchFont font;
    Ember::EditWidget edit(1, &listener);
    edit.SetFont(&font);
    edit.Resize(60, 10, 80, 20);
    manager.AddWidget(&edit);
    manager.SetFocus(&edit);
    Draw();
    // White field, black outline, and a two-pixel caret at x 4.
    frame.Expect({{60, 10, kBlack},
                  {139, 29, kBlack},
                  {100, 20, kWhite},
                  {64, 20, kBlack},
                  {65, 20, kBlack},
                  {66, 20, kWhite},
                  {63, 20, kWhite},
                  {140, 30, kBackground}});
    // "abc" selected whole: the band runs from x 4 to 3 characters on, plus the caret's 2.
    edit.SetText(u"abc", true);
    Draw();
    // The band starts at 60 + 4 = 64. Three characters of 10 pixels take it to 94 and the caret's
    // 2 to 96, so 95 is the last black column.
    frame.Expect({{64, 20, kBlack}, {95, 20, kBlack}, {96, 20, kWhite}, {63, 20, kWhite}});
    // Without the focus: no caret; the selection band stays.
    manager.SetFocus(nullptr);
    Draw();
    // Without the caret's 2 pixels the band ends at column 93.
    frame.Expect({{93, 20, kBlack}, {94, 20, kWhite}});
    edit.SetText(u"", true);
    Draw();
    // With neither text nor focus, the columns where caret and band began are white again.
    frame.Expect({{64, 20, kWhite}, {65, 20, kWhite}});
    manager.RemoveWidget(&edit);
}

TEST_F(ControlsDraw, DialogFrameAndShadow) {
    auto* dialog = new Ember::Dialog(nullptr, nullptr, 2, true, u"", u"", u"", -1);
    dialog->Resize(40, 10, 120, 100);
    manager.AddDialog(2, dialog);
    Draw();
    // The dialog covers x 40 to 159 and y 10 to 109, and its white line runs 12 pixels inside
    // that: from 52 to 147 and from 22 to 97. The fill begins one pixel further in. (45, 15)
    // belongs to the dialog's rectangle but still shows the background.
    frame.Expect({{52, 22, kWhite},
                  {147, 97, kWhite},
                  {100, 22, kWhite},
                  {53, 23, 0xFF505050u},
                  {100, 60, 0xFF505050u},
                  {146, 96, 0xFF505050u},
                  {45, 15, kBackground}});
    // The shadow darkens the background by half at the right and the bottom.
    for (auto [x, y] : {std::pair{154, 60}, std::pair{100, 105}}) {
        // Half of the background 0x204060 is 0x10, 0x20, 0x30 by channel; one step either way
        // allows for rounding.
        const uint32_t p = frame.At(x, y);
        EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0x10, 1) << x << "," << y;
        EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 0x20, 1) << x << "," << y;
        EXPECT_NEAR(static_cast<int>(p & 0xFF), 0x30, 1) << x << "," << y;
    }
    // No shadow above its start at y 24 on the right.
    EXPECT_EQ(frame.At(154, 20), kBackground);
    // The test does not delete the dialog itself; it takes it from the manager first and then has
    // the host empty its queue.
    manager.KillDialog(2);
    host.DeleteQueued();
}

} // namespace controls_draw_test
