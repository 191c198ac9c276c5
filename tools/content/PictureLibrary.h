#pragma once
// The picture library the episodes' things are drawn from: the colour glyphs of the Noto Color Emoji
// font (Debian's fonts-noto-color-emoji, SIL Open Font License), read through FreeType at the font's
// one bitmap strike, where each glyph is a 136 x 128 colour picture. A glyph is laid into a box of
// any size by an area filter (never a blur: a picture is not drawn more than a few times larger than
// its strike), turned when a long thing lies best along a long box. Deterministic: the same calls
// give the same pixels.
#include "tools/content/Canvas.h"

#include <string>

namespace contentgen {

// The font file; generation needs it (tools/install-deps.sh installs it).
const std::string& PictureLibraryFile();
// Whether the font opened.
bool PictureLibraryOk();
// The code point's picture at the strike's size, straight alpha, cut to the box around its opaque
// pixels; a 0 x 0 canvas when the font has no picture for it.
const Canvas& LibraryPicture(char32_t code);

// A library picture drawn larger than this many times its strike loses its edges to the filter;
// our own painters draw the thing instead.
constexpr double kLargestLibraryScale = 2.6;

// How a picture is laid into a box: scaled by `scale`, turned by `radians` (clockwise) about its
// centre, then moved so that its centre lies at (cx, cy) of the box.
struct Placement {
    double scale = 1;
    double radians = 0;
    double cx = 0;
    double cy = 0;
};

// The placement that makes the picture as large as fits the w x h box inside `inset` pixels,
// standing on the box's bottom and centred across; a long picture in a long box is turned to lie
// along the box when that draws it larger.
Placement FitPicture(const Canvas& picture, int w, int h, double inset);

// Lays the picture over the canvas at the placement: each pixel averages the picture over its own
// area (premultiplied, so clear pixels lend no colour to the edge).
void DrawPlaced(Canvas& target, const Canvas& picture, const Placement& placement);

} // namespace contentgen
