#pragma once
// The framework's single-line text field: a text with a caret, a selection, horizontal
// scrolling, length and pixel limits, an optional password character, the clipboard keys and one
// level of undo. Its listener can veto keys, characters and whole texts.
#include "framework/EditListener.h"
#include "framework/GraphicsFont.h"
#include "framework/Widget.h"

#include <string>
#include <utility>
#include <vector>

namespace Ember {

class EditWidget : public Widget {
public:
    // Colour indices.
    static constexpr int kColorBackground = 0;
    static constexpr int kColorOutline = 1;
    static constexpr int kColorText = 2;
    static constexpr int kColorSelection = 3;
    static constexpr int kColorSelectedText = 4;
    // The code that KeyChar hands to ProcessKey: no key has it.
    static constexpr int kNoKey = 100;

    EditWidget(int id, EditListener* listener);

    void MarkDirty() override;
    void Update() override;
    void Draw(Graphics& g) override;
    void Resize(int x, int y, int width, int height) override;
    bool WantsFocus() override { return true; }
    void GotFocus() override;
    void LostFocus() override;
    void KeyChar(char16_t ch) override;
    void KeyDown(int keyCode) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDownWithButton(int x, int y, int button, int clickCount) override;
    void MouseUpWithButton(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;

    virtual void ProcessKey(int keyCode, char16_t ch);
    virtual void SelectWord();
    // The width-check list is emptied; a second font is checked against the maximum pixels.
    virtual void SetFont(GraphicsFont* font, GraphicsFont* widthCheckFont = nullptr);
    // Caret at the end and the whole text selected.
    virtual void SetText(const std::u16string& text, bool leftPosToZero = true);
    virtual bool IsPartOfWord(char16_t ch);
    // The character index for a point in the field's coordinates.
    virtual int GetCharAt(int x, int y);
    virtual void ScrollToCaret(bool bigSteps);
    virtual int GetStringWidth(std::u16string_view text);

    // -1 uses the maximum pixels.
    void AddWidthCheckFont(GraphicsFont* font, int maxPixels = -1);
    // The text, or as many password characters.
    const std::u16string& GetDisplayString();
    void EnforceMaxPixels();

    const std::u16string& GetText() const { return mString; }
    int GetId() const { return mId; }
    int GetCursorPos() const { return mCursorPos; }
    int GetHilitePos() const { return mHilitePos; }
    int GetLeftPos() const { return mLeftPos; }
    bool IsCaretShown() const { return mShowingCursor; }
    bool HasSelection() const { return mHilitePos != -1 && mHilitePos != mCursorPos; }

    float mAlphaMultiplier = 1.0f;
    bool mDrawSelOverride = false;
    int mMaxChars = -1;
    int mMaxPixels = -1;
    char16_t mPasswordChar = 0;
    int mBlinkDelay = 40;

protected:
    // Whether the field can measure text; without it the view never scrolls right. Fields that
    // measure with their own font answer for it.
    virtual bool CanMeasure() { return mFont != nullptr; }
    Color AlphaColor(int index);
    int DisplayWidthUpTo(int index);
    void RemoveSelection();
    bool EditByClipboardChar(char16_t ch, bool& clearSelection, bool& recordUndo);
    void TypeChar(char16_t ch, int length, bool& clearSelection, bool& recordUndo);
    void ShowCaretIfMoved(int oldCursor);

    int mId;
    std::u16string mString;
    std::u16string mPasswordDisplayString;
    GraphicsFont* mFont = nullptr;
    std::vector<std::pair<GraphicsFont*, int>> mWidthCheckList;
    EditListener* mListener;
    bool mShowingCursor = false;
    bool mHadDoubleClick = false;
    int mCursorPos = 0;
    int mHilitePos = -1;
    int mBlinkAcc = 0;
    int mLeftPos = 0;
    std::u16string mUndoString;
    int mUndoCursor = 0;
    int mUndoHilitePos = 0;
    int mLastModifyIdx = 0;
};

} // namespace Ember
