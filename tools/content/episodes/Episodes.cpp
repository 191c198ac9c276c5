#include "tools/content/EpisodeDescription.h"

namespace contentgen::episodes {

const std::vector<const Episode*>& Episodes() {
    static const std::vector<const Episode*> episodes = {&Episode1(), &Episode2(), &Episode3(), &Episode4(),
                                                         &Episode5(), &Episode6(), &Episode7()};
    return episodes;
}

} // namespace contentgen::episodes
