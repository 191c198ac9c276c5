#include "scene/board/SceneDialogs.h"

#include "game/HookSlot.h"

namespace Ember {

namespace {
HookSlot<SceneDialogs> gSlot;
} // namespace

SceneDialogs& GetSceneDialogs() {
    return gSlot.Get();
}

SceneDialogs* SetSceneDialogs(SceneDialogs* dialogs) {
    return gSlot.Set(dialogs);
}

} // namespace Ember
