/*
 * Drives one emitter of the particle library through its id and keeps the bridge's own state,
 * depth and restart flag beside it. A new emitter has a restart pending, which the first running
 * Update carries out. An emitter in its first interval is put back through an MP_Copy, others
 * through the library's restart. Render walks the library's particle lists and passes their quads
 * to an atlas of the manager.
 */
#include "scene/particles/MP_Emitter.h"

#include "particles/Particles.h"
#include "scene/particles/MP_Atlas.h"
#include "scene/particles/MP_Copy.h"
#include "scene/particles/MP_Manager.h"
#include "scene/board/SceneGlobals.h"

MP_Emitter::MP_Emitter(int id, MP_Manager* manager) : manager(manager), id(id) {}

MP_Emitter::~MP_Emitter() {
    if (copy) copy->Release();
    Particles_UnloadEmitter(id);
}

const char* MP_Emitter::GetName() const {
    return Particles_GetEmitterName(id);
}

void MP_Emitter::GetPosition(MP_POSITION& position) const {
    ParticlesPoint p{0.0f, 0.0f};
    Particles_GetEmitterPosition(id, &p);
    position.x = p.x;
    position.y = p.y;
    position.z = z;
}

void MP_Emitter::SetPosition(const MP_POSITION& position) {
    z = position.z;
    const ParticlesPoint p{position.x, position.y};
    Particles_SetEmitterPosition(id, &p);
}

void MP_Emitter::Move(const MP_POSITION& position, bool restart) {
    if (restart) {
        // Restart puts back a saved start, so the new position is set after it.
        Restart();
        SetPosition(position);
        return;
    }
    // Mode 0 is switched to 1 just for this change, so that the live particles move along.
    if (Particles_GetEmitterPositionMode(id) == 0) {
        Particles_SetEmitterPositionMode(id, 1);
        SetPosition(position);
        Particles_SetEmitterPositionMode(id, 0);
    } else {
        SetPosition(position);
    }
}

void MP_Emitter::SetLoopMode(int mode) {
    Particles_SetLoopMode(id, mode);
}

void MP_Emitter::BackToFirstIntervalIfDue() {
    // With a restart pending nothing is put back here, since the next running Update does it.
    if (!restartPending && copy && (state == 0 || !Particles_InInterval(id))) copy->RestoreEmitter(this);
}

void MP_Emitter::SetState(int newState) {
    if (newState == state) return;
    switch (newState) {
    case 0:
        if (state != 2) Particles_Stop(id);
        break;
    case 1:
        if (Particles_IsInterrupt(id)) Particles_SetInterrupt(id, false);
        BackToFirstIntervalIfDue();
        break;
    case 2:
        BackToFirstIntervalIfDue();
        Particles_SetInterrupt(id, true);
        break;
    default:
        break;
    }
    // Assigned last because BackToFirstIntervalIfDue must still see the old state: going from 0 to
    // 1 restores the start only while state is 0.
    state = newState;
}

void MP_Emitter::Restart() {
    if (Particles_IsInterval1(id)) {
        if (!copy && manager) {
            copy = manager->FindCopy(Particles_GetEmitterID(id));
            if (!copy) copy = manager->CreateCopy(this);
        }
        if (copy) copy->RestoreEmitter(this);
    } else {
        Particles_Restart(id);
    }
    restartPending = false;
}

void MP_Emitter::Update(double elapsedMs) {
    if (state != 1 && state != 2) return;
    if (restartPending) Restart();
    // The caller's step counts only in interpolation mode; otherwise the library names its own
    // step.
    const double time = Particles_IsInterpolationMode(id) ? elapsedMs : Particles_GetUpdateTime(id);
    if (!Particles_Update(id, time)) SetState(0);
}

void MP_Emitter::CopyFrom(MP_Emitter* source) {
    if (copy) {
        copy->Release();
        copy = nullptr;
    }
    state = source->state;
    atlasPrepared = source->atlasPrepared;
    z = source->z;
    if (source->copy) {
        copy = source->copy;
        // The copy already holds a reference, so this at most adds one and never uses the id,
        // which is set further down.
        copy->SaveEmitterState(this);
    }
    fileName.Assign(source->fileName);
    if (!manager) manager = source->manager;
    id = Particles_DuplicateEmitter(source->id);
}

int MP_Emitter::Render(float alpha) {
    if (state == 0 || !Particles_InInterval(id)) return 0;
    ParticlesRenderedList list{};
    Particles_CreateFirstRenderedParticlesList(id, &list);
    if (list.count == 0) return 0;
    MP_Atlas* atlas = manager ? manager->GetAtlas(list.atlas) : nullptr;
    if (!atlas) return 0;
    atlas->BeginEmitter(this);
    int total = 0;
    ParticlesQuad quad{};
    // An empty list ends the walk: lists of 30 and 12 particles followed by an empty one return
    // 42.
    while (list.count > 0) {
        atlas->BeginList();
        atlas->SetIntense(list.intense);
        for (int i = 0; i < list.count && Particles_GetNextParticleVertexes(&quad); ++i)
            atlas->DrawParticle(quad, alpha);
        atlas->EndList();
        Ember::gParticlesDrawnCount += list.count;
        total += list.count;
        Particles_CreateNextRenderedParticlesList(&list);
    }
    atlas->FlushBatch();
    atlas->EndEmitter(this);
    return total;
}
