// Waypoint walkers: their files, the start between the first two waypoints, walking and staying
// step by step, the cursor's approach and the crabs' pictures.
#include "scene/board/WaypointWalker.h"

#include "framework/TwisterRandom.h"
#include "tests/scene/ZoneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace waypoint_walker_test {

using Ember::CVector2;
using Ember::CWaypointWalker;
using Ember::Rect;
using scenetest::FakeObject;

// The helpers write a waypoint file, make an object for the walker to move and step the walker
// until something happens. The walker is given a raw pointer to the object, so each test creates
// the object first and thereby destroys it last.
class WaypointWalkerTest : public zonetest::ZoneTest {
protected:
    // The random generator and the mouse position are globals that outlive a test. Both are reset
    // here so that the draws repeat from run to run and no cursor left by an earlier test speeds a
    // walker up.
    WaypointWalkerTest() {
        Ember::gRandom.Seed(4357);
        // Far from every walker.
        Ember::gLastMouseX = Ember::gLastMouseY = -1000;
    }
    // A waypoint file of exact points (no random area), each with one speed and one stay time.
    void WritePath(const std::string& name, float speed, float stay, std::initializer_list<CVector2> points) {
        // Equal minimum and maximum leave a random draw only one possible value, and without
        // delta_pos the area has no size, so the target is the base itself. Step counts can then
        // be worked out in advance.
        std::string xml = "<path>";
        for (const CVector2& p : points)
            xml += "<p pos=\"" + scenetest::Num(p.x) + " " + scenetest::Num(p.y) + "\" move_speed_max=\"" +
                   scenetest::Num(speed) + "\" move_speed_min=\"" + scenetest::Num(speed) +
                   "\" stay_time_max=\"" + scenetest::Num(stay) + "\" stay_time_min=\"" +
                   scenetest::Num(stay) + "\"/>";
        WriteData(name, xml + "</path>");
    }
    // The name matters beyond the log: the walker chooses the resting picture by it, and "rock"
    // has none.
    std::unique_ptr<FakeObject> Crab(const std::string& name) {
        return std::make_unique<FakeObject>(log, name, 2, Rect{0, 0, 10, 10});
    }
    // Runs steps of 0.01 s until the condition holds; the number of steps, or -1 after `limit`.
    template <class Condition> int StepsUntil(CWaypointWalker& walker, Condition done, int limit = 100000) {
        // The condition is tested after each update, so even one that already holds costs a step
        // and the smallest result is 1. The default limit stands for 1000 s of walking.
        for (int i = 1; i <= limit; ++i) {
            walker.Update();
            if (done()) return i;
        }
        // A negative result lets the callers' checks for more than 0 fail instead of looping for
        // ever.
        return -1;
    }
    // Positions are compared by the object's centre, which is the point that walks the path.
    static CVector2 At(const FakeObject& object) { return {object.centreX, object.centreY}; }
};

// Any child element counts as a waypoint, whatever its tag, so the file gives three. The second
// has no attributes and the third has a wrong count of numbers in both pos and delta_pos; both
// fall back to the same defaults.
TEST_F(WaypointWalkerTest, TheFileGivesTheWaypointsInOrderWithTheirDefaults) {
    WriteData("walk/path.xml", R"(<path>
        <p pos="10 20" delta_pos="4 6" move_speed_max="30" move_speed_min="20" stay_time_max="3" stay_time_min="2"/>
        <anything/>
        <p pos="1 2 3" delta_pos="7"/>
      </path>)");
    // Without an object the file is still read and the first waypoint still drawn.
    CWaypointWalker walker(nullptr, "walk/path.xml");
    const auto& points = walker.GetWaypoints();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].baseX, 10.0f);
    EXPECT_EQ(points[0].baseY, 20.0f);
    EXPECT_EQ(points[0].deltaX, 4.0f);
    EXPECT_EQ(points[0].speedMax, 30.0f);
    EXPECT_EQ(points[0].stayTimeMin, 2.0f);
    // Waypoint 0 was drawn: a target in base .. base + delta, speed and stay within bounds.
    EXPECT_GE(points[0].targetX, 10.0f);
    EXPECT_LE(points[0].targetX, 14.0f);
    EXPECT_GE(points[0].targetY, 20.0f);
    EXPECT_LE(points[0].targetY, 26.0f);
    EXPECT_GE(points[0].speed, 20.0f);
    EXPECT_LE(points[0].speed, 30.0f);
    EXPECT_GE(points[0].stayTime, 2.0f);
    EXPECT_LE(points[0].stayTime, 3.0f);
    // A waypoint keeps its default speed and stay time until it is drawn, so these exact values
    // also show that only waypoint 0 was drawn at construction.
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(points[i].baseX, 0.0f) << i;
        EXPECT_EQ(points[i].deltaX, 0.0f) << i;
        EXPECT_EQ(points[i].speed, 10.0f) << i << ": not drawn yet";
        EXPECT_EQ(points[i].speedMax, 15.0f) << i;
        EXPECT_EQ(points[i].speedMin, 5.0f) << i;
        EXPECT_EQ(points[i].stayTime, 5.0f) << i;
        EXPECT_EQ(points[i].stayTimeMax, 10.0f) << i;
        EXPECT_EQ(points[i].stayTimeMin, 5.0f) << i;
    }
    // Updating without an object must simply return; there is nothing to check afterwards.
    walker.Update();
    // A missing file and a path that begins with two dots both give an empty list rather than an
    // error.
    EXPECT_EQ(CWaypointWalker(nullptr, "walk/absent.xml").GetWaypoints().size(), 0u);
    EXPECT_EQ(CWaypointWalker(nullptr, "../walk/path.xml").GetWaypoints().size(), 0u);
}

