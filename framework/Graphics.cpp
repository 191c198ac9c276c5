/*
 * Draws lines, fills, text and images into either the kit window or the texture of a destination
 * image, using a current state of colour, font, draw mode, translation, clip rectangle and world
 * matrices. Before anything is drawn, PrepareForDraw points the kit at this context's target and
 * hands it the matrix and clip, so that several contexts can take turns on one window. Fills and
 * lines are clipped here by arithmetic. Image calls are mostly thin wrappers that build a matrix
 * and end in DrawImageMatrixF, while nine-part boxes and textured triangles go through the
 * context's own batch. PushState and PopState bracket temporary changes to the state.
 */
#include "framework/Graphics.h"

#include "framework/StringUtil.h"
#include "kit/KBatch.h"
#include "kit/KGraphic.h"
#include "kit/KTextFace.h"
#include "kit/KWindow.h"

#include <algorithm>
#include <cmath>

namespace Ember {

namespace {

// Shared by all contexts. They are read when a context is constructed and when WholeDestination
// finds no target texture, so a change leaves clip rectangles that are already held as they were.
int32_t gScreenWidth = 1024;
int32_t gScreenHeight = 768;

// Spans that one PolyFill call draws at most.
constexpr size_t kMaxPolySpans = 8192;

// The screen's stand-in destination: an empty texture, whose lines and fills go to whatever the
// kit window draws into.
class ScreenDestination : public GraphicsImage {
public:
    // Never null, so the checks for a missing texture in DrawLine, FillRect and PolyFill let the
    // screen through like an image.
    KGraphic* GetTexture() override { return &mTexture; }
    int32_t GetWidth() const override { return 0; }
    int32_t GetHeight() const override { return 0; }
    bool GetNoFilter() const override { return false; }
    void GetCellRect(Rect& out, int32_t, int32_t) const override { out = Rect{}; }
    void GetAnimCellRect(Rect& out, int32_t) const override { out = Rect{}; }

private:
    KGraphic mTexture;
};

// Colour components reach the kit within 0..1, whatever the integers hold.
float Unit(int32_t component) {
    // 128 becomes about 0.502, while 300 gives 1 and -5 gives 0.
    return static_cast<float>(std::clamp(component, 0, 255)) / 255.0f;
}

// Each component is limited to a byte before packing: a red of 300 is packed as 255 and cannot
// reach beyond its eight bits.
uint32_t PackClamped(const Color& c) {
    return Color{std::clamp(c.red, 0, 255), std::clamp(c.green, 0, 255), std::clamp(c.blue, 0, 255),
                 std::clamp(c.alpha, 0, 255)}
        .ToPacked();
}

// Any other character counts as 0, so a malformed colour code still yields a colour: the pair "1G"
// is read as 1 * 16 + 0 = 16.
int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return 0;
}

// Nothing of a rectangle with no area is drawn.
bool HasArea(const Rect& r) {
    return r.width > 0 && r.height > 0;
}

} // namespace

// A null destination, or one without a texture, means the screen. renderTarget is set only for an
// image with a texture, and that is how PrepareForDraw and WholeDestination later tell the two
// cases apart; destImage is set in both, so primitives can ask it for a texture.
Graphics::Graphics(GraphicsImage* destination) {
    KGraphic* texture = destination ? destination->GetTexture() : nullptr;
    if (texture) {
        // Only a texture that reports its target as lost is given a new one; otherwise the
        // existing target is left untouched.
        if (texture->isRenderTargetLost()) {
            // An image made only to be drawn into may not know its size; its texture does.
            int32_t w = destination->GetWidth(), h = destination->GetHeight();
            if (w <= 0 || h <= 0) {
                w = static_cast<int32_t>(texture->getWidth());
                h = static_cast<int32_t>(texture->getHeight());
            }
            texture->makeRenderTarget(w, h);
        }
        renderTarget = destination;
        destImage = destination;
    } else {
        mOwnedDestination = std::make_unique<ScreenDestination>();
        destImage = mOwnedDestination.get();
    }
    mBatch = std::make_unique<KBatch>(500);
    // The first clip has the screen's size for an image destination too. ClearClipRect replaces it
    // with the size of the target's texture.
    clipRect = Rect{0, 0, gScreenWidth, gScreenHeight};
}

// Only the GraphicsState part is copied. The stack of saved states starts empty, so PopState on
// the copy cannot undo a PushState made on the original, and the batch is a fresh one.
Graphics::Graphics(const Graphics& other) : GraphicsState(other) {
    // The screen's stand-in belongs to its context; a copy gets its own, so that it may outlive
    // the original.
    if (other.mOwnedDestination && destImage == other.mOwnedDestination.get()) {
        mOwnedDestination = std::make_unique<ScreenDestination>();
        destImage = mOwnedDestination.get();
    }
    mBatch = std::make_unique<KBatch>(500);
}

Graphics::~Graphics() = default;

void Graphics::SetScreenSize(int32_t width, int32_t height) {
    gScreenWidth = width;
    gScreenHeight = height;
}

// Ends whatever target the current window draws into, whichever context began it. A context that
// still has a render target begins it again at its next draw, through PrepareForDraw.
void Graphics::EndRenderTarget() {
    KWindow* window = KWindow::getCurrent();
    if (window && window->getRenderTarget()) window->getRenderTarget()->endRenderToTarget();
}

// ---- state ----

void Graphics::PushState() {
    // The cast copies just the GraphicsState part. The batch and the owned screen destination stay
    // outside the stack, so PopState leaves them alone.
    mSavedStates.push_back(static_cast<const GraphicsState&>(*this));
}

void Graphics::PopState() {
    // A pop without a matching push changes nothing.
    if (mSavedStates.empty()) return;
    static_cast<GraphicsState&>(*this) = std::move(mSavedStates.back());
    mSavedStates.pop_back();
}

// The pointer is stored without taking ownership, and pushed states and copied contexts repeat it,
// so the font has to outlive all of them or be replaced first.
void Graphics::SetFont(GraphicsFont* f) {
    font = f;
}

GraphicsFont* Graphics::GetFont() {
    return font;
}

// Components are kept as given and limited to 0..255 only on their way to the kit. An alpha of 0
// or less makes lines and fills return before they draw.
void Graphics::SetColor(const Color& c) {
    color = c;
}

