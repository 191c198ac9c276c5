#pragma once
// What the image cursor asks of the game shell: the cursor kind to show, whether image cursors
// are on, the image of each kind, where the current board sees the mouse, and whether a cut
// scene or an idle main menu wants the cursor. The game application installs itself with
// SetCursorShell; until then a shell answers with the application object's cursor kind, image
// cursor switch and cursor images (the arrow, on, none without an application) and no board.
#include "framework/GraphicsImage.h"

namespace Ember {

class CursorShell {
public:
    virtual ~CursorShell() = default;

    virtual int GetCursorKind();
    virtual bool IsCustomCursorOn();
    // Null when the kind has no image.
    virtual GraphicsImage* GetCursorImage(int kind);
    // The mouse as the current board last copied it (gLastMouseX, gLastMouseY); false while no
    // board is shown, and the widget manager's last mouse position serves.
    virtual bool GetBoardMouse(int& x, int& y);
    virtual bool IsCutSceneCursorWanted() { return true; }
    virtual bool IsMainMenuUserActive() { return true; }
};

CursorShell& GetCursorShell();
// Installs a shell (null for none); returns the one it replaces.
CursorShell* SetCursorShell(CursorShell* shell);

} // namespace Ember
