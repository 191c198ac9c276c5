#pragma once
// One texture atlas of the particle bridge, numbered as the particle library numbers it: the
// library lays textures out in it, and particles of its emitters are drawn from it. The drawing
// hooks let an atlas gather particle triangles and hand them to the drawing context in batches.
#include "particles/Particles.h"
#include "scene/particles/MP_String.h"

class MP_Emitter;

class MP_Atlas {
public:
    MP_Atlas(int width, int height, const char* file);
    virtual ~MP_Atlas() = default;
    MP_Atlas(const MP_Atlas&) = delete;
    MP_Atlas& operator=(const MP_Atlas&) = delete;

    virtual void DestroyTexture() = 0;
    virtual void LoadTexture(const ParticlesAtlasChange& change) = 0;
    virtual void CleanRectangle(const ParticlesAtlasChange& change) {}
    virtual void BeginEmitter(MP_Emitter* emitter) {}
    virtual void EndEmitter(MP_Emitter* emitter) {}
    virtual void FlushBatch() {}
    virtual void BeginList() {}
    virtual void EndList() {}
    virtual void DrawParticle(const ParticlesQuad& quad, float alpha) = 0;
    virtual void SetIntense(bool intense) = 0;

    MP_String GetFileName() const { return fileName; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

protected:
    int width;
    int height;
    MP_String fileName;
};