const Color& Graphics::GetColor() {
    return color;
}

// The draw methods compare this with DRAWMODE_ADDITIVE alone; any other value blends normally.
void Graphics::SetDrawMode(int32_t mode) {
    drawMode = mode;
}

int32_t Graphics::GetDrawMode() {
    return drawMode;
}

void Graphics::SetColorizeImages(bool on) {
    colorizeImages = on;
}

bool Graphics::GetColorizeImages() {
    return colorizeImages;
}

void Graphics::SetColorMarkup(bool on) {
    colorMarkup = on;
}

bool Graphics::GetColorMarkup() {
    return colorMarkup;
}

void Graphics::SetImageFiltering(bool on) {
    imageFiltering = on;
}

bool Graphics::GetImageFiltering() const {
    return imageFiltering;
}

// Replaces the whole stack, so matrices pushed earlier can no longer be reached by PopWorldMatrix.
// The window learns of the new matrix at the next PrepareForDraw.
void Graphics::SetWorldMatrix(const KMatrix4& matrix) {
    worldMatrices.clear();
    worldMatrices.push_back(matrix);
}

void Graphics::ClearWorldMatrix() {
    worldMatrices.clear();
    // The window is reset at once as well, so that drawing which does not pass through
    // PrepareForDraw also stops using the old matrix.
    if (KWindow* window = KWindow::getCurrent()) window->setWorldMatrix(KMatrix4::identity());
}

// Stores the product with the current top rather than the bare matrix. The top entry therefore
// holds the whole chain, which is why PrepareForDraw needs just that one and a pop restores the
// previous product without any arithmetic.
void Graphics::PushWorldMatrix(const KMatrix4& matrix) {
    KMatrix4 top = worldMatrices.empty() ? KMatrix4::identity() : worldMatrices.back();
    worldMatrices.push_back(KMatrix4::multiply(matrix, top));
}

void Graphics::PopWorldMatrix() {
    if (!worldMatrices.empty()) worldMatrices.pop_back();
}

// Offsets add up: Translate(10, 0) followed by Translate(5, 0) leaves transX 15 higher. They are
// undone by the opposite offset or by PopState.
void Graphics::Translate(int x, int y) {
    transX += static_cast<float>(x);
    transY += static_cast<float>(y);
}

void Graphics::TranslateF(float x, float y) {
    transX += x;
    transY += y;
}

// ---- clipping ----

Rect Graphics::WholeDestination() const {
    // The texture's size is used instead of the image's because an image made only as a target may
    // not know its own. A target whose texture is gone falls back to the screen's size.
    if (renderTarget) {
        KGraphic* texture = renderTarget->GetTexture();
        if (texture)
            return Rect{0, 0, static_cast<int32_t>(texture->getWidth()),
                        static_cast<int32_t>(texture->getHeight())};
    }
    return Rect{0, 0, gScreenWidth, gScreenHeight};
}

void Graphics::ClearClipRect() {
    clipRect = WholeDestination();
}

void Graphics::SetClipRect(const Rect& rect) {
    SetClipRect(rect.x, rect.y, rect.width, rect.height);
}

// Replaces the old clip, limited only by the destination, so it can widen what an earlier ClipRect
// narrowed. The translation is added now and cut to a whole number: with transX 10.75 an x of 5
// becomes 15. Later translations do not move the clip.
void Graphics::SetClipRect(int x, int y, int width, int height) {
    Rect r{x + static_cast<int>(transX), y + static_cast<int>(transY), width, height};
    clipRect = r.Intersection(WholeDestination());
}

void Graphics::ClipRect(const Rect& rect) {
    ClipRect(rect.x, rect.y, rect.width, rect.height);
}

// Can only narrow the current clip, which makes it the one for nested areas: a clip of 0, 0, 100,
// 100 cut by 50, 50, 100, 100 leaves 50, 50, 50, 50. To widen it again, restore a pushed state or
// call SetClipRect.
void Graphics::ClipRect(int x, int y, int width, int height) {
    Rect r{x + static_cast<int>(transX), y + static_cast<int>(transY), width, height};
    clipRect = clipRect.Intersection(r);
}

// Cuts a line to the clip rectangle in place and returns false when nothing of it is left. Each
// end gets a bit for every edge it lies beyond, and ends outside are moved along the line onto an
// edge. With left at 0, the line from (-10, 5) to (20, 5) starts at (0, 5) afterwards.
bool Graphics::ClipLine(float& x1, float& y1, float& x2, float& y2) const {
    const float left = static_cast<float>(clipRect.x), top = static_cast<float>(clipRect.y);
    // The edges are the last pixels inside, not the first outside: x 0 and width 100 give a right
    // edge of 99. An empty clip puts right before left and is refused below.
    const float right = static_cast<float>(clipRect.x + clipRect.width - 1);
    const float bottom = static_cast<float>(clipRect.y + clipRect.height - 1);
    if (right < left || bottom < top) return false;
    auto code = [&](float x, float y) {
        int c = 0;
        if (x < left) c |= 1;
        if (x > right) c |= 2;
        if (y < top) c |= 4;
        if (y > bottom) c |= 8;
        return c;
    };
    int c1 = code(x1, y1), c2 = code(x2, y2);
    // Each pass moves one outside end onto an edge, so four passes per end suffice.
    for (int pass = 0; pass < 8; ++pass) {
        if (!(c1 | c2)) return true;
        // A shared bit means that both ends lie beyond the same edge, so the line cannot touch the
        // rectangle.
        if (c1 & c2) return false;
        int out = c1 ? c1 : c2;
        float x = 0, y = 0;
        if (out & 8) {
            // The divisor cannot be zero here: the other end lacks this bit, or the test above
            // would have returned, so the two ends differ in y. The same holds for each of the
            // other edges.
            x = x1 + (x2 - x1) * (bottom - y1) / (y2 - y1);
            y = bottom;
        } else if (out & 4) {
            x = x1 + (x2 - x1) * (top - y1) / (y2 - y1);
            y = top;
        } else if (out & 2) {
            y = y1 + (y2 - y1) * (right - x1) / (x2 - x1);
            x = right;
        } else {
            y = y1 + (y2 - y1) * (left - x1) / (x2 - x1);
            x = left;
        }
        // When the first end is inside, its code is 0 and differs from the non-zero code in hand,
        // so this comparison picks the end that was just cut.
        if (out == c1) {
            x1 = x;
            y1 = y;
            c1 = code(x1, y1);
        } else {
            x2 = x;
            y2 = y;
            c2 = code(x2, y2);
        }
    }
    return !(c1 | c2);
}

