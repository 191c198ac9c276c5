/*
 * Gives clickable zones their base behaviour: a rectangle test that succeeds only while the zone
 * is enabled, and a debug fill. The other drawing and update hooks do nothing here.
 */
#include "scene/TransfertZone.h"

#include "framework/Graphics.h"

namespace Ember {

CTransfertZone::CTransfertZone() = default;

CTransfertZone::~CTransfertZone() = default;

bool CTransfertZone::HitTest(int x, int y, CDrawableObject* hoveredObject) {
    return enabled && rect.Contains(x, y);
}

void CTransfertZone::DrawDebugRect(Graphics& g) {
    // The alpha of 100 out of 255 lets the board show through.
    g.SetColor(enabled ? Color{0, 255, 0, 100} : Color{255, 0, 0, 100});
    g.FillRect(rect);
}

void CTransfertZone::Draw(Graphics& g, int layer, float alpha, bool drawText) {}

void CTransfertZone::DrawMouseText(Graphics& g, float alpha) {}

void CTransfertZone::DrawBlinkHighlight(Graphics& g, float alpha) {}

void CTransfertZone::Update(bool hovered) {}

} // namespace Ember
