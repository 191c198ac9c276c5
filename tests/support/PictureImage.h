#pragma once
// An image for the drawing context made straight from a picture (or an empty render target):
// two cells side by side, and an animation that alternates between them.
#include "framework/GraphicsImage.h"
#include "kit/KGraphic.h"
#include "kit/KPicture.h"

namespace testsupport {

class PictureImage : public Ember::GraphicsImage {
public:
    explicit PictureImage(const KPicture& p) : mWidth(p.width), mHeight(p.height) {
        mTexture.makePictureFromArray(p.pixels.data(), p.width, p.height, true);
    }
    PictureImage(int w, int h, bool renderTarget) : mWidth(w), mHeight(h) { mTexture.makeRenderTarget(w, h); }
    KGraphic* GetTexture() override { return &mTexture; }
    int32_t GetWidth() const override { return mWidth; }
    int32_t GetHeight() const override { return mHeight; }
    bool GetNoFilter() const override { return true; }
    void GetCellRect(Ember::Rect& out, int32_t column, int32_t row) const override {
        out = Ember::Rect{column * mWidth / 2, row * mHeight, mWidth / 2, mHeight};
    }
    void GetAnimCellRect(Ember::Rect& out, int32_t time) const override { GetCellRect(out, time % 2, 0); }

private:
    KGraphic mTexture;
    int32_t mWidth, mHeight;
};

} // namespace testsupport
