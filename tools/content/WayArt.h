#pragma once
// The ways out of a place: a path or a road running off, a gangway onto or off a ship, a doorway,
// steps, a cave mouth, a ladder, a bridge. A way is scenery of its place: it is
// painted in the place's own colours over the whole of its box (not in a design box of its own),
// and it runs off toward the side of the screen it lies at, so that the picture shows where the
// way leads.
#include "tools/content/EpisodeArt.h"

namespace contentgen::episodes {

// The looks of the ways (Look::Door and Look::Gate lead somewhere too, but are things of their own
// drawn by the other painters).
bool IsWayLook(Look look);

// The object's picture placed in its level: a way takes the backdrop's colours and its place on
// the screen; any other thing is drawn as PictureOf draws it.
Picture PlacedPicture(const Object& object, const Backdrop& place);

// A way's picture of the box's size: solid where the way is, clear around it.
Canvas DrawWay(const Picture& picture, int width, int height);

} // namespace contentgen::episodes
