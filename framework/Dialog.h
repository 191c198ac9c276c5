#pragma once
// The framework's panel: registered in the widget manager's dialog registry under an integer id
// and possibly modal, in which case the widgets below it lose the mouse and the keyboard focus
// while it is open. Draws a frame (from a component image or a plain outlined box with a shadow),
// a header, word-wrapped lines and a footer, and carries zero, one or two buttons, which stand
// beside it in the manager. It can be dragged by the mouse and closes itself when a button is
// clicked and nobody listens.
#include "framework/ButtonListener.h"
#include "framework/DialogButton.h"
#include "framework/DialogListener.h"
#include "framework/SharedFont.h"
#include "framework/Widget.h"

#include <climits>
#include <memory>
#include <string>

namespace Ember {

struct Insets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class Dialog : public Widget, public ButtonListener {
public:
    // Colour indices.
    static constexpr int kColorHeader = 0;
    static constexpr int kColorLines = 1;
    static constexpr int kColorFooter = 2;
    static constexpr int kColorButtonText = 3;
    static constexpr int kColorButtonTextHilite = 4;
    static constexpr int kColorBackground = 5;
    static constexpr int kColorOutline = 6;
    // Button modes.
    static constexpr int kButtonsYesNo = 1;
    static constexpr int kButtonsOkCancel = 2;
    static constexpr int kButtonsFooter = 3;
    static constexpr int kYesButtonId = 1000;
    static constexpr int kNoButtonId = 1001;
    static constexpr int kNoResult = INT_MAX;

    // Dialogs are drawn over what lies behind them and at overlay priority 1, so that the overlays
    // of the boards below are drawn before them. A button mode other than 1 to 3 makes no buttons.
    Dialog(GraphicsImage* componentImage, GraphicsImage* buttonImage, int id, bool modal,
           const std::u16string& header, const std::u16string& lines, const std::u16string& footer,
           int buttonMode);
    ~Dialog() override;

    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    void Update() override;
    void UpdateF(float fraction) override;
    void Draw(Graphics& g) override;
    void OrderInManagerChanged() override;
    void SetColor(int index, const Color& color) override;
    void Resize(int x, int y, int width, int height) override;
    void MouseDownWithButton(int x, int y, int button, int clickCount) override;
    void MouseUpWithButton(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;

    virtual void SetButtonFont(GraphicsFont* font);
    // Plain fonts, not counted.
    virtual void SetHeaderFont(GraphicsFont* font);
    virtual void SetLinesFont(GraphicsFont* font);
    // One more count on a counted font.
    virtual void SetHeaderFontRef(const SharedFont& font);
    virtual void SetLinesFontRef(const SharedFont& font);
    // The height the dialog needs at that width.
    virtual int GetPreferredHeight(int width);
    virtual bool IsModal();
    virtual int GetResult();

    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;

    int GetId() const { return mId; }
    void SetResult(int result) { mResult = result; }
    bool IsDragging() const { return mDragging; }
    DialogButton* GetYesButton() const { return mYesButton.get(); }
    DialogButton* GetNoButton() const { return mNoButton.get(); }
    GraphicsFont* GetHeaderFont() const { return mHeaderFont.Get(); }
    GraphicsFont* GetLinesFont() const { return mLinesFont.Get(); }

    DialogListener* mDialogListener = nullptr;
    GraphicsImage* mComponentImage;
    std::u16string mDialogHeader;
    std::u16string mDialogFooter;
    std::u16string mDialogLines;
    int mButtonMode;
    int mTextAlign = 0;
    int mLineSpacingOffset = 0;
    int mButtonHeight;
    // The frame lies inside the background insets; text and buttons inside both.
    Insets mBackgroundInsets;
    Insets mContentInsets{24, 24, 24, 24};
    int mSpaceAfterHeader = 10;
    int mButtonHorzSpacing = 8;
    int mButtonSidePadding = 0;

protected:
    // Fetches the header and lines fonts the first time they are needed.
    void EnsureFonts();
    // The background and content insets of both sides of one axis (left + right, or top + bottom).
    int HorizontalInsets() const;
    int VerticalInsets() const;

    std::unique_ptr<DialogButton> mYesButton;
    std::unique_ptr<DialogButton> mNoButton;
    SharedFont mHeaderFont;
    SharedFont mLinesFont;
    bool mDragging = false;
    int mDragMouseX = 0;
    int mDragMouseY = 0;
    int mId;
    bool mModal;
    int mResult = kNoResult;
};

} // namespace Ember
