#pragma once
// The game application's pool of particle emitters: copies of the emitters loaded at start-up,
// handed to boards by name and taken back when a board lets go of them or the level changes. A
// released copy is reused by the next request for the same name, so play never creates and
// destroys library emitters; the copies live until the particle library shuts down.
#include <string>
#include <vector>

class MP_Emitter;

namespace Ember {

class CEmitterPool {
public:
    // A released copy of that name (exact comparison), else a new copy; null when no emitter of
    // that name was loaded. Its state and position are the caller's business.
    MP_Emitter* Acquire(const std::string& name);
    // Back to the released copies; it is not stopped here.
    void Release(MP_Emitter* emitter);
    // Every active copy is stopped and released, in order.
    void ReleaseAll();
    // Forgets every copy (the particle library is going away).
    void Clear();

    const std::vector<MP_Emitter*>& GetActive() const { return mActive; }
    const std::vector<MP_Emitter*>& GetReleased() const { return mReleased; }

private:
    std::vector<MP_Emitter*> mReleased;
    std::vector<MP_Emitter*> mActive;
};

} // namespace Ember
