/*
 * Turns raw mouse and key input into enter, leave, press, drag, wheel and key calls on single
 * widgets, and runs the update and draw walks of the tree. A press stores the hit widget and its
 * button bit; while a bit stays down, motion takes the drag path instead of the hover path. The
 * base modal widget and its two masks shape the flags of the walks, and a stack of records brings
 * back the earlier modal state and focus. Handlers can call back in here, so hover, press and
 * focus pointers are cleared before a widget is told of the loss.
 */
#include "framework/WidgetManager.h"

#include "framework/Dialog.h"
#include "framework/Graphics.h"
#include "framework/GraphicsStateGuard.h"
#include "framework/Widget.h"
#include "framework/WidgetHost.h"

#include <algorithm>

namespace Ember {

WidgetManager::WidgetManager(WidgetHost* application) : mApplication(application) {
    // The root is its own manager, so it also passes the mManager test in SetFocus.
    mManager = this;
}

WidgetManager::~WidgetManager() = default;

void WidgetManager::SetRects(const Rect& destination, const Rect& source) {
    mDestRect = destination;
    mSrcRect = source;
    // A destination at x 80 with width 640 gives 640 + 2 * 80 = 800: equal margins on both sides
    // count as part of the manager.
    mWidth = destination.width + 2 * destination.x;
    mHeight = destination.height + 2 * destination.y;
}

FlagsMod WidgetManager::MakeFlagsMod() const {
    FlagsMod flags;
    flags.flagsAfterModal = mDefaultFlags;
    // The remove mask is applied last, so a bit in both masks ends up cleared: defaults 7, add 8,
    // remove 1 give 15 and then 14.
    flags.flagsBeforeModal = (mDefaultFlags | mBelowModalAddMask) & ~mBelowModalRemoveMask;
    // With no base modal widget the walk starts as if already past it, so the below-modal flags
    // apply to nothing.
    flags.reachedModal = mBaseModalWidget == nullptr;
    return flags;
}

void WidgetManager::UpdateFrame() {
    // The manager's own Update is skipped: its last count already matches.
    ++mUpdateCount;
    mLastManagerUpdateCount = mUpdateCount;
    FlagsMod flags = MakeFlagsMod();
    UpdateAll(flags);
}

// Leaves mUpdateCount alone: a fractional step does not count as a frame.
void WidgetManager::UpdateFrameFraction(float fraction) {
    FlagsMod flags = MakeFlagsMod();
    UpdateFAll(flags, fraction);
}

bool WidgetManager::DrawScreen(Graphics& g) {
    int dirtyCount = 0;
    for (Widget* child : mChildren)
        if (child->mDirty) ++dirtyCount;
    mDeferredOverlays.clear();
    mLowestPendingPriority = kNoPriority;

    GraphicsStateGuard frameState(g);
    // Resets mCurrentGraphics on every way out of DrawScreen, so that FlushDeferredOverlays never
    // draws through a pointer to a finished frame's Graphics.
    struct CurrentGraphicsScope {
        WidgetManager& manager;
        ~CurrentGraphicsScope() { manager.mCurrentGraphics = nullptr; }
    } currentScope{*this};
    mCurrentGraphics = &g;

    bool drewAny = false;
    if (dirtyCount > 0) {
        // This guard's scope ends before the overlays are flushed, because the flush applies the
        // destination shift itself for each overlay.
        GraphicsStateGuard screenState(g);
        g.Translate(-mDestRect.x, -mDestRect.y);
        FlagsMod flags = MakeFlagsMod();
        for (Widget* child : mChildren) {
            // Tested before the skip below, so that a modal widget that is hidden or not dirty
            // still switches the flags for the children above it.
            if (child == mBaseModalWidget) flags.reachedModal = true;
            // A hidden child keeps its dirty mark and is drawn once it is visible again.
            if (!child->mDirty || !child->mVisible) continue;
            GraphicsStateGuard childState(g);
            g.SetImageFiltering(true);
            g.Translate(child->mX, child->mY);
            child->DrawAll(flags, g);
            child->mDirty = false;
            drewAny = true;
        }
    }
    FlushDeferredOverlays(kNoPriority);
    return drewAny;
}

void WidgetManager::DeferOverlay(Widget* widget, int priority) {
    if (widget == nullptr) return;
    mDeferredOverlays.push_back(OverlayRequest{widget, priority});
    if (priority < mLowestPendingPriority) mLowestPendingPriority = priority;
}

void WidgetManager::FlushDeferredOverlays(int limit) {
    Graphics* g = mCurrentGraphics;
    // Overlays are drawn only inside DrawScreen; the requests wait for it.
    if (g == nullptr) return;
    for (;;) {
        // Copied, because an overlay drawn in this group may defer another one and lower the
        // member in the middle of the loop.
        const int priority = mLowestPendingPriority;
        // Requests made by the overlays drawn here are left to the next group.
        const std::size_t count = mDeferredOverlays.size();
        for (std::size_t i = 0; i < count; ++i) {
            Widget* widget = mDeferredOverlays[i].widget;
            if (widget == nullptr || mDeferredOverlays[i].priority != priority) continue;
            // Cleared before the draw, so the request cannot run twice. The loop works by index
            // and holds no reference, since a DeferOverlay call from inside the draw can
            // reallocate the vector.
            mDeferredOverlays[i].widget = nullptr;
            GraphicsStateGuard state(*g);
            g->Translate(-mDestRect.x, -mDestRect.y);
            g->Translate(widget->mX, widget->mY);
            g->SetImageFiltering(true);
            widget->DrawOverlayAtPriority(*g, priority);
        }
        bool anyLeft = false;
        int lowest = kNoPriority;
        // The minimum is worked out afresh, as new requests may have any priority. With 5, 5 and 9
        // pending and a limit of 8, both fives are drawn, the lowest becomes 9 and the 9 stays
        // queued.
        for (const OverlayRequest& request : mDeferredOverlays) {
            if (request.widget == nullptr) continue;
            anyLeft = true;
            lowest = std::min(lowest, request.priority);
        }
        if (!anyLeft) {
            mDeferredOverlays.clear();
            mLowestPendingPriority = kNoPriority;
            return;
        }
        mLowestPendingPriority = lowest;
        if (lowest >= limit) return;
    }
}

bool WidgetManager::HandleMouseMotion(int x, int y) {
    // Decided by mDownButtons, not mHeldButtons: dropping or forgetting a press clears only the
    // former, so motion goes back to hovering even while the button is physically held.
    if (mDownButtons != 0) {
        OnMouseDrag(x, y);
    } else {
        mMouseInWindow = true;
        OnMouseMove(x, y);
    }
    return true;
}

Widget* WidgetManager::GetWidgetAtPoint(int x, int y, int* localX, int* localY) {
    Widget* widget = FindWidgetAt(x, y, mDefaultFlags, localX, localY);
    // A disabled widget still covers what lies beneath it; the search does not go on to the
    // widgets below.
    if (widget != nullptr && widget->mDisabled) return nullptr;
    return widget;
}

void WidgetManager::EnterWidget(Widget* widget) {
    widget->mIsOver = true;
    widget->MouseEnter();
    if (widget->mShowsHandCursor) widget->ShowHandCursor(true);
}

void WidgetManager::LeaveWidget(Widget* widget) {
    if (mOverWidget == widget) mOverWidget = nullptr;
    widget->mIsOver = false;
    widget->MouseLeave();
    if (widget->mShowsHandCursor) widget->ShowHandCursor(false);
}

void WidgetManager::OnMouseMove(int x, int y) {
    // Rechecks and button events come through here with an unchanged position. They may change the
    // hover, but a widget that stays hovered gets no MouseMove for them.
    const bool moved = x != mLastMouseX || y != mLastMouseY;
    mLastMouseX = x;
    mLastMouseY = y;
    int localX = 0;
    int localY = 0;
    Widget* widget = GetWidgetAtPoint(x, y, &localX, &localY);
    if (widget != mOverWidget) {
        if (mOverWidget != nullptr) LeaveWidget(mOverWidget);
        mOverWidget = widget;
        if (widget != nullptr) {
            EnterWidget(widget);
            widget->MouseMove(localX, localY);
        }
    } else if (widget != nullptr && moved) {
        widget->MouseMove(localX, localY);
    }
}

void WidgetManager::OnMouseDrag(int x, int y) {
    mMouseInWindow = true;
    mLastMouseX = x;
    mLastMouseY = y;
    // While a button is down, only the pressed widget may count as hovered.
    if (mOverWidget != nullptr && mOverWidget != mPressedWidget) LeaveWidget(mOverWidget);
    if (mPressedWidget == nullptr) return;
    int absX = 0;
    int absY = 0;
    mPressedWidget->GetAbsPos(absX, absY);
    // The point is relative to the pressed widget and may lie outside it: a widget at x 100 with
    // the mouse at x 90 gets -10.
    mPressedWidget->MouseDrag(x - absX, y - absY);
    // The drag handler may have taken the pressed widget away.
    if (mPressedWidget == nullptr) return;
    Widget* widget = GetWidgetAtPoint(x, y);
    if (widget == mPressedWidget) {
        if (mOverWidget == nullptr) {
            mOverWidget = mPressedWidget;
            EnterWidget(mPressedWidget);
        }
    } else if (mOverWidget != nullptr) {
        LeaveWidget(mOverWidget);
    }
}

// A negative count means right, exactly 3 means middle and anything else left, so a left double
// click (2) is still left.
uint32_t WidgetManager::ButtonBit(int clickCount) {
    if (clickCount < 0) return kRightButton;
    if (clickCount == 3) return kMiddleButton;
    return kLeftButton;
}

bool WidgetManager::OnMouseDown(int x, int y, int clickCount) {
    const uint32_t bit = ButtonBit(clickCount);
    mHeldButtons |= bit;
    // Brings the hover up to date first, so the widget gets its enter before its press. The hit is
    // then looked up again, since those handlers may have changed the tree.
    OnMouseMove(x, y);
    int localX = 0;
    int localY = 0;
    Widget* widget = GetWidgetAtPoint(x, y, &localX, &localY);
    // Set even when nothing was hit: motion then goes to OnMouseDrag, which hovers no widget until
    // the release.
    mDownButtons |= bit;
    mLastDownButton = clickCount < 0 ? -1 : (clickCount == 3 ? 2 : 1);
    mPressedWidget = widget;
    if (widget != nullptr) {
        if (widget->WantsFocus()) SetFocus(widget);
        widget->mIsDown = true;
        widget->MouseDown(localX, localY, clickCount);
    }
    return true;
}

bool WidgetManager::OnMouseUp(int x, int y, int clickCount) {
    const uint32_t bit = ButtonBit(clickCount);
    mHeldButtons &= ~bit;
    Widget* pressed = mPressedWidget;
    if (pressed != nullptr && (mDownButtons & bit) != 0) {
        mDownButtons &= ~bit;
        // The pressed widget is kept until the last button is up: with left and right down (3),
        // releasing right leaves 1 and drags go on.
        if (mDownButtons == 0) mPressedWidget = nullptr;
        pressed->mIsDown = false;
        int absX = 0;
        int absY = 0;
        pressed->GetAbsPos(absX, absY);
        pressed->MouseUpWithClicks(x - absX, y - absY, clickCount);
    } else {
        mDownButtons &= ~bit;
    }
    // Hover was limited to the pressed widget during the drag, so the widget now under the mouse
    // is found here.
    OnMouseMove(x, y);
    return true;
}

// Reverses ButtonBit: buttons 5 sends click count 1 and then 3. The position is read anew for each
// button, as a handler may move the widget.
void WidgetManager::SendMouseUps(Widget* widget, uint32_t buttons) {
    static constexpr struct {
        uint32_t bit;
        int clickCount;
    } kButtons[] = {{kLeftButton, 1}, {kRightButton, -1}, {kMiddleButton, 3}};
    for (const auto& button : kButtons) {
        if ((buttons & button.bit) == 0) continue;
        widget->mIsDown = false;
        int absX = 0;
        int absY = 0;
        widget->GetAbsPos(absX, absY);
        widget->MouseUpWithClicks(mLastMouseX - absX, mLastMouseY - absY, button.clickCount);
    }
}

// Needs a pressed widget; both callers check for one. The state is cleared before the mouse-ups go
// out, so a handler that disables the widget cannot cause a second round.
void WidgetManager::DropPressedWidget() {
    Widget* pressed = mPressedWidget;
    const uint32_t buttons = mDownButtons;
    mPressedWidget = nullptr;
    mDownButtons = 0;
    SendMouseUps(pressed, buttons);
}

void WidgetManager::ForgetPressedWidget() {
    mPressedWidget = nullptr;
    mDownButtons = 0;
}

bool WidgetManager::OnMouseWheel(int notches) {
    if (mFocusWidget != nullptr)
        mFocusWidget->MouseWheel(notches);
    else if (mOverWidget != nullptr)
        mOverWidget->MouseWheel(notches);
    return true;
}

bool WidgetManager::IsKeyDown(int keyCode) const {
    // A code outside the table reads as not down, although OnKeyDown and OnKeyUp still pass it to
    // the focus widget.
    return keyCode >= 0 && keyCode < kKeyTableSize && mKeyTable[static_cast<std::size_t>(keyCode)];
}

bool WidgetManager::OnKeyDown(int keyCode) {
    if (keyCode >= 0 && keyCode < kKeyTableSize) mKeyTable[static_cast<std::size_t>(keyCode)] = true;
    if (mFocusWidget != nullptr) mFocusWidget->KeyDown(keyCode);
    return true;
}

bool WidgetManager::OnKeyUp(int keyCode) {
    if (keyCode >= 0 && keyCode < kKeyTableSize) mKeyTable[static_cast<std::size_t>(keyCode)] = false;
    // The release of Tab with Ctrl held is kept from the focus widget, but the key table is still
    // updated.
    if (mFocusWidget != nullptr && !(keyCode == kKeyTab && IsCtrlDown())) mFocusWidget->KeyUp(keyCode);
    return true;
}

bool WidgetManager::OnKeyChar(char16_t ch) {
    if (mFocusWidget != nullptr) mFocusWidget->KeyChar(ch);
    return true;
}

void WidgetManager::SetFocus(Widget* widget) {
    if (widget == mFocusWidget) return;
    Widget* old = mFocusWidget;
    mFocusWidget = nullptr;
    if (old != nullptr) old->LostFocus();
    // A widget that belongs to another manager or to none is refused, which leaves the focus
    // empty.
    if (widget != nullptr && widget->mManager == this) {
        mFocusWidget = widget;
        widget->GotFocus();
    }
}

void WidgetManager::DisableWidget(Widget* widget) {
    if (widget == nullptr) return;
    if (widget == mOverWidget) LeaveWidget(widget);
    if (widget == mPressedWidget) DropPressedWidget();
    if (widget == mFocusWidget) {
        mFocusWidget = nullptr;
        widget->LostFocus();
    }
    // Only the current base is dropped here; the modal stack keeps its record until PopModal or
    // ForgetWidget deals with it.
    if (widget == mBaseModalWidget) mBaseModalWidget = nullptr;
}

void WidgetManager::RecheckMouse() {
    if (mPressedWidget != nullptr) {
        if (mOverWidget != nullptr && GetWidgetAtPoint(mLastMouseX, mLastMouseY) != mPressedWidget)
            LeaveWidget(mOverWidget);
    } else if (mMouseInWindow) {
        OnMouseMove(mLastMouseX, mLastMouseY);
    }
}

void WidgetManager::SetBaseModal(Widget* widget, uint32_t belowAddMask, uint32_t belowRemoveMask) {
    mBaseModalWidget = widget;
    mBelowModalAddMask = belowAddMask;
    mBelowModalRemoveMask = belowRemoveMask;
    // Without a base modal widget no widget lies below one, and the masks act nowhere.
    if (widget == nullptr) return;
    if (belowRemoveMask & UpdateFlags::kMouse) {
        if (mOverWidget != nullptr && IsBelow(mOverWidget, widget)) LeaveWidget(mOverWidget);
        if (mPressedWidget != nullptr && IsBelow(mPressedWidget, widget)) DropPressedWidget();
    }
    if ((belowRemoveMask & UpdateFlags::kFocus) && mFocusWidget != nullptr && IsBelow(mFocusWidget, widget)) {
        Widget* focus = mFocusWidget;
        mFocusWidget = nullptr;
        focus->LostFocus();
    }
}

void WidgetManager::PushModal(Widget* widget, uint32_t belowAddMask, uint32_t belowRemoveMask) {
    // Recorded before SetBaseModal, which may take the focus away; otherwise PopModal would have
    // no focus widget to give back.
    mModalStack.push_back(
        ModalRecord{widget, mBaseModalWidget, mFocusWidget, mBelowModalAddMask, mBelowModalRemoveMask});
    SetBaseModal(widget, belowAddMask, belowRemoveMask);
}

void WidgetManager::PopModal(Widget* widget) {
    if (widget == nullptr || mModalStack.empty() || mModalStack.back().widget != widget) return;
    for (;;) {
        const ModalRecord record = mModalStack.back();
        SetBaseModal(record.previousBaseModal, record.previousAddMask, record.previousRemoveMask);
        // Focus goes back only if no widget holds it by now.
        if (mFocusWidget == nullptr && record.previousFocus != nullptr) {
            mFocusWidget = record.previousFocus;
            mFocusWidget->GotFocus();
        }
        mModalStack.pop_back();
        // If B was opened over A and A died first, B's record names no previous base. The loop
        // then also pops A's record and restores the state from before A.
        if (record.previousBaseModal != nullptr || mModalStack.empty()) return;
    }
}

void WidgetManager::ClearModalReferences(Widget* widget) {
    for (ModalRecord& record : mModalStack) {
        if (record.previousBaseModal == widget) record.previousBaseModal = nullptr;
        if (record.previousFocus == widget) record.previousFocus = nullptr;
    }
}

void WidgetManager::ForgetWidget(Widget* widget) {
    // Hover, press, focus and record references go first, so that the PopModal below cannot hand
    // the modal state or focus back to the dying widget.
    DisableWidget(widget);
    ClearModalReferences(widget);
    // A modal widget that dies on top of the stack gives the modal state back as a kill would;
    // deeper records keep their place but no longer name it.
    if (!mModalStack.empty() && mModalStack.back().widget == widget) PopModal(widget);
    for (ModalRecord& record : mModalStack)
        if (record.widget == widget) record.widget = nullptr;
    // Blanked, not erased, because FlushDeferredOverlays may be walking this vector by index.
    for (OverlayRequest& request : mDeferredOverlays)
        if (request.widget == widget) request.widget = nullptr;
    for (auto it = mDialogList.begin(); it != mDialogList.end();) {
        if (it->widget == widget) {
            mDialogsById.erase(it->id);
            it = mDialogList.erase(it);
        } else {
            ++it;
        }
    }
}

// The result points into mDialogList and is valid only until the list changes; callers pass on the
// id by value.
const WidgetManager::RegisteredDialog* WidgetManager::FindRegistration(const Dialog* dialog) const {
    for (const RegisteredDialog& entry : mDialogList)
        if (entry.dialog == dialog) return &entry;
    return nullptr;
}

void WidgetManager::AddDialog(int id, Dialog* dialog) {
    if (dialog == nullptr) return;
    if (const RegisteredDialog* entry = FindRegistration(dialog)) {
        if (entry->id == id) return;
        // Moving to another id: out of the old place, but never freed.
        KillDialogEx(entry->id, true, false);
    }
    KillDialogEx(id, true, true);
    if (dialog->Width() == 0) {
        // On an 800 by 600 manager the dialog is 400 wide and placed at x 200, y 120.
        const int width = mWidth / 2;
        const int height = dialog->GetPreferredHeight(width);
        dialog->Resize((mWidth - width) / 2, mHeight / 5, width, height);
    }
    mDialogsById[id] = dialog;
    mDialogList.push_back(RegisteredDialog{id, dialog, dialog});
    AddWidget(dialog);
    // Pushed after AddWidget, so that the dialog has its place in the tree when SetBaseModal asks
    // which widgets lie below it.
    if (dialog->IsModal()) PushModal(dialog, mDefaultBelowModalAddMask, mDefaultBelowModalRemoveMask);
}

Dialog* WidgetManager::GetDialog(int id) const {
    auto it = mDialogsById.find(id);
    return it == mDialogsById.end() ? nullptr : it->second;
}

bool WidgetManager::KillDialogEx(int id, bool removeWidget, bool deleteWidget) {
    auto it = mDialogsById.find(id);
    if (it == mDialogsById.end()) return false;
    Dialog* dialog = it->second;
    // A dialog closed without a result ends with 0; a result already set is kept.
    if (dialog->GetResult() == -1) dialog->SetResult(0);
    // Unregistered before the removal, so that handlers run by it no longer find the id and a
    // nested kill returns false.
    mDialogsById.erase(it);
    mDialogList.erase(std::remove_if(mDialogList.begin(), mDialogList.end(),
                                     [&](const RegisteredDialog& entry) { return entry.id == id; }),
                      mDialogList.end());
    if (removeWidget || deleteWidget) RemoveWidget(dialog);
    // Does nothing unless the dialog owns the top record.
    if (dialog->IsModal()) PopModal(dialog);
    if (deleteWidget && mApplication != nullptr) mApplication->DeferredDelete(dialog);
    return true;
}

bool WidgetManager::KillDialogWidget(Dialog* dialog) {
    const RegisteredDialog* entry = FindRegistration(dialog);
    return entry != nullptr && KillDialog(entry->id);
}

} // namespace Ember
