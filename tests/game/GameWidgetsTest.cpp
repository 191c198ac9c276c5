// The game's own button, edit field, list and image cursor: fades, looks and where they draw,
// read back from a software target.
#include "tests/framework/ControlsTestSupport.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "game/CursorShell.h"
#include "game/GameGlobals.h"
#include "game/MouseWidget.h"
#include "game/MyButton.h"
#include "game/MyEditWidget.h"
#include "game/MyListWidget.h"
#include "game/WorldBoard.h"
#include "game/WorldHost.h"
#include "kit/KWindow.h"
#include "media/Font.h"

#include "tests/support/ImageFixtures.h"
#include "tests/support/PictureImage.h"
#include "tests/support/ReadBack.h"

using namespace controlstest;
using Ember::Color;
using Ember::Graphics;
using Ember::Rect;

namespace game_widgets_test {

// A bitmap font whose characters are blocks: each is `pitch` wide with a 2-pixel gap and reaches
// from the baseline up to the ascent. Every draw is recorded.
class BlockFont : public Ember::Font {
public:
    struct DrawCall {
        int x, y;
        Color color;
        int drawMode;
        std::u16string text;
    };
    BlockFont() {
        mAscent = 10;
        mHeight = 14;
    }
    int StringWidth(const std::u16string& text) override { return static_cast<int>(text.size()) * pitch; }
    void DrawStringFloat(Graphics& g, float x, float y, const std::u16string& text, const Color& color,
                         const Rect&) override {
        calls.push_back({static_cast<int>(x), static_cast<int>(y), color, g.GetDrawMode(), text});
        g.PushState();
        g.SetColor(color);
        for (size_t i = 0; i < text.size(); ++i)
            g.FillRect(static_cast<int>(x) + static_cast<int>(i) * pitch, static_cast<int>(y) - mAscent,
                       pitch - 2, mAscent);
        g.PopState();
    }
    Font* Duplicate() override { return new BlockFont(*this); }
    int pitch = 8;
    std::vector<DrawCall> calls;
};

class GameWidgets : public DrawFixture {
protected:
    BlockFont font;
};

TEST_F(GameWidgets, ButtonFadesOutOverOneSecondOfUpdates) {
    Ember::CMyButton button(1, &listener);
    button.Resize(10, 10, 40, 20);
    manager.AddWidget(&button);
    button.fadingOut = true;
    Updates(100);
    EXPECT_GT(button.alphaMultiplier, 0.0f);
    EXPECT_TRUE(button.fadingOut);
    Updates(1);
    EXPECT_EQ(button.alphaMultiplier, 0.0f);
    EXPECT_FALSE(button.fadingOut);
    Updates(5);
    EXPECT_EQ(button.alphaMultiplier, 0.0f);
    manager.RemoveWidget(&button);
}

TEST_F(GameWidgets, ButtonLabelColoursAlphaAndLooks) {
    testsupport::PictureImage normal(testsupport::SolidPicture(40, 20, 0xFF0000FFu));
    Ember::CMyButton button(1, &listener);
    button.mButtonImage = &normal;
    button.mLabel = u"ab";
    button.Resize(10, 10, 40, 20);
    manager.AddWidget(&button);

    // No label font: the image, and no label.
    Draw();
    EXPECT_EQ(frame.At(30, 20), 0xFF0000FFu);
    button.SetFont(&font);

    // Label: x = (40 - 16) / 2, baseline (10 + 20 - 1 - 1) / 2 = 14; half alpha gives 127.
    button.alphaMultiplier = 0.5f;
    Draw();
    ASSERT_EQ(font.calls.size(), 1u);
    EXPECT_EQ(font.calls[0].x, 12);
    EXPECT_EQ(font.calls[0].y, 14);
    EXPECT_EQ(font.calls[0].color, (Color{255, 255, 255, 127}));
    font.calls.clear();

    // Under the mouse with the additive label: a second pass in additive mode.
    button.additiveLabel = true;
    button.SetColor(Ember::ButtonWidget::kColorLabelOver, Color::FromRGB(255, 0, 0));
    Move(20, 20);
    Draw();
    ASSERT_EQ(font.calls.size(), 2u);
    EXPECT_EQ(font.calls[0].drawMode, Ember::DRAWMODE_NORMAL);
    EXPECT_EQ(font.calls[1].drawMode, Ember::DRAWMODE_ADDITIVE);
    EXPECT_EQ(font.calls[1].color, (Color{255, 0, 0, 127}));
    font.calls.clear();

    // Pressed: colour 1 at full alpha, one pixel right and down; the image too.
    Down(20, 20);
    Draw();
    ASSERT_EQ(font.calls.size(), 1u);
    EXPECT_EQ(font.calls[0].x, 13);
    EXPECT_EQ(font.calls[0].y, 15);
    EXPECT_EQ(font.calls[0].color, Color::FromRGB(255, 0, 0));
    EXPECT_EQ(frame.At(10, 10), kBackground);
    EXPECT_EQ(frame.At(11, 11), 0xFF0000FFu);
    Up(20, 20);
    manager.RemoveWidget(&button);
}

TEST_F(GameWidgets, OwnerDrawnButtonsAreDrawnByTheirOwner) {
    Ember::CMyButton button(1, &listener);
    button.SetFont(&font);
    button.mLabel = u"a";
    button.Resize(30, 40, 20, 20);
    button.ownerDrawn = true;
    manager.AddWidget(&button);
    Draw();
    EXPECT_EQ(frame.Lit(0, 0, 200, 120), 0);

    // The whole button at its own place, even from a translated context.
    frame.Clear();
    Graphics g;
    g.Translate(100, 50);
    button.DrawAtOwnPosition(g);
    EXPECT_TRUE(button.ownerDrawn);
    EXPECT_EQ(g.GetTranslateX(), 100);
    frame.Refresh();
    frame.Expect({{35, 55, 0xFFD4D4D4u}, {30, 40, 0xFFFFFFFFu}, {29, 39, kBackground}});
    // The label alone, white, baseline 14 within the button.
    frame.Clear();
    font.calls.clear();
    button.DrawLabel(g);
    frame.Refresh();
    ASSERT_EQ(font.calls.size(), 1u);
    EXPECT_EQ(frame.At(30 + 6, 40 + 10), 0xFFFFFFFFu);
    EXPECT_EQ(frame.At(35, 55), kBackground);
    manager.RemoveWidget(&button);
}

TEST_F(GameWidgets, EditFieldShowsCaretAndSelectionOnlyWithFocus) {
    Ember::CMyEditWidget edit(1, &listener);
    edit.textFont = &font;
    edit.SetColor(Ember::EditWidget::kColorText, Color::FromRGB(0, 255, 0));
    edit.SetColor(Ember::EditWidget::kColorSelection, Color::FromRGB(255, 0, 0));
    edit.SetColor(Ember::EditWidget::kColorSelectedText, Color::FromRGB(0, 0, 255));
    edit.Resize(10, 10, 100, 20);
    manager.AddWidget(&edit);
    edit.SetText(u"abc", true);
    // Text of 14-pixel lines: band from y 3 to 17; glyph blocks from the baseline 13 up 10.
    Draw();
    EXPECT_EQ(frame.At(10 + 5, 10 + 8), 0xFF00FF00u); // text, no selection colours
    EXPECT_EQ(frame.At(10 + 11, 10 + 8), kBackground);
    EXPECT_EQ(frame.At(10, 10), kBackground); // no frame of its own

    manager.SetFocus(&edit);
    Draw();
    EXPECT_EQ(frame.At(10 + 5, 10 + 8), 0xFF0000FFu);  // selected text
    EXPECT_EQ(frame.At(10 + 11, 10 + 8), 0xFFFF0000u); // band between the blocks
    // Without a selection: a two-pixel caret bar after the text.
    Key(93);
    Draw();
    EXPECT_EQ(frame.At(10 + 4 + 24, 10 + 8), 0xFFFF0000u);
    EXPECT_EQ(frame.At(10 + 4 + 25, 10 + 8), 0xFFFF0000u);
    EXPECT_EQ(frame.At(10 + 4 + 26, 10 + 8), kBackground);
    EXPECT_EQ(frame.At(10 + 5, 10 + 8), 0xFF00FF00u);
    manager.RemoveWidget(&edit);
}

// A click in the blink's off phase puts the caret where it lands and shows it there at once; the
// blink goes on from there.
TEST_F(GameWidgets, AClickedCaretIsDrawnWhereItLands) {
    Ember::CMyEditWidget edit(1, &listener);
    edit.textFont = &font;
    edit.SetColor(Ember::EditWidget::kColorSelection, Color::FromRGB(255, 0, 0));
    edit.Resize(10, 10, 100, 20);
    manager.AddWidget(&edit);
    edit.SetText(u"Player", true);
    manager.SetFocus(&edit);
    Updates(41);
    ASSERT_FALSE(edit.IsCaretShown()) << "the off phase";
    // Past the middle of the third character: the caret goes behind it, at x 4 + 24. The bar's
    // rows below the baseline (13) hold no letter.
    Click(10 + 4 + 21, 10 + 8);
    ASSERT_EQ(edit.GetCursorPos(), 3);
    Draw();
    EXPECT_EQ(frame.At(10 + 4 + 24, 10 + 15), 0xFFFF0000u);
    EXPECT_EQ(frame.At(10 + 4 + 25, 10 + 15), 0xFFFF0000u);
    EXPECT_EQ(frame.At(10 + 4 + 26, 10 + 15), kBackground);
    EXPECT_EQ(frame.At(10 + 4 + 48, 10 + 15), kBackground) << "no bar left at the end";
    Updates(41);
    Draw();
    EXPECT_EQ(frame.At(10 + 4 + 24, 10 + 15), kBackground) << "still blinking";
    manager.RemoveWidget(&edit);
}

TEST_F(GameWidgets, ListLineColoursAndSelection) {
    Ember::CMyListWidget list(1, &font, &listener);
    list.Resize(10, 10, 100, 60);
    manager.AddWidget(&list);
    for (const char16_t* line : {u"one", u"two", u"three"})
        list.AddLine(line, false);
    list.SetLineColor(1, Color::FromRGB(1, 2, 3));
    list.SetSelect(1);
    Draw();
    ASSERT_EQ(font.calls.size(), 3u);
    EXPECT_EQ(font.calls[1].color, Color::FromRGB(255, 255, 255)); // colour 5 of the six
    EXPECT_EQ(font.calls[1].y, 14 + 4 + 10);
    // The selection band of colour 4 behind the selected line only.
    EXPECT_EQ(frame.At(10 + 90, 10 + 4 + 14 + 1), 0xFF000080u);
    EXPECT_EQ(frame.At(10 + 90, 10 + 4 + 1), kBackground);

    // With five colours the selected line keeps its own colour.
    const int five[5][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 192, 0}, {0, 0, 128}};
    list.SetColorsRGB(five, 5);
    font.calls.clear();
    Draw();
    EXPECT_EQ(font.calls[1].color, Color::FromRGB(1, 2, 3));
    manager.RemoveWidget(&list);
}

