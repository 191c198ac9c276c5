/*
 * Lends particle emitters by name and keeps them for reuse. Each pointer moves between two lists:
 * Acquire takes it to the active one, Release and ReleaseAll bring it back.
 */
#include "game/EmitterPool.h"

#include "game/SceneServices.h"

#include <algorithm>

namespace Ember {

MP_Emitter* CEmitterPool::Acquire(const std::string& name) {
    SceneServices& services = GetSceneServices();
    MP_Emitter* emitter = nullptr;
    for (auto it = mReleased.begin(); it != mReleased.end(); ++it) {
        if (services.GetEmitterName(*it) == name) {
            emitter = *it;
            mReleased.erase(it);
            break;
        }
    }
    // Only when no released copy fits is a new one made; it joins the pool through the active
    // list.
    if (emitter == nullptr) emitter = services.DuplicateEmitter(name);
    if (emitter == nullptr) return nullptr;
    mActive.push_back(emitter);
    return emitter;
}

void CEmitterPool::Release(MP_Emitter* emitter) {
    if (emitter == nullptr) return;
    auto active = std::find(mActive.begin(), mActive.end(), emitter);
    if (active != mActive.end()) mActive.erase(active);
    // A second release of the same emitter must not list it twice, or two later requests could be
    // given the same copy.
    if (std::find(mReleased.begin(), mReleased.end(), emitter) == mReleased.end())
        mReleased.push_back(emitter);
}

void CEmitterPool::ReleaseAll() {
    SceneServices& services = GetSceneServices();
    for (MP_Emitter* emitter : mActive) {
        services.StopEmitter(emitter);
        mReleased.push_back(emitter);
    }
    mActive.clear();
}

// Only the pointers are dropped; no emitter is stopped or deleted here.
void CEmitterPool::Clear() {
    mActive.clear();
    mReleased.clear();
}

} // namespace Ember
