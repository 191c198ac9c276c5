/*
 * Lets tests check widget behaviour by comparing lists of strings. A recorder derives from a real
 * widget or dialog class, so the tree calls it like any other widget, and because several
 * recorders share one log, the log shows the order of calls between widgets too. Tests steer a
 * recorder through its public hooks and fields. The fake host serves as a manager's application
 * side and keeps what it is told for later inspection.
 */
#pragma once
// Widgets and an application stand-in for the widget tree and widget manager tests: every
// handler call is written to a shared event log as one line.
#include "framework/Dialog.h"
#include "framework/Graphics.h"
#include "framework/Widget.h"
#include "framework/WidgetHost.h"
#include "framework/WidgetManager.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace widgettest {

using EventLog = std::vector<std::string>;

// Each value gets one space before it, so "w Move" with 3 and 4 gives "w Move 3 4"; an empty list
// leaves no trailing space.
inline std::string Fmt(const char* name, std::initializer_list<int> values) {
    std::string s = name;
    for (int v : values)
        s += " " + std::to_string(v);
    return s;
}

// Records each handler as "<name> <Handler> <arguments>".
template <class Base> class Recorder : public Base {
public:
    template <class... Args>
    Recorder(EventLog& log, std::string name, Args&&... args)
        : Base(std::forward<Args>(args)...), log(log), name(std::move(name)) {}

    void Update() override {
        Base::Update();
        Log("Update", {});
        // The hook runs after the line is logged, so whatever it sets off, such as a removal,
        // appears after this widget's Update line.
        if (onUpdate) onUpdate();
    }
    void UpdateF(float fraction) override { Log("UpdateF", {}); }
    void Draw(Ember::Graphics& g) override {
        const Ember::Rect& c = g.GetClipRect();
        Log("Draw", {static_cast<int>(g.GetTranslateX()), static_cast<int>(g.GetTranslateY()), c.x, c.y,
                     c.width, c.height});
        // The default of -1 asks for no overlay; zero or more defers one at that priority on each
        // draw.
        if (overlayPriority >= 0) this->DeferOverlay(overlayPriority);
    }
    void DrawOverlay(Ember::Graphics& g) override {
        Log("Overlay", {static_cast<int>(g.GetTranslateX()), static_cast<int>(g.GetTranslateY())});
    }
    void GotFocus() override {
        Base::GotFocus();
        Log("GotFocus", {});
    }
    void LostFocus() override {
        Base::LostFocus();
        Log("LostFocus", {});
    }
    void KeyDown(int code) override {
        // Logged before the base handler runs, unlike the focus handlers, so lines caused by the
        // base follow this one.
        Log("KeyDown", {code});
        Base::KeyDown(code);
    }
    void KeyUp(int code) override { Log("KeyUp", {code}); }
    void KeyChar(char16_t ch) override { Log("KeyChar", {static_cast<int>(ch)}); }
    void MouseEnter() override { Log("Enter", {}); }
    void MouseLeave() override { Log("Leave", {}); }
    void MouseMove(int x, int y) override { Log("Move", {x, y}); }
    void MouseDownWithButton(int x, int y, int button, int clicks) override {
        Log("Down", {x, y, button, clicks});
    }
    void MouseUpWithButton(int x, int y, int button, int clicks) override {
        Log("Up", {x, y, button, clicks});
    }
    void MouseDrag(int x, int y) override {
        Log("Drag", {x, y});
        if (onDrag) onDrag();
    }
    void MouseWheel(int notches) override { Log("Wheel", {notches}); }
    void OrderInManagerChanged() override { Log("Order", {}); }
    void AddedToManager(Ember::WidgetManager* m) override {
        Base::AddedToManager(m);
        Log("Added", {});
    }
    void RemovedFromManager(Ember::WidgetManager* m) override {
        Base::RemovedFromManager(m);
        Log("Removed", {});
    }

    // Held by reference, so the log must outlive the widget.
    EventLog& log;
    std::string name;
    int overlayPriority = -1;
    std::function<void()> onUpdate;
    std::function<void()> onDrag;

private:
    void Log(const char* what, std::initializer_list<int> values) {
        log.push_back(Fmt((name + " " + what).c_str(), values));
    }
};

using TestWidget = Recorder<Ember::Widget>;

class TestDialog : public Recorder<Ember::Dialog> {
public:
    TestDialog(EventLog& log, std::string name, int id, bool modal, int preferredHeight = 100)
        : Recorder<Ember::Dialog>(log, std::move(name), nullptr, nullptr, id, modal, u"", u"", u"", -1),
          preferredHeight(preferredHeight) {}
    // Gives a fixed answer whatever the width, and keeps the width so a test can check what was
    // asked; -1 means not asked yet.
    int GetPreferredHeight(int width) override {
        askedWidth = width;
        return preferredHeight;
    }
    int preferredHeight;
    int askedWidth = -1;
};

// Stands in for the application: records cursor kinds and deletes deferred widgets on request.
class FakeHost : public Ember::WidgetHost {
public:
    ~FakeHost() { DeleteQueued(); }
    void SetCursorKind(int kind) override { cursorKinds.push_back(kind); }
    void DeferredDelete(Ember::Widget* widget) override {
        // A widget queued twice would be deleted twice, so repeats are dropped.
        if (std::find(queued.begin(), queued.end(), widget) == queued.end()) queued.push_back(widget);
    }
    void DeleteQueued() {
        // Index and size are read afresh on each pass because a destructor may defer another
        // widget, and growing the vector would invalidate iterators.
        for (size_t i = 0; i < queued.size(); ++i)
            delete queued[i];
        queued.clear();
    }
    std::vector<int> cursorKinds;
    std::vector<Ember::Widget*> queued;
};

// Lines of the log that start with a prefix, in order.
inline EventLog Matching(const EventLog& log, const std::string& prefix) {
    EventLog out;
    // An empty prefix matches every line, and "a" also matches a widget named "ab".
    for (const std::string& line : log)
        if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
    return out;
}

} // namespace widgettest
