#pragma once
// The 4 × 4 world matrix of the kit window, row-major with the translation in the fourth column:
// a point (x, y) maps to (m[0]·x + m[1]·y + m[3], m[4]·x + m[5]·y + m[7]).
#include <cstring>

struct KMatrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static KMatrix4 identity() { return KMatrix4{}; }
    bool isIdentity() const { return std::memcmp(m, identity().m, sizeof m) == 0; }

    // a × b: b is applied to a point first.
    static KMatrix4 multiply(const KMatrix4& a, const KMatrix4& b) {
        KMatrix4 r;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) {
                float sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum += a.m[row * 4 + k] * b.m[k * 4 + col];
                r.m[row * 4 + col] = sum;
            }
        return r;
    }

    void transformPoint(float x, float y, float& outX, float& outY) const {
        outX = m[0] * x + m[1] * y + m[3];
        outY = m[4] * x + m[5] * y + m[7];
    }
};
