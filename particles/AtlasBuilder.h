#pragma once
// The library's textures and atlases: every texture that a loaded emitter uses is known here once
// (by file name and size); building places the textures not yet placed and queues the changes
// that tell the caller to open atlases and load textures into them. A texture larger than an
// atlas is scaled down step by step until it fits. A texture is placed, and delivered, once.
#include "particles/AtlasPacker.h"
#include "particles/ParticleEmitter.h"
#include "particles/Particles.h"

#include <deque>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace particles {

class AtlasBuilder {
public:
    // The texture's index; the same file and size give the same index.
    int AddTexture(const std::string& file, int width, int height);

    void SetCleverMode(bool on) { mClever = on; }
    void SetStartingScale(float scale);

    // Places the given textures that are not placed yet; returns the smallest scale one got
    // (the starting scale when none needed placing).
    float Build(int atlasWidth, int atlasHeight, const std::vector<int>& textures, int padding,
                float scaleStep);
    bool NextChange(ParticlesAtlasChange& change);

    // False while the texture has no place in an atlas.
    bool Placement(int texture, int& atlas, AtlasUv& uv) const;

    // Forgets textures, atlases and queued changes; the settings stay.
    void Clear();

private:
    struct Texture {
        std::string file;
        int width;
        int height;
        int atlas = -1;
        int x = 0, y = 0, placedWidth = 0, placedHeight = 0;
    };

    std::deque<Texture> mTextures; // a deque keeps the file names in place for the changes handed out
    std::map<std::tuple<std::string, int, int>, int> mIndex;
    AtlasPacker mPacker;
    std::deque<ParticlesAtlasChange> mChanges;
    bool mClever = false;
    float mStartingScale = 1.0f;
};

} // namespace particles