// ---- kit set-up ----

void Graphics::PrepareForDraw() {
    // Has to run before each draw, because another context may have changed the window's target,
    // matrix or clip since the last one. Nothing set on the window is assumed to have survived.
    KWindow* window = KWindow::getCurrent();
    // The kit window knows which texture it draws into, and forgets a texture that is destroyed,
    // so the current render target is read from it rather than remembered here.
    KGraphic* current = window ? window->getRenderTarget() : nullptr;
    if (renderTarget) {
        KGraphic* texture = renderTarget->GetTexture();
        if (texture && texture == current) {
            // The right target is already active, so it is begun again only when its content was
            // lost. This spares a switch for every one of a series of draws.
            if (texture->isRenderTargetLost()) texture->beginRenderToTarget();
        } else {
            // The old target is ended before the new one begins, so two are not open at once.
            if (current) current->endRenderToTarget();
            if (texture) texture->beginRenderToTarget();
        }
    } else if (current) {
        // A screen context has no target of its own; ending the one left open by another context
        // sends drawing back to the window.
        current->endRenderToTarget();
    }
    if (!window) return;
    window->setWorldMatrix(worldMatrices.empty() ? KMatrix4::identity() : worldMatrices.back());
    // Right and bottom are passed as the edges just past the last pixel, unlike ClipLine, which
    // works with the last pixel itself.
    window->setClipRect(static_cast<float>(clipRect.x), static_cast<float>(clipRect.y),
                        static_cast<float>(clipRect.x + clipRect.width),
                        static_cast<float>(clipRect.y + clipRect.height));
}

void Graphics::SetupImageTexture(GraphicsImage* image, KGraphic* texture) {
    // Colour, blend mode and filtering are stored in the texture, which other draws may share, so
    // they are set anew each time. With colorizing off the image is drawn in full white and fully
    // opaque, and the alpha of the current colour has no effect on it either.
    if (colorizeImages)
        texture->setBlitColor(Unit(color.red), Unit(color.green), Unit(color.blue), Unit(color.alpha));
    else
        texture->setBlitColor(1, 1, 1, 1);
    texture->setAlphaMode(drawMode == DRAWMODE_ADDITIVE ? KAlphaMode::Additive : KAlphaMode::Normal);
    // Filtering needs the consent of both sides: the context can turn it off for all images, and
    // an image can refuse it for itself.
    texture->setTextureQuality(imageFiltering && !image->GetNoFilter());
}

// ---- primitives ----

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    // A fully transparent line is dropped before any kit state is touched.
    if (!destImage || color.alpha <= 0) return;
    KGraphic* texture = destImage->GetTexture();
    if (!texture) return;
    PrepareForDraw();
    float fx1 = x1 + transX, fy1 = y1 + transY, fx2 = x2 + transX, fy2 = y2 + transY;
    // Works on translated coordinates, since the clip rectangle already has its translation
    // included.
    if (!ClipLine(fx1, fy1, fx2, fy2)) return;
    texture->setTextureQuality(false);
    texture->setAlphaMode(drawMode == DRAWMODE_ADDITIVE ? KAlphaMode::Additive : KAlphaMode::Normal);
    texture->drawLine(fx1, fy1, fx2, fy2, Unit(color.red), Unit(color.green), Unit(color.blue),
                      Unit(color.alpha));
}

void Graphics::DrawRect(const Rect& rect) {
    DrawRect(rect.x, rect.y, rect.width, rect.height);
}

// The lines run to x + width and y + height inclusive, so the outline is one pixel larger each way
// than a fill of the same numbers: DrawRect(0, 0, 10, 5) touches columns 0 to 10 and rows 0 to 5.
void Graphics::DrawRect(int x, int y, int width, int height) {
    DrawLine(x, y, x + width, y);
    DrawLine(x + width, y, x + width, y + height);
    DrawLine(x + width, y + height, x, y + height);
    DrawLine(x, y + height, x, y);
}

void Graphics::FillRect(const Rect& rect) {
    FillRect(rect.x, rect.y, rect.width, rect.height);
}

void Graphics::FillRect(int x, int y, int width, int height) {
    if (!destImage || color.alpha <= 0) return;
    KGraphic* texture = destImage->GetTexture();
    if (!texture) return;
    PrepareForDraw();
    // The rectangle is cut to the clip by hand: x -5 with width 20 against a clip starting at 0
    // fills from 0 to 15. A negative or zero size, or a rectangle outside the clip, fails the test
    // that follows.
    float left = std::max(x + transX, static_cast<float>(clipRect.x));
    float top = std::max(y + transY, static_cast<float>(clipRect.y));
    float right = std::min(x + transX + width, static_cast<float>(clipRect.x + clipRect.width));
    float bottom = std::min(y + transY + height, static_cast<float>(clipRect.y + clipRect.height));
    if (right <= left || bottom <= top) return;
    texture->setAlphaMode(drawMode == DRAWMODE_ADDITIVE ? KAlphaMode::Additive : KAlphaMode::Normal);
    texture->fillRect(left, top, right, bottom, Unit(color.red), Unit(color.green), Unit(color.blue),
                      Unit(color.alpha));
}

void Graphics::ClearRect(const Rect& rect) {
    ClearRect(rect.x, rect.y, rect.width, rect.height);
}

// Paints opaque black, not transparency. FillRect reads the colour field, so the caller's colour
// is put aside and restored afterwards.
void Graphics::ClearRect(int x, int y, int width, int height) {
    Color saved = color;
    color = Color{0, 0, 0, 255};
    FillRect(x, y, width, height);
    color = saved;
}