// At 100 pixels per second and 0.01 s per step the walker moves 1 pixel per step, so distances in
// pixels can be read as step counts.
TEST_F(WaypointWalkerTest, ItWalksStaysAndGoesOnAroundTheLoop) {
    // Exact points, 100 pixels per second, 1 s stays.
    WritePath("walk/loop.xml", 100.0f, 1.0f, {{100, 100}, {300, 100}, {300, 200}});
    auto object = Crab("rock");
    CWaypointWalker walker(object.get(), "walk/loop.xml");
    EXPECT_TRUE(object->boundsHitTest);
    // It starts on the line between the first two bases, heading for one of them.
    EXPECT_EQ(object->centreY, 100.0f);
    EXPECT_GE(object->centreX, 100.0f);
    EXPECT_LE(object->centreX, 300.0f);
    // Which of the two ends it heads for is a random draw, so everything below is worked out from
    // this value.
    const int start = walker.GetCurrentWaypoint();
    ASSERT_TRUE(start == 0 || start == 1);

    // The reference must see the walker's live waypoints, because the staying flag is read through
    // it after each step.
    const auto& points = walker.GetWaypoints();
    // The flag belongs to a waypoint, so the current index is looked up again at each call.
    auto staying = [&] { return points[walker.GetCurrentWaypoint()].staying; };
    // The first two bases share y = 100, so the distance is purely horizontal. From x = 250.5
    // toward waypoint 0 it is 150.5 pixels, hence 151 steps, the last one shortened.
    const float firstLeg = std::fabs(object->centreX - (start == 0 ? 100.0f : 300.0f));
    const int arrival = StepsUntil(walker, staying);
    EXPECT_NEAR(arrival, std::ceil(firstLeg), 1.0) << "1 pixel per step";
    // Arrival puts the object exactly on the target, with no overshoot, so exact comparison is
    // right.
    EXPECT_EQ(At(*object), CVector2(start == 0 ? 100.0f : 300.0f, 100.0f));

    // Stays 1 s, then walks to the next waypoint.
    const int stay = StepsUntil(walker, [&] { return !staying(); });
    // 1 s at 0.01 s per step is 100 steps; one step of slack covers rounding in the summed time.
    EXPECT_NEAR(stay, 100, 1);
    // No wrap is needed here, since start is 0 or 1 and there are three waypoints.
    EXPECT_EQ(walker.GetCurrentWaypoint(), start + 1);

    // Round the loop: from the last waypoint back to the first.
    std::vector<int> visited;
    // Four legs are one more than the loop has waypoints, so the wrap from the last to the first
    // is crossed whichever end came first. Starting at 1, the visits are 2, 0, 1, 2.
    for (int leg = 0; leg < 4; ++leg) {
        ASSERT_GT(StepsUntil(walker, staying), 0);
        visited.push_back(walker.GetCurrentWaypoint());
        ASSERT_GT(StepsUntil(walker, [&] { return !staying(); }), 0);
    }
    std::vector<int> expected;
    for (int leg = 0; leg < 4; ++leg)
        expected.push_back((start + 1 + leg) % 3);
    EXPECT_EQ(visited, expected);
}

