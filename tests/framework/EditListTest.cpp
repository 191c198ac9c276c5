// The edit field and the list driven through the widget manager with keys and the mouse.
#include "ControlsTestSupport.h"

#include "framework/Clipboard.h"
#include "framework/EditWidget.h"
#include "framework/ListWidget.h"
#include "framework/ScrollbarWidget.h"

#include <memory>

using namespace controlstest;
using Ember::Color;
using Ember::EditWidget;
using Ember::ListWidget;
using Ember::ScrollbarWidget;

namespace edit_list_test {

// Key codes go in through Key and OnKeyDown, the control characters below through OnKeyChar. The
// two sets share numbers: 3 is both kRight and kCopy, 22 both kBackspace and kPaste, so a constant
// handed to the wrong call still compiles.
constexpr int kLeft = 0, kRight = 3, kShift = 5, kCtrl = 8, kReturn = 7, kBackspace = 22, kEnd = 93,
              kHome = 94, kDelete = 95;
constexpr char16_t kCopy = 3, kCut = 24, kPaste = 22, kUndo = 26;

// Puts one focused edit field under the manager, so a test can type without clicking first. The
// font measures 10 per character, and the caret, scrolling and pixel limit numbers below all rest
// on that. The font is declared before the field that points to it and so outlives it.
class EditTest : public ControlsFixture {
protected:
    EditTest() : edit(9, &listener) {
        edit.SetFont(&font);
        edit.Resize(100, 100, 208, 20); // room for 20 characters before scrolling
        manager.AddWidget(&edit);
        manager.SetFocus(&edit);
    }
    // The manager holds a plain pointer to the field, so it must let go before the member is
    // destroyed.
    ~EditTest() override { manager.RemoveWidget(&edit); }
    void WithKey(int modifier, int code) {
        manager.OnKeyDown(modifier);
        Key(code);
        manager.OnKeyUp(modifier);
    }
    std::u16string Text() const { return edit.GetText(); }

