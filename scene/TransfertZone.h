#pragma once
// A clickable zone of a board: a rectangle of the logical screen (or, for an object zone, the
// scene objects it names) with a name, an enabled state, the scene objects highlighted while it
// is hovered, and its own drawing in the board's render layers.
#include "framework/Rect.h"

#include <set>
#include <string>

namespace Ember {

class CDrawableObject;
class Graphics;

class CTransfertZone {
public:
    CTransfertZone();
    virtual ~CTransfertZone();
    CTransfertZone(const CTransfertZone&) = delete;
    CTransfertZone& operator=(const CTransfertZone&) = delete;

    // Enabled and the point inside the rectangle; the hovered object plays no part here.
    virtual bool HitTest(int x, int y, CDrawableObject* hoveredObject);
    // Fills the rectangle green when enabled, red when disabled.
    virtual void DrawDebugRect(Graphics& g);
    // Draws what the zone shows in `layer`.
    virtual void Draw(Graphics& g, int layer, float alpha, bool drawText);
    virtual void DrawMouseText(Graphics& g, float alpha);
    virtual void DrawBlinkHighlight(Graphics& g, float alpha);
    // One update step; `hovered` while the mouse is over it.
    virtual void Update(bool hovered);

    const std::string& GetName() const { return name; }
    // The scene objects highlighted while the zone is hovered.
    const std::set<CDrawableObject*>& GetOverObjects() const { return overObjects; }

    Rect rect;
    bool enabled = true;
    std::string name;
    std::set<CDrawableObject*> overObjects;
};

} // namespace Ember
