/*
 * Feeds mouse, key and update calls straight into a widget manager and records what the controls
 * report back. A test adds its own widgets, drives them through the fixture's helpers, and
 * compares the strings that the listener gathered since the last Take(). The drawing fixture adds
 * an offscreen window, so a test can draw at a moment it picks, such as between a press and its
 * release, and then check single pixels. Widgets that live in a test or a derived fixture must be
 * removed from the manager before they are destroyed.
 */
#pragma once
// A widget manager with a fake application for driving the framework's controls by mouse and
// keys, a fixed-pitch measuring font, and listeners that write every call to a log.
#include "WidgetTestSupport.h"

#include "framework/ButtonListener.h"
#include "framework/CheckboxListener.h"
#include "framework/EditListener.h"
#include "framework/GraphicsFont.h"
#include "framework/ListListener.h"
#include "framework/ScrollListener.h"
#include "framework/SliderListener.h"
#include "kit/KWindow.h"
#include "tests/support/ReadBack.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace controlstest {

using widgettest::EventLog;
using widgettest::Fmt;

// Every printable character is `pitch` pixels wide; control characters measure 0. It has no face,
// so Graphics draws no text with it.
class PitchFont : public Ember::GraphicsFont {
public:
    explicit PitchFont(int pitch = 10) : pitch(pitch) {}
    KTextFace* Prepare() override { return nullptr; }
    // Fixed measures let a test work out positions by hand: ascent 10 and descent 2 make the
    // height of 12, and lines follow each other every 14 pixels.
    int32_t GetAscent() override { return 10; }
    int32_t GetDescent() override { return 2; }
    int32_t GetHeight() override { return 12; }
    int32_t GetLineSpacing() override { return 14; }
    int32_t GetLineHeight() override { return 14; }
    // There is no kerning, so widths simply add up: "ab\n" measures 10 + 10 + 0 = 20 at the
    // default pitch.
    int32_t StringWidth(std::u16string_view text) override {
        int w = 0;
        for (char16_t c : text)
            w += CharWidth(c);
        return w;
    }
    int32_t CharWidth(char16_t c) override { return c < 32 ? 0 : pitch; }
    void SetTrueTypeHeight(int32_t) override {}
    int pitch;
};

// One object serves every kind of control, so calls from different controls land in one log in the
// order they came; the id in each entry tells them apart.
class Listeners : public Ember::ButtonListener,
                  public Ember::EditListener,
                  public Ember::ListListener,
                  public Ember::ScrollListener,
                  public Ember::CheckboxListener,
                  public Ember::SliderListener {
public:
    void ButtonPressWithClicks(int id, int clicks) override { log.push_back(Fmt("press", {id, clicks})); }
    void ButtonDepress(int id) override { log.push_back(Fmt("depress", {id})); }
    void ButtonDownTick(int id) override { log.push_back(Fmt("tick", {id})); }
    void ButtonMouseEnter(int id) override { log.push_back(Fmt("enter", {id})); }
    void ButtonMouseLeave(int id) override { log.push_back(Fmt("leave", {id})); }

    // Only the id is logged; a test that cares about the text has to look at it elsewhere.
    void TextEntered(int id, const std::u16string& text) override { log.push_back(Fmt("entered", {id})); }
    // Key questions go to a list of their own, so they don't disturb comparisons of the event log.
    bool AllowKey(int id, int code) override {
        keysAsked.push_back(code);
        return true;
    }
    bool AllowChar(int id, char16_t ch) override { return refusedChars.find(ch) == std::u16string::npos; }
    bool AllowText(int id, const std::u16string& text) override { return text != refusedText; }

    void ListClicked(int id, int line, int clicks) override {
        log.push_back(Fmt("clicked", {id, line, clicks}));
    }
    void ListClosed(int id) override { log.push_back(Fmt("closed", {id})); }
    void ListHiliteChanged(int id, int oldLine, int newLine) override {
        log.push_back(Fmt("hilite", {id, oldLine, newLine}));
    }

    void ScrollPositionChanged(int id, double value) override {
        char buffer[64];
        // %g drops trailing zeros, so 6.0 is logged as "6" and 0.25 as "0.25". It keeps six
        // significant digits; values that differ only beyond those look the same.
        std::snprintf(buffer, sizeof buffer, "scroll %d %g", id, value);
        log.push_back(buffer);
    }
    void CheckboxChecked(int id, bool checked) override {
        log.push_back(Fmt("checked", {id, checked ? 1 : 0}));
    }
    void SliderValueChanged(int id, double value) override {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "slider %d %g", id, value);
        log.push_back(buffer);
    }

    // The swap leaves the log empty, so each comparison covers only what happened since the one
    // before. keysAsked is not emptied here.
    EventLog Take() {
        EventLog out;
        out.swap(log);
        return out;
    }

    EventLog log;
    std::vector<int> keysAsked;
    std::u16string refusedChars;
    // AllowText refuses exactly this text. The default is a control character and not an empty
    // string, which would make the listener refuse an emptied field.
    std::u16string refusedText = u"\x1";
};

