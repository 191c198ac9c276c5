#pragma once
// A virtual X server (Xvfb) of a given size with no window manager, and a connection to it that
// reads the screen back and moves, clicks and types through the XTest extension, as a person at
// that screen would.
#include "kit/KPicture.h"
#include "tests/app/ProgramRun.h"

#include <memory>
#include <string>

struct _XDisplay;

namespace apptest {

class VirtualScreen {
public:
    VirtualScreen(int width, int height);
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    // False, with the reason in Problem(), when the server could not be started or reached.
    bool Ready() const { return mDisplay != nullptr; }
    const std::string& Problem() const { return mProblem; }
    // ":<n>", for the DISPLAY of the programs that run on it.
    const std::string& Name() const { return mName; }

    bool Grab(KPicture& out);
    void MoveTo(int x, int y);
    void Click(int x, int y);
    // Presses and releases the key of an X key symbol name ("a", "Return").
    void Key(const char* symbol);

private:
    int mWidth;
    int mHeight;
    std::unique_ptr<ProgramRun> mServer;
    _XDisplay* mDisplay = nullptr;
    std::string mName;
    std::string mProblem;
};

} // namespace apptest
