#pragma once
// The framework's scroll bar: a vertical or horizontal track with a thumb and two arrow buttons,
// holding a value, a maximum and a page size. Arrows step by 1, presses on the track page with
// auto-repeat until the thumb reaches the mouse, and the thumb can be dragged; every change of
// the value goes to the listener.
#include "framework/ButtonListener.h"
#include "framework/ScrollListener.h"
#include "framework/ScrollbuttonWidget.h"
#include "framework/Widget.h"

#include <memory>

namespace Ember {

class ScrollbarWidget : public Widget, public ButtonListener {
public:
    ScrollbarWidget(int id, ScrollListener* listener);
    ~ScrollbarWidget() override;

    void Update() override;
    void Draw(Graphics& g) override;
    void MouseDownWithButton(int x, int y, int button, int clickCount) override;
    void MouseUpWithButton(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;

    virtual void SetInvisibleIfNoScroll(bool invisible);
    virtual void SetMaxValue(double maxValue);
    virtual void SetPageSize(double pageSize);
    virtual void SetValue(double value);
    virtual void SetHorizontal(bool horizontal);
    // Resizes the bar and puts the arrows as squares at its two ends.
    virtual void ResizeScrollbar(int x, int y, int width, int height);
    virtual bool AtBottom();
    virtual void GoToBottom();
    virtual void DrawThumb(Graphics& g, int x, int y, int width, int height);
    virtual int GetTrackSize();
    virtual int GetThumbSize();
    virtual int GetThumbPosition();
    virtual void ClampValue();
    virtual void SetThumbPosition(int position);
    // -1 before the thumb, 1 at or beyond its end, 0 on it.
    virtual int ThumbCompare(int x, int y);

    void ButtonPress(int id) override;
    void ButtonDownTick(int id) override;

    double GetValue() const { return mValue; }
    double GetMaxValue() const { return mMaxValue; }
    double GetPageSize() const { return mPageSize; }
    int GetId() const { return mId; }
    // 0 none, 1 towards 0, 2 towards the maximum.
    int GetPressedOnThumb() const { return mPressedOnThumb; }
    bool IsDraggingThumb() const { return mThumbDragging; }
    ScrollbuttonWidget* GetUpButton() const { return mUpButton.get(); }
    ScrollbuttonWidget* GetDownButton() const { return mDownButton.get(); }

protected:
    // Scrolling needs more content than fits in one page.
    bool CanScroll() const { return mMaxValue > mPageSize; }
    int GetArrowSize() const { return mUpButton->Width(); }

    std::unique_ptr<ScrollbuttonWidget> mUpButton;
    std::unique_ptr<ScrollbuttonWidget> mDownButton;
    bool mInvisIfNoScroll = false;
    int mId;
    double mValue = 0;
    double mMaxValue = 0;
    double mPageSize = 0;
    bool mHorizontal = false;
    bool mThumbDragging = false;
    int mThumbDragStartPos = 0;
    int mMouseDownThumbPos = 0;
    int mMouseDownY = 0;
    int mMouseDownX = 0;
    int mPressedOnThumb = 0;
    int mUpdateAcc = 0;
    int mButtonAcc = 0;
    int mLastMouseY = 0;
    int mLastMouseX = 0;
    ScrollListener* mListener;
};

} // namespace Ember
