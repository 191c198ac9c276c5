#pragma once
// What a slider reports: its value (0 to 1) while dragged and on release.
namespace Ember {

class SliderListener {
public:
    virtual void SliderValueChanged(int id, double value) {}
};

} // namespace Ember
