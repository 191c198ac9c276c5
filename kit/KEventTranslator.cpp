/*
 * Fills KInputEvent records from SDL events and passes each to the sink at once, on the thread
 * that calls translate. Mouse buttons and typed text have their own helpers, because one SDL event
 * there can give several records. The translator remembers the pointer, focus, quit request and
 * last press between events, while the held keys live in one process-wide table that IsKeyHeld
 * reads. Pointer, focus and key state change before the matching record goes out, so a sink that
 * asks back sees the new values.
 */
#include "kit/KEventTranslator.h"

#include "kit/KMiscTools.h"
#include "kit/KTextEncoding.h"

#include <SDL.h>

#include <array>
#include <atomic>
#include <cstdlib>

namespace {

// Held keys by kit code, written by the translation on the main thread.
std::array<std::atomic<bool>, K_VK_ERROR> gHeld{};

int16_t Logical16(int v) {
    return static_cast<int16_t>(v);
}

int ButtonOf(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return K_BUTTON_LEFT;
    case SDL_BUTTON_RIGHT:
        return K_BUTTON_RIGHT;
    case SDL_BUTTON_MIDDLE:
        return K_BUTTON_MIDDLE;
    default:
        return K_BUTTON_NONE;
    }
}

// Keys the kit has no code for arrive as K_VK_ERROR, one past the table, and are ignored here.
void SetHeld(int code, bool down) {
    if (code >= 0 && code < K_VK_ERROR) gHeld[size_t(code)].store(down);
}

} // namespace

namespace kit {

// The range checks need consecutive codes on both sides: SDLK_c gives K_VK_A + 2.
int KeyCodeFromPlatformKey(int32_t key) {
    if (key >= SDLK_a && key <= SDLK_z) return K_VK_A + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return K_VK_0 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return K_VK_F1 + (key - SDLK_F1);
    // SDL places keypad 0 after keypad 9, so 1 to 9 map as a range and 0 has its own case:
    // SDLK_KP_3 gives K_VK_NUMPAD0 + 3.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return K_VK_NUMPAD0 + 1 + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_LEFT:
        return K_VK_LEFT;
    case SDLK_UP:
        return K_VK_UP;
    case SDLK_DOWN:
        return K_VK_DOWN;
    case SDLK_RIGHT:
        return K_VK_RIGHT;
    case SDLK_SPACE:
        return K_VK_SPACE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return K_VK_R_SHIFT;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return K_VK_RETURN;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return K_VK_R_CONTROL;
    case SDLK_BACKSPACE:
        return K_VK_BACK;
    case SDLK_TAB:
        return K_VK_TAB;
    case SDLK_ESCAPE:
        return K_VK_ESCAPE;
    case SDLK_KP_0:
        return K_VK_NUMPAD0;
    case SDLK_KP_MULTIPLY:
        return K_VK_MULTIPLY;
    case SDLK_KP_PLUS:
        return K_VK_ADD;
    case SDLK_KP_MINUS:
        return K_VK_SUBTRACT;
    case SDLK_KP_PERIOD:
    case SDLK_KP_DECIMAL:
        return K_VK_DECIMAL;
    case SDLK_KP_DIVIDE:
        return K_VK_DIVIDE;
    case SDLK_CLEAR:
    case SDLK_KP_CLEAR:
        return K_VK_CLEAR;
    case SDLK_LALT:
    case SDLK_RALT:
        return K_VK_ALT;
    case SDLK_LGUI:
        return K_VK_L_WIN;
    case SDLK_RGUI:
        return K_VK_R_WIN;
    case SDLK_NUMLOCKCLEAR:
        return K_VK_NUMLOCK;
    case SDLK_SCROLLLOCK:
        return K_VK_SCROLL;
    case SDLK_SEMICOLON:
        return K_VK_SEMICOLON;
    case SDLK_EQUALS:
        return K_VK_SEMICOLON + 1;
    case SDLK_COMMA:
        return K_VK_SEMICOLON + 2;
    case SDLK_MINUS:
        return K_VK_SEMICOLON + 3;
    case SDLK_PERIOD:
        return K_VK_SEMICOLON + 4;
    case SDLK_SLASH:
        return K_VK_SEMICOLON + 5;
    case SDLK_BACKQUOTE:
        return K_VK_SEMICOLON + 6;
    case SDLK_LEFTBRACKET:
        return K_VK_SEMICOLON + 7;
    case SDLK_BACKSLASH:
        return K_VK_SEMICOLON + 8;
    case SDLK_RIGHTBRACKET:
        return K_VK_SEMICOLON + 9;
    case SDLK_QUOTE:
        return K_VK_SEMICOLON + 10;
    case SDLK_END:
        return K_VK_END;
    case SDLK_HOME:
        return K_VK_HOME;
    case SDLK_DELETE:
        return K_VK_DEL;
    case SDLK_INSERT:
        return K_VK_INSERT;
    case SDLK_PRINTSCREEN:
        return K_VK_SNAPSHOT;
    case SDLK_PAGEUP:
        return K_VK_PRIOR;
    case SDLK_PAGEDOWN:
        return K_VK_NEXT;
    default:
        return K_VK_ERROR;
    }
}

