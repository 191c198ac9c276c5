#include "game/SceneServices.h"

#include "game/HookSlot.h"

namespace Ember {

namespace {
HookSlot<SceneServices> gSlot;
} // namespace

SceneServices& GetSceneServices() {
    return gSlot.Get();
}

SceneServices* SetSceneServices(SceneServices* services) {
    return gSlot.Set(services);
}

} // namespace Ember
