#pragma once
// The minigames of episodes 6 and 7 in the demo tree: their levels, pictures, sounds and the
// layouts the tests play on.
#include "tools/content/ContentWriter.h"

#include <string>
#include <vector>

namespace contentgen {

// One pipe piece of the distillery: its footprint in cells, its solid cells row by row ("1"
// solid), and where its picture lies beside the machine (top-left corner).
struct DistilleryPiece {
    const char* name;
    int sizeX;
    int sizeY;
    const char* collisions;
    int homeX;
    int homeY;
};
// In the level's order; laid in this order on their places, each meets a pipe end already there.
const std::vector<DistilleryPiece>& DistilleryPieces();
extern const char kDistilleryLevel[];

void WriteMinigamesEp67(ContentWriter& out);

} // namespace contentgen
