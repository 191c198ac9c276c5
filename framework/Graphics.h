#pragma once
// The drawing context that every widget's Draw receives: a colour, a font, a draw mode, a clip
// rectangle and a translation over a destination (the screen, or an image drawn into as a render
// target), saved and restored as a whole by PushState and PopState. It draws nothing itself: it
// sets up the kit's target, world matrix and clip and hands lines, fills, image quads, textured
// triangles and strings to the kit's texture, batch and text-face objects.
//
// Images and fonts come in through the small interfaces GraphicsImage and GraphicsFont, which
// the media layer's image and font classes implement.
#include "framework/Color.h"
#include "framework/GraphicsFont.h"
#include "framework/GraphicsImage.h"
#include "framework/Matrix3.h"
#include "framework/Rect.h"
#include "framework/Transform.h"
#include "kit/KGraphic.h"
#include "kit/KMatrix4.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class KBatch;

namespace Ember {

// A rectangle in doubles.
struct FRect {
    double x = 0, y = 0, width = 0, height = 0;
};

struct Point {
    int32_t x = 0, y = 0;
};

// One part of an image for Graphics::DrawImageParts: the source rectangle and where its top-left
// lands.
struct ImagePart {
    int32_t x = 0, y = 0;
    Rect source;
};

// One corner of a textured triangle: destination position, texture position as fractions of the
// image's size, and a packed 0xAARRGGBB colour.
struct TriVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    uint32_t color = 0xFFFFFFFFu;
};

enum DrawMode : int32_t {
    DRAWMODE_NORMAL = 0,
    DRAWMODE_ADDITIVE = 1,
};

// Justification of the text operations.
enum Justification : int32_t {
    JUSTIFY_LEFT = -1,
    JUSTIFY_CENTRE = 0,
    JUSTIFY_RIGHT = 1,
};

// The state that PushState saves and PopState restores, whole.
struct GraphicsState {
    GraphicsImage* renderTarget = nullptr; // the image drawn into, or null for the screen
    GraphicsImage* destImage = nullptr;    // its texture draws lines, fills and polygons
    float transX = 0;
    float transY = 0;
    Rect clipRect; // in destination pixels, translation applied
    Color color{0, 0, 0, 255};
    GraphicsFont* font = nullptr;
    int32_t drawMode = DRAWMODE_NORMAL; // other values blend normally
    bool colorizeImages = false;
    bool colorMarkup = false;
    bool imageFiltering = true;
    std::vector<KMatrix4> worldMatrices; // the top is the kit window's world matrix
};

class Graphics : public GraphicsState {
public:
    // Draws into the image when it has a texture (making it a render target again when its
    // contents were lost), else onto the screen.
    explicit Graphics(GraphicsImage* destination = nullptr);
    // Takes the whole state of the other context but none of its saved states; the destination
    // is shared.
    Graphics(const Graphics& other);
    Graphics& operator=(const Graphics&) = delete;
    virtual ~Graphics();

    // The logical screen size that the screen's clip covers (1024 × 768 until the application
    // says otherwise).
    static void SetScreenSize(int32_t width, int32_t height);
    // Ends rendering into the image that is the current render target, if any.
    static void EndRenderTarget();

    virtual void PushState();
    // Does nothing when nothing was pushed.
    virtual void PopState();

    virtual void SetFont(GraphicsFont* font);
    virtual GraphicsFont* GetFont();
    virtual void SetColor(const Color& color);
    virtual const Color& GetColor();
    virtual void SetDrawMode(int32_t mode);
    virtual int32_t GetDrawMode();
    virtual void SetColorizeImages(bool on);
    virtual bool GetColorizeImages();
    virtual void SetColorMarkup(bool on);
    virtual bool GetColorMarkup();
    virtual void SetImageFiltering(bool on);
    virtual bool GetImageFiltering() const;

    virtual void SetWorldMatrix(const KMatrix4& matrix);
    virtual void ClearWorldMatrix();
    // Pushes the product of the matrix and the current top.
    virtual void PushWorldMatrix(const KMatrix4& matrix);
    virtual void PopWorldMatrix();

    virtual void Translate(int x, int y);
    virtual void TranslateF(float x, float y);

    // Clip rectangles are kept in destination pixels; the integer translation (cut toward zero)
    // is added to the rectangles given here.
    virtual void ClearClipRect();
    virtual void SetClipRect(const Rect& rect);
    virtual void SetClipRect(int x, int y, int width, int height);
    virtual void ClipRect(const Rect& rect);
    virtual void ClipRect(int x, int y, int width, int height);

    // Lines include both end pixels; DrawRect's outline covers width + 1 by height + 1 pixels.
    virtual void DrawLine(int x1, int y1, int x2, int y2);
    virtual void DrawRect(const Rect& rect);
    virtual void DrawRect(int x, int y, int width, int height);
    virtual void FillRect(const Rect& rect);
    virtual void FillRect(int x, int y, int width, int height);
    // FillRect in opaque black.
    virtual void ClearRect(const Rect& rect);
    virtual void ClearRect(int x, int y, int width, int height);
    // Even-odd scan-line fill.
    virtual void PolyFill(const Point* points, int count);

