// Our own drawings of the cyclops' island's things (episode 2), each in the states its story gives it.
#include "tools/content/EpisodeLooks.h"

#include <vector>

namespace contentgen::episodes {

const std::vector<PaintedLook>& CyclopsIslandLooks() {
    static const std::vector<PaintedLook> looks = {};
    return looks;
}

} // namespace contentgen::episodes
