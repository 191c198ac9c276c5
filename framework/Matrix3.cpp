/*
 * Builds 2D transforms by multiplying on the left, so the operation called last acts last on a
 * point. Translate(3, 0) followed by Scale(2, 2) sends x = 0 to 6, while the opposite order sends
 * it to 3. The builders start from the identity and set only the cells they need.
 */
#include "framework/Matrix3.h"

#include <cmath>

namespace Ember {

Matrix3 Matrix3::Multiply(const Matrix3& a, const Matrix3& b) {
    Matrix3 r;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            float sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += a.m[row][k] * b.m[k][col];
            r.m[row][col] = sum;
        }
    return r;
}

void Matrix3::TransformPoint(float x, float y, float& outX, float& outY) const {
    float nx = m[0][0] * x + m[0][1] * y + m[0][2];
    float ny = m[1][0] * x + m[1][1] * y + m[1][2];
    outX = nx;
    outY = ny;
}

Matrix3 Matrix3::TranslationMatrix(float x, float y) {
    Matrix3 t;
    t.m[0][2] = x;
    t.m[1][2] = y;
    return t;
}

// At a quarter turn c is 0 and s is 1, so (1, 0) maps to (0, -1), which is upward when y grows
// downward.
Matrix3 Matrix3::RotationMatrix(float radians) {
    Matrix3 r;
    float c = std::cos(radians), s = std::sin(radians);
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

Matrix3 Matrix3::ScaleMatrix(float sx, float sy) {
    Matrix3 r;
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    return r;
}

void Matrix3::Translate(float x, float y) {
    *this = Multiply(TranslationMatrix(x, y), *this);
}

void Matrix3::Rotate(float radians) {
    *this = Multiply(RotationMatrix(radians), *this);
}

void Matrix3::Scale(float sx, float sy) {
    *this = Multiply(ScaleMatrix(sx, sy), *this);
}

} // namespace Ember
