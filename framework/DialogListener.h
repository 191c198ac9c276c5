#pragma once
// What a dialog reports of its own two buttons (ids 1000 and 1001) to a listener, when it has
// one.
namespace Ember {

class DialogListener {
public:
    virtual void DialogButtonPress(int dialogId, int buttonId) {}
    virtual void DialogButtonDepress(int dialogId, int buttonId) {}
};

} // namespace Ember
