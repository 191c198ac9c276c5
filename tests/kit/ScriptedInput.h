#pragma once
// Mouse and key events for a whole-game test, delivered one per frame into the window's event
// queue as a hand would make them, so the tests above the kit never speak SDL themselves.
#include "tests/kit/SdlEvents.h"

#include <SDL.h>

#include <deque>
#include <iterator>

namespace testsupport {

class ScriptedInput {
public:
    // A move to the spot, a short rest there (the scenes look again at what lies under the mouse
    // only every few frames), then a press and a release of the left button.
    void Click(int x, int y) { Press(x, y, SDL_BUTTON_LEFT); }
    void RightClick(int x, int y) { Press(x, y, SDL_BUTTON_RIGHT); }
    // A move to the spot and the rest there, with no press. A hand's move reaches the game as
    // several motion events, and some scenes look at where the mouse was one frame before the
    // last one, so the move ends with a step of one pixel onto the spot.
    void MoveTo(int x, int y) {
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.x = x > 0 ? x - 1 : x + 1;
        move.motion.y = y;
        mEvents.push_back(move);
        mEvents.push_back(SDL_Event{});
        move.motion.x = x;
        mEvents.push_back(move);
        for (int i = 0; i < kRestFrames; ++i)
            mEvents.push_back(SDL_Event{});
    }
    // A press and a release of the left button right where the mouse is put, with no rest before.
    void PressAndRelease(int x, int y) {
        mEvents.push_back(Motion(x, y, 0));
        mEvents.push_back(ButtonEvent(true, SDL_BUTTON_LEFT, x, y));
        mEvents.push_back(ButtonEvent(false, SDL_BUTTON_LEFT, x, y));
    }
    // The left button goes down, or comes up, right where the mouse is put; whatever happens
    // between the two is the caller's.
    void ButtonDown(int x, int y) {
        mEvents.push_back(Motion(x, y, 0));
        mEvents.push_back(ButtonEvent(true, SDL_BUTTON_LEFT, x, y));
    }
    void ButtonUp(int x, int y) {
        mEvents.push_back(Motion(x, y, SDL_BUTTON_LMASK));
        mEvents.push_back(ButtonEvent(false, SDL_BUTTON_LEFT, x, y));
    }
    // The left button pressed at the first point, the mouse moved through the others one frame
    // each with the button held, and released at the last.
    template <class Points> void Drag(const Points& points) {
        if (std::begin(points) == std::end(points)) return;
        MoveTo(std::begin(points)->x, std::begin(points)->y);
        PressThrough(points);
    }
    // As Drag, but pressed right where the mouse is put, with no rest before: a quick flick.
    template <class Points> void Flick(const Points& points) {
        if (std::begin(points) == std::end(points)) return;
        mEvents.push_back(Motion(std::begin(points)->x, std::begin(points)->y, 0));
        PressThrough(points);
    }
    // Nothing happens for that many frames.
    void Hold(int frames) {
        for (int i = 0; i < frames; ++i)
            mEvents.push_back(SDL_Event{});
    }
    void PressKey(SDL_Keycode key) { Press(key); }
    void PressReturn() { Press(SDLK_RETURN); }
    void PressEscape() { Press(SDLK_ESCAPE); }
    void Type(const char* text) {
        for (const char* c = text; *c != '\0'; ++c) {
            const char one[2] = {*c, '\0'};
            mEvents.push_back(TextEvent(one));
        }
    }
    bool Empty() const { return mEvents.empty(); }
    // Hands the next event to the window's queue; a rest frame hands over nothing.
    void DeliverOne() {
        if (mEvents.empty()) return;
        SDL_Event event = mEvents.front();
        mEvents.pop_front();
        if (event.type != 0) SDL_PushEvent(&event);
    }

private:
    // The left button pressed at the first point, held through the others a frame each and
    // released at the last.
    template <class Points> void PressThrough(const Points& points) {
        auto it = std::begin(points);
        mEvents.push_back(ButtonEvent(true, SDL_BUTTON_LEFT, it->x, it->y));
        int x = it->x, y = it->y;
        for (++it; it != std::end(points); ++it) {
            x = it->x;
            y = it->y;
            mEvents.push_back(Motion(x, y, SDL_BUTTON_LMASK));
        }
        mEvents.push_back(ButtonEvent(false, SDL_BUTTON_LEFT, x, y));
    }
    static SDL_Event Motion(int x, int y, Uint32 buttons) {
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.x = x;
        move.motion.y = y;
        move.motion.state = buttons;
        return move;
    }
    void Press(int x, int y, Uint8 button) {
        MoveTo(x, y);
        mEvents.push_back(ButtonEvent(true, button, x, y));
        mEvents.push_back(ButtonEvent(false, button, x, y));
    }
    void Press(SDL_Keycode key) {
        mEvents.push_back(KeyEvent(true, key));
        mEvents.push_back(KeyEvent(false, key));
    }

    static constexpr int kRestFrames = 20;
    std::deque<SDL_Event> mEvents;
};

} // namespace testsupport
