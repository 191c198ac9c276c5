#pragma once
// Turns SDL events into the kit's input records, in the order the program relies on: a second
// press of the same button soon after the first (500 ms, within 4 pixels) comes as a plain press
// followed by a double-click record; typed text comes one UTF-16 unit at a time; Alt+Return
// comes as its own record. It also keeps what the window reports about itself: the quit
// request, the focus and the keys held.
#include "kit/KInputEvent.h"

#include <cstdint>
#include <functional>

union SDL_Event;

class KEventTranslator {
public:
    using Sink = std::function<void(KInputEvent&)>;

    explicit KEventTranslator(Sink sink) : mSink(std::move(sink)) {}

    // Window events of other windows should not reach here; the caller filters by window id.
    void translate(const SDL_Event& event);

    bool isQuitRequested() const { return mQuit; }
    void setQuitRequested(bool quit) { mQuit = quit; }
    bool hasFocus() const { return mFocus; }
    int getMouseX() const { return mMouseX; }
    int getMouseY() const { return mMouseY; }

    // Double-click limits.
    static constexpr uint64_t kDoubleClickMs = 500;
    static constexpr int kDoubleClickDistance = 4;

private:
    void emit(KInputEvent& event);
    void mouseButton(const SDL_Event& event, bool down);
    void text(const char* utf8, unsigned message);

    Sink mSink;
    bool mQuit = false;
    bool mFocus = true;
    int mMouseX = 0;
    int mMouseY = 0;
    // The last plain press, to tell a double click.
    int mLastPressButton = 0;
    uint64_t mLastPressTime = 0;
    int mLastPressX = 0;
    int mLastPressY = 0;
    bool mLastPressValid = false;
};
