#pragma once
// One particle emitter of the particle bridge: a template loaded from a particle file or a
// working copy of one that boards, scene objects and zones take from the game application's
// pool, place, start, interrupt, stop and draw. The manager owns every emitter.
#include "scene/particles/MP_String.h"

class MP_Copy;
class MP_Manager;

// A position of the logical screen in pixels and a depth that only the game reads.
struct MP_POSITION {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

class MP_Emitter {
public:
    MP_Emitter() = default;
    MP_Emitter(int id, MP_Manager* manager);
    virtual ~MP_Emitter();
    MP_Emitter(const MP_Emitter&) = delete;
    MP_Emitter& operator=(const MP_Emitter&) = delete;

    const char* GetName() const;
    void GetPosition(MP_POSITION& position) const;
    void SetPosition(const MP_POSITION& position);
    // The calls below are virtual so that tests can stand in for the particle library.
    // Without restart the live particles move along with the emitter.
    virtual void Move(const MP_POSITION& position, bool restart);
    virtual void SetLoopMode(int mode);
    int GetState() const { return state; }
    virtual void SetState(int newState);
    virtual void Restart();
    void Update(double elapsedMs);
    void CopyFrom(MP_Emitter* source);
    // Draws the particles into the current device's drawing context at the given opacity (0 to
    // 1); the number drawn.
    virtual int Render(float alpha);

    int GetId() const { return id; }
    MP_Copy* GetCopy() const { return copy; }
    bool IsRestartPending() const { return restartPending; }
    bool IsAtlasPrepared() const { return atlasPrepared; }
    void SetAtlasPrepared(bool prepared) { atlasPrepared = prepared; }
    const MP_String& GetFileName() const { return fileName; }
    void SetFileName(const char* name) { fileName.Assign(name); }

    // 0 stopped, 1 running, 2 interrupting; read by the holders to tell whether it still runs.
    int state = 1;
    // The depth carried with the position.
    float z = 0.0f;

private:
    void BackToFirstIntervalIfDue();

    MP_Manager* manager = nullptr;
    int id = 0;
    bool restartPending = true;
    MP_Copy* copy = nullptr;
    bool atlasPrepared = false;
    MP_String fileName;
};
