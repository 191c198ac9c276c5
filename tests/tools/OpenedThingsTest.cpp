// An opened thing stays drawn as itself, open: in episode 1 a thing and its opened twin
// ("kaldora_box" and "kaldora_box_open") are drawn differently.
#include "tools/content/EpisodeArt.h"
#include "tools/content/EpisodeDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace opened_things_test {

using namespace contentgen::episodes;

// The pointer leads into the level's own list, so it holds only while that level lives unchanged;
// null means no object has the name.
const Object* FindObject(const Level& level, const std::string& name) {
    for (const Object& o : level.objects)
        if (o.name == name) return &o;
    return nullptr;
}

// Compares what PictureOf chooses for each object, not drawn pixels; a difference in look, library
// or writing is enough.
bool SamePicture(const Object& a, const Object& b) {
    const Picture pa = PictureOf(a.look, a.name, a.label), pb = PictureOf(b.look, b.name, b.label);
    return pa.look == pb.look && pa.library == pb.library && pa.writing == pb.writing;
}

TEST(OpenedThings, AThingAndItsOpenedTwinAreDrawnDifferently) {
    int pairs = 0;
    for (const Episode* episode : {&Episode1()})
        for (const Level& level : episode->levels)
            for (const Object& open : level.objects)
                for (const char* suffix : {"_open", "_opened"}) {
                    const std::string tail = suffix;
                    // The size check comes first so the subtraction cannot wrap and the stem is
                    // never empty. For "kaldora_box_open", 16 - 5 = 11 leaves "kaldora_box".
                    if (open.name.size() <= tail.size() ||
                        open.name.compare(open.name.size() - tail.size(), tail.size(), tail) != 0)
                        continue;
                    const Object* shut =
                        FindObject(level, open.name.substr(0, open.name.size() - tail.size()));
                    // An opened thing with no shut twin in the same level has nothing to be
                    // compared with.
                    if (shut == nullptr) continue;
                    ++pairs;
                    EXPECT_FALSE(SamePicture(*shut, open)) << level.path << ": " << open.name;
                }
    // Without a single pair the loops would pass having checked nothing.
    EXPECT_GT(pairs, 0);
}

} // namespace opened_things_test
