// Drawing a scene object and testing points against it.
#include "scene/board/DrawableObject.h"

#include "framework/EmberAppBase.h"
#include "framework/Graphics.h"
#include "framework/Log.h"
#include "framework/LogOnce.h"
#include "framework/PathUtil.h"
#include "framework/StringUtil.h"
#include "framework/Transform.h"
#include "framework/TwisterRandom.h"
#include "game/BoardShell.h"
#include "game/DataPath.h"
#include "game/GameUtil.h"
#include "game/HitMask.h"
#include "game/WorldHost.h"
#include "game/XmlNode.h"
#include "kit/KFile.h"
#include "media/EmberImage.h"
#include "scene/animation/AnimationCache.h"
#include "scene/board/BaseBoard.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/ImageCells.h"
#include "scene/board/BoardHelpers.h"
#include "scene/board/ImageCells.h"
#include "scene/particles/MP_Emitter.h"
#include "scene/animation/MeshAnimation.h"
#include "scene/board/ObjectList.h"
#include "scene/board/SceneGlobals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Ember {

namespace {

// Full white at full alpha leaves a picture as it is when used as a tint, so the drawing methods
// test for it when they switch colorizing on or off.
bool IsOpaqueWhite(const Color& c) {
    return c.red == 255 && c.green == 255 && c.blue == 255 && c.alpha == 255;
}

} // namespace

// Cells are numbered row by row from the top left. With 4 cells across, each 50 by 40, a mapped
// index of 6 gives column 2 and row 1, so the rectangle starts at (100, 40). HitTest sends its
// index through CellOf too, which keeps the drawn cell and the tested cell the same.
Rect CDrawableObject::CellRect(EmberImage* picture, int index) {
    index = CellOf(picture, index);
    const int across = CellsAcross(picture);
    const int w = CellWidthOf(picture), h = CellHeightOf(picture);
    const int column = index % across, row = index / across;
    Rect r;
    r.x = column * w;
    r.y = row * h;
    r.width = w;
    r.height = h;
    return r;
}

// The extra shift a zoomed camera gives an object: its distance from the zoom centre times the
// scale less one. At position 300 with the centre at 200 and a scale of 1.5, the shift is 50, so
// the object lands at 350, which is 150 from the centre instead of 100. At a scale of 1 on both
// axes there is no shift.
CVector2 CDrawableObject::ZoomOffset() const {
    if (!cameraZoomApplies || (gCameraScale.x == 1.0f && gCameraScale.y == 1.0f)) return {0.0f, 0.0f};
    const auto [px, py] = GetPosition();
    return {(px - gCameraScaleCentre.x) * (gCameraScale.x - 1.0f),
            (py - gCameraScaleCentre.y) * (gCameraScale.y - 1.0f)};
}

// The draw position is the centre of the cell, so half a cell is taken off on each axis. The cell
// size is used unscaled.
CVector2 CDrawableObject::GetTopLeft() const {
    const auto [x, y] = GetDrawPosition(true);
    return {x - GetCellWidth() * 0.5f, y - GetCellHeight() * 0.5f};
}

Rect CDrawableObject::GetBounds() const {
    const auto [x, y] = GetTopLeft();
    Rect r;
    // A bare cast of a float outside the range of int is undefined in C++, hence the helper.
    r.x = SaturatedInt(x);
    r.y = SaturatedInt(y);
    r.width = GetCellWidth();
    r.height = GetCellHeight();
    return r;
}

