#pragma once
// The bow minigame of episode 7 in the demo tree: the coast with the beehive hanging from a tree,
// the bow in hand with its arrow, the sight, the hive with one to three arrows in it, its shake
// when hit, and the bees, tension and shot sounds.
#include "tools/content/ContentWriter.h"

namespace contentgen {

extern const char kBowLevel[];

void WriteBowMinigame(ContentWriter& out);

} // namespace contentgen
