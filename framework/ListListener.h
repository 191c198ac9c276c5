#pragma once
// What a list reports to its owner: clicks on lines, its removal from the manager and changes of
// the line under the mouse (-1 for none).
namespace Ember {

class ListListener {
public:
    virtual void ListClicked(int id, int line, int clickCount) {}
    virtual void ListClosed(int id) {}
    virtual void ListHiliteChanged(int id, int oldLine, int newLine) {}
};

} // namespace Ember
