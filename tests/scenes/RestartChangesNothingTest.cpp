// Each episode's route played once more, and at every step where the player stands at rest in a
// walking scene the game is started over from the saved players file onto that scene, then the
// scene entered once more (RestartProbe.h): the scene, the bag and the tasks must be as they were.
// The faults found are printed by kind; those of the list below are known and wait for their
// mends, any other fails the test.
#include "story/Episode1Levels.h"
#include "story/Episode2Levels.h"
#include "story/Episode3Levels.h"
#include "story/Episode4Levels.h"
#include "story/Episode5Levels.h"
#include "story/Episode6Levels.h"
#include "story/Episode7Levels.h"
#include "tests/scenes/EpisodeRoutes.h"
#include "tests/scenes/RestartProbe.h"
#include "tests/support/TestSupport.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace restart_changes_nothing_test {

using scenetest::Walkthrough;
using scenetest::restart::Fault;
namespace episodes = scenetest::episodes;

// A fault the test knows of: the episode, the level's folder, the kind and the object or zone
// ("*": any, as for the frame). Each waits for its mend: the lead takes an entry off once the mend
// is merged; the run prints the entries it no longer sees.
struct KnownFault {
    int episode;
    const char* level;
    const char* kind;
    const char* name;
};

// ---- Known faults: taken off as their mends are merged ----
const KnownFault kKnownFaults[] = {
    {1, "ep_1/building_yard", "object",
     "carpenter_head_unface"}, // step 21 restart: not shown before, shown after
    {1, "ep_1/building_yard", "object",
     "carpenter_head_unface_silent"}, // step 21 restart: not shown before, shown after
    {1, "ep_1/ship", "frame", "*"},   // step 45 restart: 87860 pixels differ in (592, 99)+356x409, over
                                      // background way_to_greeks_camp amphora saw t
    {1, "ep_1/ship", "object", "hint_light_ship_to_boiler"}, // step 56 restart: not shown before, shown after
    {1, "ep_1/ship", "object",
     "hint_light_ship_use_tent_close"},     // step 45 restart: not shown before, shown after
    {1, "ep_1/troy_day", "frame", "*"},     // step 17 restart: 636651 pixels differ in (0, 0)+1024x640, over
                                            // background way_to_agamemnon_ship way_to_gree
    {2, "ep_2/cyclops_cave", "frame", "*"}, // step 68 restart: 13952 pixels differ in (103, 557)+360x83, over
                                            // background jeroboam stone_2 stone_3
    {2, "ep_2/cyclops_cave", "object",
     "hint_light_cyclops_cave_to_entrance_to_cave"}, // step 123 restart: not shown before, shown after
    {2, "ep_2/cyclops_cave", "zone",
     "to_table_food_stocks"}, // step 72 restart: disabled before, enabled after
    {2, "ep_2/entrance_to_cave", "frame",
     "*"}, // step 37 restart: 31174 pixels differ in (0, 0)+1023x44, over background
    {2, "ep_2/entrance_to_cave", "object",
     "hint_light_entrance_to_cave_to_cyclops_cave"},        // step 64 restart: not shown before, shown after
    {2, "ep_2/entrance_to_cave", "object", "stone_open"},   // step 64 restart: shown before, not after
    {2, "ep_2/entrance_to_cave", "object", "stone_opened"}, // step 64 restart: not shown before, shown after
    {2, "ep_2/riverside", "frame",
     "*"}, // step 105 restart: 44748 pixels differ in (0, 0)+1024x44, over background
    {2, "ep_2/shipwreck", "frame",
     "*"}, // step 4 restart: 44828 pixels differ in (0, 0)+1024x44, over background
    {2, "ep_2/suspension_bridge", "object", "connecting_ring"}, // step 55 restart: cell 0 before, 11 after
    {2, "ep_2/suspension_bridge", "object", "ring_cutting"},    // step 55 restart: shown before, not after
    {3, "ep_3/altar", "frame", "*"}, // step 101 restart: 40087 pixels differ in (404, 283)+292x357, over
                                     // background altar_doorway altar_stone oblat
    {3, "ep_3/altar", "object",
     "hint_light_altar_to_altar_without_mirrors"}, // step 101 restart: alpha 150 before, 255 after
    {3, "ep_3/camp", "frame",
     "*"}, // step 8 restart: 4104 pixels differ in (639, 590)+191x50, over background branch_ep3
    {3, "ep_3/enter_to_temple", "frame",
     "*"}, // step 82 restart: 1053 pixels differ in (335, 574)+70x32, over background
    {3, "ep_3/enter_to_temple", "object", "saucer"},      // step 82 restart: shown before, not after
    {3, "ep_3/enter_to_temple", "object", "snake_drink"}, // step 82 restart: shown before, not after
    {3, "ep_3/fountain", "frame", "*"}, // step 74 restart: 24861 pixels differ in (530, 278)+245x314, over
                                        // background fountain_basin goat_shadow goat
    {3, "ep_3/fountain", "object", "goat"},        // step 75 restart: not shown before, shown after
    {3, "ep_3/fountain", "object", "goat_leg"},    // step 75 restart: shown before, not after
    {3, "ep_3/fountain", "object", "goat_near"},   // step 75 restart: shown before, not after
    {3, "ep_3/fountain", "object", "goat_shadow"}, // step 75 restart: shown before, not after
    {3, "ep_3/fountain", "object",
     "hint_light_fountain_to_use_goat_with_saucer"}, // step 74 restart: alpha 150 before, 255 after
    {3, "ep_3/fountain", "object", "udder_left"},    // step 75 restart: shown before, not after
    {3, "ep_3/fountain", "object", "udder_right"},   // step 75 restart: shown before, not after
    {3, "ep_3/steps_to_temple", "frame", "*"}, // step 19 restart: 10903 pixels differ in (582, 521)+297x116,
                                               // over background broken_steps tree stone_1_right
    {3, "ep_3/steps_to_temple", "object", "steps_down_dust"}, // step 21 restart: shown before, not after
    {4, "ep_4/canyon", "object", "falling_rock"},             // step 54 restart: shown before, not after
    {4, "ep_4/canyon", "object", "falling_rock2"},            // step 54 restart: shown before, not after
    {4, "ep_4/canyon", "object", "falling_rock3"},            // step 54 restart: shown before, not after
    {4, "ep_4/canyon", "object", "falling_rock4"},            // step 54 restart: shown before, not after
    {4, "ep_4/canyon", "object", "falling_rock5"},            // step 54 restart: shown before, not after
    {4, "ep_4/canyon", "object", "falling_rock6"},            // step 54 restart: shown before, not after
    {4, "ep_4/canyon", "object", "falling_rock7"},            // step 54 restart: shown before, not after
    {4, "ep_4/circ_palace", "frame",
     "*"}, // step 72 restart: 44798 pixels differ in (0, 0)+1024x44, over background
    {4, "ep_4/circ_palace", "object", "bone"}, // step 70 restart: shown before, not after
    {4, "ep_4/circ_palace", "object",
     "hint_light_circ_palace_to_palace_inside"}, // step 84 restart: not shown before, shown after
    {4, "ep_4/circ_palace", "object", "monkey_steals_the_bone"}, // step 70 restart: shown before, not after
    {4, "ep_4/circ_wall", "frame",
     "*"}, // step 115 restart: 8425 pixels differ in (143, 574)+314x66, over background
    {4, "ep_4/coast", "frame",
     "*"}, // step 161 restart: 44885 pixels differ in (0, 0)+1024x44, over background palm
    {4, "ep_4/coast", "object", "coconut_in_hit_by_oar"}, // step 25 restart: shown before, not after
    {4, "ep_4/forest", "frame", "*"}, // step 79 restart: 50724 pixels differ in (0, 0)+1024x498, over
                                      // background way_to_canyon way_to_circ_palace f
    {4, "ep_4/forest", "object", "monkey_1_drink_water"}, // step 79 restart: shown before, not after
    {4, "ep_4/palace_inside", "frame",
     "*"}, // step 87 restart: 458 pixels differ in (424, 280)+171x4, over background
    {4, "ep_4/palace_inside", "object", "use_jug_wine_pouring"}, // step 89 restart: shown before, not after
    {5, "ep_5/aids_temple", "frame", "*"}, // step 12 restart: 421 pixels differ in (598, 360)+228x165, over
                                           // background temple_doorway cerberus hint_ligh
    {5, "ep_5/aids_temple", "object", "cerberus_off"}, // step 26 restart: shown before, not after
    {5, "ep_5/aids_temple", "object", "himera_on"},    // step 26 restart: shown before, not after
    {5, "ep_5/aids_temple", "object",
     "hint_light_aids_temple_to_aids_temple_doors"}, // step 32 restart: not shown before, shown after
    {5, "ep_5/aids_temple", "object",
     "hint_light_aids_temple_to_cerberus"}, // step 17 restart: not shown before, shown after
    {5, "ep_5/boat", "frame", "*"},         // step 9 restart: 3102 pixels differ in (803, 427)+94x193, over
                                            // background dark_water boat_hull way_to_aids_
    {6, "ep_6/distillery", "frame", "*"},   // step 9 restart: 2312 pixels differ in (765, 426)+259x125, over
                                            // background way_to_vineyard casks baskets ba
    {6, "ep_6/distillery", "object",
     "hint_light_distillery_to_baskets_increase"}, // step 9 restart: alpha 165 before, 255 after
    {6, "ep_6/distillery_inside", "frame",
     "*"}, // step 70 restart: 11634 pixels differ in (684, 245)+255x281, over background wine_press
           // press_with_lever pre
    {6, "ep_6/distillery_inside", "object",
     "hint_light_distillery_inside_use_press_with_lever"},     // step 70 restart: alpha 150 before, 255 after
    {6, "ep_6/distillery_inside", "object", "lever_pressing"}, // step 72 restart: shown before, not after
    {6, "ep_6/distillery_inside", "object",
     "press_with_lever"}, // step 72 restart: not shown before, shown after
    {6, "ep_6/distillery_inside", "object", "vint_pressing"}, // step 72 restart: shown before, not after
    {6, "ep_6/hidding_place", "frame", "*"}, // step 124 restart: 28132 pixels differ in (114, 469)+413x171,
                                             // over background way_to_waterfall rock_wall door
    {6, "ep_6/riverside", "frame",
     "*"}, // step 95 restart: 13581 pixels differ in (380, 380)+418x77, over background river
    {6, "ep_6/riverside", "object", "tree_cut"}, // step 95 restart: shown before, not after
    {6, "ep_6/waterfall", "frame", "*"}, // step 87 restart: 1651 pixels differ in (165, 137)+442x393, over
                                         // background cliff way_to_hidding_place way_t
    {7, "ep_7/itaka_coast", "frame",
     "*"}, // step 139 restart: 543 pixels differ in (57, 603)+30x37, over background
    {7, "ep_7/itaka_coast", "object",
     "hint_light_itaka_coast_to_use_sack_ep7"}, // step 83 restart: not shown before, shown after
    {7, "ep_7/kaldoras_house", "frame", "*"}, // step 113 restart: 114919 pixels differ in (352, 123)+316x424,
                                              // over background house_front house_doors door_o
    {7, "ep_7/kaldoras_house", "object",
     "hint_light_kaldoras_house_to_use_bag_with_hive_ep7"}, // step 113 restart: not shown before, shown after
    {7, "ep_7/kitchen", "frame", "*"}, // step 29 restart: 110832 pixels differ in (497, 96)+487x490, over
                                       // background doorway_to_penelopes_room door
    {7, "ep_7/kitchen", "object",
     "hint_light_kitchen_to_ambry_ep7"}, // step 63 restart: not shown before, shown after
    {7, "ep_7/kitchen", "object",
     "hint_light_kitchen_to_closed_ambry_ep7"}, // step 29 restart: not shown before, shown after
    {7, "ep_7/penelopes_room", "frame",
     "*"}, // step 48 restart: 43547 pixels differ in (0, 0)+1024x44, over background
    {7, "ep_7/penelopes_room", "object",
     "hint_light_penelopes_room_to_use_pliers_ep7"}, // step 96 restart: not shown before, shown after
    {7, "ep_7/penelopes_room", "object",
     "use_vinegar_ep7_pouring"}, // step 71 restart: shown before, not after
};
// ---- end of the known faults ----

