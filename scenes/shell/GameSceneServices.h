#pragma once
// The scene layer's side of the game application: copies of the particle emitters that the
// particle manager loaded, animation preloading through the animation cache, their release at
// exit, and the board kinds that this layer builds (the plain stand-in board for every kind that
// has no board class yet). The program installs it once before the application starts.
#include "game/SceneServices.h"

namespace Ember {

class GameSceneServices : public SceneServices {
public:
    MP_Emitter* DuplicateEmitter(const std::string& name) override;
    std::string GetEmitterName(MP_Emitter* emitter) override;
    void StopEmitter(MP_Emitter* emitter) override;
    void PreloadAnimation(const std::string& path) override;
    void ReleaseSceneResources() override;
};

// Installs the services, the stand-in board and the shell's dialogs.
void InstallGameSceneServices();

} // namespace Ember
