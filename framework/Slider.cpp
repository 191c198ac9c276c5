/*
 * Maps a value from 0 to 1 to a thumb position in pixels and back. ThumbRoom and ThumbStart do the
 * geometry along the long axis, and hit testing and dragging both rest on them. A press on the
 * thumb stores the grab offset and sets mDragging, MouseDrag then moves the value, and MouseUp
 * ends the drag and reports.
 */
#include "framework/Slider.h"

#include "framework/Graphics.h"
#include "framework/GraphicsStateGuard.h"
#include "framework/WidgetManager.h"

#include <algorithm>

namespace Ember {

Slider::Slider(GraphicsImage* trackImage, GraphicsImage* thumbImage, int id, SliderListener* listener)
    : mListener(listener), mId(id), mTrackImage(trackImage), mThumbImage(thumbImage) {}

int Slider::ThumbRoom() {
    const int thumb =
        mThumbImage == nullptr ? 0 : (mHorizontal ? mThumbImage->GetWidth() : mThumbImage->GetHeight());
    return (mHorizontal ? mWidth : mHeight) - thumb;
}

// The product is cut to whole pixels. A slider 200 wide with a thumb of 20 has a room of 180, so
// at 0.5 the thumb starts at 90 and covers 90 to 109.
int Slider::ThumbStart() {
    return static_cast<int>(ThumbRoom() * mVal);
}

bool Slider::IsOnThumb(int x, int y) {
    if (mThumbImage == nullptr) return false;
    // Only the long axis is tested; the other coordinate does not matter.
    const int p = mHorizontal ? x : y;
    const int start = ThumbStart();
    const int size = mHorizontal ? mThumbImage->GetWidth() : mThumbImage->GetHeight();
    return p >= start && p < start + size;
}

void Slider::SetValue(double value) {
    mVal = std::clamp(value, 0.0, 1.0);
    MarkDirtyFull();
}

void Slider::MouseDown(int x, int y, int clickCount) {
    if (IsOnThumb(x, y)) {
        SetCursorKind(kCursorDrag);
        mRelX = x - (mHorizontal ? ThumbStart() : 0);
        mRelY = y - (mHorizontal ? 0 : ThumbStart());
        mDragging = true;
        return;
    }
    // A press on the track sets the value without starting a drag. SetValue tells no listener, so
    // the new value is reported by MouseUp.
    const int length = mHorizontal ? mWidth : mHeight;
    if (length > 0) SetValue(static_cast<double>(mHorizontal ? x : y) / length);
}

void Slider::MouseDrag(int x, int y) {
    if (!mDragging) return;
    const int room = ThumbRoom();
    // No room means the thumb fills the slider or is larger, and the division below needs a
    // positive number.
    if (room <= 0) return;
    const double old = mVal;
    // Taking off the grab offset keeps the grabbed point of the thumb under the pointer, so it
    // does not jump when the drag begins.
    const double value =
        mHorizontal ? static_cast<double>(x - mRelX) / room : static_cast<double>(y - mRelY) / room;
    mVal = std::clamp(value, 0.0, 1.0);
    if (mVal != old) {
        if (mListener != nullptr) mListener->SliderValueChanged(mId, mVal);
        MarkDirtyFull();
    }
}

void Slider::MouseUp(int x, int y) {
    mDragging = false;
    SetCursorKind(kCursorArrow);
    if (mListener != nullptr) mListener->SliderValueChanged(mId, mVal);
}

void Slider::MouseMove(int x, int y) {
    SetCursorKind(IsOnThumb(x, y) ? kCursorDrag : kCursorArrow);
}

void Slider::MouseLeave() {
    // The drag cursor stays while the pointer leaves the slider during a drag.
    if (!mDragging) SetCursorKind(kCursorArrow);
}

void Slider::Draw(Graphics& g) {
    // An alpha of 0.5 gives 127 of 255. Colorizing is switched off again at the end, so it does
    // not carry over to later draws.
    if (mAlpha != 1.0f) {
        g.SetColorizeImages(true);
        g.SetColor(Color{255, 255, 255, static_cast<int>(mAlpha * 255)});
    }
    if (mTrackImage != nullptr) {
        const int w = mTrackImage->GetWidth();
        const int h = mTrackImage->GetHeight();
        if (mHorizontal) {
            g.DrawImageBoxPart(Rect{0, 0, w - 1, h - 1}, Rect{0, (mHeight - h) / 2, mWidth, h}, mTrackImage);
        } else if (h > 0) {
            g.DrawImagePart(mTrackImage, 0, 0, Rect{0, 0, w, h});
            {
                GraphicsStateGuard guard(g);
                g.ClipRect(0, h, w, mHeight - 2 * h);
                const int tiles = (mHeight - h - 1) / h;
                for (int i = 0; i < tiles; ++i)
                    g.DrawImagePart(mTrackImage, 0, h + i * h, Rect{0, h, w, h});
            }
            g.DrawImagePart(mTrackImage, 0, mHeight - h, Rect{0, 2 * h, w, h});
        }
    }
    if (mThumbImage != nullptr) {
        const int tw = mThumbImage->GetWidth();
        const int th = mThumbImage->GetHeight();
        if (mHorizontal)
            g.DrawImageF(mThumbImage, static_cast<float>((mWidth - tw) * mVal),
                         static_cast<float>((mHeight - th) * 0.5));
        else
            g.DrawImageF(mThumbImage, static_cast<float>((mWidth - tw) * 0.5),
                         static_cast<float>((mHeight - th) * mVal));
    }
    g.SetColorizeImages(false);
}

} // namespace Ember