// The layer must equal the object's renderQueue for anything to appear. An object is drawn by
// exactly one of four routes, tried in this order: scrolled picture, mesh, emitter, cells.
void CDrawableObject::Draw(Graphics& g, int layer, float drawAlpha) {
    if (hidden) {
        // A hidden object's particles stay on screen while UpdateWhileHidden lowers alpha step by
        // step, so they fade instead of vanishing at once. Nothing else of a hidden object is
        // drawn.
        if (emitter != nullptr && layer == renderQueue) {
            const auto [x, y] = GetDrawPosition(true);
            emitter->Move(MP_POSITION{x, y, 0.0f}, false);
            emitter->Render(alpha / 255.0f);
        }
        return;
    }
    // An object drawn by its owner is skipped in the ordinary pass; DrawNow clears that flag for
    // the length of one call.
    if (appearDelay > 0 || layer != renderQueue || drawnByOwner) return;
    EmberImage* current = GetCurrentImage();
    if (current == nullptr && emitter == nullptr) return;
    g.SetDrawMode(blendMode);
    gDrawnArea += GetCellWidth() * GetCellHeight();

    // One nonzero offset is enough to take this route. DrawScrolled uses the camera zoom but
    // neither the object's own scale nor its angle.
    if (scrollX != 0.0f || scrollY != 0.0f) {
        DrawScrolled(g, drawAlpha);
    } else {
        Transform transform;
        auto [sx, sy] = GetScale();
        if (cameraZoomApplies) {
            sx *= gCameraScale.x;
            sy *= gCameraScale.y;
        }
        transform.Scale(sx, sy);
        const float totalAngle = GetTotalAngle();
        if (totalAngle != 0.0f) transform.RotateDeg(totalAngle);

        auto [px, py] = GetDrawPosition(true);
        const auto [dx, dy] = ZoomOffset();
        px += dx;
        py += dy;
        bool filtered;
        // A zoomed or shifted camera puts pictures at fractional places, so filtering is forced.
        // Otherwise an animated object goes by its own flags, and a still one is filtered when it
        // is turned, scaled or told to be.
        if (cameraZoomApplies && (gCameraScale.x != 1.0f || gCameraScale.y != 1.0f ||
                                  gCameraOffset.x != 0.0f || gCameraOffset.y != 0.0f))
            filtered = true;
        else if (animation)
            filtered = animationTransforms || forceFiltering;
        else
            filtered = forceFiltering || totalAngle != 0.0f || scaleX != 1.0f || scaleY != 1.0f;
        // Without filtering the picture is placed on whole pixels, so 120.7 becomes 120. This has
        // to happen before the translation goes into the transform.
        if (!filtered) {
            px = std::trunc(px);
            py = std::trunc(py);
        }
        g.SetImageFiltering(filtered);
        transform.Translate(px, py);

        if (animation && animation->HasMesh()) {
            // The mesh gets its place from the anchor set in UpdateAnimations, so only the zoom
            // shift is passed on and the transform built above is not used.
            DrawMesh(g, drawAlpha, dx, dy);
        } else if (emitter != nullptr) {
            emitter->Move(MP_POSITION{px, py, 0.0f}, false);
            // Alpha runs from 0 to 255 while drawAlpha is a factor, so the product is divided by
            // 255: an alpha of 102 at a drawAlpha of 0.5 gives 0.2.
            emitter->Render(alpha * drawAlpha / 255.0f);
        } else {
            DrawCells(g, transform, drawAlpha);
        }
    }
    if (drawHook) {
        if (CBaseBoard* board = CurrentBoard()) board->DrawObjectOverlay(g, this);
    }
}

// The same triangles are drawn up to three times with different pictures: the current one, then
// the two highlights over it.
void CDrawableObject::DrawMesh(Graphics& g, float drawAlpha, float dx, float dy) {
    EmberImage* current = GetCurrentImage();
    const auto drawTriangles = [&](EmberImage* picture, int c) {
        const Color vertexColor{255, 255, 255, c};
        animation->SetColor(vertexColor);
        g.SetColorizeImages(true);
        g.SetColor(vertexColor);
        g.DrawTrianglesTex(picture, animation->GetVertices(), animation->GetTriangleCount());
        g.SetColorizeImages(false);
    };
    const float tx = g.GetTranslateX() + dx, ty = g.GetTranslateY() + dy;
    const bool shifted = tx != 0.0f || ty != 0.0f;
    if (shifted) animation->SetOffset(tx, ty);
    // The animation's alpha is a factor, so there is no division here. The highlight below
    // multiplies two values on the 0 to 255 scale and has to divide by 255 once.
    drawTriangles(current, SaturatedInt(drawAlpha * alpha * animation->GetAlpha()));
    if (overImage != nullptr && overAlpha > 0)
        drawTriangles(overImage, SaturatedInt(overAlpha * drawAlpha * alpha / 255.0f));
    // Alpha is left out of this product because UpdateFades takes it down to 0 while the object is
    // opened, which would wipe out the highlight.
    if (openedOverImage != nullptr && openedOverAlpha > 0)
        drawTriangles(openedOverImage, SaturatedInt(openedOverAlpha * drawAlpha));
    // The offset is only set when there is a shift, so one left behind would carry over into a
    // later draw that has none.
    if (shifted) animation->SetOffset(0.0f, 0.0f);
}

