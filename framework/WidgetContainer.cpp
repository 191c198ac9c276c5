/*
 * Keeps the sorted child list and runs the recursive walks over it: updating, drawing, hit testing
 * and repaint marking. Updating and drawing go from back to front and carry one shared FlagsMod,
 * whose flag words each container changes for its own subtree only; hit testing goes from front to
 * back with flags passed by value. Repaint marks climb through the parents to the root, where
 * overlaps between the root's direct children are resolved. Children may leave or move during an
 * update walk, so removal and the walk cooperate through mUpdatePosition and mPositionMoved.
 */
#include "framework/WidgetContainer.h"

#include "framework/Graphics.h"
#include "framework/GraphicsStateGuard.h"
#include "framework/Widget.h"
#include "framework/WidgetManager.h"

#include <iterator>
#include <vector>

namespace Ember {

namespace {

// Restores both flag words of a walk when a container's subtree is done, also on an exception.
class FlagWordsGuard {
public:
    FlagWordsGuard(FlagsMod& flags, uint32_t addMask, uint32_t removeMask)
        : mFlags(flags), mAfter(flags.flagsAfterModal), mBefore(flags.flagsBeforeModal) {
        mFlags.Apply(addMask, removeMask);
    }
    ~FlagWordsGuard() {
        mFlags.flagsAfterModal = mAfter;
        mFlags.flagsBeforeModal = mBefore;
    }
    FlagWordsGuard(const FlagWordsGuard&) = delete;
    FlagWordsGuard& operator=(const FlagWordsGuard&) = delete;

private:
    FlagsMod& mFlags;
    uint32_t mAfter;
    uint32_t mBefore;
};

} // namespace

// Starts at the end so that UnlinkChild can compare against a valid iterator before any walk has
// run.
WidgetContainer::WidgetContainer() : mUpdatePosition(mChildren.end()) {}

// Clears the pointers without calling any removal handler.
void WidgetContainer::ClearManagerInSubtree(WidgetContainer* node) {
    node->mManager = nullptr;
    for (Widget* child : node->mChildren)
        ClearManagerInSubtree(child);
}

WidgetContainer::~WidgetContainer() {
    // Children outlive their container when their creator deletes them later; they must not
    // reach back into it (or into a manager that is going away).
    for (Widget* child : mChildren) {
        child->mParent = nullptr;
        if (child->mManager != nullptr && child->mManager == mManager) ClearManagerInSubtree(child);
    }
}

Rect WidgetContainer::GetRect() {
    return Rect{mX, mY, mWidth, mHeight};
}

bool WidgetContainer::Intersects(WidgetContainer* other) {
    // Both rectangles are relative to their own parents, so the test is meaningful between
    // siblings.
    return GetRect().Intersects(other->GetRect());
}

WidgetContainer::ChildList::iterator WidgetContainer::FindChild(Widget* widget) {
    for (auto it = mChildren.begin(); it != mChildren.end(); ++it)
        if (*it == widget) return it;
    return mChildren.end();
}

// The search goes forward past lower z orders, then back past higher ones. For z orders 0, 0, 5
// and a new 0, starting at the end places it third, in front of its equals, while starting at the
// beginning places it first.
void WidgetContainer::InsertInZOrder(ChildList::iterator from, Widget* widget) {
    const int z = widget->mZOrder;
    auto it = from;
    while (it != mChildren.end() && (*it)->mZOrder < z)
        ++it;
    if (it != mChildren.end() && (it == mChildren.begin() || (*std::prev(it))->mZOrder <= z)) {
        mChildren.insert(it, widget);
        return;
    }
    while (it != mChildren.begin() && (*std::prev(it))->mZOrder > z)
        --it;
    mChildren.insert(it, widget);
}

void WidgetContainer::UnlinkChild(ChildList::iterator it) {
    if (it == mUpdatePosition) {
        // The walk stands on this child, so it is moved to the next one, and the flag keeps the
        // walk from advancing again. Erasing another child needs no such care, since list
        // iterators to the remaining elements stay valid.
        mUpdatePosition = mChildren.erase(it);
        mPositionMoved = true;
    } else {
        mChildren.erase(it);
    }
}

void WidgetContainer::AddWidget(Widget* widget) {
    if (widget == nullptr || FindChild(widget) != mChildren.end()) return;
    InsertInZOrder(mChildren.end(), widget);
    // Both pointers are set before the calls below: handlers may use the manager, and the repaint
    // request climbs through mParent.
    widget->mManager = mManager;
    widget->mParent = this;
    if (mManager != nullptr) {
        widget->AddedToManager(mManager);
        widget->MarkDirtyFull();
        mManager->RecheckMouse();
    }
    MarkDirty();
}

void WidgetContainer::RemoveWidget(Widget* widget) {
    auto it = FindChild(widget);
    if (it == mChildren.end()) return;
    // Detaching comes while the widget is still linked, because the repaint marking looks it up in
    // this list and climbs through its parent pointer.
    widget->DetachFromManager();
    widget->mParent = nullptr;
    // The detach handlers may have reordered the list, so look the widget up again.
    it = FindChild(widget);
    if (it != mChildren.end()) UnlinkChild(it);
}

bool WidgetContainer::HasWidget(Widget* widget) {
    return FindChild(widget) != mChildren.end();
}

void WidgetContainer::DisableWidget(Widget* widget) {}

void WidgetContainer::RemoveAllWidgets(bool deleteWidgets, bool recursive) {
    while (!mChildren.empty()) {
        Widget* child = mChildren.front();
        RemoveWidget(child);
        // Makes sure the loop ends even if an overridden RemoveWidget left the child in the list.
        if (!mChildren.empty() && mChildren.front() == child) mChildren.pop_front();
        // The child's own subtree is emptied before the child may be deleted.
        if (recursive) child->RemoveAllWidgets(deleteWidgets, recursive);
        if (deleteWidgets) delete child;
    }
}

void WidgetContainer::SetFocus(Widget* widget) {}

bool WidgetContainer::IsBelow(Widget* a, Widget* b) {
    // Depth first, each child before its own children.
    std::vector<WidgetContainer*> pending{this};
    while (!pending.empty()) {
        WidgetContainer* node = pending.back();
        pending.pop_back();
        if (node != this) {
            if (node == a) return true;
            if (node == b) return false;
        }
        // Pushed in reverse so that the rearmost child is popped first. The search stops at
        // whichever widget turns up first; if neither is in the tree, the answer is false.
        for (auto it = node->mChildren.rbegin(); it != node->mChildren.rend(); ++it)
            pending.push_back(*it);
    }
    return false;
}

void WidgetContainer::MarkAllDirty() {
    MarkDirty();
    for (Widget* child : mChildren) {
        // Set beforehand so that the child's own MarkDirty stops at once in MarkChildDirty instead
        // of climbing to the root again.
        child->mDirty = true;
        child->MarkAllDirty();
    }
}

template <class StartOf> void WidgetContainer::Reposition(Widget* widget, StartOf startOf) {
    auto it = FindChild(widget);
    if (it == mChildren.end()) return;
    UnlinkChild(it);
    // The start is computed only after unlinking, which invalidates the widget's old iterator. A
    // reference that is absent, or is the widget itself, yields the end of the list, so the widget
    // goes in front of its equals.
    InsertInZOrder(startOf(), widget);
    widget->OrderInManagerChanged();
}

void WidgetContainer::BringToFront(Widget* widget) {
    // Front means the front of the widget's own z order; children with a higher one stay ahead of
    // it.
    Reposition(widget, [this] { return mChildren.end(); });
}

void WidgetContainer::SendToBack(Widget* widget) {
    Reposition(widget, [this] { return mChildren.begin(); });
}

void WidgetContainer::PlaceBehind(Widget* widget, Widget* reference) {
    Reposition(widget, [this, reference] { return FindChild(reference); });
}

void WidgetContainer::PlaceInFront(Widget* widget, Widget* reference) {
    Reposition(widget, [this, reference] {
        auto ref = FindChild(reference);
        // Insertion happens before the given position, so the start must be one past the
        // reference.
        return ref == mChildren.end() ? ref : std::next(ref);
    });
}

void WidgetContainer::GetAbsPos(int& x, int& y) {
    if (mParent == nullptr) {
        x = mX;
        y = mY;
        return;
    }
    // Adds up the offsets from the root downwards: a child at (10, 5) in a parent at (100, 50)
    // under a root at (0, 0) gives (110, 55).
    mParent->GetAbsPos(x, y);
    x += mX;
    y += mY;
}

void WidgetContainer::MarkChildDirty(Widget* child) {
    // Besides saving work, this ends the recursion between overlapping widgets, as each is marked
    // before its neighbours are visited.
    if (child->mDirty) return;
    MarkDirty();
    child->mDirty = true;
    // Overlaps are resolved only among the root's direct children; deeper down, climbing to the
    // root is enough.
    if (mParent != nullptr) return;
    // What lies behind shows through such a child and has to be repainted too.
    if (child->mHasAlpha) {
        MarkChildDirtyFull(child);
        return;
    }
    auto it = FindChild(child);
    if (it != mChildren.end()) MarkOverlappingInFront(it);
}

void WidgetContainer::MarkOverlappingInFront(ChildList::iterator pos) {
    Widget* child = *pos;
    for (auto it = std::next(pos); it != mChildren.end(); ++it) {
        Widget* above = *it;
        if (above->mVisible && above->Intersects(child)) MarkChildDirty(above);
    }
}

void WidgetContainer::MarkDirty() {
    if (mParent != nullptr)
        mParent->MarkChildDirty(static_cast<Widget*>(this));
    else
        mDirty = true;
}

void WidgetContainer::MarkChildDirtyFull(Widget* child) {
    // Unlike MarkChildDirty, this does not stop at a child that is already dirty, so the request
    // reaches the root each time.
    MarkDirtyFull();
    child->mDirty = true;
    if (mParent != nullptr) return;
    MarkChildDirtyFullAtRoot(child);
}

void WidgetContainer::MarkChildDirtyFullAtRoot(Widget* child) {
    auto pos = FindChild(child);
    if (pos == mChildren.end()) return;
    // Parts outside the root need no cover, so only the clipped area counts in the search below.
    const Rect area = child->GetRect().Intersection(Rect{0, 0, mWidth, mHeight});
    // Behind the child: everything it overlaps, down to an opaque widget that covers it whole.
    for (auto it = std::make_reverse_iterator(pos); it != mChildren.rend(); ++it) {
        Widget* behind = *it;
        if (!behind->mVisible) continue;
        // Two opposite corners are enough for a rectangle. The last pixel is at width - 1: an area
        // from x 10 with width 20 ends at 29. Widgets further back are hidden there, so the search
        // can stop.
        if (!behind->mHasAlpha && !behind->mHasTransparentParts && behind->Contains(area.x, area.y) &&
            behind->Contains(area.x + area.width - 1, area.y + area.height - 1)) {
            behind->MarkDirty();
            break;
        }
        if (behind->Intersects(child)) MarkChildDirty(behind);
    }
    MarkOverlappingInFront(pos);
}

void WidgetContainer::MarkDirtyFull() {
    if (mParent != nullptr)
        mParent->MarkChildDirtyFull(static_cast<Widget*>(this));
    else
        mDirty = true;
}

void WidgetContainer::AddedToManager(WidgetManager* manager) {
    // Hands the manager down the whole subtree. An override has to call this base version, or the
    // descendants never receive their pointer.
    for (Widget* child : mChildren) {
        child->mManager = manager;
        child->AddedToManager(manager);
        MarkDirty();
    }
}

void WidgetContainer::RemovedFromManager(WidgetManager* manager) {
    for (Widget* child : mChildren) {
        // A child that its own detach has already handled is not told twice.
        if (child->mManager == nullptr) continue;
        // The child keeps its manager pointer until its handlers have run.
        manager->DisableWidget(child);
        child->RemovedFromManager(manager);
        child->mManager = nullptr;
    }
}

void WidgetContainer::Update() {
    ++mUpdateCount;
}

template <class Visit> void WidgetContainer::WalkChildrenForUpdate(FlagsMod& flags, Visit visit) {
    // Children may be removed or reordered by their own update; the update position keeps the
    // walk on the right next child.
    mUpdatePosition = mChildren.begin();
    while (mUpdatePosition != mChildren.end()) {
        mPositionMoved = false;
        Widget* child = *mUpdatePosition;
        // Marked before the visit, so the modal widget itself and everything walked after it count
        // as reached.
        if (mManager != nullptr && child == mManager->GetBaseModalWidget()) flags.reachedModal = true;
        visit(child);
        // If A in A, B, C removes itself, the position already points to B and must not advance.
        // If A removes B, the position is still on A and advances to C.
        if (!mPositionMoved) ++mUpdatePosition;
    }
    mPositionMoved = true;
}

void WidgetContainer::UpdateAll(FlagsMod& flags) {
    FlagWordsGuard guard(flags, mAddMask, mRemoveMask);
    if (flags.Current() & UpdateFlags::kMarkDirty) MarkDirty();
    // A child moved towards the front during its own update can be met again in the same walk;
    // comparing the counts keeps Update to one run for each manager update.
    if (mManager != nullptr && (flags.Current() & UpdateFlags::kUpdate) &&
        mLastManagerUpdateCount != mManager->mUpdateCount) {
        mLastManagerUpdateCount = mManager->mUpdateCount;
        Update();
    }
    WalkChildrenForUpdate(flags, [&](Widget* child) { child->UpdateAll(flags); });
}

void WidgetContainer::UpdateF(float fraction) {}

void WidgetContainer::UpdateFAll(FlagsMod& flags, float fraction) {
    FlagWordsGuard guard(flags, mAddMask, mRemoveMask);
    // There is no such count check here, so a child met twice in one walk gets UpdateF twice.
    if (mManager != nullptr && (flags.Current() & UpdateFlags::kUpdate)) UpdateF(fraction);
    WalkChildrenForUpdate(flags, [&](Widget* child) { child->UpdateFAll(flags, fraction); });
}

void WidgetContainer::Draw(Graphics& g) {}

void WidgetContainer::DrawAll(FlagsMod& flags, Graphics& g) {
    // Waiting overlays of lower priority are flushed before this container paints, so that its
    // drawing comes after them.
    if (mManager != nullptr && mManager->GetLowestPendingPriority() < mPriority)
        mManager->FlushDeferredOverlays(mPriority);
    FlagWordsGuard guard(flags, mAddMask, mRemoveMask);
    // The origin is already this container's corner, because the parent translated before the
    // call. The parent's state guard also undoes this clip.
    if (mClip && (flags.Current() & UpdateFlags::kClip)) g.ClipRect(0, 0, mWidth, mHeight);
    if (mChildren.empty()) {
        if (flags.Current() & UpdateFlags::kDraw) Draw(g);
        return;
    }
    if (flags.Current() & UpdateFlags::kDraw) {
        // Whatever Draw changes in the graphics state is undone before the children are drawn.
        GraphicsStateGuard state(g);
        Draw(g);
    }
    for (Widget* child : mChildren) {
        if (!child->mVisible) continue;
        if (mManager != nullptr && child == mManager->GetBaseModalWidget()) flags.reachedModal = true;
        GraphicsStateGuard state(g);
        g.Translate(child->mX, child->mY);
        child->DrawAll(flags, g);
        child->mDirty = false;
    }
}

void WidgetContainer::NotifyAll() {
    Notify();
    for (Widget* child : mChildren)
        child->NotifyAll();
}

void WidgetContainer::Notify() {}

Widget* WidgetContainer::FindWidgetAt(int x, int y, uint32_t flags, int* localX, int* localY) {
    // Shared by reference across all levels, so that a modal widget found deep in one branch also
    // affects the branches searched later.
    bool passedModal = false;
    return FindWidgetAtIn(x, y, flags, passedModal, localX, localY);
}

Widget* WidgetContainer::FindWidgetAtIn(int x, int y, uint32_t flags, bool& passedModal, int* localX,
                                        int* localY) {
    const uint32_t ownFlags = (flags | mAddMask) & ~mRemoveMask;
    Widget* baseModal = mManager != nullptr ? mManager->GetBaseModalWidget() : nullptr;
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        Widget* child = *it;
        uint32_t childFlags = (ownFlags | child->mAddMask) & ~child->mRemoveMask;
        // Only a base modal widget obtained from the manager sets this mark, so mManager is not
        // null here.
        if (passedModal)
            childFlags =
                (childFlags | mManager->GetBelowModalAddMask()) & ~mManager->GetBelowModalRemoveMask();
        // Failing this test rules out the whole subtree, not just the child.
        if (child->mVisible && (childFlags & UpdateFlags::kMouse)) {
            const int cx = x - child->mX;
            const int cy = y - child->mY;
            // Descendants are tried first because they lie in front. The child's rectangle has not
            // been tested yet, so a descendant that sticks out of it can still be hit.
            if (Widget* found = child->FindWidgetAtIn(cx, cy, childFlags, passedModal, localX, localY))
                return found;
            // The inset rectangle takes the point in this container's coordinates, IsPointVisible
            // in the child's own: (130, 70) over a child at (100, 50) becomes (30, 20). A child
            // that is not mouse visible lets the point through to whatever lies behind, though its
            // descendants can still be hit.
            if (child->mMouseVisible && child->GetInsetRect().Contains(x, y) &&
                child->IsPointVisible(cx, cy)) {
                if (localX != nullptr) *localX = cx;
                if (localY != nullptr) *localY = cy;
                return child;
            }
        }
        // Everything tried after the base modal widget lies behind it.
        if (baseModal != nullptr && child == baseModal) passedModal = true;
    }
    return nullptr;
}

} // namespace Ember
