#pragma once
// What the widget tree asks of the application that owns it: the cursor kind to show and the
// deletion of widgets after the current main-loop pass. The application object implements it and
// hands itself to its widget manager.
namespace Ember {

class Widget;

class WidgetHost {
public:
    // 0 arrow, 1 hand, 2 drag; the application knows the rest of the kinds.
    virtual void SetCursorKind(int kind) = 0;
    // Deletes the widget once the running pass of the main loop is over; the caller has already
    // taken it out of the tree.
    virtual void DeferredDelete(Widget* widget) = 0;

protected:
    ~WidgetHost() = default;
};

} // namespace Ember
