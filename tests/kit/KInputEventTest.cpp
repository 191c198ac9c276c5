/*
 * Feeds hand-made SDL events to KEventTranslator and checks the records it passes to a callback,
 * in order and field by field. The held keys, by contrast, are read through a free function of
 * kit, which follows the events the translator has seen. Separate tests cover the table of key
 * codes, the lock that admits one holder per name, and the current cursor shape. Time comes from a
 * fake clock, so double clicks are tested without waiting.
 */
#include "kit/KCursor.h"
#include "kit/KEventTranslator.h"
#include "kit/KSingleInstance.h"
#include "tests/kit/SdlEvents.h"
#include "tests/support/TestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace k_input_event_test {

struct KeyCase {
    SDL_Keycode key;
    int code;
};

TEST(KitKeyCodes, EveryKeyOfTheTableMapsToItsCode) {
    // Runs are contiguous: F1 to F12 are 10 to 21, letters start at 25 (d is 25 + 3 = 28), digits
    // at 51 and keypad digits at 61. SDL numbers its keypad 1 to 9 and then 0, so keypad 0 cannot
    // share one offset with the rest. Left and right Shift, Control and Alt share a code, the two
    // GUI keys do not, and F13, Caps Lock and Menu all give 100.
    const KeyCase cases[] = {
        {SDLK_LEFT, 0},
        {SDLK_UP, 1},
        {SDLK_DOWN, 2},
        {SDLK_RIGHT, 3},
        {SDLK_SPACE, 4},
        {SDLK_LSHIFT, 6},
        {SDLK_RSHIFT, 6},
        {SDLK_RETURN, 7},
        {SDLK_KP_ENTER, 7},
        {SDLK_LCTRL, 9},
        {SDLK_RCTRL, 9},
        {SDLK_F1, 10},
        {SDLK_F12, 21},
        {SDLK_BACKSPACE, 22},
        {SDLK_TAB, 23},
        {SDLK_ESCAPE, 24},
        {SDLK_a, 25},
        {SDLK_d, 28},
        {SDLK_z, 50},
        {SDLK_0, 51},
        {SDLK_9, 60},
        {SDLK_KP_0, 61},
        {SDLK_KP_1, 62},
        {SDLK_KP_9, 70},
        {SDLK_KP_MULTIPLY, 71},
        {SDLK_KP_PLUS, 72},
        {SDLK_KP_MINUS, 73},
        {SDLK_KP_PERIOD, 74},
        {SDLK_KP_DIVIDE, 75},
        {SDLK_CLEAR, 76},
        {SDLK_LALT, 77},
        {SDLK_RALT, 77},
        {SDLK_LGUI, 78},
        {SDLK_RGUI, 79},
        {SDLK_NUMLOCKCLEAR, 80},
        {SDLK_SCROLLLOCK, 81},
        {SDLK_SEMICOLON, 82},
        {SDLK_EQUALS, 83},
        {SDLK_COMMA, 84},
        {SDLK_MINUS, 85},
        {SDLK_PERIOD, 86},
        {SDLK_SLASH, 87},
        {SDLK_BACKQUOTE, 88},
        {SDLK_LEFTBRACKET, 89},
        {SDLK_BACKSLASH, 90},
        {SDLK_RIGHTBRACKET, 91},
        {SDLK_QUOTE, 92},
        {SDLK_END, 93},
        {SDLK_HOME, 94},
        {SDLK_DELETE, 95},
        {SDLK_INSERT, 96},
        {SDLK_PRINTSCREEN, 97},
        {SDLK_PAGEUP, 98},
        {SDLK_PAGEDOWN, 99},
        {SDLK_F13, 100},
        {SDLK_CAPSLOCK, 100},
        {SDLK_MENU, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::KeyCodeFromPlatformKey(c.key), c.code) << SDL_GetKeyName(c.key);
}

// Collects the translator's output for the tests below. The records are declared before the
// translator because its callback appends to them, so they are built first and destroyed last.
class TranslatorTest : public ::testing::Test {
protected:
    testsupport::FakeClock clock{5000};
    std::vector<KInputEvent> records;
    KEventTranslator translator{[this](KInputEvent& e) { records.push_back(e); }};

    void Key(bool down, SDL_Keycode key, Uint16 mod = 0) {
        translator.translate(testsupport::KeyEvent(down, key, mod));
    }
    void Button(bool down, Uint8 button, int x, int y) {
        translator.translate(testsupport::ButtonEvent(down, button, x, y));
    }
    // Only the event type and the window event's kind are filled in; everything else stays zero.
    void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        translator.translate(e);
    }
    // Reduces the records to their types, so that a test can compare a whole sequence at once,
    // extra or missing records included.
    std::vector<int> Types() const {
        std::vector<int> t;
        for (const auto& r : records)
            t.push_back(r.type);
        return t;
    }
};

