#pragma once
// What a scroll bar reports: every change of its value.
namespace Ember {

class ScrollListener {
public:
    virtual void ScrollPositionChanged(int id, double value) {}
};

} // namespace Ember
