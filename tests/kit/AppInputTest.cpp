/*
 * Sends input through a running application and checks what reaches a widget, the window, the
 * cursor and the sound. An SDL event is translated by the window, queued as an input record and
 * handed out by ProcessInputEvents; the test widget writes what it receives to a log, which the
 * tests read and empty with Take. Time comes from the fixture's clock, which moves when a test
 * advances it. The last three tests use the plain fixture, because they start their own
 * applications or none at all.
 */
#include "tests/framework/WidgetTestSupport.h"
#include "tests/kit/SdlEvents.h"
#include "tests/support/AppTestSupport.h"

#include "framework/AppConstants.h"
#include "framework/StringUtil.h"
#include "kit/KCursor.h"
#include "kit/KFile.h"
#include "kit/KImageDecoder.h"
#include "kit/KMiscTools.h"
#include "kit/KSound.h"
#include "kit/KWindow.h"

#include <SDL.h>

#include <memory>

namespace app_input_test {

using apptest::AppFixture;
using apptest::SteppedApp;
using widgettest::EventLog;
using widgettest::Matching;
using widgettest::TestWidget;

class AppInput : public AppFixture {
protected:
    // Init comes first because the widget manager is used right after it. The board covers the
    // points clicked in the tests and has the focus, which keys and characters need to reach it.
    // The log is cleared last so that the setup itself leaves no entries.
    void SetUp() override {
        ASSERT_TRUE(app.Init());
        board = std::make_unique<TestWidget>(log, "board");
        board->Resize(0, 0, 64, 48);
        app.GetWidgetManager()->AddWidget(board.get());
        app.GetWidgetManager()->SetFocus(board.get());
        log.clear();
    }
    // The manager was given a bare pointer while the fixture owns the board, so the board is taken
    // out before it is destroyed.
    void TearDown() override { app.GetWidgetManager()->RemoveWidget(board.get()); }

    void Send(const SDL_Event& e) {
        app.GetWindow()->translateEvent(e);
        app.ProcessInputEvents();
    }
    void Key(bool down, SDL_Keycode key, Uint16 mod = 0) { Send(testsupport::KeyEvent(down, key, mod)); }
    void Button(bool down, Uint8 button, int x, int y) { Send(testsupport::ButtonEvent(down, button, x, y)); }
    void Wheel(float notches) { Send(testsupport::WheelEvent(notches)); }
    // Returns the entries that start with the prefix but empties the whole log. Entries of another
    // kind from the same step are gone afterwards, so one step can be asked about one prefix.
    // "board Key" covers presses and releases alike.
    EventLog Take(const std::string& prefix) {
        EventLog out = Matching(log, prefix);
        log.clear();
        return out;
    }

