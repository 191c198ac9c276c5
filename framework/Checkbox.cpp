/*
 * Presses and SetChecked both write mChecked, report it to the listener if there is one, and then
 * mark the box dirty so that Draw shows the new state. Which images and rectangles are set decides
 * which of three looks Draw uses.
 */
#include "framework/Checkbox.h"

#include "framework/Graphics.h"

namespace Ember {

Checkbox::Checkbox(GraphicsImage* uncheckedImage, GraphicsImage* checkedImage, int id,
                   CheckboxListener* listener)
    : mListener(listener), mId(id), mUncheckedImage(uncheckedImage), mCheckedImage(checkedImage) {
    mShowsHandCursor = true;
}

// The listener is told even when the value stays the same; pass false for tellListener to set the
// state silently.
void Checkbox::SetChecked(bool checked, bool tellListener) {
    mChecked = checked;
    if (tellListener && mListener != nullptr) mListener->CheckboxChecked(mId, mChecked);
    MarkDirty();
}

bool Checkbox::IsChecked() {
    return mChecked;
}

void Checkbox::MouseDownWithButton(int x, int y, int button, int clickCount) {
    // The second press of a double click is ignored, so a double click toggles the box once, not
    // twice.
    if (clickCount == 2 || clickCount == -2) return;
    mChecked = !mChecked;
    if (mListener != nullptr) mListener->CheckboxChecked(mId, mChecked);
    MarkDirty();
}

void Checkbox::Draw(Graphics& g) {
    if (mCheckedRect.width == 0 && mCheckedImage != nullptr && mUncheckedImage != nullptr) {
        // mAlpha affects this look only; 0.5 gives an alpha of 127.
        const bool tint = mAlpha != 1.0f;
        if (tint) {
            g.SetColorizeImages(true);
            g.SetColor(Color{255, 255, 255, static_cast<int>(mAlpha * 255)});
        }
        g.DrawImage(mChecked ? mCheckedImage : mUncheckedImage, 0, 0);
        if (tint) g.SetColorizeImages(false);
    } else if (mCheckedRect.width != 0 && mUncheckedImage != nullptr) {
        g.DrawImagePart(mUncheckedImage, 0, 0, mChecked ? mCheckedRect : mUncheckedRect);
    } else if (mCheckedImage == nullptr && mUncheckedImage == nullptr) {
        g.SetColor(mOutlineColor);
        g.FillRect(0, 0, mWidth, mHeight);
        g.SetColor(mBkgColor);
        // One pixel less on each side leaves the first fill showing as the outline.
        g.FillRect(1, 1, mWidth - 2, mHeight - 2);
        if (mChecked) {
            g.SetColor(mCheckColor);
            g.DrawLine(1, 1, mWidth - 2, mHeight - 2);
            g.DrawLine(mWidth - 1, 1, 1, mHeight - 2);
        }
    }
}

} // namespace Ember
