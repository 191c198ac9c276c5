#include "tools/content/EpisodeDescription.h"
#include "tools/content/EpisodeScenes.h"

namespace contentgen::episodes {

// Each episode as the tree is made of it: its searches hold their decoys beside what the lists ask.
const std::vector<const Episode*>& Episodes() {
    static const std::vector<Episode> filled = [] {
        std::vector<Episode> all;
        for (const Episode* e :
             {&Episode1(), &Episode2(), &Episode3(), &Episode4(), &Episode5(), &Episode6(), &Episode7()})
            all.push_back(WithDecoys(*e));
        return all;
    }();
    static const std::vector<const Episode*> episodes = [] {
        std::vector<const Episode*> all;
        for (const Episode& e : filled)
            all.push_back(&e);
        return all;
    }();
    return episodes;
}

} // namespace contentgen::episodes
