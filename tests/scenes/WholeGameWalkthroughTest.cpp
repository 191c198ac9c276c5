// The whole game played by one player: a new game, the seven episodes one after the other, each
// closing scene leading into the next episode's opening, to the game's closing scene and the main
// menu. After each episode the saved players file is read back and must hold what that episode's
// own walkthrough expects of it; here the player also carries everything the earlier episodes left
// behind (the food stocks into the third, Circe's potion into the fifth, the shell into the
// seventh).
#include "story/Episode1Levels.h"
#include "tests/scenes/EpisodeRoutes.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

namespace whole_game_walkthrough_test {

using scenetest::Walkthrough;
using scenetest::walk::ProfileSeen;
namespace episodes = scenetest::episodes;

class WholeGameWalkthrough : public scenetest::WalkthroughTest {
protected:
    WholeGameWalkthrough() : WalkthroughTest("kaldoran-walkthrough-game") {}
};

struct Episode {
    void (*route)(Walkthrough&);
    void (*expectAfter)(const ProfileSeen&);
};

// What the bag may hold at an episode's end: only what the story uses later, each with the
// episode and the step that uses it.
struct Carried {
    const char* item;
    int usedIn;
    const char* step;
};
const Carried kCarried[] = {
    {"circe_potion", 5, "the potion poured on the spirits' web (to_use_circe_potion)"},
    // Each route ends on the next episode's first scene, where the fifth's boat hands it over.
    {"ram", 5, "the ram offered on the altar of Hades (to_use_ram_on_altar)"},
};

// The items the bag holds after the episode that no later step uses.
std::vector<std::string> LeftOver(const ProfileSeen& seen, int episode) {
    std::vector<std::string> left;
    for (const std::string& item : seen.items) {
        const auto carried = std::find_if(std::begin(kCarried), std::end(kCarried),
                                          [&](const Carried& c) { return item == c.item; });
        if (carried == std::end(kCarried) || carried->usedIn <= episode) left.push_back(item);
    }
    return left;
}

TEST_F(WholeGameWalkthrough, FromNewGameThroughTheSevenEpisodesToTheMenu) {
    const std::array<Episode, 7> game = {{
        {episodes::Episode1, episodes::ExpectAfterEpisode1},
        {episodes::Episode2, episodes::ExpectAfterEpisode2},
        {episodes::Episode3, episodes::ExpectAfterEpisode3},
        {episodes::Episode4, episodes::ExpectAfterEpisode4},
        {episodes::Episode5, episodes::ExpectAfterEpisode5},
        {episodes::Episode6, episodes::ExpectAfterEpisode6},
        {episodes::Episode7, episodes::ExpectAfterEpisode7},
    }};
    std::array<ProfileSeen, game.size()> saved;
    Walkthrough walk;
    walk.NewGame("Calliope").CutScene(Ember::ep1::greeks_camp);
    for (size_t i = 0; i < game.size(); ++i) {
        walk.ShowsTaskOfEpisode(static_cast<int>(i) + 1);
        game[i].route(walk);
        walk.Saved(saved[i]);
    }
    walk.Finish({});
    Play(walk);

    for (size_t i = 0; i < game.size(); ++i) {
        SCOPED_TRACE("after episode " + std::to_string(i + 1));
        // A run that stopped on the way read no profile from there on.
        if (saved[i].activeLevel.empty()) {
            ADD_FAILURE() << "the walkthrough did not reach the end of episode " << i + 1;
            break;
        }
        game[i].expectAfter(saved[i]);
        EXPECT_EQ(LeftOver(saved[i], static_cast<int>(i) + 1), std::vector<std::string>{})
            << "the bag holds these after episode " << i + 1 << ", and no later step uses them";
    }
}

} // namespace whole_game_walkthrough_test