class FakeShell : public Ember::CursorShell {
public:
    int GetCursorKind() override { return kind; }
    bool IsCustomCursorOn() override { return on; }
    Ember::GraphicsImage* GetCursorImage(int k) override { return k == 1 ? image : nullptr; }
    bool IsCutSceneCursorWanted() override { return wanted; }
    int kind = 0;
    bool on = true;
    bool wanted = true;
    Ember::GraphicsImage* image = nullptr;
};

class TypedBoard : public Ember::WorldBoard {
public:
    std::string GetLevelPath() const override { return "x"; }
    int GetBoardType() const override { return type; }
    int type = 0;
};

class BoardHost : public Ember::WorldHost {
public:
    Ember::WorldBoard* GetCurrentBoard() override { return board; }
    Ember::WorldBoard* board = nullptr;
};

TEST_F(GameWidgets, CursorKindsCrossFadeAndFollowTheBoard) {
    FakeShell shell;
    BoardHost host;
    Ember::CursorShell* oldShell = Ember::SetCursorShell(&shell);
    Ember::WorldHost* oldHost = Ember::SetWorldHost(&host);
    CMouseWidget cursor;
    cursor.Resize(0, 0, 200, 120);
    manager.AddWidget(&cursor);

    Updates(34);
    EXPECT_EQ(cursor.cursorAlpha[0], 1.0f);
    shell.kind = 1;
    Updates(17);
    EXPECT_GT(cursor.cursorAlpha[0], 0.4f);
    EXPECT_LT(cursor.cursorAlpha[0], 0.6f);
    EXPECT_NEAR(cursor.cursorAlpha[1], 1.0f - cursor.cursorAlpha[0], 0.01f);
    Updates(17);
    EXPECT_EQ(cursor.cursorAlpha[0], 0.0f);
    EXPECT_EQ(cursor.cursorAlpha[1], 1.0f);

    // A cut scene that does not want the cursor fades it slowly.
    TypedBoard board;
    board.type = 4;
    host.board = &board;
    shell.wanted = false;
    Updates(50);
    EXPECT_NEAR(cursor.cursorAlpha[1], 0.5f, 0.01f);
    board.type = 7;
    Updates(20);
    EXPECT_EQ(cursor.cursorAlpha[1], 1.0f);

    // Drawn centred on the mouse as the board last copied it, last, over whatever lies there.
    testsupport::PictureImage arrow(testsupport::SolidPicture(6, 4, 0xFFFFFF00u));
    shell.image = &arrow;
    Move(120, 100);
    Ember::gLastMouseX = 50;
    Ember::gLastMouseY = 60;
    Draw();
    frame.Expect(
        {{47, 58, 0xFFFFFF00u}, {52, 61, 0xFFFFFF00u}, {46, 58, kBackground}, {53, 61, kBackground}});
    // Mouse events never reach it.
    EXPECT_NE(manager.GetOverWidget(), &cursor);

    shell.on = false;
    Updates(34);
    for (const auto& [kind, alpha] : cursor.cursorAlpha)
        EXPECT_EQ(alpha, 0.0f) << kind;
    Draw();
    EXPECT_EQ(frame.Lit(0, 0, 200, 120), 0);

    // Without a board the widget manager's mouse position serves.
    shell.on = true;
    Updates(34);
    host.board = nullptr;
    Draw();
    EXPECT_EQ(frame.At(120, 100), 0xFFFFFF00u);
    EXPECT_EQ(frame.At(50, 60), kBackground);

    Ember::gLastMouseX = Ember::gLastMouseY = 0;
    manager.RemoveWidget(&cursor);
    Ember::SetCursorShell(oldShell);
    Ember::SetWorldHost(oldHost);
}

