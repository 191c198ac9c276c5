#pragma once
// A 3 × 3 float matrix of 2D transforms, row-major with the translation in the third column: a
// point (x, y) maps to (m00·x + m01·y + m02, m10·x + m11·y + m12).
namespace Ember {

struct Matrix3 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    static Matrix3 Identity() { return Matrix3{}; }
    // a × b: b acts on a point first.
    static Matrix3 Multiply(const Matrix3& a, const Matrix3& b);
    // The mapped point; the third row is not used.
    void TransformPoint(float x, float y, float& outX, float& outY) const;

    // Each replaces the matrix by the operation's matrix times it.
    void Translate(float x, float y);
    // Positive angles turn counter-clockwise on a screen whose y grows downward.
    void Rotate(float radians);
    void Scale(float sx, float sy);

    static Matrix3 TranslationMatrix(float x, float y);
    static Matrix3 RotationMatrix(float radians);
    static Matrix3 ScaleMatrix(float sx, float sy);
};

} // namespace Ember
