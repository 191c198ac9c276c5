#pragma once
// The mouse cursor: the system's own shapes, a drawn cursor of the program's making, and
// whether the system cursor is shown. Without a video device nothing is shown, but the kit still
// remembers what was asked, so the program behaves the same.
#include <string>
#include <vector>

struct SDL_Cursor;

enum KSystemCursor : int {
    K_CURSOR_ARROW,
    K_CURSOR_HAND,
    K_CURSOR_IBEAM,
    K_CURSOR_NO,
    K_CURSOR_SIZEALL,
    K_CURSOR_SIZENESW,
    K_CURSOR_SIZENS,
    K_CURSOR_SIZENWSE,
    K_CURSOR_SIZEWE,
    K_CURSOR_WAIT,
    K_CURSOR_DRAWN, // a KCursor
};

// A monochrome cursor drawn from rows of text: 'X' black, '.' white, anything else transparent.
// The width is rounded up to a multiple of 8.
class KCursor {
public:
    KCursor() = default;
    ~KCursor();
    KCursor(const KCursor&) = delete;
    KCursor& operator=(const KCursor&) = delete;

    bool create(const std::vector<std::string>& rows, int hotX, int hotY);
    // Makes it the shown cursor.
    void apply();
    bool isMade() const { return mMade; }

private:
    SDL_Cursor* mCursor = nullptr;
    bool mMade = false;
};

namespace kit {

// Sets one of the system's shapes and shows the cursor.
void SetSystemCursor(KSystemCursor shape);
void ShowSystemCursor(bool show);
// What was last asked, for the program's own checks and tests.
KSystemCursor GetCursorShape();
bool IsSystemCursorShown();

} // namespace kit
