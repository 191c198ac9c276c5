/*
 * Keeps one process-wide slot for the scene layer's services; both functions only forward to it.
 */
#include "game/SceneServices.h"

#include "game/HookSlot.h"

namespace Ember {

namespace {
HookSlot<SceneServices> gSceneServicesSlot;
} // namespace

SceneServices& GetSceneServices() {
    return gSceneServicesSlot.Get();
}

SceneServices* SetSceneServices(SceneServices* services) {
    return gSceneServicesSlot.Set(services);
}

} // namespace Ember