// The button's fade and the cursor's cross-fade step by the program's one frame time; a changed
// value shows in both at once.
TEST_F(GameWidgets, FadesStepByTheOneFrameTime) {
    FakeShell shell;
    BoardHost host;
    Ember::CursorShell* oldShell = Ember::SetCursorShell(&shell);
    Ember::WorldHost* oldHost = Ember::SetWorldHost(&host);
    const float saved = Ember::gFrameTime;
    Ember::gFrameTime = 0.25f;
    Ember::CMyButton button(1, &listener);
    button.Resize(10, 10, 40, 20);
    CMouseWidget cursor;
    cursor.Resize(0, 0, 200, 120);
    manager.AddWidget(&button);
    manager.AddWidget(&cursor);
    button.fadingOut = true;
    Updates(1);
    EXPECT_EQ(button.alphaMultiplier, 0.75f);
    EXPECT_EQ(cursor.cursorAlpha[0], 0.75f);
    Updates(3);
    EXPECT_EQ(button.alphaMultiplier, 0.0f);
    EXPECT_FALSE(button.fadingOut);
    Ember::gFrameTime = saved;
    manager.RemoveWidget(&cursor);
    manager.RemoveWidget(&button);
    Ember::SetWorldHost(oldHost);
    Ember::SetCursorShell(oldShell);
}

} // namespace game_widgets_test
