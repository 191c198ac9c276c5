#pragma once
// The stand-in for a movie resource: an image that plays nothing. It keeps a playing flag for
// callers that start and stop it, holds no pixels and no texture, and loads without reading.
#include "media/EmberImage.h"

namespace Ember {

class EmberMovie : public EmberImage {
public:
    EmberMovie() = default;
    ~EmberMovie() override = default;

    int32_t GetRows() const override { return 1; }
    int32_t GetCols() const override { return 1; }
    KGraphic* GetTexture() override { return nullptr; }
    uint32_t* GetPixels() override { return nullptr; }
    bool LoadImageFileNarrow(std::string_view, bool) override { return true; }
    bool LoadImageFile(std::u16string_view, bool) override { return true; }
    void SetPixels(const uint32_t*, int32_t, int32_t) override {}
    void SetPurgePixels(bool) override {}
    void MarkPixelsChanged() override {}
    void SetRows(int32_t) override { EmberImage::SetRows(1); }
    void SetCols(int32_t) override { EmberImage::SetCols(1); }

    void NoOp() {}
    bool IsPlaying() const { return mPlaying; }
    void Play() { mPlaying = true; }
    void Stop() { mPlaying = false; }

private:
    bool mPlaying = false;
};

} // namespace Ember
