#pragma once
// Accumulates 2D translations, rotations and scales for the image draws of Graphics. The common
// shapes (translate, then rotate or scale, then translate) are kept as separate values and turned
// into a matrix only when asked; anything else switches to multiplying a full matrix.
#include "framework/Matrix3.h"

namespace Ember {

class Transform {
public:
    Transform() = default;
    virtual ~Transform() = default;

    virtual void MakeComplex();
    virtual void CalcMatrix();
    virtual void Reset();
    virtual void Translate(float x, float y);
    virtual void RotateRad(float angle);
    virtual void RotateDeg(float angle);
    virtual void Scale(float sx, float sy);

    const Matrix3& GetMatrix();
    bool IsComplex() const { return mComplex; }

private:
    Matrix3 mMatrix;
    bool mDirty = true;
    bool mComplex = false;
    bool mHaveRot = false;
    bool mHaveScale = false;
    float mTransX1 = 0, mTransY1 = 0;
    float mTransX2 = 0, mTransY2 = 0;
    float mScaleX = 1, mScaleY = 1;
    float mRot = 0;
};

} // namespace Ember
