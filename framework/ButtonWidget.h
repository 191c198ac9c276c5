#pragma once
// The framework's push button. Reports presses, clicks, hover and held ticks to a listener and
// draws itself from state images (separate images, or rectangles cut from one sheet, with an
// optional cross-fade of the hover image) or, without images, as a bevelled frame in six colours
// with a text label.
#include "framework/ButtonListener.h"
#include "framework/GraphicsImage.h"
#include "framework/SharedFont.h"
#include "framework/Widget.h"

#include <string>

namespace Ember {

class ButtonWidget : public Widget {
public:
    // Colour indices.
    static constexpr int kColorLabel = 0;
    static constexpr int kColorLabelOver = 1;
    static constexpr int kColorDark = 2;
    static constexpr int kColorLight = 3;
    static constexpr int kColorMid = 4;
    static constexpr int kColorBackground = 5;

    ButtonWidget(int id, ButtonListener* listener);

    void Update() override;
    void Draw(Graphics& g) override;
    void SetDisabled(bool disabled) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseDownWithButton(int x, int y, int button, int clickCount) override;
    void MouseUpWithButton(int x, int y, int button, int clickCount) override;

    // A non-empty rectangle cuts the state from the button image; otherwise the image is drawn.
    virtual void DrawButtonImage(Graphics& g, GraphicsImage* image, const Rect& rect, int x, int y);
    // Null fetches the system's "arial.ttf" at 12 from the font source.
    virtual void SetFont(GraphicsFont* font);
    // Down, over and enabled: the press stays on the button.
    virtual bool IsButtonDown();

    int GetId() const { return mId; }
    GraphicsFont* GetFont() const { return mFont.Get(); }

    int mId;
    std::u16string mLabel;
    // 0 centred, 1 right-aligned, anything else left.
    int mLabelJustify = 0;
    GraphicsImage* mButtonImage = nullptr;
    GraphicsImage* mOverImage = nullptr;
    GraphicsImage* mDownImage = nullptr;
    GraphicsImage* mDisabledImage = nullptr;
    Rect mNormalRect;
    Rect mOverRect;
    Rect mDownRect;
    Rect mDisabledRect;
    bool mInverted = false;
    bool mNoDraw = false;
    bool mFrameNoDraw = false;
    ButtonListener* mListener;
    double mOverAlpha = 0;
    double mOverAlphaFadeOutSpeed = 0;
    double mOverAlphaFadeInSpeed = 0;

protected:
    bool HasOverState() const { return mOverImage != nullptr || mOverRect.width != 0; }
    bool HasDownState() const { return mDownImage != nullptr || mDownRect.width != 0; }
    bool HasDisabledState() const { return mDisabledImage != nullptr || mDisabledRect.width != 0; }
    bool HasNormalState() const { return mButtonImage != nullptr || mNormalRect.width != 0; }
    // The dirty rule of entering and leaving: only a look that changes is redrawn.
    void MarkDirtyOnHoverChange();
    // The image look raised: the disabled, cross-faded, over or normal state, all tinted by the
    // alpha multiplier when tintAll is set (the over image's cross-fade is always tinted).
    void DrawRaisedImages(Graphics& g, float alphaMultiplier, bool tintAll);
    // The image look pressed: the down state, else the over or normal state one pixel lower right.
    void DrawPressedImages(Graphics& g);
    // The label's x for its width and the justification.
    int LabelX(int stringWidth) const;
    // The image-less look: face and bevel in the widget colours (nothing with frame no draw).
    void DrawBevel(Graphics& g, bool pressed);

    SharedFont mFont;
};

} // namespace Ember
