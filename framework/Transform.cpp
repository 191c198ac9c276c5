/*
 * Collects translation, rotation and scale as separate values and builds the matrix on demand.
 * Changes set mDirty and GetMatrix rebuilds through CalcMatrix. Once MakeComplex has run, the
 * matrix itself holds the state and calls multiply into it until Reset.
 */
#include "framework/Transform.h"

namespace Ember {

void Transform::Reset() {
    mMatrix = Matrix3::Identity();
    mDirty = true;
    mComplex = false;
    mHaveRot = false;
    mHaveScale = false;
    mTransX1 = mTransY1 = mTransX2 = mTransY2 = 0;
    mScaleX = mScaleY = 1;
    mRot = 0;
}

void Transform::MakeComplex() {
    if (mComplex) return;
    // The matrix must be brought up to date before the flag is set, because CalcMatrix does
    // nothing once it is.
    CalcMatrix();
    mComplex = true;
}

void Transform::CalcMatrix() {
    if (!mDirty || mComplex) return;
    mDirty = false;
    mMatrix = Matrix3::TranslationMatrix(mTransX1, mTransY1);
    // At most one of the two flags is set, since RotateRad and Scale each go complex when the
    // other came first.
    if (mHaveScale) {
        mMatrix.m[0][0] = mScaleX;
        mMatrix.m[1][1] = mScaleY;
    } else if (mHaveRot) {
        mMatrix.Rotate(mRot);
    }
    if (mTransX2 != 0 || mTransY2 != 0) mMatrix.Translate(mTransX2, mTransY2);
}

const Matrix3& Transform::GetMatrix() {
    CalcMatrix();
    return mMatrix;
}

void Transform::Translate(float x, float y) {
    if (mComplex) {
        mMatrix.Translate(x, y);
        return;
    }
    if (!mHaveRot && !mHaveScale) {
        mTransX1 += x;
        mTransY1 += y;
    } else {
        mTransX2 += x;
        mTransY2 += y;
    }
    mDirty = true;
}

void Transform::RotateRad(float angle) {
    if (!mComplex && !mHaveScale) {
        mHaveRot = true;
        mRot += angle;
        mDirty = true;
        return;
    }
    MakeComplex();
    mMatrix.Rotate(angle);
}

void Transform::RotateDeg(float angle) {
    RotateRad(angle * 3.1415927f / 180.0f);
}

void Transform::Scale(float sx, float sy) {
    // From an unscaled start, -1 stays on the short path but -2 needs the full matrix.
    bool plainMirror = sx * mScaleX == -1.0f;
    if (!mComplex && !mHaveRot && mTransX1 == 0 && mTransY1 == 0 && sy >= 0 && (sx >= 0 || plainMirror)) {
        mHaveScale = true;
        mScaleX *= sx;
        mScaleY *= sy;
        mDirty = true;
        return;
    }
    MakeComplex();
    mMatrix.Scale(sx, sy);
}

} // namespace Ember
