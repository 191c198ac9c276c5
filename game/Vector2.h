#pragma once
// A point or direction in screen pixels, passed by value.

namespace Ember {

class CVector2 {
public:
    CVector2() = default;
    CVector2(float x, float y) : x(x), y(y) {}

    CVector2 operator+(const CVector2& o) const { return {x + o.x, y + o.y}; }
    CVector2 operator-(const CVector2& o) const { return {x - o.x, y - o.y}; }
    bool operator==(const CVector2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CVector2& o) const { return !(*this == o); }

    float GetLength() const;
    // A vector of length 0 comes back unchanged.
    CVector2 GetNormalized() const;

    float x = 0.0f;
    float y = 0.0f;
};

} // namespace Ember
