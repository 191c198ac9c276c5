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
const std::vector<KnownFault> kKnownFaults = {};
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