// Fills a polygon row by row. For each pixel row it collects where the edges cross the row's
// centre line, sorts the crossings and fills between each pair, so areas enclosed twice stay
// empty. The last point is joined to the first automatically, and fewer than three points draw
// nothing.
void Graphics::PolyFill(const Point* points, int count) {
    if (!destImage || !points || count < 3 || color.alpha <= 0) return;
    KGraphic* texture = destImage->GetTexture();
    if (!texture) return;
    PrepareForDraw();

    float minY = static_cast<float>(points[0].y), maxY = minY;
    for (int i = 1; i < count; ++i) {
        minY = std::min(minY, static_cast<float>(points[i].y));
        maxY = std::max(maxY, static_cast<float>(points[i].y));
    }
    // Picks the rows whose centre, at row + 0.5, lies within the polygon's height. A polygon from
    // y 0 to 10 gives ceil(-0.5) = 0 and floor(9.5) = 9, so ten rows. The clip then limits them,
    // which also bounds the loop for very tall shapes.
    int firstRow = static_cast<int>(std::ceil(minY - 0.5f + transY));
    int lastRow = static_cast<int>(std::floor(maxY - 0.5f + transY));
    firstRow = std::max(firstRow, clipRect.y);
    lastRow = std::min(lastRow, clipRect.y + clipRect.height - 1);
    const int clipLeft = clipRect.x, clipRight = clipRect.x + clipRect.width - 1;

    struct Span {
        int row, left, right;
    };
    std::vector<Span> spans;
    std::vector<float> crossings;
    // The span limit ends the fill early; rows further down are then left out.
    for (int row = firstRow; row <= lastRow && spans.size() < kMaxPolySpans; ++row) {
        const float centre = row + 0.5f;
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % count];
            float ay = a.y + transY, by = b.y + transY;
            // A level edge adds no crossing, and the division by by - ay below would fail on it.
            if (ay == by) continue;
            float top = std::min(ay, by), bottom = std::max(ay, by);
            // The top end counts and the bottom end does not. A corner where one edge ends and the
            // next goes on is thus counted once, which keeps the crossings in pairs.
            if (centre < top || centre >= bottom) continue;
            float ax = a.x + transX, bx = b.x + transX;
            crossings.push_back(ax + (centre - ay) * (bx - ax) / (by - ay));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size() && spans.size() < kMaxPolySpans; i += 2) {
            // A pixel belongs to the span when its centre does: crossings at 2.0 and 6.0 give
            // ceil(1.5) = 2 and floor(5.5) = 5, so pixels 2 to 5. A span too narrow to hold a
            // centre ends up with right before left and is skipped.
            int left = std::max(static_cast<int>(std::ceil(crossings[i] - 0.5f)), clipLeft);
            int right = std::min(static_cast<int>(std::floor(crossings[i + 1] - 0.5f)), clipRight);
            if (right >= left) spans.push_back(Span{row, left, right});
        }
    }
    const float r = Unit(color.red), g = Unit(color.green), b = Unit(color.blue), a = Unit(color.alpha);
    texture->setTextureQuality(false);
    texture->setAlphaMode(drawMode == DRAWMODE_ADDITIVE ? KAlphaMode::Additive : KAlphaMode::Normal);
    // The kit's lines include their end pixel, so a span is drawn from its first pixel to its last.
    for (const Span& s : spans)
        texture->drawLine(static_cast<float>(s.left), static_cast<float>(s.row), static_cast<float>(s.right),
                          static_cast<float>(s.row), r, g, b, a);
}

// ---- text ----

bool Graphics::PrepareText(KTextFace*& face) {
    // Returns false with a null face when there is no font or the font cannot supply a face, and
    // callers then draw nothing. Colour and blend mode are set on the face for every text, as a
    // previous text may have left others there.
    face = font ? font->Prepare() : nullptr;
    if (!face) return false;
    PrepareForDraw();
    face->setColor(Unit(color.red), Unit(color.green), Unit(color.blue), Unit(color.alpha));
    face->setAlphaMode(drawMode == DRAWMODE_ADDITIVE ? KAlphaMode::Additive : KAlphaMode::Normal);
    return true;
}

void Graphics::DrawString(std::u16string_view text, int x, int y) {
    if (!font || text.empty()) return;
    KTextFace* face = nullptr;
    if (!PrepareText(face)) return;
    // The box serves only to skip text that lies wholly outside the clip. Text that is partly
    // inside is handed to the kit whole.
    Rect box{x + static_cast<int>(transX), y + static_cast<int>(transY), font->StringWidth(text),
             font->GetHeight()};
    if (!HasArea(box.Intersection(clipRect))) return;
    face->drawString(text, x + transX, y + transY);
}

void Graphics::DrawStringClipped(std::u16string_view text, int x, int y) {
    if (!font || text.empty()) return;
    KTextFace* face = nullptr;
    if (!PrepareText(face)) return;
    // The box is as tall as the ascent, not the full font height as in DrawString, so the part
    // below the baseline does not count towards the bottom limit.
    Rect box{x + static_cast<int>(transX), y + static_cast<int>(transY), font->StringWidth(text),
             font->GetAscent()};
    Rect clipped = box.Intersection(clipRect);
    if (!HasArea(clipped)) return;
    face->drawStringClipped(text, x + transX, y + transY, static_cast<float>(clipped.x + clipped.width),
                            static_cast<float>(clipped.y + clipped.height));
}

// Turns markup on for this one call and puts the caller's setting back. The current colour is not
// put back: after the call it is the one chosen by the last colour code in the text.
void Graphics::DrawColoredString(std::u16string_view text, int x, int y, uint32_t defaultColor) {
    bool saved = colorMarkup;
    colorMarkup = true;
    DrawFormattedString(text, x, y, -1, -1, true, 0, -1, defaultColor);
    colorMarkup = saved;
}

