/*
 * Gives a tree element its default behaviour and passes its state changes on to the repaint marks
 * and the manager. Changes to visibility or geometry also make the manager recheck the mouse,
 * since another widget may now lie under it. Press and release handlers decode a signed click
 * count and forward it to the WithButton variants, which are empty hooks here. Leaving a tree goes
 * through DetachFromManager, which relies on the manager and parent pointers still being set.
 */
#include "framework/Widget.h"

#include "framework/WidgetHost.h"
#include "framework/WidgetManager.h"

#include <cstddef>
#include <cstdint>

namespace Ember {

namespace {

struct ButtonClicks {
    int button;
    int clicks;
};

// A signed click count (3 middle, negative right, else left) as a button number and a count.
ButtonClicks SplitClickCount(int clickCount) {
    // The 3 must be tested first, or it would pass as three left clicks. A count of -2 becomes
    // button 1 with 2 clicks.
    if (clickCount == 3) return {2, 1};
    if (clickCount < 0) return {1, -clickCount};
    return {0, clickCount};
}

} // namespace

Widget::Widget() = default;

Widget::~Widget() {
    // Saved first, because RemoveWidget detaches the widget and that clears mManager.
    WidgetManager* manager = mManager;
    if (mParent != nullptr) mParent->RemoveWidget(this);
    if (manager != nullptr) manager->ForgetWidget(this);
}

void Widget::DetachFromManager() {
    WidgetManager* manager = mManager;
    if (manager == nullptr) return;
    // A handler below may edit this list; walk a copy.
    const std::vector<Widget*> children(mChildren.begin(), mChildren.end());
    // Descendants detach first and lose their manager pointer, so RemovedFromManager below skips
    // the children already handled here.
    for (Widget* child : children)
        child->DetachFromManager();
    manager->DisableWidget(this);
    manager->ClearModalReferences(this);
    RemovedFromManager(manager);
    // The request climbs through mParent, which RemoveWidget clears only after this call; that way
    // the area the widget leaves is repainted.
    MarkChildDirtyFull(this);
    mManager = nullptr;
}

void Widget::OrderInManagerChanged() {}

void Widget::SetVisible(bool visible) {
    if (visible == mVisible) return;
    mVisible = visible;
    if (visible)
        MarkDirty();
    else
        MarkDirtyFull();
    if (mManager != nullptr) mManager->RecheckMouse();
}

void Widget::SetColors(const int colors[][4], int count) {
    mColors.clear();
    for (int i = 0; i < count; ++i)
        SetColor(i, Color::FromRGBA(colors[i][0], colors[i][1], colors[i][2], colors[i][3]));
    MarkDirty();
}

void Widget::SetColorsRGB(const int colors[][3], int count) {
    mColors.clear();
    for (int i = 0; i < count; ++i)
        SetColor(i, Color::FromRGB(colors[i][0], colors[i][1], colors[i][2]));
    MarkDirty();
}

void Widget::SetColor(int index, const Color& color) {
    if (index < 0) return;
    // Grows the table up to the index: setting colour 3 in an empty table creates entries 0 to 2
    // with the default Color.
    if (mColors.size() <= static_cast<std::size_t>(index))
        mColors.resize(static_cast<std::size_t>(index) + 1, Color{});
    mColors[static_cast<std::size_t>(index)] = color;
    MarkDirty();
}

Color Widget::GetColorOrDefault(int index, const Color& fallback) {
    if (index < 0 || static_cast<std::size_t>(index) >= mColors.size()) return fallback;
    return mColors[static_cast<std::size_t>(index)];
}

const Color& Widget::GetColor(int index) {
    // Static, so that the returned reference stays valid. A reference to a table entry, by
    // contrast, can dangle once a setter clears or grows mColors.
    static const Color kOpaqueBlack{};
    if (index < 0 || static_cast<std::size_t>(index) >= mColors.size()) return kOpaqueBlack;
    return mColors[static_cast<std::size_t>(index)];
}

void Widget::SetDisabled(bool disabled) {
    if (disabled == mDisabled) return;
    mDisabled = disabled;
    if (disabled && mManager != nullptr) mManager->DisableWidget(this);
    MarkDirty();
    // A widget enabled under a resting mouse would otherwise get no mouse event until the next
    // movement, so the last position is replayed.
    if (!disabled && mManager != nullptr) {
        // The mouse position is in screen coordinates, so compare with the absolute rectangle.
        int absX = 0;
        int absY = 0;
        GetAbsPos(absX, absY);
        const int mouseX = mManager->GetLastMouseX();
        const int mouseY = mManager->GetLastMouseY();
        if (Rect{absX, absY, mWidth, mHeight}.Contains(mouseX, mouseY)) mManager->OnMouseMove(mouseX, mouseY);
    }
}

void Widget::ShowHandCursor(bool on) {
    SetCursorKind(on ? kCursorHand : kCursorArrow);
}

void Widget::SetCursorKind(int kind) {
    if (mManager != nullptr && mManager->GetApplication() != nullptr)
        mManager->GetApplication()->SetCursorKind(kind);
}

void Widget::ResizeRect(const Rect& rect) {
    Resize(rect.x, rect.y, rect.width, rect.height);
}

void Widget::Resize(int x, int y, int width, int height) {
    if (x == mX && y == mY && width == mWidth && height == mHeight) return;
    // Must run before the fields change, because the overlap with other widgets is worked out from
    // the current rectangle, which here is still the old one.
    MarkDirtyFull();
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    MarkDirty();
    if (mManager != nullptr) mManager->RecheckMouse();
}

void Widget::Move(int x, int y) {
    Resize(x, y, mWidth, mHeight);
}

bool Widget::WantsFocus() {
    return mWantsFocus;
}

void Widget::DrawOverlayAtPriority(Graphics& g, int priority) {
    // The priority is dropped by default; a subclass that defers several overlays overrides this
    // method to tell them apart.
    DrawOverlay(g);
}

void Widget::DrawOverlay(Graphics& g) {}

void Widget::GotFocus() {
    mHasFocus = true;
}

void Widget::LostFocus() {
    mHasFocus = false;
}

void Widget::KeyChar(char16_t ch) {}

void Widget::KeyDown(int keyCode) {
    if (keyCode != WidgetManager::kKeyTab || mManager == nullptr) return;
    Widget* target = mManager->IsShiftDown() ? mTabPrevious : mTabNext;
    // Without a neighbour in that direction the focus stays where it is.
    if (target != nullptr) mManager->SetFocus(target);
}

void Widget::KeyUp(int keyCode) {}

void Widget::MouseEnter() {}

void Widget::MouseLeave() {}

void Widget::MouseMove(int x, int y) {}

void Widget::MouseDownWithButton(int x, int y, int button, int clickCount) {}

void Widget::MouseDown(int x, int y, int clickCount) {
    const ButtonClicks b = SplitClickCount(clickCount);
    MouseDownWithButton(x, y, b.button, b.clicks);
}

void Widget::MouseUpWithButton(int x, int y, int button, int clickCount) {}

void Widget::MouseUpWithClicks(int x, int y, int clickCount) {
    // The plain handler runs before the one with the button, and it runs for every button.
    MouseUp(x, y);
    const ButtonClicks b = SplitClickCount(clickCount);
    MouseUpWithButton(x, y, b.button, b.clicks);
}

void Widget::MouseUp(int x, int y) {}

void Widget::MouseDrag(int x, int y) {}

void Widget::MouseWheel(int notches) {}

bool Widget::IsPointVisible(int x, int y) {
    return true;
}

int Widget::GetNumDigits(int number) {
    int digits = 1;
    // The power is 64 bits wide because for 2147483647 it has to reach 10000000000. 1000 passes
    // 10, 100 and 1000 and gives 4; zero and negative numbers give 1.
    for (int64_t power = 10; power <= number; power *= 10)
        ++digits;
    return digits;
}

bool Widget::Contains(int x, int y) {
    return GetRect().Contains(x, y);
}

Rect Widget::GetInsetRect() {
    // In the parent's coordinates, like GetRect. With x 10, width 100 and insets of 5 left and
    // right, the result starts at 15 and is 90 wide; negative insets enlarge the area.
    return Rect{mX + mInsetLeft, mY + mInsetTop, mWidth - mInsetLeft - mInsetRight,
                mHeight - mInsetTop - mInsetBottom};
}

void Widget::DeferOverlay(int priority) {
    if (mManager != nullptr) mManager->DeferOverlay(this, priority);
}

void Widget::SetInsets(int left, int top, int right, int bottom) {
    mInsetLeft = left;
    mInsetTop = top;
    mInsetRight = right;
    mInsetBottom = bottom;
}

} // namespace Ember
