#pragma once
// Reads a generated tree with the game's own readers and lists what an episode's key table asks
// for that the tree lacks: levels; zones in their level's zone file, on or off as the story
// expects; objects in their level's list in their start state (shown, hidden by the level's
// "objects_to_disable", or disabled by default in the game settings); items in the catalogue with
// an icon and a caption, lying where the key says (on the ground, or a picture there that the
// story lays on the ground); a text line for every task and text id; every
// sound and animation; every hint of the episode's hint file one the story or the erasure rules
// erase; every object picture of the episode transparent around a solid shape.
#include "story/EpisodeKeys.h"

#include <string>
#include <vector>

namespace contenttest {

// `root` is the tree's folder, `levels` the episode's level files (where keys without a level are
// looked for, and whose pictures are checked). One line per fault, naming the key.
std::vector<std::string> EpisodeTreeFaults(const std::string& root, int episode,
                                           const std::vector<Ember::StoryKey>& keys,
                                           const std::vector<std::string>& levels);

} // namespace contenttest
