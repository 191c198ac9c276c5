#pragma once
// What an edit field reports to its owner and asks it: Return, and vetoes of keys, characters
// and whole texts (all allowed unless overridden).
#include <string>

namespace Ember {

class EditListener {
public:
    virtual void TextEntered(int id, const std::u16string& text) {}
    virtual bool AllowKey(int id, int keyCode) { return true; }
    virtual bool AllowChar(int id, char16_t ch) { return true; }
    virtual bool AllowText(int id, const std::u16string& text) { return true; }
};

} // namespace Ember
