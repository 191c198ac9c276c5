#pragma once
// The minigames of episodes 3 and 4 in the demo tree: the temple door's rings, the mirrors of
// the beam, the sun-and-moon keys and Circe's sliding doors, each with its level, labelled pictures and sounds.
#include "tools/content/ContentWriter.h"

namespace contentgen {

void WriteMinigamesEp34(ContentWriter& out);

// The levels, as the story enters them.
extern const char kOpenDoorsLevel[];
extern const char kMirrorsLevel[];
extern const char kHeliosKeysLevel[];
extern const char kCirceDoorsLevel[];

// Circe's door: its pieces' size, and the top-left corner of the whole door.
constexpr int kCircePiece = 80, kCirceRows = 5, kCirceColumns = 8;
constexpr int kCirceLeft = 192, kCirceTop = 150;

// Where the scene puts the door rings' centres and the mirrors' centres (1 to 8).
struct ScreenSpot {
    int x, y;
};
extern const ScreenSpot kDoorRingCentres[3];
extern const ScreenSpot kMirrorCentres[8];

} // namespace contentgen
