/*
 * Holds a picture as decoded pixels, as an SDL texture, or as a render target, and draws it as
 * quads. Pixels come from decoded bytes or from a caller's array, may wait in mKept, and reach the
 * device through uploadPixels; a successful upload from mKept empties it. Creating a texture
 * registers the graphic with its window and destroyTexture unregisters it, so mTexture and mOwner
 * are set and cleared together. A draw applies the window's clip, maps the corners through the
 * world matrix, sets the texture or renderer state, and then takes a plain rectangle copy where
 * the shape allows it or triangles where it does not.
 */
#include "kit/KGraphic.h"

#include "kit/KImageDecoder.h"
#include "kit/KTextureWrap.h"
#include "kit/KWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The negated test also sends NaN to 0, which a plain v <= 0 would let through to lround. Rounding
// is to nearest, so 0.5 gives 127.5 and then 128.
Uint8 UnitToByte(float v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<Uint8>(std::lround(v * 255.0f));
}

// NaN compares unequal to itself and so is not whole, which keeps it away from the integer source
// rectangles.
bool IsWhole(float v) {
    return v == std::floor(v);
}

// Corners are x, y pairs, so corner i sits at 2 * i and 2 * i + 1. The two arrays must not
// overlap, since the plain case is a memcpy.
void TransformQuad(const KWindow& window, const float in[8], float out[8]) {
    if (!window.hasWorldMatrix()) {
        std::memcpy(out, in, sizeof(float) * 8);
        return;
    }
    for (int i = 0; i < 4; ++i)
        window.getWorldMatrix().transformPoint(in[2 * i], in[2 * i + 1], out[2 * i], out[2 * i + 1]);
}

// The two triangles of a quad given as four corners in order.
const int kQuadTriangles[6] = {0, 1, 2, 0, 2, 3};

