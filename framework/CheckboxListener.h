#pragma once
// What a check box reports: each change of its state made by the player (or asked to be told).
namespace Ember {

class CheckboxListener {
public:
    virtual void CheckboxChecked(int id, bool checked) {}
};

} // namespace Ember
