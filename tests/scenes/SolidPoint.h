#pragma once
// Where a click surely hits a scene object: its solid pixel nearest to its middle, by its hit
// mask, in the coordinates of the board or close-up that holds it. A pixel inside the solid part
// is taken before one on its edge, which a position between pixels may leave just outside.
#include "scene/board/DrawableObject.h"

#include <utility>

namespace scenetest {

inline std::pair<int, int> SolidPoint(const Ember::CDrawableObject& object) {
    const Ember::Rect r = object.GetBounds();
    std::pair<int, int> best{r.x + r.width / 2, r.y + r.height / 2};
    const Ember::HitMask* mask = object.hitMask;
    if (mask == nullptr) return best;
    auto inside = [mask](int x, int y) {
        for (int ny = y - 1; ny <= y + 1; ++ny)
            for (int nx = x - 1; nx <= x + 1; ++nx)
                if (nx < 0 || ny < 0 || nx >= mask->width || ny >= mask->height || !mask->Hits(nx, ny))
                    return false;
        return true;
    };
    for (bool edgeToo : {false, true}) {
        long bestDistance = -1;
        for (int y = 0; y < mask->height; ++y)
            for (int x = 0; x < mask->width; ++x) {
                if (!mask->Hits(x, y) || (!edgeToo && !inside(x, y))) continue;
                const long dx = x - mask->width / 2, dy = y - mask->height / 2;
                if (bestDistance == -1 || dx * dx + dy * dy < bestDistance) {
                    bestDistance = dx * dx + dy * dy;
                    best = {r.x + x, r.y + y};
                }
            }
        if (bestDistance != -1) break;
    }
    return best;
}

} // namespace scenetest