// A manager over a 1024 × 768 screen with input helpers in screen coordinates.
class ControlsFixture : public ::testing::Test {
protected:
    ControlsFixture() : manager(&host) {
        manager.SetRects(Ember::Rect{0, 0, 1024, 768}, Ember::Rect{0, 0, 1024, 768});
    }

    void Move(int x, int y) { manager.HandleMouseMotion(x, y); }
    // The motion goes first, as with a real mouse, which is why a button logs "enter" before
    // "press". Up sends no motion, so a test that releases elsewhere calls Move before it.
    void Down(int x, int y, int clicks = 1) {
        manager.HandleMouseMotion(x, y);
        manager.OnMouseDown(x, y, clicks);
    }
    void Up(int x, int y, int clicks = 1) { manager.OnMouseUp(x, y, clicks); }
    void Click(int x, int y, int clicks = 1) {
        Down(x, y, clicks);
        Up(x, y, clicks);
    }
    // Sends no character, just as Type sends no key events; a test that needs both calls both.
    void Key(int code) {
        manager.OnKeyDown(code);
        manager.OnKeyUp(code);
    }
    void Type(std::u16string_view text) {
        for (char16_t c : text)
            manager.OnKeyChar(c);
    }
    // Time passes only by these calls, so delays can be tested to the exact update: a held scroll
    // arrow has not repeated after 24 and has after 25.
    void Updates(int n) {
        for (int i = 0; i < n; ++i)
            manager.UpdateFrame();
    }

    // Declared before the manager, which is given its address, so the host is built first and
    // destroyed last.
    widgettest::FakeHost host;
    Ember::WidgetManager manager;
    Listeners listener;
};

// The same over a 200 × 120 software target whose frames are read back.
class DrawFixture : public ControlsFixture {
protected:
    // The three channels differ, so swapped ones would show, and each halves evenly for checking
    // shadows.
    static constexpr uint32_t kBackground = 0xFF204060u;

    void SetUp() override {
        // The screen size is shared by all of Graphics and outlives the test, so TearDown puts
        // 1024 × 768 back for the tests that follow.
        Ember::Graphics::SetScreenSize(200, 120);
        ASSERT_TRUE(window.createOffscreen(200, 120)) << window.getLastError();
        manager.SetRects(Ember::Rect{0, 0, 200, 120}, Ember::Rect{0, 0, 200, 120});
    }
    void TearDown() override { Ember::Graphics::SetScreenSize(1024, 768); }
    // Draws every widget afresh and forgets the frame read before.
    void Draw() {
        frame.Clear();
        // Everything is marked so that the frame does not depend on what earlier calls left dirty.
        manager.MarkAllDirty();
        Ember::Graphics g;
        manager.DrawScreen(g);
        frame.Refresh();
    }
    // Must stay above frame, whose initializer uses it.
    KWindow window;
    testsupport::ReadBack frame{window, kBackground};
};

} // namespace controlstest
