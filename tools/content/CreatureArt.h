#pragma once
// The creatures of the episodes, each drawn as itself: giants and monsters drawn with the pen, the
// smaller animals from the picture library. A creature made of parts (the cyclops, the satyr) is
// drawn once as a whole figure and each part's picture is that figure's own piece of it, so parts
// laid out as the figure's boxes join into one body. Deterministic: the same arguments give the
// same pixels.
#include "tools/content/Canvas.h"
#include "tools/content/EpisodeDescription.h"

namespace contentgen::episodes {

bool IsCreatureLook(Look look);

// The creature a look shows ("cyclops") and the figure it belongs to ("sleeping cyclops"): the parts
// of one figure share it, as do the whole figure and its parts.
const char* CreatureOf(Look look);
const char* FigureOf(Look look);

// Where a part lies in its figure, laid out as the episodes lay it: the box (in the level's
// coordinates) the part's object has where the figure is shown at its own size.
Box CreaturePartBox(Look look);

// The creature's picture of the given size, solid where it is and clear around it; `moving` cells
// bob with the phase (0..1) of their motion.
Canvas DrawCreature(Look look, int width, int height, bool moving, double phase);

} // namespace contentgen::episodes
