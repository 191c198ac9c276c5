#pragma once
// Pixel operations that change an image in place: tint, mirrors, hue rotation, scaling and
// quarter turns. They work on the image's decoded ARGB pixels, which the image keeps afterwards,
// and leave its texture to be rebuilt on the next draw.
#include "framework/Color.h"

#include <cstdint>

namespace Ember {

class EmberImage;

// Multiplies each channel by its factor (/256, or /255 with clamping when a factor exceeds 255).
void ColorizeImage(EmberImage* image, const Color& factor);
void MirrorImageX(EmberImage* image);
void MirrorImageY(EmberImage* image);
// Rotates the hue by shift steps of a 256-step hue circle.
void RotateImageHue(EmberImage* image, int32_t shift);
// Resamples to width × fx by height × fy (truncated); false when that leaves no pixel.
bool ScaleImage(EmberImage* image, float fx, float fy);
// Turns by 90 (counter-clockwise on the screen), 180 or 270 degrees.
bool RotateImage(EmberImage* image, int32_t degrees);

} // namespace Ember
