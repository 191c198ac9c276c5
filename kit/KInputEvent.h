#pragma once
// The input-event record that the kit's window hands to the program, the event types it
// produces and the kit's key codes, which every keyboard handler of the program receives
// (never the platform's own key codes).
#include <cstdint>

// Event types.
enum KEventType : int {
    K_EVENT_NONE = 0,
    K_EVENT_MOUSEMOVE = 1,
    K_EVENT_MOUSEUP = 2,
    K_EVENT_MOUSEDOWN = 3,
    K_EVENT_CHAR_ASCII = 5,
    K_EVENT_KEYDOWN = 6,
    K_EVENT_KEYUP = 7,
    K_EVENT_DBLCLICK = 8,
    K_EVENT_WHEEL = 11,
    K_EVENT_CONTEXTMENU = 12,
    K_EVENT_ACTIVATED = 13,
    K_EVENT_DEACTIVATED = 14,
    K_EVENT_UNICHAR = 50,
    K_EVENT_ALT_ENTER = 200,
};

// Key codes. Shift and Ctrl events carry the second code of their pair (6 and 9); the first
// ones only serve key-state queries.
enum KKeyCode : int {
    K_VK_LEFT = 0,
    K_VK_UP = 1,
    K_VK_DOWN = 2,
    K_VK_RIGHT = 3,
    K_VK_SPACE = 4,
    K_VK_L_SHIFT = 5,
    K_VK_R_SHIFT = 6,
    K_VK_RETURN = 7,
    K_VK_L_CONTROL = 8,
    K_VK_R_CONTROL = 9,
    K_VK_F1 = 10, // to K_VK_F1 + 11 for F12
    K_VK_BACK = 22,
    K_VK_TAB = 23,
    K_VK_ESCAPE = 24,
    K_VK_A = 25,       // to K_VK_A + 25 for Z
    K_VK_0 = 51,       // to K_VK_0 + 9
    K_VK_NUMPAD0 = 61, // to K_VK_NUMPAD0 + 9
    K_VK_MULTIPLY = 71,
    K_VK_ADD = 72,
    K_VK_SUBTRACT = 73,
    K_VK_DECIMAL = 74,
    K_VK_DIVIDE = 75,
    K_VK_CLEAR = 76,
    K_VK_ALT = 77,
    K_VK_L_WIN = 78,
    K_VK_R_WIN = 79,
    K_VK_NUMLOCK = 80,
    K_VK_SCROLL = 81,
    K_VK_SEMICOLON = 82, // then = , - . / ` [ \ ] ' up to 92
    K_VK_END = 93,
    K_VK_HOME = 94,
    K_VK_DEL = 95,
    K_VK_INSERT = 96,
    K_VK_SNAPSHOT = 97,
    K_VK_PRIOR = 98,
    K_VK_NEXT = 99,
    K_VK_ERROR = 100,
};

// Mouse buttons of the record.
enum KMouseButton : int { K_BUTTON_NONE = 0, K_BUTTON_LEFT = 1, K_BUTTON_RIGHT = 2, K_BUTTON_MIDDLE = 3 };

// All fields are zero unless set, except keyCode, which is K_VK_ERROR for events that are not
// key events.
struct KInputEvent {
    int type = K_EVENT_NONE;
    // Mouse position on the logical screen.
    int x = 0;
    int y = 0;
    int button = K_BUTTON_NONE;
    // 120 per notch, positive away from the user.
    int16_t wheelDelta = 0;
    // Key press: the platform scan code; key release: the low bits of the platform key; typed
    // character of type 5: the character.
    int16_t keyData = 0;
    // The platform's key code of key events.
    int virtualKey = 0;
    // The platform's event type that made the record.
    unsigned message = 0;
    int keyCode = K_VK_ERROR;
    int messageData = 0;
    // The UTF-16 unit typed (type 50).
    int character = 0;
};

namespace kit {

// The kit code of an SDL key code (K_VK_ERROR when the key has none).
int KeyCodeFromPlatformKey(int32_t platformKey);

// Whether the key of a kit code is held now, as the window's events have told; false for codes
// above 100.
bool IsKeyHeld(int keyCode);

} // namespace kit
