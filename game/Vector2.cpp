/*
 * Measures a vector by Pythagoras and scales it to length 1, guarding against division by zero.
 */
#include "game/Vector2.h"

#include <cmath>

namespace Ember {

float CVector2::GetLength() const {
    float sum = x * x + y * y;
    return std::sqrt(sum);
}

CVector2 CVector2::GetNormalized() const {
    float len = GetLength();
    if (len == 0.0f) return *this;
    return {x / len, y / len};
}

} // namespace Ember
