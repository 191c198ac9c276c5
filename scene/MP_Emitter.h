#pragma once
// One particle emitter of the particle bridge: a working copy of a loaded effect that boards,
// scene objects and zones take from the game application's pool, place, start and draw. The
// board keeps the emitters it started and hands them back to the pool.

class MP_Emitter {
public:
    MP_Emitter() = default;
    virtual ~MP_Emitter();
    MP_Emitter(const MP_Emitter&) = delete;
    MP_Emitter& operator=(const MP_Emitter&) = delete;

    // 0 stopped, 1 running, 2 interrupting; read by the holders to tell whether it still runs.
    int state = 1;
    // The depth carried with the position.
    float z = 0.0f;
};