bool Matches(const KnownFault& known, int episode, const Fault& fault) {
    return known.episode == episode &&
           fault.level.find(std::string(known.level) + "/") != std::string::npos &&
           known.kind == fault.kind && (std::string(known.name) == "*" || known.name == fault.name);
}

// The casual helper's blink of the open ways comes every few seconds and is no part of the scene.
void NoCasualBlink(testsupport::ContentCopy& copy) {
    const std::string settings = copy.Read("data/game_settings.xml");
    copy.Write("data/game_settings.xml",
               std::regex_replace(settings, std::regex(R"(time_from_active_zones_blink="[^"]*")"),
                                  "time_from_active_zones_blink=\"100000.0\""));
}

class RestartChangesNothing : public scenetest::WalkthroughTest {
protected:
    RestartChangesNothing() : WalkthroughTest("kaldoran-restart") {}

    void PrepareContent(testsupport::ContentCopy& copy) override {
        NoCasualBlink(copy);
        // The routes press the hint where a player would wonder; it need not keep them waiting.
        scenetest::ShortenHintRecharge(copy, 1.0);
    }

    // The route from the start `walk` holds, with the restart probe at every step at rest.
    void PlayWithRestarts(int episode, Walkthrough& walk, void (*route)(Walkthrough&)) {
        // Under the sanitizers a third of the worlds are checked.
        scenetest::restart::RestartProbe probe(out, testsupport::kSanitized ? 3 : 1);
        walk.atRest = [&probe](scenetest::ScriptedGame& g, bool rest) { return probe.AtRest(g, rest); };
        route(walk);
        walk.Finish({});
        const auto started = std::chrono::steady_clock::now();
        Play(walk);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("episode %d: %d restarts (%d steps whose world was checked already), %.1f s of %.1f s in "
                    "restarts\n",
                    episode, probe.restarts, probe.passedOver, probe.seconds, seconds);
        std::map<std::string, int> kinds;
        std::vector<bool> knownSeen(std::size(kKnownFaults), false);
        for (const Fault& fault : probe.faults) {
            ++kinds[fault.when + " " + fault.kind];
            bool known = false;
            for (size_t i = 0; i < std::size(kKnownFaults); ++i)
                if (Matches(kKnownFaults[i], episode, fault)) {
                    knownSeen[i] = true;
                    known = true;
                }
            if (known)
                std::printf("  known: %s\n", scenetest::restart::Describe(fault).c_str());
            else
                ADD_FAILURE() << scenetest::restart::Describe(fault);
        }
        for (const auto& [kind, count] : kinds)
            std::printf("  %d faults: %s\n", count, kind.c_str());
        for (size_t i = 0; i < std::size(kKnownFaults); ++i)
            if (kKnownFaults[i].episode == episode && !knownSeen[i])
                std::printf("  no longer seen, to take off the list: %s %s %s\n", kKnownFaults[i].level,
                            kKnownFaults[i].kind, kKnownFaults[i].name);
        if (!probe.faults.empty()) std::printf("  frames kept in %s\n", out.string().c_str());
    }
};

TEST_F(RestartChangesNothing, Episode1) {
    Walkthrough walk;
    walk.NewGame("Ada").CutScene(Ember::ep1::greeks_camp);
    PlayWithRestarts(1, walk, episodes::Episode1);
}

TEST_F(RestartChangesNothing, Episode2) {
    Walkthrough walk;
    walk.NewPlayerAt("Odile", Ember::ep2::shipwreck);
    PlayWithRestarts(2, walk, episodes::Episode2);
}

TEST_F(RestartChangesNothing, Episode3) {
    Walkthrough walk;
    walk.NewPlayerAt("Ada", "data/levels/ep_3/start_cut_scene/start_cut_scene.xml")
        .CutScene(Ember::ep3::camp);
    PlayWithRestarts(3, walk, episodes::Episode3);
}

TEST_F(RestartChangesNothing, Episode4) {
    Walkthrough walk;
    walk.NewPlayerAt("Ida", "data/levels/ep_4/start_cut_scene/start_cut_scene.xml")
        .CutScene(Ember::ep4::coast);
    PlayWithRestarts(4, walk, episodes::Episode4);
}

TEST_F(RestartChangesNothing, Episode5) {
    Walkthrough walk;
    walk.NewPlayerAt("Ada", Ember::ep5::boat);
    PlayWithRestarts(5, walk, episodes::Episode5);
}

TEST_F(RestartChangesNothing, Episode6) {
    Walkthrough walk;
    walk.NewPlayerAt("Ada", "data/levels/ep_6/start_cut_scene/start_cut_scene.xml")
        .CutScene(Ember::ep6::eucalyptus_grove);
    PlayWithRestarts(6, walk, episodes::Episode6);
}

TEST_F(RestartChangesNothing, Episode7) {
    Walkthrough walk;
    walk.NewPlayerAt("Eurycleia", "data/levels/ep_7/start_cut_scene/start_cut_scene_01.xml")
        .CutScene(Ember::ep7::itaka_coast);
    PlayWithRestarts(7, walk, episodes::Episode7);
}

} // namespace restart_changes_nothing_test
