/*
 * Starts an X server as a child process, learns its display number through a pipe, then reads the
 * screen and fakes input over one Xlib connection. Every failure in the constructor leaves
 * mDisplay null and a reason in mProblem, so callers check Ready() before they send input. Each
 * input method ends with XSync, which returns once the server has handled the requests; the
 * program under test may still have to read the events.
 */
#include "tests/app/VirtualScreen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace apptest {

VirtualScreen::VirtualScreen(int width, int height) : mWidth(width), mHeight(height) {
    // The server writes its display number to file 3 once it takes connections.
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) {
        mProblem = "no pipe";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The parent closes its own write end right after the start: while that stayed open, the read
    // below could never see end of file from a server that died early.
    mServer = std::make_unique<ProgramRun>(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0",
                                                                    screen, "-nolisten", "tcp", "-noreset"},
                                           ProgramEnvironment({}), ready[1]);
    ::close(ready[1]);
    if (!mServer->Started()) {
        ::close(ready[0]);
        mProblem = "Xvfb could not be started (is the xvfb package installed?)";
        return;
    }
    std::string number;
    Deadline deadline{std::chrono::seconds(30)};
    // The number may arrive in pieces, so reading goes on until its newline: a lone "1" could be
    // the start of "12\n". A poll that times out or fails is tried again until the deadline.
    while (!deadline.Passed() && number.find('\n') == std::string::npos) {
        pollfd p{ready[0], POLLIN, 0};
        if (::poll(&p, 1, deadline.Left(500)) <= 0) continue;
        char buffer[32];
        ssize_t n = ::read(ready[0], buffer, sizeof buffer);
        if (n <= 0) break;
        number.append(buffer, static_cast<size_t>(n));
    }
    ::close(ready[0]);
    if (number.find('\n') == std::string::npos) {
        mServer->ReadFor(100, deadline);
        mProblem = "Xvfb did not start: " + mServer->Output();
        return;
    }
    mName = ":" + number.substr(0, number.find('\n'));
    mDisplay = XOpenDisplay(mName.c_str());
    int event, error, major, minor;
    if (!mDisplay) {
        mProblem = "no connection to Xvfb at " + mName;
    } else if (!XTestQueryExtension(mDisplay, &event, &error, &major, &minor)) {
        mProblem = "Xvfb offers no XTest";
        XCloseDisplay(mDisplay);
        // Ready() tests only this pointer, so a server without XTest has to leave it null.
        mDisplay = nullptr;
    }
}

VirtualScreen::~VirtualScreen() {
    // The connection goes before its server, because Xlib by default ends the whole process when
    // it finds a connection broken.
    if (mDisplay) XCloseDisplay(mDisplay);
    // Asked to end, the server removes its lock file and socket.
    if (mServer && mServer->Started()) {
        mServer->Signal(SIGTERM);
        mServer->WaitForExit(Deadline{std::chrono::seconds(10)});
    }
}

bool VirtualScreen::Grab(KPicture& out) {
    if (!mDisplay) return false;
    // A failed grab returns before out is touched.
    XImage* image = XGetImage(mDisplay, DefaultRootWindow(mDisplay), 0, 0, static_cast<unsigned>(mWidth),
                              static_cast<unsigned>(mHeight), AllPlanes, ZPixmap);
    if (!image) return false;
    out.width = mWidth;
    out.height = mHeight;
    // Rows lie one after another without padding: on a screen 800 wide, x 2, y 1 is element 802.
    // The alpha byte is forced to opaque, since a screen of depth 24 carries none.
    out.pixels.resize(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight));
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            out.pixels[static_cast<size_t>(y) * mWidth + x] =
                0xFF000000u | static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFFu);
    XDestroyImage(image);
    return true;
}

void VirtualScreen::MoveTo(int x, int y) {
    XTestFakeMotionEvent(mDisplay, 0, x, y, CurrentTime);
    XSync(mDisplay, False);
}

void VirtualScreen::Click(int x, int y) {
    // A faked button event carries no position and acts wherever the pointer is, so the move comes
    // first.
    MoveTo(x, y);
    XTestFakeButtonEvent(mDisplay, 1, True, CurrentTime);
    XTestFakeButtonEvent(mDisplay, 1, False, CurrentTime);
    XSync(mDisplay, False);
}

void VirtualScreen::Key(const char* symbol) {
    // XTest takes key codes, not symbols. No modifier is pressed, so "A" arrives as the plain key
    // "a".
    KeyCode code = XKeysymToKeycode(mDisplay, XStringToKeysym(symbol));
    XTestFakeKeyEvent(mDisplay, code, True, CurrentTime);
    XTestFakeKeyEvent(mDisplay, code, False, CurrentTime);
    XSync(mDisplay, False);
}

} // namespace apptest