// Draws or just measures a range of the text and returns its width. Text is gathered into runs of
// one colour, and each run is placed after the width of those before it. Colour codes change the
// context's colour even when draw is false, so a caller that only measures has to save it.
int Graphics::DrawFormattedString(std::u16string_view text, int x, int y, int width, int justification,
                                  bool draw, int start, int length, uint32_t defaultColor) {
    if (!font) return 0;
    // All bits set stands for "use the current colour", to which the code "oldclr" then returns.
    // It is taken before any code in the text has changed the colour.
    const Color fallback = defaultColor == 0xFFFFFFFFu ? color : Color::FromPacked(defaultColor);
    if (draw && (justification == JUSTIFY_CENTRE || justification == JUSTIFY_RIGHT)) {
        // The width must be known before the first run is placed, so the text is measured by a
        // call to itself. That pass follows the colour codes too, hence the saved colour. With a
        // width of 200 and 80 measured, centring moves x by 60 and right alignment by 120.
        Color saved = color;
        int measured =
            DrawFormattedString(text, x, y, width, justification, false, start, length, defaultColor);
        color = saved;
        x += justification == JUSTIFY_CENTRE ? (width - measured) / 2 : width - measured;
    }
    const size_t size = text.size();
    // A negative start means the beginning and a negative length the rest of the text; both are
    // kept within it. For 10 characters, start 4 with length 20 covers 4 to 10.
    size_t begin = start < 0 ? 0 : std::min(static_cast<size_t>(start), size);
    size_t end = length < 0 || begin + static_cast<size_t>(length) > size ? size : begin + length;

    int drawn = 0;
    std::u16string run;
    auto flush = [&]() {
        if (run.empty()) return;
        if (draw) DrawString(run, x + drawn, y);
        drawn += std::max(font->StringWidth(run), 0);
        run.clear();
    };
    for (size_t i = begin; i < end;) {
        char16_t c = text[i];
        // With markup off a caret is an ordinary character.
        if (!colorMarkup || c != u'^') {
            run += c;
            ++i;
            continue;
        }
        // A doubled caret stands for one visible caret.
        if (i + 1 < end && text[i + 1] == u'^') {
            run += u'^';
            i += 2;
            continue;
        }
        // A colour code takes 8 characters; a caret without room for one ends the text.
        if (end - i < 8) break;
        Color next = color;
        if (text.substr(i + 1, 6) == u"oldclr") {
            // Codes replace red, green and blue but keep the current alpha, so text that is being
            // faded stays faded across colour changes.
            next = Color{fallback.red, fallback.green, fallback.blue, color.alpha};
        } else {
            // Six hex digits follow the caret: "^FF8000^" gives 255, 128, 0. The eighth character
            // is skipped without being looked at.
            int v[6];
            for (int k = 0; k < 6; ++k)
                v[k] = HexDigit(text[i + 1 + k]);
            next = Color{v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5], color.alpha};
        }
        // The characters gathered so far belong to the old colour, so they must be drawn before it
        // changes.
        flush();
        color = next;
        i += 8;
    }
    flush();
    return drawn;
}

int Graphics::DrawWrappedText(std::u16string_view text, int x, int y, int width, int spacing,
                              int justification, bool draw) {
    if (!font) return 0;
    KTextFace* face = nullptr;
    if (!PrepareText(face)) return 0;
    // The spacing is stored in the face, which other users of the font may share, so it is
    // restored before returning.
    const float savedSpacing = face->getLineSpacing();
    // A spacing of -1 asks for the font's ascent as the distance between lines.
    face->setLineSpacing(static_cast<float>(spacing == -1 ? font->GetAscent() : spacing));
    int kitJustification = justification == JUSTIFY_CENTRE  ? KTextFace::kCentred
                           : justification == JUSTIFY_RIGHT ? KTextFace::kRight
                                                            : KTextFace::kLeft;
    // Measured whether or not the text is drawn, so a call with draw false returns the same number
    // as the real one. The result also includes one ascent: a measured 40 with an ascent of 12
    // returns 52.
    const float height = face->getMultilineHeight(text, static_cast<float>(x), static_cast<float>(x + width),
                                                  static_cast<float>(y), kitJustification);
    if (draw) {
        Rect box{x + static_cast<int>(transX), y + static_cast<int>(transY), width, static_cast<int>(height)};
        Rect clipped = box.Intersection(clipRect);
        if (HasArea(clipped))
            face->drawMultiline(text, static_cast<float>(clipped.x), static_cast<float>(clipped.x + width),
                                static_cast<float>(clipped.y), kitJustification);
    }
    face->setLineSpacing(savedSpacing);
    return static_cast<int>(height) + font->GetAscent();
}

// Drops words from the end until the wrapped text fits the rectangle's height, then draws or
// measures what is left. A height of zero or less sets no limit.
int Graphics::DrawWrappedTextInRect(const Rect& rect, std::u16string_view text, int spacing,
                                    int justification, bool draw) {
    if (rect.width == 0) return 0;
    std::u16string shortened(text);
    if (rect.height > 0) {
        int height = DrawWrappedText(shortened, rect.x, rect.y, rect.width, spacing, justification, false);
        if (height > rect.height) {
            std::vector<std::u16string> words;
            Tokenize(shortened, words, u"");
            // Stops when the words run out, even if the measured height still exceeds the
            // rectangle, so the loop cannot run forever.
            while (height > rect.height && !words.empty()) {
                // The search runs from the end, so an earlier copy of the same word is not hit. In
                // "one two three" the last word is found at 8 and the text is cut to 7 characters,
                // which removes the space before it as well.
                size_t at = shortened.rfind(words.back());
                words.pop_back();
                if (at == std::u16string::npos) at = 0;
                shortened.resize(at > 0 ? at - 1 : 0);
                height =
                    DrawWrappedText(shortened, rect.x, rect.y, rect.width, spacing, justification, false);
            }
        }
    }
    return DrawWrappedText(shortened, rect.x, rect.y, rect.width, spacing, justification, draw);
}

// Uses the drawing method itself with draw off, so the height agrees with what is drawn for the
// same width and spacing.
int Graphics::GetWrappedTextHeight(std::u16string_view text, int width, int spacing, int justification) {
    return DrawWrappedText(text, 0, 0, width, spacing, justification, false);
}

int Graphics::GetWrappedTextHeightInRect(std::u16string_view text, const Rect& rect, int spacing,
                                         int justification) {
    return DrawWrappedText(text, rect.x, rect.y, rect.width, spacing, justification, false);
}

// ---- images ----

