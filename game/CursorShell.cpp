/*
 * Answers the image cursor's questions from the application object, with fixed defaults while
 * there is none. GetCursorShell and SetCursorShell share one slot, so a shell installed there
 * takes over for later callers.
 */
#include "game/CursorShell.h"

#include "framework/EmberAppBase.h"
#include "game/GameGlobals.h"
#include "game/HookSlot.h"
#include "game/WorldHost.h"
#include "media/EmberImage.h"

namespace Ember {

namespace {
HookSlot<CursorShell> gCursorShellSlot;
} // namespace

int CursorShell::GetCursorKind() {
    return gEmberAppBase != nullptr ? gEmberAppBase->GetCursorKind() : 0;
}

bool CursorShell::IsCustomCursorOn() {
    return gEmberAppBase != nullptr ? gEmberAppBase->IsCustomCursorOn() : true;
}

GraphicsImage* CursorShell::GetCursorImage(int kind) {
    return gEmberAppBase != nullptr ? gEmberAppBase->GetCursorImage(kind) : nullptr;
}

bool CursorShell::GetBoardMouse(int& x, int& y) {
    // Without a board x and y stay untouched, so the caller must test the result before using
    // them.
    if (GetWorldHost().GetCurrentBoard() == nullptr) return false;
    x = gLastMouseX;
    y = gLastMouseY;
    return true;
}

CursorShell& GetCursorShell() {
    return gCursorShellSlot.Get();
}

CursorShell* SetCursorShell(CursorShell* shell) {
    return gCursorShellSlot.Set(shell);
}

} // namespace Ember
