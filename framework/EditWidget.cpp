/*
 * Edits one line of text around a caret (mCursorPos), a selection anchor (mHilitePos, -1 for none)
 * and the first visible character (mLeftPos). Keys and characters both end in ProcessKey, which
 * applies the edit, trims the text to its limits, brings the caret back into range and view, and
 * then lets the listener veto the result before an undo state is stored. The mouse methods move
 * the same caret and anchor through GetCharAt. Draw works from the display string, which has the
 * same length as the real one, so indices fit both.
 */
#include "framework/EditWidget.h"

#include "framework/Clipboard.h"
#include "framework/Graphics.h"
#include "framework/WidgetManager.h"

#include <algorithm>
#include <cstdlib>

namespace Ember {

namespace {

const int kEditColors[5][3] = {{255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}};

constexpr int kKeyLeft = 0;
constexpr int kKeyRight = 3;
constexpr int kKeyReturn = 7;
constexpr int kKeyBackspace = 22;
constexpr int kKeyEnd = 93;
constexpr int kKeyHome = 94;
constexpr int kKeyDelete = 95;
// Control characters carry the letter's place in the alphabet: C is 3, V 22, X 24 and Z 26. Paste
// and the backspace key share the number 22, but one arrives as a character and the other as a key
// code.
constexpr char16_t kCharCopy = 3;
constexpr char16_t kCharCut = 24;
constexpr char16_t kCharPaste = 22;
constexpr char16_t kCharUndo = 26;

} // namespace

EditWidget::EditWidget(int id, EditListener* listener) : mId(id), mListener(listener) {
    SetColorsRGB(kEditColors, 5);
}

// Empties the list of width-check fonts, so fonts for AddWidthCheckFont have to be added after
// this call. The -1 makes the entry use mMaxPixels.
void EditWidget::SetFont(GraphicsFont* font, GraphicsFont* widthCheckFont) {
    mFont = font;
    mWidthCheckList.clear();
    if (widthCheckFont != nullptr) mWidthCheckList.emplace_back(widthCheckFont, -1);
}

void EditWidget::AddWidthCheckFont(GraphicsFont* font, int maxPixels) {
    mWidthCheckList.emplace_back(font, maxPixels);
}

// An anchor at 0 and a caret at the end select the whole text, so the next typed character
// replaces it. The length and width limits, the listener and the undo state are not involved here.
void EditWidget::SetText(const std::u16string& text, bool leftPosToZero) {
    mString = text;
    mCursorPos = static_cast<int>(mString.size());
    mHilitePos = 0;
    if (leftPosToZero)
        mLeftPos = 0;
    else
        ScrollToCaret(true);
    MarkDirty();
}

// Without a font each width is 0, and so TypeChar and paste accept no characters.
int EditWidget::GetStringWidth(std::u16string_view text) {
    return mFont != nullptr ? mFont->StringWidth(text) : 0;
}

const std::u16string& EditWidget::GetDisplayString() {
    if (mPasswordChar == 0) return mString;
    // The mask is one repeated character, so it is rebuilt when the length changes.
    if (mPasswordDisplayString.size() != mString.size())
        mPasswordDisplayString.assign(mString.size(), mPasswordChar);
    return mPasswordDisplayString;
}

// Measures the start of the text as one string, and an index outside it counts as the nearest end.
int EditWidget::DisplayWidthUpTo(int index) {
    const std::u16string& shown = GetDisplayString();
    index = std::clamp(index, 0, static_cast<int>(shown.size()));
    return GetStringWidth(std::u16string_view(shown).substr(0, static_cast<size_t>(index)));
}

// The range 192 to 255 takes in the accented Latin-1 letters, along with the multiplication and
// division signs that lie among them.
bool EditWidget::IsPartOfWord(char16_t ch) {
    return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9') ||
           (ch >= 192 && ch <= 255) || ch == u'_';
}

// Returns a caret position between characters; y plays no part.
int EditWidget::GetCharAt(int x, int y) {
    const std::u16string& shown = GetDisplayString();
    const int length = static_cast<int>(shown.size());
    // Starts at the first visible character, not 0: in a scrolled field a click left of that
    // character's middle lands on it, where the player clicked, not at the text's start.
    int result = std::min(mLeftPos, length);
    const int base = DisplayWidthUpTo(mLeftPos);
    for (int i = mLeftPos; i < length; ++i) {
        const int lo = DisplayWidthUpTo(i) - base;
        const int hi = DisplayWidthUpTo(i + 1) - base;
        // The text is drawn 4 pixels in, which the added 5 allows for. With characters 10 wide and
        // no scrolling, x 9 gives position 0, x 10 gives 1 and x 20 gives 2.
        if (x >= (lo + hi) / 2 + 5) result = i + 1;
    }
    return result;
}

// Moves mLeftPos until the caret is visible, by one character or by ten. With the first visible
// character at 25 and the caret at 12, big steps go to 15 and then 5.
void EditWidget::ScrollToCaret(bool bigSteps) {
    const int step = bigSteps ? 10 : 1;
    while (mCursorPos < mLeftPos) {
        mLeftPos = std::max(0, mLeftPos - step);
        MarkDirty();
    }
    if (!CanMeasure()) return;
    const int lastIndex = static_cast<int>(GetDisplayString().size()) - 1;
    // A field narrower than 9 pixels has no room for text, and the test would hold even with the
    // caret at the left edge.
    while (mWidth >= 9 && DisplayWidthUpTo(mCursorPos) - DisplayWidthUpTo(mLeftPos) >= mWidth - 8) {
        const int next = std::min(mLeftPos + step, lastIndex);
        // A last character wider than the field leaves nothing more to scroll by.
        if (next <= mLeftPos) break;
        mLeftPos = next;
        MarkDirty();
    }
    // A text that fits whole is shown from its start, which also undoes scrolling after deletions.
    if (GetStringWidth(GetDisplayString()) < mWidth - 8) mLeftPos = 0;
}

// In "one two" with the caret at 5, the anchor goes back to 4 and the caret on to 7, which selects
// "two". At the end of the text nothing changes.
void EditWidget::SelectWord() {
    const std::u16string& shown = GetDisplayString();
    const int length = static_cast<int>(shown.size());
    if (mCursorPos >= length) return;
    mHilitePos = mCursorPos;
    while (mHilitePos > 0 && IsPartOfWord(shown[static_cast<size_t>(mHilitePos - 1)]))
        --mHilitePos;
    while (mCursorPos < length - 1 && IsPartOfWord(shown[static_cast<size_t>(mCursorPos + 1)]))
        ++mCursorPos;
    if (mCursorPos < length) ++mCursorPos;
}

// Call this only with a selection: an anchor of -1 would become the start of the erased range. The
// end is capped because the anchor may lie beyond a text that has been shortened.
void EditWidget::RemoveSelection() {
    const int start = std::min(mCursorPos, mHilitePos);
    const int end = std::min(std::max(mCursorPos, mHilitePos), static_cast<int>(mString.size()));
    if (end > start) mString.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
    mCursorPos = start;
    mHilitePos = -1;
}

// Characters are dropped from the end of the text, wherever the new ones went in. With width-check
// fonts listed, the text is cut until it fits each of them, and mFont counts only if it is among
// them.
void EditWidget::EnforceMaxPixels() {
    if (mMaxPixels <= 0 && mWidthCheckList.empty()) return;
    if (mWidthCheckList.empty()) {
        while (!mString.empty() && GetStringWidth(mString) > mMaxPixels)
            mString.pop_back();
        return;
    }
    for (const auto& [font, maxWidth] : mWidthCheckList) {
        // An entry without its own width uses mMaxPixels; if that is not positive either, the font
        // sets no limit.
        const int limit = maxWidth > 0 ? maxWidth : mMaxPixels;
        if (font == nullptr) continue;
        while (limit > 0 && !mString.empty() && font->StringWidth(mString) > limit)
            mString.pop_back();
    }
}

// Copy, cut, paste and undo, which come as characters; false for any other character.
bool EditWidget::EditByClipboardChar(char16_t ch, bool& clearSelection, bool& recordUndo) {
    if (ch == kCharCopy || ch == kCharCut) {
        if (HasSelection()) {
            const int start = std::min(mCursorPos, mHilitePos);
            const int end =
                std::min(std::max(mCursorPos, mHilitePos), static_cast<int>(GetDisplayString().size()));
            // The text is taken from the display string, so a password field copies its mask
            // characters.
            SetClipboardText(std::u16string_view(GetDisplayString())
                                 .substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
            if (ch == kCharCut) {
                RemoveSelection();
                recordUndo = true;
            } else {
                // Copying leaves the selection standing, although Shift is not held.
                clearSelection = false;
            }
        }
    } else if (ch == kCharPaste) {
        const std::u16string clip = GetClipboardText();
        std::u16string kept;
        for (char16_t c : clip) {
            // Only the first line is pasted: "ab", a line break and "cd" give "ab".
            if (c == u'\r' || c == u'\n') break;
            if (GetStringWidth(std::u16string_view(&c, 1)) > 0 &&
                (mListener == nullptr || mListener->AllowChar(mId, c)))
                kept.push_back(c);
        }
        if (!clip.empty()) {
            // The selection goes even when no clipboard character was accepted.
            if (HasSelection()) RemoveSelection();
            mCursorPos = std::min(mCursorPos, static_cast<int>(mString.size()));
            mString.insert(static_cast<size_t>(mCursorPos), kept);
            mCursorPos += static_cast<int>(kept.size());
            mHilitePos = -1;
            recordUndo = true;
        }
    } else if (ch == kCharUndo) {
        mLastModifyIdx = -1;
        // Swapping makes a second undo bring the edit back. recordUndo stays false, or ProcessKey
        // would overwrite the state just saved by the swap.
        std::swap(mString, mUndoString);
        std::swap(mCursorPos, mUndoCursor);
        std::swap(mHilitePos, mUndoHilitePos);
        clearSelection = false;
    } else {
        return false;
    }
    return true;
}

// A printable character the font can draw and the listener allows, typed over any selection.
void EditWidget::TypeChar(char16_t ch, int length, bool& clearSelection, bool& recordUndo) {
    if (ch >= 32 && ch <= 255 && GetStringWidth(std::u16string_view(&ch, 1)) > 0 &&
        (mListener == nullptr || mListener->AllowChar(mId, ch))) {
        if (!HasSelection()) {
            mCursorPos = std::clamp(mCursorPos, 0, length);
            // Characters typed one after another form a single undo step. Typing at 4 sets
            // mLastModifyIdx to 4, and the next character at 5 is 4 + 1, so no new state is
            // stored.
            if (mCursorPos != mLastModifyIdx + 1) recordUndo = true;
            mString.insert(static_cast<size_t>(mCursorPos), 1, ch);
        } else {
            if (mHilitePos > length) mHilitePos = length;
            RemoveSelection();
            mString.insert(static_cast<size_t>(mCursorPos), 1, ch);
            recordUndo = true;
        }
        mLastModifyIdx = mCursorPos;
        ++mCursorPos;
        mHilitePos = -1;
        ScrollToCaret(false);
    } else {
        // Keys without a function here arrive with character 0 and end in this branch, so they do
        // not drop the selection.
        clearSelection = false;
    }
}

void EditWidget::ProcessKey(int keyCode, char16_t ch) {
    // Pressing a modifier alone must not clear the selection.
    if (keyCode == WidgetManager::kKeyLeftShift || keyCode == WidgetManager::kKeyRightShift ||
        keyCode == WidgetManager::kKeyLeftCtrl || keyCode == WidgetManager::kKeyRightCtrl)
        return;
    const bool shift = mManager != nullptr && mManager->IsShiftDown();
    const bool ctrl = mManager != nullptr && mManager->IsCtrlDown();
    bool clearSelection = !shift;
    bool recordUndo = false;
    // With Shift held, the place the caret is leaving becomes the anchor of a new selection.
    if (shift && mHilitePos == -1) mHilitePos = mCursorPos;
    // The state before the edit is needed twice below, to take back a vetoed change and to store
    // an undo step.
    const std::u16string oldString = mString;
    const int oldCursor = mCursorPos;
    const int oldHilite = mHilitePos;
    const int length = static_cast<int>(mString.size());

    if (!EditByClipboardChar(ch, clearSelection, recordUndo)) {
        switch (keyCode) {
        case kKeyLeft:
            if (ctrl) {
                // Separators are skipped first and then the word: in "one two" the caret goes from
                // 7 to 4, then to 0.
                while (mCursorPos > 0 && !IsPartOfWord(mString[static_cast<size_t>(mCursorPos - 1)]))
                    --mCursorPos;
                while (mCursorPos > 0 && IsPartOfWord(mString[static_cast<size_t>(mCursorPos - 1)]))
                    --mCursorPos;
            } else if (shift || !HasSelection()) {
                // This may give -1 at the start of the text; the clamp after the switch corrects
                // it.
                --mCursorPos;
            } else {
                mCursorPos = std::min(mCursorPos, mHilitePos);
            }
            break;
        case kKeyRight:
            if (ctrl) {
                while (mCursorPos < length - 1 && IsPartOfWord(mString[static_cast<size_t>(mCursorPos)]))
                    ++mCursorPos;
                while (mCursorPos < length - 1 && !IsPartOfWord(mString[static_cast<size_t>(mCursorPos)]))
                    ++mCursorPos;
            }
            if (shift || !HasSelection())
                ++mCursorPos;
            else
                mCursorPos = std::max(mCursorPos, mHilitePos);
            break;
        case kKeyReturn:
            // Processing goes on after the call, so a text the listener sets here still passes the
            // limits and AllowText below.
            if (mListener != nullptr) mListener->TextEntered(mId, mString);
            break;
        case kKeyBackspace:
            if (mString.empty()) break;
            if (HasSelection()) {
                RemoveSelection();
                recordUndo = true;
                mLastModifyIdx = -1;
            } else if (mCursorPos > 0 && mCursorPos <= length) {
                mString.erase(static_cast<size_t>(mCursorPos - 1), 1);
                // Backspaces in a row share one undo step: at 7 the index becomes 7 and the caret
                // 6, and 6 is 7 - 1.
                if (mCursorPos != mLastModifyIdx - 1) recordUndo = true;
                mLastModifyIdx = mCursorPos;
                --mCursorPos;
                mHilitePos = -1;
            }
            break;
        case kKeyEnd:
            mCursorPos = length;
            break;
        case kKeyHome:
            mCursorPos = 0;
            break;
        case kKeyDelete:
            if (mString.empty()) break;
            if (HasSelection()) {
                RemoveSelection();
                recordUndo = true;
                mLastModifyIdx = -1;
            } else if (mCursorPos >= 0 && mCursorPos < length) {
                mString.erase(static_cast<size_t>(mCursorPos), 1);
                // Delete leaves the caret in place, so a run of deletes shows as an unchanged
                // position.
                if (mCursorPos != mLastModifyIdx) recordUndo = true;
                mLastModifyIdx = mCursorPos;
            }
            break;
        default:
            TypeChar(ch, length, clearSelection, recordUndo);
            break;
        }
    }

    // A negative mMaxChars means no limit. The cut is at the end: with a limit of 5, an X typed at
    // 2 in "abcde" leaves "abXcd".
    if (mMaxChars >= 0 && static_cast<int>(mString.size()) > mMaxChars)
        mString.resize(static_cast<size_t>(mMaxChars));
    EnforceMaxPixels();
    mCursorPos = std::clamp(mCursorPos, 0, static_cast<int>(mString.size()));
    ShowCaretIfMoved(oldCursor);
    ScrollToCaret(true);
    if (clearSelection || mHilitePos == mCursorPos) mHilitePos = -1;
    // The listener judges the text after trimming, and a refusal restores text, caret and anchor
    // together.
    if (mListener != nullptr && !mListener->AllowText(mId, mString)) {
        mString = oldString;
        mCursorPos = oldCursor;
        mHilitePos = oldHilite;
    } else if (recordUndo) {
        // Edits that continue a run do not get here, so undo returns to the state before the whole
        // run.
        mUndoString = oldString;
        mUndoCursor = oldCursor;
        mUndoHilitePos = oldHilite;
    }
    MarkDirty();
}

void EditWidget::KeyDown(int keyCode) {
    // Other key codes go on with character 0, which is none of the clipboard characters, so the
    // switch in ProcessKey handles them.
    if (keyCode < 65 || keyCode > 89) {
        if (mListener == nullptr || mListener->AllowKey(mId, keyCode)) ProcessKey(keyCode, 0);
    }
    Widget::KeyDown(keyCode);
}

void EditWidget::KeyChar(char16_t ch) {
    // The control characters for copy, cut, paste and undo are put to AllowChar as well; a
    // listener that refuses them turns those commands off.
    if (mListener == nullptr || mListener->AllowChar(mId, ch)) ProcessKey(kNoKey, ch);
}

// The caret restarts its blink visible wherever it went, by a key or by the mouse: a caret placed
// by a click in its off phase would otherwise stay unseen for most of half a second.
void EditWidget::ShowCaretIfMoved(int oldCursor) {
    if (mCursorPos == oldCursor) return;
    mBlinkAcc = 0;
    mShowingCursor = true;
}

void EditWidget::MouseDownWithButton(int x, int y, int button, int clickCount) {
    const int oldCursor = mCursorPos;
    mHilitePos = -1;
    mCursorPos = GetCharAt(x, y);
    if (clickCount > 1) {
        // Remembered for the release, where the word is selected anew.
        mHadDoubleClick = true;
        SelectWord();
    }
    ShowCaretIfMoved(oldCursor);
    MarkDirty();
    ScrollToCaret(false);
}

void EditWidget::MouseDrag(int x, int y) {
    const int oldCursor = mCursorPos;
    // The first movement fixes the anchor where the press put the caret; later ones move only the
    // caret.
    if (mHilitePos == -1) mHilitePos = mCursorPos;
    mCursorPos = GetCharAt(x, y);
    ShowCaretIfMoved(oldCursor);
    MarkDirty();
    ScrollToCaret(false);
}

void EditWidget::MouseUpWithButton(int x, int y, int button, int clickCount) {
    const int oldCursor = mCursorPos;
    if (mHilitePos == mCursorPos) mHilitePos = -1;
    if (mHadDoubleClick) {
        mHilitePos = -1;
        // Drags since the press may have moved the caret, so the word is chosen from the release
        // point.
        mCursorPos = GetCharAt(x, y);
        mHadDoubleClick = false;
        SelectWord();
    }
    ShowCaretIfMoved(oldCursor);
    MarkDirty();
}

void EditWidget::MouseEnter() {
    SetCursorKind(kCursorIBeam);
}

void EditWidget::MouseLeave() {
    SetCursorKind(kCursorArrow);
}

void EditWidget::GotFocus() {
    Widget::GotFocus();
    mShowingCursor = true;
    mBlinkAcc = 0;
    MarkDirty();
}

void EditWidget::LostFocus() {
    Widget::LostFocus();
    mShowingCursor = false;
    MarkDirty();
}

void EditWidget::Update() {
    Widget::Update();
    if (!mHasFocus) return;
    // The caret flips after mBlinkDelay + 1 updates, so a delay of 40 flips it on the 41st.
    if (++mBlinkAcc > mBlinkDelay) {
        MarkDirty();
        mBlinkAcc = 0;
        mShowingCursor = !mShowingCursor;
    }
}

void EditWidget::Resize(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    // A new width can leave the caret outside the visible part.
    ScrollToCaret(false);
}

void EditWidget::MarkDirty() {
    // Behind a background that is not opaque other widgets show through, so the full form of
    // marking is used.
    if (GetColor(kColorBackground).alpha == 255)
        Widget::MarkDirty();
    else
        Widget::MarkDirtyFull();
}

Color EditWidget::AlphaColor(int index) {
    Color c = GetColor(index);
    c.alpha = static_cast<int>(c.alpha * mAlphaMultiplier);
    return c;
}

// Paints from back to front: background, selection bar with caret, text, selected text, outline.
void EditWidget::Draw(Graphics& g) {
    if (mFont == nullptr) return;
    const std::u16string& shown = GetDisplayString();
    g.SetFont(mFont);
    g.SetColor(AlphaColor(kColorBackground));
    g.FillRect(0, 0, mWidth, mHeight);

    const int leftWidth = DisplayWidthUpTo(mLeftPos);
    const int maxX = mWidth - 8;
    // The inner max keeps the upper bound from falling below the lower one in a field narrower
    // than 8 pixels, which std::clamp does not permit.
    const int caretX = std::clamp(DisplayWidthUpTo(mCursorPos) - leftWidth, 0, std::max(0, maxX));
    const int anchorX =
        HasSelection() ? std::clamp(DisplayWidthUpTo(mHilitePos) - leftWidth, 0, std::max(0, maxX)) : caretX;
    // Selection and caret are one bar, with the caret as 2 extra pixels on its own side. Caret 30
    // and anchor 10 give a bar from 14 to 36; caret 10 and anchor 30 give 12 to 34. Without a
    // selection only the caret's 2 pixels remain.
    const int barWidth = std::abs(caretX - anchorX) + (mShowingCursor ? 2 : 0);
    const int leftEdge = std::min(caretX, anchorX) + ((mShowingCursor && caretX < anchorX) ? 2 : 4);
    if (barWidth > 0) {
        g.SetColor(AlphaColor(kColorSelection));
        g.FillRect(leftEdge, 0, barWidth, mHeight);
    }

    const int textY = mHeight / 2 - mFont->GetHeight() / 2;
    // The start is capped at the length because substr throws when it lies beyond the end.
    const std::u16string_view visible =
        std::u16string_view(shown).substr(std::min(static_cast<size_t>(std::max(mLeftPos, 0)), shown.size()));
    g.SetColor(AlphaColor(kColorText));
    g.DrawStringClipped(visible, 4, textY);

    if (HasSelection()) {
        // The selected part is drawn again in its own colour over the plain text, starting no
        // earlier than the first visible character so that it matches the clamped bar.
        const int start = std::max(std::min(mCursorPos, mHilitePos), mLeftPos);
        const int end = std::min(std::max(mCursorPos, mHilitePos), static_cast<int>(shown.size()));
        if (end > start) {
            g.SetColor(AlphaColor(kColorSelectedText));
            g.DrawStringClipped(std::u16string_view(shown).substr(static_cast<size_t>(start),
                                                                  static_cast<size_t>(end - start)),
                                std::min(caretX, anchorX) + 4, textY);
        }
    }
    // Drawn last, so that the bar and long text cannot cover the outline.
    g.SetColor(AlphaColor(kColorOutline));
    g.DrawRect(0, 0, mWidth - 1, mHeight - 1);
}

} // namespace Ember
