#include "kit/KBatch.h"

#include "kit/KGraphic.h"
#include "kit/KWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstddef>

namespace {

// SDL refuses a whole geometry call when one texture coordinate lies outside 0..1.
float Unit(float f) {
    return !(f > 0) ? 0 : f > 1 ? 1 : f;
}

} // namespace

KBatch::KBatch(int vertexCapacity) {
    allocateBuffer(vertexCapacity);
}

void KBatch::allocateBuffer(int vertexCapacity) {
    flush();
    // Whole quads (six vertices) must fit.
    mCapacity = vertexCapacity < 6 ? 6 : vertexCapacity;
    mVertices.reserve(static_cast<size_t>(mCapacity));
}

void KBatch::beginBatch(KGraphic* texture) {
    flush();
    mTexture = texture;
}

void KBatch::addVertex(float x, float y, float u, float v, float r, float g, float b, float a) {
    auto byte = [](float f) {
        return static_cast<unsigned char>(!(f > 0) ? 0 : f >= 1 ? 255 : std::lround(f * 255.0f));
    };
    float tintR = 1, tintG = 1, tintB = 1;
    if (mTexture) {
        float rgba[4];
        mTexture->getBlitColor(rgba);
        tintR = rgba[0];
        tintG = rgba[1];
        tintB = rgba[2];
    }
    float w = mTexture && mTexture->getWidth() > 0 ? mTexture->getWidth() : 1;
    float h = mTexture && mTexture->getHeight() > 0 ? mTexture->getHeight() : 1;
    KWindow* window = mTexture ? mTexture->window() : nullptr;
    if (window && window->hasWorldMatrix()) window->getWorldMatrix().transformPoint(x, y, x, y);
    mVertices.push_back(
        Vertex{x, y, byte(r * tintR), byte(g * tintG), byte(b * tintB), byte(a), Unit(u / w), Unit(v / h)});
}

void KBatch::blitTriangle(const KBatchVertex& a, const KBatchVertex& b, const KBatchVertex& c) {
    if (!mTexture) return;
    if (mVertices.size() + 3 > static_cast<size_t>(mCapacity)) flush();
    float rgba[4];
    mTexture->getBlitColor(rgba);
    for (const KBatchVertex* v : {&a, &b, &c})
        addVertex(v->x, v->y, v->u, v->v, v->r, v->g, v->b, rgba[3]);
}

void KBatch::blitArbitraryQuad(const float src[8], const float dst[8]) {
    if (!mTexture) return;
    if (mVertices.size() + 6 > static_cast<size_t>(mCapacity)) flush();
    float rgba[4];
    mTexture->getBlitColor(rgba);
    for (int i : {0, 1, 2, 0, 2, 3})
        addVertex(dst[2 * i], dst[2 * i + 1], src[2 * i], src[2 * i + 1], 1, 1, 1, rgba[3]);
}

void KBatch::endBatch() {
    flush();
    mTexture = nullptr;
}

void KBatch::flush() {
    static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) &&
                  offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord) &&
                  offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
    if (mVertices.empty()) return;
    KWindow* window = mTexture ? mTexture->window() : nullptr;
    if (mTexture && mTexture->texture() && window && window->renderer() &&
        window->getRenderTarget() != mTexture) {
        window->applyClip();
        mTexture->applyDrawState(true);
        SDL_RenderGeometry(window->renderer(), mTexture->texture(),
                           reinterpret_cast<const SDL_Vertex*>(mVertices.data()),
                           static_cast<int>(mVertices.size()), nullptr, 0);
    }
    mVertices.clear();
}