    virtual void DrawString(std::u16string_view text, int x, int y);
    virtual void DrawColoredString(std::u16string_view text, int x, int y, uint32_t defaultColor);
    // Limited to the font's ascent below y.
    virtual void DrawStringClipped(std::u16string_view text, int x, int y);
    // Draws (or only measures) the characters start .. start + length (to the end when length is
    // negative) with the inline colour codes when colour markup is on; returns the width.
    // defaultColor -1 means the current colour.
    virtual int DrawFormattedString(std::u16string_view text, int x, int y, int width, int justification,
                                    bool draw, int start, int length, uint32_t defaultColor);
    // Lines step by the spacing (the font's ascent for -1); returns the text's height.
    virtual int DrawWrappedText(std::u16string_view text, int x, int y, int width, int spacing,
                                int justification, bool draw);
    // Drops trailing words while the text is higher than the rectangle.
    virtual int DrawWrappedTextInRect(const Rect& rect, std::u16string_view text, int spacing,
                                      int justification, bool draw);
    virtual int GetWrappedTextHeight(std::u16string_view text, int width, int spacing, int justification);
    virtual int GetWrappedTextHeightInRect(std::u16string_view text, const Rect& rect, int spacing,
                                           int justification);

    virtual void DrawImageStretched(GraphicsImage* image, int x, int y, int width, int height);
    virtual void DrawImageStretchedPartF(GraphicsImage* image, const FRect& dest, const FRect& source);
    virtual void DrawImageStretchedPart(GraphicsImage* image, const Rect& dest, const Rect& source);
    virtual void DrawImagePart(GraphicsImage* image, int x, int y, const Rect& source);
    virtual void DrawImage(GraphicsImage* image, int x, int y);
    virtual void DrawImagePartF(GraphicsImage* image, float x, float y, const Rect& source);
    virtual void DrawImageF(GraphicsImage* image, float x, float y);
    // Nine-slice: corners keep their size, edges and centre stretch.
    virtual void DrawImageBoxPart(const Rect& source, const Rect& dest, GraphicsImage* image);
    virtual void DrawImageBox(const Rect& dest, GraphicsImage* image);
    virtual void DrawImageCelStretched(GraphicsImage* image, const Rect& dest, int column, int row);
    virtual void DrawImageCel(GraphicsImage* image, int x, int y, int column, int row);
    virtual void DrawImageAnim(GraphicsImage* image, int x, int y, int time);
    virtual void DrawImageMirrorPart(GraphicsImage* image, const Rect& dest, const Rect& source, bool mirror);
    virtual void DrawImageMirrorAt(GraphicsImage* image, int x, int y, const Rect& source, bool mirror);
    virtual void DrawImageMirror(GraphicsImage* image, int x, int y, bool mirror);
    // Angles in degrees, counter-clockwise on the screen; the centre is relative to (x, y). A null
    // source means the whole image.
    virtual void DrawImageRotatedAbout(GraphicsImage* image, int x, int y, float angle, int centerX,
                                       int centerY, const Rect* source);
    virtual void DrawImageRotated(GraphicsImage* image, int x, int y, float angle, const Rect* source);
    virtual void DrawImageRotatedAboutF(GraphicsImage* image, float x, float y, float angle, float centerX,
                                        float centerY, const Rect* source);
    virtual void DrawImageRotatedF(GraphicsImage* image, float x, float y, float angle, const Rect* source);
    virtual void DrawImageTransformPart(GraphicsImage* image, Transform& transform, const Rect& source,
                                        float x, float y);
    virtual void DrawImageTransform(GraphicsImage* image, Transform& transform, float x, float y);
    virtual void DrawTriangleTex(GraphicsImage* image, const TriVertex& v1, const TriVertex& v2,
                                 const TriVertex& v3);
    // triangles holds three vertices per triangle.
    virtual void DrawTrianglesTex(GraphicsImage* image, const TriVertex (*triangles)[3], int count);
    // The source's centre lands at (x, y) moved by the matrix; dest is not read.
    virtual void DrawImageMatrixF(GraphicsImage* image, const Matrix3& matrix, const FRect& source,
                                  const FRect& dest, float x, float y);
    virtual void DrawImageMatrix(GraphicsImage* image, const Matrix3& matrix, const Rect& source,
                                 const Rect& dest, float x, float y);
    virtual void DrawImageMatrixPart(GraphicsImage* image, const Matrix3& matrix, const Rect& source, float x,
                                     float y);
    virtual void DrawImageMatrixAt(GraphicsImage* image, const Matrix3& matrix, float x, float y);
    // Makes the kit draw into this context's destination with its world matrix and clip.
    virtual void PrepareForDraw();

    // Draws the parts in order, each exactly as DrawImagePart would, with the kit's state set up
    // once for all of them: the glyphs of a line of text are many small parts of one image.
    void DrawImageParts(GraphicsImage* image, const ImagePart* parts, size_t count);

    float GetTranslateX() const { return transX; }
    float GetTranslateY() const { return transY; }
    const Rect& GetClipRect() const { return clipRect; }
    GraphicsImage* GetRenderTarget() const { return renderTarget; }

    // Cuts the segment to the clip rectangle (right and bottom edges inclusive at x + width − 1
    // and y + height − 1); false when nothing of it is inside.
    bool ClipLine(float& x1, float& y1, float& x2, float& y2) const;

private:
    Rect WholeDestination() const;
    // Blit colour, alpha mode and filtering of an image's texture for a draw.
    void SetupImageTexture(GraphicsImage* image, KGraphic* texture);
    bool PrepareText(KTextFace*& face);

    std::vector<GraphicsState> mSavedStates;
    std::vector<KRectBlit> mRects; // DrawImageParts' rectangles for the kit
    std::unique_ptr<KBatch> mBatch;
    std::unique_ptr<GraphicsImage> mOwnedDestination;
};

} // namespace Ember
