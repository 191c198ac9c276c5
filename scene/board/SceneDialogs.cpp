/*
 * Keeps the installed dialog maker in one slot, which the getter reads and the setter replaces.
 */
#include "scene/board/SceneDialogs.h"

#include "game/HookSlot.h"

namespace Ember {

namespace {
HookSlot<SceneDialogs> gSceneDialogsSlot;
} // namespace

SceneDialogs& GetSceneDialogs() {
    return gSceneDialogsSlot.Get();
}

SceneDialogs* SetSceneDialogs(SceneDialogs* dialogs) {
    return gSceneDialogsSlot.Set(dialogs);
}

} // namespace Ember
