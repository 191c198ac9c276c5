#pragma once
// The cell grid of a scene object's picture, its counts held to what the picture can show, and the
// saturating conversion of the object's positions and alphas.
namespace Ember {

class EmberImage;

// Cells across and down the picture: from 1 to one cell a pixel (a bad count is logged once).
int CellsAcross(const EmberImage* picture);
int CellsDown(const EmberImage* picture);
// All cells of the picture; 1 without a picture.
int CellCount(const EmberImage* picture);
// Seconds a cell shows; a delay of 0 or less counts as one second.
float FrameDelay(const EmberImage* picture);
// The cell shown for a run's index: a one-shot run holds its last index even when the image then
// changes to one of fewer cells, and such an index shows the image's last cell.
int CellOf(const EmberImage* picture, int index);
int CellWidthOf(const EmberImage* picture);
int CellHeightOf(const EmberImage* picture);
// A value far outside the int range (bad data: a position beyond any screen, an animation's alpha
// of 1e38) ends at the nearest int, not in an undefined conversion.
int SaturatedInt(float v);

} // namespace Ember
