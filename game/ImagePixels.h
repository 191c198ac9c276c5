#pragma once
// Pixel operations of the game shell on an image's ARGB buffer: filling, alpha of one pixel, alpha
// from another image's grey level, cutting to a pie sector (the hint recharge frames) and the hit
// mask that makes clicks pass through transparent pixels. The ones that write pixels mark them
// changed, so the texture is built again before the next draw.
#include <cstdint>

namespace Ember {

class EmberImage;
struct HitMask;

// The alpha, as the top byte of a packed ARGB word, above which a pixel is solid for a hit mask.
// The image cache sets it before every mask it builds.
extern uint32_t gHitMaskThreshold;

void SetPixelAlpha(EmberImage* image, int x, int y, int alpha);
void FillImage(EmberImage* image, int alpha, int red, int green, int blue);
// Only when both images have the same size: the target's alpha becomes the source's
// (R + G + B) / 3, its colours stay.
void CopyGreyToAlpha(EmberImage* target, EmberImage* source);
// Every pixel whose direction from the image centre, turned by the rotation, lies outside
// min..max degrees becomes fully transparent.
void CutImageToSector(EmberImage* image, float minAngle, float maxAngle, float rotation);
// One byte per pixel of the image, 1 where its alpha is above gHitMaskThreshold; all 0 when the
// pixels cannot be had. The image itself is left as it was.
void BuildHitMask(const EmberImage* image, HitMask& mask);

} // namespace Ember
