#pragma once
// What the game application needs of the scene layer's engines: copies of the particle
// emitters loaded at start-up, the animation cache, and their release at exit. The scene layer
// installs its implementation with SetSceneServices; until then there are no emitters and nothing
// to release.
#include <string>

class MP_Emitter;

namespace Ember {

class SceneServices {
public:
    virtual ~SceneServices() = default;

    // A new copy of the loaded emitter of exactly that name; null when none was loaded.
    virtual MP_Emitter* DuplicateEmitter(const std::string& name) { return nullptr; }
    // The particle library's name of the emitter.
    virtual std::string GetEmitterName(MP_Emitter* emitter) { return {}; }
    virtual void StopEmitter(MP_Emitter* emitter) {}
    // Loads an animation file into the animation cache (writing its cached form when needed).
    virtual void PreloadAnimation(const std::string& path) {}
    // At exit: the animation cache and the particle manager are emptied.
    virtual void ReleaseSceneResources() {}
};

SceneServices& GetSceneServices();
// Installs the services (null for none); returns the ones they replace.
SceneServices* SetSceneServices(SceneServices* services);

} // namespace Ember