TEST_F(TranslatorTest, KeysBecomeRecordsAndAltReturnIsItsOwn) {
    Key(true, SDLK_RETURN);
    Key(false, SDLK_RETURN);
    // Alt with Return gives a single record of its own type in place of the key press. Alt with
    // another key stays an ordinary press and release.
    Key(true, SDLK_RETURN, KMOD_LALT);
    Key(true, SDLK_x, KMOD_LALT);
    Key(false, SDLK_x, KMOD_LALT);
    ASSERT_EQ(Types(), (std::vector<int>{K_EVENT_KEYDOWN, K_EVENT_KEYUP, K_EVENT_ALT_ENTER, K_EVENT_KEYDOWN,
                                         K_EVENT_KEYUP}));
    EXPECT_EQ(records[0].keyCode, K_VK_RETURN);
    EXPECT_EQ(records[0].virtualKey, SDLK_RETURN);
    // The letter x is 23 places after a, and letter codes follow the alphabet.
    EXPECT_EQ(records[4].keyCode, K_VK_A + ('x' - 'a'));
    EXPECT_EQ(records[0].button, 0);
}

TEST_F(TranslatorTest, HeldKeysFollowTheEventsAndBothCodesOfAPairAnswer) {
    Key(true, SDLK_LCTRL);
    EXPECT_TRUE(kit::IsKeyHeld(K_VK_L_CONTROL));
    // Only the left key went down, but both sides share one code, so both answer as held.
    EXPECT_TRUE(kit::IsKeyHeld(K_VK_R_CONTROL));
    EXPECT_FALSE(kit::IsKeyHeld(K_VK_R_SHIFT));
    // A code outside the table is simply not held.
    EXPECT_FALSE(kit::IsKeyHeld(150));
    // Losing focus must release all keys, since the key-up event may go to another window and the
    // key would otherwise seem stuck.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(kit::IsKeyHeld(K_VK_R_CONTROL));
    Key(true, SDLK_LCTRL);
    // Releasing the right key ends a hold begun with the left one, again because they share a
    // code.
    Key(false, SDLK_RCTRL);
    EXPECT_FALSE(kit::IsKeyHeld(K_VK_L_CONTROL));
}

TEST_F(TranslatorTest, DoubleClickComesAsACopiedPressThenTheDoubleClick) {
    Button(true, SDL_BUTTON_LEFT, 10, 20);
    Button(false, SDL_BUTTON_LEFT, 10, 20);
    clock.advance(200);
    // This press comes 200 ms after the first and 2 pixels away, near enough to pair. It yields
    // two records, an ordinary press and then the double click, which carries the position of this
    // second press.
    Button(true, SDL_BUTTON_LEFT, 12, 21);
    Button(false, SDL_BUTTON_LEFT, 12, 21);
    // A third press starts a new pair.
    clock.advance(100);
    Button(true, SDL_BUTTON_LEFT, 12, 21);
    EXPECT_EQ(Types(), (std::vector<int>{K_EVENT_MOUSEDOWN, K_EVENT_MOUSEUP, K_EVENT_MOUSEDOWN,
                                         K_EVENT_DBLCLICK, K_EVENT_MOUSEUP, K_EVENT_MOUSEDOWN}));
    EXPECT_EQ(records[3].button, K_BUTTON_LEFT);
    EXPECT_EQ(records[3].x, 12);
}

TEST_F(TranslatorTest, PressesTooLateTooFarOrOfAnotherButtonAreNoDoubleClick) {
    struct Case {
        uint64_t delay;
        int dx;
        Uint8 second;
    };
    // Each case breaks one condition only: 501 ms is too late, 5 pixels is too far, and the third
    // changes the button.
    const Case cases[] = {{501, 0, SDL_BUTTON_LEFT}, {100, 5, SDL_BUTTON_LEFT}, {100, 0, SDL_BUTTON_RIGHT}};
    for (const auto& c : cases) {
        records.clear();
        // Ten seconds separate the cases, so the last press of one cannot pair with the first
        // press of the next.
        clock.advance(10000);
        Button(true, SDL_BUTTON_LEFT, 100, 100);
        clock.advance(c.delay);
        Button(true, c.second, 100 + c.dx, 100);
        for (const auto& r : records)
            EXPECT_NE(r.type, K_EVENT_DBLCLICK) << c.delay << " " << c.dx;
    }
}

