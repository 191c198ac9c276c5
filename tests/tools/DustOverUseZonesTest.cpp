// A cloud of dust or smoke drawn over the object of a zone that takes items must let the mouse
// through: the walking scene picks an object zone by the object under the cursor, so a cloud
// whose cells cover the object now and then turns a use of the right item into a refusal,
// depending only on which cell was showing when the cursor came to rest.
#include "tools/content/EpisodeDescription.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dust_over_use_zones_test {

using namespace contentgen::episodes;

bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(DustOverUseZones, EveryCloudOverTheObjectOfAUseZoneLetsTheMouseThrough) {
    std::vector<std::string> faults;
    for (const Episode* episode : Episodes())
        for (const auto& level : episode->levels)
            for (const Zone& zone : level.zones) {
                if (zone.object.empty() || zone.accepts.empty()) continue;
                for (const Object& target : level.objects) {
                    if (target.name != zone.object) continue;
                    for (const Object& cloud : level.objects)
                        if (cloud.look == Look::Smoke && !cloud.still && cloud.layer > target.layer &&
                            Overlap(cloud.box, target.box))
                            faults.push_back(level.path + ": \"" + cloud.name + "\" over \"" + target.name +
                                             "\" of zone \"" + zone.name + "\"");
                }
            }
    std::string text;
    for (const std::string& fault : faults)
        text += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << "clouds the mouse hits over a use zone's object:" << text;
}

} // namespace dust_over_use_zones_test
