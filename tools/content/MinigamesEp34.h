#pragma once
// The minigames of episodes 3 and 4 in the demo tree: the temple door's rings, the mirrors of
// the beam, the sun-and-moon keys, Circe's sliding doors and the ship's hull, each with its level,
// labelled pictures and sounds.
#include "tools/content/ContentWriter.h"
#include "tools/content/MinigameContent.h"

#include <vector>

namespace contentgen {

void WriteMinigamesEp34(ContentWriter& out);
// Texts the boards show besides their help: the fountain's last word.
const std::vector<MinigameText>& MinigameEp34Texts();

// The levels, as the story enters them.
extern const char kOpenDoorsLevel[];
extern const char kMirrorsLevel[];
extern const char kHeliosKeysLevel[];
extern const char kCirceDoorsLevel[];
extern const char kRepairShipLevel[];
extern const char kRepairFountainLevel[];

// Circe's door: its pieces' size, and the top-left corner of the whole door.
constexpr int kCircePiece = 80, kCirceRows = 5, kCirceColumns = 8;
constexpr int kCirceLeft = 192, kCirceTop = 150;

// The ship's planks: for each, the cell its top-left corner goes to in the mended hull, its size in
// cells, its mask (row by row, 1 a cell it fills) and where it lies beside the ship.
struct ShipPlank {
    const char* name;
    int column, row;
    int sizeX, sizeY;
    const char* collide;
    int homeX, homeY;
};
extern const ShipPlank kShipPlanks[7];

// The hour of the sky drawn under each sun-and-moon key, left to right: 0 is the dawn, 7 the moon
// setting; the keys are pressed from the dawn on.
extern const int kHeliosHourUnderKey[8];

// Where the scene puts the door rings' centres and the mirrors' centres (1 to 8).
struct ScreenSpot {
    int x, y;
};
extern const ScreenSpot kDoorRingCentres[3];
extern const ScreenSpot kMirrorCentres[8];

// The fountain: its six pieces (2 rows of 3) and where they belong, and the two discs' centres.
constexpr int kFountainPiece = 150, kFountainLeft = 287, kFountainTop = 190;
extern const ScreenSpot kFountainDiscs[2];

} // namespace contentgen