void Graphics::DrawImageMatrixF(GraphicsImage* image, const Matrix3& matrix, const FRect& source,
                                const FRect&, float x, float y) {
    // The source is laid out centred on the origin, transformed by the matrix, then moved by x, y
    // and the translation. With a plain identity matrix the image's centre lands on x, y; callers
    // that want the top-left corner there add half the size to the matrix.
    if (!image) return;
    KGraphic* texture = image->GetTexture();
    if (!texture) return;
    PrepareForDraw();
    double sw = source.width, sh = source.height;
    // The source is cut at the image's right and bottom edges: 40 wide from x 80 in an image 100
    // wide leaves 20. A source that starts beyond those edges has nothing left and is not drawn.
    if (source.x + sw > image->GetWidth()) sw = image->GetWidth() - source.x;
    if (source.y + sh > image->GetHeight()) sh = image->GetHeight() - source.y;
    if (sw <= 0 || sh <= 0) return;
    SetupImageTexture(image, texture);

    const float hw = static_cast<float>(sw * 0.5), hh = static_cast<float>(sh * 0.5);
    // The corners run from top left clockwise. The source corners further down have to follow the
    // same order, or the image would be twisted.
    const float corners[8] = {-hw, -hh, hw, -hh, hw, hh, -hw, hh};
    float dst[8];
    for (int i = 0; i < 4; ++i) {
        matrix.TransformPoint(corners[2 * i], corners[2 * i + 1], dst[2 * i], dst[2 * i + 1]);
        dst[2 * i] += x + transX;
        dst[2 * i + 1] += y + transY;
    }
    const float sx1 = static_cast<float>(source.x), sy1 = static_cast<float>(source.y);
    const float sx2 = static_cast<float>(source.x + sw), sy2 = static_cast<float>(source.y + sh);
    const float src[8] = {sx1, sy1, sx2, sy1, sx2, sy2, sx1, sy2};
    texture->blitArbitraryQuad(src, dst);
}

void Graphics::DrawImageParts(GraphicsImage* image, const ImagePart* parts, size_t count) {
    // Draws many parts of one image with a single kit call. Target, clip, colour and blend mode
    // are set once, since they are the same for all the parts.
    if (!image || count == 0) return;
    KGraphic* texture = image->GetTexture();
    if (!texture) return;
    PrepareForDraw();
    const double imageWidth = image->GetWidth(), imageHeight = image->GetHeight();
    // The list is a member so that its memory is reused from call to call; whatever the last call
    // left in it must be cleared first.
    mRects.clear();
    for (size_t i = 0; i < count; ++i) {
        // The arithmetic of DrawImagePartF's matrix draw (the source's centre moved to its
        // top-left corner), step for step, so that every corner lands on the same float; the
        // matrix is a translation, so the quad is an upright rectangle.
        const Rect& s = parts[i].source;
        double sw = s.width, sh = s.height;
        if (s.x + sw > imageWidth) sw = imageWidth - s.x;
        if (s.y + sh > imageHeight) sh = imageHeight - s.y;
        if (sw <= 0 || sh <= 0) continue;
        const float hw = static_cast<float>(sw * 0.5), hh = static_cast<float>(sh * 0.5);
        const float tx = static_cast<float>(s.width / 2), ty = static_cast<float>(s.height / 2);
        const float px = static_cast<float>(parts[i].x) + transX,
                    py = static_cast<float>(parts[i].y) + transY;
        mRects.push_back(KRectBlit{s.x, s.y, static_cast<int32_t>(sw), static_cast<int32_t>(sh),
                                   (-hw + tx) + px, (-hh + ty) + py, (hw + tx) + px, (hh + ty) + py});
    }
    if (mRects.empty()) return;
    SetupImageTexture(image, texture);
    texture->blitRects(mRects.data(), mRects.size());
}

// The second rectangle is ignored, as it is in DrawImageMatrixF, so callers may pass an empty one.
void Graphics::DrawImageMatrix(GraphicsImage* image, const Matrix3& matrix, const Rect& source, const Rect&,
                               float x, float y) {
    DrawImageMatrixF(image, matrix,
                     FRect{double(source.x), double(source.y), double(source.width), double(source.height)},
                     FRect{}, x, y);
}

void Graphics::DrawImageMatrixPart(GraphicsImage* image, const Matrix3& matrix, const Rect& source, float x,
                                   float y) {
    DrawImageMatrix(image, matrix, source, Rect{}, x, y);
}

void Graphics::DrawImageMatrixAt(GraphicsImage* image, const Matrix3& matrix, float x, float y) {
    if (!image) return;
    DrawImageMatrix(image, matrix, Rect{0, 0, image->GetWidth(), image->GetHeight()}, Rect{}, x, y);
}

void Graphics::DrawImagePartF(GraphicsImage* image, float x, float y, const Rect& source) {
    if (!image) return;
    Transform t;
    // Halves are taken as whole numbers, while the matrix draw centres on the exact half: a part
    // 32 wide at x 100 covers 100 to 132, one 33 wide covers 99.5 to 132.5. DrawImageParts repeats
    // this arithmetic, so the two have to be changed together.
    t.Translate(static_cast<float>(source.width / 2), static_cast<float>(source.height / 2));
    DrawImageMatrix(image, t.GetMatrix(), source, Rect{}, x, y);
}

void Graphics::DrawImage(GraphicsImage* image, int x, int y) {
    if (!image) return;
    DrawImagePartF(image, static_cast<float>(x), static_cast<float>(y),
                   Rect{0, 0, image->GetWidth(), image->GetHeight()});
}

void Graphics::DrawImageF(GraphicsImage* image, float x, float y) {
    if (!image) return;
    DrawImagePartF(image, x, y, Rect{0, 0, image->GetWidth(), image->GetHeight()});
}

void Graphics::DrawImagePart(GraphicsImage* image, int x, int y, const Rect& source) {
    DrawImagePartF(image, static_cast<float>(x), static_cast<float>(y), source);
}

void Graphics::DrawImageStretchedPart(GraphicsImage* image, const Rect& dest, const Rect& source) {
    // A source without area cannot be scaled to any size.
    if (!image || source.width == 0 || source.height == 0) return;
    Transform t;
    // Scaling comes before the move, while the source is still centred on the origin; the other
    // way round the offset would be scaled too. A source of 10 by 10 drawn into 40 by 20 has
    // corners at 5 either way, which become 20 and 10, and the move by 20, 10 puts its top left on
    // dest's.
    if (dest.width != source.width || dest.height != source.height)
        t.Scale(static_cast<float>(dest.width) / source.width,
                static_cast<float>(dest.height) / source.height);
    t.Translate(static_cast<float>(dest.width / 2), static_cast<float>(dest.height / 2));
    DrawImageMatrix(image, t.GetMatrix(), source, dest, static_cast<float>(dest.x),
                    static_cast<float>(dest.y));
}

