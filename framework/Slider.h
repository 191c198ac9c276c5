#pragma once
// A track with a draggable thumb holding a value from 0 to 1, horizontal or vertical. A press on
// the track outside the thumb jumps there; the value is reported while dragged and on release.
#include "framework/GraphicsImage.h"
#include "framework/SliderListener.h"
#include "framework/Widget.h"

namespace Ember {

class Slider : public Widget {
public:
    Slider(GraphicsImage* trackImage, GraphicsImage* thumbImage, int id, SliderListener* listener);

    void Draw(Graphics& g) override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y) override;
    void MouseDrag(int x, int y) override;

    // Limited to 0..1; the listener is not told.
    virtual void SetValue(double value);
    virtual bool HasTransparencies() { return true; }

    double GetValue() const { return mVal; }
    bool IsDragging() const { return mDragging; }
    int GetId() const { return mId; }

    SliderListener* mListener;
    double mVal = 0;
    int mId;
    GraphicsImage* mTrackImage;
    GraphicsImage* mThumbImage;
    bool mDragging = false;
    int mRelX = 0;
    int mRelY = 0;
    bool mHorizontal = true;
    float mAlpha = 1.0f;

private:
    // Where the thumb starts along the slider, and the room it moves in.
    int ThumbStart();
    int ThumbRoom();
    bool IsOnThumb(int x, int y);
};

} // namespace Ember