// Answers from the table that translate keeps: a key counts as held from its down event until its
// up event or the loss of focus.
bool IsKeyHeld(int keyCode) {
    // Both codes of a pair name the same keys.
    if (keyCode == K_VK_L_SHIFT) keyCode = K_VK_R_SHIFT;
    if (keyCode == K_VK_L_CONTROL) keyCode = K_VK_R_CONTROL;
    if (keyCode < 0 || keyCode >= K_VK_ERROR) return false;
    return gHeld[size_t(keyCode)].load();
}

} // namespace kit

void KEventTranslator::emit(KInputEvent& event) {
    if (mSink) mSink(event);
}

void KEventTranslator::translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        mQuit = true;
        break;
    case SDL_WINDOWEVENT: {
        KInputEvent ev;
        ev.message = e.type;
        ev.messageData = e.window.event;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            mQuit = true;
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            mFocus = true;
            ev.type = K_EVENT_ACTIVATED;
            emit(ev);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            mFocus = false;
            // A press whose release the window will not see must not stay held.
            for (auto& held : gHeld)
                held.store(false);
            // The keys just cleared get no K_EVENT_KEYUP records; a sink that tracks presses
            // itself must drop them on this record.
            ev.type = K_EVENT_DEACTIVATED;
            emit(ev);
        }
        break;
    }
    case SDL_MOUSEMOTION: {
        KInputEvent ev;
        ev.type = K_EVENT_MOUSEMOVE;
        ev.message = e.type;
        ev.x = Logical16(e.motion.x);
        ev.y = Logical16(e.motion.y);
        mMouseX = ev.x;
        mMouseY = ev.y;
        emit(ev);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        mouseButton(e, true);
        break;
    case SDL_MOUSEBUTTONUP:
        mouseButton(e, false);
        break;
    case SDL_MOUSEWHEEL: {
        KInputEvent ev;
        ev.type = K_EVENT_WHEEL;
        ev.message = e.type;
        // Wheel records carry the position of the last motion or button event.
        ev.x = mMouseX;
        ev.y = mMouseY;
        // One notch counts 120: a preciseY of 0.5 gives 60 and -2 gives -240. The cast drops any
        // fraction.
        int notches120 = static_cast<int>(e.wheel.preciseY * 120.0f);
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches120 = -notches120;
        // Clamped before narrowing: 300 notches make 36000, which does not fit in 16 bits and
        // becomes 32767.
        if (notches120 > INT16_MAX) notches120 = INT16_MAX;
        if (notches120 < INT16_MIN) notches120 = INT16_MIN;
        ev.wheelDelta = static_cast<int16_t>(notches120);
        emit(ev);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        bool down = e.type == SDL_KEYDOWN;
        KInputEvent ev;
        ev.message = e.type;
        ev.virtualKey = e.key.keysym.sym;
        ev.keyCode = kit::KeyCodeFromPlatformKey(e.key.keysym.sym);
        ev.messageData = e.key.repeat;
        SetHeld(ev.keyCode, down);
        bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        // Only the press of Alt+Return is replaced, auto-repeats included; its release still goes
        // out as K_EVENT_KEYUP.
        if (down && alt && ev.keyCode == K_VK_RETURN) {
            ev.type = K_EVENT_ALT_ENTER;
        } else if (down) {
            ev.type = K_EVENT_KEYDOWN;
            ev.keyData = static_cast<int16_t>(e.key.keysym.scancode);
        } else {
            ev.type = K_EVENT_KEYUP;
            // A release carries the low 15 bits of the key symbol, not the scancode a press
            // carries: SDLK_UP, 0x40000052, gives 0x52.
            ev.keyData = static_cast<int16_t>(e.key.keysym.sym & 0x7fff);
        }
        emit(ev);
        break;
    }
    case SDL_TEXTINPUT:
        text(e.text.text, e.type);
        break;
    default:
        break;
    }
}

