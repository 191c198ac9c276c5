#pragma once
// A visible, clickable element of the widget tree: boards, dialogs, controls and the image cursor
// are widgets. Adds to the container visibility, enable, focus, hover and press state, a colour
// table, hit insets, tab neighbours and the mouse and key handlers, which the widget manager
// calls with points in the widget's own coordinates.
#include "framework/Color.h"
#include "framework/WidgetContainer.h"

#include <vector>

namespace Ember {

class Widget : public WidgetContainer {
public:
    // Cursor kinds the framework's widgets ask the application for.
    static constexpr int kCursorArrow = 0;
    static constexpr int kCursorHand = 1;
    static constexpr int kCursorDrag = 2;
    static constexpr int kCursorIBeam = 3;

    Widget();
    // A widget destroyed while still in a tree takes itself out of it first, so that neither its
    // parent nor the manager keeps a pointer to it.
    ~Widget() override;

    virtual void OrderInManagerChanged();
    virtual void SetVisible(bool visible);
    // `colors` holds `count` entries of red, green, blue, alpha (or red, green, blue, alpha 255).
    virtual void SetColors(const int colors[][4], int count);
    virtual void SetColorsRGB(const int colors[][3], int count);
    virtual void SetColor(int index, const Color& color);
    virtual Color GetColorOrDefault(int index, const Color& fallback);
    virtual const Color& GetColor(int index);
    virtual void SetDisabled(bool disabled);
    // Asks the application for the hand (on) or the arrow cursor.
    virtual void ShowHandCursor(bool on);
    virtual void ResizeRect(const Rect& rect);
    virtual void Resize(int x, int y, int width, int height);
    virtual void Move(int x, int y);
    virtual bool WantsFocus();
    virtual void DrawOverlayAtPriority(Graphics& g, int priority);
    virtual void DrawOverlay(Graphics& g);
    virtual void GotFocus();
    virtual void LostFocus();
    virtual void KeyChar(char16_t ch);
    // Tab and Shift+Tab move the focus to the tab neighbours.
    virtual void KeyDown(int keyCode);
    virtual void KeyUp(int keyCode);
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void MouseMove(int x, int y);
    // Buttons 0 left, 1 right, 2 middle.
    virtual void MouseDownWithButton(int x, int y, int button, int clickCount);
    // Click counts 1 left, 2 left double, -1 right, -2 right double, 3 middle.
    virtual void MouseDown(int x, int y, int clickCount);
    virtual void MouseUpWithButton(int x, int y, int button, int clickCount);
    virtual void MouseUpWithClicks(int x, int y, int clickCount);
    virtual void MouseUp(int x, int y);
    virtual void MouseDrag(int x, int y);
    virtual void MouseWheel(int notches);
    virtual bool IsPointVisible(int x, int y);
    virtual int GetNumDigits(int number);
    virtual bool Contains(int x, int y);
    virtual Rect GetInsetRect();

    // Asks the manager to call DrawOverlayAtPriority after this frame's normal drawing; meant to
    // be called from Draw.
    void DeferOverlay(int priority);
    // Runs while the widget leaves its manager: clears every reference the manager holds to it
    // and to its descendants.
    void DetachFromManager();

    bool IsVisible() const { return mVisible; }
    bool IsMouseVisible() const { return mMouseVisible; }
    void SetMouseVisible(bool mouseVisible) { mMouseVisible = mouseVisible; }
    bool IsDisabled() const { return mDisabled; }
    bool HasFocus() const { return mHasFocus; }
    bool IsDown() const { return mIsDown; }
    bool IsOver() const { return mIsOver; }
    bool HasTransparentParts() const { return mHasTransparentParts; }
    void SetHasTransparentParts(bool on) { mHasTransparentParts = on; }
    bool ShowsHandCursor() const { return mShowsHandCursor; }
    void SetShowsHandCursor(bool on) { mShowsHandCursor = on; }
    void SetWantsFocus(bool on) { mWantsFocus = on; }
    void SetInsets(int left, int top, int right, int bottom);
    int GetColorCount() const { return static_cast<int>(mColors.size()); }
    Widget* GetTabPrevious() const { return mTabPrevious; }
    Widget* GetTabNext() const { return mTabNext; }
    void SetTabPrevious(Widget* widget) { mTabPrevious = widget; }
    void SetTabNext(Widget* widget) { mTabNext = widget; }

protected:
    // Asks the application for a cursor kind; nothing while the widget is outside a manager.
    void SetCursorKind(int kind);

    bool mVisible = true;
    bool mMouseVisible = true;
    bool mDisabled = false;
    bool mHasFocus = false;
    bool mIsDown = false;
    bool mIsOver = false;
    bool mHasTransparentParts = false;
    std::vector<Color> mColors;
    int mInsetLeft = 0;
    int mInsetTop = 0;
    int mInsetRight = 0;
    int mInsetBottom = 0;
    bool mShowsHandCursor = false;
    bool mWantsFocus = false;
    Widget* mTabPrevious = nullptr;
    Widget* mTabNext = nullptr;

    friend class WidgetContainer;
    friend class WidgetManager;
};

} // namespace Ember
