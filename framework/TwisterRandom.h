#pragma once
// The program's random generator: MT19937 with its published initialisation, regeneration and
// tempering; each draw has its top bit cleared (0..2147483647).
#include <array>
#include <cstdint>

namespace Ember {

class TwisterRandom {
public:
    explicit TwisterRandom(uint32_t seed = 4357) { Seed(seed); }

    // A seed of 0 counts as 4357.
    void Seed(uint32_t seed);
    uint32_t Next();
    // Next() modulo n; 0 when n <= 0.
    int32_t NextInt(int32_t n);
    // 0 .. x inclusive.
    float NextFloat(float x);

private:
    static constexpr int N = 624;
    std::array<uint32_t, N> mState{};
    int mIndex = N;
};

// The process-wide generator, seeded 4357; nothing reseeds it.
extern TwisterRandom gRandom;
int32_t RandomInt(int32_t n);
float RandomFloat(float x);

} // namespace Ember
