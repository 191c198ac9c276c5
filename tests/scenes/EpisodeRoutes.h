#pragma once
// Each episode's route as its walkthrough plays it, from the episode's first walk (its opening
// clicked through) to the first walk of the next episode (for the last, to the main menu after the
// game's closing scene), with one quit and continue on the way; and what the profile holds at that
// end. An episode's own walkthrough starts a new player at its opening; the whole-game walkthrough
// plays the routes one after the other with one player.
#include "tests/scenes/Walkthrough.h"

namespace scenetest::episodes {

void Episode1(Walkthrough& walk);
void Episode2(Walkthrough& walk);
void Episode3(Walkthrough& walk);
void Episode4(Walkthrough& walk);
void Episode5(Walkthrough& walk);
void Episode6(Walkthrough& walk);
void Episode7(Walkthrough& walk);

void ExpectAfterEpisode1(const walk::ProfileSeen& seen);
void ExpectAfterEpisode2(const walk::ProfileSeen& seen);
void ExpectAfterEpisode3(const walk::ProfileSeen& seen);
void ExpectAfterEpisode4(const walk::ProfileSeen& seen);
void ExpectAfterEpisode5(const walk::ProfileSeen& seen);
void ExpectAfterEpisode6(const walk::ProfileSeen& seen);
void ExpectAfterEpisode7(const walk::ProfileSeen& seen);

} // namespace scenetest::episodes