void KEventTranslator::mouseButton(const SDL_Event& e, bool down) {
    KInputEvent ev;
    ev.message = e.type;
    ev.button = ButtonOf(e.button.button);
    ev.x = Logical16(e.button.x);
    ev.y = Logical16(e.button.y);
    mMouseX = ev.x;
    mMouseY = ev.y;
    if (!down) {
        ev.type = K_EVENT_MOUSEUP;
        emit(ev);
        if (ev.button == K_BUTTON_RIGHT) {
            KInputEvent menu;
            menu.type = K_EVENT_CONTEXTMENU;
            menu.message = e.type;
            menu.x = ev.x;
            menu.y = ev.y;
            emit(menu);
        }
        return;
    }
    uint64_t now = kit::GetMilliseconds();
    // The limits are inclusive and distance is taken per axis, so 500 ms and an offset of (4, 4)
    // still make a pair. Buttons that map to K_BUTTON_NONE never do, since different ones would
    // look alike.
    bool isDouble = mLastPressValid && ev.button != K_BUTTON_NONE && ev.button == mLastPressButton &&
                    now - mLastPressTime <= kDoubleClickMs &&
                    std::abs(ev.x - mLastPressX) <= kDoubleClickDistance &&
                    std::abs(ev.y - mLastPressY) <= kDoubleClickDistance;
    ev.type = K_EVENT_MOUSEDOWN;
    emit(ev);
    if (isDouble) {
        // Copied after the sink has seen the press, so whatever it changed in ev carries over into
        // the double-click record.
        KInputEvent dbl = ev;
        dbl.type = K_EVENT_DBLCLICK;
        emit(dbl);
        // The press after a double click starts a new pair.
        mLastPressValid = false;
        return;
    }
    // Quick presses at 0, 100 and 200 ms give a press, a press with a double click, and a press; a
    // fourth at 300 ms pairs with the third.
    mLastPressValid = true;
    mLastPressButton = ev.button;
    mLastPressTime = now;
    mLastPressX = ev.x;
    mLastPressY = ev.y;
}

// A unit below 256 gives two records: U+00E9 comes as keyData 233 and then as a character, while
// U+20AC comes only as a character. A code point above U+FFFF arrives as two surrogate units, each
// in its own record.
void KEventTranslator::text(const char* utf8, unsigned message) {
    for (char16_t unit : kit::Utf8ToUtf16(utf8)) {
        // The single-byte record precedes its character, as the program's callback expects.
        if (unit < 256) {
            KInputEvent ascii;
            ascii.type = K_EVENT_CHAR_ASCII;
            ascii.message = message;
            ascii.keyData = static_cast<int16_t>(unit);
            emit(ascii);
        }
        KInputEvent ev;
        ev.type = K_EVENT_UNICHAR;
        ev.message = message;
        ev.character = unit;
        emit(ev);
    }
}
