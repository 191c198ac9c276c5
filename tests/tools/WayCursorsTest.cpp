// Every way of the seven episodes shows the arrow that points where it leads. A way is a zone of a
// walking place that leads to another place (a walk or a scene), or a zone that stands where such a
// way lies until the story opens it (a player takes it for the way). Its cursor is an arrow; an
// arrow at the left edge of the picture does not point right, nor one at the right edge left, and a
// way back does not point across the screen as the way there (a player who came in going right is
// not sent on to the right to go back). The ways with their cursors are written to
// <build>/content_way_cursors.txt for a person to read.
#include "tests/tools/EpisodeLookup.h"
#include "tools/content/EpisodeDescription.h"

#include "kit/KFile.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace way_cursors_test {

using namespace contentgen::episodes;
using episodelookup::LevelAt;

constexpr int kScreenW = 1024;
// A zone this near an edge of the picture lies at that edge.
constexpr int kEdge = 16;

struct Way {
    std::string from;
    std::string zone;
    std::string cursor;
    std::string to; // empty for a stand-in
    Box box;
};

// Where the arrow points across the screen and up or down: -1 left or up, +1 right or down.
struct Heading {
    int across = 0, down = 0;
    bool arrow = false;
};

Heading HeadingOf(const std::string& cursor) {
    if (cursor == "move_up") return {0, -1, true};
    if (cursor == "move_down") return {0, 1, true};
    if (cursor == "move_left") return {-1, 0, true};
    if (cursor == "move_left_down") return {-1, 1, true};
    if (cursor == "move_right") return {1, 0, true};
    if (cursor == "move_right_down") return {1, 1, true};
    return {};
}

bool SameBox(const Box& a, const Box& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// The ways of the walking places: the zones leading to a walk or a scene, and the zones drawn over
// one of those with no destination of their own.
std::vector<Way> Ways(const Episode& episode) {
    std::vector<Way> ways;
    for (const Level& level : episode.levels) {
        if (level.kind != LevelKind::Walking) continue;
        std::vector<Box> wayBoxes;
        for (const Zone& zone : level.zones) {
            if (zone.target.empty() || !zone.object.empty()) continue;
            const Level* to = LevelAt(episode, zone.target);
            if (to == nullptr || (to->kind != LevelKind::Walking && to->kind != LevelKind::CutScene))
                continue;
            ways.push_back({level.path, zone.name, zone.cursor, zone.target, zone.box});
            wayBoxes.push_back(zone.box);
        }
        // A zone over a way that only answers a click with words (not one to take, talk or use
        // something at) is taken for the way by a player.
        for (const Zone& zone : level.zones)
            if (zone.target.empty() && zone.object.empty() && zone.accepts.empty() && zone.cursor != "hand" &&
                zone.cursor != "use")
                for (const Box& box : wayBoxes)
                    if (SameBox(box, zone.box)) {
                        ways.push_back({level.path, zone.name, zone.cursor, {}, zone.box});
                        break;
                    }
    }
    return ways;
}

// Why the way's cursor does not point where it leads; empty when it does.
std::string Fault(const Way& way) {
    const Heading heading = HeadingOf(way.cursor);
    if (!heading.arrow) return "its cursor \"" + way.cursor + "\" is no arrow";
    if (way.box.x <= kEdge && heading.across > 0) return "it lies at the left edge and points right";
    if (way.box.x + way.box.w >= kScreenW - kEdge && heading.across < 0)
        return "it lies at the right edge and points left";
    return {};
}

// The way back whose arrow points across the screen as the way there does (a player who came in
// going right is sent on to the right to go back); empty when there is none. `ways` are the ways
// of the whole episode.
std::string SameWayBack(const Way& way, const std::vector<Way>& ways) {
    const int across = HeadingOf(way.cursor).across;
    if (way.to.empty() || across == 0) return {};
    for (const Way& back : ways)
        if (back.from == way.to && back.to == way.from && HeadingOf(back.cursor).across == across)
            return "it points across as the way there, " + back.zone + " \"" + back.cursor + "\", does";
    return {};
}

TEST(WayCursors, AnArrowThatDoesNotPointWhereTheWayLeadsIsAFault) {
    const Box left{0, 400, 120, 200}, right{900, 400, 124, 200}, middle{400, 60, 120, 300};
    struct Case {
        Way way;
        bool fits;
    };
    const Case cases[] = {
        {{"a.xml", "to_b", "move_right", "b.xml", right}, true},
        {{"b.xml", "to_a", "move_left", "a.xml", left}, true},
        {{"a.xml", "to_b", "eye", "b.xml", right}, false},
        {{"a.xml", "to_b_dummy", "eye", "", right}, false},
        {{"a.xml", "to_b_dummy", "move_right", "", right}, true},
        {{"b.xml", "to_a", "move_right", "a.xml", left}, false},
        {{"b.xml", "to_a", "move_left_down", "a.xml", right}, false},
        {{"b.xml", "to_c", "move_up", "c.xml", middle}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fault(c.way).empty(), c.fits) << c.way.from << " " << c.way.zone << " " << c.way.cursor;
}

// The way back from the canyon once lay at the right edge with the right arrow, as the way there.
TEST(WayCursors, AWayBackPointingAsTheWayThereIsFound) {
    const Box left{0, 400, 120, 200}, right{900, 400, 124, 200};
    const std::vector<Way> ways = {
        {"grove.xml", "to_canyon", "move_right", "canyon.xml", right},
        {"canyon.xml", "to_grove", "move_right", "grove.xml", right},
        {"grove.xml", "to_coast", "move_left", "coast.xml", left},
        {"coast.xml", "to_grove", "move_right", "grove.xml", right},
    };
    EXPECT_FALSE(SameWayBack(ways[0], ways).empty());
    EXPECT_FALSE(SameWayBack(ways[1], ways).empty());
    EXPECT_TRUE(SameWayBack(ways[2], ways).empty());
    EXPECT_TRUE(SameWayBack(ways[3], ways).empty());
}

// The whole game: every way shows an arrow that points where it leads, going there and coming back.
TEST(WayCursors, EveryWayShowsTheArrowThatPointsWhereItLeads) {
    std::ostringstream table, faults, sameWayBack;
    size_t count = 0;
    for (const Episode* episode : Episodes()) {
        const std::vector<Way> ways = Ways(*episode);
        count += ways.size();
        for (const Way& way : ways) {
            const std::string fault = Fault(way), back = SameWayBack(way, ways);
            table << "episode " << episode->number << "\t" << way.from << "\t" << way.zone << "\t"
                  << way.cursor << "\t-> " << (way.to.empty() ? "(stands in for a way)" : way.to)
                  << (fault.empty() ? "" : "\tFAULT: " + fault) << (back.empty() ? "" : "\tFAULT: " + back)
                  << "\n";
            const std::string where =
                "episode " + std::to_string(episode->number) + ", " + way.from + ", " + way.zone;
            if (!fault.empty()) faults << where << ": " << fault << "\n";
            if (!back.empty()) sameWayBack << where << ": " << back << "\n";
        }
    }
    EXPECT_GT(count, 60u);
    EXPECT_TRUE(kit::WriteFileAtomic(std::string(KALDORAN_BUILD_DIR) + "/content_way_cursors.txt",
                                     table.str(), 0644));
    EXPECT_TRUE(faults.str().empty()) << "ways whose cursor does not point where they lead:\n"
                                      << faults.str();
    EXPECT_TRUE(sameWayBack.str().empty()) << "ways back that point across as the ways there:\n"
                                           << sameWayBack.str();
}

} // namespace way_cursors_test
