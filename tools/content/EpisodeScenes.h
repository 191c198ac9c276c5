#pragma once
// A level as the board shows it when it starts: its backdrop with the objects shown at the start
// laid over it in drawing order (render queue, then the list's order), each at its first cell. The
// same pictures the writer makes, so what a scene lets a player see can be measured before any
// file is written.
#include "tools/content/Canvas.h"
#include "tools/content/EpisodeDescription.h"

#include <string>
#include <vector>

namespace contentgen::episodes {

// The things a search holds besides those its list asks for: at least twice as many as the list,
// each a picture of the library that no thing of the scene shows, spread over the free
// floor and walls of the room (clear of the scene's own objects and of the HUD panel), drawn under
// everything else. Deterministic: the level's path seeds the placing.
std::vector<Object> SearchDecoys(const Level& level);
// The episode with its searches filled with their decoys, as the tree is made of it.
Episode WithDecoys(const Episode& episode);

// The first row, at each x, that the hidden-object scenes' HUD covers: its panel's curved edge, or a
// piece drawn over the panel that stands higher (the helmet and the hint button in their corner).
int SearchHudTop(int x);

// The level's first screen.
Canvas SceneAtStart(const Level& level);

// The share (0..1) of an object's shown pixels that the objects drawn over it and the HUD panel of
// a hidden-object scene leave to be seen when the level starts; 0 for an object not shown then.
double VisibleShare(const Level& level, const std::string& object);

// Whether any shown pixel of the object lies under the hidden-object scenes' HUD.
bool UnderSearchHud(const Level& level, const std::string& object);

// Both at once, for the generator's check of every search.
struct InSight {
    double share = 0;
    bool underHud = false;
};
InSight SightOf(const Level& level, const std::string& object);

} // namespace contentgen::episodes