    PitchFont font;
    EditWidget edit;
};

TEST_F(EditTest, TypingEditingKeysAndUndo) {
    Type(u"abc");
    EXPECT_EQ(Text(), u"abc");
    EXPECT_EQ(edit.GetCursorPos(), 3);
    manager.OnKeyChar(kUndo);
    EXPECT_EQ(Text(), u"");
    // A second undo brings the text back instead of stepping further into the past.
    manager.OnKeyChar(kUndo);
    EXPECT_EQ(Text(), u"abc");

    Key(kHome);
    Key(kBackspace); // at 0: nothing
    Key(kEnd);
    Key(kDelete); // at the end: nothing
    EXPECT_EQ(Text(), u"abc");
    // From 3 the caret steps to 2, Backspace takes the b and leaves it at 1, and Delete then takes
    // the c.
    Key(kLeft);
    Key(kBackspace);
    EXPECT_EQ(Text(), u"ac");
    Key(kDelete);
    EXPECT_EQ(Text(), u"a");
    Key(kReturn);
    EXPECT_EQ(listener.Take(), (EventLog{"entered 9"}));

    // A run of Backspaces is one undo step.
    edit.SetText(u"hello world", true);
    // SetText with true leaves the whole text selected; End drops the selection so that the five
    // Backspaces take one character each.
    Key(kEnd);
    for (int i = 0; i < 5; ++i)
        Key(kBackspace);
    EXPECT_EQ(Text(), u"hello ");
    manager.OnKeyChar(kUndo);
    EXPECT_EQ(Text(), u"hello world");
}

TEST_F(EditTest, SelectionWithShiftCtrlAndSetText) {
    edit.SetText(u"one two", true);
    EXPECT_TRUE(edit.HasSelection()); // the whole new text
    Type(u"x");
    EXPECT_EQ(Text(), u"x");

    edit.SetText(u"one two", true);
    Key(kHome);
    WithKey(kShift, kRight);
    WithKey(kShift, kRight);
    EXPECT_EQ(edit.GetHilitePos(), 0);
    EXPECT_EQ(edit.GetCursorPos(), 2);
    // With 0 to 2 selected, a plain Left goes to 0, not to 2 - 1.
    Key(kLeft); // collapses to the start
    EXPECT_FALSE(edit.HasSelection());
    EXPECT_EQ(edit.GetCursorPos(), 0);
    WithKey(kShift, kRight);
    Key(kRight); // collapses to the end
    EXPECT_EQ(edit.GetCursorPos(), 1);

    Key(kEnd);
    // From 7 the leftward jumps stop on the first letter of a word, 4 and then 0. The rightward
    // jump from 0 stops at 5, behind the t, so the two directions do not mirror each other.
    WithKey(kCtrl, kLeft);
    EXPECT_EQ(edit.GetCursorPos(), 4);
    WithKey(kCtrl, kLeft);
    EXPECT_EQ(edit.GetCursorPos(), 0);
    WithKey(kCtrl, kRight);
    EXPECT_EQ(edit.GetCursorPos(), 5);
}

TEST_F(EditTest, ClipboardCopyCutPasteAndPasswords) {
    edit.SetText(u"abcdef", true);
    Key(kHome);
    Key(kRight);
    // Shift stays down over three Rights, taking the caret from 1 to 4 with the anchor at 1:
    // "bcd".
    manager.OnKeyDown(kShift);
    Key(kRight);
    Key(kRight);
    Key(kRight);
    manager.OnKeyUp(kShift);
    manager.OnKeyChar(kCopy);
    EXPECT_EQ(Ember::GetClipboardText(), u"bcd");
    EXPECT_TRUE(edit.HasSelection()); // copying keeps the selection
    manager.OnKeyChar(kCut);
    EXPECT_EQ(Ember::GetClipboardText(), u"bcd");
    EXPECT_EQ(Text(), u"aef");
    EXPECT_EQ(edit.GetCursorPos(), 1);
    manager.OnKeyChar(kUndo);
    EXPECT_EQ(Text(), u"abcdef");

    // Paste stops at the line break and drops refused and unmeasurable characters.
    listener.refusedChars = u"z";
    Ember::SetClipboardText(u"pz\tq\nrest");
    edit.SetText(u"", true);
    manager.OnKeyChar(kPaste);
    EXPECT_EQ(Text(), u"pq");

    // With a password character set, the copy carries one mask character per letter, six here, and
    // not the text itself.
    edit.mPasswordChar = u'*';
    edit.SetText(u"secret", true);
    manager.OnKeyChar(kCopy);
    EXPECT_EQ(Ember::GetClipboardText(), u"******");
}

TEST_F(EditTest, LimitsVetoesAndKeysThatNeverReachTheListener) {
    edit.mMaxChars = 10;
    Ember::SetClipboardText(u"0123456789abc");
    manager.OnKeyChar(kPaste);
    EXPECT_EQ(Text(), u"0123456789");
    Type(u"x");
    EXPECT_EQ(Text(), u"0123456789");

    // -1 lifts the character limit, leaving the pixel limit to decide alone: four characters take
    // 40 of 45, a fifth would need 50.
    edit.mMaxChars = -1;
    edit.mMaxPixels = 45;
    edit.SetText(u"", true);
    Type(u"abcdefg");
    EXPECT_EQ(Text(), u"abcd");

    listener.refusedText = u"abcx";
    Key(kEnd);
    Type(u"x");
    EXPECT_EQ(Text(), u"abcd");

    listener.keysAsked.clear();
    // 65, 77 and 89 are kept from the listener while 64 and 90 reach it, which pins the edges of
    // the withheld codes.
    for (int code : {64, 65, 77, 89, 90})
        Key(code);
    EXPECT_EQ(listener.keysAsked, (std::vector<int>{64, 90}));
}

TEST_F(EditTest, MouseCaretWordSelectionAndScrolling) {
    edit.SetText(u"alpha beta", true);
    // Characters are 10 wide; a point at or past the middle + 5 takes the caret behind it.
    Click(100 + 9, 110);
    EXPECT_EQ(edit.GetCursorPos(), 0);
    // One pixel right of the click before, so the pair fixes the exact threshold.
    Click(100 + 10, 110);
    EXPECT_EQ(edit.GetCursorPos(), 1);
    Click(100 + 72, 110, 2); // inside "beta"
    EXPECT_EQ(edit.GetHilitePos(), 6);
    EXPECT_EQ(edit.GetCursorPos(), 10);
    // Drag selection.
    Down(100 + 10, 110);
    Move(100 + 40, 110);
    Up(100 + 40, 110);
    EXPECT_EQ(edit.GetHilitePos(), 1);
    EXPECT_EQ(edit.GetCursorPos(), 4);

    // A long text scrolls; a click counts from the first visible character.
    edit.SetText(u"", true);
    Type(u"abcdefghijklmnopqrstuvwxyz");
    // 26 characters need 260, more than the field shows. Were the left position still 0, the
    // clicks below would prove nothing about scrolling.
    ASSERT_GT(edit.GetLeftPos(), 0);
    const int left = edit.GetLeftPos();
    Click(100 + 1, 110);
    EXPECT_EQ(edit.GetCursorPos(), left);
    Click(100 + 15, 110);
    EXPECT_EQ(edit.GetCursorPos(), left + 1);

    // Too narrow a field never scrolls right.
    edit.SetText(u"", true);
    edit.Resize(100, 100, 8, 20);
    edit.SetText(u"abcdefghij", false);
    EXPECT_EQ(edit.GetLeftPos(), 0);
    // A character wider than the field cannot hang the scrolling.
    edit.Resize(100, 100, 12, 20);
    // One character is now 40 wide in a field of 12. A scroll loop that waits for the caret to fit
    // would never end here.
    font.pitch = 40;
    edit.SetText(u"w", false);
    EXPECT_EQ(edit.GetLeftPos(), 0);
}

TEST_F(EditTest, CaretBlinksOnlyWithFocus) {
    EXPECT_TRUE(edit.IsCaretShown());
    // 41 updates are enough to flip the caret, in either direction.
    Updates(41);
    EXPECT_FALSE(edit.IsCaretShown());
    Updates(41);
    EXPECT_TRUE(edit.IsCaretShown());
    Type(u"a");
    EXPECT_TRUE(edit.IsCaretShown());
    // Losing focus hides the caret at once, and no number of blink periods in the next 100 updates
    // brings it back. The mouse cursor still changes over the unfocused field.
    manager.SetFocus(nullptr);
    EXPECT_FALSE(edit.IsCaretShown());
    Updates(100);
    EXPECT_FALSE(edit.IsCaretShown());
    Move(110, 110);
    EXPECT_EQ(host.cursorKinds.back(), 3);
    Move(500, 500);
    EXPECT_EQ(host.cursorKinds.back(), 0);
}

// Wires a list and a scrollbar to each other: the list passes its line count to the bar through
// mScrollbar, and the bar has the list as its listener for position changes.
class ListTest : public ControlsFixture {
protected:
    ListTest() : list(2, &font, &listener), bar(8, &list) {
        list.mScrollbar = &bar;
        list.Resize(100, 100, 200, 8 + 12 * 5); // five lines of 12
        manager.AddWidget(&list);
        bar.ResizeScrollbar(300, 100, 16, 68);
        manager.AddWidget(&bar);
    }
    // Removing a list makes it report "closed" to its listener, as the last test shows, so it must
    // still be alive here.
    ~ListTest() override {
        manager.RemoveWidget(&bar);
        manager.RemoveWidget(&list);
    }
    std::vector<std::u16string> Lines(ListWidget& l) {
        std::vector<std::u16string> out;
        for (int i = 0; i < l.GetLineCount(); ++i)
            out.push_back(l.GetLine(i));
        return out;
    }
    PitchFont font;
    ListWidget list;
    ScrollbarWidget bar;
};

TEST_F(ListTest, HiliteClicksAndScrolling) {
    for (const char16_t* line : {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h"})
        list.AddLine(line, false);
    EXPECT_DOUBLE_EQ(list.GetPageSize(), 5.0);
    EXPECT_EQ(bar.GetMaxValue(), 8);
    EXPECT_FALSE(bar.IsDisabled());

    // 4 of border, one line of 12 and 3 more land in the second line, index 1.
    Move(150, 100 + 4 + 12 + 3);
    EXPECT_EQ(list.GetHilite(), 1);
    EXPECT_EQ(host.cursorKinds.back(), 1);
    Click(150, 100 + 4 + 12 + 3, 2);
    EXPECT_EQ(list.GetSelected(), -1); // the owner selects
    EXPECT_EQ(listener.Take(), (EventLog{"hilite 2 -1 1", "clicked 2 1 2"}));

    manager.OnMouseWheel(-1);
    EXPECT_DOUBLE_EQ(list.GetPosition(), 3.0); // +5, clamped to 8 - 5
    Move(150, 100 + 4 + 2);
    EXPECT_EQ(list.GetHilite(), 3);
    manager.OnMouseWheel(1);
    EXPECT_DOUBLE_EQ(list.GetPosition(), 0.0);
    Move(500, 500);
    EXPECT_EQ(list.GetHilite(), -1);
    EXPECT_EQ(listener.Take(), (EventLog{"hilite 2 1 3", "hilite 2 3 -1"}));

    // Below the last line: the hilite clears, reported once.
    list.RemoveAll();
    EXPECT_EQ(bar.GetMaxValue(), 0);
    list.AddLine(u"only", false);
    list.ScrollPositionChanged(8, 0);
    Move(150, 100 + 5);
    Move(150, 100 + 40);
    Move(150, 100 + 50);
    EXPECT_EQ(listener.Take(), (EventLog{"hilite 2 -1 0", "hilite 2 0 -1"}));
}

TEST_F(ListTest, FindSortInsertRemoveAndChains) {
    list.AddLine(u"a", false);
    list.AddLine(u"c", false);
    EXPECT_EQ(list.AddLine(u"b", true), 1);
    // An equal line goes behind the one already there: a, b, c, then the new c at 3.
    EXPECT_EQ(list.AddLine(u"c", true), 3);
    EXPECT_EQ(list.FindLine(u"B"), -1);
    EXPECT_EQ(list.FindLine(u"b"), 1);
    list.SortLines(false);
    EXPECT_EQ(Lines(list), (std::vector<std::u16string>{u"c", u"c", u"b", u"a"}));
    EXPECT_EQ(list.GetLine(4), u"");
    // A sorted insertion goes before the first greater line even when the lines are not ascending.
    EXPECT_EQ(list.AddLine(u"b", true), 0);
    // The lines are b, c, c, b, a; the first one greater than "bb" is the c at 1.
    EXPECT_EQ(list.AddLine(u"bb", true), 1);
    EXPECT_EQ(Lines(list), (std::vector<std::u16string>{u"b", u"bb", u"c", u"c", u"b", u"a"}));
    list.RemoveLine(0);
    list.RemoveLine(0);
    EXPECT_EQ(list.GetLine(-1), u"");

    // Removal: a selection or hilite past the new end is dropped.
    list.SetSelect(3);
    // Index 3 was the last of four lines, so after the removal it points past the end.
    list.RemoveLine(3);
    EXPECT_EQ(list.GetSelected(), -1);
    list.RemoveLine(-1);
    EXPECT_EQ(bar.GetMaxValue(), 3);

    // Two columns: the second gets "-" and follows every change; keys pad numbers.
    list.RemoveAll();
    ListWidget second(3, &font, nullptr);
    list.mNext = &second;
    second.mPrev = &list;
    // Padded to three places 7 sorts before 12; as plain text "12" would come first.
    list.mMaxNumericPlaces = 3;
    list.AddLine(u"12", false);
    list.AddLine(u"7", false);
    second.SetLine(0, u"twelve");
    second.SetLine(1, u"seven");
    // The colour is set on "7" at index 1 and must turn up at index 0 of the second column, having
    // crossed the link and moved with the sort.
    list.SetLineColor(1, Color::FromRGB(1, 2, 3));
    list.SortLines(true);
    EXPECT_EQ(Lines(list), (std::vector<std::u16string>{u"7", u"12"}));
    EXPECT_EQ(Lines(second), (std::vector<std::u16string>{u"seven", u"twelve"}));
    EXPECT_EQ(second.GetLineColor(0), Color::FromRGB(1, 2, 3));
    second.RemoveLine(0);
    EXPECT_EQ(Lines(list), (std::vector<std::u16string>{u"12"}));
    // The second column is a local that dies before the fixture's list, so the list must not keep
    // pointing to it.
    list.mNext = nullptr;
}

TEST_F(ListTest, ZeroLineHeightGivesNoHilite) {
    PitchFont flat;
    ListWidget zero(4, &flat, &listener);
    // Set before the resize, the added line and the mouse move, since each of them may need lines
    // per page or a line under the mouse, both divisions by this height.
    zero.mItemHeight = 0;
    zero.Resize(500, 500, 100, 100);
    zero.AddLine(u"x", false);
    manager.AddWidget(&zero);
    Move(520, 520);
    EXPECT_EQ(zero.GetHilite(), -1);
    EXPECT_DOUBLE_EQ(zero.GetPageSize(), 1.0);
    manager.RemoveWidget(&zero);
    EXPECT_EQ(listener.Take(), (EventLog{"closed 4"}));
}

} // namespace edit_list_test
