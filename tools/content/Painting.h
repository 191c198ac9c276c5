#pragma once
// Painting helpers the scene pictures share: a fixed hash and value noise for textures, skies,
// rows of hills, stone walls, wicker and small diamonds. Deterministic: no state, no clock.
#include "tools/content/Canvas.h"

namespace contentgen {

// A fixed pseudo-random value in 0..1 for the integer point.
double Hash(int x, int y);
// Smooth value noise in 0..1, for stone, water and cloud textures.
double ValueNoise(double x, double y);

// A sky from `top` to `horizon` with soft clouds, over the picture's first `rows` rows (all when
// negative).
void Sky(Canvas& c, uint32_t top, uint32_t horizon, double horizonY, double clouds, int rows = -1);
// A row of hills along y = base with bumps of the given height.
void Hills(Canvas& c, double base, double height, double period, double phase, uint32_t color);
// A stone surface inside the box: blocks of shaded stone with dark joints.
void StoneWall(Canvas& c, int x0, int y0, int x1, int y1, int blockW, int blockH, uint32_t light,
               uint32_t dark);
// The colour of woven wicker at the point.
uint32_t Wicker(double x, double y, uint32_t light, uint32_t dark);
void Diamond(Canvas& c, double cx, double cy, double r, uint32_t color);

} // namespace contentgen