    SteppedApp app{clock};
    // Declared before the board, which writes to it, so that it is destroyed after the board.
    EventLog log;
    std::unique_ptr<TestWidget> board;
};

TEST_F(AppInput, ADoubleClickReachesTheWidgetAsPressReleasePressDoublePressRelease) {
    Button(true, SDL_BUTTON_LEFT, 10, 20);
    Button(false, SDL_BUTTON_LEFT, 10, 20);
    clock.advance(150);
    Button(true, SDL_BUTTON_LEFT, 10, 20);
    Button(false, SDL_BUTTON_LEFT, 10, 20);
    // The fields are x, y, button and click count. The second press, 150 ms after the first,
    // arrives twice: as a plain press with count 1 and then as a double one with count 2.
    EXPECT_EQ(Take("board Down"),
              (EventLog{"board Down 10 20 0 1", "board Down 10 20 0 1", "board Down 10 20 0 2"}));
    Button(true, SDL_BUTTON_RIGHT, 5, 5);
    Button(false, SDL_BUTTON_RIGHT, 5, 5);
    clock.advance(100);
    Button(true, SDL_BUTTON_RIGHT, 5, 5);
    EXPECT_EQ(Take("board Down"),
              (EventLog{"board Down 5 5 1 1", "board Down 5 5 1 1", "board Down 5 5 1 2"}));
    // A middle double click is dropped; its plain presses arrive.
    Button(false, SDL_BUTTON_RIGHT, 5, 5);
    clock.advance(1000);
    Button(true, SDL_BUTTON_MIDDLE, 5, 5);
    Button(false, SDL_BUTTON_MIDDLE, 5, 5);
    // The clock stands still between the two middle presses, so they are as quick as a double
    // click can be, yet no entry with count 2 follows.
    Button(true, SDL_BUTTON_MIDDLE, 5, 5);
    EXPECT_EQ(Take("board Down"), (EventLog{"board Down 5 5 2 1", "board Down 5 5 2 1"}));
}

TEST_F(AppInput, WheelNotchesAreWholeTurnsCutTowardZero) {
    Wheel(1);
    Wheel(-1);
    // Half a notch is cut to 0 but still delivered, so a widget has to cope with a turn of 0.
    Wheel(0.5f);
    Wheel(-2);
    EXPECT_EQ(Take("board Wheel"),
              (EventLog{"board Wheel 1", "board Wheel -1", "board Wheel 0", "board Wheel -2"}));
}

TEST_F(AppInput, CtrlDNeverReachesTheFocusedWidget) {
    Key(true, SDLK_d);
    Key(false, SDLK_d);
    Key(true, SDLK_LCTRL);
    Key(true, SDLK_d, KMOD_LCTRL);
    Key(true, SDLK_f, KMOD_LCTRL);
    Key(false, SDLK_LCTRL);
    Key(true, SDLK_d);
    // 28 is the D key, 9 is Ctrl and 30 is F. D arrives before Ctrl goes down and after it is
    // released; with Ctrl held, F passes and D is missing.
    EXPECT_EQ(Take("board KeyDown"),
              (EventLog{"board KeyDown 28", "board KeyDown 9", "board KeyDown 30", "board KeyDown 28"}));
}

TEST_F(AppInput, AltReturnTogglesTheScreenModeAndReleasesWithAltArrive) {
    ASSERT_TRUE(app.IsWindowed());
    Key(true, SDLK_RETURN);
    Key(false, SDLK_RETURN);
    EXPECT_EQ(Take("board Key"), (EventLog{"board KeyDown 7", "board KeyUp 7"}));
    Key(true, SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(app.IsWindowed());
    Key(false, SDLK_RETURN, KMOD_LALT);
    // The press with Alt was used up by the mode change, so the widget sees a release without a
    // press before it.
    EXPECT_EQ(Take("board Key"), (EventLog{"board KeyUp 7"}));
    Key(true, SDLK_RETURN, KMOD_RALT);
    EXPECT_TRUE(app.IsWindowed());
}

TEST_F(AppInput, TypedCharactersAndUnkeptRecordsAreQueuedOrDropped) {
    Send(testsupport::TextEvent("\xC3\xA9"));
    // The two UTF-8 bytes hold one character: 3 * 64 from the first plus 41 from the second gives
    // 233.
    EXPECT_EQ(Take("board KeyChar"), (EventLog{"board KeyChar 233"}));

    KInputEvent ascii;
    ascii.type = K_EVENT_CHAR_ASCII;
    app.QueueInputEvent(&ascii);
    app.QueueInputEvent(nullptr);
    KInputEvent none;
    app.QueueInputEvent(&none);
    // The ASCII character record, the null pointer and the record with no type set are all dropped
    // on entry, so ProcessInputEvents has nothing to do and returns false.
    EXPECT_EQ(app.GetInputQueueLength(), 0u);
    EXPECT_FALSE(app.ProcessInputEvents());
    KInputEvent menu;
    menu.type = K_EVENT_CONTEXTMENU;
    app.QueueInputEvent(&menu);
    EXPECT_EQ(app.GetInputQueueLength(), 1u);
    EXPECT_TRUE(app.ProcessInputEvents());
}

TEST_F(AppInput, FocusChangesSuspendAndResumeSound) {
    KInputEvent lost;
    lost.type = K_EVENT_DEACTIVATED;
    app.QueueInputEvent(&lost);
    app.ProcessInputEvents();
    EXPECT_TRUE(KSound::isSuspended());
    KInputEvent gained;
    gained.type = K_EVENT_ACTIVATED;
    app.QueueInputEvent(&gained);
    app.ProcessInputEvents();
    EXPECT_FALSE(KSound::isSuspended());
}

TEST_F(AppInput, DebugKeysActOnlyWhenSwitchedOnAndF11AlsoReachesTheWidgets) {
    for (SDL_Keycode k : {SDLK_F1, SDLK_F2, SDLK_F3})
        Key(true, k);
    EXPECT_EQ(Take("board KeyDown").size(), 3u);
    EXPECT_EQ(app.GetInfoOverlayMode(), 0);

    std::vector<std::string> boxes;
    auto old = kit::SetMessageBoxHandler(
        [&](const std::string& caption, const std::string& text) { boxes.push_back(caption + "|" + text); });
    app.SetDebugKeysEnabled(true);
    Key(true, SDLK_F1);
    EXPECT_EQ(app.GetInfoOverlayMode(), 1);
    Key(true, SDLK_F1);
    Key(true, SDLK_F1);
    // Three presses lead from 0 back to 0, so F1 steps through three modes.
    EXPECT_EQ(app.GetInfoOverlayMode(), 0);
    Key(true, SDLK_F3);
    EXPECT_TRUE(app.IsStatsOverlayOn());
    Key(true, SDLK_F2);
    clock.advance(40);
    app.AppTime();
    // The first F2 starts the measurement and the second ends it and shows the box. The clock
    // moved by 40 in between, hence "40 ms".
    Key(true, SDLK_F2);
    // The old handler goes back before the fatal assertion below. If that came first and failed,
    // the handler would stay installed with a reference to the list of boxes, which is gone once
    // the test returns.
    kit::SetMessageBoxHandler(old);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Perf Results|Total Time: 40 ms\n");
    EXPECT_TRUE(Take("board KeyDown").empty());

    Key(true, SDLK_F11);
    EXPECT_EQ(Take("board KeyDown"), (EventLog{"board KeyDown 20"}));
    EXPECT_TRUE(kit::FileExists(Ember::WideToNarrow(app.GetScreenshotFolder()) + "image0.png"));
}

TEST_F(AppInput, ScreenshotsTakeTheNextNumberAndAreValidPngFiles) {
    std::string folder = Ember::WideToNarrow(app.GetScreenshotFolder());
    Ember::MakeDirectories(folder, 0700);
    ASSERT_TRUE(kit::WriteFileAtomic(folder + "image0.png", "x"));
    ASSERT_TRUE(kit::WriteFileAtomic(folder + "image7.png", "x"));
    ASSERT_TRUE(kit::WriteFileAtomic(folder + "notes.txt", "x"));
    // The new number is the highest one in use plus 1: 7 + 1 = 8, and the gap from 1 to 6 is not
    // filled. This entry is a folder and must not count, or the next file would be image31.png.
    ASSERT_TRUE(kit::MakeDirectory(folder + "image30.png"));
    app.TakeScreenshot();
    std::string bytes;
    ASSERT_TRUE(kit::ReadWholeFile(folder + "image8.png", bytes));
    KPicture picture;
    ASSERT_TRUE(kit::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), picture));
    EXPECT_EQ(picture.width, app.GetWindow()->getWidth());
    EXPECT_EQ(picture.height, app.GetWindow()->getHeight());
}

