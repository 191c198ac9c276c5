#pragma once
// A two-level episode made for the tests of the episode writer and of the content check: a yard
// (walking) with a gate, a key, a lamp hidden at start, an open crate disabled by default, a
// waving banner of four cells and two zones, and a shed close-up where a coin lies under straw.
// Its key table lists what the check must find for it.
#include "story/EpisodeKeys.h"
#include "tools/content/EpisodeDescription.h"

#include <vector>

namespace contenttest {

// Numbered 7, so its files stand where an episode's files stand; its paths are its own.
contentgen::episodes::Episode SmallEpisode();
std::vector<Ember::StoryKey> SmallEpisodeKeys();

inline const char kSmallYard[] = "data/levels/ep_7/yard/yard.xml";
inline const char kSmallShed[] = "data/levels/ep_7/yard/shed_increase_dialog/shed_increase_dialog.xml";

} // namespace contenttest