TEST_F(WaypointWalkerTest, TheCursorSpeedsItUpAndSendsItToTheSecondWaypoint) {
    WritePath("walk/run.xml", 10.0f, 2.0f, {{100, 100}, {100, 400}, {400, 400}});
    auto object = Crab("rock");
    CWaypointWalker walker(object.get(), "walk/run.xml");
    // Walking towards waypoint 2, the cursor comes close.
    ASSERT_GT(
        StepsUntil(walker, [&] { return walker.GetCurrentWaypoint() == 2 && object->centreX > 200.0f; }), 0);
    // The walker must be under way, because one that is staying is not redirected.
    ASSERT_FALSE(walker.GetWaypoints()[2].staying);
    // 20 pixels from the centre is outside the 10 by 10 object, so coming near is enough and the
    // cursor need not touch it.
    Ember::gLastMouseX = static_cast<int>(object->centreX) + 20;
    Ember::gLastMouseY = static_cast<int>(object->centreY);
    walker.Update();
    EXPECT_EQ(walker.GetCurrentWaypoint(), 1) << "redirected to the second waypoint";
    // The factor starts at 1 and grows by 3 per second, which is 0.03 in one step.
    EXPECT_NEAR(walker.GetSpeedFactor(), 1.03f, 1e-5);
    const CVector2 before = At(*object);
    walker.Update();
    const CVector2 step = At(*object) - before;
    // The factor rises before the move, so the second step already uses 1.06: 10 × 0.01 × 1.06 =
    // 0.106 pixels.
    EXPECT_NEAR(step.GetLength(), 10.0f * 0.01f * 1.06f, 1e-4) << "speed × step × factor";
    // Keeping the cursor on it: the factor reaches 5 after about 4/3 s and stays there.
    for (int i = 0; i < 200; ++i) {
        // The cursor has to follow, as the walker would otherwise leave it behind. In these 200
        // steps it covers roughly 74 of the 100 or more pixels to waypoint 1, so it is still
        // walking at the end.
        Ember::gLastMouseX = static_cast<int>(object->centreX);
        Ember::gLastMouseY = static_cast<int>(object->centreY);
        walker.Update();
    }
    EXPECT_EQ(walker.GetSpeedFactor(), 5.0f);
    // The cursor leaves: back towards 1 by 4 per second.
    Ember::gLastMouseX = Ember::gLastMouseY = -1000;
    walker.Update();
    EXPECT_NEAR(walker.GetSpeedFactor(), 4.96f, 1e-5);
    // The condition never holds, so this is just 100 more steps. With the one above they could
    // take off 4.04, more than the 4 between 5 and 1, so the factor must stop at 1.
    StepsUntil(
        walker, [] { return false; }, 100);
    EXPECT_EQ(walker.GetSpeedFactor(), 1.0f);
}

TEST_F(WaypointWalkerTest, AStayingWalkerKeepsStayingButFasterNearTheCursor) {
    WritePath("walk/stay.xml", 50.0f, 2.0f, {{100, 100}, {200, 100}, {300, 100}});
    auto object = Crab("rock");
    CWaypointWalker walker(object.get(), "walk/stay.xml");
    const auto& points = walker.GetWaypoints();
    // Walk round to waypoint 2 and let it arrive.
    ASSERT_GT(StepsUntil(walker, [&] { return walker.GetCurrentWaypoint() == 2 && points[2].staying; }), 0);
    const CVector2 restingAt = At(*object);
    int steps = 0;
    // Either change ends the stay. The count check inside keeps a walker that never leaves from
    // hanging the test.
    while (points[2].staying && walker.GetCurrentWaypoint() == 2) {
        Ember::gLastMouseX = static_cast<int>(restingAt.x);
        Ember::gLastMouseY = static_cast<int>(restingAt.y);
        walker.Update();
        ++steps;
        ASSERT_LT(steps, 1000);
        if (walker.GetCurrentWaypoint() == 2) {
            EXPECT_EQ(At(*object), restingAt) << "it stays put";
        }
    }
    // Without the cursor 200 steps; with it the factor climbs to 5, so far fewer.
    EXPECT_LT(steps, 110);
    // Stay time runs at the factor too: 1.03 + 1.06 + ... passes 200 after about 87 steps. Even a
    // factor of 5 from the start would need 40, so the lower bound shows that it climbs gradually.
    EXPECT_GT(steps, 50);
    EXPECT_EQ(walker.GetCurrentWaypoint(), 0) << "after the last waypoint comes the first";
}

