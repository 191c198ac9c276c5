// Our own drawings of the underworld's things (episode 5), each in the states its story gives it.
#include "tools/content/EpisodeLooks.h"

#include <vector>

namespace contentgen::episodes {

const std::vector<PaintedLook>& UnderworldLooks() {
    static const std::vector<PaintedLook> looks = {};
    return looks;
}

} // namespace contentgen::episodes
