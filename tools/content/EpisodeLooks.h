#pragma once
// The looks' drawings, split by theme over a few files. Each painter file lists the looks it draws
// in one table, a row a look with its design box and its drawing, so that a new look is one row in
// the file that draws it; DesignOf and PaintLook find a look in the tables together.
#include "tools/content/EpisodePen.h"
#include "tools/content/GlyphRenderer.h"

#include <cstdint>
#include <vector>

namespace contentgen::episodes {

// People, tools and containers (tools/content/EpisodeLooks.cpp).
const std::vector<PaintedLook>& PeopleAndToolLooks();
// Nature, places, papers, small treasures, food and the plain kinds (tools/content/EpisodeLooksNature.cpp).
const std::vector<PaintedLook>& NatureAndPlaceLooks();
// What the picture library has no picture of: weapons, tools, fruit and armour
// (tools/content/EpisodeLooksMore.cpp).
const std::vector<PaintedLook>& MoreThingLooks();
// The workshop's, the cellar's and the vineyard's things (tools/content/EpisodeLooksWorkshop.cpp).
const std::vector<PaintedLook>& WorkshopLooks();
// The first episodes' things (tools/content/EpisodeLooksEarly.cpp).
const std::vector<PaintedLook>& EarlyLooks();
// The late episodes' things (tools/content/EpisodeLooksLate.cpp).
const std::vector<PaintedLook>& LateLooks();
// The temple of Helios' things (tools/content/EpisodeLooksTemple.cpp).
const std::vector<PaintedLook>& TempleLooks();
// Ithaca's things in each state the story gives them (tools/content/EpisodeLooksIthaca.cpp).
const std::vector<PaintedLook>& IthacaLooks();
// The gorge's rope bridge before it is mended (tools/content/EpisodeLooksBridge.cpp).
const std::vector<PaintedLook>& BridgeLooks();
// Containers drawn open and the doors with three sockets (tools/content/EpisodeLooksOpenChestAndDoors.cpp).
const std::vector<PaintedLook>& OpenChestAndDoorLooks();
// Circe's island's things (tools/content/EpisodeLooksCirceIsland.cpp).
const std::vector<PaintedLook>& CirceIslandLooks();
// The Greek camp's things before Troy (tools/content/EpisodeLooksCamp.cpp).
const std::vector<PaintedLook>& CampLooks();
// The cyclops' island's things (episode 2) (tools/content/EpisodeLooksCyclopsIsland.cpp).
const std::vector<PaintedLook>& CyclopsIslandLooks();
// The shore camp's and the temple of Helios' things (episode 3) (tools/content/EpisodeLooksHeliosTemple.cpp).
const std::vector<PaintedLook>& HeliosTempleLooks();
// The underworld's things (episode 5) (tools/content/EpisodeLooksUnderworld.cpp).
const std::vector<PaintedLook>& UnderworldLooks();
// The distillery's and the eucalyptus grove's things (episode 6) (tools/content/EpisodeLooksDistillery.cpp).
const std::vector<PaintedLook>& DistilleryLooks();
// What the cut scenes' words name and no walking scene shows (tools/content/EpisodeLooksCutScenes.cpp).
const std::vector<PaintedLook>& CutSceneLooks();
// The named people are drawn in tools/content/PeopleArt.cpp (PersonLooks, PeopleArt.h).

// Every painter file's rows together, each table's in its order.
std::vector<const PaintedLook*> AllPaintedLooks();
// The painted looks drawn as a way to another place: the cyclops' cave standing open, the temple's
// stairs going down, its mended steps and the daylit doorway out of its sanctum, the steps out of
// Circe's hall, and Ithaca's stair down to the kitchen.
bool IsPaintedWayLook(Look look);

// A ring of fieldstones round a fire's floor (tools/content/EpisodeLooksCamp.cpp): its back half
// before the floor is drawn, its front half after.
void StoneRing(Pen& p, bool front, uint32_t shade, uint32_t light);

// The felled tree lying over a flight of steps drawn as a way up.
void LayTrunkAcrossSteps(Canvas& steps);

// Flames standing on (cx, base), flickering with the pen's phase.
void Flames(Pen& pen, double cx, double base, double width, double height);

// The sans bold face at the pixel size, opened once per thread.
const GlyphRenderer& SmallFace(int size);

} // namespace contentgen::episodes
