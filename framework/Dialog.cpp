/*
 * Lays out and paints a panel whose buttons are separate widgets: the dialog owns them, but adds
 * them to the manager beside itself and must place, reorder and remove them along with itself. A
 * click on a button comes back through ButtonDepress, which either stores the result and tells the
 * dialog's listener or asks the manager to close the dialog. Measuring and drawing both call
 * EnsureFonts first and share the same insets and wrap width, so a change to one has to be made in
 * the other.
 */
#include "framework/Dialog.h"

#include "framework/Graphics.h"
#include "framework/PathUtil.h"
#include "framework/WidgetManager.h"

namespace Ember {

namespace {

// The rows follow the dialog's colour indices, so row 5 is the background and row 6 the outline.
const int kDialogColors[7][3] = {{255, 255, 255}, {255, 255, 0}, {255, 255, 255}, {255, 255, 255},
                                 {255, 255, 255}, {80, 80, 80},  {255, 255, 255}};

const std::u16string kYesLabel = u"YES";
const std::u16string kNoLabel = u"NO";
const std::u16string kOkLabel = u"OK";
const std::u16string kCancelLabel = u"CANCEL";

// How far a dragged dialog may leave the manager, and how far inside it the grab point stays.
constexpr int kDragOverhang = 8;

} // namespace

// The button mode decides which buttons exist, and the other methods test the pointers: both are
// set in the yes/no and OK/cancel modes, only mYesButton in the footer mode, neither otherwise.
// Without a button image the buttons are 24 pixels high.
Dialog::Dialog(GraphicsImage* componentImage, GraphicsImage* buttonImage, int id, bool modal,
               const std::u16string& header, const std::u16string& lines, const std::u16string& footer,
               int buttonMode)
    : mComponentImage(componentImage), mDialogHeader(header), mDialogFooter(footer), mDialogLines(lines),
      mButtonMode(buttonMode), mButtonHeight(buttonImage != nullptr ? buttonImage->GetHeight() : 24), mId(id),
      mModal(modal) {
    if (buttonMode == kButtonsYesNo || buttonMode == kButtonsOkCancel) {
        mYesButton = std::make_unique<DialogButton>(buttonImage, kYesButtonId, this);
        mNoButton = std::make_unique<DialogButton>(buttonImage, kNoButtonId, this);
        mYesButton->mLabel = buttonMode == kButtonsYesNo ? kYesLabel : kOkLabel;
        mNoButton->mLabel = buttonMode == kButtonsYesNo ? kNoLabel : kCancelLabel;
    } else if (buttonMode == kButtonsFooter) {
        mYesButton = std::make_unique<DialogButton>(buttonImage, kYesButtonId, this);
        // The footer text becomes the button's label here, which is why measuring and drawing skip
        // the footer in this mode.
        mYesButton->mLabel = footer;
    }
    mHasAlpha = true;
    mHasTransparentParts = true;
    mPriority = 1;
    // Labels drawn on the plain button look need a dark colour; only this dialog's own list changes.
    int colors[7][3];
    for (int i = 0; i < 7; ++i)
        for (int c = 0; c < 3; ++c)
            colors[i][c] = kDialogColors[i][c];
    if (buttonImage == nullptr)
        for (int i : {kColorButtonText, kColorButtonTextHilite})
            colors[i][0] = colors[i][1] = colors[i][2] = 0;
    SetColorsRGB(colors, 7);
}

// The manager knows the buttons by plain pointers, so they have to leave it before the unique_ptr
// members free them.
Dialog::~Dialog() {
    if (mManager != nullptr) {
        if (mYesButton) mManager->RemoveWidget(mYesButton.get());
        if (mNoButton) mManager->RemoveWidget(mNoButton.get());
    }
}

void Dialog::SetButtonFont(GraphicsFont* font) {
    if (mYesButton) mYesButton->SetFont(font);
    if (mNoButton) mNoButton->SetFont(font);
}

void Dialog::SetHeaderFont(GraphicsFont* font) {
    mHeaderFont.Hold(font);
}

void Dialog::SetLinesFont(GraphicsFont* font) {
    mLinesFont.Hold(font);
}

void Dialog::SetHeaderFontRef(const SharedFont& font) {
    mHeaderFont = font;
}

void Dialog::SetLinesFontRef(const SharedFont& font) {
    mLinesFont = font;
}

bool Dialog::IsModal() {
    return mModal;
}

int Dialog::GetResult() {
    return mResult;
}

// A font set earlier is kept. When fetching fails the font stays null, so callers test for null
// and the next call tries again.
void Dialog::EnsureFonts() {
    if (mHeaderFont.Get() == nullptr) mHeaderFont.Acquire(GetFontsFolder() + u"arial.ttf", u"14", 14);
    if (mLinesFont.Get() == nullptr) mLinesFont.Acquire(GetFontsFolder() + u"arial.ttf", u"12", 12);
}

int Dialog::HorizontalInsets() const {
    return mContentInsets.left + mContentInsets.right + mBackgroundInsets.left + mBackgroundInsets.right;
}

int Dialog::VerticalInsets() const {
    return mContentInsets.top + mContentInsets.bottom + mBackgroundInsets.top + mBackgroundInsets.bottom;
}

// Adds up the insets and the parts that are present, with gaps only between parts. With the
// default insets, no texts and buttons 24 high, the result is 48 + 24 + 8 = 80.
int Dialog::GetPreferredHeight(int width) {
    EnsureFonts();
    GraphicsFont* headerFont = mHeaderFont.Get();
    GraphicsFont* linesFont = mLinesFont.Get();
    int height = VerticalInsets();
    bool anything = false;
    if (!mDialogHeader.empty()) {
        if (headerFont != nullptr) height += headerFont->GetHeight() - headerFont->GetLeading();
        anything = true;
    }
    if (!mDialogLines.empty()) {
        if (anything) height += mSpaceAfterHeader;
        if (linesFont != nullptr) {
            // This Graphics only measures. The width must match the one Draw wraps to, 2 pixels in
            // from the insets on each side, or the line count could differ.
            Graphics g;
            g.SetFont(linesFont);
            height += g.GetWrappedTextHeight(mDialogLines, width - HorizontalInsets() - 4,
                                             linesFont->GetLineHeight() + mLineSpacingOffset, JUSTIFY_LEFT);
        }
        anything = true;
    }
    if (!mDialogFooter.empty() && mButtonMode != kButtonsFooter) {
        if (anything) height += 8;
        if (headerFont != nullptr) height += headerFont->GetLineHeight();
        anything = true;
    }
    if (mYesButton) {
        if (anything) height += 8;
        height += mButtonHeight + 8;
    }
    return height;
}

// The dialog goes in first and its buttons after it.
void Dialog::AddedToManager(WidgetManager* manager) {
    Widget::AddedToManager(manager);
    if (mYesButton) manager->AddWidget(mYesButton.get());
    if (mNoButton) manager->AddWidget(mNoButton.get());
}

void Dialog::RemovedFromManager(WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    if (mYesButton) manager->RemoveWidget(mYesButton.get());
    if (mNoButton) manager->RemoveWidget(mNoButton.get());
}

void Dialog::OrderInManagerChanged() {
    if (mManager == nullptr) return;
    // The buttons have to follow the dialog in the order, or it could cover them. The parent test
    // skips a button that is not in the manager at this moment, as while the dialog itself is
    // being added.
    for (DialogButton* button : {mNoButton.get(), mYesButton.get()})
        if (button != nullptr && button->GetParent() == mManager) mManager->PlaceInFront(button, this);
}

void Dialog::Update() {
    Widget::Update();
}

// Asks for a repaint on each call, whether or not something changed.
void Dialog::UpdateF(float fraction) {
    MarkDirty();
}

void Dialog::SetColor(int index, const Color& color) {
    Widget::SetColor(index, color);
    // The two button text colours are also handed to the buttons, which paint their own labels; -1
    // marks an index that concerns the dialog alone.
    const int buttonIndex = index == kColorButtonText         ? ButtonWidget::kColorLabel
                            : index == kColorButtonTextHilite ? ButtonWidget::kColorLabelOver
                                                              : -1;
    if (buttonIndex < 0) return;
    if (mYesButton) mYesButton->SetColor(buttonIndex, color);
    if (mNoButton) mNoButton->SetColor(buttonIndex, color);
}

// Button positions are in the manager's coordinates, hence mX and mY in the sums. For a dialog at
// x 100 and 300 wide with default spacing, each button is (300 - 48 - 8) / 2 = 122 wide; they
// start at 124 and 254, and the second ends at 376, 24 short of the right edge.
void Dialog::Resize(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    const int buttonY = mY + mHeight - mContentInsets.bottom - mBackgroundInsets.bottom - mButtonHeight;
    const int left = mX + mBackgroundInsets.left + mContentInsets.left;
    if (mYesButton && mNoButton) {
        const int buttonWidth =
            (mWidth - 2 * mButtonSidePadding - HorizontalInsets() - mButtonHorzSpacing) / 2;
        mYesButton->Resize(left + mButtonSidePadding, buttonY, buttonWidth, mButtonHeight);
        mNoButton->Resize(left + mButtonSidePadding + buttonWidth + mButtonHorzSpacing, buttonY, buttonWidth,
                          mButtonHeight);
    } else if (mYesButton) {
        mYesButton->Resize(left, buttonY, mWidth - HorizontalInsets(), mButtonHeight);
    }
}

void Dialog::Draw(Graphics& g) {
    EnsureFonts();
    if (mComponentImage != nullptr) {
        g.DrawImageBox(Rect{mBackgroundInsets.left, mBackgroundInsets.top,
                            mWidth - mBackgroundInsets.left - mBackgroundInsets.right,
                            mHeight - mBackgroundInsets.top - mBackgroundInsets.bottom},
                       mComponentImage);
    } else {
        // The plain frame lies a fixed 12 pixels inside the widget and does not follow
        // mBackgroundInsets; the margin leaves room for the shadow.
        g.SetColor(GetColorOrDefault(kColorOutline, Color::FromRGB(255, 255, 255)));
        g.DrawRect(12, 12, mWidth - 25, mHeight - 25);
        g.SetColor(GetColorOrDefault(kColorBackground, Color::FromRGB(80, 80, 80)));
        g.FillRect(13, 13, mWidth - 26, mHeight - 26);
        g.SetColor(Color{0, 0, 0, 128});
        // The right strip ends at mHeight - 12, where the bottom strip begins, so the
        // half-transparent black is not laid twice in the corner.
        g.FillRect(mWidth - 12, 24, 12, mHeight - 36);
        g.FillRect(24, mHeight - 12, mWidth - 24, 12);
    }

    GraphicsFont* headerFont = mHeaderFont.Get();
    GraphicsFont* linesFont = mLinesFont.Get();
    int y = mContentInsets.top + mBackgroundInsets.top;
    if (!mDialogHeader.empty() && headerFont != nullptr) {
        g.SetFont(headerFont);
        g.SetColor(GetColor(kColorHeader));
        // The header and footer are centred on the full width, not on the width between the
        // insets.
        g.DrawFormattedString(mDialogHeader, 0, y, mWidth, JUSTIFY_CENTRE, true, 0, -1, 0xFFFFFFFFu);
        y += headerFont->GetHeight() + mSpaceAfterHeader;
    }
    if (linesFont != nullptr) {
        g.SetFont(linesFont);
        g.SetColor(GetColor(kColorLines));
        // The returned height moves y below the wrapped lines, where the footer starts.
        y += g.DrawWrappedText(mDialogLines, mBackgroundInsets.left + mContentInsets.left + 2, y,
                               mWidth - HorizontalInsets() - 4,
                               linesFont->GetLineHeight() + mLineSpacingOffset, mTextAlign, true);
    }
    if (!mDialogFooter.empty() && mButtonMode != kButtonsFooter && headerFont != nullptr) {
        g.SetFont(headerFont);
        g.SetColor(GetColor(kColorFooter));
        g.DrawFormattedString(mDialogFooter, 0, y + 8 + headerFont->GetLineHeight(), mWidth, JUSTIFY_CENTRE,
                              true, 0, -1, 0xFFFFFFFFu);
    }
}

void Dialog::ButtonPress(int id) {
    if (mDialogListener != nullptr && (id == kYesButtonId || id == kNoButtonId))
        mDialogListener->DialogButtonPress(mId, id);
}

void Dialog::ButtonDepress(int id) {
    if (mDialogListener != nullptr && (id == kYesButtonId || id == kNoButtonId)) {
        // The result is stored before the call, so the listener can already read it with
        // GetResult.
        mResult = id;
        mDialogListener->DialogButtonDepress(mId, id);
        return;
    }
    // With a listener the method has returned by now, and closing the dialog is left to that
    // listener.
    if (mManager != nullptr) mManager->KillDialog(mId);
}

void Dialog::MouseDownWithButton(int x, int y, int button, int clickCount) {
    // Only a single press starts a drag. The grab point is kept in the dialog's own coordinates.
    if (clickCount == 1) {
        SetCursorKind(kCursorDrag);
        mDragging = true;
        mDragMouseX = x;
        mDragMouseY = y;
    }
    Widget::MouseDownWithButton(x, y, button, clickCount);
}

// The mouse position is relative to the dialog, which itself moves. At mX 100, grabbed at 30 and
// dragged to 50, the dialog goes to 120.
void Dialog::MouseDrag(int x, int y) {
    if (!mDragging) return;
    const int managerWidth = mManager != nullptr ? mManager->Width() : 0;
    const int managerHeight = mManager != nullptr ? mManager->Height() : 0;
    int newX = mX + x - mDragMouseX;
    int newY = mY + y - mDragMouseY;
    if (newX < -kDragOverhang)
        newX = -kDragOverhang;
    else if (newX + mWidth > managerWidth + kDragOverhang)
        newX = managerWidth - mWidth + kDragOverhang;
    if (newY < -kDragOverhang)
        newY = -kDragOverhang;
    else if (newY + mHeight > managerHeight + kDragOverhang)
        newY = managerHeight - mHeight + kDragOverhang;
    // This is where the pointer lies in the moved dialog. A free move leaves the grab point as it
    // was; at an edge it shifts. With mX 0, grab point 30 and x 10, the wanted -20 becomes -8 and
    // the new grab point is 18.
    mDragMouseX = mX - newX + x;
    mDragMouseY = mY - newY + y;
    if (mDragMouseX < 8)
        mDragMouseX = 8;
    else if (mDragMouseX > mWidth - 9)
        mDragMouseX = mWidth - 9;
    if (mDragMouseY < 8)
        mDragMouseY = 8;
    else if (mDragMouseY > mHeight - 9)
        mDragMouseY = mHeight - 9;
    Move(newX, newY);
}

void Dialog::MouseUpWithButton(int x, int y, int button, int clickCount) {
    // Releasing whichever button ends the drag, and the cursor is reset only if there was one.
    if (mDragging) {
        SetCursorKind(kCursorArrow);
        mDragging = false;
    }
    Widget::MouseUpWithButton(x, y, button, clickCount);
}

} // namespace Ember