// With one waypoint the next is again the same, (0 + 1) % 1 = 0, and what changes between visits
// is the point drawn inside its area.
TEST_F(WaypointWalkerTest, ASingleWaypointIsWalkedToAgainAndAgain) {
    WriteData("walk/one.xml", R"(<path>
        <p pos="100 100" delta_pos="20 10" move_speed_max="200" move_speed_min="100" stay_time_max="0.5" stay_time_min="0.1"/>
      </path>)");
    auto object = Crab("rock");
    // The position is set before the walker is made, to show that construction leaves it alone:
    // there is no line between two waypoints to start on.
    object->SetPosition(0.0f, 0.0f);
    CWaypointWalker walker(object.get(), "walk/one.xml");
    EXPECT_EQ(At(*object), CVector2(0, 0)) << "one waypoint: the object is not placed";
    const auto& point = walker.GetWaypoints()[0];
    std::set<std::pair<float, float>> targets;
    for (int visit = 0; visit < 5; ++visit) {
        ASSERT_GT(StepsUntil(
                      walker, [&] { return point.staying; }, 10000),
                  0);
        EXPECT_EQ(At(*object), CVector2(point.targetX, point.targetY));
        EXPECT_GE(point.targetX, 100.0f);
        EXPECT_LE(point.targetX, 120.0f);
        EXPECT_GE(point.targetY, 100.0f);
        EXPECT_LE(point.targetY, 110.0f);
        // The target is recorded during the stay, because leaving draws a new one into the same
        // waypoint.
        targets.insert({point.targetX, point.targetY});
        ASSERT_GT(StepsUntil(
                      walker, [&] { return !point.staying; }, 10000),
                  0);
        EXPECT_EQ(walker.GetCurrentWaypoint(), 0);
    }
    EXPECT_GT(targets.size(), 1u) << "a new point of the area each time";

    // The cursor's approach only speeds it up: the point it walks to stays.
    ASSERT_GT(StepsUntil(
                  walker, [&] { return point.staying; }, 10000),
              0);
    ASSERT_GT(StepsUntil(
                  walker, [&] { return !point.staying; }, 10000),
              0);
    // A copy is needed, since point refers to the live waypoint and would change along with it.
    const std::pair<float, float> target{point.targetX, point.targetY};
    for (int i = 0; i < 20; ++i) {
        Ember::gLastMouseX = static_cast<int>(object->centreX);
        Ember::gLastMouseY = static_cast<int>(object->centreY);
        walker.Update();
        // The new target is at most about 22 pixels away and may be reached within the 20 steps.
        // After arrival another may be drawn, so the comparison ends there.
        if (point.staying) break;
        EXPECT_EQ(std::make_pair(point.targetX, point.targetY), target);
    }
    EXPECT_GT(walker.GetSpeedFactor(), 1.0f);
}

TEST_F(WaypointWalkerTest, CrabsRestWithTheirStayPicture) {
    WritePath("walk/crab.xml", 100.0f, 0.2f, {{50, 50}});
    // The whole name decides, not its beginning: crab_10 starts with crab_1 and still has no
    // resting picture, nor do crab_6 and a bare crab.
    const struct {
        const char* name;
        std::string resting;
    } cases[] = {{"crab_1", "crab_stay_1"},
                 {"crab_5", "crab_stay_5"},
                 {"crab_6", ""},
                 {"crab", ""},
                 {"crab_10", ""},
                 {"rock", ""}};
    for (const auto& c : cases) {
        auto object = Crab(c.name);
        CWaypointWalker walker(object.get(), "walk/crab.xml");
        const auto& point = walker.GetWaypoints()[0];
        ASSERT_GT(StepsUntil(walker, [&] { return point.staying; }), 0) << c.name;
        EXPECT_EQ(object->imagePath, c.resting) << c.name;
        ASSERT_GT(StepsUntil(walker, [&] { return !point.staying; }), 0) << c.name;
        // On leaving, a crab gets the picture of its own name back. An object without a resting
        // picture is never given one, so its path stays empty throughout.
        EXPECT_EQ(object->imagePath, c.resting.empty() ? "" : c.name) << c.name;
    }
}

TEST_F(WaypointWalkerTest, AWalkerWithoutObjectOrWaypointsStaysIdle) {
    WriteData("walk/loop.xml", R"(<path><p pos="10 10"/><p pos="20 20"/></path>)");
    CWaypointWalker idle(nullptr, "walk/loop.xml");
    idle.Update();
    EXPECT_EQ(idle.GetCurrentWaypoint(), 0);
    auto object = Crab("rock");
    object->SetPosition(5.0f, 6.0f);
    // No such file was written, so this walker has an object but no waypoints, the reverse of the
    // one above. Its updates must not touch an empty list or move the object.
    CWaypointWalker empty(object.get(), "walk/none.xml");
    for (int i = 0; i < 10; ++i)
        empty.Update();
    EXPECT_EQ(At(*object), CVector2(5, 6));
    // Bounds hit testing is on even for an object whose walker has nowhere to go.
    EXPECT_TRUE(object->boundsHitTest);
}

} // namespace waypoint_walker_test
