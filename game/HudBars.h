#pragma once
// The pieced HUD backs drawn behind captions and mouse-over texts: a left end, a middle piece
// repeated to fill the width and a right end. The pieces come from the game's image cache on
// first use and are kept for the rest of the run.

#include <string>

namespace Ember {

class EmberImage;
class Font;
class Graphics;

// Draws a bar of three pieces at (x, y) for the width: the left end, as many whole middle pieces
// as fit between the ends, then the right end. Image filtering, colourising and the draw mode are
// set to plain first.
void DrawThreePartBar(Graphics& g, float x, float y, float width, EmberImage* left, EmberImage* middle,
                      EmberImage* right);
// The HUD line of the game's pieces the same way, with the Graphics settings left as they are.
void DrawHudLine(Graphics& g, float x, float y, float width);

// Draws the text back at (x, y) for the width (positions cut to whole pixels), or only measures
// it; returns the width of the pieces.
int DrawTextBack(Graphics& g, float x, float y, float width, bool measureOnly);

// A caption over its text back, centred on x: the back at y, centred by the width it had on the
// previous frame, and the text in the font 22 pixels lower, both at the opacity (0 to 255).
// Returns the back's width, for the next frame.
int DrawCaption(Graphics& g, Font* font, float x, float y, const std::u16string& text, int alpha,
                int previousBackWidth);

// Drops the pieces fetched so far; the next use fetches them again. For when the image cache that
// holds them is emptied.
void ForgetHudBarImages();

} // namespace Ember