// Layers go down in a fixed order: the opened picture while it closes, the current picture, the
// closed picture while it opens, blink and glow, the picture being cross-faded away, and last the
// highlights.
void CDrawableObject::DrawCells(Graphics& g, Transform& transform, float drawAlpha) {
    EmberImage* current = GetCurrentImage();
    const int index = static_cast<int>(cellIndex);
    const Rect src = CellRect(current, index);
    const auto withAlpha = [this](float a) {
        return Color{color.red, color.green, color.blue, SaturatedInt(a)};
    };
    // The new picture gains what the previous one loses. With previousAlpha at 153 the factor is
    // 0.4, and the previous picture is drawn over it later at 153.
    const float f = previousImage != nullptr ? Clamp((255.0f - previousAlpha) / 255.0f, 0.0f, 1.0f) : 1.0f;
    g.SetColorizeImages(true);
    g.SetColor(withAlpha(color.alpha * drawAlpha * f));
    // Additive drawing brightens what is already there, so it must follow the main picture. It
    // uses white instead of the object's colour, and then goes back to normal mode so that later
    // layers cover instead of brighten.
    const auto overlay = [&](float level) {
        g.SetDrawMode(DRAWMODE_ADDITIVE);
        g.SetColorizeImages(true);
        g.SetColor(Color{255, 255, 255, SaturatedInt(level)});
        if (blinkImage != nullptr)
            g.DrawImageTransform(blinkImage, transform, 0.0f, 0.0f);
        else
            g.DrawImageTransformPart(current, transform, src, 0.0f, 0.0f);
        g.SetDrawMode(DRAWMODE_NORMAL);
        g.SetColorizeImages(false);
    };
    // With an animation, the opened and closed layers and the cross-fade are left out.
    const bool mainOnly = animation != nullptr;
    if (!mainOnly && openToggled && !opened && openedImage != nullptr) {
        g.SetColor(withAlpha(openedAlpha * drawAlpha));
        g.DrawImageTransformPart(openedImage, transform, CellRect(openedImage, index), 0.0f, 0.0f);
        g.SetColor(color);
    }
    g.DrawImageTransformPart(current, transform, src, 0.0f, 0.0f);
    if (!mainOnly && opened && alpha != 0.0f && image != nullptr) {
        g.SetColor(withAlpha(drawAlpha * alpha));
        g.DrawImageTransformPart(image, transform, CellRect(image, index), 0.0f, 0.0f);
    }
    if (blinkLevel != 0.0f) overlay(blinkLevel * drawAlpha);
    // Glow is a factor and is brought up to the 0 to 255 scale; blinkLevel is on that scale
    // already.
    if (glow != 0.0f) overlay(drawAlpha * 255.0f * glow);
    if (!mainOnly && previousImage != nullptr) {
        const bool colorized = g.GetColorizeImages();
        // The previous picture may have fewer cells than the current one: index 7 with 4 cells
        // falls back to 3.
        const int previousIndex = std::min(index, CellCount(previousImage) - 1);
        g.SetColorizeImages(true);
        g.SetColor(withAlpha(previousAlpha * drawAlpha));
        g.DrawImageTransformPart(previousImage, transform, CellRect(previousImage, previousIndex), 0.0f,
                                 0.0f);
        g.SetColorizeImages(colorized);
    }
    const auto highlight = [&](EmberImage* picture, float a) {
        g.SetColorizeImages(true);
        g.SetColor(withAlpha(a));
        g.DrawImageTransformPart(picture, transform, CellRect(picture, index), 0.0f, 0.0f);
        g.SetColorizeImages(false);
    };
    if (overImage != nullptr && overAlpha > 0) highlight(overImage, overAlpha * drawAlpha * alpha / 255.0f);
    if (openedOverImage != nullptr && openedOverAlpha > 0)
        highlight(openedOverImage, openedOverAlpha * drawAlpha);
    if (!IsOpaqueWhite(color) || drawAlpha != 1.0f) g.SetColorizeImages(false);
}

// A scrolled picture wraps round, so it is cut at the offsets into four pieces that change places.
// The size is that of the whole picture, not of one cell.
void CDrawableObject::DrawScrolled(Graphics& g, float drawAlpha) {
    EmberImage* current = GetCurrentImage();
    // Draw lets an object through when it has an emitter but no picture, so null can arrive here.
    if (current == nullptr) return;
    const Color tint{color.red, color.green, color.blue, SaturatedInt(color.alpha * drawAlpha)};
    g.SetColor(tint);
    if (!IsOpaqueWhite(tint)) g.SetColorizeImages(true);
    g.SetImageFiltering(true);
    const float zx = cameraZoomApplies ? gCameraScale.x : 1.0f;
    const float zy = cameraZoomApplies ? gCameraScale.y : 1.0f;
    const float w = static_cast<float>(current->GetWidth()), h = static_cast<float>(current->GetHeight());
    const float u = scrollX, v = scrollY;
    auto [px, py] = GetDrawPosition(true);
    const auto [dx, dy] = ZoomOffset();
    const float x = px + dx - w * zx * 0.5f, y = py + dy - h * zy * 0.5f;
    const auto dw = [zx](float width) { return std::trunc(width * zx); };
    const auto dh = [zy](float height) { return std::trunc(height * zy); };
    // The second pieces start one pixel early to cover the fraction lost to truncation. With x at
    // 10, a width of 101 and u at 0.3, the first piece is 70.7 wide, is cut to 70 and ends at 80;
    // the split at 79.7 leaves no gap.
    const float splitX = x + zx * w * (1 - u) - 1, splitY = y + zy * h * (1 - v) - 1;
    // Each row holds the source rectangle first and the target second; the draw call takes them
    // the other way round.
    const FRect pieces[4][2] = {
        {{u * w, v * h, (1 - u) * w, (1 - v) * h}, {x, y, dw((1 - u) * w), dh((1 - v) * h)}},
        {{0, 0, u * w, v * h}, {splitX, splitY, dw(u * w), dh(v * h)}},
        {{u * w, 0, (1 - u) * w, v * h}, {x, splitY, dw((1 - u) * w), dh(v * h)}},
        {{0, v * h, u * w, (1 - v) * h}, {splitX, y, dw(u * w), dh((1 - v) * h)}},
    };
    for (const auto& piece : pieces)
        g.DrawImageStretchedPartF(current, piece[1], piece[0]);
    if (!IsOpaqueWhite(color) || drawAlpha != 1.0f) g.SetColorizeImages(false);
}

