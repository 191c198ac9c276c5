#pragma once
// How alike two generated pictures are, for the tests that check things stay recognisable.
#include "tools/content/Canvas.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace picturetest {

// How unlike two pictures of one size are: over the pixels either covers, the mean of their colour
// distance (0..1), a pixel only one of them covers counting as wholly unlike.
inline double Unlikeness(const contentgen::Canvas& a, const contentgen::Canvas& b) {
    double sum = 0;
    int counted = 0;
    for (size_t i = 0; i < a.pixels().size(); ++i) {
        const uint32_t p = a.pixels()[i], q = b.pixels()[i];
        const bool inP = (p >> 24) >= 128, inQ = (q >> 24) >= 128;
        if (!inP && !inQ) continue;
        ++counted;
        if (inP != inQ) {
            sum += 1;
            continue;
        }
        double d2 = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const double d =
                static_cast<double>((p >> shift) & 255) - static_cast<double>((q >> shift) & 255);
            d2 += d * d;
        }
        sum += std::sqrt(d2) / (std::sqrt(3.0) * 255);
    }
    return counted == 0 ? 0 : sum / counted;
}

} // namespace picturetest
