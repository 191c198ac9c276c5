// The matcher by which the walkthroughs judge each press of the hint: what the hint points at must
// be something the route still acts on from the step where it was pressed.
#include "tests/scenes/HintProbe.h"

#include <gtest/gtest.h>

namespace hint_probe_test {

using scenetest::hints::FindOnRoute;
using scenetest::hints::OnRemainingRoute;
using scenetest::hints::RouteStep;
using scenetest::hints::TargetsOf;

const std::vector<RouteStep> kRoute = {
    {"go-by-to_ship", {"to_ship"}},
    {"take-flint", {"flint", "flint"}},
    {"close-close-up", {}},
    {"use-key_ep1-on-to_lattice", {"key_ep1", "to_lattice"}},
    {"hidden-objects", {"to_hidden_tray_cover"}},
    {"click-to_woodworker", {"to_woodworker", ""}},
};

struct Case {
    const char* what;
    size_t from;
    std::vector<std::string> targets;
    int found;
};

TEST(HintProbe, APressMatchesOnlyWhatTheRouteStillActsOn) {
    const Case cases[] = {
        {"the zone of the very next step", 0, {"to_ship"}, 0},
        {"a zone the route went by already", 1, {"to_ship"}, -1},
        {"a zone used on later", 0, {"to_lattice"}, 3},
        {"the item of a later use does not stand for its zone", 0, {"to_greeks_camp"}, -1},
        {"a thing taken already", 2, {"flint"}, -1},
        {"one of several things to take", 0, {"oiler_ep1", "flint"}, 1},
        {"a name the route never touches", 0, {"to_troy_day"}, -1},
        {"an opener of a hidden-object list", 3, {"to_hidden_tray_cover"}, 4},
        {"a hint that shows nothing", 0, {}, -1},
        {"an empty name matches no empty name of the route", 0, {""}, -1},
        {"the last step", 5, {"to_woodworker"}, 5},
        {"past the end of the route", 6, {"to_woodworker"}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindOnRoute(kRoute, c.from, c.targets), c.found) << c.what;
}

TEST(HintProbe, TheZoneOfTheOpenCloseUpCountsWhileTheRouteIsInIt) {
    // The round table's hint stays on the zone that opened it until the table is solved.
    EXPECT_TRUE(OnRemainingRoute(kRoute, 3, {"to_circle_table"}, "to_circle_table"));
    EXPECT_FALSE(OnRemainingRoute(kRoute, 3, {"to_circle_table"}, ""));
    EXPECT_FALSE(OnRemainingRoute(kRoute, 3, {"to_circle_table"}, "to_boiler"));
    EXPECT_TRUE(OnRemainingRoute(kRoute, 3, {"to_lattice"}, "to_boiler"));
    EXPECT_FALSE(OnRemainingRoute(kRoute, 0, {}, "to_boiler"));
}

TEST(HintProbe, AHintPointsAtItsZoneOrAtItsThings) {
    Ember::CPassLevelMoveHint move;
    move.transfert_zone_name = "to_ship";
    EXPECT_EQ(TargetsOf(move), std::vector<std::string>{"to_ship"});

    // A walk hint from a level without a way toward the target shows nothing.
    Ember::CPassLevelMoveHint noWay;
    EXPECT_EQ(TargetsOf(noWay), std::vector<std::string>{});

    // The item of a use hint is in the toolbar: the hint points at the zone it is used on.
    Ember::CPassLevelUseHint use;
    use.item_name = {"key_ep1"};
    use.transfert_zone_name = "to_lattice";
    EXPECT_EQ(TargetsOf(use), std::vector<std::string>{"to_lattice"});

    Ember::CPassLevelTakeHint take;
    take.object_name = {"dog_walking", "dog_resting"};
    take.object_over_name = "kennel_door";
    EXPECT_EQ(TargetsOf(take), (std::vector<std::string>{"dog_walking", "dog_resting", "kennel_door"}));
}

} // namespace hint_probe_test
