#pragma once
// What a push button reports to its owner; every operation does nothing unless overridden.
namespace Ember {

class ButtonListener {
public:
    virtual void ButtonPressWithClicks(int id, int clickCount) { ButtonPress(id); }
    virtual void ButtonPress(int id) {}
    // The click: the press was released over the button.
    virtual void ButtonDepress(int id) {}
    // Once per update while the button is held with the mouse over it.
    virtual void ButtonDownTick(int id) {}
    virtual void ButtonMouseEnter(int id) {}
    virtual void ButtonMouseLeave(int id) {}
    virtual void ButtonMouseMove(int id, int x, int y) {}
};

} // namespace Ember
