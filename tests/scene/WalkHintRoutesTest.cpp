// The walk-hint routes: sampled entries of every episode's table, close-up targets and the
// cases that give no zone.
#include "scene/hints/WalkHintRoutes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Ember::FindWalkHintZone;

namespace walk_hint_routes_test {

// The name serves twice, as the level's folder and as the stem of its file: Level("ep_1", "ship")
// gives data/levels/ep_1/ship/ship.xml. The episode becomes part of the path only; the lookup
// still takes it as an argument of its own.
std::string Level(const std::string& episode, const std::string& name) {
    return "data/levels/" + episode + "/" + name + "/" + name + ".xml";
}

// A close-up lies one folder deeper, inside its parent level, so the parent is part of its
// identity. The name increase_dialog under riverside and under shipwreck makes two different
// paths, and the cases below expect a different zone for each.
std::string CloseUp(const std::string& episode, const std::string& parent, const std::string& name) {
    return "data/levels/" + episode + "/" + parent + "/" + name + "/" + name + ".xml";
}

// The demo's levels lie outside the episodes, in a folder of their own.
std::string Demo(const std::string& name) {
    // The folder name "demo" goes into the path alone; the cases that use these paths pass an
    // empty episode to find the demo's routes.
    return Level("demo", name);
}

// Each row names the level the player stands in, the level to reach and the zone to take first.
// For a distant target that is only the next step: from greeks_camp to agamemnon_ship_inside the
// answer is to_troy_day, a zone toward a level on the way.
TEST(WalkHintRoutes, SampledLevelRoutesOfEveryEpisode) {
    struct Case {
        const char* episode;
        const char* current;
        const char* target;
        const char* zone;
    };
    // The zone names are matched letter for letter, so an irregular one must stay as it is. In
    // ep_3, steps_to_temple to fountain expects to_before_fountain, while fountain to camp expects
    // to_before_fontain; in ep_2 one zone is plain suspension_bridge, without the to_ prefix.
    const Case cases[] = {
        {"ep_1", "greeks_camp", "ship", "to_ship"},
        {"ep_1", "greeks_camp", "agamemnon_ship_inside", "to_troy_day"},
        {"ep_1", "troy_day", "agamemnon_ship", "to_agamemnon_ship"},
        {"ep_1", "agamemnon_ship_inside", "building_yard", "to_agamemnon_ship"},
        {"ep_1", "building_yard", "ship", "to_greeks_camp"},
        {"ep_2", "entrance_to_cave", "shipwreck", "suspension_bridge"},
        {"ep_2", "entrance_to_cave", "cyclops_cave", "to_cyclops_cave"},
        {"ep_2", "suspension_bridge", "shipwreck", "to_shipwreck"},
        {"ep_3", "steps_to_temple", "fountain", "to_before_fountain"},
        {"ep_3", "fountain", "camp", "to_before_fontain"},
        {"ep_3", "altar", "altar_doors", "to_altar_doors"},
        {"ep_3", "enter_to_temple", "altar_doors", "to_altar"},
        {"ep_4", "palace_inside", "circ_wall", "to_circ_wall"},
        {"ep_4", "circ_wall", "coast", "to_palace_inside"},
        {"ep_4", "canyon", "forest", "to_forest"},
        {"ep_5", "aids_temple", "aids_temple_doors", "to_aids_temple_doors"},
        {"ep_5", "aids_temple_doors", "boat", "to_aids_temple"},
        {"ep_6", "distillery", "distillery_inside", "to_distillery_inside"},
        {"ep_6", "vineyard", "riverside", "to_riverside"},
        {"ep_6", "hidding_place", "riverside", "to_vineyard"},
        {"ep_6", "waterfall", "hidding_place", "to_hidding_place"},
        {"ep_7", "kaldoras_house", "itaka_coast", "to_itaka_coast"},
        {"ep_7", "kitchen", "penelopes_room", "to_penelopes_room"},
        {"ep_7", "penelopes_room", "itaka_coast", "to_kitchen"},
    };
    // The rows read current then target, but the lookup takes the target before the current level.
    // Swapping the two arguments would ask for the way back.
    for (const Case& c : cases)
        EXPECT_EQ(FindWalkHintZone(c.episode, Level(c.episode, c.target), Level(c.episode, c.current)),
                  c.zone)
            << c.episode << " " << c.current << " -> " << c.target;
}

// Takes every ordered pair of levels within an episode and checks only whether a zone comes back,
// not which one. The six levels of ep_1 make 36 pairs: 30 must give a zone and the 6 with equal
// ends must give none.
TEST(WalkHintRoutes, EveryLevelReachesEveryOtherOfItsEpisode) {
    // A row with a zone too few or too many would shift its entries against the columns.
    const std::vector<std::pair<std::string, std::vector<std::string>>> episodes = {
        {"ep_1",
         {"greeks_camp", "ship", "troy_day", "agamemnon_ship", "agamemnon_ship_inside", "building_yard"}},
        {"ep_2", {"shipwreck", "suspension_bridge", "entrance_to_cave", "riverside", "cyclops_cave"}},
        {"ep_3",
         {"camp", "steps_to_temple", "fountain", "before_fontain", "altar", "altar_doors",
          "enter_to_temple"}},
        {"ep_4", {"coast", "palm_glove", "canyon", "forest", "circ_palace", "palace_inside", "circ_wall"}},
        {"ep_5", {"boat", "aids_temple", "aids_temple_doors"}},
        {"ep_6",
         {"eucalyptus_grove", "distillery", "distillery_inside", "vineyard", "waterfall", "hidding_place",
          "riverside"}},
        {"ep_7", {"itaka_coast", "kaldoras_house", "kitchen", "penelopes_room"}},
    };
    for (const auto& [episode, levels] : episodes) {
        for (const std::string& current : levels) {
            for (const std::string& target : levels) {
                const std::string zone =
                    FindWalkHintZone(episode, Level(episode, target), Level(episode, current));
                // Standing in the target already is the one pair without a zone, and the answer is
                // then an empty string.
                if (current == target)
                    EXPECT_EQ(zone, "") << episode << " " << current;
                else
                    EXPECT_NE(zone, "") << episode << " " << current << " -> " << target;
                // A lone dash would pass the check for a non-empty zone, so it is ruled out
                // separately.
                EXPECT_NE(zone, "-");
            }
        }
    }
}

// Covers a target that is a close-up rather than a level, the demo's routes and the lookups that
// must come back empty. A close-up has two answers: the zone that opens it when the player is in
// its parent level, otherwise the same kind of step toward that parent.
TEST(WalkHintRoutes, CloseUpTargetsAndMisses) {
    struct Case {
        const char* episode;
        // The paths are held as strings because Level, CloseUp and Demo return temporaries; a
        // plain pointer into one would dangle once the table is built.
        std::string current;
        std::string target;
        // An empty zone means that the lookup must find nothing.
        const char* zone;
    };
    const Case cases[] = {
        // From the parent level, the zone that opens the close-up.
        {"ep_1", Level("ep_1", "ship"), CloseUp("ep_1", "ship", "basket_increase_dialog"),
         "to_basket_increase"},
        {"ep_1", Level("ep_1", "ship"), CloseUp("ep_1", "ship", "to_luggage_increase_dialog"), "to_lattice"},
        {"ep_2", Level("ep_2", "riverside"), CloseUp("ep_2", "riverside", "increase_dialog"),
         "to_fish_increase"},
        {"ep_2", Level("ep_2", "shipwreck"), CloseUp("ep_2", "shipwreck", "increase_dialog"),
         "to_increase_dialog"},
        {"ep_5", Level("ep_5", "aids_temple"), CloseUp("ep_5", "aids_temple", "chest_increase_dialog"),
         "to_chest_ep5"},
        {"ep_7", Level("ep_7", "kitchen"), CloseUp("ep_7", "kitchen", "door_increase_dialog"),
         "to_door_increase"},
        // From elsewhere, the way toward the parent level.
        {"ep_1", Level("ep_1", "troy_day"), CloseUp("ep_1", "ship", "boiler_increase_dialog"),
         "to_greeks_camp"},
        {"ep_2", Level("ep_2", "shipwreck"), CloseUp("ep_2", "riverside", "increase_dialog"),
         "to_suspension_bridge"},
        {"ep_6", Level("ep_6", "vineyard"), CloseUp("ep_6", "distillery", "barrel_increase_dialog"),
         "to_distillery"},
        // Paths are compared with either separator and any case.
        {"ep_3", "DATA\\levels\\ep_3\\Enter_To_Temple\\enter_to_temple.XML",
         CloseUp("ep_3", "enter_to_temple", "torch_right_increase"), "to_torch_right_ep3"},
        // The demo's own routes, outside the episodes, and its close-up.
        {"", Demo("courtyard"), Demo("storeroom"), "to_gatehouse"},
        {"", Demo("gatehouse"), Demo("courtyard"), "to_courtyard"},
        {"", Demo("gatehouse"), Demo("storeroom"), "to_storeroom"},
        {"", Demo("storeroom"), Demo("courtyard"), "to_gatehouse"},
        {"", Demo("courtyard"), CloseUp("demo", "courtyard", "basket_increase_dialog"), "basket"},
        {"", Demo("storeroom"), CloseUp("demo", "courtyard", "basket_increase_dialog"), "to_gatehouse"},
        {"ep_1", Demo("courtyard"), Demo("gatehouse"), ""},
        // No zone: no row, no column, the target itself, another episode's table, an unknown
        // close-up, an episode name that is not exact.
        {"ep_1", "data/levels/ep_1/nowhere/nowhere.xml", Level("ep_1", "ship"), ""},
        {"ep_1", Level("ep_1", "ship"), Level("ep_1", "nowhere"), ""},
        {"ep_4", Level("ep_4", "coast"), Level("ep_4", "coast"), ""},
        {"ep_2", Level("ep_1", "ship"), Level("ep_1", "greeks_camp"), ""},
        {"ep_1", Level("ep_1", "ship"), CloseUp("ep_1", "ship", "other_increase_dialog"), ""},
        {"EP_1", Level("ep_1", "ship"), Level("ep_1", "greeks_camp"), ""},
        {"ep_1", Level("ep_1", "ship"), "", ""},
    };
    // The episode is passed just as the row gives it, since its spelling matters. EP_1 finds
    // nothing although both paths are valid for ep_1, whereas the paths themselves may differ in
    // case. An empty episode reaches the demo's routes, and ep_1 with two demo paths does not.
    for (const Case& c : cases)
        EXPECT_EQ(FindWalkHintZone(c.episode, c.target, c.current), c.zone)
            << c.current << " -> " << c.target;
}

} // namespace walk_hint_routes_test
