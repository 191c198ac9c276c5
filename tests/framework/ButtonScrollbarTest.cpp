// Push buttons, scroll bars, check boxes and sliders driven through the widget manager.
#include "ControlsTestSupport.h"

#include "framework/ButtonWidget.h"
#include "framework/Checkbox.h"
#include "framework/ScrollbarWidget.h"
#include "framework/Slider.h"

using namespace controlstest;
using Ember::ButtonWidget;
using Ember::Rect;
using Ember::ScrollbarWidget;

namespace button_scrollbar_test {

class ButtonTest : public ControlsFixture {
protected:
    ButtonTest() : button(7, &listener) {
        button.Resize(100, 100, 50, 20);
        manager.AddWidget(&button);
    }
    ~ButtonTest() override { manager.RemoveWidget(&button); }
    ButtonWidget button;
};

TEST_F(ButtonTest, ClickDragOffAndBackAndDoubleClick) {
    Click(110, 110);
    EXPECT_EQ(listener.Take(), (EventLog{"enter 7", "press 7 1", "depress 7"}));

    // Off and released: no click; the button shows raised while the press is off it.
    Down(110, 110);
    EXPECT_TRUE(button.IsButtonDown());
    Move(300, 300);
    EXPECT_FALSE(button.IsButtonDown());
    Up(300, 300);
    EXPECT_EQ(listener.Take(), (EventLog{"press 7 1", "leave 7"}));

    // Off and back on: one click.
    Down(110, 110);
    Move(300, 300);
    Move(111, 111);
    EXPECT_TRUE(button.IsButtonDown());
    Up(111, 111);
    EXPECT_EQ(listener.Take(), (EventLog{"enter 7", "press 7 1", "leave 7", "enter 7", "depress 7"}));

    Click(111, 111, 2);
    EXPECT_EQ(listener.Take(), (EventLog{"press 7 2", "depress 7"}));
}

TEST_F(ButtonTest, DownTicksWhileHeldOverIt) {
    Down(110, 110);
    listener.Take();
    Updates(3);
    Move(300, 300);
    Updates(2);
    EXPECT_EQ(listener.Take(), (EventLog{"tick 7", "tick 7", "tick 7", "leave 7"}));
    Up(300, 300);
}

TEST_F(ButtonTest, OverAlphaFadesInAndOut) {
    button.mOverRect = Rect{0, 0, 5, 5};
    button.mOverAlphaFadeInSpeed = 0.25;
    Move(110, 110);
    for (double expected : {0.25, 0.5, 0.75, 1.0, 1.0}) {
        Updates(1);
        EXPECT_DOUBLE_EQ(button.mOverAlpha, expected);
    }
    Move(300, 300); // fade-out speed 0: gone at once
    EXPECT_DOUBLE_EQ(button.mOverAlpha, 0);

    button.mOverAlphaFadeOutSpeed = 0.5;
    Move(110, 110);
    Updates(4);
    Move(300, 300);
    EXPECT_DOUBLE_EQ(button.mOverAlpha, 1.0);
    Updates(1);
    EXPECT_DOUBLE_EQ(button.mOverAlpha, 0.5);
    Updates(2);
    EXPECT_DOUBLE_EQ(button.mOverAlpha, 0);
}

class ScrollbarTest : public ControlsFixture {
protected:
    ScrollbarTest() : bar(3, &listener) {
        bar.ResizeScrollbar(500, 100, 20, 220); // track 180 between two 20-pixel arrows
        manager.AddWidget(&bar);
    }
    ~ScrollbarTest() override { manager.RemoveWidget(&bar); }
    ScrollbarWidget bar;
};

TEST_F(ScrollbarTest, ClampingEnablingAndThumbGeometry) {
    bar.SetMaxValue(10);
    bar.SetPageSize(4);
    EXPECT_FALSE(bar.IsDisabled());
    listener.Take();
    bar.SetValue(9);
    EXPECT_EQ(bar.GetValue(), 6);
    // The clamp reports the change, then the set reports it again.
    EXPECT_EQ(listener.Take(), (EventLog{"scroll 3 6", "scroll 3 6"}));
    EXPECT_EQ(bar.GetThumbSize(), 72);
    EXPECT_EQ(bar.GetThumbPosition(), 20 + 108);
    EXPECT_TRUE(bar.AtBottom());

    // As much content as one page, or less: nothing to scroll, and no division by zero.
    for (double maxValue : {3.0, 4.0, 0.0}) {
        bar.SetMaxValue(maxValue);
        EXPECT_TRUE(bar.IsDisabled()) << maxValue;
        EXPECT_TRUE(bar.GetUpButton()->IsDisabled());
        EXPECT_EQ(bar.GetThumbSize(), 0);
        EXPECT_EQ(bar.GetThumbPosition(), 20);
        EXPECT_EQ(bar.GetValue(), 0);
        bar.SetThumbPosition(100);
        EXPECT_EQ(bar.GetValue(), 0);
    }
    bar.SetPageSize(0);
    bar.SetMaxValue(0);
    EXPECT_EQ(bar.GetThumbSize(), 0);

    bar.SetPageSize(1);
    bar.SetMaxValue(1000);
    EXPECT_EQ(bar.GetThumbSize(), 8);
}

TEST_F(ScrollbarTest, TrackPagingRepeatsUntilTheThumbReachesTheMouse) {
    bar.SetMaxValue(100);
    bar.SetPageSize(10); // thumb 18 pixels
    listener.Take();
    Down(510, 280); // far below the thumb, above the down arrow
    EXPECT_EQ(bar.GetValue(), 10);
    EXPECT_EQ(bar.GetPressedOnThumb(), 2);
    Updates(24);
    EXPECT_EQ(bar.GetValue(), 10);
    Updates(1);
    EXPECT_EQ(bar.GetValue(), 20);
    Updates(4);
    EXPECT_EQ(bar.GetValue(), 20);
    Updates(1);
    EXPECT_EQ(bar.GetValue(), 30);
    Updates(200);
    // Paging stopped once the thumb covered the mouse.
    EXPECT_EQ(bar.GetPressedOnThumb(), 0);
    EXPECT_EQ(bar.ThumbCompare(10, 180), 0);
    EXPECT_EQ(bar.GetValue(), 80);
    Up(510, 300);
}

TEST_F(ScrollbarTest, ArrowsStepAndRepeatAndTheThumbDrags) {
    bar.SetMaxValue(100);
    bar.SetPageSize(10);
    Down(510, 310); // the down arrow
    EXPECT_EQ(bar.GetValue(), 1);
    Updates(24);
    EXPECT_EQ(bar.GetValue(), 1);
    Updates(3);
    EXPECT_EQ(bar.GetValue(), 4);
    Up(510, 310);
    Click(510, 105); // the up arrow
    EXPECT_EQ(bar.GetValue(), 3);

    bar.SetValue(0);
    const int thumb = bar.GetThumbPosition();
    Down(510, 100 + thumb + 2);
    EXPECT_TRUE(bar.IsDraggingThumb());
    Move(510, 100 + thumb + 2 + 81); // half of the room of 162 pixels
    EXPECT_EQ(bar.GetValue(), 45);
    Move(510, 700);
    EXPECT_EQ(bar.GetValue(), 90);
    Up(510, 700);
    EXPECT_FALSE(bar.IsDraggingThumb());
}

TEST_F(ControlsFixture, ScrollArrowsPointTheWayOfTheirBar) {
    ScrollbarWidget vertical(1, nullptr);
    vertical.ResizeScrollbar(0, 0, 20, 100);
    ScrollbarWidget horizontal(2, nullptr);
    horizontal.SetHorizontal(true);
    horizontal.ResizeScrollbar(0, 0, 100, 20);
    EXPECT_EQ(horizontal.GetUpButton()->Height(), 20);
    EXPECT_EQ(horizontal.GetDownButton()->X(), 80);
    EXPECT_TRUE(horizontal.GetDownButton()->mHorizontal);
    EXPECT_EQ(vertical.GetDownButton()->Y(), 80);
    EXPECT_FALSE(vertical.GetDownButton()->mHorizontal);
}

TEST_F(ControlsFixture, CheckboxTogglesOncePerPressAndSilentlyOnRequest) {
    Ember::Checkbox box(nullptr, nullptr, 4, &listener);
    box.Resize(10, 10, 16, 16);
    manager.AddWidget(&box);
    Click(15, 15);
    Click(15, 15, 2); // the second press of a double click
    EXPECT_TRUE(box.IsChecked());
    Click(15, 15, -1);
    EXPECT_FALSE(box.IsChecked());
    box.SetChecked(true, false);
    EXPECT_EQ(listener.Take(), (EventLog{"checked 4 1", "checked 4 0"}));
    manager.RemoveWidget(&box);
}

// A GraphicsImage of a given size with no texture, for geometry only.
class SizeOnlyImage : public Ember::GraphicsImage {
public:
    SizeOnlyImage(int w, int h) : w(w), h(h) {}
    KGraphic* GetTexture() override { return nullptr; }
    int32_t GetWidth() const override { return w; }
    int32_t GetHeight() const override { return h; }
    bool GetNoFilter() const override { return true; }
    void GetCellRect(Rect& out, int32_t, int32_t) const override { out = Rect{0, 0, w, h}; }
    void GetAnimCellRect(Rect& out, int32_t) const override { out = Rect{0, 0, w, h}; }
    int w, h;
};

TEST_F(ControlsFixture, SliderJumpsDragsAndReportsInFloatingPoint) {
    SizeOnlyImage thumb(20, 10);
    Ember::Slider slider(nullptr, &thumb, 5, &listener);
    slider.Resize(100, 100, 220, 10); // the thumb moves over 200 pixels
    manager.AddWidget(&slider);

    Down(100 + 55, 105); // off the thumb: jumps to 55 / 220
    EXPECT_DOUBLE_EQ(slider.GetValue(), 0.25);
    EXPECT_TRUE(listener.log.empty());
    Up(155, 105);
    EXPECT_EQ(listener.Take(), (EventLog{"slider 5 0.25"}));

    // The thumb now starts at 50: grab it 5 pixels in and drag by 100.
    Down(155, 105);
    EXPECT_TRUE(slider.IsDragging());
    EXPECT_EQ(host.cursorKinds.back(), 2);
    Move(255, 105);
    EXPECT_DOUBLE_EQ(slider.GetValue(), 0.75);
    Move(900, 105);
    Move(950, 105); // beyond the end: no further change reported
    EXPECT_DOUBLE_EQ(slider.GetValue(), 1.0);
    Up(950, 105);
    EXPECT_EQ(listener.Take(), (EventLog{"slider 5 0.75", "slider 5 1", "slider 5 1"}));
    EXPECT_EQ(host.cursorKinds.back(), 0);

    slider.SetValue(1.5);
    EXPECT_EQ(slider.GetValue(), 1.0);
    slider.SetValue(-0.2);
    EXPECT_EQ(slider.GetValue(), 0.0);

    // A thumb as wide as the slider leaves no room to drag in.
    thumb.w = 220;
    Down(110, 105);
    Move(300, 105);
    EXPECT_EQ(slider.GetValue(), 0.0);
    Up(300, 105);
    manager.RemoveWidget(&slider);
}

} // namespace button_scrollbar_test
