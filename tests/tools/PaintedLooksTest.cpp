// The painters' tables together name every look our own pen draws once: a look with no row would be
// drawn as an empty picture, and a look with two rows in two files is drawn by whichever is found
// first. Ways and creatures are drawn whole by their own painters and have no row.
#include "tools/content/CreatureArt.h"
#include "tools/content/EpisodeLooks.h"
#include "tools/content/WayArt.h"

#include "tests/tools/LookNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace painted_looks_test {

using looknames::LookNames;
using namespace contentgen::episodes;

TEST(PaintedLooks, EveryLookButTheWaysAndCreaturesHasOneRowWithADrawing) {
    const std::vector<std::string>& names = LookNames();
    ASSERT_GT(names.size(), static_cast<size_t>(Look::Plain));
    std::vector<int> rows(names.size(), 0);
    for (const PaintedLook* row : AllPaintedLooks()) {
        const size_t at = static_cast<size_t>(row->look);
        ASSERT_LT(at, names.size()) << "a row of no look";
        ++rows[at];
        EXPECT_NE(row->paint, nullptr) << names[at];
        EXPECT_GT(row->design.width, 0) << names[at];
        EXPECT_GT(row->design.height, 0) << names[at];
    }
    for (size_t at = 0; at < names.size(); ++at) {
        const Look look = static_cast<Look>(at);
        const bool drawnWhole = IsWayLook(look) || IsCreatureLook(look);
        EXPECT_EQ(rows[at], drawnWhole ? 0 : 1)
            << names[at] << (drawnWhole ? " (drawn whole elsewhere)" : "");
    }
}

} // namespace painted_looks_test
