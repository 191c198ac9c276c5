/*
 * Keeps a value between 0 and maximum minus page, and converts it to and from a thumb position in
 * pixels. Mouse, arrow and paging input all end in SetValue, which clamps, tells the listener and
 * marks the bar dirty. ClampValue also runs when the maximum or page changes, and sets whether the
 * bar and its arrows are enabled. Paging and arrow repeat are timed by counting updates and button
 * ticks.
 */
#include "framework/ScrollbarWidget.h"

#include "framework/Graphics.h"

#include <cmath>

namespace Ember {

namespace {
// Paging waits this many updates before repeating, then repeats every kPagingWait - kPagingRestart.
constexpr int kPagingWait = 25;
constexpr int kPagingRestart = 20;
constexpr int kArrowWait = 25;
} // namespace

// Starts disabled because maximum and page are both 0. The ids 0 and 1 tell ButtonPress and
// ButtonDownTick which way to step.
ScrollbarWidget::ScrollbarWidget(int id, ScrollListener* listener) : mId(id), mListener(listener) {
    mDisabled = true;
    mUpButton = std::make_unique<ScrollbuttonWidget>(0, this);
    mDownButton = std::make_unique<ScrollbuttonWidget>(1, this);
    mUpButton->SetDisabled(true);
    mDownButton->SetDisabled(true);
    AddWidget(mUpButton.get());
    AddWidget(mDownButton.get());
}

// Members are destroyed before the Widget base, so the buttons are taken out while they still
// exist.
ScrollbarWidget::~ScrollbarWidget() {
    RemoveWidget(mUpButton.get());
    RemoveWidget(mDownButton.get());
}

// Hides the bar at once whatever its range; the next ClampValue shows it again if there is
// something to scroll.
void ScrollbarWidget::SetInvisibleIfNoScroll(bool invisible) {
    mInvisIfNoScroll = invisible;
    if (invisible) {
        SetVisible(false);
        mUpButton->SetVisible(false);
        mDownButton->SetVisible(false);
    }
}

// Lowering the maximum can move the value: with page 20 and value 80, going from 100 to 50 leaves
// 30 and tells the listener.
void ScrollbarWidget::SetMaxValue(double maxValue) {
    mMaxValue = maxValue;
    ClampValue();
    MarkDirty();
}

void ScrollbarWidget::SetPageSize(double pageSize) {
    mPageSize = pageSize;
    ClampValue();
    MarkDirty();
}

// Set maximum and page first, since while both are 0 any value is clamped to 0. The listener is
// called even if the value stays the same, and a value out of range is reported by ClampValue as
// well, so it must accept repeats.
void ScrollbarWidget::SetValue(double value) {
    mValue = value;
    ClampValue();
    if (mListener != nullptr) mListener->ScrollPositionChanged(mId, mValue);
    MarkDirty();
}

// Records the direction without moving the arrows, so ResizeScrollbar has to follow.
void ScrollbarWidget::SetHorizontal(bool horizontal) {
    mHorizontal = horizontal;
    mUpButton->mHorizontal = horizontal;
    mDownButton->mHorizontal = horizontal;
}

void ScrollbarWidget::ResizeScrollbar(int x, int y, int width, int height) {
    Resize(x, y, width, height);
    if (mHorizontal) {
        mUpButton->Resize(0, 0, height, height);
        mDownButton->Resize(width - height, 0, height, height);
    } else {
        mUpButton->Resize(0, 0, width, width);
        mDownButton->Resize(0, height - width, width, width);
    }
}

bool ScrollbarWidget::AtBottom() {
    // A gap of up to 1 counts as the bottom: with maximum 100 and page 20, 79 is enough.
    return mMaxValue - mPageSize - mValue <= 1;
}

void ScrollbarWidget::GoToBottom() {
    mValue = mMaxValue - mPageSize;
    ClampValue();
    SetValue(mValue);
}

int ScrollbarWidget::GetTrackSize() {
    return (mHorizontal ? mWidth : mHeight) - 2 * GetArrowSize();
}

int ScrollbarWidget::GetThumbSize() {
    // 0 also at maximum = page: there is nothing to scroll, and the thumb's position would divide
    // by maximum - page.
    if (!CanScroll() || mMaxValue <= 0) return 0;
    // The thumb takes the page's share of the track, rounded: a track of 200 with page 20 of 100
    // gives 40. Below 8 pixels it is held at 8.
    const int size = static_cast<int>(GetTrackSize() * mPageSize / mMaxValue + 0.5);
    return size < 8 ? 8 : size;
}

int ScrollbarWidget::GetThumbPosition() {
    if (!CanScroll()) return GetArrowSize();
    // Spreads the value range over the track left free by the thumb. With track 200, thumb 40,
    // arrow 16, page 20 and maximum 100, value 40 gives 160 * 40 / 80 + 16 = 96;
    // SetThumbPosition(96) leads back to 40.
    return static_cast<int>((GetTrackSize() - GetThumbSize()) * mValue / (mMaxValue - mPageSize) + 0.5) +
           GetArrowSize();
}

void ScrollbarWidget::SetThumbPosition(int position) {
    const int room = GetTrackSize() - GetThumbSize();
    // On a short track the 8-pixel minimum can leave no room, and room is the divisor below.
    if (!CanScroll() || room <= 0) return;
    SetValue((mMaxValue - mPageSize) * (position - GetArrowSize()) / room);
}

int ScrollbarWidget::ThumbCompare(int x, int y) {
    const int p = mHorizontal ? x : y;
    const int thumb = GetThumbPosition();
    if (p < thumb) return -1;
    if (p >= thumb + GetThumbSize()) return 1;
    return 0;
}

void ScrollbarWidget::ClampValue() {
    const double old = mValue;
    if (mValue > mMaxValue - mPageSize) mValue = mMaxValue - mPageSize;
    // Comes after the upper limit, which is negative when the page exceeds the maximum; the value
    // then ends at 0.
    if (mValue < 0) mValue = 0;
    const bool disabled = !CanScroll();
    SetDisabled(disabled);
    mUpButton->SetDisabled(disabled);
    mDownButton->SetDisabled(disabled);
    if (mInvisIfNoScroll) {
        SetVisible(!disabled);
        mUpButton->SetVisible(!disabled);
        mDownButton->SetVisible(!disabled);
    }
    if (mValue != old && mListener != nullptr) mListener->ScrollPositionChanged(mId, mValue);
}

void ScrollbarWidget::ButtonPress(int id) {
    mButtonAcc = 0;
    SetValue(id == 1 ? mValue + 1 : mValue - 1);
}

void ScrollbarWidget::ButtonDownTick(int id) {
    if (++mButtonAcc >= kArrowWait) {
        SetValue(id == 1 ? mValue + 1 : mValue - 1);
        // One below the limit, so after the 25th tick each further tick steps again.
        mButtonAcc = kArrowWait - 1;
    }
}

void ScrollbarWidget::MouseDownWithButton(int x, int y, int button, int clickCount) {
    if (!mDisabled) {
        const int where = ThumbCompare(x, y);
        if (where < 0) {
            SetValue(mValue - mPageSize);
            mPressedOnThumb = 1;
        } else if (where == 0) {
            mThumbDragging = true;
            // MouseDrag adds the whole distance since the press to this position, so rounding does
            // not build up and a thumb dragged past the end follows the mouse again on its way
            // back.
            mThumbDragStartPos = GetThumbPosition();
            mMouseDownX = x;
            mMouseDownY = y;
        } else {
            SetValue(mValue + mPageSize);
            mPressedOnThumb = 2;
        }
        mUpdateAcc = 0;
    }
    mLastMouseX = x;
    mLastMouseY = y;
}

void ScrollbarWidget::MouseDrag(int x, int y) {
    if (mThumbDragging)
        SetThumbPosition(mThumbDragStartPos + (mHorizontal ? x - mMouseDownX : y - mMouseDownY));
    mLastMouseX = x;
    mLastMouseY = y;
}

void ScrollbarWidget::MouseUpWithButton(int x, int y, int button, int clickCount) {
    mPressedOnThumb = 0;
    mThumbDragging = false;
    MarkDirty();
}

void ScrollbarWidget::Update() {
    Widget::Update();
    if (mPressedOnThumb == 0) return;
    const int towards = mPressedOnThumb == 1 ? -1 : 1;
    // Paging goes on only while the mouse is still on the pressed side. Once the thumb reaches it,
    // paging stays off until the next press.
    if (ThumbCompare(mLastMouseX, mLastMouseY) == towards) {
        if (++mUpdateAcc >= kPagingWait) {
            SetValue(mValue + towards * mPageSize);
            mUpdateAcc = kPagingRestart;
        }
    } else {
        mPressedOnThumb = 0;
        MarkDirty();
    }
}

void ScrollbarWidget::DrawThumb(Graphics& g, int x, int y, int w, int h) {
    g.SetColor(Color::FromRGB(212, 212, 212));
    g.FillRect(x, y, w, h);
    g.SetColor(Color::FromRGB(255, 255, 255));
    g.FillRect(x + 1, y + 1, w - 2, 1);
    g.FillRect(x + 1, y + 1, 1, h - 2);
    g.SetColor(Color::FromRGB(0, 0, 0));
    g.FillRect(x, y + h - 1, w, 1);
    g.FillRect(x + w - 1, y, 1, h);
    // Drawn after the white strips, so grey covers the corners where they meet.
    g.SetColor(Color::FromRGB(132, 132, 132));
    g.FillRect(x + 1, y + h - 2, w - 2, 1);
    g.FillRect(x + w - 2, y + 1, 1, h - 2);
}

// Paints the track in two pieces around the thumb, darkening the side being paged. With no thumb,
// t is 0 and the two pieces meet, covering the whole bar.
void ScrollbarWidget::Draw(Graphics& g) {
    const int t = GetThumbSize();
    const int p = GetThumbPosition();
    const Color pagingGrey = Color::FromRGB(48, 48, 48);
    const Color trackGrey = Color::FromRGB(232, 232, 232);
    g.SetColor(mPressedOnThumb == 1 ? pagingGrey : trackGrey);
    if (mHorizontal)
        g.FillRect(0, 0, p, mHeight);
    else
        g.FillRect(0, 0, mWidth, p);
    if (t > 0) {
        if (mHorizontal)
            DrawThumb(g, p, 0, t, mHeight);
        else
            DrawThumb(g, 0, p, mWidth, t);
    }
    g.SetColor(mPressedOnThumb == 2 ? pagingGrey : trackGrey);
    if (mHorizontal)
        g.FillRect(p + t, 0, mWidth - p - t, mHeight);
    else
        g.FillRect(0, p + t, mWidth, mHeight - p - t);
}

} // namespace Ember
