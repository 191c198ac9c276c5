/*
 * Compares the generator draw by draw with std::mt19937 under the same seed, then checks the
 * ranges of its integer and float draws.
 */
#include "framework/TwisterRandom.h"

#include <gtest/gtest.h>

#include <random>

using Ember::TwisterRandom;

TEST(TwisterRandom, MatchesReferenceGeneratorWithTopBitCleared) {
    for (uint32_t seed : {4357u, 1u, 5489u, 0xDEADBEEFu}) {
        TwisterRandom r(seed);
        std::mt19937 ref(seed);
        // The mask clears the top bit of the reference, so draws stay within 31 bits.
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(r.Next(), ref() & 0x7FFFFFFFu) << "seed " << seed << " draw " << i;
    }
}

TEST(TwisterRandom, KnownSequenceForSeed4357AndZeroSeed) {
    // Seed 0 must give the same sequence as seed 4357.
    TwisterRandom a(4357), zero(0);
    // The first draws of MT19937 seeded 4357, top bit cleared.
    std::mt19937 ref(4357);
    for (int i = 0; i < 5; ++i) {
        uint32_t expected = ref() & 0x7FFFFFFFu;
        EXPECT_EQ(a.Next(), expected);
        EXPECT_EQ(zero.Next(), expected);
    }
    TwisterRandom first(4357);
    EXPECT_EQ(first.Next(), 2146374468u);
}

TEST(TwisterRandom, IntAndFloatRanges) {
    TwisterRandom r;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(r.NextInt(1), 0);
        // The limit is excluded for integers, so 7 gives 0 to 6, while the float check admits its
        // limit.
        int v = r.NextInt(7);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 7);
        float f = r.NextFloat(2.0f);
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 2.0f);
    }
    // A zero or negative limit gives 0.
    EXPECT_EQ(r.NextInt(0), 0);
    EXPECT_EQ(r.NextInt(-5), 0);
}
