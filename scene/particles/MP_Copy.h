#pragma once
// The start of an emitter's first interval, kept under a name so that the emitter (and every
// duplicate of the same effect) can be put back to it. Shared by reference count.
#include "scene/particles/MP_String.h"

class MP_Emitter;

class MP_Copy {
public:
    explicit MP_Copy(MP_Emitter* emitter);
    virtual ~MP_Copy();
    MP_Copy(const MP_Copy&) = delete;
    MP_Copy& operator=(const MP_Copy&) = delete;

    void SaveEmitterState(MP_Emitter* emitter);
    void RestoreEmitter(MP_Emitter* emitter);
    void Release();
    void DeleteFile();

    int GetKey() const { return key; }
    int GetReferenceCount() const { return referenceCount; }
    const MP_String& GetFileName() const { return fileName; }

private:
    int referenceCount = 0;
    MP_String fileName;
    int key = 0;
};