// Sets the renderer's own blend mode, which lines, fills and untextured geometry use. Textures
// carry a separate mode, set in applyDrawState.
void SetDrawBlend(SDL_Renderer* renderer, KAlphaMode mode) {
    SDL_SetRenderDrawBlendMode(renderer,
                               mode == KAlphaMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

} // namespace

KGraphic::KGraphic() = default;

KGraphic::~KGraphic() {
    destroyTexture();
}

// Unbinds and unregisters while mTexture is still alive, so the window does not go on drawing into
// a destroyed texture. The size, mKept and mIsTarget stay as they are; a target that loses its
// texture here therefore reads as lost until a caller resets the flag.
void KGraphic::destroyTexture() {
    if (mOwner) {
        if (mOwner->getRenderTarget() == this) mOwner->bindTarget(nullptr);
        mOwner->unregisterTexture(this);
    }
    if (mTexture) SDL_DestroyTexture(mTexture);
    mTexture = nullptr;
    mOwner = nullptr;
}

// Unlike destroyTexture this makes no call back into the window. mIsTarget stays set, so
// isRenderTargetLost turns true for a target, while an ordinary picture whose kept pixels were
// dropped after upload has to be loaded again.
void KGraphic::onWindowClosed() {
    // Called while the renderer still exists, so the texture goes before it.
    if (mTexture) SDL_DestroyTexture(mTexture);
    mTexture = nullptr;
    mOwner = nullptr;
}

// The blit colour, alpha mode, address mode and filtering are settings of the object, not of the
// picture, and survive for the next load.
void KGraphic::freePicture() {
    destroyTexture();
    mKept.clear();
    mWidth = mHeight = 0;
    mIsTarget = false;
}

bool KGraphic::loadPictureFromPtr(std::string_view fileName, const uint8_t* data, size_t size,
                                  bool alphaChannel, int mode) {
    mLastError.clear();
    // With a kept picture the given bytes and alphaChannel are ignored: what the earlier load
    // decided about alpha stands.
    if (mode == 2 && !mKept.empty()) return upload();
    KPicture picture;
    // A failed decode returns before finishLoad, so the picture and texture held so far remain
    // usable.
    if (!kit::DecodeImage(fileName, data, size, picture, &mLastError)) return false;
    if (!alphaChannel)
        for (uint32_t& p : picture.pixels)
            p |= 0xFF000000u;
    return finishLoad(picture, mode);
}

bool KGraphic::loadPictureWithMaskFromPtr(std::string_view colorName, const uint8_t* colorData,
                                          size_t colorSize, std::string_view alphaName,
                                          const uint8_t* alphaData, size_t alphaSize, int mode) {
    mLastError.clear();
    if (mode == 2 && !mKept.empty()) return upload();
    KPicture color, alpha;
    if (!kit::DecodeImage(colorName, colorData, colorSize, color, &mLastError) ||
        !kit::DecodeImage(alphaName, alphaData, alphaSize, alpha, &mLastError))
        return false;
    // The pixels are paired by index below, which only lines up when both pictures have the same
    // width and height.
    if (color.width != alpha.width || color.height != alpha.height) {
        mLastError = "colour and alpha pictures differ in size";
        return false;
    }
    // The shift pushes all but the lowest byte of the mask pixel out of the word, and the colour's
    // own alpha is masked off. A mask pixel 0xFF808080 with colour 0xFF112233 gives 0x80112233.
    for (size_t i = 0; i < color.pixels.size(); ++i)
        color.pixels[i] = (alpha.pixels[i] << 24) | (color.pixels[i] & 0x00FFFFFFu);
    return finishLoad(color, mode);
}

// With alpha and a renderer at hand the array goes straight to uploadPixels. Otherwise it is
// copied and takes the normal mode 0 path, so without a renderer the answer is false but the copy
// stays in mKept for a later mode 2 load.
bool KGraphic::makePictureFromArray(const uint32_t* pixels, int width, int height, bool alpha) {
    mLastError.clear();
    if (!pixels || !kit::IsPictureSizeAllowed(width, height)) {
        mLastError = "bad picture";
        return false;
    }
    KWindow* window = KWindow::getCurrent();
    // An older kept picture is dropped first, or a later mode 2 load would put that one on the
    // device instead.
    if (alpha && window && window->renderer()) {
        // The device takes the caller's pixels as they are; a copy would only be thrown away.
        mKept.clear();
        if (mIsTarget) destroyTexture();
        return uploadPixels(pixels, width, height);
    }
    KPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
    if (!alpha)
        for (uint32_t& p : picture.pixels)
            p |= 0xFF000000u;
    return finishLoad(picture, 0);
}

bool KGraphic::updatePictureRect(int x, int y, int width, int height, const uint32_t* pixels, int stride) {
    if (!mTexture || mIsTarget || !pixels || width <= 0 || height <= 0 || x < 0 || y < 0 ||
        x + width > mWidth || y + height > mHeight || stride < width)
        return false;
    // The flag can only fall here. Opaque words written over the last transparent ones do not
    // raise it again, because the rest of the texture is not examined. A word below 0xFF000000 has
    // an alpha byte under 255; the outer loop tests mOpaque too, so one such word ends the whole
    // scan.
    if (mOpaque)
        for (int row = 0; row < height && mOpaque; ++row)
            for (int col = 0; col < width; ++col)
                if (pixels[static_cast<size_t>(row) * stride + col] < 0xFF000000u) {
                    mOpaque = false;
                    break;
                }
    SDL_Rect r{x, y, width, height};
    // SDL wants the pitch in bytes and stride counts words of four bytes.
    if (SDL_UpdateTexture(mTexture, &r, pixels, stride * 4) != 0) {
        mLastError = SDL_GetError();
        return false;
    }
    return true;
}

// Moves the pixels out of the caller's picture. If the upload then fails, they stay in mKept with
// the size already set, so a mode 2 load can try again.
bool KGraphic::finishLoad(KPicture& picture, int mode) {
    // A new picture replaces whatever the device held.
    destroyTexture();
    // Mode 1 never reaches uploadPixels, which would otherwise clear the flag, and a former render
    // target would then look lost.
    mIsTarget = false;
    mKept = std::move(picture);
    mWidth = mKept.width;
    mHeight = mKept.height;
    if (mode == 1) return true;
    return upload();
}

bool KGraphic::upload() {
    if (mKept.empty()) {
        mLastError = "no picture";
        return false;
    }
    // mKept must outlive this call, which reads straight from its buffer; it is cleared only after
    // success.
    if (!uploadPixels(mKept.pixels.data(), mKept.width, mKept.height)) return false;
    // The device holds the picture now; keeping a second copy would double the memory.
    mKept.clear();
    return true;
}

bool KGraphic::uploadPixels(const uint32_t* pixels, int width, int height) {
    KWindow* window = KWindow::getCurrent();
    if (!window || !window->renderer()) {
        mLastError = "no renderer";
        return false;
    }
    // A texture belongs to the renderer that made it, so one from another window cannot be reused.
    if (mTexture && mOwner != window) destroyTexture();
    if (mTexture) {
        int w = 0, h = 0;
        SDL_QueryTexture(mTexture, nullptr, nullptr, &w, &h);
        // A render target was created with a different access mode, so it is replaced even when
        // the size matches.
        if (w != width || h != height || mIsTarget) destroyTexture();
    }
    if (!mTexture) {
        mTexture = SDL_CreateTexture(window->renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     width, height);
        if (!mTexture) {
            mLastError = SDL_GetError();
            return false;
        }
        mOwner = window;
        window->registerTexture(this);
    }
    if (SDL_UpdateTexture(mTexture, nullptr, pixels, width * 4) != 0) {
        mLastError = SDL_GetError();
        destroyTexture();
        return false;
    }
    // Notes whether every pixel has full alpha, stopping at the first that does not.
    // applyDrawState uses the answer to skip blending.
    mOpaque = true;
    for (size_t i = 0, n = static_cast<size_t>(width) * static_cast<size_t>(height); i < n; ++i)
        if (pixels[i] < 0xFF000000u) {
            mOpaque = false;
            break;
        }
    mIsTarget = false;
    mWidth = width;
    mHeight = height;
    return true;
}

bool KGraphic::makeRenderTarget(int width, int height) {
    mLastError.clear();
    KWindow* window = KWindow::getCurrent();
    if (!window || !window->renderer() || !kit::IsPictureSizeAllowed(width, height)) {
        mLastError = "no renderer";
        return false;
    }
    // This also unbinds the old texture if it was the current target, so the target remembered
    // below is never this graphic.
    destroyTexture();
    mKept.clear();
    mTexture = SDL_CreateTexture(window->renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 width, height);
    if (!mTexture) {
        mLastError = SDL_GetError();
        return false;
    }
    mOwner = window;
    window->registerTexture(this);
    mIsTarget = true;
    mOpaque = false;
    mWidth = width;
    mHeight = height;
    // A new target's contents are undefined until cleared, and clearing needs it bound. The
    // earlier target is put back afterwards, so this can be called in the middle of drawing into
    // another one.
    KGraphic* previous = window->getRenderTarget();
    if (window->bindTarget(this)) {
        SDL_SetRenderDrawColor(window->renderer(), 0, 0, 0, 0);
        SDL_RenderClear(window->renderer());
        window->bindTarget(previous);
    }
    return true;
}

// A lost target answers false here and leaves the window's current target alone.
bool KGraphic::beginRenderToTarget() {
    return mIsTarget && mTexture && mOwner && mOwner->bindTarget(this);
}

// Does nothing when another target has been bound since. It binds null rather than the target that
// was current before beginRenderToTarget, so nested use must rebind the outer one itself.
void KGraphic::endRenderToTarget() {
    if (mOwner && mOwner->getRenderTarget() == this) mOwner->bindTarget(nullptr);
}

// Components are stored unclamped and getBlitColor returns them so; the limit to 0..1 comes from
// UnitToByte at draw time.
void KGraphic::setBlitColor(float r, float g, float b, float a) {
    mColor[0] = r;
    mColor[1] = g;
    mColor[2] = b;
    mColor[3] = a;
}

void KGraphic::getBlitColor(float rgba[4]) const {
    std::memcpy(rgba, mColor, sizeof mColor);
}

// Lines and fills need no texture, so a graphic without one draws on the current window.
KWindow* KGraphic::drawWindow() const {
    return mOwner ? mOwner : KWindow::getCurrent();
}

void KGraphic::applyDrawState(bool forGeometry) {
    SDL_SetTextureScaleMode(mTexture, mLinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // Blending is dropped only if the picture is opaque and the blit alpha rounds to 255: 0.999
    // does, 0.99 gives 252 and does not. Geometry keeps blending, since its alpha sits in vertices
    // this method does not see.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    if (mAlphaMode == KAlphaMode::Additive)
        blend = SDL_BLENDMODE_ADD;
    else if (!forGeometry && mOpaque && UnitToByte(mColor[3]) == 255)
        blend = SDL_BLENDMODE_NONE;
    SDL_SetTextureBlendMode(mTexture, blend);
    // The texture's modulation would multiply with the vertex colours, so one left over from an
    // earlier copy has to be reset.
    if (forGeometry) {
        // Geometry carries its colour in the vertices.
        SDL_SetTextureColorMod(mTexture, 255, 255, 255);
        SDL_SetTextureAlphaMod(mTexture, 255);
    } else {
        SDL_SetTextureColorMod(mTexture, UnitToByte(mColor[0]), UnitToByte(mColor[1]), UnitToByte(mColor[2]));
        SDL_SetTextureAlphaMod(mTexture, UnitToByte(mColor[3]));
    }
}

void KGraphic::blitArbitraryQuad(const float src[8], const float dst[8]) {
    // A texture cannot be read while it is being drawn into, so a graphic that is the current
    // target does not draw itself.
    if (!mTexture || !mOwner || mOwner->getRenderTarget() == this || mWidth <= 0 || mHeight <= 0) return;
    SDL_Renderer* renderer = mOwner->renderer();
    mOwner->applyClip();
    float d[8];
    TransformQuad(*mOwner, dst, d);

    SDL_Color c{UnitToByte(mColor[0]), UnitToByte(mColor[1]), UnitToByte(mColor[2]), UnitToByte(mColor[3])};
    const float w = static_cast<float>(mWidth), h = static_cast<float>(mHeight);
    const bool wraps = mAddressMode != kit::AddressClamp && kit::RunsPastPicture(src, 4, w, h);

    // Axis-aligned quads with whole-pixel sources (nearly every image draw) take the renderer's
    // plain copy, which is much faster than general geometry on the software renderer.
    bool srcRect = src[1] == src[3] && src[2] == src[4] && src[5] == src[7] && src[6] == src[0] &&
                   src[2] > src[0] && src[5] > src[1] && IsWhole(src[0]) && IsWhole(src[1]) &&
                   IsWhole(src[2]) && IsWhole(src[5]);
    // Tested after the world matrix, so a moved or scaled quad still qualifies and a rotated one
    // generally does not. Reversed edges are accepted because copyRect turns them into a flip,
    // while the source must run forwards.
    bool dstRect =
        d[1] == d[3] && d[2] == d[4] && d[5] == d[7] && d[6] == d[0] && d[2] != d[0] && d[5] != d[1];
    // copyTiles does its drawing inside this condition, which is why the body only handles the
    // case without wrapping. When it refuses, nothing has been drawn and the triangle path below
    // takes over.
    if (srcRect && dstRect && (!wraps || copyTiles(src, d))) {
        if (!wraps) {
            applyDrawState(false);
            copyRect(SDL_Rect{static_cast<int>(src[0]), static_cast<int>(src[1]),
                              static_cast<int>(src[2] - src[0]), static_cast<int>(src[5] - src[1])},
                     d[0], d[1], d[2], d[5]);
        }
        return;
    }
    if (wraps) {
        // The renderers clamp, so repeat and mirror are drawn as pieces of the quad.
        std::vector<SDL_Vertex> pieces;
        // The two pointers select corners 0, 1, 2 and then 0, 2, 3. Source positions are handed on
        // in picture pixels together with the picture's size.
        for (const int* t : {kQuadTriangles, kQuadTriangles + 3}) {
            SDL_Vertex triangle[3];
            for (int k = 0; k < 3; ++k)
                triangle[k] = SDL_Vertex{SDL_FPoint{d[2 * t[k]], d[2 * t[k] + 1]}, c,
                                         SDL_FPoint{src[2 * t[k]], src[2 * t[k] + 1]}};
            kit::AppendWrappedTriangle(triangle, w, h, mAddressMode, pieces);
        }
        applyDrawState(true);
        SDL_RenderGeometry(renderer, mTexture, pieces.data(), static_cast<int>(pieces.size()), nullptr, 0);
        return;
    }
    applyDrawState(true);
    SDL_Vertex v[4];
    // Texture coordinates are fractions of the picture: source x 32 in a picture 128 wide becomes
    // 0.25.
    for (int i = 0; i < 4; ++i) {
        v[i].position = SDL_FPoint{d[2 * i], d[2 * i + 1]};
        v[i].color = c;
        // SDL refuses the whole call when a texture coordinate lies outside 0..1.
        v[i].tex_coord =
            SDL_FPoint{std::clamp(src[2 * i] / w, 0.0f, 1.0f), std::clamp(src[2 * i + 1] / h, 0.0f, 1.0f)};
    }
    SDL_RenderGeometry(renderer, mTexture, v, 4, kQuadTriangles, 6);
}

// The caller must have run applyDrawState first. With x1 = 100 and x2 = 40 the rectangle starts at
// 40, is 60 wide and is drawn flipped horizontally.
void KGraphic::copyRect(const SDL_Rect& source, float x1, float y1, float x2, float y2) {
    SDL_FRect r{std::fmin(x1, x2), std::fmin(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1)};
    int flip = SDL_FLIP_NONE;
    if (x2 < x1) flip |= SDL_FLIP_HORIZONTAL;
    if (y2 < y1) flip |= SDL_FLIP_VERTICAL;
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(mOwner->renderer(), mTexture, &source, &r);
    else
        SDL_RenderCopyExF(mOwner->renderer(), mTexture, &source, &r, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

bool KGraphic::copyTiles(const float src[8], const float d[8]) {
    const double sx1 = src[0], sy1 = src[1], sx2 = src[2], sy2 = src[5];
    // Copies are numbered from the picture's own place at 0. With a width of 64, a source from -10
    // to 100 covers columns -1 to 1; one ending exactly at 128 also stops at column 1, since the
    // ceiling less one opens no empty column.
    const double firstColumn = std::floor(sx1 / mWidth), lastColumn = std::ceil(sx2 / mWidth) - 1;
    const double firstRow = std::floor(sy1 / mHeight), lastRow = std::ceil(sy2 / mHeight) - 1;
    // Counted in double and checked before the casts to long, so a huge source is turned away
    // before it can overflow them or cause a very long loop.
    if ((lastColumn - firstColumn + 1) * (lastRow - firstRow + 1) > kit::kMaxWrapCopies) return false;
    applyDrawState(false);
    // The scale is negative for a reversed destination, which lays the copies out backwards and
    // makes copyRect flip each one.
    const double scaleX = (d[2] - d[0]) / (sx2 - sx1), scaleY = (d[5] - d[1]) / (sy2 - sy1);
    // One copy of the source rectangle per copy of the picture it covers; a mirrored copy is the
    // same part of the picture drawn flipped.
    for (long row = long(firstRow); row <= long(lastRow); ++row) {
        const double top = std::max(sy1, double(row) * mHeight),
                     bottom = std::min(sy2, double(row + 1) * mHeight);
        if (bottom <= top) continue;
        // Odd copies are the mirrored ones; row & 1 also holds for -1, so the copy just before the
        // picture is mirrored too.
        const bool flipY = mAddressMode == kit::AddressMirror && (row & 1);
        double ly1 = top - double(row) * mHeight, ly2 = bottom - double(row) * mHeight;
        if (flipY) std::tie(ly1, ly2) = std::make_pair(mHeight - ly2, mHeight - ly1);
        // Each edge is computed from its source position alone, so one copy ends on the same value
        // where the next begins and no seam opens through accumulated rounding.
        float dy1 = static_cast<float>(d[1] + (top - sy1) * scaleY),
              dy2 = static_cast<float>(d[1] + (bottom - sy1) * scaleY);
        if (flipY) std::swap(dy1, dy2);
        for (long column = long(firstColumn); column <= long(lastColumn); ++column) {
            const double left = std::max(sx1, double(column) * mWidth);
            const double right = std::min(sx2, double(column + 1) * mWidth);
            if (right <= left) continue;
            const bool flipX = mAddressMode == kit::AddressMirror && (column & 1);
            double lx1 = left - double(column) * mWidth, lx2 = right - double(column) * mWidth;
            // The span is measured from the opposite edge. With a width of 64, source 64 to 84
            // lies in column 1 as 0 to 20 and becomes 44 to 64; drawn flipped, it starts at pixel
            // 63 and runs back, continuing from the edge of column 0.
            if (flipX) std::tie(lx1, lx2) = std::make_pair(mWidth - lx2, mWidth - lx1);
            float dx1 = static_cast<float>(d[0] + (left - sx1) * scaleX);
            float dx2 = static_cast<float>(d[0] + (right - sx1) * scaleX);
            // Swapping the ends asks copyRect for the flip. If the destination is reversed as
            // well, the two cancel and the copy is drawn unflipped.
            if (flipX) std::swap(dx1, dx2);
            copyRect(SDL_Rect{int(lx1), int(ly1), int(lx2 - lx1), int(ly2 - ly1)}, dx1, dy1, dx2, dy2);
        }
    }
    return true;
}

void KGraphic::blitRects(const KRectBlit* blits, size_t count) {
    if (!mTexture || !mOwner || mOwner->getRenderTarget() == this || mWidth <= 0 || mHeight <= 0) return;
    mOwner->applyClip();
    // Neither the matrix nor the address mode changes during the loop, so one test serves all the
    // rectangles.
    const bool plain = !mOwner->hasWorldMatrix() && mAddressMode == 0;
    bool stateSet = false;
    // The fast path compares a width with mWidth - b.sx instead of adding position and width,
    // which could overflow for extreme values; b.sx is known to be non-negative by then.
    for (size_t i = 0; i < count; ++i) {
        const KRectBlit& b = blits[i];
        // Sources inside the picture onto upright rectangles: the plain copy that
        // blitArbitraryQuad takes for these corners, with the texture's state set once.
        if (plain && b.sx >= 0 && b.sy >= 0 && b.sw > 0 && b.sh > 0 && b.sw <= mWidth - b.sx &&
            b.sh <= mHeight - b.sy && b.x2 > b.x1 && b.y2 > b.y1) {
            if (!stateSet) applyDrawState(false);
            stateSet = true;
            copyRect(SDL_Rect{b.sx, b.sy, b.sw, b.sh}, b.x1, b.y1, b.x2, b.y2);
            continue;
        }
        const float sx1 = static_cast<float>(b.sx), sy1 = static_cast<float>(b.sy);
        // Added in 64 bits, because position plus size may exceed 32 bits before the conversion to
        // float.
        const float sx2 = static_cast<float>(int64_t{b.sx} + b.sw),
                    sy2 = static_cast<float>(int64_t{b.sy} + b.sh);
        const float src[8] = {sx1, sy1, sx2, sy1, sx2, sy2, sx1, sy2};
        const float dst[8] = {b.x1, b.y1, b.x2, b.y1, b.x2, b.y2, b.x1, b.y2};
        blitArbitraryQuad(src, dst);
        // The general path may have left the texture in its geometry state, so the next plain copy
        // must set it again.
        stateSet = false;
    }
}

// The destination takes its size from the source: (16, 0)-(48, 32) at (100, 50) covers (100,
// 50)-(132, 82) before the world matrix is applied.
void KGraphic::blitRect(float sx1, float sy1, float sx2, float sy2, float x, float y) {
    float w = sx2 - sx1, h = sy2 - sy1;
    const float src[8] = {sx1, sy1, sx2, sy1, sx2, sy2, sx1, sy2};
    const float dst[8] = {x, y, x + w, y, x + w, y + h, x, y + h};
    blitArbitraryQuad(src, dst);
}

void KGraphic::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    KWindow* window = drawWindow();
    if (!window || !window->renderer()) return;
    SDL_Renderer* renderer = window->renderer();
    window->applyClip();
    if (window->hasWorldMatrix()) {
        window->getWorldMatrix().transformPoint(x1, y1, x1, y1);
        window->getWorldMatrix().transformPoint(x2, y2, x2, y2);
    }
    // The renderer's blend mode and colour are shared by everything that draws on it, so they are
    // set for each line. The alpha mode is this graphic's, but the blit colour plays no part.
    SetDrawBlend(renderer, mAlphaMode);
    SDL_SetRenderDrawColor(renderer, UnitToByte(r), UnitToByte(g), UnitToByte(b), UnitToByte(a));
    SDL_RenderDrawLineF(renderer, x1, y1, x2, y2);
}

void KGraphic::fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    KWindow* window = drawWindow();
    if (!window || !window->renderer()) return;
    SDL_Renderer* renderer = window->renderer();
    window->applyClip();
    // Needed by both paths below, as geometry without a texture also blends by the renderer's draw
    // mode.
    SetDrawBlend(renderer, mAlphaMode);
    if (!window->hasWorldMatrix()) {
        // An opaque colour blends to itself, and the plain fill is many times faster than the
        // blend per pixel (a fader at full black covers the whole screen).
        if (mAlphaMode != KAlphaMode::Additive && UnitToByte(a) == 255)
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, UnitToByte(r), UnitToByte(g), UnitToByte(b), UnitToByte(a));
        // Corners may come in any order; the smaller edge and the absolute size keep the rectangle
        // from having a negative extent.
        SDL_FRect rect{std::fmin(x1, x2), std::fmin(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1)};
        SDL_RenderFillRectF(renderer, &rect);
        return;
    }
    // A world matrix may rotate the rectangle, which a plain fill cannot show, so it is drawn as
    // two triangles. With a null texture the vertex colour fills them and the texture coordinates
    // are ignored.
    const float corners[8] = {x1, y1, x2, y1, x2, y2, x1, y2};
    float d[8];
    TransformQuad(*window, corners, d);
    SDL_Color c{UnitToByte(r), UnitToByte(g), UnitToByte(b), UnitToByte(a)};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = SDL_Vertex{SDL_FPoint{d[2 * i], d[2 * i + 1]}, c, SDL_FPoint{0, 0}};
    SDL_RenderGeometry(renderer, nullptr, v, 4, kQuadTriangles, 6);
}
