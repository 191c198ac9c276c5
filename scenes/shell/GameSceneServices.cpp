/*
 * Backs the game's scene hooks with the particle manager and the animation cache, and registers
 * them together with the boards, the cursor shell and the dialogs in one call. The emitter methods
 * accept a missing emitter: they return null or an empty name, or do nothing.
 */
#include "scenes/shell/GameSceneServices.h"

#include "scene/animation/AnimationCache.h"
#include "scenes/shell/BoardCursorShell.h"
#include "scenes/shell/GameShellDialogs.h"
#include "scene/particles/MP_Emitter.h"
#include "scene/particles/MP_Manager.h"
#include "scene/animation/MeshAnimation.h"
#include "scenes/shell/PlainBoard.h"
#include "scenes/shell/ShellBoards.h"

namespace Ember {

// The manager duplicates by id and hands back the copy's id, which is then turned into a pointer.
// The loaded emitter itself is never given out.
MP_Emitter* GameSceneServices::DuplicateEmitter(const std::string& name) {
    MP_Manager* manager = MP_Manager::Current();
    if (manager == nullptr) return nullptr;
    MP_Emitter* loaded = manager->FindEmitterByName(name.c_str());
    if (loaded == nullptr) return nullptr;
    return manager->GetEmitter(manager->DuplicateEmitter(loaded->GetId()));
}

std::string GameSceneServices::GetEmitterName(MP_Emitter* emitter) {
    const char* name = emitter != nullptr ? emitter->GetName() : nullptr;
    return name != nullptr ? std::string(name) : std::string();
}

void GameSceneServices::StopEmitter(MP_Emitter* emitter) {
    if (emitter != nullptr) emitter->SetState(0);
}

// The local object is thrown away at once; what counts is the cache entry that building it leaves
// behind.
void GameSceneServices::PreloadAnimation(const std::string& path) {
    CMeshAnimation animation(path);
}

void GameSceneServices::ReleaseSceneResources() {
    CAnimationCache::DestroyInstance();
    MP_Manager::Instance().Destroy();
}

void InstallGameSceneServices() {
    static GameSceneServices services;
    SetSceneServices(&services);
    RegisterPlainBoardStandIn();
    RegisterShellBoards();
    InstallBoardCursorShell();
    InstallGameShellDialogs();
}

} // namespace Ember
