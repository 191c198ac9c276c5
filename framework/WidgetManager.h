#pragma once
// The root of the widget tree and the one place where input enters it. Tracks the widget under
// the mouse, the widget holding the mouse buttons, the keyboard focus and the modal widgets;
// keeps the open dialogs by id; runs the frame's update walks and draws the dirty top-level
// widgets, then the overlays that widgets deferred while drawing. It deletes no widget.
#include "framework/WidgetContainer.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace Ember {

class Dialog;
class WidgetHost;

class WidgetManager : public WidgetContainer {
public:
    // Mouse button bits of the held and down sets.
    static constexpr uint32_t kLeftButton = 1;
    static constexpr uint32_t kRightButton = 2;
    static constexpr uint32_t kMiddleButton = 4;
    static constexpr int kNoPriority = INT_MAX;
    static constexpr int kKeyTableSize = 255;
    // Kit key codes the manager and the base widget act on.
    static constexpr int kKeyLeftShift = 5;
    static constexpr int kKeyRightShift = 6;
    static constexpr int kKeyLeftCtrl = 8;
    static constexpr int kKeyRightCtrl = 9;
    static constexpr int kKeyTab = 23;

    explicit WidgetManager(WidgetHost* application);
    ~WidgetManager() override;

    // The screen placement: drawing is shifted by minus the destination's x and y, and the
    // manager's size is the destination's size plus twice its offset.
    void SetRects(const Rect& destination, const Rect& source);

    void UpdateFrame();
    void UpdateFrameFraction(float fraction);
    // Draws the dirty top-level widgets back to front, then every deferred overlay; returns
    // whether any widget was drawn.
    bool DrawScreen(Graphics& g);

    // Input, in screen coordinates.
    bool HandleMouseMotion(int x, int y);
    bool OnMouseDown(int x, int y, int clickCount);
    bool OnMouseUp(int x, int y, int clickCount);
    bool OnMouseWheel(int notches);
    bool OnKeyDown(int keyCode);
    bool OnKeyUp(int keyCode);
    bool OnKeyChar(char16_t ch);

    void SetFocus(Widget* widget) override;
    // Drops a widget from the hover, press, focus and modal state (it is being disabled or
    // leaving the tree).
    void DisableWidget(Widget* widget) override;
    void RecheckMouse();
    void OnMouseMove(int x, int y);
    void OnMouseDrag(int x, int y);
    // The enabled widget under a screen point, and the point in its coordinates.
    Widget* GetWidgetAtPoint(int x, int y, int* localX = nullptr, int* localY = nullptr);
    bool IsLeftButtonDown() const { return (mHeldButtons & kLeftButton) != 0; }

    // Widgets before the base modal widget in tree order get the below-modal masks.
    void SetBaseModal(Widget* widget, uint32_t belowAddMask, uint32_t belowRemoveMask);
    void PushModal(Widget* widget, uint32_t belowAddMask, uint32_t belowRemoveMask);
    // Only the widget of the top record can pop; pops go on through records left without a base
    // modal widget.
    void PopModal(Widget* widget);

    void DeferOverlay(Widget* widget, int priority);
    // Draws the pending overlays group by group in ascending priority; the first group always,
    // the next ones while their priority is below the limit.
    void FlushDeferredOverlays(int limit);

    // An older dialog of the id is closed and deleted first. A dialog of width 0 gets half the
    // manager's width, its preferred height, and is centred horizontally at a fifth of the height.
    void AddDialog(int id, Dialog* dialog);
    Dialog* GetDialog(int id) const;
    int GetDialogCount() const { return static_cast<int>(mDialogsById.size()); }
    // False when no dialog has the id. Deleting goes through the application after the frame.
    bool KillDialogEx(int id, bool removeWidget, bool deleteWidget);
    bool KillDialog(int id) { return KillDialogEx(id, true, true); }
    // Closes a dialog by the id it is registered under.
    bool KillDialogWidget(Dialog* dialog);

