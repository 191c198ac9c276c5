#pragma once
// A particle atlas held as one of the game's images: textures are scaled into it as the particle
// library places them, and its particles go to the current drawing context as textured triangles,
// gathered in one batch shared by every atlas.
#include "scene/particles/MP_Atlas.h"

#include <memory>
#include <string>

namespace Ember {
class EmberImage;
}

class MP_Atlas_WRAP : public MP_Atlas {
public:
    // Without a file the atlas starts transparent; with one it is that texture of the textures folder.
    MP_Atlas_WRAP(int width, int height, const char* file);
    ~MP_Atlas_WRAP() override;

    void DestroyTexture() override;
    void LoadTexture(const ParticlesAtlasChange& change) override;
    void CleanRectangle(const ParticlesAtlasChange& change) override;
    void FlushBatch() override;
    void DrawParticle(const ParticlesQuad& quad, float alpha) override;
    void SetIntense(bool intense) override;

    Ember::EmberImage* GetImage() const { return image.get(); }

    // Triangles the shared batch holds at most before it is drawn.
    static constexpr int kBatchTriangles = 500;

private:
    // The pixels of x0..x1 × y0..y1 were written.
    void PixelsChanged(int x0, int y0, int x1, int y1);

    std::unique_ptr<Ember::EmberImage> image;
};
