#pragma once
// The episodes' named people, each drawn as themselves: one design per person, the same in every
// scene, with the pieces the scenes move on their own (a talking head, a hand, a crest) drawn from
// the same design so that they sit on the body they belong to.
#include "tools/content/EpisodePen.h"

#include <vector>

namespace contentgen::episodes {

// Whether the look is one of the named people's (a body or a piece of one).
bool IsPersonLook(Look look);
// Whose look it is ("Kaldoran", "Athena"...); empty for any other look.
const char* PersonOf(Look look);
// Whether the look is the person's whole figure rather than a piece laid over it.
bool IsPersonBody(Look look);
// The people's looks, a row each with its design box and its drawing (see EpisodeLooks.h); the
// mouths of talking heads open in the cells of their motion.
const std::vector<PaintedLook>& PersonLooks();

} // namespace contentgen::episodes