TEST_F(AppInput, CursorKindsPickTheirSystemShapes) {
    struct Case {
        int kind;
        KSystemCursor shape;
        bool shown;
    };
    const Case cases[] = {
        {0, K_CURSOR_ARROW, true},    {1, K_CURSOR_HAND, true},   {2, K_CURSOR_DRAWN, true},
        {3, K_CURSOR_IBEAM, true},    {4, K_CURSOR_NO, true},     {5, K_CURSOR_SIZEALL, true},
        {6, K_CURSOR_SIZENESW, true}, {7, K_CURSOR_SIZENS, true}, {8, K_CURSOR_SIZENWSE, true},
        {9, K_CURSOR_SIZEWE, true},   {10, K_CURSOR_WAIT, true},  {11, K_CURSOR_WAIT, false},
    };
    for (const auto& c : cases) {
        app.SetCursorKind(c.kind);
        EXPECT_EQ(app.GetCursorKind(), c.kind);
        EXPECT_EQ(kit::GetCursorShape(), c.shape) << c.kind;
        EXPECT_EQ(kit::IsSystemCursorShown(), c.shown) << c.kind;
    }
    app.SetCursorKind(1);
    // A kind outside the table is ignored, so kind 1 and its hand shape stay in force.
    app.SetCursorKind(25);
    EXPECT_EQ(app.GetCursorKind(), 1);
    EXPECT_EQ(kit::GetCursorShape(), K_CURSOR_HAND);
    // With an image for the kind, the system cursor is the arrow outside the window.
    app.SetCursorImage(3, reinterpret_cast<Ember::EmberImage*>(&app));
    app.SetCursorKind(3);
    EXPECT_EQ(kit::GetCursorShape(), K_CURSOR_ARROW);
    // Switching custom cursors off brings back the system shape of the current kind without
    // setting the kind again.
    app.EnableCustomCursors(false);
    EXPECT_EQ(kit::GetCursorShape(), K_CURSOR_IBEAM);
    app.SetCursorImage(3, nullptr);
}

