#pragma once
// What a particle file says about one emitter: its name, its texture and the numbers that drive
// its particles. Times are seconds, distances pixels, angles degrees (0 = right, 90 = up),
// colours 0-255 per channel in the order red, green, blue, alpha. The defaults are the values a
// file gets for a key it leaves out.
#include <cstdint>
#include <string>

namespace particles {

struct EmitterTemplate {
    std::string name;
    std::string texture; // file name under "particles/textures/"
    int textureWidth = 32;
    int textureHeight = 32;
    bool additive = false;
    float x = 0; // relative to the centre of the screen
    float y = 0;
    double delay = 0;
    double duration = 1;
    double rate = 10; // particles per second
    int burst = 0;
    int maxParticles = 256;
    float lifeMin = 1, lifeMax = 1;
    float speedMin = 0, speedMax = 0;
    float angleMin = 0, angleMax = 360;
    float spawnRadius = 0;
    float gravity = 0; // pixels per second squared, downward
    float drag = 0;    // fraction of speed lost per second, exponentially
    float sizeStart = 16, sizeEnd = 16;
    float spinMin = 0, spinMax = 0; // degrees per second
    float startColor[4] = {255, 255, 255, 255};
    float endColor[4] = {255, 255, 255, 0};
    double prewarm = 0;
    uint32_t seed = 1;
    int positionMode = 0;
    int directionMode = 0;
};

} // namespace particles
