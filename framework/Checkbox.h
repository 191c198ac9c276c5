#pragma once
// A two-state option box, drawn from an image per state, from two rectangles of one image, or as
// a plain box with a cross; every press toggles it.
#include "framework/CheckboxListener.h"
#include "framework/GraphicsImage.h"
#include "framework/Widget.h"

namespace Ember {

class Checkbox : public Widget {
public:
    Checkbox(GraphicsImage* uncheckedImage, GraphicsImage* checkedImage, int id, CheckboxListener* listener);

    void Draw(Graphics& g) override;
    void MouseDownWithButton(int x, int y, int button, int clickCount) override;

    virtual void SetChecked(bool checked, bool tellListener = true);
    virtual bool IsChecked();

    int GetId() const { return mId; }

    CheckboxListener* mListener;
    int mId;
    bool mChecked = false;
    GraphicsImage* mUncheckedImage;
    GraphicsImage* mCheckedImage;
    Rect mCheckedRect;
    Rect mUncheckedRect;
    Color mOutlineColor{255, 255, 255, 255};
    Color mBkgColor{80, 80, 80, 255};
    Color mCheckColor{255, 255, 0, 255};
    float mAlpha = 1.0f;
};

} // namespace Ember
