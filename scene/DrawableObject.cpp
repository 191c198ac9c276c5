/*
 * Places, draws, hides and hit-tests one scene picture. The constructor sets the centre from the
 * cell size, and drawing and hit tests both use the rectangle that GetBounds derives from that
 * centre, so they agree. Draw acts only in the object's own layer, and Hide with a delay takes
 * effect through later Update calls.
 */
#include "scene/DrawableObject.h"

#include "framework/Graphics.h"
#include "framework/PathUtil.h"
#include "framework/StringUtil.h"
#include "game/WorldHost.h"
#include "media/EmberImage.h"
#include "scene/SceneGlobals.h"

#include <algorithm>

namespace Ember {

namespace {
constexpr float kFrameTime = 0.01f;
} // namespace

CDrawableObject::CDrawableObject(const std::string& path) {
    imagePath = ToLowerNarrowCopy(path);
    std::replace(imagePath.begin(), imagePath.end(), '/', '\\');
    if (imagePath.empty()) return;
    image = GetWorldHost().GetImage(imagePath, true, true);
    // The halves are whole numbers: a cell 5 wide gets centre 2, and GetBounds cuts 2 - 2.5 = -0.5
    // to 0, so the corner still starts at 0.
    centreX = static_cast<float>(GetCellWidth() / 2);
    centreY = static_cast<float>(GetCellHeight() / 2);
    shortName = ToLowerNarrowCopy(GetFileName(imagePath, true));
}

CDrawableObject::~CDrawableObject() = default;

int CDrawableObject::GetCellWidth() const {
    // The max keeps a row count of 0 from dividing by zero; a width of 400 with 4 rows gives 100.
    return image != nullptr ? image->GetWidth() / std::max(1, image->GetRows()) : 0;
}

int CDrawableObject::GetCellHeight() const {
    return image != nullptr ? image->GetHeight() / std::max(1, image->GetCols()) : 0;
}

Rect CDrawableObject::GetBounds() const {
    const int w = GetCellWidth(), h = GetCellHeight();
    return Rect{static_cast<int>(centreX - w * 0.5f), static_cast<int>(centreY - h * 0.5f), w, h};
}

void CDrawableObject::Draw(Graphics& g, int layer, float drawAlpha) {
    if (hidden || appearDelay > 0 || layer != renderQueue || drawnByOwner || image == nullptr) return;
    const Rect bounds = GetBounds();
    gDrawnArea += bounds.width * bounds.height;
    g.SetColorizeImages(true);
    // An alpha of 255 with a factor of 0.5 gives 127, the fraction being dropped.
    g.SetColor(Color{255, 255, 255, static_cast<int>(alpha * drawAlpha)});
    g.DrawImagePart(image, bounds.x, bounds.y, Rect{0, 0, bounds.width, bounds.height});
    g.SetColorizeImages(false);
}

void CDrawableObject::DrawNow(Graphics& g) {
    // Draw skips objects drawn by their owner, so the flag is cleared for this one call and then
    // put back; a hidden object still stays undrawn.
    const bool wasDrawnByOwner = drawnByOwner;
    drawnByOwner = false;
    Draw(g, renderQueue, 1.0f);
    drawnByOwner = wasDrawnByOwner;
}

void CDrawableObject::Update(bool highlighted) {
    if (hideDelay > 0) {
        // A delay of 0.5 keeps the object visible for about 50 steps.
        hideDelay -= kFrameTime;
        if (hideDelay <= 0) hidden = true;
    }
}

void CDrawableObject::Hide(float delay) {
    hideDelay = delay;
    if (delay <= 0) hidden = true;
}

bool CDrawableObject::IsAnimationFinished() const {
    const bool manyCells = image != nullptr && image->GetRows() * image->GetCols() > 1;
    return manyCells && cellsFinished;
}

bool CDrawableObject::HitTest(int x, int y, bool includeDrawnByOwner) const {
    if (emitter != nullptr || hidden || !colladable || alpha == 0 || fadingIn) return false;
    if (drawnByOwner && !includeDrawnByOwner) return false;
    // The pixel-exact test needs the object's hit mask; without one nothing is hit.
    return boundsHitTest && GetBounds().Contains(x, y);
}

} // namespace Ember
