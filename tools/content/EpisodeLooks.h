#pragma once
// The looks' drawings, split by theme over a few files.
#include "tools/content/EpisodePen.h"
#include "tools/content/GlyphRenderer.h"

namespace contentgen::episodes {

// People, tools and containers.
void PaintPeopleAndTools(Look look, Pen& pen);
// Nature, places, papers, small treasures, food and the plain kinds.
void PaintNatureAndPlaces(Look look, Pen& pen);

// The late episodes' things (tools/content/EpisodeLooksLate.cpp): false for a look drawn elsewhere.
bool PaintLateThing(Look look, Pen& pen);
bool LateDesign(Look look, LookDesign& design);

// What the picture library has no picture of: weapons, tools, fruit and armour.
void PaintMoreThings(Look look, Pen& pen);
// The workshop's, the cellar's and the vineyard's things (tools/content/EpisodeLooksWorkshop.cpp).
void PaintWorkshopThings(Look look, Pen& pen);

// The first episodes' things (tools/content/EpisodeLooksEarly.cpp): whether the look is one, its
// design box, and its drawing.
bool IsEarlyThing(Look look);
LookDesign EarlyThingDesign(Look look);
void PaintEarlyThing(Look look, Pen& pen);
// The temple of Helios' things (tools/content/EpisodeLooksTemple.cpp).
void PaintTempleThings(Look look, Pen& pen);
// The felled tree lying over a flight of steps drawn as a way up.
void LayTrunkAcrossSteps(Canvas& steps);
// The design box of a temple thing; false for any other look.
bool TempleDesign(Look look, LookDesign& design);

// Flames standing on (cx, base), flickering with the pen's phase.
void Flames(Pen& pen, double cx, double base, double width, double height);

// The sans bold face at the pixel size, opened once per thread.
const GlyphRenderer& SmallFace(int size);

} // namespace contentgen::episodes