void Graphics::DrawImageStretchedPartF(GraphicsImage* image, const FRect& dest, const FRect& source) {
    if (!image || source.width == 0 || source.height == 0) return;
    Transform t;
    if (dest.width != source.width || dest.height != source.height)
        t.Scale(static_cast<float>(dest.width / source.width),
                static_cast<float>(dest.height / source.height));
    // Half the size is kept exact here, where the integer version rounds it down, so odd and
    // fractional sizes stay aligned with dest.
    t.Translate(static_cast<float>(dest.width * 0.5), static_cast<float>(dest.height * 0.5));
    DrawImageMatrixF(image, t.GetMatrix(), source, dest, static_cast<float>(dest.x),
                     static_cast<float>(dest.y));
}

void Graphics::DrawImageStretched(GraphicsImage* image, int x, int y, int width, int height) {
    if (!image) return;
    DrawImageStretchedPart(image, Rect{x, y, width, height},
                           Rect{0, 0, image->GetWidth(), image->GetHeight()});
}

void Graphics::DrawImageMirrorPart(GraphicsImage* image, const Rect& dest, const Rect& source, bool mirror) {
    if (!mirror) {
        DrawImageStretchedPart(image, dest, source);
        return;
    }
    if (!image || source.width == 0 || source.height == 0) return;
    Transform t;
    // Flips the image about its own centre, which works because the source is still centred on the
    // origin. After the translation the flip would throw it to the other side of x.
    t.Scale(-1, 1);
    if (dest.width != source.width || dest.height != source.height)
        t.Scale(static_cast<float>(dest.width) / source.width,
                static_cast<float>(dest.height) / source.height);
    t.Translate(static_cast<float>(dest.width / 2), static_cast<float>(dest.height / 2));
    DrawImageMatrix(image, t.GetMatrix(), source, dest, static_cast<float>(dest.x),
                    static_cast<float>(dest.y));
}

void Graphics::DrawImageMirror(GraphicsImage* image, int x, int y, bool mirror) {
    if (!image) return;
    DrawImageMirrorPart(image, Rect{x, y, image->GetWidth(), image->GetHeight()},
                        Rect{0, 0, image->GetWidth(), image->GetHeight()}, mirror);
}

void Graphics::DrawImageMirrorAt(GraphicsImage* image, int x, int y, const Rect& source, bool mirror) {
    if (!image) return;
    DrawImageMirrorPart(image, Rect{x, y, image->GetWidth(), image->GetHeight()}, source, mirror);
}

// Turns the image by an angle in degrees about a pivot measured from its top-left corner; at angle
// 0 that corner lies at x, y. A null source means the whole image.
void Graphics::DrawImageRotatedAboutF(GraphicsImage* image, float x, float y, float angle, float centerX,
                                      float centerY, const Rect* source) {
    if (!image) return;
    Rect src = source ? *source : Rect{0, 0, image->GetWidth(), image->GetHeight()};
    // The source's centre, seen from the pivot, turns about the pivot.
    Transform t;
    // For an image of 100 by 50, the pivot 50, 25 gives no offset and the image spins in place.
    // The pivot 0, 0 gives 50, 25, and the image swings about its top-left corner.
    t.Translate(src.width * 0.5f - centerX, src.height * 0.5f - centerY);
    t.RotateDeg(angle);
    DrawImageMatrix(image, t.GetMatrix(), src, Rect{}, x + centerX, y + centerY);
}

void Graphics::DrawImageRotatedAbout(GraphicsImage* image, int x, int y, float angle, int centerX,
                                     int centerY, const Rect* source) {
    DrawImageRotatedAboutF(image, static_cast<float>(x), static_cast<float>(y), angle,
                           static_cast<float>(centerX), static_cast<float>(centerY), source);
}

void Graphics::DrawImageRotatedF(GraphicsImage* image, float x, float y, float angle, const Rect* source) {
    if (!image) return;
    // The pivot is the middle of the part that is drawn, not of the whole image.
    float cx = (source ? source->width : image->GetWidth()) * 0.5f;
    float cy = (source ? source->height : image->GetHeight()) * 0.5f;
    DrawImageRotatedAboutF(image, x, y, angle, cx, cy, source);
}

void Graphics::DrawImageRotated(GraphicsImage* image, int x, int y, float angle, const Rect* source) {
    DrawImageRotatedF(image, static_cast<float>(x), static_cast<float>(y), angle, source);
}

void Graphics::DrawImageTransformPart(GraphicsImage* image, Transform& transform, const Rect& source, float x,
                                      float y) {
    DrawImageMatrix(image, transform.GetMatrix(), source, Rect{}, x, y);
}

// Here x, y is where the image's centre goes before the transform acts, not its top-left corner as
// in DrawImage.
void Graphics::DrawImageTransform(GraphicsImage* image, Transform& transform, float x, float y) {
    if (!image) return;
    DrawImageMatrix(image, transform.GetMatrix(), Rect{0, 0, image->GetWidth(), image->GetHeight()}, Rect{},
                    x, y);
}

void Graphics::DrawImageCel(GraphicsImage* image, int x, int y, int column, int row) {
    if (!image) return;
    Rect cell;
    // The image decides where its cells lie. If it answers with an empty rectangle nothing is
    // drawn, since the matrix draw refuses a source without area.
    image->GetCellRect(cell, column, row);
    DrawImagePartF(image, static_cast<float>(x), static_cast<float>(y), cell);
}

void Graphics::DrawImageCelStretched(GraphicsImage* image, const Rect& dest, int column, int row) {
    if (!image) return;
    Rect cell;
    image->GetCellRect(cell, column, row);
    DrawImageStretchedPart(image, dest, cell);
}

