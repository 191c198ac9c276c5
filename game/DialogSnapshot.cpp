/*
 * Holds a dialog's picture in an off-screen image and draws it back scaled and faded. Remake must
 * succeed before Begin gives a Graphics to draw with; End then closes the drawing, and DrawFading
 * turns a fade time into the scale and alpha that DrawScaled uses. The image and its Graphics
 * exist together or not at all, so a failed Remake leaves an object that draws nothing.
 */
#include "game/DialogSnapshot.h"

#include "framework/Graphics.h"
#include "framework/Transform.h"
#include "kit/KGraphic.h"
#include "media/EmberImage.h"

namespace Ember {

DialogSnapshot::DialogSnapshot() = default;

DialogSnapshot::~DialogSnapshot() {
    // The Graphics was made on the image's pointer, so it goes first here and in Remake.
    mGraphics.reset();
    if (mImage) Graphics::EndRenderTarget();
}

void DialogSnapshot::Remake(int width, int height) {
    mGraphics.reset();
    mImage.reset();
    if (width <= 0 || height <= 0) return;
    mImage = std::make_unique<EmberImage>();
    mImage->SetSize(width, height);
    KGraphic* texture = mImage->GetTexture();
    // An image that cannot become a render target is dropped, so Begin returns null and DrawScaled
    // does nothing.
    if (texture == nullptr || !texture->makeRenderTarget(width, height)) {
        mImage.reset();
        return;
    }
    mGraphics = std::make_unique<Graphics>(mImage.get());
    mGraphics->ClearClipRect();
}

Graphics* DialogSnapshot::Begin() {
    if (!mGraphics) return nullptr;
    // Each rendering starts from a clear picture: drawing over the last one would thicken the
    // half-transparent edges.
    Graphics::EndRenderTarget();
    mImage->GetTexture()->makeRenderTarget(mImage->GetWidth(), mImage->GetHeight());
    // The Graphics is kept between renderings, so a translation left by the last one is undone by
    // moving back by the same amount.
    mGraphics->Translate(static_cast<int>(-mGraphics->GetTranslateX()),
                         static_cast<int>(-mGraphics->GetTranslateY()));
    return mGraphics.get();
}

void DialogSnapshot::End() {
    Graphics::EndRenderTarget();
}

void DialogSnapshot::DrawScaled(Graphics& g, float scale, int alpha) {
    if (!mImage) return;
    g.SetColorizeImages(true);
    g.SetColor(Color(255, 255, 255, alpha));
    Transform transform;
    transform.Scale(scale, scale);
    g.DrawImageTransform(mImage.get(), transform, static_cast<float>(mImage->GetWidth() / 2),
                         static_cast<float>(mImage->GetHeight() / 2));
    g.SetColorizeImages(false);
}

// With fadeTime 0.1 of 0.4, opening gives scale 0.25 and alpha 63; closing gives 0.75 and 191.
// Precondition: fadeLength is not zero, since both values are divided by it.
void DialogSnapshot::DrawFading(Graphics& g, float fadeTime, float fadeLength, bool closing) {
    float scale = fadeTime / fadeLength;
    float alpha = fadeTime * 255.0f / fadeLength;
    if (closing) {
        scale = 1.0f - scale;
        alpha = 255.0f - alpha;
    }
    DrawScaled(g, scale, static_cast<int>(alpha));
}

} // namespace Ember
