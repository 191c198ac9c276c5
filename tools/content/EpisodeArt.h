#pragma once
// The pictures of the episodes' content: an object's picture drawn as its look with a short label,
// solid where the thing is and transparent around it (so pixel hit tests find it); a backdrop
// painted as its scenery in its palette; a toolbar icon for an item. Deterministic: the same
// arguments give the same pixels.
#include "tools/content/Canvas.h"
#include "tools/content/EpisodeDescription.h"

#include <string>

namespace contentgen::episodes {

// An object's picture of the given size; `cells` > 1 draws that many cells side by side, each a
// step of the object's motion, in a picture `cells` times as wide.
Canvas DrawObject(Look look, const std::string& label, int width, int height, int cells = 1);

// A level's backdrop, the whole screen (1024 x 768) for walking levels, cut scenes and hidden-
// object scenes, the close-up's own size for close-ups; opaque everywhere.
Canvas DrawBackdrop(const Backdrop& backdrop, int width, int height, const std::string& title);

// A toolbar icon (the size the toolbar draws items at) of the item's look and label.
Canvas DrawItemIcon(Look look, const std::string& label);

} // namespace contentgen::episodes
