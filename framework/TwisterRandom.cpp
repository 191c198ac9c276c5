/*
 * Hands out a block of 624 state words one by one, tempering each on the way. Seeding fills the
 * block but marks it as used up, so the first draw afterwards regenerates it. NextInt and
 * NextFloat scale draws from that same sequence.
 */
#include "framework/TwisterRandom.h"

namespace Ember {

TwisterRandom gRandom(4357);

void TwisterRandom::Seed(uint32_t seed) {
    if (seed == 0) seed = 4357;
    mState[0] = seed;
    for (int i = 1; i < N; ++i)
        mState[i] = 1812433253u * (mState[i - 1] ^ (mState[i - 1] >> 30)) + static_cast<uint32_t>(i);
    mIndex = N;
}

uint32_t TwisterRandom::Next() {
    constexpr int M = 397;
    constexpr uint32_t kMatrix = 0x9908B0DFu, kUpper = 0x80000000u, kLower = 0x7FFFFFFFu;
    if (mIndex >= N) {
        for (int i = 0; i < N; ++i) {
            uint32_t y = (mState[i] & kUpper) | (mState[(i + 1) % N] & kLower);
            // Renewing in place works because from i = 227 on, (i + 397) % 624 wraps round to
            // words this pass has already renewed.
            mState[i] = mState[(i + M) % N] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
        }
        mIndex = 0;
    }
    uint32_t y = mState[mIndex++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y & 0x7FFFFFFFu;
}

int32_t TwisterRandom::NextInt(int32_t n) {
    // Returns before Next(), so an empty range uses up no draw.
    if (n <= 0) return 0;
    return static_cast<int32_t>(Next() % static_cast<uint32_t>(n));
}

float TwisterRandom::NextFloat(float x) {
    // Computed in double; the largest draw, 2147483647, gives exactly x.
    return static_cast<float>(static_cast<double>(x) * Next() / 2147483647.0);
}

int32_t RandomInt(int32_t n) { return gRandom.NextInt(n); }
float RandomFloat(float x) { return gRandom.NextFloat(x); }

} // namespace Ember
