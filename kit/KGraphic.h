#pragma once
// A picture of the kit: decoded pixels kept in memory and/or a texture on the current window's
// renderer, drawn as quads with a blit colour, normal or additive blending and linear or nearest
// filtering. It can also be a render target that other drawing goes into. Lines and filled
// rectangles go to whatever the window currently draws into.
//
// Pictures from file bytes are loaded in one of three modes: 1 decodes and keeps the picture in
// memory without a device texture, 2 puts the kept picture on the device (decoding the given
// bytes again if nothing is kept), 0 does both.
#include "kit/KPicture.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct SDL_Rect;
struct SDL_Texture;
class KWindow;

enum class KAlphaMode { Normal, Additive };

// A rectangle of a picture (whole pixels) drawn onto a rectangle of the target, given by its
// left, top, right and bottom edges.
struct KRectBlit {
    int32_t sx = 0, sy = 0, sw = 0, sh = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class KGraphic {
public:
    KGraphic();
    ~KGraphic();
    KGraphic(const KGraphic&) = delete;
    KGraphic& operator=(const KGraphic&) = delete;

    // The extension of fileName picks the decoder. Without alphaChannel the picture is opaque.
    bool loadPictureFromPtr(std::string_view fileName, const uint8_t* data, size_t size, bool alphaChannel,
                            int mode);
    // The grey level (blue channel) of the alpha file becomes the colour picture's alpha; both
    // must decode to the same size.
    bool loadPictureWithMaskFromPtr(std::string_view colorName, const uint8_t* colorData, size_t colorSize,
                                    std::string_view alphaName, const uint8_t* alphaData, size_t alphaSize,
                                    int mode);
    // Copies the ARGB words and puts them on the device at once. Without alpha the picture is
    // opaque.
    bool makePictureFromArray(const uint32_t* pixels, int width, int height, bool alpha);
    // Replaces the width × height rectangle at (x, y) of the device texture with ARGB words read
    // `stride` words apart; false when there is no device texture or the rectangle does not fit.
    bool updatePictureRect(int x, int y, int width, int height, const uint32_t* pixels, int stride);
    // Makes an empty (transparent) render target of width × height on the current window.
    bool makeRenderTarget(int width, int height);
    void freePicture();

    // Picture size, 0 when there is none.
    float getWidth() const { return static_cast<float>(mWidth); }
    float getHeight() const { return static_cast<float>(mHeight); }
    // True when a device texture exists (on a window that is still open).
    bool isOnDevice() const { return mTexture != nullptr; }
    bool hasKeptPicture() const { return !mKept.empty(); }
    const std::string& getLastError() const { return mLastError; }

    void setTextureQuality(bool linear) { mLinear = linear; }
    bool getTextureQuality() const { return mLinear; }
    // 0 clamp, 1 repeat, 2 mirror: how source positions past the picture's edges are drawn.
    void setAddressMode(int mode) { mAddressMode = mode; }
    int getAddressMode() const { return mAddressMode; }
    void setBlitColor(float r, float g, float b, float a);
    void getBlitColor(float rgba[4]) const;
    void setAlphaMode(KAlphaMode mode) { mAlphaMode = mode; }
    KAlphaMode getAlphaMode() const { return mAlphaMode; }

    // An opaque picture replaces what lies under it (its alpha is not blended) when drawn with
    // full blit alpha; a render target holding a whole frame is one.
    void setOpaque(bool opaque) { mOpaque = opaque; }
    bool isOpaque() const { return mOpaque; }

    bool isRenderTarget() const { return mIsTarget; }
    // A render target whose texture is gone (never made, or its window closed).
    bool isRenderTargetLost() const { return mIsTarget && !mTexture; }
    bool beginRenderToTarget();
    void endRenderToTarget();

    // Draws the source corners (in picture pixels: top-left, top-right, bottom-right,
    // bottom-left) onto the destination corners, through the window's world matrix.
    void blitArbitraryQuad(const float src[8], const float dst[8]);
    // Drawn in order, each as blitArbitraryQuad draws the same corners, with the texture's state
    // set once rather than per rectangle.
    void blitRects(const KRectBlit* blits, size_t count);
    // Draws the source rectangle unscaled with its top-left at (x, y).
    void blitRect(float sx1, float sy1, float sx2, float sy2, float x, float y);

    // Lines and fills in a colour (components 0..1), on the window's current target.
    void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
    void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);

    // For the kit's window and batch.
    SDL_Texture* texture() const { return mTexture; }
    KWindow* window() const { return mOwner; }
    void applyDrawState(bool forGeometry);
    void onWindowClosed();

private:
    bool finishLoad(KPicture& picture, int mode);
    // Copies the source rectangle onto the destination corners (x1, y1)-(x2, y2); reversed
    // corners flip the picture.
    void copyRect(const SDL_Rect& source, float x1, float y1, float x2, float y2);
    // Draws an axis-aligned quad whose whole-pixel source runs past the picture as one copy per
    // repetition of the picture; false (nothing drawn) when there would be too many.
    bool copyTiles(const float src[8], const float dst[8]);
    bool upload();
    // Puts the pixels on the device, in the texture there when it has their size.
    bool uploadPixels(const uint32_t* pixels, int width, int height);
    void destroyTexture();
    KWindow* drawWindow() const;

    KPicture mKept;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    bool mOpaque = false;
    bool mIsTarget = false;

    SDL_Texture* mTexture = nullptr;
    KWindow* mOwner = nullptr;

    float mColor[4] = {1, 1, 1, 1};
    KAlphaMode mAlphaMode = KAlphaMode::Normal;
    bool mLinear = true;
    int mAddressMode = 0;
    std::string mLastError;
};