TEST_F(TranslatorTest, ButtonsWheelAndContextMenu) {
    Button(true, SDL_BUTTON_RIGHT, 1, 2);
    Button(false, SDL_BUTTON_RIGHT, 1, 2);
    Button(true, SDL_BUTTON_MIDDLE, 1, 2);
    Button(true, SDL_BUTTON_X1, 1, 2);
    // The context menu record follows the release of the right button, not its press. An extra
    // button such as X1 still gives a press, but with K_BUTTON_NONE.
    ASSERT_EQ(Types(), (std::vector<int>{K_EVENT_MOUSEDOWN, K_EVENT_MOUSEUP, K_EVENT_CONTEXTMENU,
                                         K_EVENT_MOUSEDOWN, K_EVENT_MOUSEDOWN}));
    EXPECT_EQ(records[0].button, K_BUTTON_RIGHT);
    EXPECT_EQ(records[3].button, K_BUTTON_MIDDLE);
    EXPECT_EQ(records[4].button, K_BUTTON_NONE);
    EXPECT_EQ(records[0].keyCode, K_VK_ERROR);

    records.clear();
    // One wheel step counts as 120, so half a step gives 60 and fine scrolling is not rounded
    // away.
    for (float y : {1.0f, -1.0f, 0.5f})
        translator.translate(testsupport::WheelEvent(y));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].wheelDelta, 120);
    EXPECT_EQ(records[1].wheelDelta, -120);
    EXPECT_EQ(records[2].wheelDelta, 60);
}

TEST_F(TranslatorTest, TextComesOneUtf16UnitAtATime) {
    // The text has characters of one, two, three and four UTF-8 bytes. The last, U+1F600, lies
    // beyond 16 bits and splits into the surrogates D83D and DE00, giving five units from four
    // characters.
    translator.translate(testsupport::TextEvent("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"));
    std::vector<int> chars;
    for (const auto& r : records)
        if (r.type == K_EVENT_UNICHAR) chars.push_back(r.character);
    EXPECT_EQ(chars, (std::vector<int>{'a', 0xE9, 0x20AC, 0xD83D, 0xDE00}));
    // An extra K_EVENT_CHAR_ASCII comes before the units 'a' and 0xE9, which fit in one byte. The
    // larger units get only K_EVENT_UNICHAR, hence seven records.
    EXPECT_EQ(Types(),
              (std::vector<int>{K_EVENT_CHAR_ASCII, K_EVENT_UNICHAR, K_EVENT_CHAR_ASCII, K_EVENT_UNICHAR,
                                K_EVENT_UNICHAR, K_EVENT_UNICHAR, K_EVENT_UNICHAR}));
}

TEST_F(TranslatorTest, FocusAndCloseRequests) {
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(translator.hasFocus());
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(translator.hasFocus());
    EXPECT_EQ(Types(), (std::vector<int>{K_EVENT_DEACTIVATED, K_EVENT_ACTIVATED}));
    EXPECT_FALSE(translator.isQuitRequested());
    // Closing the window raises a flag to be polled.
    Window(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(translator.isQuitRequested());
}

TEST(KitSingleInstance, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    testsupport::TempDir dir;
    testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path());
    // Both holders live in one process, so the lock must tell objects apart; a POSIX record lock,
    // owned by the whole process, would let the second one in.
    KSingleInstance first, second;
    EXPECT_TRUE(first.acquire("Kaldoran-88d106b0-1fc6-11df", "/nonexistent"));
    EXPECT_EQ(first.path(), dir.path() + "/Kaldoran-88d106b0-1fc6-11df.lock");
    EXPECT_FALSE(second.acquire("Kaldoran-88d106b0-1fc6-11df", "/nonexistent"));
    KSingleInstance other;
    // Locks are separate per name, so another name is free while the first is held.
    EXPECT_TRUE(other.acquire("Another", "/nonexistent"));
    first.release();
    EXPECT_TRUE(second.acquire("Kaldoran-88d106b0-1fc6-11df", "/nonexistent"));
}

TEST(KitSingleInstance, WithoutARuntimeFolderTheFallbackFolderHoldsTheLock) {
    testsupport::TempDir dir;
    // An empty variable counts as no runtime folder.
    testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", "");
    KSingleInstance first, second;
    EXPECT_TRUE(first.acquire("../../x", dir.path()));
    // Slashes in the name become underscores, so "../../x" stays a single file inside the folder.
    EXPECT_EQ(first.path(), dir.path() + "/.._.._x.lock");
    EXPECT_FALSE(second.acquire("../../x", dir.path()));
}

TEST(KitCursor, DrawnCursorIsMadeFromRowsAndTheAskedShapeIsKept) {
    KCursor cursor;
    // A cursor without rows is refused.
    EXPECT_FALSE(cursor.create({}, 0, 0));
    EXPECT_TRUE(cursor.create({" XX ", "X..X", " XX "}, 1, 1));
    cursor.apply();
    EXPECT_EQ(kit::GetCursorShape(), K_CURSOR_DRAWN);
    kit::SetSystemCursor(K_CURSOR_IBEAM);
    EXPECT_EQ(kit::GetCursorShape(), K_CURSOR_IBEAM);
    kit::ShowSystemCursor(false);
    EXPECT_FALSE(kit::IsSystemCursorShown());
    // Choosing a shape also brings a hidden cursor back.
    kit::SetSystemCursor(K_CURSOR_ARROW);
    EXPECT_TRUE(kit::IsSystemCursorShown());
}

} // namespace k_input_event_test