// Passing the object's own renderQueue gets it past the layer test. Hiding and the appear delay
// still apply, and the flag is put back so the ordinary pass goes on skipping the object.
void CDrawableObject::DrawNow(Graphics& g) {
    const bool wasDrawnByOwner = drawnByOwner;
    drawnByOwner = false;
    Draw(g, renderQueue, 1.0f);
    drawnByOwner = wasDrawnByOwner;
}

bool CDrawableObject::HitTestBounds(int x, int y) const {
    // An alpha of 0 only rules out a closed object, since an opened one has its alpha faded to 0
    // while openedAlpha takes over.
    if (hidden || !colladable || (!opened && alpha == 0.0f) || drawnByOwner || fadingIn) return false;
    return GetBounds().Contains(x, y);
}

// The point is taken relative to the draw position, passed through the reciprocal scales and the
// negated angle, and moved into the current cell of the sheet, where the mask is asked. Objects
// with an emitter are never hit.
bool CDrawableObject::HitTest(int x, int y, bool includeDrawnByOwner) const {
    if (emitter != nullptr || hidden || !colladable || (!opened && alpha == 0.0f) || fadingIn) return false;
    if (drawnByOwner && !includeDrawnByOwner) return false;
    if (boundsHitTest) return GetBounds().Contains(x, y);
    const auto [sx, sy] = GetScale();
    // A zero scale draws nothing, so nothing is there to hit.
    if (sx == 0.0f || sy == 0.0f) return false;
    Transform inverse;
    inverse.Scale(1.0f / sx, 1.0f / sy);
    inverse.RotateDeg(-GetTotalAngle());
    EmberImage* stateImage = opened ? openedImage : image;
    const HitMask* mask = opened ? openedHitMask : hitMask;
    if (stateImage == nullptr || mask == nullptr) return false;
    const auto [dx, dy] = GetDrawPosition(true);
    float qx = 0.0f, qy = 0.0f;
    inverse.GetMatrix().TransformPoint(static_cast<float>(x) - dx, static_cast<float>(y) - dy, qx, qy);
    const int across = CellsAcross(stateImage);
    const int w = CellWidthOf(stateImage), h = CellHeightOf(stateImage);
    const int index = CellOf(stateImage, static_cast<int>(cellIndex));
    const int row = index / across, column = index - across * row;
    // The point is relative to the cell's centre, so the cell's corner and half its size are
    // added. In column 2 of 50-wide cells, 5 becomes 130, inside the limits 100 and 150.
    qx += static_cast<float>(column * w + w / 2);
    qy += static_cast<float>(row * h + h / 2);
    // The mask is addressed in sheet coordinates, so a point outside this cell could otherwise hit
    // a neighbouring one. Written as a negated test, it also turns away NaN before the casts
    // below.
    if (!(column * w < qx && qx < (column + 1) * w && row * h < qy && qy < (row + 1) * h)) return false;
    return mask->Hits(static_cast<int>(qx), static_cast<int>(qy));
}

// Only the shared part of the two bounds is sampled, on a grid. A larger step costs less but can
// miss small overlaps: with step 4, an area 10 wide is tested at 0, 4 and 8.
bool CDrawableObject::Overlaps(const CDrawableObject& other, int step) const {
    const Rect a = GetBounds(), b = other.GetBounds();
    if (!(a.x + a.width > b.x && b.x + b.width > a.x && a.y + a.height > b.y && b.y + b.height > a.y))
        return false;
    const Rect area = a.Intersection(b);
    // A step of zero or less would keep the loops from ever ending.
    const int stride = std::max(1, step);
    for (int x = area.x; x < area.x + area.width; x += stride)
        for (int y = area.y; y < area.y + area.height; y += stride)
            if (HitTest(x, y, false) && other.HitTest(x, y, false)) return true;
    return false;
}

} // namespace Ember
