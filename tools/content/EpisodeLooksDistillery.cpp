// Our own drawings of the distillery's and the eucalyptus grove's things (episode 6), each in the states its
// story gives it.
#include "tools/content/EpisodeLooks.h"

#include <vector>

namespace contentgen::episodes {

const std::vector<PaintedLook>& DistilleryLooks() {
    static const std::vector<PaintedLook> looks = {};
    return looks;
}

} // namespace contentgen::episodes
