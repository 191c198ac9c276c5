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

    // The calls scene objects make; the particle bridge gives them their effect, and until it
    // does an emitter only keeps its state.
    virtual int GetState() const { return state; }
    virtual void SetState(int newState) { state = newState; }
    virtual void Restart() {}
    // 0 play once, 1 loop, 2 stop at the end of the running pass.
    virtual void SetLoopMode(int mode) {}
    // Places the emitter; with restart it starts over there.
    virtual void Move(float x, float y, float depth, bool restart) { z = depth; }
    // Draws the particles, their alpha multiplied by `alpha` (0..1).
    virtual void Render(float alpha) {}

    // 0 stopped, 1 running, 2 interrupting; read by the holders to tell whether it still runs.
    int state = 1;
    // The depth carried with the position.
    float z = 0.0f;
};