    // Called by a widget that is being destroyed while attached: whatever still names it (modal
    // records, dialog registry, pending overlays) forgets it.
    void ForgetWidget(Widget* widget);
    // Forgets the widget that took the last mouse press, without mouse-up events: a press that a
    // system dialog swallowed never gets its release.
    void ForgetPressedWidget();
    // Clears the entries of the modal records that name the widget as previous base modal or
    // previous focus widget.
    void ClearModalReferences(Widget* widget);

    WidgetHost* GetApplication() const { return mApplication; }
    Graphics* GetCurrentGraphics() const { return mCurrentGraphics; }
    int GetLowestPendingPriority() const { return mLowestPendingPriority; }
    Widget* GetFocusWidget() const { return mFocusWidget; }
    Widget* GetPressedWidget() const { return mPressedWidget; }
    Widget* GetOverWidget() const { return mOverWidget; }
    Widget* GetBaseModalWidget() const { return mBaseModalWidget; }
    uint32_t GetBelowModalAddMask() const { return mBelowModalAddMask; }
    uint32_t GetBelowModalRemoveMask() const { return mBelowModalRemoveMask; }
    uint32_t GetDefaultFlags() const { return mDefaultFlags; }
    std::size_t GetModalDepth() const { return mModalStack.size(); }
    bool IsMouseInWindow() const { return mMouseInWindow; }
    int GetLastMouseX() const { return mLastMouseX; }
    int GetLastMouseY() const { return mLastMouseY; }
    uint32_t GetDownButtons() const { return mDownButtons; }
    uint32_t GetHeldButtons() const { return mHeldButtons; }
    int GetLastDownButton() const { return mLastDownButton; }
    bool IsKeyDown(int keyCode) const;
    bool IsShiftDown() const { return IsKeyDown(kKeyLeftShift) || IsKeyDown(kKeyRightShift); }
    bool IsCtrlDown() const { return IsKeyDown(kKeyLeftCtrl) || IsKeyDown(kKeyRightCtrl); }
    const Rect& GetDestRect() const { return mDestRect; }
    const Rect& GetSrcRect() const { return mSrcRect; }

private:
    struct OverlayRequest {
        Widget* widget;
        int priority;
    };
    struct ModalRecord {
        Widget* widget;
        Widget* previousBaseModal;
        Widget* previousFocus;
        uint32_t previousAddMask;
        uint32_t previousRemoveMask;
    };
    struct RegisteredDialog {
        int id;
        Dialog* dialog;
        // The same object seen as a widget, kept so that a dying widget can be matched.
        Widget* widget;
    };

    FlagsMod MakeFlagsMod() const;
    void EnterWidget(Widget* widget);
    void LeaveWidget(Widget* widget);
    void SendMouseUps(Widget* widget, uint32_t buttons);
    void DropPressedWidget();
    static uint32_t ButtonBit(int clickCount);
    const RegisteredDialog* FindRegistration(const Dialog* dialog) const;

    Graphics* mCurrentGraphics = nullptr;
    WidgetHost* mApplication;
    std::vector<OverlayRequest> mDeferredOverlays;
    int mLowestPendingPriority = kNoPriority;
    Widget* mFocusWidget = nullptr;
    Widget* mPressedWidget = nullptr;
    Widget* mOverWidget = nullptr;
    Widget* mBaseModalWidget = nullptr;
    uint32_t mBelowModalAddMask = 0;
    uint32_t mBelowModalRemoveMask = 0;
    uint32_t mDefaultBelowModalAddMask = 0;
    uint32_t mDefaultBelowModalRemoveMask = UpdateFlags::kMouse | UpdateFlags::kFocus;
    std::vector<ModalRecord> mModalStack;
    Rect mDestRect;
    Rect mSrcRect;
    bool mMouseInWindow = false;
    int mLastMouseX = 0;
    int mLastMouseY = 0;
    uint32_t mDownButtons = 0;
    uint32_t mHeldButtons = 0;
    std::array<bool, kKeyTableSize> mKeyTable{};
    int mLastDownButton = 0;
    uint32_t mDefaultFlags = UpdateFlags::kDefault;
    std::map<int, Dialog*> mDialogsById;
    // In the order added.
    std::vector<RegisteredDialog> mDialogList;
};

} // namespace Ember
