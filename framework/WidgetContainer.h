#pragma once
// A node of the widget tree: an ordered list of child widgets (back to front, sorted by z order),
// a rectangle in the parent's coordinates and the bookkeeping of the per-frame update, draw and
// hit-test walks. The container does not own its children; whoever created a widget deletes it,
// after taking it out of the tree.
#include "framework/FlagsMod.h"
#include "framework/Rect.h"

#include <cstdint>
#include <list>

namespace Ember {

class Graphics;
class Widget;
class WidgetManager;

class WidgetContainer {
public:
    using ChildList = std::list<Widget*>;

    WidgetContainer();
    virtual ~WidgetContainer();
    WidgetContainer(const WidgetContainer&) = delete;
    WidgetContainer& operator=(const WidgetContainer&) = delete;

    virtual Rect GetRect();
    virtual bool Intersects(WidgetContainer* other);
    virtual void AddWidget(Widget* widget);
    virtual void RemoveWidget(Widget* widget);
    virtual bool HasWidget(Widget* widget);
    virtual void DisableWidget(Widget* widget);
    virtual void RemoveAllWidgets(bool deleteWidgets, bool recursive);
    virtual void SetFocus(Widget* widget);
    // Whether a comes before b in tree order (each container before its children).
    virtual bool IsBelow(Widget* a, Widget* b);
    virtual void MarkAllDirty();
    virtual void BringToFront(Widget* widget);
    virtual void SendToBack(Widget* widget);
    virtual void PlaceBehind(Widget* widget, Widget* reference);
    virtual void PlaceInFront(Widget* widget, Widget* reference);
    virtual void GetAbsPos(int& x, int& y);
    virtual void MarkChildDirty(Widget* child);
    virtual void MarkDirty();
    // The "full" variants also redraw what lies behind the widget's area.
    virtual void MarkChildDirtyFull(Widget* child);
    virtual void MarkDirtyFull();
    virtual void AddedToManager(WidgetManager* manager);
    virtual void RemovedFromManager(WidgetManager* manager);
    virtual void Update();
    virtual void UpdateAll(FlagsMod& flags);
    virtual void UpdateF(float fraction);
    virtual void UpdateFAll(FlagsMod& flags, float fraction);
    virtual void Draw(Graphics& g);
    virtual void DrawAll(FlagsMod& flags, Graphics& g);
    virtual void NotifyAll();
    virtual void Notify();

    // The front-most widget under (x, y), given in this container's coordinates, whose flags
    // (starting from `flags`) hold the mouse bit; localX/localY receive the point in its own
    // coordinates. Null when none.
    Widget* FindWidgetAt(int x, int y, uint32_t flags, int* localX = nullptr, int* localY = nullptr);

    const ChildList& GetChildren() const { return mChildren; }
    WidgetManager* GetManager() const { return mManager; }
    WidgetContainer* GetParent() const { return mParent; }
    bool IsDirty() const { return mDirty; }
    int X() const { return mX; }
    int Y() const { return mY; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int GetPriority() const { return mPriority; }
    void SetPriority(int priority) { mPriority = priority; }
    int GetZOrder() const { return mZOrder; }
    // Takes effect at the next insertion; reorder with BringToFront and its siblings.
    void SetZOrder(int zOrder) { mZOrder = zOrder; }
    bool HasAlpha() const { return mHasAlpha; }
    void SetHasAlpha(bool hasAlpha) { mHasAlpha = hasAlpha; }
    bool GetClip() const { return mClip; }
    void SetClip(bool clip) { mClip = clip; }
    void SetFlagMasks(uint32_t addMask, uint32_t removeMask) {
        mAddMask = addMask;
        mRemoveMask = removeMask;
    }
    uint32_t GetAddMask() const { return mAddMask; }
    uint32_t GetRemoveMask() const { return mRemoveMask; }
    uint32_t GetUpdateCount() const { return mUpdateCount; }

protected:
    // Inserts a new child keeping the list sorted by z order; among equal z orders the starting
    // position decides where it goes.
    void InsertInZOrder(ChildList::iterator from, Widget* widget);
    // Takes a child out of the list, moving a running update walk on to the next child.
    void UnlinkChild(ChildList::iterator it);
    ChildList::iterator FindChild(Widget* widget);

    ChildList mChildren;
    WidgetManager* mManager = nullptr;
    WidgetContainer* mParent = nullptr;
    bool mPositionMoved = false;
    ChildList::iterator mUpdatePosition;
    uint32_t mLastManagerUpdateCount = 0;
    uint32_t mUpdateCount = 0;
    bool mDirty = false;
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    bool mHasAlpha = false;
    bool mClip = true;
    uint32_t mAddMask = 0;
    uint32_t mRemoveMask = 0;
    int mPriority = 0;
    int mZOrder = 0;

private:
    Widget* FindWidgetAtIn(int x, int y, uint32_t flags, bool& passedModal, int* localX, int* localY);
    void MarkChildDirtyFullAtRoot(Widget* child);
    static void ClearManagerInSubtree(WidgetContainer* node);
    // Marks the visible children in front of the one at pos that overlap it.
    void MarkOverlappingInFront(ChildList::iterator pos);
    template <class StartOf> void Reposition(Widget* widget, StartOf startOf);
    template <class Visit> void WalkChildrenForUpdate(FlagsMod& flags, Visit visit);

    friend class Widget;
    friend class WidgetManager;
};

} // namespace Ember
