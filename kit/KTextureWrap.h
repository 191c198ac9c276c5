#pragma once
// Repeat and mirror texture addressing for renderers that only clamp: a textured triangle whose
// texture positions run past the picture's edges is cut along every edge it crosses, so that
// each piece lies within one copy of the picture, and each piece's positions are mapped back
// into it (every other copy turned round for mirror).
#include <SDL.h>

#include <vector>

namespace kit {

enum TextureAddress { AddressClamp = 0, AddressRepeat = 1, AddressMirror = 2 };

// Past this many picture copies under one draw, cutting costs more than it could show; such
// draws are clamped.
constexpr double kMaxWrapCopies = 4096;

// True when any of the texture positions (in picture pixels, u and v interleaved) lies outside
// the picture of width × height.
bool RunsPastPicture(const float* uv, int points, float width, float height);

// Appends the pieces of the triangle as a triangle list to out. The triangle's texture positions
// are in picture pixels; the appended ones are in 0..1, as the renderer wants them. A triangle
// spanning more copies than is sensible to cut (or any under the clamp mode) is appended whole
// with its positions clamped to the picture.
void AppendWrappedTriangle(const SDL_Vertex triangle[3], float width, float height, int mode,
                           std::vector<SDL_Vertex>& out);

} // namespace kit