TEST_F(AppFixture, ScreenModeCallsTheKitOnlyForARealChange) {
    SteppedApp app(clock);
    ASSERT_TRUE(app.Init());
    app.SetWindowed(true);
    EXPECT_TRUE(app.IsWindowed());
    // The argument means windowed, so false asks for full screen. The application's own flag and
    // the window's state are both checked, as they have to agree after each change.
    app.SetScreenMode(false);
    EXPECT_FALSE(app.IsWindowed());
    EXPECT_TRUE(app.GetWindow()->isFullScreen());
    app.SwitchScreenMode();
    EXPECT_TRUE(app.IsWindowed());
    EXPECT_FALSE(app.GetWindow()->isFullScreen());
}

TEST_F(AppFixture, SecondApplicationOfTheSameNameDoesNotStart) {
    SteppedApp first(clock);
    ASSERT_TRUE(first.Init());
    {
        // The inner block ends the second application while the first still runs. A refused Init
        // must leave it without a window and still fit to be destroyed.
        SteppedApp second(clock);
        EXPECT_FALSE(second.Init());
        EXPECT_EQ(second.GetWindow(), nullptr);
    }
}

TEST_F(AppFixture, WithoutMediaTheSettingsAndVolumesStillAnswer) {
    Ember::EmberAppBase app;
    int value = 5;
    EXPECT_FALSE(app.GetSettingInt(u"MusicVolume", &value));
    // A failed read leaves the caller's value alone, so a default put there beforehand survives.
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(app.SetSettingInt(u"MusicVolume", 3, false));
    // Unmuting when nothing is muted must not take the count below 0, or the next Mute would be
    // cancelled out.
    app.Unmute(false);
    EXPECT_EQ(app.GetMuteCount(), 0);
    app.Mute(true);
    app.Mute(false);
    EXPECT_TRUE(app.IsMuted());
    // Both calls mute, but just the one passed true counts as automatic. The sound returns once
    // each has been matched by its own Unmute.
    EXPECT_EQ(app.GetAutoMuteCount(), 1);
    app.Unmute(true);
    app.Unmute(false);
    EXPECT_FALSE(app.IsMuted());
    EXPECT_EQ(app.GetAutoMuteCount(), 0);
    EXPECT_EQ(app.GetMusicVolume(), 70);
    EXPECT_EQ(app.GetSfxVolume(), 40);
    EXPECT_FLOAT_EQ(app.GetLoadingProgress(), 0.0f);
}

} // namespace app_input_test