void Graphics::DrawImageAnim(GraphicsImage* image, int x, int y, int time) {
    if (!image) return;
    Rect cell;
    image->GetAnimCellRect(cell, time);
    DrawImagePartF(image, static_cast<float>(x), static_cast<float>(y), cell);
}

void Graphics::DrawImageBox(const Rect& dest, GraphicsImage* image) {
    if (!image) return;
    DrawImageBoxPart(Rect{0, 0, image->GetWidth(), image->GetHeight()}, dest, image);
}

void Graphics::DrawImageBoxPart(const Rect& source, const Rect& dest, GraphicsImage* image) {
    if (!image || source.width < 1 || source.height < 1) return;
    PrepareForDraw();
    // Splits the source into three by three cells and keeps the corner cells at their own size
    // while the others stretch. A source of 30 by 30 drawn into 100 by 60 has its columns at 0,
    // 10, 90 and 100 and its rows at 0, 10, 50 and 60.
    const float cw = source.width / 3.0f, ch = source.height / 3.0f;
    // At least 1, because the texture coordinates are divided by these.
    const float iw = static_cast<float>(std::max(image->GetWidth(), 1));
    const float ih = static_cast<float>(std::max(image->GetHeight(), 1));
    const float sx[4] = {float(source.x), source.x + cw, source.x + source.width - cw,
                         float(source.x + source.width)};
    const float sy[4] = {float(source.y), source.y + ch, source.y + source.height - ch,
                         float(source.y + source.height)};
    // The translation is added here because DrawTrianglesTex takes its vertices as they are.
    const float dx[4] = {dest.x + transX, dest.x + cw + transX, dest.x + dest.width - cw + transX,
                         dest.x + dest.width + transX};
    const float dy[4] = {dest.y + transY, dest.y + ch + transY, dest.y + dest.height - ch + transY,
                         dest.y + dest.height + transY};
    // The colour travels in the vertices, because DrawTrianglesTex overwrites the blit colour that
    // SetupImageTexture derives from it.
    const uint32_t packed = colorizeImages ? PackClamped(color) : 0xFFFFFFFFu;
    auto vertex = [&](int i, int j) { return TriVertex{dx[i], dy[j], sx[i] / iw, sy[j] / ih, packed}; };
    // Nine cells of two triangles each.
    TriVertex triangles[18][3];
    int n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            triangles[n][0] = vertex(i, j);
            triangles[n][1] = vertex(i + 1, j);
            triangles[n][2] = vertex(i + 1, j + 1);
            ++n;
            triangles[n][0] = vertex(i, j);
            triangles[n][1] = vertex(i + 1, j + 1);
            triangles[n][2] = vertex(i, j + 1);
            ++n;
        }
    DrawTrianglesTex(image, triangles, n);
}

void Graphics::DrawTriangleTex(GraphicsImage* image, const TriVertex& v1, const TriVertex& v2,
                               const TriVertex& v3) {
    if (!image) return;
    KGraphic* texture = image->GetTexture();
    if (!texture) return;
    PrepareForDraw();
    SetupImageTexture(image, texture);
    // Texture coordinates come in as fractions of the image and the kit takes pixels: 0.5 in an
    // image 64 wide becomes 32.
    const float w = static_cast<float>(image->GetWidth()), h = static_cast<float>(image->GetHeight());
    auto kv = [&](const TriVertex& v) {
        // The alpha in the vertex colours is not used; transparency comes from the blit colour set
        // by SetupImageTexture. Positions are used as given, without the translation.
        Color c = Color::FromPackedRGB(v.color, 255);
        return KBatchVertex{v.x, v.y, v.u * w, v.v * h, Unit(c.red), Unit(c.green), Unit(c.blue)};
    };
    mBatch->beginBatch(texture);
    mBatch->blitTriangle(kv(v1), kv(v2), kv(v3));
    mBatch->endBatch();
}

void Graphics::DrawTrianglesTex(GraphicsImage* image, const TriVertex (*triangles)[3], int count) {
    if (!image || !triangles) return;
    KGraphic* texture = image->GetTexture();
    if (!texture) return;
    PrepareForDraw();
    SetupImageTexture(image, texture);
    const float w = static_cast<float>(image->GetWidth()), h = static_cast<float>(image->GetHeight());
    mBatch->beginBatch(texture);
    for (int t = 0; t < count; ++t) {
        const TriVertex* v = triangles[t];
        // The top byte of a packed colour is its alpha. A triangle is skipped only if all three
        // corners are fully transparent.
        if ((v[0].color >> 24) == 0 && (v[1].color >> 24) == 0 && (v[2].color >> 24) == 0) continue;
        // The first corner's alpha serves for the whole triangle, as a kit vertex carries only
        // red, green and blue. It replaces the alpha set by SetupImageTexture.
        const float alpha = static_cast<float>(v[0].color >> 24) / 255.0f;
        if (texture->isRenderTarget()) {
            Color c = Color::FromPackedRGB(v[0].color, 0);
            texture->setBlitColor(Unit(c.red), Unit(c.green), Unit(c.blue), alpha);
            // A triangle is passed as a quad whose third corner is repeated, which leaves the
            // fourth side without length. This path has one blit colour per quad, so the first
            // corner's colour tints all of it.
            const float src[8] = {v[0].u * w, v[0].v * h, v[1].u * w, v[1].v * h,
                                  v[2].u * w, v[2].v * h, v[2].u * w, v[2].v * h};
            const float dst[8] = {v[0].x, v[0].y, v[1].x, v[1].y, v[2].x, v[2].y, v[2].x, v[2].y};
            mBatch->blitArbitraryQuad(src, dst);
        } else {
            // White leaves the tint to the vertex colours, which may differ from corner to corner;
            // only the alpha acts through the blit colour.
            texture->setBlitColor(1, 1, 1, alpha);
            KBatchVertex kv[3];
            for (int i = 0; i < 3; ++i) {
                Color c = Color::FromPackedRGB(v[i].color, 255);
                kv[i] = KBatchVertex{v[i].x,      v[i].y,        v[i].u * w,  v[i].v * h,
                                     Unit(c.red), Unit(c.green), Unit(c.blue)};
            }
            mBatch->blitTriangle(kv[0], kv[1], kv[2]);
        }
    }
    mBatch->endBatch();
}

} // namespace Ember
