#pragma once
// The pictures of the episodes' content: an object's picture drawn as what it is, solid where the
// thing is and transparent around it (so pixel hit tests find it), with no word on it unless the
// thing itself carries writing (a numbered tile); a backdrop painted as its scenery in its palette;
// a toolbar icon for an item. Deterministic: the same arguments give the same pixels.
#include "tools/content/Canvas.h"
#include "tools/content/EpisodeDescription.h"

#include <string>

namespace contentgen::episodes {

// What a thing is drawn as: the picture library's picture of it when there is one, else our own
// painter's drawing of its look.
struct Picture {
    Look look = Look::Plain;
    char32_t library = 0; // the library's code point; 0: none
    std::string writing;  // what a panel (Look::Plain) carries written on it; empty: nothing
    // A way is drawn as part of its place (tools/content/WayArt.h): in the place's colours, and
    // running off toward the side of the screen its box lies at.
    Backdrop place = {};
    Box where = {};
    // Cut in stone: the thing's shape in the grey of the rock it is carved in (a label "CARVED FISH").
    bool carved = false;
};

// The picture of a thing of the episodes by its look, name and label (tools/content/EpisodePictures.cpp).
Picture PictureOf(Look look, const std::string& name, const std::string& label);

// An object's picture of the given size; `cells` > 1 draws that many cells side by side, each a
// step of the object's motion, in a picture `cells` times as wide.
Canvas DrawObject(const Picture& picture, int width, int height, int cells = 1);
// The same for a look of our own painters'.
Canvas DrawObject(Look look, int width, int height, int cells = 1);

// A level's backdrop, the whole screen (1024 x 768) for walking levels, cut scenes and hidden-
// object scenes, the close-up's own size for close-ups; opaque everywhere.
Canvas DrawBackdrop(const Backdrop& backdrop, int width, int height);

// A toolbar icon (the size the toolbar draws items at) of the item's picture.
Canvas DrawItemIcon(const Picture& picture);

} // namespace contentgen::episodes
