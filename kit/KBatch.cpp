/*
 * Queues textured triangles and sends them to SDL together in one geometry call. beginBatch picks
 * the texture, the blit methods append vertices already tinted and transformed, and flush draws
 * the queue when it would overflow or the batch ends. The queue doesn't record a texture, so
 * everything in it belongs to the current mTexture; after endBatch, blits do nothing until the
 * next beginBatch.
 */
#include "kit/KBatch.h"

#include "kit/KGraphic.h"
#include "kit/KTextureWrap.h"
#include "kit/KWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstddef>

namespace {

// SDL refuses a whole geometry call when one texture coordinate lies outside 0..1.
float Unit(float f) {
    // Written as !(f > 0) so that NaN also becomes 0.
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
    // Queued vertices must be drawn before mTexture changes, or they would come out with the new
    // texture.
    flush();
    mTexture = texture;
}

KBatch::Vertex KBatch::makeVertex(float x, float y, float u, float v, float r, float g, float b,
                                  float a) const {
    auto byte = [](float f) {
        // Rounds to nearest, so 0.5 gives 127.5 and then 128; NaN gives 0.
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
    KWindow* window = mTexture ? mTexture->window() : nullptr;
    // The matrix is applied on queueing, so changing it later doesn't move vertices already in the
    // batch.
    if (window && window->hasWorldMatrix()) window->getWorldMatrix().transformPoint(x, y, x, y);
    return Vertex{x, y, byte(r * tintR), byte(g * tintG), byte(b * tintB), byte(a), u, v};
}

void KBatch::addVertex(float x, float y, float u, float v, float r, float g, float b, float a) {
    Vertex vertex = makeVertex(x, y, u, v, r, g, b, a);
    float w = mTexture && mTexture->getWidth() > 0 ? mTexture->getWidth() : 1;
    float h = mTexture && mTexture->getHeight() > 0 ? mTexture->getHeight() : 1;
    // Texture pixels become fractions of the picture: u = 32 on a width of 128 gives 0.25. A size
    // of 0 was replaced by 1 above to keep the division valid.
    vertex.u = Unit(u / w);
    vertex.v = Unit(v / h);
    mVertices.push_back(vertex);
}

// Returns false with nothing queued when the triangle needs no wrapping, and the caller then adds
// it plainly. mTexture must be set.
bool KBatch::addWrapped(const KBatchVertex* const* corners, float alpha) {
    const int mode = mTexture->getAddressMode();
    const float w = mTexture->getWidth(), h = mTexture->getHeight();
    if (mode == kit::AddressClamp || !(w > 0) || !(h > 0)) return false;
    const float uv[6] = {corners[0]->u, corners[0]->v, corners[1]->u,
                         corners[1]->v, corners[2]->u, corners[2]->v};
    if (!kit::RunsPastPicture(uv, 3, w, h)) return false;
    // The renderers clamp, so repeat and mirror are drawn as pieces of the triangle.
    Vertex triangle[3];
    for (int i = 0; i < 3; ++i) {
        const KBatchVertex& c = *corners[i];
        triangle[i] = makeVertex(c.x, c.y, c.u, c.v, c.r, c.g, c.b, alpha);
    }
    std::vector<SDL_Vertex> pieces;
    kit::AppendWrappedTriangle(reinterpret_cast<const SDL_Vertex*>(triangle), w, h, mode, pieces);
    // Wrapping can yield more vertices than the three the caller made room for, so space is
    // checked again. A set larger than mCapacity still goes in whole, as the vector grows.
    if (mVertices.size() + pieces.size() > static_cast<size_t>(mCapacity)) flush();
    for (const SDL_Vertex& p : pieces)
        mVertices.push_back(Vertex{p.position.x, p.position.y, p.color.r, p.color.g, p.color.b, p.color.a,
                                   p.tex_coord.x, p.tex_coord.y});
    return true;
}

void KBatch::blitTriangle(const KBatchVertex& a, const KBatchVertex& b, const KBatchVertex& c) {
    if (!mTexture) return;
    if (mVertices.size() + 3 > static_cast<size_t>(mCapacity)) flush();
    // Opacity comes from the texture's blit colour; the corners carry only red, green and blue.
    float rgba[4];
    mTexture->getBlitColor(rgba);
    const KBatchVertex* corners[3] = {&a, &b, &c};
    if (addWrapped(corners, rgba[3])) return;
    for (const KBatchVertex* v : corners)
        addVertex(v->x, v->y, v->u, v->v, v->r, v->g, v->b, rgba[3]);
}

void KBatch::blitArbitraryQuad(const float src[8], const float dst[8]) {
    if (!mTexture) return;
    if (mVertices.size() + 6 > static_cast<size_t>(mCapacity)) flush();
    float rgba[4];
    mTexture->getBlitColor(rgba);
    KBatchVertex quad[4];
    for (int i = 0; i < 4; ++i)
        quad[i] = KBatchVertex{dst[2 * i], dst[2 * i + 1], src[2 * i], src[2 * i + 1], 1, 1, 1};
    // The quad is split along the diagonal from corner 0 to corner 2, and each half is tested for
    // wrapping separately.
    const KBatchVertex* triangles[2][3] = {{&quad[0], &quad[1], &quad[2]}, {&quad[0], &quad[2], &quad[3]}};
    for (const auto& corners : triangles)
        if (!addWrapped(corners, rgba[3]))
            for (const KBatchVertex* v : corners)
                addVertex(v->x, v->y, v->u, v->v, 1, 1, 1, rgba[3]);
}

void KBatch::endBatch() {
    flush();
    mTexture = nullptr;
}

void KBatch::flush() {
    // The cast below reads Vertex as SDL_Vertex, so both layouts must agree.
    static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) &&
                  offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord) &&
                  offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
    if (mVertices.empty()) return;
    KWindow* window = mTexture ? mTexture->window() : nullptr;
    // A texture can't be drawn onto itself while it is the render target; in that case the queue
    // is dropped undrawn.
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
