// Our own drawings of the shore camp's and the temple of Helios' things (episode 3), each in the states its
// story gives it.
#include "tools/content/EpisodeLooks.h"

#include <vector>

namespace contentgen::episodes {

const std::vector<PaintedLook>& HeliosTempleLooks() {
    static const std::vector<PaintedLook> looks = {};
    return looks;
}

} // namespace contentgen::episodes
