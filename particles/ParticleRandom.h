#pragma once
// The emitters' random numbers: a small generator of our own (PCG-XSH-RR), so that a seed gives
// the same particles on every compiler and standard library.
#include <cstdint>

namespace particles {

class ParticleRandom {
public:
    explicit ParticleRandom(uint32_t seed = 1) { Seed(seed); }

    void Seed(uint32_t seed) {
        mState = 0;
        Next();
        mState += 0x853c49e6748fea9bULL + seed;
        Next();
    }

    uint32_t Next() {
        uint64_t old = mState;
        mState = old * 6364136223846793005ULL + 1442695040888963407ULL;
        auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<uint32_t>(old >> 59u);
        return (shifted >> rot) | (shifted << ((32u - rot) & 31u));
    }

    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    float Between(float a, float b) { return a + (b - a) * Unit(); }

private:
    uint64_t mState = 0;
};

} // namespace particles
